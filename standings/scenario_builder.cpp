#include "standings/scenario_builder.h"

#include <algorithm>
#include <functional>

#include "model/data_mgr.h"
#include "model/game.h"
#include "model/group.h"
#include "model/sort.h"
#include "model/team.h"

namespace {

// The team's position in the set, or -1.
int position(const std::vector<const Team*>& set, const Team* t)
{
    auto it = std::find(set.begin(), set.end(), t);
    return it == set.end() ? -1 : static_cast<int>(it - set.begin());
}

// Files one unplayed game by its teams: whether each is s, and each one's
// position in the set (-1 outside it).
// open: the game's index among the stage's unplayed games, or -1 when the
// split does not keep them.
void add_game(Target_game& games, const Game* g, bool home_is_s, bool away_is_s, int home, int away, int open)
{
    if (home_is_s || away_is_s) {
        int other = home_is_s ? away : home;
        if (other >= 0) {
            games.own_vs_member.push_back(g);
            games.own_vs_member_at.push_back(other);
            if (open >= 0) {
                games.own_vs_member_open.push_back(open);
            }
        } else {
            games.own_vs_other.push_back(g);
            if (open >= 0) {
                games.own_vs_other_open.push_back(open);
            }
        }
    } else if (home >= 0 && away >= 0) {
        games.member_vs_member.push_back(g);
        games.member_vs_member_at.push_back({home, away});
        if (open >= 0) {
            games.member_vs_member_open.push_back(open);
        }
    } else if (home >= 0 || away >= 0) {
        games.member_vs_other.push_back(g);
        games.member_vs_other_at.push_back(home >= 0 ? home : away);
        if (open >= 0) {
            games.member_vs_other_open.push_back(open);
        }
    }
}

}  // namespace

void split_games_by_teams(
    Group* group, const Disp_stage& stage, Target_game& games, const Team* s, const std::vector<const Team*>& set)
{
    games = Target_game();
    int first = get_first_selected_stage(group, stage);
    int count = get_selected_stage_count(group, stage);
    for (int m = first; m < first + count; ++m) {
        for (int i = 0, n = group->get_stage_game_count(m); i < n; ++i) {
            const Game* g = group->get_game(m, i);
            if (g->get_result() != RESULT_NONE) {
                continue;
            }
            int home = position(set, g->get_home());
            int away = position(set, g->get_away());
            add_game(games, g, g->get_home() == s, g->get_away() == s, home, away, -1);
        }
    }
}

Stage_games::Stage_games(const Group* group, const Disp_stage& stage)
    : stage_(stage), team_count_(group->get_team_count())
{
    index_teams(group);
    collect_open_games(group);
    collect_pair_games(group);
    count_open_games();
    check_regular();
    take_base_figures();
}

void Stage_games::index_teams(const Group* group)
{
    for (int i = 0; i < team_count_; ++i) {
        teams_.push_back(group->get_team(i));
    }
    // An open-addressed table of the teams by address, at most half full.
    size_t slots = 4;
    while (slots < 2 * static_cast<size_t>(team_count_)) {
        slots *= 2;
    }
    lookup_.assign(slots, {nullptr, -1});
    for (int i = 0; i < team_count_; ++i) {
        size_t at = slot_of(group->get_team(i));
        while (lookup_[at].first) {
            at = (at + 1) & (lookup_.size() - 1);
        }
        lookup_[at] = {group->get_team(i), i};
    }
}

void Stage_games::collect_open_games(const Group* group)
{
    int first = get_first_selected_stage(group, stage_);
    int count = get_selected_stage_count(group, stage_);
    for (int m = first; m < first + count; ++m) {
        for (int i = 0, n = group->get_stage_game_count(m); i < n; ++i) {
            const Game* g = group->get_game(m, i);
            if (g->get_result() == RESULT_NONE) {
                open_.push_back({g, index_of(g->get_home()), index_of(g->get_away())});
            }
        }
    }
}

void Stage_games::collect_pair_games(const Group* group)
{
    // (game, index among the unplayed games), sorted by game.
    std::vector<std::pair<const Game*, int>> open_index;
    for (size_t k = 0; k < open_.size(); ++k) {
        open_index.push_back({open_[k].game, static_cast<int>(k)});
    }
    std::sort(open_index.begin(), open_index.end(),
        [](const auto& a, const auto& b) { return std::less<const Game*>()(a.first, b.first); });
    auto open_of = [&open_index](const Game* g) {
        auto it = std::lower_bound(open_index.begin(), open_index.end(), std::make_pair(g, -1),
            [](const auto& a, const auto& b) { return std::less<const Game*>()(a.first, b.first); });
        return it != open_index.end() && it->first == g ? it->second : -1;
    };

    size_t cells = static_cast<size_t>(team_count_) * team_count_;
    pairs_.resize(cells);
    pair_open_.resize(cells);
    pair_closed_.assign(cells, 0);
    for (int i = 0; i < team_count_; ++i) {
        const Team* t = group->get_team(i);
        for (int j = 0; j < team_count_; ++j) {
            size_t cell = static_cast<size_t>(i) * team_count_ + j;
            for (int m = 0; m < t->get_stage_count(); ++m) {
                if (!stage_.contains(m)) {
                    continue;
                }
                if (const Game* g = t->get_target_game(group->get_team(j), m)) {
                    pairs_[cell].push_back(g);
                    if (!Game::is_played(g->get_result())) {
                        int k = open_of(g);
                        if (k >= 0) {
                            pair_open_[cell].push_back(k);
                        } else {
                            ++pair_closed_[cell];
                        }
                    }
                }
            }
        }
    }
}

