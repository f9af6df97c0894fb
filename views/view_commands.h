#pragma once
// The table windows as the main window sees them: the 表示 commands of the
// tables the program has (the schedule, the standings, the versus grid,
// the star table, the two record tables, the transition chart and the
// forecasts), whether the active table can be written or printed, and the
// record tables the tables' pop-ups ask for.
#include "app/table/table_commands.h"

class View_commands final : public Table_commands {
public:
    std::span<const Table_command> get_commands() const override;
    void open_table(View_frame& frame, int command) override;
    bool can_open(int command) const override;
    // The team's record (no opponent) or the pair's: the open table that
    // shows it gets the focus, else one opens.
    void open_record(View_frame& frame, Team* team, Team* opponent, const Disp_stage& stage) override;
    bool can_output(const Bcl_mdichild& table) const override;
};
