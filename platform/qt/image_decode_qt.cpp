// Decoding the program's images (PNG files in its resources) through Qt.
#include <QImage>
#include <QString>

#include "platform/internal/backend_select.h"
#include "platform/internal/gdi_seam.h"
#include "platform/internal/icons.h"

namespace w32i {

namespace {

// Copies a Qt image into out as ARGB32 pixels, scaled when both width and height are positive and
// differ from the image's size. A null image returns false and leaves out untouched.
bool from_qimage(QImage image, int width, int height, Argb_image& out)
{
    if (image.isNull()) {
        return false;
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (width > 0 && height > 0 && (image.width() != width || image.height() != height)) {
        // Scaling ignores the aspect ratio, so a 32x16 image asked for at 16x16 is squeezed rather
        // than cropped.
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32);
    }
    out.width = image.width();
    out.height = image.height();
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::copy(row, row + out.width, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return true;
}

}  // namespace

bool decode_image(const unsigned char* data, std::size_t size, int width, int height, Argb_image& out)
{
    ensure_qt_app(qt_platform_name());
    QImage image;
    // A failed load leaves the image null, which from_qimage rejects. The size is cast to int for
    // Qt.
    image.loadFromData(data, static_cast<int>(size));
    return from_qimage(image, width, height, out);
}

bool decode_image_file(const std::string& path_utf8, int width, int height, Argb_image& out)
{
    ensure_qt_app(qt_platform_name());
    return from_qimage(QImage(QString::fromStdString(path_utf8)), width, height, out);
}

Argb_image scale_image(const Argb_image& image, int width, int height)
{
    ensure_qt_app(qt_platform_name());
    // This QImage only wraps image's pixels, four bytes each, and copy gives from_qimage an image
    // of its own.
    QImage q(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height, image.width * 4,
        QImage::Format_ARGB32);
    Argb_image out;
    // If from_qimage fails, out stays default-constructed.
    from_qimage(q.copy(), width, height, out);
    return out;
}

}  // namespace w32i
