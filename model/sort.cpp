/*
 * Implements the fourteen tie-break rules. Two macros give every rule its fixed flags, name and
 * visitor dispatch, and give the eleven rules other than points, wins and winning percentage their
 * null, 0 and false search answers. The three remaining rules read each team's tentative figures
 * for the given stage selection through Team's get_tmp_ accessors and share a few helpers: sign
 * for three-way comparison, tmp_percent, games_behind, and pick, which scans a list once for the
 * least or most team. Points also read the configured value of a win from the Data_mgr singleton.
 */
#include "model/sort.h"

#include <type_traits>

#include "model/data_mgr.h"
#include "model/team.h"

// Each expansion defines the four members that differ between rules only by constants: the
// head-to-head flag, the forecast flag, the display name, and a visit call that overload
// resolution sends to the visitor operation for this class.
#define KORVALO_SORT_BASICS(cls, target, forecast, name)                                                               \
    bool cls::is_target() const                                                                                        \
    {                                                                                                                  \
        return target;                                                                                                 \
    }                                                                                                                  \
    bool cls::can_forecast() const                                                                                     \
    {                                                                                                                  \
        return forecast;                                                                                               \
    }                                                                                                                  \
    Bcl_str cls::get_name() const                                                                                      \
    {                                                                                                                  \
        return name;                                                                                                   \
    }                                                                                                                  \
    void cls::accept(Const_sort_visitor& visitor) const                                                                \
    {                                                                                                                  \
        visitor.visit(*this);                                                                                          \
    }

// The rules whose comparisons live only in the rankings' visitors.
#define KORVALO_SORT_NO_SEARCH(cls)                                                                                    \
    const Team* cls::get_min_team(const Disp_stage&, const std::vector<const Team*>&) const                            \
    {                                                                                                                  \
        return nullptr;                                                                                                \
    }                                                                                                                  \
    const Team* cls::get_max_team(const Disp_stage&, const std::vector<const Team*>&) const                            \
    {                                                                                                                  \
        return nullptr;                                                                                                \
    }                                                                                                                  \
    int cls::compare(const Disp_stage&, const Team*, const Team*) const                                                \
    {                                                                                                                  \
        return 0;                                                                                                      \
    }                                                                                                                  \
    int cls::get_difference(const Disp_stage&, const Team*, const Team*) const                                         \
    {                                                                                                                  \
        return 0;                                                                                                      \
    }                                                                                                                  \
    bool cls::compare_le_both(const Disp_stage&, const Team*, const Team*, const Team*) const                          \
    {                                                                                                                  \
        return false;                                                                                                  \
    }                                                                                                                  \
    bool cls::compare_ge_both(const Disp_stage&, const Team*, const Team*, const Team*) const                          \
    {                                                                                                                  \
        return false;                                                                                                  \
    }

// The names are the program's fixed texts (full-width parentheses and digit).
KORVALO_SORT_BASICS(Sort_win_pt, false, true, "勝ち点")
KORVALO_SORT_BASICS(Sort_win, false, true, "勝ち数")
KORVALO_SORT_BASICS(Sort_win_percent, false, true, "勝率")
KORVALO_SORT_BASICS(Sort_diff_score, false, false, "得失点差")
KORVALO_SORT_BASICS(Sort_score, false, false, "得点")
KORVALO_SORT_BASICS(Sort_lost_score, false, false, "失点")
KORVALO_SORT_BASICS(Sort_target_win_pt, true, true, "当該チーム間成績（勝ち点）")
KORVALO_SORT_BASICS(Sort_target_win, true, false, "当該チーム間成績（勝ち数）")
KORVALO_SORT_BASICS(Sort_target_win_percent, true, false, "当該チーム間成績（勝率）")
KORVALO_SORT_BASICS(Sort_target_diff_score, true, false, "当該チーム間成績（得失点差）")
KORVALO_SORT_BASICS(Sort_target_double_diff_score, true, false, "当該チーム間成績（アウェイ２倍得失点差）")
KORVALO_SORT_BASICS(Sort_target_score, true, false, "当該チーム間成績（得点）")
KORVALO_SORT_BASICS(Sort_target_lost_score, true, false, "当該チーム間成績（失点）")
KORVALO_SORT_BASICS(Sort_target_away_score, true, false, "当該チーム間成績（アウェイ得点）")