// The pairs whose unplayed games agree in number with their unassigned
// games as the statistics count them on cleared tentative results.
void Stage_games::count_open_games()
{
    size_t cells = static_cast<size_t>(team_count_) * team_count_;
    between_.assign(cells, 0);
    total_.assign(team_count_, 0);
    games_between_.resize(cells);
    games_of_.resize(team_count_);
    for (size_t k = 0; k < open_.size(); ++k) {
        const Open& o = open_[k];
        if (o.home >= 0) {
            games_of_[o.home].push_back(static_cast<int>(k));
        }
        if (o.away >= 0 && o.away != o.home) {
            games_of_[o.away].push_back(static_cast<int>(k));
        }
        if (o.home >= 0 && o.away >= 0) {
            games_between_[static_cast<size_t>(std::min(o.home, o.away)) * team_count_ + std::max(o.home, o.away)]
                .push_back(static_cast<int>(k));
            ++between_[static_cast<size_t>(o.home) * team_count_ + o.away];
            if (o.home != o.away) {
                ++between_[static_cast<size_t>(o.away) * team_count_ + o.home];
            }
        }
        if (o.home >= 0) {
            ++total_[o.home];
        }
        if (o.away >= 0 && o.away != o.home) {
            ++total_[o.away];
        }
    }
    for (int i = 0; i < team_count_; ++i) {
        for (int j = 0; j < team_count_; ++j) {
            size_t cell = static_cast<size_t>(i) * team_count_ + j;
            if (i != j && between_[cell] > 0
                && pair_closed_[cell] + static_cast<int>(pair_open_[cell].size()) != between_[cell]) {
                all_pairs_agree_ = false;
            }
        }
    }
}

// Whether a tentative result of each unplayed game counts once for each
// of its two teams, in a leg record of the stage (the first record that
// holds the game, as the team files it).
void Stage_games::check_regular()
{
    auto filed_in_stage = [this](const Team* t, const Game* g) {
        for (int m = 0; m < t->get_stage_count(); ++m) {
            const std::vector<const Game*>& games = t->get_stage(m).games;
            if (std::find(games.begin(), games.end(), g) != games.end()) {
                return stage_.contains(m);
            }
        }
        return false;
    };
    for (const Open& o : open_) {
        if (o.home < 0 || o.away < 0 || o.home == o.away || !filed_in_stage(o.game->get_home(), o.game)
            || !filed_in_stage(o.game->get_away(), o.game)) {
            regular_ = false;
            break;
        }
    }
}

// On cleared tentative results, the tentative figures are the actual ones.
void Stage_games::take_base_figures()
{
    for (const Team* t : teams_) {
        int played = t->get_played_count(stage_);
        base_.push_back({t->get_win_pt(stage_), played, t->get_win(stage_), t->get_lost(stage_),
            t->get_valid_game_count(stage_) - played});
    }
    const Conf& conf = Data_mgr::get_instance().get_conf();
    win_pt_ = conf.get_win_pt();
    lost_pt_ = conf.get_lost_pt();
    draw_pt_ = conf.get_draw_pt();
}

size_t Stage_games::slot_of(const Team* t) const
{
    uint64_t bits = reinterpret_cast<uintptr_t>(t);
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 40) & (lookup_.size() - 1);
}

int Stage_games::index_of(const Team* t) const
{
    if (!t) {
        return -1;
    }
    for (size_t at = slot_of(t);; at = (at + 1) & (lookup_.size() - 1)) {
        if (lookup_[at].first == t) {
            return lookup_[at].second;
        }
        if (!lookup_[at].first) {
            return -1;
        }
    }
}

const std::vector<const Game*>* Stage_games::find(const Team* t, const Team* o) const
{
    int i = index_of(t);
    int j = index_of(o);
    if (i < 0 || j < 0) {
        return nullptr;
    }
    return &pairs_[static_cast<size_t>(i) * team_count_ + j];
}

int Stage_games::unassigned(int t, int o) const
{
    int n = 0;
    for (const Game* g : pairs_[static_cast<size_t>(t) * team_count_ + o]) {
        n += !Game::is_played(g->get_result())
            && !(g->get_result() == RESULT_NONE && Game::is_played(g->get_tmp_result()));
    }
    return n;
}

int Stage_games::unplayed(const Team* t, const Team* o) const
{
    const std::vector<const Game*>* list = find(t, o);
    if (!list) {
        return t->get_target_valid_game_count(o, stage_) - t->get_target_played_count(o, stage_);
    }
    int n = 0;
    for (const Game* g : *list) {
        n += !Game::is_played(g->get_result());
    }
    return n;
}

int Stage_games::unassigned(const Team* t, const Team* o) const
{
    const std::vector<const Game*>* list = find(t, o);
    if (!list) {
        return t->get_target_valid_game_count(o, stage_) - t->get_target_tmp_played_count(o, stage_);
    }
    return unassigned(index_of(t), index_of(o));
}

