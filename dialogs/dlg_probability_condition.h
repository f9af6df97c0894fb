#pragma once
// The conditions of the simulation behind the probability table: the chance
// of a draw, the home side's advantage, whether the current records and the
// past meetings weigh on each game, and the number of simulated seasons. The
// dialog edits its own copy; the caller gives the conditions and reads them
// back after OK.
#include "model/probability_conditions.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_dlg.h"
#include "window/edit_num.h"

class Dlg_probability_condition : public Bcl_dlg {
public:
    explicit Dlg_probability_condition(Bcl_wnd* parent);
    ~Dlg_probability_condition() override;

    // An advantage other than 50, 60 or 70 is shown and returned as 50.
    void set_conditions(const Probability_conditions& conditions) { conditions_ = conditions; }
    const Probability_conditions& get_conditions() const { return conditions_; }
    void set_draw_percent(int percent) { conditions_.draw_percent = percent; }
    void set_advantage(int percent) { conditions_.advantage = percent; }
    void set_use_record(bool on) { conditions_.use_record = on; }
    void set_use_head_to_head(bool on) { conditions_.use_head_to_head = on; }
    void set_trials(int count) { conditions_.trials = count; }

    int get_draw_percent() const { return conditions_.draw_percent; }
    int get_advantage() const { return conditions_.advantage; }
    bool get_use_record() const { return conditions_.use_record; }
    bool get_use_head_to_head() const { return conditions_.use_head_to_head; }
    int get_trials() const { return conditions_.trials; }

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    static constexpr int help_context = 25;
    static constexpr int default_draw_percent = 5;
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
    Probability_conditions conditions_{.draw_percent = default_draw_percent};
};
