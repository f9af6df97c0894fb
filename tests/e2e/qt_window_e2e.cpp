// End to end on the real backend: a top-level window with a caption, a
// drawing, Japanese text and a button, shown through Qt on the X display and
// checked on a screenshot of that display. Run under xvfb-run by ctest; run it
// by hand with --interactive to look at the window, move it, resize it and
// close it. xdotool gives it real X input.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/e2e/e2e.h"

namespace {

const char text[] = "日本語の表示テスト";

LRESULT CALLBACK demo_proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    switch (m) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT block{20, 20, 120, 80};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &block, red);
        DeleteObject(red);
        LOGFONTA lf{};
        lf.lfHeight = -16;
        lf.lfCharSet = SHIFTJIS_CHARSET;
        std::strcpy(lf.lfFaceName, "ＭＳ ゴシック");
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 20, 100, text, static_cast<int>(std::strlen(text)));
        SelectObject(dc, old);
        DeleteObject(font);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            MessageBoxA(h, "ボタンが押されました。", "確認", MB_OK | MB_ICONINFORMATION);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(h, m, wp, lp);
}

// Drags with the left button from one screen point through another to a
// third; the window's rectangle once the drag has moved it (three seconds
// at most) and it has settled.
RECT drag(HWND h, POINT from, POINT via, POINT to, const std::function<bool(const RECT&)>& arrived)
{
    e2e::xdo("mousemove %d %d mousedown 1 mousemove %d %d mousemove %d %d mouseup 1", from.x, from.y, via.x, via.y,
        to.x, to.y);
    RECT now{};
    w32test::pump_until([&] {
        GetWindowRect(h, &now);
        return arrived(now);
    });
    return now;
}

}  // namespace

using e2e::check;

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!e2e::register_class("E2eWindow", demo_proc, nullptr, CS_HREDRAW | CS_VREDRAW)) {
        return 2;
    }
    HWND h = CreateWindowExA(0, "E2eWindow", "表示テスト", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 260, nullptr,
        nullptr, nullptr, nullptr);
    if (!h) {
        return 2;
    }
    CreateWindowExA(0, "BUTTON", "押す", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 200, 30, 90, 26, h,
        reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
    UpdateWindow(h);
    if (e2e::interactive(argc, argv)) {
        e2e::run_until_quit();
        return 0;
    }

    e2e::Screen screen;
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    RECT wr;
    GetWindowRect(h, &wr);
    auto at = [&](int x, int y) { return screen.at(x, y); };
    bool red = screen.wait_for([&] { return at(origin.x + 60, origin.y + 50) == 0xff0000; });
    check(red, "the client drawing is on the X display");
    if (!red) {
        return 1;
    }
    e2e::save_picture(h);
    check(at(wr.left + 100, wr.top + 12) == 0x0a246a, "the caption is drawn by the layer");
    int ink = 0;
    for (int y = origin.y + 100; y < origin.y + 120; ++y) {
        for (int x = origin.x + 20; x < origin.x + 170; ++x) {
            ink += (at(x, y) & 0xff) < 0x80;
        }
    }
    check(ink > 100, "the Japanese text is drawn");
    check(at(origin.x + 205, origin.y + 40) == 0xd4d0c8, "the button face is drawn");

    // Moving and resizing reach the X window.
    SetWindowPos(h, nullptr, 200, 150, 420, 300, SWP_NOZORDER);
    bool moved = screen.wait_for([&] {
        ClientToScreen(h, &(origin = POINT{0, 0}));
        return at(origin.x + 60, origin.y + 50) == 0xff0000 && at(origin.x + 300, origin.y + 200) == 0xffffff;
    });
    check(moved, "the moved and resized window is drawn again");

    // Real X input: drag the caption, drag the corner, press the button and
    // answer its message box with the keyboard, then the close box.
    GetWindowRect(h, &wr);
    auto moved_on
        = [&](const RECT& r) { return r.left == wr.left + 60 && r.top == wr.top + 40 && r.right - r.left == 420; };
    RECT after
        = drag(h, {wr.left + 100, wr.top + 12}, {wr.left + 130, wr.top + 30}, {wr.left + 160, wr.top + 52}, moved_on);
    check(moved_on(after), "dragging the caption moves the window");

    auto sized_on = [&](const RECT& r) {
        return r.left == after.left && r.right - r.left == 420 + 80 && r.bottom - r.top == 300 + 50;
    };
    RECT sized = drag(h, {after.right - 2, after.bottom - 2}, {after.right + 30, after.bottom + 20},
        {after.right + 78, after.bottom + 48}, sized_on);
    check(sized_on(sized), "dragging the corner resizes the window");

    bool box_seen = false;
    w32test::set_modal_script([&](HWND modal) {
        if (!w32test::is_message_box(modal)) {
            return;
        }
        box_seen = w32test::message_box_text(modal) == "ボタンが押されました。";
        // The box on the display and holding the focus, before the key.
        e2e::wait_until_shown(modal);
        w32test::pump_until([&] { return GetActiveWindow() == modal; });
        e2e::xdo("key Return");
    });
    POINT button{205, 35};
    ClientToScreen(h, &button);
    e2e::xdo("mousemove %d %d click 1", button.x, button.y);
    w32test::pump_until([&] { return box_seen && !w32test::find_window("MessageBox"); });
    check(box_seen, "the button's click opens a message box");
    check(!w32test::find_window("MessageBox"), "Enter answers the message box");

    GetWindowRect(h, &wr);
    e2e::xdo("mousemove %d %d click 1", wr.right - 4 - 2 - 8, wr.top + 4 + 9);
    check(w32test::pump_until([&] { return !IsWindow(h); }), "the close box closes the window");
    return e2e::failures ? 1 : 0;
}
