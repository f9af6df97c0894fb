/*
 * Creates the versus grid child only inside a View_frame and returns null otherwise; the view
 * hands its member painter to the grid once it is constructed.
 */
#include "views/grid/view_versus.h"

#include "resources/resource.h"

Bcl_mdichild* Create_view_versus::create(Bcl_mdi* frame)
{
    auto* tables = dynamic_cast<View_frame*>(frame);
    return tables ? new View_versus(*tables, group_, stage_) : nullptr;
}

View_versus::View_versus(View_frame& frame, Group* group, const Disp_stage& stage)
    : View_grid(frame, header_id, help_context, IDI_VIEW_VERSUS), painter_(*this, get_panes(), group, stage)
{
    set_painter(&painter_);
}
