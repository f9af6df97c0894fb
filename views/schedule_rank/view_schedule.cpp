/*
 * A schedule table window: a header control on top whose items carry the column widths, and one
 * View_schedule_cld pane filling the rest. Output, printing and sameness checks pass through to
 * the pane's painter together with the pane's line height. Header drags feed widths back into the
 * pane: live while tracking, then a full rebuild of canvas, range and header position when
 * tracking ends or a divider is double-clicked. Data changes arrive through update, which rebuilds
 * the painter's list and closes the table once its group is gone or no game is left.
 */
#include "views/schedule_rank/view_schedule.h"

#include <algorithm>

#include "resources/resource.h"
#include "standings/task.h"

Bcl_mdichild* Create_view_schedule::create(Bcl_mdi* frame)
{
    auto* tables = dynamic_cast<View_frame*>(frame);
    return tables ? new View_schedule(*tables, group_, stage_, order_) : nullptr;
}

// Members are built in declaration order: columns_ wraps header_, and pane_ builds its painter
// from columns_, so that order must hold. A null group means all groups, which adds the third
// leading column.
View_schedule::View_schedule(View_frame& frame, const Group* group, const Disp_stage& stage, int order)
    : View(frame), columns_(header_, group == nullptr), pane_(*this, *this, group, stage, order)
{
    add_message(WM_SIZE, &View_schedule::on_size);
    add_message(WM_NOTIFY, &View_schedule::on_header_notify);
    add_message(WM_MDIACTIVATE, &View_schedule::on_mdi_activate);
    add_message(WM_SETFOCUS, &View_schedule::on_set_focus);
}

View_schedule::~View_schedule()
{
    stop_observing();
}

std::unique_ptr<Task> View_schedule::create_task()
{
    // The schedule table has no task; has_task agrees.
    return nullptr;
}

bool View_schedule::create_window()
{
    return Bcl_mdichild::create(
        "MDIChildWnd", pane_.get_painter().make_title(), CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

void View_schedule::on_create(WPARAM, LPARAM)
{
    set_icon(IDI_VIEW_SCHEDULE);
    // No button style: the empty items only carry widths.
    header_.set_style(WS_CHILD | WS_VISIBLE);
    // The header is created before the pane because the pane's creation adds the header items; one
    // layout at the current client size follows.
    header_.create(this, header_id, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    pane_.create(this);
    RECT r = get_client_rect();
    on_size(0, MAKELPARAM(r.right, r.bottom));
    pane_.set_focus();
    // Observing starts last, once both windows exist; the destructor stops it.
    start_observing();
}

void View_schedule::write_file(const Bcl_str& path, const Print_info& choices)
{
    pane_.get_painter().write_file(path, choices, pane_.get_line_height());
}

Output_scope View_schedule::get_output_scope()
{
    return pane_.get_painter().get_output_scope();
}

int View_schedule::get_print_page_count(Bcl_printer& printer, const Print_info& choices)
{
    // On paper, screen widths are scaled by the ratio of half-width characters at the printer font
    // and at this line height.
    return pane_.get_painter().get_print_page_count(printer, choices, pane_.get_line_height());
}

void View_schedule::print_page(Bcl_printer& printer, const Print_info& choices, int page)
{
    pane_.get_painter().print_page(printer, choices, page, pane_.get_line_height());
}

bool View_schedule::is_same_view(const Group* group, const Disp_stage& stage, int order) const
{
    return pane_.get_painter().is_same_view(group, stage, order);
}

void View_schedule::update(bool)
{
    Cld_painter_schedule& painter = pane_.get_painter();
    // A group that no longer exists closes the table before the painter rebuilds from it; the game
    // count is checked only after the rebuild.
    if (!has_group(painter.get_group())) {
        close_view();
        return;
    }
    painter.rebuild();
    if (painter.get_game_count() == 0) {
        close_view();
        return;
    }
    pane_.refresh();
    set_text(painter.make_title());
}

void View_schedule::place_header()
{
    if (!header_.get_hwnd()) {
        return;
    }
    int x = pane_.get_horz_pos();
    // Example: scrolled 120 pixels into a client 800 wide, the header goes to x -120 with width
    // 920, so its right end still meets the client's right edge.
    header_.move(-x, 0, get_client_width() + x, header_.get_window_height());
}

void View_schedule::on_size(WPARAM, LPARAM lParam)
{
    if (!pane_.get_hwnd()) {
        return;
    }
    int width = LOWORD(lParam);
    int height = HIWORD(lParam);
    // The header's layout takes the scroll position, and the pane fills the rest below it, never
    // with a negative height.
    header_.layout(width, height, pane_.get_horz_pos());
    int top = header_.get_window_height();
    pane_.move(0, top, width, std::max(height - top, 0));
}

void View_schedule::columns_changed()
{
    // The canvas is resized and redrawn for the new total width first; the horizontal range and
    // the header's place follow it.
    pane_.rebuild_canvas();
    pane_.update_horz_range();
    place_header();
    pane_.invalidate(false);
}

void View_schedule::on_header_notify(WPARAM wParam, LPARAM lParam)
{
    // Only notifications from this table's own header are handled, and only for existing items.
    if (static_cast<int>(wParam) != header_id) {
        return;
    }
    auto* n = reinterpret_cast<NMHEADERA*>(lParam);
    int item = n->iItem;
    if (item < 0 || item >= header_.get_item_count()) {
        return;
    }
    switch (n->hdr.code) {
    case HDN_TRACKA:
        // While dragging, the width is stored and only the visible rows repaint; the canvas size
        // and scroll range wait for the end of the drag.
        header_.set_stored_width(item, std::max(n->pitem->cxy, 0));
        pane_.repaint_visible();
        break;
    case HDN_ENDTRACKA:
        header_.set_stored_width(item, std::max(n->pitem->cxy, 0));
        columns_changed();
        break;
    case HDN_DIVIDERDBLCLICKA:
        // A double click on a divider sets that item to the fit width of its column's content.
        header_.set_width(item, pane_.get_fit_width(item));
        columns_changed();
        break;
    default:
        break;
    }
}

void View_schedule::on_mdi_activate(WPARAM, LPARAM lParam)
{
    HWND activated = reinterpret_cast<HWND>(lParam);
    // active_ gates the pane's tooltips through is_active.
    active_ = activated == hwnd_;
    if (!active_) {
        // Tips show only while the table is the active one.
        pane_.get_tooltip().hide_tip();
    }
    // The frame's menu follows whichever view is now activated.
    get_frame().update_menu(find_view(activated));
}

void View_schedule::on_set_focus(WPARAM, LPARAM)
{
    if (pane_.get_hwnd()) {
        pane_.set_focus();
    }
}
