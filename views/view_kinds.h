#pragma once
// The kinds of table window, one row each: the 表示 command that opens it
// with its toolbar button, its number, its option dialog, and how an open
// table of the kind is found and a new one made; and the choices that
// describe one table of a kind. The main window's commands, toolbar and
// menus, the lookup of an open table and the record tables the pop-ups ask
// for all read the rows. A new kind is its own folder, which knows nothing
// of this table, and one row.
#include <array>
#include <span>

#include "app/table/table_commands.h"
#include "model/disp_stage.h"

class Group;
class Sort;
class Team;
class View;
class View_choices;
class View_frame;

struct View_kind {
    enum Number {
        schedule,
        rank,
        versus,
        star,
        team,
        vs_team,
        transition,
        probability,
        clinch_number,
        elimination_number,
        count
    };

    // ID_VIEW_*.
    int command;
    Number number;
    // A forecast table: its button needs a first rule that allows forecasts.
    bool forecast;
    // Its place among the tables' toolbar buttons, counted from 0: their
    // pictures follow one another in the toolbar's strip in that order.
    int button;
    const char* tip;
    // The option dialog: its answers go into the choices; false when it
    // was cancelled or left out what the table needs.
    bool (*ask)(View_frame& frame, View_choices& choices);
    // Whether the table is one of this kind that shows the choices.
    bool (*shows)(View& view, const View_choices& choices);
    // Makes the table of the choices with its window (a forecast table
    // after its forecast has run, and only when it completed).
    void (*create)(View_frame& frame, const View_choices& choices);
};

// Every kind, in the order of their numbers.
const std::array<View_kind, View_kind::count>& get_view_kinds();
// The kind of a 表示 command; null for any other command.
const View_kind* find_view_kind(int command);
// The kinds' commands, in the order of their toolbar buttons.
std::span<const Table_command> get_table_commands();

// What describes one table: its kind and the parameters that kind shows
// (an option dialog's answers, or a pop-up's team and stage). The lookup of
// an open table compares them; a new table is made from them.
class View_choices {
public:
    // A View_kind::Number.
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

    // Whether the table is one of the kind that shows exactly these
    // choices (the kind's row answers).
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
