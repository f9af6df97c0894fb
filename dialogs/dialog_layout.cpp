#include "dialogs/dialog_layout.h"

std::unique_ptr<Bcl_layout_horz> make_button_row(Bcl_wnd& dialog)
{
    auto row = std::make_unique<Bcl_layout_horz>();
    row->set_last_stretch();
    row->add(std::make_unique<Bcl_layout_ctrl>(dialog, IDOK), false, false);
    row->add(std::make_unique<Bcl_layout_ctrl>(dialog, IDCANCEL), false, false);
    row->set_last_stretch();
    return row;
}
