#pragma once
// The check box of a date-time picker that may hold no value: an
// owner-drawn button the picker draws, whose procedure it replaces so that
// the arrow keys move to the fields and Alt+Down opens the calendar.
#include "window/bcl_ctrl.h"

class Bcl_dtpicker;

class Bcl_dtp_chk : public Bcl_button {
public:
    static constexpr int control_id = 100;

    explicit Bcl_dtp_chk(Bcl_dtpicker* picker);
    ~Bcl_dtp_chk() override;

    bool create(int size);
    bool is_checked() const { return checked_; }
    // The flag alone; redraws the box when it exists.
    void set_checked(bool checked);
    // The box as the picker draws it on WM_DRAWITEM.
    static void draw(const DRAWITEMSTRUCT& item, bool checked);

    WNDPROC get_previous_proc() const { return previous_proc_; }
    static LRESULT unhandled(WNDPROC previous, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void on_sys_key_down(WPARAM wParam, LPARAM lParam);
    void on_key_down(WPARAM wParam, LPARAM lParam);
    void pass_on(UINT message, WPARAM wParam, LPARAM lParam);

    WNDPROC previous_proc_ = nullptr;
    Bcl_dtpicker* picker_;
    bool checked_ = true;
};
