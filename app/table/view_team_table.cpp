/*
 * A multiple-document child window for a team table, whose layout and drawing are delegated to the
 * panes and painter. The derived table must call set_painter before the window is made: on_create
 * builds the panes and columns with it, lays them out for the client area, and then starts
 * observing. Size and header notifications refit the columns and lay the panes out again.
 * Activation switches the panes' active state and the frame's menus.
 */
#include "app/table/view_team_table.h"

#include "standings/task.h"

View_team_table::View_team_table(View_frame& frame, int header_id, int icon, int help_context)
    : View(frame), panes_(header_id), header_id_(header_id), icon_(icon), help_context_(help_context)
{
    add_message(WM_SIZE, &View_team_table::on_size);
    add_message(WM_NOTIFY, &View_team_table::on_notify);
    add_message(WM_KEYDOWN, &View_team_table::on_key_down);
    add_message(WM_MDIACTIVATE, &View_team_table::on_mdi_activate);
}

View_team_table::~View_team_table()
{
    // This undoes the start_observing at the end of on_create.
    stop_observing();
}

// A team table has no forecast, which matches has_task returning false.
std::unique_ptr<Task> View_team_table::create_task()
{
    return nullptr;
}

bool View_team_table::create_window()
{
    return Bcl_mdichild::create(
        "MDIChildWnd", painter_->make_title(), CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

void View_team_table::on_create(WPARAM, LPARAM)
{
    set_icon(icon_);
    // The panes come before the columns, because columns_ was built on panes_.
    panes_.create(this, painter_);
    columns_.create();
    RECT r = get_client_rect();
    relayout(r.right, r.bottom);
    start_observing();
}

void View_team_table::layout(int width, int height)
{
    panes_.layout(width, height, painter_->get_header_line_count());
}

void View_team_table::relayout(int width, int height)
{
    // The columns are fitted to the width first, and the layout uses them.
    columns_.fit(width);
    layout(width, height);
}

void View_team_table::refresh_content()
{
    panes_.update_scroll_range();
    panes_.refresh_all();
    set_text(painter_->make_title());
}

void View_team_table::on_size(WPARAM, LPARAM lParam)
{
    // A WM_SIZE that comes before the header has its rank and name items is skipped; on_create
    // lays out itself once they exist.
    if (panes_.get_header().get_item_count() < 2) {
        return;
    }
    relayout(LOWORD(lParam), HIWORD(lParam));
}

void View_team_table::on_notify(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<int>(wParam) != header_id_) {
        return;
    }
    // Item 0 fits the rank text, and any other item fits the team-name text.
    auto fitted
        = [&](int item) { return item == 0 ? painter_->get_rank_text_width() : painter_->get_name_text_width(); };
    if (columns_.on_notify(*reinterpret_cast<NMHEADERA*>(lParam), get_client_width(), fitted)) {
        // The panes are laid out again only when columns_ reports a change.
        layout(get_client_width(), get_client_height());
    }
}

void View_team_table::on_key_down(WPARAM wParam, LPARAM)
{
    int vk = static_cast<int>(wParam);
    // The menu key opens on_menu_key only when the panes did not take the key.
    if (!panes_.on_key_down(vk) && vk == VK_APPS) {
        on_menu_key();
    }
}

void View_team_table::on_mdi_activate(WPARAM, LPARAM lParam)
{
    HWND activated = reinterpret_cast<HWND>(lParam);
    // lParam is the child being activated, so the panes are active only when it is this window.
    // The frame gets whatever find_view returns for that window.
    panes_.set_active(activated == hwnd_);
    get_frame().update_menu(find_view(activated));
}
