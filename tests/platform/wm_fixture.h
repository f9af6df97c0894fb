/*
 * Gives every test the null backend and a freshly reset window manager, plus a "Recorder" window
 * class registered once per process. Every Recorder window shares the static log and handler: the
 * procedure logs each message that noisy() does not skip, then lets the handler answer it before
 * DefWindowProcA. SetUp clears both, and TearDown resets the manager and drops the handler, so a
 * lambda holding one test's locals is never called in the next. top() and child() create visible
 * windows of this class or of any class named.
 */
#pragma once
// A clean window manager on the null backend for every test, and a window
// class that records the messages it gets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/w32.h"

// Text as the system hands it over (sources compile plain literals to CP932).
inline std::string utf8(const char8_t* s)
{
    // Only reinterprets the bytes: the UTF-8 text is passed on unchanged, with no conversion to
    // the code page.
    return reinterpret_cast<const char*>(s);
}

struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

// Messages the recorder skips, so that logs show what a test looks at.
inline bool noisy(UINT m)
{
    return m == WM_NCHITTEST || m == WM_SETCURSOR || m == WM_GETMINMAXINFO || m == WM_NCCALCSIZE
        || m == WM_WINDOWPOSCHANGING || m == WM_WINDOWPOSCHANGED || m == WM_NCPAINT || m == WM_ERASEBKGND
        || m == WM_NCACTIVATE || m == WM_GETTEXT || m == WM_CTLCOLORBTN || m == WM_CTLCOLORSTATIC || m == WM_GETICON
        || m == WM_MOUSEACTIVATE;
}

struct Recorder {
    static inline std::vector<Seen> log;
    static inline std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> handler;

    // The message is logged before the handler runs, so a message the handler answers still shows
    // in the log; a true return supplies r and skips DefWindowProcA.
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp)
    {
        if (!noisy(m)) {
            log.push_back(Seen{h, m, wp, lp});
        }
        LRESULT r = 0;
        if (handler && handler(h, m, wp, lp, r)) {
            return r;
        }
        return DefWindowProcA(h, m, wp, lp);
    }

    // Message ids in arrival order, for all windows when only is null, else just for that window.
    static std::vector<UINT> messages(HWND only = nullptr)
    {
        std::vector<UINT> out;
        for (const Seen& s : log) {
            if (!only || s.hwnd == only) {
                out.push_back(s.msg);
            }
        }
        return out;
    }
};

class Wm_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        w32test::use_null_backend();
        w32test::reset();
        Recorder::log.clear();
        Recorder::handler = nullptr;
        // The lambda runs on the first SetUp only, so the class is registered once and every later
        // test reuses the stored result; CS_DBLCLKS lets Recorder windows receive double-click
        // messages.
        static bool registered = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = Recorder::proc;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = "Recorder";
            wc.cbWndExtra = 16;
            return RegisterClassExA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
    }
    void TearDown() override
    {
        w32test::reset();
        Recorder::handler = nullptr;
    }

    static HWND top(int x = 100, int y = 100, int w = 300, int h = 200, DWORD style = WS_OVERLAPPEDWINDOW)
    {
        return CreateWindowExA(
            0, "Recorder", "Top", style | WS_VISIBLE, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    }
    static HWND child(HWND parent, int id, int x, int y, int w, int h, DWORD style = 0, const char* cls = "Recorder",
        const char* text = "")
    {
        return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
            reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
    }
};
