/*
 * Draws a Record_summary into an off-screen canvas and lets the user scroll it with the scroll
 * bars, keys and a left-button drag. recompute is the only path that asks the derived pane's
 * compute for new figures. Every other event calls redraw, which draws the held summary offset by
 * the scroll positions and resets the scroll ranges from its size. Layout is in units of the line
 * height and of half_width of it, so the figures line up under the heading line.
 */
#include "views/record/view_record_cld.h"

#include <set>
#include <string>

#include "app/output/print_layout.h"
#include "app/table/view.h"

namespace {

// Texts of the user's (names, notes, reasons) are drawn as they stand; the
// program's own have no "&" to read.
constexpr UINT as_is = DT_NOPREFIX | DT_NOCLIP;
constexpr UINT own = DT_NOCLIP;

// Where each figure starts after the label column, in half units, so that
// it ends under the last character of its heading.
constexpr int figure_at[Record_summary::figure_count] = {2, 7, 12, 17, 22, 27, 32, 38, 43, 52};
// The summary's width after the label column, in half units.
constexpr int figures_width = 57;

}  // namespace

View_record_cld::View_record_cld(View& owner, const char* class_name) : owner_(owner)
{
    class_name_ = class_name;
    style_ = WS_CHILD | WS_VISIBLE;
    ex_style_ = WS_EX_CLIENTEDGE;
    add_message(WM_PAINT, &View_record_cld::on_paint);
    add_message(WM_SIZE, &View_record_cld::on_size);
    add_message(WM_MOUSEMOVE, &View_record_cld::on_mouse_move);
    add_message(WM_LBUTTONDOWN, &View_record_cld::on_left_down);
    add_message(WM_LBUTTONUP, &View_record_cld::on_left_up);
    add_message(WM_RBUTTONDOWN, &View_record_cld::on_right_down);
    add_message(WM_KEYDOWN, &View_record_cld::on_key_down);
    add_message(WM_HSCROLL, &View_record_cld::on_hscroll);
    add_message(WM_VSCROLL, &View_record_cld::on_vscroll);
}

View_record_cld::~View_record_cld() = default;

