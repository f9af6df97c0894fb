#pragma once
// The window manager's own records: classes, windows, the thread's queue.
// Shared by the sources of the window manager; below the API line.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/internal/backend.h"
#include "platform/internal/os_events.h"
#include "platform/internal/rects.h"
#include "platform/internal/surface.h"
#include "platform/w32_dialog.h"
#include "platform/w32_gdi.h"
#include "platform/w32_user.h"

namespace w32i {

struct Wnd_class {
    ATOM atom = 0;
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cls_extra = 0;
    int wnd_extra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON icon_small = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menu_name;
    LPCSTR menu_int = nullptr;  // an integer menu resource, when menu_name is empty
    std::vector<LONG_PTR> extra;
    bool system = false;  // the layer's own controls
};

// The state of one scroll bar (a window's horizontal or vertical one, or a
// SCROLLBAR control's).
struct Scroll_bar {
    int min = 0;
    int max = 100;
    int page = 0;
    int pos = 0;
    int track = 0;  // the thumb's position while it is dragged
    bool tracking = false;
    UINT disabled = 0;  // ESB_DISABLE_ flags
};

struct Window {
    HWND hwnd = nullptr;
    Wnd_class* cls = nullptr;
    Window* parent = nullptr;  // child windows only
    Window* owner = nullptr;  // top-level windows only
    std::vector<Window*> children;  // z-order, topmost first
    DWORD style = 0;
    DWORD ex_style = 0;
    RECT rect{};  // window rectangle, parent's client coordinates (screen for top-level windows)
    RECT client{};  // client rectangle, same coordinates as rect
    std::string text;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;  // control id, or the menu of a top-level window
    LONG_PTR userdata = 0;
    std::vector<unsigned char> extra;
    HICON icon_small = nullptr;
    HICON icon_big = nullptr;
    HMENU sys_menu = nullptr;  // its system menu, made on first use
    bool input_method_off = false;  // associated with no input context

    Rgn update;  // client coordinates
    bool erase_pending = false;
    bool frame_dirty = false;
    bool internal_paint = false;

    RECT normal_rect{};  // restored placement while maximized or minimized
    Scroll_bar bars[3];  // SB_HORZ, SB_VERT, and SB_CTL for a SCROLLBAR control

    // Dispatches into the window still running; the record is freed when the
    // last one returns after destruction.
    int locks = 0;
    bool destroyed = false;
    bool destroying = false;

