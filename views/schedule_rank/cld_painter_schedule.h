#pragma once
// The painter behind the schedule table's pane: it keeps the listed games
// and the selection, lays out the heading and game lines, draws them,
// answers hit tests and tooltips, builds the title and writes the text
// file. The painters by round and by date differ only in the order of the
// games and in which heading comes first; the walk over the lines is shared.
#include <set>
#include <vector>

#include "app/output/output_scope.h"
#include "app/output/pager.h"
#include "foundation/bcl_str.h"
#include "model/date.h"
#include "model/disp_stage.h"
#include "model/game.h"
#include "model/print_info.h"
#include "views/schedule_rank/schedule_columns.h"

class Bcl_canvas;
class Bcl_printer;
class Bcl_wnd;
class Game;
class Group;
class Team;
class Tooltip;

class Cld_painter_schedule {
public:
    enum Line_kind {
        round_heading,
        date_heading,
        group_heading,
        game_line
    };
    // One line of the table: a heading standing at a leading column
    // (level 0 to 2) or a game.
    struct Line {
        Line_kind kind;
        int level;
        const Game* game;
        const Group* row_group;
    };

    Cld_painter_schedule(const Schedule_columns& columns, const Group* group, const Disp_stage& stage);
    virtual ~Cld_painter_schedule();
    Cld_painter_schedule(const Cld_painter_schedule&) = delete;
    Cld_painter_schedule& operator=(const Cld_painter_schedule&) = delete;

    // The list, line count, first row and group-columns flag from the
    // document; selected games that are no longer listed leave the selection.
    void rebuild();
    int get_print_line_count(const Print_info& choices) const;
    // Draws the lines meeting the content band [top, bottom) into the canvas,
    // whose top edge stands at content y `origin`, then measures the fit
    // widths; `pane` gives the client width the white band spans.
    void paint(const Bcl_wnd& pane, Bcl_canvas& canvas, int top, int bottom, int origin);
    void select_at(int y, int h, bool ctrl);
    Team* get_team_at(int x, int y, int h) const;
    Game* get_game_at(int x, int y, int h) const;
    Game* get_prev_game(const Game* g) const;
    Game* get_next_game(const Game* g) const;
    bool can_move_up(const Game* g) const;
    bool can_move_down(const Game* g) const;
    // x, y in the pane's client coordinates, scrolled by the two positions.
    void show_tooltip(
        const Bcl_wnd& pane, Bcl_canvas& canvas, int x, int y, int horz_pos, int vert_pos, int h, Tooltip& tip);
    Bcl_str make_title() const;
    Output_scope get_output_scope() const;
    // Written beside the file and put in its place when complete:
    // File_open_err_exception when the file cannot be opened, File_err_exception
    // when what was written did not all reach it (an old file stays as it was).
    void write_file(const Bcl_str& path, const Print_info& choices, int h) const;
    bool is_same_view(const Group* group, const Disp_stage& stage, int order) const;
    int get_scroll_pos_after_mode_change(int h, int old_pos) const;
    int get_game_count() const { return static_cast<int>(list_.size()); }

    int get_line_count() const { return line_count_; }
    int get_first_row() const { return first_row_; }
    const Group* get_group() const { return group_; }
    const Disp_stage& get_stage() const { return stage_; }
    bool has_group_columns() const { return group_columns_; }
    bool is_all_groups() const { return group_ == nullptr; }
    bool is_selected(const Game* g) const { return selection_.count(g) != 0; }
    int get_selection_count() const { return static_cast<int>(selection_.size()); }
    int get_home_group_fit_width() const { return fit_widths_[0]; }
    int get_home_team_fit_width() const { return fit_widths_[1]; }
    int get_away_group_fit_width() const { return fit_widths_[2]; }
    int get_away_team_fit_width() const { return fit_widths_[3]; }
    int get_comment_fit_width() const { return fit_widths_[4]; }
    const std::vector<const Game*>& get_games() const { return list_; }

    // A game's kick-off time text in a display time mode (Game::Time_mode).
    static Bcl_str time_text(const Game& g, int mode);
    static Bcl_str score_text(const Game& g);

