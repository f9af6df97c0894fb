/*
 * Classifies the first tie-break rule once, when built, and answers choosing and comparing
 * questions by that kind. Points, wins and winning percentage are answered from caller-held
 * figures. No rule, and the goal and head-to-head rules, name no team and compare level. Any other
 * rule is answered by asking the Sort itself. read fills only the figures its kind uses.
 */
#include "standings/first_rule.h"

#include <algorithm>

#include "model/data_mgr.h"
#include "model/sort.h"
#include "model/sort_mgr.h"
#include "model/team.h"

namespace {

template <class T> int sign(T a, T b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}

// The first team of the list unless a later one is strictly preferred, as
// the rules choose.
template <class Preferred>
int pick(const std::vector<int>& list, const std::vector<First_rule::Figures>& figures, const Preferred& preferred)
{
    // Starting at -1 makes an empty list give -1, and strict preference keeps the earlier index on
    // ties.
    int chosen = -1;
    for (int i : list) {
        if (chosen < 0 || preferred(figures[i], figures[chosen])) {
            chosen = i;
        }
    }
    return chosen;
}

// Games behind: half the gap in wins plus the gap in losses, a half game dropped.
int games_behind(const First_rule::Figures& a, const First_rule::Figures& b)
{
    // Example: a at 10-4 and b at 7-5 gives (3 + 1) / 2 = 2; a sum of 5 also gives 2, and negative
    // sums truncate toward zero.
    return ((a.win - b.win) + (b.lost - a.lost)) / 2;
}

}  // namespace

// Kind starts as OTHER with no win points; only the checks below change it, and only POINTS reads
// the configured points per win.
First_rule::First_rule(const Sort* rule, const Disp_stage& stage) : rule_(rule), stage_(stage), kind_(OTHER), win_pt_(0)
{
    if (!rule) {
        kind_ = NONE;
    } else if (dynamic_cast<const Sort_win_pt*>(rule)) {
        kind_ = POINTS;
        win_pt_ = Data_mgr::get_instance().get_conf().get_win_pt();
    } else if (dynamic_cast<const Sort_win*>(rule)) {
        kind_ = WINS;
    } else if (dynamic_cast<const Sort_win_percent*>(rule)) {
        kind_ = PERCENT;
    } else {
        // Rules 3 to 13: the goal and head-to-head rules.
        const Sort_mgr& sorts = Sort_mgr::get_instance();
        // Any rule matching a sort from index 3 up becomes LEVEL; a rule not found among them
        // stays OTHER and is asked itself.
        for (int number = 3; number < sorts.get_sort_count(); ++number) {
            if (rule == sorts.get_sort(number)) {
                kind_ = LEVEL;
            }
        }
    }
}

double First_rule::standing(const Figures& f) const
{
    switch (kind_) {
    case POINTS:
        return static_cast<double>(f.pt);
    case WINS:
        return static_cast<double>(f.win);
    case PERCENT:
        return f.percent;
    default:
        return 0.0;
    }
}

First_rule::Figures First_rule::read(const Team* t) const
{
    Figures f;
    f.team = t;
    switch (kind_) {
    case POINTS:
        // Games played are kept for the POINTS tie-break in stronger and weaker, where level
        // points favour the team with fewer games.
        f.pt = t->get_tmp_win_pt(stage_);
        f.played = t->get_tmp_played_count(stage_);
        break;
    case WINS:
    case PERCENT:
        f.win = t->get_tmp_win(stage_);
        f.lost = t->get_tmp_lost(stage_);
        f.percent = win_percent(f.win, f.lost);
        break;
    // These kinds read nothing, so the figures hold only the team.
    case NONE:
    case LEVEL:
    case OTHER:
        break;
    }
    return f;
}

int First_rule::pick_other(bool most, const std::vector<int>& list, const std::vector<Figures>& figures) const
{
    std::vector<const Team*> teams;
    teams.reserve(list.size());
    for (int i : list) {
        teams.push_back(figures[i].team);
    }
    // The rule chooses among the teams, and the first index holding that team is returned, or -1
    // if none does.
    const Team* t = most ? rule_->get_max_team(stage_, teams) : rule_->get_min_team(stage_, teams);
    for (int i : list) {
        if (figures[i].team == t) {
            return i;
        }
    }
    return -1;
}

int First_rule::weakest(const std::vector<int>& list, const std::vector<Figures>& figures) const
{
    if (kind_ == OTHER) {
        return pick_other(false, list, figures);
    }
    // NONE and LEVEL name no team, so no index is chosen.
    if (!names_teams()) {
        return -1;
    }
    return pick(list, figures, [this](const Figures& k, const Figures& c) { return weaker(k, c); });
}

int First_rule::strongest(const std::vector<int>& list, const std::vector<Figures>& figures) const
{
    if (kind_ == OTHER) {
        return pick_other(true, list, figures);
    }
    if (!names_teams()) {
        return -1;
    }
    return pick(list, figures, [this](const Figures& k, const Figures& c) { return stronger(k, c); });
}

int First_rule::compare(const Figures& a, const Figures& b) const
{
    switch (kind_) {
    case POINTS:
        return sign(a.pt, b.pt);
    case WINS:
        return sign(a.win, b.win);
    case PERCENT:
        return sign(a.percent, b.percent);
    case NONE:
    case LEVEL:
        return 0;
    case OTHER:
        break;
    }
    // OTHER leaves the switch and asks the rule itself for this stage.
    return rule_->compare(stage_, a.team, b.team);
}

int First_rule::difference(const Figures& a, const Figures& b) const
{
    switch (kind_) {
    // Example: a 7-point gap with 3 points a win gives 2, the remainder dropped.
    case POINTS:
        // A win worth no points leaves no gap that wins could close.
        return win_pt_ == 0 ? 0 : (a.pt - b.pt) / win_pt_;
    case WINS:
    case PERCENT:
        return games_behind(a, b);
    case NONE:
    case LEVEL:
        return 0;
    case OTHER:
        break;
    }
    return rule_->get_difference(stage_, a.team, b.team);
}

bool First_rule::le_both(const Figures& x, const Figures& a, const Figures& b) const
{
    switch (kind_) {
    case POINTS:
    case WINS:
    case NONE:
    case LEVEL:
        return false;
    case PERCENT:
        // PERCENT needs x at or below both; the other figure kinds and the level kinds answer
        // false, and OTHER asks the rule.
        return compare(x, a) <= 0 && compare(x, b) <= 0;
    case OTHER:
        break;
    }
    return rule_->compare_le_both(stage_, x.team, a.team, b.team);
}

bool First_rule::ge_both(const Figures& x, const Figures& a, const Figures& b) const
{
    switch (kind_) {
    case POINTS:
    case WINS:
    case NONE:
    case LEVEL:
        return false;
    case PERCENT:
        return compare(x, a) >= 0 && compare(x, b) >= 0;
    case OTHER:
        break;
    }
    return rule_->compare_ge_both(stage_, x.team, a.team, b.team);
}
