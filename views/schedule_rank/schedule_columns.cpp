/*
 * Maps the fixed Column enum onto the header control's items, where only present columns have an
 * item. A column's item index is the count of present columns before it, so every lookup walks the
 * enum. Presence depends on the all-groups flag fixed at construction and on the zone and group
 * flags, which build sets and adjust toggles. The widths themselves live only in the header items.
 */
#include "views/schedule_rank/schedule_columns.h"

#include <algorithm>

namespace {

// The widths a column starts with, in half-width characters (the zone
// column's is only its first).
constexpr int first_widths[Schedule_columns::column_count] = {2, 2, 2, 7, 10, 3, 15, 21, 10, 15, 21, 3, 20};

}  // namespace

Schedule_columns::Schedule_columns(Bcl_header& header, bool all_groups) : header_(header), all_groups_(all_groups) {}

bool Schedule_columns::is_present(Column c) const
{
    switch (c) {
    case lead3:
        return all_groups_;
    case zone:
        return zone_shown_;
    case home_group:
    case away_group:
        return group_columns_shown_;
    default:
        // Every other column of the enum is always present; a value outside the enum is not.
        return c >= lead1 && c < column_count;
    }
}

int Schedule_columns::get_item(Column c) const
{
    if (!is_present(c)) {
        return -1;
    }
    // Example: one group, zone hidden, group columns shown: home_team comes after lead1, lead2,
    // time_of_day, home_mark and home_group, so its item is 5.
    int item = 0;
    for (int k = lead1; k < c; ++k) {
        if (is_present(static_cast<Column>(k))) {
            ++item;
        }
    }
    return item;
}

Schedule_columns::Column Schedule_columns::get_column(int item) const
{
    for (int k = lead1; k < column_count; ++k) {
        auto c = static_cast<Column>(k);
        // Counts down the present columns; an item past the last present one gives column_count.
        if (is_present(c) && item-- == 0) {
            return c;
        }
    }
    return column_count;
}

int Schedule_columns::get_width(Column c) const
{
    int item = get_item(c);
    if (item < 0 || item >= header_.get_item_count()) {
        return 0;
    }
    // Absent columns, items beyond the header's count and negative header widths all count as 0.
    return std::max(header_.get_width(item), 0);
}

int Schedule_columns::get_total_width() const
{
    // Passing column_count to get_left sums the widths of every column.
    return get_left(column_count);
}

int Schedule_columns::get_left(Column c) const
{
    int x = 0;
    for (int k = lead1; k < c; ++k) {
        x += get_width(static_cast<Column>(k));
    }
    return x;
}

void Schedule_columns::build(int u, bool group_columns, bool zone_column)
{
    group_columns_shown_ = group_columns;
    zone_shown_ = zone_column;
    // The zone width is kept even when the column starts hidden, so a later adjust inserts it at
    // its first width.
    zone_width_ = first_widths[zone] * u;
    for (int k = lead1; k < column_count; ++k) {
        auto c = static_cast<Column>(k);
        if (is_present(c)) {
            header_.add_item(first_widths[k] * u, "", HDF_STRING);
        }
    }
}

void Schedule_columns::adjust(int u, bool zone_column, bool group_columns)
{
    if (zone_column && !zone_shown_) {
        // zone_shown_ turns true before get_item, which gives -1 for an absent column; when
        // removing the column, its width is saved and its item looked up before the flag is
        // cleared.
        zone_shown_ = true;
        header_.insert_item(get_item(zone), zone_width_, "", HDF_STRING);
    } else if (!zone_column && zone_shown_) {
        zone_width_ = get_width(zone);
        header_.delete_item(get_item(zone));
        zone_shown_ = false;
    }
    if (!group_columns && group_columns_shown_) {
        // The away column's item moves down by one once the home one is gone.
        int home = get_item(home_group);
        int away = get_item(away_group);
        header_.delete_item(home);
        header_.delete_item(away - 1);
        group_columns_shown_ = false;
    } else if (group_columns && !group_columns_shown_) {
        // Home goes in first so that the away column's item index already counts it.
        group_columns_shown_ = true;
        header_.insert_item(get_item(home_group), first_widths[home_group] * u, "", HDF_STRING);
        header_.insert_item(get_item(away_group), first_widths[away_group] * u, "", HDF_STRING);
    }
}