void split_games_by_teams(
    const Stage_games& stage_games, Target_game& games, const Team* s, const std::vector<const Team*>& set)
{
    // Emptied, not replaced: a search splits for every set it tests.
    games.own_vs_member.clear();
    games.member_vs_member.clear();
    games.own_vs_other.clear();
    games.member_vs_other.clear();
    games.own_vs_member_at.clear();
    games.member_vs_member_at.clear();
    games.member_vs_other_at.clear();
    games.indexed = true;
    games.own_vs_member_open.clear();
    games.member_vs_member_open.clear();
    games.own_vs_other_open.clear();
    games.member_vs_other_open.clear();
    // Per group index: the position in the set, or -1.
    std::vector<int>& at = games.member_at;
    at.assign(stage_games.get_team_count(), -1);
    for (size_t i = 0; i < set.size(); ++i) {
        int g = stage_games.index_of(set[i]);
        if (g >= 0) {
            at[g] = static_cast<int>(i);
        }
    }
    int subject = stage_games.index_of(s);
    const std::vector<Stage_games::Open>& open = stage_games.get_open_games();
    for (size_t k = 0; k < open.size(); ++k) {
        const Stage_games::Open& o = open[k];
        int home = o.home >= 0 ? at[o.home] : position(set, o.game->get_home());
        int away = o.away >= 0 ? at[o.away] : position(set, o.game->get_away());
        bool home_is_s = subject >= 0 ? o.home == subject : o.game->get_home() == s;
        bool away_is_s = subject >= 0 ? o.away == subject : o.game->get_away() == s;
        add_game(games, o.game, home_is_s, away_is_s, home, away, static_cast<int>(k));
    }
}

void count_games_by_teams(const Target_game& games, size_t members, Target_counts& counts)
{
    counts.own_vs_member = static_cast<int>(games.own_vs_member.size());
    counts.own_vs_other = static_cast<int>(games.own_vs_other.size());
    counts.vs_other.assign(members, 0);
    counts.vs_subject.assign(members, 0);
    counts.vs_member.assign(members, 0);
    counts.pairs.clear();
    for (int i : games.member_vs_other_at) {
        ++counts.vs_other[i];
    }
    for (int i : games.own_vs_member_at) {
        ++counts.vs_subject[i];
    }
    std::vector<int> by_pair(members * members, 0);
    for (const auto& [home, away] : games.member_vs_member_at) {
        ++counts.vs_member[home];
        ++counts.vs_member[away];
        ++by_pair[std::min(home, away) * members + std::max(home, away)];
    }
    for (size_t k = 0; k < by_pair.size(); ++k) {
        if (by_pair[k] > 0) {
            counts.pairs.push_back({{static_cast<int>(k / members), static_cast<int>(k % members)}, by_pair[k]});
        }
    }
}

bool count_games_by_teams(
    const Stage_games& stage_games, const Team* s, const std::vector<const Team*>& set, Target_counts& counts)
{
    int subject = stage_games.index_of(s);
    if (!stage_games.is_regular() || subject < 0) {
        return false;
    }
    size_t members = set.size();
    std::vector<int>& index = counts.member_index;
    index.resize(members);
    for (size_t i = 0; i < members; ++i) {
        index[i] = stage_games.index_of(set[i]);
        if (index[i] < 0 || index[i] == subject) {
            return false;
        }
    }
    counts.vs_other.resize(members);
    counts.vs_subject.resize(members);
    counts.vs_member.resize(members);
    counts.pairs.clear();
    counts.own_vs_member = 0;
    for (size_t i = 0; i < members; ++i) {
        int t = index[i];
        int against_members = 0;
        for (size_t j = 0; j < members; ++j) {
            if (j == i) {
                continue;
            }
            if (index[j] == t) {
                // A team twice in the set: the split counts it once.
                return false;
            }
            int n = stage_games.open_between(t, index[j]);
            against_members += n;
            if (j > i && n > 0) {
                counts.pairs.push_back({{static_cast<int>(i), static_cast<int>(j)}, n});
            }
        }
        counts.vs_subject[i] = stage_games.open_between(t, subject);
        counts.vs_member[i] = against_members;
        counts.own_vs_member += counts.vs_subject[i];
        counts.vs_other[i] = stage_games.open_total(t) - counts.vs_subject[i] - against_members;
    }
    counts.own_vs_other = stage_games.open_total(subject) - counts.own_vs_member;
    return true;
}

const Target_counts* Games_counter::count(const Team* s, const std::vector<const Team*>& set)
{
    int subject = games_.index_of(s);
    if (!games_.is_regular() || subject < 0) {
        forget();
        return nullptr;
    }
    const size_t members = set.size();
    size_t same = 0;
    if (kept_ && subject == subject_ && members == set_.size()) {
        while (same < members && set_[same] == set[same]) {
            ++same;
        }
        if (same == members) {
            return &counts_;
        }
    } else {
        start_over(members);
    }
    kept_ = false;
    subject_ = subject;
    if (!take_members(set, same)) {
        return nullptr;
    }
    recount_kept_members(same);
    count_new_members(same);
    count_totals();
    list_pairs(same);
    kept_ = true;
    return &counts_;
}

