#pragma once
// A window that shows an off-screen canvas and reports every mouse message
// to its parent as a WM_NOTIFY carrying a Picbox_mouse_info. Its class has
// no double clicks: a double click arrives as down, up, down, up. The
// object may be deleted through either base.
#include "window/bcl_canvas.h"
#include "window/bcl_ctrl.h"

// A notification header (the picture box; its id member holds the mouse
// keys, MK_ flags; the mouse message's number as the code) and the point in
// client coordinates, sign-extended.
struct Picbox_mouse_info {
    NMHDR hdr;
    int x;
    int y;
};

class Bcl_picbox : public Bcl_ctrl, public Bcl_canvas {
public:
    Bcl_picbox();
    ~Bcl_picbox() override;

    bool register_class(HINSTANCE instance);
    // Binds to the dialog's item with a screen-sized canvas; from now on the
    // window's messages reach this object.
    bool attach(Bcl_wnd* dialog, int control_id);
    LRESULT notify_parent(WPARAM wParam, LPARAM lParam, UINT message);

private:
    template <UINT message> void on_mouse(WPARAM wParam, LPARAM lParam) { notify_parent(wParam, lParam, message); }
    void on_paint(WPARAM wParam, LPARAM lParam);
};
