/*
 * Applies one tie-break rule to the teams added to the visitor, using figures that include a
 * forecast's tentative results, and leaves each record's rank among them. compare ranks by one
 * figure per team. compare_goals does the same in whole-group mode, but over a subset it leaves
 * any pair with games left level and clears go_on_. The head-to-head rules sum per-opponent
 * figures over the target list with sum_targets. changed_ tells the caller whether the rule split
 * the teams; these methods only ever clear go_on_.
 */
#include "standings/ranking_tmp_visitor.h"

#include "model/exception.h"
#include "model/sort.h"
#include "model/team.h"

Ranking_tmp_visitor::Ranking_tmp_visitor(bool whole_group) : whole_group_(whole_group) {}

const Team* Ranking_tmp_visitor::get_team(int i) const
{
    if (i < 0 || i >= get_team_count()) {
        throw Invalid_err_exception(Bcl_str());
    }
    return records_[i].team;
}

int Ranking_tmp_visitor::get_rank(int i) const
{
    if (i < 0 || i >= get_team_count()) {
        throw Invalid_err_exception(Bcl_str());
    }
    return records_[i].rank;
}

// Each pair whose figures differ adds one to the worse team's rank. From a start of 1, a team ends
// at 1 plus the number of teams strictly better: figures 5, 3, 5 give ranks 1, 3, 1. Equal
// figures, compared exactly, leave both ranks alone.
template <class Figure> void Ranking_tmp_visitor::compare(const Figure& figure, bool fewer)
{
    const int n = get_team_count();
    values_.resize(n);
    for (int i = 0; i < n; ++i) {
        values_[i] = figure(records_[i].team);
    }
    // Reset on each visit, so it reports only this rule.
    changed_ = false;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (values_[i] == values_[j]) {
                continue;
            }
            // fewer makes the smaller figure the better one, as for goals against.
            const bool i_better = fewer ? values_[i] < values_[j] : values_[i] > values_[j];
            ++records_[i_better ? j : i].rank;
            changed_ = true;
        }
    }
}

template <class Figure, class Left>
void Ranking_tmp_visitor::compare_goals(const Figure& figure, const Left& left, bool fewer)
{
    // Whole-group mode compares goals like any other figure, whatever games are left.
    if (whole_group_) {
        compare(figure, fewer);
        return;
    }
    const int n = get_team_count();
    values_.resize(n);
    lefts_.resize(n);
    for (int i = 0; i < n; ++i) {
        values_[i] = figure(records_[i].team);
        lefts_[i] = left(records_[i].team);
    }
    changed_ = false;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // A pair where either team still has games left stays level, and the tie group gets no
            // further rule. Other pairs are still compared. Example: A has no games left and more
            // goals than B, which has one left; A still shares B's rank.
            if (lefts_[i] > 0 || lefts_[j] > 0) {
                go_on_ = false;
                continue;
            }
            if (values_[i] == values_[j]) {
                continue;
            }
            const bool i_better = fewer ? values_[i] < values_[j] : values_[i] > values_[j];
            ++records_[i_better ? j : i].rank;
            changed_ = true;
        }
    }
}

template <class Quantity> int Ranking_tmp_visitor::sum_targets(const Team* team, const Quantity& q) const
{
    // The team itself is skipped. For the list A, B, C, the figure of A is q(A, B) + q(A, C); a
    // team not on the list sums over the whole list.
    int sum = 0;
    for (const Team* o : targets_) {
        if (o != team) {
            sum += q(team, o);
        }
    }
    return sum;
}

void Ranking_tmp_visitor::visit(const Sort_win_pt&)
{
    compare([&](const Team* t) { return static_cast<double>(t->get_tmp_win_pt(stage_)); }, false);
}

void Ranking_tmp_visitor::visit(const Sort_win&)
{
    compare([&](const Team* t) { return static_cast<double>(t->get_tmp_win(stage_)); }, false);
}

void Ranking_tmp_visitor::visit(const Sort_win_percent&)
{
    compare([&](const Team* t) { return win_percent(t->get_tmp_win(stage_), t->get_tmp_lost(stage_)); }, false);
}

// Goal rules: the games left count actual results only, so in subset mode
// the assumed scores of the remaining games never decide them.

void Ranking_tmp_visitor::visit(const Sort_diff_score&)
{
    compare_goals(
        [&](const Team* t) { return static_cast<double>(t->get_tmp_score(stage_) - t->get_tmp_lost_score(stage_)); },
        [&](const Team* t) { return t->get_valid_game_count(stage_) - t->get_played_count(stage_); }, false);
}

