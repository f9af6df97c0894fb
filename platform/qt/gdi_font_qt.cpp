// Fonts and glyph images from Qt, and the one QGuiApplication.
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/gdi_font.h"
#include "platform/internal/backend_select.h"
#include "platform/internal/gdi_seam.h"

namespace w32i {

namespace {

// Guards the single creation of the QGuiApplication in ensure_qt_app, across threads and repeated
// calls.
std::once_flag app_once;

// A Font_face backed by a QRawFont at a pixel size. Its metrics are fixed at construction, while
// advances and glyph masks are worked out on first request and cached for the face's life.
class Qt_font_face final : public Font_face {
public:
    Qt_font_face(const std::string& family, int em, bool bold, bool italic, bool antialias)
        : family_(family), bold_(bold), italic_(italic), antialias_(antialias)
    {
        // NoFontMerging keeps Qt from borrowing glyphs of other families, so advances and outlines
        // come only from the family asked for. When that family is absent, raw_ may be invalid and
        // the fallbacks below apply.
        QFont f(QString::fromStdString(family));
        f.setPixelSize(em);
        f.setStyleStrategy(QFont::NoFontMerging);
        raw_ = QRawFont::fromFont(f);
        m_.em = em;
        m_.bold = bold;
        m_.italic = italic;
        m_.antialias = antialias;
        // These two families are given fixed pitch: a single-byte character is half a cell wide
        // and a double-byte one is a whole cell.
        m_.fixed_pitch = family == "IPAMincho" || family == "IPAGothic";
        // The baseline is not rounded down into the descent: what hangs below
        // it (g, y, p, an underscore) stays inside the line's cell.
        int ascent = raw_.isValid() ? static_cast<int>(std::floor(raw_.ascent())) : em * 7 / 8;
        // Example: em 16 with a raw ascent of 14.6 gives ascent 14 and descent 2, and an invalid
        // font gives 16 * 7 / 8 = 14 as well. The clamp keeps at least one pixel above the
        // baseline.
        m_.ascent = std::clamp(ascent, 1, std::max(1, em));
        m_.descent = em - m_.ascent;
        m_.height = em;
        // Half the em, rounded up: em 13 gives 7, so a double-byte cell is 14.
        half_ = (em + 1) / 2;
        if (m_.fixed_pitch) {
            m_.ave_width = half_;
            m_.max_width = 2 * half_;
        } else {
            // advance reads half_ and m_.fixed_pitch, so both must be set before these calls. The
            // advance of a double-byte character sets max_width unless it is narrower than the
            // average.
            m_.ave_width = std::max(1, advance('x', false));
            m_.max_width = std::max(m_.ave_width, advance(0x3042, true));
        }
        // Without a valid font, the line fields keep the values Font_metrics starts with.
        if (raw_.isValid()) {
            m_.line_thickness = std::max(1, static_cast<int>(std::lround(raw_.lineThickness())));
            int under = static_cast<int>(std::lround(raw_.underlinePosition()));
            // The underline stays below the baseline and inside the descent; with a descent of 2
            // it is always 1.
            m_.underline_offset = std::clamp(under, 1, std::max(1, m_.descent - 1));
            // Strike-through sits at half the x-height above the baseline, and never less than 1
            // pixel.
            m_.strike_offset = std::max(1, static_cast<int>(std::lround(raw_.xHeight() / 2)));
        }
    }

    const Font_metrics& metrics() const override { return m_; }
    const std::string& family() const override { return family_; }

    // Returns the advance in whole pixels. Proportional results, fallbacks included, are cached
    // per code.
    int advance(std::uint32_t code, bool double_byte) override
    {
        if (m_.fixed_pitch) {
            return double_byte ? 2 * half_ : half_;
        }
        auto it = advances_.find(code);
        if (it != advances_.end()) {
            return it->second;
        }
        int a = 0;
        quint32 index = glyph_index(code);
        if (raw_.isValid()) {
            QList<QPointF> adv = raw_.advancesForGlyphIndexes(QList<quint32>{index});
            if (!adv.isEmpty()) {
                a = static_cast<int>(std::lround(adv.front().x()));
            }
        }
        // A missing glyph or a zero advance falls back to the fixed-pitch widths, while code 0
        // keeps 0.
        if (a <= 0 && code != 0) {
            a = double_byte ? 2 * half_ : half_;
        }
        advances_.emplace(code, a);
        return a;
    }

