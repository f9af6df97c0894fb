/*
 * Caches the actual-result figures that the attainable-rank visitors compare. index_of hands out
 * dense indexes. team reads a team's whole figures once. pair reads head-to-head figures part by
 * part into a square table, which widens whenever index_of has added teams since. The two static
 * functions bound the points one game can give.
 */
#include "standings/ranking_minmax_figures.h"

#include <algorithm>

#include "model/conf.h"
#include "model/team.h"

// Adds every field, asked for or not; after summing, the caller reads only the fields of the parts
// it requested.
Ranking_minmax_figures::Pair_figures& Ranking_minmax_figures::Pair_figures::operator+=(const Pair_figures& other)
{
    left += other.left;
    win_pt += other.win_pt;
    win += other.win;
    lost += other.lost;
    score += other.score;
    lost_score += other.lost_score;
    double_score += other.double_score;
    double_lost_score += other.double_lost_score;
    away_score += other.away_score;
    return *this;
}

Ranking_minmax_figures::Ranking_minmax_figures(const Disp_stage& stage) : stage_(stage) {}

int Ranking_minmax_figures::index_of(const Team* team)
{
    // try_emplace offers the next free index and keeps the stored one for a known team: the first
    // three new teams get 0, 1 and 2, and a repeat gets its old index. The three per-team vectors
    // grow together, so an index is valid in each.
    auto [it, added] = indexes_.try_emplace(team, static_cast<int>(teams_.size()));
    if (added) {
        teams_.push_back(team);
        team_figures_.push_back(Team_figures{});
        team_known_.push_back(0);
    }
    return it->second;
}

const Ranking_minmax_figures::Team_figures& Ranking_minmax_figures::team(int index)
{
    Team_figures& f = team_figures_[index];
    // Read once per index; index must come from index_of.
    if (!team_known_[index]) {
        const Team* t = teams_[index];
        f.left = t->get_valid_game_count(stage_) - t->get_played_count(stage_);
        f.win_pt = t->get_win_pt(stage_);
        f.win = t->get_win(stage_);
        f.lost = t->get_lost(stage_);
        f.score = t->get_score(stage_);
        f.lost_score = t->get_lost_score(stage_);
        team_known_[index] = 1;
    }
    return f;
}

const Ranking_minmax_figures::Pair_figures& Ranking_minmax_figures::pair(int index, int opponent, unsigned parts)
{
    // Teams indexed since the last growth have no row or column yet, so the square widens to the
    // current team count before the slot is computed.
    if (dimension_ < static_cast<int>(teams_.size())) {
        grow(static_cast<int>(teams_.size()));
    }
    const size_t slot = static_cast<size_t>(index) * dimension_ + opponent;
    Pair_figures& f = pair_figures_[slot];
    // The asked parts not yet read: asking part_left|part_scores (9) with part_left (1) known
    // gives 8, so only the scores are read.
    const unsigned missing = parts & ~pair_known_[slot];
    // Against itself the slot keeps its zero value and no bit is set, so a sum over a list that
    // holds the team gains nothing from it.
    if (missing == 0 || index == opponent) {
        return f;
    }
    const Team* t = teams_[index];
    const Team* o = teams_[opponent];
    if (missing & part_left) {
        f.left = t->get_target_valid_game_count(o, stage_) - t->get_target_played_count(o, stage_);
    }
    if (missing & part_win_pt) {
        f.win_pt = t->get_target_win_pt(o, stage_);
    }
    if (missing & part_win_lost) {
        f.win = t->get_target_win(o, stage_);
        f.lost = t->get_target_lost(o, stage_);
    }
    if (missing & part_scores) {
        f.score = t->get_target_score(o, stage_);
        f.lost_score = t->get_target_lost_score(o, stage_);
    }
    if (missing & part_double_scores) {
        f.double_score = t->get_target_double_score(o, stage_);
        f.double_lost_score = t->get_target_double_lost_score(o, stage_);
    }
    if (missing & part_away_score) {
        f.away_score = t->get_target_away_score(o, stage_);
    }
    // Bits only accumulate, so each part of a slot is read at most once.
    pair_known_[slot] |= static_cast<unsigned char>(missing);
    return f;
}

void Ranking_minmax_figures::grow(int size)
{
    // Teams keep their indexes; the table is copied into a larger square.
    std::vector<Pair_figures> figures(static_cast<size_t>(size) * size);
    std::vector<unsigned char> known(static_cast<size_t>(size) * size, 0);
    for (int i = 0; i < dimension_; ++i) {
        for (int j = 0; j < dimension_; ++j) {
            // Slot (i, j) moves from i*dimension_+j to i*size+j: going from 2 to 3 teams, (1, 0)
            // moves from 2 to 3. The new slots are zero and unread.
            figures[static_cast<size_t>(i) * size + j] = pair_figures_[static_cast<size_t>(i) * dimension_ + j];
            known[static_cast<size_t>(i) * size + j] = pair_known_[static_cast<size_t>(i) * dimension_ + j];
        }
    }
    pair_figures_.swap(figures);
    pair_known_.swap(known);
    dimension_ = size;
}

int Ranking_minmax_figures::most_game_pt(const Conf& conf)
{
    int most = conf.get_max_win_pt();
    if (!conf.is_lottery()) {
        most = std::max(most, conf.get_draw_pt());
    }
    return most;
}

int Ranking_minmax_figures::fewest_game_pt(const Conf& conf)
{
    // Starting at 0 keeps the result at or below 0: win 3, lost 0 and draw 1 give 0; lost points
    // of -1 give -1.
    int fewest = std::min({0, conf.get_win_pt(), conf.get_lost_pt()});
    if (conf.is_extra_time()) {
        fewest = std::min({fewest, conf.get_extra_win_pt(), conf.get_extra_lost_pt()});
    }
    if (conf.is_lottery()) {
        fewest = std::min({fewest, conf.get_lottery_win_pt(), conf.get_lottery_lost_pt()});
    } else {
        fewest = std::min(fewest, conf.get_draw_pt());
    }
    return fewest;
}
