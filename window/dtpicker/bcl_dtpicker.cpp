/*
 * Implements a composite date-time picker that a dialog item is attached to. create_parts lays out
 * an optional check box, the edit part, and either a drop button or an up-down control across the
 * client area, and on_size keeps that layout. Messages and commands go to the on_ handlers, which
 * change the edit part or the check state and report each user change to the parent through
 * notify. field_pos_ is the focus position shared by next_field, prev_field and spin_field.
 * Position 0 is the check box when there is one; otherwise positions count field groups.
 */
#include "window/dtpicker/bcl_dtpicker.h"

#include "window/bcl_font.h"

namespace {

// Size of the calendar pop-up, used only to place it beside or above the picker.
constexpr int calendar_height = 170;
constexpr int calendar_width = 190;
constexpr int check_box_width = 16;

}  // namespace

// The parts are built with this picker as owner. The handlers below are tied to messages and child
// ids, so each one fires only for its own part. Initialising the date and Win95 classes makes the
// up-down and calendar controls available.
Bcl_dtpicker::Bcl_dtpicker() : check_(this), edit_(this), calendar_(this)
{
    class_name_ = "DTP";
    style_ = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;
    ex_style_ = WS_EX_CLIENTEDGE;
    title_ = "";
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&init);
    add_message(WM_NOTIFY, &Bcl_dtpicker::on_notify);
    add_message(WM_SIZE, &Bcl_dtpicker::on_size);
    add_message(WM_SETFOCUS, &Bcl_dtpicker::on_set_focus);
    add_command(drop_button_id, &Bcl_dtpicker::on_open_calendar);
    add_command(Bcl_dtp_chk::control_id, &Bcl_dtpicker::on_check_clicked);
    add_message(DTM_GETMONTHCAL, &Bcl_dtpicker::on_get_month_cal);
    add_message(WM_DRAWITEM, &Bcl_dtpicker::on_draw_item);
}

Bcl_dtpicker::~Bcl_dtpicker() = default;

bool Bcl_dtpicker::register_class(HINSTANCE instance)
{
    return Bcl_wnd::register_class("DTP", instance, false);
}

bool Bcl_dtpicker::attach(Bcl_wnd* dialog, int control_id)
{
    Bcl_ctrl::attach(dialog, control_id);
    // The sunken edge is the field's border, as every edit field and list
    // of the dialog has it; a flat line around it as well would make the
    // picker the one field framed twice.
    set_ex_style(ex_style_ | WS_EX_CLIENTEDGE);
    // A change of frame style takes effect only after SWP_FRAMECHANGED, so the client size read by
    // create_parts already excludes the new edge.
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    create_parts();
    return true;
}

