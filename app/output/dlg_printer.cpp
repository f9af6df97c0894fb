/*
 * Runs the print dialog's window. The constructor registers the handlers and seeds choices_ from
 * the scope's range; on_init_dialog binds the controls, fills the paper and printer lists, shows
 * or hides the range controls and builds the layout. commit copies the controls into
 * printer_index_, paper_, choices_ and the printer's paper. OK and Preview end the dialog only
 * after commit succeeds, so the stored choices are always the last confirmed ones. Cancel and the
 * close box leave them as they were.
 */
#include "app/output/dlg_printer.h"

#include <memory>

#include "resources/resource.h"
#include "window/bcl_printer.h"

namespace {

// The order must match paper_of_item and item_of_paper, which swap neighbours with item ^ 1: item
// 0 is paper 1, item 1 is paper 0, item 2 is paper 3, and item 3 is paper 2.
constexpr const char* paper_names[] = {"A4横", "A4縦", "B5横", "B5縦"};

}  // namespace

Dlg_printer::Dlg_printer(Bcl_wnd* owner, Bcl_printer* printer, const Output_scope& scope)
    : Bcl_resizable_dlg(owner, "IDD_PRINT", help_contents, Min_track_size::fixed_height),
      range_(scope),
      printer_(printer)
{
    add_message(WM_NOTIFY, &Dlg_printer::on_notify);
    add_command(IDOK, &Dlg_printer::on_ok);
    add_command(IDCANCEL, &Dlg_printer::on_cancel);
    add_command(IDC_PRINT_PREVIEW, &Dlg_printer::on_preview);
    add_command(IDC_PRINT_PRINTER, &Dlg_printer::on_printer_change);
    add_command(IDC_PRINT_START_ROUND, &Dlg_printer::on_start_round_focus);
    add_command(IDC_PRINT_END_ROUND, &Dlg_printer::on_end_round_focus);
    // Without a range the range controls are hidden, so nothing could turn include_undecided on;
    // it is set here instead.
    if (scope.get_kind() != Output_scope::none) {
        range_.fill_defaults(choices_);
    } else {
        choices_.include_undecided = true;
    }
    // Both fit choices start off. fill_printers shows them and commit reads them back, so later
    // showings keep what the user last confirmed.
    choices_.fit_across = false;
    choices_.fit_down = false;
}

Dlg_printer::~Dlg_printer() = default;

void Dlg_printer::on_init_dialog(WPARAM, LPARAM)
{
    printer_box_.attach(this, IDC_PRINT_PRINTER);
    place_text_.attach(this, IDC_PRINT_PLACE);
    paper_box_.attach(this, IDC_PRINT_PAPER);
    fit_down_box_.attach(this, IDC_PRINT_FIT_HEIGHT);
    fit_across_box_.attach(this, IDC_PRINT_FIT_WIDTH);
    range_frame_.attach(this, IDC_PRINT_RANGE_FRAME);
    ok_button_.attach(this, IDOK);
    preview_button_.attach(this, IDC_PRINT_PREVIEW);
    range_.attach(this,
        {IDC_PRINT_START_LABEL, IDC_PRINT_START_ROUND, IDC_PRINT_START_DATE, IDC_PRINT_END_LABEL, IDC_PRINT_END_ROUND,
            IDC_PRINT_END_DATE, IDC_PRINT_UNDECIDED});

    // Clearing first keeps the list at exactly the four names.
    paper_box_.reset_content();
    for (const char* name : paper_names) {
        paper_box_.add_string(name);
    }
    // Maps the stored paper to its list position: paper_ 0, the initial value, selects item 1,
    // A4縦.
    paper_box_.set_cur_sel(item_of_paper(paper_));
    fill_printers();

    // With no range, the range frame and all seven range controls are hidden, and lay_out leaves
    // them out, so the paper group fills the bottom row alone.
    if (range_.get_scope().get_kind() == Output_scope::none) {
        for (Bcl_ctrl* c : {static_cast<Bcl_ctrl*>(&range_frame_), &range_.get_start_label(), &range_.get_end_label(),
                 static_cast<Bcl_ctrl*>(&range_.get_start_box()), static_cast<Bcl_ctrl*>(&range_.get_end_box()),
                 static_cast<Bcl_ctrl*>(&range_.get_start_picker()), static_cast<Bcl_ctrl*>(&range_.get_end_picker()),
                 static_cast<Bcl_ctrl*>(&range_.get_undecided())}) {
            c->hide();
        }
    } else {
        range_.show(choices_);
    }
    lay_out();
    center();
}

