// EDIT: byte positions and selection over mixed single- and double-byte
// text, typing and the limit, the clipboard, undo, the input method, the
// notifications, colours and dialog codes, and subclassing.
#include <string>

#include "tests/platform/wm_fixture.h"

namespace {

// Every field is a child with id 100 in one top-level parent made on first use, which is how
// notices() tells its WM_COMMAND notifications from those of fields made with other ids.
class Edit_test : public Wm_test {
protected:
    HWND parent_ = nullptr;

    // Pumps after creating so the creation messages are handled before the test inspects the
    // field.
    HWND edit(const char* text, DWORD style = ES_AUTOHSCROLL, int w = 200, int h = 24)
    {
        if (!parent_) {
            parent_ = top(50, 50, 400, 300);
        }
        HWND e = child(parent_, 100, 10, 10, w, h, style | WS_BORDER, "EDIT", text);
        w32test::pump();
        return e;
    }
    // The log is cleared after focusing and pumping, so notices() and log checks later see only
    // what the test itself causes.
    HWND focused(const char* text, DWORD style = ES_AUTOHSCROLL, int w = 200, int h = 24)
    {
        HWND e = edit(text, style, w, h);
        SetFocus(e);
        w32test::pump();
        Recorder::log.clear();
        return e;
    }
    // EM_GETSEL writes start and end byte offsets into the two DWORDs; returning a pair lets
    // EXPECT_EQ compare both at once.
    static std::pair<int, int> sel(HWND e)
    {
        DWORD lo = 0, hi = 0;
        SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
        return {static_cast<int>(lo), static_cast<int>(hi)};
    }
    // The end goes through LPARAM unchanged, so -1 reaches the control as the end marker the cases
    // use.
    static void set_sel(HWND e, int a, int b) { SendMessageA(e, EM_SETSEL, static_cast<WPARAM>(a), b); }
    // Collects, in order, the notification codes (high word of wParam) that id 100 sent to the
    // parent; WM_COMMAND from other ids or to other windows is ignored.
    std::vector<int> notices()
    {
        std::vector<int> out;
        for (const Seen& s : Recorder::log) {
            if (s.hwnd == parent_ && s.msg == WM_COMMAND && LOWORD(s.wp) == 100) {
                out.push_back(HIWORD(s.wp));
            }
        }
        return out;
    }
    // EM_POSFROMCHAR packs x and y into the low and high words; casting through short keeps
    // negative coordinates negative, so 0xFFFE reads as -2.
    static POINT pos_of(HWND e, int index)
    {
        LRESULT r = SendMessageA(e, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
        return POINT{static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r))};
    }
    // Presses and releases each key in turn, then pumps once so all of them are processed before
    // the caller looks.
    static void keys(const std::vector<int>& vks)
    {
        for (int vk : vks) {
            w32test::key(vk);
        }
        w32test::pump();
    }
    // Shift is held across the whole list; with an empty list only Shift itself is pressed and
    // released.
    static void shift_keys(const std::vector<int>& vks)
    {
        w32test::key_down(VK_SHIFT);
        for (int vk : vks) {
            w32test::key(vk);
        }
        w32test::key_up(VK_SHIFT);
        w32test::pump();
    }
};

// "aあbいc": a 0, あ 1-2, b 3, い 4-5, c 6; 7 bytes.
const char mixed[] = "aあbいc";

}  // namespace

