/*
 * Builds the shared button row: each id becomes a control kept at its own size, with a stretching
 * gap before and after the buttons.
 */
#include "dialogs/dialog_layout.h"

std::unique_ptr<Bcl_layout_horz> make_button_row(Bcl_wnd& dialog, std::initializer_list<int> ids)
{
    auto row = std::make_unique<Bcl_layout_horz>();
    row->set_last_stretch();
    for (int id : ids) {
        row->add(std::make_unique<Bcl_layout_ctrl>(dialog, id), false, false);
    }
    row->set_last_stretch();
    return row;
}
