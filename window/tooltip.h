#pragma once
// A tooltip with one tool, the whole client area of one window. In plain
// mode it pops up by itself when the mouse rests over that window; in
// tracking mode its owner shows it at a point of its choosing. The object
// enters its window into the window map itself.
#include "window/bcl_ctrl.h"

class Tooltip : public Bcl_ctrl {
public:
    Tooltip();
    ~Tooltip() override = default;

    // False, after a message box, when the window cannot be made.
    bool create(Bcl_wnd* parent, Bcl_wnd* tool_window, bool tracking);
    // The control keeps its own copy of the text.
    void set_tip_text(const Bcl_str& text);
    // Tracking mode: the text's top-left corner at the screen point.
    void show_tip_at(int x, int y, const Bcl_str& text);
    void hide_tip();

private:
    TTTOOLINFOA tool_info(const char* text) const;

    Bcl_wnd* tool_window_ = nullptr;
    UINT tool_flags_ = 0;
};
