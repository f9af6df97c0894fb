// Printers through Qt: the system's printers (CUPS), the PDF printer, and
// the device that carries out a printer DC's drawing with a QPainter on a
// QPrinter, in the printer's device pixels.
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegion>

#include <algorithm>
#include <cmath>

#include "foundation/cp932.h"
#include "foundation/replaced_file.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_font.h"
#include "platform/gdi_region.h"
#include "platform/internal/backend_select.h"
#include "platform/internal/gdi_seam.h"
#include "platform/internal/print.h"

namespace w32i {

namespace {

// The PDF printer: a common resolution, and on papers other than A4 and B5
// margins like a desktop printer's.
constexpr int pdf_dpi = 600;
// Ten millimetres is 10 / 25.4 * 72 = 28.35 points on each side.
constexpr double pdf_margin_mm = 10;

// On A4 and B5 the PDF printer's printable area is the page the print
// preview shows (in 1/360 inch: A4 2892 x 4125, JIS B5 2496 x 3559, as the
// sheet lies in portrait), centred on the sheet, so a table is split into the
// same pages on the PDF as in the preview. The sheet and its margins are in
// whole points, so the area is at most a point larger than the preview's page,
// never smaller.
QMarginsF pdf_margins(const Paper& paper, const QPageSize& sheet)
{
    double page_w, page_h;
    if (paper.size == DMPAPER_A4) {
        page_w = 2892, page_h = 4125;
    } else if (paper.size == DMPAPER_B5) {
        page_w = 2496, page_h = 3559;
    } else {
        double pt = pdf_margin_mm / 25.4 * 72;
        return QMarginsF(pt, pt, pt, pt);
    }
    QSize points = sheet.sizePoints();
    // For A4 at 595 x 842 points, side = floor((595 - 578.4) / 2) = 8 and end = floor((842 - 825)
    // / 2) = 8. That leaves 579 x 826 points, just over the preview's page.
    double side = std::floor((points.width() - page_w / 5) / 2);  // 5 units a point
    double end = std::floor((points.height() - page_h / 5) / 2);
    // sheet is the portrait sheet, so in landscape the side and end margins trade places.
    if (paper.orientation == DMORIENT_LANDSCAPE) {
        return QMarginsF(end, side, end, side);
    }
    return QMarginsF(side, end, side, end);
}

// Whether the PDF file Qt wrote is whole. Qt does not report a write that
// failed (a full disk), so the file is checked: it ends with the trailer,
// and the cross-reference table stands where the trailer says, which it
// does only when no byte before it was lost.
bool whole_pdf(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    qint64 size = file.size();
    // The trailer's startxref, its offset and %%EOF fit in the last 64 bytes. A shorter file is
    // read whole, and an empty one fails for lack of the mark.
    qint64 tail_size = std::min<qint64>(size, 64);
    if (!file.seek(size - tail_size)) {
        return false;
    }
    QByteArray tail = file.read(tail_size);
    qsizetype mark = tail.lastIndexOf("startxref");
    if (mark < 0 || !tail.trimmed().endsWith("%%EOF")) {
        return false;
    }
    // After simplifying, the words must be exactly startxref, the offset and %%EOF.
    QList<QByteArray> words = tail.mid(mark).simplified().split(' ');
    bool number = false;
    qint64 xref = words.size() == 3 ? words[1].toLongLong(&number) : -1;
    // The offset, counted from the file's start, must lie before the startxref mark itself.
    if (!number || xref < 0 || xref >= size - tail_size + mark || !file.seek(xref)) {
        return false;
    }
    return file.read(4) == "xref";
}

// A string that is not valid code page 932 gives an empty QString.
QString from_cp932(const std::string& s)
{
    std::string utf8;
    if (!cp932_to_utf8(s, utf8)) {
        return {};
    }
    return QString::fromStdString(utf8);
}

QColor qcolor(COLORREF c)
{
    // A COLORREF keeps red in the low byte, then green, then blue.
    return QColor(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff), static_cast<int>((c >> 16) & 0xff));
}

QPageSize page_size_of(const Paper& paper)
{
    // Papers Qt names map to its own sizes, with B4 and B5 taken as the JIS sizes. Other papers
    // are built in millimetres from sheet_of, asked for in portrait because QPageSize has no
    // orientation.
    switch (paper.size) {
    case DMPAPER_LETTER:
        return QPageSize(QPageSize::Letter);
    case DMPAPER_A3:
        return QPageSize(QPageSize::A3);
    case DMPAPER_A4:
        return QPageSize(QPageSize::A4);
    case DMPAPER_A5:
        return QPageSize(QPageSize::A5);
    case DMPAPER_B4:
        return QPageSize(QPageSize::JisB4);
    case DMPAPER_B5:
        return QPageSize(QPageSize::JisB5);
    default: {
        Paper portrait = paper;
        portrait.orientation = DMORIENT_PORTRAIT;
        Sheet_mm s = sheet_of(portrait);
        return QPageSize(QSizeF(s.width, s.height), QPageSize::Millimeter);
    }
    }
}

// Whether a ternary raster operation reads the source.
bool rop_reads_source(unsigned table)
{
    // The table's index has the pattern in bit 2, the source in bit 1 and the destination in bit
    // 0. Shifting by 2 pairs each entry with source 0 against its partner with source 1, and any
    // difference means the source matters. SRCCOPY 0xCC gives (0x33 ^ 0xCC) & 0x33 = 0x33, so it
    // reads the source; PATCOPY 0xF0 gives (0x3C ^ 0xF0) & 0x33 = 0, so it does not.
    return (((table >> 2) ^ table) & 0x33) != 0;
}

QRegion qregion(const Region& r)
{
    // Each span is half-open, from x0 up to but not including x1, so it becomes a rect x1 - x0
    // wide over the band's rows.
    QRegion out;
    for (const Region::Band& band : r.bands()) {
        for (const auto& [x0, x1] : band.spans) {
            out += QRect(x0, band.top, x1 - x0, band.bottom - band.top);
        }
    }
    return out;
}

// Carries out a printer DC's drawing on a QPrinter. The painter is active only between begin_doc
// and end_doc or abort_doc, and the drawing calls do nothing outside that span. Each drawing call
// saves and restores the painter through Scope, so one call's clip, pen and brush do not reach the
// next.
class Qt_printer_device final : public Printer_device {
public:
    // Takes ownership of the QPrinter, already set up with its paper, orientation and margins.
    Qt_printer_device(std::unique_ptr<QPrinter> printer, const Page_geometry& g, bool pdf)
        : Printer_device(g), printer_(std::move(printer)), pdf_(pdf)
    {}

