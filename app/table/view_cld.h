#pragma once
// The four panes of a grid table: corner, column headings, row headings and
// body. Each copies its canvas at the origin its painter gives and passes
// every mouse event, pop-up command and button to the painter; only the
// body has scroll bars in a grid table, and the painters' origins make the
// headings follow it.
#include "app/table/cld_painter.h"
#include "window/bcl_canvas.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_scrollinfo.h"
#include "window/bcl_wnd.h"
#include "window/tooltip.h"

class View_cld : public Bcl_wnd {
public:
    ~View_cld() override;
    void on_create(WPARAM wParam, LPARAM lParam) override;

    // Creates the pane's window as a child of the owner (placed later).
    bool create(Bcl_wnd* owner, Cld_painter* painter, bool scrolls_horz, bool scrolls_vert);
    // The painter draws the pane into its canvas.
    void draw();
    void update_scroll_range();
    void scroll_horz(int code);
    void scroll_vert(int code);
    void set_horz_pos(int pos);
    void set_vert_pos(int pos);
    int get_horz_pos() const { return horz_.get_pos(); }
    int get_vert_pos() const { return vert_.get_pos(); }
    int get_line_height() const { return canvas_.get_font_height(); }
    Pane get_kind() const { return kind_; }
    Bcl_canvas& get_canvas() { return canvas_; }
    Tooltip& get_tooltip() { return tip_; }

protected:
    View_cld(Pane kind, const char* class_name, bool double_clicks);

    void on_paint(WPARAM wParam, LPARAM lParam);
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_hscroll(WPARAM wParam, LPARAM lParam);
    void on_vscroll(WPARAM wParam, LPARAM lParam);
    void on_mouse_move(WPARAM wParam, LPARAM lParam);
    void on_mouse_leave(WPARAM wParam, LPARAM lParam);
    void on_left_down(WPARAM wParam, LPARAM lParam);
    void on_left_up(WPARAM wParam, LPARAM lParam);
    void on_double_click(WPARAM wParam, LPARAM lParam);
    void on_right_down(WPARAM wParam, LPARAM lParam);
    void on_right_up(WPARAM wParam, LPARAM lParam);
    // The same message to the owning window.
    void forward(UINT message, WPARAM wParam, LPARAM lParam);
    void sync_pages();
    // All four panes repaint with their new origins.
    void invalidate_owner() const;

    Pane kind_;
    bool double_clicks_;
    Cld_painter* painter_ = nullptr;
    Bcl_canvas canvas_;
    Bcl_scrollinfo horz_;
    Bcl_scrollinfo vert_;
    Tooltip tip_;
    bool scrolls_horz_ = false;
    bool scrolls_vert_ = false;
    Bcl_wnd* owner_ = nullptr;
};

class View_cld_left_up : public View_cld {
public:
    View_cld_left_up();
    void on_create(WPARAM wParam, LPARAM lParam) override;

private:
    void on_condition(WPARAM wParam, LPARAM lParam);

    Bcl_button condition_button_;
};

class View_cld_right_up : public View_cld {
public:
    View_cld_right_up();
};

class View_cld_left_down : public View_cld {
public:
    View_cld_left_down();
    // The row headings' pop-up at a point of the pane.
    void popup(int x, int y);

private:
    void on_team_record(WPARAM wParam, LPARAM lParam);
};

class View_cld_right_down : public View_cld {
public:
    View_cld_right_down();
    void on_create(WPARAM wParam, LPARAM lParam) override;
    void show_update_button();
    void hide_update_button();

private:
    // "更新": the table's forecast run again under the progress dialog.
    void on_update(WPARAM wParam, LPARAM lParam);
    void on_game_detail(WPARAM wParam, LPARAM lParam);
    void on_vs_team_record(WPARAM wParam, LPARAM lParam);
    void on_delete_game(WPARAM wParam, LPARAM lParam);

    Bcl_button update_button_;
};
