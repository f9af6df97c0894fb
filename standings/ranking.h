#pragma once

#include <vector>

#include "model/date.h"
#include "model/disp_stage.h"
#include "model/round.h"

class Conf;
class Group;
class Ranking_visitor;
class Sort;
class Team;

// One team's place in a ranking.
struct Rank_info {
    const Team* team;
    // 1 plus the number of teams strictly ahead: level teams share a rank and
    // the next rank skips accordingly (1, 2, 2, 4).
    int rank;
};

// The standings of one group over one part of the season, from the actual
// results under an ordered list of tie-break rules, optionally counting only
// the games up to a date, a round, or a date and round. Computed completely
// on construction; afterwards a plain value with no link to the document.
//
// The rules are applied in order to the groups of teams still level. A run of
// consecutive head-to-head rules is applied to each level group on the games
// among its own teams, and repeated on the smaller level groups it produces
// for as long as it separates teams. Teams that no rule separates keep the
// group's order.
class Ranking {
public:
    // No team.
    Ranking();
    // Under the document's rules.
    Ranking(const Group* group, const Disp_stage& stage);
    // Under that one rule alone.
    Ranking(const Group* group, const Disp_stage& stage, const Sort* rule);
    // Under the document's rules, counting the games up to the date (in the
    // document's display mode), up to the round, or before the date and on it
    // up to the round. Points adjustments count in full whatever the limit.
    Ranking(const Group* group, const Disp_stage& stage, const Date& date);
    Ranking(const Group* group, const Disp_stage& stage, const Round& round);
    Ranking(const Group* group, const Disp_stage& stage, const Round& round, const Date& date);

    int get_team_count() const { return static_cast<int>(ranks_.size()); }
    // Positions from 0 (first place); the index is the caller's to keep in range.
    const Team* get_team(int i) const { return ranks_[i].team; }
    int get_rank_at(int i) const { return ranks_[i].rank; }
    // "Ranking::get_rank no team" (Invalid_err_exception) for a team not in the ranking.
    int get_rank(const Team* team) const;

private:
    void compute(const Group* group, Ranking_visitor& visitor, const Conf& conf);
    // Applies one rule to every level group of `sub` (this ranking, or one
    // level group of it inside a run); true when some pair was told apart.
    static bool apply_rule(Ranking& sub, const Sort& rule, Ranking_visitor& visitor);

    std::vector<Rank_info> ranks_;
};
