/*
 * Keeps a forecast table in step with the data. On each update the table either closes, or turns
 * stale, shows its update button and joins Task_mgr's list of views to rerun. results_taken
 * reverses those marks once the painter holds new results. The destructor leaves the list as well.
 */
#include "views/forecast/view_forecast.h"

#include "app/table/task_mgr.h"
#include "model/data_mgr.h"
#include "model/sort.h"

bool first_rule_allows_forecasts()
{
    const Conf& conf = Data_mgr::get_instance().get_conf();
    return conf.get_sort_count() > 0 && conf.get_sort(0)->can_forecast();
}

View_forecast::View_forecast(View_frame& frame, int header_id, int icon, int help_context)
    : View_team_table(frame, header_id, icon, help_context)
{}

View_forecast::~View_forecast()
{
    // Leaves the task manager's list so that it holds no entry for a destroyed view.
    stop_observing();
    Task_mgr::get_instance().remove_view(this);
}

void View_forecast::update(bool data_changed)
{
    Cld_painter_forecast& p = painter();
    // A vanished group closes the table even when no data changed.
    if (!has_group(p.get_group())) {
        close_view();
        return;
    }
    if (!data_changed) {
        return;
    }
    // A stage without games, or a first rule that cannot forecast, leaves nothing to show.
    if (p.get_game_count() == 0 || !first_rule_allows_forecasts()) {
        close_view();
        return;
    }
    // The old figures stay, but never under a team that is gone.
    if (p.follow_teams() && hwnd_) {
        // Only with a window: the rows may have changed, so the scroll range and panes are
        // redrawn.
        get_panes().update_scroll_range();
        get_panes().refresh_all();
    }
    p.set_stale(true);
    get_panes().get_body_pane().show_update_button();
    // Registered only after it is marked stale. results_taken removes it again.
    Task_mgr::get_instance().add_view(this);
}

void View_forecast::results_taken()
{
    get_panes().get_body_pane().hide_update_button();
    // Current again: the next rerun has nothing to do for it.
    Task_mgr::get_instance().remove_view(this);
    if (hwnd_) {
        refresh_content();
    }
    // The frame menu is rebuilt, since can_output depends on staleness.
    get_frame().update_menu(get_frame().get_active_child());
}
