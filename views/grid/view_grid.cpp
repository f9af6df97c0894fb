#include "views/grid/view_grid.h"

#include "dialogs/dlg_match.h"

View_grid::View_grid(View_frame& frame, int header_id, int help_context, int icon)
    : View_team_table(frame, header_id, icon, help_context)
{}

void View_grid::update(bool)
{
    // Every notification recomputes: the display mode's change of dates
    // reaches the table without a change of data.
    Cld_painter_team_table& painter = get_table_painter();
    if (!has_group(painter.get_group()) || painter.get_game_count() == 0) {
        close_view();
        return;
    }
    // The ranges first: the layout draws the four panes, once.
    painter.compute();
    get_panes().update_scroll_range();
    layout(get_client_width(), get_client_height());
    set_text(painter.make_title());
}

bool View_grid::can_open_view(int command) const
{
    return get_frame().can_open_view(command);
}

void View_grid::open_vs_team_record(Team* team, Team* opponent, const Disp_stage& stage)
{
    // The frame may open a table over this one: the stage is copied first.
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
