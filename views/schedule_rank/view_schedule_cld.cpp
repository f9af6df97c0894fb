/*
 * A scrolled pane that shows the schedule painter's lines from an off-screen canvas holding a band
 * of the content, at most three screens tall, around the visible part. Scrolling moves the band
 * and redraws it only when what shows lies outside the part already drawn (drawn_top_ to
 * drawn_bottom_), so a long list is never painted whole. Mouse drags scroll both ways and clicks
 * select lines. Double clicks and pop-up commands open a team's record or a game's detail through
 * the Table_owner, and move or delete games through Data_mgr. Widths and the header's position
 * come from the Schedule_owner, which the pane keeps in step after every scroll and refresh.
 */
#include "views/schedule_rank/view_schedule_cld.h"

#include <algorithm>

#include "app/output/print_layout.h"
#include "app/table/table_owner.h"
#include "dialogs/list_popup.h"
#include "model/data_mgr.h"
#include "resources/resource.h"
#include "views/schedule_rank/cld_painter_schedule_date.h"
#include "views/schedule_rank/cld_painter_schedule_round.h"
#include "window/bcl_menu.h"

namespace {

// The line step handed to both scroll bars' init.
constexpr int line_step = 10;
// The band holds the visible lines and up to a screen above and below.
constexpr int band_screens = 3;

// Data_mgr's current time mode; refresh compares it with mode_seen_ to notice a switch.
int display_mode()
{
    return Data_mgr::get_instance().get_time_mode();
}

}  // namespace

View_schedule_cld::View_schedule_cld(
    Table_owner& owner, Schedule_owner& table, const Group* group, const Disp_stage& stage, int order)
    : owner_(owner), table_(table)
{
    class_name_ = "ViewScheduleCld";
    style_ = WS_CHILD | WS_VISIBLE;
    ex_style_ = WS_EX_CLIENTEDGE;
    add_message(WM_PAINT, &View_schedule_cld::on_paint);
    add_message(WM_SIZE, &View_schedule_cld::on_size);
    add_message(WM_MOUSEMOVE, &View_schedule_cld::on_mouse_move);
    add_message(WM_MOUSELEAVE, &View_schedule_cld::on_mouse_leave);
    add_message(WM_LBUTTONDOWN, &View_schedule_cld::on_left_down);
    add_message(WM_LBUTTONUP, &View_schedule_cld::on_left_up);
    add_message(WM_LBUTTONDBLCLK, &View_schedule_cld::on_double_click);
    add_message(WM_RBUTTONUP, &View_schedule_cld::on_right_up);
    add_message(WM_KEYDOWN, &View_schedule_cld::on_key_down);
    add_message(WM_HSCROLL, &View_schedule_cld::on_hscroll);
    add_message(WM_VSCROLL, &View_schedule_cld::on_vscroll);
    add_command(ID_TABLE_GAME_DETAIL, &View_schedule_cld::on_game_detail);
    add_command(ID_TABLE_TEAM_RECORD, &View_schedule_cld::on_team_record);
    add_command(ID_TABLE_DELETE_GAME, &View_schedule_cld::on_delete_game);
    add_command(ID_TABLE_MOVE_UP, &View_schedule_cld::on_move_up);
    add_command(ID_TABLE_MOVE_DOWN, &View_schedule_cld::on_move_down);
    // Order 0 gives the round-order painter and any other value the date-order one; both read
    // widths from the table's columns, so those must exist before the pane is built.
    if (order == 0) {
        painter_ = std::make_unique<Cld_painter_schedule_round>(table.get_columns(), group, stage);
    } else {
        painter_ = std::make_unique<Cld_painter_schedule_date>(table.get_columns(), group, stage);
    }
}

View_schedule_cld::~View_schedule_cld() = default;