TEST_F(Edit_test, PositionsNeverFallInsideADoubleByteCharacter)
{
    // Each case sets set_a..set_b, presses plain then shifted keys, and expects want as (start,
    // end) in byte offsets of mixed.
    struct Case {
        const char* name;
        int set_a, set_b;
        std::vector<int> plain, shifted;
        std::pair<int, int> want;
    } cases[] = {
        {"set inside あ snaps back", 2, 2, {}, {}, {1, 1}},
        {"set across both halves", 2, 5, {}, {}, {1, 4}},
        {"end -1 is the end", 0, -1, {}, {}, {0, 7}},
        {"beyond the end is the end", 3, 99, {}, {}, {3, 7}},
        {"right steps over あ", 1, 1, {VK_RIGHT}, {}, {3, 3}},
        {"left steps back over い", 6, 6, {VK_LEFT}, {}, {4, 4}},
        {"shift+right selects あ whole", 1, 1, {}, {VK_RIGHT}, {1, 3}},
        {"shift+left twice selects bい", 6, 6, {}, {VK_LEFT, VK_LEFT}, {3, 6}},
        {"home and shift+end", 4, 4, {VK_HOME}, {VK_END}, {0, 7}},
        {"left with a selection goes to its start", 1, 6, {VK_LEFT}, {}, {1, 1}},
        {"right with a selection goes to its end", 1, 6, {VK_RIGHT}, {}, {6, 6}},
        {"single-line up and down act as left and right", 3, 3, {VK_UP, VK_DOWN, VK_DOWN}, {}, {4, 4}},
    };
    // A fresh field per case keeps one case's selection out of the next. Worked example, the
    // up-and-down case: from 3, up acts as left and crosses あ to 1, down crosses it back to 3,
    // down again steps over b to 4, giving (4,4).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND e = focused(mixed);
        set_sel(e, c.set_a, c.set_b);
        keys(c.plain);
        shift_keys(c.shifted);
        EXPECT_EQ(sel(e), c.want);
        // Destroying the field leaves the next case's field the only child with id 100.
        DestroyWindow(e);
    }
}

// Backspace at 3 removes both bytes of あ (1-2), leaving the caret at 1; the two deletes then take
// b (one byte) and い (two bytes). Typing 2+1+2 bytes after a puts the caret at 1+5 = 6.
TEST_F(Edit_test, EditingRemovesAndInsertsWholeCharacters)
{
    HWND e = focused(mixed);
    set_sel(e, 3, 3);
    w32test::type("\b");  // backspace after あ takes both bytes
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "abいc");
    EXPECT_EQ(sel(e), std::make_pair(1, 1));
    keys({VK_DELETE});  // b
    keys({VK_DELETE});  // い
    EXPECT_EQ(w32test::text_of(e), "ac");
    w32test::type("漢ｶ字");  // double-byte, half-width katakana (one byte), double-byte
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "a漢ｶ字c");
    EXPECT_EQ(sel(e), std::make_pair(6, 6));
}

// xs holds the x of each character start at bytes 0, 1, 3, 4 and 6. A point just right of a start
// rounds back to it and a point just left of the next start rounds forward, so inside あ the answer
// is 1 or 3, never 2. y is two pixels into the text row.
TEST_F(Edit_test, CharFromPosFindsTheNearestBoundaryInBytes)
{
    HWND e = focused(mixed);
    std::vector<int> xs;
    for (int i : {0, 1, 3, 4, 6}) {
        xs.push_back(pos_of(e, i).x);
    }
    int y = pos_of(e, 0).y + 2;
    auto at = [&](int x) { return static_cast<int>(LOWORD(SendMessageA(e, EM_CHARFROMPOS, 0, MAKELPARAM(x, y)))); };
    EXPECT_EQ(at(xs[1] + 1), 1) << "left half of あ";
    EXPECT_EQ(at(xs[2] - 1), 3) << "right half of あ";
    EXPECT_EQ(at(xs[3] + 1), 4) << "left half of い";
    EXPECT_EQ(at(xs[4] + 200), 7) << "beyond the text";
    EXPECT_EQ(at(-20), 0);
    EXPECT_EQ(SendMessageA(e, EM_POSFROMCHAR, 7, 0), -1) << "no character at the end";
}

