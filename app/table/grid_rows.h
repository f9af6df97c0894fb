#pragma once
// The rows of a grid table as its painter's mouse handling uses them, the
// same in every table of teams by row: the selection of rows by position (a
// click selects a row alone, a click on the only selected row clears it,
// Ctrl+click adds or removes one, a click off the rows without Ctrl clears
// the selection), the drag that scrolls the body (the column headings
// across, the row headings down, the body both ways, the corner not at
// all; a release after a drag selects nothing), and the point where a
// pop-up menu was opened.
#include <set>

#include "app/table/cld_painter.h"
#include "platform/w32.h"

class Grid_panes;

class Grid_rows {
public:
    explicit Grid_rows(Grid_panes& panes) : panes_(panes) {}

    // The painter's on_button_down, on_mouse_move and on_button_up; a
    // release that moved nothing is a click among `rows` rows, after which
    // the row headings and the body are redrawn.
    void press(Pane kind, int x, int y);
    void move(Pane kind, int x, int y);
    void release(Pane kind, bool ctrl, int y, int rows);
    bool is_dragging() const { return dragging_; }
    void cancel_drag() { dragging_ = false; }

    bool is_selected(int row) const { return selection_.count(row) != 0; }
    const std::set<int>& get_selection() const { return selection_; }
    // The row under a point of the lower panes at the body's scroll
    // position; -1 above the first.
    int row_at(int y) const;
    // The row under a point of the row headings right of the rank column,
    // among `rows` rows; -1 elsewhere (where a team's record never opens).
    int name_row_at(Pane kind, int x, int y, int rows) const;
    // Where a pop-up menu opened, and later the row it opened over as
    // name_row_at finds it at the body's scroll position then.
    void remember_popup(Pane kind, int x, int y);
    int popup_name_row(int rows) const { return name_row_at(popup_kind_, popup_x_, popup_y_, rows); }
    Pane get_popup_kind() const { return popup_kind_; }
    POINT get_popup_point() const { return POINT{popup_x_, popup_y_}; }

private:
    void click(Pane kind, bool ctrl, int y, int rows);

    Grid_panes& panes_;
    std::set<int> selection_;
    bool dragging_ = false;
    bool moved_ = false;
    int start_x_ = 0;
    int start_y_ = 0;
    int start_horz_ = 0;
    int start_vert_ = 0;
    Pane popup_kind_ = Pane::left_up;
    int popup_x_ = 0;
    int popup_y_ = 0;
};
