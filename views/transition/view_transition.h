#pragma once
// The transition chart (遷移表) of one group and stage: how the points, the
// rank or the wins minus losses of the group's teams moved over the season,
// by date, by round or by round in date order. Above, the list of the
// group's teams with a check box (its line is drawn) and a colour cell (its
// line's colour, changed through the colour chooser); below, the chart
// window. The view owns both axes, follows every change of the document and
// writes the chart as a bitmap file.
#include <memory>
#include <vector>

#include "app/table/view_split_list.h"
#include "views/transition/transition_horz_axis.h"
#include "views/transition/transition_vert_axis.h"
#include "views/transition/view_transition_cld.h"

class Team;

// One entry of the team list.
struct Transition_team_data {
    const Team* team;
    COLORREF color;
    bool shown;
    // Chosen by the user: a change of the data keeps it.
    bool user_color;
};

class View_transition : public View_split_list, public Transition_team_list {
public:
    static constexpr int splitter_id = 3100;
    static constexpr int list_id = 3101;
    // The bar's place under the top of the window.
    static constexpr int list_height = 100;
    // Its page in the help file.
    static constexpr int help_context = 6;

    // Kinds as the option dialog gives them: horizontal 0 dates, 1 rounds,
    // 2 rounds considering dates; vertical 0 points, 1 rank, 2 wins minus
    // losses.
    View_transition(View_frame& frame, Group* group, const Disp_stage& stage, int horz_kind, int vert_kind);
    ~View_transition() override;
    void on_create(WPARAM wParam, LPARAM lParam) override;

    void write_file(const Bcl_str& path, const Print_info& choices) override { chart_.write_file(path, choices); }
    Output_scope get_output_scope() override { return horz_axis_->get_output_scope(); }
    bool is_text_output() override { return false; }
    int get_print_page_count(Bcl_printer& printer, const Print_info& choices) override
    {
        return horz_axis_->get_print_page_count(printer, choices);
    }
    void print_page(Bcl_printer& printer, const Print_info& choices, int page) override
    {
        horz_axis_->print_page(printer, choices, page);
    }
    bool create_window() override;
    std::unique_ptr<Task> create_task() override;
    bool has_task() override { return false; }
    bool can_output() const override { return true; }
    int get_help_context() const override { return help_context; }
    // Closes the chart when its group or the stage's games are gone;
    // otherwise keeps the entries of the group's teams (their check boxes
    // and chosen colours), appends the teams that joined, and draws the
    // chart anew.
    void update(bool data_changed) override;

    bool is_same_view(const Group* group, const Disp_stage& stage, int horz_kind, int vert_kind) const
    {
        return horz_axis_->is_same_view(group, stage, horz_kind, vert_kind);
    }
    bool is_active() const { return active_; }

    // The team list, for the chart: Invalid_err_exception for an index past
    // the entries.
    int get_team_count() const override { return static_cast<int>(entries_.size()); }
    const Team* get_team(int index) const override { return entry(index).team; }
    bool is_shown(int index) const override { return entry(index).shown; }
    COLORREF get_color(int index) const override { return entry(index).color; }

    // Colour k of the palette of 49: seven hues (blue, red, magenta, green,
    // cyan, yellow, grey) in seven intensities from 223 down.
    static COLORREF get_default_color(int k);

    const std::vector<Transition_team_data>& get_entries() const { return entries_; }
    View_transition_cld& get_chart() { return chart_; }
    Transition_horz_axis& get_horz_axis() { return *horz_axis_; }
    const Group* get_group() const { return group_; }

private:
    void on_mdi_activate(WPARAM wParam, LPARAM lParam);
    void on_change_color(WPARAM wParam, LPARAM lParam);

    const Transition_team_data& entry(int index) const;
    // The entries at construction: each team's own colour, or the next
    // palette colour that no team of the group has as its own.
    void init_team_data();
    // A colour for a team that joined, as init_team_data gives it, skipping
    // also the colours the entries show.
    COLORREF colour_for_new_team(const Team* team, int& k) const;
    // The list's items from the entries, each check box as its entry says.
    void fill_list();
    LRESULT custom_draw(const NMLVCUSTOMDRAW& draw) const;
    // The selected team's menu; the colour chooser on a double click.
    void show_popup(POINT at) override;
    void on_list_double_click() override { on_change_color(0, 0); }
    // The check boxes choose the lines; the colour cells are drawn here.
    void on_list_notify(UINT code, LPARAM lParam) override;
    // The list's check boxes into the entries; true when one of them changed.
    bool take_checks();

    Group* group_;
    View_transition_cld chart_;
    std::vector<Transition_team_data> entries_;
    bool active_ = false;
    // The list is being refilled: its notifications change no entry.
    bool filling_ = false;
    std::unique_ptr<Transition_vert_axis> vert_axis_;
    std::unique_ptr<Transition_horz_axis> horz_axis_;
};

class Create_view_transition final : public Bcl_cld_creator {
public:
    Create_view_transition(Group* group, const Disp_stage& stage, int horz_kind, int vert_kind)
        : group_(group), stage_(stage), horz_kind_(horz_kind), vert_kind_(vert_kind)
    {}
    Bcl_mdichild* create(Bcl_mdi* frame) override;

private:
    Group* group_;
    Disp_stage stage_;
    int horz_kind_;
    int vert_kind_;
};
