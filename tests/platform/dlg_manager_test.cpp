// The dialog manager on a template of the tests' own script (IDD_KEYS):
// the modal run, the dialog keys, the default button, DefDlgProc's answers,
// layout in dialog units and child dialogs.
#include "tests/platform/wm_fixture.h"

#include "platform/internal/resources.h"
#include "tests/fixtures/resources/test_ids.h"

extern const w32i::Res_tables korvalo_test_resources;

namespace {

// A dialog procedure that chooses "アウェイ" at initialisation, ends on OK
// and Cancel, and records what it was told.
struct Keys_dialog {
    // Each WM_COMMAND the procedure gets adds its low word here, radio buttons and check boxes
    // included, so a test can compare the whole sequence of commands; SetUp clears it before each
    // test.
    static inline std::vector<int> commands;  // ids of WM_COMMAND, in order
    // Each HELPINFO is copied by value, so the record does not depend on the pointer lp once the
    // message has returned.
    static inline std::vector<HELPINFO> help;
    // Filled from hItemHandle and not from iCtrlId, so a test can check the handle and the id
    // separately.
    static inline std::vector<int> help_from;  // the id of the window that had the focus
    // An optional hook that sees every message first. A nonzero return becomes the procedure's
    // answer and skips the switch, while zero falls through to the normal handling. SetUp and
    // TearDown reset it, so a hook never carries over into another test.
    static inline std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> extra;

    static INT_PTR CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
    {
        if (extra) {
            if (INT_PTR r = extra(h, m, wp, lp)) {
                return r;
            }
        }
        switch (m) {
        case WM_INITDIALOG:
            // CheckRadioButton checks IDC_AWAY and clears the other ids in the range. The tab,
            // arrow and mnemonic tests all start from IDC_AWAY being chosen and focused.
            CheckRadioButton(h, IDC_HOME, IDC_NEUTRAL, IDC_AWAY);
            return TRUE;
        case WM_COMMAND:
            commands.push_back(LOWORD(wp));
            // Only OK and Cancel end the dialog, with their own id as the end code, so run gives
            // IDOK or IDCANCEL for them.
            if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
                EndDialog(h, LOWORD(wp));
            }
            return TRUE;
        case WM_HELP:
            help.push_back(*reinterpret_cast<HELPINFO*>(lp));
            help_from.push_back(GetDlgCtrlID(static_cast<HWND>(help.back().hItemHandle)));
            return TRUE;
        }
        return FALSE;
    }
};

class Dlg_test : public Wm_test {
protected:
    void SetUp() override
    {
        Wm_test::SetUp();
        // These members are static and shared by every test, so they are emptied here rather than
        // by the fixture's construction.
        Keys_dialog::commands.clear();
        Keys_dialog::help.clear();
        Keys_dialog::help_from.clear();
        Keys_dialog::extra = nullptr;
    }
    void TearDown() override
    {
        Keys_dialog::extra = nullptr;
        Wm_test::TearDown();
    }

    // The script is handed to the test helper before the call, because DialogBoxParamA does not
    // return until the dialog has ended. The scripts in these tests take the dialog's handle and
    // drive it from inside the modal run. The result is the end code, or -1 for a template that is
    // not found.
    INT_PTR run(HWND owner, w32test::Modal_script script)
    {
        w32test::set_modal_script(std::move(script));
        return DialogBoxParamA(module_, "IDD_KEYS", owner, Keys_dialog::proc, 0);
    }

    // Built from korvalo_test_resources, so the names IDD_KEYS and CHILD_PAGE resolve in this
    // module.
    HINSTANCE module_ = w32test::resource_module(korvalo_test_resources);
};

int focus_id()
{
    // Tests compare ids rather than handles, so results read as the template's control ids.
    return GetDlgCtrlID(GetFocus());
}

}  // namespace

