#pragma once
// The operating-system side of the window manager: one interface, two
// implementations (Qt and null). The window manager calls the backend; the
// backend reports OS events back through the functions in os_events.h.
// Below the API line; no Qt type appears here.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/internal/surface.h"

namespace w32i {

enum class Cursor_shape {
    arrow,
    ibeam,
    wait,
    cross,
    size_we,
    size_ns,
    size_nwse,
    size_nesw,
    size_all,
    no,
    hand
};

// One OS top-level window. Its contents are the window's surface; the OS frame
// is off, since the layer draws caption and borders itself.
class Os_window {
public:
    virtual ~Os_window() = default;
    virtual void set_geometry(const RECT& screen) = 0;
    virtual void set_visible(bool visible) = 0;
    virtual void set_title(const std::string& cp932) = 0;
    virtual void set_transient_parent(Os_window* parent) = 0;
    // Raises the window and asks for the keyboard.
    virtual void activate() = 0;
    // Brings the window to the top of the OS's stacking, without activating
    // it. Showing a window leaves it where it was in the stacking.
    virtual void raise() = 0;
    // Asked to the front by another process of the program, on the user's
    // behalf: the window comes to the top and takes the keyboard, which the
    // OS would otherwise refuse a process that the user has not touched.
    virtual void take_focus() { activate(); }
    virtual void minimize() = 0;
    virtual void set_cursor(Cursor_shape shape) = 0;
    virtual void grab_mouse(bool grab) = 0;
    // Whether files may be dropped on the window.
    virtual void accept_drops(bool) {}
    // The caret moved: the input method places its window by it.
    virtual void caret_moved() {}
    // The focus moved, or the focus window's input context changed: the
    // input method asks again whether it is on.
    virtual void input_method_changed() {}
    // The window's icon, 0xAARRGGBB pixels.
    virtual void set_icon(int, int, const std::uint32_t*) {}
    // Shows the given rectangle of the surface (surface coordinates).
    virtual void present(const Surface& surface, const RECT& r) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool is_null() const = 0;
    // Popups (WS_POPUP without a caption) are made as tool windows that the OS
    // window manager neither decorates nor places.
    virtual std::unique_ptr<Os_window> create_window(HWND hwnd, const RECT& screen, bool popup, bool topmost) = 0;
    // Milliseconds of the clock that drives timers and message times.
    virtual std::uint64_t now_ms() = 0;
    // Handles pending OS events without blocking.
    virtual void poll() = 0;
    // Blocks until an OS event, a wake() or the timeout (milliseconds; negative
    // waits without limit).
    virtual void wait(int timeout_ms) = 0;
    // Ends a wait(); callable from any thread.
    virtual void wake() = 0;
    virtual RECT screen_rect() = 0;
    virtual RECT work_area() = 0;
    virtual POINT cursor_pos() = 0;
    virtual void set_cursor_pos(POINT p) = 0;
    // The system clipboard's text, UTF-8.
    virtual void set_clipboard_text(const std::string& utf8) = 0;
    virtual std::string clipboard_text() = 0;
};

// The process's backend, made on first use as backend_select.h decides.
Backend& backend();
// Whether the backend has been made (the null clock is advanced only then).
bool backend_made();

std::unique_ptr<Backend> make_null_backend();
std::unique_ptr<Backend> make_qt_backend();

// Null backend only: moves the virtual clock on.
void null_advance_clock(std::uint64_t ms);
// Null backend only: input was injected, so an idle loop is not stuck.
void null_input_arrived();
void null_set_idle_limit(unsigned ms);
// Null backend only: the screen and the area of it that windows may use.
void null_set_screen(const RECT& screen, const RECT& work);
// Null backend only: the window whose OS window is the topmost shown one at
// the screen point in the backend's stacking; null for none.
HWND null_window_shown_at(POINT screen);

}  // namespace w32i
