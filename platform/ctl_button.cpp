// The BUTTON control: push and default push buttons, check boxes (two and
// three states), radio buttons, group boxes and owner-drawn buttons. Every
// input and state message goes through this procedure, so the program can
// subclass it. BM_SETCHECK and BM_SETSTATE notify nobody.
#include <algorithm>

#include "platform/internal/dialog.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

// Offsets into the window's extra bytes. The font lives at 0 and a state word at 8. The state word
// holds the check value in its low two bits and the BST_PUSHED and BST_FOCUS flags above them.
enum Extra {
    font_slot = 0,
    state_slot = 8
};
constexpr LONG_PTR pushed_bit = BST_PUSHED;
constexpr LONG_PTR focus_bit = BST_FOCUS;
// Covers BST_UNCHECKED (0), BST_CHECKED (1) and BST_INDETERMINATE (2) in the low two bits of the
// state word.
constexpr LONG_PTR check_mask = 3;

DWORD type_of(HWND h)
{
    return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE)) & BS_TYPEMASK;
}

LONG_PTR state(HWND h)
{
    return GetWindowLongPtrA(h, state_slot);
}

// Writes and invalidates only when the word really changes, so a repeated key-down or mouse move
// does not repaint. The erase flag is FALSE because paint fills its own background.
void set_state(HWND h, LONG_PTR s)
{
    if (s != state(h)) {
        SetWindowLongPtrA(h, state_slot, s);
        InvalidateRect(h, nullptr, FALSE);
    }
}

bool checkable(DWORD t)
{
    // Only these six kinds keep a check value; BM_GETCHECK and BM_SETCHECK ignore all the others.
    return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_RADIOBUTTON || t == BS_3STATE || t == BS_AUTO3STATE
        || t == BS_AUTORADIOBUTTON;
}

bool is_radio(DWORD t)
{
    return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}