KORVALO_SORT_NO_SEARCH(Sort_diff_score)
KORVALO_SORT_NO_SEARCH(Sort_score)
KORVALO_SORT_NO_SEARCH(Sort_lost_score)
KORVALO_SORT_NO_SEARCH(Sort_target_win_pt)
KORVALO_SORT_NO_SEARCH(Sort_target_win)
KORVALO_SORT_NO_SEARCH(Sort_target_win_percent)
KORVALO_SORT_NO_SEARCH(Sort_target_diff_score)
KORVALO_SORT_NO_SEARCH(Sort_target_double_diff_score)
KORVALO_SORT_NO_SEARCH(Sort_target_score)
KORVALO_SORT_NO_SEARCH(Sort_target_lost_score)
KORVALO_SORT_NO_SEARCH(Sort_target_away_score)

#undef KORVALO_SORT_BASICS
#undef KORVALO_SORT_NO_SEARCH

// The search operations read actual plus tentative results: the forecasts
// set tentative results before they ask.

namespace {

// Three-way result of 1, -1 or 0; the double overload keeps percentages from being converted to
// int before they are compared.
int sign(int a, int b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}

int sign(double a, double b)
{
    // Percentages are compared exactly, with no tolerance, so only equal doubles are level.
    return a > b ? 1 : (a < b ? -1 : 0);
}

double tmp_percent(const Disp_stage& s, const Team* t)
{
    return win_percent(t->get_tmp_win(s), t->get_tmp_lost(s));
}

// Games behind: half the gap in wins plus the gap in losses, a half game dropped.
int games_behind(const Disp_stage& s, const Team* a, const Team* b)
{
    // Both gaps are taken in a's favour. Example: a at 10–5 and b at 8–6 give 2 + 1 = 3, and 3 / 2
    // = 1; integer division drops the half game toward zero, so -3 becomes -1.
    int wins = a->get_tmp_win(s) - b->get_tmp_win(s);
    int losses = b->get_tmp_lost(s) - a->get_tmp_lost(s);
    return (wins + losses) / 2;
}

// The first team of the list unless a later one is strictly preferred.
// `key` gives the figures a candidate is judged by, `preferred` tells whether
// the figures of a later team beat the candidate's.
template <class Key, class Preferred>
const Team* pick(const std::vector<const Team*>& teams, const Key& key, const Preferred& preferred)
{
    // chosen_key starts value-initialized but is never compared before the first team sets it,
    // because the null check takes the first team outright.
    const Team* chosen = nullptr;
    std::invoke_result_t<Key, const Team*> chosen_key{};
    for (const Team* t : teams) {
        auto k = key(t);
        // preferred is strict, so a later team level with the candidate never replaces it and the
        // earliest of the level teams is kept; an empty list returns null.
        if (!chosen || preferred(k, chosen_key)) {
            chosen = t;
            chosen_key = k;
        }
    }
    return chosen;
}

// Points first, then games played as the tie-break.
struct Pt_key {
    int pt = 0;
    int played = 0;
};

// Percentage first, then wins as the tie-break.
struct Percent_key {
    double percent = 0.0;
    int win = 0;
};

}  // namespace

// Points: with points level, the team that has played more games is the least.

const Team* Sort_win_pt::get_min_team(const Disp_stage& s, const std::vector<const Team*>& teams) const
{
    // Example: A with 10 points in 6 games and B with 10 points in 8: B is the least here, and A
    // the most in get_max_team.
    return pick(
        teams,
        [&s](const Team* t) {
            return Pt_key{t->get_tmp_win_pt(s), t->get_tmp_played_count(s)};
        },
        [](const Pt_key& k, const Pt_key& c) { return k.pt < c.pt || (k.pt == c.pt && k.played > c.played); });
}

const Team* Sort_win_pt::get_max_team(const Disp_stage& s, const std::vector<const Team*>& teams) const
{
    // Mirrors get_min_team: more points, then fewer games played, is preferred.
    return pick(
        teams,
        [&s](const Team* t) {
            return Pt_key{t->get_tmp_win_pt(s), t->get_tmp_played_count(s)};
        },
        [](const Pt_key& k, const Pt_key& c) { return k.pt > c.pt || (k.pt == c.pt && k.played < c.played); });
}

