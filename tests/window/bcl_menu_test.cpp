// Menu wrappers and timers of window objects: a list's pop-up menu readied,
// tracked at a click and destroyed; the commands and timer ticks reaching
// the owner's message map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"
#include "tests/window/wnd_fixture.h"
#include "window/bcl_menu.h"
#include "window/bcl_timer.h"
#include "window/bcl_wnd.h"

namespace {

using Menu_wnd_test = Wnd_test;

// A window whose message map records the list commands and its timers.
class Owner : public Bcl_wnd {
public:
    // Checks the menu and timer wrappers against real windows whose message maps log what reaches
    // them. A pop-up menu is loaded from resources, prepared in a callback, tracked at a client
    // point and destroyed. Modal scripts choose an item or dismiss the menu while it runs. A
    // missing menu resource must turn every operation into a no-op. Timers are started, restarted,
    // stopped and destroyed against an exact tick schedule, and the main menu of a frame is
    // enabled by position and walked with keys. `calls` is Owner's log of commands and timer ticks
    // in arrival order.
    std::vector<std::string> calls;

    Owner()
    {
        for (uint32_t id : {3900, 3901, 3902}) {
            add_command(id, &Owner::command);
        }
        add_message(WM_TIMER, &Owner::timer);
        set_style(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        set_title("持ち主");
    }
    bool make()
    {
        // The static local registers the class once per process; later `make` calls reuse it.
        // `class_name_` is set each time so that `create` uses that class.
        static bool registered = register_class("MenuOwnerWindow", nullptr, false);
        class_name_ = "MenuOwnerWindow";
        return registered && create(nullptr, 100, 100, 400, 300);
    }
    void command(WPARAM wp, LPARAM) { calls.push_back("cmd:" + std::to_string(LOWORD(wp))); }
    void timer(WPARAM wp, LPARAM) { calls.push_back("timer:" + std::to_string(wp)); }
};

}  // namespace

TEST_F(Menu_wnd_test, AListPopupIsReadiedTrackedAtTheClickAndDestroyed)
{
    Owner w;
    ASSERT_TRUE(w.make());
    w32test::pump();
    struct Case {
        const char* name;
        // Runs inside the pop-up's modal loop and is given the pop-up window.
        std::function<void(HWND popup)> script;
        std::vector<std::string> calls;
    } cases[] = {
        {"an item chosen reaches the owner's message map",
            [](HWND p) { EXPECT_TRUE(w32test::choose_menu_item(p, "変更")); }, {"cmd:3901"}},
        {"a greyed item cannot be chosen",
            [](HWND p) {
                EXPECT_FALSE(w32test::choose_menu_item(p, "削除"));
                w32test::dismiss_menu(p);
            },
            {}},
        {"dismissed, nothing happens", [](HWND p) { w32test::dismiss_menu(p); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.calls.clear();
        HMENU loaded = nullptr;
        RECT shown{};
        UINT default_state = 0;
        // Records where the menu appeared and the default item's state before the case's script
        // chooses an item or dismisses the menu.
        w32test::set_modal_script([&](HWND popup) {
            GetWindowRect(popup, &shown);
            default_state = GetMenuState(w32test::menu_of_popup(popup), 3900, MF_BYCOMMAND);
            c.script(popup);
        });
        // Loads the named menu, lets the callback prepare it, tracks it at the client point and
        // destroys it once tracking ends. The callback greys 3902 and makes 3900 the default.
        Bcl_menu::popup(w, "IDM_POPUP_LV", POINT{30, 40}, [&](Bcl_menu& m) {
            loaded = m.get_menu();
            EXPECT_EQ(m.get_owner(), w.get_hwnd());
            m.enable_item(3902, false);
            m.set_default_item(3900);
        });
        w32test::pump();
        // The expected place is the click point turned into screen coordinates.
        POINT at = w.client_to_screen(POINT{30, 40});
        EXPECT_EQ(shown.left, at.x) << "at the click, left-aligned at the top";
        EXPECT_EQ(shown.top, at.y);
        EXPECT_EQ(default_state, static_cast<UINT>(MF_DEFAULT));
        EXPECT_EQ(w.calls, c.calls);
        EXPECT_FALSE(IsMenu(loaded)) << "the loaded menu is gone with its pop-ups";
    }
}

TEST_F(Menu_wnd_test, AMenuMissingFromTheResourcesDoesNothing)
{
    Owner w;
    ASSERT_TRUE(w.make());
    // A missing resource gives a null menu. Each call below must then do nothing, including
    // tracking.
    Bcl_menu missing(w, "IDM_NONE");
    EXPECT_EQ(missing.get_menu(), nullptr);
    Bcl_menu sub = missing.get_sub_menu(0);
    sub.enable_item(3900, true);
    sub.check_item(3900, true);
    sub.set_default_item(3900);
    sub.track_popup(10, 10);  // no menu, no loop: the test would stop here otherwise
    missing.destroy();
    bool prepared = false;
    // The prepare callback still runs, with the null menu.
    Bcl_menu::popup(w, "IDM_NONE", POINT{0, 0}, [&](Bcl_menu& m) {
        prepared = true;
        EXPECT_EQ(m.get_menu(), nullptr);
    });
    EXPECT_TRUE(prepared);
    EXPECT_EQ(Bcl_menu(w).get_menu(), nullptr) << "the window has no menu bar";
}

TEST_F(Menu_wnd_test, TimersTickIntoTheMessageMapUntilStopped)
{
    Owner w;
    ASSERT_TRUE(w.make());
    w32test::pump();
    // Stopping a never-started timer with the same id must leave this one running, giving ticks at
    // 50 and 100 within 120 ms.
    SetTimer(w.get_hwnd(), 7, 50, nullptr);  // the window's own timer of the same id
    {
        Bcl_timer never(7, 100);
        never.stop();  // never started: touches nothing
    }
    w32test::pump_for(120);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"timer:7", "timer:7"}));
    KillTimer(w.get_hwnd(), 7);

