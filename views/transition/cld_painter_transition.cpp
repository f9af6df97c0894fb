/*
 * Hands each pane's paint and size requests to the horizontal axis, which set_axis must supply
 * before any of them runs, and passes refreshes, scroll positions, mouse capture and the active
 * state to the chart window. A press records the pointer and both scroll positions. Each later
 * move sets the positions from those starting values, so the content follows the mouse without
 * drift, and the release ends the drag. Only the lines pane gets a tooltip.
 */
#include "views/transition/cld_painter_transition.h"

#include "views/transition/transition_horz_axis.h"
#include "views/transition/view_transition_cld.h"
#include "window/bcl_canvas.h"
#include "window/tooltip.h"

void Cld_painter_transition::paint_left_up(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    axis_->paint_scale(pane, canvas);
}

void Cld_painter_transition::paint_right_up(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    axis_->paint_chart(pane, canvas);
}

void Cld_painter_transition::paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas)
{
    axis_->paint_header(pane, canvas);
}

void Cld_painter_transition::refresh_right()
{
    chart_.refresh_right();
}

void Cld_painter_transition::refresh_lower()
{
    chart_.refresh_upper();
}

void Cld_painter_transition::refresh_all()
{
    chart_.refresh_all();
}

int Cld_painter_transition::get_width(Bcl_canvas& canvas)
{
    return axis_->get_width(canvas);
}

int Cld_painter_transition::get_height(Bcl_canvas& canvas)
{
    return axis_->get_height(canvas);
}

void Cld_painter_transition::on_pane_created(Pane kind, Bcl_wnd& pane, Tooltip* tip)
{
    if (kind == Pane::right_up) {
        tip->create(&pane, &pane, false);
    }
}

void Cld_painter_transition::show_tooltip(Pane kind, Bcl_wnd&, Bcl_canvas& canvas, int x, int y, Tooltip* tip)
{
    if (kind == Pane::right_up) {
        // The pane's x and y become content coordinates by adding the chart's scroll positions
        // before the axis looks for a point there.
        tip->set_tip_text(axis_->get_tooltip_text(
            canvas, x + chart_.get_horz_pos(), y + chart_.get_vert_pos(), chart_.get_chart_height()));
    }
}

void Cld_painter_transition::hide_tooltip(Pane kind, Tooltip* tip)
{
    if (kind == Pane::right_up) {
        tip->hide_tip();
    }
}

void Cld_painter_transition::on_button_down(Pane kind, Bcl_canvas&, bool, int x, int y)
{
    dragging_ = true;
    start_x_ = x;
    start_y_ = y;
    start_horz_pos_ = chart_.get_horz_pos();
    start_vert_pos_ = chart_.get_vert_pos();
    chart_.set_capture(kind);
}

void Cld_painter_transition::on_button_up(Pane kind, Bcl_canvas&, bool, int, int)
{
    chart_.release_capture(kind);
    dragging_ = false;
}

void Cld_painter_transition::on_mouse_move(Pane kind, int x, int y)
{
    // Nothing moves without a held press, back at the press point, or in the blank corner. With a
    // press at x 100 and a starting position of 50, a move to x 80 sets the position to 70.
    if (!dragging_ || (x == start_x_ && y == start_y_) || kind == Pane::left_down) {
        return;
    }
    if (kind == Pane::right_up || kind == Pane::right_down) {
        chart_.set_horz_pos(start_horz_pos_ + start_x_ - x);
    }
    if (kind == Pane::right_up || kind == Pane::left_up) {
        chart_.set_vert_pos(start_vert_pos_ + start_y_ - y);
    }
    chart_.invalidate_panes();
}

void Cld_painter_transition::compute()
{
    axis_->rebuild();
}

bool Cld_painter_transition::is_active()
{
    return chart_.is_active();
}

int Cld_painter_transition::get_right_x(Bcl_canvas&)
{
    return chart_.get_horz_pos();
}

int Cld_painter_transition::get_upper_y(Bcl_canvas& canvas)
{
    const int content = axis_->get_height(canvas);
    const int pane = chart_.get_chart_height();
    // For a chart 200 high in a pane 300 high this gives -100, which keeps the chart on the pane's
    // lower edge whatever the vertical position.
    return content < pane ? content - pane : chart_.get_vert_pos();
}
