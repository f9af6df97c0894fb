#pragma once
// What is behind a DC: a device that carries out the drawing primitives in
// target coordinates, with the DC's resolved state. The raster device draws
// with our exact pixel rules into a surface or a bitmap; a printer device
// (QPainter on a printer) and a recording device (tests) implement the same
// interface. Below the API line.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi_dc.h"

namespace w32i {

struct Pointd {
    double x;
    double y;
};

// Text laid out by the DC: glyph origins on the baseline, decorations and
// background already placed, all in target coordinates.
struct Text_run {
    struct Glyph {
        std::uint32_t code;  // Unicode
        double x;
        double y;
    };
    std::shared_ptr<Font_face> face;
    int angle = 0;  // escapement, tenths of a degree counterclockwise
    std::vector<Glyph> glyphs;
    std::vector<std::array<Pointd, 4>> decorations;  // underline, strike-out, prefix underlines
    COLORREF color = 0;
    bool fill_background = false;  // OPAQUE: the text cell box in the background colour
    COLORREF background = 0xffffff;
    std::array<Pointd, 4> box{};
    bool clipped = false;  // ETO_CLIPPED: also clip to clip_rect
    RECT clip_rect{0, 0, 0, 0};
};

// Pixels handed to blt: a rectangle of a surface (a bitmap or a window).
struct Blt_source {
    const Surface* surface = nullptr;
    RECT rect{0, 0, 0, 0};  // in the source surface; may be empty for ROPs without a source
    bool mono = false;
    COLORREF bk_color = 0xffffff;  // the source DC's background colour (colour -> monochrome)
    bool mirror_x = false;
    bool mirror_y = false;
};

class Gdi_device {
public:
    virtual ~Gdi_device() = default;
    virtual int caps(Dc& dc, int index) = 0;
    // One pen stroke from a to b, b itself excluded (cosmetic pens).
    virtual void line(Dc& dc, POINT a, POINT b) = 0;
    virtual void rectangle(Dc& dc, RECT r) = 0;
    virtual void ellipse(Dc& dc, RECT r) = 0;
    virtual void polygon(Dc& dc, const std::vector<POINT>& points) = 0;
    // FillRect / FillRgn with an explicit brush (ROP2 does not apply).
    virtual void fill_region(Dc& dc, const Region& area, const Brush_obj& brush) = 0;
    // PatBlt with the selected brush and a ternary raster operation.
    virtual void pat_blt(Dc& dc, RECT r, DWORD rop) = 0;
    virtual COLORREF set_pixel(Dc& dc, int x, int y, COLORREF color) = 0;
    virtual COLORREF get_pixel(Dc& dc, int x, int y) = 0;
    virtual void text(Dc& dc, const Text_run& run) = 0;
    // BitBlt / StretchBlt: the source rectangle scaled to `dest` with the DC's
    // stretch mode, combined by the raster operation with the DC's brush.
    virtual void blt(Dc& dc, RECT dest, const Blt_source& src, DWORD rop) = 0;
};

Gdi_device& raster_device();

}  // namespace w32i

namespace w32i {

// A DC whose drawing goes to `device` (a printer, a recorder); the device
// must outlive the DC.
HDC gdi_create_device_dc(Gdi_device* device);
// A DC that owns its device (a printer's): DeleteDC ends both.
HDC gdi_create_owned_device_dc(std::shared_ptr<Gdi_device> device);

}  // namespace w32i