    w.calls.clear();
    {
        Bcl_timer t(9, 100);
        // `start` returns the timer's id.
        EXPECT_EQ(t.start(&w), 9u);
        w32test::pump_for(250);
        // Ticks at 100 and 200 fall within 250 ms.
        EXPECT_EQ(w.calls, (std::vector<std::string>{"timer:9", "timer:9"}));
        w32test::pump_for(40);  // 290: the next tick is at 300
        t.start(&w);  // starting again restarts the interval: next tick at 390
        w32test::pump_for(90);
        EXPECT_EQ(w.calls.size(), 2u);
        w32test::pump_for(20);
        EXPECT_EQ(w.calls.size(), 3u);
        t.stop();
        // Once stopped, no tick arrives even after three more intervals.
        w32test::pump_for(300);
        EXPECT_EQ(w.calls.size(), 3u);
        t.start(&w);
    }
    w32test::pump_for(300);
    EXPECT_EQ(w.calls.size(), 3u) << "destroying a running timer stops it";
}

namespace {

// A frame with the program's main menu as its class menu, recording the
// commands that reach its message map.
class Frame : public Bcl_wnd {
public:
    std::vector<uint32_t> commands;

    Frame()
    {
        // Each id from 3800 to 3831 reaches the same handler, which logs it.
        for (uint32_t id = 3800; id <= 3831; ++id) {
            add_command(id, &Frame::command);
        }
        set_menu_name("IDM_MAIN");
        set_style(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        set_title("Korvalo - 無題");
    }
    bool make()
    {
        static bool registered = register_class("MenuFrameWindow", nullptr, false);
        class_name_ = "MenuFrameWindow";
        return registered && create(nullptr, 50, 50, 640, 400);
    }
    void command(WPARAM wp, LPARAM) { commands.push_back(LOWORD(wp)); }
};

}  // namespace

TEST_F(Menu_wnd_test, TheMainMenuIsEnabledByPositionAndWalkedWithTheKeyboard)
{
    Frame f;
    ASSERT_TRUE(f.make());
    w32test::pump();
    Bcl_menu bar(f);
    ASSERT_EQ(GetMenuItemCount(bar.get_menu()), 6) << "the class menu came with the window";
    HMENU edit = bar.get_sub_menu(1).get_menu();
    // The item at position 3 of the second pop-up starts greyed.
    EXPECT_EQ(GetMenuState(edit, 3, MF_BYPOSITION) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));

    // Walking to 結果登録 while it is greyed opens nothing.
    auto walk_to_result_by_date = [] {
        w32test::key_with(VK_MENU, 'E');
        w32test::key(VK_UP);  // from 環境変更 round to 結果登録
        w32test::key(VK_RIGHT);
        w32test::key(VK_DOWN);
        w32test::key(VK_RETURN);
        w32test::key(VK_ESCAPE);
        w32test::key(VK_ESCAPE);
    };
    walk_to_result_by_date();
    w32test::pump();
    EXPECT_TRUE(f.commands.empty());

    // What the main window does once there are games and an active table.
    RECT view = w32test::menu_item_rect(f.get_hwnd(), 2);
    POINT o = f.client_to_screen(POINT{0, 0});
    // Counts dark pixels (red below 64) inside the bar item at position 2. The item's rectangle is
    // in screen coordinates, so each point is shifted by the client origin `o` before it is read.
    auto ink = [&] {
        int dark = 0;
        for (int y = view.top; y < view.bottom; ++y) {
            for (int x = view.left; x < view.right; ++x) {
                dark += GetRValue(w32test::pixel(f.get_hwnd(), x - o.x, y - o.y)) < 64;
            }
        }
        return dark;
    };
    EXPECT_EQ(ink(), 0) << "表示 is greyed";
    bar.get_sub_menu(0).enable_item(3807, true);
    // Enables by position, because that is how this item is addressed.
    bar.get_sub_menu(1).enable_item_by_pos(3, true);
    bar.enable_item_by_pos(2, true);
    bar.enable_item_by_pos(4, true);
    bar.get_sub_menu(3).check_item(3825, true);
    bar.get_sub_menu(3).check_item(3824, false);
    // Changes to the bar show only once it is redrawn; without this call the ink count would stay
    // at zero.
    bar.draw_bar();
    EXPECT_GT(ink(), 20) << "表示 is drawn enabled once the bar is redrawn";
    EXPECT_EQ(GetMenuState(bar.get_menu(), 4, MF_BYPOSITION) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuState(bar.get_menu(), 3825, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(bar.get_menu(), 3824, MF_BYCOMMAND), 0u);

    walk_to_result_by_date();
    w32test::key_with(VK_MENU, 'V');
    w32test::key(VK_UP);  // from 日程表 round to the last item
    w32test::key(VK_RETURN);
    w32test::pump();
    // 3812 comes from the walk, now that its item is enabled, and 3823 from the last item of the
    // menu opened with Alt+V.
    EXPECT_EQ(f.commands, (std::vector<uint32_t>{3812, 3823}));
}
