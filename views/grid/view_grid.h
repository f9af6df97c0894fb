#pragma once
// The window of the versus grid and of the star table: a header control
// whose two items are the rank and name columns, the four panes below it,
// and the painter that draws them. It follows every notification of the
// document (a change of the display mode too), and closes itself when its
// stage has no game left.
#include "app/table/grid_columns.h"
#include "app/table/grid_panes.h"
#include "app/table/view.h"
#include "views/grid/cld_painter_grid.h"

class View_grid : public View, public Grid_owner {
public:
    ~View_grid() override;
    void on_create(WPARAM wParam, LPARAM lParam) override;
    int get_help_context() const override { return help_context_; }

    void write_file(const Bcl_str& path, const Print_info& choices) override { painter_->write_file(path, choices); }
    Output_scope get_output_scope() override { return painter_->get_output_scope(); }
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) override
    {
        return painter_->get_print_page_count(printer, choices);
    }
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) override
    {
        painter_->print_page(printer, choices, page);
    }
    bool is_text_output() override { return true; }
    bool create_window() override;
    void focus_next_pane(Bcl_wnd*) override {}
    void focus_prev_pane(Bcl_wnd*) override {}
    void set_focus_pane(Bcl_wnd*) override {}
    std::unique_ptr<Task> create_task() override;
    bool has_task() override { return false; }
    bool can_output() const override { return true; }
    void update(bool data_changed) override;

    // Places the panes for a client area of that size and redraws them.
    void layout(int width, int height);

    Grid_panes& get_panes() override { return panes_; }
    bool can_open_view(int command) const override;
    void open_team_record(Team* team, const Disp_stage& stage) override;
    void open_vs_team_record(Team* team, Team* opponent, const Disp_stage& stage) override;
    void open_game_detail(Game* game, Group* group, const Disp_stage& stage) override;
    void run_tasks() override;

    int get_preferred_rank_width() const { return columns_.get_preferred(0); }
    int get_preferred_name_width() const { return columns_.get_preferred(1); }

protected:
    View_grid(View_frame& frame, int header_id, int help_context, int icon);
    // From the derived table's constructor, before its window is made.
    void set_painter(Cld_painter_grid* painter) { painter_ = painter; }

private:
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_key_down(WPARAM wParam, LPARAM lParam);
    void on_mdi_activate(WPARAM wParam, LPARAM lParam);

    Grid_panes panes_;
    Grid_columns columns_{panes_};
    Cld_painter_grid* painter_ = nullptr;
    int header_id_;
    int help_context_;
    int icon_;
};
