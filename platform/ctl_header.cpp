// The header control: a row of headings whose dividers the user drags.
// While a divider moves the parent hears HDN_TRACKA and may change the width
// in its record; the control takes that width, live and at HDN_ENDTRACKA.
// With HDS_BUTTONS the headings are buttons that send HDN_ITEMCLICKA.
#include <algorithm>
#include <vector>

#include "platform/internal/commctrl.h"

namespace w32i {

namespace {

struct Hd_item {
    int width = 0;
    std::string text;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM param = 0;
    int image = 0;
};

// Per-window state of one header. After each notification the code checks `gone` and stops
// touching the window once it is set.
struct Header {
    HWND self = nullptr;
    bool gone = false;
    std::vector<Hd_item> items;
    HFONT font = nullptr;
    // Both this and `pressed` use -1 for none.
    int tracking = -1;  // the item whose divider is dragged
    // The mouse x and the item's width when the drag began; each drag step's width is the start
    // width plus how far the mouse has moved since.
    int track_start_x = 0;
    int track_start_width = 0;
    // `pressed_inside` says whether the mouse is still over the pressed heading, which decides
    // both the sunken look and whether release counts as a click.
    int pressed = -1;  // the heading held down (HDS_BUTTONS)
    bool pressed_inside = false;
};

// One function-local table maps each window to its Header; header_proc fills and empties it.
Control_states<Header>& states()
{
    static Control_states<Header> s;
    return s;
}

// Half the width of the band around a divider that grabs it.
constexpr int divider_grip = 4;
// Inset on both sides of a heading's text.
constexpr int text_margin = 6;

DWORD style_of(HWND h)
{
    return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE));
}

HFONT font_of(const Header& hd)
{
    return hd.font ? hd.font : gui_font();
}

// Font height plus 8 pixels, measured with the control's font selected and the old font put back.
int height_of(const Header& hd)
{
    HDC dc = GetDC(hd.self);
    HGDIOBJ old = SelectObject(dc, font_of(hd));
    int h = font_height(dc) + 8;
    SelectObject(dc, old);
    ReleaseDC(hd.self, dc);
    return h;
}

// Requires a valid index. Left edge is the sum of earlier widths: widths 50 and 80 give item 1 the
// span 50 to 130, full client height.
RECT item_rect(const Header& hd, int index)
{
    RECT client;
    GetClientRect(hd.self, &client);
    int x = 0;
    for (int i = 0; i < index; ++i) {
        x += hd.items[static_cast<std::size_t>(i)].width;
    }
    return RECT{x, 0, x + hd.items[static_cast<std::size_t>(index)].width, client.bottom};
}

void hit_test(const Header& hd, HDHITTESTINFO& ht)
{
    RECT client;
    GetClientRect(hd.self, &client);
    ht.flags = 0;
    ht.iItem = -1;
    POINT p = ht.pt;
    if (p.y < 0) {
        ht.flags |= HHT_ABOVE;
    }
    if (p.y >= client.bottom) {
        ht.flags |= HHT_BELOW;
    }
    if (p.x < 0) {
        ht.flags |= HHT_TOLEFT;
    }
    if (p.x >= client.right) {
        ht.flags |= HHT_TORIGHT;
    }
    // Outside the client area only the side flags are set and iItem stays -1.
    if (ht.flags) {
        return;
    }
    // Dividers first, the last item's first: a divider's band reaches over
    // the next heading, and a narrowed column must stay reachable.
    std::vector<int> rights;
    // `rights` holds each item's right edge: widths 50, 80 give 50, 130. With grip 4, item 0's
    // divider band is x 46 to 53, three pixels into item 1. If item 1 is narrowed to 0, both edges
    // are 50 and the backward scan picks item 1, so it can still be widened.
    int x = 0;
    for (const Hd_item& it : hd.items) {
        rights.push_back(x += it.width);
    }
    for (int i = static_cast<int>(hd.items.size()) - 1; i >= 0; --i) {
        int r = rights[static_cast<std::size_t>(i)];
        if (p.x >= r - divider_grip && p.x < r + divider_grip) {
            ht.flags = HHT_ONDIVIDER;
            ht.iItem = i;
            return;
        }
    }
    // A zero-width heading spans no pixels and never matches here.
    for (std::size_t i = 0; i < hd.items.size(); ++i) {
        int left = rights[i] - hd.items[i].width;
        if (p.x >= left && p.x < rights[i]) {
            ht.flags = HHT_ONHEADER;
            ht.iItem = static_cast<int>(i);
            return;
        }
    }
    // Inside the client area but right of the last heading.
    ht.flags = HHT_NOWHERE;
}

