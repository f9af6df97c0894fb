#pragma once
// The standings table's painter: the standings of one group and stage under
// the configured order of rules or one chosen rule, each team's record, the
// games behind, the best and worst final rank still reachable and the
// points adjustments; the row selection, the drag that scrolls, the row
// headings' tooltip and the team's pop-up menu.
#include <utility>
#include <vector>

#include "app/output/pager.h"
#include "app/output/print_layout.h"
#include "app/table/cld_painter_team_table.h"
#include "foundation/bcl_str.h"
#include "model/disp_stage.h"
#include "platform/w32.h"
#include "standings/ranking.h"
#include "standings/ranking_minmax.h"

class Bcl_printer;
class Grid_panes;
class Group;
class Sort;
struct Print_info;

class Cld_painter_rank : public Cld_painter_team_table {
public:
    Cld_painter_rank(Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage, const Sort* rule);
    ~Cld_painter_rank() override;

    void paint_left_up(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    void paint_right_up(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    void paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    int get_width(Bcl_canvas& canvas) override;
    int get_height(Bcl_canvas& canvas) override;
    void on_pane_created(Pane kind, Bcl_wnd& pane, Tooltip* tip) override;
    void show_tooltip(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip) override;
    void hide_tooltip(Pane kind, Tooltip* tip) override;
    void compute() override;

    bool is_same_view(const Group* group, const Disp_stage& stage, const Sort* rule) const;
    Bcl_str make_title() const override;
    int get_header_line_count() const override { return 1; }

    // The first configured rule is the win percentage: the content then has
    // room for the games behind.
    static bool is_win_percent_first();
    // Shown on the screen without a chosen rule only.
    bool shows_games_behind() const { return !rule_ && is_win_percent_first(); }
    // "----(----)" on the first row, else the gaps to the row above and to
    // the first row in games, from wins minus losses.
    static Bcl_str games_behind_text(int above, int first, int own, bool is_first);
    // "    %3d" when the best and the worst rank are one, else "%3d-%3d".
    static Bcl_str final_rank_text(int best, int worst);
    // The body's cells of a row: x and width in half-width characters, text.
    struct Cell {
        int x;
        int width;
        Bcl_str text;
    };
    std::vector<Cell> get_cells(int row, bool games_behind) const;
    // The adjustment lines below the rows ("※勝点増減" first), each with the
    // colour it is drawn in; the points with a sign on the screen.
    std::vector<std::pair<Bcl_str, COLORREF>> get_adjustment_lines(bool signed_points) const;
    const Ranking_minmax& get_minmax() const { return minmax_; }

    // The text file: the title, the headings, one line per team and the
    // adjustment lines, the rank and name columns as wide as on the screen.
    // Written beside the file at `path` and put in its place when complete:
    // File_open_err_exception when it cannot be opened, File_err_exception
    // when what was written did not all reach it (an old file stays as it was).
    void write_file(const Bcl_str& path) const;
    // The choices have no range here.
    void write_file(const Bcl_str& path, const Print_info&) const override { write_file(path); }
    // Pages across times pages down, counted across first.
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) const override;
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) const override;
    // The printed line height in printer units: 12 points, shrunk by the
    // fit choices when the table would otherwise need more pages.
    int get_print_line_height(Bcl_printer& printer, const Print_info& choices) const;
    int get_pages_across(Bcl_printer& printer, int line_height) const;
    int get_pages_down(Bcl_printer& printer, int line_height) const;

private:
    int adjustment_line_count() const;
    int wins_minus_losses(int row) const;
    // The printed columns, left to right, each with its column page; the
    // figure columns numbered in the order they are printed.
    std::vector<Print_column> print_columns(int page_width, int line_height) const;
    Pager pager(const Bcl_printer& printer, int line_height) const;
    void print_heading(Bcl_printer& printer, int column_page, int line_height, int page_width) const;

    const Sort* rule_;
    Ranking_minmax minmax_;
};
