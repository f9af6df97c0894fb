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
template <class Pass> class Pass_run {
public:
    Pass_run(std::vector<Rank_minmax_info>& records, Ranking_minmax_figures& figures, const Conf& conf)
        : records_(records),
          conf_(conf),
          visitor_(figures),
          n_(static_cast<int>(records.size())),
          rule_count_(conf.get_sort_count()),
          out_(n_),
          unsure_(n_)
    {}

    void run()
    {
        for (int s = 0; s < n_; ++s) {
            start_subject(s);
            apply_rules();
            if (settled_ && after_run_ && level_count_ > 1 && !certain()) {
                settled_ = false;
            }
            if (settled_) {
                Pass::finish(*subject_, level_count_ - 1);
            }
        }
    }

private:
    // Before the first rule every team is level with the subject.
    void start_subject(int s)
    {
        s_ = s;
        subject_ = &records_[s];
        visitor_.set_subject(subject_->team);
        for (Rank_minmax_info& x : records_) {
            x.level = true;
        }
        std::fill(out_.begin(), out_.end(), 0);
        std::fill(unsure_.begin(), unsure_.end(), 0);
        level_count_ = n_;
        applied_ = false;
        after_run_ = false;
        settled_ = true;
    }

    // The rules in order while teams are level with the subject; a
    // head-to-head run of rules is applied as one step.
    void apply_rules()
    {
        int i = 0;
        while (i < rule_count_ && level_count_ > 1) {
            const Sort* rule = conf_.get_sort(i);
            if (applied_ && (after_run_ || rule->is_target()) && !certain()) {
                settled_ = false;
                break;
            }
            if (!rule->is_target()) {
                apply(rule);
                after_run_ = false;
                ++i;
                continue;
            }
            i = apply_run(i);
        }
    }

    // The head-to-head rules from i on, over the teams level now; returns
    // where the rules go on, which is i again when the run is repeated.
    int apply_run(int i)
    {
        visitor_.clear_targets();
        for (int x = 0; x < n_; ++x) {
            if (x == s_ || records_[x].level) {
                visitor_.add_target(records_[x].team);
            }
        }
        int j = i;
        while (j < rule_count_ && conf_.get_sort(j)->is_target()) {
            apply(conf_.get_sort(j));
            ++j;
        }
        after_run_ = true;
        // A pass that narrowed the level group is repeated over the smaller group.
        if (level_count_ == 1 || level_count_ == visitor_.get_target_count()) {
            return j;
        }
        return i;
    }

    // One rule over the subject and the teams level with it.
    void apply(const Sort* rule)
    {
        visitor_.clear_teams();
        added_.clear();
        for (int x = 0; x < n_; ++x) {
            if (x == s_ || records_[x].level) {
                visitor_.add_team(records_[x].team);
                added_.push_back(x);
            }
        }
        rule->accept(visitor_);
        Pass::update(*subject_, visitor_);
        level_count_ = 1;
        for (int k = 0; k < visitor_.get_team_count(); ++k) {
            const int x = added_[k];
            records_[x].level = visitor_.is_level(k);
            if (x == s_) {
                continue;
            }
            if (!visitor_.is_certain(k)) {
                unsure_[x] = 1;
            } else if (!records_[x].level) {
                out_[x] = 1;
            }
            if (records_[x].level) {
                ++level_count_;
            }
        }
        applied_ = true;
    }

    // Whether the level group is certain.
    bool certain() const
    {
        for (int x = 0; x < n_; ++x) {
            if (x != s_ && unsure_[x] && !out_[x]) {
                return false;
            }
        }
        return true;
    }

    std::vector<Rank_minmax_info>& records_;
    const Conf& conf_;
    typename Pass::Visitor visitor_;
    const int n_;
    const int rule_count_;
    std::vector<char> out_;  // cannot end level with the subject
    std::vector<char> unsure_;  // may or may not end level with it
    std::vector<int> added_;  // the record of each compared team, in the order added

    // The subject of the pass, and where its rules have got to.
    int s_ = 0;
    Rank_minmax_info* subject_ = nullptr;
    int level_count_ = 0;  // the subject and the teams level with it
    bool applied_ = false;
    bool after_run_ = false;
    bool settled_ = true;
};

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
    Pass_run<Best_pass>(records_, figures, conf).run();
}

void Ranking_minmax::compute_min(Ranking_minmax_figures& figures, const Conf& conf)
{
    Pass_run<Worst_pass>(records_, figures, conf).run();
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
