/*
 * Runs the drop-down calendar. open makes the pop-up with the picker as parent and the month
 * calendar inside it, sizes both to the calendar's minimum rectangle, and loads the picker's date
 * and range. Notifications from the calendar write the selected day back through the picker;
 * Bcl_dtp_monthcal turns Enter and Esc into such notifications. Every way of closing ends in
 * WM_DESTROY, whose handler sends DTN_CLOSEUP, unhooks the window and gives focus back to the
 * picker. closing_ stops the deactivation that happens during destruction from sending a second
 * close.
 */
#include "window/dtpicker/bcl_dtp_cal_dlg.h"

#include "window/dtpicker/bcl_dtpicker.h"
#include "window/dtpicker/dtp_subclass.h"

namespace {

// The notification code in a WM_COMMAND that closes the pop-up: the low 16
// bits of DTN_CLOSEUP.
constexpr WORD close_up_command = static_cast<WORD>(DTN_CLOSEUP & 0xFFFF);

}  // namespace

Bcl_dtp_monthcal::Bcl_dtp_monthcal(Bcl_dtp_cal_dlg* owner) : owner_(owner)
{
    add_message(WM_KEYDOWN, &Bcl_dtp_monthcal::on_key_down);
    add_message(WM_DESTROY, &Bcl_dtp_monthcal::on_destroy);
}

Bcl_dtp_monthcal::~Bcl_dtp_monthcal()
{
    // Unhooks the window and drops its map entry unless on_destroy has already done so; leave
    // returns early once hwnd_ is null.
    leave();
}

bool Bcl_dtp_monthcal::create(Bcl_wnd* popup)
{
    if (!Bcl_ctrl::create(popup, control_id, 0, 0, 0, 0)) {
        return false;
    }
    // The calendar's procedure is replaced so that on_key_down sees Enter and Esc before the
    // calendar does; leave puts the saved procedure back.
    previous_proc_ = dtp_subclass(this);
    return true;
}

void Bcl_dtp_monthcal::leave()
{
    if (!hwnd_) {
        return;
    }
    dtp_unsubclass(this, previous_proc_);
    window_map.erase(hwnd_);
    hwnd_ = nullptr;
}

void Bcl_dtp_monthcal::on_key_down(WPARAM wParam, LPARAM lParam)
{
    HWND owner = owner_->get_hwnd();
    if (wParam == VK_RETURN) {
        // Enter becomes NM_RETURN to the pop-up, which closes it and keeps the day already handed
        // over.
        NMHDR hdr{hwnd_, control_id, NM_RETURN};
        SendMessageA(owner, WM_NOTIFY, control_id, reinterpret_cast<LPARAM>(&hdr));
    } else if (wParam == VK_ESCAPE) {
        // Esc becomes NM_KEYDOWN carrying the key, on which the pop-up puts back the opening date.
        NMKEY key{{hwnd_, control_id, NM_KEYDOWN}, static_cast<UINT>(wParam), static_cast<UINT>(lParam)};
        SendMessageA(owner, WM_NOTIFY, control_id, reinterpret_cast<LPARAM>(&key));
    } else {
        // Every other key goes to the calendar's own procedure, whose return becomes the message
        // result.
        set_result(CallWindowProcA(previous_proc_, hwnd_, WM_KEYDOWN, wParam, lParam));
    }
}

void Bcl_dtp_monthcal::on_destroy(WPARAM, LPARAM)
{
    leave();
}

Bcl_dtp_cal_dlg::Bcl_dtp_cal_dlg(Bcl_dtpicker* picker) : calendar_(this), picker_(picker)
{
    class_name_ = "STATIC";
    style_ = WS_POPUP | WS_BORDER;
    ex_style_ = WS_EX_CONTROLPARENT;
    title_ = "";
    add_message(WM_ACTIVATE, &Bcl_dtp_cal_dlg::on_activate);
    add_message(WM_SETFOCUS, &Bcl_dtp_cal_dlg::on_set_focus);
    add_message(WM_NOTIFY, &Bcl_dtp_cal_dlg::on_notify);
    add_message(WM_CLOSE, &Bcl_wnd::on_close);
    add_message(WM_DESTROY, &Bcl_dtp_cal_dlg::on_destroy);
    add_message(WM_COMMAND, &Bcl_dtp_cal_dlg::on_command);
}

Bcl_dtp_cal_dlg::~Bcl_dtp_cal_dlg()
{
    // Open when the picker goes: the window goes without telling anybody.
    if (HWND h = hwnd_) {
        // The window is unhooked before DestroyWindow, so the messages sent during destruction no
        // longer lead to this object while it is being torn down.
        leave();
        closing_ = true;
        DestroyWindow(h);
    }
}