TEST_F(Dlg_test, TheRunReturnsTheEndCodeAndHoldsTheOwnerMeanwhile)
{
    HWND owner = top();
    // Lets the owner's activation settle before the first run, because each case then expects
    // activation to return to the owner.
    w32test::pump();
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        INT_PTR want;
    } cases[] = {
        {"Enter", [](HWND) { w32test::key(VK_RETURN); }, IDOK},
        {"Esc", [](HWND) { w32test::key(VK_ESCAPE); }, IDCANCEL},
        {"OK clicked", [](HWND d) { w32test::click_text(d, "OK"); }, IDOK},
        {"Cancel clicked", [](HWND d) { w32test::press_button(d, IDCANCEL); }, IDCANCEL},
        {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
        {"ended by the script", [](HWND d) { w32test::end_dialog(d, 42); }, 42},
    };
    for (const Case& c : cases) {
        bool held = false;
        HWND seen = nullptr;
        INT_PTR got = run(owner, [&](HWND d) {
            seen = d;
            // Sampled from inside the run: the owner must be disabled, d must be a dialog and d
            // must be active before the case's action ends it.
            held = !IsWindowEnabled(owner) && w32test::is_dialog(d) && GetActiveWindow() == d;
            c.act(d);
        });
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_TRUE(held) << c.name;
        // The handle was taken while the dialog was live. Once run has returned, the window must
        // no longer exist.
        EXPECT_FALSE(IsWindow(seen)) << c.name << ": the dialog is destroyed";
        EXPECT_TRUE(IsWindowEnabled(owner)) << c.name;
        EXPECT_EQ(GetActiveWindow(), owner) << c.name;
    }
    // A missing template gives -1 and must not leave the owner disabled.
    EXPECT_EQ(DialogBoxParamA(module_, "IDD_NONE", owner, Keys_dialog::proc, 0), -1) << "no such template";
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(Dlg_test, TabGoesOverTheTabStopsAndLandsOnTheChosenRadioButton)
{
    std::vector<int> forward, backward;
    int first = 0;
    run(nullptr, [&](HWND d) {
        first = focus_id();
        for (int i = 0; i < 5; ++i) {
            w32test::key(VK_TAB);
            w32test::pump();
            forward.push_back(focus_id());
        }
        // Shift stays down across both presses so both Tabs go backward. It is released afterwards
        // so later keys are not shifted.
        w32test::key_down(VK_SHIFT);
        for (int i = 0; i < 2; ++i) {
            w32test::key(VK_TAB);
            w32test::pump();
            backward.push_back(focus_id());
        }
        w32test::key_up(VK_SHIFT);
        // With no starting control and TRUE for previous, the search wraps to the last tab stop,
        // IDCANCEL.
        EXPECT_EQ(GetNextDlgTabItem(d, nullptr, TRUE), GetDlgItem(d, IDCANCEL));
        w32test::end_dialog(d, 0);
    });
    EXPECT_EQ(first, IDC_AWAY) << "the first tab stop, the chosen radio button";
    // From IDC_AWAY, five Tabs visit IDC_EXTRA, IDC_LOT, IDOK and IDCANCEL, then wrap to IDC_AWAY.
    EXPECT_EQ(forward, (std::vector<int>{IDC_EXTRA, IDC_LOT, IDOK, IDCANCEL, IDC_AWAY}))
        << "the disabled button and the unchosen radio buttons are passed";
    EXPECT_EQ(backward, (std::vector<int>{IDCANCEL, IDOK}));
}

TEST_F(Dlg_test, ArrowsMoveThroughTheRadioGroupAndChoose)
{
    std::vector<int> focus, checked;
    run(nullptr, [&](HWND d) {
        // From IDC_AWAY: Down goes to IDC_NEUTRAL, Down wraps to IDC_HOME, Up wraps back to
        // IDC_NEUTRAL, and Right moves forward like Down to IDC_HOME.
        for (int vk : {VK_DOWN, VK_DOWN, VK_UP, VK_RIGHT}) {
            w32test::key(vk);
            w32test::pump();
            focus.push_back(focus_id());
            // Exactly one id is added per key, which is what shows that only one button is chosen
            // at a time.
            for (int id : {IDC_HOME, IDC_AWAY, IDC_NEUTRAL}) {
                if (IsDlgButtonChecked(d, id)) {
                    checked.push_back(id);
                }
            }
        }
        w32test::end_dialog(d, 0);
    });
    EXPECT_EQ(focus, (std::vector<int>{IDC_NEUTRAL, IDC_HOME, IDC_NEUTRAL, IDC_HOME})) << "the group wraps";
    EXPECT_EQ(checked, (std::vector<int>{IDC_NEUTRAL, IDC_HOME, IDC_NEUTRAL, IDC_HOME})) << "one chosen at a time";
    // Each arrow move also sends a WM_COMMAND for the newly chosen button, and nothing else is
    // sent.
    EXPECT_EQ(Keys_dialog::commands, (std::vector<int>{IDC_NEUTRAL, IDC_HOME, IDC_NEUTRAL, IDC_HOME}));
}

TEST_F(Dlg_test, EnterPressesTheDefaultButtonWhichFollowsTheFocus)
{
    auto looks_default = [](HWND d, int id) {
        // Reads only the button-type bits of the style, so other style flags don't affect the
        // check.
        return (GetWindowLongPtrA(GetDlgItem(d, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    bool cancel_default = false, ok_plain = false, ok_back = false;
    INT_PTR got = run(nullptr, [&](HWND d) {
        // With TRUE in lParam, wParam is the handle of the control to focus, not a direction.
        SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, IDCANCEL)), TRUE);
        cancel_default = looks_default(d, IDCANCEL);
        ok_plain = !looks_default(d, IDOK);
        // Moving the focus to the check box, which is not a push button, must hand the default
        // look back to IDOK.
        SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, IDC_EXTRA)), TRUE);
        ok_back = looks_default(d, IDOK) && !looks_default(d, IDCANCEL);
        SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, IDCANCEL)), TRUE);
        w32test::key(VK_RETURN);
    });
    EXPECT_TRUE(cancel_default) << "a focused push button looks default";
    EXPECT_TRUE(ok_plain);
    EXPECT_TRUE(ok_back) << "the focus off the push buttons: OK is the default again";
    EXPECT_EQ(got, IDCANCEL) << "Enter on a focused push button presses it";

    got = run(nullptr, [&](HWND d) {
        // The answer packs the id in the low word and DC_HASDEFID in the high word.
        EXPECT_EQ(SendMessageA(d, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
        // This is a fresh run, so the focus is on IDC_AWAY and Enter has to go through the default
        // id rather than the focused button.
        SendMessageA(d, DM_SETDEFID, IDCANCEL, 0);
        EXPECT_TRUE(looks_default(d, IDCANCEL));
        w32test::key(VK_RETURN);  // the focus is on a radio button
    });
    EXPECT_EQ(got, IDCANCEL) << "Enter elsewhere presses the default button";
}

TEST_F(Dlg_test, MnemonicsChooseClickAndFocus)
{
    // Each case uses a fresh run, so the focus starts on IDC_AWAY. A label's mnemonic only moves
    // the focus, and a disabled button's mnemonic leaves both the focus and the commands
    // unchanged.
    struct Case {
        const char* name;
        std::function<void()> keys;
        int focus;
        std::vector<int> commands;
        bool extra_checked;
    } cases[] = {
        {"Alt and a check box's letter", [] { w32test::key_with(VK_MENU, 'E'); }, IDC_EXTRA, {IDC_EXTRA}, true},
        {"the letter alone", [] { w32test::type("e"); }, IDC_EXTRA, {IDC_EXTRA}, true},
        {"a radio button's", [] { w32test::key_with(VK_MENU, 'N'); }, IDC_NEUTRAL, {IDC_NEUTRAL}, false},
        {"a label's goes to the control after it", [] { w32test::key_with(VK_MENU, 'K'); }, IDC_AWAY, {}, false},
        {"a disabled button's does nothing", [] { w32test::key_with(VK_MENU, 'D'); }, IDC_AWAY, {}, false},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole loop, so the commands are emptied here for each case.
        Keys_dialog::commands.clear();
        int focus = 0;
        bool extra = false;
        run(nullptr, [&](HWND d) {
            c.keys();
            w32test::pump();
            focus = focus_id();
            extra = IsDlgButtonChecked(d, IDC_EXTRA) == BST_CHECKED;
            w32test::end_dialog(d, 0);
        });
        EXPECT_EQ(focus, c.focus) << c.name;
        EXPECT_EQ(Keys_dialog::commands, c.commands) << c.name;
        EXPECT_EQ(extra, c.extra_checked) << c.name;
    }
}

TEST_F(Dlg_test, F1SendsHelpFromTheFocusedControlToTheDialog)
{
    run(nullptr, [&](HWND d) {
        // Focuses IDC_LOT, so the F1 help must report that control and not the dialog.
        SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, IDC_LOT)), TRUE);
        w32test::key(VK_F1);
        w32test::pump();
        w32test::end_dialog(d, 0);
    });
    // Exactly one WM_HELP must reach the dialog procedure for a single press.
    ASSERT_EQ(Keys_dialog::help.size(), 1u);
    EXPECT_EQ(Keys_dialog::help[0].iContextType, HELPINFO_WINDOW);
    EXPECT_EQ(Keys_dialog::help[0].iCtrlId, IDC_LOT);
    EXPECT_EQ(Keys_dialog::help_from, std::vector<int>{IDC_LOT});
}

