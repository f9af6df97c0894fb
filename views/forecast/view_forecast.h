#pragma once
// What the three forecast tables' windows share: the cycle of a forecast's
// results. After a change that can change standings the table
// turns stale: it keeps its figures, shows "更新", refuses output and
// printing, and waits in the task manager's list for the next rerun. New
// results (from that rerun, from "更新" or, in the probability table, from
// "条件変更") make it current and take it out of the list.
#include "app/table/view_team_table.h"
#include "standings/task.h"
#include "views/forecast/cld_painter_forecast.h"

class View_forecast : public View_team_table {
public:
    ~View_forecast() override;

    std::unique_ptr<Task> create_task() override { return painter().create_task(); }
    bool has_task() override { return true; }
    bool can_output() const override { return !painter().is_stale(); }
    // Closes the table when its group, the games of its stage or a first
    // rule that allows forecasts are gone; otherwise, after a change that
    // can change standings, marks it stale and registers it for a rerun.
    void update(bool data_changed) override;

    bool is_same_view(const Group* group, const Disp_stage& stage) const
    {
        return painter().is_same_view(group, stage);
    }

    // The painter the derived table set: always a forecast's.
    Cld_painter_forecast& painter() { return static_cast<Cld_painter_forecast&>(get_table_painter()); }
    const Cld_painter_forecast& painter() const { return static_cast<Cld_painter_forecast&>(get_table_painter()); }

protected:
    View_forecast(View_frame& frame, int header_id, int icon, int help_context);
    // From the derived table's constructor, before its window is made.
    void set_painter(Cld_painter_forecast* painter) { View_team_table::set_painter(painter); }

    // After the painter took new results: the table is current again.
    void results_taken();
};

// Whether the settings' first rule allows forecasts (a competition without
// any rule, which only a data file can hold, does not).
bool first_rule_allows_forecasts();
