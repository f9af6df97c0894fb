#pragma once
// The painters of the clinch-number and elimination-number tables: for
// every team of a group and every target rank r from 1 to n - 1, whether
// finishing r-th or better is certain ("○"), out of reach ("×"), how many
// more wins secure it (clinch) or losses end it (elimination), or that no
// such number exists within the team's remaining games ("△"). A figure the
// forecast could not confirm over every outcome is underlined on the screen
// and on paper, and marked "*" in the text file.
#include <vector>

#include "standings/clinch_number_task.h"
#include "standings/elimination_number_task.h"
#include "views/forecast/cld_painter_forecast.h"

class Cld_painter_number : public Cld_painter_forecast {
public:
    enum class Kind {
        clinch,
        elimination
    };

    ~Cld_painter_number() override;

    // The target ranks' headings, each ending at its column's right edge.
    void paint_right_up(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    // Each team's cells, at the right edges of their columns.
    void paint_right_down(Bcl_wnd& pane, Bcl_canvas& canvas) override;
    int get_width(Bcl_canvas& canvas) override;
    // The target ranks' headings.
    int get_header_line_count() const override { return 1; }

    Kind get_kind() const { return kind_; }
    // "○" done, else "×" impossible, else the number, else "△"; the number
    // in `number_format`.
    static Bcl_str cell_text(const Number_rec& cell, const char* number_format = "%d");
    const Number_info* find_results(const Team* team) const;

    void write_file(const Bcl_str& path) const override;
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) const override;
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) const override;
    // 12 points, shrunk by the fit choices where the table would need more
    // pages; never below 2 units.
    int get_print_line_height(Bcl_printer& printer, const Print_info& choices) const;
    int get_pages_across(Bcl_printer& printer, int line_height) const;
    int get_pages_down(Bcl_printer& printer, int line_height) const;

protected:
    Cld_painter_number(Table_owner& owner, Grid_panes& panes, Group* group, const Disp_stage& stage, Kind kind,
        const std::vector<Number_info>& results);

    // The rows follow the standings of the moment and the stale mark goes.
    void apply_results(const std::vector<Number_info>& results);
    void keep_results_of(const std::set<const Team*>& kept) override;

private:
    // "%d位決定" or "%d位消滅".
    const char* heading_format() const;
    std::vector<Print_column> columns_at(int page_width, int line_height) const;
    // The title and the headings above a line per team.
    Pager pager(const Bcl_printer& printer, int line_height) const;
    void print_header(Bcl_printer& printer, int column_page, int line_height, int page_width) const;

    Kind kind_;
    std::vector<Number_info> results_;
};

class Cld_painter_clinch_number final : public Cld_painter_number {
public:
    // Takes over the finished task's results; new runs hand theirs to
    // `receiver`.
    Cld_painter_clinch_number(Table_owner& owner, Grid_panes& panes, Task_receiver<Clinch_number_task>* receiver,
        Group* group, const Disp_stage& stage, const Clinch_number_task& task);

    std::unique_ptr<Task> create_task() override;
    void apply_task(const Clinch_number_task& task) { apply_results(task.get_results()); }

private:
    Task_receiver<Clinch_number_task>* receiver_;
};

class Cld_painter_elimination_number final : public Cld_painter_number {
public:
    Cld_painter_elimination_number(Table_owner& owner, Grid_panes& panes,
        Task_receiver<Elimination_number_task>* receiver, Group* group, const Disp_stage& stage,
        const Elimination_number_task& task);

    std::unique_ptr<Task> create_task() override;
    void apply_task(const Elimination_number_task& task) { apply_results(task.get_results()); }

private:
    Task_receiver<Elimination_number_task>* receiver_;
};
