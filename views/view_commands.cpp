#include "views/view_commands.h"

#include "resources/resource.h"
#include "views/view_open.h"

void View_commands::open_table(View_frame& frame, int command)
{
    run_view_command(frame, command);
}

bool View_commands::can_open(int command) const
{
    return command == ID_VIEW_SCHEDULE || command == ID_VIEW_RANK || command == ID_VIEW_VERSUS
        || command == ID_VIEW_STAR || command == ID_VIEW_TEAM || command == ID_VIEW_VS_TEAM
        || command == ID_VIEW_TRANSITION || (command >= ID_VIEW_PROBABILITY && command <= ID_VIEW_ELIMINATION);
}

void View_commands::open_record(View_frame& frame, Team* team, Team* opponent, const Disp_stage& stage)
{
    if (opponent) {
        open_vs_team_view(frame, team, opponent, stage);
    } else {
        open_team_view(frame, team, stage);
    }
}

bool View_commands::can_output(const Bcl_mdichild& table) const
{
    const auto* view = dynamic_cast<const View*>(&table);
    return view && view->can_output();
}
