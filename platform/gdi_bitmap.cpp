/*
 * Bitmap objects kept as 32-bit 0x00RRGGBB surfaces, plus conversions between them and
 * device-independent bitmaps. new_bitmap builds each one and gdi_insert turns it into a handle.
 * dib_to_surface decodes any supported DIB into a top-down surface, which SetDIBits copies scan
 * lines from and StretchDIBits hands to the DC's device as a blit source. GetDIBits goes the other
 * way, packing surface rows into the caller's buffer and mapping colours to the fixed tables of
 * palette through nearest.
 */
#include "platform/gdi_bitmap.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/gdi_device.h"

namespace w32i {

namespace {

// Largest width * height accepted for a bitmap or DIB, 2^28 pixels; the products are taken in 64
// bits so two large ints cannot overflow before the check.
constexpr std::int64_t max_pixels = std::int64_t{1} << 28;

// Null for a negative size or one over max_pixels; a zero width or height gives a 1x1 one-bit
// bitmap instead, e.g. new_bitmap(0, 5, 32) yields 1x1 with bits_pixel 1. The surface starts all 0
// with its dirty record cleared.
std::shared_ptr<Bitmap_obj> new_bitmap(int width, int height, int bits_pixel)
{
    if (width < 0 || height < 0 || static_cast<std::int64_t>(width) * height > max_pixels) {
        return nullptr;
    }
    auto b = std::make_shared<Bitmap_obj>();
    if (width == 0 || height == 0) {
        width = height = 1;
        bits_pixel = 1;
    }
    b->bits_pixel = bits_pixel;
    b->surface.resize(width, height, 0);
    b->surface.dirty.clear();
    return b;
}

// The colour tables of the palette depths: black and white; the 16 VGA
// colours; those 16, a 6x6x6 cube and 24 greys.
std::vector<std::uint32_t> palette(int depth)
{
    static const std::uint32_t vga[16] = {
        0x000000,
        0x800000,
        0x008000,
        0x808000,
        0x000080,
        0x800080,
        0x008080,
        0xc0c0c0,
        0x808080,
        0xff0000,
        0x00ff00,
        0xffff00,
        0x0000ff,
        0xff00ff,
        0x00ffff,
        0xffffff,
    };
    std::vector<std::uint32_t> p;
    // Depth 1 gives 2 entries, depth 4 the 16 VGA ones, and any other depth 16 + 216 + 24 = 256.
    if (depth == 1) {
        return {0x000000, 0xffffff};
    }
    p.assign(vga, vga + 16);
    if (depth == 4) {
        return p;
    }
    // Steps of 51 reach 255 at 5, so the cube spans 0..255 in six levels per channel.
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                p.push_back(static_cast<std::uint32_t>(r * 51 << 16 | g * 51 << 8 | b * 51));
            }
        }
    }
    // i * 255 / 25 gives 10 for i = 1 and 244 for i = 24, so the greys skip the black and white
    // the cube already holds.
    for (int i = 1; i <= 24; ++i) {
        std::uint32_t v = static_cast<std::uint32_t>(i * 255 / 25);
        p.push_back(v << 16 | v << 8 | v);
    }
    return p;
}

// Index of the entry with the least squared RGB distance to c; the strict < keeps the lowest index
// on a tie, and an empty table returns 0.
int nearest(const std::vector<std::uint32_t>& pal, std::uint32_t c)
{
    int best = 0;
    long best_d = -1;
    for (std::size_t i = 0; i < pal.size(); ++i) {
        long d = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            long v = static_cast<long>((c >> shift & 0xff)) - static_cast<long>((pal[i] >> shift & 0xff));
            d += v * v;
        }
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Bytes per DIB row, padded to 32 bits: width 10 at 4 bits is 40 bits, (40 + 31) / 32 * 4 = 8;
// width 3 at 24 bits gives 12.
int stride_of(int width, int depth)
{
    return static_cast<int>((static_cast<std::int64_t>(width) * depth + 31) / 32 * 4);
}

bool supported_depth(int d)
{
    return d == 1 || d == 4 || d == 8 || d == 16 || d == 24 || d == 32;
}

}  // namespace

