#pragma once
// The drawing surface of the program: a memory bitmap of fixed size bound to
// one window. Every drawing operation draws into the bitmap and invalidates
// what it touched in the window; the window shows the picture when it
// paints (paint, paint_at). Text is CP932.
#include <memory>

#include "foundation/bcl_str.h"
#include "platform/w32.h"
#include "window/bcl_font.h"
#include "window/gdi_drawing.h"

class Bcl_wnd;
class Bcl_bmp;

class Bcl_canvas {
public:
    Bcl_canvas();
    Bcl_canvas(Bcl_wnd& window, int width, int height);
    // A copy takes the colours, the fill kind and the font; it is never bound
    // to a window (it has no picture until create).
    Bcl_canvas(const Bcl_canvas& other);
    Bcl_canvas& operator=(const Bcl_canvas& other);
    virtual ~Bcl_canvas();

    // Binds the canvas to the window with a new white picture; a canvas may
    // be created again. Without a window: a message box, false.
    bool create(Bcl_wnd* window, int width, int height);

    void set_background_color(COLORREF color);
    void set_pen_color(COLORREF color) { drawing_.set_pen_color(color); }
    void set_text_color(COLORREF color) { drawing_.set_text_color(color); }
    // 0 none, 1 solid, 2-7 the hatches horizontal, vertical, cross,
    // backward diagonal, forward diagonal, diagonal cross; in the pen colour.
    void set_brush_kind(int kind) { drawing_.set_fill_kind(kind); }

    void clear();
    void set_pixel(int x, int y);
    // Both end points are drawn.
    void line(int x1, int y1, int x2, int y2);
    // The corners may come in any order; both are inside.
    void rectangle(int x1, int y1, int x2, int y2);
    void circle(int cx, int cy, int r);
    // The rectangle of the two corners, both inside (right and bottom + 1).
    void invalidate_rect(int a, int b, int c, int d);

    // For WM_PAINT of the bound window.
    void paint();
    // For WM_PAINT of a scrolled pane: the picture at (x, y), the rest in
    // the background colour.
    void paint_at(int x, int y);

    // A new bitmap with the picture's rectangle.
    std::unique_ptr<Bcl_bmp> copy_to_bitmap(int x, int y, int w, int h);
    void draw_bitmap(const Bcl_bmp& bmp, int x, int y, int w, int h, DWORD rop, int stretch_mode);

    // Text in the text colour with the canvas font (turned by its
    // escapement); width 0 runs to the window's right edge.
    void draw_text(int x, int y, const Bcl_str& text, int width, UINT format);
    // The text as it fits the width (with DT_END_ELLIPSIS: cut, with "...").
    Bcl_str fit_text(const Bcl_str& text, int width, UINT format);
    // The width of the text plus one pixel.
    int measure_text(const Bcl_str& text, UINT format);
    // At most `count` characters one below the other; brackets and the long
    // vowel mark are turned a quarter.
    void draw_vertical_text(int x, int y, const Bcl_str& text, int count, UINT format);

    void set_font(const Bcl_font& font) { drawing_.set_font(font); }
    void set_font_style(int weight, int italic, int underline, int strike_out);
    int get_font_height() const { return drawing_.get_font().get_height(); }

    int get_width() const { return width_; }
    int get_height() const { return height_; }

private:
    void destroy();
    RECT client_rect() const;
    // The font's escapement in whole degrees, 0 without a handle.
    int angle() const;

    HWND window_ = nullptr;
    COLORREF background_color_ = RGB(255, 255, 255);
    Gdi_drawing drawing_;
    int width_ = 0;
    int height_ = 0;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr;
};
