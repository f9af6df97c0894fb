// The list view, header and tooltip wrappers: what each operation sends
// and what the objects keep themselves.
#include "tests/window/ctrl_fixture.h"
#include "tests/window/text_pixels.h"
#include "window/bcl_header.h"
#include "window/bcl_listview.h"
#include "window/tooltip.h"

namespace {

// The masks of the item records a list received, through a subclass.
std::vector<UINT> insert_masks;
// Checks the list view, header and tooltip wrappers by reading back what each call left in the
// real controls, through messages and window styles. The list tests fill columns and items, then
// compare column counts, sub-item numbers, widths, item masks, selection, checks and scroll
// positions. The header test compares the widths the object keeps with the ones the control holds,
// and checks where layout places it. The tooltip tests show tips in tracking and plain mode and
// compare their placement, text and drawn pixels. `list_proc` holds the list's previous window
// procedure, which `watching` hands every message on to.
WNDPROC list_proc = nullptr;
// Records the mask of each ANSI insert-item request and then passes every message on to the
// previous procedure. The list behaves as before, and the test sees exactly which fields the
// wrapper filled in.
LRESULT CALLBACK watching(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == LVM_INSERTITEMA) {
        insert_masks.push_back(reinterpret_cast<LVITEMA*>(lp)->mask);
    }
    return CallWindowProcA(list_proc, h, m, wp, lp);
}

}  // namespace

