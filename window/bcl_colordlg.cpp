/*
 * Runs the system colour chooser for one colour, with one process-wide array of 16 custom colours
 * that the chooser reads and writes back.
 */
#include "window/bcl_colordlg.h"

namespace {

COLORREF custom_colors[16];
bool custom_colors_set = false;

}  // namespace

Bcl_colordlg::Bcl_colordlg(Bcl_wnd* owner) : owner_(owner)
{
    // Only the first dialog built whitens the array, so later dialogs keep the colours the user
    // defined.
    if (!custom_colors_set) {
        for (COLORREF& c : custom_colors) {
            c = RGB(255, 255, 255);
        }
        custom_colors_set = true;
    }
}

COLORREF* Bcl_colordlg::get_custom_colors()
{
    return custom_colors;
}

bool Bcl_colordlg::run()
{
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner_ ? owner_->get_hwnd() : nullptr;
    cc.rgbResult = color_;
    cc.lpCustColors = custom_colors;
    cc.Flags = flags_;
    if (!ChooseColorA(&cc)) {
        return false;
    }
    color_ = cc.rgbResult;
    return true;
}
