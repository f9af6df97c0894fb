#pragma once
// The schedule in round order (節順): by round, then date, then kick-off
// time; a round heading, then a date heading, lead each block.
#include "views/schedule_rank/cld_painter_schedule.h"

class Cld_painter_schedule_round : public Cld_painter_schedule {
public:
    Cld_painter_schedule_round(const Schedule_columns& columns, const Group* group, const Disp_stage& stage);

protected:
    bool less(const Game* a, const Game* b) const override;
    bool date_first() const override { return false; }
    bool in_range(const Game& g, const Print_info& choices) const override;
    int get_order() const override { return 0; }
    int get_output_kind() const override { return Output_scope::by_round; }
    const char* get_title_suffix() const override { return "・節順"; }
};
