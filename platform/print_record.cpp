// The tests' printers: stand-ins for the system's printers whose device
// records what is drawn on each page instead of printing it.
#include <algorithm>
#include <cmath>

#include "foundation/cp932.h"
#include "platform/gdi_dc.h"
#include "platform/gdi_font.h"
#include "platform/internal/print.h"
#include "platform/testing.h"

namespace w32i {

namespace {

// Test printers whose device records every drawn shape, fill, pixel, text run and bitmap as an
// item on the current page of a job in a shared list, which tests read through print_jobs.
// set_printers fills the printer list and turns the test printers on; test_printers lists them as
// recorder entries, and make_recording_device builds a device for one with a page geometry at this
// margin. On a device, begin_doc appends a job with one empty page, next_page adds pages and
// end_doc marks the job ended; a device destroyed before end_doc marks its job aborted.
constexpr double recorder_margin_mm = 6.35;  // a quarter inch

// Set by reset_print_for_tests and set_printers; nothing here clears it again.
bool active = false;
std::vector<w32test::Test_printer> printers;
std::vector<w32test::Print_job> jobs;

// A missing or BS_NULL brush gives CLR_INVALID, meaning no fill. A DC brush takes the DC's current
// brush color; either color is kept to its low 24 bits.
COLORREF solid_of(Dc& dc, const Brush_obj* b)
{
    if (!b || b->style == BS_NULL) {
        return CLR_INVALID;
    }
    return (b->dc_brush ? dc.st.dc_brush_color : b->color) & 0xffffff;
}

// Swaps the edges so that left <= right and top <= bottom, e.g. {10, 5, 2, 8} becomes {2, 5, 10,
// 8}.
RECT ordered(RECT r)
{
    if (r.left > r.right) {
        std::swap(r.left, r.right);
    }
    if (r.top > r.bottom) {
        std::swap(r.top, r.bottom);
    }
    return r;
}

class Recording_device final : public Printer_device {
public:
    Recording_device(const Printer_entry& printer, const Paper& paper, const Page_geometry& g)
        : Printer_device(g), printer_(printer.name), paper_(paper), refuses_(printer.refuses_documents)
    {}

    ~Recording_device() override
    {
        if (job_ && !job().ended) {
            job().aborted = true;
        }
    }

    // A refusing printer returns false and records no job. The first page is made here, so drawing
    // right after begin_doc lands on page one.
    bool begin_doc(const std::string& doc_name, const std::string& output) override
    {
        if (refuses_) {
            return false;
        }
        w32test::Print_job j;
        j.printer = printer_;
        j.doc_name = doc_name;
        j.output = output;
        j.paper = paper_.size;
        j.orientation = paper_.orientation;
        j.dpi = geometry().dpi;
        j.width = geometry().width;
        j.height = geometry().height;
        j.pages.emplace_back();
        jobs.push_back(std::move(j));
        // Stored as an index into jobs rather than a reference, which later push_backs of other
        // devices' jobs would invalidate.
        job_ = jobs.size();
        return true;
    }

    bool next_page() override
    {
        if (!job_) {
            return false;
        }
        // A job thus has one page more than the calls to next_page.
        job().pages.emplace_back();
        return true;
    }

    bool end_doc() override
    {
        if (!job_) {
            return false;
        }
        job().ended = true;
        return true;
    }

    void abort_doc() override
    {
        if (job_) {
            job().aborted = true;
        }
    }

    void line(Dc& dc, POINT a, POINT b) override
    {
        const Pen_obj* pen = dc.st.pen.get();
        if (!pen || pen->style == PS_NULL) {
            return;
        }
        // The two points are kept in drawing order, not ordered, so the line's direction is
        // recorded.
        w32test::Printed_item i = item(w32test::Printed_item::Kind::line, RECT{a.x, a.y, b.x, b.y});
        i.color = dc.pen_color();
        add(std::move(i));
    }

    void rectangle(Dc& dc, RECT r) override { shape(dc, w32test::Printed_item::Kind::rectangle, r); }
    void ellipse(Dc& dc, RECT r) override { shape(dc, w32test::Printed_item::Kind::ellipse, r); }

    void polygon(Dc& dc, const std::vector<POINT>& points) override
    {
        // The points carry the shape; the rectangle stays empty.
        w32test::Printed_item i = item(w32test::Printed_item::Kind::polygon, RECT{0, 0, 0, 0});
        i.points = points;
        i.color = dc.pen_color();
        i.fill = solid_of(dc, dc.st.brush.get());
        add(std::move(i));
    }

    void fill_region(Dc& dc, const Region& area, const Brush_obj& brush) override
    {
        // One fill item per span of each band, so a region of two bands with two spans each
        // records four items.
        for (const Region::Band& band : area.bands()) {
            for (const auto& [x0, x1] : band.spans) {
                w32test::Printed_item i = item(w32test::Printed_item::Kind::fill, RECT{x0, band.top, x1, band.bottom});
                i.fill = solid_of(dc, &brush);
                add(std::move(i));
            }
        }
    }

    void pat_blt(Dc& dc, RECT r, DWORD rop) override
    {
        w32test::Printed_item i = item(w32test::Printed_item::Kind::fill, ordered(r));
        // Any other raster operation is recorded with the selected brush's color.
        i.fill = rop == BLACKNESS ? RGB(0, 0, 0)
            : rop == WHITENESS    ? RGB(255, 255, 255)
                                  : solid_of(dc, dc.st.brush.get());
        add(std::move(i));
    }

