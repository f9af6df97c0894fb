/*
 * Runs template dialogs modally and routes their messages to the dialog objects. do_modal leaves
 * the object in creating_window, so dialog_proc can bind the new window to it on WM_INITDIALOG and
 * enter it in the window map. Later messages go through proc_msg, or to close for WM_CLOSE. A
 * handler may change what the procedure returns for one message through return_flag_ or
 * proc_result_, and both are reset after each message.
 */
#include "window/bcl_dlg.h"

#include <algorithm>

Bcl_dlg::Bcl_dlg(Bcl_wnd* owner, const Bcl_str& template_name) : owner_(owner), template_name_(template_name)
{
    hinstance_ = owner ? owner->get_hinstance() : nullptr;
}

Bcl_dlg::~Bcl_dlg() = default;

void Bcl_dlg::close(WPARAM, LPARAM)
{
    end(0);
}

void Bcl_dlg::on_init_dialog(WPARAM, LPARAM) {}

bool Bcl_dlg::focus_set()
{
    return false;
}

int Bcl_dlg::do_modal()
{
    creating_window = this;
    if (hwnd_) {
        return 0;
    }
    // Blocks until end calls EndDialog; the result is the code given to end, or -1 when the
    // template cannot be loaded.
    INT_PTR r = DialogBoxParamA(
        hinstance_, template_name_.c_str(), owner_ ? owner_->get_hwnd() : nullptr, &Bcl_dlg::dialog_proc, 0);
    hwnd_ = nullptr;
    if (r == -1) {
        // A dialog that cannot be made is a fault of the program, never a
        // silent Cancel.
        Bcl_str text = "ダイアログ(" + template_name_ + ")を作れませんでした!";
        MessageBoxA(nullptr, text.c_str(), "エラー", MB_SYSTEMMODAL | MB_ICONWARNING);
        return -1;
    }
    return static_cast<int>(r);
}

void Bcl_dlg::end(int code)
{
    EndDialog(hwnd_, code);
    hwnd_ = nullptr;
}

void Bcl_dlg::center()
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT own = work;
    if (owner_ && owner_->get_hwnd()) {
        GetWindowRect(owner_->get_hwnd(), &own);
    }
    RECT me{};
    GetWindowRect(hwnd_, &me);
    int w = me.right - me.left, h = me.bottom - me.top;
    int x = own.left + (own.right - own.left - w) / 2;
    int y = own.top + (own.bottom - own.top - h) / 2;
    // Example: with a work area of 0..1920, an owner at 1700..1900 and a 300-wide dialog, x = 1700
    // + (200 - 300) / 2 = 1650; 1650 + 300 passes 1920, so x becomes 1620. A dialog wider than the
    // work area goes to its left edge.
    if (w < work.right - work.left) {
        x = std::max<int>(x, work.left);
        if (x + w > work.right) {
            x = work.right - w;
        }
    } else {
        x = work.left;
    }
    if (h < work.bottom - work.top) {
        y = std::max<int>(y, work.top);
        if (y + h > work.bottom) {
            y = work.bottom - h;
        }
    } else {
        y = work.top;
    }
    move(x, y, w, h);
}

INT_PTR CALLBACK Bcl_dlg::dialog_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled;
    if (message == WM_CLOSE) {
        auto it = window_map.find(hwnd);
        handled = it != window_map.end();
        if (handled) {
            Bcl_wnd* w = it->second;
            run_guarded(hwnd, [&] { w->close(wParam, lParam); });
        }
    } else if (message == WM_INITDIALOG) {
        Bcl_dlg* d = dynamic_cast<Bcl_dlg*>(creating_window);
        if (!d) {
            return FALSE;
        }
        d->hwnd_ = hwnd;
        window_map[hwnd] = d;
        run_guarded(hwnd, [&] { d->on_init_dialog(wParam, lParam); });
        // Returning FALSE from WM_INITDIALOG keeps the dialog manager from moving the focus, so
        // FALSE is returned when the dialog chose a focus itself.
        handled = !d->focus_set();
    } else {
        handled = proc_msg(hwnd, message, wParam, lParam);
    }
    if (!handled) {
        return FALSE;
    }
    auto it = window_map.find(hwnd);
    Bcl_dlg* d = it == window_map.end() ? nullptr : dynamic_cast<Bcl_dlg*>(it->second);
    if (!d) {
        return TRUE;
    }
    INT_PTR r = d->has_proc_result_ ? d->proc_result_ : d->return_flag_;
    d->return_flag_ = 1;
    d->has_proc_result_ = false;
    return r;
}

void Min_track_size::keep(const Bcl_wnd& dialog)
{
    width_ = dialog.get_window_width();
    height_ = dialog.get_window_height();
}

void Min_track_size::apply(LPARAM lParam, Height height) const
{
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize.x = width_;
    info->ptMinTrackSize.y = height_;
    // height_ is above 0 only after keep, so a size that was never kept does not cap the height.
    if (height == fixed_height && height_ > 0) {
        info->ptMaxTrackSize.y = height_;
    }
}
