/*
 * Four panes of a grid table (corner, column headings, row headings and body), each a child window
 * whose messages go to handlers registered in the constructor. create stores the owner and painter
 * before the window is made, because the handlers use them from the start. on_create builds an
 * off-screen canvas and two scroll infos. draw has the painter render into the canvas, and
 * on_paint copies the canvas at the origin the painter gives for that pane. Mouse events and
 * commands go to the painter with the pane's kind. Scrolling invalidates the owner so that all
 * four panes repaint together.
 */
#include "app/table/view_cld.h"

#include <map>
#include <string>

#include "app/table/cld_painter.h"
#include "app/table/dlg_progress.h"
#include "resources/resource.h"
#include "standings/task.h"

namespace {

// The line amount given to both scroll infos in on_create.
constexpr int line_step = 10;
// Bits of the class-specific part of the style that every pane carries.
constexpr DWORD pane_style = WS_CHILD | WS_VISIBLE | 0x1100;
// The command ids of the two buttons made in this file; add_command routes their clicks by these
// ids.
constexpr int update_button_id = 3601;
constexpr int condition_button_id = 3602;

// LOWORD is unsigned, so a pointer just left of the pane (x = -1) reads as 65535. on_mouse_move
// casts to short instead while dragging, when the pointer can leave the pane.
int x_of(LPARAM lParam)
{
    return LOWORD(lParam);
}

int y_of(LPARAM lParam)
{
    return HIWORD(lParam);
}

}  // namespace

// Only the two lower panes pass true for double_clicks, and that flag reaches register_class. The
// subclasses supply the pane kind and the class name.
View_cld::View_cld(Pane kind, const char* class_name, bool double_clicks) : kind_(kind), double_clicks_(double_clicks)
{
    class_name_ = class_name;
    style_ = pane_style;
    add_message(WM_PAINT, &View_cld::on_paint);
    add_message(WM_SIZE, &View_cld::on_size);
    add_message(WM_HSCROLL, &View_cld::on_hscroll);
    add_message(WM_VSCROLL, &View_cld::on_vscroll);
    add_message(WM_MOUSEMOVE, &View_cld::on_mouse_move);
    add_message(WM_MOUSELEAVE, &View_cld::on_mouse_leave);
    add_message(WM_LBUTTONDOWN, &View_cld::on_left_down);
    add_message(WM_LBUTTONUP, &View_cld::on_left_up);
    add_message(WM_LBUTTONDBLCLK, &View_cld::on_double_click);
    add_message(WM_RBUTTONDOWN, &View_cld::on_right_down);
    add_message(WM_RBUTTONUP, &View_cld::on_right_up);
}

View_cld::~View_cld() = default;

