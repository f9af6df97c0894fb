#pragma once
// The drop-down calendar of a date-time picker: a small pop-up window
// holding a month calendar, made anew each time it opens. Every day chosen
// in it goes into the picker at once; Enter, a click on a day or a click
// elsewhere closes it, and Esc puts back the day the picker had.
#include "foundation/bcl_date.h"
#include "window/bcl_ctrl.h"
#include "window/bcl_monthcal.h"

class Bcl_dtpicker;
class Bcl_dtp_cal_dlg;

// The month calendar inside the pop-up: Enter and Esc become notifications
// to the pop-up, since no dialog sees the keys of the pop-up.
class Bcl_dtp_monthcal : public Bcl_monthcal {
public:
    static constexpr int control_id = 104;

    explicit Bcl_dtp_monthcal(Bcl_dtp_cal_dlg* owner);
    ~Bcl_dtp_monthcal() override;
    bool create(Bcl_wnd* popup);

    WNDPROC get_previous_proc() const { return previous_proc_; }
    static LRESULT unhandled(WNDPROC previous, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return CallWindowProcA(previous, hwnd, message, wParam, lParam);
    }

private:
    void on_key_down(WPARAM wParam, LPARAM lParam);
    void on_destroy(WPARAM wParam, LPARAM lParam);
    void leave();

    WNDPROC previous_proc_ = nullptr;
    Bcl_dtp_cal_dlg* owner_;
};

class Bcl_dtp_cal_dlg : public Bcl_ctrl {
public:
    explicit Bcl_dtp_cal_dlg(Bcl_dtpicker* picker);
    ~Bcl_dtp_cal_dlg() override;
    void close(WPARAM wParam, LPARAM lParam) override;

    // Opens the pop-up at a screen point, showing the picker's day and range.
    bool open(int x, int y, bool right_align);
    bool is_open() const { return hwnd_ != nullptr; }

    WNDPROC get_previous_proc() const { return previous_proc_; }
    static LRESULT unhandled(WNDPROC previous, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return CallWindowProcA(previous, hwnd, message, wParam, lParam);
    }

private:
    void on_activate(WPARAM wParam, LPARAM lParam);
    void on_set_focus(WPARAM wParam, LPARAM lParam);
    void on_notify(WPARAM wParam, LPARAM lParam);
    void on_destroy(WPARAM wParam, LPARAM lParam);
    void on_command(WPARAM wParam, LPARAM lParam);
    void hand_over_selection();
    void leave();

    WNDPROC previous_proc_ = nullptr;
    Bcl_dtp_monthcal calendar_;
    Bcl_dtpicker* picker_;
    Bcl_date opening_date_;
    bool closing_ = false;
};
