#pragma once
// Making a forecast table for a group and stage: its forecast run alone
// under the progress dialog (the probability's after its conditions), and
// the table opened with the results only when the run completed (Cancel
// opens nothing).
class Disp_stage;
class Group;
class View_frame;

void create_probability_view(View_frame& frame, Group* group, const Disp_stage& stage);
void create_clinch_number_view(View_frame& frame, Group* group, const Disp_stage& stage);
void create_elimination_number_view(View_frame& frame, Group* group, const Disp_stage& stage);
