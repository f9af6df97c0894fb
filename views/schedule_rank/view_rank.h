#pragma once
// The standings table (順位表) of one group and stage, under the configured
// order of rules or one chosen rule: a header control whose two items are
// the rank and team-name columns, and the four panes below it, drawn and
// driven by the standings painter.
#include "app/table/grid_columns.h"
#include "app/table/grid_panes.h"
#include "app/table/view.h"
#include "views/schedule_rank/cld_painter_rank.h"
#include "views/view_kinds.h"

class View_rank : public View {
public:
    static constexpr int header_id = 2700;

    // Null rule: the configured order of rules.
    View_rank(View_frame& frame, Group* group, const Disp_stage& stage, const Sort* rule);
    ~View_rank() override;
    void on_create(WPARAM wParam, LPARAM lParam) override;

    // The choices have no range here.
    void write_file(const Bcl_str& path, const Print_info&) override { painter_.write_file(path); }
    Output_scope get_output_scope() override { return Output_scope(); }
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) override
    {
        return painter_.get_print_page_count(printer, choices);
    }
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) override
    {
        painter_.print_page(printer, choices, page);
    }
    bool is_text_output() override { return true; }
    bool create_window() override;
    void focus_next_pane(Bcl_wnd*) override {}
    void focus_prev_pane(Bcl_wnd*) override {}
    void set_focus_pane(Bcl_wnd*) override {}
    std::unique_ptr<Task> create_task() override;
    bool has_task() override { return false; }
    bool can_output() const override { return true; }
    int get_help_context() const override { return get_view_kinds()[View_kind::rank].help_context; }
    // Closes the table when its group's stage has no game any more, and
    // recomputes when anything that can change standings changed.
    void update(bool data_changed) override;

    bool is_same_view(const Group* group, const Disp_stage& stage, const Sort* rule) const
    {
        return painter_.is_same_view(group, stage, rule);
    }
    // Places the panes for a client area of that size.
    void layout(int width, int height);

    Cld_painter_rank& get_painter() { return painter_; }
    Grid_panes& get_panes() { return panes_; }
    int get_preferred_rank_width() const { return columns_.get_preferred(0); }
    int get_preferred_name_width() const { return columns_.get_preferred(1); }

private:
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_key_down(WPARAM wParam, LPARAM lParam);
    void on_mdi_activate(WPARAM wParam, LPARAM lParam);

    void relayout();

    Grid_panes panes_;
    Cld_painter_rank painter_;
    Grid_columns columns_{panes_};
};

class Create_view_rank final : public Bcl_cld_creator {
public:
    Create_view_rank(Group* group, const Disp_stage& stage, const Sort* rule)
        : group_(group), stage_(stage), rule_(rule)
    {}
    Bcl_mdichild* create(Bcl_mdi* frame) override;

private:
    Group* group_;
    Disp_stage stage_;
    const Sort* rule_;
};
