#pragma once
// Icon objects below the API line: the pixels behind an HICON.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/w32_types.h"

namespace w32i {

struct Window;

// 0xAARRGGBB per pixel, not premultiplied, row-major.
struct Argb_image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Decodes image bytes (PNG ...) through Qt; when width and height are both
// positive the image is scaled smoothly to that size.
bool decode_image(const unsigned char* data, std::size_t size, int width, int height, Argb_image& out);
// The same for a file (a UTF-8 path).
bool decode_image_file(const std::string& path_utf8, int width, int height, Argb_image& out);
// Smooth scaling of an image already decoded.
Argb_image scale_image(const Argb_image& image, int width, int height);

HICON make_icon(Argb_image image);
// The pixels of an icon, or null for an unknown handle.
const Argb_image* icon_pixels(HICON icon);

// The small icon the caption shows for a window: its own, else its class's
// (the big one scaled down); null when it has none.
HICON caption_icon(const Window* w);
// The icon of a top-level window changed: the OS window shows it.
void update_os_icon(Window* w);

}  // namespace w32i
