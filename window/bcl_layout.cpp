/*
 * Builds and drives the layout tree. Leaves capture a control's rectangle when they are made, and
 * containers grow their extent as children are added. place records each entry's size and offset
 * inside a given rectangle, and move rebuilds rectangles from those recorded values and queues
 * each control on the mover. place must run after the last add and before any move, because move
 * reads only what place stored. Lines keep their gaps as entries beside the children, so the slack
 * before, between and after children can stretch as a child does.
 */
#include "window/bcl_layout.h"

#include <utility>

Bcl_layout_ctrl::Bcl_layout_ctrl(Bcl_ctrl& control)
    : control_(&control),
      origin_(control.get_pos_in_parent()),
      width_(control.get_window_width()),
      height_(control.get_window_height())
{}

// GetWindowRect gives screen coordinates, so only the top-left corner is converted to the dialog's
// client coordinates. Width and height are the outer size, which needs no conversion.
Bcl_layout_ctrl::Bcl_layout_ctrl(Bcl_wnd& dialog, int item_id) : dialog_(&dialog), item_id_(item_id)
{
    RECT r{};
    GetWindowRect(GetDlgItem(dialog.get_hwnd(), item_id), &r);
    origin_ = dialog.screen_to_client(POINT{r.left, r.top});
    width_ = r.right - r.left;
    height_ = r.bottom - r.top;
}

// A leaf made from a control object queues that object; a leaf made from an item id queues the
// dialog and the id.
void Bcl_layout_ctrl::move(Bcl_mover& mover, int x, int y, int width, int height)
{
    if (control_) {
        mover.add(*control_, x, y, width, height);
    } else {
        mover.add(*dialog_, item_id_, x, y, width, height);
    }
}

// Each child's extent is measured from the origin as it stands after that
// child; an earlier child's size is not measured again.
void Layout_extent::grow(const Bcl_layout& child)
{
    POINT p = child.get_origin();
    if (p.x < origin_x) {
        origin_x = p.x;
    }
    if (p.y < origin_y) {
        origin_y = p.y;
    }
    if (p.x + child.get_width() - origin_x > width) {
        width = p.x + child.get_width() - origin_x;
    }
    if (p.y + child.get_height() - origin_y > height) {
        height = p.y + child.get_height() - origin_y;
    }
}

// entries_[0] is always a gap, which place relies on when it writes entries_[i - 1] for a child.
Bcl_layout_line::Bcl_layout_line(bool horizontal) : horizontal_(horizontal)
{
    entries_.emplace_back();  // the leading gap
}

void Bcl_layout_line::add(std::unique_ptr<Bcl_layout> child, bool stretch_width, bool stretch_height)
{
    // The extent grows from the child's current geometry, so a child container should be filled
    // before it is added.
    extent_.grow(*child);
    Layout_line_info e;
    e.child = std::move(child);
    e.stretch_width = stretch_width;
    e.stretch_height = stretch_height;
    if (stretches_along(e)) {
        ++stretch_count_;
    }
    entries_.push_back(std::move(e));
    // Each child is followed by its own trailing gap, which keeps the alternation gap, child, gap.
    entries_.emplace_back();
}

void Bcl_layout_line::clear()
{
    entries_.clear();
    entries_.emplace_back();
    stretch_count_ = 0;
    extent_ = Layout_extent{};
}

void Bcl_layout_line::set_last_stretch()
{
    // entries_.back() is always a gap, since add ends with one and clear leaves one. Setting the
    // flag twice does not count the gap twice.
    Layout_line_info& gap = entries_.back();
    bool& flag = horizontal_ ? gap.stretch_width : gap.stretch_height;
    if (flag) {
        return;
    }
    flag = true;
    ++stretch_count_;
}

