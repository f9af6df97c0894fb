/*
 * A standings table window whose rank painter draws its panes; the factory builds one only when
 * the frame is a View_frame.
 */
#include "views/schedule_rank/view_rank.h"

#include "dialogs/list_popup.h"
#include "resources/resource.h"

Bcl_mdichild* Create_view_rank::create(Bcl_mdi* frame)
{
    auto* tables = dynamic_cast<View_frame*>(frame);
    return tables ? new View_rank(*tables, group_, stage_, rule_) : nullptr;
}

View_rank::View_rank(View_frame& frame, Group* group, const Disp_stage& stage, const Sort* rule)
    : View_team_table(frame, header_id, IDI_VIEW_RANK, help_context), painter_(*this, get_panes(), group, stage, rule)
{
    set_painter(&painter_);
}

View_rank::~View_rank() = default;

void View_rank::update(bool data_changed)
{
    // The table closes once its group is gone or the stage has no game left; recomputing waits for
    // an actual data change.
    if (!has_group(painter_.get_group()) || painter_.get_game_count() == 0) {
        close_view();
        return;
    }
    if (!data_changed) {
        return;
    }
    painter_.compute();
    refresh_content();
}

void View_rank::on_menu_key()
{
    // The menu opens at the pointer only when the pointer is over the row pane.
    View_cld_left_down& rows = get_panes().get_row_pane();
    POINT p;
    if (cursor_over(rows, p)) {
        rows.popup(p.x, p.y);
    }
}
