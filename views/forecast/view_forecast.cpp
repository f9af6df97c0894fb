#include "views/forecast/view_forecast.h"

#include "app/table/task_mgr.h"
#include "model/data_mgr.h"
#include "model/sort.h"
#include "resources/resource.h"

bool first_rule_allows_forecasts()
{
    const Conf& conf = Data_mgr::get_instance().get_conf();
    return conf.get_sort_count() > 0 && conf.get_sort(0)->can_forecast();
}

View_forecast::View_forecast(View_frame& frame, int header_id, int icon, int help_context, int upper_lines)
    : View(frame),
      panes_(header_id),
      header_id_(header_id),
      icon_(icon),
      help_context_(help_context),
      upper_lines_(upper_lines)
{
    add_message(WM_SIZE, &View_forecast::on_size);
    add_message(WM_NOTIFY, &View_forecast::on_notify);
    add_message(WM_KEYDOWN, &View_forecast::on_key_down);
    add_message(WM_MDIACTIVATE, &View_forecast::on_mdi_activate);
    if (frame.can_open_view(ID_VIEW_TEAM)) {
        panes_.set_team_record_handler([this](const Team* team, const Disp_stage& stage) {
            get_frame().open_team_view(const_cast<Team*>(team), stage);
        });
    }
}

View_forecast::~View_forecast()
{
    stop_observing();
    Task_mgr::get_instance().remove_view(this);
}

bool View_forecast::create_window()
{
    return Bcl_mdichild::create(
        "MDIChildWnd", painter().get_title(), CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

void View_forecast::on_create(WPARAM, LPARAM)
{
    set_icon(icon_);
    panes_.create(this, &painter());
    columns_.create();
    relayout();
    start_observing();
}

void View_forecast::layout(int width, int height)
{
    panes_.layout(width, height, upper_lines_);
}

void View_forecast::relayout()
{
    RECT r = get_client_rect();
    columns_.fit(r.right);
    layout(r.right, r.bottom);
}

void View_forecast::on_size(WPARAM, LPARAM lParam)
{
    int width = LOWORD(lParam);
    int height = HIWORD(lParam);
    panes_.get_header().layout(width, height, 0);
    if (panes_.get_header().get_item_count() < 2) {
        return;
    }
    columns_.fit(width);
    layout(width, height);
}

void View_forecast::on_notify(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<int>(wParam) != header_id_) {
        return;
    }
    auto fitted = [&](int item) { return item == 0 ? painter().get_rank_fit_width() : painter().get_name_fit_width(); };
    if (columns_.on_notify(*reinterpret_cast<NMHEADERA*>(lParam), get_client_width(), fitted)) {
        layout(get_client_width(), get_client_height());
    }
}

void View_forecast::on_key_down(WPARAM wParam, LPARAM)
{
    panes_.on_key_down(static_cast<int>(wParam));
}

void View_forecast::on_mdi_activate(WPARAM, LPARAM lParam)
{
    HWND activated = reinterpret_cast<HWND>(lParam);
    panes_.set_active(activated == hwnd_);
    get_frame().update_menu(find_view(activated));
}

void View_forecast::update(bool data_changed)
{
    Cld_painter_forecast& p = painter();
    if (!has_group(p.get_group())) {
        close_view();
        return;
    }
    if (!data_changed) {
        return;
    }
    if (p.get_stage_game_count() == 0 || !first_rule_allows_forecasts()) {
        close_view();
        return;
    }
    // The old figures stay, but never under a team that is gone.
    if (p.follow_teams() && hwnd_) {
        panes_.update_scroll_range();
        panes_.refresh_all();
    }
    p.set_stale(true);
    panes_.get_body_pane().show_update_button();
    Task_mgr::get_instance().add_view(this);
}

void View_forecast::results_taken()
{
    panes_.get_body_pane().hide_update_button();
    // Current again: the next rerun has nothing to do for it.
    Task_mgr::get_instance().remove_view(this);
    if (hwnd_) {
        panes_.update_scroll_range();
        panes_.refresh_all();
        set_text(painter().get_title());
    }
    get_frame().update_menu(get_frame().get_active_child());
}