    ~Qt_printer_device() override
    {
        // A document still open when the device is destroyed is abandoned, not finished.
        if (painter_.isActive()) {
            abort_doc();
        }
    }

    // Only the PDF printer writes a file.
    bool writes_file() const override { return pdf_; }

    bool begin_doc(const std::string& doc_name, const std::string& output) override
    {
        // Any file left from an earlier document is dropped first.
        file_.reset();
        if (!output.empty()) {
            // Written beside the file named, which it replaces only when whole.
            auto file = std::make_unique<Replaced_file>();
            // The named file is not written directly: Qt writes to the Replaced_file's own path,
            // and devices are refused as the output.
            if (!file->open(Bcl_str(output.c_str()), Replaced_file::Devices::refused)) {
                return false;
            }
            printer_->setOutputFileName(QString::fromStdString(file->get_native_path()));
            file_ = std::move(file);
        }
        // A name that is not valid code page 932 becomes an empty document name.
        printer_->setDocName(from_cp932(doc_name));
        printer_->setCreator(QStringLiteral("Korvalo"));
        // Beginning the painter starts the job, and if that fails the unfinished file is dropped.
        if (!painter_.begin(printer_.get())) {
            file_.reset();
            return false;
        }
        return true;
    }

    // Fails when no document is open or when the printer cannot start a page.
    bool next_page() override { return painter_.isActive() && printer_->newPage(); }

