#pragma once
// The schedule table (日程表): the games of one group, or of all groups, for
// one stage, by round or by date. A header control on top carries the
// column widths; the one scrolled pane below shows the drawn lines and
// handles the mouse, the keys and the pop-up commands.
#include "app/table/view.h"
#include "views/schedule_rank/schedule_columns.h"
#include "views/schedule_rank/schedule_owner.h"
#include "views/schedule_rank/view_schedule_cld.h"
#include "window/bcl_header.h"

class View_schedule : public View, public Schedule_owner {
public:
    static constexpr int header_id = 2800;
    // Its page in the help file.
    static constexpr int help_context = 2;

    // Null group: all groups. Order 0 by round, any other by date.
    View_schedule(View_frame& frame, const Group* group, const Disp_stage& stage, int order);
    ~View_schedule() override;
    void on_create(WPARAM wParam, LPARAM lParam) override;

    void write_file(const Bcl_str& path, const Print_info& choices) override;
    Output_scope get_output_scope() override;
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) override;
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) override;
    bool is_text_output() override { return true; }
    bool create_window() override;
    void focus_next_pane(Bcl_wnd*) override {}
    void focus_prev_pane(Bcl_wnd*) override {}
    void set_focus_pane(Bcl_wnd*) override {}
    std::unique_ptr<Task> create_task() override;
    bool has_task() override { return false; }
    bool can_output() const override { return true; }
    int get_help_context() const override { return help_context; }
    // Rebuilds the list; closes the table when it lists no game any more.
    void update(bool data_changed) override;

    bool is_same_view(const Group* group, const Disp_stage& stage, int order) const;

    Schedule_columns& get_columns() override { return columns_; }
    void place_header() override;
    bool is_active() const override { return active_; }

    View_schedule_cld& get_pane() { return pane_; }
    Bcl_header& get_header() { return header_; }

private:
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_header_notify(WPARAM wParam, LPARAM lParam);
    void on_mdi_activate(WPARAM wParam, LPARAM lParam);
    void on_set_focus(WPARAM wParam, LPARAM lParam);
    // After a width changed for good: canvas, range and header.
    void columns_changed();

    Bcl_header header_;
    Schedule_columns columns_;
    View_schedule_cld pane_;
    bool active_ = false;
};

// The factory the opening command hands to the frame.
class Create_view_schedule final : public Bcl_cld_creator {
public:
    Create_view_schedule(const Group* group, const Disp_stage& stage, int order)
        : group_(group), stage_(stage), order_(order)
    {}
    Bcl_mdichild* create(Bcl_mdi* frame) override;

private:
    const Group* group_;
    Disp_stage stage_;
    int order_;
};
