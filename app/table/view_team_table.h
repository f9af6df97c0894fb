#pragma once
// The window of a table whose rows are a group's teams (the standings, the
// versus grid, the star table and the forecasts): a header control whose two
// items are the rank and team-name columns, the four panes below it, and the
// painter that draws them. It opens a team's record for its painter, fits a
// column to its content on a double-click on the header's divider, scrolls
// by the keys, and writes and prints what its painter writes and prints.
// The kind of table gives the painter, its icon, header id and help page,
// and what a notification of the document does to it (update).
#include "app/table/cld_painter_team_table.h"
#include "app/table/grid_columns.h"
#include "app/table/grid_panes.h"
#include "app/table/view.h"

class View_team_table : public View {
public:
    ~View_team_table() override;
    void on_create(WPARAM wParam, LPARAM lParam) override;
    int get_help_context() const override { return help_context_; }

    void write_file(const Bcl_str& path, const Print_info& choices) override { painter_->write_file(path, choices); }
    Output_scope get_output_scope() override { return painter_->get_output_scope(); }
    bool is_text_output() override { return true; }
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) override
    {
        return painter_->get_print_page_count(printer, choices);
    }
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) override
    {
        painter_->print_page(printer, choices, page);
    }
    bool create_window() override;
    void focus_next_pane(Bcl_wnd*) override {}
    void focus_prev_pane(Bcl_wnd*) override {}
    void set_focus_pane(Bcl_wnd*) override {}
    std::unique_ptr<Task> create_task() override;
    bool has_task() override { return false; }
    bool can_output() const override { return true; }

    // Places the panes for a client area of that size, the upper ones as
    // high as the painter's headings, and redraws them.
    void layout(int width, int height);

    Grid_panes& get_panes() { return panes_; }
    Cld_painter_team_table& get_table_painter() const { return *painter_; }
    int get_preferred_rank_width() const { return columns_.get_preferred(0); }
    int get_preferred_name_width() const { return columns_.get_preferred(1); }

protected:
    View_team_table(View_frame& frame, int header_id, int icon, int help_context);
    // From the derived table's constructor, before its window is made.
    void set_painter(Cld_painter_team_table* painter) { painter_ = painter; }
    // After a recomputation: the scroll ranges, the panes and the caption.
    void refresh_content();
    // The menu key's own menu, opened as the key goes down. Most tables
    // have none: their cells only the mouse points at. The context menu the
    // key makes as it comes up goes to open_key_menu, as Shift+F10's does.
    virtual void on_menu_key() {}

private:
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_key_down(WPARAM wParam, LPARAM lParam);
    void on_mdi_activate(WPARAM wParam, LPARAM lParam);

    // The columns fitted to the client area, and the panes laid out in it.
    void relayout(int width, int height);

    Grid_panes panes_;
    Grid_columns columns_{panes_};
    Cld_painter_team_table* painter_ = nullptr;
    int header_id_;
    int icon_;
    int help_context_;
};