HDHITTESTINFO hit_at(const Header& hd, LPARAM lp)
{
    HDHITTESTINFO ht{};
    ht.pt = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    hit_test(hd, ht);
    return ht;
}

// `record` may be nullptr, as for clicks. The parent's reply is returned so callers can treat
// nonzero as a refusal.
LRESULT notify(Header& hd, UINT code, int item, HDITEMA* record)
{
    NMHEADERA nm{};
    nm.iItem = item;
    nm.iButton = 0;
    nm.pitem = record;
    return send_notify(hd.self, code, &nm.hdr);
}

// Only fields named in the mask change. Null or callback text leaves the old text, and a negative
// width is stored as 0.
void copy_in(Hd_item& it, const HDITEMA& rec)
{
    if (rec.mask & HDI_WIDTH) {
        it.width = std::max(0, rec.cxy);
    }
    if ((rec.mask & HDI_TEXT) && rec.pszText && rec.pszText != LPSTR_TEXTCALLBACKA) {
        it.text = rec.pszText;
    }
    if (rec.mask & HDI_FORMAT) {
        it.fmt = rec.fmt;
    }
    if (rec.mask & HDI_LPARAM) {
        it.param = rec.lParam;
    }
    if (rec.mask & HDI_IMAGE) {
        it.image = rec.iImage;
    }
}

// HDM_SETITEMA, also for the widths the user drags: the parent may refuse
// the change in HDN_ITEMCHANGINGA and hears HDN_ITEMCHANGEDA after it.
bool set_item(Header& hd, int index, HDITEMA& rec)
{
    if (index < 0 || index >= static_cast<int>(hd.items.size())) {
        return false;
    }
    // A nonzero reply refuses the change.
    if (notify(hd, HDN_ITEMCHANGINGA, index, &rec) || hd.gone) {
        return false;
    }
    // The parent ran code during the notification and may have removed items, so the index is
    // checked again before use.
    if (index >= static_cast<int>(hd.items.size())) {
        return false;
    }
    copy_in(hd.items[static_cast<std::size_t>(index)], rec);
    InvalidateRect(hd.self, nullptr, TRUE);
    notify(hd, HDN_ITEMCHANGEDA, index, &rec);
    return true;
}

// Widths also go through set_item, so every width change, including the drag's, is offered to the
// parent first.
void set_width(Header& hd, int index, int width)
{
    HDITEMA rec{};
    rec.mask = HDI_WIDTH;
    rec.cxy = std::max(0, width);
    set_item(hd, index, rec);
}

// One step of a divider drag: the parent hears the width the mouse asks for
// and the control takes the width the parent leaves in the record.
void track(Header& hd, int x, UINT code)
{
    int index = hd.tracking;
    HDITEMA rec{};
    rec.mask = HDI_WIDTH;
    // Start width 100 at x 200: the mouse at 170 asks for 70; at 80 the result would be -20 and
    // clamps to 0.
    rec.cxy = std::max(0, hd.track_start_width + x - hd.track_start_x);
    // Tracking is cleared before capture is released so the WM_CAPTURECHANGED that follows finds
    // no drag and sends no second HDN_ENDTRACKA.
    if (code == HDN_ENDTRACKA) {
        hd.tracking = -1;
        if (GetCapture() == hd.self) {
            ReleaseCapture();
        }
    }
    // The parent may rewrite rec.cxy; that value, not the mouse's, is applied.
    LRESULT stop = notify(hd, code, index, &rec);
    if (hd.gone) {
        return;
    }
    set_width(hd, index, rec.cxy);
    // A nonzero reply to HDN_TRACKA ends the drag with no HDN_ENDTRACKA. It applies only if the
    // drag set_item's notifications left running is still the same one.
    if (code == HDN_TRACKA && stop && hd.tracking == index) {
        hd.tracking = -1;
        if (GetCapture() == hd.self) {
            ReleaseCapture();
        }
    }
}

