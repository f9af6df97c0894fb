#pragma once
// The versus grid (対戦表) of one group and stage: the group's teams in
// standings order against every team they met in the stage.
#include "views/grid/cld_painter_versus.h"
#include "views/grid/view_grid.h"

class View_versus : public View_grid {
public:
    static constexpr int header_id = 3200;
    // Its page in the help file.
    static constexpr int help_context = 4;

    View_versus(View_frame& frame, Group* group, const Disp_stage& stage);

    bool is_same_view(const Group* group, const Disp_stage& stage) const { return painter_.is_same_view(group, stage); }
    Cld_painter_versus& get_painter() { return painter_; }

private:
    Cld_painter_versus painter_;
};

class Create_view_versus final : public Bcl_cld_creator {
public:
    Create_view_versus(Group* group, const Disp_stage& stage) : group_(group), stage_(stage) {}
    Bcl_mdichild* create(Bcl_mdi* frame) override;

private:
    Group* group_;
    Disp_stage stage_;
};
