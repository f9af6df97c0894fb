#pragma once
// The table window as the painter or the pane that shows its content sees
// it: what their pop-up commands and double clicks ask of the window. It
// tells whether a kind of table can be opened, opens the record table of a
// team or of a pair, runs the game detail dialog and has the forecasts
// rerun after the table's own edit, such as the deletion of a game. Every
// table window does it (View); a test's host records what it was asked.
//
// The stage comes by value: what a painter or pane passes on is its own,
// and the frame may open a table over this one, or the dialog let the
// document change, while the stage is still in use.
#include "model/disp_stage.h"

class Game;
class Group;
class Team;

class Table_owner {
public:
    // Whether the table of a 表示 command (ID_VIEW_*) can be opened: the
    // pop-up commands that would open one that cannot are greyed, and a
    // double click that would open it does nothing.
    virtual bool can_open_view(int command) const = 0;
    // Focuses the open record table of the team (or of the pair, in that
    // order) and stage, or opens one.
    virtual void open_team_record(const Team* team, Disp_stage stage) = 0;
    virtual void open_vs_team_record(const Team* team, const Team* opponent, Disp_stage stage) = 0;
    // The game detail dialog of a game of the group (null: all groups) and
    // stage, modal: the document may change under it. Then the forecasts'
    // rerun, whatever happened in it.
    virtual void show_game_detail(Game* game, const Group* group, Disp_stage stage) = 0;
    // Reruns the forecasts of the open tables that became stale.
    virtual void run_tasks() = 0;
    // Deletes the game at once, without a question, tells every table (this
    // one too, which may close) and reruns the forecasts.
    void delete_game(Game* game);

protected:
    ~Table_owner() = default;
};
