#pragma once
// The schedule in date order (日付順): by date, then kick-off time, then
// round; a date heading, then a round heading, lead each block.
#include "views/schedule_rank/cld_painter_schedule.h"

class Cld_painter_schedule_date : public Cld_painter_schedule {
public:
    Cld_painter_schedule_date(const Schedule_columns& columns, const Group* group, const Disp_stage& stage);

protected:
    bool less(const Game* a, const Game* b) const override;
    bool date_first() const override { return true; }
    bool in_range(const Game& g, const Print_info& choices) const override;
    int get_order() const override { return 1; }
    int get_output_kind() const override { return Output_scope::by_date; }
    const char* get_title_suffix() const override { return "・日付順"; }
};
