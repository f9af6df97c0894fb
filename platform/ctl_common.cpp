// What the built-in controls do alike: their notifications, owner drawing,
// painting, text, enabling and font.
#include "platform/internal/user.h"

namespace w32i {

// Sends WM_COMMAND with the control's ID in the low word of wParam and the notification code in
// the high word. A control without a parent notifies no one.
void notify_parent(HWND control, WORD code)
{
    if (HWND parent = GetParent(control)) {
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
    }
}

// The parent is always asked to draw the whole control: the action is ODA_DRAWENTIRE and the item
// rectangle is the full client area. Only the caller's type and state vary.
void send_draw_item(HWND control, HDC dc, UINT control_type, UINT item_state)
{
    DRAWITEMSTRUCT di{};
    di.CtlType = control_type;
    di.CtlID = GetDlgCtrlID(control);
    di.itemAction = ODA_DRAWENTIRE;
    di.itemState = item_state;
    di.hwndItem = control;
    di.hDC = dc;
    GetClientRect(control, &di.rcItem);
    if (HWND parent = GetParent(control)) {
        SendMessageA(parent, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
    }
}

// Sets window-text ink and the `colour` background first, so the parent's WM_CTLCOLOR* handler can
// override both. A null reply, or no parent, falls back to the system brush for `colour`.
HBRUSH parent_brush(HWND control, HDC dc, UINT msg, int colour)
{
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(colour));
    HBRUSH b = nullptr;
    if (HWND parent = GetParent(control)) {
        b = reinterpret_cast<HBRUSH>(
            SendMessageA(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    }
    return b ? b : GetSysColorBrush(colour);
}

// Returns false for any message it does not handle, so the caller passes it on. When it returns
// true, `result` holds the reply. The font handle lives in the window's extra bytes at
// `font_slot`.
bool control_message(HWND h, UINT msg, WPARAM wp, LPARAM lp, void (*paint)(HWND, HDC), int font_slot, LRESULT& result)
{
    switch (msg) {
    case WM_ERASEBKGND:
        result = 1;
        return true;  // paint fills the background itself
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        if (dc) {
            paint(h, dc);
        }
        EndPaint(h, &ps);
        result = 0;
        return true;
    }
    case WM_PRINTCLIENT:
        // WM_PRINTCLIENT brings the target DC in wParam. Nothing is validated, because BeginPaint
        // is not involved.
        paint(h, reinterpret_cast<HDC>(wp));
        result = 0;
        return true;
    case WM_SETTEXT:
    case WM_ENABLE:
        // The default procedure stores the new text or enable state first; the full redraw then
        // shows it.
        result = DefWindowProcA(h, msg, wp, lp);
        InvalidateRect(h, nullptr, TRUE);
        return true;
    case WM_SETFONT:
        SetWindowLongPtrA(h, font_slot, static_cast<LONG_PTR>(wp));
        // The low word of lParam is the redraw flag.
        if (LOWORD(lp)) {
            InvalidateRect(h, nullptr, TRUE);
        }
        result = 0;
        return true;
    case WM_GETFONT:
        result = GetWindowLongPtrA(h, font_slot);
        return true;
    default:
        return false;
    }
}

HFONT control_font(HWND h, int font_slot)
{
    HFONT f = reinterpret_cast<HFONT>(GetWindowLongPtrA(h, font_slot));
    return f ? f : gui_font();
}

// Selects the control's font into a screen DC and restores the old object before releasing it, so
// the DC goes back unchanged.
int control_font_height(HWND h, int font_slot)
{
    HDC dc = GetDC(h);
    HGDIOBJ old = SelectObject(dc, control_font(h, font_slot));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    return tm.tmHeight;
}

}  // namespace w32i
