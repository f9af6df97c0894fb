#pragma once
// Layout managers: a tree built once from a dialog's template positions and
// placed in the dialog's client area, then moved on every resize. Leaves
// stand for controls; rows and columns share a change of size among their
// stretching entries (children, or the gaps between them); a frame keeps
// its children at fixed offsets and lets chosen ones grow. Moving always
// starts from the geometry captured when placing, never from the last move.
#include <climits>
#include <memory>
#include <vector>

#include "window/bcl_ctrl.h"
#include "window/bcl_mover.h"

class Bcl_layout {
public:
    // Takes the rectangle as the node's own and captures its children's
    // geometry relative to it.
    virtual void place(int x, int y, int width, int height) = 0;
    // Lays the node out in a new rectangle, queuing its controls' moves.
    virtual void move(Bcl_mover& mover, int x, int y, int width, int height) = 0;
    virtual POINT get_origin() const = 0;
    virtual int get_width() const = 0;
    virtual int get_height() const = 0;
    virtual ~Bcl_layout() = default;
};

// A leaf: one control, by object or by dialog item id, with the position
// and outer size it had when the leaf was made.
class Bcl_layout_ctrl : public Bcl_layout {
public:
    explicit Bcl_layout_ctrl(Bcl_ctrl& control);
    Bcl_layout_ctrl(Bcl_wnd& dialog, int item_id);

    void place(int, int, int, int) override {}
    void move(Bcl_mover& mover, int x, int y, int width, int height) override;
    POINT get_origin() const override { return origin_; }
    int get_width() const override { return width_; }
    int get_height() const override { return height_; }

private:
    Bcl_ctrl* control_ = nullptr;
    Bcl_wnd* dialog_ = nullptr;
    int item_id_ = 0;
    POINT origin_{0, 0};
    int width_ = 0;
    int height_ = 0;
};

// The smallest rectangle around what was added, grown child by child.
struct Layout_extent {
    int origin_x = INT_MAX;
    int origin_y = INT_MAX;
    int width = 0;
    int height = 0;

    void grow(const Bcl_layout& child);
};

// An entry of a row or column: a gap (no child) or a child. Along the axis
// (width in a row, height in a column) it is the gap's or child's length;
// across it, the child's size at offset from the container's origin.
struct Layout_line_info {
    std::unique_ptr<Bcl_layout> child;
    int offset = 0;
    int width = 0;
    int height = 0;
    bool stretch_width = false;
    bool stretch_height = false;
};
using Layout_horz_info = Layout_line_info;
using Layout_vert_info = Layout_line_info;

// Rows and columns: the same rules with the axes exchanged. The entries
// alternate gap, child, gap, ..., child, gap.
class Bcl_layout_line : public Bcl_layout {
public:
    void add(std::unique_ptr<Bcl_layout> child, bool stretch_width, bool stretch_height);
    // The last gap (after the last child, or the leading one) stretches.
    void set_last_stretch();
    // Back to no children, as made.
    void clear();

    void place(int x, int y, int width, int height) override;
    void move(Bcl_mover& mover, int x, int y, int width, int height) override;
    POINT get_origin() const override { return POINT{extent_.origin_x, extent_.origin_y}; }
    int get_width() const override { return extent_.width; }
    int get_height() const override { return extent_.height; }

    const std::vector<Layout_line_info>& get_entries() const { return entries_; }
    int get_stretch_count() const { return stretch_count_; }

protected:
    explicit Bcl_layout_line(bool horizontal);

private:
    int& along(Layout_line_info& e) const { return horizontal_ ? e.width : e.height; }
    int& across(Layout_line_info& e) const { return horizontal_ ? e.height : e.width; }
    bool stretches_along(const Layout_line_info& e) const { return horizontal_ ? e.stretch_width : e.stretch_height; }
    bool stretches_across(const Layout_line_info& e) const { return horizontal_ ? e.stretch_height : e.stretch_width; }
    int along(POINT p) const { return horizontal_ ? p.x : p.y; }
    int across(POINT p) const { return horizontal_ ? p.y : p.x; }
    int along_size(const Bcl_layout& l) const { return horizontal_ ? l.get_width() : l.get_height(); }
    int across_size(const Bcl_layout& l) const { return horizontal_ ? l.get_height() : l.get_width(); }

    bool horizontal_;
    std::vector<Layout_line_info> entries_;
    int stretch_count_ = 0;
    Layout_extent extent_;
};

class Bcl_layout_horz : public Bcl_layout_line {
public:
    Bcl_layout_horz() : Bcl_layout_line(true) {}
};

class Bcl_layout_vert : public Bcl_layout_line {
public:
    Bcl_layout_vert() : Bcl_layout_line(false) {}
};

struct Layout_frame_info {
    std::unique_ptr<Bcl_layout> child;
    int x_offset = 0;
    int y_offset = 0;
    int width = 0;
    int height = 0;
    bool stretch_width = false;
    bool stretch_height = false;
};

// Children at fixed offsets; a stretching child grows with the frame.
class Bcl_layout_frame : public Bcl_layout {
public:
    Bcl_layout_frame() = default;
    void add(std::unique_ptr<Bcl_layout> child, bool stretch_width, bool stretch_height);

    void place(int x, int y, int width, int height) override;
    void move(Bcl_mover& mover, int x, int y, int width, int height) override;
    POINT get_origin() const override { return POINT{extent_.origin_x, extent_.origin_y}; }
    int get_width() const override { return extent_.width; }
    int get_height() const override { return extent_.height; }

private:
    std::vector<Layout_frame_info> entries_;
    Layout_extent extent_;
};
