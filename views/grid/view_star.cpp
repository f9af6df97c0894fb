/*
 * Builds the star table's window, choosing its painter from an order number.
 */
#include "views/grid/view_star.h"

#include "resources/resource.h"

std::unique_ptr<Cld_painter_star> make_star_painter(
    Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage, int order)
{
    // Order 0 picks the round painter, 1 the date painter, and any other value the
    // round-considering-date one.
    switch (order) {
    case 0:
        return std::make_unique<Cld_painter_star_round>(owner, panes, group, stage);
    case 1:
        return std::make_unique<Cld_painter_star_date>(owner, panes, group, stage);
    default:
        return std::make_unique<Cld_painter_star_round_considering_date>(owner, panes, group, stage);
    }
}

Bcl_mdichild* Create_view_star::create(Bcl_mdi* frame)
{
    auto* tables = dynamic_cast<View_frame*>(frame);
    // A frame that is not a View_frame gets no window.
    return tables ? new View_star(*tables, group_, stage_, order_) : nullptr;
}

View_star::View_star(View_frame& frame, Group* group, const Disp_stage& stage, int order)
    : View_grid(frame, header_id, help_context, IDI_VIEW_STAR),
      painter_(make_star_painter(*this, get_panes(), group, stage, order))
{
    // The painter member is built after the View_grid base, so it is handed over here.
    set_painter(painter_.get());
}