// The top byte of each pixel is dropped. For a zero width or height the bitmap is the 1x1 one
// new_bitmap makes and pixels is not read.
HBITMAP gdi_bitmap_from_pixels(int width, int height, const std::uint32_t* pixels)
{
    auto b = new_bitmap(width, height, 32);
    if (!b) {
        return nullptr;
    }
    // The size test is needed because new_bitmap turned a zero size into a 1x1 surface, whose one
    // pixel the caller's array would not hold.
    if (pixels && width > 0 && height > 0) {
        for (std::size_t i = 0; i < b->surface.pixels.size(); ++i) {
            b->surface.pixels[i] = pixels[i] & 0xffffff;
        }
    }
    return static_cast<HBITMAP>(gdi_insert(b));
}

Surface* gdi_bitmap_surface(HBITMAP bitmap)
{
    auto b = gdi_get<Bitmap_obj>(bitmap, Gdi_kind::bitmap);
    return b ? &b->surface : nullptr;
}

bool dib_to_surface(const BITMAPINFO* info, const void* bits, Surface& out)
{
    if (!info || !bits) {
        return false;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int d = h.biBitCount;
    // Only uncompressed DIBs with a positive width and a nonzero height are decoded.
    if (h.biCompression != BI_RGB || !supported_depth(d) || h.biWidth <= 0 || h.biHeight == 0) {
        return false;
    }
    int width = h.biWidth;
    // A negative biHeight marks a top-down DIB; the surface always takes its absolute value.
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (static_cast<std::int64_t>(width) * height > max_pixels) {
        return false;
    }
    bool top_down = h.biHeight < 0;
    int stride = stride_of(width, d);
    // Palette depths use biClrUsed entries, capped at 2^d, or all 2^d when it is 0: d = 4 with
    // biClrUsed 20 gives 16. Indices at or past that count decode to black.
    int colors = d <= 8 ? (h.biClrUsed ? static_cast<int>(std::min<DWORD>(h.biClrUsed, 1u << d)) : 1 << d) : 0;
    out.resize(width, height, 0);
    out.dirty.clear();
    auto src = static_cast<const std::uint8_t*>(bits);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* p = src + static_cast<std::size_t>(row) * stride;
        // A bottom-up DIB stores its last surface row first.
        std::uint32_t* dst = out.row(top_down ? row : height - 1 - row);
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = 0;
            if (d <= 8) {
                int per = 8 / d;
                // Pixels are packed from the high bits down: at d = 4, x = 3 gives per = 2, byte
                // p[1] and shift 0, the low nibble.
                int index = p[x / per] >> ((per - 1 - x % per) * d) & ((1 << d) - 1);
                if (index < colors) {
                    const RGBQUAD& q = info->bmiColors[index];
                    c = static_cast<std::uint32_t>(q.rgbRed << 16 | q.rgbGreen << 8 | q.rgbBlue);
                }
            } else if (d == 16) {
                // Sixteen-bit pixels are little-endian 5-5-5; the top bit is ignored.
                unsigned v = p[2 * x] | p[2 * x + 1] << 8;
                unsigned r = v >> 10 & 31, g = v >> 5 & 31, b = v & 31;
                // Each 5-bit channel becomes 8 bits by repeating its high bits: 31 gives 248 | 7 =
                // 255, 16 gives 128 | 4 = 132.
                c = (r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 | (b << 3 | b >> 2);
            } else {
                // Bytes are stored blue, green, red; the fourth byte of a 32-bit pixel is ignored.
                int n = d / 8;
                c = static_cast<std::uint32_t>(p[n * x + 2] << 16 | p[n * x + 1] << 8 | p[n * x]);
            }
            dst[x] = c;
        }
    }
    return true;
}

}  // namespace w32i

using namespace w32i;