// With a 5-byte limit, "ab" is 2 bytes and あ brings it to 4; い would make 6, so it is refused with
// one beep, and the one-byte x then fills the field exactly to 5.
TEST_F(Edit_test, TheLimitCountsBytesAndNeverSplitsACharacter)
{
    HWND e = focused("ab");
    SendMessageA(e, EM_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessageA(e, EM_GETLIMITTEXT, 0, 0), 5);
    set_sel(e, 2, 2);
    int beeps = w32test::beep_count();
    w32test::type("あい");  // あ fits (4 bytes), い would make 6
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "abあ");
    EXPECT_EQ(w32test::beep_count(), beeps + 1) << "the refused character is heard";
    w32test::type("x");
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "abあx");
    // Each accepted character gives an EN_UPDATE, EN_CHANGE pair; the refused い gives EN_MAXTEXT
    // between them.
    EXPECT_EQ(notices(), (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));

    // A paste is cut at the last whole character that fits.
    w32test::set_system_clipboard(utf8(u8"うえ"));
    // Replacing "ab" leaves あx, 3 bytes, so 2 bytes remain: う fits and え is cut, giving うあx.
    set_sel(e, 0, 2);
    w32test::key_with(VK_CONTROL, 'V');
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "うあx");
}

// The field is never focused, so the notifications come from SetWindowTextA itself; setting the
// selection and the limit send none, and the limit does not stop the program from setting longer
// text.
TEST_F(Edit_test, SettingTheTextNotifiesAsTypingDoesAndSelectingNotifiesNobody)
{
    HWND e = edit("");
    Recorder::log.clear();
    SetWindowTextA(e, "12");
    EXPECT_EQ(notices(), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(sel(e), std::make_pair(0, 0));
    EXPECT_FALSE(SendMessageA(e, EM_CANUNDO, 0, 0)) << "setting the text is not undone";
    Recorder::log.clear();
    set_sel(e, 0, -1);
    SendMessageA(e, EM_LIMITTEXT, 1, 0);
    EXPECT_TRUE(notices().empty());
    SetWindowTextA(e, "longer than the limit");
    EXPECT_EQ(w32test::text_of(e), "longer than the limit") << "the limit holds for typing, not for the program";
}

// Every character here is two bytes, so 0-4 is 日本, 14 is the end and 4-6 is 語. Cutting 語 replaces
// 日本 on the clipboard, so the paste at 0 inserts 語. In the last step 2-6 is 日本 after 語: copy, cut,
// then two pastes put it back and once more.
TEST_F(Edit_test, ClipboardKeysCutCopyAndPaste)
{
    HWND e = focused("日本語テキスト");
    set_sel(e, 0, 4);
    w32test::key_with(VK_CONTROL, 'C');
    w32test::pump();
    set_sel(e, 14, 14);
    w32test::key_with(VK_SHIFT, VK_INSERT);
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "日本語テキスト日本");
    set_sel(e, 4, 6);
    w32test::key_with(VK_SHIFT, VK_DELETE);  // cut 語
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "日本テキスト日本");
    set_sel(e, 0, 0);
    w32test::key_with(VK_CONTROL, 'V');
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "語日本テキスト日本");
    set_sel(e, 2, 6);
    w32test::key_with(VK_CONTROL, VK_INSERT);  // copy 日本
    w32test::key_with(VK_CONTROL, 'X');  // and cut it
    w32test::key_with(VK_CONTROL, 'V');
    w32test::key_with(VK_CONTROL, 'V');
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "語日本日本テキスト日本");
}

