/*
 * Carries out Gdi_drawing's calls on a caller's device context, selecting each tool only for its
 * own call. Pens and brushes go through Gdi_selection, which deletes them afterwards; the font
 * goes through Font_selection, which restores the previous one. Colours, fill kind and font are
 * read at every call, so a change applies from the next call.
 */
#include "window/gdi_drawing.h"

#include <cstring>
#include <vector>

#include "window/gdi_selection.h"
#include "window/vertical_text.h"

namespace {

// The font selected while text is measured or drawn.
class Font_selection {
public:
    // An uncreated font selects nothing, so the context's current font is used and nothing is
    // restored.
    Font_selection(HDC dc, const Bcl_font& font)
        : dc_(dc), old_(font.is_created() ? SelectObject(dc, font.get_handle()) : nullptr)
    {}
    ~Font_selection()
    {
        if (old_) {
            SelectObject(dc_, old_);
        }
    }
    Font_selection(const Font_selection&) = delete;
    Font_selection& operator=(const Font_selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace

void Gdi_drawing::reset(const Bcl_font& font)
{
    pen_color_ = 0;
    text_color_ = 0;
    fill_kind_ = 0;
    font_ = font;
}

HBRUSH Gdi_drawing::make_brush() const
{
    static const int hatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_CROSS, HS_BDIAGONAL, HS_FDIAGONAL, HS_DIAGCROSS};
    if (fill_kind_ == 1) {
        return CreateSolidBrush(pen_color_);
    }
    // Example: kind 4 takes hatches[2], HS_CROSS. Kinds outside 0-7 fall back to the null brush,
    // leaving only the outline.
    if (fill_kind_ >= 2 && fill_kind_ <= 7) {
        return CreateHatchBrush(hatches[fill_kind_ - 2], pen_color_);
    }
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void Gdi_drawing::set_pixel(HDC dc, int x, int y) const
{
    SetPixel(dc, x, y, pen_color_);
}

void Gdi_drawing::line_to(HDC dc, int x1, int y1, int x2, int y2) const
{
    Gdi_selection pen(dc, CreatePen(PS_SOLID, 0, pen_color_));
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void Gdi_drawing::rectangle(HDC dc, int left, int top, int right, int bottom) const
{
    Gdi_selection pen(dc, CreatePen(PS_SOLID, 0, pen_color_));
    Gdi_selection brush(dc, make_brush());
    Rectangle(dc, left, top, right, bottom);
}

void Gdi_drawing::ellipse(HDC dc, int left, int top, int right, int bottom) const
{
    Gdi_selection pen(dc, CreatePen(PS_SOLID, 0, pen_color_));
    Gdi_selection brush(dc, make_brush());
    Ellipse(dc, left, top, right, bottom);
}

RECT Gdi_drawing::draw_text(HDC dc, RECT r, const Bcl_str& text, int width, UINT format) const
{
    SetTextColor(dc, text_color_);
    Font_selection selected(dc, font_);
    if (width > 0) {
        r.right = r.left + width;
    }
    // Measuring on a copy keeps r's width for the real draw; only its bottom takes the measured
    // height.
    RECT calc = r;
    int h = DrawTextA(dc, text.data(), -1, &calc, format | DT_CALCRECT);
    r.bottom = r.top + h;
    DrawTextA(dc, text.data(), -1, &r, format);
    return r;
}

Bcl_str Gdi_drawing::calc_text(HDC dc, const Bcl_str& text, RECT& r, UINT format) const
{
    Font_selection selected(dc, font_);
    // A copy with room for the ellipsis.
    std::vector<char> buffer(static_cast<std::size_t>(text.length()) + 10, 0);
    std::memcpy(buffer.data(), text.data(), static_cast<std::size_t>(text.length()));
    // DT_MODIFYSTRING writes into the text, so it needs this writable, zero-filled, terminated
    // copy.
    DrawTextA(dc, buffer.data(), -1, &r, format | DT_MODIFYSTRING | DT_CALCRECT);
    return Bcl_str(buffer.data());
}

void Gdi_drawing::draw_vertical_text(int x, int y, const Bcl_str& text, int count,
    const std::function<void(int x, int y, const Bcl_str& ch)>& put_char,
    const std::function<void(int x1, int y1, int x2, int y2)>& line)
{
    lay_out_vertical_text(font_, x, y, text, count, put_char, [&](int x1, int y1, int x2, int y2) {
        // The lines take the text colour for the duration of the owner's call; the pen colour is
        // restored afterwards.
        COLORREF pen = pen_color_;
        pen_color_ = text_color_;
        line(x1, y1, x2, y2);
        pen_color_ = pen;
    });
}
