// The system menu of a window with WS_SYSMENU: its items, greyed by the
// window's state and styles; opened by Alt+Space, a click on the caption's
// icon and a right click on the caption; its commands as WM_SYSCOMMAND; and
// the keyboard's moving and sizing that its 移動 and サイズ変更 start.
#include "tests/platform/wm_fixture.h"

namespace {

// One non-separator item: its command id, its text including accelerator marks, and whether it is
// greyed.
struct Item_seen {
    UINT id;
    std::string text;
    bool greyed;
};

// The items of an open menu, separators left out.
std::vector<Item_seen> items_of(HMENU m)
{
    std::vector<Item_seen> out;
    // Positions count separators too, which is why ids and texts are read by position.
    for (int k = 0; k < GetMenuItemCount(m); ++k) {
        UINT state = GetMenuState(m, static_cast<UINT>(k), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            continue;
        }
        char text[100];
        GetMenuStringA(m, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION);
        out.push_back(Item_seen{GetMenuItemID(m, k), text, (state & MF_GRAYED) != 0});
    }
    return out;
}

// Ids of greyed items in menu order, so expected lists must follow that same order.
std::vector<UINT> greyed_of(HMENU m)
{
    std::vector<UINT> out;
    for (const Item_seen& i : items_of(m)) {
        if (i.greyed) {
            out.push_back(i.id);
        }
    }
    return out;
}

// What a system menu showed when it opened.
struct Opened {
    // Stays null when no menu popup opened.
    HWND popup = nullptr;
    HMENU menu = nullptr;
    // The popup's screen rectangle.
    RECT where{};
    std::vector<UINT> greyed;
};

// Opens the menu with `open`, notes it and closes it with Esc (or chooses
// the command `choose`, when given).
Opened open_menu(const std::function<void()>& open, UINT choose = 0)
{
    Opened seen;
    // The script fires for each modal window and ignores any that is not a menu popup. seen is
    // captured by reference and filled while open() and the pump run.
    w32test::set_modal_script([&](HWND popup) {
        if (!w32test::is_menu_popup(popup)) {
            return;
        }
        seen.popup = popup;
        seen.menu = w32test::menu_of_popup(popup);
        GetWindowRect(popup, &seen.where);
        seen.greyed = greyed_of(seen.menu);
        // With no command given, or when choosing fails, the menu is dismissed so that the loop
        // ends.
        if (!choose || !w32test::choose_menu_command(popup, choose)) {
            w32test::dismiss_menu(popup);
        }
    });
    open();
    w32test::pump();
    // Cleared so that later modal loops are not handled by a script that refers to this call's
    // seen.
    w32test::set_modal_script(nullptr);
    return seen;
}

void alt_space()
{
    w32test::key_with(VK_MENU, VK_SPACE);
}

class System_menu_test : public Wm_test {};

}  // namespace

TEST_F(System_menu_test, ItHoldsTheUsualItemsWithCloseAsItsDefault)
{
    HWND h = top();
    // FALSE asks for the window's own menu without resetting it, so asking twice gives the same
    // handle.
    HMENU m = GetSystemMenu(h, FALSE);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GetSystemMenu(h, FALSE), m) << "one menu per window";
    std::vector<std::pair<UINT, std::string>> items;
    for (const Item_seen& i : items_of(m)) {
        items.emplace_back(i.id, i.text);
    }
    const std::vector<std::pair<UINT, std::string>> expected = {
        {SC_RESTORE, "元のサイズに戻す(&R)"},
        {SC_MOVE, "移動(&M)"},
        {SC_SIZE, "サイズ変更(&S)"},
        {SC_MINIMIZE, "最小化(&N)"},
        {SC_MAXIMIZE, "最大化(&X)"},
        {SC_CLOSE, "閉じる(&C)\tAlt+F4"},
    };
    EXPECT_EQ(items, expected);
    // Position 5 is the separator between 最大化 and 閉じる.
    EXPECT_EQ(GetMenuState(m, 5, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    // Read by command, not by position.
    EXPECT_TRUE(GetMenuState(m, SC_CLOSE, MF_BYCOMMAND) & MF_DEFAULT);
    HWND plain = top(100, 100, 300, 200, WS_POPUP | WS_CAPTION);
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr) << "no WS_SYSMENU, no menu";
}

