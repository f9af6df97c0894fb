// COMBOBOX: the entries and selection (setters notify nobody), the height a
// template gives, keys and type-ahead, the drop-down list and the mouse,
// and the simple style.
#include <algorithm>
#include <cstring>
#include <string>

#include "tests/platform/wm_fixture.h"

namespace {

// Gives each test a lazily made parent and one combo box with control id 200, whose notices the
// helpers below pick out of the recorder's log.
class Combo_test : public Wm_test {
protected:
    HWND parent_ = nullptr;

    // The h argument is the height a template would give, and it becomes the dropped list's height
    // rather than the field's. The control always also gets WS_VSCROLL and WS_TABSTOP.
    HWND combo(std::vector<const char*> items, DWORD style = CBS_DROPDOWNLIST, int x = 10, int y = 10, int h = 120)
    {
        if (!parent_) {
            parent_ = top(50, 50, 400, 300);
        }
        HWND c = child(parent_, 200, x, y, 150, h, style | WS_VSCROLL | WS_TABSTOP, "COMBOBOX", "");
        for (const char* s : items) {
            SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        }
        w32test::pump();
        return c;
    }
    // Clears the log only after the selection and focus are set, so the setup's own notices are
    // not counted by a test.
    HWND focused(std::vector<const char*> items, int sel = -1)
    {
        HWND c = combo(items);
        SendMessageA(c, CB_SETCURSEL, static_cast<WPARAM>(sel), 0);
        SetFocus(c);
        w32test::pump();
        Recorder::log.clear();
        return c;
    }
    // Collects, in order, the notification codes the parent got in WM_COMMAND from control 200.
    std::vector<int> notices()
    {
        std::vector<int> out;
        for (const Seen& s : Recorder::log) {
            if (s.hwnd == parent_ && s.msg == WM_COMMAND && LOWORD(s.wp) == 200) {
                out.push_back(HIWORD(s.wp));
            }
        }
        return out;
    }
    int selchanges()
    {
        int n = 0;
        for (int code : notices()) {
            n += code == CBN_SELCHANGE;
        }
        return n;
    }
    static int cur(HWND c) { return static_cast<int>(SendMessageA(c, CB_GETCURSEL, 0, 0)); }
    static HWND list() { return w32test::find_window("ComboLBox"); }
    // Answers "<error>" when CB_GETLBTEXT reports CB_ERR, as it does for an index past the last
    // entry.
    static std::string text(HWND c, int i)
    {
        char buf[256] = {};
        if (SendMessageA(c, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf)) == CB_ERR) {
            return "<error>";
        }
        return buf;
    }
    static RECT rect(HWND h)
    {
        RECT r;
        GetWindowRect(h, &r);
        return r;
    }
    static int item_height(HWND c) { return static_cast<int>(SendMessageA(c, CB_GETITEMHEIGHT, 0, 0)); }
};

}  // namespace

