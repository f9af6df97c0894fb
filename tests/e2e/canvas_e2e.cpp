// End to end on the real backend: a window that paints an off-screen canvas
// (a filled rectangle, Japanese text horizontal, turned and vertical), shown
// through Qt on the X display and checked on a screenshot of it; then a
// canvas operation after the window is up reaches the screen through the
// invalidation it makes.
#include <cstdio>

#include "tests/e2e/e2e.h"
#include "window/bcl_canvas.h"
#include "window/bcl_wnd.h"

namespace {

Bcl_canvas* canvas = nullptr;

LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_PAINT && canvas) {
        canvas->paint();
        return 0;
    }
    return e2e::quit_on_destroy(h, m, wp, lp);
}

}  // namespace

using e2e::check;

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!e2e::register_class("E2eCanvas", proc)) {
        return 2;
    }
    HWND h = CreateWindowExA(0, "E2eCanvas", "キャンバス", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 420, 300, nullptr,
        nullptr, nullptr, nullptr);
    if (!h) {
        return 2;
    }
    Bcl_wnd window;
    window.set_hwnd(h);
    Bcl_canvas c(window, 400, 240);
    canvas = &c;
    c.set_pen_color(RGB(0, 0, 255));
    c.set_brush_kind(1);
    c.rectangle(10, 10, 89, 59);
    c.set_brush_kind(7);
    c.set_pen_color(RGB(200, 0, 0));
    c.circle(150, 40, 30);
    c.set_text_color(RGB(0, 0, 0));
    c.draw_text(10, 80, "順位表　第１２節", 0, DT_SINGLELINE);
    c.draw_vertical_text(360, 10, "ガンバ（大阪）", 10, DT_SINGLELINE | DT_NOCLIP);
    Bcl_font turned(-16, "ＭＳ ゴシック", 900);
    c.set_font(turned);
    c.draw_text(300, 200, "勝点推移", 0, DT_SINGLELINE | DT_NOCLIP);
    UpdateWindow(h);
    if (e2e::interactive(argc, argv)) {
        e2e::run_until_quit();
        return 0;
    }

    e2e::Screen screen;
    POINT o{0, 0};
    ClientToScreen(h, &o);
    auto at = [&](int x, int y) { return screen.at(x, y); };
    auto ink = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = o.y + y0; y < o.y + y1; ++y) {
            for (int x = o.x + x0; x < o.x + x1; ++x) {
                n += (at(x, y) & 0xff) < 0x80 && ((at(x, y) >> 16) & 0xff) < 0x80;
            }
        }
        return n;
    };
    bool blue = screen.wait_for([&] { return at(o.x + 50, o.y + 30) == 0x0000ff; });
    check(blue, "the canvas picture is on the X display");
    if (!blue) {
        return 1;
    }
    e2e::save_picture(h);
    check(at(o.x + 150, o.y + 40) != 0xffffff || at(o.x + 151, o.y + 40) != 0xffffff, "the hatched circle is drawn");
    check(ink(10, 80, 138, 96) > 150, "the horizontal Japanese text is drawn");
    check(ink(150, 80, 300, 96) == 0, "nothing beyond the text");
    check(ink(360, 10, 376, 122) > 150, "the vertical text runs down one column");
    check(ink(300, 136, 316, 200) > 100 && ink(316, 136, 380, 200) == 0, "the turned text runs upward");

    // Drawn after the window is up: the canvas invalidates, the window repaints.
    c.set_pen_color(RGB(0, 160, 0));
    c.set_brush_kind(1);
    c.rectangle(200, 150, 249, 179);
    check(screen.wait_for([&] { return at(o.x + 225, o.y + 165) == 0x00a000; }),
        "a later canvas operation reaches the screen");
    canvas = nullptr;
    DestroyWindow(h);
    return e2e::failures ? 1 : 0;
}