    void draw_game_row(Bcl_canvas& canvas, int x, int y, const Game* g, const Group* row_group);
    // The text a game line shows in a column (Schedule_columns::Column) and
    // its colour; the format it is drawn in.
    Bcl_str cell_text(const Game* g, const Group* row_group, int column, COLORREF& color) const;
    static UINT cell_format_of(int column);

    // Printing: the page count and one page, pages counted across first.
    // h is the screen's line height, whose half-width unit the column
    // widths are measured in.
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices, int h) const;
    void print_page(Bcl_printer& printer, const Print_info& choices, int page, int h) const;
    // The printed line (and font) height for that many lines: 12 points,
    // shrunk by the fit choices, never below 2 units.
    int get_print_font_height(Bcl_printer& printer, const Print_info& choices, int lines, int h) const;
    int get_pages_across(Bcl_printer& printer, int font_height, int h) const;
    int get_pages_down(Bcl_printer& printer, int font_height, int lines) const;
    static Pager pager(const Bcl_printer& printer, int font_height, int lines);
    void print_game_row(Bcl_printer& printer, int column_page, int font_height, int y, const Game* g,
        const Group* row_group, int h) const;
    Bcl_str get_game_row_text(const Game* g, const Group* row_group, int half) const;
    Bcl_str get_heading_text(const Line& line) const;

    // Every line of the games in order, the headings first; f(line, index)
    // returns false to stop.
    template <class F> void walk(const std::vector<const Game*>& games, int mode, F&& f) const;

protected:
    // The order's own parts: the sort, which heading leads (the date one in
    // the date order), whether a game is in the print choices' range, the
    // order number and the title's suffix.
    virtual bool less(const Game* a, const Game* b) const = 0;
    virtual bool date_first() const = 0;
    virtual bool in_range(const Game& g, const Print_info& choices) const = 0;
    virtual int get_order() const = 0;
    virtual int get_output_kind() const = 0;
    virtual const char* get_title_suffix() const = 0;

private:
    const Group* row_group_of(const Game* g) const;
    // The line at content y, or a line of kind game_line with no game.
    Line line_at(int y, int h) const;
    std::vector<const Game*> games_in_range(const Print_info& choices) const;
    // The neighbour test shared by both moves.
    bool same_slot(const Game* a, const Game* b) const;
    void measure_fit_widths(Bcl_canvas& canvas);

    const Schedule_columns& columns_;
    const Group* group_;
    Disp_stage stage_;
    std::vector<const Game*> list_;
    int line_count_ = 0;
    int first_row_ = 0;
    bool group_columns_ = false;
    std::set<const Game*> selection_;
    int fit_widths_[5] = {};
};

template <class F> void Cld_painter_schedule::walk(const std::vector<const Game*>& games, int mode, F&& f) const
{
    const Line_kind first_kind = date_first() ? date_heading : round_heading;
    const Line_kind second_kind = date_first() ? round_heading : date_heading;
    const bool all = is_all_groups();
    int index = 0;
    const Game* previous = nullptr;
    const Group* previous_group = nullptr;
    for (const Game* g : games) {
        const Group* row_group = row_group_of(g);
        bool first_changed = true;
        bool second_changed = true;
        if (previous) {
            bool round_changed = g->get_round() != previous->get_round();
            bool date_changed = g->get_date_in_mode(mode) != previous->get_date_in_mode(mode);
            first_changed = date_first() ? date_changed : round_changed;
            second_changed = date_first() ? round_changed : date_changed;
        }
        if (first_changed && !f(Line{first_kind, 0, g, row_group}, index++)) {
            return;
        }
        if ((first_changed || second_changed) && !f(Line{second_kind, 1, g, row_group}, index++)) {
            return;
        }
        bool group_changed = first_changed || second_changed || row_group != previous_group;
        if (all && group_changed && !f(Line{group_heading, 2, g, row_group}, index++)) {
            return;
        }
        if (!f(Line{game_line, 0, g, row_group}, index++)) {
            return;
        }
        previous = g;
        previous_group = row_group;
    }
}
