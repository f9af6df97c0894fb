#pragma once

#include "standings/ranking_minmax_visitor.h"

// Evaluates one tie-break rule for the worst case of one team, the subject:
// the subject at the least its remaining games allow, every other compared
// team at the most its own allow. get_result is 1 plus the number of
// compared teams ahead of or level with the subject; the level ones are
// flagged.
class Min_ranking_visitor final : public Ranking_minmax_visitor {
public:
    explicit Min_ranking_visitor(const Disp_stage& stage) : Ranking_minmax_visitor(stage) {}
    explicit Min_ranking_visitor(Ranking_minmax_figures& shared) : Ranking_minmax_visitor(shared) {}

private:
    void judge(const std::vector<Range>& ranges, int subject_at) override;
};