// Headings are drawn left to right from x 0. Zero-width ones are skipped, and the pressed heading
// is drawn flat with a shadow frame and its text moved one pixel down and right.
void paint(Header& hd, HDC dc)
{
    RECT client;
    GetClientRect(hd.self, &client);
    HGDIOBJ old_font = SelectObject(dc, font_of(hd));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hd.self) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    int x = 0;
    for (std::size_t i = 0; i < hd.items.size(); ++i) {
        const Hd_item& it = hd.items[i];
        RECT r{x, 0, x + it.width, client.bottom};
        x += it.width;
        if (it.width <= 0) {
            continue;
        }
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        bool down = static_cast<int>(i) == hd.pressed && hd.pressed_inside;
        if (down) {
            FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        } else {
            RECT e = r;
            DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
        }
        // Text is inset by the margin; a heading 12 pixels wide or less leaves no room, and its
        // text is not drawn.
        RECT t{r.left + text_margin, r.top + 1, r.right - text_margin, r.bottom - 1};
        if (down) {
            t = rect_offset(t, 1, 1);
        }
        UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        // Any justification other than right or center draws left-aligned.
        if ((it.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT) {
            fmt |= DT_RIGHT;
        } else if ((it.fmt & HDF_JUSTIFYMASK) == HDF_CENTER) {
            fmt |= DT_CENTER;
        }
        if (t.right > t.left) {
            DrawTextA(dc, it.text.c_str(), static_cast<int>(it.text.size()), &t, fmt);
        }
    }
    if (x < client.right) {
        // The rest of the row is an empty heading.
        RECT r{x, 0, client.right, client.bottom};
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        RECT e = r;
        DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
    }
    SelectObject(dc, old_font);
}

// A divider wins over a heading because hit_test reports dividers first. A nonzero reply to
// HDN_BEGINTRACKA refuses the drag, and mouse capture keeps moves coming while the mouse is
// outside the control.
LRESULT on_button_down(Header& hd, LPARAM lp)
{
    HDHITTESTINFO ht = hit_at(hd, lp);
    if (ht.flags & HHT_ONDIVIDER) {
        HDITEMA rec{};
        rec.mask = HDI_WIDTH;
        rec.cxy = hd.items[static_cast<std::size_t>(ht.iItem)].width;
        if (notify(hd, HDN_BEGINTRACKA, ht.iItem, &rec) || hd.gone) {
            return 0;
        }
        hd.tracking = ht.iItem;
        hd.track_start_x = ht.pt.x;
        // Read after the notification, so a width the parent set during HDN_BEGINTRACKA is the
        // drag's start width.
        hd.track_start_width = hd.items[static_cast<std::size_t>(ht.iItem)].width;
        SetCapture(hd.self);
    } else if ((ht.flags & HHT_ONHEADER) && (style_of(hd.self) & HDS_BUTTONS)) {
        hd.pressed = ht.iItem;
        hd.pressed_inside = true;
        SetCapture(hd.self);
        InvalidateRect(hd.self, nullptr, TRUE);
    }
    return 0;
}

LRESULT on_mouse_move(Header& hd, LPARAM lp)
{
    if (hd.tracking >= 0) {
        track(hd, GET_X_LPARAM(lp), HDN_TRACKA);
    } else if (hd.pressed >= 0) {
        HDHITTESTINFO ht = hit_at(hd, lp);
        // Repaints only when the mouse crosses into or out of the pressed heading, not on every
        // move.
        bool inside = (ht.flags & HHT_ONHEADER) && ht.iItem == hd.pressed;
        if (inside != hd.pressed_inside) {
            hd.pressed_inside = inside;
            InvalidateRect(hd.self, nullptr, TRUE);
        }
    }
    return 0;
}

LRESULT on_button_up(Header& hd, LPARAM lp)
{
    if (hd.tracking >= 0) {
        track(hd, GET_X_LPARAM(lp), HDN_ENDTRACKA);
    } else if (hd.pressed >= 0) {
        // State is cleared and capture released before HDN_ITEMCLICKA, so the parent sees the
        // control idle and the capture change finds nothing pressed.
        int item = hd.pressed;
        bool inside = hd.pressed_inside;
        hd.pressed = -1;
        hd.pressed_inside = false;
        if (GetCapture() == hd.self) {
            ReleaseCapture();
        }
        InvalidateRect(hd.self, nullptr, TRUE);
        // A click counts only when the button is released over the heading it went down on.
        if (inside) {
            notify(hd, HDN_ITEMCLICKA, item, nullptr);
        }
    }
    return 0;
}

