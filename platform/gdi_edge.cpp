// DrawEdge: the three-dimensional borders of buttons and frames, in the
// system colours.
#include <memory>

#include "platform/gdi_device.h"
#include "platform/w32_user.h"

using namespace w32i;

namespace {

// A new solid brush for each colour; these brushes never enter the handle table.
std::shared_ptr<Brush_obj> solid(COLORREF color)
{
    auto b = std::make_shared<Brush_obj>();
    b->color = color;
    return b;
}

}  // namespace

BOOL DrawEdge(HDC handle, LPRECT rect, UINT edge, UINT flags)
{
    Dc* dc = dc_from(handle);
    if (!dc || !rect) {
        return FALSE;
    }
    // A working copy in logical coordinates. Each drawn layer shrinks it by one pixel on every
    // side it drew, and it is written back only with BF_ADJUST.
    RECT r = *rect;
    struct Layer {
        UINT raised;
        UINT sunken;
        int raised_tl, raised_br, sunken_tl, sunken_br;
    };
    // The outer layer is drawn first, then the inner one. Each layer holds its raised and sunken
    // bits and the system colours for its top-left and bottom-right sides.
    const Layer layers[2] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    for (int i = 0; i < 2; ++i) {
        const Layer& layer = layers[i];
        // A layer with neither bit set is skipped and does not shrink the rectangle. When both
        // bits are set, raised wins.
        if (!(edge & (layer.raised | layer.sunken))) {
            continue;
        }
        bool raised = edge & layer.raised;
        COLORREF tl = GetSysColor(raised ? layer.raised_tl : layer.sunken_tl);
        COLORREF br = GetSysColor(raised ? layer.raised_br : layer.sunken_br);
        // BF_MONO takes precedence over BF_FLAT. Either one gives both sides of a layer the same
        // colour.
        if (flags & BF_MONO) {
            tl = br = GetSysColor(i == 0 ? COLOR_WINDOWFRAME : COLOR_WINDOW);
        } else if (flags & BF_FLAT) {
            tl = br = GetSysColor(i == 0 ? COLOR_3DSHADOW : COLOR_3DFACE);
        }
        // Once the rectangle is empty, no later layer is drawn.
        if (r.left >= r.right || r.top >= r.bottom) {
            break;
        }
        RECT t = dc->to_target(r);
        auto top_left = solid(tl);
        auto bottom_right = solid(br);
        // Top and left are filled before bottom and right. The corner pixels at top-right and
        // bottom-left therefore end up in the bottom-right colour.
        if (flags & BF_TOP) {
            dc->fill_target(RECT{t.left, t.top, t.right, t.top + 1}, *top_left);
        }
        if (flags & BF_LEFT) {
            dc->fill_target(RECT{t.left, t.top, t.left + 1, t.bottom}, *top_left);
        }
        if (flags & BF_BOTTOM) {
            dc->fill_target(RECT{t.left, t.bottom - 1, t.right, t.bottom}, *bottom_right);
        }
        if (flags & BF_RIGHT) {
            dc->fill_target(RECT{t.right - 1, t.top, t.right, t.bottom}, *bottom_right);
        }
        // Only the sides that were drawn move inward, so BF_ADJUST returns the area inside the
        // drawn edges.
        if (flags & BF_LEFT) {
            ++r.left;
        }
        if (flags & BF_TOP) {
            ++r.top;
        }
        if (flags & BF_RIGHT) {
            --r.right;
        }
        if (flags & BF_BOTTOM) {
            --r.bottom;
        }
    }
    // The middle is whatever remains after both layers and is filled only when it is not empty.
    if ((flags & BF_MIDDLE) && r.left < r.right && r.top < r.bottom) {
        dc->fill_target(dc->to_target(r), *solid(GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE)));
    }
    if (flags & BF_ADJUST) {
        *rect = r;
    }
    return TRUE;
}