TEST_F(Dlg_test, TheDialogProcedureAnswersThroughMsgResultOrItsReturnValue)
{
    HBRUSH mine = GetSysColorBrush(COLOR_HIGHLIGHT);
    Keys_dialog::extra = [&](HWND h, UINT m, WPARAM, LPARAM lp) -> INT_PTR {
        if (m == WM_USER + 5) {
            // An answer placed in DWLP_MSGRESULT with a TRUE return becomes the SendMessage
            // result: 1234.
            SetWindowLongPtrA(h, DWLP_MSGRESULT, 1234);
            return TRUE;
        }
        if (m == WM_USER + 6) {
            // A nonzero return without setting DWLP_MSGRESULT makes SendMessage give 0 in this
            // case.
            return 77;  // handled, with nothing in DWLP_MSGRESULT
        }
        // For WM_CTLCOLORSTATIC the procedure's return value itself is the answer, so returning
        // the brush handle is enough.
        if (m == WM_CTLCOLORSTATIC && GetDlgCtrlID(reinterpret_cast<HWND>(lp)) == IDC_KIND_LABEL) {
            return reinterpret_cast<INT_PTR>(mine);
        }
        return FALSE;
    };
    run(nullptr, [&](HWND d) {
        EXPECT_EQ(SendMessageA(d, WM_USER + 5, 0, 0), 1234);
        EXPECT_EQ(SendMessageA(d, WM_USER + 6, 0, 0), 0);
        HDC dc = GetDC(d);
        EXPECT_EQ(SendMessageA(d, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                      reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_KIND_LABEL))),
            reinterpret_cast<LRESULT>(mine));
        // The hook returns FALSE for IDC_EXTRA, so the default handling supplies the COLOR_BTNFACE
        // brush.
        EXPECT_EQ(SendMessageA(d, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                      reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_EXTRA))),
            reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)))
            << "unanswered: the default colours";
        ReleaseDC(d, dc);
        w32test::end_dialog(d, 0);
    });
}

