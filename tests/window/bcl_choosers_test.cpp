// The file and colour dialog objects: the filter text they hand over, what a
// run answered by the chooser leaves in them, and the custom colours every
// colour dialog of the process shares.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing.h"
#include "tests/window/wnd_fixture.h"
#include "window/bcl_colordlg.h"
#include "window/bcl_filedlg.h"

namespace {

using Choosers_test = Wnd_test;
namespace fs = std::filesystem;

}  // namespace

TEST_F(Choosers_test, TheFilterTextIsEachPairNulEndedThenOneMoreNul)
{
    // sizeof counts the literal's terminating NUL, so std::string(two, sizeof two) holds each
    // description and pattern NUL-ended followed by one extra NUL, the same layout
    // make_filter_text must produce.
    const char two[] = "データファイル\0*.vtr\0全てのファイル\0*.*\0";  // and the literal's own NUL
    // One case per filter list: the pairs added with add_filter, and the exact bytes expected
    // back. With no filter the text is a single NUL.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> filters;
        std::string text;
    } cases[] = {
        {"no filter", {}, std::string(1, '\0')},
        {"two filters", {{"データファイル", "*.vtr"}, {"全てのファイル", "*.*"}}, std::string(two, sizeof two)},
    };
    for (const Case& c : cases) {
        Bcl_filedlg dlg(nullptr);
        for (auto [description, pattern] : c.filters) {
            dlg.add_filter(description, pattern);
        }
        // The vector is turned into a std::string over its whole range so the embedded NULs are
        // compared, not cut off at the first one.
        std::vector<char> text = dlg.make_filter_text();
        EXPECT_EQ(std::string(text.begin(), text.end()), c.text) << c.name;
    }
}

TEST_F(Choosers_test, AFileDialogRunHandsBackThePathAndTheFilterChosen)
{
    // A directory named after the process id keeps concurrent test runs apart, and remove_all
    // clears anything left by an earlier run before it is rebuilt.
    fs::path dir = fs::path(::testing::TempDir()) / ("bcl_filedlg_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // old.vtr must exist beforehand, because saving under that name is what makes the chooser ask
    // before overwriting.
    std::ofstream(dir / "old.vtr") << "x";
    std::string root = dir.string();
    // mode 1 is used for the open cases and 0 for the save cases. filter_index is the 1-based
    // filter the run reports, so the second filter gives 2. boxes is the number of message boxes
    // the script expects to answer.
    struct Case {
        const char* name;
        int mode;
        std::function<void(HWND)> act;
        bool ok;
        std::string file;
        int filter_index;
        int boxes = 0;
    } cases[] = {
        {"open: a path typed", 1, [&](HWND d) { w32test::choose_file(d, root + "/old.vtr"); }, true, root + "/old.vtr",
            1},
        {"save: the second filter and a new name", 0,
            [&](HWND d) {
                // WM_NEXTDLGCTL with TRUE in lParam moves focus to the window passed in wParam,
                // the file-type combo cmb1, so the Down key that follows selects the second
                // filter.
                SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, cmb1)), TRUE);
                w32test::key(VK_DOWN);
                w32test::pump();
                w32test::choose_file(d, root + "/新しい.csv");
            },
            true, root + "/新しい.csv", 2},
        {"save: an existing file asks, and No then Cancel ends it", 0,
            [&](HWND d) {
                // Saving over old.vtr raises a question box, which the modal script answers with
                // No. Escape then closes the chooser, so the run fails and one box is counted.
                w32test::choose_file(d, root + "/old.vtr");
                w32test::pump();
                w32test::key(VK_ESCAPE);
            },
            false, "", 1, 1},
        {"Cancel", 1, [](HWND) { w32test::key(VK_ESCAPE); }, false, "", 1},
    };
    for (const Case& c : cases) {
        int first_filter = 0, boxes = 0;
        // The same script receives both the chooser and any message box it raises. Boxes are
        // answered No and counted, while the chooser first records its initially selected filter
        // (CB_GETCURSEL is zero-based) and then runs the case's actions.
        w32test::set_modal_script([&](HWND h) {
            if (w32test::is_message_box(h)) {
                ++boxes;
                w32test::press_button(h, IDNO);
                return;
            }
            first_filter = static_cast<int>(SendMessageA(GetDlgItem(h, cmb1), CB_GETCURSEL, 0, 0));
            c.act(h);
        });
        Bcl_filedlg dlg(nullptr);
        dlg.set_mode(c.mode);
        dlg.add_filter("データファイル", "*.vtr");
        dlg.add_filter("全てのファイル", "*.*");
        EXPECT_EQ(dlg.run(), c.ok) << c.name;
        EXPECT_EQ(first_filter, 0) << c.name << ": opens on the first filter";
        if (c.ok) {
            // get_file(0) returns the first chosen path. After a failed run the list is empty, so
            // the same call throws out_of_range.
            EXPECT_EQ(dlg.get_file(0).c_str(), c.file) << c.name;
        } else {
            EXPECT_THROW(dlg.get_file(0), std::out_of_range) << c.name << ": nothing was added";
        }
        // A cancelled run leaves the index at 1, the first filter, which is the one the chooser
        // opened on.
        EXPECT_EQ(dlg.get_filter_index(), c.filter_index) << c.name;
        EXPECT_EQ(boxes, c.boxes) << c.name;
    }
    // The directory is removed only after every case, because each case uses the same old.vtr.
    fs::remove_all(dir);
}

