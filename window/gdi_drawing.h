#pragma once
// What the canvas and the printer draw with: the pen and text colours, the
// fill kind and the font, and the drawing calls on a device context that
// select them for one operation. The canvas adds what it invalidates in its
// window; the printer the preview's scaling. Text is CP932.
#include <functional>

#include "foundation/bcl_str.h"
#include "platform/w32.h"
#include "window/bcl_font.h"

class Gdi_drawing {
public:
    // Black pen and text, no fill, the given font.
    void reset(const Bcl_font& font);

    COLORREF get_pen_color() const { return pen_color_; }
    void set_pen_color(COLORREF color) { pen_color_ = color; }
    void set_text_color(COLORREF color) { text_color_ = color; }
    // 0 none, 1 solid, 2-7 the hatches horizontal, vertical, cross,
    // backward diagonal, forward diagonal, diagonal cross; in the pen colour.
    void set_fill_kind(int kind) { fill_kind_ = kind; }
    const Bcl_font& get_font() const { return font_; }
    Bcl_font& get_font() { return font_; }
    void set_font(const Bcl_font& font) { font_ = font; }

    void set_pixel(HDC dc, int x, int y) const;
    // Without the end point, as LineTo draws.
    void line_to(HDC dc, int x1, int y1, int x2, int y2) const;
    // Outlined in the pen colour and filled by the fill kind; right and
    // bottom lie outside, as in the GDI.
    void rectangle(HDC dc, int left, int top, int right, int bottom) const;
    void ellipse(HDC dc, int left, int top, int right, int bottom) const;
    // The text in the text colour and the font, in `r` (a width above 0
    // sets its right from its left); the rectangle drawn in, its bottom
    // where the text ends.
    RECT draw_text(HDC dc, RECT r, const Bcl_str& text, int width, UINT format) const;
    // DrawTextA's measuring (DT_CALCRECT, DT_MODIFYSTRING) with the font:
    // r as it comes out, and the text as cut.
    Bcl_str calc_text(HDC dc, const Bcl_str& text, RECT& r, UINT format) const;
    // Text one character below the other (vertical_text.h), each character
    // and the underline and strike-out lines drawn through the owner's own
    // calls; the lines take the text colour.
    void draw_vertical_text(int x, int y, const Bcl_str& text, int count,
        const std::function<void(int x, int y, const Bcl_str& ch)>& put_char,
        const std::function<void(int x1, int y1, int x2, int y2)>& line);

private:
    HBRUSH make_brush() const;

    COLORREF pen_color_ = 0;
    COLORREF text_color_ = 0;
    int fill_kind_ = 0;
    Bcl_font font_;
};
