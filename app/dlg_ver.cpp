/*
 * Fills the version box from the program's own version block, and Help opens the help contents.
 */
#include "app/dlg_ver.h"

#include "foundation/bcl_verinfo.h"
#include "platform/version_block.h"
#include "window/bcl_htmlhelp.h"

Dlg_ver::Dlg_ver(Bcl_wnd* owner) : Bcl_dlg(owner, "IDD_VERSION")
{
    add_message(WM_HELP, &Dlg_ver::on_help);
    add_command(IDOK, &Dlg_ver::on_ok);
}

void Dlg_ver::on_init_dialog(WPARAM, LPARAM)
{
    Bcl_verinfo info(program_version_block());
    Bcl_str text = info.query("\\StringFileInfo\\041103A4\\FileDescription") + " Ver."
        + info.query("\\StringFileInfo\\041103A4\\FileVersion") + "\n\n"
        + info.query("\\StringFileInfo\\041103A4\\LegalCopyright");
    SetDlgItemTextA(hwnd_, id_text, text.c_str());
    center();
}

void Dlg_ver::on_help(WPARAM, LPARAM)
{
    Bcl_htmlhelp::get_instance().show_contents();
}

void Dlg_ver::on_ok(WPARAM, LPARAM)
{
    end(1);
}
