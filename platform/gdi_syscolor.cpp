// System colours (declared with the window manager's API) and their stock
// brushes: the classic grey scheme.
#include "platform/gdi_object.h"
#include "platform/w32_user.h"

namespace {

const COLORREF sys_colors[31] = {
    RGB(212, 208, 200),
    RGB(58, 110, 165),
    RGB(10, 36, 106),
    RGB(128, 128, 128),
    RGB(212, 208, 200),
    RGB(255, 255, 255),
    RGB(0, 0, 0),
    RGB(0, 0, 0),
    RGB(0, 0, 0),
    RGB(255, 255, 255),
    RGB(212, 208, 200),
    RGB(212, 208, 200),
    RGB(128, 128, 128),
    RGB(10, 36, 106),
    RGB(255, 255, 255),
    RGB(212, 208, 200),
    RGB(128, 128, 128),
    RGB(128, 128, 128),
    RGB(0, 0, 0),
    RGB(212, 208, 200),
    RGB(255, 255, 255),
    RGB(64, 64, 64),
    RGB(212, 208, 200),
    RGB(0, 0, 0),
    RGB(255, 255, 225),
    RGB(181, 181, 181),
    RGB(0, 0, 128),
    RGB(166, 202, 240),
    RGB(192, 192, 192),
    RGB(10, 36, 106),
    RGB(212, 208, 200),
};

}  // namespace

DWORD GetSysColor(int index)
{
    return index >= 0 && index < 31 ? sys_colors[index] : 0;
}

// Stock brushes: DeleteObject leaves them alone, as it must for brushes the
// program does not own.
HBRUSH GetSysColorBrush(int index)
{
    static HBRUSH* brushes = [] {
        auto* b = new HBRUSH[31];
        for (int i = 0; i < 31; ++i) {
            auto brush = std::make_shared<w32i::Brush_obj>();
            brush->color = sys_colors[i];
            brush->stock = true;
            b[i] = static_cast<HBRUSH>(w32i::gdi_insert(brush));
        }
        return b;
    }();
    return index >= 0 && index < 31 ? brushes[index] : nullptr;
}
