/*
 * Lays out and drives the four panes of a grid table, with an optional header above them whose
 * items carry the fixed columns' widths. create gives each pane the painter and its scroll
 * directions, and picks the panes the keyboard scrolls. layout places the panes from the header's
 * widths and the heading lines. The refresh calls draw panes into their canvases and then
 * invalidate all four. set_active records whether the table is active and hides the tooltips when
 * it is not.
 */
#include "app/table/grid_panes.h"

#include <algorithm>

#include "app/table/cld_painter.h"
#include "window/bcl_mover.h"

Grid_panes::Grid_panes(int header_id)
    : panes_{&corner_, &column_, &row_, &body_}, horz_(&body_), vert_(&body_), header_id_(header_id)
{
    // No button style: the header's items only carry widths.
    header_.set_style(WS_CHILD | WS_VISIBLE);
}

void Grid_panes::create(Bcl_wnd* owner, Cld_painter* painter, const Scrolls& scrolls)
{
    owner_ = owner;
    painter_ = painter;
    if (header_id_ != 0) {
        header_.create(owner, header_id_, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    }
    // The body's positions are the table's when it scrolls that way, else
    // those of the first pane that does.
    auto scrolling = [&](int way) {
        // The body is tried first, then the other panes in order. When only the row headings
        // scroll down, the vertical keys scroll that pane; when no pane scrolls that way, the body
        // is used.
        for (int kind : {3, 0, 1, 2}) {
            if (scrolls[kind] & way) {
                return panes_[kind];
            }
        }
        return panes_[3];
    };
    horz_ = scrolling(across);
    vert_ = scrolling(down);
    for (int kind = 0; kind < 4; ++kind) {
        panes_[kind]->create(owner, painter, (scrolls[kind] & across) != 0, (scrolls[kind] & down) != 0);
    }
}

void Grid_panes::update_scroll_range()
{
    for (View_cld* pane : panes_) {
        pane->update_scroll_range();
    }
}

int Grid_panes::get_fixed_width(int item) const
{
    // An item the header lacks, as in a table with no header, counts as 0, and so does a negative
    // width.
    return item < header_.get_item_count() ? std::max(header_.get_width(item), 0) : 0;
}

void Grid_panes::layout(int width, int height, int upper_lines)
{
    place(width, height, get_fixed_width(0) + get_fixed_width(1), get_line_height() * upper_lines);
}

void Grid_panes::place(int width, int height, int left, int upper)
{
    int top = 0;
    if (header_id_ != 0) {
        header_.layout(width, height, 0);
        top = header_.get_window_height();
    }
    // A window narrower than the fixed columns, or lower than the headings,
    // leaves the other panes empty rather than of a negative size.
    upper = std::max(upper, 0);
    int right = std::max(width - left, 0);
    int lower = std::max(height - top - upper, 0);
    {
        Bcl_mover mover;
        mover.add(corner_, 0, top, left, upper);
        mover.add(column_, left, top, right, upper);
        mover.add(row_, 0, top + upper, left, lower);
        mover.add(body_, left, top + upper, right, lower);
    }
    refresh_all();
}

void Grid_panes::refresh_all()
{
    for (View_cld* pane : panes_) {
        pane->draw();
    }
    // Each refresh invalidates all four panes, even when only some were drawn again.
    invalidate();
}

void Grid_panes::refresh_right()
{
    column_.draw();
    body_.draw();
    invalidate();
}

void Grid_panes::refresh_lower()
{
    row_.draw();
    body_.draw();
    invalidate();
}

void Grid_panes::invalidate() const
{
    for (View_cld* pane : panes_) {
        pane->invalidate(false);
    }
}

void Grid_panes::set_active(bool on)
{
    active_ = on;
    if (on || !painter_) {
        return;
    }
    // The corner is left out because it is the one pane that never gets on_pane_created, and so it
    // has no tooltip from the painter.
    for (Pane kind : {Pane::right_up, Pane::left_down, Pane::right_down}) {
        painter_->hide_tooltip(kind, &get_pane(kind).get_tooltip());
    }
}

bool Grid_panes::on_key_down(int vk)
{
    switch (vk) {
    case VK_ESCAPE:
        // Escape abandons a drag, and Space pages down as Page Down does.
        painter_->cancel_drag();
        return true;
    case VK_SPACE:
    case VK_NEXT:
        vert_->scroll_vert(SB_PAGEDOWN);
        return true;
    case VK_PRIOR:
        vert_->scroll_vert(SB_PAGEUP);
        return true;
    case VK_LEFT:
        horz_->scroll_horz(SB_LINELEFT);
        return true;
    case VK_RIGHT:
        horz_->scroll_horz(SB_LINERIGHT);
        return true;
    case VK_UP:
        vert_->scroll_vert(SB_LINEUP);
        return true;
    case VK_DOWN:
        vert_->scroll_vert(SB_LINEDOWN);
        return true;
    default:
        return false;
    }
}
