#include "views/grid/view_grid.h"

#include "dialogs/dlg_match.h"
#include "standings/task.h"

View_grid::View_grid(View_frame& frame, int header_id, int help_context, int icon)
    : View(frame), panes_(header_id), header_id_(header_id), help_context_(help_context), icon_(icon)
{
    add_message(WM_SIZE, &View_grid::on_size);
    add_message(WM_NOTIFY, &View_grid::on_notify);
    add_message(WM_KEYDOWN, &View_grid::on_key_down);
    add_message(WM_MDIACTIVATE, &View_grid::on_mdi_activate);
}

View_grid::~View_grid()
{
    stop_observing();
}

std::unique_ptr<Task> View_grid::create_task()
{
    return nullptr;
}

bool View_grid::create_window()
{
    return Bcl_mdichild::create(
        "MDIChildWnd", painter_->make_title(), CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

void View_grid::on_create(WPARAM, LPARAM)
{
    set_icon(icon_);
    panes_.create(this, painter_);
    columns_.create();
    RECT r = get_client_rect();
    columns_.fit(r.right);
    layout(r.right, r.bottom);
    start_observing();
}

void View_grid::layout(int width, int height)
{
    panes_.layout(width, height, painter_->get_header_line_count());
}

void View_grid::on_size(WPARAM, LPARAM lParam)
{
    if (panes_.get_header().get_item_count() < 2) {
        return;
    }
    columns_.fit(LOWORD(lParam));
    layout(LOWORD(lParam), HIWORD(lParam));
}

void View_grid::on_notify(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<int>(wParam) != header_id_) {
        return;
    }
    auto fitted
        = [&](int item) { return item == 0 ? painter_->get_rank_text_width() : painter_->get_name_text_width(); };
    if (columns_.on_notify(*reinterpret_cast<NMHEADERA*>(lParam), get_client_width(), fitted)) {
        layout(get_client_width(), get_client_height());
    }
}

void View_grid::on_key_down(WPARAM wParam, LPARAM)
{
    panes_.on_key_down(static_cast<int>(wParam));
}

void View_grid::on_mdi_activate(WPARAM, LPARAM lParam)
{
    HWND activated = reinterpret_cast<HWND>(lParam);
    panes_.set_active(activated == hwnd_);
    get_frame().update_menu(find_view(activated));
}

void View_grid::update(bool)
{
    // Every notification recomputes: the display mode's change of dates
    // reaches the table without a change of data.
    if (!has_group(painter_->get_group()) || painter_->get_game_count() == 0) {
        close_view();
        return;
    }
    // The ranges first: the layout draws the four panes, once.
    painter_->compute();
    panes_.update_scroll_range();
    layout(get_client_width(), get_client_height());
    set_text(painter_->make_title());
}

bool View_grid::can_open_view(int command) const
{
    return get_frame().can_open_view(command);
}

void View_grid::open_team_record(Team* team, const Disp_stage& stage)
{
    // The frame may open a table over this one: the stage is copied first.
    Disp_stage s = stage;
    get_frame().open_team_view(team, s);
}

void View_grid::open_vs_team_record(Team* team, Team* opponent, const Disp_stage& stage)
{
    Disp_stage s = stage;
    get_frame().open_vs_team_view(team, opponent, s);
}

void View_grid::open_game_detail(Game* game, Group* group, const Disp_stage& stage)
{
    Disp_stage s = stage;
    run_modal([&] {
        Dlg_match dialog(this, game, group, &s);
        dialog.do_modal();
    });
    run_tasks();
}

void View_grid::run_tasks()
{
    run_modal([&] { get_frame().run_tasks(); });
}
