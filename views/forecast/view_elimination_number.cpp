/*
 * Opens the elimination-number table as a child window of a View_frame and feeds it a finished
 * Elimination_number_task. The painter takes each task's results, after which results_taken makes
 * the table current again.
 */
#include "views/forecast/view_elimination_number.h"

#include "resources/resource.h"

Bcl_mdichild* Create_view_elimination_number::create(Bcl_mdi* frame)
{
    auto* tables = dynamic_cast<View_frame*>(frame);
    // Any frame that is not a View_frame yields null and no table.
    return tables ? new View_elimination_number(*tables, group_, stage_, *task_) : nullptr;
}

View_elimination_number::View_elimination_number(
    View_frame& frame, Group* group, const Disp_stage& stage, const Elimination_number_task& task)
    : View_forecast(frame, header_id, IDI_VIEW_ELIMINATION, help_context),
      painter_(*this, get_panes(), this, group, stage, task)
{
    set_painter(&painter_);
}

View_elimination_number::~View_elimination_number() = default;

void View_elimination_number::apply_task(const Elimination_number_task* task)
{
    // The painter must hold the new figures before results_taken refreshes the window from them.
    painter_.apply_task(*task);
    results_taken();
}
