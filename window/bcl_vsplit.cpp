/*
 * Registers its window class once for all splitters, then lays out two panes around a bar that is
 * bar_height rows high at position_. on_size moves the bar up so that the lower pane keeps
 * lower_reserve rows, remembering where it was. The mouse handlers drag the bar while the mouse is
 * captured. Every change ends in place_panes, which gives both panes the full client width.
 */
#include "window/bcl_vsplit.h"

namespace {

// The lower pane keeps at least this many rows below the bar's top.
constexpr int lower_reserve = 14;

// Set only after a successful registration, so a failed attempt is tried again by the next create.
bool vsplit_registered = false;

}  // namespace

Bcl_vsplit::Bcl_vsplit()
{
    class_name_ = "VSPLITTER";
    style_ = WS_CHILD | WS_CLIPCHILDREN;
    title_ = "";
    set_background(COLOR_BTNFACE + 1);
    add_message(WM_SIZE, &Bcl_vsplit::on_size);
    add_message(WM_MOUSEMOVE, &Bcl_vsplit::on_mouse_move);
    add_message(WM_LBUTTONDOWN, &Bcl_vsplit::on_lbutton_down);
    add_message(WM_LBUTTONUP, &Bcl_vsplit::on_lbutton_up);
    add_message(WM_NOTIFY, &Bcl_vsplit::on_notify);
}

Bcl_vsplit::~Bcl_vsplit() = default;

bool Bcl_vsplit::create(Bcl_wnd* parent, int control_id, int x, int y, int width, int height)
{
    if (!vsplit_registered) {
        // A second registration of the same class name would fail, which is why the flag guards
        // this call.
        if (!register_class("VSPLITTER", parent ? parent->get_hinstance() : nullptr, false)) {
            return false;
        }
        vsplit_registered = true;
    }
    return Bcl_ctrl::create(parent, control_id, x, y, width, height);
}

void Bcl_vsplit::set_panes(Bcl_wnd* upper, Bcl_wnd* lower, int position)
{
    upper_pane_ = upper;
    lower_pane_ = lower;
    position_ = position;
}

void Bcl_vsplit::place_panes()
{
    int w = get_client_width(), h = get_client_height();
    if (upper_pane_) {
        upper_pane_->move(0, 0, w, position_);
    }
    if (lower_pane_) {
        // With a client height of 500 and position 300, the lower pane starts at 304 and is 196
        // rows high.
        lower_pane_->move(0, position_ + bar_height, w, h - position_ - bar_height);
    }
}

void Bcl_vsplit::on_size(WPARAM, LPARAM lParam)
{
    int h = HIWORD(lParam);
    // A window too short for the reserve puts the bar at the top, keeping the first remembered
    // position over repeated shrinks.
    if (h <= lower_reserve) {
        if (!collapsed_) {
            collapsed_ = true;
            saved_position_ = position_;
        }
        position_ = 0;
    } else {
        // With a height of 200, largest is 186, so a bar at 300 moves to 186 and 300 is
        // remembered.
        int largest = h - lower_reserve;
        if (largest < position_) {
            if (!collapsed_) {
                collapsed_ = true;
                saved_position_ = position_;
            }
            position_ = largest;
        } else if (collapsed_) {
            // While collapsed the bar follows the growing window down. At a height of 250 it is at
            // 236; at 315, largest is 301, which passes 300, so the bar returns to 300 and stops
            // following.
            position_ = largest;
            if (largest > saved_position_) {
                position_ = saved_position_;
                collapsed_ = false;
            }
        }
    }
    place_panes();
}

void Bcl_vsplit::on_lbutton_down(WPARAM, LPARAM lParam)
{
    int x = LOWORD(lParam), y = HIWORD(lParam);
    if (!on_bar(y)) {
        return;
    }
    dragging_ = true;
    collapsed_ = false;  // the remembered position is given up
    drag_start_x_ = x;
    drag_start_y_ = y;
    SetCursor(LoadCursorA(nullptr, IDC_SIZENS));
    set_capture();
}

void Bcl_vsplit::on_mouse_move(WPARAM, LPARAM lParam)
{
    // Unsigned: a pointer above the window during a drag is far below it.
    int x = LOWORD(lParam), y = HIWORD(lParam);
    if (!dragging_) {
        SetCursor(LoadCursorA(nullptr, on_bar(y) ? IDC_SIZENS : IDC_ARROW));
        return;
    }
    // Each move adds the distance since the last accepted point. From 300 with start y 302, a
    // pointer at 310 gives 308.
    int moved = position_ + (y - drag_start_y_);
    // A move that would put the bar within 10 rows of the top, or inside the lower reserve, is
    // ignored. The start point is kept, so the next move is measured from the last accepted point.
    if (10 < moved && moved < get_client_height() - lower_reserve) {
        position_ = moved;
        drag_start_x_ = x;
        drag_start_y_ = y;
        place_panes();
    }
}

void Bcl_vsplit::on_lbutton_up(WPARAM, LPARAM)
{
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    // Capture was taken at the button press; releasing it lets other windows get the mouse again.
    release_capture();
}

void Bcl_vsplit::on_notify(WPARAM wParam, LPARAM lParam)
{
    // The owner handles its panes' notifications as if it were their parent.
    SendMessageA(GetParent(hwnd_), WM_NOTIFY, wParam, lParam);
}