void Games_counter::start_over(size_t members)
{
    set_.assign(members, nullptr);
    counts_.member_index.assign(members, -1);
    between_.assign(members * members, 0);
    counts_.vs_other.assign(members, 0);
    counts_.vs_subject.assign(members, 0);
    counts_.vs_member.assign(members, 0);
}

bool Games_counter::take_members(const std::vector<const Team*>& set, size_t same)
{
    const size_t members = set.size();
    std::vector<int>& index = counts_.member_index;
    for (size_t p = same; p < members; ++p) {
        set_[p] = set[p];
        index[p] = games_.index_of(set[p]);
        if (index[p] < 0 || index[p] == subject_) {
            return false;
        }
    }
    // A team twice in the set: the split counts it once.
    for (size_t p = same; p < members; ++p) {
        for (size_t q = 0; q < members; ++q) {
            if (q != p && index[q] == index[p]) {
                return false;
            }
        }
    }
    return true;
}

void Games_counter::recount_kept_members(size_t same)
{
    // The members kept lose their games against the members that left and
    // gain those against the members that came.
    const size_t members = set_.size();
    const std::vector<int>& index = counts_.member_index;
    for (size_t i = 0; i < same; ++i) {
        int against_members = counts_.vs_member[i];
        for (size_t p = same; p < members; ++p) {
            int n = games_.open_between(index[i], index[p]);
            against_members += n - between_[i * members + p];
            between_[i * members + p] = n;
            between_[p * members + i] = n;
        }
        counts_.vs_member[i] = against_members;
    }
}

void Games_counter::count_new_members(size_t same)
{
    const size_t members = set_.size();
    const std::vector<int>& index = counts_.member_index;
    for (size_t p = same; p < members; ++p) {
        int against_members = 0;
        for (size_t q = 0; q < members; ++q) {
            int n = q == p ? 0 : games_.open_between(index[p], index[q]);
            between_[p * members + q] = n;
            between_[q * members + p] = n;
            against_members += n;
        }
        counts_.vs_member[p] = against_members;
        counts_.vs_subject[p] = games_.open_between(index[p], subject_);
    }
}

void Games_counter::count_totals()
{
    const size_t members = set_.size();
    const std::vector<int>& index = counts_.member_index;
    counts_.own_vs_member = 0;
    for (size_t i = 0; i < members; ++i) {
        counts_.own_vs_member += counts_.vs_subject[i];
        counts_.vs_other[i] = games_.open_total(index[i]) - counts_.vs_subject[i] - counts_.vs_member[i];
    }
    counts_.own_vs_other = games_.open_total(subject_) - counts_.own_vs_member;
}

void Games_counter::list_pairs(size_t same)
{
    // The pairs whose later member was kept stay.
    const size_t members = set_.size();
    pairs_before_.resize(members + 1);
    counts_.pairs.resize(same == 0 ? 0 : pairs_before_[same]);
    for (size_t j = same; j < members; ++j) {
        pairs_before_[j] = counts_.pairs.size();
        for (size_t i = 0; i < j; ++i) {
            if (int n = between_[i * members + j]; n > 0) {
                counts_.pairs.push_back({{static_cast<int>(i), static_cast<int>(j)}, n});
            }
        }
    }
    pairs_before_[members] = counts_.pairs.size();
}

Scenario_outcome::Scenario_outcome(const Stage_games& games)
    : games_(&games), results_(games.get_open_games().size(), NONE)
{
    int n = games.get_team_count();
    pt_.resize(n);
    played_.resize(n);
    win_.resize(n);
    lost_.resize(n);
    reset();
}

void Scenario_outcome::reset()
{
    for (int k : set_games_) {
        results_[k] = NONE;
    }
    set_games_.clear();
    for (int i = 0, n = games_->get_team_count(); i < n; ++i) {
        const Stage_games::Base& b = games_->get_base(i);
        pt_[i] = b.pt;
        played_[i] = b.played;
        win_[i] = b.win;
        lost_[i] = b.lost;
    }
}

void Scenario_outcome::set(int open, Result result)
{
    results_[open] = result;
    set_games_.push_back(open);
    const Stage_games::Open& o = games_->get_open_games()[open];
    ++played_[o.home];
    ++played_[o.away];
    if (result == DRAW) {
        pt_[o.home] += games_->get_draw_pt();
        pt_[o.away] += games_->get_draw_pt();
        return;
    }
    int winner = result == HOME_WIN ? o.home : o.away;
    int loser = result == HOME_WIN ? o.away : o.home;
    pt_[winner] += games_->get_win_pt();
    ++win_[winner];
    pt_[loser] += games_->get_lost_pt();
    ++lost_[loser];
}

First_rule::Figures Scenario_outcome::figures(int i, bool percent) const
{
    First_rule::Figures f;
    f.team = games_->get_team(i);
    f.pt = pt_[i];
    f.played = played_[i];
    f.win = win_[i];
    f.lost = lost_[i];
    if (percent) {
        f.percent = win_percent(win_[i], lost_[i]);
    }
    return f;
}

int Scenario_outcome::unassigned(int t, int o) const
{
    int n = games_->get_pair_closed(t, o);
    for (int k : games_->get_pair_open(t, o)) {
        n += results_[k] == NONE;
    }
    return n;
}

