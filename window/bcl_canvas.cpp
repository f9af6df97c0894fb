/*
 * Keeps an off-screen memory DC and bitmap the size of the drawing and draws into them through
 * drawing_. After each drawing call it invalidates only the window area that call touched, so a
 * later WM_PAINT copies the bitmap to the screen through paint or paint_at. create must run before
 * any drawing, because it makes the DC, the bitmap and the font, and destroy undoes them in
 * reverse order. Bitmaps pass in and out through Bcl_bmp, and text can be measured, fitted, or
 * drawn turned by the font's escapement.
 */
#include "window/bcl_canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/cp932.h"
#include "window/bcl_bmp.h"
#include "window/bcl_wnd.h"

namespace {

// π taken as 3.1415926, as the invalidation rectangles always were.
constexpr double degree = 0.017453292222222222;

// Truncates toward zero, so callers floor or ceil first.
int to_int(double v)
{
    return static_cast<int>(v);
}

// The common part of two rectangles; false when they do not meet.
bool intersect(RECT& out, const RECT& a, const RECT& b)
{
    out = RECT{
        std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return out.left < out.right && out.top < out.bottom;
}

}  // namespace

Bcl_canvas::Bcl_canvas() = default;

Bcl_canvas::Bcl_canvas(Bcl_wnd& window, int width, int height)
{
    create(&window, width, height);
}

// A copy shares no GDI objects: it takes only the colour and the drawing settings and has no DC
// until create is called.
Bcl_canvas::Bcl_canvas(const Bcl_canvas& other) : background_color_(other.background_color_), drawing_(other.drawing_)
{}

Bcl_canvas& Bcl_canvas::operator=(const Bcl_canvas& other)
{
    if (this == &other) {
        return *this;
    }
    // The target drops its own DC and window and ends like a copy-constructed canvas.
    destroy();
    window_ = nullptr;
    width_ = height_ = 0;
    background_color_ = other.background_color_;
    drawing_ = other.drawing_;
    return *this;
}

Bcl_canvas::~Bcl_canvas()
{
    destroy();
}

void Bcl_canvas::destroy()
{
    if (!dc_) {
        return;
    }
    // The bitmap is selected out before DeleteObject, and the original bitmap is put back before
    // the DC is deleted.
    SelectObject(dc_, old_bitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    old_bitmap_ = nullptr;
}

bool Bcl_canvas::create(Bcl_wnd* window, int width, int height)
{
    if (!window) {
        MessageBoxA(nullptr, "ウィンドウハンドルが指定されていません", "エラー", MB_ICONWARNING);
        return false;
    }
    destroy();
    window_ = window->get_hwnd();
    width_ = width;
    height_ = height;
    // The memory DC and the bitmap are made compatible with the window's DC, which paint later
    // copies them onto.
    HDC screen = GetDC(window_);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    old_bitmap_ = SelectObject(dc_, bitmap_);
    ReleaseDC(window_, screen);
    // The new DC's own brush is white, whatever the background colour.
    PatBlt(dc_, 0, 0, width, height, PATCOPY);
    // A plain font: nothing of the style the canvas drew with before.
    drawing_.reset(Bcl_font(*window, 12, "ＭＳ 明朝", 0));
    return true;
}

void Bcl_canvas::set_background_color(COLORREF color)
{
    background_color_ = color;
    // Also sets the DC's text background colour, so dc_ must already exist from create.
    SetBkColor(dc_, color);
}

void Bcl_canvas::clear()
{
    RECT r{0, 0, width_, height_};
    HBRUSH brush = CreateSolidBrush(background_color_);
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
    // A null rectangle invalidates the whole client area.
    InvalidateRect(window_, nullptr, TRUE);
}

void Bcl_canvas::set_pixel(int x, int y)
{
    drawing_.set_pixel(dc_, x, y);
    RECT r{x, y, x + 1, y + 1};
    InvalidateRect(window_, &r, TRUE);
}

void Bcl_canvas::line(int x1, int y1, int x2, int y2)
{
    drawing_.line_to(dc_, x1, y1, x2, y2);
    invalidate_rect(x1, y1, x2, y2);
    // The end point is drawn through set_pixel, which also invalidates its own pixel.
    set_pixel(x2, y2);
}

void Bcl_canvas::rectangle(int x1, int y1, int x2, int y2)
{
    // The corners may come in any order, and right and bottom get +1 so that both given corners
    // are inside. For example, (5,5)-(2,8) becomes 2,5,6,9.
    int l = std::min(x1, x2), t = std::min(y1, y2), r = std::max(x1, x2) + 1, b = std::max(y1, y2) + 1;
    drawing_.rectangle(dc_, l, t, r, b);
    invalidate_rect(l, t, r, b);
}

void Bcl_canvas::circle(int cx, int cy, int r)
{
    drawing_.ellipse(dc_, cx - r, cy - r, cx + r, cy + r);
    invalidate_rect(cx - r, cy - r, cx + r + 1, cy + r + 1);
}

void Bcl_canvas::invalidate_rect(int a, int b, int c, int d)
{
    // The corners may come in any order, and the larger ones get +1 because a RECT's right and
    // bottom are exclusive. For example, (3,4,1,2) invalidates 1,2,4,5.
    RECT r{std::min(a, c), std::min(b, d), std::max(a, c) + 1, std::max(b, d) + 1};
    InvalidateRect(window_, &r, TRUE);
}

void Bcl_canvas::paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    // Copies the whole canvas at the client origin.
    BitBlt(dc, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
    EndPaint(window_, &ps);
}

void Bcl_canvas::paint_at(int x, int y)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    // Only what is to be painted: a table's canvas is far larger than its
    // pane, and a scrolled frame copies the part that shows.
    RECT all{0, 0, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN)};
    RECT area;
    // With nothing to paint, EndPaint must still be paired with BeginPaint.
    if (!intersect(area, all, ps.rcPaint)) {
        EndPaint(window_, &ps);
        return;
    }
    HBRUSH brush = CreateSolidBrush(background_color_);
    // The background fills the whole area, so the parts the picture does not cover, when it is
    // offset or smaller, show the background colour.
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    RECT picture{x, y, x + width_, y + height_};
    RECT shown;
    if (intersect(shown, picture, area)) {
        // The source offset subtracts x and y: with the picture scrolled to x = -100, screen
        // column 0 takes canvas column 100.
        BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, dc_, shown.left - x,
            shown.top - y, SRCCOPY);
    }
    EndPaint(window_, &ps);
}

