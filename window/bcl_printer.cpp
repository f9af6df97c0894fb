/*
 * Draws table pages on a printer or, scaled, on a preview canvas, choosing per call by preview_.
 * open sets up a printer DC for the paper kind and enters printing mode; start_doc, new_page and
 * end_doc or abort_doc frame the pages, and close deletes the DC and returns to preview. In
 * preview, start_preview sizes the canvas from the paper's row, each point p is drawn at (p +
 * margin) * 2 / 5, and clear_margins whites out overdraw before preview_bitmap copies the page.
 */
#include "window/bcl_printer.h"

#include <algorithm>
#include <memory>

#include "window/bcl_bmp.h"
#include "window/bcl_wnd.h"

namespace {

struct Paper_row {
    int width;
    int height;
    int top;
    int bottom;
    int left;
    int right;
};

// The preview page and its margins of each paper kind, in 1/360 inch.
constexpr Paper_row paper_rows[] = {
    {2892, 4125, 24, 24, 17, 16},
    {4125, 2892, 17, 16, 24, 24},
    {2496, 3559, 26, 26, 20, 19},
    {3559, 2496, 20, 19, 26, 26},
};

bool known_kind(int kind)
{
    // The four kinds of the enum, in the order of the rows of paper_rows; any other kind gets no
    // preview size or margins.
    return kind >= 0 && kind < 4;
}

}  // namespace

Bcl_printer::Bcl_printer()
{
    load_printers();
}

void Bcl_printer::load_printers()
{
    DWORD needed = 0, returned = 0;
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    // The first call, with no buffer, only reports the bytes needed; level 5 records carry each
    // printer's name and port.
    EnumPrintersA(flags, nullptr, 5, nullptr, 0, &needed, &returned);
    if (needed == 0) {
        return;
    }
    // new[] gives the records the alignment their pointers need.
    std::unique_ptr<BYTE[]> buffer(new BYTE[needed]);
    if (!EnumPrintersA(flags, nullptr, 5, buffer.get(), needed, &needed, &returned)) {
        return;
    }
    const auto* info = reinterpret_cast<const PRINTER_INFO_5A*>(buffer.get());
    for (DWORD i = 0; i < returned; ++i) {
        printers_.push_back(Prn_info{info[i].pPrinterName, info[i].pPortName});
    }
}

Bcl_str Bcl_printer::get_default_printer(Bcl_wnd& owner) const
{
    PAGESETUPDLGA setup{};
    setup.lStructSize = sizeof setup;
    setup.hwndOwner = owner.get_hwnd();
    // PSD_RETURNDEFAULT makes PageSetupDlgA fill in the default printer without showing the
    // dialog.
    setup.Flags = PSD_RETURNDEFAULT;
    PageSetupDlgA(&setup);
    Bcl_str name;
    if (setup.hDevNames) {
        const auto* names = static_cast<const DEVNAMES*>(GlobalLock(setup.hDevNames));
        name = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
        GlobalUnlock(setup.hDevNames);
        GlobalFree(setup.hDevNames);
    }
    if (setup.hDevMode) {
        GlobalFree(setup.hDevMode);
    }
    return name;
}

void Bcl_printer::set_paper(int kind)
{
    paper_ = kind;
    // In printing mode the page size comes from the device and is kept; the stored kind is applied
    // by close once preview is back.
    if (preview_ && known_kind(kind)) {
        page_width_ = paper_rows[kind].width;
        page_height_ = paper_rows[kind].height;
    }
}

bool Bcl_printer::open(int index)
{
    if (index < 0 || index >= get_printer_count()) {
        return false;
    }
    Bcl_str name = get_printer_name(index);
    LPSTR device = const_cast<LPSTR>(name.data());
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!OpenPrinterA(device, &printer, &defaults)) {
        return false;
    }
    // With no buffers and mode 0 the call returns the DEVMODE size the driver needs, or a negative
    // value on failure, which the size check also rejects.
    LONG size = DocumentPropertiesA(nullptr, printer, device, nullptr, nullptr, 0);
    if (size < static_cast<LONG>(sizeof(DEVMODEA))) {
        ClosePrinter(printer);
        return false;
    }
    std::unique_ptr<BYTE[]> buffer(new BYTE[static_cast<std::size_t>(size)]());
    auto* mode = reinterpret_cast<DEVMODEA*>(buffer.get());
    bool ok = DocumentPropertiesA(nullptr, printer, device, mode, nullptr, DM_OUT_BUFFER) == IDOK;
    if (ok) {
        // Only paper size and orientation are marked changed, and the next call merges them into
        // the driver's settings; b5_landscape gives DMPAPER_B5 with DMORIENT_LANDSCAPE.
        mode->dmFields = DM_PAPERSIZE | DM_ORIENTATION;
        mode->dmPaperSize = (paper_ == a4_portrait || paper_ == a4_landscape) ? DMPAPER_A4 : DMPAPER_B5;
        mode->dmOrientation = (paper_ == a4_portrait || paper_ == b5_portrait) ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
        ok = DocumentPropertiesA(nullptr, printer, device, mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK;
    }
    HDC dc = ok ? CreateDCA(nullptr, device, nullptr, mode) : nullptr;
    ClosePrinter(printer);
    if (!dc) {
        return false;
    }
    dc_ = dc;
    page_width_ = GetDeviceCaps(dc_, HORZRES);
    page_height_ = GetDeviceCaps(dc_, VERTRES);
    preview_ = false;
    // On any failure above, dc_ and preview_ keep their old values.
    return true;
}

