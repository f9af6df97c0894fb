/*
 * Worst-case rank: one plus the teams whose most reaches the subject's least, with ties counted
 * ahead and flagged level. A team is certain when worst lies outside its range or the range is
 * fixed.
 */
#include "standings/min_ranking_visitor.h"

void Min_ranking_visitor::judge(const std::vector<Range>& ranges, int subject_at)
{
    const double worst = ranges[subject_at].least;
    result_ = 1;
    for (int k = 0; k < get_team_count(); ++k) {
        if (k == subject_at) {
            continue;
        }
        const Range& r = ranges[k];
        if (r.most > worst) {
            ++result_;
        } else if (r.most == worst) {
            ++result_;
            records_[k].level = true;
        }
        records_[k].certain = worst < r.least || worst > r.most || r.least == r.most;
    }
}
