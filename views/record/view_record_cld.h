#pragma once
// The summary pane above a record table's game list: the title, the note,
// the home, away and total rows, the points adjustments and the rank line,
// drawn into a canvas of screen size at the pane's scroll positions. The
// figures are taken from the document only when the data changes
// (recompute); scrolling, dragging and resizing draw them again from what
// was taken, so they never rank the group.
#include "views/record/record_summary.h"
#include "window/bcl_canvas.h"
#include "window/bcl_scrollinfo.h"
#include "window/bcl_wnd.h"

class View;

class View_record_cld : public Bcl_wnd {
public:
    static constexpr int line_step = 10;

    ~View_record_cld() override;
    void on_create(WPARAM wParam, LPARAM lParam) override;

    // A child of the splitter, laid out by it.
    bool create(Bcl_wnd* parent);
    // After a change of the data: the summary taken anew and drawn.
    void recompute();
    // Draws the summary as it was taken, at the scroll positions, and sets
    // the scroll ranges.
    void redraw();

    const Record_summary& get_summary() const { return summary_; }
    int get_horz_pos() const { return horz_.get_pos(); }
    int get_vert_pos() const { return vert_.get_pos(); }
    int get_line_height() const { return canvas_.get_font_height(); }
    // The content's size in pixels, which the scroll ranges cover.
    int get_content_width() const;
    int get_content_height() const;

protected:
    View_record_cld(View& owner, const char* class_name);
    // The summary of the pane's table, from the document as it is now.
    virtual Record_summary compute() const = 0;

private:
    void on_paint(WPARAM wParam, LPARAM lParam);
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_mouse_move(WPARAM wParam, LPARAM lParam);
    void on_left_down(WPARAM wParam, LPARAM lParam);
    void on_left_up(WPARAM wParam, LPARAM lParam);
    void on_right_down(WPARAM wParam, LPARAM lParam);
    void on_key_down(WPARAM wParam, LPARAM lParam);
    void on_hscroll(WPARAM wParam, LPARAM lParam);
    void on_vscroll(WPARAM wParam, LPARAM lParam);
    void scroll(Bcl_scrollinfo& bar, int code);

    View& owner_;
    Record_summary summary_;
    Bcl_canvas canvas_;
    Bcl_scrollinfo horz_;
    Bcl_scrollinfo vert_;
    bool dragging_ = false;
    int drag_x_ = 0;
    int drag_y_ = 0;
    int vert_at_drag_ = 0;
    int horz_at_drag_ = 0;
};
