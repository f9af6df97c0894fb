#pragma once
// The star table (星取表) of one group and stage in one of three orders:
// 0 by round, 1 by date, 2 by round considering date.
#include <memory>

#include "views/grid/cld_painter_star.h"
#include "views/grid/view_grid.h"

// The painter of an order: 0 by round, 1 by date, any other by round
// considering date.
std::unique_ptr<Cld_painter_star> make_star_painter(
    Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage, int order);

class View_star : public View_grid {
public:
    static constexpr int header_id = 2900;
    // Its page in the help file.
    static constexpr int help_context = 5;

    View_star(View_frame& frame, Group* group, const Disp_stage& stage, int order);

    bool is_same_view(const Group* group, const Disp_stage& stage, int order) const
    {
        return painter_->is_same_view(group, stage, order);
    }
    Cld_painter_star& get_painter() { return *painter_; }

private:
    std::unique_ptr<Cld_painter_star> painter_;
};

class Create_view_star final : public Bcl_cld_creator {
public:
    Create_view_star(Group* group, const Disp_stage& stage, int order) : group_(group), stage_(stage), order_(order) {}
    Bcl_mdichild* create(Bcl_mdi* frame) override;

private:
    Group* group_;
    Disp_stage stage_;
    int order_;
};
