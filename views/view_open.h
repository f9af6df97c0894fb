#pragma once
// Opening a table window: the option dialog of its kind asks for the
// choices; a table that already shows exactly these gets the focus;
// otherwise the kind makes the table (its content computed at once), and
// the table makes its window (create_view).
#include "app/table/view.h"
#include "views/view_kinds.h"

// The first of the frame's tables that shows the choices, or null.
View* find_open_view(const Bcl_mdi& frame, const View_choices& choices);
// Gives that table the focus, which makes it the active one; false when
// none is open.
bool focus_open_view(const Bcl_mdi& frame, const View_choices& choices);

// The 表示 menu's commands of the tables the program has (the table of
// kinds): true when the command is one of them (whether or not a table
// opened).
bool run_view_command(View_frame& frame, int command);
// The table of the kind that shows the choices gets the focus, else one
// opens.
void open_view(View_frame& frame, const View_kind& kind, const View_choices& choices);
// チーム戦績 and 対戦成績 of the team (and opponent) and stage, as the
// tables' pop-ups ask for them.
void open_team_view(View_frame& frame, Team* team, const Disp_stage& stage);
void open_vs_team_view(View_frame& frame, Team* team, Team* opponent, const Disp_stage& stage);