void Scenario_outcome::write(Group* group) const
{
    Data_mgr& doc = Data_mgr::get_instance();
    for (int k : set_games_) {
        Game* g = const_cast<Game*>(games_->get_open_games()[k].game);
        switch (results_[k]) {
        case HOME_WIN:
            doc.set_tmp_result(g, group, 1, 0, RESULT_NORMAL);
            break;
        case AWAY_WIN:
            doc.set_tmp_result(g, group, 0, 1, RESULT_NORMAL);
            break;
        case DRAW:
            doc.set_tmp_result(g, group, 0, 0, RESULT_DRAW);
            break;
        case NONE:
            break;
        }
    }
}

namespace {

using Figures = First_rule::Figures;

// Teams still to be given games in a phase, by their positions in the set,
// each with the number of its games left to assign; dropped when it reaches
// 0. The list keeps the set's order.
struct Candidates {
    std::vector<int> teams;
    std::vector<int> left;

    void add(int t, int count)
    {
        teams.push_back(t);
        left.push_back(count);
    }

    void take(int t, int count)
    {
        auto it = std::find(teams.begin(), teams.end(), t);
        if (it == teams.end()) {
            return;
        }
        size_t i = it - teams.begin();
        left[i] -= count;
        if (left[i] <= 0) {
            teams.erase(it);
            left.erase(left.begin() + i);
        }
    }
};

}  // namespace

// Where the phases read figures and write results: the document itself.
class Scenario_builder::Document_board {
public:
    explicit Document_board(const Scenario_builder& builder) : builder_(builder) {}

    Figures figures(const Team* t, int) const { return builder_.first_rule_.read(t); }
    void win(const Game* g, int, const Team* winner) const
    {
        // Tentative results are written through the document, which owns the game.
        Game* game = const_cast<Game*>(g);
        if (g->get_home() == winner) {
            Data_mgr::get_instance().set_tmp_result(game, builder_.group_, 1, 0, RESULT_NORMAL);
        } else {
            Data_mgr::get_instance().set_tmp_result(game, builder_.group_, 0, 1, RESULT_NORMAL);
        }
    }
    void draw(const Game* g, int) const
    {
        Data_mgr::get_instance().set_tmp_result(const_cast<Game*>(g), builder_.group_, 0, 0, RESULT_DRAW);
    }
    int left(const Team* t, int) const
    {
        return t->get_valid_game_count(builder_.stage_) - t->get_tmp_played_count(builder_.stage_);
    }
    int unassigned(const Team* a, int ai, const Team* b, int bi) const
    {
        return ai >= 0 && bi >= 0 ? builder_.stage_games_->unassigned(ai, bi) : builder_.stage_games_->unassigned(a, b);
    }

private:
    const Scenario_builder& builder_;
};

// Where the phases read figures and write results: an outcome held outside
// the document, by the teams' group indices and the games' indices.
class Scenario_builder::Outcome_board {
public:
    Outcome_board(Scenario_outcome& outcome, const First_rule& rule)
        : outcome_(outcome), percent_(rule.get_kind() == First_rule::PERCENT)
    {}

    Figures figures(const Team*, int i) const { return outcome_.figures(i, percent_); }
    void win(const Game* g, int open, const Team* winner) const
    {
        outcome_.set(open, g->get_home() == winner ? Scenario_outcome::HOME_WIN : Scenario_outcome::AWAY_WIN);
    }
    void draw(const Game*, int open) const { outcome_.set(open, Scenario_outcome::DRAW); }
    int left(const Team*, int i) const { return outcome_.left(i); }
    int unassigned(const Team*, int ai, const Team*, int bi) const { return outcome_.unassigned(ai, bi); }

private:
    Scenario_outcome& outcome_;
    bool percent_;
};

