/*
 * Gives each canvas test a visible 200 by 100 popup on the null backend, bound to window_, whose
 * procedure paints the canvas in painted on WM_PAINT and leaves all else to DefWindowProcA. SetUp
 * resets the backend, records message boxes answered with IDOK in boxes_, and starts with nothing
 * waiting to be painted. TearDown clears painted, the script and the backend.
 */
#pragma once
// A plain top-level window (client 200 x 100) on the null backend, bound to a
// Bcl_wnd, that paints a canvas when one is given; message boxes recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/w32.h"
#include "window/bcl_canvas.h"
#include "window/bcl_wnd.h"

class Canvas_test : public ::testing::Test {
protected:
    // Static because proc is a plain function; while null, WM_PAINT goes to DefWindowProcA.
    static inline Bcl_canvas* painted = nullptr;

    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
    {
        if (m == WM_PAINT && painted) {
            painted->paint();
            return 0;
        }
        return DefWindowProcA(h, m, wp, lp);
    }

    void SetUp() override
    {
        w32test::use_null_backend();
        w32test::reset();
        painted = nullptr;
        boxes_.clear();
        w32test::set_modal_script(w32test::answer_message_boxes(IDOK, &boxes_));
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = proc;
        wc.lpszClassName = "CanvasTest";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        // The result is not checked; the assertion on CreateWindowExA below decides.
        RegisterClassExA(&wc);
        hwnd_ = CreateWindowExA(
            0, "CanvasTest", "canvas", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, hwnd_);
        window_.set_hwnd(hwnd_);
        w32test::pump();
        // After the first messages are handled, the update region is emptied so take_update sees
        // only what the test invalidates.
        ValidateRect(hwnd_, nullptr);
    }

    void TearDown() override
    {
        painted = nullptr;
        w32test::set_modal_script(nullptr);
        w32test::reset();
    }

    // The bounding box of what is waiting to be painted; then nothing is.
    RECT take_update()
    {
        RECT r{0, 0, 0, 0};
        // With nothing pending, r stays all zeros.
        GetUpdateRect(hwnd_, &r, FALSE);
        ValidateRect(hwnd_, nullptr);
        return r;
    }

    HWND hwnd_ = nullptr;
    Bcl_wnd window_;
    std::vector<w32test::Message_box_seen> boxes_;
};

inline bool same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string str(const RECT& r)
{
    // Formats a rectangle as "left,top,right,bottom" for failure messages.
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
        + std::to_string(r.bottom);
}
