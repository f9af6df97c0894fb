// The null backend: no OS windows, surfaces in memory, a virtual clock that
// only moves when a test or an idle message loop with a due timer moves it.
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/internal/backend.h"
#include "platform/internal/gdi_seam.h"
#include "platform/internal/instances.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

// utime + stime (clock ticks) from a /proc stat file.
std::uint64_t cpu_ticks(const char* stat_path)
{
    std::ifstream in(stat_path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t close = text.rfind(')');  // the command name may hold blanks
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    std::uint64_t utime = 0, stime = 0;
    for (int k = 3; k <= 15 && fields >> field; ++k) {
        if (k == 14) {
            utime = std::strtoull(field.c_str(), nullptr, 10);
        } else if (k == 15) {
            stime = std::strtoull(field.c_str(), nullptr, 10);
        }
    }
    return utime + stime;
}

// The processor time the process's other threads have used, the ones that
// ended included: while a worker computes, a loop that only polls it on a
// timer waits for something.
std::uint64_t other_threads_ticks()
{
    return cpu_ticks("/proc/self/stat") - cpu_ticks("/proc/thread-self/stat");
}

class Null_window;

// The OS windows in their stacking order, topmost first, as a display
// without a window manager keeps them: a window is made on top, showing and
// hiding leave it in its place, and only raising it (activating raises)
// brings it up.
std::vector<Null_window*>& stacking()
{
    static std::vector<Null_window*> s;
    return s;
}

class Null_window : public Os_window {
public:
    Null_window(HWND hwnd, const RECT& r) : hwnd_(hwnd), rect_(r) { stacking().insert(stacking().begin(), this); }
    ~Null_window() override { std::erase(stacking(), this); }
    void set_geometry(const RECT& r) override { rect_ = r; }
    void set_visible(bool visible) override { visible_ = visible; }
    void set_title(const std::string&) override {}
    void set_transient_parent(Os_window*) override {}
    void activate() override { raise(); }
    void raise() override
    {
        std::erase(stacking(), this);
        stacking().insert(stacking().begin(), this);
    }
    void minimize() override {}
    void set_cursor(Cursor_shape) override {}
    void grab_mouse(bool) override {}
    void present(const Surface&, const RECT&) override {}

    bool shows(POINT p) const
    {
        return visible_ && p.x >= rect_.left && p.x < rect_.right && p.y >= rect_.top && p.y < rect_.bottom;
    }
    HWND get_hwnd() const { return hwnd_; }

private:
    HWND hwnd_;
    RECT rect_;
    bool visible_ = false;
};

class Null_backend : public Backend {
public:
    Null_backend() { gdi_set_screen_size(1280, 1024); }
    bool is_null() const override { return true; }
    std::unique_ptr<Os_window> create_window(HWND hwnd, const RECT& r, bool, bool) override
    {
        return std::make_unique<Null_window>(hwnd, r);
    }
    std::uint64_t now_ms() override { return clock_; }
    void poll() override {}
    void wait(int timeout_ms) override
    {
        std::unique_lock<std::mutex> g(lock_);
        if (woken_) {
            woken_ = false;
            return;
        }
        if (timeout_ms >= 0) {
            // Idle with a timer due later: virtual time jumps to it. A loop
            // that only ever waits for timers for long (a modal loop nobody
            // answers while a timer ticks) ends the program instead of
            // spinning until the test times out; one whose timer polls a
            // worker that is still computing (a progress dialog on a loaded
            // machine) waits for as long as the worker works.
            auto t = std::chrono::steady_clock::now();
            if (!idle_) {
                idle_since_ = t, idle_ = true;
                others_at_idle_ = other_threads_ticks();
            } else if (t - idle_since_ > std::chrono::milliseconds(idle_limit_ms)) {
                std::uint64_t others = other_threads_ticks();
                if (others == others_at_idle_) {
                    give_up("a message loop has only timers to run and nobody answers it");
                }
                idle_since_ = t, others_at_idle_ = others;
            }
            clock_ += static_cast<std::uint64_t>(timeout_ms);
            return;
        }
        // Only another thread can still post something. A process that
        // serves its windows to the other processes of the program waits
        // for them as long as it takes; any other loop that waits this long
        // waits for nothing.
        if (w32i::instance_folder().empty()) {
            if (!cv_.wait_for(g, std::chrono::seconds(60), [&] { return woken_; })) {
                give_up("a message loop waits for input that never comes");
            }
        } else {
            cv_.wait(g, [&] { return woken_; });
        }
        woken_ = false;
    }
    void wake() override
    {
        std::lock_guard<std::mutex> g(lock_);
        woken_ = true;
        cv_.notify_all();
    }
    RECT screen_rect() override { return screen_; }
    RECT work_area() override { return work_; }
    POINT cursor_pos() override { return cursor_; }
    void set_clipboard_text(const std::string& utf8) override { clipboard_ = utf8; }
    std::string clipboard_text() override { return clipboard_; }
    void set_cursor_pos(POINT p) override { cursor_ = p; }

    void advance(std::uint64_t ms)
    {
        clock_ += ms;
        idle_ = false;
    }
    void activity() { idle_ = false; }
    void set_screen(const RECT& screen, const RECT& work)
    {
        screen_ = screen;
        work_ = work;
        gdi_set_screen_size(screen.right - screen.left, screen.bottom - screen.top);
    }

private:
    [[noreturn]] static void give_up(const char* why)
    {
        Window* a = active_window();
        std::fprintf(stderr, "null backend: %s (active window: %s)\n", why, a ? a->text.c_str() : "none");
        std::abort();
    }

    std::uint64_t clock_ = 100000;
    RECT screen_{0, 0, 1280, 1024};
    RECT work_{0, 0, 1280, 1024};
    POINT cursor_{0, 0};
    std::string clipboard_;
    std::mutex lock_;
    std::condition_variable cv_;
    bool woken_ = false;
    bool idle_ = false;
    std::chrono::steady_clock::time_point idle_since_;
    std::uint64_t others_at_idle_ = 0;

public:
    unsigned idle_limit_ms = 60000;
};

}  // namespace

std::unique_ptr<Backend> make_null_backend()
{
    return std::make_unique<Null_backend>();
}

void null_advance_clock(std::uint64_t ms)
{
    if (auto* b = dynamic_cast<Null_backend*>(&backend())) {
        b->advance(ms);
    }
}

void null_set_idle_limit(unsigned ms)
{
    if (auto* b = dynamic_cast<Null_backend*>(&backend())) {
        b->idle_limit_ms = ms;
    }
}

void null_set_screen(const RECT& screen, const RECT& work)
{
    if (auto* b = dynamic_cast<Null_backend*>(&backend())) {
        b->set_screen(screen, work);
    }
}

HWND null_window_shown_at(POINT screen)
{
    for (const Null_window* w : stacking()) {
        if (w->shows(screen)) {
            return w->get_hwnd();
        }
    }
    return nullptr;
}

void null_input_arrived()
{
    if (auto* b = dynamic_cast<Null_backend*>(&backend())) {
        b->activity();
    }
}

}  // namespace w32i
