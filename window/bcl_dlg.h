#pragma once
// The base of every dialog: a window object whose window comes from a
// dialog template of the resources and whose messages reach the same
// message map through the class library's dialog procedure. Dialogs run
// modally, built on their caller's stack.
#include <cstdint>

#include "window/bcl_wnd.h"

class Bcl_dlg : public Bcl_wnd {
public:
    Bcl_dlg(Bcl_wnd* owner, const Bcl_str& template_name);
    ~Bcl_dlg() override;

    // Ends the dialog with 0 (WM_CLOSE: the close box, Alt+F4).
    void close(WPARAM wParam, LPARAM lParam) override;
    // WM_INITDIALOG: attach and fill the controls, lay out, centre.
    virtual void on_init_dialog(WPARAM wParam, LPARAM lParam);
    // Whether the dialog has put the focus on a control itself.
    virtual bool focus_set();

    // Runs the dialog and returns the code given to end: 0 at once when it
    // is already running; -1 when it cannot be made, after a message box
    // naming the missing template.
    int do_modal();
    void end(int code);
    // Over the owner, kept inside the screen's work area.
    void center();
    // The message being handled gets the dialog manager's default
    // processing after all (its handler returns FALSE).
    void set_unhandled() { return_flag_ = 0; }
    // What the dialog procedure returns for the message being handled, in
    // place of TRUE: the messages answered by the procedure's own value
    // (the brush of a WM_CTLCOLOR message) are answered this way.
    void set_proc_result(INT_PTR value)
    {
        proc_result_ = value;
        has_proc_result_ = true;
    }

    static INT_PTR CALLBACK dialog_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    Bcl_wnd* owner_;
    Bcl_str template_name_;
    std::uint8_t return_flag_ = 1;
    INT_PTR proc_result_ = 0;
    bool has_proc_result_ = false;
};

// The least size of a resizable dialog: the size of its window when it was
// initialised. Kept in WM_INITDIALOG and answered to WM_GETMINMAXINFO.
class Min_track_size {
public:
    enum Height {
        free_height,
        fixed_height
    };

    // The dialog's window size now becomes the least.
    void keep(const Bcl_wnd& dialog);
    // Fills the MINMAXINFO that lParam points to: no smaller than kept; with
    // fixed_height, once a size is kept, no taller either.
    void apply(LPARAM lParam, Height height = free_height) const;

private:
    int width_ = 0;
    int height_ = 0;
};
