/*
 * Ties the table of kinds to the frame. A command is looked up, its dialog fills View_choices, and
 * open_view then either activates the first open table that the kind's shows test accepts or asks
 * the kind to make one. The record openers skip the dialog and fill the choices themselves.
 */
#include "views/view_open.h"

View* find_open_view(const Bcl_mdi& frame, const View_choices& choices)
{
    // Tables are tried in the order get_views gives them, and the first match wins.
    for (View* view : get_views(frame)) {
        if (choices.matches(*view)) {
            return view;
        }
    }
    return nullptr;
}

bool focus_open_view(const Bcl_mdi& frame, const View_choices& choices)
{
    View* view = find_open_view(frame, choices);
    if (!view) {
        return false;
    }
    // Through the MDI client, which activates the child and brings it to
    // the front; the child then gives the focus on to its pane.
    SendMessageA(frame.get_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(view->get_hwnd()), 0);
    view->set_focus();
    return true;
}

void open_view(View_frame& frame, const View_kind& kind, const View_choices& choices)
{
    if (!focus_open_view(frame, choices)) {
        kind.create(frame, choices);
    }
}

void open_team_view(View_frame& frame, Team* team, const Disp_stage& stage)
{
    View_choices choices;
    // The kind must be set because matches indexes the kind rows by it; without it no open table
    // would be found and a second one would be made.
    choices.set_kind(View_kind::team);
    choices.set_team(team);
    choices.set_stage(stage);
    open_view(frame, get_view_kinds()[View_kind::team], choices);
}

void open_vs_team_view(View_frame& frame, Team* team, Team* opponent, const Disp_stage& stage)
{
    View_choices choices;
    choices.set_kind(View_kind::vs_team);
    choices.set_team(team);
    choices.set_opponent(opponent);
    choices.set_stage(stage);
    open_view(frame, get_view_kinds()[View_kind::vs_team], choices);
}

bool run_view_command(View_frame& frame, int command)
{
    const View_kind* kind = find_view_kind(command);
    if (!kind) {
        return false;
    }
    View_choices choices;
    choices.set_kind(kind->number);
    if (kind->ask(frame, choices)) {
        open_view(frame, *kind, choices);
    }
    // True even when the dialog was cancelled, because the command still belongs to the kinds.
    return true;
}
