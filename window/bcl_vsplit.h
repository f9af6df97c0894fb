#pragma once
// A window that stacks two panes vertically with a bar between them that
// the mouse drags. A window that shrinks pushes the bar up so that the lower
// pane keeps 10 rows, remembering where the bar was; growing again lets the
// bar follow down until it is back there. The panes are its children; their
// notifications go on to the splitter's parent.
#include "window/bcl_ctrl.h"

class Bcl_vsplit : public Bcl_ctrl {
public:
    static constexpr int bar_height = 4;

    Bcl_vsplit();
    ~Bcl_vsplit() override;

    bool create(Bcl_wnd* parent, int control_id, int x, int y, int width, int height);
    // Nothing moves until the next WM_SIZE.
    void set_panes(Bcl_wnd* upper, Bcl_wnd* lower, int position);
    int get_position() const { return position_; }

private:
    void place_panes();
    bool on_bar(int y) const { return position_ <= y && y <= position_ + bar_height; }
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_mouse_move(WPARAM wParam, LPARAM lParam);
    void on_lbutton_down(WPARAM wParam, LPARAM lParam);
    void on_lbutton_up(WPARAM wParam, LPARAM lParam);
    void on_notify(WPARAM wParam, LPARAM lParam);

    Bcl_wnd* upper_pane_ = nullptr;
    Bcl_wnd* lower_pane_ = nullptr;
    int position_ = 300;
    bool dragging_ = false;
    int drag_start_x_ = 0;
    int drag_start_y_ = 0;
    bool collapsed_ = false;
    int saved_position_ = 0;
};
