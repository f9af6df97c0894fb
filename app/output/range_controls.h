#pragma once
// The range controls that the print dialog and the file-output dialog
// share: a start and an end field (a round box and a date picker at the
// same place, one of them shown by the scope's kind), their labels and the
// check box "未定を含む". They offer the rounds or dates of the scope,
// keep the first value not after the last and read the choice back.
#include <vector>

#include "app/output/output_range.h"
#include "model/print_info.h"
#include "window/bcl_ctrl.h"
#include "window/dtpicker/bcl_dtpicker.h"

class Range_controls {
public:
    struct Ids {
        int start_label;
        int start_round;
        int start_date;
        int end_label;
        int end_round;
        int end_date;
        int undecided;
    };

    // Gathers the rounds or dates of the scope once.
    explicit Range_controls(const Output_scope& scope);

    const Output_scope& get_scope() const { return scope_; }
    const Output_range& get_range() const { return range_; }
    // The whole range, undecided games included when there are any.
    void fill_defaults(Print_info& choices) const { range_.fill_defaults(choices); }

    // Binds the controls of the dialog and shows them for the scope's kind
    // with the choices (the whole range on the first showing).
    void attach(Bcl_wnd* dialog, const Ids& ids);
    void show(const Print_info& choices);
    // Refills a round box as it takes the focus: the rounds up to the end
    // (the start box) or from the start (the end box), the current one kept.
    void refill_start_box();
    void refill_end_box();
    // A picker's date changed: the other picker's bound follows it.
    void on_date_changed(int control_id);
    // The rounds or dates and the undecided flag into the choices; nothing
    // changes for a scope without a range or without decided games.
    void read_back(Print_info& choices) const;

    Bcl_combbox& get_start_box() { return start_box_; }
    Bcl_combbox& get_end_box() { return end_box_; }
    Bcl_dtpicker& get_start_picker() { return start_picker_; }
    Bcl_dtpicker& get_end_picker() { return end_picker_; }
    Bcl_button& get_undecided() { return undecided_; }
    Bcl_ctrl& get_start_label() { return start_label_; }
    Bcl_ctrl& get_end_label() { return end_label_; }
    // The selected round of a box, or `fallback` when it has none.
    int start_round(int fallback) const;
    int end_round(int fallback) const;

private:
    void fill_box(Bcl_combbox& box, std::vector<int>& numbers, const std::vector<int>& offered, int current);
    Bcl_str round_label(int number) const;

    Output_scope scope_;
    Output_range range_;
    Ids ids_{};
    Bcl_ctrl start_label_;
    Bcl_ctrl end_label_;
    Bcl_combbox start_box_;
    Bcl_combbox end_box_;
    Bcl_dtpicker start_picker_;
    Bcl_dtpicker end_picker_;
    Bcl_button undecided_;
    // The round number of each entry of the two boxes.
    std::vector<int> start_rounds_;
    std::vector<int> end_rounds_;
};