// Unchecks the other automatic radio buttons of the group (the siblings
// between WS_GROUP marks).
void uncheck_group(HWND h)
{
    Window* w = win(h);
    if (!w || !w->parent) {
        return;
    }
    // Walks back from this button to the nearest sibling with WS_GROUP, or to the first child,
    // then forward up to the next WS_GROUP. Example: with siblings A(WS_GROUP), B, C, D(WS_GROUP),
    // clicking C gathers A, B and C.
    auto& sib = w->parent->children;
    auto it = std::find(sib.begin(), sib.end(), w);
    auto first = it;
    while (first != sib.begin() && !((*first)->style & WS_GROUP)) {
        --first;
    }
    // Handles are gathered before any message is sent, and each one is checked again with win(),
    // because the procedures run by those sends may change the sibling list.
    std::vector<HWND> group;
    for (auto j = first; j != sib.end(); ++j) {
        if (j != first && ((*j)->style & WS_GROUP)) {
            break;
        }
        group.push_back((*j)->hwnd);
    }
    for (HWND g : group) {
        // The class-name test is made on the lowered name, so "Button" and "BUTTON" both match.
        // Only automatic radio buttons are unchecked; plain radio buttons are left to the parent.
        if (g != h && win(g) && lower(win(g)->cls->name) == "button" && type_of(g) == BS_AUTORADIOBUTTON) {
            SendMessageA(g, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

void click(HWND h)
{
    DWORD t = type_of(h);
    LONG_PTR s = state(h);
    // The automatic kinds change their check through BM_SETCHECK sent to themselves, so a subclass
    // sees the change. BS_CHECKBOX and BS_RADIOBUTTON only notify, and the parent sets the check.
    switch (t) {
    case BS_AUTOCHECKBOX:
        SendMessageA(h, BM_SETCHECK, (s & check_mask) ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        // Cycles 0 to 1 to 2 and back to 0, that is unchecked, checked, indeterminate.
        SendMessageA(h, BM_SETCHECK, ((s & check_mask) + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
        uncheck_group(h);
        break;
    }
    // The BM_SETCHECK handlers run above may have destroyed the window, so the parent is told only
    // if the window still exists.
    if (IsWindow(h)) {
        notify_parent(h, BN_CLICKED);
    }
}

HBRUSH background(HWND h, HDC dc, DWORD t)
{
    HWND parent = GetParent(h);
    // Push and owner-drawn buttons ask for WM_CTLCOLORBTN, the rest for WM_CTLCOLORSTATIC. The
    // parent's answer may also set the DC's text colour, which draw_text keeps when parent_colour
    // is set.
    UINT msg = (t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_OWNERDRAW) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
    HBRUSH b = nullptr;
    if (parent) {
        b = reinterpret_cast<HBRUSH>(
            SendMessageA(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
    } else {
        b = reinterpret_cast<HBRUSH>(DefWindowProcA(h, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
    }
    // A null brush from the parent falls back to the button face colour.
    return b ? b : GetSysColorBrush(COLOR_BTNFACE);
}

UINT text_format(DWORD style, UINT default_h)
{
    UINT f = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so neither bit means "use default_h". Example:
    // BS_RIGHT on a single line gives DT_SINGLELINE|DT_RIGHT|DT_VCENTER.
    switch (style & BS_CENTER) {
    case BS_LEFT:
        f |= DT_LEFT;
        break;
    case BS_RIGHT:
        f |= DT_RIGHT;
        break;
    case BS_CENTER:
        f |= DT_CENTER;
        break;
    default:
        f |= default_h;
    }
    // DrawText honours DT_VCENTER and DT_BOTTOM only with DT_SINGLELINE, so multiline text stays
    // at the top.
    if (!(style & BS_MULTILINE)) {
        switch (style & BS_VCENTER) {
        case BS_TOP:
            f |= DT_TOP;
            break;
        case BS_BOTTOM:
            f |= DT_BOTTOM;
            break;
        default:
            f |= DT_VCENTER;
        }
    }
    return f;
}

// Push buttons draw in the button text colour; check boxes, radio buttons
// and group boxes in the colour the parent chose answering WM_CTLCOLORSTATIC.
void draw_text(HWND h, HDC dc, RECT r, UINT fmt, bool enabled, bool parent_colour = false)
{
    char buf[1024];
    // GetWindowTextA copies at most 1023 characters, and longer captions are cut there.
    int n = GetWindowTextA(h, buf, sizeof buf);
    SetBkMode(dc, TRANSPARENT);
    if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    } else if (!parent_colour) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    }
    DrawTextA(dc, buf, n, &r, fmt);
}

RECT text_bounds(HWND h, HDC dc, RECT area, UINT fmt)
{
    char buf[1024];
    int n = GetWindowTextA(h, buf, sizeof buf);
    RECT calc = area;
    // DT_CALCRECT measures from the left and top, so the alignment bits are stripped and the
    // rectangle is placed by hand below. Example: in a 100-pixel area, 40-pixel text under
    // DT_CENTER starts at left+30 and ends at left+70.
    DrawTextA(dc, buf, n, &calc, (fmt & ~(DT_VCENTER | DT_BOTTOM | DT_CENTER | DT_RIGHT)) | DT_CALCRECT);
    int w = calc.right - calc.left, hgt = calc.bottom - calc.top;
    RECT r = area;
    if (fmt & DT_CENTER) {
        r.left = area.left + (area.right - area.left - w) / 2;
    } else if (fmt & DT_RIGHT) {
        r.left = area.right - w;
    }
    r.right = r.left + w;
    if (fmt & DT_VCENTER) {
        r.top = area.top + (area.bottom - area.top - hgt) / 2;
    } else if (fmt & DT_BOTTOM) {
        r.top = area.bottom - hgt;
    }
    r.bottom = r.top + hgt;
    return r;
}

void paint_push(HWND h, HDC dc, RECT rc, DWORD style, LONG_PTR s, bool enabled)
{
    bool pushed = s & pushed_bit;
    bool def = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    RECT r = rc;
    // A default button gets a one-pixel window-frame border, and the rest is drawn one pixel
    // inside it.
    if (def) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if (pushed) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        RECT e = r;
        DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
    }
    RECT t{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    // Pushed text moves one pixel right and down, so the caption appears to sink.
    if (pushed) {
        t = rect_offset(t, 1, 1);
    }
    draw_text(h, dc, t, text_format(style, DT_CENTER), enabled);
    if (s & focus_bit) {
        // The focus rectangle is inset from the full client area, not from the shrunken
        // default-button rectangle.
        RECT f{rc.left + 4, rc.top + 4, rc.right - 4, rc.bottom - 4};
        DrawFocusRect(dc, &f);
    }
}

void paint_check(HWND h, HDC dc, RECT rc, DWORD style, LONG_PTR s, bool enabled)
{
    DWORD t = style & BS_TYPEMASK;
    const int box = 13;
    bool left_text = style & BS_LEFTTEXT;
    // The 13-pixel box is centred vertically. Example: in a client area 100 wide and 20 high,
    // top=(20-13)/2=3, giving the box 0,3,13,16 and text from x=17; BS_LEFTTEXT puts the box at
    // 87..100 and ends the text at x=83.
    int top = rc.top + (rc.bottom - rc.top - box) / 2;
    RECT b{left_text ? rc.right - box : rc.left, top, (left_text ? rc.right - box : rc.left) + box, top + box};
    bool pushed = s & pushed_bit;
    int check = static_cast<int>(s & check_mask);
    if (is_radio(t)) {
        // A pushed or disabled radio circle is filled with the button face rather than the window
        // colour.
        HBRUSH fill = GetSysColorBrush(pushed || !enabled ? COLOR_BTNFACE : COLOR_WINDOW);
        HPEN pen = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_BTNSHADOW));
        HGDIOBJ op = SelectObject(dc, pen);
        HGDIOBJ ob = SelectObject(dc, fill);
        Ellipse(dc, b.left, b.top, b.right - 1, b.bottom - 1);
        if (check) {
            HBRUSH dot = GetSysColorBrush(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
            HPEN dpen = CreatePen(PS_SOLID, 0, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
            SelectObject(dc, dot);
            SelectObject(dc, dpen);
            Ellipse(dc, b.left + 4, b.top + 4, b.left + 8, b.top + 8);
            // The outline pen is selected back before dpen is deleted, so no deleted pen stays
            // selected. The brush is put back by restoring ob below.
            SelectObject(dc, pen);
            DeleteObject(dpen);
        }
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(pen);
    } else {
        draw_check_box(dc, b, check, pushed, enabled);
    }
    RECT text
        = left_text ? RECT{rc.left, rc.top, b.left - 4, rc.bottom} : RECT{b.right + 4, rc.top, rc.right, rc.bottom};
    UINT fmt = text_format(style, DT_LEFT);
    // Text colour comes from the parent's WM_CTLCOLORSTATIC answer unless the button is disabled.
    draw_text(h, dc, text, fmt, enabled, true);
    if (s & focus_bit) {
        RECT f = text_bounds(h, dc, text, fmt);
        // The focus rectangle hugs the measured caption, grown by one pixel left, right and below.
        // An empty caption measures empty and draws no focus.
        f = RECT{f.left - 1, f.top, f.right + 1, f.bottom + 1};
        if (!rect_empty(f)) {
            DrawFocusRect(dc, &f);
        }
    }
}

void paint_group(HWND h, HDC dc, RECT rc, DWORD style, bool enabled)
{
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // The etched frame starts half a text line down, so its top edge runs through the middle of
    // the caption.
    RECT frame{rc.left, rc.top + tm.tmHeight / 2, rc.right, rc.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    char buf[1024];
    int n = GetWindowTextA(h, buf, sizeof buf);
    // Without a caption only the frame is drawn.
    if (n == 0) {
        return;
    }
    RECT t{rc.left + 8, rc.top, rc.right - 8, rc.top + tm.tmHeight};
    RECT calc = t;
    DrawTextA(dc, buf, n, &calc, DT_SINGLELINE | DT_CALCRECT);
    if ((style & BS_CENTER) == BS_CENTER) {
        t.left = rc.left + (rc.right - rc.left - (calc.right - calc.left)) / 2;
    } else if ((style & BS_CENTER) == BS_RIGHT) {
        // Left alignment keeps the default start of rc.left+8. Right alignment ends the caption 8
        // pixels from the right edge.
        t.left = rc.right - 8 - (calc.right - calc.left);
    }
    // The caption's background is filled with the parent's brush, two pixels wider each side, to
    // cut the frame line behind the text.
    RECT back{t.left - 2, t.top, t.left + (calc.right - calc.left) + 2, t.top + tm.tmHeight};
    FillRect(dc, &back, background(h, dc, BS_GROUPBOX));
    draw_text(h, dc, t, DT_SINGLELINE | DT_LEFT | DT_TOP, enabled, true);
}

void paint(HWND h, HDC dc)
{
    DWORD style = static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE));
    DWORD t = style & BS_TYPEMASK;
    LONG_PTR s = state(h);
    bool enabled = IsWindowEnabled(h);
    RECT rc;
    GetClientRect(h, &rc);
    if (t == BS_OWNERDRAW) {
        // An owner-drawn button does no drawing of its own. Its pushed, focus and disabled states
        // become ODS_SELECTED, ODS_FOCUS and ODS_DISABLED for the parent.
        send_draw_item(h, dc, ODT_BUTTON,
            ((s & pushed_bit) ? ODS_SELECTED : 0) | ((s & focus_bit) ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED));
        return;
    }
    HGDIOBJ old_font = SelectObject(dc, control_font(h, font_slot));
    // Asked for every kind, push buttons included, so the parent's colour answer is applied to the
    // DC before drawing; push buttons then fill with the button face instead.
    HBRUSH bg = background(h, dc, t);
    if (t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_USERBUTTON) {
        paint_push(h, dc, rc, style, s, enabled);
    } else if (t == BS_GROUPBOX) {
        FillRect(dc, &rc, bg);
        paint_group(h, dc, rc, style, enabled);
    } else {
        FillRect(dc, &rc, bg);
        if (style & BS_PUSHLIKE) {
            // A BS_PUSHLIKE check box or radio button shows its check as the pushed look. The bit
            // is set only in the copy passed along, never stored.
            paint_push(h, dc, rc, style, (s & check_mask) ? (s | pushed_bit) : s, enabled);
        } else {
            paint_check(h, dc, rc, style, s, enabled);
        }
    }
    SelectObject(dc, old_font);
}

bool captured_inside(HWND h, LPARAM lp)
{
    RECT rc;
    GetClientRect(h, &rc);
    // GET_X_LPARAM and GET_Y_LPARAM sign-extend, so while the mouse is captured a pointer left of
    // or above the button gives negative coordinates that fall outside.
    return rect_contains(rc, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
}

LRESULT dialog_code(DWORD t)
{
    switch (t) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
    case BS_OWNERDRAW:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        // Check boxes of every kind land here with only DLGC_BUTTON.
        return DLGC_BUTTON;
    }
}

// A group box lets the mouse through to what lies below it.
LRESULT on_nc_hit_test(HWND h, DWORD t, WPARAM wp, LPARAM lp)
{
    return t == BS_GROUPBOX ? HTTRANSPARENT : DefWindowProcA(h, WM_NCHITTEST, wp, lp);
}

// A press takes the focus and the mouse and shows the button pushed.
LRESULT on_button_down(HWND h, DWORD t)
{
    // A group box ignores the press; it is also transparent to hit testing, so the press normally
    // reaches what lies beneath it.
    if (t == BS_GROUPBOX) {
        return 0;
    }
    // The focus is taken before the capture, and the button shows pushed until on_button_up or a
    // lost capture clears it.
    SetFocus(h);
    SetCapture(h);
    set_state(h, state(h) | pushed_bit);
    return 0;
}

// Radio buttons, owner-drawn buttons and BS_NOTIFY tell the parent of a
// double click; the others take it as a second press.
LRESULT on_double_click(HWND h, DWORD t)
{
    if (is_radio(t) || t == BS_OWNERDRAW || (GetWindowLongPtrA(h, GWL_STYLE) & BS_NOTIFY)) {
        notify_parent(h, BN_DOUBLECLICKED);
        return 0;
    }
    // Treated as a second press, so two quick clicks produce two BN_CLICKED notifications.
    return on_button_down(h, t);
}

// While held, the button shows pushed only with the pointer over it.
LRESULT on_mouse_move(HWND h, LPARAM lp)
{
    if (GetCapture() == h) {
        LONG_PTR s = state(h);
        // Only the pushed bit follows the pointer; the check and focus bits are kept.
        set_state(h, captured_inside(h, lp) ? (s | pushed_bit) : (s & ~pushed_bit));
    }
    return 0;
}

// Released over the button, it clicks.
LRESULT on_button_up(HWND h, LPARAM lp)
{
    if (GetCapture() == h) {
        // Inside-ness is tested before ReleaseCapture, whose WM_CAPTURECHANGED also clears the
        // pushed bit.
        bool inside = captured_inside(h, lp);
        set_state(h, state(h) & ~pushed_bit);
        ReleaseCapture();
        // The capture change may have destroyed the window, so it is checked before clicking.
        if (inside && IsWindow(h)) {
            click(h);
        }
    }
    return 0;
}

LRESULT on_capture_changed(HWND h)
{
    if (IsWindow(h)) {
        // Losing the capture any other way, for example to another window, cancels the push
        // without a click.
        set_state(h, state(h) & ~pushed_bit);
    }
    return 0;
}

// Space pushes the button, and its release clicks.
LRESULT on_key_down(HWND h, DWORD t, WPARAM wp, LPARAM lp)
{
    // Key repeats set the same bit again, which set_state ignores without repainting.
    if (wp == VK_SPACE && t != BS_GROUPBOX) {
        set_state(h, state(h) | pushed_bit);
        return 0;
    }
    return DefWindowProcA(h, WM_KEYDOWN, wp, lp);
}

LRESULT on_key_up(HWND h, WPARAM wp, LPARAM lp)
{
    // A click happens only if the push is still held. A push cleared by a lost capture, a lost
    // focus or BM_SETSTATE does not click.
    if (wp == VK_SPACE && (state(h) & pushed_bit)) {
        set_state(h, state(h) & ~pushed_bit);
        click(h);
        return 0;
    }
    return DefWindowProcA(h, WM_KEYUP, wp, lp);
}

LRESULT on_set_focus(HWND h)
{
    set_state(h, state(h) | focus_bit);
    dialog_focus_moved(h, h);
    if (GetWindowLongPtrA(h, GWL_STYLE) & BS_NOTIFY) {
        notify_parent(h, BN_SETFOCUS);
    }
    return 0;
}

// Losing the focus lets go of a push made by the keyboard, not of one the
// mouse still holds.
LRESULT on_kill_focus(HWND h, HWND taker)
{
    if (!IsWindow(h)) {
        return 0;
    }
    // While this button holds the mouse capture the mask is all ones, so the pushed bit stays set;
    // otherwise it is cleared along with the focus bit.
    set_state(h, state(h) & ~focus_bit & (GetCapture() == h ? ~LONG_PTR(0) : ~pushed_bit));
    dialog_focus_moved(h, taker);
    if (GetWindowLongPtrA(h, GWL_STYLE) & BS_NOTIFY) {
        notify_parent(h, BN_KILLFOCUS);
    }
    return 0;
}

// Only the three-state kinds keep BST_INDETERMINATE; the others check.
LRESULT set_check(HWND h, DWORD t, WPARAM wp)
{
    if (!checkable(t)) {
        return 0;
    }
    // Only the low two bits of wParam are used. Example: BST_INDETERMINATE sent to a
    // BS_AUTOCHECKBOX is stored as 1.
    LONG_PTR v = static_cast<LONG_PTR>(wp) & check_mask;
    if (v == BST_INDETERMINATE && t != BS_3STATE && t != BS_AUTO3STATE) {
        v = BST_CHECKED;
    }
    set_state(h, (state(h) & ~check_mask) | v);
    return 0;
}

LRESULT set_pushed(HWND h, bool pushed)
{
    // Any nonzero wParam counts as pushed. No BN_ notification is sent.
    set_state(h, pushed ? (state(h) | pushed_bit) : (state(h) & ~pushed_bit));
    return 0;
}

LRESULT set_style(HWND h, WPARAM style, bool redraw)
{
    LONG_PTR old = GetWindowLongPtrA(h, GWL_STYLE);
    // Only the low word, the button-specific style bits, is replaced; the WS_ bits in the high
    // word are kept.
    SetWindowLongPtrA(h, GWL_STYLE, (old & ~0xffff) | (style & 0xffff));
    if (redraw) {
        InvalidateRect(h, nullptr, TRUE);
    }
    return 0;
}

// A click as the mouse would make it, when the button is enabled.
LRESULT click_message(HWND h)
{
    // A disabled button ignores BM_CLICK, with no press, no state change and no notification.
    if (!IsWindowEnabled(h)) {
        return 0;
    }
    // The synthetic press at (0,0) sets the capture. The release at (0,0) lies inside any
    // non-empty client area, so on_button_up clicks.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageA(h, WM_LBUTTONUP, 0, 0);
    return 0;
}

LRESULT dispatch(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // The type is read afresh for each message, so a BM_SETSTYLE change takes effect on the next
    // one.
    DWORD t = type_of(h);
    switch (msg) {
    case WM_GETDLGCODE:
        return dialog_code(t);
    case WM_NCHITTEST:
        return on_nc_hit_test(h, t, wp, lp);
    case WM_LBUTTONDBLCLK:
        return on_double_click(h, t);
    case WM_LBUTTONDOWN:
        return on_button_down(h, t);
    case WM_MOUSEMOVE:
        return on_mouse_move(h, lp);
    case WM_LBUTTONUP:
        return on_button_up(h, lp);
    case WM_CAPTURECHANGED:
        return on_capture_changed(h);
    case WM_KEYDOWN:
        return on_key_down(h, t, wp, lp);
    case WM_KEYUP:
        return on_key_up(h, wp, lp);
    case WM_SETFOCUS:
        return on_set_focus(h);
    case WM_KILLFOCUS:
        return on_kill_focus(h, reinterpret_cast<HWND>(wp));
    case BM_GETCHECK:
        return checkable(t) ? (state(h) & check_mask) : 0;
    case BM_SETCHECK:
        return set_check(h, t, wp);
    case BM_GETSTATE:
        return state(h);
    case BM_SETSTATE:
        return set_pushed(h, wp != 0);
    case BM_SETSTYLE:
        return set_style(h, wp, lp != 0);
    case BM_CLICK:
        return click_message(h);
    default:
        return DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace

void draw_check_box(HDC dc, RECT b, int check, bool pushed, bool enabled)
{
    // The box is always 13 by 13 from its top-left corner, whatever size the caller passes.
    b.right = b.left + 13;
    b.bottom = b.top + 13;
    // An indeterminate box is filled with the button face and gets a grey tick, like a disabled
    // one.
    HBRUSH fill = GetSysColorBrush(pushed || !enabled || check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW);
    FillRect(dc, &b, fill);
    RECT e = b;
    DrawEdge(dc, &e, EDGE_SUNKEN, BF_RECT);
    if (check) {
        COLORREF c = GetSysColor(enabled && check == BST_CHECKED ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        HPEN pen = CreatePen(PS_SOLID, 0, c);
        HGDIOBJ op = SelectObject(dc, pen);
        for (int d = 0; d < 3; ++d) {  // a tick three pixels thick
            // Each pass draws the two-segment tick one pixel lower, from (3,5) through (5,7) to
            // (10,2) relative to the box.
            MoveToEx(dc, b.left + 3, b.top + 5 + d, nullptr);
            LineTo(dc, b.left + 5, b.top + 7 + d);
            LineTo(dc, b.left + 10, b.top + 2 + d);
        }
        SelectObject(dc, op);
        DeleteObject(pen);
    }
}

LRESULT CALLBACK button_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // control_message sees each message first, given paint and the font slot. When it reports the
    // message handled, its result r is returned and dispatch is skipped.
    if (LRESULT r = 0; control_message(h, msg, wp, lp, paint, font_slot, r)) {
        return r;
    }
    return dispatch(h, msg, wp, lp);
}

}  // namespace w32i
