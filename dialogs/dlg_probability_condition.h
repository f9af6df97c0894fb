#pragma once
// The conditions of the simulation behind the probability table: the chance
// of a draw, the home side's advantage, whether the current records and the
// past meetings weigh on each game, and the number of simulated seasons. The
// dialog edits its own copy; the caller gives the values through the setters
// and reads them back after OK.
#include "window/bcl_ctrl.h"
#include "window/bcl_dlg.h"
#include "window/edit_num.h"

class Dlg_probability_condition : public Bcl_dlg {
public:
    explicit Dlg_probability_condition(Bcl_wnd* parent);
    ~Dlg_probability_condition() override;

    void set_draw_percent(int percent) { draw_percent_ = percent; }
    // 50, 60 or 70; any other value is shown and returned as 50.
    void set_advantage(int percent) { advantage_ = percent; }
    void set_use_record(bool on) { use_record_ = on; }
    void set_use_head_to_head(bool on) { use_head_to_head_ = on; }
    void set_trials(int count) { trials_ = count; }

    int get_draw_percent() const { return draw_percent_; }
    int get_advantage() const { return advantage_; }
    bool get_use_record() const { return use_record_; }
    bool get_use_head_to_head() const { return use_head_to_head_; }
    int get_trials() const { return trials_; }

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    static constexpr int help_context = 25;
    static constexpr int default_draw_percent = 5;
    static constexpr int default_advantage = 50;
    static constexpr int default_trials = 10000;
    static constexpr int max_trials = 2147483647;

private:
    void on_help(WPARAM wParam, LPARAM lParam);
    void on_trials_change(WPARAM wParam, LPARAM lParam);
    void on_ok(WPARAM wParam, LPARAM lParam);
    void on_cancel(WPARAM wParam, LPARAM lParam);

    Edit_num draw_field_;
    Bcl_ctrl advantage_label_;
    Bcl_combbox advantage_choice_;
    Bcl_combbox record_choice_;
    Bcl_combbox head_to_head_choice_;
    Edit_num trials_field_;
    Bcl_button ok_;
    int draw_percent_ = default_draw_percent;
    int advantage_ = default_advantage;
    bool use_record_ = false;
    bool use_head_to_head_ = false;
    int trials_ = default_trials;
};
