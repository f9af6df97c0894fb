/*
 * Ranks a group or a list of teams by applying the configured tie-break rules in order to each
 * remaining tie group. compute_range walks the tie groups of ranks_ and resolves each one in a
 * local copy, sub, through apply_rule and the visitor. It then writes the ranks back and recurses
 * on the same positions with the next rule. The visitor's target list is the tie group being
 * resolved. Its go-on flag, reset per group, stops further rules for that group.
 */
#include "standings/ranking_tmp.h"

#include "model/conf.h"
#include "model/data_mgr.h"
#include "model/exception.h"
#include "model/group.h"
#include "model/sort.h"
#include "standings/ranking_tmp_visitor.h"

namespace {

// Stable by ascending rank; the ranges sorted are single tie groups, small.
void sort_by_rank(std::vector<Rank_tmp_info>& ranks, size_t first, size_t last)
{
    // Insertion sort: the strict > keeps equal ranks in their earlier order, so ranks 1, 3, 1
    // become 1, 1, 3 with the two 1s unswapped.
    for (size_t i = first + 1; i < last; ++i) {
        const Rank_tmp_info moving = ranks[i];
        size_t j = i;
        while (j > first && ranks[j - 1].rank > moving.rank) {
            ranks[j] = ranks[j - 1];
            --j;
        }
        ranks[j] = moving;
    }
}

}  // namespace

Ranking_tmp::Ranking_tmp(Group* group, const Disp_stage& stage) : whole_group_(true)
{
    const int n = group->get_team_count();
    ranks_.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Every team starts at rank 1, forming a single tie group for the first rule.
        ranks_.push_back({group->get_team(i), 1});
    }
    compute(stage);
}

Ranking_tmp::Ranking_tmp(const std::vector<const Team*>& teams, const Disp_stage& stage) : whole_group_(false)
{
    ranks_.reserve(teams.size());
    for (const Team* t : teams) {
        ranks_.push_back({t, 1});
    }
    compute(stage);
}

int Ranking_tmp::get_rank(const Team* team) const
{
    for (const Rank_tmp_info& r : ranks_) {
        if (r.team == team) {
            return r.rank;
        }
    }
    throw Invalid_err_exception("Ranking_tmp::get_rank no team");
}

void Ranking_tmp::compute(const Disp_stage& stage)
{
    Ranking_tmp_visitor visitor(whole_group_);
    visitor.set_stage(stage);
    compute_range(0, visitor, 0, static_cast<int>(ranks_.size()));
}

void Ranking_tmp::compute_range(int depth, Ranking_tmp_visitor& visitor, int first, int last)
{
    const Conf& conf = Data_mgr::get_instance().get_conf();
    const int rule_count = conf.get_sort_count();
    if (depth >= rule_count) {
        return;
    }
    const Sort* rule = conf.get_sort(depth);
    int s = first;
    while (s < last) {
        int e = s;
        // ranks_ stays sorted by rank, so a tie group is the contiguous run [s, e].
        while (e + 1 < last && ranks_[e + 1].rank == ranks_[s].rank) {
            ++e;
        }
        const int next = e + 1;
        // A single team is already placed and needs no rule.
        if (e > s) {
            Ranks sub;
            sub.reserve(next - s);
            visitor.clear_targets();
            for (int p = s; p < next; ++p) {
                sub.push_back({ranks_[p].team, 1});
                visitor.add_target(ranks_[p].team);
            }
            visitor.reset_go_on();
            int then = depth + 1;  // the rule the group goes on with
            // The consecutive head-to-head rules [depth, k) all run on this list, each on the
            // sub-groups the earlier ones left. If any of them split the group, the next level
            // starts again at depth, so the list narrows to each new tie group.
            if (rule->is_target()) {
                int k = depth;
                while (k < rule_count && conf.get_sort(k)->is_target()) {
                    ++k;
                }
                bool split = false;
                for (int j = depth; j < k && visitor.can_go_on(); ++j) {
                    // apply_rule stands first in the || so it still runs after an earlier rule has
                    // split.
                    split = apply_rule(sub, *conf.get_sort(j), visitor) || split;
                }
                // A pass that split the group is repeated on its new tie groups.
                then = split ? depth : k;
            } else {
                apply_rule(sub, *rule, visitor);
            }
            // Resolving the group moves its teams only among its own positions.
            const int base = ranks_[s].rank;
            // Sub-ranks run from 1 to the group's size, so base + rank - 1 stays inside the
            // group's positions: at base 3, sub-ranks 1, 1, 3 become 3, 3, 5.
            for (int p = s; p < next; ++p) {
                ranks_[p] = {sub[p - s].team, base + sub[p - s].rank - 1};
            }
            if (visitor.can_go_on()) {
                compute_range(then, visitor, s, next);
            }
        }
        s = next;
    }
}

bool Ranking_tmp::apply_rule(Ranks& sub, const Sort& rule, Ranking_tmp_visitor& visitor)
{
    bool split = false;
    visitor.clear_teams();
    const size_t n = sub.size();
    size_t group_first = 0;
    for (size_t p = 0; p < n; ++p) {
        visitor.add_team(sub[p].team);
        // sub is sorted by rank, so each run of equal ranks is one sub-group, handed to the
        // visitor once its last team is added.
        if (p + 1 < n && sub[p + 1].rank == sub[p].rank) {
            continue;
        }
        rule.accept(visitor);
        if (visitor.is_changed()) {
            split = true;
        }
        for (int k = 0; k < visitor.get_team_count(); ++k) {
            // The visitor ranks from 1 within the run, so a run at rank 2 with visitor ranks 1, 2,
            // 2 becomes 2, 3, 3; record k matches sub[group_first + k].
            sub[group_first + k].rank += visitor.get_rank(k) - 1;
        }
        // Sorting only the run is enough, because its new ranks stay within its own positions.
        sort_by_rank(sub, group_first, p + 1);
        visitor.clear_teams();
        group_first = p + 1;
    }
    return split;
}
