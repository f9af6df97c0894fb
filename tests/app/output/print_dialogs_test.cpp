// The print command on the null backend: the print dialog (printers,
// paper, fit choices, the range), its choices kept across trips to the
// preview, the preview's pages, zoom, keys and drag, and what reaches the
// recording printers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/output/dlg_preview.h"
#include "app/output/dlg_printer.h"
#include "app/output/output_table.h"
#include "app/output/print_command.h"
#include "model/round.h"
#include "platform/testing.h"
#include "resources/resource.h"
#include "support/window_classes.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/model/model_fixture.h"
#include "window/bcl_printer.h"

namespace {

using Script = w32test::Modal_script;

// A table of `count` pages, each a black band across its top and its
// number; it records what it was asked.
class Paged_table final : public Output_table {
public:
    // A default scope gives the table no range, so the dialog hides its range group.
    explicit Paged_table(int count, const Output_scope& scope = Output_scope()) : count_(count), scope_(scope) {}
    Output_scope get_output_scope() override { return scope_; }
    bool is_text_output() override { return true; }
    void write_file(const Bcl_str&, const Print_info&) override {}
    // Every count records the choices it was given. Tests read the last one as what the dialog
    // passed on, and the date test sees one count for the preview and one for printing.
    int get_print_page_count(Bcl_printer&, const Print_info& choices) override
    {
        counted.push_back(choices);
        return count_;
    }
    // Draws a dark line along the top of the page, from 0 to one short of the page width, with the
    // page number lower down. The preview tests look for that line near the top of the sheet.
    void print_page(Bcl_printer& printer, const Print_info&, int page) override
    {
        printed.push_back(page);
        printer.set_pen_color(RGB(0, 0, 0));
        printer.set_brush_kind(1);
        printer.line(0, 0, printer.get_page_width() - 1, 0);
        printer.draw_text(0, 100, Bcl_str("page ") + Bcl_str(std::to_string(page).c_str()), 0, DT_SINGLELINE);
    }
    std::vector<Print_info> counted;
    std::vector<int> printed;

private:
    int count_;
    Output_scope scope_;
};

// Part 0 of the preview's status bar names the paper, and part 1 shows the page as n/count.
std::string status_text(HWND dialog, int part)
{
    char text[64] = "";
    SendMessageA(w32test::find_control(dialog, IDC_PREVIEW_STATUS), SB_GETTEXTA, static_cast<WPARAM>(part),
        reinterpret_cast<LPARAM>(text));
    return text;
}

int selection(HWND dialog, int id)
{
    // Returns CB_ERR (-1) when the box has no selection.
    return static_cast<int>(SendMessageA(w32test::find_control(dialog, id), CB_GETCURSEL, 0, 0));
}

bool enabled(HWND dialog, int id)
{
    return IsWindowEnabled(w32test::find_control(dialog, id)) != FALSE;
}

bool visible(HWND dialog, int id)
{
    return IsWindowVisible(w32test::find_control(dialog, id)) != FALSE;
}

bool checked(HWND dialog, int id)
{
    return SendMessageA(w32test::find_control(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void press(HWND dialog, int id)
{
    // Pumping after the click lets what the press sets off run before the next check.
    w32test::press_button(dialog, id);
    w32test::pump();
}

class Print_dialogs_test : public Dialog_owner_test<Model_test> {
protected:
    void SetUp() override
    {
        Dialog_owner_test::SetUp();
        ASSERT_TRUE(dtpicker_class_registered());
        // Each printer has a name and the place the dialog shows. The second printer is the
        // default, and the third refuses documents, which the refusal test relies on.
        w32test::set_printers(
            {{"事務所", "USB001", false, 300}, {"Laser", "lpt:", true, 300}, {"Offline", "usb:", false, 300, true}});
    }

    // Message boxes are recorded and answered with OK, whichever turn they
    // come in; the other loops run the scripts in turn.
    void run_command(Output_table& table, std::vector<Script> scripts)
    {
        // Every modal window other than a message box takes the next script in order. Message
        // boxes are answered with OK and recorded, so a box appearing mid-command uses up no turn.
        auto turns = w32test::in_turn(std::move(scripts));
        auto box = w32test::answer_message_boxes(IDOK, &boxes_);
        w32test::set_modal_script([turns, box](HWND modal) {
            if (w32test::is_message_box(modal)) {
                box(modal);
            } else {
                turns(modal);
            }
        });
        // Returns once the command has closed its windows. Jobs, boxes and the table's records are
        // read after it.
        run_print_command(owner_, table);
    }

    std::vector<w32test::Message_box_seen> boxes_;
};

}  // namespace

TEST_F(Print_dialogs_test, TheFirstShowingOffersTheDefaultPrinterOnA4Portrait)
{
    Paged_table table(2);
    run_command(table, {[](HWND d) {
        EXPECT_EQ(w32test::text_of(d), "印刷");
        EXPECT_EQ(w32test::combo_entries(w32test::find_control(d, IDC_PRINT_PRINTER)),
            (std::vector<std::string>{"事務所", "Laser", "Offline", w32test::pdf_printer_name()}));
        // Index 1 is the default printer. The PDF printer follows the three set up.
        EXPECT_EQ(selection(d, IDC_PRINT_PRINTER), 1);
        EXPECT_EQ(w32test::text_of(w32test::find_control(d, IDC_PRINT_PLACE)), "lpt:");
        EXPECT_EQ(w32test::combo_entries(w32test::find_control(d, IDC_PRINT_PAPER)),
            (std::vector<std::string>{"A4横", "A4縦", "B5横", "B5縦"}));
        // Index 1 is A4 portrait, the paper of the first showing.
        EXPECT_EQ(selection(d, IDC_PRINT_PAPER), 1);
        EXPECT_FALSE(checked(d, IDC_PRINT_FIT_HEIGHT));
        EXPECT_FALSE(checked(d, IDC_PRINT_FIT_WIDTH));
        // A table without a range: no "対象" group.
        for (int id : {IDC_PRINT_RANGE_FRAME, IDC_PRINT_START_LABEL, IDC_PRINT_START_ROUND, IDC_PRINT_START_DATE,
                 IDC_PRINT_END_ROUND, IDC_PRINT_END_DATE, IDC_PRINT_UNDECIDED}) {
            EXPECT_FALSE(visible(d, id)) << id;
        }
        // Choosing another printer shows its place.
        w32test::choose_entry(d, IDC_PRINT_PRINTER, 0);
        EXPECT_EQ(w32test::text_of(w32test::find_control(d, IDC_PRINT_PLACE)), "USB001");
        // OK prints on the printer chosen last, not on the default.
        press(d, IDOK);
    }});
    ASSERT_EQ(w32test::print_jobs().size(), 1u);
    EXPECT_EQ(w32test::print_jobs()[0].printer, "事務所");
    EXPECT_EQ(w32test::print_jobs()[0].paper, DMPAPER_A4);
    EXPECT_EQ(w32test::print_jobs()[0].orientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(w32test::print_jobs()[0].pages.size(), 2u);
    EXPECT_EQ(table.printed, (std::vector<int>{0, 1}));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(Print_dialogs_test, TheChoicesAreKeptAcrossTripsToThePreview)
{
    Paged_table table(3);
    run_command(table,
        {
            [](HWND d) {
                // Printer 0, B5 landscape and fit-width are set before the preview opens with
                // them.
                w32test::choose_entry(d, IDC_PRINT_PRINTER, 0);
                w32test::choose_entry(d, IDC_PRINT_PAPER, 2);  // B5横
                press(d, IDC_PRINT_FIT_WIDTH);
                press(d, IDC_PRINT_PREVIEW);
            },
            [](HWND p) {
                EXPECT_EQ(w32test::text_of(p), "印刷プレビュー");
                EXPECT_EQ(status_text(p, 0), "B5横");
                EXPECT_EQ(status_text(p, 1), "1/3");
                // Settings returns to a freshly made print dialog, which must show the same
                // choices.
                press(p, IDC_PREVIEW_SETTINGS);
            },
            [](HWND d) {
                EXPECT_EQ(selection(d, IDC_PRINT_PRINTER), 0);
                EXPECT_EQ(selection(d, IDC_PRINT_PAPER), 2);
                EXPECT_TRUE(checked(d, IDC_PRINT_FIT_WIDTH));
                EXPECT_FALSE(checked(d, IDC_PRINT_FIT_HEIGHT));
                w32test::choose_entry(d, IDC_PRINT_PAPER, 0);  // A4横
                press(d, IDC_PRINT_PREVIEW);
            },
            [](HWND p) {
                EXPECT_EQ(status_text(p, 0), "A4横");
                // Printing from the preview uses the latest dialog choices: A4 landscape on the
                // first printer.
                press(p, IDC_PREVIEW_PRINT);
            },
        });
    ASSERT_EQ(w32test::print_jobs().size(), 1u);
    const w32test::Print_job& job = w32test::print_jobs()[0];
    EXPECT_EQ(job.printer, "事務所");
    EXPECT_EQ(job.paper, DMPAPER_A4);
    EXPECT_EQ(job.orientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(job.pages.size(), 3u);
    ASSERT_FALSE(table.counted.empty());
    // The fit-width box reaches the table as fit_across.
    EXPECT_TRUE(table.counted.back().fit_across);
    EXPECT_FALSE(table.counted.back().fit_down);
}

TEST_F(Print_dialogs_test, WithoutADefaultPrinterTheFirstIsOfferedAndNoSelectionMeansNoOk)
{
    // Neither printer is marked default here.
    w32test::set_printers({{"事務所", "USB001", false, 300}, {"Laser", "lpt:", false, 300}});
    Paged_table table(1);
    run_command(table, {[](HWND d) {
        EXPECT_EQ(selection(d, IDC_PRINT_PRINTER), 0);
        EXPECT_TRUE(enabled(d, IDOK));
        EXPECT_TRUE(enabled(d, IDC_PRINT_PREVIEW));
        // A box left without a selection: neither OK nor the preview.
        HWND box = w32test::find_control(d, IDC_PRINT_PRINTER);
        // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so the notification the dialog acts on
        // is sent by hand.
        SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_PRINT_PRINTER, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
        EXPECT_FALSE(enabled(d, IDOK));
        EXPECT_FALSE(enabled(d, IDC_PRINT_PREVIEW));
        w32test::choose_entry(d, IDC_PRINT_PRINTER, 0);
        EXPECT_TRUE(enabled(d, IDOK));
        press(d, IDOK);
    }});
    ASSERT_EQ(w32test::print_jobs().size(), 1u);
    EXPECT_EQ(w32test::print_jobs()[0].printer, "事務所");
}

TEST_F(Print_dialogs_test, APrinterThatRefusesTheDocumentIsReported)
{
    Paged_table table(2);
    run_command(table, {[](HWND d) {
        // Index 2 is the printer set up to refuse the document.
        w32test::choose_entry(d, IDC_PRINT_PRINTER, 2);
        press(d, IDOK);
    }});
    // The refusal shows one box, answered by the fixture, and no page is asked of the table.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "印刷を始められませんでした。");
    EXPECT_EQ(boxes_[0].caption, "Korvalo");
    EXPECT_TRUE(table.printed.empty());
}

TEST_F(Print_dialogs_test, ATableWithoutPagesPrintsNothingAndPreviewsAnEmptySheet)
{
    Paged_table table(0);
    run_command(table,
        {
            [](HWND d) { press(d, IDC_PRINT_PREVIEW); },
            [](HWND p) {
                EXPECT_EQ(status_text(p, 1), "0/0");
                EXPECT_FALSE(enabled(p, IDC_PREVIEW_NEXT));
                EXPECT_FALSE(enabled(p, IDC_PREVIEW_PREV));
                // The sheet is white where a page would draw its band.
                HWND page = w32test::find_control(p, IDC_PREVIEW_PAGE);
                RECT r;
                GetClientRect(page, &r);
                // Every pixel of the top tenth is scanned.
                int dark = 0;
                for (int x = 0; x < r.right; ++x) {
                    for (int y = 0; y < r.bottom / 10; ++y) {
                        dark += w32test::pixel(page, x, y) != RGB(255, 255, 255);
                    }
                }
                EXPECT_EQ(dark, 0);
                // Printing no pages starts no job and shows no box.
                press(p, IDC_PREVIEW_PRINT);
            },
        });
    EXPECT_TRUE(table.printed.empty());
    EXPECT_TRUE(w32test::print_jobs().empty());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(Print_dialogs_test, ThePreviewPagesZoomsScrollsAndDrags)
{
    Paged_table table(3);
    run_command(table,
        {
            [](HWND d) { press(d, IDC_PRINT_PREVIEW); },
            [&](HWND p) {
                HWND page = w32test::find_control(p, IDC_PREVIEW_PAGE);
                HWND hbar = w32test::find_control(p, IDC_PREVIEW_HSCROLL);
                HWND vbar = w32test::find_control(p, IDC_PREVIEW_VSCROLL);
                EXPECT_EQ(status_text(p, 1), "1/3");
                // Opening the preview renders page 0 once.
                EXPECT_EQ(table.printed, std::vector<int>{0});
                EXPECT_FALSE(enabled(p, IDC_PREVIEW_PREV));
                // At zoom 1 on the first page, Previous and zoom-out are disabled and both bars
                // are hidden.
                EXPECT_FALSE(enabled(p, IDC_PREVIEW_ZOOM_OUT));
                EXPECT_FALSE(IsWindowVisible(hbar));
                EXPECT_FALSE(IsWindowVisible(vbar));
                // The page's band shows dark across the top of the sheet.
                RECT r;
                GetClientRect(page, &r);
                int dark = 0;
                // Only the middle column of the top eighth is scanned.
                for (int y = 0; y < r.bottom / 8; ++y) {
                    dark += w32test::pixel(page, r.right / 2, y) != RGB(255, 255, 255);
                }
                EXPECT_GT(dark, 0);

                press(p, IDC_PREVIEW_NEXT);
                press(p, IDC_PREVIEW_NEXT);
                EXPECT_EQ(status_text(p, 1), "3/3");
                EXPECT_FALSE(enabled(p, IDC_PREVIEW_NEXT));
                // Focus moves off the now disabled Next button to Previous.
                EXPECT_EQ(GetFocus(), w32test::find_control(p, IDC_PREVIEW_PREV));
                press(p, IDC_PREVIEW_PREV);
                EXPECT_EQ(status_text(p, 1), "2/3");
                EXPECT_TRUE(enabled(p, IDC_PREVIEW_NEXT));
                // Each page is rendered once as it is shown: 0, then 1 and 2, then 1 again.
                EXPECT_EQ(table.printed, (std::vector<int>{0, 1, 2, 1}));

                // Keys do nothing at zoom 1 and keep the focus where it is.
                HWND focus = GetFocus();
                w32test::key(VK_DOWN);
                w32test::pump();
                EXPECT_EQ(GetFocus(), focus);

                press(p, IDC_PREVIEW_ZOOM_IN);
                press(p, IDC_PREVIEW_ZOOM_IN);
                // Two zoom-ins reach the highest zoom. Zoom-in is then disabled, focus goes to
                // zoom-out, and the taller page needs the vertical bar.
                EXPECT_FALSE(enabled(p, IDC_PREVIEW_ZOOM_IN));
                EXPECT_EQ(GetFocus(), w32test::find_control(p, IDC_PREVIEW_ZOOM_OUT));
                EXPECT_TRUE(IsWindowVisible(vbar));
                // One press scrolls one line down.
                int before = GetScrollPos(vbar, SB_CTL);
                w32test::key(VK_DOWN);
                w32test::pump();
                EXPECT_EQ(GetScrollPos(vbar, SB_CTL), before + 10);
                // A drag up and to the left moves the page with the mouse,
                // and stops at the top.
                w32test::mouse_down(page, 100, 100);
                w32test::pump();
                // Moving from y 100 to 70 raises the position by 30. A later move 5000 down would
                // pass the top, so the position is held at 0.
                w32test::mouse_move(page, 100, 70);
                w32test::pump();
                EXPECT_EQ(GetScrollPos(vbar, SB_CTL), before + 10 + 30);
                w32test::mouse_move(page, 100, 100 + 5000);
                w32test::pump();
                EXPECT_EQ(GetScrollPos(vbar, SB_CTL), 0);
                w32test::mouse_up(page, 100, 100 + 5000);
                w32test::pump();
                // Once the button is up, moving the mouse scrolls nothing.
                w32test::mouse_move(page, 100, 50);
                w32test::pump();
                EXPECT_EQ(GetScrollPos(vbar, SB_CTL), 0);
                // The next page comes back at zoom 1, rendered once.
                press(p, IDC_PREVIEW_NEXT);
                EXPECT_TRUE(enabled(p, IDC_PREVIEW_ZOOM_IN));
                EXPECT_FALSE(enabled(p, IDC_PREVIEW_ZOOM_OUT));
                EXPECT_FALSE(IsWindowVisible(vbar));
                // Zooming and scrolling asked no page of the table, and only page 2 is rendered
                // again.
                EXPECT_EQ(table.printed, (std::vector<int>{0, 1, 2, 1, 2}));
                press(p, IDC_PREVIEW_CLOSE);
            },
        });
    EXPECT_TRUE(w32test::print_jobs().empty());
}

TEST_F(Print_dialogs_test, ARangeOfRoundsIsOfferedKeptInOrderAndReadBack)
{
    make_groups({{"A", "B", "C", "D"}});
    std::vector<Game> games;
    // Rounds 1, 2 and 4 plus one game without a round. The unroundeded game is what leaves the
    // undecided box checked and enabled.
    for (int round : {1, 2, 4}) {
        Game g = game(round == 2 ? "C-D" : "A-B");
        g.set_round(Round(round));
        games.push_back(g);
    }
    games.push_back(game("B-C"));  // no round
    doc().set_games(games);
    // A by-round scope shows the round boxes of the range group, not the date boxes.
    Paged_table table(1, Output_scope(Output_scope::by_round, doc().get_group(0), Disp_stage()));
    run_command(table, {[](HWND d) {
        EXPECT_TRUE(visible(d, IDC_PRINT_RANGE_FRAME));
        EXPECT_FALSE(visible(d, IDC_PRINT_START_DATE));
        HWND start = w32test::find_control(d, IDC_PRINT_START_ROUND);
        HWND end = w32test::find_control(d, IDC_PRINT_END_ROUND);
        // Until they take focus, each box lists only its selection.
        EXPECT_EQ(w32test::combo_entries(start), std::vector<std::string>{"第1節"});
        EXPECT_EQ(w32test::combo_entries(end), std::vector<std::string>{"第4節"});
        EXPECT_TRUE(checked(d, IDC_PRINT_UNDECIDED));
        EXPECT_TRUE(enabled(d, IDC_PRINT_UNDECIDED));
        // The end box lists the rounds from the start on; choosing round 2
        // there leaves the start box only the rounds up to it.
        SetFocus(end);
        // On focus the end box lists rounds 1, 2 and 4, with round 4 at index 2. Choosing index 1
        // ends the range at round 2.
        EXPECT_EQ(w32test::combo_entries(end), (std::vector<std::string>{"第1節", "第2節", "第4節"}));
        EXPECT_EQ(selection(d, IDC_PRINT_END_ROUND), 2);
        w32test::choose_entry(d, IDC_PRINT_END_ROUND, 1);
        // The start box now offers only the rounds up to the chosen end.
        SetFocus(start);
        EXPECT_EQ(w32test::combo_entries(start), (std::vector<std::string>{"第1節", "第2節"}));
        w32test::choose_entry(d, IDC_PRINT_START_ROUND, 1);
        // Clearing the undecided box sends rounds 2 to 2 without undecided games.
        press(d, IDC_PRINT_UNDECIDED);
        press(d, IDOK);
    }});
    ASSERT_FALSE(table.counted.empty());
    EXPECT_EQ(table.counted.back().first_round, 2);
    EXPECT_EQ(table.counted.back().last_round, 2);
    EXPECT_FALSE(table.counted.back().include_undecided);
}

// The dialog's window is made anew after a trip to the preview: it lays
// out the same the second time.
TEST_F(Print_dialogs_test, WideningTheDialogWidensThePrinterBoxAndTheGroups)
{
    // One round makes the range group show, so it takes part in the widening.
    make_groups({{"A", "B"}});
    Game g = game("A-B");
    g.set_round(Round(1));
    doc().set_games({g});
    Paged_table table(1, Output_scope(Output_scope::by_round, doc().get_group(0), Disp_stage()));
    auto widen = [](HWND d) {
        // The rect returned is the dialog's before widening.
        RECT before = expect_grows_only_in_width(d);
        auto rect_of = [&](int id) {
            RECT r;
            GetWindowRect(GetDlgItem(d, id), &r);
            return r;
        };
        // Each control's rect before the dialog grows 100 wider, kept in the order of ids.
        std::vector<int> ids{IDC_PRINT_PRINTER, IDOK, IDC_PRINT_PAPER_FRAME, IDC_PRINT_RANGE_FRAME,
            IDC_PRINT_START_ROUND, IDC_PRINT_START_LABEL, IDC_PRINT_FIT_WIDTH};
        std::vector<RECT> old;
        for (int id : ids) {
            old.push_back(rect_of(id));
        }
        MoveWindow(d, before.left, before.top, before.right - before.left + 100, before.bottom - before.top, TRUE);
        w32test::pump();
        auto width = [](const RECT& r) { return r.right - r.left; };
        // The printer box takes the whole added width, OK moves beside it.
        EXPECT_EQ(width(rect_of(IDC_PRINT_PRINTER)), width(old[0]) + 100);
        EXPECT_EQ(rect_of(IDOK).left, old[1].left + 100);
        EXPECT_EQ(width(rect_of(IDOK)), width(old[1]));
        // The paper and range groups share it; their boxes widen with them,
        // labels and check boxes keep their size.
        int paper = width(rect_of(IDC_PRINT_PAPER_FRAME)) - width(old[2]);
        int range = width(rect_of(IDC_PRINT_RANGE_FRAME)) - width(old[3]);
        EXPECT_EQ(paper + range, 100);
        // The paper and range groups split the 100, each taking half to within a pixel.
        EXPECT_NEAR(paper, 50, 1);
        // The start-round box widens by as much as its group.
        EXPECT_EQ(width(rect_of(IDC_PRINT_START_ROUND)) - width(old[4]), range);
        EXPECT_EQ(width(rect_of(IDC_PRINT_START_LABEL)), width(old[5]));
        EXPECT_EQ(width(rect_of(IDC_PRINT_FIT_WIDTH)), width(old[6]));
    };
    // The layout is checked in the first dialog and again in the one remade after the preview.
    run_command(table,
        {
            [&](HWND d) {
                SCOPED_TRACE("the first showing");
                widen(d);
                press(d, IDC_PRINT_PREVIEW);
            },
            [](HWND p) { press(p, IDC_PREVIEW_SETTINGS); },
            [&](HWND d) {
                SCOPED_TRACE("back from the preview");
                widen(d);
                // Cancel ends the command without a job.
                w32test::press_button(d, IDCANCEL);
            },
        });
    EXPECT_TRUE(w32test::print_jobs().empty());
}

// At zoom 1 the page fills what the buttons and the status bar leave; the
// preview opens at its least size, and its height is free.
TEST_F(Print_dialogs_test, ResizingThePreviewSpreadsTheButtonsAndRefitsThePage)
{
    Paged_table table(2);
    run_command(table,
        {
            [](HWND d) { press(d, IDC_PRINT_PREVIEW); },
            [&](HWND p) {
                RECT opened;
                GetWindowRect(p, &opened);
                // Only the height of the maximum is checked: the preview must leave it at 5000.
                MINMAXINFO mmi{};
                mmi.ptMaxTrackSize = {5000, 5000};
                SendMessageA(p, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
                // The least size allowed is the size the preview opened at.
                EXPECT_EQ(mmi.ptMinTrackSize.x, opened.right - opened.left);
                EXPECT_EQ(mmi.ptMinTrackSize.y, opened.bottom - opened.top);
                EXPECT_EQ(mmi.ptMaxTrackSize.y, 5000);

                auto rect_of = [&](int id) {
                    RECT r;
                    GetWindowRect(w32test::find_control(p, id), &r);
                    return r;
                };
                RECT page = rect_of(IDC_PREVIEW_PAGE);
                RECT zoom_in = rect_of(IDC_PREVIEW_ZOOM_IN);
                RECT close = rect_of(IDC_PREVIEW_CLOSE);
                RECT status = rect_of(IDC_PREVIEW_STATUS);
                // The window grows 200 across and 300 down.
                MoveWindow(p, opened.left, opened.top, opened.right - opened.left + 200,
                    opened.bottom - opened.top + 300, TRUE);
                w32test::pump();
                RECT grown = rect_of(IDC_PREVIEW_PAGE);
                // The page grows taller and no narrower, and zoom-in widens as the buttons spread.
                EXPECT_GT(grown.bottom - grown.top, page.bottom - page.top);
                EXPECT_GE(grown.right - grown.left, page.right - page.left);
                EXPECT_GT(rect_of(IDC_PREVIEW_ZOOM_IN).right - rect_of(IDC_PREVIEW_ZOOM_IN).left,
                    zoom_in.right - zoom_in.left);
                // Close keeps its distance from the right edge, and the status bar follows the
                // bottom and the right.
                EXPECT_EQ(rect_of(IDC_PREVIEW_CLOSE).right, close.right + 200);
                EXPECT_EQ(rect_of(IDC_PREVIEW_STATUS).bottom, status.bottom + 300);
                EXPECT_EQ(rect_of(IDC_PREVIEW_STATUS).right, status.right + 200);
                // The page is drawn again at its new size.
                RECT r;
                GetClientRect(w32test::find_control(p, IDC_PREVIEW_PAGE), &r);
                int dark = 0;
                for (int y = 0; y < r.bottom / 8; ++y) {
                    dark += w32test::pixel(w32test::find_control(p, IDC_PREVIEW_PAGE), r.right / 2, y)
                        != RGB(255, 255, 255);
                }
                EXPECT_GT(dark, 0);
                press(p, IDC_PREVIEW_CLOSE);
            },
        });
}

TEST_F(Print_dialogs_test, F1InThePrintDialogAndThePreviewAsksForHelpAndTheyStayOpen)
{
    Paged_table table(1);
    bool dialog_open = false, preview_open = false;
    run_command(table,
        {
            [&](HWND d) {
                // Each F1 shows a box, which the fixture answers with OK, and the window behind it
                // stays visible.
                w32test::key(VK_F1);
                w32test::pump();
                dialog_open = IsWindowVisible(d) != FALSE;
                press(d, IDC_PRINT_PREVIEW);
            },
            [&](HWND p) {
                w32test::key(VK_F1);
                w32test::pump();
                preview_open = IsWindowVisible(p) != FALSE;
                press(p, IDC_PREVIEW_CLOSE);
            },
        });
    EXPECT_TRUE(dialog_open);
    EXPECT_TRUE(preview_open);
    // Without a help engine each F1 says so.
    ASSERT_EQ(boxes_.size(), 2u);
    for (const auto& box : boxes_) {
        EXPECT_EQ(box.text, "HtmlHelpを開けません。");
    }
}

TEST_F(Print_dialogs_test, ARangeOfDatesSurvivesTheTripToThePreview)
{
    make_groups({{"A", "B", "C"}});
    std::vector<Game> games;
    // Games a week apart: 5, 12 and 19 May.
    int day = 5;
    for (const char* pair : {"A-B", "B-C", "C-A"}) {
        Game g = game(pair);
        g.set_date(Date(Bcl_date(2024, 5, day)));
        day += 7;
        games.push_back(g);
    }
    doc().set_games(games);
    Paged_table table(1, Output_scope(Output_scope::by_date, doc().get_group(0), Disp_stage()));
    auto dates_shown = [](HWND d) {
        // A by-date scope shows the date labels and boxes instead of the round boxes.
        EXPECT_EQ(w32test::text_of(w32test::find_control(d, IDC_PRINT_START_LABEL)), "開始日");
        EXPECT_EQ(w32test::text_of(w32test::find_control(d, IDC_PRINT_END_LABEL)), "終了日");
        EXPECT_TRUE(visible(d, IDC_PRINT_START_DATE));
        EXPECT_FALSE(visible(d, IDC_PRINT_START_ROUND));
        // Every game has a date: nothing undecided to include.
        EXPECT_FALSE(checked(d, IDC_PRINT_UNDECIDED));
        EXPECT_FALSE(enabled(d, IDC_PRINT_UNDECIDED));
    };
    run_command(table,
        {
            [&](HWND d) {
                dates_shown(d);
                press(d, IDC_PRINT_PREVIEW);
            },
            [](HWND p) { press(p, IDC_PREVIEW_SETTINGS); },
            [&](HWND d) {
                // Back from the preview, the labels and dates are shown as before.
                dates_shown(d);
                press(d, IDOK);
            },
        });
    // Both the preview's count and the print count carry the first and last game dates.
    ASSERT_EQ(table.counted.size(), 2u);
    for (const Print_info& c : table.counted) {
        EXPECT_EQ(c.first_date, Bcl_date(2024, 5, 5));
        EXPECT_EQ(c.last_date, Bcl_date(2024, 5, 19));
        EXPECT_FALSE(c.include_undecided);
    }
    EXPECT_EQ(w32test::print_jobs().size(), 1u);
}
