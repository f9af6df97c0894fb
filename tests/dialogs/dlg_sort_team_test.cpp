// The rule and team dialogs on the program's templates: the rule shown
// first and the one OK hands back (never one that is not there), sizing
// across only; the team's name enabling OK, the colour button and its
// chooser, and what OK hands back.
#include "dialogs/dlg_sort.h"
#include "dialogs/dlg_team.h"
#include "tests/dialogs/conf_fixture.h"

using Sort_team_test = Conf_test;

TEST_F(Sort_team_test, TheRuleDialogShowsAndHandsBackACandidate)
{
    struct Case {
        const char* name;
        std::vector<int> candidates;
        int preselect;  // -1: none
        std::function<void(HWND)> act;
        int want;  // the rule number OK hands back
    } cases[] = {
        {"the preselected rule is shown", {0, 3, 5}, 5, [](HWND) {}, 5},
        {"without one the first candidate", {0, 3, 5}, -1, [](HWND) {}, 0},
        {"a preselect that is no candidate: the first", {1, 2}, 7, [](HWND) {}, 1},
        {"the next picked with the arrow key", {0, 3, 5}, -1,
            [](HWND d) {
                // WM_NEXTDLGCTL with a nonzero lParam takes wParam as the control's handle, so the
                // list gets the focus and the down arrow moves its selection from the first
                // candidate, 0, to the next, 3.
                SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, IDC_SORT_LIST)), TRUE);
                w32test::key(VK_DOWN);
                w32test::pump();
            },
            3},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The script runs while the dialog is up and reads the list's text before Enter closes it,
        // so the test compares what was shown with what get_sort hands back afterwards.
        w32test::set_modal_script([&](HWND d) {
            c.act(d);
            shown = w32test::text_of(GetDlgItem(d, IDC_SORT_LIST));
            w32test::key(VK_RETURN);
        });
        Dlg_sort dlg(&owner_);
        for (int n : c.candidates) {
            dlg.add_sort(rule(n));
        }
        // A preselect of -1 skips set_sort. In the third case 7 is not among {1, 2}, so the dialog
        // must fall back to the first candidate, 1, rather than hand back rule 7.
        if (c.preselect >= 0) {
            dlg.set_sort(rule(c.preselect));
        }
        // Each check streams the case name, so a failure says which case it came from.
        EXPECT_EQ(dlg.do_modal(), IDOK) << c.name;
        EXPECT_EQ(dlg.get_sort(), rule(c.want)) << c.name;
        EXPECT_EQ(shown, rule_name(c.want)) << c.name;
    }
}

// Only set_sort is called and no candidate is added, so OK must be disabled. The script then ends
// the dialog with Escape, and the test expects do_modal to return 0 rather than IDOK.
TEST_F(Sort_team_test, TheRuleDialogWithoutCandidatesHasNoOk)
{
    // This starts true, so the check also fails if the script never ran.
    bool ok_enabled = true;
    w32test::set_modal_script([&](HWND d) {
        ok_enabled = enabled(d, IDOK);
        w32test::key(VK_RETURN);  // refused with a beep
        w32test::pump();
        w32test::key(VK_ESCAPE);
    });
    Dlg_sort dlg(&owner_);
    dlg.set_sort(rule(6));
    EXPECT_EQ(dlg.do_modal(), 0);
    EXPECT_FALSE(ok_enabled);
}

// The drag grabs the bottom-right corner one pixel inside and releases it 100 pixels to the right
// and 60 down. The dialog and its list must each grow by exactly 100 in width, and the dialog's
// height must stay the same.
TEST_F(Sort_team_test, TheRuleDialogWidensButKeepsItsHeight)
{
    RECT before{}, after{}, combo_before{}, combo_after{};
    w32test::set_modal_script(w32test::in_turn({[&](HWND d) {
        GetWindowRect(d, &before);
        HWND combo = GetDlgItem(d, IDC_SORT_LIST);
        GetWindowRect(combo, &combo_before);
        w32test::mouse_screen(WM_LBUTTONDOWN, before.right - 1, before.bottom - 1);
        w32test::mouse_screen(WM_MOUSEMOVE, before.right + 99, before.bottom + 59);
        w32test::mouse_screen(WM_LBUTTONUP, before.right + 99, before.bottom + 59);
        w32test::pump();
        GetWindowRect(d, &after);
        GetWindowRect(combo, &combo_after);
        w32test::key(VK_ESCAPE);
    }}));
    Dlg_sort dlg(&owner_);
    dlg.add_sort(rule(0));
    dlg.do_modal();
    EXPECT_EQ(after.right - after.left, before.right - before.left + 100);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    EXPECT_EQ(combo_after.right - combo_after.left, combo_before.right - combo_before.left + 100);
}

