/*
 * Opens a probability, clinch-number or elimination-number table for a group and stage. Each entry
 * point builds its task with no receiver and runs it alone under the progress dialog through
 * `run_forecast`. A creator is given the finished task and the view is opened only when the run
 * completed. The probability table first asks for its conditions, and a cancelled conditions
 * dialog stops before any run.
 */
#include "views/forecast/forecast_open.h"

#include "app/table/dlg_progress.h"
#include "dialogs/dlg_probability_condition.h"
#include "resources/resource.h"
#include "views/forecast/view_clinch_number.h"
#include "views/forecast/view_elimination_number.h"
#include "views/forecast/view_probability.h"

namespace {

// The task alone under the progress dialog; true when its work completed.
bool run_forecast(View_frame& frame, Task& task)
{
    Dlg_progress progress(&frame);
    progress.add_task(&task);
    int code = progress.do_modal();
    // Waiting makes sure the run has stopped before `is_finished` is read or the caller's task is
    // used or destroyed.
    task.wait();
    return code == IDOK && task.is_finished();
}

}  // namespace

void create_probability_view(View_frame& frame, Group* group, const Disp_stage& stage)
{
    Dlg_probability_condition conditions(&frame);
    if (conditions.do_modal() != IDOK) {
        return;
    }
    // With no receiver, the results stay in the task for the creator to take over.
    Probability_task task(nullptr, group, stage);
    task.set_conditions(conditions.get_conditions());
    if (run_forecast(frame, task)) {
        Create_view_probability creator(group, stage, &task);
        create_view(frame, creator);
    }
}

void create_clinch_number_view(View_frame& frame, Group* group, const Disp_stage& stage)
{
    Clinch_number_task task(nullptr, group, stage);
    if (run_forecast(frame, task)) {
        Create_view_clinch_number creator(group, stage, &task);
        create_view(frame, creator);
    }
}

void create_elimination_number_view(View_frame& frame, Group* group, const Disp_stage& stage)
{
    Elimination_number_task task(nullptr, group, stage);
    if (run_forecast(frame, task)) {
        Create_view_elimination_number creator(group, stage, &task);
        create_view(frame, creator);
    }
}
