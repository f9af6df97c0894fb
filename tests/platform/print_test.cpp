// The spooler's calls, printer DCs with their documents and pages, the
// tests' recording printers and the PDF printer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/cp932.h"
#include "platform/testing.h"
#include "platform/w32.h"
#include "tests/file_size_limit.h"
#include "tests/foundation/test_files.h"
#include "tests/pdf_tools.h"
#include "tests/written_files.h"

namespace {

class Print_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        w32test::use_null_backend();
        w32test::reset();
    }
    void TearDown() override { w32test::reset(); }

    static void two_printers()
    {
        w32test::set_printers({{"事務所", "USB001", false, 300}, {"Laser", "lpt:", true, 600}});
    }

    // The printers as EnumPrintersA lists them at level 5, with the two calls.
    static std::vector<PRINTER_INFO_5A> listed(std::vector<unsigned char>& buffer)
    {
        DWORD needed = 0, returned = 0;
        EXPECT_FALSE(
            EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 5, nullptr, 0, &needed, &returned));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        buffer.assign(needed, 0);
        EXPECT_TRUE(EnumPrintersA(
            PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 5, buffer.data(), needed, &needed, &returned));
        auto* p = reinterpret_cast<PRINTER_INFO_5A*>(buffer.data());
        return std::vector<PRINTER_INFO_5A>(p, p + returned);
    }

    static std::string temp_path(const char* name)
    {
        return ::testing::TempDir() + "korvalo_print_" + std::to_string(getpid()) + "_" + name;
    }
};

HFONT mincho(int height)
{
    return CreateFontA(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
        PROOF_QUALITY, FIXED_PITCH | FF_ROMAN, "ＭＳ 明朝");
}

// A printer DC for the printer with that paper, as a program asks for one:
// the printer's settings, the paper merged in, then the DC.
HDC printer_dc(const char* name, short paper, short orientation)
{
    HANDLE h = nullptr;
    PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!OpenPrinterA(const_cast<LPSTR>(name), &h, &defaults)) {
        return nullptr;
    }
    LONG size = DocumentPropertiesA(nullptr, h, const_cast<LPSTR>(name), nullptr, nullptr, 0);
    std::vector<unsigned char> buffer(static_cast<std::size_t>(size));
    auto* dm = reinterpret_cast<DEVMODEA*>(buffer.data());
    DocumentPropertiesA(nullptr, h, const_cast<LPSTR>(name), dm, nullptr, DM_OUT_BUFFER);
    dm->dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    dm->dmPaperSize = paper;
    dm->dmOrientation = orientation;
    EXPECT_EQ(DocumentPropertiesA(nullptr, h, const_cast<LPSTR>(name), dm, dm, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
    HDC dc = CreateDCA(nullptr, name, nullptr, dm);
    ClosePrinter(h);
    return dc;
}

}  // namespace

TEST_F(Print_test, EnumPrintersListsTheSystemPrintersThenThePdfPrinter)
{
    two_printers();
    std::vector<unsigned char> buffer;
    std::vector<PRINTER_INFO_5A> list = listed(buffer);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_STREQ(list[0].pPrinterName, "事務所");
    EXPECT_STREQ(list[0].pPortName, "USB001");
    EXPECT_FALSE(list[0].Attributes & PRINTER_ATTRIBUTE_DEFAULT);
    EXPECT_STREQ(list[1].pPrinterName, "Laser");
    EXPECT_TRUE(list[1].Attributes & PRINTER_ATTRIBUTE_DEFAULT);
    EXPECT_EQ(list[2].pPrinterName, w32test::pdf_printer_name());

    // One byte short is still too small, and says so again.
    DWORD needed = 0, returned = 0;
    std::vector<unsigned char> small(buffer.size() - 1);
    EXPECT_FALSE(EnumPrintersA(
        PRINTER_ENUM_LOCAL, nullptr, 5, small.data(), static_cast<DWORD>(small.size()), &needed, &returned));
    EXPECT_EQ(needed, buffer.size());
    EXPECT_EQ(returned, 0u);
    // Only level 5 is served.
    EXPECT_FALSE(EnumPrintersA(
        PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), static_cast<DWORD>(buffer.size()), &needed, &returned));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
}

TEST_F(Print_test, WithoutAConfiguredPrinterThePdfPrinterIsStillOffered)
{
    std::vector<unsigned char> buffer;
    std::vector<PRINTER_INFO_5A> list = listed(buffer);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].pPrinterName, w32test::pdf_printer_name());
    EXPECT_FALSE(list[0].Attributes & PRINTER_ATTRIBUTE_DEFAULT);
}

