#pragma once
// The two fixed columns of a grid table's header, the rank and the team
// name. Each has a preferred width that it returns to when the window is
// wide enough; in a narrower window the name gives way first, then the
// rank, so that the body keeps at least 12 half-width characters. Dragging
// a divider sets a preferred width within what the window leaves; a double
// click fits the column to the content its painter last measured.
#include <functional>

#include "platform/w32.h"

class Grid_panes;

class Grid_columns {
public:
    explicit Grid_columns(Grid_panes& panes) : panes_(panes) {}

    // Appends the two header items at 5 and 20 half-width characters.
    void create();
    // The preferred width of item 0 (rank) or 1 (name).
    int get_preferred(int item) const { return item == 0 ? rank_ : name_; }
    // Sets the widths in force for a client area that wide.
    void fit(int client_width);
    // A notification of the header in a client area that wide: while a
    // divider is dragged the panes are redrawn; true when the drag ended or
    // a divider was double-clicked, and the panes must be laid out again.
    // `fitted` gives the width that item 0 or 1 needs for its content.
    bool on_notify(NMHEADERA& notice, int client_width, const std::function<int(int item)>& fitted);

private:
    int min_body() const;
    void fit(int rank, int name, int client_width);

    Grid_panes& panes_;
    int rank_ = 0;
    int name_ = 0;
};