// Only one plane is accepted. A 1 bit-per-pixel request makes a one-bit bitmap and every other
// depth is held as 32 bits. Of the initial bits, only depths 1, 24 and 32 are read, so other
// depths leave the pixels at 0.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits)
{
    if (planes != 1) {
        return nullptr;
    }
    int depth = bits_per_pixel == 1 ? 1 : 32;
    auto b = new_bitmap(width, height, depth);
    if (!b) {
        return nullptr;
    }
    if (bits && width > 0 && height > 0) {
        // Rows of the initial bits are padded to 16 bits.
        int stride = (width * static_cast<int>(bits_per_pixel) + 15) / 16 * 2;
        auto src = static_cast<const std::uint8_t*>(bits);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* p = src + static_cast<std::size_t>(y) * stride;
            std::uint32_t* row = b->surface.row(y);
            for (int x = 0; x < width; ++x) {
                if (bits_per_pixel == 1) {
                    // Bits are read from the high bit of each byte; a set bit becomes white, a
                    // clear one black.
                    row[x] = (p[x / 8] >> (7 - x % 8) & 1) ? 0xffffff : 0;
                } else if (bits_per_pixel == 24) {
                    row[x] = static_cast<std::uint32_t>(p[3 * x + 2] << 16 | p[3 * x + 1] << 8 | p[3 * x]);
                } else if (bits_per_pixel == 32) {
                    row[x] = static_cast<std::uint32_t>(p[4 * x + 2] << 16 | p[4 * x + 1] << 8 | p[4 * x]);
                }
            }
        }
    }
    return static_cast<HBITMAP>(gdi_insert(b));
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height)
{
    Dc* dc = dc_from(handle);
    if (!dc) {
        return nullptr;
    }
    // The new bitmap is one-bit when the DC draws into a monochrome bitmap, otherwise 32-bit.
    auto b = new_bitmap(width, height, dc->target_mono() ? 1 : 32);
    return b ? static_cast<HBITMAP>(gdi_insert(b)) : nullptr;
}

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage)
{
    auto b = gdi_get<Bitmap_obj>(bitmap, Gdi_kind::bitmap);
    if (!b || !info || usage != DIB_RGB_COLORS) {
        return 0;
    }
    BITMAPINFOHEADER& h = info->bmiHeader;
    int width = b->surface.width, height = b->surface.height;
    // With no buffer and biBitCount 0, only the header is filled with the bitmap's own size and
    // depth, a positive (bottom-up) height and the image size, e.g. 10 x 5 at 32 bits gives 40 * 5
    // = 200 bytes; the result is 1.
    if (!bits && h.biBitCount == 0) {
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(b->bits_pixel);
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(stride_of(width, b->bits_pixel) * height);
        return 1;
    }
    int d = h.biBitCount;
    if (!supported_depth(d) || h.biCompression != BI_RGB) {
        return 0;
    }
    std::vector<std::uint32_t> pal;
    // Palette depths get the fixed table of palette written as blue, green, red, 0.
    if (d <= 8) {
        pal = palette(d);
        RGBQUAD* table = info->bmiColors;  // the caller sized it for 2^d entries
        for (std::size_t i = 0; i < pal.size(); ++i) {
            table[i] = RGBQUAD{static_cast<BYTE>(pal[i] & 0xff), static_cast<BYTE>(pal[i] >> 8 & 0xff),
                static_cast<BYTE>(pal[i] >> 16 & 0xff), 0};
        }
    }
    h.biSizeImage = static_cast<DWORD>(stride_of(width, d) * height);
    // A start past the last scan line returns 0, though the header size and colour table are
    // already written.
    if (start >= static_cast<UINT>(height)) {
        return 0;
    }
    int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(height) - start));
    // With no buffer only the line count is reported.
    if (!bits) {
        return count;
    }
    bool top_down = h.biHeight < 0;
    int stride = stride_of(width, d);
    auto out = static_cast<std::uint8_t*>(bits);
    // Caches each colour's palette index so repeated colours skip the search over up to 256
    // entries.
    std::unordered_map<std::uint32_t, int> index_of;
    for (int i = 0; i < count; ++i) {
        int scan = static_cast<int>(start) + i;
        // Scan lines count from the top for a top-down request and from the bottom otherwise.
        const std::uint32_t* row = b->surface.row(top_down ? scan : height - 1 - scan);
        std::uint8_t* p = out + static_cast<std::size_t>(i) * stride;
        // The row is zeroed first because packed depths only OR their bits in and the row padding
        // must be 0.
        std::memset(p, 0, static_cast<std::size_t>(stride));
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = row[x];
            if (d == 1) {
                if (to_mono(c)) {
                    p[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                }
            } else if (d <= 8) {
                auto it = index_of.find(c);
                int index = it != index_of.end() ? it->second : (index_of[c] = nearest(pal, c));
                int per = 8 / d;
                p[x / per] |= static_cast<std::uint8_t>(index << ((per - 1 - x % per) * d));
            } else if (d == 16) {
                // Keeps the top 5 bits of each channel, so 0xff becomes 31.
                unsigned v = (c >> 19 & 31) << 10 | (c >> 11 & 31) << 5 | (c >> 3 & 31);
                p[2 * x] = static_cast<std::uint8_t>(v);
                p[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            } else {
                // For 32 bits the fourth byte stays 0 from the memset.
                int n = d / 8;
                p[n * x] = static_cast<std::uint8_t>(c);
                p[n * x + 1] = static_cast<std::uint8_t>(c >> 8);
                p[n * x + 2] = static_cast<std::uint8_t>(c >> 16);
            }
        }
    }
    return count;
}

