#pragma once
// The parts of a grid table window: a header control whose two items are
// the fixed columns, and the four panes laid out below it. The table window
// owns one and forwards to it; its painter reaches the window through it
// (scroll positions, fixed column widths, line height, mouse capture,
// redrawing). A table scrolls its body, and its headings follow the body's
// positions; a window may choose other panes to scroll (the transition
// chart scrolls its lines up and down and its keys across).
#include <array>

#include "app/table/view_cld.h"
#include "window/bcl_header.h"

class Grid_panes {
public:
    // The ways a pane scrolls, by pane kind.
    enum Scroll {
        fixed = 0,
        across = 1,
        down = 2,
        both = 3
    };
    using Scrolls = std::array<int, 4>;
    static constexpr Scrolls body_scrolls{fixed, fixed, fixed, both};

    // Header id 0: no header; the panes fill the owner.
    explicit Grid_panes(int header_id);

    // From the owner's on_create: the header, then the four panes in the
    // order corner, column headings, row headings, body, each scrolling as
    // `scrolls` says. The horizontal position is the one of the pane that
    // scrolls across (the body, when it does), the vertical position of the
    // pane that scrolls down.
    void create(Bcl_wnd* owner, Cld_painter* painter, const Scrolls& scrolls = body_scrolls);
    // Places the header over the client area and the panes below it, the
    // upper panes `upper_lines` lines high, then redraws all four.
    void layout(int width, int height, int upper_lines);
    // Places the panes below the header, the left ones `left` wide and the
    // upper ones `upper` high, then redraws all four.
    void place(int width, int height, int left, int upper);

    Bcl_header& get_header() { return header_; }
    // The width in force of header item 0 or 1 (0 before the items exist).
    int get_fixed_width(int item) const;
    int get_line_height() const { return panes_[0]->get_line_height(); }
    View_cld& get_pane(Pane kind) { return *panes_[static_cast<int>(kind)]; }
    const View_cld& get_pane(Pane kind) const { return *panes_[static_cast<int>(kind)]; }
    View_cld_left_down& get_row_pane() { return row_; }
    View_cld_right_down& get_body_pane() { return body_; }

    void refresh_all();
    void refresh_right();
    void refresh_lower();
    // The scrolling panes' content sizes after a recomputation.
    void update_scroll_range();

    int get_horz_pos() const { return horz_->get_horz_pos(); }
    int get_vert_pos() const { return vert_->get_vert_pos(); }
    void set_horz_pos(int pos) { horz_->set_horz_pos(pos); }
    void set_vert_pos(int pos) { vert_->set_vert_pos(pos); }
    // Every pane repaints at its origin (after positions changed).
    void invalidate() const;
    void capture_mouse(Pane kind) { get_pane(kind).set_capture(); }
    void release_mouse(Pane kind) { get_pane(kind).release_capture(); }

    // The keys every grid table handles; false for any other key.
    bool on_key_down(int vk);

    bool is_active() const { return active_; }
    // Tips show only while the table is the active one: one that is up when
    // the table stops being it goes at once.
    void set_active(bool on);

private:
    Bcl_header header_;
    View_cld_left_up corner_;
    View_cld_right_up column_;
    View_cld_left_down row_;
    View_cld_right_down body_;
    View_cld* panes_[4];
    // The panes whose positions are the table's (the body's by default).
    View_cld* horz_;
    View_cld* vert_;
    int header_id_;
    Bcl_wnd* owner_ = nullptr;
    Cld_painter* painter_ = nullptr;
    bool active_ = false;
};
