// PNG files of surfaces, for testing's capture_png.
#include <QImage>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/internal/surface.h"

namespace w32i {

bool write_png(const Surface& s, const RECT& r, const std::string& path)
{
    // The rectangle must be non-empty and lie within the surface. Right and bottom are exclusive,
    // so {0, 0, 10, 5} on a 20x10 surface writes a 10x5 PNG.
    if (r.left < 0 || r.top < 0 || r.right > s.width || r.bottom > s.height || r.left >= r.right || r.top >= r.bottom) {
        return false;
    }
    // The surface is wrapped without copying, and the top byte of each pixel is ignored as RGB32.
    QImage whole(reinterpret_cast<const uchar*>(s.pixels.data()), s.width, s.height, s.width * 4, QImage::Format_RGB32);
    QImage part = whole.copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
    // The path is taken in the local 8-bit encoding, and the result is whether Qt saved the file.
    return part.save(QString::fromLocal8Bit(path.c_str()), "PNG");
}

}  // namespace w32i

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace w32i {

bool grab_screen(std::vector<std::uint32_t>& pixels, int& width, int& height)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return false;
    }
    // Window 0 grabs the whole screen; the alpha byte is cleared below.
    QImage img = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (img.isNull()) {
        return false;
    }
    width = img.width();
    height = img.height();
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(img.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<std::size_t>(y) * width + x] = row[x] & 0x00ffffff;
        }
    }
    return true;
}

}  // namespace w32i