// Each case pastes at byte 2, between 前 and 後; the 60-pixel height gives the multi-line case room.
// Text with any character CP932 lacks is refused whole with one beep, so 日本 before the emoji is
// not kept; U+301C maps to the full-width tilde; a single-line field stops at the first line
// break, and a multi-line one turns \n into \r\n.
TEST_F(Edit_test, PastingTextCp932CannotHoldIsRefusedAudibly)
{
    struct Case {
        const char* name;
        DWORD style;
        std::string clipboard;
        const char* want;
        int beeps;
    } cases[] = {
        {"an emoji refuses the whole paste", ES_AUTOHSCROLL, utf8(u8"日本\U0001F600"), "前後", 1},
        {"a character outside the code page", ES_AUTOHSCROLL, utf8(u8"\uAC00"), "前後", 1},
        {"wave dash from a Linux input method maps", ES_AUTOHSCROLL, utf8(u8"\u301C"), "前～後", 0},
        {"a single-line field takes the first line", ES_AUTOHSCROLL, utf8(u8"一\n二"), "前一後", 0},
        {"a multi-line field takes every line", ES_MULTILINE, utf8(u8"一\n二"), "前一\r\n二後", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND e = focused("前後", c.style, 200, 60);
        set_sel(e, 2, 2);
        w32test::set_system_clipboard(c.clipboard);
        int beeps = w32test::beep_count();
        w32test::key_with(VK_CONTROL, 'V');
        w32test::pump();
        EXPECT_EQ(w32test::text_of(e), c.want);
        EXPECT_EQ(w32test::beep_count() - beeps, c.beeps);
        DestroyWindow(e);
    }
}

// "abc" typed without a move in between is one change, so the first Ctrl+Z removes all three and
// the second, undoing the undo, puts them back. After the left arrow the caret is at 3, Z goes in
// as its own change, and WM_UNDO takes back only Z while the modified flag stays set.
TEST_F(Edit_test, OneLevelUndoTakesBackARunOfTypingAndUndoAgainRedoes)
{
    HWND e = focused("x");
    set_sel(e, 1, 1);
    w32test::type("abc");
    w32test::pump();
    EXPECT_TRUE(SendMessageA(e, EM_CANUNDO, 0, 0));
    w32test::key_with(VK_CONTROL, 'Z');
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "x");
    w32test::key_with(VK_CONTROL, 'Z');
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "xabc");
    keys({VK_LEFT});  // a move ends the run: the next typing is a change of its own
    w32test::type("Z");
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "xabZc");
    SendMessageA(e, WM_UNDO, 0, 0);
    EXPECT_EQ(w32test::text_of(e), "xabc");
    EXPECT_TRUE(SendMessageA(e, EM_GETMODIFY, 0, 0));
}

// The pre-edit is found as a window named "IME" and must sit within two pixels of the caret in
// screen coordinates. A commit is converted to CP932; the emoji is refused with one beep; U+2212
// becomes full-width minus. The final caret is 6 bytes of 日本語 plus 2 of －, giving 8.
TEST_F(Edit_test, InputMethodCommitsAreConvertedAndWhatCp932LacksIsRefused)
{
    HWND e = focused("");
    ASSERT_TRUE(w32test::input_method_on());
    w32test::compose("にほん", 4);
    w32test::pump();
    HWND pre = w32test::find_window("IME");
    ASSERT_NE(pre, nullptr) << "the pre-edit shows";
    // at starts at the pre-edit window's client origin and caret at the caret in the field's
    // client coordinates; both are converted to screen coordinates before comparing.
    POINT caret{}, at{0, 0};
    GetCaretPos(&caret);
    ClientToScreen(e, &caret);
    ClientToScreen(pre, &at);
    EXPECT_LE(std::abs(at.x - caret.x), 2) << "at the caret";
    w32test::input_method_commit(utf8(u8"日本語"));
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "日本語");
    EXPECT_EQ(w32test::find_window("IME"), nullptr) << "the commit ends the pre-edit";
    int beeps = w32test::beep_count();
    w32test::input_method_commit(utf8(u8"\U0001F600"));
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "日本語");
    EXPECT_EQ(w32test::beep_count(), beeps + 1);
    w32test::input_method_commit(utf8(u8"\u2212"));  // the minus sign Linux input methods give for "－"
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "日本語－");
    EXPECT_EQ(sel(e), std::make_pair(8, 8));
}

