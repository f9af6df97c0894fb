#pragma once
// A single-line edit field of a dialog that takes decimal digits only and
// never lets the typed number exceed a maximum. In append mode the number
// grows at its end and deleting leaves "0"; in insert mode a digit may go
// anywhere and the number it makes is checked. The dialog reads the number
// from the text itself. A paste is held to the same rules as typing.
#include <map>

#include "window/bcl_ctrl.h"

class Edit_num : public Bcl_edit {
public:
    Edit_num() = default;
    // Puts the control's own procedure back and leaves the registry.
    ~Edit_num() override;

    // Binds the dialog's control and takes over its window procedure.
    void attach(Bcl_wnd* dialog, int control_id);
    void set_limits(int maximum, bool append_mode);
    bool is_append_mode() const { return append_mode_; }

    static LRESULT CALLBACK subclass_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Window handle to object, for every attached numeric field. Never
    // destroyed, so that fields with static storage may still leave it.
    static std::map<HWND, Edit_num*>& registry;

private:
    LRESULT append_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT insert_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT paste(HWND hwnd);
    LRESULT pass_on(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const;

    int maximum_ = 10;
    bool append_mode_ = true;
    WNDPROC control_proc_ = nullptr;
};
