#include "views/schedule_rank/view_rank.h"

#include <algorithm>

#include "resources/resource.h"
#include "standings/task.h"

Bcl_mdichild* Create_view_rank::create(Bcl_mdi* frame)
{
    auto* tables = dynamic_cast<View_frame*>(frame);
    return tables ? new View_rank(*tables, group_, stage_, rule_) : nullptr;
}

View_rank::View_rank(View_frame& frame, Group* group, const Disp_stage& stage, const Sort* rule)
    : View(frame), panes_(header_id), painter_(panes_, group, stage, rule)
{
    add_message(WM_SIZE, &View_rank::on_size);
    add_message(WM_NOTIFY, &View_rank::on_notify);
    add_message(WM_KEYDOWN, &View_rank::on_key_down);
    add_message(WM_MDIACTIVATE, &View_rank::on_mdi_activate);
    if (frame.can_open_view(ID_VIEW_TEAM)) {
        panes_.set_team_record_handler([this](const Team* team, const Disp_stage& s) {
            Disp_stage copy = s;
            get_frame().open_team_view(const_cast<Team*>(team), copy);
        });
    }
}

View_rank::~View_rank()
{
    stop_observing();
}

std::unique_ptr<Task> View_rank::create_task()
{
    return nullptr;
}

bool View_rank::create_window()
{
    return Bcl_mdichild::create(
        "MDIChildWnd", painter_.make_title(), CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

void View_rank::on_create(WPARAM, LPARAM)
{
    set_icon(IDI_VIEW_RANK);
    panes_.create(this, &painter_);
    columns_.create();
    relayout();
    start_observing();
}

void View_rank::layout(int width, int height)
{
    panes_.layout(width, height, 1);
}

void View_rank::relayout()
{
    RECT r = get_client_rect();
    columns_.fit(r.right);
    layout(r.right, r.bottom);
}

void View_rank::on_size(WPARAM, LPARAM lParam)
{
    int width = LOWORD(lParam);
    int height = HIWORD(lParam);
    if (panes_.get_header().get_item_count() < 2) {
        return;
    }
    columns_.fit(width);
    layout(width, height);
}

void View_rank::on_notify(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<int>(wParam) != header_id) {
        return;
    }
    auto fitted = [&](int item) { return item == 0 ? painter_.get_rank_text_width() : painter_.get_name_text_width(); };
    if (columns_.on_notify(*reinterpret_cast<NMHEADERA*>(lParam), get_client_width(), fitted)) {
        layout(get_client_width(), get_client_height());
    }
}

void View_rank::on_key_down(WPARAM wParam, LPARAM)
{
    panes_.on_key_down(static_cast<int>(wParam));
}

void View_rank::on_mdi_activate(WPARAM, LPARAM lParam)
{
    HWND activated = reinterpret_cast<HWND>(lParam);
    panes_.set_active(activated == hwnd_);
    get_frame().update_menu(find_view(activated));
}

void View_rank::update(bool data_changed)
{
    if (!has_group(painter_.get_group()) || painter_.get_game_count() == 0) {
        close_view();
        return;
    }
    if (!data_changed) {
        return;
    }
    painter_.compute();
    panes_.update_scroll_range();
    panes_.refresh_all();
    set_text(painter_.make_title());
}
