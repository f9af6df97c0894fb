#pragma once
// A top-level window (client 400 x 300) on the null backend standing in for
// a dialog: bound to a Bcl_wnd, it records the notifications its controls
// send and can hand a message to a test's handler.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/w32.h"
#include "tests/window/wnd_fixture.h"
#include "window/bcl_wnd.h"

class Ctrl_test : public Wnd_test {
protected:
    struct Notice {
        UINT msg;
        int id;
        int code;
    };
    static inline std::vector<Notice> notices;
    static inline std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> handler;

    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
    {
        if (m == WM_COMMAND) {
            notices.push_back(Notice{m, LOWORD(wp), HIWORD(wp)});
        }
        if (LRESULT r = 0; handler && handler(m, wp, lp, r)) {
            return r;
        }
        return DefWindowProcA(h, m, wp, lp);
    }

    void SetUp() override
    {
        Wnd_test::SetUp();
        notices.clear();
        handler = nullptr;
        static bool registered = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = proc;
            wc.lpszClassName = "CtrlHost";
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            return RegisterClassExA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        RECT r{0, 0, 400, 300};
        AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
        HWND h = CreateWindowExA(0, "CtrlHost", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, r.right - r.left,
            r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(h, nullptr);
        host_.set_hwnd(h);
        w32test::pump();
    }

    void TearDown() override
    {
        handler = nullptr;
        Wnd_test::TearDown();
    }

    // A control of the host as a dialog template would make it.
    HWND item(const char* cls, int id, int x, int y, int w, int h, DWORD style = 0, const char* text = "") const
    {
        return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, host_.get_hwnd(),
            reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
    }
    // The control's rectangle in the host's client area.
    RECT rect_of(int id) const
    {
        RECT r;
        GetWindowRect(GetDlgItem(host_.get_hwnd(), id), &r);
        MapWindowPoints(nullptr, host_.get_hwnd(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    Bcl_wnd host_;
};
