#pragma once
// What the schedule table's pane needs of the table that holds it: the
// columns, the header that scrolls sideways with the pane, whether the
// table is active, and the windows it opens for a team or a game.
class Bcl_wnd;
class Disp_stage;
class Game;
class Group;
class Schedule_columns;
class Team;

class Schedule_owner {
public:
    virtual Schedule_columns& get_columns() = 0;
    // The header follows the pane's horizontal scroll position.
    virtual void place_header() = 0;
    virtual bool is_active() const = 0;
    // Whether a team's record can be opened: the pane greys its pop-up
    // command otherwise, and a double-click on a team does nothing.
    virtual bool can_open_team_record() const = 0;
    virtual void open_team_record(Team* team, const Disp_stage& stage) = 0;
    // The game detail dialog, modal; the document may change under it.
    virtual void show_game_detail(Game* g, const Group* group, const Disp_stage& stage) = 0;
    // Reruns the forecasts of open tables after the table's own edit.
    virtual void run_tasks() = 0;
    // The table's window, the pane's parent.
    virtual Bcl_wnd& get_window() = 0;

protected:
    ~Schedule_owner() = default;
};
