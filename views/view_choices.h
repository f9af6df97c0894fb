#pragma once
// What describes one table: its kind and the parameters that kind shows
// (an option dialog's answers, or a pop-up's team and stage). The lookup of
// an open table compares them; a new table is made from them.
#include "model/disp_stage.h"

class Group;
class Sort;
class Team;
class View;

class View_choices {
public:
    // A number of View_kind (views/view_kinds.h).
    void set_kind(int kind) { kind_ = kind; }
    // Null: all groups (only the schedule shows them).
    void set_group(Group* group) { group_ = group; }
    void set_stage(const Disp_stage& stage) { stage_ = stage; }
    void set_order(int order) { order_ = order; }
    void set_team(Team* team) { team_ = team; }
    void set_opponent(Team* opponent) { opponent_ = opponent; }
    void set_horz_axis(int kind) { horz_axis_ = kind; }
    void set_vert_axis(int kind) { vert_axis_ = kind; }
    // Null: the configured order of rules.
    void set_sort(const Sort* rule) { rule_ = rule; }

    int get_kind() const { return kind_; }
    Group* get_group() const { return group_; }
    const Disp_stage& get_stage() const { return stage_; }
    int get_order() const { return order_; }
    Team* get_team() const { return team_; }
    Team* get_opponent() const { return opponent_; }
    int get_horz_axis() const { return horz_axis_; }
    int get_vert_axis() const { return vert_axis_; }
    const Sort* get_sort() const { return rule_; }

    // Whether the table is one of the kind that shows exactly these choices.
    bool matches(View& view) const;

private:
    int kind_ = -1;
    Group* group_ = nullptr;
    Disp_stage stage_;
    int order_ = 0;
    Team* team_ = nullptr;
    Team* opponent_ = nullptr;
    int horz_axis_ = 0;
    int vert_axis_ = 0;
    const Sort* rule_ = nullptr;
};