template <class Board> struct Scenario_builder::Phases {
    Phases(const Scenario_builder& from, Board& on, const Target_game& split, const Team* subject,
        const std::vector<const Team*>& members)
        : builder(from),
          rule(from.first_rule_),
          board(on),
          games(split),
          s(subject),
          set(members),
          s_index(from.stage_games_->index_of(subject)),
          worst(from.side_ == WORST_FOR_SUBJECT)
    {
        for (const Team* m : members) {
            index.push_back(from.stage_games_->index_of(m));
        }
    }

    // The game's index among the stage's unplayed games, when the split keeps it.
    int open(const std::vector<int>& list, size_t k) const { return games.indexed ? list[k] : -1; }

    void member_vs_other() const
    {
        for (size_t k = 0; k < games.member_vs_other.size(); ++k) {
            const Game* g = games.member_vs_other[k];
            const Team* member = set[games.member_vs_other_at[k]];
            const Team* other = g->get_home() == member ? g->get_away() : g->get_home();
            board.win(g, open(games.member_vs_other_open, k), worst ? member : other);
        }
    }

    int own_vs_other(int w) const
    {
        for (size_t k = 0; k < games.own_vs_other.size(); ++k) {
            const Game* g = games.own_vs_other[k];
            const Team* other = g->get_home() == s ? g->get_away() : g->get_home();
            // Clinch: s wins the first w games; elimination: s loses the first w.
            bool first_w = w > 0;
            if (first_w) {
                --w;
            }
            bool s_wins = worst ? first_w : !first_w;
            board.win(g, open(games.own_vs_other_open, k), s_wins ? s : other);
        }
        return w;
    }

    void own_vs_member(int w) const
    {
        // The list positions of the games not yet given a result.
        std::vector<size_t> copy(games.own_vs_member.size());
        for (size_t k = 0; k < copy.size(); ++k) {
            copy[k] = k;
        }
        if (w > 0) {
            Candidates candidates;
            std::vector<Figures> figures(set.size());
            for (size_t m = 0; m < set.size(); ++m) {
                int left = builder.stage_games_->unplayed(s, set[m]);
                if (left >= 1) {
                    candidates.add(static_cast<int>(m), left);
                    figures[m] = board.figures(set[m], index[m]);
                }
            }
            for (int i = 0; i < w; ++i) {
                // Clinch: s beats the strongest member; elimination: the weakest beats s.
                int t = worst ? rule.strongest(candidates.teams, figures) : rule.weakest(candidates.teams, figures);
                if (t < 0 && !rule.names_teams() && rule.is_local() && !candidates.teams.empty()) {
                    // A rule that compares every team level (head-to-head
                    // points) names no team; the earliest candidate stands
                    // for it, as on any tie. Otherwise these wins (losses)
                    // would go nowhere: s would lose (win) every game
                    // against members whatever W, and no number of wins
                    // could ever clinch a rank (or of losses lose one).
                    t = candidates.teams.front();
                }
                if (t < 0) {
                    continue;
                }
                const Team* member = set[t];
                auto it = std::find_if(copy.begin(), copy.end(), [&](size_t k) {
                    const Game* g = games.own_vs_member[k];
                    return (g->get_home() == s && g->get_away() == member)
                        || (g->get_home() == member && g->get_away() == s);
                });
                if (it == copy.end()) {
                    continue;
                }
                board.win(games.own_vs_member[*it], open(games.own_vs_member_open, *it), worst ? s : member);
                figures[t] = board.figures(member, index[t]);
                copy.erase(it);
                candidates.take(t, 1);
            }
        }
        for (size_t k : copy) {
            const Game* g = games.own_vs_member[k];
            const Team* member = g->get_home() == s ? g->get_away() : g->get_home();
            board.win(g, open(games.own_vs_member_open, k), worst ? member : s);
        }
    }

    bool draw_test(const Figures& subject, const Figures& home, const Figures& away) const
    {
        return worst ? rule.le_both(subject, home, away) : rule.ge_both(subject, home, away);
    }

    class Member_games;
    void member_vs_member() const;

    const Scenario_builder& builder;
    const First_rule& rule;
    Board& board;
    const Target_game& games;
    const Team* s;
    const std::vector<const Team*>& set;
    // The members' group indices (-1 outside the group) and the subject's.
    std::vector<int> index;
    int s_index;
    bool worst;
};

// The games among members still to assign, in list order, kept per pair of
// members (set positions) so that the first game of a pair and the number a
// pair has left come without a search. A pair's games that the head-to-head
// statistics count as unassigned are always among these, so a pair with
// fewer games here needs no statistic. Its room is kept from call to call.
class Scenario_builder::Games_left {
public:
    void start(const std::vector<std::pair<int, int>>& at, size_t members)
    {
        size_ = members;
        count_ = at.size();
        taken_.assign(count_, 0);
        first_of_.assign(size_ * size_ + 1, 0);
        heads_.assign(size_ * size_, 0);
        left_.assign(size_ * size_, 0);
        order_.resize(count_);
        keys_.resize(count_);
        // The games' list positions grouped by pair, each pair in list order.
        for (size_t k = 0; k < count_; ++k) {
            keys_[k] = key(at[k].first, at[k].second);
            ++first_of_[keys_[k] + 1];
            ++left_[at[k].first * size_ + at[k].second];
            if (at[k].first != at[k].second) {
                ++left_[at[k].second * size_ + at[k].first];
            }
        }
        for (size_t k = 0; k < size_ * size_; ++k) {
            first_of_[k + 1] += first_of_[k];
        }
        fill_.assign(first_of_.begin(), first_of_.end() - 1);
        for (size_t k = 0; k < count_; ++k) {
            order_[fill_[keys_[k]]++] = static_cast<int>(k);
        }
        remaining_ = count_;
    }

    bool empty() const { return remaining_ == 0; }
    int between(size_t i, size_t j) const { return left_[i * size_ + j]; }
    // The list position of the first game still left between the members
    // at positions i and j, either way round, or -1; take() removes it.
    int first(size_t i, size_t j) const
    {
        size_t k = key(i, j);
        int at = first_of_[k] + heads_[k];
        return at < first_of_[k + 1] ? order_[at] : -1;
    }
    void take(size_t i, size_t j)
    {
        size_t k = key(i, j);
        taken_[order_[first_of_[k] + heads_[k]]] = 1;
        ++heads_[k];
        --left_[i * size_ + j];
        if (i != j) {
            --left_[j * size_ + i];
        }
        --remaining_;
    }
    // The list positions of the games left, in list order.
    std::vector<size_t> rest() const
    {
        std::vector<size_t> list;
        for (size_t k = 0; k < count_; ++k) {
            if (!taken_[k]) {
                list.push_back(k);
            }
        }
        return list;
    }

private:
    size_t key(size_t i, size_t j) const { return i < j ? i * size_ + j : j * size_ + i; }

