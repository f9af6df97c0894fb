/*
 * Implements the main window's Table_commands interface by forwarding. The command list and the
 * lookup come from the table of kinds, opening goes through run_view_command and the record
 * openers, and the output check asks the table itself.
 */
#include "views/view_commands.h"

#include "views/view_kinds.h"
#include "views/view_open.h"

std::span<const Table_command> View_commands::get_commands() const
{
    return get_table_commands();
}

void View_commands::open_table(View_frame& frame, int command)
{
    run_view_command(frame, command);
}

bool View_commands::can_open(int command) const
{
    return find_view_kind(command) != nullptr;
}

void View_commands::open_record(View_frame& frame, Team* team, Team* opponent, const Disp_stage& stage)
{
    // A null opponent means the single team's record; otherwise it is the record of the pair.
    if (opponent) {
        open_vs_team_view(frame, team, opponent, stage);
    } else {
        open_team_view(frame, team, stage);
    }
}

bool View_commands::can_output(const Bcl_mdichild& table) const
{
    // Only MDI children that are View objects are asked; any other child answers false.
    const auto* view = dynamic_cast<const View*>(&table);
    return view && view->can_output();
}