TEST_F(Combo_test, EntriesAndSelectionChangeWithoutAnyNotice)
{
    HWND c = combo({});
    Recorder::log.clear();
    EXPECT_EQ(cur(c), CB_ERR) << "nothing selected at first";
    EXPECT_EQ(SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("試合前")), 0);
    EXPECT_EQ(SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("中止")), 1);
    EXPECT_EQ(SendMessageA(c, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(cur(c), 1);
    EXPECT_EQ(w32test::text_of(c), "中止") << "the window text is the selection";
    EXPECT_EQ(text(c, 0), "試合前");
    // Each of the two characters takes two bytes in CP932, so the length is 4.
    EXPECT_EQ(SendMessageA(c, CB_GETLBTEXTLEN, 1, 0), 4);
    EXPECT_EQ(text(c, 2), "<error>");
    // Setting -1 answers CB_ERR even though it succeeds.
    EXPECT_EQ(SendMessageA(c, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_EQ(cur(c), CB_ERR) << "-1 clears the selection";
    // Index 5 is past the two entries, so this fails and leaves the selection cleared.
    EXPECT_EQ(SendMessageA(c, CB_SETCURSEL, 5, 0), CB_ERR);
    SendMessageA(c, CB_SETCURSEL, 0, 0);
    // Inserting at 0 moves the selected entry from 0 to 1, and the selection follows it.
    EXPECT_EQ(SendMessageA(c, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("通常")), 0);
    EXPECT_EQ(cur(c), 1) << "the selected entry keeps its selection when one is inserted before it";
    // The -1 start searches the whole list. The entry is found at 2 because of the entry inserted
    // at 0.
    EXPECT_EQ(SendMessageA(c, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("中止")), 2);
    EXPECT_EQ(SendMessageA(c, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(SendMessageA(c, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(cur(c), CB_ERR);
    w32test::pump();
    EXPECT_TRUE(notices().empty());
}

TEST_F(Combo_test, SortedCombosInsertInOrder)
{
    HWND c = combo({"b", "D", "a", "C"}, CBS_DROPDOWNLIST | CBS_SORT);
    std::vector<std::string> got;
    for (int i = 0; i < 4; ++i) {
        got.push_back(text(c, i));
    }
    // The sort ignores case: "C" falls between "b" and "D".
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "C", "D"}));
}

TEST_F(Combo_test, TheTemplateHeightIsTheListsAndTheWindowKeepsTheFieldsHeight)
{
    HWND c = combo({"a"}, CBS_DROPDOWNLIST, 10, 10, 120);
    RECT r = rect(c);
    int field = r.bottom - r.top;
    // Whatever h was given, the window is only as high as the field, which is more than one
    // entry's height.
    EXPECT_LT(field, 40);
    EXPECT_GT(field, item_height(c));
    RECT client;
    GetClientRect(c, &client);
    EXPECT_EQ(client.right, r.right - r.left) << "WS_VSCROLL is the list's, not the field's";
    RECT dropped{};
    SendMessageA(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 120);
    // Moving with the field's own height leaves the list at 120, while a larger height such as 200
    // is taken as the new list height. In both cases the window keeps the field's height.
    MoveWindow(c, 20, 20, 180, field, TRUE);  // as a layout moves it: the list keeps its height
    SendMessageA(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 120);
    MoveWindow(c, 20, 20, 180, 200, TRUE);
    SendMessageA(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 200);
    r = rect(c);
    EXPECT_EQ(r.bottom - r.top, field);
    EXPECT_EQ(r.right - r.left, 180);
}

// Each case gives a starting selection, the keys pressed, the selection expected and how many
// CBN_SELCHANGE notices those keys send. For example, starting at 1, End moves to 3 with one
// notice and Down at the last entry sends none.
TEST_F(Combo_test, ArrowKeysSelectAndNotifyEachChange)
{
    struct Case {
        const char* name;
        int start;
        std::vector<int> keys;
        int want;
        int changes;
    } cases[] = {
        {"down from nothing selects the first", -1, {VK_DOWN}, 0, 1},
        {"down twice", 0, {VK_DOWN, VK_DOWN}, 2, 2},
        {"up at the top changes nothing", 0, {VK_UP}, 0, 0},
        {"end then down stays at the last", 1, {VK_END, VK_DOWN}, 3, 1},
        {"home", 3, {VK_HOME}, 0, 1},
        {"right and left move too", 1, {VK_RIGHT, VK_LEFT, VK_LEFT}, 0, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh control for each case, destroyed at the end, so no case sees another's selection
        // or log.
        HWND c = focused({"一", "二", "三", "四"}, k.start);
        for (int vk : k.keys) {
            w32test::key(vk);
        }
        w32test::pump();
        EXPECT_EQ(cur(c), k.want);
        EXPECT_EQ(selchanges(), k.changes);
        EXPECT_EQ(list(), nullptr) << "the list stays up";
        DestroyWindow(c);
    }
}

TEST_F(Combo_test, TheDroppedListMovesAHighlightThatEnterTakesAndEscDrops)
{
    HWND c = focused({"一", "二", "三", "四"}, 1);
    w32test::key(VK_F4);
    w32test::pump();
    ASSERT_NE(list(), nullptr);
    EXPECT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(GetFocus(), c) << "the combo box keeps the focus";
    EXPECT_EQ(GetActiveWindow(), parent_) << "the list takes no activation";
    // While the list is dropped, the two presses of Down move only the highlight from 1 to 3, and
    // Enter commits it. The notices show the commit coming before the close-up and the change.
    w32test::key(VK_DOWN);
    w32test::key(VK_DOWN);
    w32test::pump();
    EXPECT_EQ(cur(c), 1) << "only a highlight moves";
    w32test::key(VK_RETURN);
    w32test::pump();
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(cur(c), 3);
    EXPECT_EQ(notices(), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));

    Recorder::log.clear();
    // Alt+Down drops the list as F4 does. Home then moves only the highlight, so Esc leaves the
    // selection at 3.
    w32test::key_with(VK_MENU, VK_DOWN);
    w32test::pump();
    ASSERT_NE(list(), nullptr);
    w32test::key(VK_HOME);
    w32test::key(VK_ESCAPE);
    w32test::pump();
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(cur(c), 3) << "Esc keeps the selection";
    EXPECT_EQ(selchanges(), 0);
    EXPECT_EQ(SendMessageA(c, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(Combo_test, TypedCharactersFindTheEntriesTheyBegin)
{
    HWND c = focused({"Apple", "Banana", "Blueberry", "Cherry", "東京", "東北"}, 0);
    // Types the text, lets the control handle it and returns the selection it led to.
    auto type = [&](const char* s) {
        w32test::type(s);
        w32test::pump();
        return cur(c);
    };
    EXPECT_EQ(type("b"), 1);
    // Repeating the first letter cycles among the entries it begins: Banana, then Blueberry.
    EXPECT_EQ(type("b"), 2) << "the same letter again goes on";
    // Moving the clock 2000 ms forward lets the typed prefix lapse, so the next letter starts a
    // new search.
    w32test::advance_clock(2000);
    EXPECT_EQ(type("B"), 1) << "a pause starts a new prefix, and case does not matter";
    EXPECT_EQ(type("l"), 2) << "bl";
    w32test::advance_clock(2000);
    EXPECT_EQ(type("東"), 4);
    EXPECT_EQ(type("北"), 5) << "東北";
    w32test::advance_clock(2000);
    // With no match the selection stays on 5, the last entry found.
    EXPECT_EQ(type("z"), 5) << "no entry begins with z";
}

TEST_F(Combo_test, TheMouseDropsTheListAndPicksAnEntry)
{
    HWND c = combo({"一", "二", "三"});
    SendMessageA(c, CB_SETCURSEL, 0, 0);
    Recorder::log.clear();
    w32test::click(c);
    w32test::pump();
    HWND l = list();
    ASSERT_NE(l, nullptr) << "a click opens the list and a release there leaves it open";
    EXPECT_EQ(GetFocus(), c);
    RECT lr = rect(l), cr = rect(c);
    EXPECT_EQ(lr.top, cr.bottom) << "below the field";
    EXPECT_EQ(lr.left, cr.left);
    EXPECT_EQ(lr.right, cr.right);
    int ih = item_height(c);
    // Item height times three entries plus 2 pixels of border. The list is no taller than the
    // entries need, even though the template height is 120.
    EXPECT_EQ(lr.bottom - lr.top, 3 * ih + 2) << "three entries, no more";
    // The y of two and a half item heights lands in the middle of the third entry, index 2; with
    // 16-pixel items it would be 40.
    w32test::click(l, 5, ih * 2 + ih / 2);
    w32test::pump();
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(cur(c), 2);
    EXPECT_EQ(selchanges(), 1);

    Recorder::log.clear();
    w32test::click(c);
    w32test::pump();
    ASSERT_NE(list(), nullptr);
    w32test::click(parent_, 300, 200);  // outside closes and changes nothing
    w32test::pump();
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(cur(c), 2);
    EXPECT_EQ(selchanges(), 0);
}

// Puts the parent 120 pixels above the work area's bottom, so a 120-high list cannot fit below the
// field and must open above it. The 15 entries then need a scroll bar.
TEST_F(Combo_test, ListsThatDoNotFitBelowOpenAboveAndLongOnesScroll)
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    std::vector<const char*> many;
    static const char* names[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};
    for (const char* n : names) {
        many.push_back(n);
    }
    parent_ = top(50, work.bottom - 120, 400, 110);
    HWND c = combo(many, CBS_DROPDOWNLIST, 10, 40, 120);
    SetFocus(c);
    SendMessageA(c, CB_SETCURSEL, 12, 0);
    w32test::key(VK_F4);
    w32test::pump();
    HWND l = list();
    ASSERT_NE(l, nullptr);
    RECT lr = rect(l), cr = rect(c);
    EXPECT_EQ(lr.bottom, cr.top) << "above the field";
    EXPECT_TRUE(GetWindowLongPtrA(l, GWL_STYLE) & WS_VSCROLL);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(l, SB_VERT, &si);
    // nMax counts from 0, so 15 entries give 14.
    EXPECT_EQ(si.nMax, 14);
    EXPECT_GT(si.nPos, 0) << "the selected entry is scrolled into view";
    EXPECT_LE(si.nPos, 12);
    // Entry 12 must lie inside the visible range, nPos to nPos + nPage.
    EXPECT_GT(si.nPos + static_cast<int>(si.nPage), 12);
}

TEST_F(Combo_test, FocusIsNotifiedAndTheFieldShowsIt)
{
    HWND c = combo({"一"});
    SendMessageA(c, CB_SETCURSEL, 0, 0);
    Recorder::log.clear();
    SetFocus(c);
    w32test::pump();
    EXPECT_EQ(notices(), (std::vector<int>{CBN_SETFOCUS}));
    // The pixel at (6, 6) lies in the field's selection: highlighted while focused and in the
    // window colour after focus leaves.
    EXPECT_EQ(w32test::pixel(c, 6, 6), GetSysColor(COLOR_HIGHLIGHT));
    SetFocus(parent_);
    w32test::pump();
    EXPECT_EQ(notices(), (std::vector<int>{CBN_SETFOCUS, CBN_KILLFOCUS}));
    EXPECT_EQ(w32test::pixel(c, 6, 6), GetSysColor(COLOR_WINDOW));
}

TEST_F(Combo_test, ASimpleComboShowsItsListAndTakesTyping)
{
    HWND c = combo({"Apple", "Banana", "Cherry"}, CBS_SIMPLE, 10, 10, 150);
    // A simple combo keeps its list and edit as child windows, unlike the drop-down style whose
    // list is a separate top-level window found by class.
    HWND l = w32test::find_child(c, "ComboLBox");
    HWND e = w32test::find_child(c, "Edit");
    ASSERT_NE(l, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(IsWindowVisible(l));
    EXPECT_EQ(rect(c).bottom - rect(c).top, 150) << "a simple combo keeps its whole height";
    Recorder::log.clear();
    // Item height plus 2 lands just inside the second entry, index 1.
    w32test::click(l, 5, item_height(c) + 2);
    w32test::pump();
    EXPECT_EQ(cur(c), 1);
    EXPECT_EQ(w32test::text_of(e), "Banana");
    EXPECT_EQ(GetFocus(), e);
    w32test::key(VK_DOWN);
    w32test::pump();
    EXPECT_EQ(cur(c), 2);
    // One change from the click and one from Down.
    EXPECT_EQ(selchanges(), 2);
    Recorder::log.clear();
    // Selects all the edit's text so that the typing replaces it. Typing then selects the entry
    // the text begins, without CBN_SELCHANGE, and the last notice is the edit change.
    SendMessageA(e, EM_SETSEL, 0, -1);
    w32test::type("ap");
    w32test::pump();
    EXPECT_EQ(cur(c), 0) << "the entry the typed text begins";
    EXPECT_EQ(w32test::text_of(c), "ap");
    EXPECT_EQ(selchanges(), 0);
    EXPECT_EQ(notices().back(), CBN_EDITCHANGE);
}

// The field draws the chosen entry from its left edge to the drop button,
// and the dropped list the whole entry where the list's width allows: a
// group's name as long as the sample season's is cut only by the button.
TEST_F(Combo_test, TheFieldAndTheListDrawAnEntryAsFarAsTheirWidthsAllow)
{
    // Each case pairs an entry with whether its drawn width exceeds the field, which decides what
    // the field check below expects.
    struct Case {
        const char* name;
        const char* entry;
        bool longer_than_the_field;
    } cases[] = {
        {"a word", "総合", false},
        {"the sample's group", "プレミアリーグ　2022-23", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset environment and a new parent, which combo creates because
        // parent_ is cleared; the case destroys the parent at its end.
        w32test::reset();
        parent_ = nullptr;
        HWND box = combo({c.entry});
        // The option dialogs' font, at 9 points.
        HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝");
        SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        SendMessageA(box, CB_SETCURSEL, 0, 0);
        HDC dc = GetDC(box);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE extent{};
        // Measures the entry in the same font, giving the width the ink is compared with.
        GetTextExtentPoint32A(dc, c.entry, static_cast<int>(std::strlen(c.entry)), &extent);
        SelectObject(dc, old);
        ReleaseDC(box, dc);
        w32test::pump();

        // The last column of ink on a row, between two columns.
        auto last_ink = [](HWND h, int top, int bottom, int from, int to) {
            COLORREF back = w32test::pixel(h, from, top);
            int last = -1;
            for (int y = top; y < bottom; ++y) {
                for (int x = from; x < to; ++x) {
                    if (w32test::pixel(h, x, y) != back) {
                        last = std::max(last, x);
                    }
                }
            }
            return last;
        };
        RECT client{};
        GetClientRect(box, &client);
        // The left edge of the drop button: the field's 2-pixel border and a scroll bar's width
        // are taken from the right.
        int button = client.right - 2 - GetSystemMetrics(SM_CXVSCROLL);
        int field_ink = last_ink(box, 3, client.bottom - 3, 3, button);
        if (c.longer_than_the_field) {
            EXPECT_GE(field_ink, button - 3) << "the text reaches the button";
        } else {
            // Text begins about 5 pixels in, so its last ink column is near 5 plus its width.
            EXPECT_NEAR(field_ink, 5 + extent.cx, 3) << "the whole text, a few pixels from the edge";
        }
        // With the 150-pixel width from combo and, say, a 17-pixel scroll bar width, button is
        // 131, and 126 is above 120.
        EXPECT_GT(button - 5, 150 - 30) << "the button and the edges take no more than the platform's";

        SetFocus(box);
        w32test::key(VK_F4);
        w32test::pump();
        HWND l = list();
        ASSERT_NE(l, nullptr);
        RECT lr{};
        GetClientRect(l, &lr);
        ASSERT_GT(lr.right, extent.cx + 4) << "the list is wide enough for the whole entry";
        // Scans only the first entry's row, inside the list's 1-pixel border, where the text
        // starts about 4 pixels in.
        int list_ink = last_ink(l, 1, item_height(box) - 1, 1, lr.right);
        EXPECT_NEAR(list_ink, 4 + extent.cx, 3) << "the list draws the whole entry";
        w32test::key(VK_ESCAPE);
        w32test::pump();
        DestroyWindow(parent_);
        DeleteObject(font);
    }
}