    size_t size_ = 0;
    size_t count_ = 0;
    size_t remaining_ = 0;
    std::vector<char> taken_;
    std::vector<int> first_of_;
    std::vector<int> heads_;
    // [i * size + j]: the games left between i and j, either way round.
    std::vector<int> left_;
    std::vector<int> order_;
    std::vector<size_t> keys_;
    std::vector<int> fill_;
};

// The games among members, and the frame their phases share: the games left
// per pair of members, the members' figures under the first rule (read
// again for the two sides of every game assigned; s plays none of these
// games) and, per member, its games still to assign while it is a
// candidate of the phases (above 0), in set order.
template <class Board> class Scenario_builder::Phases<Board>::Member_games {
public:
    explicit Member_games(const Phases& phases)
        : p_(phases),
          size_(phases.set.size()),
          left_(*phases.builder.games_left_),
          counts_agree_(phases.builder.counts_agree_),
          figures_(phases.builder.figures_),
          candidate_(phases.builder.candidate_),
          list_(phases.builder.list_),
          focus_strongest_(!phases.worst)
    {}

    void run()
    {
        left_.start(p_.games.member_vs_member_at, size_);
        compare_counts();
        take_figures();
        level();
        share_out_pairs();
        // The rest, one game at a time from the focus team; an iteration that
        // assigns nothing ends the phase.
        while (!left_.empty() && play(pick(focus_strongest_, is_candidate()))) {}
        assign_what_is_left();
    }

private:
    // A member's games against another that the statistics count as
    // unassigned are always among the games left between them; where the two
    // counts agree at the start, every game taken lowers both, so the count
    // of games left answers without a statistic.
    void compare_counts()
    {
        counts_agree_.assign(size_ * size_, 1);
        for (size_t i = 0; i < size_; ++i) {
            for (size_t j = 0; j < size_; ++j) {
                if (i != j && left_.between(i, j) > 0 && statistic(i, j) != left_.between(i, j)) {
                    counts_agree_[i * size_ + j] = 0;
                    all_agree_ = false;
                }
            }
        }
    }

    void take_figures()
    {
        subject_ = p_.board.figures(p_.s, p_.s_index);
        figures_.resize(size_);
        candidate_.assign(size_, 0);
        for (size_t m = 0; m < size_; ++m) {
            figures_[m] = p_.board.figures(p_.set[m], p_.index[m]);
            int left = p_.board.left(p_.set[m], p_.index[m]);
            if (left >= 1) {
                candidate_[m] = left;
            }
        }
    }

    // Levelling: while the gap between the strongest and the weakest candidate
    // is a win or more. An iteration that assigns nothing ends the phase.
    void level()
    {
        while (!left_.empty()) {
            int x = pick(focus_strongest_, is_candidate());
            int y = pick(!focus_strongest_, is_candidate());
            if (x == y || x < 0 || y < 0) {
                break;
            }
            int stronger = p_.worst ? y : x;
            int weaker = p_.worst ? x : y;
            if (p_.rule.difference(figures_[stronger], figures_[weaker]) < 1 || !play(x)) {
                break;
            }
        }
    }

    // Pairs with two or more games left share them out, one win each.
    void share_out_pairs()
    {
        const Target_game& split = p_.games;
        for (size_t i = 0; i < size_; ++i) {
            for (size_t j = 0; j < size_; ++j) {
                int n = unassigned(i, j);
                while (n >= 2) {
                    for (size_t winner : {i, j}) {
                        int k = left_.first(i, j);
                        if (k >= 0) {
                            const Game* g = split.member_vs_member[k];
                            const auto& [home, away] = split.member_vs_member_at[k];
                            if (p_.draw_test(subject_, figures_[home], figures_[away])) {
                                p_.board.draw(g, p_.open(split.member_vs_member_open, k));
                            } else {
                                p_.board.win(g, p_.open(split.member_vs_member_open, k), p_.set[winner]);
                            }
                            figures_[home] = p_.board.figures(p_.set[home], p_.index[home]);
                            figures_[away] = p_.board.figures(p_.set[away], p_.index[away]);
                            left_.take(i, j);
                        }
                    }
                    take(static_cast<int>(i), 2);
                    take(static_cast<int>(j), 2);
                    n -= 2;
                }
            }
        }
    }

    // What no phase could pair (a first rule that names no team, or counters
    // that disagree with the games): each game once, by the same test.
    void assign_what_is_left()
    {
        for (size_t k : left_.rest()) {
            const auto& [home, away] = p_.games.member_vs_member_at[k];
            assign(k, home, away);
        }
    }

    int statistic(size_t i, size_t j) const
    {
        return p_.board.unassigned(p_.set[i], p_.index[i], p_.set[j], p_.index[j]);
    }

    int unassigned(size_t i, size_t j) const
    {
        return all_agree_ || counts_agree_[i * size_ + j] ? left_.between(i, j) : statistic(i, j);
    }

    void take(int m, int count)
    {
        if (candidate_[m] > 0) {
            candidate_[m] -= count;
        }
    }

    auto is_candidate() const
    {
        return [this](size_t v) { return candidate_[v] > 0; };
    }

    // The weakest or strongest of the members that `accept` lets through,
    // in set order (the earlier on ties); -1 for none.
    template <class Accept> int pick(bool strongest, const Accept& accept)
    {
        const First_rule& first = p_.rule;
        if (!first.is_local()) {
            list_.clear();
            for (size_t v = 0; v < size_; ++v) {
                if (accept(v)) {
                    list_.push_back(static_cast<int>(v));
                }
            }
            return strongest ? first.strongest(list_, figures_) : first.weakest(list_, figures_);
        }
        if (!first.names_teams()) {
            return -1;
        }
        int best = -1;
        for (size_t v = 0; v < size_; ++v) {
            if (accept(v)
                && (best < 0
                    || (strongest ? first.stronger(figures_[v], figures_[best])
                                  : first.weaker(figures_[v], figures_[best])))) {
                best = static_cast<int>(v);
            }
        }
        return best;
    }

    // A game between the members at positions home and away (list position
    // k): a draw when the draw test holds, else the weaker side wins, the
    // home side on level terms.
    void assign(size_t k, int home, int away)
    {
        const Game* g = p_.games.member_vs_member[k];
        int at = p_.open(p_.games.member_vs_member_open, k);
        if (p_.draw_test(subject_, figures_[home], figures_[away])) {
            p_.board.draw(g, at);
        } else if (p_.rule.compare(figures_[home], figures_[away]) == 1) {
            p_.board.win(g, at, g->get_away());
        } else {
            p_.board.win(g, at, g->get_home());
        }
        figures_[home] = p_.board.figures(p_.set[home], p_.index[home]);
        figures_[away] = p_.board.figures(p_.set[away], p_.index[away]);
    }

    // Assigns the first game left between the member at position x and its
    // partner among the other members with a game still to assign against
    // it. False when there is none.
    bool play(int x)
    {
        if (x < 0) {
            return false;
        }
        int z = pick(!focus_strongest_, [&](size_t v) { return static_cast<int>(v) != x && unassigned(v, x) >= 1; });
        int k = z >= 0 ? left_.first(x, z) : -1;
        if (k < 0) {
            return false;
        }
        const auto& [home, away] = p_.games.member_vs_member_at[k];
        assign(k, home, away);
        left_.take(x, z);
        take(x, 1);
        take(z, 1);
        return true;
    }

    const Phases& p_;
    const size_t size_;
    Games_left& left_;
    std::vector<char>& counts_agree_;
    bool all_agree_ = true;
    Figures subject_;
    std::vector<Figures>& figures_;
    std::vector<int>& candidate_;
    std::vector<int>& list_;
    // The team a phase works on (clinch: the weakest, lifted by wins over the
    // strongest; elimination: the strongest, held down by losses to the
    // weakest) and, opposite, the partner it is paired with.
    const bool focus_strongest_;
};