TEST_F(Dlg_test, TemplatesAreLaidOutInDialogUnitsOfTheirFont)
{
    run(nullptr, [&](HWND d) {
        HFONT font = reinterpret_cast<HFONT>(SendMessageA(d, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTA lf{};
        GetObjectA(font, sizeof lf, &lf);
        EXPECT_EQ(lf.lfHeight, -12) << "9 points at 96 dpi";
        EXPECT_STREQ(lf.lfFaceName, "ＭＳ 明朝");
        // MapDialogRect turns 4 horizontal and 8 vertical dialog units into pixels. With base
        // units of 6 and 12, both fields map to one base unit.
        RECT units{0, 0, 4, 8};
        MapDialogRect(d, &units);
        EXPECT_EQ(units.right, 6) << "the font's average half-width character";
        EXPECT_EQ(units.bottom, 12) << "the font's height";
        RECT client;
        GetClientRect(d, &client);
        // Worked: 200 units × 6 / 4 = 300 pixels wide, and 120 × 12 / 8 = 180 pixels high.
        EXPECT_EQ(client.right, 200 * 6 / 4);
        EXPECT_EQ(client.bottom, 120 * 12 / 8);
        for (int id : {IDC_KIND_LABEL, IDC_HOME, IDC_EXTRA, IDOK, IDCANCEL}) {
            EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageA(d, id, WM_GETFONT, 0, 0)), font) << id;
        }
        RECT ok;
        GetWindowRect(GetDlgItem(d, IDOK), &ok);
        POINT origin{0, 0};
        // The client origin in screen coordinates turns the OK button's screen rectangle into
        // client offsets.
        ClientToScreen(d, &origin);
        // Worked: OK sits at (90, 100) units, which is (135, 150) pixels. Its size of 50 × 14
        // units is 75 × 21 pixels.
        EXPECT_EQ(ok.left - origin.x, 90 * 6 / 4);
        EXPECT_EQ(ok.top - origin.y, 100 * 12 / 8);
        EXPECT_EQ(ok.right - ok.left, 50 * 6 / 4);
        EXPECT_EQ(ok.bottom - ok.top, 14 * 12 / 8);
        // The template's DS_MODALFRAME style must show up as the WS_EX_DLGMODALFRAME extended
        // style.
        EXPECT_TRUE(GetWindowLongPtrA(d, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME) << "DS_MODALFRAME";
        w32test::end_dialog(d, 0);
    });
}

TEST_F(Dlg_test, TheSameProcedureRunsTwiceAndAQuitEndsTheDialog)
{
    std::vector<HWND> dialogs;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(run(nullptr,
                      [&](HWND d) {
                          dialogs.push_back(d);
                          // Each run starts again on the chosen radio button, so no focus state
                          // survives from the run before.
                          EXPECT_EQ(focus_id(), IDC_AWAY);
                          w32test::key(VK_RETURN);
                      }),
            IDOK);
    }
    ASSERT_EQ(dialogs.size(), 2u);
    // The first run's dialog is destroyed, not reused by the second.
    EXPECT_FALSE(IsWindow(dialogs[0]));

    // A quit posted during the run ends the dialog with 0.
    EXPECT_EQ(run(nullptr, [](HWND) { PostQuitMessage(3); }), 0);
    MSG m;
    // The WM_QUIT is reposted, so it is still in the queue with its exit code of 3.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, UINT(WM_QUIT)) << "put back for the loop outside";
    EXPECT_EQ(m.wParam, 3u);
}

