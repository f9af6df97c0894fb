// End to end on the real backend: a date picker and a time picker in a
// window shown through Qt on the X display, worked with real X input. The
// drop button opens the calendar below the date picker, with its Japanese
// month title and the picker's day highlighted; a click on another day
// puts that day into the picker and closes the calendar; the up arrow of
// the time picker counts its hour up. When KORVALO_E2E_PNG names a file,
// the window and the open calendar are written beside it.
#include <cstdio>
#include <string>

#include "tests/e2e/e2e.h"
#include "window/bcl_wnd.h"
#include "window/dtpicker/bcl_dtpicker.h"

using e2e::check;

namespace {

constexpr int date_id = 1;
constexpr int time_id = 2;

POINT screen_point(HWND h, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(h, &p);
    return p;
}

void click_at(POINT p)
{
    e2e::xdo("mousemove %d %d click 1", static_cast<int>(p.x), static_cast<int>(p.y));
}

// Dark pixels in a rectangle of the screen: drawn text.
int ink(const e2e::Screen& screen, RECT r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            n += (screen.at(x, y) & 0xff) < 0x60 && ((screen.at(x, y) >> 8) & 0xff) < 0x60;
        }
    }
    return n;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!e2e::register_class("E2ePickerHost", e2e::quit_on_destroy) || !Bcl_dtpicker().register_class(nullptr)) {
        return 2;
    }
    HWND h = CreateWindowExA(0, "E2ePickerHost", "日付と時刻", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 80, 420, 320,
        nullptr, nullptr, nullptr, nullptr);
    if (!h) {
        return 2;
    }
    Bcl_wnd host;
    host.set_hwnd(h);
    auto item = [&](int id, DWORD style, int x, int w) {
        CreateWindowExA(WS_EX_CLIENTEDGE, "DTP", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, 20, w, 26, h,
            reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
    };
    item(date_id, DTS_SHOWNONE | DTS_RIGHTALIGN, 20, 170);
    item(time_id, DTS_TIMEFORMAT | DTS_RIGHTALIGN, 210, 100);
    Bcl_dtpicker date;
    date.attach(&host, date_id);
    date.set_format("yyyy/MM/dd(ddd)");
    date.set_date(Bcl_date(2024, 5, 15));
    Bcl_dtpicker time;
    time.attach(&host, time_id);
    time.set_time(Bcl_time(18, 30, 0, 0));
    e2e::wait_until_shown(h);

    if (e2e::interactive(argc, argv)) {
        e2e::run_until_quit();
        return 0;
    }

    e2e::Screen screen;
    HWND drop = GetDlgItem(date.get_hwnd(), Bcl_dtpicker::drop_button_id);
    RECT b;
    GetClientRect(drop, &b);
    bool up = screen.wait_for([&] {
        POINT p = screen_point(drop, b.right / 2, b.bottom / 2);
        return screen.at(p.x, p.y) != 0xffffffff && IsWindowVisible(h);
    });
    check(up, "the window with its two pickers is on the X display");
    e2e::save_picture(h, "-pickers");

    click_at(screen_point(drop, b.right / 2, b.bottom / 2));
    HWND popup = nullptr;
    bool opened = screen.wait_for([&] {
        popup = reinterpret_cast<HWND>(SendMessageA(date.get_hwnd(), DTM_GETMONTHCAL, 0, 0));
        if (!popup) {
            return false;
        }
        RECT r;
        GetWindowRect(popup, &r);
        return screen.at(r.left + 2, r.top + 2) == 0xffffff;
    });
    check(opened, "the drop button opens the calendar, drawn on the screen");
    if (!opened) {
        return 1;
    }
    HWND cal = GetDlgItem(popup, 104);
    RECT pr, dr;
    GetWindowRect(popup, &pr);
    GetWindowRect(date.get_hwnd(), &dr);
    check(pr.top == dr.bottom - 1 && pr.right == dr.right - 21, "it opens below the picker, against the drop button");
    POINT sel{};
    w32test::monthcal_day_point(cal, 2024, 5, 15, sel);
    POINT sel_screen = screen_point(cal, sel.x - 6, sel.y - 4);
    COLORREF hi = GetSysColor(COLOR_HIGHLIGHT);
    std::uint32_t highlight = (GetRValue(hi) << 16) | (GetGValue(hi) << 8) | GetBValue(hi);
    check(screen.at(sel_screen.x, sel_screen.y) == highlight, "the picker's day is highlighted");
    POINT title = screen_point(cal, 0, 0);
    RECT cr;
    GetClientRect(cal, &cr);
    check(ink(screen, RECT{title.x + 30, title.y + 2, title.x + cr.right - 30, title.y + 22}) > 20,
        "the month's title is written");
    e2e::save_picture(popup, "-calendar");

    POINT day{};
    w32test::monthcal_day_point(cal, 2024, 5, 22, day);
    click_at(screen_point(cal, day.x, day.y));
    bool chosen = screen.wait_for([&] {
        return !SendMessageA(date.get_hwnd(), DTM_GETMONTHCAL, 0, 0) && date.get_date() == Bcl_date(2024, 5, 22);
    });
    check(chosen, "a click on the 22nd puts it into the picker and closes the calendar");
    std::string shown = w32test::text_of(GetDlgItem(date.get_hwnd(), Bcl_dtp_edit::control_id));
    check(shown == "2024/05/22(水)", "the picker shows the day chosen with its weekday");

    HWND updown = GetDlgItem(time.get_hwnd(), Bcl_dtpicker::updown_id);
    RECT u;
    GetClientRect(updown, &u);
    click_at(screen_point(updown, u.right / 2, 3));
    bool counted = screen.wait_for([&] { return time.get_time() == Bcl_time(19, 30, 0, 0); });
    check(counted, "the up arrow counts the time picker's hour up");
    e2e::save_picture(h, "-after");

    DestroyWindow(h);
    return e2e::failures ? 1 : 0;
}
