#pragma once

#include "standings/ranking_minmax_visitor.h"

// Evaluates one tie-break rule for the best case of one team, the subject:
// the subject at the most its remaining games allow, every other compared
// team at the least its own allow. get_result is 1 plus the number of
// compared teams still strictly ahead; the teams level with the subject are
// flagged.
class Max_ranking_visitor final : public Ranking_minmax_visitor {
public:
    explicit Max_ranking_visitor(const Disp_stage& stage) : Ranking_minmax_visitor(stage) {}
    explicit Max_ranking_visitor(Ranking_minmax_figures& shared) : Ranking_minmax_visitor(shared) {}

private:
    void judge(const std::vector<Range>& ranges, int subject_at) override;
};