void Dlg_printer::fill_printers()
{
    printer_box_.reset_content();
    const int count = printer_->get_printer_count();
    // With no printers the list stays empty. update_buttons then sees no selection (-1) and
    // disables OK and Preview, so commit can never run.
    if (count == 0) {
        place_text_.set_text("プリンタがありません。");
        for (const Bcl_ctrl* c :
            {static_cast<const Bcl_ctrl*>(&printer_box_), static_cast<const Bcl_ctrl*>(&paper_box_),
                static_cast<const Bcl_ctrl*>(&fit_down_box_), static_cast<const Bcl_ctrl*>(&fit_across_box_)}) {
            c->enable(false);
        }
        update_buttons();
        return;
    }
    // printer_index_ is -1 until the first commit, so the first showing looks for the default
    // printer. Later showings reselect the confirmed index unless it is now out of range: index 3
    // with only 2 printers falls back to the default.
    Bcl_str wanted = printer_index_ < 0 || printer_index_ >= count ? printer_->get_default_printer(*this)
                                                                   : printer_->get_printer_name(printer_index_);
    // Without a default printer, or with one that is not listed, the first
    // printer is offered: a print job always has a printer to go to.
    int chosen = 0;
    for (int i = 0; i < count; ++i) {
        printer_box_.add_string(printer_->get_printer_name(i));
        // If two printers share the wanted name, the later one is chosen, since chosen is
        // overwritten on each match.
        if (printer_->get_printer_name(i) == wanted) {
            chosen = i;
        }
    }
    printer_box_.set_cur_sel(chosen);
    place_text_.set_text(printer_->get_printer_port(chosen));
    fit_down_box_.set_check(choices_.fit_down);
    fit_across_box_.set_check(choices_.fit_across);
    update_buttons();
}

void Dlg_printer::update_buttons()
{
    // OK and Preview are enabled exactly when a printer is selected.
    bool chosen = printer_box_.get_cur_sel() >= 0;
    ok_button_.enable(chosen);
    preview_button_.enable(chosen);
}

