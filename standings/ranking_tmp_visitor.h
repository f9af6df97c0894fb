#pragma once

#include <cstdint>
#include <vector>

#include "model/const_sort_visitor.h"
#include "model/disp_stage.h"

class Team;

struct Ranking_tmp_visitor_rec {
    const Team* team;
    int32_t rank;  // 1 plus the number of compared teams the last visit found strictly better
};

// Compares the teams of one tie group under one rule on actual plus
// tentative results. Outside the whole-group mode a goal rule leaves level
// every pair in which a team still has games left (their goals are not known
// yet) and clears the go-on indication.
class Ranking_tmp_visitor final : public Const_sort_visitor {
public:
    explicit Ranking_tmp_visitor(bool whole_group);

    void set_stage(const Disp_stage& selection) { stage_ = selection; }
    void add_team(const Team* team) { records_.push_back({team, 1}); }
    void clear_teams() { records_.clear(); }
    void add_target(const Team* team) { targets_.push_back(team); }
    void clear_targets() { targets_.clear(); }
    int get_team_count() const { return static_cast<int>(records_.size()); }
    // Both throw Invalid_err_exception with an empty text for an index out of range.
    const Team* get_team(int i) const;
    int get_rank(int i) const;
    bool is_changed() const { return changed_; }
    bool can_go_on() const { return go_on_; }
    // Sets the go-on indication again before the next step of the ranking.
    void reset_go_on() { go_on_ = true; }

    void visit(const Sort_win_pt& rule) override;
    void visit(const Sort_win& rule) override;
    void visit(const Sort_win_percent& rule) override;
    void visit(const Sort_diff_score& rule) override;
    void visit(const Sort_score& rule) override;
    void visit(const Sort_lost_score& rule) override;
    void visit(const Sort_target_win_pt& rule) override;
    void visit(const Sort_target_win& rule) override;
    void visit(const Sort_target_win_percent& rule) override;
    void visit(const Sort_target_diff_score& rule) override;
    void visit(const Sort_target_double_diff_score& rule) override;
    void visit(const Sort_target_score& rule) override;
    void visit(const Sort_target_lost_score& rule) override;
    void visit(const Sort_target_away_score& rule) override;

private:
    // figure(team) -> double; left(team) -> games left, read only for a goal
    // rule outside the whole-group mode.
    template <class Figure> void compare(const Figure& figure, bool fewer);
    template <class Figure, class Left> void compare_goals(const Figure& figure, const Left& left, bool fewer);
    // The sum of q(team, opponent) over the other teams of the head-to-head team list.
    template <class Quantity> int sum_targets(const Team* team, const Quantity& q) const;

    std::vector<Ranking_tmp_visitor_rec> records_;
    std::vector<const Team*> targets_;
    Disp_stage stage_;
    bool changed_ = false;
    bool whole_group_;
    bool go_on_ = true;
    std::vector<double> values_;  // one figure per record, kept to spare allocations
    std::vector<int> lefts_;
};
