// The print job: a table's pages on the chosen printer, every step checked.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/output/print_job.h"
#include "foundation/cp932.h"
#include "platform/testing.h"
#include "tests/file_size_limit.h"
#include "tests/foundation/test_files.h"
#include "tests/written_files.h"
#include "window/bcl_printer.h"
#include "window/bcl_wnd.h"

namespace {

// A table of `count` pages, each with its number at the top; it remembers
// the page width it was measured on.
class Numbered_pages : public Print_pages {
public:
    // The count is returned unchanged by get_page_count, so a count of 0 gives the table without
    // pages that the run reports as nothing to print.
    explicit Numbered_pages(int count) : count_(count) {}
    int get_page_count(Bcl_printer& printer) override
    {
        // The width is taken from whatever page the printer is set to when the job asks for the
        // page count; EveryPageIsDrawnOnItsOwnSheet compares it with the job's width to show the
        // pages were measured on the printer and not on the preview.
        measured_width = printer.get_page_width();
        return count_;
    }
    void print_page(Bcl_printer& printer, int page) override
    {
        // Each page shows only "page N" at the origin, with N the number the job passes, so the
        // recorded texts "page 0" to "page 2" show the pages are numbered from 0 and drawn in
        // order.
        printer.draw_text(0, 0, Bcl_str("page ") + Bcl_str(std::to_string(page).c_str()), 0, DT_SINGLELINE);
        // The failure tests expect this count to stay 0, which shows that no page is drawn once a
        // step has failed.
        ++drawn;
    }
    int measured_width = 0;
    int drawn = 0;

private:
    int count_;
};

class Print_job_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The backend is reset before every test so that print jobs and printers left by an
        // earlier test cannot leak into this one.
        w32test::use_null_backend();
        w32test::reset();
        // The failure case uses index 1, the second printer in this list, as the printer that
        // refuses the document; index 0 is the one that prints.
        w32test::set_printers({{"Laser", "lpt:", true, 300}, {"Offline", "usb:", false, 300, true}});
        // By default every message box is answered OK and recorded in boxes_, so a test can check
        // that none appeared or read its text and caption.
        w32test::set_modal_script(w32test::answer_message_boxes(IDOK, &boxes_));
    }
    void TearDown() override { w32test::reset(); }

    // The table printed on the PDF printer (the last) into `path`, chosen in
    // the Save dialog, its overwrite question answered yes.
    Print_result print_to_file(Numbered_pages& pages, const std::string& path)
    {
        // This answerer is kept as the fallback for any box other than the overwrite question.
        auto box = w32test::answer_message_boxes(IDOK, &boxes_);
        // The path is captured by reference; that is sound because the script runs inside
        // run_print_job while the caller's path is still alive.
        w32test::set_modal_script([&, box](HWND modal) {
            if (w32test::is_file_chooser(modal)) {
                w32test::choose_file(modal, path);
            } else if (w32test::message_box_text(modal).find("上書き") != std::string::npos) {
                // Answering yes lets the print go ahead over an existing file, so any failure that
                // follows comes from writing the file and not from a refusal.
                PostMessageA(modal, WM_COMMAND, IDYES, 0);
            } else {
                box(modal);
            }
        });
        Bcl_printer printer;
        // The printer index is taken from the live count, so the last printer is chosen however
        // many the backend lists; the orientation passed is 0.
        return run_print_job(owner_, printer, printer.get_printer_count() - 1, 0, pages);
    }

    Bcl_wnd owner_;
    std::vector<w32test::Message_box_seen> boxes_;
};

}  // namespace

