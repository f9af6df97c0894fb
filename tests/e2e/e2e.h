#pragma once
// What the end-to-end programs share: their checks, the message loop of
// --interactive, and waiting until the X display shows what they drew.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/w32.h"

namespace e2e {

inline int failures = 0;

inline void check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok) {
        ++failures;
    }
}

// Started with --interactive, a program leaves its window up for a person
// to look at instead of checking it.
inline bool interactive(int argc, char** argv)
{
    return argc > 1 && std::strcmp(argv[1], "--interactive") == 0;
}

// Sends real X input through xdotool ("key Return", "mousemove 10 20 click 1").
inline void xdo(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void xdo(const char* format, ...)
{
    char args[256];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(args, sizeof args, format, ap);
    va_end(ap);
    std::string command = std::string("xdotool ") + args;
    if (std::system(command.c_str()) != 0) {
        std::printf("xdotool failed: %s\n", args);
    }
}

// A window class of the program under test: arrow cursor, white background.
inline bool register_class(const char* name, WNDPROC proc, const char* menu = nullptr, UINT style = 0)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    wc.lpszMenuName = menu;
    return RegisterClassExA(&wc) != 0;
}

// The program's main window, untitled, of a class registered beforehand:
// shown and given time to appear, to own the dialogs under test. Null when
// it could not be made.
inline HWND open_main_window(const char* class_name, int height = 420)
{
    HWND hwnd = CreateWindowExA(0, class_name, "Korvalo - 無題", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 640, height,
        nullptr, nullptr, nullptr, nullptr);
    if (hwnd) {
        w32test::pump_for(300);
    }
    return hwnd;
}

// Runs the program's windows until they post WM_QUIT.
inline void run_until_quit()
{
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

// The PNG file that KORVALO_E2E_PNG names, empty if it names none; a suffix
// goes before the name's extension ("shot-list.png"), for a program's
// further pictures.
inline std::string picture_path(const char* suffix)
{
    const char* png = std::getenv("KORVALO_E2E_PNG");
    if (!png) {
        return "";
    }
    std::string path = png;
    std::size_t dot = path.rfind('.'), slash = path.rfind('/');
    bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    path.insert(extension ? dot : path.size(), suffix);
    return path;
}

// Writes the window to the picture_path of the suffix, if there is one.
inline void save_picture(HWND hwnd, const char* suffix = "")
{
    std::string path = picture_path(suffix);
    if (!path.empty()) {
        w32test::capture_png(hwnd, path);
    }
}

// Writes the whole X display likewise.
inline void save_screen_picture(const char* suffix)
{
    std::string path = picture_path(suffix);
    if (!path.empty()) {
        w32test::capture_screen_png(path);
    }
}

// The last screenshot of the X display, as 0x00RRGGBB pixels.
class Screen {
public:
    // Outside the screen: 0xffffffff, which no pixel is.
    std::uint32_t at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return 0xffffffff;
        }
        return pixels_[static_cast<std::size_t>(y) * width_ + x];
    }

    // One screenshot now, without letting the program run.
    bool grab() { return w32test::grab_screen(pixels_, width_, height_); }

    // Lets the program run and takes screenshots until `shown` holds of one,
    // for five seconds at most (the display shows a change some time after
    // it is made); false when it never did or no screenshot could be taken.
    bool wait_for(const std::function<bool()>& shown)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            w32test::pump_for(100);
            if (!w32test::grab_screen(pixels_, width_, height_)) {
                return false;
            }
            if (shown()) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

// Steps carried out from a timer, which every modal loop dispatches (a
// menu's and a dialog's too): each step waits until the display shows what
// it names, then acts (saves the screen, presses keys, moves the mouse). A
// step not shown within `patience` ticks of the timer is given up, and
// Escape pressed to close what it waited in.
class Step_plan {
public:
    struct Step {
        const char* what;
        std::function<bool()> shown;
        std::function<void()> act;
    };

    Step_plan(Screen& screen, int patience, int limit_ms) : screen_(screen), patience_(patience), limit_ms_(limit_ms) {}

    // From the timer: the next step, if the display shows it.
    void tick()
    {
        if (steps_.empty()) {
            return;
        }
        Step& s = steps_.front();
        if (!screen_.grab() || !s.shown()) {
            if (++ticks_on_step_ < patience_) {
                return;
            }
            missed_.push_back(s.what);
            steps_.clear();
            xdo("key Escape Escape Escape");
            return;
        }
        ticks_on_step_ = 0;
        std::function<void()> act = s.act;
        steps_.pop_front();
        act();
    }

    // Runs the steps that follow `start` until they are done and `finished`
    // holds; false when a step was missed or it all took longer than the
    // limit.
    bool run(const std::function<void()>& start, std::deque<Step> steps, const std::function<bool()>& finished)
    {
        missed_.clear();
        ticks_on_step_ = 0;
        steps_ = std::move(steps);
        start();
        DWORD until = GetTickCount() + static_cast<DWORD>(limit_ms_);
        auto done = [&] { return steps_.empty() && finished(); };
        while (!done() && missed_.empty() && static_cast<int>(until - GetTickCount()) > 0) {
            w32test::pump_for(50);
        }
        for (const std::string& m : missed_) {
            std::printf("not seen: %s\n", m.c_str());
        }
        return missed_.empty() && done();
    }

private:
    Screen& screen_;
    int patience_;
    int limit_ms_;
    std::deque<Step> steps_;
    std::vector<std::string> missed_;
    int ticks_on_step_ = 0;
};

}  // namespace e2e
