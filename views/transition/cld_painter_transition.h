#pragma once
// The transition chart's painter: the four panes of the chart window ask it
// to draw and to measure, and it hands every such request to the chart's
// horizontal axis. The chart's keys run along the bottom: the scale is the
// upper-left pane, the lines the upper-right one, the keys the lower-right
// one; the lower-left corner stays blank. A drag moves the content with the
// mouse: the lines both ways, the scale up and down, the keys across.
#include "app/table/cld_painter.h"

class Transition_horz_axis;
class View_transition_cld;

class Cld_painter_transition final : public Cld_painter {
public:
    explicit Cld_painter_transition(View_transition_cld& chart) : chart_(chart) {}

    void set_axis(Transition_horz_axis* axis) { axis_ = axis; }

    void paint_left_up(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    void paint_right_up(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    void paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    void refresh_right() override;
    // The chart's scale and lines are its upper panes.
    void refresh_lower() override;
    void refresh_all() override;
    int get_width(Bcl_canvas& canvas) override;
    int get_height(Bcl_canvas& canvas) override;
    void on_pane_created(Pane kind, Bcl_wnd& pane, Tooltip* tip) override;
    void show_tooltip(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip) override;
    void hide_tooltip(Pane kind, Tooltip* tip) override;
    void on_button_down(Pane kind, Bcl_canvas& canvas, bool ctrl, int x, int y) override;
    void on_button_up(Pane kind, Bcl_canvas& canvas, bool ctrl, int x, int y) override;
    void on_mouse_move(Pane kind, int x, int y) override;
    void compute() override;
    bool is_active() override;
    bool is_dragging() override { return dragging_; }
    int get_right_x(Bcl_canvas& canvas) override;
    // A chart lower than its pane stands on the pane's lower edge.
    int get_upper_y(Bcl_canvas& canvas) override;

private:
    View_transition_cld& chart_;
    Transition_horz_axis* axis_ = nullptr;
    bool dragging_ = false;
    int start_x_ = 0;
    int start_y_ = 0;
    int start_vert_pos_ = 0;
    int start_horz_pos_ = 0;
};