int Sort_win_pt::compare(const Disp_stage& s, const Team* a, const Team* b) const
{
    // Only points decide here; games played are used only by the two searches.
    return sign(a->get_tmp_win_pt(s), b->get_tmp_win_pt(s));
}

// The gap in wins. A competition whose win is worth no points (the settings
// of a new one) has no gap that wins could close: 0.
int Sort_win_pt::get_difference(const Disp_stage& s, const Team* a, const Team* b) const
{
    // The value of a win is read from the current configuration on each call.
    int win_pt = Data_mgr::get_instance().get_conf().get_win_pt();
    if (win_pt == 0) {
        return 0;
    }
    // Truncates toward zero: with 3 points a win, a lead of 7 points counts as 2 wins and a
    // deficit of 7 as -2.
    return (a->get_tmp_win_pt(s) - b->get_tmp_win_pt(s)) / win_pt;
}

bool Sort_win_pt::compare_le_both(const Disp_stage&, const Team*, const Team*, const Team*) const
{
    // Always false, like the rules without searches.
    return false;
}

bool Sort_win_pt::compare_ge_both(const Disp_stage&, const Team*, const Team*, const Team*) const
{
    return false;
}

const Team* Sort_win::get_min_team(const Disp_stage& s, const std::vector<const Team*>& teams) const
{
    // Only wins count; among level teams the earlier one is kept.
    return pick(
        teams, [&s](const Team* t) { return t->get_tmp_win(s); }, [](int k, int c) { return k < c; });
}

const Team* Sort_win::get_max_team(const Disp_stage& s, const std::vector<const Team*>& teams) const
{
    return pick(
        teams, [&s](const Team* t) { return t->get_tmp_win(s); }, [](int k, int c) { return k > c; });
}

int Sort_win::compare(const Disp_stage& s, const Team* a, const Team* b) const
{
    return sign(a->get_tmp_win(s), b->get_tmp_win(s));
}

int Sort_win::get_difference(const Disp_stage& s, const Team* a, const Team* b) const
{
    // The gap is given in games behind, so losses count as well as wins.
    return games_behind(s, a, b);
}

bool Sort_win::compare_le_both(const Disp_stage&, const Team*, const Team*, const Team*) const
{
    return false;
}

bool Sort_win::compare_ge_both(const Disp_stage&, const Team*, const Team*, const Team*) const
{
    return false;
}

// Winning percentage: with percentages level, the team with fewer wins is the least.

const Team* Sort_win_percent::get_min_team(const Disp_stage& s, const std::vector<const Team*>& teams) const
{
    // Example: A at 6–4 and B at 3–2 are both at 0.6, so B, with fewer wins, is the least and A
    // the most.
    return pick(
        teams,
        [&s](const Team* t) {
            return Percent_key{tmp_percent(s, t), t->get_tmp_win(s)};
        },
        [](const Percent_key& k, const Percent_key& c) {
            return k.percent < c.percent || (k.percent == c.percent && k.win < c.win);
        });
}

const Team* Sort_win_percent::get_max_team(const Disp_stage& s, const std::vector<const Team*>& teams) const
{
    return pick(
        teams,
        [&s](const Team* t) {
            return Percent_key{tmp_percent(s, t), t->get_tmp_win(s)};
        },
        [](const Percent_key& k, const Percent_key& c) {
            return k.percent > c.percent || (k.percent == c.percent && k.win > c.win);
        });
}

int Sort_win_percent::compare(const Disp_stage& s, const Team* a, const Team* b) const
{
    // Unlike the searches, wins do not break level percentages here.
    return sign(tmp_percent(s, a), tmp_percent(s, b));
}

int Sort_win_percent::get_difference(const Disp_stage& s, const Team* a, const Team* b) const
{
    return games_behind(s, a, b);
}

bool Sort_win_percent::compare_le_both(const Disp_stage& s, const Team* x, const Team* a, const Team* b) const
{
    // Example: x at 0.5, a at 0.5 and b at 0.6 give compare results 0 and -1, so this is true
    // while compare_ge_both is false.
    return compare(s, x, a) <= 0 && compare(s, x, b) <= 0;
}

bool Sort_win_percent::compare_ge_both(const Disp_stage& s, const Team* x, const Team* a, const Team* b) const
{
    // Being level with both teams also counts as true here.
    return compare(s, x, a) >= 0 && compare(s, x, b) >= 0;
}
