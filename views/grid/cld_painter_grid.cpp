#include "views/grid/cld_painter_grid.h"

#include "app/table/grid_panes.h"
#include "app/table/team_rows.h"
#include "model/data_mgr.h"
#include "model/group.h"
#include "model/team.h"
#include "resources/resource.h"
#include "window/bcl_canvas.h"
#include "window/bcl_menu.h"
#include "window/bcl_printer.h"

Cld_painter_team_grid::Cld_painter_team_grid(Grid_owner& owner, Group* group, const Disp_stage& stage)
    : owner_(owner), group_(group), stage_(stage), rows_(owner.get_panes())
{}

Cld_painter_team_grid::~Cld_painter_team_grid() = default;

int Cld_painter_team_grid::unit(const Bcl_canvas& canvas)
{
    return (canvas.get_font_height() + 1) / 2;
}

int Cld_painter_team_grid::get_game_count() const
{
    return get_selected_game_count(group_, stage_);
}

int Cld_painter_team_grid::get_height(Bcl_canvas& canvas)
{
    return team_count() * canvas.get_font_height();
}

void Cld_painter_team_grid::paint_left_down(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    Team_rows{owner_.get_panes(), ranking_, rows_}.paint(
        pane, canvas, get_height(canvas), rank_text_width_, name_text_width_);
}

void Cld_painter_team_grid::show_row_tip(Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip) const
{
    Team_rows{owner_.get_panes(), ranking_, rows_}.show_tip(pane, canvas, x, y, tip);
}

void Cld_painter_team_grid::refresh_right()
{
    owner_.get_panes().refresh_right();
}

void Cld_painter_team_grid::refresh_lower()
{
    owner_.get_panes().refresh_lower();
}

void Cld_painter_team_grid::refresh_all()
{
    owner_.get_panes().refresh_all();
}

void Cld_painter_team_grid::on_button_down(Pane kind, Bcl_canvas&, bool, int x, int y)
{
    rows_.press(kind, x, y);
}

void Cld_painter_team_grid::on_mouse_move(Pane kind, int x, int y)
{
    rows_.move(kind, x, y);
}

void Cld_painter_team_grid::on_button_up(Pane kind, Bcl_canvas&, bool ctrl, int, int y)
{
    rows_.release(kind, ctrl, y, team_count());
}

int Cld_painter_team_grid::team_row_at(Pane kind, int x, int y) const
{
    int row = rows_.name_row_at(kind, x, y, team_count());
    return row >= 0 && row_team(row)->get_game_count(stage_) > 0 ? row : -1;
}

bool Cld_painter_team_grid::open_team_at(Pane kind, int x, int y)
{
    int row = team_row_at(kind, x, y);
    if (row < 0) {
        return false;
    }
    if (owner_.can_open_view(ID_VIEW_TEAM)) {
        owner_.open_team_record(const_cast<Team*>(row_team(row)), stage_);
    }
    return true;
}

bool Cld_painter_team_grid::show_team_popup(Pane kind, Bcl_wnd& pane, int x, int y)
{
    if (team_row_at(kind, x, y) < 0) {
        return false;
    }
    remember_popup(kind, x, y);
    bool can = owner_.can_open_view(ID_VIEW_TEAM);
    Bcl_menu::popup(
        pane, "IDM_POPUP_LV_TEAM", POINT{x, y}, [&](Bcl_menu& menu) { menu.enable_item(ID_TABLE_TEAM_RECORD, can); });
    return true;
}

void Cld_painter_team_grid::remember_popup(Pane kind, int x, int y)
{
    popup_kind_ = kind;
    popup_x_ = x;
    popup_y_ = y;
}

void Cld_painter_team_grid::on_team_record(Bcl_canvas&)
{
    // The team had games when the menu opened; that is not asked again.
    int row = rows_.name_row_at(popup_kind_, popup_x_, popup_y_, team_count());
    if (row >= 0 && owner_.can_open_view(ID_VIEW_TEAM)) {
        owner_.open_team_record(const_cast<Team*>(row_team(row)), stage_);
    }
}

void Cld_painter_team_grid::delete_game(const Game* game)
{
    Data_mgr& doc = Data_mgr::get_instance();
    doc.delete_game(const_cast<Game*>(game));
    doc.notify(true);
    owner_.run_tasks();
}

bool Cld_painter_team_grid::is_active()
{
    return owner_.get_panes().is_active();
}

int Cld_painter_team_grid::get_right_x(Bcl_canvas&)
{
    return owner_.get_panes().get_horz_pos();
}

int Cld_painter_team_grid::get_lower_y(Bcl_canvas&)
{
    return owner_.get_panes().get_vert_pos();
}

void Cld_painter_team_grid::print_rows(Bcl_printer& printer, const Grid_print& layout, const Grid_print::Page& page,
    const std::function<void(int row, const Team* team, const Print_column& column, int y)>& cell) const
{
    int y = page.row_page == 0 ? (layout.heading_lines + 1) * page.line_height : 0;
    int first = 0;
    int end = 0;
    layout.row_range(printer.get_page_height(), page.line_height, page.row_page, first, end);
    for (int i = first; i < end; ++i) {
        const Team* t = row_team(i);
        printer.set_text_color(t->get_color());
        for (const Print_column& p : page.columns) {
            if (p.page != page.column_page) {
                continue;
            }
            if (!Grid_print::print_fixed(printer, p, y, ranking_.get_rank_at(i), t->get_name())) {
                cell(i, t, p, y);
            }
        }
        y += page.line_height;
    }
    printer.set_text_color(RGB(0, 0, 0));
}
