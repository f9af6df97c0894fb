/*
 * Keeps one SCROLLINFO whose range, page and position the setters change, and hands the changed
 * fields to the owner's bar through push. The position is always clamped so that it never passes
 * the last page. init must come first: until it binds an owner, the setters only change the stored
 * values. For a bar of kind SB_CTL, set_page and set_range also show or hide the control through
 * show_control. scroll turns a scroll-bar code into a new position and returns it.
 */
#include "window/bcl_scrollinfo.h"

#include "window/bcl_wnd.h"

Bcl_scrollinfo::Bcl_scrollinfo() : info_{}
{
    // SetScrollInfo and GetScrollInfo read cbSize to know the structure's size, so it is set once
    // here and kept.
    info_.cbSize = sizeof info_;
}

void Bcl_scrollinfo::init(Bcl_wnd* owner, int positions, int line_step, int bar_kind)
{
    owner_ = owner;
    bar_kind_ = bar_kind;
    info_.nMin = 0;
    // nMax is the last index: 100 positions give the range 0 to 99.
    info_.nMax = positions - 1;
    info_.nPage = 0;
    info_.nPos = 0;
    line_step_ = line_step;
    push(SIF_RANGE | SIF_POS);
}

// The last position shows the last page; when the page covers everything
// the only position is 0.
int Bcl_scrollinfo::clamp(int pos) const
{
    int page = get_page();
    // With nMax 99 and page 10, last is 90, so pos 95 becomes 90. With nMax 5 and page 10, last is
    // -4, and any pos above it becomes 0.
    int last = info_.nMax - page + 1;
    if (pos < 0) {
        pos = 0;
    }
    if (pos > last) {
        pos = info_.nMax < page ? 0 : last;
    }
    return pos;
}

void Bcl_scrollinfo::set_page(int page)
{
    info_.nPage = static_cast<UINT>(page);
    // The same rule as clamp: with nMax 99, a new page of 20 and nPos 90, 90+19 passes 99, so nPos
    // becomes 80.
    if (info_.nPos + page - 1 > info_.nMax) {
        info_.nPos = info_.nMax < page ? 0 : info_.nMax - page + 1;
    }
    if (!owner_) {
        return;
    }
    push(SIF_RANGE | SIF_PAGE | SIF_POS);
    show_control();
}

void Bcl_scrollinfo::set_range(int positions)
{
    info_.nMin = 0;
    info_.nMax = positions - 1;
    int page = get_page();
    if (info_.nPos + page - 1 > info_.nMax) {
        // positions - page equals nMax - page + 1, the last valid position.
        info_.nPos = info_.nMax < page ? 0 : positions - page;
    }
    if (!owner_) {
        return;
    }
    push(SIF_RANGE | SIF_POS);
    show_control();
}

int Bcl_scrollinfo::scroll(int code)
{
    int page = get_page();
    // When the page covers all nMax+1 positions there is nowhere to scroll, and the position stays
    // as it is.
    if (page > info_.nMax) {
        return info_.nPos;
    }
    int pos = info_.nPos;
    switch (code) {
    case SB_LINEUP:
        pos -= line_step_;
        break;
    case SB_LINEDOWN:
        pos += line_step_;
        break;
    case SB_PAGEUP:
        pos -= page;
        break;
    case SB_PAGEDOWN:
        pos += page;
        break;
    case SB_THUMBTRACK: {
        SCROLLINFO track{};
        track.cbSize = sizeof track;
        track.fMask = SIF_TRACKPOS;
        // During a drag the bar's stored position does not follow the thumb, so the live track
        // position is read from the bar itself.
        if (owner_ && GetScrollInfo(owner_->get_hwnd(), bar_kind_, &track)) {
            pos = track.nTrackPos;
        }
        break;
    }
    default:  // the panes follow the thumb while it moves, not when it is let go
        break;
    }
    // Line and page steps may overshoot, for example SB_PAGEDOWN from 85 with page 10 and nMax 99;
    // clamp brings 95 back to 90.
    info_.nPos = clamp(pos);
    if (owner_) {
        push(SIF_POS);
    }
    return info_.nPos;
}

void Bcl_scrollinfo::set_pos(int pos)
{
    info_.nPos = clamp(pos);
    if (owner_) {
        push(SIF_POS);
    }
}

void Bcl_scrollinfo::push(UINT mask)
{
    if (!owner_) {
        return;
    }
    info_.fMask = mask;
    // TRUE asks the bar to redraw at once.
    SetScrollInfo(owner_->get_hwnd(), bar_kind_, &info_, TRUE);
}

void Bcl_scrollinfo::show_control()
{
    // Window bars (SB_HORZ, SB_VERT) are left alone; for SB_CTL the owner is the control itself,
    // which is hidden or shown here.
    if (bar_kind_ != SB_CTL) {
        return;
    }
    if (get_page() > info_.nMax) {
        owner_->hide();
    } else {
        owner_->show();
    }
}