TEST_F(Print_test, PageSetupReturnsTheDefaultPrinterWithoutADialog)
{
    two_printers();
    PAGESETUPDLGA setup{};
    setup.lStructSize = sizeof setup;
    setup.Flags = PSD_RETURNDEFAULT;
    ASSERT_TRUE(PageSetupDlgA(&setup));
    auto* names = static_cast<DEVNAMES*>(GlobalLock(setup.hDevNames));
    EXPECT_STREQ(reinterpret_cast<const char*>(names) + names->wDeviceOffset, "Laser");
    EXPECT_STREQ(reinterpret_cast<const char*>(names) + names->wOutputOffset, "lpt:");
    EXPECT_EQ(names->wDefault, DN_DEFAULTPRN);
    GlobalUnlock(setup.hDevNames);
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(setup.hDevMode));
    EXPECT_EQ(mode->dmPaperSize, DMPAPER_A4);
    GlobalUnlock(setup.hDevMode);
    EXPECT_EQ(setup.ptPaperSize.x, 21000);  // hundredths of a millimetre
    GlobalFree(setup.hDevNames);
    GlobalFree(setup.hDevMode);

    // No default printer: nothing comes back.
    w32test::set_printers({{"事務所", "USB001", false, 300}});
    PAGESETUPDLGA none{};
    none.lStructSize = sizeof none;
    none.Flags = PSD_RETURNDEFAULT;
    EXPECT_FALSE(PageSetupDlgA(&none));
    EXPECT_EQ(none.hDevNames, nullptr);
}

// The paper and orientation reach the device: its page in device pixels
// (300 dpi, a quarter inch kept clear on every side).
TEST_F(Print_test, DocumentPropertiesChoosePaperAndOrientation)
{
    two_printers();
    struct Case {
        const char* name;
        short paper;
        short orientation;
        int physical_width;
        int physical_height;
    };
    const Case cases[] = {
        {"A4 portrait", DMPAPER_A4, DMORIENT_PORTRAIT, 2480, 3508},
        {"A4 landscape", DMPAPER_A4, DMORIENT_LANDSCAPE, 3508, 2480},
        {"JIS B5 portrait", DMPAPER_B5, DMORIENT_PORTRAIT, 2150, 3035},
        {"JIS B5 landscape", DMPAPER_B5, DMORIENT_LANDSCAPE, 3035, 2150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HDC dc = printer_dc("事務所", c.paper, c.orientation);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.physical_width);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.physical_height);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 75);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.physical_width - 150);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.physical_height - 150);
        DOCINFOA doc{sizeof doc, "紙", nullptr, nullptr, 0};
        EXPECT_GT(StartDocA(dc, &doc), 0);
        EXPECT_GT(EndDoc(dc), 0);
        DeleteDC(dc);
        const w32test::Print_job& job = w32test::print_jobs().back();
        EXPECT_EQ(job.paper, c.paper);
        EXPECT_EQ(job.orientation, c.orientation);
    }
    // A size the printer does not know leaves its own paper.
    HANDLE h = nullptr;
    ASSERT_TRUE(OpenPrinterA(const_cast<LPSTR>("Laser"), &h, nullptr));
    DEVMODEA dm{};
    DocumentPropertiesA(nullptr, h, nullptr, &dm, nullptr, DM_OUT_BUFFER);
    dm.dmFields = DM_PAPERSIZE;
    dm.dmPaperSize = 999;
    DocumentPropertiesA(nullptr, h, nullptr, &dm, &dm, DM_IN_BUFFER | DM_OUT_BUFFER);
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_A4);
    ClosePrinter(h);
    EXPECT_FALSE(ClosePrinter(h));
    EXPECT_FALSE(OpenPrinterA(const_cast<LPSTR>("nobody"), &h, nullptr));
    EXPECT_EQ(CreateDCA(nullptr, "nobody", nullptr, nullptr), nullptr);
}