void Dlg_printer::lay_out()
{
    // The top row puts the printer frame beside the column of OK, Cancel and Preview. The bottom
    // row holds the paper frame and, only for a table with a range, the range frame.
    auto printer_group = std::make_unique<Bcl_layout_frame>();
    printer_group->add(std::make_unique<Bcl_layout_ctrl>(*this, IDC_PRINT_PRINTER_FRAME), true, false);
    printer_group->add(std::make_unique<Bcl_layout_ctrl>(printer_box_), true, false);
    printer_group->add(std::make_unique<Bcl_layout_ctrl>(place_text_), true, false);
    auto buttons = std::make_unique<Bcl_layout_vert>();
    buttons->add(std::make_unique<Bcl_layout_ctrl>(ok_button_), false, false);
    buttons->add(std::make_unique<Bcl_layout_ctrl>(*this, IDCANCEL), false, false);
    buttons->add(std::make_unique<Bcl_layout_ctrl>(preview_button_), false, false);
    auto top = std::make_unique<Bcl_layout_horz>();
    top->add(std::move(printer_group), true, false);
    top->add(std::move(buttons), false, false);

    auto paper_group = std::make_unique<Bcl_layout_frame>();
    paper_group->add(std::make_unique<Bcl_layout_ctrl>(*this, IDC_PRINT_PAPER_FRAME), true, false);
    paper_group->add(std::make_unique<Bcl_layout_ctrl>(paper_box_), true, false);
    paper_group->add(std::make_unique<Bcl_layout_ctrl>(fit_down_box_), false, false);
    paper_group->add(std::make_unique<Bcl_layout_ctrl>(fit_across_box_), false, false);
    auto bottom = std::make_unique<Bcl_layout_horz>();
    bottom->add(std::move(paper_group), true, false);
    if (range_.get_scope().get_kind() != Output_scope::none) {
        auto range_group = std::make_unique<Bcl_layout_frame>();
        range_group->add(std::make_unique<Bcl_layout_ctrl>(range_frame_), true, false);
        range_group->add(std::make_unique<Bcl_layout_ctrl>(range_.get_start_label()), false, false);
        range_group->add(std::make_unique<Bcl_layout_ctrl>(range_.get_start_box()), true, false);
        range_group->add(std::make_unique<Bcl_layout_ctrl>(range_.get_start_picker()), true, false);
        range_group->add(std::make_unique<Bcl_layout_ctrl>(range_.get_end_label()), false, false);
        range_group->add(std::make_unique<Bcl_layout_ctrl>(range_.get_end_box()), true, false);
        range_group->add(std::make_unique<Bcl_layout_ctrl>(range_.get_end_picker()), true, false);
        range_group->add(std::make_unique<Bcl_layout_ctrl>(range_.get_undecided()), false, false);
        bottom->add(std::move(range_group), true, false);
    }
    layout_.add(std::move(top), true, false);
    layout_.add(std::move(bottom), true, false);
    // Positions the built tree in the window. It must come after all groups are added.
    place_layout();
}

bool Dlg_printer::commit()
{
    int index = printer_box_.get_cur_sel();
    // With no printer selected, nothing is stored and the dialog stays open.
    if (index < 0) {
        return false;
    }
    printer_index_ = index;
    int item = paper_box_.get_cur_sel();
    // With no paper selected, paper 0 is used. Otherwise, for example, item 2 (B5横) gives paper 3.
    paper_ = item < 0 ? 0 : paper_of_item(item);
    // The paper goes to the shared printer at once, so a preview or print started after this
    // dialog already uses it.
    printer_->set_paper(paper_);
    choices_.fit_down = fit_down_box_.is_checked();
    choices_.fit_across = fit_across_box_.is_checked();
    range_.read_back(choices_);
    return true;
}

void Dlg_printer::on_ok(WPARAM, LPARAM)
{
    if (commit()) {
        end(IDOK);
    }
}

void Dlg_printer::on_cancel(WPARAM, LPARAM)
{
    end(IDCANCEL);
}

void Dlg_printer::on_preview(WPARAM, LPARAM)
{
    if (commit()) {
        // The caller gets preview_code. The committed choices stay in this object for when the
        // dialog is shown again.
        end(preview_code);
    }
}

void Dlg_printer::on_printer_change(WPARAM wParam, LPARAM)
{
    // The combo box sends other notifications, such as focus and drop-down, under the same id;
    // only a new selection updates the port text.
    if (HIWORD(wParam) != CBN_SELCHANGE) {
        return;
    }
    int index = printer_box_.get_cur_sel();
    // The bounds check keeps get_printer_port from being asked for a missing index.
    if (index >= 0 && index < printer_->get_printer_count()) {
        place_text_.set_text(printer_->get_printer_port(index));
    }
    update_buttons();
}

void Dlg_printer::on_start_round_focus(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == CBN_SETFOCUS) {
        // The start list is rebuilt each time it gains focus, before the user can open it.
        range_.refill_start_box();
    }
}

void Dlg_printer::on_end_round_focus(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == CBN_SETFOCUS) {
        range_.refill_end_box();
    }
}

void Dlg_printer::on_notify(WPARAM, LPARAM lParam)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // The date pickers report changes through WM_NOTIFY; the picker's id tells range_ which end
    // changed.
    if (hdr->code == DTN_DATETIMECHANGE) {
        range_.on_date_changed(static_cast<int>(hdr->idFrom));
    }
}
