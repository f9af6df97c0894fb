#pragma once
// What the versus grid and the star table share around their painters:
// the window the painter works for (Grid_owner), and what the window asks
// of its painter besides drawing the panes (Cld_painter_grid).
#include <functional>
#include <vector>

#include "app/output/output_scope.h"
#include "app/table/cld_painter.h"
#include "app/table/grid_rows.h"
#include "foundation/bcl_str.h"
#include "model/disp_stage.h"
#include "standings/ranking.h"
#include "views/grid/grid_print.h"

class Bcl_printer;
class Game;
class Grid_panes;
class Group;
class Team;
struct Print_info;

// The table window as its painter sees it. The record tables open only
// when the frame can open them (can_open_view with their command); the
// game detail dialog and the forecasts' rerun run under the window.
class Grid_owner {
public:
    virtual Grid_panes& get_panes() = 0;
    virtual bool can_open_view(int command) const = 0;
    virtual void open_team_record(Team* team, const Disp_stage& stage) = 0;
    virtual void open_vs_team_record(Team* team, Team* opponent, const Disp_stage& stage) = 0;
    // The modal game detail dialog, then the forecasts' rerun.
    virtual void open_game_detail(Game* game, Group* group, const Disp_stage& stage) = 0;
    virtual void run_tasks() = 0;

protected:
    ~Grid_owner() = default;
};

class Cld_painter_grid : public Cld_painter {
public:
    // The window's caption, and the first line of its text file and pages.
    virtual Bcl_str make_title() const = 0;
    virtual const Group* get_group() const = 0;
    // The group's games in the stage, in any state: none closes the window.
    virtual int get_game_count() const = 0;
    // The height of the upper panes in lines.
    virtual int get_header_line_count() const = 0;
    // What a double-click on a divider fits the rank and name columns to.
    virtual int get_rank_text_width() const = 0;
    virtual int get_name_text_width() const = 0;

    virtual Output_scope get_output_scope() const = 0;
    // The text file within the choices' range, written beside the file at
    // `path` and put in its place when complete: File_open_err_exception
    // when it cannot be opened, File_err_exception when what was written
    // did not all reach it (an old file then stays as it was).
    virtual void write_file(const Bcl_str& path, const Print_info& choices) const = 0;
    // The printed line height in printer units: 12 points, shrunk by the
    // fit choices when the table would otherwise need more pages.
    virtual int get_print_line_height(Bcl_printer& printer, const Print_info& choices) const = 0;
    virtual int get_print_page_count(Bcl_printer& printer, const Print_info& choices) const = 0;
    virtual void print_page(Bcl_printer& printer, const Print_info& choices, int page) const = 0;
};

// What the versus grid's and the star table's painters share: the group's
// teams as rows in standings order, their row headings, selection, drag,
// the team's pop-up menu and record, and the deletion of a game from a
// pop-up menu.
class Cld_painter_team_grid : public Cld_painter_grid {
public:
    ~Cld_painter_team_grid() override;

    void paint_left_down(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    void refresh_right() override;
    void refresh_lower() override;
    void refresh_all() override;
    int get_height(Bcl_canvas& canvas) override;
    void on_button_down(Pane kind, Bcl_canvas& canvas, bool ctrl, int x, int y) override;
    void on_button_up(Pane kind, Bcl_canvas& canvas, bool ctrl, int x, int y) override;
    void on_mouse_move(Pane kind, int x, int y) override;
    void on_team_record(Bcl_canvas& canvas) override;
    bool is_active() override;
    bool is_dragging() override { return rows_.is_dragging(); }
    int get_right_x(Bcl_canvas& canvas) override;
    int get_lower_y(Bcl_canvas& canvas) override;
    void cancel_drag() override { rows_.cancel_drag(); }

    const Group* get_group() const override { return group_; }
    int get_game_count() const override;
    int get_rank_text_width() const override { return rank_text_width_; }
    int get_name_text_width() const override { return name_text_width_; }

    const Ranking& get_ranking() const { return ranking_; }
    bool is_selected(int row) const { return rows_.is_selected(row); }

protected:
    Cld_painter_team_grid(Grid_owner& owner, Group* group, const Disp_stage& stage);

    int team_count() const { return ranking_.get_team_count(); }
    const Team* row_team(int row) const { return ranking_.get_team(row); }
    // The body rows of the printed page started, under the headings on the
    // first row page, each in its team's colour: the rank and name pieces of
    // its column page here, every other piece by `cell`.
    void print_rows(Bcl_printer& printer, const Grid_print& layout, const Grid_print::Page& page,
        const std::function<void(int row, const Team* team, const Print_column& column, int y)>& cell) const;
    // Half a line: the unit of every horizontal position.
    static int unit(const Bcl_canvas& canvas);
    // The row headings' tracking tip.
    void show_row_tip(Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip) const;
    // A double click on a team's name that has games in the stage opens its
    // record; false when the point is not on such a name.
    bool open_team_at(Pane kind, int x, int y);
    // The team's pop-up menu over such a name; false when there is none.
    bool show_team_popup(Pane kind, Bcl_wnd& pane, int x, int y);
    void remember_popup(Pane kind, int x, int y);
    // Deletes the game at once, tells every table, reruns the forecasts.
    void delete_game(const Game* game);

    Grid_owner& owner_;
    Group* group_;
    Disp_stage stage_;
    Ranking ranking_;
    Grid_rows rows_;
    Pane popup_kind_ = Pane::left_up;
    int popup_x_ = 0;
    int popup_y_ = 0;

private:
    int team_row_at(Pane kind, int x, int y) const;

    int rank_text_width_ = 0;
    int name_text_width_ = 0;
};
