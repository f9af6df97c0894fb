// MessageBoxA: its buttons and answers, keys, owner, and the modal script.
#include "tests/platform/wm_fixture.h"

#include <atomic>

#include "foundation/bcl_thread.h"

TEST_F(Wm_test, MessageBoxesOfEachKindAnswerWithTheButtonPressed)
{
    struct Case {
        UINT type;
        std::vector<int> buttons;
        int press;
    } cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDNO},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_OKCANCEL | MB_ICONHAND | MB_SYSTEMMODAL, {IDOK, IDCANCEL}, IDOK},
    };
    for (const Case& c : cases) {
        // The row index is the distance of `c` from the start of `cases`, so a failure names the
        // row.
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        std::vector<w32test::Message_box_seen> seen;
        // The script must be set before `MessageBoxA`, because it acts on the box while the box is
        // open. It presses `c.press` and appends one record per box it answers to `seen`.
        w32test::set_modal_script(w32test::answer_message_boxes(c.press, &seen));
        // With a null owner, the value returned is the ID of the button the script pressed.
        EXPECT_EQ(MessageBoxA(nullptr, "ウィンドウを登録できませんでした。", "エラー", c.type), c.press);
        // ASSERT rather than EXPECT, so that an empty `seen` never reaches the `seen[0]` reads
        // below.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, "ウィンドウを登録できませんでした。");
        EXPECT_EQ(seen[0].caption, "エラー");
        EXPECT_EQ(seen[0].buttons, c.buttons);
        // The owner passed to `MessageBoxA` is nullptr, so the box must report having none.
        EXPECT_FALSE(seen[0].has_owner);
        // Once `MessageBoxA` returns, no window named "MessageBox" may remain.
        EXPECT_EQ(w32test::find_window("MessageBox"), nullptr) << "the box is gone afterwards";
    }
}

TEST_F(Wm_test, AMessageBoxAnswersItsKeysAndDisablesItsOwnerWhileOpen)
{
    HWND owner = top();
    // Pumping lets the new owner's queued messages settle before the first box opens.
    w32test::pump();
    struct Case {
        UINT type;
        // Runs inside the modal script, so its keys reach the open box.
        std::function<void()> keys;
        int want;
    } cases[] = {
        {MB_OKCANCEL, [] { w32test::key(VK_ESCAPE); }, IDCANCEL},
        {MB_OK, [] { w32test::key(VK_ESCAPE); }, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, [] { w32test::key(VK_RETURN); }, IDNO},
        {MB_YESNOCANCEL,
            [] {
                // Focus starts on Yes; Right moves it to No, so Return answers IDNO.
                w32test::key(VK_RIGHT);
                w32test::key(VK_RETURN);
            },
            IDNO},
        {MB_YESNO,
            [] {
                // A Yes/No box has no Cancel button, so Escape leaves it open and the typed "y"
                // picks Yes.
                w32test::key(VK_ESCAPE);
                w32test::type("y");
            },
            IDYES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        bool owner_disabled = false;
        // The owner's state is sampled while the box is open, before the keys close it.
        w32test::set_modal_script([&](HWND) {
            owner_disabled = !IsWindowEnabled(owner);
            c.keys();
        });
        EXPECT_EQ(MessageBoxA(owner, "question", "caption", c.type), c.want) << c.type;
        EXPECT_TRUE(owner_disabled);
        // After the box closes, the owner must be enabled again and active again.
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(GetActiveWindow(), owner);
    }
}

TEST_F(Wm_test, MessageBoxDrawsItsTextAndButtons)
{
    HWND seen = nullptr;
    COLORREF face = 0;
    bool text_area_has_ink = false;
    w32test::set_modal_script([&](HWND box) {
        seen = box;
        HWND ok = w32test::find_control(box, IDOK);
        // The point (3, 3) lies inside the OK button, where the button face colour is expected.
        face = w32test::pixel(ok, 3, 3);
        // The text field is the control with ID 0xFFFF.
        HWND text = w32test::find_control(box, 0xFFFF);
        RECT r;
        GetClientRect(text, &r);
        // A pixel counts as ink when its red and green are both below 0x60. The outer condition
        // ends the scan once one is found, and `break` leaves the inner loop.
        for (int y = 0; y < r.bottom && !text_area_has_ink; ++y) {
            for (int x = 0; x < r.right; ++x) {
                if (COLORREF c = w32test::pixel(text, x, y); GetRValue(c) < 0x60 && GetGValue(c) < 0x60) {
                    text_area_has_ink = true;
                    break;
                }
            }
        }
        // Pressing OK ends the modal loop, so `MessageBoxA` can return.
        w32test::press_button(box, IDOK);
    });
    MessageBoxA(nullptr, "エラーが起きました", "エラー", MB_OK | MB_ICONWARNING);
    // A non-null `seen` shows the script ran with the box open.
    ASSERT_TRUE(seen);
    EXPECT_EQ(face, GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(text_area_has_ink);
}

namespace {
struct Idle : Bcl_thread {
    // Returns at once, so starting the thread does no work of its own.
    uint32_t run() override { return 0; }
};
}  // namespace

TEST_F(Wm_test, ThreadFailuresAreReportedInMessageBoxes)
{
    GetSystemMetrics(SM_CXSCREEN);  // brings the window manager up
    std::vector<w32test::Message_box_seen> seen;
    // Every box is answered with OK and recorded, so a reported failure cannot stall the test.
    w32test::set_modal_script(w32test::answer_message_boxes(IDOK, &seen));
    Idle t;
    t.start(0, 0);
    t.start(0, 0);  // refused: the handle is still held
    t.close_handle();
    // Only the refused second start produces a box, so exactly one is expected.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].text.empty());
}

TEST_F(Wm_test, TaskModalBoxesWithoutOwnerHoldEveryWindow)
{
    HWND a = top(0, 0), b = top(400, 0);
    w32test::pump();
    bool held = false;
    w32test::set_modal_script([&](HWND box) {
        // Both windows must be disabled while the box itself stays enabled.
        held = !IsWindowEnabled(a) && !IsWindowEnabled(b) && IsWindowEnabled(box);
        w32test::press_button(box, IDOK);
    });
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK | MB_TASKMODAL), IDOK);
    EXPECT_TRUE(held);
    EXPECT_TRUE(IsWindowEnabled(a) && IsWindowEnabled(b));
    // The second script checks the opposite: with `MB_SYSTEMMODAL` alone, both windows stay
    // enabled.
    w32test::set_modal_script([&](HWND box) {
        held = IsWindowEnabled(a) && IsWindowEnabled(b);
        w32test::press_button(box, IDOK);
    });
    MessageBoxA(nullptr, "text", "caption", MB_OK | MB_SYSTEMMODAL);
    EXPECT_TRUE(held) << "a box without owner and without MB_TASKMODAL holds nobody";
}