void Bcl_dtpicker::create_parts()
{
    // Example: with a client area of 150×22 and a check box, the box is 22 wide at 0, the edit
    // starts at 22 and is 150-22-20 = 108 wide, and the button sits at 130 with a width of 20.
    int w = get_client_width(), h = get_client_height();
    int x = 0;
    if (has_check_box()) {
        check_.create(h);
        x = h;
    }
    edit_.create(x, 0, w - x - button_width, h);
    // The edit part takes the dialog's font, so the fields match the other controls. Without a
    // parent or a font it keeps its own.
    if (HFONT handle = parent_ ? reinterpret_cast<HFONT>(parent_->send_message(WM_GETFONT, 0, 0)) : nullptr) {
        Bcl_font font(handle);
        edit_.set_font(font.get_point_size(*parent_), font.get_face_name());
    }
    if (has_updown()) {
        updown_.set_style(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_NOTHOUSANDS);
        updown_.create(this, updown_id, w - button_width, 0, button_width, h);
    } else {
        drop_button_.set_style(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON);
        drop_button_.set_title("▼");
        drop_button_.create(this, drop_button_id, w - button_width, 0, button_width, h);
        drop_button_.set_font(6, "ＭＳ 明朝");
    }
    // DTS_TIMEFORMAT holds more than one bit, including that of DTS_UPDOWN, so all of them must be
    // set. A date style with only DTS_UPDOWN falls through to the date formats.
    if ((style_ & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) {
        edit_.set_format("HH:mm");
    } else if (style_ & DTS_LONGDATEFORMAT) {
        edit_.set_format("yyyy年MM月dd日");
    } else {
        edit_.set_format("yyyy/MM/dd");
    }
    // The dialog manager made the window; from now on its messages reach
    // this object.
    window_map[hwnd_] = this;
    // Start state: checked, so the edit is enabled; default date and time; focus on position 0.
    set_check(true);
    edit_.set_date(Bcl_date());
    edit_.set_time(Bcl_time());
    field_pos_ = 0;
    // The frame change before the parts existed left the whole picker to be
    // painted over them; they are painted again after it.
    invalidate(true);
}

void Bcl_dtpicker::set_format(const Bcl_str& format)
{
    // Before attach there is no window, and the value is dropped rather than kept for later.
    if (hwnd_) {
        edit_.set_format(format);
    }
}

void Bcl_dtpicker::set_date(const Bcl_date& date)
{
    if (hwnd_) {
        edit_.set_date(date);
    }
}

void Bcl_dtpicker::set_time(const Bcl_time& time)
{
    if (hwnd_) {
        edit_.set_time(time);
    }
}

void Bcl_dtpicker::set_min_date(const Bcl_date& date)
{
    if (hwnd_) {
        edit_.set_min_date(date);
    }
}

void Bcl_dtpicker::set_max_date(const Bcl_date& date)
{
    if (hwnd_) {
        edit_.set_max_date(date);
    }
}

void Bcl_dtpicker::set_max_time(const Bcl_time& time)
{
    if (hwnd_) {
        edit_.set_max_time(time);
    }
}

void Bcl_dtpicker::set_check(bool checked)
{
    if (!hwnd_) {
        return;
    }
    check_.set_checked(checked);
    // An unchecked picker holds no value, so its fields cannot be edited.
    edit_.enable(checked);
}

void Bcl_dtpicker::enable(bool on)
{
    if (!hwnd_) {
        return;
    }
    if (has_check_box()) {
        check_.Bcl_wnd::enable(on);
    }
    // The edit stays disabled while unchecked even when the whole picker is enabled.
    edit_.Bcl_wnd::enable(on && is_checked());
    if (has_updown()) {
        updown_.Bcl_wnd::enable(on);
    } else {
        drop_button_.Bcl_wnd::enable(on);
    }
    Bcl_wnd::enable(on);
}

void Bcl_dtpicker::set_ymd(int year, int month, int day)
{
    if (!hwnd_) {
        return;
    }
    edit_.set_date(Bcl_date(year, month, day));
    // A date set through the parts counts as a user change, unlike set_date.
    notify(DTN_DATETIMECHANGE);
}

void Bcl_dtpicker::notify(UINT code) const
{
    NMHDR hdr{hwnd_, static_cast<UINT_PTR>(menu_or_id_), code};
    // The header lives on the stack; this works because SendMessageA returns only after the parent
    // has handled it.
    SendMessageA(GetParent(hwnd_), WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

bool Bcl_dtpicker::open_on_alt_down(WPARAM key, LPARAM flags) const
{
    // Bit 29 of the key flags is set when Alt is held; any other key or Alt with another key is
    // left to the caller.
    if (!(flags & (1 << 29)) || key != VK_DOWN) {
        return false;
    }
    // Posted rather than handled at once, so the calendar opens after the key message has
    // finished.
    post_message(WM_COMMAND, drop_button_id, 0);
    return true;
}

void Bcl_dtpicker::focus_current_part() const
{
    if (has_check_box() && field_pos_ == 0) {
        check_.set_focus();
    } else {
        edit_.set_focus();
    }
}

void Bcl_dtpicker::next_field()
{
    // Example: "yyyy/MM/dd" has 3 groups, plus the check box, making 4 positions. From position 3,
    // next wraps to 0, the check box.
    int positions = edit_.get_field_count() + (has_check_box() ? 1 : 0);
    field_pos_ = (field_pos_ + 1) % positions;
    focus_current_part();
}

void Bcl_dtpicker::prev_field()
{
    int positions = edit_.get_field_count() + (has_check_box() ? 1 : 0);
    // Adding positions before subtracting keeps the operand non-negative: from 0 with 4 positions,
    // (0+4-1)%4 = 3, the last group.
    field_pos_ = (field_pos_ + positions - 1) % positions;
    focus_current_part();
}

void Bcl_dtpicker::spin_field(int delta)
{
    // A negative index means the check box has focus, and it has no value to spin.
    if (get_field_index() < 0) {
        set_focus();
        return;
    }
    if (Bcl_dtp_analyze_list* group = edit_.get_group(get_field_index())) {
        // The up-down delta is handed to the group negated. Afterwards the edit is redrawn and the
        // field selected again, so the new value shows highlighted.
        group->spin(edit_, -delta);
    }
    edit_.redraw();
    edit_.select_field();
}

void Bcl_dtpicker::on_notify(WPARAM, LPARAM lParam)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom != updown_id || hdr->code != UDN_DELTAPOS) {
        return;
    }
    // Typed digits are taken as the edit loses the focus.
    set_focus();
    spin_field(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
}

void Bcl_dtpicker::on_size(WPARAM, LPARAM lParam)
{
    int w = LOWORD(lParam), h = HIWORD(lParam);
    HDWP batch = BeginDeferWindowPos(3);
    int x = 0;
    if (check_.get_hwnd()) {
        // The check box is kept square, as wide as the picker is high.
        batch = DeferWindowPos(batch, check_.get_hwnd(), nullptr, 0, 0, h, h, SWP_NOZORDER);
        x = h;
    }
    if (edit_.get_hwnd()) {
        batch = DeferWindowPos(batch, edit_.get_hwnd(), nullptr, x, 0, w - x - button_width, h, SWP_NOZORDER);
    }
    HWND button = has_updown() ? updown_.get_hwnd() : drop_button_.get_hwnd();
    if (button) {
        batch = DeferWindowPos(batch, button, nullptr, w - button_width, 0, button_width, h, SWP_NOZORDER);
    }
    EndDeferWindowPos(batch);
}

void Bcl_dtpicker::on_set_focus(WPARAM, LPARAM)
{
    focus_current_part();
}

void Bcl_dtpicker::on_open_calendar(WPARAM, LPARAM)
{
    // Up-down pickers have no calendar, and a second open while one is showing does nothing.
    if (has_updown() || calendar_.is_open()) {
        return;
    }
    if (!is_checked()) {
        set_check(true);
        notify(DTN_DATETIMECHANGE);
    }
    RECT r = get_window_rect();  // right and bottom are the last pixel
    int x = r.left;
    // Right-aligned pop-ups end at the picker's right edge. Otherwise the pop-up is shifted right
    // of the check box by a fixed 16.
    if (style_ & DTS_RIGHTALIGN) {
        x = r.right - calendar_width;
    } else if (has_check_box()) {
        x = r.left + check_box_width;
    }
    int y = r.bottom;
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    // Example: a picker from top 300 to bottom 700 on a desktop ending at 768 gives 700+170 > 768,
    // so the calendar opens above at 300-170 = 130.
    if (y + calendar_height > desktop.bottom) {
        y = r.top - calendar_height;
    }
    calendar_.open(x, y, (style_ & DTS_RIGHTALIGN) != 0);
}

void Bcl_dtpicker::on_check_clicked(WPARAM wParam, LPARAM)
{
    if (HIWORD(wParam) != BN_CLICKED) {
        return;
    }
    set_check(!is_checked());
    // Toggling returns focus position to the check box itself.
    field_pos_ = 0;
    notify(DTN_DATETIMECHANGE);
}

void Bcl_dtpicker::on_get_month_cal(WPARAM, LPARAM)
{
    // Answers DTM_GETMONTHCAL with the pop-up's handle, as callers of the system picker expect.
    set_result(reinterpret_cast<LRESULT>(calendar_.get_hwnd()));
}

void Bcl_dtpicker::on_draw_item(WPARAM, LPARAM lParam)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item->CtlID != Bcl_dtp_chk::control_id) {
        return;
    }
    // The check box is owner-drawn; TRUE tells the sender it was drawn. Items with other ids are
    // left unanswered.
    Bcl_dtp_chk::draw(*item, is_checked());
    set_result(TRUE);
}
