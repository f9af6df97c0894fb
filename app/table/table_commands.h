#pragma once
// What the table windows add to the main window: the commands of the 表示
// menu and its toolbar buttons that open them, and whether the active one
// can be written to a file or printed. Without it the main window keeps
// those commands greyed, as it keeps output and printing.
#include <span>

class Bcl_mdichild;
class Disp_stage;
class View_frame;
class Team;

// A command that opens a kind of table, as the main window offers it.
struct Table_command {
    // ID_VIEW_*: the item of the 表示 menu and the toolbar button.
    int command;
    // A forecast: its button is enabled only while the settings' first
    // rule allows forecasts (its menu item follows the menu).
    bool forecast;
    // The toolbar button's tip.
    const char* tip;
};

class Table_commands {
public:
    // The commands of the tables the program has, in the order of their
    // toolbar buttons, whose pictures follow one another in that order in
    // the toolbar's strip.
    virtual std::span<const Table_command> get_commands() const = 0;
    // One of those commands: focuses the open table it asks for, or opens
    // one.
    virtual void open_table(View_frame& frame, int command) = 0;
    // Whether the table of a command can be opened at all; false for a
    // command that is none of theirs.
    virtual bool can_open(int command) const = 0;
    // A table's pop-up asks for a team's record (opponent null) or the
    // head-to-head record of a pair, in that stage; asked only when
    // can_open accepts the record's command (ID_VIEW_TEAM, ID_VIEW_VS_TEAM).
    virtual void open_record(View_frame& frame, Team* team, Team* opponent, const Disp_stage& stage) = 0;
    // The table is one of the frame's children.
    virtual bool can_output(const Bcl_mdichild& table) const = 0;

protected:
    ~Table_commands() = default;
};
