/*
 * Best-case rank: one plus the teams whose least exceeds the subject's most. Equal teams are
 * flagged level, and a team is certain when best lies outside its range or the range is fixed.
 */
#include "standings/max_ranking_visitor.h"

void Max_ranking_visitor::judge(const std::vector<Range>& ranges, int subject_at)
{
    const double best = ranges[subject_at].most;
    result_ = 1;
    for (int k = 0; k < get_team_count(); ++k) {
        if (k == subject_at) {
            continue;
        }
        const Range& r = ranges[k];
        if (r.least > best) {
            ++result_;
        } else if (r.least == best) {
            records_[k].level = true;
        }
        records_[k].certain = best < r.least || best > r.most || r.least == r.most;
    }
}
