/*
 * Keeps the preferred widths of the rank and name columns and sets the header's widths in force
 * from them and the client width, leaving the body at least min_body pixels. While a divider is
 * dragged, the width is clamped in the notification itself and stored. Only the end of a drag or a
 * double-click changes a preferred width.
 */
#include "app/table/grid_columns.h"

#include <algorithm>

#include "app/output/print_layout.h"
#include "app/table/grid_panes.h"

void Grid_columns::create()
{
    int half = half_width(panes_.get_line_height());
    rank_ = 5 * half;
    name_ = 20 * half;
    panes_.get_header().add_item(rank_, "", HDF_STRING);
    panes_.get_header().add_item(name_, "", HDF_STRING);
}

int Grid_columns::min_body() const
{
    return 12 * half_width(panes_.get_line_height());
}

void Grid_columns::fit(int client_width)
{
    fit(rank_, name_, client_width);
}

void Grid_columns::fit(int rank, int name, int client_width)
{
    int m = min_body();
    // Example with a half width of 8: m is 96. Rank 40 and name 160 in a client of 250 give a name
    // of 250 - 96 - 40 = 114. In a client of 120, the rank becomes 24 and the name 0.
    if (rank + name + m > client_width) {
        if (rank + m > client_width) {
            // Narrower than the body's least width: the columns give way
            // entirely, never below nothing.
            rank = std::max(client_width - m, 0);
            name = 0;
        } else {
            name = client_width - m - rank;
        }
    }
    panes_.get_header().set_width(0, rank);
    panes_.get_header().set_width(1, name);
}

bool Grid_columns::on_notify(NMHEADERA& notice, int client_width, const std::function<int(int item)>& fitted)
{
    Bcl_header& header = panes_.get_header();
    int item = notice.iItem;
    if ((item != 0 && item != 1) || header.get_item_count() < 2) {
        return false;
    }
    int c = client_width;
    int m = min_body();
    int d = panes_.get_fixed_width(0);
    // The rank may take all but the body's least width; the name may take only what the rank's
    // current width leaves.
    auto limited = [&](int w) { return std::max(std::min(w, item == 0 ? c - m : c - m - d), 0); };
    switch (notice.hdr.code) {
    case HDN_TRACKA: {
        int w = limited(notice.pitem->cxy);
        notice.pitem->cxy = w;
        header.set_stored_width(item, w);
        panes_.refresh_all();
        return false;
    }
    case HDN_ENDTRACKA: {
        int w = limited(notice.pitem->cxy);
        notice.pitem->cxy = w;
        header.set_stored_width(item, w);
        if (item == 0) {
            // A wider rank narrows the name in force but keeps its preferred width, so the name
            // can grow back later.
            header.set_width(1, std::max(std::min(name_, c - m - w), 0));
            rank_ = w;
        } else {
            name_ = w;
        }
        return true;
    }
    case HDN_DIVIDERDBLCLICKA:
        if (item == 0) {
            rank_ = fitted(0);
            fit(c);
        } else {
            name_ = fitted(1);
            int name = d + name_ + m > c ? c - m - d : name_;
            header.set_width(1, std::max(name, 0));
        }
        return true;
    default:
        return false;
    }
}
