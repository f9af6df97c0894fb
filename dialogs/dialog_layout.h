#pragma once
// What the dialogs' layouts share: a row of buttons centred at their own
// size that follows the dialog's width.
#include <initializer_list>
#include <memory>

#include "window/bcl_layout.h"

// A row of the dialog's buttons (its items of these ids, OK and Cancel
// unless others are given) between two stretching gaps; the caller adds it
// to its column with stretch_width only.
std::unique_ptr<Bcl_layout_horz> make_button_row(Bcl_wnd& dialog, std::initializer_list<int> ids = {IDOK, IDCANCEL});
