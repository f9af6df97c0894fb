#pragma once
// The frame that holds the table windows, as the tables see it: besides
// the MDI frame's list of children, what a table asks of the main window
// (the menus for the table that becomes active, whether a kind of table can
// be opened and the record tables its pop-up commands open, and the
// forecasts rerun after its own edit).
#include "window/bcl_mdi.h"

class Disp_stage;
class Team;

class View_frame : public Bcl_mdi {
public:
    // The menus and toolbar for the table that becomes active, or none.
    virtual void update_menu(Bcl_mdichild* table) = 0;
    // Whether the table of a 表示 command (ID_VIEW_*) can be opened: a table greys
    // its pop-up commands that would open one that cannot, and a double-click
    // that would open it does nothing.
    virtual bool can_open_view(int command) const = 0;
    // Focuses the open record table of the team (or of the pair, in that
    // order) and stage, or opens one.
    virtual void open_team_view(Team* team, const Disp_stage& stage) = 0;
    virtual void open_vs_team_view(Team* team, Team* opponent, const Disp_stage& stage) = 0;
    // Reruns the forecasts of the open tables that became stale.
    virtual void run_tasks() = 0;
};
