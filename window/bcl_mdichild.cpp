/*
 * Creates MDI child windows in a frame's client area and routes their messages. create registers
 * the class once, stores this object as the window being created and calls CreateMDIWindowA;
 * child_proc binds the new handle to it on WM_CREATE. WM_CLOSE reaches the object's close, which
 * has the client destroy the window, and WM_DESTROY deletes the object, whose destructor leaves
 * the frame's list.
 */
#include "window/bcl_mdichild.h"

bool Bcl_mdichild::class_registered = false;

Bcl_mdichild::Bcl_mdichild(Bcl_mdi* frame) : frame_(frame)
{
    background_ = COLOR_BTNFACE + 1;
    wndproc_ = &Bcl_mdichild::child_proc;
}

Bcl_mdichild::~Bcl_mdichild()
{
    frame_->remove_child(this);
}

bool Bcl_mdichild::create(const Bcl_str& class_name, const Bcl_str& title, int x, int y, int width, int height)
{
    return create(class_name, title, false, x, y, width, height);
}

bool Bcl_mdichild::create(
    const Bcl_str& class_name, const Bcl_str& title, bool double_clicks, int x, int y, int width, int height)
{
    // The flag is shared by every child, so the class name and double-click choice of the first
    // successful create are the ones registered; a failed registration leaves it false, to be
    // tried again.
    if (!class_registered) {
        if (!register_class(class_name, frame_->get_hinstance(), double_clicks)) {
            return false;
        }
        class_registered = true;
    }
    // Set before the call, since WM_CREATE arrives inside CreateMDIWindowA and child_proc reads
    // this to bind the handle.
    creating_window = this;
    hwnd_ = CreateMDIWindowA(
        class_name.c_str(), title.c_str(), 0, x, y, width, height, frame_->get_client(), frame_->get_hinstance(), 0);
    if (!hwnd_) {
        MessageBoxA(nullptr, "ウィンドウを作れませんでした!", "エラー", MB_SYSTEMMODAL | MB_ICONWARNING);
        return false;
    }
    HWND h = hwnd_;
    ShowWindow(h, SW_SHOW);
    if (frame_->is_open_maximized() && IsWindow(h)) {
        ShowWindow(h, SW_SHOWMAXIMIZED);
    }
    return true;
}

void Bcl_mdichild::close(WPARAM, LPARAM)
{
    // Destruction ends in WM_DESTROY, which deletes the mapped object, so nothing may use this
    // object once the call returns.
    SendMessageA(frame_->get_client(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd_), 0);
}

bool Bcl_mdichild::is_maximized() const
{
    return IsZoomed(hwnd_);
}

LRESULT CALLBACK Bcl_mdichild::child_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled;
    if (message == WM_CREATE) {
        Bcl_wnd* w = creating_window;
        if (!w) {
            return DefMDIChildProcA(hwnd, message, wParam, lParam);
        }
        w->set_hwnd(hwnd);
        w->set_hinstance(reinterpret_cast<HINSTANCE>(GetWindowLongA(hwnd, GWL_HINSTANCE)));
        window_map[hwnd] = w;  // at once, unlike windows made by Bcl_wnd::create
        run_guarded(hwnd, [&] { w->on_create(wParam, lParam); });
        handled = true;
    } else if (message == WM_CLOSE) {
        auto it = window_map.find(hwnd);
        if (it != window_map.end()) {
            Bcl_wnd* w = it->second;
            // With handled set, the default procedure never sees WM_CLOSE, so the window closes
            // only as the object's close decides.
            run_guarded(hwnd, [&] { w->close(wParam, lParam); });
        }
        handled = true;
    } else {
        handled = proc_msg(hwnd, message, wParam, lParam);
    }
    // The default MDI processing sees these whatever the map did.
    switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_CHILDACTIVATE:
    case WM_GETMINMAXINFO:
    case WM_MENUCHAR:
        handled = false;
        break;
    case WM_DESTROY:
        // After the map had it: the table window, the child and the window
        // object leave their lists in that order.
        if (auto it = window_map.find(hwnd); it != window_map.end()) {
            delete it->second;
        }
        break;
    }
    if (!handled) {
        return DefMDIChildProcA(hwnd, message, wParam, lParam);
    }
    return take_result(hwnd);
}