    // Returns a cached alpha mask. The reference stays valid while the face lives, because
    // unordered_map does not move its elements when it grows.
    const Glyph_mask& glyph(std::uint32_t code, int angle) override
    {
        // The angle is in tenths of a degree and is folded into 0..3599, so -900 becomes 2700.
        angle = ((angle % 3600) + 3600) % 3600;
        // The angle fits in the low 16 bits and the code sits above it, so each pair of code and
        // angle has its own key.
        std::uint64_t key = (static_cast<std::uint64_t>(code) << 16) | static_cast<std::uint16_t>(angle);
        auto it = glyphs_.find(key);
        if (it != glyphs_.end()) {
            return it->second;
        }
        return glyphs_.emplace(key, render(code, angle)).first->second;
    }

private:
    // Index 0 stands for no glyph, which is also returned when the font is invalid or the string
    // maps to nothing.
    quint32 glyph_index(std::uint32_t code) const
    {
        if (!raw_.isValid()) {
            return 0;
        }
        char32_t c = code;
        QList<quint32> idx = raw_.glyphIndexesForString(QString::fromUcs4(&c, 1));
        return idx.isEmpty() ? 0 : idx.front();
    }

    Glyph_mask render(std::uint32_t code, int angle) const
    {
        Glyph_mask g;
        // A space, code 0x3000 and an invalid font all give an empty mask.
        if (!raw_.isValid() || code == ' ' || code == 0x3000) {
            return g;
        }
        QPainterPath path = with_full_rows(raw_.pathForGlyph(glyph_index(code)));
        if (bold_) {
            // Bold is made by uniting the outline with a copy shifted one pixel to the right.
            path = path.united(path.translated(1, 0));
        }
        QTransform t;
        // Qt's y axis points down, so the angle is negated to turn the glyph counterclockwise on
        // the page.
        t.rotate(-angle / 10.0);
        if (italic_) {
            // QTransform applies the last operation first, so the slant is applied to the upright
            // glyph, which is then turned.
            t.shear(-0.2, 0);
        }
        path = t.map(path);
        QRectF b = path.boundingRect();
        if (b.isEmpty()) {
            return g;
        }
        // left and top place the mask relative to the glyph origin on the baseline. Example:
        // bounds 0.3..5.2 give left 0 and width ceil(5.2) - 0 + 1 = 7.
        g.left = static_cast<int>(std::floor(b.left()));
        g.top = static_cast<int>(std::floor(b.top()));
        g.width = static_cast<int>(std::ceil(b.right())) - g.left + 1;
        g.height = static_cast<int>(std::ceil(b.bottom())) - g.top + 1;
        QImage img(g.width, g.height, QImage::Format_ARGB32_Premultiplied);
        img.fill(0);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, antialias_);
            p.translate(-g.left, -g.top);
            p.fillPath(path, Qt::black);
        }
        g.alpha.resize(static_cast<std::size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < g.width; ++x) {
                int a = qAlpha(row[x]);
                // Without antialiasing, each pixel is either covered or not, with the cut at half
                // coverage.
                if (!antialias_) {
                    a = a >= 128 ? 255 : 0;
                }
                g.alpha[static_cast<std::size_t>(y) * g.width + x] = static_cast<std::uint8_t>(a);
            }
        }
        return g;
    }

    // A bar thinner than a pixel (an underscore, a hyphen, the strokes of
    // "=" and "ー" at dialog sizes) would be smoothed into a faint grey across
    // two rows, or lost: it is stretched over the one whole row that holds
    // its middle, as a hinted screen font draws it.
    static QPainterPath with_full_rows(QPainterPath path)
    {
        // Each subpath runs from one MoveTo element to the next, and its box is taken over all its
        // elements, control points included.
        int n = path.elementCount();
        for (int start = 0; start < n;) {
            int end = start + 1;
            while (end < n && path.elementAt(end).type != QPainterPath::MoveToElement) {
                ++end;
            }
            double top = path.elementAt(start).y, bottom = top, left = path.elementAt(start).x, right = left;
            for (int i = start; i < end; ++i) {
                const QPainterPath::Element& e = path.elementAt(i);
                top = std::min(top, e.y), bottom = std::max(bottom, e.y);
                left = std::min(left, e.x), right = std::max(right, e.x);
            }
            double h = bottom - top;
            // Only flat bars are changed: those thinner than a pixel and at least twice as wide as
            // they are thick. Example: top 10.3 and bottom 10.8 have their middle at 10.55, so the
            // bar's y values are mapped linearly onto 10..11.
            if (h > 0 && h < 1 && right - left >= 2 * h) {
                double row = std::floor((top + bottom) / 2);
                for (int i = start; i < end; ++i) {
                    const QPainterPath::Element& e = path.elementAt(i);
                    path.setElementPositionAt(i, e.x, row + (e.y - top) / h);
                }
            }
            start = end;
        }
        return path;
    }

    std::string family_;
    bool bold_;
    bool italic_;
    bool antialias_;
    QRawFont raw_;
    Font_metrics m_;
    // Set in the constructor before any advance is asked for.
    int half_ = 6;
    // Advance cache keyed by code, filled by advance.
    std::unordered_map<std::uint32_t, int> advances_;
    // Mask cache, keyed by code and angle as in glyph.
    std::unordered_map<std::uint64_t, Glyph_mask> glyphs_;
};

