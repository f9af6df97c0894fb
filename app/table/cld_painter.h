#pragma once
// What a grid table's painter does for the four panes of its window: draws
// each pane into the pane's canvas, tells the origins the panes copy their
// canvases at, and handles the panes' mouse, tooltips, pop-up commands and
// buttons. The panes know nothing of what the table shows.
//
// A painter gives the body, the size of its scrolling content and whatever
// else it does; every other operation does nothing by default: the pane
// stays as its canvas was cleared, the origins are 0, there is no tooltip,
// drag, pop-up menu, forecast or condition button.
#include <memory>

class Bcl_canvas;
class Bcl_wnd;
class Task;
class Tooltip;

// The four panes by their place in the window. In a grid table they are the
// corner, the column headings, the row headings and the body; a chart may
// put its content elsewhere.
enum class Pane {
    left_up,
    right_up,
    left_down,
    right_down
};

class Cld_painter {
public:
    virtual ~Cld_painter() = default;

    virtual void paint_left_up(Bcl_wnd& /*pane*/, Bcl_canvas& /*canvas*/) {}
    virtual void paint_right_up(Bcl_wnd& /*pane*/, Bcl_canvas& /*canvas*/) {}
    virtual void paint_left_down(Bcl_wnd& /*pane*/, Bcl_canvas& /*canvas*/) {}
    virtual void paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas) = 0;
    // Redraw the panes right of the fixed columns, below the headings, or
    // all four.
    virtual void refresh_right() {}
    virtual void refresh_lower() {}
    virtual void refresh_all() {}
    // The size of the scrolling content (right of the fixed columns, below
    // the headings).
    virtual int get_width(Bcl_canvas& canvas) = 0;
    virtual int get_height(Bcl_canvas& canvas) = 0;
    // Every pane but the corner, at the end of its creation.
    virtual void on_pane_created(Pane /*kind*/, Bcl_wnd& /*pane*/, Tooltip* /*tip*/) {}
    virtual void show_tooltip(
        Pane /*kind*/, Bcl_wnd& /*pane*/, Bcl_canvas& /*canvas*/, int /*x*/, int /*y*/, Tooltip* /*tip*/)
    {}
    virtual void hide_tooltip(Pane /*kind*/, Tooltip* /*tip*/) {}
    virtual void on_button_down(Pane /*kind*/, Bcl_canvas& /*canvas*/, bool /*ctrl*/, int /*x*/, int /*y*/) {}
    virtual void on_button_up(Pane /*kind*/, Bcl_canvas& /*canvas*/, bool /*ctrl*/, int /*x*/, int /*y*/) {}
    virtual void on_double_click(Pane /*kind*/, Bcl_canvas& /*canvas*/, int /*x*/, int /*y*/) {}
    // Passed on to show_popup.
    virtual void on_right_button_up(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y)
    {
        show_popup(kind, pane, canvas, x, y);
    }
    // While is_dragging; signed coordinates: outside the pane while the
    // mouse is captured.
    virtual void on_mouse_move(Pane /*kind*/, int /*x*/, int /*y*/) {}
    virtual void show_popup(Pane /*kind*/, Bcl_wnd& /*pane*/, Bcl_canvas& /*canvas*/, int /*x*/, int /*y*/) {}
    // The pop-up commands, on the point show_popup remembered.
    virtual void on_team_record(Bcl_canvas& /*canvas*/) {}
    virtual void on_vs_team_record(Bcl_canvas& /*canvas*/) {}
    virtual void on_game_detail(Bcl_canvas& /*canvas*/) {}
    virtual void on_delete_game(Bcl_canvas& /*canvas*/) {}
    // The content from the document.
    virtual void compute() {}
    // Whether the table is the active one: tooltips show only then.
    virtual bool is_active() { return false; }
    virtual bool is_dragging() { return false; }
    // The origins the panes copy their canvases at: left_x for the left
    // panes, right_x for the right ones, upper_y and lower_y likewise.
    virtual int get_left_x(Bcl_canvas& /*canvas*/) { return 0; }
    virtual int get_right_x(Bcl_canvas& /*canvas*/) { return 0; }
    virtual int get_upper_y(Bcl_canvas& /*canvas*/) { return 0; }
    virtual int get_lower_y(Bcl_canvas& /*canvas*/) { return 0; }
    // A new forecast with the table's conditions; null in tables without a
    // forecast.
    virtual std::unique_ptr<Task> create_task();
    virtual void cancel_drag() {}
    virtual bool has_condition_button() { return false; }
    virtual void change_condition() {}
};

// Readies a pane's canvas for a painter to draw the pane's whole content:
// white, of that size (at least 1 by 1), in the canvas's own font, normal
// weight and black text. One of that size already is only cleared, which
// keeps its bitmap.
void prepare_canvas(Bcl_canvas& canvas, Bcl_wnd& pane, int width, int height);
