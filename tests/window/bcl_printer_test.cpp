// The printer surface: its printer list and paper, a document on a
// recording printer, and the preview page on the canvas.
#include <memory>

#include "tests/window/canvas_fixture.h"
#include "window/bcl_bmp.h"
#include "window/bcl_font.h"
#include "window/bcl_printer.h"

namespace {

class Printer_test : public Canvas_test {
protected:
    void SetUp() override
    {
        Canvas_test::SetUp();
        w32test::set_printers({{"事務所", "USB001", false, 300}, {"Laser", "lpt:", true, 300}});
    }
};

COLORREF bitmap_pixel(const Bcl_bmp& bmp, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp.get_handle());
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

}  // namespace

TEST_F(Printer_test, ListsThePrintersAndNamesTheDefault)
{
    Bcl_printer p;
    ASSERT_EQ(p.get_printer_count(), 3);
    EXPECT_EQ(p.get_printer_name(0), "事務所");
    EXPECT_EQ(p.get_printer_port(0), "USB001");
    EXPECT_EQ(p.get_printer_name(1), "Laser");
    EXPECT_EQ(p.get_printer_name(2), w32test::pdf_printer_name().c_str());
    EXPECT_EQ(p.get_default_printer(window_), "Laser");

    w32test::set_printers({});
    Bcl_printer alone;
    EXPECT_EQ(alone.get_printer_count(), 1);  // the PDF printer
    EXPECT_EQ(alone.get_default_printer(window_), "");
}

TEST_F(Printer_test, ThePageFollowsThePaperInPreviewAndTheDeviceWhenPrinting)
{
    Bcl_printer p;
    EXPECT_EQ(p.get_paper(), 0);
    EXPECT_EQ(p.get_page_width(), 2892);
    EXPECT_EQ(p.get_page_height(), 4125);
    p.set_paper(3);
    EXPECT_EQ(p.get_page_width(), 3559);
    EXPECT_EQ(p.get_page_height(), 2496);
    p.set_paper(7);  // no such paper: the page stays
    EXPECT_EQ(p.get_page_width(), 3559);
    p.set_paper(Bcl_printer::a4_landscape);

    ASSERT_TRUE(p.open(1));
    EXPECT_FALSE(p.is_preview());
    // A4 landscape at 300 dpi less a quarter inch on every side.
    EXPECT_EQ(p.get_page_width(), 3508 - 150);
    EXPECT_EQ(p.get_page_height(), 2480 - 150);
    EXPECT_EQ(p.points_to_units(12), 50);
    p.set_paper(2);  // only the kind, while printing
    EXPECT_EQ(p.get_page_width(), 3358);
    p.close();
    EXPECT_TRUE(p.is_preview());
    EXPECT_EQ(p.get_page_width(), 2496);
    EXPECT_EQ(p.get_page_height(), 3559);
    EXPECT_EQ(p.points_to_units(12), 60);

    EXPECT_FALSE(p.open(-1));
    EXPECT_FALSE(p.open(3));
    EXPECT_TRUE(p.is_preview());
}

TEST_F(Printer_test, ADocumentRunsItsPagesOnThePrinter)
{
    Bcl_printer p;
    p.set_text_color(RGB(255, 0, 0));  // preview only: printing starts black
    p.set_paper(Bcl_printer::b5_portrait);
    ASSERT_TRUE(p.open(0));
    p.set_doc_name("Korvalo");
    ASSERT_TRUE(p.start_doc());
    p.set_font(Bcl_font(100, "ＭＳ 明朝", 0));
    p.draw_text(30, 40, "順位表", 0, DT_LEFT | DT_SINGLELINE);
    ASSERT_TRUE(p.new_page());
    p.set_pen_color(RGB(0, 0, 255));
    p.line(10, 20, 110, 20);
    ASSERT_TRUE(p.end_doc());
    p.close();

    ASSERT_EQ(w32test::print_jobs().size(), 1u);
    const w32test::Print_job& job = w32test::print_jobs()[0];
    EXPECT_EQ(job.printer, "事務所");
    EXPECT_EQ(job.doc_name, "Korvalo");
    EXPECT_EQ(job.paper, DMPAPER_B5);
    EXPECT_EQ(job.orientation, DMORIENT_PORTRAIT);
    EXPECT_TRUE(job.ended);
    ASSERT_EQ(job.pages.size(), 2u);
    const w32test::Printed_item* title = job.pages[0].find_text("順位表");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect.left, 30);
    EXPECT_EQ(title->rect.top, 40);
    EXPECT_EQ(title->color, RGB(0, 0, 0));
    EXPECT_EQ(title->font_height, 100);
    // The line, then its end point, which LineTo leaves out.
    ASSERT_EQ(job.pages[1].items.size(), 2u);
    EXPECT_EQ(job.pages[1].items[0].kind, w32test::Printed_item::Kind::line);
    EXPECT_EQ(job.pages[1].items[0].color, RGB(0, 0, 255));
    EXPECT_EQ(job.pages[1].items[1].kind, w32test::Printed_item::Kind::pixel);
    EXPECT_EQ(job.pages[1].items[1].rect.left, 110);
}

