/*
 * Opens the probability table as a child window of a View_frame and feeds it a finished
 * Probability_task. The painter takes the results, then results_taken marks the table current.
 */
#include "views/forecast/view_probability.h"

#include "resources/resource.h"

Bcl_mdichild* Create_view_probability::create(Bcl_mdi* frame)
{
    auto* tables = dynamic_cast<View_frame*>(frame);
    // Any frame that is not a View_frame gets null.
    return tables ? new View_probability(*tables, group_, stage_, *task_) : nullptr;
}

View_probability::View_probability(
    View_frame& frame, Group* group, const Disp_stage& stage, const Probability_task& task)
    : View_forecast(frame, header_id, IDI_VIEW_PROBABILITY, help_context),
      painter_(*this, get_panes(), *this, this, group, stage, task)
{
    set_painter(&painter_);
}

View_probability::~View_probability() = default;

void View_probability::apply_task(const Probability_task* task)
{
    painter_.apply_task(*task);
    results_taken();
}
