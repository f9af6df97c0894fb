/*
 * Implements what the team-row tables share: row headings, selection and drag, opening a team's
 * record, and the row heading in text files and printed pages. The Ranking holds the teams in
 * standings order, so row i is its i-th team. A Team_rows is built anew for each paint or tip from
 * the panes, the ranking and the Grid_rows. The Grid_rows receives the mouse presses, moves and
 * releases. Scroll origins and redraws are passed to Grid_panes, and the owner is asked each time
 * whether a record may open.
 */
#include "app/table/cld_painter_team_table.h"

#include "app/table/grid_panes.h"
#include "app/table/table_owner.h"
#include "app/table/team_rows.h"
#include "model/disp_text.h"
#include "model/group.h"
#include "model/team.h"
#include "resources/resource.h"
#include "window/bcl_canvas.h"
#include "window/bcl_menu.h"
#include "window/bcl_printer.h"

Cld_painter_team_table::Cld_painter_team_table(
    Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage)
    : owner_(owner), panes_(panes), group_(group), stage_(stage), rows_(panes)
{}

Cld_painter_team_table::~Cld_painter_team_table() = default;

int Cld_painter_team_table::get_game_count() const
{
    return get_selected_game_count(group_, stage_);
}

int Cld_painter_team_table::get_height(Bcl_canvas& canvas)
{
    return team_count() * canvas.get_font_height();
}

void Cld_painter_team_table::paint_left_down(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    // The two width fields go with the paint, so they hold the widths as the headings were last
    // drawn. The drawn height is one font line per team.
    Team_rows{panes_, ranking_, rows_}.paint(pane, canvas, get_height(canvas), rank_text_width_, name_text_width_);
}

void Cld_painter_team_table::show_row_tip(Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip) const
{
    Team_rows{panes_, ranking_, rows_}.show_tip(pane, canvas, x, y, tip);
}

void Cld_painter_team_table::refresh_right()
{
    panes_.refresh_right();
}

void Cld_painter_team_table::refresh_lower()
{
    panes_.refresh_lower();
}

void Cld_painter_team_table::refresh_all()
{
    panes_.refresh_all();
}

void Cld_painter_team_table::on_button_down(Pane kind, Bcl_canvas&, bool, int x, int y)
{
    rows_.press(kind, x, y);
}

void Cld_painter_team_table::on_mouse_move(Pane kind, int x, int y)
{
    rows_.move(kind, x, y);
}

void Cld_painter_team_table::on_button_up(Pane kind, Bcl_canvas&, bool ctrl, int, int y)
{
    rows_.release(kind, ctrl, y, team_count());
}

const Team* Cld_painter_team_table::team_for_record(Pane kind, int x, int y) const
{
    // A negative row means no name lies under the point. A team without games in the stage also
    // gives null, so neither the double-click nor the menu acts for it.
    int row = rows_.name_row_at(kind, x, y, team_count());
    const Team* team = row >= 0 ? row_team(row) : nullptr;
    return team && team->get_game_count(stage_) > 0 ? team : nullptr;
}

void Cld_painter_team_table::on_double_click(Pane kind, Bcl_canvas&, int x, int y)
{
    const Team* team = team_for_record(kind, x, y);
    if (team && owner_.can_open_view(ID_VIEW_TEAM)) {
        owner_.open_team_record(team, stage_);
    }
}

void Cld_painter_team_table::show_popup(Pane kind, Bcl_wnd& pane, Bcl_canvas&, int x, int y)
{
    // The point is remembered only when the menu really opens; on_team_record later finds its row
    // from that point.
    if (!team_for_record(kind, x, y)) {
        return;
    }
    rows_.remember_popup(kind, x, y);
    Bcl_menu::popup(pane, "IDM_POPUP_LV_TEAM", POINT{x, y},
        [&](Bcl_menu& menu) { menu.enable_item(ID_TABLE_TEAM_RECORD, owner_.can_open_view(ID_VIEW_TEAM)); });
}

void Cld_painter_team_table::on_team_record(Bcl_canvas&)
{
    // The row comes from the point remembered when the menu opened, and is negative when there is
    // none.
    int row = rows_.popup_name_row(team_count());
    if (row >= 0 && owner_.can_open_view(ID_VIEW_TEAM)) {
        owner_.open_team_record(row_team(row), stage_);
    }
}

bool Cld_painter_team_table::is_active()
{
    return panes_.is_active();
}

int Cld_painter_team_table::get_right_x(Bcl_canvas&)
{
    return panes_.get_horz_pos();
}

int Cld_painter_team_table::get_lower_y(Bcl_canvas&)
{
    return panes_.get_vert_pos();
}

int Cld_painter_team_table::rank_columns() const
{
    // Example: a half width of 8 pixels and a rank column of 40 pixels give 5 columns. A zero half
    // width, before the panes have a font, gives 0 instead of a division by zero.
    int half = half_width(panes_.get_line_height());
    return half > 0 ? panes_.get_fixed_width(0) / half : 0;
}

int Cld_painter_team_table::name_columns() const
{
    int half = half_width(panes_.get_line_height());
    return half > 0 ? panes_.get_fixed_width(1) / half : 0;
}

Row_heading_widths Cld_painter_team_table::row_heading_widths() const
{
    return {panes_.get_fixed_width(0), panes_.get_fixed_width(1), half_width(panes_.get_line_height())};
}

Bcl_str Cld_painter_team_table::file_row_heading(int row) const
{
    return pad_right_align(rank_label(ranking_.get_rank_at(row)), rank_columns())
        + pad_left_align(row_team(row)->get_name(), name_columns());
}

void Cld_painter_team_table::print_row_heading(Bcl_printer& printer, const std::vector<Print_column>& columns,
    int column_page, int row, int y, int rank_digits) const
{
    const Team* team = row_team(row);
    printer.set_text_color(team->get_color());
    for (const Print_column& c : columns) {
        // Only heading columns print here, because a non-negative index is a data column. Columns
        // of another page across, and closed ones, are skipped.
        if (c.index >= 0 || c.page != column_page || c.width <= 0) {
            continue;
        }
        if (c.index == Print_column::rank) {
            Bcl_str rank;
            // The %*d takes rank_digits as the field width: rank 3 with 2 digits prints a blank
            // then "3.", and with the default 0 prints "3.".
            rank.format("%*d.", rank_digits, ranking_.get_rank_at(row));
            printer.draw_text(c.x, y, rank, c.width, DT_RIGHT | DT_SINGLELINE | DT_END_ELLIPSIS);
        } else {
            printer.draw_text(c.x, y, team->get_name(), c.width, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
}
