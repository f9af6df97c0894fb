/*
 * Opens the clinch-number table as a child window of a View_frame and feeds it a finished
 * Clinch_number_task. The painter takes the task's results, then results_taken marks the table
 * current.
 */
#include "views/forecast/view_clinch_number.h"

#include "resources/resource.h"

Bcl_mdichild* Create_view_clinch_number::create(Bcl_mdi* frame)
{
    auto* tables = dynamic_cast<View_frame*>(frame);
    // Any frame that is not a View_frame gets no table, and create returns null.
    return tables ? new View_clinch_number(*tables, group_, stage_, *task_) : nullptr;
}

View_clinch_number::View_clinch_number(
    View_frame& frame, Group* group, const Disp_stage& stage, const Clinch_number_task& task)
    : View_forecast(frame, header_id, IDI_VIEW_CLINCH, help_context),
      painter_(*this, get_panes(), this, group, stage, task)
{
    // painter_ is built after the View_forecast base, so it can only be handed to the base here,
    // in the body.
    set_painter(&painter_);
}

View_clinch_number::~View_clinch_number() = default;

void View_clinch_number::apply_task(const Clinch_number_task* task)
{
    painter_.apply_task(*task);
    results_taken();
}
