#pragma once
// The star table's painters (星取表): the group's teams as rows in
// standings order, and one column per round (節順), per run of one round's
// games in date order (節順（日付考慮）) or per date (日付順); a cell holds
// the marks of the row team's games of that column, side by side.
#include <vector>

#include "model/date.h"
#include "model/disp_stage.h"
#include "model/round.h"
#include "views/grid/cld_painter_grid.h"
#include "views/grid/grid_print.h"

// A game's mark in the star table: "－" before the game, "止" cancelled.
Bcl_str get_star_mark(const Game* game, const Team* team);
// "０" to "９".
const char* get_full_width_digit(int digit);

// One team's part of a column: its games there, in the column's order.
struct Star_team {
    const Team* team;
    std::vector<const Game*> games;
};

// One column: its round or date (unset for the games without one), the
// most games one team plays in it, and its teams in the order they first
// appear.
struct Star_column {
    Round round;
    Date date;
    int largest = 1;
    std::vector<Star_team> teams;
};

class Cld_painter_star : public Cld_painter_grid {
public:
    // The same group object, an equal stage and the painter's own order
    // (0 by round, 1 by date, 2 by round considering date).
    virtual bool is_same_view(const Group* group, const Disp_stage& stage, int order) const = 0;

protected:
    using Cld_painter_grid::Cld_painter_grid;
};

// The painter by round, and what the other two orders share with it.
class Cld_painter_star_round : public Cld_painter_star {
public:
    Cld_painter_star_round(Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage);
    ~Cld_painter_star_round() override;

    void paint_right_up(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    void paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    int get_width(Bcl_canvas& canvas) override;
    void on_pane_created(Pane kind, Bcl_wnd& pane, Tooltip* tip) override;
    void show_tooltip(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, Tooltip* tip) override;
    void hide_tooltip(Pane kind, Tooltip* tip) override;
    void on_double_click(Pane kind, Bcl_canvas& canvas, int x, int y) override;
    void show_popup(Pane kind, Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y) override;
    void on_game_detail(Bcl_canvas& canvas) override;
    void on_delete_game(Bcl_canvas& canvas) override;
    void compute() override;

    bool is_same_view(const Group* group, const Disp_stage& stage, int order) const override;
    Bcl_str make_title() const override;
    int get_header_line_count() const override { return header_lines_; }
    Output_scope get_output_scope() const override;
    void write_file(const Bcl_str& path, const Print_info& choices) const override;
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) const override;
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) const override;

    const std::vector<Star_column>& get_columns() const { return columns_; }
    // The marks of row `row` in column `column`, side by side ("－" before
    // the game, "止" cancelled), blanks where the row has fewer games.
    Bcl_str cell_text(int row, int column) const;
    // The game under a point of the body at the current scroll positions.
    const Game* game_at(Bcl_canvas& canvas, int x, int y) const;

    int get_print_line_height(Bcl_printer& printer, const Print_info& choices) const override;
    int get_pages_across(Bcl_printer& printer, int line_height, const Print_info& choices) const;
    int get_pages_down(Bcl_printer& printer, int line_height) const;

protected:
    // For the other orders, whose constructors compute with their own
    // columns.
    struct Deferred {};
    Cld_painter_star_round(Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage, Deferred);

    // A column's heading, line by line from the top of the column heading.
    struct Heading_text {
        int line;
        Bcl_str text;
        bool upright;
    };

    virtual int get_order() const { return 0; }
    virtual const char* get_order_label() const { return "節順"; }
    virtual void sort_games(std::vector<const Game*>& games) const;
    // Whether the game belongs to the column it follows, and a new column
    // keyed by the game.
    virtual bool is_same_column(const Game* game, const Star_column& column) const;
    virtual Star_column open_column(const Game* game);
    virtual std::vector<Heading_text> get_heading(const Star_column& column) const;
    // The two display columns of a column's heading on text line `line`.
    virtual Bcl_str get_file_heading(const Star_column& column, int line) const;
    virtual bool takes_part(const Star_column& column, const Print_info& choices) const;
    // 試合詳細 is the default of the game's pop-up, and 削除 only for a game
    // not yet played.
    virtual bool is_played_game_kept() const { return true; }

    // Three, or the digits of the largest round.
    int header_lines_ = 3;

private:
    Grid_print print_layout(const Print_info& choices, std::vector<int>& printed) const;

    std::vector<Star_column> columns_;
    // For each row, its entry in each column (null when it has no game there).
    std::vector<std::vector<const Star_team*>> cells_;
};

// The columns follow the games in date order: a round whose games are
// spread between other rounds' dates stands in several columns.
class Cld_painter_star_round_considering_date : public Cld_painter_star_round {
public:
    Cld_painter_star_round_considering_date(
        Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage);

protected:
    int get_order() const override { return 2; }
    const char* get_order_label() const override { return "節順（日付考慮）"; }
    void sort_games(std::vector<const Game*>& games) const override;
    bool is_played_game_kept() const override { return false; }
};

// One column per date in the display mode, the games without a date last.
class Cld_painter_star_date : public Cld_painter_star_round {
public:
    Cld_painter_star_date(Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage);
    Output_scope get_output_scope() const override;
    // The year, a slash, the month, a slash and the day.
    int get_header_line_count() const override { return 5; }

protected:
    int get_order() const override { return 1; }
    const char* get_order_label() const override { return "日付順"; }
    void sort_games(std::vector<const Game*>& games) const override;
    bool is_same_column(const Game* game, const Star_column& column) const override;
    Star_column open_column(const Game* game) override;
    std::vector<Heading_text> get_heading(const Star_column& column) const override;
    Bcl_str get_file_heading(const Star_column& column, int line) const override;
    bool takes_part(const Star_column& column, const Print_info& choices) const override;

private:
    Date key_of(const Game* game) const;
};