// For each case the script records OK's enabled state before and after the act. It then clicks OK
// if OK ended enabled, or Cancel if not. The cancelled case expects 0 and the starting name and
// note. No case touches the colour, so every case must get RGB(1, 2, 3) back.
TEST_F(Sort_team_test, TheTeamDialogNeedsANameAndHandsBackWhatWasTyped)
{
    struct Case {
        const char* name;
        const char* start_name;
        const char* start_note;
        std::function<void(HWND)> act;
        std::vector<bool> ok_states;  // before and after the act
        int code;
        std::string want_name;
        std::string want_note;
    } cases[] = {
        {"a new team: OK once a name is typed", "", "",
            [](HWND d) {
                w32test::type_into(d, IDC_TEAM_NAME, "浦和レッズ");
                w32test::pump();
                w32test::type_into(d, IDC_TEAM_NOTE, "一行目");
                w32test::key(VK_RETURN);  // a line break in the note
                // Because Enter went to the note field, it adds a line break instead of closing
                // the dialog. The note handed back therefore holds CR LF between the two lines.
                w32test::type("二行目");
            },
            {false, true}, IDOK, "浦和レッズ", "一行目\r\n二行目"},
        {"clearing the name disables OK", "鹿島", "メモ",
            [](HWND d) {
                w32test::type_into(d, IDC_TEAM_NAME, "");
                w32test::key(VK_DELETE);
            },
            {true, false}, 0, "鹿島", "メモ"},
        {"a name longer than the field is taken whole", "", "",
            [](HWND d) {
                // The expected name is the whole typed string, so nothing may be cut off at the
                // field's visible width.
                w32test::type_into(d, IDC_TEAM_NAME, "ＦＣバルセロナ・ア・ミニ・エスタディ・サッカークラブ");
            },
            {false, true}, IDOK, "ＦＣバルセロナ・ア・ミニ・エスタディ・サッカークラブ", ""},
    };
    for (const Case& c : cases) {
        std::vector<bool> states;
        w32test::set_modal_script([&](HWND d) {
            states.push_back(enabled(d, IDOK));
            c.act(d);
            w32test::pump();
            states.push_back(enabled(d, IDOK));
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(states.back() ? IDOK : IDCANCEL, BN_CLICKED), 0);
        });
        Dlg_team dlg(&owner_, c.start_name, RGB(1, 2, 3), c.start_note);
        EXPECT_EQ(dlg.do_modal(), c.code) << c.name;
        EXPECT_EQ(states, c.ok_states) << c.name;
        EXPECT_EQ(dlg.get_name().c_str(), c.want_name) << c.name;
        EXPECT_EQ(dlg.get_note().c_str(), c.want_note) << c.name;
        EXPECT_EQ(dlg.get_color(), static_cast<int>(RGB(1, 2, 3))) << c.name;
    }
}

// The first script samples the button's centre pixel, clicks the button and pumps. While it pumps,
// the second script runs on the colour chooser. The first script then samples the pixel again and
// presses OK, so OK is pressed after the chooser has closed.
TEST_F(Sort_team_test, TheColourButtonShowsTheColourAndOpensTheChooser)
{
    struct Case {
        const char* name;
        bool confirm;
        COLORREF want;
    } cases[] = {
        {"a colour chosen is shown at once and handed back", true, RGB(0, 128, 255)},
        {"cancelling the chooser keeps the old colour", false, RGB(200, 0, 0)},
    };
    for (const Case& c : cases) {
        COLORREF first = 0, then = 0, chooser_opened_on = 0;
        w32test::set_modal_script(w32test::in_turn({
            [&](HWND d) {
                HWND button = GetDlgItem(d, IDC_TEAM_COLOR);
                RECT r;
                GetClientRect(button, &r);
                w32test::pump();
                first = w32test::pixel(button, r.right / 2, r.bottom / 2);
                w32test::click(button);
                w32test::pump();  // the chooser runs here
                then = w32test::pixel(button, r.right / 2, r.bottom / 2);
                w32test::press_button(d, IDOK);
            },
            [&](HWND chooser) {
                // Only the chooser's red field is read, with green and blue left at zero. Because
                // the starting colour is RGB(200, 0, 0), this checks that the chooser opened on
                // the button's colour.
                chooser_opened_on
                    = static_cast<COLORREF>(RGB(std::stoi(w32test::text_of(w32test::color_field(chooser, 'R'))), 0, 0));
                if (c.confirm) {
                    w32test::choose_color(chooser, RGB(0, 128, 255));
                } else {
                    w32test::key(VK_ESCAPE);
                }
            },
        }));
        Dlg_team dlg(&owner_, "浦和", static_cast<int>(RGB(200, 0, 0)), "");
        EXPECT_EQ(dlg.do_modal(), IDOK) << c.name;
        EXPECT_EQ(first, RGB(200, 0, 0)) << c.name;
        EXPECT_EQ(chooser_opened_on, RGB(200, 0, 0)) << c.name;
        // The second sample is taken right after the chooser closes, so a confirmed colour must be
        // painted without waiting for OK. A cancelled chooser must leave the old red.
        EXPECT_EQ(then, c.want) << c.name;
        EXPECT_EQ(dlg.get_color(), static_cast<int>(c.want)) << c.name;
    }
}
