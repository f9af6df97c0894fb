#pragma once
// The versus grid's painter: the group's teams as rows in standings order
// against every team they met in the stage as columns (the group's own
// teams first, then those of the other groups, each group in its own
// standings), each pair's record over the stage's legs, and how the panes
// show them: one mark per leg up to ten legs, a summary of wins, losses,
// draws and games left from eleven.
#include <map>
#include <utility>
#include <vector>

#include "views/grid/cld_painter_grid.h"
#include "views/grid/grid_print.h"

// One row team against one column team over the stage's legs, from the
// row team's side; a cancelled game never counts (its replay in the same
// leg does). Games left are games - played.
struct Opponent_game_result {
    int games = 0;
    int played = 0;
    int wins = 0;
    int losses = 0;
    int draws = 0;
};

class Cld_painter_versus : public Cld_painter_grid {
public:
    Cld_painter_versus(Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage);
    ~Cld_painter_versus() override;

    void paint_right_up(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    void paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    int get_width(Bcl_canvas& canvas) override;
    void on_pane_created(Pane kind, Bcl_wnd& pane, Tooltip* tip) override;
    void show_tooltip(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip) override;
    void hide_tooltip(Pane kind, Tooltip* tip) override;
    void on_double_click(Pane kind, Bcl_canvas& canvas, int x, int y) override;
    void show_popup(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y) override;
    void on_vs_team_record(Bcl_canvas& canvas) override;
    void on_game_detail(Bcl_canvas& canvas) override;
    void on_delete_game(Bcl_canvas& canvas) override;
    void compute() override;

    Bcl_str make_title() const override;
    // Three lines while the names stand upright (at most two legs).
    int get_header_line_count() const override { return get_leg_count() < 3 ? 3 : 1; }
    Output_scope get_output_scope() const override { return Output_scope(); }
    void write_file(const Bcl_str& path, const Print_info& choices) const override;
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) const override;
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) const override;

    bool is_same_view(const Group* group, const Disp_stage& stage) const;
    // The legs a cell shows: the group's legs for the whole season, else
    // the stage's cycle. Leg slot j of a cell is leg get_first_leg() + j.
    int get_leg_count() const;
    int get_first_leg() const { return stage_.is_all() ? 0 : stage_.get_stage() * get_leg_count(); }
    const std::vector<const Team*>& get_columns() const { return columns_; }
    // Null for a pair without a game that counts (or a team against itself).
    const Opponent_game_result* get_result(const Team* row, const Team* column) const;
    // Display columns of a summary: 18, more when a count reaches 100.
    int get_summary_width() const { return summary_width_; }
    // A cell's text: its marks leg by leg (two blanks for a leg without a
    // game), or the summary right-aligned in the summary width; "×" for
    // every leg (or half the summary width) of a pair without a record.
    Bcl_str cell_text(const Team* row, const Team* column) const;
    // The mark of leg slot j: "×" for a pair without a record, nothing for
    // a leg without a game of the pair.
    Bcl_str leg_mark(const Team* row, const Team* column, int slot) const;

    // Printing: the line height in printer units under the fit choices, and
    // the pages it makes across and down.
    int get_print_line_height(Bcl_printer& printer, const Print_info& choices) const override;
    int get_pages_across(Bcl_printer& printer, int line_height) const;
    int get_pages_down(Bcl_printer& printer, int line_height) const;

private:
    void add_pair_result(const Team* row, const Team* column);
    // A cell's width in half-width characters, its gap included.
    int column_units() const;
    // What lies under a point of a lower pane at the current scroll
    // positions: the row (-1 none), the column (-1 none, the gap at a
    // column's end none too), and the leg slot (-1 none or summary).
    struct Spot {
        int row = -1;
        int column = -1;
        int slot = -1;
    };
    Spot spot_at(Bcl_canvas& canvas, int x, int y) const;
    // The pair under the point when it can be opened: it has a record, or
    // games of any state in the stage.
    bool can_open_pair(const Spot& spot) const;
    // The pair's game of the slot's leg, when the pair has a record.
    const Game* game_at(const Spot& spot) const;
    // The spot where the body's pop-up menu opened, at the current scroll
    // positions; false when the last menu was not the body's.
    bool popup_spot(Spot& spot, Bcl_canvas& canvas) const;

    Grid_print print_layout() const;

    std::vector<const Team*> columns_;
    std::map<std::pair<const Team*, const Team*>, Opponent_game_result> results_;
    int summary_width_ = 18;
};