// Without a display Qt would abort with advice meant for other systems;
// the user hears in one line what the program needs.
[[noreturn]] void no_display()
{
    // The line says whether DISPLAY is missing or names the display that did not open. The exit
    // status is 1.
    const char* display = std::getenv("DISPLAY");
    std::string why = display && *display ? std::string("cannot open display ") + display : "DISPLAY is not set";
    std::fprintf(stderr, "korvalo: needs a graphical desktop (X11, or Wayland through XWayland); %s\n", why.c_str());
    std::exit(1);
}

void check_display(const char* platform)
{
    // Only the xcb platform is probed; other platforms start without this check.
    if (std::strcmp(platform, "xcb") != 0) {
        return;
    }
    // A null display name makes xcb use DISPLAY. The test connection is closed at once, whether it
    // opened or not.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    bool open = c && !xcb_connection_has_error(c);
    if (c) {
        xcb_disconnect(c);
    }
    if (!open) {
        no_display();
    }
}

// The handler installed before starting_handler, put back once the application exists.
QtMessageHandler qt_handler = nullptr;

// While the application starts: a platform that cannot start ends the
// program with the same line; anything else goes where Qt sends it.
void starting_handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt reports a platform plugin that cannot start as a fatal message, which would abort; the
    // process exits with the display message instead.
    if (type == QtFatalMsg) {
        no_display();
    }
    if (qt_handler) {
        qt_handler(type, context, text);
    }
}

}  // namespace

// Creates the QGuiApplication on the first call only, so the platform given then wins and later
// names are ignored. An application that already exists is left as it is.
void ensure_qt_app(const char* platform_name)
{
    std::call_once(app_once, [platform_name] {
        if (QGuiApplication::instance()) {
            return;
        }
        // A null or empty name falls back to qt_platform_name.
        const char* platform = platform_name && *platform_name ? platform_name : qt_platform_name();
        check_display(platform);
        // Qt reads QT_QPA_PLATFORM while the application is built, so it must be set first.
        qputenv("QT_QPA_PLATFORM", platform);
        // Qt keeps argc by reference and argv for the life of the application.
        static int argc = 1;
        static char name[] = "korvalo";
        static char* argv[] = {name, nullptr};
        // The starting handler covers only the constructor, and the previous handler is restored
        // right after it.
        qt_handler = qInstallMessageHandler(starting_handler);
        // The application is never deleted, so it lasts until the process ends.
        static QGuiApplication* app = new QGuiApplication(argc, argv);
        (void)app;
        qInstallMessageHandler(qt_handler);
    });
}

bool qt_family_installed(const std::string& family)
{
    // QFontDatabase needs the application, so it is started first.
    ensure_qt_app(qt_platform_name());
    return QFontDatabase::hasFamily(QString::fromStdString(family));
}

std::shared_ptr<Font_face> make_font_face(const std::string& family, int em, bool bold, bool italic, bool antialias)
{
    // QFont and QRawFont also need the application before the face is built.
    ensure_qt_app(qt_platform_name());
    return std::make_shared<Qt_font_face>(family, em, bold, italic, antialias);
}

}  // namespace w32i
