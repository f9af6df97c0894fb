#pragma once
// What the three forecast tables' windows share: a header control whose two
// items are the rank and team-name columns over the four panes, drawn and
// driven by the table's painter; text files and printing; and the cycle of
// a forecast's results. After a change that can change standings the table
// turns stale: it keeps its figures, shows "更新", refuses output and
// printing, and waits in the task manager's list for the next rerun. New
// results (from that rerun, from "更新" or, in the probability table, from
// "条件変更") make it current and take it out of the list.
#include "app/table/grid_columns.h"
#include "app/table/grid_panes.h"
#include "app/table/view.h"
#include "standings/task.h"
#include "views/forecast/cld_painter_forecast.h"

class View_forecast : public View {
public:
    ~View_forecast() override;
    void on_create(WPARAM wParam, LPARAM lParam) override;
    int get_help_context() const override { return help_context_; }

    // The choices have no range here.
    void write_file(const Bcl_str& path, const Print_info&) override { painter().write_file(path); }
    Output_scope get_output_scope() override { return Output_scope(); }
    bool is_text_output() override { return true; }
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) override
    {
        return painter().get_print_page_count(printer, choices);
    }
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) override
    {
        painter().print_page(printer, choices, page);
    }
    bool create_window() override;
    void focus_next_pane(Bcl_wnd*) override {}
    void focus_prev_pane(Bcl_wnd*) override {}
    void set_focus_pane(Bcl_wnd*) override {}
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
    // Places the panes for a client area of that size.
    void layout(int width, int height);

    virtual Cld_painter_forecast& painter() = 0;
    virtual const Cld_painter_forecast& painter() const = 0;
    Grid_panes& get_panes() { return panes_; }
    int get_preferred_rank_width() const { return columns_.get_preferred(0); }
    int get_preferred_name_width() const { return columns_.get_preferred(1); }

protected:
    // upper_lines: the height of the headings above the rows, in lines.
    View_forecast(View_frame& frame, int header_id, int icon, int help_context, int upper_lines);

    // After the painter took new results: the table is current again.
    void results_taken();

private:
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_key_down(WPARAM wParam, LPARAM lParam);
    void on_mdi_activate(WPARAM wParam, LPARAM lParam);

    void relayout();

    Grid_panes panes_;
    Grid_columns columns_{panes_};
    int header_id_;
    int icon_;
    int help_context_;
    int upper_lines_;
};

// Whether the settings' first rule allows forecasts (a competition without
// any rule, which only a data file can hold, does not).
bool first_rule_allows_forecasts();
