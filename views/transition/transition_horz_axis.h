#pragma once
// The horizontal axis of the transition chart: what the points of the
// season are (dates, rounds, or runs of one round's games in date order)
// and the series, one record per key holding every team's value there (the
// vertical axis gives the values). It is also the object through which the
// chart window draws, measures, titles, prints and writes the chart; the
// three axes share all of that and differ only in their keys.
#include <map>
#include <vector>

#include "app/output/output_scope.h"
#include "app/output/pager.h"
#include "foundation/bcl_str.h"
#include "model/date.h"
#include "model/disp_stage.h"
#include "model/exception.h"
#include "model/round.h"
#include "platform/w32.h"

class Bcl_canvas;
class Bcl_printer;
class Bcl_wnd;
class Game;
class Group;
class Team;
class Transition_vert_axis;
struct Print_info;

// The chart's list of teams: each entry's team, whether its line is drawn
// and the line's colour, in list order.
// A chart whose bitmap would be too big to make safely: its size in
// pixels, refused before anything is drawn.
class Chart_size_err_exception final : public Exception {
public:
    Chart_size_err_exception(long long width, long long height) : width_(width), height_(height) {}
    Bcl_str get_message() const override;

private:
    long long width_;
    long long height_;
};

class Transition_team_list {
public:
    virtual int get_team_count() const = 0;
    virtual const Team* get_team(int index) const = 0;
    virtual bool is_shown(int index) const = 0;
    virtual COLORREF get_color(int index) const = 0;

protected:
    ~Transition_team_list() = default;
};

// One key of the series. The date axis keys by `date`, the round axis by
// `round`; a record of the round-considering-date axis is a run of games of
// one round in date order, dated by the run's last game.
struct Transition_key_data {
    // The record's place in the series, from 0.
    int sequence = 0;
    Date date;
    Round round;
    // Some game of the key has a result (a cancellation counts): only such
    // keys are plotted.
    bool has_result = false;
    // Every team of the group at the last rebuild, with its value.
    std::map<const Team*, int> values;
};

class Transition_horz_axis {
public:
    // The kinds of the option dialog.
    enum Kind {
        by_date = 0,
        by_round = 1,
        by_round_considering_date = 2
    };

    virtual ~Transition_horz_axis() = default;
    Transition_horz_axis(const Transition_horz_axis&) = delete;
    Transition_horz_axis& operator=(const Transition_horz_axis&) = delete;

    // Builds the series again from the stage's games, asking the vertical
    // axis (reset first) for every team's value, key after key.
    void rebuild();

    // The panes: the keys (lower right), the scale (upper left) and the
    // teams' lines (upper right). Each canvas is made anew at the size of
    // what it shows.
    void paint_header(Bcl_wnd& pane, Bcl_canvas& canvas) const;
    void paint_scale(Bcl_wnd& pane, Bcl_canvas& canvas) const;
    void paint_chart(Bcl_wnd& pane, Bcl_canvas& canvas) const;
    // The tip at a point of the chart in content coordinates: the key, the
    // value and the shown teams with their point there; empty for none.
    Bcl_str get_tooltip_text(const Bcl_canvas& canvas, int x, int y, int pane_height) const;
    // The content size: one key column more than there are keys; one line
    // per row of the scale.
    int get_width(const Bcl_canvas& canvas) const;
    int get_height(const Bcl_canvas& canvas) const;
    bool is_same_view(const Group* group, const Disp_stage& stage, int horz_kind, int vert_kind) const;
    // "遷移表－" + group + "(" + stage + the axes' texts + ")".
    Bcl_str make_title() const;
    // The chart over the choices' range as a bitmap file (at the depth of
    // the screen the pane is on). A chart too big to draw is refused with
    // Chart_size_err_exception before anything is drawn; a file that cannot
    // be opened or written raises File_open_err_exception or
    // File_err_exception, and an existing file is then left as it was.
    void write_file(Bcl_wnd& chart_pane, const Bcl_str& path, const Print_info& choices) const;
    // A range of dates for the date axis, of rounds for the round axes.
    Output_scope get_output_scope() const;
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) const;
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) const;
    // The lower panes' height in lines.
    int get_header_line_count() const;
    // The stage's games in any state; the chart closes when there are none.
    int get_game_count() const;

    // The records whose key lies in the choices' range.
    int count_keys_in_range(const Print_info& choices) const;
    // Printing at a line height: the line height the choices give, the
    // pages across and the page rows.
    int get_print_line_height(Bcl_printer& printer, const Print_info& choices) const;
    int get_pages_across(Bcl_printer& printer, int line_height, const Print_info& choices) const;
    int get_pages_down(Bcl_printer& printer, int line_height) const;
    // The bitmap's size in pixels for a line height of `h`.
    long long get_bitmap_width(int h, const Print_info& choices) const;
    long long get_bitmap_height(int h) const;
    // The most pixels a bitmap may have, and the longest side.
    static constexpr long long max_bitmap_pixels = 1LL << 25;
    static constexpr long long max_bitmap_side = 32767;

    virtual int get_kind() const = 0;
    const std::vector<Transition_key_data>& get_series() const { return series_; }
    // The round axes: the most decimal digits of a round number, at least 3.
    int get_digit_count() const { return digit_count_; }
    const Group* get_group() const { return group_; }
    const Disp_stage& get_stage() const { return stage_; }
    const Transition_vert_axis& get_vert_axis() const { return vert_axis_; }

    // A key's label under the key axis: its lines from the top, or a text
    // written downwards (the key without a date or round).
    struct Key_label {
        std::vector<Bcl_str> lines;
        Bcl_str vertical;
    };
    // With `in_stage`, a round of a stage shows its place in the stage (the
    // screen's header) rather than its number in the season.
    virtual Key_label get_key_label(const Transition_key_data& key, bool in_stage) const = 0;
    // The label's lines in the bitmap and on paper (5 for dates).
    virtual int get_label_line_count() const = 0;

