#pragma once
// The schedule table's columns. The header control above the pane carries
// their widths (its items have no text); which columns it holds follows the
// table: a third leading column for all groups, the time-zone column in
// local-time display, the two group columns while a listed game is between
// two groups. Every width the user drags is the width of that field on the
// screen, in the text file and on paper.
#include "window/bcl_header.h"

class Schedule_columns {
public:
    enum Column {
        lead1,
        lead2,
        lead3,
        time_of_day,
        zone,
        home_mark,
        home_group,
        home_team,
        score,
        away_group,
        away_team,
        away_mark,
        comment,
        column_count
    };

    Schedule_columns(Bcl_header& header, bool all_groups);

    // Appends the items of the present columns at their first widths; u is
    // the width of one half-width character.
    void build(int u, bool group_columns, bool zone_column);
    // Inserts or deletes the zone column (keeping the width it had) and the
    // group columns (which come back at their first width).
    void adjust(int u, bool zone_column, bool group_columns);

    bool is_present(Column c) const;
    // The header item of a present column, else -1; and the other way round.
    int get_item(Column c) const;
    Column get_column(int item) const;
    // Pixels, 0 for an absent column.
    int get_width(Column c) const;
    int get_total_width() const;
    // The sum of the widths of the columns before c.
    int get_left(Column c) const;

    bool is_all_groups() const { return all_groups_; }
    bool has_zone() const { return zone_shown_; }
    bool has_group_columns() const { return group_columns_shown_; }

    Bcl_header& get_header() { return header_; }

private:
    Bcl_header& header_;
    bool all_groups_;
    bool group_columns_shown_ = false;
    bool zone_shown_ = false;
    int zone_width_ = 0;
};
