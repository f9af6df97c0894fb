/*
 * preview_base sizes a 7:10 page from 60% of the desktop width. fit_preview either fits that shape
 * into the area, centred, at zoom 1, or draws the base size times the zoom and adds scroll bars
 * where the page overflows.
 */
#include "app/output/preview_fit.h"

Preview_base preview_base(bool landscape, int desktop_width)
{
    if (landscape) {
        // For example, a 1920-wide desktop gives a landscape base of 1152 by 806.
        int w = static_cast<int>(0.6 * desktop_width);
        return Preview_base{w, static_cast<int>(0.7 * w)};
    }
    int h = static_cast<int>(0.6 * desktop_width);
    return Preview_base{static_cast<int>(0.7 * h), h};
}

Preview_fit fit_preview(int zoom, bool landscape, const Preview_area& area, const Preview_base& base)
{
    const int W = area.width, H = area.height, top = area.top;
    Preview_fit f{};
    if (zoom <= 1) {
        int w, h;
        if (landscape) {
            w = W;
            h = static_cast<int>(0.7 * W);
            if (H < h) {
                h = H;
                w = static_cast<int>(H * 10.0 / 7.0);
            }
        } else {
            h = H;
            w = static_cast<int>(0.7 * H);
            if (W < w) {
                w = W;
                h = static_cast<int>(W * 10.0 / 7.0);
            }
        }
        int x = (W - w) / 2, y = top + (H - h) / 2;
        f.page = RECT{x, y, x + w, y + h};
        f.drawn_width = w;
        f.drawn_height = h;
        return f;
    }
    f.drawn_width = base.width * zoom;
    f.drawn_height = base.height * zoom;
    int w = f.drawn_width, h = f.drawn_height;
    int hb = 0, vb = 0;
    if (W < w) {
        f.hbar = true;
        hb = area.hbar_height;
    }
    if (H - hb < h) {
        f.vbar = true;
        vb = area.vbar_width;
    }
    // Each bar narrows the room left for the other, so both are checked a second time: a vertical
    // bar added for the height can make the width overflow too. The drawn box is then cut to the
    // room that is left.
    if (W - vb < w) {
        w = W - vb;
        f.hbar = true;
        hb = area.hbar_height;
    }
    if (H - hb < h) {
        h = H - hb;
        f.vbar = true;
        vb = area.vbar_width;
    }
    // A box that fills its room is pinned to the left or the top, and the rest of the page is
    // reached by scrolling.
    int x = w < W - vb ? (W - vb - w) / 2 : 0;
    int y = h < H - hb ? top + (H - hb - h) / 2 : top;
    f.page = RECT{x, y, x + w, y + h};
    if (f.hbar) {
        f.hbar_rect = RECT{x, top + H - hb, x + W - vb, top + H};
    }
    if (f.vbar) {
        f.vbar_rect = RECT{W - vb, y, W, y + H - hb};
    }
    return f;
}
