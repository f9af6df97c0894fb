#pragma once
// Bitmaps below the API line: device-independent bitmaps to and from pixels,
// for the resource loader, window capture and tests.
#include <cstdint>
#include <string>

#include "platform/internal/surface.h"
#include "platform/w32_gdi.h"

namespace w32i {

// A 32-bit bitmap holding the given 0x00RRGGBB pixels (width * height of them).
HBITMAP gdi_bitmap_from_pixels(int width, int height, const std::uint32_t* pixels);
// The pixels of a bitmap (a monochrome one holds only 0 and 0xffffff); null
// for an unknown handle. Valid while the bitmap lives and is not resized.
Surface* gdi_bitmap_surface(HBITMAP bitmap);
// A device-independent bitmap (BI_RGB; 1, 4, 8, 16, 24 or 32 bits) as
// top-down pixels; false for anything else.
bool dib_to_surface(const BITMAPINFO* info, const void* bits, Surface& out);

}  // namespace w32i

namespace w32i {

// Reads an image file (BMP, PNG ...) with Qt's decoders into 0x00RRGGBB
// pixels: an independent reader for checking the files we write.
bool read_image_file(const std::string& path_utf8, Surface& out);

}  // namespace w32i
