#pragma once
// The image that an OS top-level window (or a memory bitmap) owns. Child
// windows are regions of their top-level window's surface; every device
// context draws into a surface, clipped. Below the API line.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/w32_types.h"

namespace w32i {

struct Surface {
    int width = 0;
    int height = 0;
    // 0x00RRGGBB per pixel, row-major, stride = width (the QImage::Format_RGB32 layout).
    std::vector<std::uint32_t> pixels;
    // Rectangles changed since the backend last presented this surface,
    // each presented on its own: a few at most (see add_dirty).
    std::vector<RECT> dirty;
    static constexpr std::size_t max_dirty = 32;

    void resize(int w, int h, std::uint32_t fill = 0x00ffffff);
    // Every drawing call marks what it touched. A rectangle within one
    // already marked adds nothing and one around marked ones replaces them;
    // past max_dirty the marks become the one rectangle around them all,
    // which is presented at once, where thousands of small ones (the
    // tables' work after an edit) would take the backend seconds.
    void add_dirty(const RECT& r);
    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

}  // namespace w32i
