#include "views/schedule_rank/cld_painter_schedule_date.h"

#include "model/data_mgr.h"

Cld_painter_schedule_date::Cld_painter_schedule_date(
    const Schedule_columns& columns, const Group* group, const Disp_stage& stage)
    : Cld_painter_schedule(columns, group, stage)
{
    rebuild();
}

bool Cld_painter_schedule_date::less(const Game* a, const Game* b) const
{
    return game_less_by_date(a, b);
}

// The date the table shows, so that the range the dialogs offer (gathered
// the same way) holds every listed game.
bool Cld_painter_schedule_date::in_range(const Game& g, const Print_info& choices) const
{
    return date_in_range(g.get_date_in_mode(Data_mgr::get_instance().get_time_mode()), choices);
}
