#pragma once
// The kinds of table window, one row each: the 表示 command that opens it
// with its toolbar button, its number, its option dialog, how an open table
// of the kind is found and a new one made, and its page in the help file.
// The main window's commands, toolbar and menus, the lookup of an open
// table and the record tables the pop-ups ask for all read the rows; a new
// kind is its own folder and one row.
#include <array>
#include <span>

#include "app/table/table_commands.h"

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
    // The table's page in the help file.
    int help_context;
};

// Every kind, in the order of their numbers.
const std::array<View_kind, View_kind::count>& get_view_kinds();
// The kind of a 表示 command; null for any other command.
const View_kind* find_view_kind(int command);
// The kinds' commands, in the order of their toolbar buttons.
std::span<const Table_command> get_table_commands();
