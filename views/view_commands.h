#pragma once
// The table windows as the main window sees them: the 表示 commands of the
// tables the program has (the schedule and the standings), whether the
// active table can be written or printed, and the record tables the
// tables' pop-ups ask for.
#include "app/table_commands.h"

class View_commands final : public Table_commands {
public:
    void open_table(Main_window& frame, int command) override;
    bool can_open(int command) const override;
    // The record tables are not part of the program yet: nothing opens.
    void open_record(Main_window& frame, Team* team, Team* opponent, const Disp_stage& stage) override;
    bool can_output(const Bcl_mdichild& table) const override;
    // No table of the program has a forecast yet, so none is ever stale.
    void rerun_forecasts(Main_window& frame) override;
};
