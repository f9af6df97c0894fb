/*
 * Holds the state of one drag. begin captures the mouse for the dialog and starts the scroll
 * timer, and track redraws the drop line on each mouse move. drop and cancel both end in finish,
 * which erases the line and releases the capture and the timer. The line is painted straight onto
 * the list's window and erased by painting over it in the window colour.
 */
#include "dialogs/list_drag.h"

void List_drag::begin(int row)
{
    dragging_ = true;
    dragged_ = row;
    drop_index_ = -1;
    dialog_.set_capture();
    timer_.start(&dialog_);
}

void List_drag::track(int target, bool accepted)
{
    if (!dragging_) {
        return;
    }
    // The old line is erased before any new one is drawn, so at most one line shows.
    if (drop_index_ != -1) {
        draw_line(drop_index_, COLOR_WINDOW);
    }
    drop_index_ = -1;
    if (accepted && target >= 0) {
        drop_index_ = target;
        draw_line(target, COLOR_HIGHLIGHT);
    }
    SetCursor(LoadCursorA(nullptr, drop_index_ >= 0 ? IDC_ARROW : IDC_NO));
}

int List_drag::drop()
{
    // Read before finish resets it to -1.
    int at = drop_index_;
    finish();
    return at;
}

void List_drag::cancel()
{
    finish();
}

void List_drag::finish()
{
    if (!dragging_) {
        return;
    }
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (drop_index_ != -1) {
        draw_line(drop_index_, COLOR_WINDOW);
    }
    drop_index_ = -1;
    dialog_.release_capture();
    timer_.stop();
    dragging_ = false;
}

POINT List_drag::mouse() const
{
    POINT p;
    GetCursorPos(&p);
    return list_.screen_to_client(p);
}

// Straight onto the list, in the highlight colour, or in the window colour
// to erase it; the list is not repainted.
void List_drag::draw_line(int row, int colour) const
{
    HWND h = list_.get_hwnd();
    HDC dc = GetDC(h);
    HPEN pen = CreatePen(PS_SOLID, 0, GetSysColor(colour));
    HGDIOBJ old = SelectObject(dc, pen);
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(h, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    // With row 3 dragged, the line for row 1 goes on its top edge and the one for row 5 two pixels
    // above its bottom.
    int y = row < dragged_ ? r.top : r.bottom - 2;
    MoveToEx(dc, r.left, y, nullptr);
    LineTo(dc, r.right, y);
    SelectObject(dc, old);
    DeleteObject(pen);
    ReleaseDC(h, dc);
}
