/*
 * Loads an image file through Qt into a Surface as 0x00RRGGBB pixels, after starting the shared Qt
 * application. The Surface takes the image's size, and its dirty record is emptied.
 */
#include <QImage>
#include <QString>

#include "platform/gdi_bitmap.h"
#include "platform/internal/backend_select.h"
#include "platform/internal/gdi_seam.h"

namespace w32i {

bool read_image_file(const std::string& path_utf8, Surface& out)
{
    ensure_qt_app(qt_platform_name());
    QImage image(QString::fromStdString(path_utf8));
    if (image.isNull()) {
        return false;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    out.resize(image.width(), image.height(), 0);
    out.dirty.clear();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // RGB32 pixels carry 0xff in the top byte, and the mask clears it.
            out.row(y)[x] = row[x] & 0xffffff;
        }
    }
    return true;
}

}  // namespace w32i
