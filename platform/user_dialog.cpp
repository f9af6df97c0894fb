// The dialog manager: dialogs from templates in dialog units, the default
// dialog procedure, the dialog keys (Tab, arrows, Enter, Esc, mnemonics)
// and the modal run.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "foundation/cp932.h"
#include "platform/internal/dialog.h"
#include "platform/internal/modal.h"
#include "platform/internal/user.h"
#include "platform/w32_edit.h"

namespace w32i {

namespace {

const char dialog_class[] = "#32770";

// Per-dialog bookkeeping kept in states() and keyed by window handle. A window counts as a dialog
// exactly while it has an entry: create_dialog adds the entry once the window exists, and
// WM_NCDESTROY erases it.
struct Dialog_state {
    HFONT font = nullptr;
    // True only when template_font created the font, so WM_NCDESTROY deletes it; the shared
    // gui_font() handle is left alone.
    bool own_font = false;
    int base_x = 6;  // dialog base units: the font's average character width and its height
    int base_y = 12;
    // Control ID of the default push button. 0 means none: DM_GETDEFID then answers 0, and Enter
    // falls back to IDOK.
    UINT def_id = 0;
    // Set by run_dialog. EndDialog hides only dialogs without this flag; a modal one is left for
    // run_dialog to destroy.
    bool modal = false;
    // Read by the modal loop's running test; EndDialog sets it together with result.
    bool ended = false;
    INT_PTR result = 0;
    // The control that gets the focus back on activation or WM_SETFOCUS. restore_focus checks it
    // is still a usable child before using it.
    HWND saved_focus = nullptr;
};

std::map<HWND, Dialog_state>& states()
{
    // A function-local static, so the map exists on first use whatever the order of static
    // initialisation.
    static std::map<HWND, Dialog_state> m;
    return m;
}

Dialog_state* state(HWND h)
{
    // The returned pointer stays valid until that dialog's entry is erased, since map inserts do
    // not move elements. Code that sends messages in between fetches it again, because the dialog
    // may be destroyed meanwhile.
    auto it = states().find(h);
    return it == states().end() ? nullptr : &it->second;
}

// The procedure of the dialog being made, for the messages its window gets
// before CreateWindowExA returns.
DLGPROC pending_proc = nullptr;

void register_dialog_class()
{
    // Registration happens once per process. The class procedure is DefDlgProcA, with
    // DLGWINDOWEXTRA bytes for the DWLP_ slots used below.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    register_system_class(dialog_class, DefDlgProcA, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA, nullptr, IDC_ARROW);
}

LONG_PTR style_of(HWND h)
{
    return GetWindowLongPtrA(h, GWL_STYLE);
}

UINT dlg_code(HWND h, const MSG* m = nullptr)
{
    // When a message is given, its wParam and address go along so the control can answer per key,
    // as IsDialogMessageA needs.
    return static_cast<UINT>(
        SendMessageA(h, WM_GETDLGCODE, m ? m->wParam : 0, reinterpret_cast<LPARAM>(const_cast<MSG*>(m))));
}

bool is_button_class(HWND h)
{
    Window* w = win(h);
    return w && lower(w->cls->name) == "button";
}

bool is_push_button(HWND h)
{
    LONG_PTR t = style_of(h) & BS_TYPEMASK;
    // The class test matters because other classes give these low style bits other meanings.
    return is_button_class(h) && (t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON);
}

// The controls of a dialog in tab order: its children, and the controls of
// child dialogs (WS_EX_CONTROLPARENT) in their place.
void collect(Window* parent, std::vector<HWND>& out)
{
    // Depth first, so a child dialog's controls take its position among its siblings. A hidden or
    // disabled child dialog contributes nothing, and the child dialog window itself is never
    // listed.
    for (Window* c : parent->children) {
        if (c->ex_style & WS_EX_CONTROLPARENT) {
            if ((c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) {
                collect(c, out);
            }
            continue;
        }
        out.push_back(c->hwnd);
    }
}

std::vector<HWND> controls_of(HWND dialog)
{
    std::vector<HWND> out;
    if (Window* w = win(dialog)) {
        collect(w, out);
    }
    return out;
}

bool usable(HWND h)
{
    return IsWindowVisible(h) && IsWindowEnabled(h);
}

// Where `h` stands in the dialog's order: itself, or, for a part of a
// control made of child windows (the focus inside a date picker, say), the
// control that holds it. all.end() when it is none of the dialog's.
std::vector<HWND>::const_iterator place_in(const std::vector<HWND>& all, HWND h)
{
    // Walks from h up through its parents, so the nearest ancestor found in the list wins; a null
    // h gives all.end().
    for (Window* w = h ? win(h) : nullptr; w; w = w->parent) {
        if (auto at = std::find(all.begin(), all.end(), w->hwnd); at != all.end()) {
            return at;
        }
    }
    return all.end();
}

// The radio buttons grouped with `h`: from the nearest WS_GROUP before it
// (or itself) to the next WS_GROUP.
std::vector<HWND> group_of(const std::vector<HWND>& all, HWND h)
{
    auto it = std::find(all.begin(), all.end(), h);
    if (it == all.end()) {
        return {};
    }
    auto first = it;
    // Walks back to the group's start; with no WS_GROUP before h, the group starts at the dialog's
    // first control. Example: for [A:group, B, C, D:group, E] and h = C, first stops at A, and the
    // group is A, B, C.
    while (first != all.begin() && !(style_of(*first) & WS_GROUP)) {
        --first;
    }
    std::vector<HWND> g;
    for (auto j = first; j != all.end(); ++j) {
        // The first element may carry WS_GROUP itself. Only a later WS_GROUP ends the group;
        // without one, the group runs to the end of the list.
        if (j != first && (style_of(*j) & WS_GROUP)) {
            break;
        }
        g.push_back(*j);
    }
    return g;
}

// Tab lands on the checked radio button of a group, not on the others.
bool skipped_radio(const std::vector<HWND>& all, HWND h)
{
    // Only an unchecked radio button can be skipped; a checked one, or any other control, stays a
    // tab stop.
    if (!(dlg_code(h) & DLGC_RADIOBUTTON) || SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        return false;
    }
    // An unchecked radio button is skipped only when another in its group is checked. In a group
    // with nothing checked, every button stays a tab stop.
    for (HWND g : group_of(all, h)) {
        if (g != h && (dlg_code(g) & DLGC_RADIOBUTTON) && SendMessageA(g, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            return true;
        }
    }
    return false;
}

// The top dialog a control belongs to (through child dialogs).
HWND dialog_of(HWND control)
{
    HWND found = nullptr;
    // Climbs while the parents are dialogs and stops at the first one without WS_CHILD. A nested
    // child dialog thus resolves to its top-level dialog, and a control whose parent is no dialog
    // gives null.
    for (HWND p = GetParent(control); p && is_dialog(p); p = GetParent(p)) {
        found = p;
        if (!(style_of(p) & WS_CHILD)) {
            break;
        }
    }
    return found;
}

// The default look goes to the focused push button, else to the default
// button (DM_GETDEFID).
void update_default_look(HWND dialog, HWND focus)
{
    HWND look = nullptr;
    if (focus && IsChild(dialog, focus) && is_push_button(focus)) {
        look = focus;
    } else if (Dialog_state* st = state(dialog); st && st->def_id) {
        look = GetDlgItem(dialog, static_cast<int>(st->def_id));
    }
    // Each push button gets exactly one of the two styles. BM_SETSTYLE is sent only when the style
    // differs, since its TRUE asks the button to redraw.
    for (HWND c : controls_of(dialog)) {
        if (!is_push_button(c)) {
            continue;
        }
        LONG_PTR want = c == look ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((style_of(c) & BS_TYPEMASK) != want) {
            SendMessageA(c, BM_SETSTYLE, static_cast<WPARAM>(want), TRUE);
        }
    }
}

void focus_control(HWND dialog, HWND control)
{
    if (!control) {
        return;
    }
    SetFocus(control);
    // The text is selected only if the focus really arrived and the control reports
    // DLGC_HASSETSEL, as an edit field does.
    if (GetFocus() == control && (dlg_code(control) & DLGC_HASSETSEL)) {
        SendMessageA(control, EM_SETSEL, 0, -1);
    }
    // Recorded so that reactivating the dialog returns to this control.
    if (Dialog_state* st = state(dialog)) {
        st->saved_focus = control;
    }
}

HWND first_tab_item(HWND dialog)
{
    return GetNextDlgTabItem(dialog, nullptr, FALSE);
}

void restore_focus(HWND dialog)
{
    Dialog_state* st = state(dialog);
    HWND f = st ? st->saved_focus : nullptr;
    // Falls back to the first tab stop when the saved control is gone, no longer in the dialog,
    // hidden or disabled.
    if (!f || !IsWindow(f) || !IsChild(dialog, f) || !usable(f)) {
        f = first_tab_item(dialog);
    }
    if (f) {
        focus_control(dialog, f);
    }
}

// The messages whose answer is the dialog procedure's own return value
// rather than DWLP_MSGRESULT.
bool answers_directly(UINT msg)
{
    return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_INITDIALOG || msg == 0x0039
        || msg == 0x002E || msg == 0x002F || msg == 0x0037;  // compare, key-to-item, char-to-item, query drag icon
}

void keep_on_work_area(HWND h)
{
    RECT r, work;
    GetWindowRect(h, &r);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    int w = r.right - r.left, hgt = r.bottom - r.top;
    // Clamps to the right edge first, then the left, so a window wider than the work area lands at
    // its left edge. Example: work 0..1000 and width 300 at x = 900 gives min(900, 700) = 700.
    int x = std::max<int>(work.left, std::min<int>(r.left, work.right - w));
    int y = std::max<int>(work.top, std::min<int>(r.top, work.bottom - hgt));
    if (x != r.left || y != r.top) {
        SetWindowPos(h, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The default handling, reached from DefDlgProcA when the dialog procedure returns 0 or there is
// none.
LRESULT default_dialog(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Dialog_state* st = state(h);
    switch (msg) {
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wp);
        // The dialog procedure picks the background through WM_CTLCOLORDLG; a null answer falls
        // back to the button-face colour. Returning 1 reports the background as erased.
        HBRUSH b = reinterpret_cast<HBRUSH>(SendMessageA(h, WM_CTLCOLORDLG, wp, reinterpret_cast<LPARAM>(h)));
        RECT r;
        GetClientRect(h, &r);
        FillRect(dc, &r, b ? b : GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_SETFONT:
        // Only records the handle. create_dialog passes the font to each control itself.
        if (st) {
            st->font = reinterpret_cast<HFONT>(wp);
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(st ? st->font : nullptr);
    case WM_CLOSE: {
        // The close box answers as the Cancel button would.
        HWND cancel = GetDlgItem(h, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        // Posted, not sent, so the command arrives after WM_CLOSE returns. With no Cancel button
        // the command still goes out, with a null lParam.
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_NEXTDLGCTL: {
        // A nonzero LOWORD(lp) means wp is the target control itself; otherwise a nonzero wp means
        // the previous tab stop.
        HWND target = LOWORD(lp) ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(h, GetFocus(), wp != 0);
        focus_control(h, target);
        return 0;
    }
    case DM_GETDEFID:
        // DC_HASDEFID in the high word marks a real ID; IsDialogMessageA's Enter handling checks
        // for it.
        return st && st->def_id ? MAKELRESULT(st->def_id, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (st) {
            st->def_id = static_cast<UINT>(wp);
        }
        // Restyles the buttons at once, so the default look follows the new ID.
        update_default_look(h, GetFocus());
        return TRUE;
    case DM_REPOSITION:
        // Only top-level dialogs are moved; a child dialog keeps its place in its parent.
        if (!(style_of(h) & WS_CHILD)) {
            keep_on_work_area(h);
        }
        return 0;
    case WM_ACTIVATE:
        // Deactivation stores the focused child so activation can return to it. Activating a
        // minimised dialog leaves the focus alone.
        if (LOWORD(wp) == WA_INACTIVE) {
            if (HWND f = GetFocus(); st && f && IsChild(h, f)) {
                st->saved_focus = f;
            }
        } else if (!(style_of(h) & WS_MINIMIZE)) {
            restore_focus(h);
        }
        return 0;
    case WM_SETFOCUS:
        restore_focus(h);
        return 0;
    case WM_NCDESTROY:
        if (st && st->own_font) {
            DeleteObject(st->font);
        }
        // After this erase, is_dialog is false for h and state() gives null.
        states().erase(h);
        return DefWindowProcA(h, msg, wp, lp);
    default:
        return DefWindowProcA(h, msg, wp, lp);
    }
}

HFONT template_font(const Res_dialog& t, bool& own)
{
    own = false;
    // The template's font is used only with DS_SETFONT, a positive size and a face. Otherwise, or
    // if creation fails, the shared GUI font is used and own stays false.
    if (!(t.style & DS_SETFONT) || t.point_size <= 0 || !t.face) {
        return gui_font();
    }
    LOGFONTA lf{};
    // Points become pixels at 96 per inch, and the negative height asks for character height
    // rather than cell height. Example: 9 points gives MulDiv(9, 96, 72) = 12, so lfHeight is -12.
    lf.lfHeight = -MulDiv(t.point_size, 96, 72);
    lf.lfWeight = t.weight;
    lf.lfItalic = t.italic;
    lf.lfCharSet = static_cast<BYTE>(t.charset);
    // At most size-1 bytes are copied; the zeroed struct keeps the last byte as the terminator.
    std::strncpy(lf.lfFaceName, t.face, sizeof lf.lfFaceName - 1);
    HFONT f = CreateFontIndirectA(&lf);
    if (!f) {
        return gui_font();
    }
    own = true;
    return f;
}

void base_units(HFONT font, int& x, int& y)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE s{};
    GetTextExtentPoint32A(dc, letters, 52, &s);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // s.cx / 26 is twice the average width of the 52 letters, and (+1)/2 rounds it to the nearest
    // pixel. Example: cx 338 gives 13, then (13+1)/2 = 7 for an average of 6.5. Both units are at
    // least 1.
    x = std::max<int>(1, (s.cx / 26 + 1) / 2);
    y = std::max<int>(1, tm.tmHeight);
}

// The letter after a single "&" in a control's text, in lower case; 0 for
// none.
char mnemonic_of(HWND h)
{
    char buf[512];
    // Longer text is cut to fit the buffer, so an "&" beyond it is not seen.
    int n = GetWindowTextA(h, buf, sizeof buf);
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(buf[i]);
        // Both bytes of a CP932 double-byte character are skipped, so a trail byte equal to '&' is
        // not taken as a marker.
        if (cp932_is_lead(c)) {
            ++i;
            continue;
        }
        if (c != '&' || i + 1 >= n) {
            continue;
        }
        // "&&" is a literal ampersand and both bytes are skipped. Example: "Save && &Quit" passes
        // the pair and returns 'q'.
        if (buf[i + 1] == '&') {
            ++i;
            continue;
        }
        unsigned char m = static_cast<unsigned char>(buf[i + 1]);
        // A double-byte character after "&" gives 0: no mnemonic.
        return cp932_is_lead(m) ? 0 : static_cast<char>(std::tolower(m));
    }
    return 0;
}

// Alt+letter, or the letter where the focus does not take characters.
bool mnemonic(HWND dialog, char key)
{
    // Folded to lower case to match mnemonic_of.
    key = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
    std::vector<HWND> all = controls_of(dialog);
    if (all.empty() || !key) {
        return false;
    }
    auto at = place_in(all, GetFocus());
    // The search starts after the focused control and wraps, so pressing the same letter again
    // cycles through controls that share it. Example: with 4 controls and the focus at index 2, it
    // tries 3, 0, 1, 2.
    std::size_t start = at == all.end() ? 0 : static_cast<std::size_t>(at - all.begin()) + 1;
    for (std::size_t k = 0; k < all.size(); ++k) {
        HWND c = all[(start + k) % all.size()];
        // The SS_NOPREFIX bit is honoured only for non-button classes.
        if (!usable(c) || ((style_of(c) & SS_NOPREFIX) && !is_button_class(c)) || mnemonic_of(c) != key) {
            continue;
        }
        UINT code = dlg_code(c);
        bool group_box = is_button_class(c) && (style_of(c) & BS_TYPEMASK) == BS_GROUPBOX;
        if ((code & DLGC_STATIC) || group_box) {
            // A label hands the focus to the control after it.
            HWND next = GetNextDlgTabItem(dialog, c, FALSE);
            focus_control(dialog, next);
            return true;
        }
        // A button is focused first, then clicked, so its BN_CLICKED reaches the dialog with the
        // focus already on it. Other controls only take the focus.
        if (code & DLGC_BUTTON) {
            focus_control(dialog, c);
            SendMessageA(c, BM_CLICK, 0, 0);
            return true;
        }
        focus_control(dialog, c);
        return true;
    }
    return false;
}

void press_command(HWND dialog, int id)
{
    HWND b = GetDlgItem(dialog, id);
    // A disabled control with that ID beeps and sends nothing. A missing one still sends the
    // command with a null lParam, so IDOK and IDCANCEL reach the procedure even without buttons.
    if (b && !IsWindowEnabled(b)) {
        MessageBeep(0);
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(b));
}

}  // namespace

bool is_dialog(HWND h)
{
    return state(h) != nullptr;
}

void dialog_focus_moved(HWND control, HWND focus)
{
    HWND dialog = dialog_of(control);
    // The look is recomputed only when the new focus is the top dialog or lies inside it.
    if (dialog && focus && (focus == dialog || IsChild(dialog, focus))) {
        update_default_look(dialog, focus);
    }
}

HWND create_dialog(const Res_dialog& t, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM param)
{
    register_system_classes();
    register_dialog_class();
    Dialog_state st;
    // Font and base units are settled before anything is sized, since every dialog-unit conversion
    // below uses them.
    st.font = template_font(t, st.own_font);
    base_units(st.font, st.base_x, st.base_y);
    DWORD style = t.style, ex = t.ex_style;
    if (style & DS_MODALFRAME) {
        ex |= WS_EX_DLGMODALFRAME;
    }
    if (style & DS_CONTROL) {
        ex |= WS_EX_CONTROLPARENT;
    }
    bool child = style & WS_CHILD;
    // X units are quarters of base_x and Y units eighths of base_y. Example: cx 200 with base_x 7
    // gives MulDiv(200, 7, 4) = 350 pixels. AdjustWindowRectEx then grows this client rectangle to
    // the window size.
    RECT rc{0, 0, MulDiv(t.cx, st.base_x, 4), MulDiv(t.cy, st.base_y, 8)};
    AdjustWindowRectEx(&rc, style, FALSE, ex);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    POINT at{MulDiv(t.x, st.base_x, 4), MulDiv(t.y, st.base_y, 8)};
    // For top-level dialogs only: DS_CENTER centres the dialog in the work area. Otherwise the
    // template position is relative to the owner's client area, unless DS_ABSALIGN is set, and the
    // result is clamped to the work area.
    if (!child) {
        RECT work;
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        if (style & DS_CENTER) {
            at = POINT{work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2};
        } else if (owner && !(style & DS_ABSALIGN)) {
            ClientToScreen(owner, &at);
        }
        at.x = std::max<int>(work.left, std::min<int>(at.x, work.right - w));
        at.y = std::max<int>(work.top, std::min<int>(at.y, work.bottom - h));
    }
    // The outer value is saved and restored, so a dialog made while another is being created gets
    // its own procedure. The window is created hidden, so its controls can be added before it
    // shows.
    DLGPROC outer = pending_proc;
    pending_proc = proc;
    HWND hwnd = CreateWindowExA(ex, t.class_name ? t.class_name : dialog_class, t.caption ? t.caption : "",
        style & ~WS_VISIBLE, at.x, at.y, w, h, owner, nullptr, instance, nullptr);
    pending_proc = outer;
    if (!hwnd) {
        if (st.own_font) {
            DeleteObject(st.font);
        }
        return nullptr;
    }
    // Covers the case where no creation message reached DefDlgProcA to store the procedure.
    if (!GetWindowLongPtrA(hwnd, DWLP_DLGPROC)) {
        SetWindowLongPtrA(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    }
    HFONT font = st.font;
    // The state enters the map only here, so messages sent during CreateWindowExA found no state.
    // WM_SETFONT is therefore sent again now.
    states()[hwnd] = st;
    if (style & DS_SETFONT) {
        SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }

    for (int i = 0; i < t.item_count; ++i) {
        const Res_dialog_item& it = t.items[i];
        // A template item without text shows "#" followed by its numeric text ID.
        std::string text = it.text ? it.text : "#" + std::to_string(it.text_id);
        RECT r{it.x, it.y, it.x + it.cx, it.y + it.cy};
        MapDialogRect(hwnd, &r);
        DWORD item_style = it.style, item_ex = it.ex_style;
        if ((item_style & WS_BORDER) && lower(it.class_name) == "edit") {
            // The 3D look: an edit field's border is the sunken edge.
            item_style &= ~WS_BORDER;
            item_ex |= WS_EX_CLIENTEDGE;
        }
        // The control ID is cut to 16 bits.
        HWND c = CreateWindowExA(item_ex | WS_EX_NOPARENTNOTIFY, it.class_name, text.c_str(), item_style, r.left, r.top,
            r.right - r.left, r.bottom - r.top, hwnd, reinterpret_cast<HMENU>(static_cast<LONG_PTR>(it.id & 0xffff)),
            instance, nullptr);
        // With DS_NOFAILCREATE a failing control is skipped; otherwise the half-built dialog is
        // destroyed and null returned.
        if (!c) {
            if (t.style & DS_NOFAILCREATE) {
                continue;
            }
            DestroyWindow(hwnd);
            return nullptr;
        }
        SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The first control created as BS_DEFPUSHBUTTON becomes the default ID, unless an earlier
        // item already set one.
        if (Dialog_state* s = state(hwnd);
            s && !s->def_id && is_push_button(c) && (it.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            s->def_id = it.id;
        }
    }

    HWND first = first_tab_item(hwnd);
    // WM_INITDIALOG gets the first tab stop in wParam, and a nonzero answer asks for it to be
    // focused. The procedure may destroy the dialog there, so the window is checked afterwards.
    LRESULT focus_it = SendMessageA(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(hwnd)) {
        return nullptr;
    }
    // A child dialog never takes the focus here; it only remembers the control for restore_focus.
    if (focus_it && first && !child) {
        focus_control(hwnd, first);
    } else if (Dialog_state* s = state(hwnd); s && focus_it) {
        s->saved_focus = first;
    }
    // The dialog shows only if its template asks; run_dialog shows modal ones itself.
    if (t.style & WS_VISIBLE) {
        ShowWindow(hwnd, SW_SHOW);
    }
    return hwnd;
}

INT_PTR run_dialog(HWND dialog, HWND owner, INT_PTR quit_result, const std::vector<HWND>& also_hold)
{
    Dialog_state* st = state(dialog);
    if (!st) {
        // -1 for a window that is not a dialog.
        return -1;
    }
    st->modal = true;
    Window* o = owner ? win(owner) : nullptr;
    // The loop is given the owner's top-level window in hold, followed by also_hold.
    HWND top_owner = o ? root_of(o)->hwnd : nullptr;
    ShowWindow(dialog, SW_SHOW);
    if (GetActiveWindow() != dialog) {
        SetActiveWindow(dialog);
    }
    UpdateWindow(dialog);
    RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Modal_loop loop;
    loop.window = dialog;
    if (top_owner) {
        loop.hold.push_back(top_owner);
    }
    // One at a time: GCC 12's optimiser warns (wrongly) of a copy out of
    // bounds for a range inserted after the push above, which ./run.sh's
    // release build showed the user.
    for (HWND h : also_hold) {
        loop.hold.push_back(h);
    }
    // The loop runs until EndDialog sets ended, or the dialog's state is gone because it was
    // destroyed.
    loop.running = [dialog] {
        Dialog_state* s = state(dialog);
        return s && !s->ended;
    };
    // Each message passes through IsDialogMessageA first, for the dialog keys.
    loop.filter = [dialog](MSG& m) { return IsDialogMessageA(dialog, &m) != FALSE; };
    bool ran = run_modal_loop(loop);
    st = state(dialog);
    // When run_modal_loop reports false, quit_result is returned. A dialog destroyed without
    // EndDialog gives 0.
    INT_PTR result = !ran ? quit_result : st ? st->result : 0;
    // The dialog is destroyed here, not in EndDialog.
    if (IsWindow(dialog)) {
        DestroyWindow(dialog);
    }
    // Activation returns to the owner's top window only if it still exists, is visible and is
    // enabled.
    if (top_owner && IsWindow(top_owner) && IsWindowVisible(top_owner) && IsWindowEnabled(top_owner)) {
        SetActiveWindow(top_owner);
    }
    return result;
}

}  // namespace w32i

using namespace w32i;

LRESULT DefDlgProcA(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // A handle that is no window answers 0.
    if (!win(h)) {
        return 0;
    }
    DLGPROC proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(h, DWLP_DLGPROC));
    // The first message during create_dialog adopts pending_proc, so the procedure sees even the
    // earliest creation messages.
    if (!proc && pending_proc) {
        proc = pending_proc;
        SetWindowLongPtrA(h, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    }
    if (proc) {
        // Cleared first, so a procedure that returns TRUE without setting a result answers 0.
        SetWindowLongPtrA(h, DWLP_MSGRESULT, 0);
        INT_PTR r = proc(h, msg, wp, lp);
        // Cleanup runs after the procedure has seen WM_NCDESTROY.
        if (msg == WM_NCDESTROY) {
            if (Dialog_state* st = state(h); st && st->own_font) {
                DeleteObject(st->font);
            }
            states().erase(h);
        }
        // A nonzero return means handled. Messages named by answers_directly return r itself;
        // others return DWLP_MSGRESULT, read only while the window exists.
        if (r) {
            if (answers_directly(msg)) {
                return r;
            }
            return win(h) ? GetWindowLongPtrA(h, DWLP_MSGRESULT) : 0;
        }
        // The procedure may have destroyed the window; then no default handling follows.
        if (!win(h)) {
            return 0;
        }
    }
    return default_dialog(h, msg, wp, lp);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM param)
{
    const Res_dialog* t = find_dialog(instance, template_name);
    if (!t) {
        return -1;
    }
    HWND dialog = create_dialog(*t, instance, owner, proc, param);
    if (!dialog) {
        return -1;
    }
    // The template or creation failing gives -1, as run_dialog does for a non-dialog.
    return run_dialog(dialog, owner, 0);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM param)
{
    const Res_dialog* t = find_dialog(instance, template_name);
    return t ? create_dialog(*t, instance, parent, proc, param) : nullptr;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    Dialog_state* st = state(dialog);
    if (!st) {
        return FALSE;
    }
    // Only marks the end. A modal dialog closes when its loop sees ended; a modeless one is just
    // hidden.
    st->ended = true;
    st->result = result;
    if (!st->modal) {
        ShowWindow(dialog, SW_HIDE);
    }
    return TRUE;
}

BOOL IsDialogMessageA(HWND dialog, LPMSG msg)
{
    // FALSE only for messages outside the dialog. Every other message is dispatched here, so the
    // caller must not dispatch it again.
    if (!msg || !is_dialog(dialog) || !(msg->hwnd == dialog || IsChild(dialog, msg->hwnd))) {
        return FALSE;
    }
    UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_CHAR && m != WM_SYSCHAR) {
        TranslateMessage(msg);
        DispatchMessageA(msg);
        return TRUE;
    }
    UINT code = dlg_code(msg->hwnd, msg);
    // DLGC_WANTMESSAGE hands the control every key unchanged.
    if (code & DLGC_WANTMESSAGE) {
        TranslateMessage(msg);
        DispatchMessageA(msg);
        return TRUE;
    }
    HWND focus = GetFocus();
    if (m == WM_KEYDOWN) {
        switch (msg->wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) {
                break;
            }
            // GetKeyState is negative while Shift is held, making wParam 1: the previous tab stop.
            SendMessageA(dialog, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0, 0);
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS) {
                break;
            }
            bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(dialog, focus, back);
            if (next && next != focus) {
                focus_control(dialog, next);
                // An automatic radio button is chosen as the focus reaches it.
                if ((dlg_code(next) & DLGC_RADIOBUTTON) && (style_of(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
                    // BM_CLICK checks the button and notifies the dialog, as a mouse click would.
                    SendMessageA(next, BM_CLICK, 0, 0);
                }
            }
            return TRUE;
        }
        case VK_RETURN: {
            // An enabled focused push button takes Enter. Otherwise the default ID is pressed, or
            // IDOK when there is none.
            if (focus && IsChild(dialog, focus) && is_push_button(focus) && IsWindowEnabled(focus)) {
                press_command(dialog, GetDlgCtrlID(focus));
                return TRUE;
            }
            LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
            press_command(dialog, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK);
            return TRUE;
        }
        case VK_ESCAPE:
            press_command(dialog, IDCANCEL);
            return TRUE;
        default:
            break;
        }
        TranslateMessage(msg);
        DispatchMessageA(msg);
        return TRUE;
    }
    // A control that wants characters gets WM_CHAR without mnemonic lookup.
    if (m == WM_CHAR && (code & DLGC_WANTCHARS)) {
        DispatchMessageA(msg);
        return TRUE;
    }
    char key = static_cast<char>(msg->wParam);
    // Only WM_CHAR or WM_SYSCHAR reach here. Control characters and space are never mnemonics.
    if (static_cast<unsigned char>(key) > ' ' && mnemonic(dialog, key)) {
        return TRUE;
    }
    if (m == WM_SYSCHAR) {
        DispatchMessageA(msg);  // Alt with a key no control answers: the system's
        return TRUE;
    }
    DispatchMessageA(msg);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> all = controls_of(dialog);
    std::vector<HWND> stops;
    for (HWND c : all) {
        // A tab stop must be visible, enabled and WS_TABSTOP, and must not be a skipped radio
        // button.
        if (usable(c) && (style_of(c) & WS_TABSTOP) && !skipped_radio(all, c)) {
            stops.push_back(c);
        }
    }
    if (stops.empty()) {
        // With no tab stops the given control comes back unchanged.
        return control;
    }
    // From where `control` stands in the whole order, so that a control
    // that is no tab stop still has a next one.
    auto at = place_in(all, control);
    if (!control || at == all.end()) {
        // With no start, or one outside the dialog, forward gives the first stop and backward the
        // last.
        return previous ? stops.back() : stops.front();
    }
    std::size_t n = all.size(), pos = static_cast<std::size_t>(at - all.begin());
    // Walks the whole list circularly from the control's place, reaching the control itself last.
    // Example: n = 5, pos = 1, previous gives indices 0, 4, 3, 2, 1.
    for (std::size_t k = 1; k <= n; ++k) {
        HWND c = all[previous ? (pos + n - k) % n : (pos + k) % n];
        if (std::find(stops.begin(), stops.end(), c) != stops.end()) {
            return c;
        }
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> all = controls_of(dialog);
    auto place = place_in(all, control);
    if (place == all.end()) {
        return control;
    }
    HWND self = *place;
    std::vector<HWND> group = group_of(all, self);
    auto at = std::find(group.begin(), group.end(), self);
    std::size_t n = group.size(), pos = static_cast<std::size_t>(at - group.begin());
    // Moves within the WS_GROUP group and wraps, taking any visible enabled control whether or not
    // it has WS_TABSTOP. With k < n the loop never returns the control itself, so it comes back
    // only when no other is usable.
    for (std::size_t k = 1; k < n; ++k) {
        HWND c = group[previous ? (pos + n - k) % n : (pos + k) % n];
        if (usable(c)) {
            return c;
        }
    }
    return control;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    Dialog_state* st = state(dialog);
    if (!st || !rect) {
        return FALSE;
    }
    // The same scaling as create_dialog, rounded by MulDiv. Example: left 10 with base_x 7 gives
    // 17.5, so 18.
    rect->left = MulDiv(rect->left, st->base_x, 4);
    rect->right = MulDiv(rect->right, st->base_x, 4);
    rect->top = MulDiv(rect->top, st->base_y, 8);
    rect->bottom = MulDiv(rect->bottom, st->base_y, 8);
    return TRUE;
}

LONG GetDialogBaseUnits(void)
{
    int x = 6, y = 12;
    base_units(gui_font(), x, y);
    // Measured on the shared GUI font, with X in the low word and Y in the high word.
    return MAKELONG(x, y);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed)
{
    char buf[64];
    if (translated) {
        *translated = FALSE;
    }
    if (!GetDlgItemTextA(dialog, id, buf, sizeof buf)) {
        return 0;
    }
    const char* p = buf;
    // Only spaces are skipped before and after the number, and a sign is accepted only when
    // is_signed.
    while (*p == ' ') {
        ++p;
    }
    bool negative = false;
    if (is_signed && (*p == '-' || *p == '+')) {
        negative = *p++ == '-';
    }
    // With no digit the result is 0 and translated stays FALSE.
    if (*p < '0' || *p > '9') {
        return 0;
    }
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        // Stops as soon as the value passes the limit. The signed limit allows 2147483648 so that
        // "-2147483648" parses.
        if (v > (is_signed ? 2147483648LL : 4294967295LL)) {
            return 0;
        }
    }
    while (*p == ' ') {
        ++p;
    }
    // Anything after the trailing spaces fails, as does a positive signed value above 2147483647.
    if (*p || (is_signed && !negative && v > 2147483647LL)) {
        return 0;
    }
    if (translated) {
        *translated = TRUE;
    }
    // A negative value wraps into its UINT bit pattern: "-1" gives 0xFFFFFFFF.
    return static_cast<UINT>(negative ? -v : v);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed)
{
    // A signed value is read back as int, so 0xFFFFFFFF becomes the text "-1".
    std::string text = is_signed ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    return SetDlgItemTextA(dialog, id, text.c_str());
}
