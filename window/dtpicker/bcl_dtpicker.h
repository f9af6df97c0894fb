#pragma once
// The class library's own date-time picker, a window of the class "DTP"
// that a dialog template names and a dialog attaches to. Inside sit an
// optional check box (a picker that may hold no value), the edit part that
// shows and edits the fields of the format, and a drop button that opens a
// calendar or, with DTS_UPDOWN, an up-down control. Every change by the
// user reaches the parent as WM_NOTIFY with DTN_DATETIMECHANGE; setting the
// value from the program notifies nobody.
#include "foundation/bcl_date.h"
#include "foundation/bcl_time.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_udctrl.h"
#include "window/dtpicker/bcl_dtp_cal_dlg.h"
#include "window/dtpicker/bcl_dtp_chk.h"
#include "window/dtpicker/bcl_dtp_edit.h"

class Bcl_dtpicker : public Bcl_ctrl {
public:
    static constexpr int drop_button_id = 102;
    static constexpr int updown_id = 103;
    static constexpr int button_width = 20;

    Bcl_dtpicker();
    ~Bcl_dtpicker() override;

    bool register_class(HINSTANCE instance);
    // Binds to the dialog's item and makes the parts: checked, today, now,
    // the format of the style, the first position.
    bool attach(Bcl_wnd* dialog, int control_id);
    void set_format(const Bcl_str& format);
    Bcl_date get_date() const { return edit_.get_date(); }
    void set_date(const Bcl_date& date);
    Bcl_time get_time() const { return edit_.get_time(); }
    void set_time(const Bcl_time& time);
    void set_min_date(const Bcl_date& date);
    void set_max_date(const Bcl_date& date);
    void set_max_time(const Bcl_time& time);
    void set_check(bool checked);
    bool is_checked() const { return check_.is_checked(); }
    void enable(bool on);

    // What the parts call.
    void set_ymd(int year, int month, int day);
    void notify(UINT code) const;
    // The current field group, -1 for the check box.
    int get_field_index() const { return field_pos_ - (has_check_box() ? 1 : 0); }
    void set_field_index(int index) { field_pos_ = index + (has_check_box() ? 1 : 0); }
    void set_field_pos(int pos) { field_pos_ = pos; }
    // Alt+Down (a system key with Alt held) asks for the calendar; false for
    // any other key.
    bool open_on_alt_down(WPARAM key, LPARAM flags) const;
    void next_field();
    void prev_field();
    bool has_check_box() const { return (style_ & DTS_SHOWNONE) != 0; }
    bool has_updown() const { return (style_ & DTS_UPDOWN) != 0; }
    Bcl_dtp_edit& get_edit() { return edit_; }

private:
    void create_parts();
    void focus_current_part() const;
    void spin_field(int delta);
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_set_focus(WPARAM wParam, LPARAM lParam);
    void on_open_calendar(WPARAM wParam, LPARAM lParam);
    void on_check_clicked(WPARAM wParam, LPARAM lParam);
    void on_get_month_cal(WPARAM wParam, LPARAM lParam);
    void on_draw_item(WPARAM wParam, LPARAM lParam);

    Bcl_dtp_chk check_;
    Bcl_dtp_edit edit_;
    Bcl_button drop_button_;
    Bcl_udctrl updown_;
    Bcl_dtp_cal_dlg calendar_;
    int field_pos_ = 0;
};
