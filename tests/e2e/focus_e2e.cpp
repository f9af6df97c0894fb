// End to end on the real backend: the keyboard between a window of the
// program and a window of another process (a second process of the
// program's platform, as another Korvalo would be). A window that loses the
// keyboard to the other process draws its caption inactive, and so does the
// other process's window when this one takes it back; asked to the
// front by this process, as the single-instance hand-over asks, the other
// window takes the keyboard itself (the X display's focus, read with
// xdotool); a click brings the keyboard back, to the control that had it.
// KORVALO_E2E_PNG names the pictures of both states.
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "platform/internal/instances.h"
#include "tests/e2e/e2e.h"
#include "tests/processes.h"

using e2e::check;

namespace {

const char peer_class[] = "E2eFocusPeer";
const char peer_title[] = "Peer window";

e2e::Screen screen;
HWND edit = nullptr;

LRESULT CALLBACK main_proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    switch (m) {
    case WM_CREATE:
        edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, 20, 200, 24, h,
            reinterpret_cast<HMENU>(100), nullptr, nullptr);
        return 0;
    case WM_SETFOCUS:
        SetFocus(edit);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(h, m, wp, lp);
}

std::uint32_t rgb(COLORREF c)
{
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The caption's colour on the display, right of its title.
std::uint32_t caption_on_screen(HWND h)
{
    RECT r;
    GetWindowRect(h, &r);
    return screen.at(r.right - 90, r.top + 6);
}

// The other process's window (at 10, 10, 300 wide) draws its caption
// inactive.
bool peer_inactive()
{
    return screen.at(10 + 300 - 90, 10 + 6) == rgb(GetSysColor(COLOR_INACTIVECAPTION));
}

HWND remote_peer()
{
    for (HWND h : w32i::remote_windows()) {
        std::string cls;
        if (w32i::remote_class_name(h, cls) && cls == peer_class) {
            return h;
        }
    }
    return nullptr;
}

}  // namespace

int main(int, char**)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // A registry of these two processes only, whatever else runs.
    Runtime_dir runtime("korvalo-e2e-focus");
    if (runtime.path().empty()) {
        return 2;
    }
    if (!e2e::register_class("E2eFocusMain", main_proc) || !w32i::start_instance_registry()) {
        return 2;
    }
    HWND main = CreateWindowExA(0, "E2eFocusMain", "Korvalo - a_g.vtr", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 360, 260, 560,
        360, nullptr, nullptr, nullptr, nullptr);
    if (!main) {
        return 2;
    }
    pid_t peer = spawn_process(KORVALO_INSTANCE_PEER, {peer_class, peer_title});
    HWND other = nullptr;
    check(peer != 0 && screen.wait_for([&] { return (other = remote_peer()) != nullptr; }), "the other process is up");

    // A click gives this window the keyboard.
    RECT r;
    GetWindowRect(main, &r);
    e2e::xdo("mousemove %d %d click 1", static_cast<int>(r.left + 300), static_cast<int>(r.top + 200));
    bool active = screen.wait_for([&] {
        return GetActiveWindow() == main && GetFocus() == edit && e2e::x_focus_name() == "Korvalo - a_g.vtr"
            && caption_on_screen(main) == rgb(GetSysColor(COLOR_ACTIVECAPTION));
    });
    check(active, "a click makes the window active, its caption drawn active");
    if (!active) {
        std::printf("active %d, focus %d, X focus \"%s\", caption %06x\n", GetActiveWindow() == main,
            GetFocus() == edit, e2e::x_focus_name().c_str(), caption_on_screen(main));
    }
    // The other process's window, shown before the click, lost the
    // keyboard to it: it draws its caption inactive, so that one window
    // alone looks active.
    check(screen.wait_for(peer_inactive),
        "the other process's window, which lost the keyboard, draws its caption inactive");
    e2e::save_screen_picture("-active");

    // Asked to the front, the other process's window takes the keyboard;
    // this one shows that it has lost it.
    check(other && SetForegroundWindow(other), "the other window is asked to the front");
    bool handed = screen.wait_for([&] { return e2e::x_focus_name() == peer_title; });
    check(handed, "the window raised by the other process has the keyboard");
    bool inactive = screen.wait_for([&] {
        return GetActiveWindow() == nullptr && GetFocus() == nullptr
            && caption_on_screen(main) == rgb(GetSysColor(COLOR_INACTIVECAPTION));
    });
    check(inactive, "the window that lost the keyboard draws its caption inactive");
    e2e::save_screen_picture("-inactive");

    // A click brings it back, to the field that had it.
    e2e::xdo("mousemove %d %d click 1", static_cast<int>(r.left + 300), static_cast<int>(r.top + 200));
    bool back = screen.wait_for([&] {
        return GetActiveWindow() == main && GetFocus() == edit
            && caption_on_screen(main) == rgb(GetSysColor(COLOR_ACTIVECAPTION));
    });
    check(back, "a click makes it active again, the field focused");
    check(screen.wait_for(peer_inactive), "the other process's window draws its caption inactive again");
    e2e::xdo("type --delay 20 ab");
    bool typed = screen.wait_for([&] { return w32test::text_of(edit) == "ab"; });
    check(typed, "typing reaches the field again");

    if (peer) {
        kill(peer, SIGKILL);
        waitpid(peer, nullptr, 0);
    }
    DestroyWindow(main);
    w32i::stop_instance_registry();
    return e2e::failures ? 1 : 0;
}
