#pragma once
// The probability table's painter: for every team of a group, the share of
// simulated seasons in which it finished at each final rank, under the five
// conditions of the simulation shown above the ranks. It reruns the
// simulation with the table's conditions for the task manager and the
// "更新" button, and with new ones through "条件変更".
#include <vector>

#include "standings/probability_task.h"
#include "views/forecast/cld_painter_forecast.h"

class Bcl_wnd;

class Cld_painter_probability final : public Cld_painter_forecast {
public:
    // Takes over the finished task's results and conditions; `window` owns
    // the dialogs of a new run, whose results go to `receiver`.
    Cld_painter_probability(Table_owner& owner, Grid_panes& panes, Bcl_wnd& window,
        Task_receiver<Probability_task>* receiver, Group* group, const Disp_stage& stage, const Probability_task& task);
    ~Cld_painter_probability() override;

    // The condition lines and the rank headings.
    void paint_right_up(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    // Each team's share of every rank.
    void paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    int get_width(Bcl_canvas& canvas) override;
    // The five condition lines, a blank one and the rank headings.
    int get_header_line_count() const override { return 7; }
    std::unique_ptr<Task> create_task() override;
    bool has_condition_button() override { return true; }
    // The conditions dialog with the table's conditions, then a run under
    // the progress dialog; only a completed run changes the table.
    void change_condition() override;

    // The results of a finished run with the table's conditions; the rows
    // follow the standings of the moment and the stale mark goes.
    void apply_task(const Probability_task& task);

    const Probability_conditions& get_conditions() const { return conditions_; }
    // The five condition lines, as the screen, the file and the paper show
    // them.
    std::vector<Bcl_str> condition_lines() const;
    // The team's share of rank `rank` (from 1) as "%5.1f%%"; empty for a
    // team without results.
    Bcl_str cell_text(const Team* team, int rank) const;
    const Probability_info* find_results(const Team* team) const;

    void write_file(const Bcl_str& path) const override;
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) const override;
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) const override;
    // 12 points, shrunk by the fit choices where the table would need more
    // pages; never below 2 units.
    int get_print_line_height(Bcl_printer& printer, const Print_info& choices) const;
    int get_pages_across(Bcl_printer& printer, int line_height) const;
    int get_pages_down(Bcl_printer& printer, int line_height) const;

protected:
    void keep_results_of(const std::set<const Team*>& kept) override;

private:
    // The printed columns at a line height: the rank, the name and one per
    // rank, 6 half-width characters wide and 7 apart.
    std::vector<Print_column> columns_at(int page_width, int line_height) const;
    // The title, the conditions and the rank headings above a line per team.
    Pager pager(const Bcl_printer& printer, int line_height) const;
    void print_header(Bcl_printer& printer, int column_page, int line_height, int page_width) const;

    Bcl_wnd& window_;
    Task_receiver<Probability_task>* receiver_;
    std::vector<Probability_info> results_;
    Probability_conditions conditions_;
};