void Bcl_printer::close()
{
    if (dc_) {
        DeleteDC(dc_);
        dc_ = nullptr;
    }
    // Set before set_paper, which sizes the page only in preview mode; in the other order the
    // printer's pixel size would remain.
    preview_ = true;
    set_paper(paper_);
}

bool Bcl_printer::start_doc()
{
    drawing_.reset(Bcl_font());
    if (!dc_) {
        return false;
    }
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = doc_name_.data();
    // StartDocA returns a job number above zero on success; a refused first page aborts the
    // document rather than leaving it open.
    if (StartDocA(dc_, &info) <= 0) {
        return false;
    }
    if (StartPage(dc_) <= 0) {
        AbortDoc(dc_);
        return false;
    }
    return true;
}

bool Bcl_printer::new_page()
{
    if (preview_) {
        canvas_.clear();
        return true;
    }
    return EndPage(dc_) > 0 && StartPage(dc_) > 0;
}

bool Bcl_printer::end_doc()
{
    if (!dc_) {
        return false;
    }
    bool ok = EndPage(dc_) > 0;
    // EndDoc runs even after a failed EndPage, so the document is always ended; true needs both.
    return EndDoc(dc_) > 0 && ok;
}

void Bcl_printer::abort_doc()
{
    if (dc_) {
        AbortDoc(dc_);
    }
}

Bcl_str Bcl_printer::get_print_file() const
{
    if (!dc_) {
        return Bcl_str();
    }
    // The first call asks only the length; the buffer holds one more char for the terminating
    // zero.
    int length = GetPrintFileA(dc_, nullptr, 0);
    if (length <= 0) {
        return Bcl_str();
    }
    std::vector<char> name(static_cast<std::size_t>(length) + 1);
    GetPrintFileA(dc_, name.data(), length + 1);
    return Bcl_str(name.data());
}

void Bcl_printer::start_preview(Bcl_wnd& window)
{
    if (known_kind(paper_)) {
        const Paper_row& row = paper_rows[paper_];
        top_ = row.top;
        bottom_ = row.bottom;
        left_ = row.left;
        right_ = row.right;
    }
    drawing_.reset(Bcl_font());
    canvas_.set_pen_color(0);
    // Example: A4 portrait gives (2892 + 17 + 16) * 2 / 5 = 1170 by (4125 + 24 + 24) * 2 / 5 =
    // 1669 canvas pixels.
    canvas_.create(&window, (page_width_ + left_ + right_) * 2 / 5, (page_height_ + top_ + bottom_) * 2 / 5);
    canvas_.set_brush_kind(0);
    canvas_.set_background_color(RGB(255, 255, 255));
    canvas_.set_font(drawing_.get_font());
    canvas_.clear();
    preview_ = true;
}

void Bcl_printer::clear_margins()
{
    int wp = canvas_.get_width(), hp = canvas_.get_height();
    canvas_.set_pen_color(RGB(255, 255, 255));
    canvas_.set_brush_kind(1);
    // Solid white bands at the top, left, bottom and right; for A4 portrait the top band covers
    // rows 0 to 8, as 24 * 2 / 5 = 9.
    canvas_.rectangle(0, 0, wp - 1, top_ * 2 / 5 - 1);
    canvas_.rectangle(0, 0, left_ * 2 / 5 - 1, hp - 1);
    canvas_.rectangle(0, (page_height_ + top_) * 2 / 5, wp - 1, (page_height_ + top_ + bottom_) * 2 / 5 - 1);
    canvas_.rectangle((page_width_ + left_) * 2 / 5, 0, (page_width_ + left_ + right_) * 2 / 5 - 1, hp - 1);
    // drawing_ holds the last pen colour set in either mode, so the preview pen is restored; the
    // brush stays solid.
    canvas_.set_pen_color(drawing_.get_pen_color());
}