TEST_F(System_menu_test, ItsItemsAreGreyedByTheWindowsStateAndStyles)
{
    struct Case {
        const char* name;
        DWORD style;
        int show;
        std::vector<UINT> greyed;
    };
    // For a sizable window as opened, only restore is greyed. Maximized greys move, size and
    // maximize. Without WS_THICKFRAME, size is greyed, and each missing box greys its command.
    const Case cases[] = {
        {"a sizable window as it opened", WS_OVERLAPPEDWINDOW, SW_SHOWNORMAL, {SC_RESTORE}},
        {"maximized", WS_OVERLAPPEDWINDOW, SW_SHOWMAXIMIZED, {SC_MOVE, SC_SIZE, SC_MAXIMIZE}},
        {"a fixed frame without boxes", WS_POPUP | WS_CAPTION | WS_SYSMENU, SW_SHOWNORMAL,
            {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}},
        {"a fixed frame with a minimize box", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, SW_SHOWNORMAL,
            {SC_RESTORE, SC_SIZE, SC_MAXIMIZE}},
        {"sizable, with no boxes", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, SW_SHOWNORMAL,
            {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = top(100, 100, 300, 200, c.style);
        // Shown and activated first, so that Alt+Space reaches this window.
        ShowWindow(h, c.show);
        SetActiveWindow(h);
        w32test::pump();
        Opened seen = open_menu(alt_space);
        ASSERT_NE(seen.popup, nullptr);
        EXPECT_EQ(seen.menu, GetSystemMenu(h, FALSE));
        EXPECT_EQ(seen.greyed, c.greyed);
        // Destroyed so that the next case's Alt+Space goes to its own window.
        DestroyWindow(h);
    }
}

TEST_F(System_menu_test, AltSpaceTheIconAndARightClickOnTheCaptionOpenIt)
{
    HWND h = top(100, 100, 400, 300);
    SendMessageA(h, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadIconA(nullptr, IDI_APPLICATION)));
    w32test::pump();
    RECT wr;
    GetWindowRect(h, &wr);
    POINT client{0, 0};
    ClientToScreen(h, &client);
    // Vertical middle of the caption, just below the frame.
    int caption_y = wr.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    // The small icon starts 2 pixels inside the frame; this is its middle.
    int icon_x = wr.left + GetSystemMetrics(SM_CXFRAME) + 2 + GetSystemMetrics(SM_CXSMICON) / 2;
    // Horizontal middle of the window, on the title.
    int title_x = (wr.left + wr.right) / 2;
    struct Case {
        const char* name;
        std::function<void()> open;
        bool below_caption;  // else at the pointer
        POINT pointer;
    };
    const Case cases[] = {
        {"Alt+Space", alt_space, true, {}},
        {"a click on the icon",
            [&] {
                w32test::mouse_screen(WM_LBUTTONDOWN, icon_x, caption_y);
                w32test::mouse_screen(WM_LBUTTONUP, icon_x, caption_y);
            },
            true, {}},
        {"a right click on the title",
            [&] {
                w32test::mouse_screen(WM_RBUTTONDOWN, title_x, caption_y);
                w32test::mouse_screen(WM_RBUTTONUP, title_x, caption_y);
            },
            false, {title_x, caption_y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetActiveWindow(h);
        w32test::pump();
        Opened seen = open_menu(c.open);
        ASSERT_NE(seen.popup, nullptr);
        EXPECT_EQ(seen.menu, GetSystemMenu(h, FALSE));
        // Opened from the keyboard or the icon, the menu's top-left sits at the frame's inner left
        // edge and at the client area's top, just under the caption. A right click opens it at the
        // pointer.
        if (c.below_caption) {
            EXPECT_EQ(seen.where.left, wr.left + GetSystemMetrics(SM_CXFRAME));
            EXPECT_EQ(seen.where.top, client.y);
        } else {
            EXPECT_EQ(seen.where.left, c.pointer.x);
            EXPECT_EQ(seen.where.top, c.pointer.y);
        }
    }
    // A right click in the client area asks the window, not its system menu.
    Opened none = open_menu([&] { w32test::click(h, 50, 50, VK_RBUTTON); });
    // No popup opened at all.
    EXPECT_EQ(none.popup, nullptr);
}

TEST_F(System_menu_test, ItsCommandsReachTheWindowAsSystemCommandsAndAreCarriedOut)
{
    HWND h = top(100, 100, 400, 300);
    SetActiveWindow(h);
    w32test::pump();
    Recorder::log.clear();
    // Choosing the item maximizes the window, and the log shows the command arrived as
    // WM_SYSCOMMAND with SC_MAXIMIZE.
    open_menu(alt_space, SC_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(h));
    bool sent = false;
    for (const Seen& s : Recorder::log) {
        sent = sent || (s.hwnd == h && s.msg == WM_SYSCOMMAND && s.wp == SC_MAXIMIZE);
    }
    EXPECT_TRUE(sent);
    open_menu(alt_space, SC_RESTORE);
    EXPECT_FALSE(IsZoomed(h));
    // Choosing SC_CLOSE destroys the window.
    open_menu(alt_space, SC_CLOSE);
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(System_menu_test, TheKeyboardMovesAndSizesInStepsEnterKeepsAndEscPutsBack)
{
    struct Case {
        const char* name;
        UINT command;
        std::vector<int> keys;
        RECT change;  // added to left, top, right, bottom
    };
    // Each arrow is a step of 8 pixels, so right twice and down once add 16 and 8. When sizing,
    // the first right picks the right edge and two more add 16; down picks the bottom edge and up
    // takes 8 off. In the left/up case, the first of each arrow picks an edge and the second moves
    // it out by 8.
    const Case cases[] = {
        {"moved right twice and down, kept", SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {16, 8, 16, 8}},
        {"moved, then Esc", SC_MOVE, {VK_LEFT, VK_UP, VK_ESCAPE}, {0, 0, 0, 0}},
        // The first arrow of an axis picks the edge, the next ones move it.
        {"the right edge out, the bottom edge in", SC_SIZE, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_UP, VK_RETURN},
            {0, 0, 16, -8}},
        {"the left and top edges out", SC_SIZE, {VK_LEFT, VK_UP, VK_LEFT, VK_UP, VK_RETURN}, {-8, -8, 0, 0}},
        {"sized, then Esc", SC_SIZE, {VK_RIGHT, VK_RIGHT, VK_ESCAPE}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = top(100, 100, 400, 300);
        SetActiveWindow(h);
        w32test::pump();
        RECT before;
        GetWindowRect(h, &before);
        bool looped = false;
        w32test::set_modal_script([&](HWND modal) {
            // Records whether the modal loop ran for this window; the keys are fed from inside
            // that loop.
            looped = modal == h;
            for (int vk : c.keys) {
                w32test::key(vk);
            }
        });
        // Posted so that the command runs during the pump, where the loop and its script run.
        PostMessageA(h, WM_SYSCOMMAND, c.command, 0);
        w32test::pump();
        w32test::set_modal_script(nullptr);
        EXPECT_TRUE(looped);
        // Ending with Enter or Esc must leave no capture behind.
        EXPECT_EQ(GetCapture(), nullptr);
        RECT after;
        GetWindowRect(h, &after);
        EXPECT_EQ(after.left, before.left + c.change.left);
        EXPECT_EQ(after.top, before.top + c.change.top);
        EXPECT_EQ(after.right, before.right + c.change.right);
        EXPECT_EQ(after.bottom, before.bottom + c.change.bottom);
        DestroyWindow(h);
    }
}

TEST_F(System_menu_test, AMaximizedWindowIsNotMovedByTheKeyboard)
{
    HWND h = top(100, 100, 400, 300);
    ShowWindow(h, SW_SHOWMAXIMIZED);
    w32test::pump();
    RECT before;
    GetWindowRect(h, &before);
    bool looped = false;
    w32test::set_modal_script([&](HWND) { looped = true; });
    // For a maximized window, SC_MOVE must return without entering a modal loop, so the arrow key
    // sent afterwards moves nothing.
    SendMessageA(h, WM_SYSCOMMAND, SC_MOVE, 0);
    w32test::key(VK_RIGHT);
    w32test::pump();
    w32test::set_modal_script(nullptr);
    EXPECT_FALSE(looped);
    RECT after;
    GetWindowRect(h, &after);
    EXPECT_EQ(after.left, before.left);
}
