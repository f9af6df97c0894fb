#include "standings/ranking.h"

#include "model/conf.h"
#include "model/data_mgr.h"
#include "model/exception.h"
#include "model/group.h"
#include "model/sort.h"
#include "standings/ranking_visitor.h"

namespace {

// The end (one past the last position) of the level group that begins at
// `first`: level teams are adjacent, in ascending rank.
int level_group_end(const std::vector<Rank_info>& ranks, int first)
{
    int end = first + 1;
    int n = static_cast<int>(ranks.size());
    while (end < n && ranks[end].rank == ranks[first].rank) {
        ++end;
    }
    return end;
}

// Stable sort by ascending rank of positions first to end - 1. The groups are
// small and mostly in order: an insertion sort, which needs no buffer.
void sort_by_rank(std::vector<Rank_info>& ranks, int first, int end)
{
    for (int i = first + 1; i < end; ++i) {
        Rank_info moving = ranks[i];
        int j = i;
        for (; j > first && ranks[j - 1].rank > moving.rank; --j) {
            ranks[j] = ranks[j - 1];
        }
        ranks[j] = moving;
    }
}

}  // namespace

Ranking::Ranking() = default;

Ranking::Ranking(const Group* group, const Disp_stage& stage)
{
    Ranking_visitor visitor;
    visitor.reset_limits();
    visitor.set_stage(stage);
    compute(group, visitor, Data_mgr::get_instance().get_conf());
}

Ranking::Ranking(const Group* group, const Disp_stage& stage, const Sort* rule)
{
    Ranking_visitor visitor;
    visitor.reset_limits();
    visitor.set_stage(stage);
    Conf conf;
    conf.insert_sort(0, rule);
    compute(group, visitor, conf);
}

Ranking::Ranking(const Group* group, const Disp_stage& stage, const Date& date)
{
    Ranking_visitor visitor;
    visitor.reset_limits();
    visitor.set_date(date);
    visitor.set_stage(stage);
    compute(group, visitor, Data_mgr::get_instance().get_conf());
}

Ranking::Ranking(const Group* group, const Disp_stage& stage, const Round& round)
{
    Ranking_visitor visitor;
    visitor.reset_limits();
    visitor.set_round(round);
    visitor.set_stage(stage);
    compute(group, visitor, Data_mgr::get_instance().get_conf());
}

Ranking::Ranking(const Group* group, const Disp_stage& stage, const Round& round, const Date& date)
{
    Ranking_visitor visitor;
    visitor.reset_limits();
    visitor.set_round(round);
    visitor.set_date(date);
    visitor.set_stage(stage);
    compute(group, visitor, Data_mgr::get_instance().get_conf());
}

int Ranking::get_rank(const Team* team) const
{
    for (const Rank_info& r : ranks_) {
        if (r.team == team) {
            return r.rank;
        }
    }
    throw Invalid_err_exception("Ranking::get_rank no team");
}

// Resolving a level group of g teams that share rank r gives them ranks from
// r to r + g - 1, while the next group's rank is r + g: the group's teams only
// move among the positions it already held. So each group is merged back in
// place, and a walk over the level groups goes on correctly after it.
void Ranking::compute(const Group* group, Ranking_visitor& visitor, const Conf& conf)
{
    int n = group->get_team_count();
    ranks_.reserve(n);
    for (int i = 0; i < n; ++i) {
        ranks_.push_back({group->get_team(i), 1});
    }
    visitor.reserve(n);
    Ranking sub;
    int m = conf.get_sort_count();
    int j = 0;
    while (j < m) {
        const Sort* rule = conf.get_sort(j);
        if (!rule->is_target()) {
            apply_rule(*this, *rule, visitor);
            ++j;
            continue;
        }
        int k = j + 1;
        while (k < m && conf.get_sort(k)->is_target()) {
            ++k;
        }
        // One pass of the head-to-head run j to k - 1 over every level group,
        // each compared on the games among its own teams.
        bool split = false;
        sub.ranks_.reserve(n);
        for (int first = 0; first < n;) {
            int end = level_group_end(ranks_, first);
            if (end - first > 1) {
                sub.ranks_.clear();
                visitor.clear_targets();
                for (int p = first; p < end; ++p) {
                    sub.ranks_.push_back({ranks_[p].team, 1});
                    visitor.add_target(ranks_[p].team);
                }
                for (int r = j; r < k; ++r) {
                    if (apply_rule(sub, *conf.get_sort(r), visitor)) {
                        split = true;
                    }
                }
                int base = ranks_[first].rank;
                for (int p = first; p < end; ++p) {
                    const Rank_info& placed = sub.ranks_[p - first];
                    ranks_[p] = {placed.team, base + placed.rank - 1};
                }
            }
            first = end;
        }
        visitor.clear_targets();
        // A pass that split a group is repeated on the smaller groups.
        if (!split) {
            j = k;
        }
    }
}

bool Ranking::apply_rule(Ranking& sub, const Sort& rule, Ranking_visitor& visitor)
{
    std::vector<Rank_info>& ranks = sub.ranks_;
    int n = static_cast<int>(ranks.size());
    bool result = false;
    for (int first = 0; first < n;) {
        int end = level_group_end(ranks, first);
        // A team alone in its group has nothing to be told apart from.
        if (end - first > 1) {
            visitor.clear_teams();
            for (int p = first; p < end; ++p) {
                visitor.add_team(ranks[p].team);
            }
            rule.accept(visitor);
            if (visitor.is_changed()) {
                result = true;
                int base = ranks[first].rank;
                for (int p = first; p < end; ++p) {
                    ranks[p].rank = base + visitor.get_rank(p - first) - 1;
                }
                sort_by_rank(ranks, first, end);
            }
        }
        first = end;
    }
    visitor.clear_teams();
    return result;
}
