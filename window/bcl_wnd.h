#pragma once
// The window object: one object owns one window, keeps what its class is
// registered and its window created with, and carries a message map that its
// constructors fill, instead of one virtual operation per message.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "foundation/bcl_str.h"
#include "platform/w32.h"

// A resource identifier: a numeric id, a name, or a system resource id.
class Bcl_id {
public:
    enum Kind : uint32_t {
        numeric = 0,
        named = 1,
        system_resource = 2
    };

    Bcl_id(const char* name) : kind_(named), name_(name) {}
    explicit Bcl_id(const Bcl_str& name) : kind_(named), name_(name) {}

    void set_name(const Bcl_str& name)
    {
        name_ = name;
        kind_ = named;
    }
    void set_id(uint32_t id)
    {
        id_ = id;
        kind_ = numeric;
    }
    void set_system_id(uint32_t id)
    {
        system_id_ = id;
        kind_ = system_resource;
    }
    Kind get_kind() const { return kind_; }
    // What the resource functions take: an integer resource or the name.
    LPCSTR get() const;

private:
    Kind kind_;
    Bcl_str name_;
    uint32_t system_id_ = 0;
    uint32_t id_ = 0;
};

class Bcl_wnd {
public:
    using Handler = std::function<void(Bcl_wnd&, WPARAM, LPARAM)>;
    struct Message {
        uint32_t message;
        uint32_t command_id;  // WM_COMMAND only: compared with LOWORD(wParam)
        Handler handler;
    };

    Bcl_wnd();
    Bcl_wnd(const Bcl_wnd&) = delete;
    Bcl_wnd& operator=(const Bcl_wnd&) = delete;

    virtual void on_create(WPARAM wParam, LPARAM lParam);
    virtual void close(WPARAM wParam, LPARAM lParam);
    virtual ~Bcl_wnd();
    virtual void move(int x, int y, int width, int height);

    bool register_class(const Bcl_str& class_name, HINSTANCE instance, bool double_clicks);
    bool create(HWND parent, int x, int y, int width, int height);
    bool create(Bcl_wnd* parent, int x, int y, int width, int height);
    // A top-level window: create(nullptr, ...) would otherwise fit both forms.
    bool create(std::nullptr_t, int x, int y, int width, int height)
    {
        return create(static_cast<HWND>(nullptr), x, y, width, height);
    }

    void set_menu_name(const Bcl_str& name) { menu_id_.set_name(name); }
    void set_icon(const Bcl_str& name);
    void set_icon(uint32_t id);
    void set_cursor(uint32_t system_id) { cursor_id_.set_system_id(system_id); }
    void set_background(ULONG_PTR value) { background_ = value; }
    void set_title(const Bcl_str& text) { title_ = text; }
    void set_style(uint32_t style);
    void set_ex_style(uint32_t ex_style);
    uint32_t get_style() const { return style_; }
    void set_hwnd(HWND hwnd) { hwnd_ = hwnd; }
    void set_hinstance(HINSTANCE instance) { hinstance_ = instance; }

    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static bool proc_msg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // What the program does with an error that a message handler lets
    // escape: called inside the catch (it rethrows to look at the error),
    // with the window whose handler it was. Without one, the text of a
    // standard error, or a general text, is shown.
    using Escaped_error_handler = void (*)(HWND window);
    static void set_escaped_error_handler(Escaped_error_handler handler);
    // Inside a catch: that memory ran out, a standard error's text, or that
    // the work stopped. A program's handler says more of its own errors.
    static Bcl_str escaped_error_text();
    // Runs a handler of the window's. An error that escapes it goes to the
    // escaped-error handler and no further: the layer that called the
    // window procedure is never unwound, and the program goes on.
    static void run_guarded(HWND hwnd, const std::function<void()>& handler);
    // proc_msg for a procedure that replaced a control's: true when an entry
    // ran, with the result its handler set (the object's result is cleared).
    static bool proc_msg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void set_result(LRESULT value) { result_ = value; }
    std::vector<Message>& get_message_map() { return message_map_; }
    void on_close(WPARAM wParam, LPARAM lParam) { close(wParam, lParam); }

    HWND get_hwnd() const { return hwnd_; }
    HINSTANCE get_hinstance() const { return hinstance_; }
    LRESULT send_message(UINT message, WPARAM wParam, LPARAM lParam) const;
    bool post_message(UINT message, WPARAM wParam, LPARAM lParam) const;
    bool set_text(const Bcl_str& text) const;
    Bcl_str get_text() const;
    bool enable(bool on) const;
    bool show() const;
    bool hide() const;
    void set_capture() const;
    void release_capture() const;
    HWND set_focus() const;
    bool invalidate(bool erase) const;
    int get_window_height() const;
    int get_window_width() const;
    RECT get_window_rect() const;
    int get_client_height() const;
    int get_client_width() const;
    RECT get_client_rect() const;
    POINT client_to_screen(POINT p) const;
    POINT screen_to_client(POINT p) const;
    int message_box(const Bcl_str& text, const Bcl_str& caption, UINT type) const;
    LONG_PTR get_window_long(int index) const;
    LONG_PTR set_window_long(int index, LONG_PTR value) const;

    // Handle to object, for every window made or bound through this class.
    // Never destroyed, so that window objects with static storage may still
    // leave it at exit.
    static std::map<HWND, Bcl_wnd*>& window_map;
    // The object whose window is being created, for WM_CREATE (WM_INITDIALOG).
    static Bcl_wnd* creating_window;

protected:
    // Appends an entry to the message map; a base's constructor runs first,
    // so its entries stand before a derived class's.
    template <class T> void add_message(uint32_t message, void (T::*handler)(WPARAM, LPARAM))
    {
        message_map_.push_back(Message{message, 0, bind(handler)});
    }
    template <class T> void add_command(uint32_t command_id, void (T::*handler)(WPARAM, LPARAM))
    {
        message_map_.push_back(Message{WM_COMMAND, command_id, bind(handler)});
    }

    Bcl_id menu_id_;
    Bcl_id icon_id_;
    Bcl_id cursor_id_;
    ULONG_PTR background_;  // a system colour index + 1, or a brush handle
    Bcl_str class_name_;
    HWND hwnd_ = nullptr;
    std::vector<Message> message_map_;
    HINSTANCE hinstance_ = nullptr;
    WNDPROC wndproc_ = &Bcl_wnd::window_proc;
    Bcl_str title_;
    uint32_t style_;
    uint32_t ex_style_ = 0;
    LONG_PTR menu_or_id_ = 0;  // the menu argument of creation; a control's id
    LRESULT result_ = 0;

    // The message result a handler set for the window, set back to 0; 0
    // when the window has no object any more (the handler destroyed it).
    static LRESULT take_result(HWND hwnd);

private:
    template <class T> static Handler bind(void (T::*handler)(WPARAM, LPARAM))
    {
        return [handler](Bcl_wnd& w, WPARAM wp, LPARAM lp) { (static_cast<T&>(w).*handler)(wp, lp); };
    }
};

// Asks for one WM_MOUSELEAVE when the pointer leaves the window.
void track_mouse_leave(const Bcl_wnd& window);
