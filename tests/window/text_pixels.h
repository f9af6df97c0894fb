#pragma once
// What a window shows of a text, read from its pixels: an area of its client
// against the text drawn as it stands ("&" and all, no prefix processing)
// in the same font and colours on a bitmap of the area's size. Works on
// either backend, for the unit tests and the end-to-end runs alike.
#include <string>

#include "platform/internal/user.h"
#include "platform/testing.h"
#include "platform/w32.h"

namespace text_pixels {

struct Look {
    HFONT font = nullptr;  // null: the controls' default font
    COLORREF back = RGB(255, 255, 255);
    COLORREF fore = RGB(0, 0, 0);
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
};

// Empty when the area of `w` (client coordinates) shows `text` as it
// stands, else where it first differs.
inline std::string differs(HWND w, RECT area, const std::string& text, const Look& look)
{
    w32test::pump();  // what is due to be painted is painted first
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC window_dc = GetDC(w);
    HDC dc = CreateCompatibleDC(window_dc);
    HBITMAP bitmap = CreateCompatibleBitmap(window_dc, width, height);
    ReleaseDC(w, window_dc);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    HBRUSH back = CreateSolidBrush(look.back);
    RECT box{0, 0, width, height};
    FillRect(dc, &box, back);
    DeleteObject(back);
    HGDIOBJ old_font = SelectObject(dc, look.font ? look.font : w32i::gui_font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look.fore);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, look.format | DT_NOPREFIX);
    SelectObject(dc, old_font);
    std::string out;
    for (int y = 0; y < height && out.empty(); ++y) {
        for (int x = 0; x < width && out.empty(); ++x) {
            if (w32test::pixel(w, area.left + x, area.top + y) != GetPixel(dc, x, y)) {
                out = "what is drawn differs from \"" + text + "\" at (" + std::to_string(x) + ", " + std::to_string(y)
                    + ") of a " + std::to_string(width) + "x" + std::to_string(height) + " area";
            }
        }
    }
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return out;
}

// The same of a visible tooltip's text area.
inline std::string tip_differs(HWND tip, const std::string& text)
{
    if (!IsWindowVisible(tip)) {
        return "the tip is hidden";
    }
    RECT outer;
    GetWindowRect(tip, &outer);
    RECT inner = outer;
    SendMessageA(tip, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&inner));
    inner = RECT{inner.left - outer.left, inner.top - outer.top, inner.right - outer.left, inner.bottom - outer.top};
    Look look;
    look.font = reinterpret_cast<HFONT>(SendMessageA(tip, WM_GETFONT, 0, 0));
    look.back = static_cast<COLORREF>(SendMessageA(tip, TTM_GETTIPBKCOLOR, 0, 0));
    look.fore = static_cast<COLORREF>(SendMessageA(tip, TTM_GETTIPTEXTCOLOR, 0, 0));
    return differs(tip, inner, text, look);
}

}  // namespace text_pixels
