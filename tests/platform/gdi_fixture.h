#pragma once
// A memory DC on a white 32-bit bitmap, and pixel helpers, for the GDI tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi_bitmap.h"
#include "platform/internal/backend_select.h"
#include "platform/w32.h"

struct Canvas_dc {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    int width = 0;
    int height = 0;

    Canvas_dc(int w, int h, COLORREF fill = RGB(255, 255, 255)) : width(w), height(h)
    {
        w32i::select_null_backend();
        dc = CreateCompatibleDC(nullptr);
        bitmap = w32i::gdi_bitmap_from_pixels(w, h, nullptr);
        old = SelectObject(dc, bitmap);
        HBRUSH b = CreateSolidBrush(fill);
        RECT r{0, 0, w, h};
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    ~Canvas_dc()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    Canvas_dc(const Canvas_dc&) = delete;
    Canvas_dc& operator=(const Canvas_dc&) = delete;

    // The bitmap's pixel, whatever the DC's clip (GetPixel would refuse).
    COLORREF at(int x, int y) const
    {
        std::uint32_t p = w32i::gdi_bitmap_surface(bitmap)->row(y)[x];
        return RGB(p >> 16 & 0xff, p >> 8 & 0xff, p & 0xff);
    }

    // The picture as rows of characters: '.' for `background`, '#' for
    // anything else; handy to compare small shapes.
    std::string picture(COLORREF background = RGB(255, 255, 255)) const
    {
        std::string s;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                s += at(x, y) == background ? '.' : '#';
            }
            s += '\n';
        }
        return s;
    }

    // The bounding box of pixels differing from `background`; empty when none.
    RECT ink_box(COLORREF background = RGB(255, 255, 255)) const
    {
        RECT r{width, height, 0, 0};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (at(x, y) != background) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
            }
        }
        if (r.left >= r.right) {
            r = RECT{0, 0, 0, 0};
        }
        return r;
    }
};
