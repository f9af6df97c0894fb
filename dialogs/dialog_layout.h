#pragma once
// What the data-entry dialogs' layouts share: OK and Cancel centred at
// their own size in a row that follows the dialog's width.
#include <memory>

#include "window/bcl_layout.h"

// A row of the dialog's OK and Cancel buttons between two stretching gaps;
// the caller adds it to its column with stretch_width only.
std::unique_ptr<Bcl_layout_horz> make_button_row(Bcl_wnd& dialog);
