/*
 * Shows the candidate rules' names in a list, in the order they were added, and selects the one
 * given by set_sort. OK is enabled only while a row is selected. The constructor only registers
 * handlers, and the controls exist from on_init_dialog on. OK copies the selected candidate into
 * chosen_, while Cancel leaves chosen_ as it was set.
 */
#include "dialogs/dlg_sort.h"

#include <algorithm>
#include <memory>

#include "dialogs/dialog_layout.h"
#include "resources/resource.h"

Dlg_sort::Dlg_sort(Bcl_wnd* parent) : Bcl_resizable_dlg(parent, "IDD_SORT", help_context, Min_track_size::fixed_height)
{
    add_command(IDOK, &Dlg_sort::on_ok);
    add_command(IDCANCEL, &Dlg_sort::on_cancel);
    add_command(IDC_SORT_LIST, &Dlg_sort::on_list);
}

Dlg_sort::~Dlg_sort() = default;

void Dlg_sort::on_init_dialog(WPARAM, LPARAM)
{
    list_.attach(this, IDC_SORT_LIST);
    ok_button_.attach(this, IDOK);
    for (const Sort* s : candidates_) {
        list_.add_string(s->get_name());
    }
    // A chosen rule that is no candidate, or nullptr, falls to row 0; with no candidates nothing
    // is selected and OK stays disabled.
    auto at = std::find(candidates_.begin(), candidates_.end(), chosen_);
    if (!candidates_.empty()) {
        list_.set_cur_sel(at == candidates_.end() ? 0 : static_cast<int>(at - candidates_.begin()));
    }
    check_ok();

    layout_.add(std::make_unique<Bcl_layout_ctrl>(list_), true, false);
    layout_.add(make_button_row(*this), true, false);
    place_layout();
    center();
}

void Dlg_sort::check_ok()
{
    ok_button_.enable(list_.get_cur_sel() >= 0);
}

void Dlg_sort::on_list(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        check_ok();
    }
}

void Dlg_sort::on_ok(WPARAM, LPARAM)
{
    int at = list_.get_cur_sel();
    if (at < 0 || at >= static_cast<int>(candidates_.size())) {
        return;
    }
    chosen_ = candidates_[static_cast<std::size_t>(at)];
    end(IDOK);
}

void Dlg_sort::on_cancel(WPARAM, LPARAM)
{
    end(0);
}