    bool end_doc() override
    {
        if (!painter_.isActive()) {
            return false;
        }
        // Ending the painter finishes the job. For file output, success also needs whole_pdf to
        // accept the written file and the named file to be replaced; file_ is released either way.
        bool ok = painter_.end();
        if (file_) {
            ok = ok && whole_pdf(file_->get_native_path()) && file_->replace();
            file_.reset();
        }
        return ok;
    }

    void abort_doc() override
    {
        if (painter_.isActive()) {
            // The printer is told to abort before the painter ends, so the job is cancelled rather
            // than finished. The file is then dropped without replacing the named one.
            printer_->abort();
            painter_.end();
        }
        file_.reset();
    }

    void line(Dc& dc, POINT a, POINT b) override
    {
        const Pen_obj* pen = dc.st.pen.get();
        // A zero-length line draws nothing, and neither does a NOP mix. Any other rop2 value draws
        // the pen's colour as it is.
        if (!ready() || !pen || pen->style == PS_NULL || dc.st.rop2 == R2_NOP || (a.x == b.x && a.y == b.y)) {
            return;
        }
        Scope s(*this, dc);
        // The end point is not drawn: stop one pixel short of it along the
        // longer axis, and cover whole pixels from centre to centre.
        int dx = b.x - a.x, dy = b.y - a.y;
        QPointF end(b.x, b.y);
        if (std::abs(dx) >= std::abs(dy)) {
            // Example: from (0, 0) to (10, 4) the longer axis is x, so the line stops at x = 9 and
            // y = 4 * 9 / 10 = 3.6.
            end.setX(b.x - (dx > 0 ? 1 : -1)), end.setY(a.y + dy * (std::abs(dx) - 1.0) / std::abs(dx));
        } else {
            end.setY(b.y - (dy > 0 ? 1 : -1)), end.setX(a.x + dx * (std::abs(dy) - 1.0) / std::abs(dy));
        }
        painter_.setPen(make_pen(dc, *pen, Qt::SquareCap));
        painter_.setBrush(Qt::NoBrush);
        // Adding half a pixel moves both ends to pixel centres, and the square cap then adds half
        // the pen width past each end.
        painter_.drawLine(QPointF(a.x + 0.5, a.y + 0.5), end + QPointF(0.5, 0.5));
    }