void Ranking_tmp_visitor::visit(const Sort_score&)
{
    compare_goals([&](const Team* t) { return static_cast<double>(t->get_tmp_score(stage_)); },
        [&](const Team* t) { return t->get_valid_game_count(stage_) - t->get_played_count(stage_); }, false);
}

void Ranking_tmp_visitor::visit(const Sort_lost_score&)
{
    // true: fewer goals against ranks higher.
    compare_goals([&](const Team* t) { return static_cast<double>(t->get_tmp_lost_score(stage_)); },
        [&](const Team* t) { return t->get_valid_game_count(stage_) - t->get_played_count(stage_); }, true);
}

void Ranking_tmp_visitor::visit(const Sort_target_win_pt&)
{
    compare(
        [&](const Team* t) {
            return static_cast<double>(
                sum_targets(t, [&](const Team* a, const Team* o) { return a->get_target_tmp_win_pt(o, stage_); }));
        },
        false);
}

void Ranking_tmp_visitor::visit(const Sort_target_win&)
{
    compare(
        [&](const Team* t) {
            return static_cast<double>(
                sum_targets(t, [&](const Team* a, const Team* o) { return a->get_target_tmp_win(o, stage_); }));
        },
        false);
}

void Ranking_tmp_visitor::visit(const Sort_target_win_percent&)
{
    compare(
        [&](const Team* t) {
            // Wins and losses are summed over the list before the percentage is taken, so the
            // result is a percentage over the games, not an average over opponents.
            const int win
                = sum_targets(t, [&](const Team* a, const Team* o) { return a->get_target_tmp_win(o, stage_); });
            const int lost
                = sum_targets(t, [&](const Team* a, const Team* o) { return a->get_target_tmp_lost(o, stage_); });
            return win_percent(win, lost);
        },
        false);
}

namespace {

// Head-to-head games left against the other teams of the list, on actual results.
struct Target_left {
    // Held by reference, so the functor must not outlive the stage; each use here stays within one
    // visit.
    const Disp_stage& stage;
    int operator()(const Team* a, const Team* o) const
    {
        return a->get_target_valid_game_count(o, stage) - a->get_target_played_count(o, stage);
    }
};

struct Target_away_left {
    const Disp_stage& stage;
    int operator()(const Team* a, const Team* o) const
    {
        // Only away games count here, so the away-score rule stays open while a team has away
        // games left against the list, whatever home games remain.
        return a->get_target_away_valid_game_count(o, stage) - a->get_target_away_played_count(o, stage);
    }
};

}  // namespace

void Ranking_tmp_visitor::visit(const Sort_target_diff_score&)
{
    compare_goals(
        [&](const Team* t) {
            return static_cast<double>(sum_targets(t, [&](const Team* a, const Team* o) {
                return a->get_target_tmp_score(o, stage_) - a->get_target_tmp_lost_score(o, stage_);
            }));
        },
        [&](const Team* t) { return sum_targets(t, Target_left{stage_}); }, false);
}

void Ranking_tmp_visitor::visit(const Sort_target_double_diff_score&)
{
    compare_goals(
        [&](const Team* t) {
            return static_cast<double>(sum_targets(t, [&](const Team* a, const Team* o) {
                return a->get_target_tmp_double_score(o, stage_) - a->get_target_tmp_double_lost_score(o, stage_);
            }));
        },
        [&](const Team* t) { return sum_targets(t, Target_left{stage_}); }, false);
}

void Ranking_tmp_visitor::visit(const Sort_target_score&)
{
    compare_goals(
        [&](const Team* t) {
            return static_cast<double>(
                sum_targets(t, [&](const Team* a, const Team* o) { return a->get_target_tmp_score(o, stage_); }));
        },
        [&](const Team* t) { return sum_targets(t, Target_left{stage_}); }, false);
}

void Ranking_tmp_visitor::visit(const Sort_target_lost_score&)
{
    compare_goals(
        [&](const Team* t) {
            return static_cast<double>(
                sum_targets(t, [&](const Team* a, const Team* o) { return a->get_target_tmp_lost_score(o, stage_); }));
        },
        [&](const Team* t) { return sum_targets(t, Target_left{stage_}); }, true);
}

void Ranking_tmp_visitor::visit(const Sort_target_away_score&)
{
    compare_goals(
        [&](const Team* t) {
            return static_cast<double>(
                sum_targets(t, [&](const Team* a, const Team* o) { return a->get_target_tmp_away_score(o, stage_); }));
        },
        [&](const Team* t) { return sum_targets(t, Target_away_left{stage_}); }, false);
}