TEST_F(Print_test, PagesRecordWhatWasDrawnWhere)
{
    two_printers();
    HDC dc = printer_dc("Laser", DMPAPER_A4, DMORIENT_PORTRAIT);
    ASSERT_NE(dc, nullptr);
    // Nothing can be drawn into a page before the document starts.
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    DOCINFOA doc{sizeof doc, "Korvalo", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &doc), 0);
    EXPECT_EQ(StartDocA(dc, &doc), SP_ERROR);  // one document at a time
    ASSERT_GT(StartPage(dc), 0);
    EXPECT_EQ(StartPage(dc), SP_ERROR);  // the page is still open
    HFONT font = mincho(100);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(200, 0, 0));
    TextOutA(dc, 10, 20, "順位表", 6);
    MoveToEx(dc, 0, 300, nullptr);
    LineTo(dc, 500, 300);
    ASSERT_GT(EndPage(dc), 0);
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    ASSERT_GT(StartPage(dc), 0);
    Rectangle(dc, 5, 6, 50, 60);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);

    ASSERT_EQ(w32test::print_jobs().size(), 1u);
    const w32test::Print_job& job = w32test::print_jobs()[0];
    EXPECT_EQ(job.printer, "Laser");
    EXPECT_EQ(job.doc_name, "Korvalo");
    EXPECT_TRUE(job.ended);
    EXPECT_FALSE(job.aborted);
    ASSERT_EQ(job.pages.size(), 2u);
    const w32test::Printed_item* title = job.pages[0].find_text("順位表");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect.left, 10);
    EXPECT_EQ(title->rect.top, 20);
    EXPECT_EQ(title->rect.right, 310);  // three full-width characters of 100
    EXPECT_EQ(title->color, RGB(200, 0, 0));
    EXPECT_EQ(title->font_height, 100);
    ASSERT_EQ(job.pages[0].items.back().kind, w32test::Printed_item::Kind::line);
    EXPECT_EQ(job.pages[0].items.back().rect.right, 500);
    ASSERT_EQ(job.pages[1].items.size(), 1u);
    EXPECT_EQ(job.pages[1].items[0].kind, w32test::Printed_item::Kind::rectangle);
    EXPECT_EQ(job.pages[1].items[0].fill, RGB(255, 255, 255));
}

TEST_F(Print_test, APrinterDcDeletedBeforeTheEndAbortsItsDocument)
{
    two_printers();
    HDC dc = printer_dc("Laser", DMPAPER_A4, DMORIENT_PORTRAIT);
    DOCINFOA doc{sizeof doc, "Korvalo", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &doc), 0);
    StartPage(dc);
    DeleteDC(dc);
    ASSERT_EQ(w32test::print_jobs().size(), 1u);
    EXPECT_TRUE(w32test::print_jobs()[0].aborted);
    EXPECT_FALSE(w32test::print_jobs()[0].ended);
}

// The PDF printer writes a real PDF file: its pages, their paper, the text
// as searchable text and the lines where they were drawn.
TEST_F(Print_test, ThePdfPrinterWritesThePagesToTheFileNamed)
{
    std::string path = temp_path("doc.pdf");
    std::remove(path.c_str());
    std::string name = w32test::pdf_printer_name();
    HDC dc = printer_dc(name.c_str(), DMPAPER_B5, DMORIENT_LANDSCAPE);
    ASSERT_NE(dc, nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    EXPECT_EQ(dpi, 600);
    // The printable area is the print preview's B5 landscape page (3559 x
    // 2496 in 1/360 inch) or a little larger, never smaller, centred: 8
    // points kept clear on every side.
    for (auto [caps, page] : {std::pair{HORZRES, 3559}, std::pair{VERTRES, 2496}}) {
        double units = GetDeviceCaps(dc, caps) * 360.0 / dpi;
        EXPECT_GE(units, page);
        EXPECT_LE(units, page + 10);
    }
    EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALOFFSETX), 8 * 600 / 72.0, 1);
    EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALOFFSETY), 8 * 600 / 72.0, 1);
    DOCINFOA doc{sizeof doc, "Korvalo", path.c_str(), nullptr, 0};
    ASSERT_GT(StartDocA(dc, &doc), 0);
    HFONT font = mincho(100);  // 12 points at 600 dpi
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(StartPage(dc), 0);
        std::string title = page == 0 ? "順位表 first" : "second";
        TextOutA(dc, 0, 0, title.c_str(), static_cast<int>(title.size()));
        MoveToEx(dc, 0, 600, nullptr);  // a line one inch down, half a page long
        LineTo(dc, GetDeviceCaps(dc, HORZRES) / 2, 600);
        ASSERT_GT(EndPage(dc), 0);
    }
    SelectObject(dc, old);
    DeleteObject(font);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);

    pdf_tools::Info info = pdf_tools::info(path);
    EXPECT_EQ(info.pages, 2);
    EXPECT_NEAR(info.width_pt, 257 / 25.4 * 72, 1);  // JIS B5 landscape
    EXPECT_NEAR(info.height_pt, 182 / 25.4 * 72, 1);
    EXPECT_NE(pdf_tools::page_text(path, 1).find(utf8("順位表 first")), std::string::npos);
    EXPECT_NE(pdf_tools::page_text(path, 2).find("second"), std::string::npos);
    // At 100 dpi: the margin is 11 or 12 pixels, the line 100 pixels below it.
    pdf_tools::Picture pic = pdf_tools::picture(path, 1, 100);
    ASSERT_GT(pic.width, 0);
    EXPECT_GT(pic.dark_in(20, 110, 400, 113, 200), 300);
    EXPECT_EQ(pic.dark_in(0, 0, pic.width, 10, 200), 0);  // nothing in the top margin
    std::remove(path.c_str());
}

