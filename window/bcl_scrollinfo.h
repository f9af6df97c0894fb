#pragma once
// The scroll-position model: a number of positions, a page, a position and a
// line step, kept so that the position never passes the last page, and
// pushed to a window's scroll bar (or a scroll-bar control) on every change.
#include "platform/w32.h"

class Bcl_wnd;

class Bcl_scrollinfo {
public:
    Bcl_scrollinfo();

    // Binds the model to a window's bar (SB_HORZ, SB_VERT) or to a
    // scroll-bar control (SB_CTL); page and position start at 0.
    void init(Bcl_wnd* owner, int positions, int line_step, int bar_kind);
    void set_page(int page);
    void set_range(int positions);
    // A WM_HSCROLL / WM_VSCROLL code (the low word of wParam); returns the
    // new position.
    int scroll(int code);
    void set_pos(int pos);
    int get_pos() const { return info_.nPos; }

    int get_page() const { return static_cast<int>(info_.nPage); }
    int get_max() const { return info_.nMax; }

private:
    int clamp(int pos) const;
    void push(UINT mask);
    // A scroll-bar control is hidden while everything fits.
    void show_control();

    Bcl_wnd* owner_ = nullptr;
    SCROLLINFO info_;
    int line_step_ = 1;
    int bar_kind_ = SB_VERT;
};