namespace {

// A path of 300 bytes with Japanese folder names, as the file chooser names
// one too long to save under.
std::string long_path()
{
    std::string path = "/home/利用者/ドキュメント/長いフォルダの名前/";
    // The prefix is 63 bytes in UTF-8, and each segment adds 25. Ten segments give 313 bytes, and
    // cutting at 296 falls 8 bytes into an ASCII segment ("round_ro"), so no multibyte character
    // is split. Adding ".kvr" makes 300.
    while (path.size() < 296) {
        path += "round_robin_2024_results/";
    }
    return path.substr(0, 296) + ".kvr";
}

bool inside(const RECT& r, const RECT& within)
{
    // Edges are compared inclusively, so a rectangle equal to `within` counts as inside.
    return r.left >= within.left && r.top >= within.top && r.right <= within.right && r.bottom <= within.bottom;
}

RECT window_rect(HWND h)
{
    RECT r;
    GetWindowRect(h, &r);
    return r;
}

RECT client_on_screen(HWND h)
{
    RECT r;
    GetClientRect(h, &r);
    // Mapping two points converts the RECT's two corners together, from client coordinates to
    // screen coordinates.
    MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Whether the window shows dark pixels in rows [top, bottom) of its client area.
bool ink_in_rows(HWND h, int top, int bottom)
{
    RECT r;
    GetClientRect(h, &r);
    // The range is clipped to the client height, so rows beyond the area are never read; the dark
    // threshold is the same as in the drawing test.
    for (int y = top; y < bottom && y < r.bottom; ++y) {
        for (int x = 0; x < r.right; ++x) {
            if (COLORREF c = w32test::pixel(h, x, y); GetRValue(c) < 0x60 && GetGValue(c) < 0x60) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// However long its text or caption, a box lies wholly inside the work area,
// its title bar and buttons on screen; a text that fits the work area shows
// every line of it, a long path broken over lines.
TEST_F(Wm_test, AMessageBoxFitsTheWorkAreaAndShowsAllItsText)
{
    std::string path = long_path();
    ASSERT_EQ(path.size(), 300u);
    std::string refusal = path + "\nパス名が長すぎます。259 バイトまでの名前にしてください。";
    std::string many_lines;
    // Eighty one-line entries; the row that uses them expects the text not to fit, so it skips the
    // line checks.
    for (int i = 0; i < 80; ++i) {
        many_lines += "試合 " + std::to_string(i) + "\n";
    }
    struct Case {
        const char* what;
        RECT screen, work;
        std::string text, caption;
        UINT type;
        bool whole;  // the text fits the work area
    } cases[] = {
        {"a wide screen", {0, 0, 1600, 1200}, {0, 0, 1600, 1200}, refusal, "名前を付けて保存",
            MB_OK | MB_ICONEXCLAMATION, true},
        {"a narrow screen, task bar below", {0, 0, 640, 480}, {0, 0, 640, 448}, refusal, "名前を付けて保存",
            MB_OK | MB_ICONEXCLAMATION, true},
        {"a task bar at the left", {0, 0, 640, 480}, {60, 0, 640, 480}, refusal, "Korvalo", MB_YESNOCANCEL, true},
        {"a caption as long as the path", {0, 0, 640, 480}, {0, 0, 640, 480}, "保存できません。", path, MB_OK, true},
        {"more lines than the screen holds", {0, 0, 640, 480}, {0, 0, 640, 448}, many_lines, "Korvalo",
            MB_OKCANCEL | MB_ICONQUESTION, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the screen and the work area the box must fit into, for this row.
        w32test::set_screen(c.screen, c.work);
        // Holds the last button ID the script visited; that button is pressed, so it is also the
        // value `MessageBoxA` must return.
        int last = 0;
        w32test::set_modal_script([&](HWND box) {
            EXPECT_TRUE(inside(window_rect(box), c.work));
            RECT client = client_on_screen(box);
            HWND text = w32test::find_control(box, 0xFFFF);
            ASSERT_TRUE(text);
            // The box must hold the text unchanged, even when it breaks it over lines.
            EXPECT_EQ(w32test::message_box_text(box), c.text);
            EXPECT_TRUE(inside(window_rect(text), client));
            bool reachable = true;
            for (int id : w32test::message_box_buttons(box)) {
                // A button counts as reachable only if it lies in the client area and the client
                // area lies in the work area.
                bool in = inside(window_rect(w32test::find_control(box, id)), client) && inside(client, c.work);
                EXPECT_TRUE(in) << id;
                reachable = reachable && in;
                last = id;
            }
            if (c.whole) {
                // The field holds the text as it draws it, and draws every line.
                RECT field;
                GetClientRect(text, &field);
                HDC dc = GetDC(text);
                // The control's own font is selected so that the measurement matches its drawing;
                // the old font is restored before the DC is released.
                HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(text, WM_GETFONT, 0, 0)));
                // A zero height at the field's width makes `DT_CALCRECT` return the height the
                // word-broken text needs at that width.
                RECT need{0, 0, field.right, 0};
                int h = DrawTextA(
                    dc, c.text.c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
                TEXTMETRICA tm{};
                GetTextMetricsA(dc, &tm);
                SelectObject(dc, old);
                ReleaseDC(text, dc);
                EXPECT_LE(need.right, field.right);
                EXPECT_LE(h, field.bottom);
                // Each band of one text height must show ink. For example, with a height of 16 and
                // `h` 48, the bands are rows 0–15, 16–31 and 32–47.
                for (int y = 0; y < h; y += tm.tmHeight) {
                    EXPECT_TRUE(ink_in_rows(text, y, y + tm.tmHeight)) << "line at " << y;
                }
            }
            if (reachable) {
                w32test::press_button(box, last);
            } else {
                // This runs only after a button check above has failed; ending the dialog keeps
                // `MessageBoxA` from staying open.
                w32test::end_dialog(box, 0);  // a click would miss it
            }
        });
        EXPECT_EQ(MessageBoxA(nullptr, c.text.c_str(), c.caption.c_str(), c.type), last);
        // A nonzero `last` shows that the script ran and found at least one button.
        EXPECT_NE(last, 0);
    }
}

TEST_F(Wm_test, AShortMessageKeepsItsSizeOnANarrowScreen)
{
    RECT wide{}, narrow{};
    // The first pass uses the fixture's screen and the second the 640×480 one; the same box must
    // keep its outer size in both.
    for (RECT* seen : {&wide, &narrow}) {
        if (seen == &narrow) {
            w32test::set_screen(RECT{0, 0, 640, 480}, RECT{0, 0, 640, 448});
        }
        w32test::set_modal_script([&](HWND box) {
            *seen = window_rect(box);
            w32test::press_button(box, IDOK);
        });
        MessageBoxA(nullptr, "ファイルを保存しました。", "Korvalo", MB_OK | MB_ICONASTERISK);
    }
    EXPECT_EQ(wide.right - wide.left, narrow.right - narrow.left);
    EXPECT_EQ(wide.bottom - wide.top, narrow.bottom - narrow.top);
}
