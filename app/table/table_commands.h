#pragma once
// What the table windows add to the main window: the commands of the 表示
// menu and its toolbar buttons that open them, and whether the active one
// can be written to a file or printed. Without it the main window keeps
// those commands greyed, as it keeps output and printing.
class Bcl_mdichild;
class Disp_stage;
class View_frame;
class Team;

class Table_commands {
public:
    // A command 3814-3823: focuses the open table it asks for, or opens one.
    virtual void open_table(View_frame& frame, int command) = 0;
    // Whether the table of a command 3814-3823 can be opened at all.
    virtual bool can_open(int command) const = 0;
    // A table's pop-up asks for a team's record (opponent null) or the
    // head-to-head record of a pair, in that stage; asked only when
    // can_open accepts the record's command (3819, 3820).
    virtual void open_record(View_frame& frame, Team* team, Team* opponent, const Disp_stage& stage) = 0;
    // The table is one of the frame's children.
    virtual bool can_output(const Bcl_mdichild& table) const = 0;

protected:
    ~Table_commands() = default;
};
