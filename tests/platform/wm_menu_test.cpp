// Menus: items and their states, the menu bar in the non-client band, the
// keyboard and the mouse in an open menu, TrackPopupMenu with the modal
// script, and accelerators.
#include "tests/platform/wm_fixture.h"

#include <algorithm>

#include "tests/message_sequence.h"

namespace {

// Description of one entry for build(): a null text makes a separator, a non-empty sub makes a
// pop-up item (its id is then ignored), and anything else is a string item carrying id and flags.
struct Item {
    const char* text;  // null: a separator
    UINT id = 0;
    UINT flags = 0;
    // The defaults let short brace lists such as {"追加", 3900} leave flags at 0 and the item
    // without a sub-menu.
    std::vector<Item> sub = {};
};

// Builds the menu recursively, a bar or a pop-up by `bar`; nested sub-lists always become pop-ups
// attached to their parent item. The caller owns the returned handle.
HMENU build(const std::vector<Item>& items, bool bar)
{
    HMENU m = bar ? CreateMenu() : CreatePopupMenu();
    for (const Item& i : items) {
        if (!i.text) {
            AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
        } else if (!i.sub.empty()) {
            // With MF_POPUP the id slot carries the sub-menu's handle; i.flags is OR'd in so a
            // pop-up item can start greyed.
            AppendMenuA(m, MF_POPUP | i.flags, reinterpret_cast<UINT_PTR>(build(i.sub, false)), i.text);
        } else {
            AppendMenuA(m, MF_STRING | i.flags, i.id, i.text);
        }
    }
    return m;
}

// The program's main menu bar, from its resource script.
HMENU main_menu()
{
    // Each call loads a new menu from the resource script by name; the tests depend on its layout:
    // six bar menus, ten items in the first pop-up with a separator at 4 and a two-item sub-menu
    // at 5.
    return LoadMenuA(nullptr, "IDM_MAIN");
}

// The list pop-up of the dialogs.
HMENU list_popup()
{
    // Three enabled items with commands 3900, 3901 and 3902 in that order; tests that need one
    // greyed grey it themselves.
    return build({{"追加", 3900}, {"変更", 3901}, {"削除", 3902}}, false);
}

// Collects the wParam of each recorded WM_COMMAND to `h` in log order, so the log must be cleared
// before the action under test. The high word is kept: menu choices give the bare id, accelerators
// MAKEWPARAM(id, 1).
std::vector<WPARAM> commands_to(HWND h)
{
    std::vector<WPARAM> out;
    for (const Seen& s : Recorder::log) {
        if (s.hwnd == h && s.msg == WM_COMMAND) {
            out.push_back(s.wp);
        }
    }
    return out;
}

bool dark(COLORREF c)
{
    // Dark when the channel sum is below 288, that is an average under 96: RGB(0,0,0) counts,
    // RGB(128,128,128) (sum 384) does not.
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96;
}

// Pixels of a screen rectangle as drawn into the surface of `h` (its
// non-client area included).
template <class F> void for_pixels(HWND h, RECT screen, F f)
{
    // The client origin in screen coordinates; subtracting it gives the client-relative position
    // w32test::pixel takes, negative above the client, so the menu bar can be read. With the
    // origin at (108,150), screen (130,140) becomes (22,-10).
    POINT o{0, 0};
    ClientToScreen(h, &o);
    // Half-open like RECT: the right and bottom edges are not visited.
    for (int y = screen.top; y < screen.bottom; ++y) {
        for (int x = screen.left; x < screen.right; ++x) {
            f(x, y, w32test::pixel(h, x - o.x, y - o.y));
        }
    }
}

int count_dark(HWND h, RECT screen)
{
    int n = 0;
    for_pixels(h, screen, [&](int, int, COLORREF c) { n += dark(c); });
    return n;
}

POINT middle(RECT r)
{
    // Integer halves, rounding toward zero: {10,20,31,41} gives (20,30).
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

HWND open_popup()
{
    // Looks up a window of the menu class "#32768"; each test expects null once its menu loop
    // ends, meaning no pop-up window is left.
    return w32test::find_window("#32768");
}

class Menu_test : public Wm_test {
protected:
    // A top-level frame at (100,100) that takes `menu`; the pump lets the bar be laid out before a
    // test measures it. The window owns the menu from here, so destroying the window destroys it.
    HWND frame_with(HMENU menu, int width = 500, int height = 300)
    {
        HWND h = top(100, 100, width, height);
        SetMenu(h, menu);
        w32test::pump();
        return h;
    }
};

}  // namespace

TEST_F(Menu_test, ItemsAnswerByPositionAndByCommand)
{
    HMENU bar = main_menu();
    HMENU file = GetSubMenu(bar, 0);
    // Positions in the first pop-up run 0 to 9, so position 10 is out of range and answers -1, the
    // same as an item that opens a pop-up.
    EXPECT_EQ(GetMenuItemCount(bar), 6);
    EXPECT_EQ(GetMenuItemCount(file), 10);
    EXPECT_EQ(GetMenuItemID(file, 0), 3800u);
    EXPECT_EQ(GetMenuItemID(file, 4), 0u) << "a separator";
    EXPECT_EQ(GetMenuItemID(file, 5), static_cast<UINT>(-1)) << "an item that opens a pop-up";
    EXPECT_EQ(GetMenuItemID(file, 10), static_cast<UINT>(-1));
    EXPECT_EQ(GetSubMenu(file, 0), nullptr);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(file, 5)), 2);
    // For a pop-up item the state holds its sub-menu's item count from bit 8 up, together with
    // MF_POPUP: four items give (4 << 8) | MF_POPUP.
    EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION), (4u << 8) | MF_POPUP);
    EXPECT_EQ(GetMenuState(bar, 2, MF_BYPOSITION), (10u << 8) | MF_POPUP | MF_GRAYED);
    // MF_BYCOMMAND searches the pop-ups of the bar, so command 3806 is found one level down.
    EXPECT_EQ(GetMenuState(bar, 3806, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED)) << "found inside a pop-up";
    EXPECT_EQ(GetMenuState(file, 4, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuState(bar, 9999, MF_BYCOMMAND), static_cast<UINT>(-1));
    char text[64];
    // The count excludes the terminating null and is in bytes of the ANSI text, so it depends on
    // the code page the strings are encoded in.
    EXPECT_EQ(GetMenuStringA(bar, 3800, text, sizeof text, MF_BYCOMMAND), 15);
    EXPECT_STREQ(text, "新規(&N)\tCtrl+N");

    HMENU zone = GetSubMenu(bar, 3);
    // Rows run in order on the same bar, so each sees the changes of the ones before it:
    // "unchecked by position" returns MF_CHECKED only because "checked by command" ran first. The
    // state read afterwards may be of another item, or the same item reached another way, to show
    // the effect.
    struct Case {
        const char* name;
        std::function<long()> change;
        // EnableMenuItem and CheckMenuItem give the previous state, or -1 for a missing item;
        // SetMenuDefaultItem gives TRUE or FALSE. CheckMenuItem's DWORD is cast through int so its
        // -1 compares equal even where long is wider than 32 bits.
        long returns;  // the previous state
        HMENU menu;
        UINT item, by;
        UINT state;  // afterwards
    } cases[] = {
        {"enabled by command, inside a pop-up", [&] { return EnableMenuItem(bar, 3806, MF_BYCOMMAND | MF_ENABLED); },
            MF_GRAYED, bar, 3806, MF_BYCOMMAND, 0},
        {"greyed by position across the bar", [&] { return EnableMenuItem(bar, 3, MF_BYPOSITION | MF_GRAYED); },
            MF_ENABLED, bar, 3, MF_BYPOSITION, (2u << 8) | MF_POPUP | MF_GRAYED},
        {"a sub-menu enabled by position", [&] { return EnableMenuItem(GetSubMenu(bar, 1), 3, MF_BYPOSITION); },
            MF_GRAYED, GetSubMenu(bar, 1), 3, MF_BYPOSITION, (2u << 8) | MF_POPUP},
        {"checked by command", [&] { return static_cast<long>(CheckMenuItem(bar, 3824, MF_CHECKED)); }, MF_UNCHECKED,
            zone, 0, MF_BYPOSITION, MF_CHECKED},
        {"unchecked by position",
            [&] { return static_cast<long>(CheckMenuItem(zone, 0, MF_BYPOSITION | MF_UNCHECKED)); }, MF_CHECKED, bar,
            3824, MF_BYCOMMAND, 0},
        {"a missing item", [&] { return EnableMenuItem(bar, 9999, MF_GRAYED); }, -1, bar, 3800, MF_BYCOMMAND, 0},
        {"a missing position",
            [&] { return static_cast<long>(static_cast<int>(CheckMenuItem(zone, 7, MF_BYPOSITION | MF_CHECKED))); }, -1,
            zone, 1, MF_BYPOSITION, 0},
        {"the default item", [&] { return static_cast<long>(SetMenuDefaultItem(file, 3801, FALSE)); }, TRUE, file, 3801,
            MF_BYCOMMAND, MF_DEFAULT},
        {"one default per menu", [&] { return static_cast<long>(SetMenuDefaultItem(file, 0, TRUE)); }, TRUE, file, 3801,
            MF_BYCOMMAND, 0},
        {"no default from a pop-up's items", [&] { return static_cast<long>(SetMenuDefaultItem(bar, 3803, FALSE)); },
            FALSE, file, 3803, MF_BYCOMMAND, 0},
    };
    // The trace names the row, since all rows share one pair of expectations.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.change(), c.returns);
        EXPECT_EQ(GetMenuState(c.menu, c.item, c.by), c.state);
    }
    // Position 0 of the first pop-up (command 3800) keeps the default: "one default per menu"
    // moved it there from 3801, and the last row, which failed, left it unchanged.
    EXPECT_EQ(GetMenuState(file, 0, MF_BYPOSITION), static_cast<UINT>(MF_DEFAULT));
    // Destroys the sub-menus too, so file and zone are no longer valid after this line.
    DestroyMenu(bar);
}

