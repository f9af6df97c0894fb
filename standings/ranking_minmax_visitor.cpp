/*
 * Turns each tie-break rule into a range per compared team and hands the ranges to the subclass's
 * judge. A whole-team rule reads the team figures, and a head-to-head rule sums pair figures over
 * the targets. Both go through figures_, which is either the visitor's own cache or one shared
 * with other visitors. set_subject, add_team and add_target must come before a rule is accepted,
 * since evaluate throws when the subject is not among the compared teams. The free helpers give
 * each figure's least and most favourable end from the games left.
 */
#include "standings/ranking_minmax_visitor.h"

#include <cmath>

#include "model/data_mgr.h"
#include "model/exception.h"
#include "model/sort.h"

namespace {

using Part = Ranking_minmax_figures::Part;

// A goal figure that the remaining games can push without limit.
constexpr double unbounded = HUGE_VAL;

using Range = std::pair<double, double>;

// Points (whole-team or head-to-head) with `left` games to come, each
// worth from `fewest` to `most`.
// The points one game can give, from the document's settings whatever rule
// list the ranks are computed under.
struct Game_points {
    int fewest;
    int most;
};

// Example: 10 points with 2 games left, each worth 0 to 3, give [10, 16].
Range points(int win_pt, int left, const Game_points& game)
{
    return {static_cast<double>(win_pt + left * game.fewest), static_cast<double>(win_pt + left * game.most)};
}

Game_points game_points()
{
    const Conf& conf = Data_mgr::get_instance().get_conf();
    return {Ranking_minmax_figures::fewest_game_pt(conf), Ranking_minmax_figures::most_game_pt(conf)};
}

Range wins(int win, int left)
{
    // Each remaining game adds at most one win: 4 wins and 2 left give [4, 6].
    return {static_cast<double>(win), static_cast<double>(win) + left};
}

// Draws count in neither wins nor losses; the ends are all lost and all won.
Range percentage(int win, int lost, int left)
{
    // Example: 2 won, 1 lost and 1 left give win_percent(2, 2) to win_percent(3, 1).
    return {win_percent(win, lost + left), win_percent(win + left, lost)};
}

Range difference(int score, int lost_score, int left)
{
    // One remaining game can move the goals by any amount, so both ends open; with none left the
    // range is the single actual value.
    if (left > 0) {
        return {-unbounded, unbounded};
    }
    return {static_cast<double>(score - lost_score), static_cast<double>(score - lost_score)};
}

Range scored(int score, int left)
{
    // Goals scored only grow, so the current count is the lower end.
    return {static_cast<double>(score), left > 0 ? unbounded : score};
}

// Fewer goals against is better: the range of the negated count.
Range conceded(int lost_score, int left)
{
    // Goals against only grow, so the negated current count is the most favourable end, and the
    // least favourable one has no bound while games are left.
    return {left > 0 ? -unbounded : -static_cast<double>(lost_score), -static_cast<double>(lost_score)};
}

}  // namespace

// figures_ refers to own_figures_ here; a copied visitor would still point at the source's member,
// which is why copying is deleted.
Ranking_minmax_visitor::Ranking_minmax_visitor(const Disp_stage& stage) : own_figures_(stage), figures_(own_figures_) {}

Ranking_minmax_visitor::Ranking_minmax_visitor(Ranking_minmax_figures& shared)
    : own_figures_(shared.get_stage()), figures_(shared)
{}

void Ranking_minmax_visitor::add_team(const Team* team)
{
    // Registers the team in the figures so that its index exists before the first visit; both
    // flags start false.
    records_.push_back({team, figures_.index_of(team), false, false});
}

void Ranking_minmax_visitor::add_target(const Team* team)
{
    targets_.push_back(figures_.index_of(team));
}

const Team* Ranking_minmax_visitor::get_team(int k) const
{
    if (k < 0 || k >= get_team_count()) {
        throw Invalid_err_exception(Bcl_str());
    }
    return records_[k].team;
}

bool Ranking_minmax_visitor::is_level(int k) const
{
    if (k < 0 || k >= get_team_count()) {
        throw Invalid_err_exception(Bcl_str());
    }
    return records_[k].level;
}

bool Ranking_minmax_visitor::is_certain(int k) const
{
    if (k < 0 || k >= get_team_count()) {
        throw Invalid_err_exception(Bcl_str());
    }
    return records_[k].certain;
}