TEST_F(Print_test, APdfFileThatCannotBeWrittenFailsTheDocument)
{
    std::string name = w32test::pdf_printer_name();
    HDC dc = printer_dc(name.c_str(), DMPAPER_A4, DMORIENT_PORTRAIT);
    ASSERT_NE(dc, nullptr);
    std::string path = temp_path("no/such/folder/doc.pdf");
    DOCINFOA doc{sizeof doc, "Korvalo", path.c_str(), nullptr, 0};
    EXPECT_EQ(StartDocA(dc, &doc), SP_ERROR);
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    DeleteDC(dc);
}

// A document on the PDF printer that names no file asks for one in the
// Save dialog; giving it up cancels the document.
TEST_F(Print_test, ThePdfPrinterAsksForItsFileWhenNoneIsNamed)
{
    std::string path = temp_path("asked.pdf");
    std::remove(path.c_str());
    std::string name = w32test::pdf_printer_name();
    std::string title;
    w32test::set_modal_script([&](HWND chooser) {
        ASSERT_TRUE(w32test::is_file_chooser(chooser));
        char text[64] = "";
        GetWindowTextA(chooser, text, sizeof text);
        title = text;
        w32test::choose_file(chooser, path);
    });
    HDC dc = printer_dc(name.c_str(), DMPAPER_A4, DMORIENT_PORTRAIT);
    ASSERT_NE(dc, nullptr);
    DOCINFOA doc{sizeof doc, "Korvalo", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &doc), 0);
    EXPECT_EQ(title, "PDF に出力");
    ASSERT_GT(StartPage(dc), 0);
    TextOutA(dc, 0, 0, "asked", 5);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    EXPECT_EQ(pdf_tools::info(path).pages, 1);
    EXPECT_NE(pdf_tools::page_text(path, 1).find("asked"), std::string::npos);
    std::remove(path.c_str());

    w32test::set_modal_script([](HWND chooser) { PostMessageA(chooser, WM_COMMAND, IDCANCEL, 0); });
    dc = printer_dc(name.c_str(), DMPAPER_A4, DMORIENT_PORTRAIT);
    ASSERT_NE(dc, nullptr);
    SetLastError(0);
    EXPECT_EQ(StartDocA(dc, &doc), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANCELLED));
    EXPECT_EQ(GetPrintFileA(dc, nullptr, 0), 0);  // none was chosen
    DeleteDC(dc);
}