    void rectangle(Dc& dc, RECT r) override
    {
        if (!ready()) {
            return;
        }
        normalize(r);
        Scope s(*this, dc);
        const Pen_obj* pen = dc.st.pen.get();
        bool has_pen = pen && pen->style != PS_NULL;
        // A pen width below 1 is drawn as 1.
        int w = has_pen ? std::max(1, pen->width) : 0;
        if (!has_pen) {
            // Without a pen, the brush covers one pixel less in width and height.
            fill_rect(dc, dc.st.brush.get(), QRectF(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
            return;
        }
        // With a pen, the brush fills only inside the frame: r from 0 to 10 with w 2 fills from 2
        // to 8.
        fill_rect(
            dc, dc.st.brush.get(), QRectF(r.left + w, r.top + w, r.right - r.left - 2 * w, r.bottom - r.top - 2 * w));
        QPainterPath frame;
        // Odd-even fill makes the frame the outer rectangle minus the inner one, and when the
        // inner one would be empty the frame covers the whole rectangle. The frame is solid in the
        // pen's colour, whatever the pen's dash style.
        frame.setFillRule(Qt::OddEvenFill);
        frame.addRect(QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top));
        if (r.right - r.left > 2 * w && r.bottom - r.top > 2 * w) {
            frame.addRect(QRectF(r.left + w, r.top + w, r.right - r.left - 2 * w, r.bottom - r.top - 2 * w));
        }
        painter_.fillPath(frame, qcolor(dc.pen_color()));
    }

    void ellipse(Dc& dc, RECT r) override
    {
        if (!ready()) {
            return;
        }
        normalize(r);
        Scope s(*this, dc);
        const Pen_obj* pen = dc.st.pen.get();
        QBrush brush;
        bool fills = make_brush(dc, dc.st.brush.get(), brush);
        painter_.setBrush(fills ? brush : QBrush(Qt::NoBrush));
        if (pen && pen->style != PS_NULL) {
            int w = std::max(1, pen->width);
            painter_.setPen(make_pen(dc, *pen, Qt::FlatCap));
            // The rect is inset by half the pen width so the stroke's outer edge meets r. Example:
            // w 4 on 0 to 20 draws a 16-wide ellipse from 2, stroked out to 0 and 20.
            painter_.drawEllipse(QRectF(r.left + w / 2.0, r.top + w / 2.0, r.right - r.left - w, r.bottom - r.top - w));
        } else {
            painter_.setPen(Qt::NoPen);
            // Without a pen, the fill is one pixel smaller in width and height, as in rectangle.
            painter_.drawEllipse(QRectF(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
        }
    }

    void polygon(Dc& dc, const std::vector<POINT>& points) override
    {
        // Fewer than two points draw nothing.
        if (!ready() || points.size() < 2) {
            return;
        }
        Scope s(*this, dc);
        QPolygonF poly;
        for (const POINT& p : points) {
            // The points move to pixel centres, as in line.
            poly << QPointF(p.x + 0.5, p.y + 0.5);
        }
        QBrush brush;
        bool fills = make_brush(dc, dc.st.brush.get(), brush);
        painter_.setBrush(fills ? brush : QBrush(Qt::NoBrush));
        const Pen_obj* pen = dc.st.pen.get();
        if (pen && pen->style != PS_NULL) {
            painter_.setPen(make_pen(dc, *pen, Qt::SquareCap));
        } else {
            painter_.setPen(Qt::NoPen);
        }
        painter_.drawPolygon(poly, dc.st.poly_fill_mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    }

    void fill_region(Dc& dc, const Region& area, const Brush_obj& brush) override
    {
        if (!ready()) {
            return;
        }
        Scope s(*this, dc);
        for (const Region::Band& band : area.bands()) {
            for (const auto& [x0, x1] : band.spans) {
                // Each span goes through fill_rect, so a hatch gets its opaque background as well.
                fill_rect(dc, &brush, QRectF(x0, band.top, x1 - x0, band.bottom - band.top));
            }
        }
    }

    void pat_blt(Dc& dc, RECT r, DWORD rop) override
    {
        if (!ready()) {
            return;
        }
        normalize(r);
        Scope s(*this, dc);
        QRectF box(r.left, r.top, r.right - r.left, r.bottom - r.top);
        // Only these three operations draw, and none of them uses the source or the page.
        if (rop == BLACKNESS) {
            painter_.fillRect(box, Qt::black);
        } else if (rop == WHITENESS) {
            painter_.fillRect(box, Qt::white);
        } else if (rop == PATCOPY) {
            fill_rect(dc, dc.st.brush.get(), box);
        }
        // Operations that read the page itself cannot be done on paper.
    }

    COLORREF set_pixel(Dc& dc, int x, int y, COLORREF color) override
    {
        if (!ready()) {
            return CLR_INVALID;
        }
        Scope s(*this, dc);
        // Returns the colour asked for, since the page cannot be read back to check it.
        painter_.fillRect(QRectF(x, y, 1, 1), qcolor(color));
        return color;
    }

    // Paper cannot be read back, so there is never a pixel to return.
    COLORREF get_pixel(Dc&, int, int) override { return CLR_INVALID; }

    void text(Dc& dc, const Text_run& run) override
    {
        if (!ready() || !run.face) {
            return;
        }
        Scope s(*this, dc);
        // The run's clip rectangle is intersected with the DC's clip that Scope set.
        if (run.clipped) {
            const RECT& c = run.clip_rect;
            painter_.setClipRect(QRect(c.left, c.top, c.right - c.left, c.bottom - c.top), Qt::IntersectClip);
        }
        if (run.fill_background) {
            QPolygonF box;
            // run.box is the outline of the background, which may be turned with the text.
            for (const Pointd& p : run.box) {
                box << QPointF(p.x, p.y);
            }
            QPainterPath path;
            path.addPolygon(box);
            painter_.fillPath(path, qcolor(run.background));
        }
        const Font_metrics& m = run.face->metrics();
        // The text is drawn with a QFont built from the face's family, size and style rather than
        // from its glyph masks, so it stays outline text on the printer.
        QFont font(QString::fromStdString(run.face->family()));
        font.setPixelSize(std::max(1, m.em));
        font.setBold(m.bold);
        font.setItalic(m.italic);
        font.setStyleStrategy(QFont::NoFontMerging);
        painter_.setFont(font);
        painter_.setPen(qcolor(run.color));
        // Angles are in tenths of a degree, and Qt turns clockwise in a y-down space, hence the
        // minus sign: 900 becomes -90 degrees.
        double turn = -(run.angle % 3600) / 10.0;
        for (const Text_run::Glyph& g : run.glyphs) {
            QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&g.code), 1);
            if (turn == 0) {
                // drawText puts the glyph's baseline origin at the point, so g.x and g.y give that
                // origin.
                painter_.drawText(QPointF(g.x, g.y), ch);
                continue;
            }
            painter_.save();
            // Each glyph turns about its own origin, and the painter's transform is put back after
            // it.
            painter_.translate(g.x, g.y);
            painter_.rotate(turn);
            painter_.drawText(QPointF(0, 0), ch);
            painter_.restore();
        }
        // Each decoration is a quadrilateral filled in the text colour.
        for (const auto& quad : run.decorations) {
            QPainterPath path;
            path.addPolygon(QPolygonF{QPointF(quad[0].x, quad[0].y), QPointF(quad[1].x, quad[1].y),
                QPointF(quad[2].x, quad[2].y), QPointF(quad[3].x, quad[3].y)});
            painter_.fillPath(path, qcolor(run.color));
        }
    }

    void blt(Dc& dc, RECT dest, const Blt_source& src, DWORD rop) override
    {
        if (!ready()) {
            return;
        }
        int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
        if (dw <= 0 || dh <= 0) {
            return;
        }
        // The ternary operation's truth table sits in bits 16 to 23 of rop.
        unsigned table = (rop >> 16) & 0xff;
        Scope s(*this, dc);
        QRectF box(dest.left, dest.top, dw, dh);
        // Operations that ignore the source go to pat_blt, which draws only blackness, whiteness
        // and the pattern copy.
        if (!rop_reads_source(table)) {
            pat_blt(dc, dest, rop);
            return;
        }
        if (!src.surface) {
            return;
        }
        int sw = src.rect.right - src.rect.left, sh = src.rect.bottom - src.rect.top;
        if (sw <= 0 || sh <= 0) {
            return;
        }
        // Paper takes the source's picture as it is: the operations that
        // combine it with the page or a pattern draw it as a copy.
        QImage image(sw, sh, QImage::Format_RGB32);
        for (int y = 0; y < sh; ++y) {
            int sy = src.rect.top + y;
            auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
            for (int x = 0; x < sw; ++x) {
                int sx = src.rect.left + x;
                // Source pixels outside the surface read as white.
                std::uint32_t p = 0xffffff;
                if (sx >= 0 && sy >= 0 && sx < src.surface->width && sy < src.surface->height) {
                    p = src.surface->pixels[static_cast<std::size_t>(sy) * src.surface->width + sx] & 0xffffff;
                }
                if (src.mono) {
                    // A monochrome source maps 0 to the text colour and anything else to the
                    // background colour.
                    p = colorref_to_rgb(p == 0 ? dc.st.text_color : dc.st.bk_color);
                }
                out[x] = 0xff000000u | p;
            }
        }
        if (src.mirror_x || src.mirror_y) {
            image = image.mirrored(src.mirror_x, src.mirror_y);
        }
        // drawImage stretches the picture to fill dest, so a 10x10 source drawn into a 20x20
        // destination is doubled.
        painter_.drawImage(box, image);
    }

private:
    // Saves the painter's state and clips to the DC's clip region.
    struct Scope {
        Scope(Qt_printer_device& d, Dc& dc) : p(d.painter_)
        {
            p.save();
            if (dc.st.clip) {
                p.setClipRegion(qregion(dc.clip_region()));
            }
        }
        // Restoring undoes the clip and any pen, brush, font or transform set during the call.
        ~Scope() { p.restore(); }
        QPainter& p;
    };

    // Swaps red and blue: COLORREF 0x000000FF, which is red, becomes the QRgb 0x00FF0000.
    static std::uint32_t colorref_to_rgb(COLORREF c) { return ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff); }

    static void normalize(RECT& r)
    {
        // A rectangle given right to left or bottom to top draws the same as its normal form.
        if (r.left > r.right) {
            std::swap(r.left, r.right);
        }
        if (r.top > r.bottom) {
            std::swap(r.top, r.bottom);
        }
    }

    bool ready() const { return painter_.isActive(); }

    // Screen pixels (96 per inch) to device pixels, for hatches and dashes.
    double screen_scale() const { return geometry().dpi / 96.0; }

    // Dash lengths are screen pixels scaled to device pixels, and Qt counts dashes in pen widths,
    // hence the division by w. PS_DASH at 600 dpi with width 1 gives a dash of 18 * 6.25 = 112.5
    // pixels.
    QPen make_pen(Dc& dc, const Pen_obj& pen, Qt::PenCapStyle cap) const
    {
        int w = std::max(1, pen.width);
        QPen p(qcolor(dc.pen_color()));
        p.setWidthF(w);
        p.setCapStyle(cap);
        p.setJoinStyle(Qt::MiterJoin);
        QList<qreal> dashes;
        switch (pen.style & PS_STYLE_MASK) {
        case PS_DASH:
            dashes = {18, 6};
            break;
        case PS_DOT:
            dashes = {3, 3};
            break;
        case PS_DASHDOT:
            dashes = {9, 6, 3, 6};
            break;
        case PS_DASHDOTDOT:
            dashes = {9, 3, 3, 3, 3, 3};
            break;
        default:
            break;
        }
        if (!dashes.isEmpty()) {
            for (qreal& d : dashes) {
                d = d * screen_scale() / w;
            }
            // Flat caps keep the dashes at their length, whereas a square cap would add half a
            // width at each end and shrink the gaps.
            p.setCapStyle(Qt::FlatCap);
            p.setDashPattern(dashes);
        }
        return p;
    }

    // The brush as Qt draws it; false for no fill.
    bool make_brush(Dc& dc, const Brush_obj* b, QBrush& out) const
    {
        if (!b || b->style == BS_NULL) {
            return false;
        }
        // A DC brush takes the DC's own brush colour instead of the colour it stores.
        QColor color = qcolor((b->dc_brush ? dc.st.dc_brush_color : b->color) & 0xffffff);
        if (b->style == BS_SOLID) {
            out = QBrush(color);
            return true;
        }
        // Hatches and patterns are scaled like dashes, so their spacing on paper matches the
        // screen's.
        QTransform scale = QTransform::fromScale(screen_scale(), screen_scale());
        if (b->style == BS_HATCHED) {
            // A hatch style not listed below is drawn horizontal.
            Qt::BrushStyle style = Qt::HorPattern;
            switch (b->hatch) {
            case HS_VERTICAL:
                style = Qt::VerPattern;
                break;
            case HS_FDIAGONAL:
                style = Qt::FDiagPattern;
                break;
            case HS_BDIAGONAL:
                style = Qt::BDiagPattern;
                break;
            case HS_CROSS:
                style = Qt::CrossPattern;
                break;
            case HS_DIAGCROSS:
                style = Qt::DiagCrossPattern;
                break;
            default:
                break;
            }
            out = QBrush(color, style);
            out.setTransform(scale);
            return true;
        }
        // Any other style is an 8x8 pattern, stored row by row.
        QImage tile(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                std::uint32_t p = b->pattern[static_cast<std::size_t>(y * 8 + x)] & 0xffffff;
                if (b->pattern_mono) {
                    p = colorref_to_rgb(p == 0 ? dc.st.text_color : dc.st.bk_color);
                }
                tile.setPixel(x, y, 0xff000000u | p);
            }
        }
        out = QBrush(tile);
        out.setTransform(scale);
        return true;
    }

