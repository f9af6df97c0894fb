#pragma once
// The print dialog: printer, paper, the two fit-to-one-page choices and,
// for a table with a range, the rounds or dates to print. The object lives
// for the whole print command, so that its choices survive the trips to
// the preview and back; its window is made anew each time it is shown.
#include "app/output/range_controls.h"
#include "model/print_info.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_resizable_dlg.h"

class Bcl_printer;

class Dlg_printer : public Bcl_resizable_dlg {
public:
    // Codes of do_modal besides IDOK and IDCANCEL (and 0 for the close box).
    static constexpr int preview_code = 2315;

    Dlg_printer(Bcl_wnd* owner, Bcl_printer* printer, const Output_scope& scope);
    ~Dlg_printer() override;

    void on_init_dialog(WPARAM wParam, LPARAM lParam) override;

    // -1 until the dialog was confirmed once.
    int get_printer_index() const { return printer_index_; }
    int get_paper() const { return paper_; }
    Print_info* get_print_info() { return &choices_; }

    // The paper box's entries in order: A4横, A4縦, B5横, B5縦.
    static int paper_of_item(int item) { return item ^ 1; }
    static int item_of_paper(int paper) { return paper ^ 1; }

private:
    void fill_printers();
    void lay_out();
    void update_buttons();
    bool commit();
    void on_ok(WPARAM wParam, LPARAM lParam);
    void on_cancel(WPARAM wParam, LPARAM lParam);
    void on_preview(WPARAM wParam, LPARAM lParam);
    void on_printer_change(WPARAM wParam, LPARAM lParam);
    void on_start_round_focus(WPARAM wParam, LPARAM lParam);
    void on_end_round_focus(WPARAM wParam, LPARAM lParam);
    void on_notify(WPARAM wParam, LPARAM lParam);

    Range_controls range_;
    Bcl_combbox printer_box_;
    Bcl_ctrl place_text_;
    Bcl_combbox paper_box_;
    Bcl_button fit_down_box_;
    Bcl_button fit_across_box_;
    Bcl_ctrl range_frame_;
    Bcl_button ok_button_;
    Bcl_button preview_button_;
    Bcl_printer* printer_;
    int printer_index_ = -1;
    int paper_ = 0;
    Print_info choices_;
};