LRESULT on_double_click(Header& hd, LPARAM lp)
{
    HDHITTESTINFO ht = hit_at(hd, lp);
    if (ht.flags & HHT_ONDIVIDER) {
        notify(hd, HDN_DIVIDERDBLCLICKA, ht.iItem, nullptr);
    } else if ((ht.flags & HHT_ONHEADER) && (style_of(hd.self) & HDS_BUTTONS)) {
        notify(hd, HDN_ITEMDBLCLICKA, ht.iItem, nullptr);
    }
    return 0;
}

// The drag ends at the item's current width, since no mouse position is known here.
LRESULT on_capture_changed(Header& hd)
{
    // Another window took the mouse: a drag ends where it stood.
    if (hd.tracking >= 0) {
        int index = hd.tracking;
        hd.tracking = -1;
        HDITEMA rec{};
        rec.mask = HDI_WIDTH;
        rec.cxy = hd.items[static_cast<std::size_t>(index)].width;
        notify(hd, HDN_ENDTRACKA, index, &rec);
        if (!hd.gone) {
            set_width(hd, index, rec.cxy);
        }
    }
    if (!hd.gone && hd.pressed >= 0) {
        hd.pressed = -1;
        InvalidateRect(hd.self, nullptr, TRUE);
    }
    return 0;
}

