#pragma once
// A dialog the user may resize: its controls stand in a column that follows
// the client area, the size it opened at is the least it takes (with a
// fixed height, the only one), and F1 opens its page of the help. One
// object may be shown again: the column is emptied when its window goes.
#include "window/bcl_dlg.h"
#include "window/bcl_layout.h"

class Bcl_resizable_dlg : public Bcl_dlg {
public:
    ~Bcl_resizable_dlg() override;

    // The help context that opens the help's table of contents.
    static constexpr int help_contents = 0;

protected:
    Bcl_resizable_dlg(Bcl_wnd* owner, const Bcl_str& template_name, int help_context,
        Min_track_size::Height height = Min_track_size::free_height);

    // From on_init_dialog, once the column holds the controls: the dialog's
    // size becomes its least and the column takes the client area.
    void place_layout();
    // After the column, once placed, followed a new client size.
    virtual void on_layout_moved() {}

    Bcl_layout_vert layout_;

private:
    void on_size(WPARAM wParam, LPARAM lParam);
    void on_get_min_max_info(WPARAM wParam, LPARAM lParam);
    void on_help(WPARAM wParam, LPARAM lParam);
    void on_destroy(WPARAM wParam, LPARAM lParam);

    int help_context_;
    Min_track_size::Height height_;
    Min_track_size min_size_;
    bool placed_ = false;
};