    void fill_rect(Dc& dc, const Brush_obj* b, const QRectF& r)
    {
        // An inset can leave r empty, and then nothing is drawn.
        if (r.width() <= 0 || r.height() <= 0) {
            return;
        }
        QBrush brush;
        // make_brush rejects a null brush before b is read below.
        if (!make_brush(dc, b, brush)) {
            return;
        }
        // A hatch's gaps take the background colour when the DC is opaque.
        if (b->style == BS_HATCHED && dc.st.bk_mode == OPAQUE) {
            painter_.fillRect(r, qcolor(dc.st.bk_color));
        }
        painter_.fillRect(r, brush);
    }

    // The printer the painter draws on. It is declared before painter_, so it is destroyed after
    // it.
    std::unique_ptr<QPrinter> printer_;
    // Active exactly while a document is open, which is what ready tests.
    QPainter painter_;
    bool pdf_;
    // The file being written, until it takes the named file's place.
    std::unique_ptr<Replaced_file> file_;
};

}  // namespace

// Lists the system's printers with names in code page 932. The Qt name is kept in UTF-8 in
// system_name so the printer can be found again.
std::vector<Printer_entry> qt_system_printers()
{
    ensure_qt_app(qt_platform_name());
    std::vector<Printer_entry> list;
    QString default_name = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        Printer_entry e;
        // A name that code page 932 cannot hold cannot be shown or asked for.
        if (!utf8_to_cp932(info.printerName().toStdString(), e.name)) {
            continue;
        }
        // The port shows the location, or the description when there is no location; text that is
        // not valid code page 932 leaves it empty.
        QString where = info.location().isEmpty() ? info.description() : info.location();
        if (!utf8_to_cp932(where.toStdString(), e.port)) {
            e.port.clear();
        }
        e.is_default = info.printerName() == default_name;
        e.kind = Printer_entry::Kind::system;
        e.system_name = info.printerName().toStdString();
        QSizeF mm = info.defaultPageSize().size(QPageSize::Millimeter);
        e.paper.size = paper_code_of(mm.width(), mm.height());
        // When paper_code_of gives DMPAPER_USER, the size is kept in tenths of a millimetre, so
        // 100 x 148 mm becomes 1000 x 1480.
        if (e.paper.size == DMPAPER_USER) {
            e.paper.width = static_cast<short>(std::lround(mm.width() * 10));
            e.paper.length = static_cast<short>(std::lround(mm.height() * 10));
        }
        list.push_back(std::move(e));
    }
    return list;
}

