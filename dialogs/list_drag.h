#pragma once
// Dragging a row of a dialog's list onto another row: the dialog holds the
// mouse, a line across the list marks where the row would land (over the
// target row when it lies above the dragged one, under it when below), the
// cursor shows whether the row under it takes the drop, and a timer lets
// the dialog scroll the list while the mouse is above or below it. Which
// rows take a drop, and what a drop does, are the dialog's.
#include <cstdint>

#include "window/bcl_listview.h"
#include "window/bcl_timer.h"

class List_drag {
public:
    List_drag(Bcl_wnd& dialog, Bcl_listview& list, uint32_t timer_id)
        : dialog_(dialog), list_(list), timer_(timer_id, 100), timer_id_(timer_id)
    {}

    bool is_dragging() const { return dragging_; }
    int get_dragged() const { return dragged_; }
    // The row the line is drawn at, -1 for none.
    int get_drop_index() const { return drop_index_; }
    bool is_timer(WPARAM timer_id) const { return dragging_ && timer_id == timer_id_; }

    void begin(int row);
    // The mouse moved over `target` (-1: no row): with `accepted` the line
    // is drawn there and the cursor is the arrow, else the no-drop cursor.
    void track(int target, bool accepted);
    // Ends a drag by a drop: the row it lands on, -1 for none.
    int drop();
    // Ends a drag without a drop; nothing when no drag is under way.
    void cancel();
    // The mouse in the list's client coordinates.
    POINT mouse() const;

private:
    void finish();
    void draw_line(int row, int colour) const;

    Bcl_wnd& dialog_;
    Bcl_listview& list_;
    Bcl_timer timer_;
    uint32_t timer_id_;
    bool dragging_ = false;
    int dragged_ = -1;
    int drop_index_ = -1;
};