bool View_record_cld::create(Bcl_wnd* parent)
{
    // The class is registered once per class name for the process; later panes with the same name
    // reuse it.
    static std::set<std::string> registered;
    if (registered.insert(class_name_.c_str()).second) {
        register_class(class_name_, parent->get_hinstance(), false);
    }
    hinstance_ = parent->get_hinstance();
    return Bcl_wnd::create(parent, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

void View_record_cld::on_create(WPARAM, LPARAM)
{
    // The canvas is made as large as the full screen once, so resizing the pane never recreates
    // it.
    canvas_.create(this, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
    horz_.init(this, 0, line_step, SB_HORZ);
    vert_.init(this, 0, line_step, SB_VERT);
    // The first summary is computed here, after the canvas and the bars exist, since redraw draws
    // into the canvas and sets the bars' ranges.
    recompute();
}

void View_record_cld::recompute()
{
    summary_ = compute();
    redraw();
}

int View_record_cld::get_content_width() const
{
    int half = half_width(get_line_height());
    // Two half units pad the label column. A label width of 4 and a half unit of 7 pixels give (57
    // + 4 + 2) × 7 = 441.
    return (figures_width + summary_.label_width() + 2) * half;
}

int View_record_cld::get_content_height() const
{
    int h = get_line_height();
    // Without ranks, as in the head-to-head summary, there are five lines: the title, the heading
    // and the three rows.
    if (!summary_.has_rank) {
        return 5 * h;
    }
    int lines = static_cast<int>(summary_.note_lines.size()) + summary_.adjustment_line_count();
    // The seven extra lines are the title, the heading, the three rows, the blank line and the
    // rank line.
    return (lines + 7) * h;
}

void View_record_cld::redraw()
{
    // Before the window exists there is nothing to draw into; on_create calls recompute once it
    // does.
    if (!hwnd_) {
        return;
    }
    canvas_.clear();
    const int h = get_line_height();
    const int half = half_width(h);
    const int hx = horz_.get_pos();
    const int vy = vert_.get_pos();
    // Positions are given in content coordinates; subtracting the scroll positions moves the whole
    // drawing as one.
    auto text = [&](int x, int y, const Bcl_str& s, UINT format) { canvas_.draw_text(x - hx, y - vy, s, 0, format); };

    text(0, 0, summary_.title, as_is);
    const int n = static_cast<int>(summary_.note_lines.size());
    for (int i = 0; i < n; ++i) {
        text(2 * half, (i + 1) * h, summary_.note_lines[static_cast<std::size_t>(i)], as_is);
    }
    // The figures start after the label column plus two half units, the same offset that
    // get_content_width counts.
    const int label = (summary_.label_width() + 2) * half;
    const int top = (n + 1) * h;
    text(label, top, Record_summary::heading_line, own);
    for (int r = 0; r < 3; ++r) {
        const Record_row& row = summary_.rows[r];
        int y = top + (r + 1) * h;
        // The home and away labels come from the settings and are drawn as they stand; the total's
        // label is the program's own.
        text(0, y, row.label, r < 2 ? as_is : own);
        for (int k = 0; k < Record_summary::figure_count; ++k) {
            text(label + figure_at[k] * half, y, row.figure(k), own);
        }
    }
    if (summary_.has_rank) {
        // The adjustments start right below the total row, at line n + 5.
        int y = top + 4 * h;
        if (!summary_.adjustments.empty()) {
            text(0, y, "※勝点増減", own);
            for (const Inc_dec_win_pt& a : summary_.adjustments) {
                y += h;
                text(0, y, Record_summary::adjustment_text(a, true), as_is);
            }
        }
        int lines = n + summary_.adjustment_line_count();
        text(0, (lines + 6) * h, summary_.rank_line(), own);
    }
    // The ranges are set after every draw so they follow a summary that grew or shrank at
    // recompute.
    horz_.set_range(get_content_width());
    vert_.set_range(get_content_height());
}

void View_record_cld::on_paint(WPARAM, LPARAM)
{
    canvas_.paint();
}

void View_record_cld::on_size(WPARAM, LPARAM lParam)
{
    // WM_SIZE carries the client width and height, which become the page sizes of the two bars.
    horz_.set_page(LOWORD(lParam));
    vert_.set_page(HIWORD(lParam));
    redraw();
}

void View_record_cld::on_mouse_move(WPARAM, LPARAM lParam)
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (!dragging_) {
        return;
    }
    // The coordinates go through short so that a pointer captured beyond the top or left edge
    // gives negative values.
    int x = static_cast<short>(LOWORD(lParam));
    int y = static_cast<short>(HIWORD(lParam));
    // Dragging moves the content against the pointer: pressed at y = 100 with position 20, a
    // pointer at y = 70 sets the position to 50.
    horz_.set_pos(horz_at_drag_ + drag_x_ - x);
    vert_.set_pos(vert_at_drag_ + drag_y_ - y);
    redraw();
}

void View_record_cld::on_left_down(WPARAM, LPARAM lParam)
{
    owner_.set_focus_pane(this);
    dragging_ = true;
    drag_x_ = static_cast<short>(LOWORD(lParam));
    drag_y_ = static_cast<short>(HIWORD(lParam));
    horz_at_drag_ = horz_.get_pos();
    vert_at_drag_ = vert_.get_pos();
    // Capture keeps mouse moves arriving when the pointer leaves the pane during a drag.
    set_capture();
}

void View_record_cld::on_left_up(WPARAM, LPARAM)
{
    release_capture();
    dragging_ = false;
}

void View_record_cld::on_right_down(WPARAM, LPARAM)
{
    dragging_ = false;
}

void View_record_cld::on_key_down(WPARAM wParam, LPARAM)
{
    switch (wParam) {
    case VK_TAB:
        // A negative GetKeyState result means Shift is down, so Shift+Tab moves the focus
        // backward.
        if (GetKeyState(VK_SHIFT) < 0) {
            owner_.focus_prev_pane(this);
        } else {
            owner_.focus_next_pane(this);
        }
        break;
    case VK_ESCAPE:
        dragging_ = false;
        break;
    // Space pages down, just like Page Down.
    case VK_SPACE:
    case VK_NEXT:
        scroll(vert_, SB_PAGEDOWN);
        break;
    case VK_PRIOR:
        scroll(vert_, SB_PAGEUP);
        break;
    case VK_LEFT:
        scroll(horz_, SB_LINELEFT);
        break;
    case VK_RIGHT:
        scroll(horz_, SB_LINERIGHT);
        break;
    case VK_UP:
        scroll(vert_, SB_LINEUP);
        break;
    case VK_DOWN:
        scroll(vert_, SB_LINEDOWN);
        break;
    default:
        break;
    }
}

void View_record_cld::scroll(Bcl_scrollinfo& bar, int code)
{
    bar.scroll(code);
    redraw();
}

void View_record_cld::on_hscroll(WPARAM wParam, LPARAM)
{
    // The low word of wParam is the scroll code, which bar.scroll interprets.
    scroll(horz_, LOWORD(wParam));
}

void View_record_cld::on_vscroll(WPARAM wParam, LPARAM)
{
    scroll(vert_, LOWORD(wParam));
}