TEST_F(Choosers_test, ColourDialogsShareTheCustomColoursOfTheProcess)
{
    Bcl_colordlg first(nullptr);
    first.set_color(RGB(1, 2, 3));
    // get_custom_colors gives a writable array shared by every Bcl_colordlg, so writing slot 5
    // here changes what the chooser is built with.
    Bcl_colordlg::get_custom_colors()[5] = RGB(255, 255, 255);
    // Custom swatch 5 gets a colour of its own; the chooser is cancelled,
    // which keeps the dialog's colour.
    w32test::set_modal_script([](HWND d) {
        POINT at;
        // color_swatch finds custom swatch 5 and returns the grid holding it, with the click point
        // in at. Selecting it before adding makes "add to custom colours" overwrite that slot.
        HWND grid = w32test::color_swatch(d, true, 5, at);
        w32test::click(grid, at.x, at.y);
        w32test::pump();
        w32test::click_text(d, "色の作成(&D) >>");
        w32test::pump();
        // Changing only G from white gives RGB(255, 200, 255), the value the second half expects
        // in slot 5.
        w32test::type_into(d, GetDlgCtrlID(w32test::color_field(d, 'G')), "200");
        w32test::pump();
        w32test::click_text(d, "作成した色に追加");
        w32test::pump();
        w32test::key(VK_ESCAPE);
    });
    // Escape cancels: run returns false and set_color's value is kept unchanged.
    EXPECT_FALSE(first.run());
    EXPECT_EQ(first.get_color(), RGB(1, 2, 3));

    // A second dialog built afterwards shows it, and choosing it is confirmed.
    Bcl_colordlg second(nullptr);
    // The added custom colour survives the cancelled run, so the shared array is updated even when
    // the chooser is not confirmed with OK.
    EXPECT_EQ(Bcl_colordlg::get_custom_colors()[5], RGB(255, 200, 255));
    COLORREF shown = 0, opened_on = 0;
    w32test::set_modal_script([&](HWND d) {
        // The R, G and B edit fields show the colour the chooser opened on. They are read before
        // anything is clicked so that value can be compared with set_color.
        opened_on = static_cast<COLORREF>(RGB(std::stoi(w32test::text_of(w32test::color_field(d, 'R'))),
            std::stoi(w32test::text_of(w32test::color_field(d, 'G'))),
            std::stoi(w32test::text_of(w32test::color_field(d, 'B')))));
        POINT at;
        HWND grid = w32test::color_swatch(d, true, 5, at);
        // Sampling the swatch's pixel confirms that the new dialog draws the shared slot 5 and not
        // only stores it.
        shown = w32test::pixel(grid, at.x, at.y);
        w32test::click(grid, at.x, at.y);
        w32test::press_button(d, IDOK);
    });
    second.set_color(RGB(9, 8, 7));
    EXPECT_TRUE(second.run());
    EXPECT_EQ(opened_on, RGB(9, 8, 7)) << "the chooser opens on the dialog's colour";
    EXPECT_EQ(shown, RGB(255, 200, 255));
    // After OK, get_color returns the swatch that was clicked instead of the RGB(9, 8, 7) the
    // chooser opened on.
    EXPECT_EQ(second.get_color(), RGB(255, 200, 255));
}
