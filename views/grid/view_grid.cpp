#include "views/grid/view_grid.h"

View_grid::View_grid(View_frame& frame, int header_id, int help_context, int icon)
    : View_team_table(frame, header_id, icon, help_context)
{}

void View_grid::update(bool)
{
    // Every notification recomputes: the display mode's change of dates
    // reaches the table without a change of data.
    Cld_painter_team_table& painter = get_table_painter();
    if (!has_group(painter.get_group()) || painter.get_game_count() == 0) {
        close_view();
        return;
    }
    // The ranges first: the layout draws the four panes, once.
    painter.compute();
    get_panes().update_scroll_range();
    layout(get_client_width(), get_client_height());
    set_text(painter.make_title());
}
