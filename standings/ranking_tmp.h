#pragma once

#include <cstdint>
#include <vector>

#include "model/disp_stage.h"

class Group;
class Sort;
class Team;
class Ranking_tmp_visitor;

struct Rank_tmp_info {
    const Team* team;
    int32_t rank;  // 1 plus the number of teams strictly ahead; level teams share it
};

// Standings on actual plus the tentative results a forecast has set, under
// the document's tie-break order, built on the forecast's worker thread.
//
// Whole-group mode ranks every team of a group. Subset mode ranks a given list
// of teams (figures still over all their games, head-to-head figures over the
// games among the tied teams); there a goal rule does not compare two teams
// while either still has games left, and a tie group in which a goal rule had
// to leave teams level for that reason gets no further rule: a later rule
// would decide what the goals of the remaining games decide first.
class Ranking_tmp {
public:
    Ranking_tmp(Group* group, const Disp_stage& stage);
    Ranking_tmp(const std::vector<const Team*>& teams, const Disp_stage& stage);

    // Invalid_err_exception when the team is not in the ranking.
    int get_rank(const Team* team) const;

private:
    using Ranks = std::vector<Rank_tmp_info>;

    void compute(const Disp_stage& stage);
    void compute_range(int depth, Ranking_tmp_visitor& visitor, int first, int last);
    bool apply_rule(Ranks& sub, const Sort& rule, Ranking_tmp_visitor& visitor);

    Ranks ranks_;  // ascending rank; level teams in the order given
    bool whole_group_;
};