TEST_F(Ctrl_test, AListCountsItsOwnColumnsAndNumbersTheirSubItems)
{
    Bcl_listview list;
    EXPECT_EQ(list.get_column_count(), 0);
    // Set before `create`: the object keeps the style and applies it when the window is made.
    list.set_single_select(true);
    EXPECT_TRUE(list.get_style() & LVS_SINGLESEL) << "stored before the window exists";
    ASSERT_TRUE(list.create(&host_, 30, 5, 5, 300, 200));
    EXPECT_TRUE(GetWindowLongA(list.get_hwnd(), GWL_STYLE) & LVS_SINGLESEL) << "and taken at creation";
    DWORD ex = static_cast<DWORD>(list.send_message(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    // Exact equality: creation turns on full-row selection and grid lines and no other extended
    // list style.
    EXPECT_EQ(ex, static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    EXPECT_EQ(GetWindowLongA(list.get_hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);

    list.add_column(50, "一", LVCFMT_LEFT);
    list.add_column(60, "二", LVCFMT_LEFT);
    // Deleting column 1 takes the count from 2 back to 1, so the count follows deletions and not
    // only additions.
    list.delete_column(1);
    EXPECT_EQ(list.get_column_count(), 1);
    list.add_column(60, "二", LVCFMT_LEFT);
    // The returned index is where the column landed, here the front.
    EXPECT_EQ(list.insert_column(0, 40, "零", LVCFMT_RIGHT), 0);
    LVCOLUMNA c{};
    // Example: two columns exist when "零" is inserted at position 0, so its sub-item number is 2.
    c.mask = LVCF_SUBITEM | LVCF_FMT;
    list.send_message(LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&c));
    EXPECT_EQ(c.iSubItem, 2) << "the count before the insertion, not the position";
    EXPECT_EQ(c.fmt, LVCFMT_RIGHT);
    EXPECT_EQ(list.get_column_width(0), 40);
    HDITEMA hi{};
    hi.mask = HDI_WIDTH;
    hi.cxy = 77;
    // Sets the width on the header control directly, bypassing the wrapper, as a user's drag
    // would.
    SendMessageA(
        reinterpret_cast<HWND>(list.send_message(LVM_GETHEADER, 0, 0)), HDM_SETITEMA, 0, reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(list.get_column_width(0), 77) << "read from the header, so a drag shows";
    // Index 5 is past the three columns, so the call fails.
    EXPECT_FALSE(list.set_column(5, LVCFMT_LEFT, 10, "x"));
    EXPECT_TRUE(list.set_column(1, LVCFMT_LEFT, 90, "名"));
    EXPECT_EQ(list.get_column_width(1), 90);
}

TEST_F(Ctrl_test, ListItemsSendOnlyWhatTheyAreGivenAndReadChecksAsDesigned)
{
    Bcl_listview list;
    ASSERT_TRUE(list.create(&host_, 30, 5, 5, 300, 200));
    list.add_column(100, "名前", LVCFMT_LEFT);
    list.add_column(100, "値", LVCFMT_LEFT);
    insert_masks.clear();
    // Installed after the columns are added, so only item insertions are recorded.
    list_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list.get_hwnd(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(watching)));
    // The two numbers after the text are the image and the param. A value of -1 leaves that flag
    // out of the mask, while 0 is a real value: "b", with param 0, gets `LVIF_PARAM`.
    EXPECT_EQ(list.insert_item(0, "a", -1, -1), 0);
    EXPECT_EQ(list.insert_item(1, "b", -1, 0), 1);
    EXPECT_EQ(list.insert_item(2, "c", 3, 42), 2);
    EXPECT_EQ(
        insert_masks, (std::vector<UINT>{LVIF_TEXT, LVIF_TEXT | LVIF_PARAM, LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM}));
    LVITEMA it{};
    it.mask = LVIF_PARAM;
    it.iItem = 2;
    list.send_message(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
    EXPECT_EQ(it.lParam, 42);
    EXPECT_TRUE(list.set_item(0, 1, "右"));
    EXPECT_TRUE(list.set_item_text(1, 1, "左"));
    EXPECT_EQ(list.get_item_count(), 3);

    EXPECT_EQ(list.get_next_item(-1, LVNI_SELECTED), -1);
    // Selecting also moves the focus, as the focused query below shows.
    EXPECT_TRUE(list.select_item(1));
    EXPECT_EQ(list.get_next_item(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.get_next_item(-1, LVNI_FOCUSED), 1);

    EXPECT_TRUE(list.is_checked(0)) << "no state image counts as checked";
    // Once checkboxes are on, each item carries an unchecked state image, so the same call now
    // reports false.
    list.set_checkboxes(true);
    EXPECT_FALSE(list.is_checked(0));
    list.set_check(0, true);
    EXPECT_TRUE(list.is_checked(0));
    list.set_check(0, false);
    EXPECT_FALSE(list.is_checked(0));

    POINT p0 = list.get_item_position(0), p1 = list.get_item_position(1);
    // The row height is the distance between the tops of two adjacent rows. It is positive in
    // report view.
    int h = p1.y - p0.y;
    EXPECT_GT(h, 0);
    // Two pixels below the top of row 1 still lies on row 1.
    LVHITTESTINFO ht = list.hit_test(POINT{20, p1.y + 2});
    EXPECT_EQ(ht.iItem, 1);
    list.delete_item(0);
    EXPECT_EQ(list.get_item_count(), 2);
    EXPECT_TRUE(list.delete_all_items());
    EXPECT_EQ(list.get_item_count(), 0);
}

TEST_F(Ctrl_test, AListKeepsItsViewAcrossARefillThroughTheScrollPositions)
{
    Bcl_listview list;
    ASSERT_TRUE(list.create(&host_, 30, 5, 5, 200, 150));
    list.add_column(150, "名前", LVCFMT_LEFT);
    list.add_column(150, "値", LVCFMT_LEFT);
    for (int i = 0; i < 30; ++i) {
        list.insert_item(i, "行", -1, i);
    }
    int h = list.get_item_position(1).y - list.get_item_position(0).y;
    // `scroll` takes pixels on both axes, but the vertical position is read back in rows. Example:
    // scroll(40, 7 * h) reads back as 40 and 7.
    list.scroll(40, 7 * h);
    int horz = list.get_horz_pos(), vert = list.get_vert_pos();
    EXPECT_EQ(horz, 40);
    EXPECT_EQ(vert, 7);
    list.delete_all_items();
    for (int i = 0; i < 30; ++i) {
        list.insert_item(i, "行", -1, i);
    }
    // After the refill, the saved row is turned back into pixels by multiplying by the row height.
    // This brings back the same view.
    list.scroll(horz, vert * h);
    EXPECT_EQ(list.get_vert_pos(), 7);
    EXPECT_EQ(list.get_horz_pos(), 40);
    // Making item 0 fully visible scrolls back to the top row.
    EXPECT_TRUE(list.ensure_visible(0, false));
    EXPECT_EQ(list.get_vert_pos(), 0);
}

TEST_F(Ctrl_test, AHeaderKeepsTheWidthsItWasGiven)
{
    Bcl_header header;
    ASSERT_TRUE(header.create(&host_, 40, 0, 0, 300, 20));
    header.add_item(50, "順位", HDF_STRING);
    header.add_item(80, "チーム", HDF_STRING);
    // Inserting at 1 goes between the two added items, so the widths read back in display order as
    // 50, 30, 80.
    header.insert_item(1, 30, "勝点", HDF_STRING);
    EXPECT_EQ(header.get_item_count(), 3);
    EXPECT_EQ((std::vector<int>{header.get_width(0), header.get_width(1), header.get_width(2)}),
        (std::vector<int>{50, 30, 80}));
    EXPECT_EQ(header.send_message(HDM_GETITEMCOUNT, 0, 0), 3);
    header.delete_item(0);
    EXPECT_EQ((std::vector<int>{header.get_width(0), header.get_width(1)}), (std::vector<int>{30, 80}));
    // Changes only the object's copy of the width; the control keeps its own.
    header.set_stored_width(0, 45);
    HDITEMA hi{};
    hi.mask = HDI_WIDTH;
    header.send_message(HDM_GETITEMA, 0, reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(hi.cxy, 30) << "a stored width goes to no control";
    // Unlike the stored width, this call reaches both the control and the object.
    header.set_width(1, 90);
    header.send_message(HDM_GETITEMA, 1, reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(hi.cxy, 90);
    EXPECT_EQ(header.get_width(1), 90);

    RECT area{0, 0, 400, 300};
    WINDOWPOS asked{};
    HDLAYOUT hl{&area, &asked};
    // Asks the control itself where it wants to sit inside a 400 by 300 area. `asked` receives
    // that position and size for comparison.
    header.send_message(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&hl));
    struct Case {
        const char* name;
        int offset;
    } cases[] = {{"no offset", 0}, {"scrolled by 120", 120}};
    for (const Case& c : cases) {
        // `layout` moves the header left by the offset and widens it by the same amount, so its
        // right edge stays put. Example: with offset 120, left is asked.x - 120 and width is
        // asked.cx + 120.
        ASSERT_TRUE(header.layout(400, 300, c.offset)) << c.name;
        RECT r;
        GetWindowRect(header.get_hwnd(), &r);
        MapWindowPoints(nullptr, host_.get_hwnd(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, asked.x - c.offset) << c.name;
        EXPECT_EQ(r.top, asked.y) << c.name;
        EXPECT_EQ(r.right - r.left, asked.cx + c.offset) << c.name;
        EXPECT_EQ(r.bottom - r.top, asked.cy) << c.name;
    }
}

TEST_F(Ctrl_test, ATrackingTooltipShowsItsTextAtThePointAndHidesEmptied)
{
    Bcl_wnd pane;
    pane.set_hwnd(item("Static", 50, 10, 10, 200, 100));
    Tooltip tip;
    // True selects tracking mode, where the tip appears only when shown at a point.
    ASSERT_TRUE(tip.create(&host_, &pane, true));
    HWND h = tip.get_hwnd();
    EXPECT_EQ(Bcl_wnd::window_map.at(h), &tip);
    EXPECT_EQ(GetParent(h), host_.get_hwnd()) << "an owned pop-up of its parent";
    EXPECT_FALSE(IsWindowVisible(h));
    // A maximum tip width of 255, and exactly one tool registered for the pane.
    EXPECT_EQ(tip.send_message(TTM_GETMAXTIPWIDTH, 0, 0), 255);
    EXPECT_EQ(tip.send_message(TTM_GETTOOLCOUNT, 0, 0), 1);
    HWND active = GetActiveWindow();

    tip.show_tip_at(100, 200, "第１節　3 - 1");
    ASSERT_TRUE(IsWindowVisible(h));
    RECT r;
    GetWindowRect(h, &r);
    // FALSE turns the window rectangle into the text rectangle, so the text's origin can be
    // compared with the point given.
    tip.send_message(TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 100) << "the text starts at the point";
    EXPECT_EQ(r.top, 200);
    // Showing the tip does not take activation from the window that had it.
    EXPECT_EQ(GetActiveWindow(), active);
    char text[32] = {};
    TTTOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = pane.get_hwnd();
    // The tool is identified by the pane's handle, both as its window and as its id.
    ti.uId = reinterpret_cast<UINT_PTR>(pane.get_hwnd());
    ti.lpszText = text;
    tip.send_message(TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, "第１節　3 - 1");

    // Hiding also empties the tool's text, which the second read confirms.
    tip.hide_tip();
    EXPECT_FALSE(IsWindowVisible(h));
    tip.send_message(TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, "");
}

TEST_F(Ctrl_test, APlainTooltipPopsUpOverItsWindowWithTheTextItWasGiven)
{
    Bcl_wnd pane;
    pane.set_hwnd(item("Static", 50, 10, 10, 200, 100, SS_NOTIFY));
    Tooltip tip;
    ASSERT_TRUE(tip.create(&host_, &pane, false));
    tip.set_tip_text("ガンバ大阪\r\n勝点 52");
    w32test::mouse_move(pane.get_hwnd(), 30, 30);
    w32test::pump();
    // Moves the test clock past the hover delay so the plain tip pops up without a real wait.
    w32test::advance_clock(600);
    w32test::pump();
    EXPECT_TRUE(IsWindowVisible(tip.get_hwnd()));
    RECT r;
    GetWindowRect(tip.get_hwnd(), &r);
    tip.send_message(TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    EXPECT_GE(r.bottom - r.top, 2 * 12) << "two lines";
}

TEST_F(Ctrl_test, ATipShowsTheDocumentsTextAsItStandsAmpersandsAndAll)
{
    Bcl_wnd pane;
    pane.set_hwnd(item("Static", 50, 10, 10, 200, 100, SS_NOTIFY));
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"an ampersand between words", "Brighton & Hove Albion FC"},
        {"two ampersands", "A&&B"},
        {"an ampersand before a letter", "R&D"},
        {"an ampersand alone", "&"},
        {"an ampersand at the end", "浦和&"},
        {"an ampersand on a line of its own", "B\nr\n&\n \nH"},
    };
    // Every case runs in both modes. Each tooltip is destroyed at the end of its iteration, so the
    // next case starts with a new one.
    for (bool tracking : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (tracking ? ", tracking" : ", plain"));
            Tooltip tip;
            ASSERT_TRUE(tip.create(&host_, &pane, tracking));
            // The same face and size for every case, for the pixel comparison.
            tip.set_font(12, "ＭＳ 明朝");
            if (tracking) {
                tip.show_tip_at(100, 200, c.text);
            } else {
                tip.set_tip_text(c.text);
                w32test::mouse_move(pane.get_hwnd(), 30, 30);
                ASSERT_TRUE(w32test::pump_until([&] { return IsWindowVisible(tip.get_hwnd()) != 0; }));
            }
            // An empty result means the drawn pixels match the text as given, with every ampersand
            // shown and none taken as a prefix.
            EXPECT_EQ("", text_pixels::tip_differs(tip.get_hwnd(), c.text));
            DestroyWindow(tip.get_hwnd());
        }
    }
}
