#include "views/view_open.h"

#include <algorithm>

#include "resources/resource.h"
#include "views/forecast/forecast_open.h"
#include "views/grid/view_star.h"
#include "views/grid/view_versus.h"
#include "views/options/dlg_group_stage.h"
#include "views/options/dlg_group_stage_order.h"
#include "views/options/dlg_rank.h"
#include "views/options/dlg_team_stage.h"
#include "views/options/dlg_transition.h"
#include "views/options/dlg_vs_team.h"
#include "views/record/view_team.h"
#include "views/record/view_vs_team.h"
#include "views/schedule_rank/view_rank.h"
#include "views/schedule_rank/view_schedule.h"
#include "views/transition/view_transition.h"

View* find_open_view(const Bcl_mdi& frame, View_chk_visitor& visitor)
{
    for (View* view : get_views(frame)) {
        view->accept(visitor);
        if (visitor.is_found()) {
            return view;
        }
    }
    return nullptr;
}

bool focus_open_view(const Bcl_mdi& frame, View_chk_visitor& visitor)
{
    View* view = find_open_view(frame, visitor);
    if (!view) {
        return false;
    }
    // Through the MDI client, which activates the child and brings it to
    // the front; the child then gives the focus on to its pane.
    SendMessageA(frame.get_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(view->get_hwnd()), 0);
    view->set_focus();
    return true;
}

View* create_view(View_frame& frame, Bcl_cld_creator& creator)
{
    auto* view = dynamic_cast<View*>(frame.add_child(creator));
    if (!view) {
        return nullptr;
    }
    if (view->create_window()) {
        return view;
    }
    // A table without a window would stay in the list, where the lookup
    // finds it and the frame never deletes it. A window that was made and
    // destroyed again has deleted its table already.
    const auto& children = frame.get_children();
    if (std::find(children.begin(), children.end(), view) != children.end()) {
        delete view;
    }
    return nullptr;
}

void open_schedule_view(View_frame& frame)
{
    Dlg_group_stage_order dialog(&frame, View_visitor::kind_schedule);
    if (dialog.do_modal() != IDOK) {
        return;
    }
    View_chk_visitor wanted;
    wanted.set_kind(View_visitor::kind_schedule);
    wanted.set_group(dialog.get_group());
    wanted.set_stage(dialog.get_stage());
    wanted.set_order(dialog.get_order());
    if (focus_open_view(frame, wanted)) {
        return;
    }
    Create_view_schedule creator(dialog.get_group(), dialog.get_stage(), dialog.get_order());
    create_view(frame, creator);
}

void open_rank_view(View_frame& frame)
{
    Dlg_rank dialog(&frame);
    if (dialog.do_modal() != IDOK) {
        return;
    }
    View_chk_visitor wanted;
    wanted.set_kind(View_visitor::kind_rank);
    wanted.set_group(dialog.get_group());
    wanted.set_stage(dialog.get_stage());
    wanted.set_sort(dialog.get_sort());
    if (focus_open_view(frame, wanted)) {
        return;
    }
    Create_view_rank creator(dialog.get_group(), dialog.get_stage(), dialog.get_sort());
    create_view(frame, creator);
}

void open_team_view(View_frame& frame, Team* team, const Disp_stage& stage)
{
    View_chk_visitor wanted;
    wanted.set_kind(View_visitor::kind_team);
    wanted.set_team(team);
    wanted.set_stage(stage);
    if (focus_open_view(frame, wanted)) {
        return;
    }
    Create_view_team creator(team, stage);
    create_view(frame, creator);
}

void open_vs_team_view(View_frame& frame, Team* team, Team* opponent, const Disp_stage& stage)
{
    View_chk_visitor wanted;
    wanted.set_kind(View_visitor::kind_vs_team);
    wanted.set_team(team);
    wanted.set_opponent(opponent);
    wanted.set_stage(stage);
    if (focus_open_view(frame, wanted)) {
        return;
    }
    Create_view_vs_team creator(team, opponent, stage);
    create_view(frame, creator);
}

namespace {

void ask_team_view(View_frame& frame)
{
    Dlg_team_stage dialog(&frame);
    if (dialog.do_modal() == IDOK && dialog.get_team()) {
        open_team_view(frame, dialog.get_team(), dialog.get_stage());
    }
}

void ask_vs_team_view(View_frame& frame)
{
    Dlg_vs_team dialog(&frame);
    if (dialog.do_modal() == IDOK && dialog.get_team() && dialog.get_opponent()) {
        open_vs_team_view(frame, dialog.get_team(), dialog.get_opponent(), dialog.get_stage());
    }
}

}  // namespace

void open_transition_view(View_frame& frame)
{
    Dlg_transition dialog(&frame);
    if (dialog.do_modal() != IDOK) {
        return;
    }
    View_chk_visitor wanted;
    wanted.set_kind(View_visitor::kind_transition);
    wanted.set_group(dialog.get_group());
    wanted.set_stage(dialog.get_stage());
    wanted.set_horz_axis(dialog.get_horz_axis());
    wanted.set_vert_axis(dialog.get_vert_axis());
    if (focus_open_view(frame, wanted)) {
        return;
    }
    Create_view_transition creator(
        dialog.get_group(), dialog.get_stage(), dialog.get_horz_axis(), dialog.get_vert_axis());
    create_view(frame, creator);
}

void open_versus_view(View_frame& frame)
{
    Dlg_group_stage dialog(&frame);
    if (dialog.do_modal() != IDOK) {
        return;
    }
    View_chk_visitor wanted;
    wanted.set_kind(View_visitor::kind_versus);
    wanted.set_group(dialog.get_group());
    wanted.set_stage(dialog.get_stage());
    if (focus_open_view(frame, wanted)) {
        return;
    }
    Create_view_versus creator(dialog.get_group(), dialog.get_stage());
    create_view(frame, creator);
}

void open_star_view(View_frame& frame)
{
    Dlg_group_stage_order dialog(&frame, View_visitor::kind_star);
    if (dialog.do_modal() != IDOK) {
        return;
    }
    View_chk_visitor wanted;
    wanted.set_kind(View_visitor::kind_star);
    wanted.set_group(dialog.get_group());
    wanted.set_stage(dialog.get_stage());
    wanted.set_order(dialog.get_order());
    if (focus_open_view(frame, wanted)) {
        return;
    }
    Create_view_star creator(dialog.get_group(), dialog.get_stage(), dialog.get_order());
    create_view(frame, creator);
}

bool run_view_command(View_frame& frame, int command)
{
    switch (command) {
    case ID_VIEW_SCHEDULE:
        open_schedule_view(frame);
        return true;
    case ID_VIEW_RANK:
        open_rank_view(frame);
        return true;
    case ID_VIEW_TEAM:
        ask_team_view(frame);
        return true;
    case ID_VIEW_VS_TEAM:
        ask_vs_team_view(frame);
        return true;
    case ID_VIEW_VERSUS:
        open_versus_view(frame);
        return true;
    case ID_VIEW_STAR:
        open_star_view(frame);
        return true;
    case ID_VIEW_TRANSITION:
        open_transition_view(frame);
        return true;
    case ID_VIEW_PROBABILITY:
    case ID_VIEW_CLINCH:
    case ID_VIEW_ELIMINATION:
        open_forecast_view(frame, command);
        return true;
    default:
        return false;
    }
}