void Bcl_layout_line::place(int x, int y, int width, int height)
{
    // The given rectangle becomes the captured extent, which move later compares with the new
    // size.
    extent_ = Layout_extent{x, y, width, height};
    int start = horizontal_ ? x : y, cross_start = horizontal_ ? y : x;
    int length = horizontal_ ? width : height, breadth = horizontal_ ? height : width;
    int pos = start;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Layout_line_info& e = entries_[i];
        // Gaps are skipped here; each one is filled from its neighbours.
        if (!e.child) {
            continue;
        }
        int child_at = along(e.child->get_origin());
        // i is at least 1 here because entry 0 is a gap. Example, a row placed at x 0 with width
        // 120, children at x 10 (width 50) and x 70 (width 30): gaps 10, 10 and a trailing 120 -
        // 100 = 20.
        along(entries_[i - 1]) = child_at - pos;  // the gap before it
        pos = child_at;
        along(e) = along_size(*e.child);
        if (horizontal_) {
            e.child->place(pos, cross_start, e.width, breadth);
        } else {
            e.child->place(cross_start, pos, breadth, e.height);
        }
        across(e) = across_size(*e.child);
        // offset is where the child sits across the axis after its own place, relative to the
        // line's cross start.
        e.offset = across(e.child->get_origin()) - cross_start;
        pos += along(e);
    }
    along(entries_.back()) = start + length - pos;
}

void Bcl_layout_line::move(Bcl_mover& mover, int x, int y, int width, int height)
{
    int start = horizontal_ ? x : y, cross_start = horizontal_ ? y : x;
    int length = horizontal_ ? width : height, breadth = horizontal_ ? height : width;
    int captured_length = horizontal_ ? extent_.width : extent_.height;
    int captured_breadth = horizontal_ ? extent_.height : extent_.width;
    // The change is shared out: every stretching entry takes q, and the
    // first r of them one unit more (growing) or less (shrinking).
    int q = 0, s = 0, r = 0, n = stretch_count_;
    if (n > 0) {
        // Integer division truncates toward zero. Growing 120 to 130 with n 3 gives q 3 and r 1,
        // so the sizes change by 4, 3, 3. Shrinking to 110 gives q -3, r 1 and s -1, so they
        // change by -4, -3, -3.
        q = (length - captured_length) / n;
        if (captured_length < length) {
            r = (length - captured_length) % n;
            s = r > 0 ? 1 : 0;
        } else {
            r = (captured_length - length) % n;
            s = r > 0 ? -1 : 0;
        }
    }
    int pos = start, end = start + length;
    for (Layout_line_info& e : entries_) {
        int size = along(e);
        if (stretches_along(e)) {
            size += q + s;
            if (size < 0) {
                size = 0;
            }
            // Once the first r stretching entries have taken the extra unit, s drops to 0.
            if (r > 0 && --r == 0) {
                s = 0;
            }
        }
        int cross = across(e);
        if (stretches_across(e)) {
            cross += breadth - captured_breadth;
        }
        if (pos + size > end) {
            size = pos < end ? end - pos : 0;  // nothing reaches past the end
        }
        if (e.child) {
            if (horizontal_) {
                e.child->move(mover, pos, cross_start + e.offset, size, cross);
            } else {
                e.child->move(mover, cross_start + e.offset, pos, cross, size);
            }
        }
        pos += size;
    }
}

void Bcl_layout_frame::add(std::unique_ptr<Bcl_layout> child, bool stretch_width, bool stretch_height)
{
    extent_.grow(*child);
    Layout_frame_info e;
    e.child = std::move(child);
    e.stretch_width = stretch_width;
    e.stretch_height = stretch_height;
    entries_.push_back(std::move(e));
}

void Bcl_layout_frame::place(int x, int y, int width, int height)
{
    extent_ = Layout_extent{x, y, width, height};
    for (Layout_frame_info& e : entries_) {
        // Every child is placed in the frame's whole rectangle, and its resulting offset and size
        // are recorded.
        e.child->place(x, y, width, height);
        POINT o = e.child->get_origin();
        e.width = e.child->get_width();
        e.x_offset = o.x - x;
        e.height = e.child->get_height();
        e.y_offset = o.y - y;
    }
}

void Bcl_layout_frame::move(Bcl_mover& mover, int x, int y, int width, int height)
{
    for (Layout_frame_info& e : entries_) {
        // A stretching child changes by exactly the frame's change in size; a non-stretching child
        // keeps its captured size.
        int w = e.width + (e.stretch_width ? width - extent_.width : 0);
        int h = e.height + (e.stretch_height ? height - extent_.height : 0);
        e.child->move(mover, x + e.x_offset, y + e.y_offset, w, h);
    }
}
