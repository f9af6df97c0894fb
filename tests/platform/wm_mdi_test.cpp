// The MDI client: children created in it, activated one at a time and
// listed in the window menu; a maximized child's system menu and caption
// buttons in the frame's menu bar; arranging, the MDI keys, scrolling.
#include "tests/platform/wm_fixture.h"

#include <algorithm>

#include "platform/internal/mdi.h"

namespace {

// A window procedure has no access to the fixture, so the frame's procedure finds the client
// through this global; SetUp clears it before making the frame, so messages during the frame's
// creation go to DefFrameProcA with no client.
HWND the_client = nullptr;

// Logs each message the fixture's noisy() does not exclude, then leaves all handling to
// DefFrameProcA with the client.
LRESULT CALLBACK frame_proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (!noisy(m)) {
        Recorder::log.push_back(Seen{h, m, wp, lp});
    }
    return DefFrameProcA(h, the_client, m, wp, lp);
}

// Logs the children's messages the same way and hands them all to DefMDIChildProcA.
LRESULT CALLBACK child_proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (!noisy(m)) {
        Recorder::log.push_back(Seen{h, m, wp, lp});
    }
    return DefMDIChildProcA(h, m, wp, lp);
}

class Mdi_test : public Wm_test {
protected:
    // Builds for each test a frame with a two-item menu bar and an MDI client sized to the frame's
    // client area.
    void SetUp() override
    {
        Wm_test::SetUp();
        // The classes are registered once per process; the second registration reuses the struct
        // with another procedure, name and icon.
        static bool registered = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = frame_proc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            wc.lpszClassName = "MdiFrame";
            bool ok = RegisterClassExA(&wc) != 0;
            wc.lpfnWndProc = child_proc;
            wc.lpszClassName = "MdiKid";
            wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
            return ok && RegisterClassExA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        HMENU bar = CreateMenu();
        HMENU file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, 100, "終了(&X)");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "ファイル(&F)");
        // The client lists its children in this menu, after its own item.
        window_menu_ = CreatePopupMenu();
        AppendMenuA(window_menu_, MF_STRING, 200, "重ねて表示(&C)");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window_menu_), "ウィンドウ(&W)");
        the_client = nullptr;
        frame_ = CreateWindowExA(0, "MdiFrame", "Korvalo - 無題", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
            50, 50, 800, 600, nullptr, bar, nullptr, nullptr);
        // The window menu and the first child id: children get 5000, 5001 and so on.
        CLIENTCREATESTRUCT ccs{window_menu_, 5000};
        the_client = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
            WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0, 0, 0, 0, frame_,
            reinterpret_cast<HMENU>(0xFA0), nullptr, &ccs);
        client_ = the_client;
        // The client was made 0 by 0; DefFrameProcA sizes it to the frame's client area on
        // WM_SIZE.
        SendMessageA(frame_, WM_SIZE, 0, 0);
        w32test::pump();
        // Setup's messages are cleared so tests see only their own.
        Recorder::log.clear();
    }

    HWND make(
        const char* title, int x = CW_USEDEFAULT, int y = CW_USEDEFAULT, int w = CW_USEDEFAULT, int h = CW_USEDEFAULT)
    {
        // Style 0 and CW_USEDEFAULT leave the child's look and place to the client.
        HWND c = CreateMDIWindowA("MdiKid", title, 0, x, y, w, h, client_, nullptr, 0);
        w32test::pump();
        return c;
    }
    HWND active(BOOL* maximized = nullptr)
    {
        // When a BOOL is given, it receives whether the active child is maximized.
        return reinterpret_cast<HWND>(SendMessageA(client_, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
    }
    HMENU bar() { return GetMenu(frame_); }
    // The window menu's items after its own one.
    std::vector<std::string> listed()
    {
        std::vector<std::string> out;
        // Each entry becomes "-" for a separator, else an optional "*" when checked, the command
        // id, a space and the text, e.g. "*5001 &2 順位表".
        for (int k = 1; k < GetMenuItemCount(window_menu_); ++k) {
            char text[100];
            GetMenuStringA(window_menu_, k, text, sizeof text, MF_BYPOSITION);
            UINT state = GetMenuState(window_menu_, k, MF_BYPOSITION);
            out.push_back(state & MF_SEPARATOR ? "-"
                                               : std::string(state & MF_CHECKED ? "*" : "")
                        + std::to_string(GetMenuItemID(window_menu_, k)) + " " + text);
        }
        return out;
    }
    RECT rect_in_client(HWND c)
    {
        RECT r;
        GetWindowRect(c, &r);
        // Window rectangles are in screen coordinates; the two corners are mapped into the
        // client's.
        MapWindowPoints(nullptr, client_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    void click_bar_item(int position)
    {
        // The click goes to the middle of the item, given in screen coordinates.
        RECT r = w32test::menu_item_rect(frame_, position);
        w32test::mouse_screen(WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        w32test::mouse_screen(WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        w32test::pump();
    }

    HWND frame_ = nullptr;
    HWND client_ = nullptr;
    HMENU window_menu_ = nullptr;
};

}  // namespace

TEST_F(Mdi_test, ChildrenAreNumberedFrom5000AndListedWithTheActiveOneChecked)
{
    HWND a = make("日程表");
    HWND b = make("順位表");
    EXPECT_EQ(GetDlgCtrlID(a), 5000);
    EXPECT_EQ(GetDlgCtrlID(b), 5001);
    EXPECT_EQ(active(), b);
    // The client adds a separator, then numbers the children with mnemonics &1, &2 in creation
    // order and checks the active one.
    EXPECT_EQ(listed(), (std::vector<std::string>{"-", "5000 &1 日程表", "*5001 &2 順位表"}));
    EXPECT_TRUE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_MDICHILD);
    EXPECT_EQ(GetWindowLongA(a, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);

    // A title change and a destroyed child renumber the list.
    SetWindowTextA(a, "対戦表");
    // Destroying the active child activates the one left, whose new title is listed.
    SendMessageA(client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(b), 0);
    w32test::pump();
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(active(), a);
    EXPECT_EQ(listed(), (std::vector<std::string>{"-", "*5000 &1 対戦表"}));
    SendMessageA(client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(a), 0);
    w32test::pump();
    EXPECT_EQ(active(), nullptr);
    // With no children, the separator goes too and only the menu's own item remains.
    EXPECT_EQ(GetMenuItemCount(window_menu_), 1);
}

TEST_F(Mdi_test, AChildHearsItsSizeAndPlaceRightAfterItsCreationInAnySize)
{
    // A child lays out its own windows by WM_SIZE: the first one comes
    // right after WM_CREATE, and the last one it hears is the size it has.
    struct Case {
        const char* name;
        DWORD style;
        WPARAM kind;
    } cases[] = {
        {"normal size", 0, SIZE_RESTORED},
        {"maximized", WS_MAXIMIZE, SIZE_MAXIMIZED},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Recorder::log.clear();
        // Created with the case's style rather than through make, which always passes 0.
        HWND c = CreateMDIWindowA(
            "MdiKid", k.name, k.style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, client_, nullptr, 0);
        w32test::pump();
        ASSERT_TRUE(c);
        EXPECT_EQ(k.style == WS_MAXIMIZE, IsZoomed(c) != FALSE);
        std::vector<Seen> told;
        for (const Seen& s : Recorder::log) {
            // Only this child's creation, size and move messages are kept, in order.
            if (s.hwnd == c && (s.msg == WM_CREATE || s.msg == WM_SIZE || s.msg == WM_MOVE)) {
                told.push_back(s);
            }
        }
        ASSERT_GE(told.size(), 3u);
        EXPECT_EQ(WM_CREATE, told[0].msg);
        EXPECT_EQ(WM_SIZE, told[1].msg);
        EXPECT_EQ(WM_MOVE, told[2].msg);
        // The first WM_SIZE already carries a nonzero width and height.
        EXPECT_NE(0, LOWORD(told[1].lp));
        EXPECT_NE(0, HIWORD(told[1].lp));
        // The last WM_SIZE must match the client size the child ends with, and its kind the
        // maximized or restored state.
        auto last = std::find_if(told.rbegin(), told.rend(), [](const Seen& s) { return s.msg == WM_SIZE; });
        RECT r;
        GetClientRect(c, &r);
        EXPECT_EQ(k.kind, last->wp);
        EXPECT_EQ(MAKELPARAM(r.right, r.bottom), last->lp);
        // Destroyed so the next case starts from an empty client.
        SendMessageA(client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(c), 0);
        w32test::pump();
    }
}

TEST_F(Mdi_test, ActivationTellsBothChildrenAndTheCaptionsFollow)
{
    HWND a = make("A", 0, 0, 300, 200);
    HWND b = make("B", 350, 0, 300, 200);
    ASSERT_EQ(active(), b);
    EXPECT_TRUE(w32i::mdi_caption_active(w32i::win(b)));
    EXPECT_FALSE(w32i::mdi_caption_active(w32i::win(a)));
    Recorder::log.clear();
    w32test::click(a, 50, 50);  // a click in an inactive child activates it
    w32test::pump();
    EXPECT_EQ(active(), a);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(GetWindow(client_, GW_CHILD), a);  // on top
    std::vector<std::pair<HWND, LPARAM>> seen;
    // Each WM_MDIACTIVATE carries the child losing activation in wParam and the one gaining it in
    // lParam; b hears first, then a.
    for (const Seen& s : Recorder::log) {
        if (s.msg == WM_MDIACTIVATE) {
            EXPECT_EQ(reinterpret_cast<HWND>(s.wp), b);
            seen.emplace_back(s.hwnd, s.lp);
        }
    }
    EXPECT_EQ(seen,
        (std::vector<std::pair<HWND, LPARAM>>{{b, reinterpret_cast<LPARAM>(a)}, {a, reinterpret_cast<LPARAM>(a)}}));
    EXPECT_TRUE(w32i::mdi_caption_active(w32i::win(a)));
    EXPECT_FALSE(w32i::mdi_caption_active(w32i::win(b)));

    // The window menu's command activates a child through the frame.
    SendMessageA(frame_, WM_COMMAND, 5001, 0);
    EXPECT_EQ(active(), b);
}

TEST_F(Mdi_test, AMaximizedChildLendsTheFrameItsMenuButtonsAndTitle)
{
    HWND a = make("日程表");
    int plain_items = GetMenuItemCount(bar());
    ASSERT_EQ(plain_items, 2);
    SendMessageA(client_, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
    w32test::pump();
    BOOL maximized = FALSE;
    EXPECT_EQ(active(&maximized), a);
    EXPECT_TRUE(maximized);
    // The client area is filled; the child's frame lies outside it.
    RECT cr, r = rect_in_client(a);
    GetClientRect(client_, &cr);
    RECT kid;
    GetClientRect(a, &kid);
    EXPECT_EQ(kid.right, cr.right);
    EXPECT_EQ(kid.bottom, cr.bottom);
    // A maximized child's border lies outside the client, so its left edge is negative.
    EXPECT_LT(r.left, 0);
    // Position 0 is the child's system menu; the menus move up by one; the
    // buttons stand at the end.
    ASSERT_EQ(GetMenuItemCount(bar()), plain_items + 4);
    HMENU sys = GetSubMenu(bar(), 0);
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(GetMenuState(sys, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetSubMenu(bar(), 2), window_menu_);
    EXPECT_EQ(GetMenuItemID(bar(), plain_items + 2), static_cast<UINT>(SC_RESTORE));
    EXPECT_EQ(GetMenuItemID(bar(), plain_items + 3), static_cast<UINT>(SC_CLOSE));
    RECT last = w32test::menu_item_rect(frame_, plain_items + 3), first = w32test::menu_item_rect(frame_, 0);
    RECT fr;
    GetWindowRect(frame_, &fr);
    EXPECT_GT(last.right, fr.right - 10);  // at the bar's right end
    EXPECT_LT(first.left, fr.left + 10);
    // The frame's drawn caption adds the child's title in brackets while the frame's own text
    // stays as it was.
    EXPECT_EQ(w32i::caption_text(w32i::win(frame_)), "Korvalo - 無題 - [日程表]");
    char text[100];
    GetWindowTextA(frame_, text, sizeof text);
    EXPECT_STREQ(text, "Korvalo - 無題");

    // The restore button at the bar's right end.
    click_bar_item(plain_items + 2);
    EXPECT_FALSE(IsZoomed(a));
    // Restoring gives the bar back its own two items and the caption its plain text.
    EXPECT_EQ(GetMenuItemCount(bar()), plain_items);
    EXPECT_EQ(w32i::caption_text(w32i::win(frame_)), "Korvalo - 無題");
}

TEST_F(Mdi_test, TheSystemMenuAtPositionZeroActsOnTheChild)
{
    HWND a = make("日程表");
    ShowWindow(a, SW_SHOWMAXIMIZED);
    w32test::pump();
    bool chosen = false;
    // Runs when the popup opens from the click, choosing SC_CLOSE in the child's system menu.
    w32test::set_modal_script([&](HWND popup) {
        if (w32test::is_menu_popup(popup)) {
            chosen = w32test::choose_menu_command(popup, SC_CLOSE);
        }
    });
    click_bar_item(0);
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(GetMenuItemCount(bar()), 2);
    EXPECT_EQ(w32i::caption_text(w32i::win(frame_)), "Korvalo - 無題");
}

TEST_F(Mdi_test, MaximizationFollowsTheActiveChild)
{
    HWND a = make("A");
    ShowWindow(a, SW_SHOWMAXIMIZED);
    HWND b = make("B");  // opens maximized, since the active one was
    EXPECT_TRUE(IsZoomed(b));
    EXPECT_FALSE(IsZoomed(a));
    // 6 is the bar's 2 items plus the 4 the maximized child adds; only one child holds them at a
    // time.
    EXPECT_EQ(GetMenuItemCount(bar()), 6);
    EXPECT_EQ(w32i::caption_text(w32i::win(frame_)), "Korvalo - 無題 - [B]");
    // Closing the maximized child maximizes the next one in its place.
    SendMessageA(client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(b), 0);
    w32test::pump();
    EXPECT_EQ(active(), a);
    EXPECT_TRUE(IsZoomed(a));
    EXPECT_EQ(w32i::caption_text(w32i::win(frame_)), "Korvalo - 無題 - [A]");
    // a takes the maximized child's items over, so the count stays at 6.
    EXPECT_EQ(GetMenuItemCount(bar()), 6);
    SendMessageA(client_, WM_MDIDESTROY, reinterpret_cast<WPARAM>(a), 0);
    w32test::pump();
    EXPECT_EQ(GetMenuItemCount(bar()), 2);
}

TEST_F(Mdi_test, ArrangingPlacesTheChildren)
{
    HWND a = make("A");
    HWND b = make("B");
    HWND c = make("C");
    RECT cr;
    GetClientRect(client_, &cr);
    struct Case {
        const char* name;
        UINT msg;
        WPARAM wp;
        // k counts from the top of the z-order, so the active child c is 0 and a, created first,
        // is 2.
        std::function<void(HWND, int)> check;  // child, its place in z-order
    } cases[] = {
        {"tile one above another", WM_MDITILE, MDITILE_HORIZONTAL,
            [&](HWND h, int k) {
                // Horizontal tiling stacks full-width rows: with a client 540 high, the tops are
                // 0, 180 and 360.
                RECT r = rect_in_client(h);
                EXPECT_EQ(r.left, 0);
                EXPECT_EQ(r.right, cr.right);
                EXPECT_EQ(r.top, cr.bottom * k / 3);
            }},
        {"tile side by side", WM_MDITILE, MDITILE_VERTICAL,
            [&](HWND h, int k) {
                RECT r = rect_in_client(h);
                EXPECT_EQ(r.top, 0);
                EXPECT_EQ(r.bottom, cr.bottom);
                EXPECT_EQ(r.left, cr.right * k / 3);
            }},
        {"cascade", WM_MDICASCADE, 0,
            [&](HWND h, int k) {
                // Cascading steps down and right by a caption and frame height, with the active
                // child deepest: c at twice the step, b at one, a at 0.
                RECT r = rect_in_client(h);
                EXPECT_EQ(r.left, r.top);
                EXPECT_EQ(r.left, (2 - k) * (GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME)));
                EXPECT_LE(r.right, cr.right);
            }},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        SendMessageA(client_, t.msg, t.wp, 0);
        w32test::pump();
        std::vector<HWND> z{c, b, a};  // the active child first
        for (int k = 0; k < 3; ++k) {
            t.check(z[k], k);
        }
        // Arranging never changes which child is active.
        EXPECT_EQ(active(), c);
    }

    // Minimized children become icons along the bottom edge, arranged in a row.
    ShowWindow(a, SW_MINIMIZE);
    ShowWindow(b, SW_MINIMIZE);
    SendMessageA(client_, WM_MDIICONARRANGE, 0, 0);
    w32test::pump();
    RECT ra = rect_in_client(a), rb = rect_in_client(b);
    EXPECT_EQ(ra.bottom, cr.bottom);
    EXPECT_EQ(rb.bottom, cr.bottom);
    EXPECT_EQ(ra.top, rb.top);
    EXPECT_NE(ra.left, rb.left);
    EXPECT_EQ(std::min(ra.left, rb.left), 0);
    EXPECT_EQ(active(), c);
    // Choosing a minimized child in the window menu restores it.
    SendMessageA(frame_, WM_COMMAND, GetDlgCtrlID(a), 0);
    EXPECT_FALSE(IsIconic(a));
    EXPECT_EQ(active(), a);
}

TEST_F(Mdi_test, TheMdiKeysCloseAndCycleTheActiveChild)
{
    HWND a = make("A");
    HWND b = make("B");
    HWND c = make("C");
    // Holds Ctrl, and Shift if asked, presses the key, and sends each queued message first to
    // TranslateMDISysAccel; it returns whether any message was taken as an MDI key.
    auto press = [&](int vk, bool shift) {
        w32test::key_down(VK_CONTROL);
        if (shift) {
            w32test::key_down(VK_SHIFT);
        }
        w32test::key_down(vk);
        MSG m;
        bool taken = false;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (TranslateMDISysAccel(client_, &m)) {
                taken = true;
                continue;
            }
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        w32test::key_up(vk);
        if (shift) {
            w32test::key_up(VK_SHIFT);
        }
        w32test::key_up(VK_CONTROL);
        w32test::pump();
        return taken;
    };
    // c, made last, is active; Ctrl+F6 moves on to b, then a, then back to c.
    EXPECT_TRUE(press(VK_F6, false));
    EXPECT_EQ(active(), b);
    EXPECT_TRUE(press(VK_F6, false));
    EXPECT_EQ(active(), a);
    EXPECT_TRUE(press(VK_F6, false));
    EXPECT_EQ(active(), c);
    // Shift reverses the cycle, going from c back to a.
    EXPECT_TRUE(press(VK_F6, true));
    EXPECT_EQ(active(), a);
    // Ctrl+F4 closes the active child, and another becomes active.
    EXPECT_TRUE(press(VK_F4, false));
    EXPECT_FALSE(IsWindow(a));
    EXPECT_NE(active(), nullptr);
    // Ctrl+A is no MDI key, so nothing is taken.
    EXPECT_FALSE(press('A', false));
}

TEST_F(Mdi_test, ChildrenOutsideTheClientBringItsScrollBars)
{
    HWND a = make("A", 0, 0, 200, 150);
    EXPECT_FALSE(GetWindowLongA(client_, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    RECT cr;
    GetClientRect(client_, &cr);
    // The child now reaches 150 pixels past the right edge and stays inside vertically, so only
    // the horizontal bar appears.
    MoveWindow(a, cr.right - 50, 10, 200, 150, TRUE);
    w32test::pump();
    EXPECT_TRUE(GetWindowLongA(client_, GWL_STYLE) & WS_HSCROLL);
    EXPECT_FALSE(GetWindowLongA(client_, GWL_STYLE) & WS_VSCROLL);
    // Scrolling to the end shows the child whole.
    SendMessageA(client_, WM_HSCROLL, SB_PAGEDOWN, 0);
    // The bars are worked out again after the scroll: with the child now whole in view, the
    // horizontal bar goes.
    SendMessageA(client_, WM_HSCROLL, SB_ENDSCROLL, 0);
    w32test::pump();
    GetClientRect(client_, &cr);
    RECT r = rect_in_client(a);
    EXPECT_LE(r.right, cr.right);
    EXPECT_FALSE(GetWindowLongA(client_, GWL_STYLE) & WS_HSCROLL);
    // A maximized child needs no bars.
    MoveWindow(a, -300, -300, 200, 150, TRUE);
    ShowWindow(a, SW_SHOWMAXIMIZED);
    w32test::pump();
    EXPECT_FALSE(GetWindowLongA(client_, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
}

TEST_F(Mdi_test, AltMinusOpensTheActiveChildsSystemMenuAndAltSpaceTheFrames)
{
    HWND a = make("日程表");
    make("順位表");
    // b, made last, was active; a is activated so the keys act on it.
    SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    w32test::pump();
    ASSERT_EQ(active(), a);
    struct Seen_menu {
        HMENU menu = nullptr;
        std::vector<std::string> texts;
        std::vector<UINT> greyed;
    };
    // Opens a menu by `vk` with Alt, notes it and chooses `command`.
    auto open = [&](int vk, UINT command) {
        Seen_menu seen;
        // Records the popup's texts and greyed ids, then chooses the command, or closes the menu
        // when it has no such item.
        w32test::set_modal_script([&](HWND popup) {
            if (!w32test::is_menu_popup(popup)) {
                return;
            }
            seen.menu = w32test::menu_of_popup(popup);
            for (int k = 0; k < GetMenuItemCount(seen.menu); ++k) {
                char text[100] = "";
                GetMenuStringA(seen.menu, static_cast<UINT>(k), text, sizeof text, MF_BYPOSITION);
                seen.texts.push_back(text);
                if (GetMenuState(seen.menu, static_cast<UINT>(k), MF_BYPOSITION) & MF_GRAYED) {
                    seen.greyed.push_back(GetMenuItemID(seen.menu, k));
                }
            }
            if (!w32test::choose_menu_command(popup, command)) {
                w32test::dismiss_menu(popup);
            }
        });
        w32test::key_with(VK_MENU, vk);
        w32test::pump();
        // The script is cleared so later popups are not handled by it.
        w32test::set_modal_script(nullptr);
        return seen;
    };
    // Restored, the child's menu greys only SC_RESTORE; choosing SC_MAXIMIZE maximizes it.
    Seen_menu restored = open(VK_OEM_MINUS, SC_MAXIMIZE);
    EXPECT_EQ(restored.menu, GetSystemMenu(a, FALSE));
    // The close and next-window items carry the Ctrl+F4 and Ctrl+F6 hints.
    const std::vector<std::string> texts = {"元のサイズに戻す(&R)", "移動(&M)", "サイズ変更(&S)", "最小化(&N)",
        "最大化(&X)", "", "閉じる(&C)\tCtrl+F4", "", "次のウィンドウ(&T)\tCtrl+F6"};
    EXPECT_EQ(restored.texts, texts);
    EXPECT_EQ(restored.greyed, std::vector<UINT>{SC_RESTORE});
    EXPECT_TRUE(IsZoomed(a));

    // Maximized, its system menu stands at the start of the frame's bar:
    // the same menu, which Alt+- now drops from there.
    EXPECT_EQ(GetSubMenu(bar(), 0), GetSystemMenu(a, FALSE));
    Seen_menu maximized = open(VK_OEM_MINUS, SC_RESTORE);
    EXPECT_EQ(maximized.menu, GetSystemMenu(a, FALSE));
    // Maximized, moving, sizing and maximizing are greyed; choosing SC_RESTORE restores the child
    // and gives the bar back its two items.
    EXPECT_EQ(maximized.greyed, (std::vector<UINT>{SC_MOVE, SC_SIZE, SC_MAXIMIZE}));
    EXPECT_FALSE(IsZoomed(a));
    EXPECT_EQ(GetMenuItemCount(bar()), 2);
    EXPECT_TRUE(IsMenu(GetSystemMenu(a, FALSE))) << "the child keeps its menu when the bar gives it back";

    // SC_NEXTWINDOW hands activation to the other child.
    open(VK_OEM_MINUS, SC_NEXTWINDOW);
    EXPECT_NE(active(), a);

    // Command 0 is in no menu, so the frame's menu is only looked at and then closed.
    Seen_menu frame = open(VK_SPACE, 0);
    EXPECT_EQ(frame.menu, GetSystemMenu(frame_, FALSE));
    // The frame's close item shows Alt+F4 where the child's showed Ctrl+F4.
    EXPECT_EQ(frame.texts.back(), "閉じる(&C)\tAlt+F4");
}