TEST_F(Dlg_test, AChildTemplateBecomesAPageInsideADialog)
{
    HWND page = nullptr;
    std::vector<int> order;
    run(nullptr, [&](HWND d) {
        // Loads the child template by integer id, with the dialog as its parent.
        page = CreateDialogParamA(module_, MAKEINTRESOURCEA(CHILD_PAGE), d, Keys_dialog::proc, 0);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(GetParent(page), d);
        // WS_EX_CONTROLPARENT lets the dialog's tab search go into the page's controls.
        EXPECT_TRUE(GetWindowLongPtrA(page, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
        ShowWindow(page, SW_SHOW);
        // Walks three tab stops forward from IDCANCEL. The page's check box comes right after
        // IDCANCEL, and then the walk wraps to IDC_AWAY and IDC_EXTRA.
        for (HWND c = GetNextDlgTabItem(d, GetDlgItem(d, IDCANCEL), FALSE); order.size() < 3;
             c = GetNextDlgTabItem(d, c, FALSE)) {
            order.push_back(GetDlgCtrlID(c));
        }
        EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_AWAY)) << "the page takes no focus of its own";
        w32test::end_dialog(d, 0);
    });
    EXPECT_EQ(order, (std::vector<int>{IDC_PAGE_CHECK, IDC_AWAY, IDC_EXTRA}))
        << "the page's controls join the tab order";
    // A missing template gives a null handle for a modeless dialog.
    EXPECT_EQ(CreateDialogParamA(module_, "IDD_NONE", nullptr, Keys_dialog::proc, 0), nullptr);
}

TEST_F(Dlg_test, ItemNumbersAreReadAndWrittenSignedOrUnsigned)
{
    HWND parent = top();
    // A plain window with a Static child of id 9 is enough, because the item functions only need a
    // parent and a child id.
    HWND text = child(parent, 9, 0, 0, 50, 20, 0, "Static");
    struct Case {
        const char* name;
        const char* text;
        BOOL is_signed;
        UINT value;
        BOOL ok;
    } cases[] = {
        {"plain", "123", FALSE, 123, TRUE},
        {"negative", "-45", TRUE, UINT(-45), TRUE},
        {"negative unsigned", "-45", FALSE, 0, FALSE},
        {"spaces around", " 7 ", FALSE, 7, TRUE},
        {"trailing letter", "12a", FALSE, 0, FALSE},
        {"empty", "", FALSE, 0, FALSE},
        {"largest unsigned", "4294967295", FALSE, 4294967295u, TRUE},
        {"too large", "4294967296", FALSE, 0, FALSE},
        {"too large signed", "2147483648", TRUE, 0, FALSE},
    };
    for (const Case& c : cases) {
        SetWindowTextA(text, c.text);
        // 2 is neither TRUE nor FALSE, so the check shows whether GetDlgItemInt wrote the flag in
        // every case.
        BOOL ok = 2;
        // Worked: "-45" read as signed gives UINT(-45), but read as unsigned it is rejected with
        // 0. "4294967296" overflows 32 bits, and "2147483648" is above the signed maximum.
        EXPECT_EQ(GetDlgItemInt(parent, 9, &ok, c.is_signed), c.value) << c.name;
        EXPECT_EQ(ok, c.ok) << c.name;
    }
    // The same bits are written both ways: signed they read "-8", and unsigned they read 2^32 − 8
    // = 4294967288.
    SetDlgItemInt(parent, 9, UINT(-8), TRUE);
    EXPECT_EQ(w32test::text_of(text), "-8");
    SetDlgItemInt(parent, 9, UINT(-8), FALSE);
    EXPECT_EQ(w32test::text_of(text), "4294967288");
}