template <class Board> void Scenario_builder::Phases<Board>::member_vs_member() const
{
    Member_games(*this).run();
}

Scenario_builder::Scenario_builder(
    Side side, Group* group, const Disp_stage& stage, const Sort* rule, const Stage_games* games_of_stage)
    : side_(side),
      group_(group),
      stage_(stage),
      first_rule_(rule, stage),
      stage_games_(games_of_stage),
      games_left_(std::make_unique<Games_left>())
{
    if (!stage_games_) {
        own_stage_games_ = std::make_unique<Stage_games>(group, stage);
        stage_games_ = own_stage_games_.get();
    }
}

Scenario_builder::~Scenario_builder() = default;

void Scenario_builder::set_member_vs_other(const Target_game& games, const std::vector<const Team*>& set) const
{
    Document_board board(*this);
    Phases<Document_board>(*this, board, games, nullptr, set).member_vs_other();
}

int Scenario_builder::set_own_vs_other(const Target_game& games, int w, const Team* s) const
{
    Document_board board(*this);
    return Phases<Document_board>(*this, board, games, s, {}).own_vs_other(w);
}

void Scenario_builder::set_own_vs_member(
    const Target_game& games, int w, const Team* s, const std::vector<const Team*>& set) const
{
    Document_board board(*this);
    Phases<Document_board>(*this, board, games, s, set).own_vs_member(w);
}

void Scenario_builder::set_member_vs_member(
    const Target_game& games, const Team* s, const std::vector<const Team*>& set) const
{
    Document_board board(*this);
    Phases<Document_board>(*this, board, games, s, set).member_vs_member();
}

void Scenario_builder::make_scenario(
    const Target_game& games, int w, const Team* s, const std::vector<const Team*>& set) const
{
    Document_board board(*this);
    Phases<Document_board> phases(*this, board, games, s, set);
    phases.member_vs_other();
    int left = phases.own_vs_other(w);
    phases.own_vs_member(left);
    phases.member_vs_member();
}

bool Scenario_builder::build(const Target_game& games, int w, const Team* s, const std::vector<const Team*>& set,
    Scenario_outcome& outcome) const
{
    if (!games.indexed || !stage_games_->is_regular() || !first_rule_.is_local()
        || &outcome.get_stage_games() != stage_games_ || stage_games_->index_of(s) < 0) {
        return false;
    }
    for (const Team* m : set) {
        if (stage_games_->index_of(m) < 0) {
            return false;
        }
    }
    outcome.reset();
    Outcome_board board(outcome, first_rule_);
    Phases<Outcome_board> phases(*this, board, games, s, set);
    phases.member_vs_other();
    int left = phases.own_vs_other(w);
    phases.own_vs_member(left);
    phases.member_vs_member();
    return true;
}
