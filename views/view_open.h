#pragma once
// Opening a table window: the option dialog of its kind asks for the
// parameters; a table that already shows exactly these gets the focus;
// otherwise the kind's factory goes to the frame, which builds the table
// (its content computed at once), and the table makes its window.
#include "app/table/view.h"
#include "views/view_chk_visitor.h"

// The first of the frame's tables that the visitor describes, or null.
View* find_open_view(const Bcl_mdi& frame, View_chk_visitor& visitor);
// Gives that table the focus, which makes it the active one; false when
// none is open.
bool focus_open_view(const Bcl_mdi& frame, View_chk_visitor& visitor);
// The new table from the factory, with its window; null when the frame
// made nothing or the window could not be made (the table is then
// forgotten: out of the frame's list and deleted).
View* create_view(View_frame& frame, Bcl_cld_creator& creator);

// The 表示 menu's commands of the tables the program has: true when the
// command is one of them (whether or not a table opened).
bool run_view_command(View_frame& frame, int command);
// 日程表: group (or all groups), stage and order.
void open_schedule_view(View_frame& frame);
// 順位表: group, stage and ranking method.
void open_rank_view(View_frame& frame);
// チーム戦績 and 対戦成績: the team (and opponent) and stage; the open
// table that shows them gets the focus, else one opens.
void open_team_view(View_frame& frame, Team* team, const Disp_stage& stage);
void open_vs_team_view(View_frame& frame, Team* team, Team* opponent, const Disp_stage& stage);
// 対戦表: group and stage.
void open_versus_view(View_frame& frame);
// 星取表: group, stage and order.
void open_star_view(View_frame& frame);
// 遷移表: group, stage and the two axes.
void open_transition_view(View_frame& frame);
