/*
 * Makes a canvas-backed picture box: the constructor maps every mouse message to notify_parent
 * with that message's number, and WM_PAINT to the canvas's paint. attach binds a dialog item,
 * gives it a screen-sized canvas and enters it in window_map, after which those handlers run.
 */
#include "window/bcl_picbox.h"

Bcl_picbox::Bcl_picbox()
{
    class_name_ = "PICTUREBOX";
    style_ = WS_CHILD | WS_CLIPCHILDREN;
    title_ = "";
    set_cursor(32515);  // IDC_CROSS
    set_background(reinterpret_cast<ULONG_PTR>(GetStockObject(WHITE_BRUSH)));
    add_message(WM_LBUTTONDOWN, &Bcl_picbox::on_mouse<WM_LBUTTONDOWN>);
    add_message(WM_LBUTTONUP, &Bcl_picbox::on_mouse<WM_LBUTTONUP>);
    add_message(WM_LBUTTONDBLCLK, &Bcl_picbox::on_mouse<WM_LBUTTONDBLCLK>);
    add_message(WM_MBUTTONDOWN, &Bcl_picbox::on_mouse<WM_MBUTTONDOWN>);
    add_message(WM_MBUTTONUP, &Bcl_picbox::on_mouse<WM_MBUTTONUP>);
    add_message(WM_MBUTTONDBLCLK, &Bcl_picbox::on_mouse<WM_MBUTTONDBLCLK>);
    add_message(WM_RBUTTONDOWN, &Bcl_picbox::on_mouse<WM_RBUTTONDOWN>);
    add_message(WM_RBUTTONUP, &Bcl_picbox::on_mouse<WM_RBUTTONUP>);
    add_message(WM_RBUTTONDBLCLK, &Bcl_picbox::on_mouse<WM_RBUTTONDBLCLK>);
    add_message(WM_MOUSEMOVE, &Bcl_picbox::on_mouse<WM_MOUSEMOVE>);
    add_message(WM_PAINT, &Bcl_picbox::on_paint);
}

Bcl_picbox::~Bcl_picbox() = default;

bool Bcl_picbox::register_class(HINSTANCE instance)
{
    return Bcl_wnd::register_class("PICTUREBOX", instance, false);
}

bool Bcl_picbox::attach(Bcl_wnd* dialog, int control_id)
{
    Bcl_ctrl::attach(dialog, control_id);
    if (!Bcl_canvas::create(this, GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN))) {
        return false;
    }
    // The handle is mapped only once the canvas exists, so after a failed attach the window's
    // messages do not reach this object.
    window_map[hwnd_] = this;
    return true;
}

LRESULT Bcl_picbox::notify_parent(WPARAM wParam, LPARAM lParam, UINT message)
{
    Picbox_mouse_info info{};
    info.hdr.hwndFrom = hwnd_;
    info.hdr.idFrom = wParam;
    info.hdr.code = message;
    info.x = GET_X_LPARAM(lParam);
    info.y = GET_Y_LPARAM(lParam);
    // menu_or_id_ goes as wParam, and the parent's return value comes back as the result.
    return SendMessageA(GetParent(hwnd_), WM_NOTIFY, static_cast<WPARAM>(menu_or_id_), reinterpret_cast<LPARAM>(&info));
}

void Bcl_picbox::on_paint(WPARAM, LPARAM)
{
    paint();
}