// Hit-tests the current cursor position. The sizing cursor shows over a divider and during a whole
// drag, but only for the client area; otherwise default handling picks the cursor.
LRESULT on_set_cursor(Header& hd, WPARAM wp, LPARAM lp)
{
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(hd.self, &p);
    HDHITTESTINFO ht{};
    ht.pt = p;
    hit_test(hd, ht);
    if (LOWORD(lp) == HTCLIENT && ((ht.flags & HHT_ONDIVIDER) || hd.tracking >= 0)) {
        SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    return DefWindowProcA(hd.self, WM_SETCURSOR, wp, lp);
}

LRESULT insert_item(Header& hd, int index, const HDITEMA* rec)
{
    if (!rec) {
        return -1;
    }
    // Out-of-range indices clamp: -5 inserts first, and 10 with 3 items appends at 3. The index
    // actually used is returned, and the parent gets no notification.
    index = std::clamp(index, 0, static_cast<int>(hd.items.size()));
    Hd_item it;
    copy_in(it, *rec);
    hd.items.insert(hd.items.begin() + index, it);
    InvalidateRect(hd.self, nullptr, TRUE);
    return index;
}

LRESULT get_item(const Header& hd, int index, HDITEMA* rec)
{
    if (!rec || index < 0 || index >= static_cast<int>(hd.items.size())) {
        return FALSE;
    }
    const Hd_item& it = hd.items[static_cast<std::size_t>(index)];
    if (rec->mask & HDI_WIDTH) {
        rec->cxy = it.width;
    }
    if (rec->mask & HDI_TEXT) {
        copy_text(it.text, rec->pszText, rec->cchTextMax);
    }
    if (rec->mask & HDI_FORMAT) {
        rec->fmt = it.fmt;
    }
    if (rec->mask & HDI_LPARAM) {
        rec->lParam = it.param;
    }
    if (rec->mask & HDI_IMAGE) {
        rec->iImage = it.image;
    }
    // Display order is the same as position here.
    if (rec->mask & HDI_ORDER) {
        rec->iOrder = index;
    }
    return TRUE;
}

// Gives the header the top strip of the caller's rectangle and moves the rectangle's top below it.
// prc 0,0,300,200 with height 24 yields a 300 by 24 window at 0,0 and prc top 24. HDS_HIDDEN makes
// the height 0.
LRESULT layout(const Header& hd, HDLAYOUT* lay)
{
    if (!lay || !lay->prc || !lay->pwpos) {
        return FALSE;
    }
    int h = (style_of(hd.self) & HDS_HIDDEN) ? 0 : height_of(hd);
    RECT& r = *lay->prc;
    WINDOWPOS& wp = *lay->pwpos;
    wp.hwnd = hd.self;
    wp.hwndInsertAfter = nullptr;
    wp.x = r.left;
    wp.y = r.top;
    wp.cx = r.right - r.left;
    wp.cy = h;
    wp.flags = SWP_NOZORDER | SWP_NOACTIVATE;
    r.top += h;
    return TRUE;
}

LRESULT print_client(Header& hd, HDC dc)
{
    paint(hd, dc);
    return 0;
}

LRESULT set_font(Header& hd, WPARAM wp, LPARAM lp)
{
    // A null font sends later drawing back to gui_font; repaint happens only if the low word of lp
    // is nonzero.
    hd.font = reinterpret_cast<HFONT>(wp);
    return LOWORD(lp) ? repaint(hd.self) : 0;
}

LRESULT delete_item(Header& hd, int i)
{
    if (i < 0 || i >= static_cast<int>(hd.items.size())) {
        return FALSE;
    }
    hd.items.erase(hd.items.begin() + i);
    InvalidateRect(hd.self, nullptr, TRUE);
    return TRUE;
}

// Fills the caller's structure and returns the item it found, or -1.
LRESULT hit_test_message(const Header& hd, HDHITTESTINFO* ht)
{
    if (!ht) {
        return -1;
    }
    hit_test(hd, *ht);
    return ht->iItem;
}

LRESULT get_item_rect(const Header& hd, int i, RECT* out)
{
    if (!out || i < 0 || i >= static_cast<int>(hd.items.size())) {
        return FALSE;
    }
    *out = item_rect(hd, i);
    return TRUE;
}

LRESULT dispatch(Header& hd, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND h = hd.self;
    switch (msg) {
    case WM_ERASEBKGND:
        // Paint covers the whole client area, headings plus the trailing empty one, so no separate
        // erase is needed.
        return 1;
    case WM_PAINT:
        return paint_message(h, [&](HDC dc) { paint(hd, dc); });
    case WM_PRINTCLIENT:
        return print_client(hd, reinterpret_cast<HDC>(wp));
    case WM_SETFONT:
        return set_font(hd, wp, lp);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(hd.font);
    case WM_ENABLE:
        return repaint(h);
    case WM_LBUTTONDOWN:
        return on_button_down(hd, lp);
    case WM_MOUSEMOVE:
        return on_mouse_move(hd, lp);
    case WM_LBUTTONUP:
        return on_button_up(hd, lp);
    case WM_LBUTTONDBLCLK:
        return on_double_click(hd, lp);
    case WM_CAPTURECHANGED:
        // Capture moving to this window itself is ignored; only losing it ends a drag or press.
        return reinterpret_cast<HWND>(lp) == h ? 0 : on_capture_changed(hd);
    case WM_SETCURSOR:
        return on_set_cursor(hd, wp, lp);
    case HDM_GETITEMCOUNT:
        return static_cast<LRESULT>(hd.items.size());
    case HDM_INSERTITEMA:
        return insert_item(hd, static_cast<int>(wp), reinterpret_cast<const HDITEMA*>(lp));
    case HDM_DELETEITEM:
        return delete_item(hd, static_cast<int>(wp));
    case HDM_GETITEMA:
        return get_item(hd, static_cast<int>(wp), reinterpret_cast<HDITEMA*>(lp));
    case HDM_SETITEMA:
        // A null record gives FALSE.
        return lp && set_item(hd, static_cast<int>(wp), *reinterpret_cast<HDITEMA*>(lp));
    case HDM_LAYOUT:
        return layout(hd, reinterpret_cast<HDLAYOUT*>(lp));
    case HDM_HITTEST:
        return hit_test_message(hd, reinterpret_cast<HDHITTESTINFO*>(lp));
    case HDM_GETITEMRECT:
        return get_item_rect(hd, static_cast<int>(wp), reinterpret_cast<RECT*>(lp));
    default:
        return DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace

// State is made at WM_NCCREATE and dropped at WM_NCDESTROY. Messages for a window without state
// get default handling.
LRESULT CALLBACK header_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        states().make(h);
    }
    auto hd = states().get(h);
    if (!hd) {
        return DefWindowProcA(h, msg, wp, lp);
    }
    if (msg == WM_NCDESTROY) {
        states().drop(h);
        return DefWindowProcA(h, msg, wp, lp);
    }
    return dispatch(*hd, msg, wp, lp);
}

}  // namespace w32i