std::unique_ptr<Bcl_bmp> Bcl_printer::preview_bitmap()
{
    return canvas_.copy_to_bitmap(0, 0, canvas_.get_width(), canvas_.get_height());
}

void Bcl_printer::set_pen_color(COLORREF color)
{
    drawing_.set_pen_color(color);
    if (preview_) {
        canvas_.set_pen_color(color);
    }
}

void Bcl_printer::set_text_color(COLORREF color)
{
    if (preview_) {
        canvas_.set_text_color(color);
    } else {
        drawing_.set_text_color(color);
    }
}

void Bcl_printer::set_brush_kind(int kind)
{
    if (preview_) {
        canvas_.set_brush_kind(kind);
    } else {
        drawing_.set_fill_kind(kind);
    }
}

void Bcl_printer::set_pixel(int x, int y)
{
    if (preview_) {
        canvas_.set_pixel((x + left_) * 2 / 5, (y + top_) * 2 / 5);
    } else if (dc_) {
        drawing_.set_pixel(dc_, x, y);
    }
}

void Bcl_printer::line(int x1, int y1, int x2, int y2)
{
    if (preview_) {
        canvas_.line((x1 + left_) * 2 / 5, (y1 + top_) * 2 / 5, (x2 + left_) * 2 / 5, (y2 + top_) * 2 / 5);
        return;
    }
    if (!dc_) {
        return;
    }
    drawing_.line_to(dc_, x1, y1, x2, y2);
    // LineTo leaves the end point out.
    set_pixel(x2, y2);
}

void Bcl_printer::circle(int cx, int cy, int r)
{
    if (preview_) {
        canvas_.circle((cx + left_) * 2 / 5, (cy + top_) * 2 / 5, r * 2 / 5);
        return;
    }
    if (!dc_) {
        return;
    }
    drawing_.ellipse(dc_, cx - r, cy - r, cx + r, cy + r);
}

void Bcl_printer::draw_text(int x, int y, const Bcl_str& text, int width, UINT format)
{
    if (preview_) {
        // A box narrower than a pixel stays one: a width of 0 has no box.
        int box = width > 0 ? std::max(width * 2 / 5, 1) : width * 2 / 5;
        // Example: width 2 gives 4 / 5 = 0, raised to 1; width 0 stays 0.
        canvas_.draw_text((x + left_) * 2 / 5, (y + top_) * 2 / 5, text, box, format);
        return;
    }
    if (!dc_) {
        return;
    }
    drawing_.draw_text(dc_, RECT{x, y, page_width_, page_height_}, text, width, format);
}

void Bcl_printer::draw_vertical_text(int x, int y, const Bcl_str& text, int count, UINT format)
{
    if (preview_) {
        canvas_.draw_vertical_text((x + left_) * 2 / 5, (y + top_) * 2 / 5, text, count, format);
        return;
    }
    // On paper drawing_ lays out the characters and calls back into draw_text with width 0 and
    // into line, both taking their printing branches.
    drawing_.draw_vertical_text(
        x, y, text, count, [&](int px, int py, const Bcl_str& ch) { draw_text(px, py, ch, 0, format); },
        [&](int x1, int y1, int x2, int y2) { line(x1, y1, x2, y2); });
}

void Bcl_printer::set_font(const Bcl_font& font)
{
    drawing_.set_font(font);
    if (preview_) {
        // Example: a height of 50 becomes 20 on the canvas; a scaled height of 0 or less becomes
        // 1.
        Bcl_font small = font;
        int h = font.get_height() * 2 / 5;
        small.set_height(h > 0 ? h : 1);
        canvas_.set_font(small);
    }
}

void Bcl_printer::set_font_style(int weight, int italic, int underline, int strike_out)
{
    drawing_.get_font().set_style(weight, italic, underline, strike_out);
    if (preview_) {
        canvas_.set_font_style(weight, italic, underline, strike_out);
    }
}

int Bcl_printer::points_to_units(int points) const
{
    if (preview_) {
        return points * 5;
    }
    // MulDiv rounds: 10 points at 600 pixels an inch give 83; with no DC the preview's 5 units a
    // point is used.
    return dc_ ? MulDiv(points, GetDeviceCaps(dc_, LOGPIXELSY), 72) : points * 5;
}
