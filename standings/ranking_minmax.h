#pragma once

#include <cstdint>
#include <vector>

#include "model/disp_stage.h"

class Conf;
class Group;
class Ranking_minmax_figures;
class Sort;
class Team;

struct Rank_minmax_info {
    const Team* team;
    int32_t min_rank;  // worst attainable rank, the largest number
    int32_t max_rank;  // best attainable rank, the smallest number
    bool level;  // working flag of the passes: still level with the subject
};

// The best and the worst final rank each team of a group can still reach over
// the games of a stage selection that are neither played nor cancelled, on
// actual results. The names follow the standing, not the number:
// get_min_rank is the worst rank (largest number), get_max_rank the best.
//
// Both bounds are safe: a team never finishes better than get_max_rank nor
// worse than get_min_rank, whatever the remaining games bring. A
// head-to-head rule counts only the games among the teams that end level,
// and while the remaining games can still change who they are, its verdict is
// not known in advance: the passes stop before such a rule, the best rank
// counting none of the teams still level with the team as ahead of it, the
// worst rank counting all of them.
class Ranking_minmax {
public:
    Ranking_minmax() = default;
    // Under the document's tie-break order.
    Ranking_minmax(Group* group, const Disp_stage& stage);
    // Under that one rule alone.
    Ranking_minmax(Group* group, const Disp_stage& stage, const Sort* rule);

    // Invalid_err_exception when the team has no record.
    int get_min_rank(const Team* team) const;
    int get_max_rank(const Team* team) const;

private:
    void init(Group* group);
    // The two passes read the statistics once, through `figures`.
    void compute_max(Ranking_minmax_figures& figures, const Conf& conf);
    void compute_min(Ranking_minmax_figures& figures, const Conf& conf);

    std::vector<Rank_minmax_info> records_;
};
