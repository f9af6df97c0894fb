#include "views/forecast/forecast_open.h"

#include "app/table/dlg_progress.h"
#include "dialogs/dlg_probability_condition.h"
#include "resources/resource.h"
#include "views/forecast/view_clinch_number.h"
#include "views/forecast/view_elimination_number.h"
#include "views/forecast/view_probability.h"
#include "views/options/dlg_group_stage.h"
#include "views/view_open.h"

namespace {

// The task alone under the progress dialog; true when its work completed.
bool run_forecast(View_frame& frame, Task& task)
{
    Dlg_progress progress(&frame);
    progress.add_task(&task);
    int code = progress.do_modal();
    task.wait();
    return code == IDOK && task.is_finished();
}

int kind_of(int command)
{
    switch (command) {
    case ID_VIEW_PROBABILITY:
        return View_visitor::kind_probability;
    case ID_VIEW_CLINCH:
        return View_visitor::kind_clinch_number;
    default:
        return View_visitor::kind_elimination_number;
    }
}

void open_probability(View_frame& frame, Group* group, const Disp_stage& stage)
{
    Dlg_probability_condition conditions(&frame);
    if (conditions.do_modal() != IDOK) {
        return;
    }
    Probability_task task(nullptr, group, stage);
    task.set_draw_percent(conditions.get_draw_percent());
    task.set_advantage(conditions.get_advantage());
    task.set_use_record(conditions.get_use_record());
    task.set_use_head_to_head(conditions.get_use_head_to_head());
    task.set_trials(conditions.get_trials());
    if (run_forecast(frame, task)) {
        Create_view_probability creator(group, stage, &task);
        create_view(frame, creator);
    }
}

}  // namespace

void open_forecast_view(View_frame& frame, int command)
{
    Dlg_group_stage dialog(&frame);
    if (dialog.do_modal() != IDOK) {
        return;
    }
    Group* group = dialog.get_group();
    Disp_stage stage = dialog.get_stage();
    View_chk_visitor wanted;
    wanted.set_kind(kind_of(command));
    wanted.set_group(group);
    wanted.set_stage(stage);
    if (focus_open_view(frame, wanted)) {
        return;
    }
    switch (command) {
    case ID_VIEW_PROBABILITY:
        open_probability(frame, group, stage);
        break;
    case ID_VIEW_CLINCH: {
        Clinch_number_task task(nullptr, group, stage);
        if (run_forecast(frame, task)) {
            Create_view_clinch_number creator(group, stage, &task);
            create_view(frame, creator);
        }
        break;
    }
    default: {
        Elimination_number_task task(nullptr, group, stage);
        if (run_forecast(frame, task)) {
            Create_view_elimination_number creator(group, stage, &task);
            create_view(frame, creator);
        }
        break;
    }
    }
}
