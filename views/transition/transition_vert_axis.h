#pragma once
// The vertical axis of the transition chart: what is plotted for a team at
// a key of the horizontal axis (its points, its rank or its wins minus
// losses, counting the games up to the key), how values map to the rows of
// the chart (row 0 at the bottom, equal rows of one line each), and the
// labels of the scale on the screen, in the bitmap and on paper. The points
// and wins-minus-losses axes keep the range of the values they handed out
// since the last reset, so that the scale fits them; the rank axis always
// runs from 1 to the group's number of teams.
#include <vector>

#include "foundation/bcl_str.h"
#include "model/date.h"
#include "model/disp_stage.h"
#include "model/round.h"
#include "standings/ranking.h"

class Bcl_canvas;
class Bcl_printer;
class Bcl_wnd;
class Group;
class Team;

class Transition_vert_axis {
public:
    // The kinds of the option dialog.
    enum Kind {
        points = 0,
        rank = 1,
        wins_minus_losses = 2
    };

    virtual ~Transition_vert_axis() = default;

    // Forgets the range (and the cached standings): the horizontal axis
    // calls it before it asks for the values of a new series.
    virtual void reset() = 0;
    // The scale into the scale pane's canvas: unless `labels_only`, the
    // canvas is made anew for the window at the scale's size with its right
    // line; then the labels, each `shift` pixels above its row.
    void paint_scale(Bcl_wnd& window, Bcl_canvas& canvas, int shift, bool labels_only) const;

    // The team's value counting the stage's games up to the date, up to the
    // round, or before the date and on it up to the round.
    virtual int get_value_by_date(const Team* team, const Disp_stage& stage, const Date& date) = 0;
    virtual int get_value_by_round(const Team* team, const Disp_stage& stage, const Round& round) = 0;
    virtual int get_value_by_round_date(const Team* team, const Disp_stage& stage, const Round& round, const Date& date)
        = 0;

    // The row of a value, the top row, and the value of a row.
    virtual int get_index(int value) const = 0;
    virtual int get_top_index() const = 0;
    virtual int get_value_at(int row) const = 0;
    // The row's value with its unit ("点", "位" or none), for the tooltip.
    Bcl_str get_value_text(int row) const;
    virtual bool is_kind(int kind) const = 0;
    // "勝ち点", "順位" or "勝数－敗数".
    virtual Bcl_str get_title() const = 0;
    // The labels of one printed page: rows `row_height` high, the page's
    // top row `top_row` at `top_y`, down to the page's bottom.
    void print_scale(Bcl_printer& printer, int row_height, int top_y, int top_row) const;

    // The values the scale labels, from the top down: the top value, every
    // multiple of 5 below it, and the bottom value.
    std::vector<int> get_label_values() const;
    // A label as the scale shows it ("%4d", or "%3d位" for ranks).
    virtual Bcl_str get_label(int value) const;

protected:
    // The least and greatest values handed out since the last reset, both
    // starting at 0.
    struct Value_range {
        int min = 0;
        int max = 0;
        int note(int value)
        {
            min = value < min ? value : min;
            max = value > max ? value : max;
            return value;
        }
    };

    // The value of the bottom row.
    virtual int get_bottom_value() const = 0;
    virtual const char* get_unit() const = 0;
};

// Points, the stage's points adjustments included whatever the limit.
class Transition_win_pt_axis final : public Transition_vert_axis {
public:
    void reset() override { range_ = Value_range(); }
    int get_value_by_date(const Team* team, const Disp_stage& stage, const Date& date) override;
    int get_value_by_round(const Team* team, const Disp_stage& stage, const Round& round) override;
    int get_value_by_round_date(
        const Team* team, const Disp_stage& stage, const Round& round, const Date& date) override;
    int get_index(int value) const override { return value - range_.min; }
    int get_top_index() const override { return get_top_value() - range_.min; }
    int get_value_at(int row) const override { return row + range_.min; }
    bool is_kind(int kind) const override { return kind == points; }
    Bcl_str get_title() const override { return "勝ち点"; }

private:
    // The smallest multiple of 5 above the greatest value.
    int get_top_value() const { return range_.max / 5 * 5 + 5; }
    int get_bottom_value() const override { return range_.min; }
    const char* get_unit() const override { return "点"; }

    Value_range range_;
};

// Wins minus losses; the scale's bottom is a multiple of 5.
class Transition_diff_win_axis final : public Transition_vert_axis {
public:
    void reset() override { range_ = Value_range(); }
    int get_value_by_date(const Team* team, const Disp_stage& stage, const Date& date) override;
    int get_value_by_round(const Team* team, const Disp_stage& stage, const Round& round) override;
    int get_value_by_round_date(
        const Team* team, const Disp_stage& stage, const Round& round, const Date& date) override;
    int get_index(int value) const override { return value - get_bottom_value(); }
    int get_top_index() const override { return get_top_value() - get_bottom_value(); }
    int get_value_at(int row) const override { return row + get_bottom_value(); }
    bool is_kind(int kind) const override { return kind == wins_minus_losses; }
    Bcl_str get_title() const override { return "勝数－敗数"; }

private:
    int get_top_value() const { return range_.max / 5 * 5 + 5; }
    // The greatest multiple of 5 not above the least value (never above 0).
    int get_bottom_value() const override { return (range_.min - 4) / 5 * 5; }
    const char* get_unit() const override { return ""; }

    Value_range range_;
};

// The rank in the group's standings under the document's rules, limited to
// the key; one ranking is computed per key and reused for its other teams.
class Transition_rank_axis final : public Transition_vert_axis {
public:
    explicit Transition_rank_axis(const Group* group);

    void reset() override { valid_ = false; }
    int get_value_by_date(const Team* team, const Disp_stage& stage, const Date& date) override;
    int get_value_by_round(const Team* team, const Disp_stage& stage, const Round& round) override;
    int get_value_by_round_date(
        const Team* team, const Disp_stage& stage, const Round& round, const Date& date) override;
    int get_index(int value) const override { return team_count() - value; }
    int get_top_index() const override { return team_count() - 1; }
    int get_value_at(int row) const override { return team_count() - row; }
    bool is_kind(int kind) const override { return kind == rank; }
    Bcl_str get_title() const override { return "順位"; }
    Bcl_str get_label(int value) const override;

    // Standings computed since construction (the cache's misses).
    int get_ranking_count() const { return ranking_count_; }

private:
    int team_count() const;
    int get_bottom_value() const override { return team_count(); }
    const char* get_unit() const override { return "位"; }

    const Group* group_;
    bool valid_ = false;
    bool date_valid_ = false;
    bool round_valid_ = false;
    Date date_;
    Round round_;
    Ranking ranking_;
    int ranking_count_ = 0;
};
