#pragma once
// The lookup of an open table: the description of the wanted table (its
// kind and the parameters that kind compares) and, after a visit, whether
// the visited table shows exactly that.
#include "app/table/view_visitor.h"
#include "model/disp_stage.h"

class Group;
class Sort;
class Team;

class View_chk_visitor final : public View_visitor {
public:
    void set_kind(int kind) { kind_ = kind; }
    // Null: all groups (only the schedule shows them).
    void set_group(const Group* group) { group_ = group; }
    void set_stage(const Disp_stage& stage) { stage_ = stage; }
    void set_order(int order) { order_ = order; }
    void set_team(const Team* team) { team_ = team; }
    void set_opponent(const Team* opponent) { opponent_ = opponent; }
    void set_horz_axis(int kind) { horz_axis_ = kind; }
    void set_vert_axis(int kind) { vert_axis_ = kind; }
    // Null: the configured order of rules.
    void set_sort(const Sort* rule) { rule_ = rule; }
    // The answer for the table visited last.
    bool is_found() const { return found_; }

    void visit(View_schedule& view) override;
    void visit(View_rank& view) override;
    void visit(View_transition& view) override;
    // The kinds whose tables the program does not have yet never match.
    void visit(View_versus& view) override;
    void visit(View_star& view) override;
    void visit(View_team& view) override;
    void visit(View_vs_team& view) override;
    void visit(View_probability& view) override;
    void visit(View_clinch_number& view) override;
    void visit(View_elimination_number& view) override;

private:
    int kind_ = -1;
    const Group* group_ = nullptr;
    Disp_stage stage_;
    int order_ = 0;
    const Team* team_ = nullptr;
    const Team* opponent_ = nullptr;
    int horz_axis_ = 0;
    int vert_axis_ = 0;
    const Sort* rule_ = nullptr;
    bool found_ = false;
};