// The window starts at default placement; the owner positions it later.
bool View_cld::create(Bcl_wnd* owner, Cld_painter* painter, bool scrolls_horz, bool scrolls_vert)
{
    owner_ = owner;
    painter_ = painter;
    scrolls_horz_ = scrolls_horz;
    scrolls_vert_ = scrolls_vert;
    // One registration per class and process; a failure is reported once.
    static std::map<std::string, bool> registered;
    // operator[] inserts false on a first lookup, so each class name is registered by the first
    // pane of its kind only, however many tables are opened.
    if (!registered[class_name_.c_str()]) {
        registered[class_name_.c_str()] = true;
        register_class(class_name_, owner->get_hinstance(), double_clicks_);
    }
    hinstance_ = owner->get_hinstance();
    return Bcl_wnd::create(owner, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

// The canvas is sized to the full-screen area. Both scroll positions start at 0, and the ranges
// are set at once from the painter. The corner pane gets no on_pane_created call, just as the
// mouse handlers give it no tooltip.
void View_cld::on_create(WPARAM, LPARAM)
{
    canvas_.create(this, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
    horz_.init(this, 0, line_step, SB_HORZ);
    vert_.init(this, 0, line_step, SB_VERT);
    update_scroll_range();
    if (kind_ != Pane::left_up) {
        painter_->on_pane_created(kind_, *this, &tip_);
    }
}

// This only renders into the canvas; the screen changes when on_paint next copies it. The switch
// has no default, so an unlisted kind draws nothing.
void View_cld::draw()
{
    switch (kind_) {
    case Pane::left_up:
        painter_->paint_left_up(*this, canvas_);
        break;
    case Pane::right_up:
        painter_->paint_right_up(*this, canvas_);
        break;
    case Pane::left_down:
        painter_->paint_left_down(*this, canvas_);
        break;
    case Pane::right_down:
        painter_->paint_right_down(*this, canvas_);
        break;
    }
}

// A pane that does not scroll in a direction gets range 0 there. The ranges follow the painter's
// extents for this canvas, so call this again after the content changes.
void View_cld::update_scroll_range()
{
    horz_.set_range(scrolls_horz_ ? painter_->get_width(canvas_) : 0);
    vert_.set_range(scrolls_vert_ ? painter_->get_height(canvas_) : 0);
}

void View_cld::invalidate_owner() const
{
    // The panes are the owner's children: each repaints at its new origin.
    RedrawWindow(owner_->get_hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void View_cld::sync_pages()
{
    // A scroll bar that comes or goes changes the client area too.
    horz_.set_page(get_client_width());
    vert_.set_page(get_client_height());
}

// The pages are synced first, so that page codes such as SB_PAGEDOWN step by the current client
// size. The owner is invalidated afterwards, because the heading panes take their origins from
// this position.
void View_cld::scroll_horz(int code)
{
    sync_pages();
    horz_.scroll(code);
    invalidate_owner();
}

void View_cld::scroll_vert(int code)
{
    sync_pages();
    vert_.scroll(code);
    invalidate_owner();
}

// This moves the position only; it does not repaint. The caller is responsible for the redraw.
void View_cld::set_horz_pos(int pos)
{
    horz_.set_pos(pos);
}

void View_cld::set_vert_pos(int pos)
{
    vert_.set_pos(pos);
}

// The column side picks the x origin and the row side picks the y origin. The canvas is copied at
// the negated origin: an origin of (120, 0) puts canvas column 120 at the pane's left edge.
void View_cld::on_paint(WPARAM, LPARAM)
{
    bool left = kind_ == Pane::left_up || kind_ == Pane::left_down;
    bool upper = kind_ == Pane::left_up || kind_ == Pane::right_up;
    int x = left ? painter_->get_left_x(canvas_) : painter_->get_right_x(canvas_);
    int y = upper ? painter_->get_upper_y(canvas_) : painter_->get_lower_y(canvas_);
    canvas_.paint_at(-x, -y);
}

// A WM_SIZE lParam holds the new client width in its low word and the height in its high word;
// these become the pages.
void View_cld::on_size(WPARAM, LPARAM lParam)
{
    horz_.set_page(LOWORD(lParam));
    vert_.set_page(HIWORD(lParam));
}

// The scroll code is the low word of wParam; the high word is not used here.
void View_cld::on_hscroll(WPARAM wParam, LPARAM)
{
    scroll_horz(LOWORD(wParam));
}

void View_cld::on_vscroll(WPARAM wParam, LPARAM)
{
    scroll_vert(LOWORD(wParam));
}

// The coordinates stay in this pane's client space; they are not mapped to the owner.
void View_cld::forward(UINT message, WPARAM wParam, LPARAM lParam)
{
    owner_->send_message(message, wParam, lParam);
}

// A drag gets every move with signed coordinates and is handled before the other checks. The
// column headings hide their tooltip during a drag.
void View_cld::on_mouse_move(WPARAM, LPARAM lParam)
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (painter_->is_dragging()) {
        if (kind_ == Pane::right_up) {
            painter_->hide_tooltip(kind_, &tip_);
        }
        painter_->on_mouse_move(kind_, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return;
    }
    // The corner pane never shows a tooltip, and no pane shows one while the painter is inactive.
    if (kind_ == Pane::left_up || !painter_->is_active()) {
        return;
    }
    int x = x_of(lParam);
    int y = y_of(lParam);
    // Outside the column headings, a point at or beyond the client width or height is ignored.
    if (kind_ != Pane::right_up && (x >= get_client_width() || y >= get_client_height())) {
        return;
    }
    painter_->show_tooltip(kind_, *this, canvas_, x, y, &tip_);
    // Leave tracking is requested after each show, so WM_MOUSELEAVE arrives to hide the tooltip.
    track_mouse_leave(*this);
}

void View_cld::on_mouse_leave(WPARAM, LPARAM)
{
    if (kind_ != Pane::left_up) {
        painter_->hide_tooltip(kind_, &tip_);
    }
}

// The painter handles the press first, with the Ctrl state taken from MK_CONTROL; only then does
// the owner receive the same message.
void View_cld::on_left_down(WPARAM wParam, LPARAM lParam)
{
    if (kind_ == Pane::left_down) {
        painter_->hide_tooltip(kind_, &tip_);
    }
    painter_->on_button_down(kind_, canvas_, (wParam & MK_CONTROL) != 0, x_of(lParam), y_of(lParam));
    forward(WM_LBUTTONDOWN, wParam, lParam);
}

void View_cld::on_left_up(WPARAM wParam, LPARAM lParam)
{
    painter_->on_button_up(kind_, canvas_, (wParam & MK_CONTROL) != 0, x_of(lParam), y_of(lParam));
    forward(WM_LBUTTONUP, wParam, lParam);
}

// Unlike single clicks, a double click is not forwarded to the owner.
void View_cld::on_double_click(WPARAM, LPARAM lParam)
{
    painter_->on_double_click(kind_, canvas_, x_of(lParam), y_of(lParam));
}

// A right press cancels any drag in progress, in every pane.
void View_cld::on_right_down(WPARAM, LPARAM)
{
    painter_->cancel_drag();
}

void View_cld::on_right_up(WPARAM, LPARAM lParam)
{
    // Only the lower panes react to the right button's release.
    if (kind_ == Pane::left_down || kind_ == Pane::right_down) {
        painter_->on_right_button_up(kind_, *this, canvas_, x_of(lParam), y_of(lParam));
    }
}

View_cld_left_up::View_cld_left_up() : View_cld(Pane::left_up, "ViewCldLeftUp", false)
{
    add_command(condition_button_id, &View_cld_left_up::on_condition);
}

void View_cld_left_up::on_create(WPARAM wParam, LPARAM lParam)
{
    View_cld::on_create(wParam, lParam);
    // The button exists only when the painter offers one. It sits 5 pixels in and is 100 by 40
    // pixels.
    if (painter_->has_condition_button()) {
        condition_button_.set_kind(Bcl_button::push);
        condition_button_.set_title("条件変更");
        condition_button_.create(this, condition_button_id, 5, 5, 100, 40);
    }
}

void View_cld_left_up::on_condition(WPARAM, LPARAM)
{
    painter_->change_condition();
}

View_cld_right_up::View_cld_right_up() : View_cld(Pane::right_up, "ViewCldRightUp", false) {}

View_cld_left_down::View_cld_left_down() : View_cld(Pane::left_down, "ViewCldLeftDown", true)
{
    // The command comes from the row headings' pop-up, which popup opens.
    add_command(ID_TABLE_TEAM_RECORD, &View_cld_left_down::on_team_record);
}

void View_cld_left_down::popup(int x, int y)
{
    painter_->show_popup(kind_, *this, canvas_, x, y);
}

void View_cld_left_down::on_team_record(WPARAM, LPARAM)
{
    painter_->on_team_record(canvas_);
}

View_cld_right_down::View_cld_right_down() : View_cld(Pane::right_down, "ViewCldRightDown", true)
{
    add_command(ID_TABLE_GAME_DETAIL, &View_cld_right_down::on_game_detail);
    add_command(ID_TABLE_VS_TEAM_RECORD, &View_cld_right_down::on_vs_team_record);
    add_command(ID_TABLE_DELETE_GAME, &View_cld_right_down::on_delete_game);
    add_command(update_button_id, &View_cld_right_down::on_update);
}

// The button is made hidden at the top-left; it becomes visible only through show_update_button.
void View_cld_right_down::on_create(WPARAM wParam, LPARAM lParam)
{
    View_cld::on_create(wParam, lParam);
    update_button_.set_kind(Bcl_button::push);
    update_button_.set_title("更新");
    update_button_.create(this, update_button_id, 0, 0, 100, 40);
    update_button_.hide();
}

void View_cld_right_down::show_update_button()
{
    update_button_.show();
}

void View_cld_right_down::hide_update_button()
{
    update_button_.hide();
}

void View_cld_right_down::on_update(WPARAM, LPARAM)
{
    // The table's forecast alone; only a run whose work is all done hands
    // its results over, a cancelled one leaves the table stale.
    std::unique_ptr<Task> task = painter_->create_task();
    // A painter with no forecast returns null, and nothing is shown.
    if (!task) {
        return;
    }
    Dlg_progress progress(this);
    progress.add_task(task.get());
    int code = progress.do_modal();
    // The task is waited for whichever way the dialog closed. This happens before on_complete or
    // the task's destruction at scope end.
    task->wait();
    if (code == IDOK) {
        task->on_complete();
    }
}

void View_cld_right_down::on_game_detail(WPARAM, LPARAM)
{
    painter_->on_game_detail(canvas_);
}

void View_cld_right_down::on_vs_team_record(WPARAM, LPARAM)
{
    painter_->on_vs_team_record(canvas_);
}

void View_cld_right_down::on_delete_game(WPARAM, LPARAM)
{
    painter_->on_delete_game(canvas_);
}
