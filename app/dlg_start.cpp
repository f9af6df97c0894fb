/*
 * Runs the start dialog. It opens with the new-competition button checked. OK records whether that
 * button is still checked and ends with 1, and Cancel ends with 0.
 */
#include "app/dlg_start.h"

#include "window/bcl_htmlhelp.h"

Dlg_start::Dlg_start(Bcl_wnd* owner) : Bcl_dlg(owner, "IDD_START")
{
    add_message(WM_HELP, &Dlg_start::on_help);
    add_command(IDOK, &Dlg_start::on_ok);
    add_command(IDCANCEL, &Dlg_start::on_cancel);
}

void Dlg_start::on_init_dialog(WPARAM, LPARAM)
{
    CheckRadioButton(hwnd_, id_new, id_open, id_new);
    center();
}

void Dlg_start::on_help(WPARAM, LPARAM)
{
    Bcl_htmlhelp::get_instance().show_context(1);
}

void Dlg_start::on_ok(WPARAM, LPARAM)
{
    new_chosen_ = IsDlgButtonChecked(hwnd_, id_new) == BST_CHECKED;
    end(1);
}

void Dlg_start::on_cancel(WPARAM, LPARAM)
{
    end(0);
}
