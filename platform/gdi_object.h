#pragma once
// GDI objects behind the handles of the API (pens, brushes, fonts, bitmaps,
// regions, device contexts) and the handle table. Below the API line.
//
// The table holds shared ownership: DeleteObject removes the handle at once,
// while a DC that still has the object selected keeps it alive until it
// selects another one, so a premature delete can never leave a DC drawing
// into freed memory.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/gdi_region.h"
#include "platform/internal/surface.h"
#include "platform/w32_gdi.h"

namespace w32i {

class Font_face;
struct Dc;

enum class Gdi_kind {
    pen = OBJ_PEN,
    brush = OBJ_BRUSH,
    dc = OBJ_DC,
    font = OBJ_FONT,
    bitmap = OBJ_BITMAP,
    region = OBJ_REGION
};

struct Gdi_object {
    explicit Gdi_object(Gdi_kind k) : kind(k) {}
    virtual ~Gdi_object() = default;
    Gdi_kind kind;
    bool stock = false;  // DeleteObject leaves stock objects alone
};

struct Pen_obj : Gdi_object {
    Pen_obj() : Gdi_object(Gdi_kind::pen) {}
    int style = PS_SOLID;  // PS_STYLE_MASK part
    int width = 0;  // 0 and 1: one pixel
    COLORREF color = 0;
    bool dc_pen = false;  // colour comes from SetDCPenColor
};

struct Brush_obj : Gdi_object {
    Brush_obj() : Gdi_object(Gdi_kind::brush) {}
    int style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    bool dc_brush = false;  // colour comes from SetDCBrushColor
    // BS_PATTERN: 8x8 pixels (0x00RRGGBB); a monochrome pattern draws its
    // black pixels in the text colour and its white ones in the background colour.
    std::array<std::uint32_t, 64> pattern{};
    bool pattern_mono = false;
};

struct Font_obj : Gdi_object {
    Font_obj() : Gdi_object(Gdi_kind::font) {}
    LOGFONTA lf{};
    std::shared_ptr<Font_face> face;  // realised on first use
};

struct Bitmap_obj : Gdi_object {
    Bitmap_obj() : Gdi_object(Gdi_kind::bitmap) {}
    Surface surface;  // pixels as 0x00RRGGBB; a monochrome one holds only black and white
    int bits_pixel = 32;  // 1 (monochrome) or 32
    Dc* selected_in = nullptr;  // a bitmap is in at most one memory DC
    bool mono() const { return bits_pixel == 1; }
};

struct Region_obj : Gdi_object {
    Region_obj() : Gdi_object(Gdi_kind::region) {}
    Region rgn;
};

// Handles: never small integers (FillRect takes colour indexes + 1 in the
// same argument), and stale ones are recognised by a generation count.
void* gdi_insert(std::shared_ptr<Gdi_object> object);
std::shared_ptr<Gdi_object> gdi_lookup(const void* handle);
bool gdi_remove(const void* handle);

template <class T> std::shared_ptr<T> gdi_get(const void* handle, Gdi_kind kind)
{
    std::shared_ptr<Gdi_object> o = gdi_lookup(handle);
    if (!o || o->kind != kind) {
        return nullptr;
    }
    return std::static_pointer_cast<T>(o);
}

// COLORREF (0x00BBGGRR, high byte flags ignored) <-> surface pixel (0x00RRGGBB).
inline std::uint32_t to_pixel(COLORREF c)
{
    return ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}
inline COLORREF to_colorref(std::uint32_t p)
{
    return ((p & 0xffu) << 16) | (p & 0xff00u) | ((p >> 16) & 0xffu);
}
// The colour a monochrome bitmap stores for `pixel`.
inline std::uint32_t to_mono(std::uint32_t pixel)
{
    unsigned sum = ((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff);
    return sum >= 384 ? 0xffffffu : 0u;
}

}  // namespace w32i