TEST_F(Printer_test, ADocumentThatCannotStartSaysSo)
{
    Bcl_printer p;
    EXPECT_FALSE(p.start_doc());  // never opened
    // The PDF printer asks where to write; cancelling the question fails it.
    w32test::set_modal_script([](HWND modal) { w32test::end_dialog(modal, IDCANCEL); });
    ASSERT_TRUE(p.open(2));
    EXPECT_FALSE(p.start_doc());
    p.close();
    EXPECT_TRUE(w32test::print_jobs().empty());
}

// A4 portrait: the page point (0, 0) is canvas pixel (6, 9); what is drawn
// beyond the page is covered by the white margins.
TEST_F(Printer_test, ThePreviewMapsThePageOntoTheCanvas)
{
    Bcl_printer p;
    p.start_preview(window_);
    p.set_pixel(0, 0);
    p.set_pen_color(RGB(0, 0, 255));
    p.line(-100, 100, 5000, 100);  // y 100 is canvas row 49
    p.clear_margins();
    std::unique_ptr<Bcl_bmp> page = p.preview_bitmap();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->get_width(), 1170);
    EXPECT_EQ(page->get_height(), 1669);
    EXPECT_EQ(bitmap_pixel(*page, 6, 9), RGB(0, 0, 0));
    EXPECT_EQ(bitmap_pixel(*page, 100, 49), RGB(0, 0, 255));
    EXPECT_EQ(bitmap_pixel(*page, 5, 49), RGB(255, 255, 255));  // left margin
    EXPECT_EQ(bitmap_pixel(*page, 1163, 49), RGB(255, 255, 255));  // right margin
    EXPECT_EQ(p.points_to_units(12), 60);

    struct Case {
        const char* name;
        int paper;
        int width;
        int height;
    };
    const Case cases[] = {
        {"A4 landscape", 1, 1669, 1170},
        {"B5 portrait", 2, 1014, 1444},
        {"B5 landscape", 3, 1444, 1014},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.set_paper(c.paper);
        p.start_preview(window_);
        std::unique_ptr<Bcl_bmp> b = p.preview_bitmap();
        EXPECT_EQ(b->get_width(), c.width);
        EXPECT_EQ(b->get_height(), c.height);
    }
}

TEST_F(Printer_test, PreviewFontsShrinkToTwoFifths)
{
    Bcl_printer p;
    p.start_preview(window_);
    p.set_font(Bcl_font(60, "ＭＳ 明朝", 0));  // 12 points: 24 pixels
    p.draw_text(0, 0, "ＡＡ", 0, DT_LEFT | DT_SINGLELINE);
    p.clear_margins();
    std::unique_ptr<Bcl_bmp> page = p.preview_bitmap();
    // Two full-width characters of 24 pixels from x 6: ink before 54, none after.
    int last_ink = 0;
    for (int x = 0; x < 80; ++x) {
        for (int y = 9; y < 33; ++y) {
            if (bitmap_pixel(*page, x, y) != RGB(255, 255, 255)) {
                last_ink = x;
            }
        }
    }
    EXPECT_GT(last_ink, 40);
    EXPECT_LT(last_ink, 54);
}

TEST_F(Printer_test, APreviewBoxNarrowerThanAPixelStaysABox)
{
    // Two units are less than a pixel at two fifths: the box must not turn
    // into none, which would run the text to the page's edge.
    Bcl_printer p;
    p.start_preview(window_);
    p.set_font(Bcl_font(60, "ＭＳ 明朝", 0));
    p.draw_text(0, 0, "ＡＡ", 2, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    p.clear_margins();
    std::unique_ptr<Bcl_bmp> page = p.preview_bitmap();
    int last_ink = -1;
    for (int x = 0; x < 80; ++x) {
        for (int y = 9; y < 33; ++y) {
            if (bitmap_pixel(*page, x, y) != RGB(255, 255, 255)) {
                last_ink = x;
            }
        }
    }
    EXPECT_LT(last_ink, 7) << "no ink right of the one-pixel box at x 6";
}