// Builds the device for a printer entry and paper. It returns null when the system printer is gone
// or the page leaves nothing to draw on.
std::unique_ptr<Printer_device> make_qt_printer_device(const Printer_entry& printer, const Paper& paper)
{
    ensure_qt_app(qt_platform_name());
    std::unique_ptr<QPrinter> p;
    bool pdf = printer.kind == Printer_entry::Kind::pdf;
    if (pdf) {
        // The PDF printer writes at pdf_dpi whatever the screen's resolution.
        p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setResolution(pdf_dpi);
    } else {
        QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer.system_name));
        if (info.isNull()) {
            return nullptr;
        }
        p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    QPageLayout::Orientation o
        = paper.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
    p->setPageSize(page_size_of(paper));
    p->setPageOrientation(o);
    if (pdf) {
        // The margins come from the portrait sheet, and pdf_margins swaps them itself for
        // landscape. System printers keep their own margins.
        p->setPageMargins(pdf_margins(paper, page_size_of(paper)), QPageLayout::Point);
    }
    int dpi = p->resolution();
    QPageLayout layout = p->pageLayout();
    // Both rectangles are in device pixels at the printer's resolution: paint is the printable
    // area, and its top left gives the offset from the sheet's corner.
    QRect paint = layout.paintRectPixels(dpi);
    QRect full = layout.fullRectPixels(dpi);
    Page_geometry g;
    g.dpi = dpi;
    g.physical_width = full.width();
    g.physical_height = full.height();
    g.offset_x = paint.left();
    g.offset_y = paint.top();
    g.width = paint.width();
    g.height = paint.height();
    if (g.width <= 0 || g.height <= 0) {
        return nullptr;
    }
    return std::make_unique<Qt_printer_device>(std::move(p), g, pdf);
}

}  // namespace w32i