    COLORREF set_pixel(Dc&, int x, int y, COLORREF color) override
    {
        w32test::Printed_item i = item(w32test::Printed_item::Kind::pixel, RECT{x, y, x + 1, y + 1});
        i.color = color;
        add(std::move(i));
        return color;
    }

    COLORREF get_pixel(Dc&, int, int) override { return CLR_INVALID; }

    // The box runs from the first glyph's origin to the last glyph's origin plus its advance, its
    // top one ascent above the baseline. With first.x 10.4, first.y 50.6 and an ascent of 12, left
    // is 10 and top is 39.
    void text(Dc& dc, const Text_run& run) override
    {
        if (run.glyphs.empty() || !run.face) {
            return;
        }
        const Font_metrics& m = run.face->metrics();
        std::string utf8;
        for (const Text_run::Glyph& g : run.glyphs) {
            append_utf8(utf8, g.code);
        }
        const Text_run::Glyph& first = run.glyphs.front();
        const Text_run::Glyph& last = run.glyphs.back();
        int left = static_cast<int>(std::lround(first.x));
        int top = static_cast<int>(std::lround(first.y)) - m.ascent;
        int right = static_cast<int>(std::lround(last.x)) + run.face->advance(last.code, last.code > 0x7f);
        w32test::Printed_item i = item(w32test::Printed_item::Kind::text, RECT{left, top, right, top + m.height});
        // Text that does not convert to CP932 is kept as UTF-8.
        if (!utf8_to_cp932(utf8, i.text)) {
            i.text = utf8;
        }
        i.color = run.color;
        i.font_height = m.em;
        i.weight = dc.st.font ? dc.st.font->lf.lfWeight : FW_NORMAL;
        i.underline = dc.st.font && dc.st.font->lf.lfUnderline;
        add(std::move(i));
    }

    void blt(Dc&, RECT dest, const Blt_source&, DWORD) override
    {
        add(item(w32test::Printed_item::Kind::bitmap, ordered(dest)));
    }

private:
    // Encodes one code point in one to four bytes by its range; U+3042 becomes E3 81 82.
    static void append_utf8(std::string& out, std::uint32_t c)
    {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }

    static w32test::Printed_item item(w32test::Printed_item::Kind kind, RECT r)
    {
        w32test::Printed_item i;
        i.kind = kind;
        i.rect = r;
        return i;
    }

    void shape(Dc& dc, w32test::Printed_item::Kind kind, RECT r)
    {
        w32test::Printed_item i = item(kind, ordered(r));
        const Pen_obj* pen = dc.st.pen.get();
        // A missing or PS_NULL pen records CLR_INVALID as the outline color.
        i.color = pen && pen->style != PS_NULL ? dc.pen_color() : CLR_INVALID;
        i.fill = solid_of(dc, dc.st.brush.get());
        add(std::move(i));
    }

    // Only valid while job_ is nonzero.
    w32test::Print_job& job() { return jobs[job_ - 1]; }

    // Drawing outside a document is lost, as on paper.
    void add(w32test::Printed_item i)
    {
        // Items drawn with no job, outside a document or before any page are dropped.
        if (job_ && in_doc && !job().pages.empty()) {
            job().pages.back().items.push_back(std::move(i));
        }
    }

    std::string printer_;
    Paper paper_;
    bool refuses_;
    std::size_t job_ = 0;  // 1 + the index of its job
};

}  // namespace

bool test_printers_active()
{
    return active;
}

// Every test printer is listed as a recorder, with its own dpi and refusal flag.
std::vector<Printer_entry> test_printers()
{
    std::vector<Printer_entry> list;
    for (const w32test::Test_printer& t : printers) {
        Printer_entry e;
        e.name = t.name;
        e.port = t.port;
        e.is_default = t.is_default;
        e.kind = Printer_entry::Kind::recorder;
        e.dpi = t.dpi;
        e.refuses_documents = t.refuses_documents;
        list.push_back(std::move(e));
    }
    return list;
}

std::unique_ptr<Printer_device> make_recording_device(const Printer_entry& printer, const Paper& paper)
{
    return std::make_unique<Recording_device>(printer, paper, page_geometry(paper, printer.dpi, recorder_margin_mm));
}

// Turns the test printers on with an empty list and forgets all recorded jobs.
void reset_print_for_tests()
{
    active = true;
    printers.clear();
    jobs.clear();
}

}  // namespace w32i

namespace w32test {

// Replaces the list but keeps the jobs recorded so far.
void set_printers(const std::vector<Test_printer>& list)
{
    w32i::active = true;
    w32i::printers = list;
}

// The PDF printer is taken to be the last entry; the list must not be empty.
std::string pdf_printer_name()
{
    std::vector<w32i::Printer_entry> list = w32i::printer_entries();
    return list.back().name;
}

const std::vector<Print_job>& print_jobs()
{
    return w32i::jobs;
}

// The page's text items in the order they were drawn.
std::vector<std::string> Printed_page::texts() const
{
    std::vector<std::string> out;
    for (const Printed_item& i : items) {
        if (i.kind == Printed_item::Kind::text) {
            out.push_back(i.text);
        }
    }
    return out;
}

// The first text item equal to the whole of text, or nullptr when there is none.
const Printed_item* Printed_page::find_text(const std::string& text) const
{
    for (const Printed_item& i : items) {
        if (i.kind == Printed_item::Kind::text && i.text == text) {
            return &i;
        }
    }
    return nullptr;
}

}  // namespace w32test
