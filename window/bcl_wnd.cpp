/*
 * Ties each window handle to its object in window_map and routes messages through window_proc.
 * WM_CREATE binds the object that create names in creating_window around CreateWindowExA. Every
 * other message is looked up in the object's message map, and the first matching entry runs.
 * Handlers run inside run_guarded, so an exception stops at the escaped-error handler. A handler
 * passes its result through result_, which take_result reads back after looking the handle up
 * again. The remaining methods wrap single user32 calls on hwnd_.
 */
#include "window/bcl_wnd.h"

#include <vector>

std::map<HWND, Bcl_wnd*>& Bcl_wnd::window_map = *new std::map<HWND, Bcl_wnd*>;
Bcl_wnd* Bcl_wnd::creating_window = nullptr;

LPCSTR Bcl_id::get() const
{
    switch (kind_) {
    case numeric:
        // Only the low 16 bits are kept, as an integer resource must be below 65536: an id of
        // 0x10005 is used as 5.
        return MAKEINTRESOURCEA(id_ & 0xffff);
    case system_resource:
        return MAKEINTRESOURCEA(system_id_);
    default:
        // The pointer points into name_ and holds only while this object lives and its name is
        // unchanged.
        return name_.c_str();
    }
}

namespace {

Bcl_wnd::Escaped_error_handler escaped_error_handler = nullptr;

// Without the program's handler.
void report_escaped_error(HWND window)
{
    // The root window owns the box, so it stands above the whole top-level window rather than a
    // child.
    MessageBoxA(window ? GetAncestor(window, GA_ROOT) : nullptr, Bcl_wnd::escaped_error_text().c_str(), "エラー",
        MB_OK | MB_ICONERROR);
}

// A window already made shows a new icon at once, small and big.
void show_icon(HWND hwnd, HINSTANCE instance, const Bcl_id& icon)
{
    if (!hwnd) {
        return;
    }
    // The small icon is loaded at 16 by 16; the big one at LoadIconA's default size.
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL,
        reinterpret_cast<LPARAM>(LoadImageA(instance, icon.get(), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR)));
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconA(instance, icon.get())));
}

}  // namespace

Bcl_wnd::Bcl_wnd()
    : menu_id_(""),
      icon_id_("IDI_ICON"),
      cursor_id_(""),
      background_(COLOR_WINDOW + 1),
      title_("MainWindow"),
      style_(WS_OVERLAPPEDWINDOW)
{
    cursor_id_.set_system_id(32512);  // IDC_ARROW
}

Bcl_wnd::~Bcl_wnd()
{
    // Every entry pointing at this object is removed; take_result then finds none and returns 0.
    for (auto it = window_map.begin(); it != window_map.end();) {
        if (it->second == this) {
            it = window_map.erase(it);
        } else {
            ++it;
        }
    }
    if (creating_window == this) {
        creating_window = nullptr;
    }
}

void Bcl_wnd::on_create(WPARAM, LPARAM) {}

void Bcl_wnd::close(WPARAM, LPARAM)
{
    DestroyWindow(hwnd_);
}

void Bcl_wnd::move(int x, int y, int width, int height)
{
    MoveWindow(hwnd_, x, y, width, height, TRUE);
}

