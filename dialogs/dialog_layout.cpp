#include "dialogs/dialog_layout.h"

Bcl_layout_horz* make_button_row(Bcl_wnd& dialog)
{
    auto* row = new Bcl_layout_horz;
    row->set_last_stretch();
    row->add(new Bcl_layout_ctrl(dialog, IDOK), false, false);
    row->add(new Bcl_layout_ctrl(dialog, IDCANCEL), false, false);
    row->set_last_stretch();
    return row;
}