// ImmAssociateContext returns the context it replaces, which must equal the one plain still has.
// With a null context, composing and committing reach nothing while plain keys still type;
// reassociating returns the null it replaces and brings the input method back.
TEST_F(Edit_test, AWindowWithoutAnInputContextHasNoInputMethod)
{
    HWND plain = focused("");
    HWND off = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 50, 100, 24, parent_,
        reinterpret_cast<HMENU>(101), nullptr, nullptr);
    HIMC before = ImmAssociateContext(off, nullptr);
    EXPECT_NE(before, nullptr) << "every window starts with the thread's context";
    EXPECT_EQ(ImmGetContext(off), nullptr);
    EXPECT_EQ(ImmGetContext(plain), before);
    SetFocus(off);
    EXPECT_FALSE(w32test::input_method_on());
    w32test::compose("にほん", 4);
    w32test::input_method_commit(utf8(u8"日本"));
    w32test::type("12");  // plain keys still type
    w32test::pump();
    EXPECT_EQ(w32test::find_window("IME"), nullptr);
    EXPECT_EQ(w32test::text_of(off), "12");
    SetFocus(plain);
    EXPECT_TRUE(w32test::input_method_on());
    EXPECT_EQ(ImmAssociateContext(off, before), nullptr);
    SetFocus(off);
    EXPECT_TRUE(w32test::input_method_on()) << "the context given back turns it on again";
}

// In "abc 漢字かな" the bytes are a 0, b 1, c 2, space 3, 漢 4-5, 字 6-7, か 8-9, な 10-11. Points sit one
// or two pixels right of a character start, so the drag covers 1 to 6, the double-click on 字
// selects the kanji run 4-8, and shift+click at 10 moves the end to 10.
TEST_F(Edit_test, MouseSelectsByDraggingAndWordsByDoubleClicking)
{
    HWND e = focused("abc 漢字かな");
    int y = pos_of(e, 0).y + 3;
    w32test::mouse_down(e, pos_of(e, 1).x + 1, y);
    w32test::mouse_move(e, pos_of(e, 6).x + 1, y);
    w32test::mouse_up(e, pos_of(e, 6).x + 1, y);
    w32test::pump();
    EXPECT_EQ(sel(e), std::make_pair(1, 6));
    w32test::double_click(e, pos_of(e, 6).x + 2, y);
    w32test::pump();
    EXPECT_EQ(sel(e), std::make_pair(4, 8)) << "the kanji run, not the kana after it";
    w32test::key_down(VK_SHIFT);
    w32test::click(e, pos_of(e, 10).x + 1, y);
    w32test::key_up(VK_SHIFT);
    w32test::pump();
    EXPECT_EQ(sel(e).second, 10) << "shift+click extends";
}

TEST_F(Edit_test, MultiLineEditsBreakLinesAndMoveBetweenThem)
{
    HWND e = focused("", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 200, 80);
    w32test::type("一行目\r二\r三行目です");
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "一行目\r\n二\r\n三行目です");
    EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 3);
    set_sel(e, 4, 4);  // after 一行
    keys({VK_DOWN});
    EXPECT_EQ(sel(e).first, 10) << "the second line is shorter: its end";
    keys({VK_DOWN});
    EXPECT_EQ(sel(e).first, 16) << "the column kept from the first line";
    keys({VK_HOME});
    EXPECT_EQ(sel(e).first, 12);
    keys({VK_LEFT});
    EXPECT_EQ(sel(e).first, 10) << "a line break is one step";
    w32test::type("\b");
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "一行目\r\n\r\n三行目です");
    EXPECT_EQ(SendMessageA(e, EM_LINEFROMCHAR, 12, 0), 2);
    EXPECT_EQ(SendMessageA(e, EM_LINEINDEX, 2, 0), 10);
}