protected:
    Transition_horz_axis(
        Transition_team_list& list, const Group* group, const Disp_stage& stage, Transition_vert_axis& vert_axis);

    // The ordering of the games, and whether a game belongs to the key that
    // is open.
    virtual bool is_before(const Game* a, const Game* b) const = 0;
    virtual bool is_same_key(const Game& game, const Transition_key_data& key) const = 0;
    // A game opens a new key; every game of the key, the first included, is
    // then added to it.
    virtual void open_key(const Game& game, Transition_key_data& key) = 0;
    virtual void add_game(const Game&, Transition_key_data&) {}
    virtual int get_value(const Team* team, const Transition_key_data& key) = 0;
    virtual bool is_in_range(const Transition_key_data& key, const Print_info& choices) const = 0;
    // The first line of the tooltip.
    virtual Bcl_str get_key_text(const Transition_key_data& key) const = 0;
    // The title's text between the stage and the vertical axis's title.
    virtual const char* get_middle_text() const = 0;

    // The game's date in the document's display mode.
    static Date get_display_date(const Game& game);
    // Notes the digits of a round number that a key shows.
    void note_round(const Round& round);

    Transition_team_list& list_;
    const Group* group_;
    Disp_stage stage_;
    Transition_vert_axis& vert_axis_;
    std::vector<Transition_key_data> series_;
    int digit_count_ = 3;

private:
    std::vector<const Game*> collect_games() const;
    void close_key(Transition_key_data& key);
    // The lines of the whole chart: the title, the legend and a blank line
    // above the rows; the blank line under the key axis and the key labels
    // below them.
    Page_lines get_chart_lines() const;
    int get_chart_line_count() const;
    Pager pager(const Bcl_printer& printer, int line_height) const;
    int get_shown_count() const;
    // The records in the choices' range, by their place in the series.
    std::vector<int> get_columns_in_range(const Print_info& choices) const;
    // A printed page's legend lines of page row r.
    void print_legend(Bcl_printer& printer, const Pager& pages, int r) const;
    // The chart's part on the page at column c and row r: the scale, the
    // key axis and labels, the teams' lines.
    void print_chart(Bcl_printer& printer, const Print_info& choices, const Pager& pages, int c, int r) const;
};

class Transition_date_axis final : public Transition_horz_axis {
public:
    Transition_date_axis(
        Transition_team_list& list, const Group* group, const Disp_stage& stage, Transition_vert_axis& vert_axis);

    int get_kind() const override { return by_date; }
    Key_label get_key_label(const Transition_key_data& key, bool in_stage) const override;
    int get_label_line_count() const override { return 5; }

protected:
    bool is_before(const Game* a, const Game* b) const override;
    bool is_same_key(const Game& game, const Transition_key_data& key) const override;
    void open_key(const Game& game, Transition_key_data& key) override;
    int get_value(const Team* team, const Transition_key_data& key) override;
    bool is_in_range(const Transition_key_data& key, const Print_info& choices) const override;
    Bcl_str get_key_text(const Transition_key_data& key) const override;
    const char* get_middle_text() const override { return "・日付・"; }
};

class Transition_round_axis : public Transition_horz_axis {
public:
    Transition_round_axis(
        Transition_team_list& list, const Group* group, const Disp_stage& stage, Transition_vert_axis& vert_axis);

    int get_kind() const override { return by_round; }
    Key_label get_key_label(const Transition_key_data& key, bool in_stage) const override;
    int get_label_line_count() const override { return digit_count_; }

protected:
    bool is_before(const Game* a, const Game* b) const override;
    bool is_same_key(const Game& game, const Transition_key_data& key) const override;
    void open_key(const Game& game, Transition_key_data& key) override;
    int get_value(const Team* team, const Transition_key_data& key) override;
    bool is_in_range(const Transition_key_data& key, const Print_info& choices) const override;
    Bcl_str get_key_text(const Transition_key_data& key) const override;
    const char* get_middle_text() const override { return "・節・"; }

    // For the axis built on this one, which builds its own series.
    struct No_rebuild {};
    Transition_round_axis(No_rebuild, Transition_team_list& list, const Group* group, const Disp_stage& stage,
        Transition_vert_axis& vert_axis);
};

// Rounds as the calendar runs: a round played without another round's game
// between its games in date order is one key, at its last day; a postponed
// game makes a key of its own, later.
class Transition_round_considering_date_axis final : public Transition_round_axis {
public:
    Transition_round_considering_date_axis(
        Transition_team_list& list, const Group* group, const Disp_stage& stage, Transition_vert_axis& vert_axis);

    int get_kind() const override { return by_round_considering_date; }

protected:
    bool is_before(const Game* a, const Game* b) const override;
    void add_game(const Game& game, Transition_key_data& key) override;
    int get_value(const Team* team, const Transition_key_data& key) override;
    const char* get_middle_text() const override { return "・節（日付考慮）・"; }
};
