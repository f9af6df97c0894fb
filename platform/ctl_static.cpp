// The STATIC control: text (left, centred, right, simple), rectangles and
// frames, etched lines, icons and owner-drawn statics. Transparent to the
// mouse unless SS_NOTIFY.
#include "platform/internal/icons.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

// Draws and runs the STATIC control, keeping its font in slot 0 and its icon or image handle in
// slot 8 of the window's extra bytes. static_proc reads the style once, lets control_message
// handle the shared messages with paint, and sends the rest to dispatch. paint picks its drawing
// by the SS_TYPEMASK type: fills, frames and etched lines are drawn directly, owner-drawn statics
// go to the parent, and the other types become text drawn with DrawTextA. An icon static loads its
// icon from its window text on WM_CREATE. register_system_classes registers this and the other
// base classes.
enum Extra {
    font_slot = 0,
    icon_slot = 8
};

// The parent may return a brush from WM_CTLCOLORSTATIC and set the colours in dc; with no parent
// or a null reply, the button-face brush is used.
HBRUSH background(HWND h, HDC dc)
{
    HWND parent = GetParent(h);
    HBRUSH b = nullptr;
    if (parent) {
        b = reinterpret_cast<HBRUSH>(
            SendMessageA(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
    }
    return b ? b : GetSysColorBrush(COLOR_BTNFACE);
}

void paint(HWND h, HDC dc)
{
    DWORD style = static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE));
    DWORD type = style & SS_TYPEMASK;
    RECT rc;
    GetClientRect(h, &rc);
    bool enabled = IsWindowEnabled(h);
    switch (type) {
    // Owner-drawn, rectangle, frame and etched types return early, and the rectangle and frame
    // types never ask the parent for a background.
    case SS_OWNERDRAW:
        send_draw_item(h, dc, ODT_STATIC, enabled ? 0 : ODS_DISABLED);
        return;
    case SS_BLACKRECT:
        FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        return;
    case SS_GRAYRECT:
        FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    case SS_WHITERECT:
        FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
        return;
    case SS_BLACKFRAME:
        FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        return;
    case SS_GRAYFRAME:
        FrameRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    case SS_WHITEFRAME:
        FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
        return;
    case SS_ETCHEDHORZ: {
        // The etched line is two pixels high along the top of the client area, whatever the
        // control's height.
        RECT r{rc.left, rc.top, rc.right, rc.top + 2};
        DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP | BF_BOTTOM);
        return;
    }
    case SS_ETCHEDVERT: {
        RECT r{rc.left, rc.top, rc.left + 2, rc.bottom};
        DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT | BF_RIGHT);
        return;
    }
    case SS_ETCHEDFRAME:
        DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT);
        return;
    case SS_ICON: {
        FillRect(dc, &rc, background(h, dc));
        HICON icon = reinterpret_cast<HICON>(GetWindowLongPtrA(h, icon_slot));
        const Argb_image* img = icon ? icon_pixels(icon) : nullptr;
        if (!img) {
            return;
        }
        // Zero sizes draw the icon at its own size; a 40-pixel-wide client and a 32-pixel icon
        // give x = 4.
        if (style & SS_CENTERIMAGE) {
            DrawIconEx(
                dc, (rc.right - img->width) / 2, (rc.bottom - img->height) / 2, icon, 0, 0, 0, nullptr, DI_NORMAL);
        } else if (style & SS_REALSIZECONTROL) {
            // SS_REALSIZECONTROL stretches the icon over the whole client area.
            DrawIconEx(dc, 0, 0, icon, rc.right, rc.bottom, 0, nullptr, DI_NORMAL);
        } else {
            DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
        }
        return;
    }
    // A bitmap static only fills its background; no image is drawn.
    case SS_BITMAP:
        FillRect(dc, &rc, background(h, dc));
        return;
    default:
        break;
    }
    HBRUSH bg = background(h, dc);
    FillRect(dc, &rc, bg);
    RECT r = rc;
    if (style & SS_SUNKEN) {
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    // Tabs are always expanded, and the default branch makes SS_LEFT and any other text type wrap
    // at words.
    UINT fmt = DT_EXPANDTABS;
    switch (type) {
    case SS_CENTER:
        fmt |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        fmt |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
        fmt |= DT_SINGLELINE;
        break;
    case SS_LEFTNOWORDWRAP:
        break;
    default:
        fmt |= DT_WORDBREAK;
        break;
    }
    if (style & SS_NOPREFIX) {
        fmt |= DT_NOPREFIX;
    }
    if (style & SS_EDITCONTROL) {
        fmt |= DT_EDITCONTROL;  // a word too long for a line is broken, not cut off
    }
    // SS_CENTERIMAGE and SS_ENDELLIPSIS both turn word wrapping off and force a single line, so
    // either overrides the alignment type's wrapping.
    if (style & SS_CENTERIMAGE) {
        fmt = (fmt & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    }
    if (style & SS_ENDELLIPSIS) {
        fmt = (fmt & ~DT_WORDBREAK) | DT_SINGLELINE | DT_END_ELLIPSIS;
    }
    HGDIOBJ old = SelectObject(dc, control_font(h, font_slot));
    SetBkMode(dc, TRANSPARENT);
    // The text colour is set only when disabled; otherwise it is whatever the dc holds after
    // WM_CTLCOLORSTATIC.
    if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    // Text beyond the buffer is not drawn: GetWindowTextA fills at most 4095 characters and a
    // terminator.
    char buf[4096];
    int n = GetWindowTextA(h, buf, sizeof buf);
    DrawTextA(dc, buf, n, &r, fmt);
    SelectObject(dc, old);
}

// Keeps the icon and, unless told to keep its own size, takes the icon's.
void set_icon(HWND h, HICON icon)
{
    SetWindowLongPtrA(h, icon_slot, reinterpret_cast<LONG_PTR>(icon));
    DWORD style = static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE));
    const Argb_image* img = icon_pixels(icon);
    // The control takes the icon's size only when the icon's pixels are known and neither
    // SS_CENTERIMAGE nor SS_REALSIZECONTROL is set.
    if (img && !(style & (SS_CENTERIMAGE | SS_REALSIZECONTROL))) {
        SetWindowPos(h, nullptr, 0, 0, img->width, img->height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Without SS_NOTIFY the control lets the mouse through to what lies below.
LRESULT on_nc_hit_test(HWND h, DWORD style, WPARAM wp, LPARAM lp)
{
    return (style & SS_NOTIFY) ? DefWindowProcA(h, WM_NCHITTEST, wp, lp) : HTTRANSPARENT;
}

// An icon control's text names its icon.
LRESULT on_create(HWND h, DWORD style, const CREATESTRUCTA& cs)
{
    // Non-icon statics and icon statics with no name or an empty name load nothing.
    if ((style & SS_TYPEMASK) != SS_ICON || !cs.lpszName || !*cs.lpszName) {
        return 0;
    }
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(h, GWL_HINSTANCE));
    HICON icon = LoadIconA(instance, cs.lpszName);
    // A name not found in the window's own instance is tried once more with a null instance; with
    // no instance there is no second try.
    if (!icon && instance) {
        icon = LoadIconA(nullptr, cs.lpszName);
    }
    if (icon) {
        set_icon(h, icon);
    }
    return 0;
}

// The icon or image before.
LRESULT set_image(HWND h, DWORD style, HICON icon)
{
    LONG_PTR old = GetWindowLongPtrA(h, icon_slot);
    // Only an icon static with a known icon is resized; any other handle, STM_SETIMAGE bitmaps
    // included, is stored unchanged in the same slot.
    if ((style & SS_TYPEMASK) == SS_ICON && icon_pixels(icon)) {
        set_icon(h, icon);
    } else {
        SetWindowLongPtrA(h, icon_slot, reinterpret_cast<LONG_PTR>(icon));
    }
    InvalidateRect(h, nullptr, TRUE);
    return old;
}

// With SS_NOTIFY a click and a double click are told to the parent.
LRESULT notify_if_asked(HWND h, DWORD style, WORD code)
{
    if (style & SS_NOTIFY) {
        notify_parent(h, code);
    }
    return 0;
}

LRESULT dispatch(HWND h, DWORD style, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_NCHITTEST:
        return on_nc_hit_test(h, style, wp, lp);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_CREATE:
        return on_create(h, style, *reinterpret_cast<const CREATESTRUCTA*>(lp));
    case STM_SETICON:
        // STM_SETICON carries the handle in wp, STM_SETIMAGE in lp.
        return set_image(h, style, reinterpret_cast<HICON>(static_cast<LONG_PTR>(wp)));
    case STM_SETIMAGE:
        return set_image(h, style, reinterpret_cast<HICON>(lp));
    case STM_GETICON:
    case STM_GETIMAGE:
        // Both queries return the same slot, so the icon and the image are one value.
        return GetWindowLongPtrA(h, icon_slot);
    case WM_LBUTTONDOWN:
        return notify_if_asked(h, style, STN_CLICKED);
    case WM_LBUTTONDBLCLK:
        return notify_if_asked(h, style, STN_DBLCLK);
    default:
        return DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace

LRESULT CALLBACK static_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // The style is read before any handling, so every branch below sees the same style.
    DWORD style = static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE));
    if (LRESULT r = 0; control_message(h, msg, wp, lp, paint, font_slot, r)) {
        // STN_ENABLE or STN_DISABLE follows only after the shared handler has taken WM_ENABLE.
        if (msg == WM_ENABLE && (style & SS_NOTIFY)) {
            notify_parent(h, wp ? STN_ENABLE : STN_DISABLE);
        }
        return r;
    }
    return dispatch(h, style, msg, wp, lp);
}

void register_system_classes()
{
    // Registration runs only on the first call; later calls return at once.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    register_system_class(
        "Button", button_proc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC, 24, nullptr, IDC_ARROW);
    register_system_class("Static", static_proc, CS_DBLCLKS | CS_PARENTDC, 24, nullptr, IDC_ARROW);
    register_system_class("Edit", edit_proc, CS_DBLCLKS | CS_PARENTDC, 16, nullptr, IDC_IBEAM);
    register_system_class("ComboBox", combo_proc, CS_DBLCLKS | CS_PARENTDC, 16, nullptr, IDC_ARROW);
    register_system_class("ComboLBox", combo_list_proc, CS_DBLCLKS, 8, nullptr, IDC_ARROW);
    register_system_class(
        "ScrollBar", scrollbar_proc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_PARENTDC, 0, nullptr, IDC_ARROW);
    // The common controls are registered after the base classes.
    register_common_controls();
}

}  // namespace w32i
