/*
 * Runs the chart window in the splitter's lower pane: a four-pane grid drawn by its painter, with
 * size, click and key messages passed on to it. set_axis must come before rebuild or layout,
 * because both read the axis. The owning view calls rebuild after a change of the data, and
 * refresh_chart after a change to a check box or a colour.
 */
#include "views/transition/view_transition_cld.h"

#include "app/output/print_layout.h"
#include "views/transition/transition_horz_axis.h"
#include "views/transition/view_transition.h"

View_transition_cld::View_transition_cld(View_transition& owner) : owner_(owner), panes_(0), painter_(*this)
{
    class_name_ = "ViewTransitionCld";
    style_ = WS_CHILD | WS_VISIBLE;
    ex_style_ = WS_EX_CLIENTEDGE;
    add_message(WM_SIZE, &View_transition_cld::on_size);
    add_message(WM_LBUTTONDOWN, &View_transition_cld::on_left_down);
    add_message(WM_KEYDOWN, &View_transition_cld::on_key_down);
}

bool View_transition_cld::create(Bcl_wnd* splitter)
{
    // The class is registered once per process; a failed registration is tried again on the next
    // create.
    static bool registered = false;
    if (!registered) {
        registered = register_class(class_name_, owner_.get_hinstance(), false);
    }
    hinstance_ = owner_.get_hinstance();
    return Bcl_wnd::create(splitter, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

void View_transition_cld::on_create(WPARAM, LPARAM)
{
    using Scroll = Grid_panes::Scroll;
    panes_.create(this, &painter_, {Scroll::fixed, Scroll::down, Scroll::fixed, Scroll::across});
}

void View_transition_cld::set_axis(Transition_horz_axis* axis)
{
    axis_ = axis;
    painter_.set_axis(axis);
}

void View_transition_cld::rebuild()
{
    // The series come first, then the scroll ranges, then the panes are placed in the current
    // client size.
    painter_.compute();
    panes_.update_scroll_range();
    layout(get_client_width(), get_client_height());
}

void View_transition_cld::layout(int width, int height)
{
    const int h = panes_.get_line_height();
    // The left column is six half line heights wide, and the upper panes leave room for the
    // header. With a line height of 16, two header lines and a height of 400, the upper panes get
    // 368.
    panes_.place(width, height, half_width(h) * 6, height - h * axis_->get_header_line_count());
}

void View_transition_cld::refresh_right()
{
    panes_.get_pane(Pane::right_up).draw();
    panes_.get_pane(Pane::right_down).draw();
    panes_.invalidate();
}

void View_transition_cld::refresh_upper()
{
    panes_.get_pane(Pane::left_up).draw();
    panes_.get_pane(Pane::right_up).draw();
    panes_.invalidate();
}

void View_transition_cld::refresh_chart()
{
    panes_.get_pane(Pane::right_up).draw();
    panes_.invalidate();
}

int View_transition_cld::get_chart_height() const
{
    return panes_.get_pane(Pane::right_up).get_client_height();
}

bool View_transition_cld::is_active() const
{
    return owner_.is_active();
}

void View_transition_cld::hide_tip()
{
    painter_.hide_tooltip(Pane::right_up, &panes_.get_pane(Pane::right_up).get_tooltip());
}

void View_transition_cld::write_file(const Bcl_str& path, const Print_info& choices)
{
    axis_->write_file(panes_.get_pane(Pane::right_up), path, choices);
}

void View_transition_cld::on_size(WPARAM, LPARAM lParam)
{
    // Sizes that arrive while the panes have no window yet are ignored.
    if (panes_.get_pane(Pane::left_up).get_hwnd()) {
        layout(LOWORD(lParam), HIWORD(lParam));
    }
}

void View_transition_cld::on_left_down(WPARAM, LPARAM)
{
    owner_.set_focus_pane(this);
}

void View_transition_cld::on_key_down(WPARAM wParam, LPARAM)
{
    if (wParam == VK_TAB) {
        // A negative GetKeyState value means Shift is held: Shift+Tab moves the focus back, Tab
        // moves it forward, and other keys go to the panes.
        if (GetKeyState(VK_SHIFT) < 0) {
            owner_.focus_prev_pane(this);
        } else {
            owner_.focus_next_pane(this);
        }
        return;
    }
    panes_.on_key_down(static_cast<int>(wParam));
}
