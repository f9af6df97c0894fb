/*
 * Runs an MDI frame window. create registers the class and makes the top-level window. On
 * WM_CREATE, frame_proc binds the object to its handle and builds the MDI client. run is the
 * process's message loop, passing MDI system keys and accelerators before normal dispatch. The
 * frame keeps non-owning pointers to its child objects and remembers whether new children should
 * open maximized. frame_proc hands every WM_COMMAND to the active child and then to DefFrameProc.
 */
#include "window/bcl_mdi.h"

#include <algorithm>

#include "window/bcl_mdichild.h"

Bcl_mdi::Bcl_mdi()
{
    style_ = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // A system colour index plus one is how a window class names a system colour as its background
    // brush.
    background_ = COLOR_BTNSHADOW + 1;
    wndproc_ = &Bcl_mdi::frame_proc;
}

Bcl_mdi::~Bcl_mdi() = default;

bool Bcl_mdi::create(const Bcl_str& class_name, HINSTANCE instance, int x, int y, int width, int height)
{
    return create(class_name, instance, false, x, y, width, height);
}

bool Bcl_mdi::create(
    const Bcl_str& class_name, HINSTANCE instance, bool double_clicks, int x, int y, int width, int height)
{
    if (!register_class(class_name, instance, double_clicks)) {
        return false;
    }
    return Bcl_wnd::create(nullptr, x, y, width, height);
}

bool Bcl_mdi::create_client()
{
    // window_menu_pos_ stores position + 1, so 0 means no window menu and the real position is
    // recovered with - 1.
    HMENU window_menu = window_menu_pos_ ? GetSubMenu(GetMenu(hwnd_), window_menu_pos_ - 1) : nullptr;
    // The client lists children in the given pop-up; the first child's menu command id is 5000.
    CLIENTCREATESTRUCT ccs{window_menu, 5000};
    client_
        = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL,
            0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(0xFA0), hinstance_, &ccs);
    if (!client_) {
        MessageBoxA(nullptr, "MDIClientウィンドウを作成できませんでした", "エラー", MB_SYSTEMMODAL | MB_ICONWARNING);
        return false;
    }
    ShowWindow(client_, SW_SHOW);
    return true;
}

bool Bcl_mdi::load_accelerators(const Bcl_str& name)
{
    accelerators_ = LoadAcceleratorsA(hinstance_, name.c_str());
    if (accelerators_) {
        return true;
    }
    MessageBoxA(nullptr, "アクセラレーターの読込に失敗しました", "エラー", MB_OK);
    return false;
}

int Bcl_mdi::run()
{
    // The frame's first child window is taken as the MDI client for TranslateMDISysAccel.
    HWND client = GetWindow(hwnd_, GW_CHILD);
    HWND frame = hwnd_;
    HACCEL accelerators = accelerators_;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (TranslateMDISysAccel(client, &msg)) {
            continue;
        }
        if (accelerators && TranslateAcceleratorA(frame, accelerators, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // GetMessage returns 0 on WM_QUIT, whose wParam holds the code given to PostQuitMessage, 0
    // from WM_DESTROY below.
    return static_cast<int>(msg.wParam);
}

Bcl_mdichild* Bcl_mdi::add_child(Bcl_cld_creator& creator)
{
    // The active child's state is recorded before the factory runs, so a new child can read
    // is_open_maximized. With no active child, the last recorded value stands.
    if (Bcl_mdichild* active = get_active_child()) {
        open_maximized_ = active->is_maximized();
    }
    Bcl_mdichild* child = creator.create(this);
    if (child) {
        children_.push_back(child);
    }
    return child;
}

void Bcl_mdi::remove_child(Bcl_mdichild* child)
{
    // A child whose window is already gone leaves the recorded state alone. Erase-remove drops
    // every copy of the pointer.
    if (child->get_hwnd()) {
        open_maximized_ = child->is_maximized();
    }
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Bcl_mdichild* Bcl_mdi::get_active_child() const
{
    if (!client_) {
        return nullptr;
    }
    HWND active = reinterpret_cast<HWND>(SendMessageA(client_, WM_MDIGETACTIVE, 0, 0));
    // A window not in the list gives nullptr.
    return active ? find_child(active) : nullptr;
}

Bcl_mdichild* Bcl_mdi::find_child(HWND hwnd) const
{
    for (Bcl_mdichild* c : children_) {
        if (c->get_hwnd() == hwnd) {
            return c;
        }
    }
    return nullptr;
}

void Bcl_mdi::cascade() const
{
    SendMessageA(client_, WM_MDICASCADE, 0, 0);
}

void Bcl_mdi::tile_horizontal() const
{
    SendMessageA(client_, WM_MDITILE, MDITILE_HORIZONTAL, 0);
}

void Bcl_mdi::tile_vertical() const
{
    SendMessageA(client_, WM_MDITILE, MDITILE_VERTICAL, 0);
}

void Bcl_mdi::arrange_icons() const
{
    SendMessageA(client_, WM_MDIICONARRANGE, 0, 0);
}

void Bcl_mdi::set_client_area(int top, int bottom) const
{
    // The client spans the frame's full client width, with height equal to the client height minus
    // both bands.
    MoveWindow(client_, 0, top, get_client_width(), get_client_height() - top - bottom, TRUE);
}

void Bcl_mdi::accept_files(bool on) const
{
    DragAcceptFiles(hwnd_, on);
}

LRESULT CALLBACK Bcl_mdi::frame_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled;
    if (message == WM_CREATE) {
        Bcl_mdi* frame = dynamic_cast<Bcl_mdi*>(creating_window);
        if (!frame) {
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
        // hwnd_ and hinstance_ are set before create_client, which uses both.
        frame->hwnd_ = hwnd;
        frame->hinstance_ = reinterpret_cast<HINSTANCE>(GetWindowLongA(hwnd, GWL_HINSTANCE));
        frame->create_client();
        run_guarded(hwnd, [&] { frame->on_create(wParam, lParam); });
        handled = true;
    } else if (message == WM_CLOSE) {
        auto it = window_map.find(hwnd);
        if (it != window_map.end()) {
            Bcl_wnd* frame = it->second;
            // WM_CLOSE counts as handled, so DefFrameProc never destroys the frame; the object's
            // close decides.
            run_guarded(hwnd, [&] { frame->close(wParam, lParam); });
        }
        handled = true;
    } else {
        handled = proc_msg(hwnd, message, wParam, lParam);
    }
    // These go on to the default processing whatever the map did.
    if (message == WM_COMMAND || message == WM_SETFOCUS || message == WM_MENUCHAR) {
        handled = false;
    }
    if (!handled) {
        auto it = window_map.find(hwnd);
        auto* frame = it == window_map.end() ? nullptr : dynamic_cast<Bcl_mdi*>(it->second);
        HWND client = frame ? frame->client_ : nullptr;
        if (message == WM_COMMAND && client) {
            // The command reaches the active child first; DefFrameProc then still sees it, for the
            // window menu's child commands.
            if (HWND active = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0))) {
                SendMessageA(active, WM_COMMAND, wParam, lParam);
            }
            // The command may have closed the frame itself.
            it = window_map.find(hwnd);
            client = it == window_map.end() ? nullptr : client;
        }
        if (message == WM_DESTROY) {
            // Destroying the frame ends run's loop.
            PostQuitMessage(0);
        } else {
            return DefFrameProcA(hwnd, client, message, wParam, lParam);
        }
    }
    // Handled messages return take_result's value for this window.
    return take_result(hwnd);
}