void Bcl_dtp_cal_dlg::close(WPARAM, LPARAM)
{
    // Set before DestroyWindow so that the WA_INACTIVE sent while the window goes does not post
    // another WM_CLOSE.
    closing_ = true;
    DestroyWindow(hwnd_);
}

bool Bcl_dtp_cal_dlg::open(int x, int y, bool right_align)
{
    // Made at zero size; the real size comes from the calendar's minimum rectangle below.
    if (!Bcl_ctrl::create(picker_, 0, x, y, 0, 0)) {
        return false;
    }
    if (!calendar_.create(this)) {
        // The half-made pop-up is destroyed and hwnd_ cleared, so is_open reports false.
        DestroyWindow(hwnd_);
        hwnd_ = nullptr;
        return false;
    }
    RECT need{};
    calendar_.send_message(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&need));
    int w = need.right - need.left, h = need.bottom - need.top;
    MoveWindow(calendar_.get_hwnd(), 0, 0, w, h, TRUE);
    MoveWindow(hwnd_, x, y, w, h, TRUE);
    calendar_.set_focus();
    previous_proc_ = dtp_subclass(this);
    if (right_align) {
        // The right edge goes to where the drop button begins.
        RECT r = get_window_rect();
        int rw = r.right - r.left + 1, rh = r.bottom - r.top + 1;
        MoveWindow(hwnd_, r.left + 170 - rw, r.top, rw, rh, TRUE);
    }
    Bcl_dtp_edit& edit = picker_->get_edit();
    // Kept so that Esc can put it back.
    opening_date_ = edit.get_date();
    calendar_.set_date(opening_date_);
    calendar_.set_min_date(edit.get_min_date());
    calendar_.set_max_date(edit.get_max_date());
    set_focus();
    // DTN_DROPDOWN is sent only after the calendar holds the picker's date and range.
    picker_->notify(DTN_DROPDOWN);
    return true;
}

void Bcl_dtp_cal_dlg::on_activate(WPARAM wParam, LPARAM)
{
    // A click anywhere else closes the calendar; the day handed over stays.
    if (LOWORD(wParam) == WA_INACTIVE && !closing_) {
        send_message(WM_CLOSE, 0, 0);
    }
}

void Bcl_dtp_cal_dlg::on_set_focus(WPARAM, LPARAM)
{
    calendar_.set_focus();
}

void Bcl_dtp_cal_dlg::hand_over_selection()
{
    // Runs on every selection change, so the picker's date follows the calendar while the pop-up
    // is open.
    Bcl_date d = calendar_.get_date();
    picker_->set_ymd(d.get_year(), d.get_month(), d.get_day());
}

void Bcl_dtp_cal_dlg::on_notify(WPARAM, LPARAM lParam)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from any other control are ignored.
    if (hdr->idFrom != Bcl_dtp_monthcal::control_id) {
        return;
    }
    switch (hdr->code) {
    case MCN_SELCHANGE:
        hand_over_selection();
        break;
    // A click on a day both hands the day over and closes the pop-up.
    case MCN_SELECT:
        hand_over_selection();
        send_message(WM_CLOSE, 0, 0);
        break;
    case NM_RETURN:
        send_message(WM_CLOSE, 0, 0);
        break;
    case NM_KEYDOWN:
        if (reinterpret_cast<const NMKEY*>(lParam)->nVKey == VK_ESCAPE) {
            // Puts back the date the picker had when the pop-up opened, undoing every
            // MCN_SELCHANGE since then.
            picker_->set_ymd(opening_date_.get_year(), opening_date_.get_month(), opening_date_.get_day());
            send_message(WM_CLOSE, 0, 0);
        }
        break;
    default:
        break;
    }
}

void Bcl_dtp_cal_dlg::on_command(WPARAM wParam, LPARAM)
{
    // A WM_COMMAND whose high word matches the close-up code closes the pop-up too.
    if (HIWORD(wParam) == close_up_command) {
        send_message(WM_CLOSE, 0, 0);
    }
}

void Bcl_dtp_cal_dlg::leave()
{
    // No hwnd_ check here: the destructor calls this only when hwnd_ is set, and on_destroy runs
    // while the window still exists.
    dtp_unsubclass(this, previous_proc_);
    window_map.erase(hwnd_);
    hwnd_ = nullptr;
}

void Bcl_dtp_cal_dlg::on_destroy(WPARAM, LPARAM)
{
    // The parent hears DTN_CLOSEUP before the window unhooks itself. The picker then goes back to
    // field 0, and focus is handed back by a posted message, which is handled only after the
    // destruction has finished.
    picker_->notify(DTN_CLOSEUP);
    leave();
    picker_->set_field_pos(0);
    picker_->post_message(WM_SETFOCUS, 0, 0);
    // Cleared so that the next pop-up closes on deactivation again.
    closing_ = false;
}
