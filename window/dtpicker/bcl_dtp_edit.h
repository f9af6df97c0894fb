#pragma once
// The edit part of the date-time picker: it holds the picker's value (a
// date and a time of day, each with a range), turns the format into field
// groups and shows them as the text of an edit control whose procedure it
// replaces: the mouse chooses a field, the arrow keys move between fields
// and spin them, digits are typed into the current field, and nothing else
// reaches the text.
#include <memory>
#include <string>
#include <vector>

#include "foundation/bcl_date.h"
#include "foundation/bcl_time.h"
#include "window/bcl_ctrl.h"
#include "window/dtpicker/bcl_dtp_analyze_list.h"

class Bcl_dtpicker;

class Bcl_dtp_edit : public Bcl_edit {
public:
    static constexpr int control_id = 101;

    explicit Bcl_dtp_edit(Bcl_dtpicker* picker);
    ~Bcl_dtp_edit() override;

    // The window: a child of the picker, without the input method, its
    // procedure replaced.
    bool create(int x, int y, int width, int height);

    // Builds the field groups from a format string, then redraws.
    void set_format(const Bcl_str& format);
    void redraw();
    // Selects the current field's editable part.
    void select_field();
    // Takes the digits typed into the current field.
    void commit_digits();
    // Redraws and tells the picker's parent of the change.
    void notify_change();
    int get_field_count() const { return static_cast<int>(groups_.size()); }
    Bcl_dtp_analyze_list* get_group(int index);
    // The text of all groups, the one at `active` (-1: none) drawn as the
    // current field.
    Bcl_str get_display_text(int active) const;

    Bcl_date get_date() const;
    void set_date(const Bcl_date& date);
    Bcl_time get_time() const;
    void set_time(const Bcl_time& time);
    Bcl_date get_min_date() const { return min_date_; }
    Bcl_date get_max_date() const { return max_date_; }
    Bcl_time get_min_time() const { return min_time_; }
    Bcl_time get_max_time() const { return max_time_; }
    void set_min_date(const Bcl_date& date);
    void set_max_date(const Bcl_date& date) { max_date_ = date; }
    void set_max_time(const Bcl_time& time) { max_time_ = time; }

    // What the field analyzers read and write.
    int get_year() const { return year_; }
    int get_month() const { return month_; }
    int get_day() const { return day_; }
    int get_hour() const { return hour_; }
    int get_minute() const { return minute_; }
    int get_second() const { return second_; }
    void set_ymd(int year, int month, int day);
    void set_hms(int hour, int minute, int second);
    std::string& digits() { return digits_; }
    const std::string& digits() const { return digits_; }

    WNDPROC get_previous_proc() const { return previous_proc_; }
    static LRESULT unhandled(WNDPROC previous, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return CallWindowProcA(previous, hwnd, message, wParam, lParam);
    }

private:
    void on_arrow_cursor(WPARAM wParam, LPARAM lParam);
    void on_lbutton_down(WPARAM wParam, LPARAM lParam);
    void on_sys_key_down(WPARAM wParam, LPARAM lParam);
    void on_key_down(WPARAM wParam, LPARAM lParam);
    void on_char(WPARAM wParam, LPARAM lParam);
    void on_set_focus(WPARAM wParam, LPARAM lParam);
    void on_kill_focus(WPARAM wParam, LPARAM lParam);
    void on_set_sel(WPARAM wParam, LPARAM lParam);
    // The edit control's own handling, as the handler's result.
    void pass_on(UINT message, WPARAM wParam, LPARAM lParam);
    // The picker's current field, -1 on the check box or without a picker.
    int current_field() const;
    Bcl_dtp_analyze_list* current_group();
    void redraw_and_select();

    WNDPROC previous_proc_ = nullptr;
    Bcl_dtpicker* picker_;
    bool focused_ = false;
    int year_;
    int month_;
    int day_;
    int hour_;
    int minute_;
    int second_;
    Bcl_date min_date_;
    Bcl_date max_date_;
    Bcl_time min_time_;
    Bcl_time max_time_;
    std::string digits_;
    std::vector<std::unique_ptr<Bcl_dtp_analyze_list>> groups_;
};
