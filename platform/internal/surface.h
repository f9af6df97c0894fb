#pragma once
// The image that an OS top-level window (or a memory bitmap) owns. Child
// windows are regions of their top-level window's surface; every device
// context draws into a surface, clipped. Below the API line.
#include <cstdint>
#include <vector>

#include "platform/w32_types.h"

namespace w32i {

struct Surface {
    int width = 0;
    int height = 0;
    // 0x00RRGGBB per pixel, row-major, stride = width (the QImage::Format_RGB32 layout).
    std::vector<std::uint32_t> pixels;
    // Rectangles changed since the backend last presented this surface.
    std::vector<RECT> dirty;

    void resize(int w, int h, std::uint32_t fill = 0x00ffffff);
    void add_dirty(const RECT& r);
    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

}  // namespace w32i