bool Bcl_wnd::register_class(const Bcl_str& class_name, HINSTANCE instance, bool double_clicks)
{
    hinstance_ = instance;
    class_name_ = class_name;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // The whole window repaints when its width or height changes. Double clicks reach the window
    // only with CS_DBLCLKS.
    wc.style = CS_HREDRAW | CS_VREDRAW | (double_clicks ? CS_DBLCLKS : 0);
    wc.lpfnWndProc = wndproc_;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, icon_id_.get());
    wc.hCursor = LoadCursorA(nullptr, cursor_id_.get());
    // hbrBackground takes either a brush or a system colour index plus 1, cast to a brush handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(background_);
    wc.lpszMenuName = menu_id_.get();
    wc.lpszClassName = class_name_.c_str();
    wc.hIconSm = static_cast<HICON>(LoadImageA(instance, icon_id_.get(), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    if (RegisterClassExA(&wc)) {
        return true;
    }
    MessageBoxA(nullptr, "ウィンドウを登録できませんでした。", "エラー", MB_SYSTEMMODAL | MB_ICONWARNING);
    return false;
}

bool Bcl_wnd::create(HWND parent, int x, int y, int width, int height)
{
    // WM_CREATE arrives inside CreateWindowExA, so the object must be named before the call.
    creating_window = this;
    hwnd_ = CreateWindowExA(ex_style_, class_name_.c_str(), title_.c_str(), style_, x, y, width, height, parent,
        reinterpret_cast<HMENU>(menu_or_id_), hinstance_, nullptr);
    // Left set, a window of the library's classes made later by somebody
    // else (a dialog's "DTP" item) would take this object at its WM_CREATE.
    creating_window = nullptr;
    if (!hwnd_) {
        Bcl_str text = "ウィンドウ(" + class_name_ + ")を作れませんでした!";
        MessageBoxA(nullptr, text.c_str(), "エラー", MB_SYSTEMMODAL | MB_ICONWARNING);
        return false;
    }
    // The entry is added only after CreateWindowExA returns, so messages sent during creation,
    // other than WM_CREATE, find no entry and go to DefWindowProcA.
    window_map[hwnd_] = this;
    HWND h = hwnd_;
    // Every window made here is shown and painted at once, whatever its style says.
    ShowWindow(h, SW_SHOWNORMAL);
    UpdateWindow(h);
    return true;
}

bool Bcl_wnd::create(Bcl_wnd* parent, int x, int y, int width, int height)
{
    return create(parent ? parent->get_hwnd() : nullptr, x, y, width, height);
}

void Bcl_wnd::set_icon(const Bcl_str& name)
{
    icon_id_.set_name(name);
    // Before the window exists only the stored id changes; register_class will load it.
    show_icon(hwnd_, hinstance_, icon_id_);
}

void Bcl_wnd::set_icon(uint32_t id)
{
    icon_id_.set_id(id);
    show_icon(hwnd_, hinstance_, icon_id_);
}

void Bcl_wnd::set_style(uint32_t style)
{
    style_ = style;
    if (hwnd_) {
        SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG>(style));
    }
}

void Bcl_wnd::set_ex_style(uint32_t ex_style)
{
    ex_style_ = ex_style;
    if (hwnd_) {
        SetWindowLongA(hwnd_, GWL_EXSTYLE, static_cast<LONG>(ex_style));
    }
}

LRESULT CALLBACK Bcl_wnd::window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled;
    if (message == WM_CREATE) {
        Bcl_wnd* w = creating_window;
        if (!w) {  // a window of this class made without a window object
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
        w->hwnd_ = hwnd;
        // The module is taken from the window itself, so it is known even when register_class was
        // not called on this object.
        w->hinstance_ = reinterpret_cast<HINSTANCE>(GetWindowLongA(hwnd, GWL_HINSTANCE));
        run_guarded(hwnd, [&] { w->on_create(wParam, lParam); });
        // The handle is not in window_map yet, so take_result returns 0, which lets creation go
        // on.
        handled = true;
    } else {
        handled = proc_msg(hwnd, message, wParam, lParam);
    }
    if (!handled) {
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return take_result(hwnd);
}

LRESULT Bcl_wnd::take_result(HWND hwnd)
{
    // The handler may have destroyed the object: look it up again.
    auto it = window_map.find(hwnd);
    if (it == window_map.end()) {
        return 0;
    }
    LRESULT r = it->second->result_;
    // Cleared so that the next message's result starts at 0 unless its handler sets one.
    it->second->result_ = 0;
    return r;
}

bool Bcl_wnd::proc_msg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (!proc_msg(hwnd, message, wParam, lParam)) {
        return false;
    }
    result = take_result(hwnd);
    return true;
}

bool Bcl_wnd::proc_msg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto it = window_map.find(hwnd);
    if (it == window_map.end()) {
        return false;
    }
    Bcl_wnd* w = it->second;
    for (const Message& m : w->message_map_) {
        // A WM_COMMAND entry must also match the command id; other entries match on the message
        // alone. Only the first match runs, so a base class's entry hides a derived class's entry
        // for the same message.
        if (m.message != message || (message == WM_COMMAND && m.command_id != LOWORD(wParam))) {
            continue;
        }
        // The handler may destroy the window and the object (and so this
        // entry): call a copy, and touch nothing afterwards.
        Handler h = m.handler;
        run_guarded(hwnd, [&] { h(*w, wParam, lParam); });
        return true;
    }
    return false;
}

