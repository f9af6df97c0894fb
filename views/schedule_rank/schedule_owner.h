#pragma once
// What the schedule table's pane needs of the table that holds it besides
// what every table's pane asks of its window (Table_owner): the columns,
// the header that scrolls sideways with the pane, and whether the table is
// active.
class Schedule_columns;

class Schedule_owner {
public:
    virtual Schedule_columns& get_columns() = 0;
    // The header follows the pane's horizontal scroll position.
    virtual void place_header() = 0;
    virtual bool is_active() const = 0;

protected:
    ~Schedule_owner() = default;
};