TEST_F(Menu_test, MenusGoWithTheirParentMenuAndWithTheirWindow)
{
    HMENU bar = main_menu();
    HMENU file = GetSubMenu(bar, 0);
    HMENU csv = GetSubMenu(file, 5);
    // Destroying the bar takes its pop-ups and their sub-menus with it; a second DestroyMenu on
    // the dead handle fails.
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_FALSE(IsMenu(csv));
    EXPECT_FALSE(DestroyMenu(bar));

    HMENU menu = main_menu();
    // The window owns the menu it was given, so destroying the window destroys the menu, as the
    // IsMenu check shows.
    HWND h = frame_with(menu);
    EXPECT_EQ(GetMenu(h), menu);
    DestroyWindow(h);
    EXPECT_FALSE(IsMenu(menu));

    // Inserting before a command reaches into the pop-up that holds it.
    HMENU m = main_menu();
    // By command, the insertion lands in the pop-up holding 3802: 3802 sat at position 2 there, so
    // 3999 takes position 2 and 3802 moves to 3.
    EXPECT_TRUE(InsertMenuA(m, 3802, MF_BYCOMMAND | MF_STRING, 3999, "挿入"));
    EXPECT_EQ(GetMenuItemID(GetSubMenu(m, 0), 2), 3999u);
    // Position 0 of the bar itself; every bar menu shifts one place right.
    EXPECT_TRUE(InsertMenuA(m, 0, MF_BYPOSITION | MF_STRING, 3998, "先頭"));
    EXPECT_EQ(GetMenuItemID(m, 0), 3998u);
    EXPECT_FALSE(InsertMenuA(m, 9999, MF_BYCOMMAND | MF_STRING, 3997, "無"));
    // With MF_POPUP the id must be a menu handle, and 0x1234 is none, so the append fails.
    EXPECT_FALSE(AppendMenuA(m, MF_POPUP, 0x1234, "無効")) << "no such pop-up";
    DestroyMenu(m);
}