    // Top-level windows only.
    std::unique_ptr<Surface> surface;
    std::unique_ptr<Os_window> os;
};

// Handles and records.
Window* win(HWND hwnd);  // a live window, or null
std::vector<Window*>& top_levels();  // z-order, topmost first
Window* root_of(Window* w);
bool is_top_level(const Window* w);
bool visible_on_screen(const Window* w);  // it and every ancestor visible
void unlink_window(Window* w);  // out of its parent's (or the top-level) z-order
bool class_in_use(const Wnd_class* c);  // a window of the class is alive
Wnd_class* find_class(LPCSTR name);  // by name or atom, or null
void lock(Window* w);
void unlock(Window* w);  // the last unlock of a destroyed window frees its record

// Keeps a window's record (not the window) alive until the end of a scope,
// however the scope is left: a handler may destroy the window meanwhile,
// and `destroyed` then says so. A null window is let be.
class Window_lock {
public:
    explicit Window_lock(Window* w) : w_(w)
    {
        if (w_) {
            lock(w_);
        }
    }
    ~Window_lock()
    {
        if (w_) {
            unlock(w_);
        }
    }
    Window_lock(const Window_lock&) = delete;
    Window_lock& operator=(const Window_lock&) = delete;

private:
    Window* w_;
};

// Coordinates: offset of a window's rectangle (or client rectangle) origin
// from its top-level window's rectangle origin (= surface coordinates).
POINT window_origin_in_root(const Window* w);
POINT client_origin_in_root(const Window* w);
POINT client_origin_screen(const Window* w);
RECT window_rect_screen(const Window* w);

Window* window_at(Window* top, POINT screen);  // deepest visible, enabled window
// The same in the OS window `top` an event came from, else in any top-level
// window (null: none there).
Window* window_at_point(HWND top, POINT screen);
// Below a window answering HTTRANSPARENT: the deepest window at the point
// among its siblings under it, else its parent; below a top-level window,
// the deepest window at the point in the top-level windows under it (null:
// none).
Window* window_below(Window* w, POINT screen);
// Where a mouse event at a screen point goes: the window at the point that
// answers WM_NCHITTEST with something other than HTTRANSPARENT, and its
// answer. No window (null) when none takes it, or when the window asked
// was destroyed while answering (`gone`: the event is dropped).
struct Mouse_hit {
    Window* target = nullptr;
    LRESULT hit = HTNOWHERE;
    bool gone = false;
};
Mouse_hit mouse_hit(HWND top, POINT screen);
WNDPROC register_system_class(const char* name, WNDPROC proc, UINT style, int extra, HBRUSH background, LPCSTR cursor);

// Messages.
LRESULT send(Window* w, UINT msg, WPARAM wp, LPARAM lp);
LRESULT send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
std::uint64_t now();
void wake_queue();
// Runs `task` on the GUI thread the next time its queue is looked at;
// callable from any thread.
void run_on_gui_thread(std::function<void()> task);
void remove_timers_of(HWND hwnd);
void forget_window_in_queue(Window* w);
void post_input_mouse(HWND top_hint, UINT msg, POINT screen, int wheel_delta);
void post_input_key(int vk, bool down, const std::string& text);
void post_input_chars(const std::string& cp932);
void set_key_down(int vk, bool down);
// Whether the Alt key just came up with no other key or button pressed since it went down.
bool alt_released_alone();

// Focus, activation, capture.
void window_going_away(Window* w);  // before destruction or hiding
// The window or one inside it asked to hear when the pointer leaves: it
// hears it now (WM_MOUSELEAVE posted), the pointer no longer being over it
// for input.
void end_mouse_tracking_within(Window* w);
Window* active_window();
Window* focus_window();
Window* capture_window();
void activate(Window* top, int how);
// Brings a top-level window up in the OS's stacking, activating it there
// when asked; the topmost windows then come up again above it, as they
// stand above it in the layer.
void raise_on_os(Window* w, bool activating);
// The program lost the keyboard to another one: no window of its own is
// active or has the focus until one is activated again.
void deactivate_app();

// Non-client area.
RECT frame_insets(DWORD style, DWORD ex_style, bool top_level, bool has_menu);
bool has_menu_bar(const Window* w);  // a top-level window given a menu
void draw_frame(Window* w);
LRESULT nc_hit_test(Window* w, POINT screen);
bool caption_active(const Window* w);
void run_move_size(Window* w, UINT cmd, LPARAM screen_point);  // 0: the cursor position
void track_caption_button(Window* w, int hit);
RECT caption_button_rect(const Window* w, int hit);  // window coordinates; empty when absent
// A caption button (HTCLOSE, HTMAXBUTTON, HTMINBUTTON) in r; `maximized`
// turns the maximize button into the restore button.
void draw_caption_button(HDC dc, RECT r, int hit, bool pressed, bool maximized, bool enabled);

// Scroll bars.
RECT scroll_bar_rect(const Window* w, int bar);  // window coordinates; empty when absent
void draw_window_scroll_bars(Window* w, HDC window_dc);
void track_scroll_bar(Window* w, int bar, POINT screen);
// An arrow button of a scroll bar (the combo box's drop button and the
// up-down control's buttons are ones too).
void draw_scroll_arrow(HDC dc, RECT r, bool vert, bool back, bool pressed, bool enabled);
LRESULT CALLBACK scrollbar_proc(HWND, UINT, WPARAM, LPARAM);
// What a request of a scroll bar (the code of WM_HSCROLL, WM_VSCROLL) is
// counted in: its steps, the thumb's position while dragged, and the ends.
struct Scroll_steps {
    int line;
    int page;
    int track;
    int first;
    int last;
};
// Moves `pos` as the request asks, not yet kept within the range; false,
// with `pos` as it was, for a request that moves nothing (SB_ENDSCROLL).
bool scroll_request(int code, const Scroll_steps& steps, int& pos);

// Painting.
void invalidate(Window* w, const RECT* client_rect, bool erase, bool children);
void invalidate_frame(Window* w);
void invalidate_parent_area(Window* w, const RECT& rect_in_parent);
Window* next_paint_window(HWND filter);
Rgn visible_region(Window* w, bool client, bool clip_children);  // surface coordinates
void present_all();
void refresh_dcs(Window* root);  // outstanding device contexts follow geometry changes
void drop_dcs(Window* w);  // the window is going; its device contexts die with it
void surface_resized(Window* top);
HBRUSH class_brush(HBRUSH value);

// Geometry changes.
void apply_window_pos(Window* w, HWND after, int x, int y, int cx, int cy, UINT flags);
void fill_min_max(Window* w, MINMAXINFO* mmi);

// Modal loops, for testing's modal script.
void modal_loop_started(HWND window);
std::function<void(HWND)>& modal_script();

// Built-in controls.
void register_system_classes();
LRESULT CALLBACK button_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK static_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK edit_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK combo_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK combo_list_proc(HWND, UINT, WPARAM, LPARAM);
// The common controls: progress bar, up-down control, month calendar.
void register_common_controls();
void register_progress_class();
void register_updown_class();
void register_monthcal_class();
void register_statusbar_class();
// WM_COMMAND with `code` to the control's parent.
void notify_parent(HWND control, WORD code);
// WM_DRAWITEM to the parent of an owner-drawn control, for the whole control.
void send_draw_item(HWND control, HDC dc, UINT control_type, UINT item_state);
// The brush the parent gives a control answering WM_CTLCOLOR`msg`, the
// control's text and background colours set first; without an answer, the
// system brush of `colour`.
HBRUSH parent_brush(HWND control, HDC dc, UINT msg, int colour);
// A check box of 13 x 13 pixels at `box`'s top left (check: BST_ value).
void draw_check_box(HDC dc, RECT box, int check, bool pushed, bool enabled);
// The messages that controls answer alike: painting through `paint` (which
// fills the background too), text and enabling (repainted), and the font,
// kept in the window's extra bytes at `font_slot`. False, with `result`
// untouched, for any other message.
bool control_message(HWND h, UINT msg, WPARAM wp, LPARAM lp, void (*paint)(HWND, HDC), int font_slot, LRESULT& result);
// The font a control draws with: the one WM_SETFONT put at `font_slot`, or
// the GUI font.
HFONT control_font(HWND h, int font_slot);
// The height of that font's text (TEXTMETRIC's tmHeight).
int control_font_height(HWND h, int font_slot);

// The caret.
void caret_tick();  // blinks when due
int caret_wait();  // milliseconds to the next blink, -1 for none
void caret_paint_begin(HWND hwnd);
void caret_paint_end(HWND hwnd);
void caret_window_gone(HWND hwnd);

// The OS is told when whether the input method is on may have changed
// (the focus moved, the focus window's context changed).
void input_focus_changed();
// The caret moved: what is being composed moves with it.
void preedit_follow_caret();

// Cursors and fonts the layer draws with.
HCURSOR system_cursor(int id);
Cursor_shape cursor_shape(HCURSOR c);
HFONT gui_font();
HFONT caption_font();

std::string lower(const std::string& s);

}  // namespace w32i
