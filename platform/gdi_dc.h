#pragma once
// A device context: the drawing state of the API (selected objects, colours,
// modes, origins, clip) in front of a device that carries out the drawing.
// Below the API line.
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi_object.h"

namespace w32i {

class Gdi_device;

struct Dc_state {
    HGDIOBJ pen_handle = nullptr;
    std::shared_ptr<Pen_obj> pen;
    HGDIOBJ brush_handle = nullptr;
    std::shared_ptr<Brush_obj> brush;
    HGDIOBJ font_handle = nullptr;
    std::shared_ptr<Font_obj> font;
    HGDIOBJ bitmap_handle = nullptr;  // memory DCs only
    std::shared_ptr<Bitmap_obj> bitmap;
    COLORREF text_color = 0;
    COLORREF bk_color = 0xffffff;
    int bk_mode = OPAQUE;
    UINT text_align = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int stretch_mode = BLACKONWHITE;
    int poly_fill_mode = ALTERNATE;
    COLORREF dc_brush_color = 0xffffff;
    COLORREF dc_pen_color = 0;
    POINT brush_org{0, 0};
    POINT viewport_org{0, 0};
    POINT window_org{0, 0};
    POINT position{0, 0};  // current position, logical
    std::optional<Region> clip;  // the DC's clip region, device coordinates of the DC
};

struct Dc : Gdi_object {
    enum class Type {
        surface,
        memory,
        device
    };

    Dc(Type t, Gdi_device* d) : Gdi_object(Gdi_kind::dc), type(t), device(d) {}
    ~Dc() override;

    Type type;
    Gdi_device* device;
    // A printer's device lives as long as its DC.
    std::shared_ptr<Gdi_device> owned_device;
    Dc_state st;
    std::vector<Dc_state> saved;
    HGDIOBJ self = nullptr;

    // A surface DC draws into a window's surface: the DC's device (0,0) lies
    // at `origin` in the surface and `visible` (surface coordinates) bounds
    // what it may touch; every change is added to the surface's dirty list.
    Surface* window_surface = nullptr;
    POINT origin{0, 0};
    Region visible;
    HWND owner = nullptr;

    // The pixels the raster device draws into: the window surface or the
    // selected bitmap's (null for other devices).
    Surface* target() const;
    bool target_mono() const;
    bool tracks_dirty() const { return type == Type::surface; }

    // Logical -> target coordinates.
    POINT to_target(int x, int y) const;
    RECT to_target(const RECT& r) const { return RECT{r.left + dx(), r.top + dy(), r.right + dx(), r.bottom + dy()}; }
    int dx() const { return st.viewport_org.x - st.window_org.x + origin.x; }
    int dy() const { return st.viewport_org.y - st.window_org.y + origin.y; }
    // Where brush patterns start, in target coordinates.
    POINT pattern_origin() const { return POINT{origin.x + st.brush_org.x, origin.y + st.brush_org.y}; }

    // The clip in target coordinates: the visible region (or the bitmap's
    // bounds) within the DC's clip region.
    const Region& clip_region();
    void clip_changed() { clip_cache_.reset(); }

    // Fills a rectangle given in target coordinates; an empty one draws nothing.
    void fill_target(const RECT& r, const Brush_obj& brush);

    COLORREF pen_color() const;
    COLORREF brush_color() const;

private:
    std::optional<Region> clip_cache_;
};

// The DC behind a handle, or null.
Dc* dc_from(HDC handle);
std::shared_ptr<Dc> dc_shared(HDC handle);
// Registers a new DC with the stock pen, brush and font selected.
HDC dc_register(std::shared_ptr<Dc> dc);

}  // namespace w32i