TEST_F(Print_job_test, EveryPageIsDrawnOnItsOwnSheet)
{
    Bcl_printer printer;
    Numbered_pages pages(3);
    // Index 0 is the printer that accepts the document, and the run asks for landscape A4.
    EXPECT_EQ(run_print_job(owner_, printer, 0, Bcl_printer::a4_landscape, pages), Print_result::printed);
    ASSERT_EQ(w32test::print_jobs().size(), 1u);
    const w32test::Print_job& job = w32test::print_jobs()[0];
    EXPECT_EQ(job.doc_name, "Korvalo");
    EXPECT_EQ(job.orientation, DMORIENT_LANDSCAPE);
    EXPECT_TRUE(job.ended);
    // Measured on the printer's page, not the preview's.
    EXPECT_EQ(pages.measured_width, job.width);
    ASSERT_EQ(job.pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(
            job.pages[static_cast<std::size_t>(i)].texts(), std::vector<std::string>{"page " + std::to_string(i)});
    }
    // After the job, printer is back in preview mode with the preview's own page, the state the
    // caller had before it printed.
    EXPECT_TRUE(printer.is_preview());
    EXPECT_EQ(printer.get_page_width(), 4125);  // back to the preview's A4 landscape
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(Print_job_test, ATableWithoutPagesPrintsNothing)
{
    Bcl_printer printer;
    Numbered_pages pages(0);
    // Zero pages ends the run before any job starts, so no job is recorded and no page is drawn.
    EXPECT_EQ(run_print_job(owner_, printer, 0, 0, pages), Print_result::nothing_to_print);
    EXPECT_TRUE(w32test::print_jobs().empty());
    EXPECT_EQ(pages.drawn, 0);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(Print_job_test, FailuresAreReportedAndPrintNothing)
{
    struct Case {
        const char* name;
        int printer;
        const char* message;
    };
    // Both -1 and an index past the end give the same message, so any index outside the list
    // counts as no choice at all.
    const Case cases[] = {
        {"no printer chosen", -1, "プリンタが選ばれていません。"},
        {"a printer beyond the list", 9, "プリンタが選ばれていません。"},
        {"a printer that refuses the document", 1, "印刷を始められませんでした。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's box list is shared by the whole loop, so it is cleared before each case to
        // let the size check count only that case's box.
        boxes_.clear();
        Bcl_printer printer;
        Numbered_pages pages(2);
        EXPECT_EQ(run_print_job(owner_, printer, c.printer, 0, pages), Print_result::failed);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, c.message);
        EXPECT_EQ(boxes_[0].caption, "Korvalo");
        EXPECT_EQ(pages.drawn, 0);
        // The printer is back in preview mode even after a failure.
        EXPECT_TRUE(printer.is_preview());
    }
    EXPECT_TRUE(w32test::print_jobs().empty());
}

// A PDF file that cannot be written whole is reported as the program's
// other files are, by its path and why, and leaves the old file as it was
// or no file; with room the same print replaces it, whatever its name.
TEST_F(Print_job_test, APdfFileIsReportedByItsPathAndReplacedOnlyWhenWhole)
{
    Scratch_folder scratch("korvalo-print-job");
    const std::string& dir = scratch.get();
    ASSERT_NE(dir, "");
    // A file name under /proc cannot be created, which gives the "cannot open" reason; the pid
    // keeps the name apart between concurrent runs.
    const std::string unwritable = "/proc/korvalo_print_job_" + std::to_string(getpid()) + ".pdf";
    struct Case {
        const char* name;
        std::string path;  // code page 932
        bool old_file;
        rlim_t limit;
        Print_result result;
        const char* reason;  // after the path; "" for no message
    };
    const Case cases[] = {
        {"a full disk, an old file", dir + "/old.pdf", true, 0, Print_result::failed, "は異常です。"},
        {"a disk full after 8 KiB, an old file", dir + "/old.pdf", true, 8192, Print_result::failed, "は異常です。"},
        {"a full disk, a new file", dir + "/new.pdf", false, 0, Print_result::failed, "は異常です。"},
        {"a folder where no file can be made", unwritable, false, RLIM_INFINITY, Print_result::failed,
            "は開けません。"},
        {"room, an old file", dir + "/old.pdf", true, RLIM_INFINITY, Print_result::printed, ""},
        {"room, the longest name", dir + "/" + longest_name(".pdf"), true, RLIM_INFINITY, Print_result::printed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string native;
        ASSERT_TRUE(cp932_to_utf8(c.path, native));
        if (c.old_file) {
            std::ofstream(native, std::ios::binary) << "old";
        }
        boxes_.clear();
        // About 12 KiB of output lets the 8192-byte limit fail partway through the write rather
        // than at its start.
        Numbered_pages pages(20);  // some 12 KiB of PDF
        Print_result result;
        {
            // The limit is scoped to the print alone, so it is lifted again before the checks read
            // the files; in_force is asserted so that a case cannot pass with no limit applied.
            File_size_limit full(c.limit);
            ASSERT_TRUE(full.in_force());
            result = print_to_file(pages, c.path);
        }
        EXPECT_EQ(result, c.result);
        // The folder listing shows that no partly written or temporary file is left beside the
        // target.
        std::vector<std::string> left = dir_names(dir);
        if (c.result == Print_result::printed) {
            EXPECT_TRUE(boxes_.empty());
            EXPECT_EQ(bytes_of(native).substr(0, 5), "%PDF-");
        } else {
            ASSERT_EQ(boxes_.size(), 1u);
            // The message is the path in code page 932 followed by the case's reason, so the
            // expected text is built by concatenating the two.
            EXPECT_EQ(boxes_[0].text, c.path + c.reason);
            EXPECT_EQ(boxes_[0].caption, "Korvalo");
            EXPECT_EQ(bytes_of(native), c.old_file ? "old" : "");
        }
        EXPECT_EQ(
            left, c.old_file ? std::vector<std::string>{native.substr(dir.size() + 1)} : std::vector<std::string>{});
        // Removing the file lets the next case start from the state it declares; the new-file case
        // needs the folder to be empty.
        std::remove(native.c_str());
    }
}