// The PDF printer writes beside the file named and puts its file in place
// only when it is whole: a disk that is or becomes full, a document given
// up or a DC deleted midway leave the old file byte for byte, or no file,
// and nothing else behind; the failed call says why, and which file.
TEST_F(Print_test, APdfFileNotWrittenWholeLeavesTheOldFileAndNoScrap)
{
    enum class End {
        end_doc,
        abort_doc,
        delete_dc
    };
    struct Case {
        const char* name;
        bool old_file;
        rlim_t limit;  // 0: the disk is full from the start; RLIM_INFINITY: room
        End end;
    };
    const Case cases[] = {
        {"a full disk, an old file", true, 0, End::end_doc},
        {"a disk full after 4 KiB, an old file", true, 4096, End::end_doc},
        {"a disk full after 8 KiB, an old file", true, 8192, End::end_doc},
        {"a full disk, a new file", false, 0, End::end_doc},
        {"a disk full after 4 KiB, a new file", false, 4096, End::end_doc},
        {"given up, an old file", true, RLIM_INFINITY, End::abort_doc},
        {"the DC deleted midway, an old file", true, RLIM_INFINITY, End::delete_dc},
        {"given up, a new file", false, RLIM_INFINITY, End::abort_doc},
    };
    Scratch_folder scratch("korvalo-print");
    const std::string& dir = scratch.get();
    ASSERT_NE(dir, "");
    std::string path = dir + "/standings.pdf";
    const std::string old_bytes = "%PDF-1.4 the old standings";
    std::string name = w32test::pdf_printer_name();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        if (c.old_file) {
            std::ofstream(path, std::ios::binary) << old_bytes;
        }
        HDC dc = printer_dc(name.c_str(), DMPAPER_A4, DMORIENT_PORTRAIT);
        ASSERT_NE(dc, nullptr);
        DOCINFOA doc{sizeof doc, "Korvalo", path.c_str(), nullptr, 0};
        {
            File_size_limit full(c.limit);
            ASSERT_TRUE(full.in_force());
            ASSERT_GT(StartDocA(dc, &doc), 0);
            HFONT font = mincho(100);
            HGDIOBJ old = SelectObject(dc, font);
            // Three pages of 40 lines: some 20 KiB.
            for (int page = 0; page < 3; ++page) {
                ASSERT_GT(StartPage(dc), 0);
                for (int line = 0; line < 40; ++line) {
                    std::string text
                        = "順位表 勝点 得失点差 page " + std::to_string(page) + " line " + std::to_string(line);
                    TextOutA(dc, 0, line * 120, text.c_str(), static_cast<int>(text.size()));
                }
                ASSERT_GT(EndPage(dc), 0);
            }
            SelectObject(dc, old);
            DeleteObject(font);
            if (c.end == End::end_doc) {
                SetLastError(0);
                EXPECT_EQ(EndDoc(dc), SP_ERROR);
                EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
            } else if (c.end == End::abort_doc) {
                EXPECT_GT(AbortDoc(dc), 0);
            }
            if (c.end != End::delete_dc) {
                char file[MAX_PATH] = "";
                EXPECT_EQ(GetPrintFileA(dc, file, sizeof file), static_cast<int>(path.size()));
                EXPECT_EQ(file, path);
            }
            DeleteDC(dc);
        }
        EXPECT_EQ(dir_names(dir), c.old_file ? std::vector<std::string>{"standings.pdf"} : std::vector<std::string>{});
        if (c.old_file) {
            EXPECT_EQ(bytes_of(path), old_bytes);
        }
    }
}

// With room, the PDF printer replaces an old file, also one whose name is as
// long as the folder takes; where no file can be made the document does not
// start, and says which file.
TEST_F(Print_test, APdfFileReplacesTheOldOneWhereverItsNameFits)
{
    Scratch_folder scratch("korvalo-print");
    const std::string& dir = scratch.get();
    ASSERT_NE(dir, "");
    std::string name = w32test::pdf_printer_name();
    for (const std::string& file : {std::string("short.pdf"), longest_name(".pdf")}) {
        std::string path = dir + "/" + file;
        std::string native = utf8(path);
        SCOPED_TRACE(native);
        std::ofstream(native, std::ios::binary) << "old";
        HDC dc = printer_dc(name.c_str(), DMPAPER_A4, DMORIENT_PORTRAIT);
        ASSERT_NE(dc, nullptr);
        DOCINFOA doc{sizeof doc, "Korvalo", path.c_str(), nullptr, 0};
        ASSERT_GT(StartDocA(dc, &doc), 0);
        ASSERT_GT(StartPage(dc), 0);
        TextOutA(dc, 0, 0, "replaced", 8);
        ASSERT_GT(EndPage(dc), 0);
        ASSERT_GT(EndDoc(dc), 0);
        DeleteDC(dc);
        EXPECT_EQ(pdf_tools::info(native).pages, 1);
        EXPECT_NE(pdf_tools::page_text(native, 1).find("replaced"), std::string::npos);
        EXPECT_EQ(dir_names(dir), std::vector<std::string>{native.substr(dir.size() + 1)});
        std::remove(native.c_str());
    }

    // A folder where no file can be made, whoever runs the test.
    std::string path = "/proc/korvalo_print_" + std::to_string(getpid()) + ".pdf";
    HDC dc = printer_dc(name.c_str(), DMPAPER_A4, DMORIENT_PORTRAIT);
    ASSERT_NE(dc, nullptr);
    DOCINFOA doc{sizeof doc, "Korvalo", path.c_str(), nullptr, 0};
    SetLastError(0);
    EXPECT_EQ(StartDocA(dc, &doc), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OPEN_FAILED));
    EXPECT_EQ(GetPrintFileA(dc, nullptr, 0), static_cast<int>(path.size()));
    char small[8] = "kept";
    EXPECT_EQ(GetPrintFileA(dc, small, sizeof small), static_cast<int>(path.size()));
    EXPECT_STREQ(small, "kept");  // no room: nothing copied
    DeleteDC(dc);
}
