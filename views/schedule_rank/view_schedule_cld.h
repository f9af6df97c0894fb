#pragma once
// The schedule table's one scrolled pane. It shows a canvas of the drawn
// lines at the scroll offset. A long schedule is far taller than a screen,
// so the canvas holds a band of the content (the visible part with a margin
// of a screen above and below) and is drawn again only when scrolling
// leaves the band; a schedule that fits the band is drawn once, as a whole.
// After a change of the data or of the selection only the visible lines are
// drawn at once, the rest of the band when the scrolling first shows it.
#include <memory>

#include "model/disp_stage.h"
#include "views/schedule_rank/cld_painter_schedule.h"
#include "views/schedule_rank/schedule_owner.h"
#include "window/bcl_canvas.h"
#include "window/bcl_scrollinfo.h"
#include "window/bcl_wnd.h"
#include "window/tooltip.h"

class Table_owner;

class View_schedule_cld : public Bcl_wnd {
public:
    // The owner opens what the pop-up commands and double clicks ask for;
    // the table gives the columns and the header.
    View_schedule_cld(
        Table_owner& owner, Schedule_owner& table, const Group* group, const Disp_stage& stage, int order);
    ~View_schedule_cld() override;
    void on_create(WPARAM wParam, LPARAM lParam) override;

    bool create(Bcl_wnd* parent);
    // After a change of the data: columns, ranges, canvas, and the scroll
    // position kept across a change of the display mode.
    void refresh();
    // Draws the canvas anew (content, layout or column widths changed).
    void rebuild_canvas();
    // Draws the visible lines again (the selection or a width being dragged).
    void repaint_visible();
    void scroll_horz(int code);
    void scroll_vert(int code);
    int get_horz_pos() const { return horz_.get_pos(); }
    int get_vert_pos() const { return vert_.get_pos(); }
    int get_line_height() const { return line_height_; }
    // The horizontal range after a column width changed.
    void update_horz_range();
    // The width a divider double-click gives the column of a header item.
    int get_fit_width(int item) const;
    Tooltip& get_tooltip() { return tip_; }

    Cld_painter_schedule& get_painter() { return *painter_; }
    const Cld_painter_schedule& get_painter() const { return *painter_; }
    // The content rows the canvas holds now: [top, top + height).
    int get_band_top() const { return band_top_; }
    int get_band_height() const { return canvas_.get_height(); }

private:
    void on_paint(WPARAM wParam, LPARAM lParam);
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_mouse_move(WPARAM wParam, LPARAM lParam);
    void on_mouse_leave(WPARAM wParam, LPARAM lParam);
    void on_left_down(WPARAM wParam, LPARAM lParam);
    void on_left_up(WPARAM wParam, LPARAM lParam);
    void on_double_click(WPARAM wParam, LPARAM lParam);
    void on_right_up(WPARAM wParam, LPARAM lParam);
    void on_key_down(WPARAM wParam, LPARAM lParam);
    void on_hscroll(WPARAM wParam, LPARAM lParam);
    void on_vscroll(WPARAM wParam, LPARAM lParam);
    void on_game_detail(WPARAM wParam, LPARAM lParam);
    void on_team_record(WPARAM wParam, LPARAM lParam);
    void on_delete_game(WPARAM wParam, LPARAM lParam);
    void on_move_up(WPARAM wParam, LPARAM lParam);
    void on_move_down(WPARAM wParam, LPARAM lParam);

    void show_popup(int x, int y);
    void popup_at_cursor();
    Game* game_at_popup() const;
    int content_height() const;
    // Moves the band to hold the visible lines, drawing it when it moved
    // or when what shows of it is not drawn yet.
    void ensure_band();
    // Moves the band to hold the visible lines, drawing nothing.
    void place_band();
    void draw_band();
    // Draws the lines that show, and counts only them as drawn.
    void draw_visible();
    // Sizes the canvas for the content and places the band, nothing drawn.
    void size_canvas();
    // The size the canvas needs: the content's width and its height up to
    // the band's, at least the window's.
    SIZE canvas_size() const;
    void set_ranges();
    void sync_pages();
    // The table opens at the round of its first open game; until the user
    // scrolls, every size the window takes on the way keeps that round at
    // the top, or as near as whole lines allow when it is on the last page.
    void show_opening_row();

    Table_owner& owner_;
    Schedule_owner& table_;
    Bcl_canvas canvas_;
    Bcl_scrollinfo horz_;
    Bcl_scrollinfo vert_;
    Tooltip tip_;
    std::unique_ptr<Cld_painter_schedule> painter_;
    bool pressed_ = false;
    bool dragged_ = false;
    int press_x_ = 0;
    int press_y_ = 0;
    int vert_at_press_ = 0;
    int horz_at_press_ = 0;
    int time_fit_ = 0;
    int zone_fit_ = 0;
    int mark_fit_ = 0;
    int score_fit_ = 0;
    int popup_x_ = 0;
    int popup_y_ = 0;
    int mode_seen_ = 0;
    int line_height_ = 16;
    int band_top_ = 0;
    // The content rows of the band drawn since it was last sized or moved.
    int drawn_top_ = 0;
    int drawn_bottom_ = 0;
    bool opening_ = true;
};