void Bcl_wnd::set_escaped_error_handler(Escaped_error_handler handler)
{
    escaped_error_handler = handler;
}

Bcl_str Bcl_wnd::escaped_error_text()
{
    Bcl_str text = "処理を続けられませんでした。";
    try {
        // Rethrowing the exception being handled lets the catch clauses below sort it. bad_alloc
        // is tested before std::exception, which it derives from; other types keep the general
        // text.
        throw;
    } catch (const std::bad_alloc&) {
        text = "メモリが足りません。";
    } catch (const std::exception& e) {
        text = text + "(" + e.what() + ")";
    } catch (...) {}
    return text;
}

void Bcl_wnd::run_guarded(HWND hwnd, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        try {
            (escaped_error_handler ? escaped_error_handler : report_escaped_error)(hwnd);
        } catch (...) {
            // The report itself failed (memory, most likely): nothing more can be said.
        }
    }
}

LRESULT Bcl_wnd::send_message(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageA(hwnd_, message, wParam, lParam);
}

bool Bcl_wnd::post_message(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return PostMessageA(hwnd_, message, wParam, lParam);
}

bool Bcl_wnd::set_text(const Bcl_str& text) const
{
    return SetWindowTextA(hwnd_, text.c_str());
}

Bcl_str Bcl_wnd::get_text() const
{
    // Text longer than the buffer is cut, and GetWindowTextA always ends the copy with a
    // terminating zero.
    std::vector<char> buffer(65535);
    GetWindowTextA(hwnd_, buffer.data(), static_cast<int>(buffer.size()));
    return Bcl_str(buffer.data());
}

bool Bcl_wnd::enable(bool on) const
{
    return EnableWindow(hwnd_, on);
}
bool Bcl_wnd::show() const
{
    return ShowWindow(hwnd_, SW_SHOW);
}
bool Bcl_wnd::hide() const
{
    return ShowWindow(hwnd_, SW_HIDE);
}
void Bcl_wnd::set_capture() const
{
    SetCapture(hwnd_);
}
void Bcl_wnd::release_capture() const
{
    // ReleaseCapture frees the capture of whatever window in this thread holds it, not only this
    // one.
    ReleaseCapture();
}
HWND Bcl_wnd::set_focus() const
{
    return SetFocus(hwnd_);
}
bool Bcl_wnd::invalidate(bool erase) const
{
    return InvalidateRect(hwnd_, nullptr, erase);
}

int Bcl_wnd::get_window_height() const
{
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r.bottom - r.top;
}

int Bcl_wnd::get_window_width() const
{
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r.right - r.left;
}

RECT Bcl_wnd::get_window_rect() const
{
    RECT r{};
    GetWindowRect(hwnd_, &r);
    // The returned rectangle is inclusive: a window at 0,0 that is 100 wide gives a right of 99.
    --r.right;
    --r.bottom;
    return r;
}

int Bcl_wnd::get_client_height() const
{
    RECT r{};
    GetClientRect(hwnd_, &r);
    // A client rectangle always starts at 0,0, so its bottom is the height.
    return r.bottom;
}

int Bcl_wnd::get_client_width() const
{
    RECT r{};
    GetClientRect(hwnd_, &r);
    return r.right;
}

RECT Bcl_wnd::get_client_rect() const
{
    RECT r{};
    GetClientRect(hwnd_, &r);
    return RECT{0, 0, r.right - 1, r.bottom - 1};
}

POINT Bcl_wnd::client_to_screen(POINT p) const
{
    ClientToScreen(hwnd_, &p);
    return p;
}

POINT Bcl_wnd::screen_to_client(POINT p) const
{
    ScreenToClient(hwnd_, &p);
    return p;
}

int Bcl_wnd::message_box(const Bcl_str& text, const Bcl_str& caption, UINT type) const
{
    return MessageBoxA(hwnd_, text.c_str(), caption.c_str(), type);
}

LONG_PTR Bcl_wnd::get_window_long(int index) const
{
    return GetWindowLongA(hwnd_, index);
}

LONG_PTR Bcl_wnd::set_window_long(int index, LONG_PTR value) const
{
    return SetWindowLongA(hwnd_, index, value);
}

void track_mouse_leave(const Bcl_wnd& window)
{
    // The fields are cbSize, dwFlags, hwndTrack and a hover time, unused here.
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window.get_hwnd(), 0};
    _TrackMouseEvent(&tme);
}
