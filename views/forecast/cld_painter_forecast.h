#pragma once
// What the painters of the three forecast tables share: one row per team of
// a group in the order of its standings on actual results, the rank and
// name columns, the row selection, the drag that scrolls the content, the
// team's record from a double click or the pop-up menu, and the stale mark
// that the window sets after a change of the data.
//
// A stale table keeps its rows and results until new results come, but the
// teams it names may have left the group meanwhile (the settings dialog can
// delete a team); the window then has the rows follow the group at once,
// before anything draws, so that no team that is gone is ever read.
#include <set>
#include <vector>

#include "app/output/print_layout.h"
#include "app/table/cld_painter.h"
#include "app/table/grid_rows.h"
#include "foundation/bcl_str.h"
#include "model/disp_stage.h"
#include "standings/ranking.h"

class Bcl_printer;
class Grid_panes;
class Group;
class Team;
struct Print_info;

class Cld_painter_forecast : public Cld_painter {
public:
    ~Cld_painter_forecast() override;

    // The row headings: each team's rank and name in its colour, selected
    // rows bold; measures the widths that fit them.
    void paint_left_down(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    void refresh_right() override;
    void refresh_lower() override;
    void refresh_all() override;
    int get_height(Bcl_canvas& canvas) override;
    void on_button_down(Pane kind, Bcl_canvas& canvas, bool ctrl, int x, int y) override;
    void on_button_up(Pane kind, Bcl_canvas& canvas, bool ctrl, int x, int y) override;
    void on_double_click(Pane kind, Bcl_canvas& canvas, int x, int y) override;
    void on_mouse_move(Pane kind, int x, int y) override;
    void show_popup(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y) override;
    void on_team_record(Bcl_canvas& canvas) override;
    // The rows in the order of the standings on the current actual results.
    void compute() override;
    bool is_dragging() override { return rows_.is_dragging(); }
    int get_right_x(Bcl_canvas& canvas) override;
    int get_lower_y(Bcl_canvas& canvas) override;
    void cancel_drag() override { rows_.cancel_drag(); }

    bool is_same_view(const Group* group, const Disp_stage& stage) const;
    // The kind's name, "－", the group's name and the stage in brackets.
    Bcl_str get_title() const;
    const Group* get_group() const { return group_; }
    const Disp_stage& get_stage() const { return stage_; }
    // The group's games in the stage, in any state.
    int get_stage_game_count() const;
    bool is_stale() const { return stale_; }
    void set_stale(bool stale) { stale_ = stale; }
    int get_rank_fit_width() const { return rank_fit_width_; }
    int get_name_fit_width() const { return name_fit_width_; }
    const Ranking& get_ranking() const { return ranking_; }
    bool is_selected(int row) const { return rows_.is_selected(row); }
    const std::set<int>& get_selection() const { return rows_.get_selection(); }

    // After a change of the data: when the group no longer holds the teams
    // the rows were made for (one deleted, added or renamed), the rows follow
    // the group's standings now and the results of teams that are not
    // plainly still there are dropped. True when the rows changed.
    bool follow_teams();

    // The text file: written beside the file at `path` and put in its place
    // when complete. File_open_err_exception when it cannot be opened,
    // File_err_exception when what was written did not all reach it (an old
    // file stays as it was).
    virtual void write_file(const Bcl_str& path) const = 0;
    // Pages across times page rows, counted across first.
    virtual int get_print_page_count(Bcl_printer& printer, const Print_info& choices) const = 0;
    virtual void print_page(Bcl_printer& printer, const Print_info& choices, int page) const = 0;

protected:
    Cld_painter_forecast(Grid_panes& panes, Group* group, const Disp_stage& stage, const char* title_prefix);

    int team_count() const { return ranking_.get_team_count(); }
    // Drops the result rows of every team that is not among `kept`.
    virtual void keep_results_of(const std::set<const Team*>& kept) = 0;
    // The title and each team's rank and name, as the text file writes
    // them: columns of the header's widths in half-width characters.
    int rank_columns() const;
    int name_columns() const;
    Bcl_str file_row_head(int row) const;
    // At a line height: the rank and name columns as on the screen, then
    // `figures` columns `width` half-width characters wide, the column of
    // figure n (from 1) at index n - 1.
    std::vector<Print_column> print_columns(int page_width, int line_height, int figures, int width) const;
    // The row's rank and name where their columns fall on the page across,
    // in the team's colour (left set for the figures).
    void print_row_head(
        Bcl_printer& printer, const std::vector<Print_column>& columns, int column_page, int row, int y) const;

    Grid_panes& panes_;
    Group* group_;
    Disp_stage stage_;
    Ranking ranking_;

private:
    // The team under a point of the row headings whose record can open:
    // right of the rank column, on a row, with games in the stage.
    const Team* team_for_record(Pane kind, int x, int y) const;

    struct Member {
        const Team* team;
        Bcl_str name;
    };
    const char* title_prefix_;
    // The group's teams when the rows were last made.
    std::vector<Member> members_;
    Grid_rows rows_;
    bool stale_ = false;
    int rank_fit_width_ = 0;
    int name_fit_width_ = 0;
};

// printf of one number.
Bcl_str format_number(const char* format, int value);
