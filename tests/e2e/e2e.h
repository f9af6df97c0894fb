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

// How long a run waits for what it expects to see: far more than a passing
// run needs on a loaded machine; only a failing one ever waits that long.
constexpr DWORD patience_ms = 60000;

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
// ctest starts the display with no key repeat (Xvfb -r), as a run by hand
// under load should: a release delayed past the repeat delay repeats a key.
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

// The name of the X window that has the keyboard, as the display has it
// (the program's own focus aside); empty when none could be read.
inline std::string x_focus_name()
{
    FILE* p = popen("xdotool getwindowfocus getwindowname 2>/dev/null", "r");
    if (!p) {
        return {};
    }
    char line[4096] = "";
    if (!std::fgets(line, sizeof line, p)) {
        line[0] = 0;
    }
    pclose(p);
    std::string name = line;
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
        name.pop_back();
    }
    return name;
}

// The window procedure of a plain main window: destroyed, it ends the
// message loop (run_until_quit's, with --interactive).
inline LRESULT CALLBACK quit_on_destroy(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(h, m, wp, lp);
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

// A screenshot is costly: a wait that takes them checks at most every 50 ms.
class Every {
public:
    bool due()
    {
        DWORD t = GetTickCount();
        if (t - last_ < 50) {
            return false;
        }
        last_ = t;
        return true;
    }

private:
    DWORD last_ = GetTickCount() - 50;
};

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

    // How many pixels of the window's client area, less `inset` pixels on
    // each side, are `counted`.
    int count_in(HWND hwnd, const std::function<bool(std::uint32_t)>& counted, int inset = 0) const
    {
        RECT c{};
        GetClientRect(hwnd, &c);
        POINT o{0, 0};
        ClientToScreen(hwnd, &o);
        int n = 0;
        for (int y = o.y + inset; y < o.y + c.bottom - inset; ++y) {
            for (int x = o.x + inset; x < o.x + c.right - inset; ++x) {
                n += counted(at(x, y));
            }
        }
        return n;
    }

    // One screenshot now, without letting the program run.
    bool grab() { return w32test::grab_screen(pixels_, width_, height_); }

    // Lets the program run and takes screenshots until `shown` holds of one,
    // for a minute at most (the display shows a change some time after it
    // is made); false when it never did or no screenshot could be taken.
    bool wait_for(const std::function<bool()>& shown)
    {
        bool grabbed = true;
        Every every;
        bool seen = w32test::pump_until(
            [&] {
                if (!every.due()) {
                    return false;
                }
                grabbed = grab();
                return !grabbed || shown();
            },
            patience_ms);
        return seen && grabbed;
    }

    // The screenshot shows the client area of the window as the program
    // last drew it, pixel for pixel.
    bool shows_as_drawn(HWND hwnd) const
    {
        RECT c;
        if (!hwnd || !GetClientRect(hwnd, &c) || c.right <= 0 || c.bottom <= 0) {
            return false;
        }
        POINT o{0, 0};
        ClientToScreen(hwnd, &o);
        for (int y = 0; y < c.bottom; ++y) {
            for (int x = 0; x < c.right; ++x) {
                COLORREF p = w32test::pixel(hwnd, x, y);
                std::uint32_t drawn = GetRValue(p) << 16 | GetGValue(p) << 8 | GetBValue(p);
                if (p == CLR_INVALID || at(o.x + x, o.y + y) != drawn) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    std::vector<std::uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

// Lets the program run until the X display shows the window (a top-level
// one, not covered) as the program drew it, for a minute at most: before
// a picture of it or a check of what the display shows. False when it never
// did.
inline bool wait_until_shown(HWND hwnd)
{
    Screen screen;
    return screen.wait_for([&] { return screen.shows_as_drawn(hwnd); });
}

// The program's main window, untitled, of a class registered beforehand:
// shown, and on the display, to own the dialogs under test. Null when it
// could not be made or never came on the display.
inline HWND open_main_window(const char* class_name, int height = 420)
{
    HWND hwnd = CreateWindowExA(0, class_name, "Korvalo - 無題", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 640, height,
        nullptr, nullptr, nullptr, nullptr);
    if (hwnd && !wait_until_shown(hwnd)) {
        std::printf("the main window never came on the display\n");
        DestroyWindow(hwnd);
        return nullptr;
    }
    return hwnd;
}

// Steps carried out from a timer, which every modal loop dispatches (a
// menu's and a dialog's too): each step waits until the display shows what
// it names, then acts (saves the screen, presses keys, moves the mouse). A
// step not shown within `patience_ms` is given up, and Escape pressed to
// close what it waited in.
class Step_plan {
public:
    struct Step {
        const char* what;
        std::function<bool()> shown;
        std::function<void()> act;
    };

    explicit Step_plan(Screen& screen) : screen_(screen) {}

    // From the timer: the next step, if the display shows it.
    void tick()
    {
        if (steps_.empty()) {
            return;
        }
        Step& s = steps_.front();
        if (!screen_.grab() || !s.shown()) {
            if (static_cast<int>(step_until_ - GetTickCount()) > 0) {
                return;
            }
            missed_.push_back(s.what);
            save_screen_picture("-missed");
            steps_.clear();
            xdo("key Escape Escape Escape");
            return;
        }
        std::function<void()> act = s.act;
        steps_.pop_front();
        step_until_ = GetTickCount() + patience_ms;
        act();
    }

    // Runs the steps that follow `start` until they are done and `finished`
    // holds; false when a step was missed or `finished` did not come
    // within a minute of the last step.
    bool run(const std::function<void()>& start, std::deque<Step> steps, const std::function<bool()>& finished)
    {
        missed_.clear();
        std::size_t plan_steps = steps.size();
        steps_ = std::move(steps);
        step_until_ = GetTickCount() + patience_ms;
        start();
        auto done = [&] { return steps_.empty() && finished(); };
        auto before = [](DWORD t) { return static_cast<int>(t - GetTickCount()) > 0; };
        Every every;
        w32test::pump_until(
            [&] {
                return !missed_.empty() || (steps_.empty() && (!before(step_until_) || (every.due() && finished())));
            },
            patience_ms * static_cast<DWORD>(plan_steps + 1));
        for (const std::string& m : missed_) {
            std::printf("not seen: %s\n", m.c_str());
        }
        if (missed_.empty() && !done()) {
            std::printf("every step seen, but not what ends them within a minute of the last\n");
            save_screen_picture("-unfinished");
        }
        return missed_.empty() && done();
    }

private:
    Screen& screen_;
    std::deque<Step> steps_;
    std::vector<std::string> missed_;
    DWORD step_until_ = 0;
};

}  // namespace e2e