// Decodes the whole DIB, then copies scan lines start, start + 1 and so on until lines are done or
// one runs past either height. Rows pair by scan index, counted from the top for a top-down DIB
// and from each bottom otherwise, and only the narrower width is copied. A monochrome bitmap
// receives to_mono of each pixel. The result is the number of lines copied.
int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    auto b = gdi_get<Bitmap_obj>(bitmap, Gdi_kind::bitmap);
    Surface dib;
    if (!b || usage != DIB_RGB_COLORS || !dib_to_surface(info, bits, dib)) {
        return 0;
    }
    bool top_down = info->bmiHeader.biHeight < 0;
    int height = b->surface.height;
    int count = 0;
    for (UINT i = 0; i < lines; ++i) {
        int scan = static_cast<int>(start + i);
        if (scan >= height || scan >= dib.height) {
            break;
        }
        int bitmap_row = top_down ? scan : height - 1 - scan;
        int dib_row = top_down ? scan : dib.height - 1 - scan;
        std::uint32_t* dst = b->surface.row(bitmap_row);
        const std::uint32_t* src = dib.row(dib_row);
        for (int x = 0; x < std::min(b->surface.width, dib.width); ++x) {
            dst[x] = b->mono() ? to_mono(src[x]) : src[x];
        }
        ++count;
    }
    return count;
}

int StretchDIBits(HDC handle, int x, int y, int width, int height, int sx, int sy, int swidth, int sheight,
    const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    Dc* dc = dc_from(handle);
    Surface dib;
    if (!dc || usage != DIB_RGB_COLORS || !dib_to_surface(info, bits, dib)) {
        return 0;
    }
    // Source coordinates of a bottom-up image count from its bottom row.
    int top = info->bmiHeader.biHeight < 0 ? sy : dib.height - sy - sheight;
    Blt_source src;
    src.surface = &dib;
    // Both rectangles are normalised so left <= right and top <= bottom; a negative extent becomes
    // a mirror flag.
    src.rect = RECT{std::min(sx, sx + swidth), std::min(top, top + sheight), std::max(sx, sx + swidth),
        std::max(top, top + sheight)};
    // Mirrored only when exactly one extent is negative: width -100 with swidth 100 mirrors, both
    // negative does not.
    src.mirror_x = (width < 0) != (swidth < 0);
    src.mirror_y = (height < 0) != (sheight < 0);
    // The destination is moved into target coordinates by the DC's dx and dy.
    RECT d{std::min(x, x + width) + dc->dx(), std::min(y, y + height) + dc->dy(), std::max(x, x + width) + dc->dx(),
        std::max(y, y + height) + dc->dy()};
    dc->device->blt(*dc, d, src, rop);
    // Returns the source height whatever the blit drew.
    return std::abs(sheight);
}
