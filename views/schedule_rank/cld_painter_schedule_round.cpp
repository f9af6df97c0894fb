/*
 * Round-order schedule painter: games sort by round through game_less_by_round, the print range
 * tests each game's round, and the list is rebuilt once at construction.
 */
#include "views/schedule_rank/cld_painter_schedule_round.h"

#include "model/data_mgr.h"

Cld_painter_schedule_round::Cld_painter_schedule_round(
    const Schedule_columns& columns, const Group* group, const Disp_stage& stage)
    : Cld_painter_schedule(columns, group, stage)
{
    rebuild();
}

bool Cld_painter_schedule_round::less(const Game* a, const Game* b) const
{
    return game_less_by_round(a, b);
}

bool Cld_painter_schedule_round::in_range(const Game& g, const Print_info& choices) const
{
    return round_in_range(g.get_round(), choices);
}
