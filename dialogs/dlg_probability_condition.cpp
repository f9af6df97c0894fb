/*
 * Edits a copy of the simulation conditions. on_init_dialog shows them, and the trials field keeps
 * OK enabled only for a count above 0. on_ok reads every control back into conditions_ before
 * closing, and the caller then fetches the values through the getters. Cancel leaves the copy as
 * it was given, except that a draw share is zeroed whenever draws are replayed.
 */
#include "dialogs/dlg_probability_condition.h"

#include "model/data_mgr.h"
#include "resources/resource.h"
#include "window/bcl_htmlhelp.h"

namespace {

// Home advantage in percent, indexed by the position in the advantage choice.
constexpr int advantages[] = {50, 60, 70};

Bcl_str decimal(int value)
{
    Bcl_str text;
    text.format("%d", value);
    return text;
}

// Leading digits, as the fields hold them; an empty text is 0.
int read_number(const Bcl_wnd& field)
{
    return field.get_text().to_int(2);
}

}  // namespace

Dlg_probability_condition::Dlg_probability_condition(Bcl_wnd* parent) : Bcl_dlg(parent, "IDD_PROBABILITY_CONDITION")
{
    add_message(WM_HELP, &Dlg_probability_condition::on_help);
    add_command(IDC_PROB_TRIALS, &Dlg_probability_condition::on_trials_change);
    add_command(IDOK, &Dlg_probability_condition::on_ok);
    add_command(IDCANCEL, &Dlg_probability_condition::on_cancel);
}

Dlg_probability_condition::~Dlg_probability_condition() = default;

void Dlg_probability_condition::on_init_dialog(WPARAM, LPARAM)
{
    draw_field_.attach(this, IDC_PROB_DRAW);
    advantage_label_.attach(this, IDC_PROB_ADVANTAGE_LABEL);
    advantage_choice_.attach(this, IDC_PROB_ADVANTAGE);
    record_choice_.attach(this, IDC_PROB_RECORD);
    head_to_head_choice_.attach(this, IDC_PROB_HEAD_TO_HEAD);
    ok_.attach(this, IDOK);

    draw_field_.set_limits(100, true);
    const Conf& conf = Data_mgr::get_instance().get_conf();
    // Drawn games are played again: a simulated draw would never stand.
    if (conf.is_replay()) {
        conditions_.draw_percent = 0;
        draw_field_.set_text("0");
        draw_field_.enable(false);
    } else {
        draw_field_.set_text(decimal(conditions_.draw_percent));
    }
    advantage_label_.set_text(conf.get_home_name() + "有利度");

    advantage_choice_.add_string("なし（50%）");
    advantage_choice_.add_string("小（60%）");
    advantage_choice_.add_string("大（70%）");
    advantage_choice_.set_cur_sel(conditions_.advantage == 60 ? 1 : conditions_.advantage == 70 ? 2 : 0);
    for (Bcl_combbox* choice : {&record_choice_, &head_to_head_choice_}) {
        choice->add_string("しない");
        choice->add_string("する");
    }
    record_choice_.set_cur_sel(conditions_.use_record ? 1 : 0);
    head_to_head_choice_.set_cur_sel(conditions_.use_head_to_head ? 1 : 0);

    // Attached last: the text set here notifies the change, which sets OK.
    trials_field_.attach(this, IDC_PROB_TRIALS);
    trials_field_.set_limits(max_trials, true);
    trials_field_.set_text(decimal(conditions_.trials));
    center();
}

void Dlg_probability_condition::on_trials_change(WPARAM, LPARAM)
{
    // Any command from the trials field lands here, possibly before both controls are attached;
    // while a handle is still null it does nothing.
    if (ok_.get_hwnd() && trials_field_.get_hwnd()) {
        ok_.enable(read_number(trials_field_) > 0);
    }
}

void Dlg_probability_condition::on_ok(WPARAM, LPARAM)
{
    // The OK button is off while the trials are 0, but Enter reaches OK too.
    int trials = read_number(trials_field_);
    if (trials <= 0) {
        return;
    }
    // When draws are replayed, the disabled field still holds "0", so the share read back is 0.
    conditions_.draw_percent = read_number(draw_field_);
    conditions_.trials = trials;
    int advantage = advantage_choice_.get_cur_sel();
    // Selection 0 gives 50 and 1 gives 60; any other selection, including none (-1), uses index 2,
    // that is 70.
    conditions_.advantage = advantages[advantage == 0 || advantage == 1 ? advantage : 2];
    conditions_.use_record = record_choice_.get_cur_sel() == 1;
    conditions_.use_head_to_head = head_to_head_choice_.get_cur_sel() == 1;
    end(IDOK);
}

void Dlg_probability_condition::on_cancel(WPARAM, LPARAM)
{
    end(0);
}

void Dlg_probability_condition::on_help(WPARAM, LPARAM)
{
    // F1 opens the help topic for this dialog's context.
    Bcl_htmlhelp::get_instance().show_context(help_context);
}
