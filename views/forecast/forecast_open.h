#pragma once
// Making a forecast table for the choices' group and stage: its forecast
// run alone under the progress dialog (the probability's after its
// conditions), and the table opened with the results only when the run
// completed (Cancel opens nothing).
class View_choices;
class View_frame;

void create_probability_view(View_frame& frame, const View_choices& choices);
void create_clinch_number_view(View_frame& frame, const View_choices& choices);
void create_elimination_number_view(View_frame& frame, const View_choices& choices);