std::unique_ptr<Bcl_bmp> Bcl_canvas::copy_to_bitmap(int x, int y, int w, int h)
{
    HDC screen = GetDC(window_);
    // The copy is made compatible with the window's DC and handed to a Bcl_bmp, which then owns
    // and deletes it.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HDC temp = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(temp, bitmap);
    BitBlt(temp, 0, 0, w, h, dc_, x, y, SRCCOPY);
    // The bitmap is selected out of temp before Bcl_bmp takes it over.
    SelectObject(temp, old);
    DeleteDC(temp);
    ReleaseDC(window_, screen);
    auto bmp = std::make_unique<Bcl_bmp>();
    bmp->attach(bitmap);
    return bmp;
}

void Bcl_canvas::draw_bitmap(const Bcl_bmp& bmp, int x, int y, int w, int h, DWORD rop, int stretch_mode)
{
    if (!bmp.get_handle()) {
        return;
    }
    SetStretchBltMode(dc_, stretch_mode);
    HDC temp = CreateCompatibleDC(dc_);
    HGDIOBJ old = SelectObject(temp, bmp.get_handle());
    // The whole source bitmap is stretched to w by h at x, y with the given raster operation.
    StretchBlt(dc_, x, y, w, h, temp, 0, 0, bmp.get_width(), bmp.get_height(), rop);
    SelectObject(temp, old);
    invalidate_rect(x, y, x + w, y + h);
    DeleteDC(temp);
}

RECT Bcl_canvas::client_rect() const
{
    RECT r{0, 0, 0, 0};
    GetClientRect(window_, &r);
    return r;
}

int Bcl_canvas::angle() const
{
    const Bcl_font& font = drawing_.get_font();
    // Escapement is in tenths of a degree, so 900 gives 90. Without a created font the text counts
    // as level.
    return font.is_created() ? font.get_escapement() / 10 : 0;
}

void Bcl_canvas::draw_text(int x, int y, const Bcl_str& text, int width, UINT format)
{
    RECT r = client_rect();
    r.left = x;
    r.top = y;
    // draw_text answers the rectangle the text took, and that rectangle is the basis of the
    // invalidation.
    r = drawing_.draw_text(dc_, r, text, width, format);

    // The rectangle that holds r turned counterclockwise about its corner.
    int a = angle();
    double rad = a * degree;
    double s = std::sin(rad), c = std::cos(rad);
    double L = r.left, T = r.top, w = r.right - L, hh = r.bottom - T;
    // Edges are rounded outward: where the angle arithmetic leaves a
    // fraction, truncating would leave the last row or column of the turned
    // text unpainted on the screen. Whole values come out as they are.
    double left, top, right, bottom;
    // The quadrant picks which corner of the turned rectangle is leftmost and topmost. At 90
    // degrees s = 1 and c = 0, so a 50 by 10 rectangle at (L,T) covers L..L+10 across and T-50..T
    // down.
    if (a < 90) {
        left = L, top = T - w * s, right = L + w * c + hh * s, bottom = T + hh * c;
    } else if (a < 180) {
        left = L + w * c, top = T - w * s + hh * c, right = L + hh * s, bottom = T;
    } else if (a < 270) {
        left = L + w * c + hh * s, top = T + hh * c, right = L, bottom = T - w * s;
    } else {
        left = L + hh * s, top = T, right = L + w * c, bottom = T - w * s + hh * c;
    }
    RECT inv{to_int(std::floor(left)), to_int(std::floor(top)), to_int(std::ceil(right)), to_int(std::ceil(bottom))};
    InvalidateRect(window_, &inv, TRUE);
}

Bcl_str Bcl_canvas::fit_text(const Bcl_str& text, int width, UINT format)
{
    RECT r = client_rect();
    r.left = 0;
    // A zero or negative width keeps the client width.
    if (width > 0) {
        r.right = width;
    }
    return drawing_.calc_text(dc_, text, r, format);
}

int Bcl_canvas::measure_text(const Bcl_str& text, UINT format)
{
    // The right edge is as far as an int goes, so the measure is not cut to the window. calc_text
    // narrows r to the text, and one is added to its right edge.
    RECT r{0, 0, 2147483647, client_rect().bottom};
    drawing_.calc_text(dc_, text, r, format);
    return r.right + 1;
}

void Bcl_canvas::draw_vertical_text(int x, int y, const Bcl_str& text, int count, UINT format)
{
    // Each character and each separating line go back through draw_text and line, so they are
    // drawn and invalidated like any other text.
    drawing_.draw_vertical_text(
        x, y, text, count, [&](int px, int py, const Bcl_str& ch) { draw_text(px, py, ch, 0, format); },
        [&](int x1, int y1, int x2, int y2) { line(x1, y1, x2, y2); });
}

void Bcl_canvas::set_font_style(int weight, int italic, int underline, int strike_out)
{
    // Changes the style of the drawing's own font, the one whose escapement angle() reads.
    drawing_.get_font().set_style(weight, italic, underline, strike_out);
}
