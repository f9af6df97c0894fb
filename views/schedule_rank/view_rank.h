#pragma once
// The standings table (順位表) of one group and stage, under the configured
// order of rules or one chosen rule: a header control whose two items are
// the rank and team-name columns, and the four panes below it, drawn and
// driven by the standings painter.
#include "app/table/view_team_table.h"
#include "views/schedule_rank/cld_painter_rank.h"

class View_rank : public View_team_table {
public:
    static constexpr int header_id = 2700;
    // Its page in the help file.
    static constexpr int help_context = 3;

    // Null rule: the configured order of rules.
    View_rank(View_frame& frame, Group* group, const Disp_stage& stage, const Sort* rule);
    ~View_rank() override;

    // Closes the table when its group's stage has no game any more, and
    // recomputes when anything that can change standings changed.
    void update(bool data_changed) override;

    bool is_same_view(const Group* group, const Disp_stage& stage, const Sort* rule) const
    {
        return painter_.is_same_view(group, stage, rule);
    }
    Cld_painter_rank& get_painter() { return painter_; }

private:
    // Over the row headings, the menu of the team under the mouse pointer,
    // as a right click there opens it; anywhere else nothing.
    void on_menu_key() override;

    Cld_painter_rank painter_;
};

class Create_view_rank final : public Bcl_cld_creator {
public:
    Create_view_rank(Group* group, const Disp_stage& stage, const Sort* rule)
        : group_(group), stage_(stage), rule_(rule)
    {}
    Bcl_mdichild* create(Bcl_mdi* frame) override;

private:
    Group* group_;
    Disp_stage stage_;
    const Sort* rule_;
};
