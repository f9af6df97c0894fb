/*
 * Turns a press, moves and a release on the panes into either a scroll drag or a click. press
 * saves the start point and both scroll positions and captures the mouse; move scrolls from those
 * saved values; release clicks only if no move set moved_, then clears both flags.
 */
#include "app/table/grid_rows.h"

#include "app/table/grid_panes.h"

void Grid_rows::press(Pane kind, int x, int y)
{
    dragging_ = true;
    start_x_ = x;
    start_y_ = y;
    // These are saved so that each move sets the positions from the start, not by adding up
    // deltas.
    start_horz_ = panes_.get_horz_pos();
    start_vert_ = panes_.get_vert_pos();
    panes_.capture_mouse(kind);
}

void Grid_rows::move(Pane kind, int x, int y)
{
    if (!dragging_ || kind == Pane::left_up || (x == start_x_ && y == start_y_)) {
        return;
    }
    if (kind == Pane::right_up || kind == Pane::right_down) {
        // Dragging 30 pixels left from a position of 100 gives 130.
        panes_.set_horz_pos(start_horz_ + start_x_ - x);
    }
    if (kind == Pane::left_down || kind == Pane::right_down) {
        panes_.set_vert_pos(start_vert_ + start_y_ - y);
    }
    moved_ = true;
    panes_.invalidate();
}

void Grid_rows::release(Pane kind, bool ctrl, int y, int rows)
{
    panes_.release_mouse(kind);
    if (!moved_) {
        click(kind, ctrl, y, rows);
    }
    dragging_ = false;
    moved_ = false;
}

int Grid_rows::row_at(int y) const
{
    int h = panes_.get_line_height();
    int at = y + panes_.get_vert_pos();
    // With 20-pixel lines at vertical position 40, y = 15 gives (15 + 40) / 20 = row 2. A zero
    // line height or a point above the content gives -1.
    return h > 0 && at >= 0 ? at / h : -1;
}

void Grid_rows::click(Pane kind, bool ctrl, int y, int rows)
{
    bool lower = kind == Pane::left_down || kind == Pane::right_down;
    int row = lower ? row_at(y) : -1;
    if (row < 0 || row >= rows) {
        if (!ctrl) {
            selection_.clear();
        }
    } else if (ctrl) {
        // erase returns how many rows it removed, so a row that was not selected is inserted
        // instead: Ctrl+click toggles.
        if (!selection_.erase(row)) {
            selection_.insert(row);
        }
    } else if (selection_.size() == 1 && is_selected(row)) {
        selection_.clear();
    } else {
        selection_ = {row};
    }
    panes_.refresh_lower();
}

int Grid_rows::name_row_at(Pane kind, int x, int y, int rows) const
{
    if (kind != Pane::left_down || x <= panes_.get_fixed_width(0)) {
        return -1;
    }
    int row = row_at(y);
    return row < rows ? row : -1;
}

void Grid_rows::remember_popup(Pane kind, int x, int y)
{
    popup_kind_ = kind;
    popup_x_ = x;
    popup_y_ = y;
}
