/*
 * Holds the help shared by the grid painters: finding where the last pop-up opened, and printing
 * the body rows of one printed page. Each row gets its heading here, while the derived painter
 * draws its own cells through a callback.
 */
#include "views/grid/cld_painter_grid.h"

#include "app/table/grid_panes.h"
#include "model/team.h"
#include "window/bcl_canvas.h"
#include "window/bcl_printer.h"

Cld_painter_grid::Cld_painter_grid(Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage)
    : Cld_painter_team_table(owner, panes, group, stage)
{}

Cld_painter_grid::~Cld_painter_grid() = default;

bool Cld_painter_grid::get_body_popup(POINT& at) const
{
    // rows_ holds the point and pane of the last remembered pop-up. Only the body pane counts.
    at = rows_.get_popup_point();
    return rows_.get_popup_kind() == Pane::right_down;
}

void Cld_painter_grid::print_rows(Bcl_printer& printer, const Grid_print& layout, const Grid_print::Page& page,
    const std::function<void(int row, const Team* team, const Print_column& column, int y)>& cell) const
{
    const Pager pages = layout.pager(printer.get_page_height(), page.line_height);
    const Row_span rows = pages.rows_on(page.row_page);
    // The pager gives the rows belonging to this row page, and their y positions.
    for (int i = rows.first; i < rows.end; ++i) {
        const int y = pages.row_y(page.row_page, i);
        // The rank's number in three places on paper.
        print_row_heading(printer, page.columns, page.column_page, i, y, 3);
        for (const Print_column& p : page.columns) {
            // Only columns of the current column page with a non-negative index reach the
            // callback.
            if (p.index >= 0 && p.page == page.column_page) {
                cell(i, row_team(i), p, y);
            }
        }
    }
    // The rows were printed in team colours, so the text colour goes back to black for whatever
    // prints next.
    printer.set_text_color(RGB(0, 0, 0));
}
