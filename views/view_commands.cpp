#include "views/view_commands.h"

#include "app/main_window.h"
#include "resources/resource.h"
#include "views/view_open.h"

void View_commands::open_table(Main_window& frame, int command)
{
    run_view_command(frame, command);
}

bool View_commands::can_open(int command) const
{
    return command == ID_VIEW_SCHEDULE || command == ID_VIEW_RANK;
}

void View_commands::open_record(Main_window&, Team*, Team*, const Disp_stage&) {}

bool View_commands::can_output(const Bcl_mdichild& table) const
{
    const auto* view = dynamic_cast<const View*>(&table);
    return view && view->can_output();
}