template <class Whole_range> void Ranking_minmax_visitor::evaluate_whole(const Whole_range& range)
{
    // ranges_ is overwritten on each visit, one entry per record in record order, the order judge
    // reads them in.
    ranges_.resize(records_.size());
    for (size_t k = 0; k < records_.size(); ++k) {
        const auto [least, most] = range(figures_.team(records_[k].index));
        ranges_[k] = {least, most};
    }
    evaluate();
}

template <class Pair_range> void Ranking_minmax_visitor::evaluate_pairs(unsigned parts, const Pair_range& range)
{
    ranges_.resize(records_.size());
    for (size_t k = 0; k < records_.size(); ++k) {
        // The sum starts at zero. A compared team that is also on the list adds its own zero slot,
        // so it sums only its games against the others.
        Pair_figures sum{};
        for (int target : targets_) {
            sum += figures_.pair(records_[k].index, target, parts);
        }
        const auto [least, most] = range(sum);
        ranges_[k] = {least, most};
    }
    evaluate();
}

void Ranking_minmax_visitor::evaluate()
{
    // The first record holding the subject gives its position.
    int subject_at = -1;
    for (int k = 0; k < get_team_count(); ++k) {
        if (records_[k].team == subject_) {
            subject_at = k;
            break;
        }
    }
    if (subject_at < 0) {
        throw Invalid_err_exception("no team");
    }
    judge(ranges_, subject_at);
}

void Ranking_minmax_visitor::visit(const Sort_win_pt&)
{
    const Game_points game = game_points();
    evaluate_whole([&](const Team_figures& f) { return points(f.win_pt, f.left, game); });
}

void Ranking_minmax_visitor::visit(const Sort_win&)
{
    evaluate_whole([](const Team_figures& f) { return wins(f.win, f.left); });
}

void Ranking_minmax_visitor::visit(const Sort_win_percent&)
{
    evaluate_whole([](const Team_figures& f) { return percentage(f.win, f.lost, f.left); });
}

void Ranking_minmax_visitor::visit(const Sort_diff_score&)
{
    evaluate_whole([](const Team_figures& f) { return difference(f.score, f.lost_score, f.left); });
}

void Ranking_minmax_visitor::visit(const Sort_score&)
{
    evaluate_whole([](const Team_figures& f) { return scored(f.score, f.left); });
}

void Ranking_minmax_visitor::visit(const Sort_lost_score&)
{
    evaluate_whole([](const Team_figures& f) { return conceded(f.lost_score, f.left); });
}

// Head-to-head rules count the games against the teams of the list, left
// ones included; for rule 6 every other team may take full points from each
// of its remaining games against the list, also those among themselves.

void Ranking_minmax_visitor::visit(const Sort_target_win_pt&)
{
    // Each remaining head-to-head game is bounded by the same per-game points as a whole-team
    // game.
    const Game_points game = game_points();
    evaluate_pairs(
        Part::part_left | Part::part_win_pt, [&](const Pair_figures& f) { return points(f.win_pt, f.left, game); });
}

void Ranking_minmax_visitor::visit(const Sort_target_win&)
{
    evaluate_pairs(Part::part_left | Part::part_win_lost, [](const Pair_figures& f) { return wins(f.win, f.left); });
}

void Ranking_minmax_visitor::visit(const Sort_target_win_percent&)
{
    evaluate_pairs(
        Part::part_left | Part::part_win_lost, [](const Pair_figures& f) { return percentage(f.win, f.lost, f.left); });
}

void Ranking_minmax_visitor::visit(const Sort_target_diff_score&)
{
    evaluate_pairs(Part::part_left | Part::part_scores,
        [](const Pair_figures& f) { return difference(f.score, f.lost_score, f.left); });
}

void Ranking_minmax_visitor::visit(const Sort_target_double_diff_score&)
{
    evaluate_pairs(Part::part_left | Part::part_double_scores,
        [](const Pair_figures& f) { return difference(f.double_score, f.double_lost_score, f.left); });
}

void Ranking_minmax_visitor::visit(const Sort_target_score&)
{
    evaluate_pairs(Part::part_left | Part::part_scores, [](const Pair_figures& f) { return scored(f.score, f.left); });
}

void Ranking_minmax_visitor::visit(const Sort_target_lost_score&)
{
    evaluate_pairs(
        Part::part_left | Part::part_scores, [](const Pair_figures& f) { return conceded(f.lost_score, f.left); });
}

void Ranking_minmax_visitor::visit(const Sort_target_away_score&)
{
    // part_left counts every head-to-head game left against the list, home or away, so the upper
    // end opens while any of them remains.
    evaluate_pairs(
        Part::part_left | Part::part_away_score, [](const Pair_figures& f) { return scored(f.away_score, f.left); });
}
