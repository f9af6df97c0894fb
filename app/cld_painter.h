#pragma once
// What a grid table's painter does for the four panes of its window: draws
// each pane into the pane's canvas, tells the origins the panes copy their
// canvases at, and handles the panes' mouse, tooltips, pop-up commands and
// buttons. The panes know nothing of what the table shows. Pane kinds: 0
// corner, 1 column headings, 2 row headings, 3 body.
class Bcl_canvas;
class Bcl_wnd;
class Task;
class Tooltip;

class Cld_painter {
public:
    virtual ~Cld_painter() = default;
    virtual void paint_left_up(Bcl_wnd& pane, Bcl_canvas& canvas) = 0;
    virtual void paint_right_up(Bcl_wnd& pane, Bcl_canvas& canvas) = 0;
    virtual void paint_left_down(Bcl_wnd& pane, Bcl_canvas& canvas) = 0;
    virtual void paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas) = 0;
    virtual void refresh_right() = 0;
    virtual void refresh_lower() = 0;
    virtual void refresh_all() = 0;
    // The size of the scrolling content (right of the fixed columns, below
    // the headings).
    virtual int get_width(Bcl_canvas& canvas) = 0;
    virtual int get_height(Bcl_canvas& canvas) = 0;
    virtual void on_pane_created(int kind, Bcl_wnd& pane, Tooltip* tip) = 0;
    virtual void show_tooltip(int kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip) = 0;
    virtual void hide_tooltip(int kind, Tooltip* tip) = 0;
    virtual void on_button_down(int kind, Bcl_canvas& canvas, bool ctrl, int x, int y) = 0;
    virtual void on_button_up(int kind, Bcl_canvas& canvas, bool ctrl, int x, int y) = 0;
    virtual void on_double_click(int kind, Bcl_canvas& canvas, int x, int y) = 0;
    virtual void on_right_button_up(int kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y) = 0;
    // Signed coordinates: outside the pane while the mouse is captured.
    virtual void on_mouse_move(int kind, int x, int y) = 0;
    virtual void show_popup(int kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y) = 0;
    virtual void on_team_record(Bcl_canvas& canvas) = 0;
    virtual void on_vs_team_record(Bcl_canvas& canvas) = 0;
    virtual void on_game_detail(Bcl_canvas& canvas) = 0;
    virtual void on_delete_game(Bcl_canvas& canvas) = 0;
    virtual void compute() = 0;
    virtual bool is_active() = 0;
    virtual bool is_dragging() = 0;
    virtual int get_left_x(Bcl_canvas& canvas) = 0;
    virtual int get_right_x(Bcl_canvas& canvas) = 0;
    virtual int get_upper_y(Bcl_canvas& canvas) = 0;
    virtual int get_lower_y(Bcl_canvas& canvas) = 0;
    // A new forecast with the table's conditions, owned by the caller; null
    // in tables without a forecast.
    virtual Task* create_task() = 0;
    virtual void cancel_drag() = 0;
    virtual bool has_condition_button() = 0;
    virtual void change_condition() = 0;
};