bool View_schedule_cld::create(Bcl_wnd* parent)
{
    // The window class is registered once per process, when the first pane is created.
    static bool registered = false;
    if (!registered) {
        registered = true;
        register_class(class_name_, parent->get_hinstance(), true);
    }
    hinstance_ = parent->get_hinstance();
    return Bcl_wnd::create(parent, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

void View_schedule_cld::on_create(WPARAM, LPARAM)
{
    // A first canvas the size of the full screen, only so the font's line height is known before
    // the columns and ranges are set; size_canvas replaces it.
    canvas_.create(this, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
    line_height_ = canvas_.get_font_height();
    // The header items must exist before set_ranges, which takes the horizontal range from their
    // total width; u is one half-width character at the line height.
    table_.get_columns().build(
        half_width(line_height_), painter_->has_group_columns(), display_mode() == Game::local_time);
    horz_.init(this, 0, line_step, SB_HORZ);
    vert_.init(this, 0, line_step, SB_VERT);
    rebuild_canvas();
    set_ranges();
    // The opening row is placed before ensure_band, so the first band is centred on it.
    show_opening_row();
    ensure_band();
    tip_.create(this, this, true);
    tip_.set_font(12, "ＭＳ 明朝");
    // Remembered so that refresh can tell a later change of time mode.
    mode_seen_ = display_mode();
}

int View_schedule_cld::content_height() const
{
    // Every line, heading or game, is one line_height_ tall.
    return painter_->get_line_count() * line_height_;
}

void View_schedule_cld::set_ranges()
{
    vert_.set_range(content_height());
    horz_.set_range(table_.get_columns().get_total_width());
}

// Only the horizontal range, for width changes that leave the line count alone.
void View_schedule_cld::update_horz_range()
{
    horz_.set_range(table_.get_columns().get_total_width());
}

void View_schedule_cld::draw_band()
{
    // Fills the whole canvas from content y band_top_ down, then marks all of it as drawn.
    painter_->paint(*this, canvas_, band_top_, band_top_ + canvas_.get_height(), band_top_);
    drawn_top_ = band_top_;
    drawn_bottom_ = band_top_ + canvas_.get_height();
}

void View_schedule_cld::rebuild_canvas()
{
    size_canvas();
    draw_band();
}

SIZE View_schedule_cld::canvas_size() const
{
    // At least as wide as all columns or the client area, and as tall as the content, but capped
    // at three full-screen heights (or the client height if that is larger), never below 1 by 1.
    // Example: content 20000, screen 1000 and client 600 give a band 3000 tall.
    int width = std::max(table_.get_columns().get_total_width(), get_client_width());
    int height = std::max(content_height(), get_client_height());
    int cap = std::max(band_screens * GetSystemMetrics(SM_CYFULLSCREEN), get_client_height());
    return SIZE{std::max(width, 1), std::max(std::min(height, cap), 1)};
}

void View_schedule_cld::size_canvas()
{
    SIZE size = canvas_size();
    int width = size.cx;
    int band = size.cy;
    int height = std::max(content_height(), get_client_height());
    // The paint fills what it draws: a canvas of the size already is kept,
    // nothing of it counted as drawn.
    if (canvas_.get_width() != width || canvas_.get_height() != band) {
        canvas_.create(this, width, band);
    }
    band_top_ = 0;
    if (band < height) {
        // Centred on what shows, inside the content.
        int visible = get_client_height();
        // Example: band 3000, client 600, scroll position 5000, content 20000: 5000 - 1200 = 3800,
        // so the band spans 3800 to 6800 with the visible 5000 to 5600 in its middle.
        band_top_ = std::clamp(vert_.get_pos() - (band - visible) / 2, 0, height - band);
    }
    drawn_top_ = drawn_bottom_ = band_top_;
    canvas_.set_font_style(700, 0, 0, 0);
    // Fit widths for a double click on a divider, measured in bold with a trailing space of
    // margin; the normal weight is restored afterwards.
    time_fit_ = canvas_.measure_text("19:00 ", DT_SINGLELINE);
    zone_fit_ = canvas_.measure_text("UTC+12:00 ", DT_SINGLELINE);
    mark_fit_ = canvas_.measure_text("○ ", DT_SINGLELINE);
    score_fit_ = canvas_.measure_text("99 － 99 ", DT_SINGLELINE);
    canvas_.set_font_style(400, 0, 0, 0);
}

void View_schedule_cld::place_band()
{
    int top = vert_.get_pos();
    int bottom = top + get_client_height();
    int band = canvas_.get_height();
    int height = std::max(content_height(), get_client_height());
    // The band moves only when the visible part leaves it and it is shorter than the content; the
    // new band is centred on the view and counts as undrawn, so ensure_band draws it.
    if ((top < band_top_ || bottom > band_top_ + band) && band < height) {
        band_top_ = std::clamp(top - (band - (bottom - top)) / 2, 0, height - band);
        drawn_top_ = drawn_bottom_ = band_top_;
    }
}

void View_schedule_cld::ensure_band()
{
    // A window grown since the canvas was sized would show part of its
    // lines past the canvas's end, and a band moved down to make up for it
    // would leave out the first lines.
    SIZE size = canvas_size();
    // Only growth resizes the canvas here; a canvas larger than needed is kept.
    if (canvas_.get_width() < size.cx || canvas_.get_height() < size.cy) {
        size_canvas();
    }
    place_band();
    // What shows of the band, drawn unless it is already.
    int top = std::max(vert_.get_pos(), band_top_);
    int bottom = std::min(vert_.get_pos() + get_client_height(), band_top_ + canvas_.get_height());
    // Any visible row outside the drawn part makes the whole band redraw.
    if (top < drawn_top_ || bottom > drawn_bottom_) {
        draw_band();
    }
}

void View_schedule_cld::repaint_visible()
{
    // Serves a selection change or a live column drag: only the visible rows are painted, then the
    // window repaints from the canvas.
    ensure_band();
    draw_visible();
    invalidate(true);
}

// The rest of the band still shows what was drawn before (a selection since
// changed, a column's old width): it no longer counts as drawn, so that the
// scrolling draws it again before it shows.
void View_schedule_cld::draw_visible()
{
    int top = std::max(vert_.get_pos(), band_top_);
    // bottom never falls below top, so an empty overlap paints nothing.
    int bottom = std::max(top, std::min(vert_.get_pos() + get_client_height(), band_top_ + canvas_.get_height()));
    painter_->paint(*this, canvas_, top, bottom, band_top_);
    drawn_top_ = top;
    drawn_bottom_ = bottom;
}

// After an edit only the lines that show are drawn; the rest of the band
// waits for the scrolling to reach it (ensure_band).
void View_schedule_cld::refresh()
{
    // After any edit, a resize no longer snaps back to the opening row.
    opening_ = false;
    int old_pos = vert_.get_pos();
    // The header items are adjusted first, since the ranges and the canvas size derive from the
    // line count and the column widths.
    table_.get_columns().adjust(
        half_width(line_height_), display_mode() == Game::local_time, painter_->has_group_columns());
    vert_.set_range(content_height());
    size_canvas();
    update_horz_range();
    table_.place_header();
    if (display_mode() != mode_seen_) {
        mode_seen_ = display_mode();
        // A switch of time mode reorders the lines, so the painter maps the old position to a new
        // one instead of keeping the pixel offset.
        vert_.set_pos(painter_->get_scroll_pos_after_mode_change(line_height_, old_pos));
    }
    place_band();
    draw_visible();
    invalidate(true);
}

int View_schedule_cld::get_fit_width(int item) const
{
    const Schedule_columns& columns = table_.get_columns();
    int half = half_width(line_height_);
    // Each value is what a double click on that divider sets: the fixed fits come from
    // size_canvas, the team, group and comment fits from the painter's content, and the leading
    // columns get two half-width characters.
    switch (columns.get_column(item)) {
    case Schedule_columns::time_of_day:
        return time_fit_;
    case Schedule_columns::zone:
        return zone_fit_;
    case Schedule_columns::home_mark:
    case Schedule_columns::away_mark:
        return mark_fit_;
    case Schedule_columns::score:
        return score_fit_;
    case Schedule_columns::home_group:
        return painter_->get_home_group_fit_width();
    case Schedule_columns::away_group:
        return painter_->get_away_group_fit_width();
    case Schedule_columns::home_team:
        return painter_->get_home_team_fit_width();
    case Schedule_columns::away_team:
        return painter_->get_away_team_fit_width();
    case Schedule_columns::comment:
        return painter_->get_comment_fit_width();
    default:
        return 2 * half;
    }
}

void View_schedule_cld::on_paint(WPARAM, LPARAM)
{
    ensure_band();
    // Canvas row 0 is content y band_top_, so the canvas is offset by band_top_ minus the scroll
    // position.
    canvas_.paint_at(-horz_.get_pos(), band_top_ - vert_.get_pos());
}

void View_schedule_cld::on_size(WPARAM, LPARAM lParam)
{
    // WM_SIZE carries the new client size, which becomes each scroll bar's page.
    horz_.set_page(LOWORD(lParam));
    vert_.set_page(HIWORD(lParam));
    // Until the user scrolls or an edit happens, a resize keeps the opening row in view.
    if (opening_) {
        show_opening_row();
    }
}

void View_schedule_cld::show_opening_row()
{
    vert_.set_pos(painter_->get_first_row() * line_height_);
    // Cut back to the last page, the position may fall inside a line.
    int pos = vert_.get_pos();
    // Example: line height 16 and a clamped position of 790 give 790 - 6 = 784, the top of a line.
    vert_.set_pos(pos - pos % line_height_);
}

void View_schedule_cld::sync_pages()
{
    // A scroll bar that comes or goes changes the client area too.
    horz_.set_page(get_client_width());
    vert_.set_page(get_client_height());
}

void View_schedule_cld::scroll_horz(int code)
{
    // Pages are synced before each scroll so page steps use the current client size.
    sync_pages();
    horz_.scroll(code);
    table_.place_header();
    invalidate(false);
}

void View_schedule_cld::scroll_vert(int code)
{
    // A vertical scroll also ends the opening state and makes sure the newly shown rows are drawn.
    opening_ = false;
    sync_pages();
    vert_.scroll(code);
    ensure_band();
    invalidate(false);
}

void View_schedule_cld::on_hscroll(WPARAM wParam, LPARAM)
{
    scroll_horz(LOWORD(wParam));
}

void View_schedule_cld::on_vscroll(WPARAM wParam, LPARAM)
{
    scroll_vert(LOWORD(wParam));
}

void View_schedule_cld::on_key_down(WPARAM wParam, LPARAM)
{
    // Arrow and page keys map to scroll-bar codes, space pages down like Page Down, and the menu
    // key opens the pop-up under the pointer.
    switch (wParam) {
    case VK_UP:
        scroll_vert(SB_LINEUP);
        break;
    case VK_DOWN:
        scroll_vert(SB_LINEDOWN);
        break;
    case VK_PRIOR:
        scroll_vert(SB_PAGEUP);
        break;
    case VK_NEXT:
    case VK_SPACE:
        scroll_vert(SB_PAGEDOWN);
        break;
    case VK_LEFT:
        scroll_horz(SB_LINELEFT);
        break;
    case VK_RIGHT:
        scroll_horz(SB_LINERIGHT);
        break;
    case VK_APPS:
        popup_at_cursor();
        break;
    default:
        break;
    }
}

// The menu key opens the menu of the line under the mouse pointer, as a
// right click there would. The table's handler of the context menu that
// follows the key opens nothing here, so one key gives one menu.
void View_schedule_cld::popup_at_cursor()
{
    // Only over the pane: a point above or below it would name a line
    // scrolled out of sight, one beside it a line the pointer is not on.
    POINT p;
    if (cursor_over(*this, p)) {
        show_popup(p.x, p.y);
    }
}

void View_schedule_cld::on_mouse_move(WPARAM, LPARAM lParam)
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    // Coordinates are read as signed, as a captured drag can go past the pane's left or top edge.
    int x = static_cast<short>(LOWORD(lParam));
    int y = static_cast<short>(HIWORD(lParam));
    if (pressed_) {
        tip_.hide_tip();
        dragged_ = true;
        // Drag scrolling makes the content follow the pointer: moving the mouse right by 30 lowers
        // the horizontal position by 30 from its value at the press.
        horz_.set_pos(horz_at_press_ + press_x_ - x);
        opening_ = false;
        vert_.set_pos(vert_at_press_ + press_y_ - y);
        table_.place_header();
        ensure_band();
        invalidate(false);
        return;
    }
    // Tips show only while the table is active; track_mouse_leave lets on_mouse_leave hide the tip
    // when the pointer goes.
    if (!table_.is_active()) {
        return;
    }
    painter_->show_tooltip(*this, canvas_, x, y, horz_.get_pos(), vert_.get_pos(), line_height_, tip_);
    track_mouse_leave(*this);
}

void View_schedule_cld::on_mouse_leave(WPARAM, LPARAM)
{
    tip_.hide_tip();
}

void View_schedule_cld::on_left_down(WPARAM, LPARAM lParam)
{
    // The press records the point and both positions; a move while pressed turns it into a drag,
    // and on_left_up selects only when no drag happened.
    pressed_ = true;
    press_x_ = LOWORD(lParam);
    press_y_ = HIWORD(lParam);
    horz_at_press_ = horz_.get_pos();
    vert_at_press_ = vert_.get_pos();
    set_capture();
}

void View_schedule_cld::on_left_up(WPARAM wParam, LPARAM lParam)
{
    release_capture();
    if (pressed_ && !dragged_) {
        // Selects the line at the content y; the last argument is true while Ctrl is held.
        painter_->select_at(vert_.get_pos() + HIWORD(lParam), line_height_, (wParam & MK_CONTROL) != 0);
        repaint_visible();
    }
    pressed_ = false;
    // Both flags reset on every release, so the next press starts fresh.
    dragged_ = false;
}

void View_schedule_cld::on_double_click(WPARAM, LPARAM lParam)
{
    // Client coordinates become content coordinates by adding the scroll positions.
    int x = horz_.get_pos() + LOWORD(lParam);
    int y = vert_.get_pos() + HIWORD(lParam);
    // A team cell wins over its game: the team record opens when that view can be opened, and
    // otherwise the double click does nothing rather than fall back to the game.
    if (Team* team = painter_->get_team_at(x, y, line_height_)) {
        if (owner_.can_open_view(ID_VIEW_TEAM)) {
            owner_.open_team_record(team, painter_->get_stage());
        }
        return;
    }
    if (Game* g = painter_->get_game_at(x, y, line_height_)) {
        owner_.show_game_detail(g, painter_->get_group(), painter_->get_stage());
    }
}

void View_schedule_cld::on_right_up(WPARAM, LPARAM lParam)
{
    // A right-button release opens the menu at that client point.
    show_popup(LOWORD(lParam), HIWORD(lParam));
}

void View_schedule_cld::show_popup(int x, int y)
{
    // The point is kept so that the command handlers find the same line again through
    // game_at_popup.
    popup_x_ = x;
    popup_y_ = y;
    int cx = horz_.get_pos() + x;
    int cy = vert_.get_pos() + y;
    Team* team = painter_->get_team_at(cx, cy, line_height_);
    Game* g = painter_->get_game_at(cx, cy, line_height_);
    // Away from any team or game no menu opens.
    if (!team && !g) {
        return;
    }
    // A team cell gets the team menu with the record as its default item; any other game cell gets
    // the game menu with the detail as default.
    const char* name = team ? "IDM_POPUP_LV_SCHEDULE" : "IDM_POPUP_LV_MATCH_AND_UD";
    Bcl_menu::popup(*this, name, POINT{x, y}, [&](Bcl_menu& menu) {
        menu.set_default_item(team ? ID_TABLE_TEAM_RECORD : ID_TABLE_GAME_DETAIL);
        if (team) {
            menu.enable_item(ID_TABLE_TEAM_RECORD, owner_.can_open_view(ID_VIEW_TEAM));
        }
        menu.enable_item(ID_TABLE_MOVE_UP, painter_->can_move_up(g));
        menu.enable_item(ID_TABLE_MOVE_DOWN, painter_->can_move_down(g));
        // Deleting is offered only for a game whose result is RESULT_NONE.
        menu.enable_item(ID_TABLE_DELETE_GAME, g->get_result() == RESULT_NONE);
    });
}

Game* View_schedule_cld::game_at_popup() const
{
    return painter_->get_game_at(horz_.get_pos() + popup_x_, vert_.get_pos() + popup_y_, line_height_);
}

void View_schedule_cld::on_game_detail(WPARAM, LPARAM)
{
    if (Game* g = game_at_popup()) {
        owner_.show_game_detail(g, painter_->get_group(), painter_->get_stage());
    }
}

void View_schedule_cld::on_team_record(WPARAM, LPARAM)
{
    Team* team = painter_->get_team_at(horz_.get_pos() + popup_x_, vert_.get_pos() + popup_y_, line_height_);
    // The team is looked up again at the stored point, and the view's availability is checked
    // again before opening.
    if (team && owner_.can_open_view(ID_VIEW_TEAM)) {
        owner_.open_team_record(team, painter_->get_stage());
    }
}

void View_schedule_cld::on_delete_game(WPARAM, LPARAM)
{
    if (Game* g = game_at_popup()) {
        owner_.delete_game(g);
    }
}

void View_schedule_cld::on_move_up(WPARAM, LPARAM)
{
    Game* g = game_at_popup();
    if (!g) {
        return;
    }
    Data_mgr& doc = Data_mgr::get_instance();
    // move_game receives the previous game in the painter's order as its second argument, then
    // Data_mgr is notified.
    doc.move_game(g, painter_->get_prev_game(g));
    doc.notify(false);
}

void View_schedule_cld::on_move_down(WPARAM, LPARAM)
{
    Game* g = game_at_popup();
    if (!g) {
        return;
    }
    Data_mgr& doc = Data_mgr::get_instance();
    Game* next = painter_->get_next_game(g);
    // Mirrors on_move_up one step further: the second argument is the game after the next one, or
    // null when there is no next game or the next one is last.
    doc.move_game(g, next ? painter_->get_next_game(next) : nullptr);
    doc.notify(false);
}
