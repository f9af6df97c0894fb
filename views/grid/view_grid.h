#pragma once
// The window of the versus grid and of the star table, and the owner their
// painters work for: the pair's record, the game detail dialog and the
// forecasts' rerun. It follows every notification of the document (a change
// of the display mode too), and closes itself when its stage has no game
// left.
#include "app/table/view_team_table.h"
#include "views/grid/cld_painter_grid.h"

class View_grid : public View_team_table, public Grid_owner {
public:
    void update(bool data_changed) override;

    Grid_panes& get_panes() override { return View_team_table::get_panes(); }
    bool can_open_view(int command) const override;
    void open_vs_team_record(Team* team, Team* opponent, const Disp_stage& stage) override;
    void open_game_detail(Game* game, Group* group, const Disp_stage& stage) override;
    void run_tasks() override;

protected:
    View_grid(View_frame& frame, int header_id, int help_context, int icon);
};
