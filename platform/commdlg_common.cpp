// What the file and colour choosers share: their last error, the empty
// dialog they fill in pixels, and the HLS scale of the colour chooser.
#include <algorithm>
#include <cmath>

#include "platform/internal/commdlg.h"
#include "platform/internal/dialog.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

// Shared by both choosers; each call to run sets it to 0 first, and CommDlgExtendedError reads it.
DWORD last_error = 0;

}  // namespace

void set_commdlg_error(DWORD error)
{
    last_error = error;
}

HWND create_chooser_dialog(HWND owner, const char* caption, DWORD style, DLGPROC proc, LPARAM param)
{
    // An empty template named "CHOOSER": the dialog's size and controls come later, from the
    // caller's code.
    Res_dialog t{};
    t.name = Res_name{"CHOOSER", 0};
    t.style = style;
    t.caption = caption;
    Window* o = owner ? win(owner) : nullptr;
    // The dialog is owned by root_of of the owner's Window rather than by the owner itself; with
    // no owner, or when win finds no Window, it has none.
    return create_dialog(t, nullptr, o ? root_of(o)->hwnd : nullptr, proc, param);
}

HWND add_chooser_control(
    HWND dialog, const char* class_name, const char* text, int id, DWORD style, int x, int y, int w, int h)
{
    // A child's id travels in the HMENU argument, so GetDlgItem finds it by that id.
    HWND c = CreateWindowExA(WS_EX_NOPARENTNOTIFY, class_name, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dialog,
        reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
    if (c) {
        // The font is set without a redraw; a control that fails to be made gets no font and comes
        // back null.
        SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(gui_font()), FALSE);
    }
    return c;
}

Hls rgb_to_hls(COLORREF rgb, int grey_hue)
{
    double r = GetRValue(rgb) / 255.0, g = GetGValue(rgb) / 255.0, b = GetBValue(rgb) / 255.0;
    double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    double l = (hi + lo) / 2;
    // H, L and S run 0..240. A grey takes the hue the caller gives, and its saturation stays 0.
    Hls out{grey_hue, static_cast<int>(std::lround(l * 240)), 0};
    if (hi == lo) {
        return out;
    }
    double d = hi - lo;
    double s = l <= 0.5 ? d / (hi + lo) : d / (2 - hi - lo);
    // h is in sextants, 0..6. For pure blue (0,0,255), hi is b, so h is 4+(0-0)/1 = 4, which
    // becomes H = 160, with L = 120 and S = 240.
    double h = hi == r ? (g - b) / d : hi == g ? 2 + (b - r) / d : 4 + (r - g) / d;
    if (h < 0) {
        h += 6;
    }
    out.s = static_cast<int>(std::lround(s * 240));
    // The % 240 folds a hue that rounds to 240 back to 0.
    out.h = static_cast<int>(std::lround(h * 40)) % 240;
    return out;
}

namespace {

// One RGB channel from the standard HLS-to-RGB curve, with t wrapped into 0..1.
double hue_part(double p, double q, double t)
{
    if (t < 0) {
        t += 1;
    }
    if (t > 1) {
        t -= 1;
    }
    if (t < 1.0 / 6) {
        return p + (q - p) * 6 * t;
    }
    if (t < 0.5) {
        return q;
    }
    if (t < 2.0 / 3) {
        return p + (q - p) * (2.0 / 3 - t) * 6;
    }
    return p;
}

BYTE to_byte(double v)
{
    // Rounding, then clamping, keeps a value that is a little off 0..1 inside a byte.
    return static_cast<BYTE>(std::clamp(std::lround(v * 255), 0L, 255L));
}

}  // namespace

COLORREF hls_to_rgb(const Hls& hls)
{
    double h = hls.h / 240.0, l = hls.l / 240.0, s = hls.s / 240.0;
    if (hls.s == 0) {
        return RGB(to_byte(l), to_byte(l), to_byte(l));
    }
    double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    double p = 2 * l - q;
    // For H=160, S=240, L=120: q=1 and p=0. Red uses t=1 and gives p, green uses t=2/3 and gives
    // p, and blue uses t=1/3 and gives q. The result is (0,0,255).
    return RGB(to_byte(hue_part(p, q, h + 1.0 / 3)), to_byte(hue_part(p, q, h)), to_byte(hue_part(p, q, h - 1.0 / 3)));
}

}  // namespace w32i

DWORD CommDlgExtendedError(void)
{
    return w32i::last_error;
}
