#pragma once
// The versus grid's and the star table's painters in a window that holds
// their header and four panes as their table window does, recording what
// the painter asks of its window (Panes_host). The tests and the benchmarks
// drive it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/output/print_layout.h"
#include "support/panes_host.h"
#include "views/grid/cld_painter_grid.h"
#include "views/grid/cld_painter_star.h"
#include "views/grid/cld_painter_versus.h"
#include "views/grid/view_star.h"

namespace grid_hosts {

class Grid_host : public Panes_host {
public:
    using Factory = std::function<std::unique_ptr<Cld_painter_grid>(Table_owner&, Grid_panes&)>;

    explicit Grid_host(const Factory& make, int width = 800, int height = 500) : Panes_host(3200, "VersusStarHost")
    {
        painter = make(*this, panes);
        open(painter.get(), width, height);
        panes.set_active(true);
    }
    // What the table window does on a notification that leaves games.
    void recompute()
    {
        painter->compute();
        arrange();
        panes.update_scroll_range();
    }
    void set_widths(int rank, int name)
    {
        panes.get_header().set_width(0, rank);
        panes.get_header().set_width(1, name);
        arrange();
    }

    HWND pane(Pane kind) { return panes.get_pane(kind).get_hwnd(); }
    Bcl_canvas& canvas(Pane kind) { return panes.get_pane(kind).get_canvas(); }
    int line_height() const { return panes.get_line_height(); }
    int unit() const { return half_width(panes.get_line_height()); }

    std::unique_ptr<Cld_painter_grid> painter;
};

inline Grid_host::Factory versus(Group* group, const Disp_stage& stage = Disp_stage())
{
    return [=](Table_owner& owner, Grid_panes& panes) {
        return std::make_unique<Cld_painter_versus>(owner, panes, group, stage);
    };
}

// 0 by round, 1 by date, 2 by round considering date.
inline Grid_host::Factory star(Group* group, int order, const Disp_stage& stage = Disp_stage())
{
    return [=](Table_owner& owner, Grid_panes& panes) -> std::unique_ptr<Cld_painter_grid> {
        return make_star_painter(owner, panes, group, stage, order);
    };
}

}  // namespace grid_hosts
