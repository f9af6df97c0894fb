#pragma once

#include <vector>

#include "model/const_sort_visitor.h"
#include "model/disp_stage.h"
#include "standings/ranking_minmax_figures.h"

class Team;

struct Ranking_minmax_visitor_rec {
    const Team* team;
    int index;  // the team's index in the visitor's figures
    bool level;  // the last visit found the team level with the subject
    // Whether the team ends level with the subject's figure under the last
    // rule does not depend on the remaining games.
    bool certain;
};

// The common part of the best-case and the worst-case rule visitors: the
// compared teams (the subject among them), the head-to-head team list, and
// for every rule the range each compared team's figure can still end in over
// the remaining games (actual results only). The two subclasses judge the
// ranges from the subject's best or worst end.
//
// Ranges run from the least to the most favourable end: for the goals-against
// rules the figure is negated. A goal difference has no bound while games are
// left, goals scored no upper and goals against no lower bound.
class Ranking_minmax_visitor : public Const_sort_visitor {
public:
    void set_subject(const Team* team) { subject_ = team; }
    void clear_teams() { records_.clear(); }
    void add_team(const Team* team);
    void clear_targets() { targets_.clear(); }
    void add_target(const Team* team);
    int get_team_count() const { return static_cast<int>(records_.size()); }
    int get_target_count() const { return static_cast<int>(targets_.size()); }
    // These throw Invalid_err_exception with an empty text for an index out of range.
    const Team* get_team(int k) const;
    bool is_level(int k) const;
    bool is_certain(int k) const;
    int get_result() const { return result_; }

    void visit(const Sort_win_pt& rule) final;
    void visit(const Sort_win& rule) final;
    void visit(const Sort_win_percent& rule) final;
    void visit(const Sort_diff_score& rule) final;
    void visit(const Sort_score& rule) final;
    void visit(const Sort_lost_score& rule) final;
    void visit(const Sort_target_win_pt& rule) final;
    void visit(const Sort_target_win& rule) final;
    void visit(const Sort_target_win_percent& rule) final;
    void visit(const Sort_target_diff_score& rule) final;
    void visit(const Sort_target_double_diff_score& rule) final;
    void visit(const Sort_target_score& rule) final;
    void visit(const Sort_target_lost_score& rule) final;
    void visit(const Sort_target_away_score& rule) final;

protected:
    struct Range {
        double least;
        double most;
    };

    explicit Ranking_minmax_visitor(const Disp_stage& stage);
    // Reads the figures through `shared`, which outlives the visitor.
    explicit Ranking_minmax_visitor(Ranking_minmax_figures& shared);
    Ranking_minmax_visitor(const Ranking_minmax_visitor&) = delete;
    Ranking_minmax_visitor& operator=(const Ranking_minmax_visitor&) = delete;
    ~Ranking_minmax_visitor() = default;

    // Sets result and the level flags from the ranges of the compared teams
    // (in record order) and the subject's position among them.
    virtual void judge(const std::vector<Range>& ranges, int subject_at) = 0;

    std::vector<Ranking_minmax_visitor_rec> records_;
    int result_ = 1;

private:
    using Team_figures = Ranking_minmax_figures::Team_figures;
    using Pair_figures = Ranking_minmax_figures::Pair_figures;

    // range(whole-team figures) -> Range, for every compared team.
    template <class Whole_range> void evaluate_whole(const Whole_range& range);
    // range(head-to-head figures summed over the list) -> Range; `parts`
    // names the figures the range reads.
    template <class Pair_range> void evaluate_pairs(unsigned parts, const Pair_range& range);
    void evaluate();

    std::vector<int> targets_;  // indexes in the figures
    const Team* subject_ = nullptr;
    Ranking_minmax_figures own_figures_;
    Ranking_minmax_figures& figures_;
    std::vector<Range> ranges_;
};
