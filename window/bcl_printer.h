#pragma once
// The one surface on which the tables draw their pages, on paper and in the
// print preview. It lists the installed printers and runs a printer's
// document and pages; in preview mode (its first state) every drawing call
// goes, scaled to 2/5 and shifted by the paper's margins, onto a canvas
// bound to the preview window. Preview pages are measured in 1/360 inch (a
// point is 5 units, 144 canvas pixels an inch); printing pages in the
// printer's device pixels. Text is CP932.
#include <memory>
#include <vector>

#include "foundation/bcl_str.h"
#include "platform/w32.h"
#include "window/bcl_canvas.h"
#include "window/bcl_font.h"
#include "window/gdi_drawing.h"

class Bcl_wnd;
class Bcl_bmp;

// An installed printer.
struct Prn_info {
    Bcl_str name;
    Bcl_str port;
};

class Bcl_printer {
public:
    // Paper kinds, which are also the print dialog's paper codes.
    enum {
        a4_portrait = 0,
        a4_landscape = 1,
        b5_portrait = 2,
        b5_landscape = 3
    };

    Bcl_printer();
    // A copy is taken in preview mode only; its canvas is not bound.
    Bcl_printer(const Bcl_printer& other) = default;
    Bcl_printer& operator=(const Bcl_printer& other) = default;
    // Leaves a printer DC alone: close deletes it.
    ~Bcl_printer() = default;

    int get_printer_count() const { return static_cast<int>(printers_.size()); }
    Bcl_str get_printer_name(int index) const { return printers_[static_cast<std::size_t>(index)].name; }
    Bcl_str get_printer_port(int index) const { return printers_[static_cast<std::size_t>(index)].port; }
    // The system's default printer; empty when there is none.
    Bcl_str get_default_printer(Bcl_wnd& owner) const;

    void set_paper(int kind);
    int get_paper() const { return paper_; }
    int get_page_width() const { return page_width_; }
    int get_page_height() const { return page_height_; }
    void set_doc_name(const Bcl_str& name) { doc_name_ = name; }
    bool is_preview() const { return preview_; }

    // Printing mode on the listed printer with the paper set before; false,
    // staying in preview mode, when the printer cannot be set up.
    bool open(int index);
    // Back to preview mode with the paper's preview page.
    void close();
    // The document and its first page; false when it could not start (a
    // PDF file not named, a printer that refuses).
    bool start_doc();
    // The next page: a cleared canvas in preview mode; on paper the page
    // ends and another starts. False when the printer refuses.
    bool new_page();
    // Ends the last page and the document; false when the printer says the
    // document was not completed.
    bool end_doc();
    // Gives up the document started.
    void abort_doc();
    // The file the last document started was to be written into (the PDF
    // printer's, asked at start_doc); empty for paper, or with no printer open.
    Bcl_str get_print_file() const;

    // The preview canvas for one page, bound to `window` and cleared.
    void start_preview(Bcl_wnd& window);
    // Paints the margins white, covering what was drawn beyond the page.
    void clear_margins();
    // The whole preview page as a new bitmap.
    std::unique_ptr<Bcl_bmp> preview_bitmap();

    void set_pen_color(COLORREF color);
    void set_text_color(COLORREF color);
    // 0 none, 1 solid, 2-7 hatches, as the canvas; in the pen colour.
    void set_brush_kind(int kind);
    void set_pixel(int x, int y);
    // Both end points are drawn.
    void line(int x1, int y1, int x2, int y2);
    void circle(int cx, int cy, int r);
    // width 0: to the page's right edge.
    void draw_text(int x, int y, const Bcl_str& text, int width, UINT format);
    void draw_vertical_text(int x, int y, const Bcl_str& text, int count, UINT format);
    void set_font(const Bcl_font& font);
    void set_font_style(int weight, int italic, int underline, int strike_out);
    // The page units of `points` points.
    int points_to_units(int points) const;

    // The preview page's margins in units (0 before start_preview).
    int get_top_margin() const { return top_; }
    int get_left_margin() const { return left_; }

private:
    void load_printers();

    HDC dc_ = nullptr;
    // What the printer draws with on paper; the preview's canvas has its own.
    Gdi_drawing drawing_;
    int paper_ = a4_portrait;
    Bcl_str doc_name_;
    std::vector<Prn_info> printers_;
    Bcl_canvas canvas_;
    int page_width_ = 2892;
    int page_height_ = 4125;
    int top_ = 0;
    int bottom_ = 0;
    int left_ = 0;
    int right_ = 0;
    bool preview_ = true;
};
