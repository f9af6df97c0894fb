#pragma once
// The colour chooser run for one colour. The 16 custom colours are one
// array for the whole process: white until the user defines some, which
// then stay for the rest of the process.
#include <cstdint>

#include "window/bcl_wnd.h"

class Bcl_colordlg {
public:
    explicit Bcl_colordlg(Bcl_wnd* owner);

    void set_color(COLORREF color) { color_ = color; }
    // True, with the colour chosen, when the user confirmed one; the colour
    // stays as it was otherwise.
    bool run();
    COLORREF get_color() const { return color_; }

    // The process's custom colours.
    static COLORREF* get_custom_colors();

private:
    Bcl_wnd* owner_;
    COLORREF color_ = 0;
    uint32_t flags_ = CC_RGBINIT;
};
