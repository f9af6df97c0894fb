#include "standings/ranking_minmax.h"

#include "model/conf.h"
#include "model/data_mgr.h"
#include "model/exception.h"
#include "model/group.h"
#include "model/sort.h"
#include "model/team.h"
#include "standings/max_ranking_visitor.h"
#include "standings/min_ranking_visitor.h"

namespace {

// What tells the two passes apart.
struct Best_pass {
    using Visitor = Max_ranking_visitor;
    static void update(Rank_minmax_info& s, const Visitor& v) { s.max_rank += v.get_result() - 1; }
    static void finish(Rank_minmax_info&, int) {}
};

struct Worst_pass {
    using Visitor = Min_ranking_visitor;
    static void update(Rank_minmax_info& s, const Visitor& v) { s.min_rank += v.get_result() - v.get_team_count(); }
    // Teams level with the subject after the last rule share its rank.
    static void finish(Rank_minmax_info& s, int level_others) { s.min_rank -= level_others; }
};

// Runs one pass over every subject.
//
// The rules are applied to the teams level with the subject, as the standings
// apply them to a tie group, with the subject at the extreme of the pass and
// every other team at the opposite end of what it can still reach
// (Ranking_minmax_visitor). A whole-team rule compares two teams the same way
// whoever else is level, so what it decides between a team and the subject
// holds in every outcome. A head-to-head rule sums over the teams level at
// that point, and the outcomes that bring the subject to its extreme need not
// leave exactly those teams level with it: then the rule's verdict is not
// known in advance. The level group is certain when every other team either
// has, under some rule applied so far, no way to end level with the subject's
// extreme figure, or is level with it and can end nowhere else under every
// rule applied so far; before the first rule every team is level whatever
// happens. A head-to-head pass, and the step after one (whether the pass is
// repeated depends on what it left level), is taken only over a certain level
// group. Otherwise the pass stops there: the best rank counts none of the
// teams still level with the subject as ahead, the worst rank counts all of
// them.
template <class Pass>
void run_pass(std::vector<Rank_minmax_info>& records, Ranking_minmax_figures& figures, const Conf& conf)
{
    typename Pass::Visitor visitor(figures);
    const int n = static_cast<int>(records.size());
    std::vector<char> out(n);  // cannot end level with the subject
    std::vector<char> unsure(n);  // may or may not end level with it
    std::vector<int> added;  // the record of each compared team, in the order added
    const int rule_count = conf.get_sort_count();

    for (int s = 0; s < n; ++s) {
        Rank_minmax_info& subject = records[s];
        visitor.set_subject(subject.team);
        for (Rank_minmax_info& x : records) {
            x.level = true;
        }
        std::fill(out.begin(), out.end(), 0);
        std::fill(unsure.begin(), unsure.end(), 0);
        int level_count = n;  // the subject and the teams level with it
        bool applied = false;
        bool after_run = false;
        bool settled = true;

        auto certain = [&] {
            for (int x = 0; x < n; ++x) {
                if (x != s && unsure[x] && !out[x]) {
                    return false;
                }
            }
            return true;
        };
        auto apply = [&](const Sort* rule) {
            visitor.clear_teams();
            added.clear();
            for (int x = 0; x < n; ++x) {
                if (x == s || records[x].level) {
                    visitor.add_team(records[x].team);
                    added.push_back(x);
                }
            }
            rule->accept(visitor);
            Pass::update(subject, visitor);
            level_count = 1;
            for (int k = 0; k < visitor.get_team_count(); ++k) {
                const int x = added[k];
                records[x].level = visitor.is_level(k);
                if (x == s) {
                    continue;
                }
                if (!visitor.is_certain(k)) {
                    unsure[x] = 1;
                } else if (!records[x].level) {
                    out[x] = 1;
                }
                if (records[x].level) {
                    ++level_count;
                }
            }
            applied = true;
        };

        int i = 0;
        while (i < rule_count && level_count > 1) {
            const Sort* rule = conf.get_sort(i);
            if (applied && (after_run || rule->is_target()) && !certain()) {
                settled = false;
                break;
            }
            if (!rule->is_target()) {
                apply(rule);
                after_run = false;
                ++i;
                continue;
            }
            visitor.clear_targets();
            for (int x = 0; x < n; ++x) {
                if (x == s || records[x].level) {
                    visitor.add_target(records[x].team);
                }
            }
            int j = i;
            while (j < rule_count && conf.get_sort(j)->is_target()) {
                apply(conf.get_sort(j));
                ++j;
            }
            after_run = true;
            // A pass that narrowed the level group is repeated over the smaller group.
            if (level_count == 1 || level_count == visitor.get_target_count()) {
                i = j;
            }
        }
        if (settled && after_run && level_count > 1 && !certain()) {
            settled = false;
        }
        if (settled) {
            Pass::finish(subject, level_count - 1);
        }
    }
}

}  // namespace

Ranking_minmax::Ranking_minmax(Group* group, const Disp_stage& stage)
{
    init(group);
    const Conf& conf = Data_mgr::get_instance().get_conf();
    Ranking_minmax_figures figures(stage);
    compute_max(figures, conf);
    compute_min(figures, conf);
}

Ranking_minmax::Ranking_minmax(Group* group, const Disp_stage& stage, const Sort* rule)
{
    init(group);
    Conf conf;
    conf.insert_sort(0, rule);
    Ranking_minmax_figures figures(stage);
    compute_max(figures, conf);
    compute_min(figures, conf);
}

void Ranking_minmax::init(Group* group)
{
    const int n = group->get_team_count();
    records_.reserve(n);
    for (int i = 0; i < n; ++i) {
        records_.push_back({group->get_team(i), n, 1, false});
    }
}

void Ranking_minmax::compute_max(Ranking_minmax_figures& figures, const Conf& conf)
{
    run_pass<Best_pass>(records_, figures, conf);
}

void Ranking_minmax::compute_min(Ranking_minmax_figures& figures, const Conf& conf)
{
    run_pass<Worst_pass>(records_, figures, conf);
}

int Ranking_minmax::get_min_rank(const Team* team) const
{
    for (const Rank_minmax_info& r : records_) {
        if (r.team == team) {
            return r.min_rank;
        }
    }
    throw Invalid_err_exception("Ranking_minmax::get_min_rank no team");
}

int Ranking_minmax::get_max_rank(const Team* team) const
{
    for (const Rank_minmax_info& r : records_) {
        if (r.team == team) {
            return r.max_rank;
        }
    }
    throw Invalid_err_exception("Ranking_minmax::get_max_rank no team");
}
