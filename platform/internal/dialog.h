#pragma once
// The dialog manager's entry points inside the layer: dialogs from a
// template held in memory (the message box's, the file chooser's) as well
// as from the resources, and the hooks the controls call. Below the API
// line.
#include <vector>

#include "platform/internal/resources.h"
#include "platform/w32_dialog.h"

namespace w32i {

// Makes the dialog of a template, hidden unless the template says
// WS_VISIBLE: the window, its controls (each given the dialog's font), and
// WM_INITDIALOG with its focus rule. `owner` is the owner of a top-level
// dialog, the parent of a DS_CONTROL one. Null when the window or a control
// cannot be made.
HWND create_dialog(const Res_dialog& t, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM param);
// Shows a dialog made by create_dialog and runs it modally, its owner's
// top-level window (and `also_hold`) disabled meanwhile, until EndDialog;
// destroys it and returns the code EndDialog gave. A WM_QUIT ends it with
// `quit_result` (the WM_QUIT is posted again).
INT_PTR run_dialog(HWND dialog, HWND owner, INT_PTR quit_result, const std::vector<HWND>& also_hold = {});

bool is_dialog(HWND h);
// A push button of a dialog gained or lost the focus (`focus` is where it
// went): the default look follows the focus among the push buttons and
// returns to the default button when the focus leaves them.
void dialog_focus_moved(HWND control, HWND focus);

}  // namespace w32i