// 40 copies of 語 make 80 bytes, every character two bytes, so any line start inside the text must
// be even; only the field without ES_AUTOHSCROLL wraps it at 120 pixels.
TEST_F(Edit_test, LongLinesWrapUnlessTheFieldScrollsSideways)
{
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "語";
    }
    HWND wrapped = edit(text.c_str(), ES_MULTILINE, 120, 200);
    HWND sideways = edit(text.c_str(), ES_MULTILINE | ES_AUTOHSCROLL, 120, 200);
    EXPECT_GT(SendMessageA(wrapped, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(sideways, EM_GETLINECOUNT, 0, 0), 1);
    int second = static_cast<int>(SendMessageA(wrapped, EM_LINEINDEX, 1, 0));
    EXPECT_EQ(second % 2, 0) << "no line starts inside a character";
    EXPECT_EQ(pos_of(wrapped, second).x, pos_of(wrapped, 0).x);
}

TEST_F(Edit_test, ManyLinesScrollToKeepTheCaretInViewAndTheBarFollows)
{
    std::string text;
    for (int i = 0; i < 30; ++i) {
        text += "line\r\n";
    }
    HWND e = focused(text.c_str(), ES_MULTILINE | WS_VSCROLL, 200, 80);
    set_sel(e, static_cast<int>(text.size()), -1);
    int first = static_cast<int>(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0));
    EXPECT_GT(first, 20);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(e, SB_VERT, &si);
    EXPECT_EQ(si.nMax, 30);
    EXPECT_EQ(si.nPos, first);
    SendMessageA(e, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessageA(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

// Only the normal field may ask with WM_CTLCOLOREDIT; the read-only and disabled ones ask with
// WM_CTLCOLORSTATIC, which noisy() keeps out of the log, so the log-based list holds just the
// normal field. The handler answers pink for the disabled field only, so the read-only one shows
// the button-face default; x=90 is past the text, on the background.
TEST_F(Edit_test, ReadOnlyAndDisabledFieldsAskForStaticColours)
{
    HWND normal = edit("a");
    HWND ro = child(parent_, 101, 10, 40, 100, 24, ES_READONLY | WS_BORDER, "EDIT", "b");
    HWND off = child(parent_, 102, 10, 70, 100, 24, WS_BORDER | WS_DISABLED, "EDIT", "c");
    HBRUSH pink = CreateSolidBrush(RGB(255, 200, 200));
    Recorder::handler = [&](HWND, UINT m, WPARAM, LPARAM lp, LRESULT& r) {
        if (m == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lp) == off) {
            r = reinterpret_cast<LRESULT>(pink);
            return true;
        }
        return false;
    };
    Recorder::log.clear();
    for (HWND h : {normal, ro, off}) {
        InvalidateRect(h, nullptr, TRUE);
    }
    w32test::pump();
    std::vector<std::pair<HWND, UINT>> asked;
    for (const Seen& s : Recorder::log) {
        if (s.msg == WM_CTLCOLOREDIT) {
            asked.emplace_back(reinterpret_cast<HWND>(s.lp), s.msg);
        }
    }
    EXPECT_EQ(asked, (std::vector<std::pair<HWND, UINT>>{{normal, WM_CTLCOLOREDIT}}));
    EXPECT_EQ(w32test::pixel(normal, 90, 5), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(w32test::pixel(ro, 90, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(w32test::pixel(off, 90, 5), RGB(255, 200, 200));
    // The handler is removed before the brush is deleted, so no later message can hand out the
    // deleted brush.
    Recorder::handler = nullptr;
    DeleteObject(pink);

    SetFocus(ro);
    int beeps = w32test::beep_count();
    w32test::type("x");
    w32test::pump();
    EXPECT_EQ(w32test::text_of(ro), "b");
    EXPECT_EQ(w32test::beep_count(), beeps + 1);
}

// The MSG passed in lParam is the key being asked about; DLGC_WANTMESSAGE is expected only for
// Enter in a multi-line field with ES_WANTRETURN.
TEST_F(Edit_test, DialogCodesAskForCharactersAndEnterOnlyWithWantReturn)
{
    const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    MSG enter{nullptr, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    MSG tab{nullptr, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    struct Case {
        const char* name;
        DWORD style;
        MSG* msg;
        LRESULT want;
    } cases[] = {
        {"single-line", ES_AUTOHSCROLL, &enter, base},
        {"multi-line without want-return", ES_MULTILINE, &enter, base},
        {"multi-line with want-return takes Enter", ES_MULTILINE | ES_WANTRETURN, &enter, base | DLGC_WANTMESSAGE},
        {"but not Tab", ES_MULTILINE | ES_WANTRETURN, &tab, base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND e = edit("", c.style);
        EXPECT_EQ(SendMessageA(e, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(c.msg)), c.want);
        DestroyWindow(e);
    }
}

// The unary + turns the capture-free lambda into a plain window procedure, so it reaches the
// previous procedure and the counter through statics; keys_seen is reset because statics outlive
// each run. WM_CHAR 'x' is dropped both when typed and when committed, giving "ab"; the expected
// count of 1 is the left arrow alone, which moves the caret from 2 to 1.
TEST_F(Edit_test, EveryInputMessageGoesThroughTheWindowProcedure)
{
    HWND e = focused("");
    static WNDPROC previous = nullptr;
    static int keys_seen = 0;
    keys_seen = 0;
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        e, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_CHAR && wp == 'x') {
                return 0;  // a subclass filters what may be typed
            }
            if (m == WM_KEYDOWN) {
                ++keys_seen;
            }
            return CallWindowProcA(previous, h, m, wp, lp);
        })));
    w32test::type("axb");
    keys({VK_LEFT});
    w32test::input_method_commit("x");
    w32test::pump();
    EXPECT_EQ(w32test::text_of(e), "ab");
    EXPECT_EQ(keys_seen, 1);
    EXPECT_EQ(sel(e), std::make_pair(1, 1));
}

// After the three two-byte characters the caret lies right of the last one's start at byte 4, on
// the same line; focusing another field moves the one caret to that field's start.
TEST_F(Edit_test, TheCaretFollowsTheTextAndGoesWithTheFocus)
{
    HWND e = focused("");
    w32test::type("あいう");
    w32test::pump();
    POINT caret{};
    ASSERT_TRUE(GetCaretPos(&caret));
    POINT last = pos_of(e, 4);
    EXPECT_GT(caret.x, last.x);
    EXPECT_EQ(caret.y, last.y);
    HWND other = child(parent_, 101, 10, 40, 100, 24, WS_BORDER, "EDIT", "");
    SetFocus(other);
    ASSERT_TRUE(GetCaretPos(&caret));
    EXPECT_EQ(caret.x, pos_of(other, 0).x) << "the caret moved to the other field";
}

// Zero margins move the text two pixels left, so the default left margin here is two pixels; a
// left margin of 7 is then 5 right of the default, and EC_USEFONTINFO brings the default back.
TEST_F(Edit_test, MarginsMoveTheTextAndFontInfoPutsThemBack)
{
    HWND e = edit("○");
    int plain = pos_of(e, 0).x;
    SendMessageA(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(0, 0));
    EXPECT_EQ(pos_of(e, 0).x, plain - 2);
    EXPECT_EQ(SendMessageA(e, EM_GETMARGINS, 0, 0), MAKELONG(0, 0));
    SendMessageA(e, EM_SETMARGINS, EC_LEFTMARGIN, MAKELONG(7, 0));
    EXPECT_EQ(pos_of(e, 0).x, plain + 5);
    SendMessageA(e, EM_SETMARGINS, EC_USEFONTINFO, 0);
    EXPECT_EQ(pos_of(e, 0).x, plain);
}