TEST_F(Menu_test, TheBarTakesRowsOfTheNonClientBandAndWrapsWhenNarrow)
{
    // The client origin is predicted as the window top (100) plus the sizing frame, the caption
    // and one menu row.
    int caption = GetSystemMetrics(SM_CYCAPTION), frame = GetSystemMetrics(SM_CYFRAME);
    int row = GetSystemMetrics(SM_CYMENU);
    HWND plain = top(100, 100, 500, 300);
    HWND wide = frame_with(main_menu(), 500, 300);
    RECT pc, wc;
    GetClientRect(plain, &pc);
    GetClientRect(wide, &wc);
    // The two frames differ only in the menu, so the difference in client height is the height of
    // the bar.
    EXPECT_EQ(pc.bottom - wc.bottom, row) << "one row";
    POINT o{0, 0};
    ClientToScreen(wide, &o);
    EXPECT_EQ(o.y, 100 + frame + caption + row);
    // WM_NCHITTEST takes screen coordinates: half a row above the client origin lies inside the
    // bar; a row and two pixels above lies over it, in the caption. x 130 is 30 pixels into the
    // window.
    EXPECT_EQ(SendMessageA(wide, WM_NCHITTEST, 0, MAKELPARAM(130, o.y - row / 2)), HTMENU);
    EXPECT_EQ(SendMessageA(wide, WM_NCHITTEST, 0, MAKELPARAM(130, o.y - row - 2)), HTCAPTION);

    HWND narrow = frame_with(main_menu(), 200, 300);
    RECT nc;
    GetClientRect(narrow, &nc);
    // The bar grows in whole rows, so the height difference divides by the row height with no
    // remainder.
    int rows = (pc.bottom - nc.bottom) / row;
    EXPECT_GE(rows, 3) << "six items do not fit in 200 pixels";
    EXPECT_EQ((pc.bottom - nc.bottom) % row, 0);
    // Item 5 is the last of the six bar menus; its bottom meeting the client top puts it on the
    // bottom row.
    RECT last = w32test::menu_item_rect(narrow, 5);
    POINT no{0, 0};
    ClientToScreen(narrow, &no);
    EXPECT_EQ(last.bottom, no.y) << "the last item lies on the last row";

    // An item appended to the wide bar takes a new row only when it no longer fits.
    HMENU bar = GetMenu(wide);
    // The appended text is long enough not to fit in the 500-pixel bar, so the bar goes from one
    // row to two and the client loses exactly one row more than before the append.
    AppendMenuA(bar, MF_STRING, 3999, "とても長い項目の名前がここに入る");
    // DrawMenuBar makes the frame lay the changed bar out again, and the client rectangle read
    // next reflects that layout.
    DrawMenuBar(wide);
    RECT after;
    GetClientRect(wide, &after);
    EXPECT_EQ(wc.bottom - after.bottom, row);
}

TEST_F(Menu_test, TheBarDrawsGreyedItemsEmbossedAndUnderlinesMnemonics)
{
    // The three texts differ only in the mnemonic marker, and the third is greyed, so any
    // difference in pixels comes from the underline or the greyed drawing.
    HWND h = frame_with(build({{"表示(&V)", 1}, {"表示(V)", 2}, {"表示(&V)", 3, MF_GRAYED}}, true));
    RECT underlined = w32test::menu_item_rect(h, 0), plain = w32test::menu_item_rect(h, 1);
    RECT greyed = w32test::menu_item_rect(h, 2);
    // The "&" is not drawn, so the first two items are equally wide.
    EXPECT_EQ(underlined.right - underlined.left, plain.right - plain.left) << "the marker takes no room";
    // The underline must add more than three dark pixels over the same text without one.
    EXPECT_GT(count_dark(h, underlined), count_dark(h, plain) + 3) << "an underline under the mnemonic";
    int grey = 0, white = 0, black = 0;
    // Each pixel is classed by its lowest and highest channel: grey when all lie between 97 and
    // 175, white when all exceed 240, black when all are below 64. RGB(128,128,128) counts as
    // grey. Embossed text shows grey and a white highlight, with no black.
    for_pixels(h, greyed, [&](int, int, COLORREF c) {
        int lo = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
        int hi = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
        grey += lo > 96 && hi < 176;
        white += lo > 240;
        black += hi < 64;
    });
    EXPECT_GT(grey, 10);
    EXPECT_GT(white, 10) << "embossed";
    EXPECT_EQ(black, 0);
}

