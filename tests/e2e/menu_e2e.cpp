// End to end on the real backend: the main menu bar of the resource script
// opened with the mouse, with Alt and with Alt and a letter, a sub-menu, and
// a right-click pop-up with a checked, a greyed and a bold default item,
// through real X input (xdotool) and checked on screenshots of the display.
// Run it by hand with --interactive to use the menus.
#include <cstdio>
#include <deque>
#include <string>

#include "tests/e2e/e2e.h"

namespace {

std::vector<WPARAM> commands;

LRESULT CALLBACK frame_proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    switch (m) {
    case WM_COMMAND:
        commands.push_back(LOWORD(wp));
        return 0;
    case WM_CONTEXTMENU: {
        HMENU loaded = LoadMenuA(nullptr, "IDM_POPUP_LV");
        HMENU popup = GetSubMenu(loaded, 0);
        SetMenuDefaultItem(popup, 3900, FALSE);
        CheckMenuItem(popup, 3901, MF_CHECKED);
        EnableMenuItem(popup, 3902, MF_GRAYED);
        TrackPopupMenu(popup, TPM_LEFTBUTTON, GET_X_LPARAM(lp), GET_Y_LPARAM(lp), 0, h, nullptr);
        DestroyMenu(loaded);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(h, m, wp, lp);
}

// A menu's loop holds the program until the menu closes, so what is to be
// seen while a menu is open is looked for from a timer, which the loop
// dispatches. A minute without a step's picture gives it up.
e2e::Screen screen;
e2e::Step_plan plan(screen);

void CALLBACK watch(HWND, UINT, UINT_PTR, DWORD)
{
    plan.tick();
}

// Runs the steps that follow `start` until they are done and `finished`
// holds on a new screenshot.
bool run(
    const std::function<void()>& start, std::deque<e2e::Step_plan::Step> steps, const std::function<bool()>& finished)
{
    return plan.run(start, std::move(steps), [&] { return screen.grab() && finished(); });
}

void save_screen(const char* name)
{
    if (const char* dir = std::getenv("KORVALO_E2E_DIR")) {
        w32test::capture_screen_png(std::string(dir) + "/" + name);
    }
}

HWND popup(int nth = 0)
{
    int seen = 0;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (w32test::is_menu_popup(h) && IsWindowVisible(h) && seen++ == nth) {
            return h;
        }
    }
    return nullptr;
}

RECT rect_of(HWND h)
{
    RECT r{0, 0, 0, 0};
    GetWindowRect(h, &r);
    return r;
}

POINT middle(RECT r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

const std::uint32_t menu_face = 0xd4d0c8, shadow = 0x808080, white = 0xffffff, highlight = 0x0a246a;

// The pop-up is on the display: its face inside the frame, where the
// window below is white.
bool popup_shown(HWND p)
{
    if (!p) {
        return false;
    }
    RECT r = rect_of(p);
    return screen.at(r.left + 2, r.bottom - 3) == menu_face && screen.at(r.right - 3, r.top + 2) == menu_face;
}

// How a bar item is drawn: sunken while its pop-up is open, raised while it
// is chosen with the keyboard, flat otherwise (read on its left edge).
std::uint32_t bar_item_edge(HWND frame, int item)
{
    RECT r = w32test::menu_item_rect(frame, item);
    return screen.at(r.left, (r.top + r.bottom) / 2);
}

bool item_highlighted(HWND p, int item)
{
    RECT r = w32test::menu_item_rect(p, item);
    return screen.at(r.left + 2, (r.top + r.bottom) / 2) == highlight;
}

bool closed()
{
    return !popup() && !GetCapture();
}

}  // namespace

using e2e::check;

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!e2e::register_class("E2eMenuFrame", frame_proc, "IDM_MAIN")) {
        return 2;
    }
    HWND frame = CreateWindowExA(0, "E2eMenuFrame", "メニューのテスト", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 560,
        360, nullptr, nullptr, nullptr, nullptr);
    if (!frame || !GetMenu(frame)) {
        return 2;
    }
    UpdateWindow(frame);
    if (e2e::interactive(argc, argv)) {
        e2e::run_until_quit();
        return 0;
    }
    bool up = screen.wait_for([&] { return bar_item_edge(frame, 0) == menu_face && GetActiveWindow() == frame; });
    check(up, "the frame and its menu bar are on the display");
    if (!up) {
        return 1;
    }
    e2e::wait_until_shown(frame);
    save_screen("menu-bar.png");
    SetTimer(nullptr, 0, 50, watch);
    HMENU bar = GetMenu(frame);

    // The mouse: ファイル opens below its item, ＣＳＶ opens its sub-menu
    // beside it, 読込 is chosen.
    POINT file = middle(w32test::menu_item_rect(frame, 0));
    bool mouse = run([&] { e2e::xdo("mousemove %d %d click 1", file.x, file.y); },
        {
            {"the first menu of the bar open, its item pressed",
                [&] { return popup_shown(popup()) && bar_item_edge(frame, 0) == shadow; },
                [&] {
                    save_screen("menu-mouse.png");
                    POINT csv = middle(w32test::menu_item_rect(popup(), 5));
                    e2e::xdo("mousemove %d %d", csv.x, csv.y);
                }},
            {"the sub-menu beside its item",
                [&] { return popup_shown(popup(0)) && popup(1) && rect_of(popup(0)).left > rect_of(popup(1)).left; },
                [&] {
                    save_screen("menu-sub.png");
                    POINT load = middle(w32test::menu_item_rect(popup(0), 1));
                    e2e::xdo("mousemove %d %d click 1", load.x, load.y);
                }},
        },
        [&] { return closed() && !commands.empty(); });
    check(mouse && commands == std::vector<WPARAM>{3805},
        "the mouse opens a menu of the bar and chooses in its sub-menu");

    // Alt alone chooses the bar, Down opens ファイル, Esc twice leaves.
    commands.clear();
    bool alt = run([&] { e2e::xdo("key alt"); },
        {
            {"the first item of the bar raised", [&] { return bar_item_edge(frame, 0) == white && !popup(); },
                [&] {
                    save_screen("menu-alt.png");
                    e2e::xdo("key Down");
                }},
            {"the first menu open, its first item highlighted",
                [&] { return popup_shown(popup()) && item_highlighted(popup(), 0); },
                [&] { e2e::xdo("key Escape Escape"); }},
        },
        [&] { return closed() && bar_item_edge(frame, 0) == menu_face; });
    check(alt && commands.empty(), "Alt chooses the bar, Down opens a menu, Esc leaves");

    // Alt+E and the keys into 結果登録, enabled as the main window does with games.
    EnableMenuItem(GetSubMenu(bar, 1), 3, MF_BYPOSITION | MF_ENABLED);
    commands.clear();
    bool keys = run([&] { e2e::xdo("key alt+e"); },
        {
            {"the second menu open", [&] { return popup_shown(popup()) && item_highlighted(popup(), 0); },
                [&] { e2e::xdo("key Up Right"); }},
            {"the sub-menu open, its first item highlighted",
                [&] { return popup(1) && popup_shown(popup(0)) && item_highlighted(popup(0), 0); },
                [&] {
                    save_screen("menu-keys.png");
                    e2e::xdo("key Down Return");
                }},
        },
        [&] { return closed() && !commands.empty(); });
    check(keys && commands == std::vector<WPARAM>{3812},
        "Alt and a letter open a menu, the arrows choose in its sub-menu");

    // A right click: the list pop-up at the pointer, 追加 bold, 変更 checked, 削除 greyed.
    commands.clear();
    POINT client{200, 150};
    ClientToScreen(frame, &client);
    bool right = run([&] { e2e::xdo("mousemove %d %d click 3", client.x, client.y); },
        {
            {"the pop-up at the pointer", [&] { return popup_shown(popup()) && rect_of(popup()).left == client.x; },
                [&] {
                    save_screen("menu-popup.png");
                    POINT change = middle(w32test::menu_item_rect(popup(), 1));
                    e2e::xdo("mousemove %d %d click 1", change.x, change.y);
                }},
        },
        [&] { return closed() && !commands.empty(); });
    check(right && commands == std::vector<WPARAM>{3901},
        "a right click opens a pop-up at the pointer, an item is chosen");

    DestroyWindow(frame);
    return e2e::failures ? 1 : 0;
}