TEST_F(Menu_test, KeyboardWalksTheBarAndItsPopups)
{
    // Each row types keys into a fresh frame and lists the WM_COMMAND wParams expected, empty when
    // nothing is chosen.
    struct Case {
        const char* name;
        std::function<void()> keys;
        std::vector<WPARAM> commands;
    } cases[] = {
        {"Alt, then Down opens the first menu",
            [] {
                // A lone Alt only selects the first bar menu; Down opens it and Return takes the
                // highlighted first item, 3800.
                w32test::key(VK_MENU);
                w32test::key(VK_DOWN);
                w32test::key(VK_RETURN);
            },
            {3800}},
        {"F10, Right, Down, Down",
            [] {
                w32test::key(VK_F10);
                w32test::key(VK_RIGHT);
                w32test::key(VK_DOWN);
                w32test::key(VK_DOWN);
                w32test::key(VK_RETURN);
            },
            {3810}},
        {"Alt+F and a mnemonic in the pop-up",
            [] {
                // Alt+F opens the bar menu whose mnemonic is F; S then picks the item with that
                // mnemonic, which the case expects to be 3802.
                w32test::key_with(VK_MENU, 'F');
                w32test::key('S');
            },
            {3802}},
        {"the arrows skip separators and wrap",
            [] {
                w32test::key_with(VK_MENU, 'F');
                // Up from the first item wraps round to the bottom of the pop-up; the expected
                // 3807 is chosen only because the loop enables it for every case.
                w32test::key(VK_UP);
                w32test::key(VK_UP);
                w32test::key(VK_RETURN);
            },
            {3807}},
        {"into the sub-menu and back out",
            [] {
                w32test::key_with(VK_MENU, 'F');
                // From the first item, four Downs pass positions 1, 2 and 3, skip the separator at
                // 4 and reach 5, the item with the sub-menu; Right opens it, Left closes it with 5
                // still highlighted, and Up skips the separator again to 3, command 3803.
                for (int i = 0; i < 4; ++i) {
                    w32test::key(VK_DOWN);
                }
                w32test::key(VK_RIGHT);
                w32test::key(VK_LEFT);
                w32test::key(VK_UP);
                w32test::key(VK_RETURN);
            },
            {3803}},
        {"through the sub-menu",
            [] {
                w32test::key_with(VK_MENU, 'F');
                for (int i = 0; i < 4; ++i) {
                    w32test::key(VK_DOWN);
                }
                // The same four Downs reach the sub-menu item; Right opens its two-item sub-menu
                // and one Down reaches the expected 3805.
                w32test::key(VK_RIGHT);
                w32test::key(VK_DOWN);
                w32test::key(VK_RETURN);
            },
            {3805}},
        {"Left from a pop-up goes to the previous menu of the bar",
            [] {
                w32test::key_with(VK_MENU, 'T');
                w32test::key(VK_LEFT);
                w32test::key(VK_LEFT);
                w32test::key(VK_RETURN);
            },
            {3809}},
        {"a greyed menu of the bar does not open",
            [] {
                // The expectation is that the greyed menu does not open, so Down and Return choose
                // nothing; Esc then ends menu mode so the checks below find no pop-up.
                w32test::key_with(VK_MENU, 'V');
                w32test::key(VK_DOWN);
                w32test::key(VK_RETURN);
                w32test::key(VK_ESCAPE);
            },
            {}},
        {"Esc closes one level at a time",
            [] {
                // Esc closes only the pop-up and leaves its bar item selected; Right then moves
                // along the bar, Return opens that menu, and Down and Return choose 3810, the same
                // item as in the F10 case.
                w32test::key_with(VK_MENU, 'F');
                w32test::key(VK_ESCAPE);
                w32test::key(VK_RIGHT);
                w32test::key(VK_RETURN);
                w32test::key(VK_DOWN);
                w32test::key(VK_RETURN);
            },
            {3810}},
        {"Alt again leaves the menu, and its release does not open it again",
            [] {
                // A second Alt leaves menu mode, so the Down and Return that follow go to the
                // window and choose nothing.
                w32test::key(VK_MENU);
                w32test::key(VK_MENU);
                w32test::key(VK_DOWN);
                w32test::key(VK_RETURN);
            },
            {}},
        {"a letter without an item beeps and changes nothing",
            [] {
                w32test::key_with(VK_MENU, 'F');
                // Q matches no item, so the highlight stays on the first item and Return still
                // chooses 3800.
                w32test::key('Q');
                w32test::key(VK_RETURN);
            },
            {3800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh frame and menu for each row, so no state from an earlier row carries over.
        HWND h = frame_with(main_menu());
        // 3807 starts greyed in the loaded menu, as the accelerator test also shows; enabling it
        // lets the wrap row choose it.
        EnableMenuItem(GetMenu(h), 3807, MF_ENABLED);
        // Cleared so only the commands this row produces are compared.
        Recorder::log.clear();
        c.keys();
        w32test::pump();
        EXPECT_EQ(commands_to(h), c.commands);
        EXPECT_EQ(open_popup(), nullptr) << "the menu is closed";
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(h);
    }
}

TEST_F(Menu_test, TheMouseOpensBarMenusAndChoosesItems)
{
    // Each case acts once the first pop-up is open; `bar` is the frame's
    // window, `popup` the open pop-up. Pop-ups opened later are found by
    // where they must appear.
    using Act = std::function<void(HWND bar, HWND popup)>;
    // `at` sends one mouse message at a screen point; `click` is a move, press and release there.
    auto at = [](UINT msg, POINT p) { w32test::mouse_screen(msg, p.x, p.y); };
    auto click = [&](POINT p) {
        at(WM_MOUSEMOVE, p);
        at(WM_LBUTTONDOWN, p);
        at(WM_LBUTTONUP, p);
    };
    struct Case {
        const char* name;
        // When true the button also goes up on the bar item, so the pop-up opens from a click;
        // when false it is still down, and the act continues a drag.
        bool release_on_bar;  // the press on ファイル is a click, not a drag
        Act act;
        std::vector<WPARAM> commands;
    } cases[] = {
        {"press on the bar, drag to an item and release", false,
            [&](HWND, HWND popup) {
                // Moving to item 1 with the button held and releasing there chooses it, 3801.
                POINT q = middle(w32test::menu_item_rect(popup, 1));
                at(WM_MOUSEMOVE, q);
                at(WM_LBUTTONUP, q);
            },
            {3801}},
        {"click the bar, then the item", true,
            [&](HWND, HWND popup) { click(middle(w32test::menu_item_rect(popup, 9))); }, {3808}},
        {"a greyed item keeps the menu open, a click elsewhere closes it", true,
            [&](HWND bar, HWND popup) {
                // Position 6 holds a greyed item (3806), so clicking it keeps the menu open; the
                // click 20 pixels inside the frame's bottom-right corner lies outside the pop-up
                // and closes the menu with no command.
                click(middle(w32test::menu_item_rect(popup, 6)));
                RECT r;
                GetWindowRect(bar, &r);
                click(POINT{r.right - 20, r.bottom - 20});
            },
            {}},
        {"the open item clicked again closes its menu", true,
            [&](HWND bar, HWND) { click(middle(w32test::menu_item_rect(bar, 0))); }, {}},
        {"moving along the bar opens the next menu", true,
            [&](HWND bar, HWND popup) {
                // Hovering over the next bar item opens its pop-up, which the script never
                // receives; its first item is aimed at by position instead: 20 pixels in from the
                // bar item's left, 3 below its bottom, plus half the height of an item of the
                // first pop-up.
                RECT edit = w32test::menu_item_rect(bar, 1);
                at(WM_MOUSEMOVE, middle(edit));
                RECT first = w32test::menu_item_rect(popup, 0);
                click(POINT{edit.left + 20, edit.bottom + 3 + (first.bottom - first.top) / 2});
            },
            {3809}},
        {"an item with a sub-menu opens it to its side", true,
            [&](HWND, HWND popup) {
                // Hovering over the item with the sub-menu opens it on the right; 20 pixels past
                // the first pop-up's outer edge, on the same row, lies the sub-menu's first item,
                // 3804.
                RECT csv = w32test::menu_item_rect(popup, 5);
                at(WM_MOUSEMOVE, middle(csv));
                RECT outer;
                GetWindowRect(popup, &outer);
                click(POINT{outer.right + 20, middle(csv).y});
            },
            {3804}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = frame_with(main_menu());
        RECT file = w32test::menu_item_rect(h, 0);
        RECT opened{};
        // The script runs once the first pop-up's modal loop has started; it records where the
        // pop-up opened and then performs the row's act. An ASSERT inside it leaves only the
        // lambda.
        w32test::set_modal_script([&](HWND popup) {
            ASSERT_TRUE(w32test::is_menu_popup(popup));
            EXPECT_EQ(w32test::menu_of_popup(popup), GetSubMenu(GetMenu(h), 0));
            GetWindowRect(popup, &opened);
            c.act(h, popup);
        });
        Recorder::log.clear();
        at(WM_MOUSEMOVE, middle(file));
        at(WM_LBUTTONDOWN, middle(file));
        // Without the release, the button is still down when the script runs, which makes the drag
        // row possible.
        if (c.release_on_bar) {
            at(WM_LBUTTONUP, middle(file));
        }
        w32test::pump();
        // The pop-up's top-left corner meets the bottom-left corner of its bar item.
        EXPECT_EQ(opened.left, file.left) << "the pop-up opens below its item";
        EXPECT_EQ(opened.top, file.bottom);
        EXPECT_EQ(commands_to(h), c.commands);
        EXPECT_EQ(open_popup(), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(h);
    }
}

TEST_F(Menu_test, PopupMenusAreChosenOrDismissedThroughTheModalScript)
{
    // `returns` is TrackPopupMenu's result: nonzero on success normally, but with TPM_RETURNCMD
    // the chosen command itself and no WM_COMMAND, as the 3900 row with no commands shows.
    struct Case {
        const char* name;
        UINT flags;
        std::function<void(HWND popup)> script;
        BOOL returns;
        std::vector<WPARAM> commands;
    } cases[] = {
        {"chosen by its text", TPM_LEFTBUTTON, [](HWND p) { EXPECT_TRUE(w32test::choose_menu_item(p, "変更")); }, TRUE,
            {3901}},
        {"chosen by its command", TPM_LEFTBUTTON, [](HWND p) { EXPECT_TRUE(w32test::choose_menu_command(p, 3902)); },
            TRUE, {3902}},
        {"dismissed with Esc", TPM_LEFTBUTTON, [](HWND p) { w32test::dismiss_menu(p); }, TRUE, {}},
        {"the command returned instead of sent", TPM_LEFTBUTTON | TPM_RETURNCMD,
            [](HWND p) { EXPECT_TRUE(w32test::choose_menu_item(p, "追加")); }, 3900, {}},
        {"a greyed item cannot be chosen", TPM_LEFTBUTTON,
            [](HWND p) {
                // A greyed item refuses the choice, so the script must dismiss the menu itself to
                // end the loop.
                EXPECT_FALSE(w32test::choose_menu_item(p, "削除"));
                w32test::dismiss_menu(p);
            },
            TRUE, {}},
        {"a click outside dismisses it", TPM_LEFTBUTTON, [](HWND) { w32test::mouse_screen(WM_LBUTTONDOWN, 5, 5); },
            TRUE, {}},
        {"the left button chooses", TPM_LEFTBUTTON,
            [](HWND p) {
                // Under TPM_LEFTBUTTON the right press and release on item 0 choose nothing; the
                // left click on item 1 then chooses 3901.
                POINT q = middle(w32test::menu_item_rect(p, 0));
                w32test::mouse_screen(WM_RBUTTONDOWN, q.x, q.y);
                w32test::mouse_screen(WM_RBUTTONUP, q.x, q.y);  // not with TPM_LEFTBUTTON
                q = middle(w32test::menu_item_rect(p, 1));
                w32test::mouse_screen(WM_LBUTTONDOWN, q.x, q.y);
                w32test::mouse_screen(WM_LBUTTONUP, q.x, q.y);
            },
            TRUE, {3901}},
        {"the right button chooses too with TPM_RIGHTBUTTON", TPM_RIGHTBUTTON,
            [](HWND p) {
                POINT q = middle(w32test::menu_item_rect(p, 0));
                w32test::mouse_screen(WM_RBUTTONDOWN, q.x, q.y);
                w32test::mouse_screen(WM_RBUTTONUP, q.x, q.y);
            },
            TRUE, {3900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND owner = top(100, 100, 400, 300);
        // The list is a child with id 7; it has the focus and is the window the menu is tracked
        // for.
        HWND list = child(owner, 7, 10, 10, 200, 100);
        SetFocus(list);
        w32test::pump();
        HMENU menu = list_popup();
        // 3902 is greyed for every row; only the "chosen by its command" row re-enables it, inside
        // the script.
        EnableMenuItem(menu, 3902, MF_GRAYED);
        bool no_activation = false;
        w32test::set_modal_script([&](HWND popup) {
            ASSERT_TRUE(w32test::is_menu_popup(popup));
            // Read while the pop-up is open: the owner must still be active, the list still
            // focused, and the pop-up an owned tool window.
            no_activation = GetActiveWindow() == owner && GetFocus() == list && GetWindow(popup, GW_OWNER) == owner
                && (GetWindowLongA(popup, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
            // c.name is a const char*, so it is compared by content through std::string.
            if (c.name == std::string("chosen by its command")) {
                EnableMenuItem(menu, 3902, MF_ENABLED);
            }
            c.script(popup);
        });
        Recorder::log.clear();
        // The list is given as the window, so commands go to it rather than to the top-level
        // owner; 300,200 is the screen point.
        EXPECT_EQ(TrackPopupMenu(menu, c.flags, 300, 200, 0, list, nullptr), c.returns);
        w32test::pump();
        EXPECT_TRUE(no_activation) << "the owner keeps activation and focus";
        EXPECT_EQ(commands_to(list), c.commands) << "the command goes to the window that opened the menu";
        EXPECT_EQ(open_popup(), nullptr);
        EXPECT_EQ(GetFocus(), list);
        DestroyMenu(menu);
        DestroyWindow(owner);
    }
}

TEST_F(Menu_test, PopupsStayOnScreenAndSubMenusOpenBeside)
{
    HWND owner = top(100, 100, 400, 300);
    HMENU menu = main_menu();
    HMENU file = GetSubMenu(menu, 0);
    RECT screen;
    // The desktop window's rectangle is the screen every pop-up must stay inside.
    GetWindowRect(GetDesktopWindow(), &screen);
    struct Case {
        const char* name;
        POINT at;
        UINT align;
        bool right_of_point, below_point;
    } cases[] = {
        {"room to the right and below", {300, 200}, 0, true, true},
        {"at the bottom-right corner it opens up and to the left", {screen.right - 10, screen.bottom - 10}, 0, false,
            false},
        {"aligned by its right edge", {600, 200}, TPM_RIGHTALIGN, false, true},
        {"aligned by its bottom edge", {600, 700}, TPM_BOTTOMALIGN, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT r{};
        w32test::set_modal_script([&](HWND popup) {
            GetWindowRect(popup, &r);
            // The sub-menu of ＣＳＶ opens beside it: to the right where
            // there is room, else to the left; its first item is 出力.
            POINT csv = middle(w32test::menu_item_rect(popup, 5));
            w32test::mouse_screen(WM_MOUSEMOVE, csv.x, csv.y);
            // The sub-menu opens right when there is room, else left; 20 pixels past the chosen
            // edge at the sub-menu item's row hits the sub-menu's first item.
            int x = r.right + 20 <= screen.right ? r.right + 20 : r.left - 20;
            w32test::mouse_screen(WM_LBUTTONDOWN, x, csv.y);
            w32test::mouse_screen(WM_LBUTTONUP, x, csv.y);
        });
        Recorder::log.clear();
        // The first pop-up of the loaded bar is tracked on its own; destroying `menu` at the end
        // destroys it too.
        TrackPopupMenu(file, TPM_LEFTBUTTON | c.align, c.at.x, c.at.y, 0, owner, nullptr);
        w32test::pump();
        EXPECT_TRUE(
            r.left >= screen.left && r.right <= screen.right && r.top >= screen.top && r.bottom <= screen.bottom);
        // The edge that touches the point: left when the pop-up opens right of it, else right. In
        // the corner row, r.right equals screen.right - 10 and r.bottom equals screen.bottom - 10.
        EXPECT_EQ(c.right_of_point ? r.left : r.right, c.at.x);
        EXPECT_EQ(c.below_point ? r.top : r.bottom, c.at.y);
        // Every row chooses the sub-menu's first item, whichever side it opened on.
        EXPECT_EQ(commands_to(owner), std::vector<WPARAM>{3804});
    }
    DestroyMenu(menu);
}

TEST_F(Menu_test, PopupsDrawTheDefaultBoldAndShortcutsInAColumn)
{
    HWND owner = top(100, 100, 400, 300);
    HMENU menu = main_menu();
    HMENU file = GetSubMenu(menu, 0);
    // Two items of the same text, the second the default.
    HMENU twins = build({{"変更", 3901}, {"変更", 3902}}, false);
    SetMenuDefaultItem(twins, 3902, FALSE);
    int regular = 0, bold = 0;
    w32test::set_modal_script([&](HWND popup) {
        regular = count_dark(popup, w32test::menu_item_rect(popup, 0));
        bold = count_dark(popup, w32test::menu_item_rect(popup, 1));
        w32test::dismiss_menu(popup);
    });
    TrackPopupMenu(twins, TPM_LEFTBUTTON, 300, 200, 0, owner, nullptr);
    // Bold must have over a quarter more dark pixels: with 200 regular, more than 250.
    EXPECT_GT(bold, regular * 5 / 4) << "the default item is drawn bold";

    // The shortcut column: where the text after "\t" begins, the first dark
    // column after a gap wider than any within a text.
    auto shortcut_start = [](HWND popup, int item) {
        // Scans columns from 30 pixels into the item; a column counts as dark if any of its pixels
        // is. The first dark column more than 12 columns after the last dark one starts the
        // shortcut: a label ending at 180 and a dark column at 230 give 230. last_dark starts at
        // -100 and the > 0 test keeps the first dark column from counting; -1 means no gap was
        // found.
        RECT r = w32test::menu_item_rect(popup, item);
        int last_dark = -100;
        for (int x = r.left + 30; x < r.right; ++x) {
            bool any = count_dark(popup, RECT{x, r.top, x + 1, r.bottom}) > 0;
            if (any && x - last_dark > 12 && last_dark > 0) {
                return x;
            }
            if (any) {
                last_dark = x;
            }
        }
        return -1;
    };
    std::vector<int> starts;
    int longest_label_end = 0;
    w32test::set_modal_script([&](HWND popup) {
        for (int item : {0, 1, 2}) {  // Ctrl+N, Ctrl+O, Ctrl+S
            starts.push_back(shortcut_start(popup, item));
        }
        // This item has no shortcut, so its rightmost dark column is the end of the longest label.
        RECT r = w32test::menu_item_rect(popup, 3);  // 名前をつけて保存(&A), the longest, without a shortcut
        for (int x = r.left; x < r.right; ++x) {
            if (count_dark(popup, RECT{x, r.top, x + 1, r.bottom})) {
                longest_label_end = x;
            }
        }
        w32test::dismiss_menu(popup);
    });
    TrackPopupMenu(file, TPM_LEFTBUTTON, 300, 200, 0, owner, nullptr);
    ASSERT_EQ(starts.size(), 3u);
    // The three shortcuts start right of the longest label and at one shared x, forming a column.
    EXPECT_GT(starts[0], longest_label_end);
    EXPECT_EQ(starts[1], starts[0]);
    EXPECT_EQ(starts[2], starts[0]);
    DestroyMenu(twins);
    DestroyMenu(menu);
}

TEST_F(Menu_test, TheOwnerPreparesEachPopupBeforeItShows)
{
    HWND owner = top(100, 100, 400, 300);
    HMENU menu = list_popup();
    std::vector<Seen> init;
    // Each WM_INITMENU and WM_INITMENUPOPUP is recorded, and 3901 is greyed in the menu handle
    // carried in its wParam, before the pop-up shows.
    Recorder::handler = [&](HWND h, UINT m, WPARAM wp, LPARAM lp, LRESULT&) {
        if (m == WM_INITMENU || m == WM_INITMENUPOPUP) {
            init.push_back(Seen{h, m, wp, lp});
            EnableMenuItem(reinterpret_cast<HMENU>(wp), 3901, MF_GRAYED);
        }
        return false;
    };
    bool choosable = true;
    w32test::set_modal_script([&](HWND popup) {
        choosable = w32test::choose_menu_item(popup, "変更");
        w32test::dismiss_menu(popup);
    });
    TrackPopupMenu(menu, TPM_LEFTBUTTON, 300, 200, 0, owner, nullptr);
    w32test::pump();
    EXPECT_FALSE(choosable) << "greyed by the owner as the menu opened";
    std::vector<UINT> init_messages;
    for (const Seen& s : init) {
        init_messages.push_back(s.msg);
    }
    // The owner must see WM_INITMENU before WM_INITMENUPOPUP; init[1] is then the pop-up message,
    // whose wParam is the tracked menu.
    ASSERT_TRUE(message_sequence(init_messages, {WM_INITMENU, WM_INITMENUPOPUP}));
    EXPECT_EQ(init[1].wp, reinterpret_cast<WPARAM>(menu));
    EXPECT_TRUE(commands_to(owner).empty());
    DestroyMenu(menu);
}

TEST_F(Menu_test, AcceleratorsTurnKeysIntoCommands)
{
    HACCEL table = LoadAcceleratorsA(nullptr, "IDA_ACCEL");
    ASSERT_NE(table, nullptr);
    // Names are matched without regard to case, and a second load gives the same table handle.
    EXPECT_EQ(LoadAcceleratorsA(nullptr, "ida_accel"), table) << "loaded once";
    EXPECT_EQ(LoadAcceleratorsA(nullptr, "IDA_NONE"), nullptr);
    // A table of one virtual-key entry: Shift+Alt+F2 gives 3999.
    ACCEL own[] = {{FVIRTKEY | FSHIFT | FALT, VK_F2, 3999}};
    HACCEL own_table = CreateAcceleratorTableA(own, 1);
    HWND h = frame_with(main_menu());
    // Makes an input action that presses `vk` with Control held.
    auto ctrl = [](int vk) { return [vk] { w32test::key_with(VK_CONTROL, vk); }; };
    struct Case {
        const char* name;
        HACCEL table;
        std::function<void()> keys;
        std::vector<WPARAM> commands;
        // Ctrl+Shift+N matches no entry, so TranslateMessage turns it into the control character
        // Ctrl+N, 0x0e (N being the fourteenth letter); N alone gives 'n'.
        std::vector<WPARAM> chars;  // what reached the window as WM_CHAR
    } cases[] = {
        {"Ctrl+N", table, ctrl('N'), {MAKEWPARAM(3800, 1)}, {}},
        {"Ctrl+O", table, ctrl('O'), {MAKEWPARAM(3801, 1)}, {}},
        {"Ctrl+S", table, ctrl('S'), {MAKEWPARAM(3802, 1)}, {}},
        {"Ctrl+E", table, ctrl('E'), {MAKEWPARAM(3809, 1)}, {}},
        {"Ctrl+P while its item is greyed is spent", table, ctrl('P'), {}, {}},
        {"N alone is a letter", table, [] { w32test::key('N'); }, {}, {'n'}},
        {"Ctrl+Shift+N matches no entry", table,
            [] {
                w32test::key_down(VK_SHIFT);
                w32test::key_with(VK_CONTROL, 'N');
                w32test::key_up(VK_SHIFT);
            },
            {}, {0x0e}},
        {"Shift and Alt with F2", own_table,
            [] {
                w32test::key_down(VK_SHIFT);
                w32test::key_with(VK_MENU, VK_F2);
                w32test::key_up(VK_SHIFT);
            },
            {MAKEWPARAM(3999, 1)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFocus(h);
        Recorder::log.clear();
        c.keys();
        MSG m;
        // A message loop with accelerators: each queued message goes to TranslateAcceleratorA
        // first, and only those it does not take are translated and dispatched. Ctrl+P for a
        // greyed item is taken without a command, so it yields neither a command nor a character.
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (!TranslateAcceleratorA(h, c.table, &m)) {
                TranslateMessage(&m);
                DispatchMessageA(&m);
            }
        }
        EXPECT_EQ(commands_to(h), c.commands);
        std::vector<WPARAM> chars;
        for (const Seen& s : Recorder::log) {
            if (s.msg == WM_CHAR) {
                chars.push_back(s.wp);
            }
        }
        EXPECT_EQ(chars, c.chars);
    }
    EnableMenuItem(GetMenu(h), 3807, MF_ENABLED);
    Recorder::log.clear();
    // A key-down for 'P' built by hand; the modifier comes from the key state, hence Control is
    // pressed and pumped before translating.
    MSG down{h, WM_KEYDOWN, 'P', 0, 0, {0, 0}};
    w32test::key_down(VK_CONTROL);
    w32test::pump();
    EXPECT_EQ(TranslateAcceleratorA(h, table, &down), 1);
    EXPECT_EQ(commands_to(h), std::vector<WPARAM>{MAKEWPARAM(3807, 1)}) << "enabled again, the key works";
    // Once destroyed, the handle translates nothing; loading the name again gives a working table.
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    EXPECT_EQ(TranslateAcceleratorA(h, table, &down), 0);
    HACCEL again = LoadAcceleratorsA(nullptr, "IDA_ACCEL");
    EXPECT_EQ(TranslateAcceleratorA(h, again, &down), 1) << "loaded anew after it was destroyed";
    DestroyAcceleratorTable(own_table);
}

TEST_F(Menu_test, MenusLoadFromTheResourceScriptAndWithTheirWindowClass)
{
    // A bar whose only pop-up holds the three list items 3900 to 3902, the same as list_popup().
    HMENU loaded = LoadMenuA(nullptr, "IDM_POPUP_LV");
    ASSERT_NE(loaded, nullptr);
    HMENU list = GetSubMenu(loaded, 0);
    ASSERT_EQ(GetMenuItemCount(list), 3);
    const char* texts[] = {"追加", "変更", "削除"};
    char text[32];
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(GetMenuItemID(list, k), static_cast<UINT>(3900 + k));
        GetMenuStringA(list, k, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, texts[k]);
    }
    // Unlike accelerator tables, each menu load is a new menu, even under the same name in other
    // case.
    EXPECT_NE(LoadMenuA(nullptr, "idm_popup_lv"), loaded) << "each load is a menu of its own";
    EXPECT_EQ(LoadMenuA(nullptr, "IDM_NONE"), nullptr);
    DestroyMenu(loaded);

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Recorder::proc;
    wc.lpszClassName = "WithClassMenu";
    // Windows of this class created without a menu get one loaded from this name.
    wc.lpszMenuName = "IDM_POPUP_LV";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    HWND h = CreateWindowExA(
        0, "WithClassMenu", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HMENU bar = GetMenu(h);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 0)), 3);
    // An hMenu given to CreateWindowExA takes the place of the class menu.
    HWND given = CreateWindowExA(
        0, "WithClassMenu", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, main_menu(), nullptr, nullptr);
    EXPECT_EQ(GetMenuItemCount(GetMenu(given)), 6) << "a menu given at creation is taken instead";
    HMENU given_menu = GetMenu(given);
    DestroyWindow(h);
    DestroyWindow(given);
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(given_menu));
    // The class stays registered for the process otherwise, and a later registration of the same
    // name would fail.
    UnregisterClassA("WithClassMenu", nullptr);
}

TEST_F(Menu_test, ContextMenuRequestsComeFromTheRightButtonAndTheKeys)
{
    HWND h = top(100, 100, 400, 300);
    HWND pane = child(h, 5, 10, 10, 200, 100);
    SetFocus(pane);
    w32test::pump();
    POINT o{0, 0};
    ClientToScreen(pane, &o);
    // `where` is the lParam expected in the parent's WM_CONTEXTMENU: the click's screen point, or
    // -1 when a key asked for the menu. The Shift+F10 row sequences its three calls with the comma
    // operator, which runs them left to right.
    struct Case {
        const char* name;
        std::function<void()> input;
        LPARAM where;
    } cases[] = {
        {"a right click, at the pointer", [&] { w32test::click(pane, 30, 40, VK_RBUTTON); },
            MAKELPARAM(o.x + 30, o.y + 40)},
        {"the context-menu key", [] { w32test::key(VK_APPS); }, -1},
        {"Shift+F10", [] { w32test::key_down(VK_SHIFT), w32test::key(VK_F10), w32test::key_up(VK_SHIFT); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder::log.clear();
        c.input();
        w32test::pump();
        std::vector<Seen> seen;
        for (const Seen& s : Recorder::log) {
            if (s.msg == WM_CONTEXTMENU) {
                seen.push_back(s);
            }
        }
        // The pane leaves it to the default processing, which hands it up to the parent.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].hwnd, pane);
        EXPECT_EQ(seen[1].hwnd, h);
        EXPECT_EQ(seen[1].wp, reinterpret_cast<WPARAM>(pane));
        EXPECT_EQ(seen[1].lp, c.where);
    }
}
