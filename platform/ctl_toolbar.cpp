// The toolbar (ToolbarWindow32): raised picture buttons (flat ones with
// TBSTYLE_FLAT) in a row along the top of the parent, separators as gaps,
// check buttons that stay down, greyed pictures for disabled buttons. A
// click sends WM_COMMAND with the button's command to the parent. With
// TBSTYLE_TOOLTIPS it keeps a tooltip whose tools are its buttons and
// passes the tooltip's TTN_NEEDTEXTA on to the parent.
#include <algorithm>

#include "platform/gdi_bitmap.h"
#include "platform/internal/commctrl.h"
#include "platform/internal/toolbar.h"
#include "platform/w32_commctrl.h"
#include "platform/w32_toolbar.h"

namespace w32i {

namespace {

// Button size comes from the picture size plus room around the picture. If picture_size is 16, as
// in the standard strip, a button is 23 wide and 22 high.
constexpr int button_width = picture_size + 7;
constexpr int button_height = picture_size + 6;
constexpr int separator_width = 8;
constexpr int left_margin = 4;
constexpr int divider = 2;  // the etched line along the top
constexpr int gap = 2;  // above and below the buttons

// One button as given by TB_ADDBUTTONSA, together with its place in the bar's client area. layout
// sets that place, and a hidden button gets an empty rect.
struct Button {
    TBBUTTON b{};
    RECT rect{};
};

// Per-window state of one toolbar, found through states() by window handle. pictures is indexed by
// each button's iBitmap. buttons keeps the order buttons were added in, and pressed and hot are
// indexes into it, so an erase must reset them.
struct Bar {
    HWND self = nullptr;
    bool gone = false;
    std::vector<Picture> pictures;
    std::vector<Button> buttons;
    HWND tip = nullptr;
    int pressed = -1;  // the button held down with the mouse
    bool inside = false;  // the mouse is over it
    int hot = -1;  // a flat bar's button under the mouse
};

// One table of bar states shared by every toolbar window, created on first use.
Control_states<Bar>& states()
{
    static Control_states<Bar> s;
    return s;
}

DWORD style_of(HWND h)
{
    return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE));
}

bool is_separator(const Button& b)
{
    return b.b.fsStyle & TBSTYLE_SEP;
}

bool shown(const Button& b)
{
    return !(b.b.fsState & TBSTATE_HIDDEN);
}

// Y of the buttons' top edge: the divider when shown plus the gap. That is 4 with a divider and 2
// under CCS_NODIVIDER.
int top_of_buttons(HWND h)
{
    return ((style_of(h) & CCS_NODIVIDER) ? 0 : divider) + gap;
}

// Height of the whole bar. With 22-high buttons it is 4 + 22 + 2 = 28, or 26 without a divider.
int bar_height(HWND h)
{
    return top_of_buttons(h) + button_height + gap;
}

// Index of the first non-separator button with that command, or -1. Separators are skipped, so
// their idCommand never matches. This also answers TB_COMMANDTOINDEX.
int index_of(const Bar& bar, WPARAM command)
{
    for (std::size_t k = 0; k < bar.buttons.size(); ++k) {
        if (!is_separator(bar.buttons[k]) && bar.buttons[k].b.idCommand == static_cast<int>(command)) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// Moves each button's tooltip tool onto the button's current rect, keying tools by the bar window
// and command id just as add_buttons registered them. A hidden button gets an empty rect, so the
// tooltip never finds the pointer over it.
void update_tools(Bar& bar)
{
    if (!bar.tip) {
        return;
    }
    for (const Button& b : bar.buttons) {
        if (is_separator(b)) {
            continue;
        }
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = bar.self;
        ti.uId = static_cast<UINT_PTR>(b.b.idCommand);
        ti.rect = shown(b) ? b.rect : RECT{0, 0, 0, 0};
        SendMessageA(bar.tip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

// Lays the buttons out left to right from left_margin; each shown one takes its width and hidden
// ones take none. Example with 23-wide buttons: a button, a separator with iBitmap 0 and a button
// span x 4–27, 27–35 and 35–58. This must run after any change to the list or to hidden states, so
// the tool rects follow.
void layout(Bar& bar)
{
    int x = left_margin, y = top_of_buttons(bar.self);
    for (Button& b : bar.buttons) {
        if (!shown(b)) {
            b.rect = RECT{x, y, x, y};
            continue;
        }
        // A separator's iBitmap, when positive, is its width in pixels; otherwise the separator is
        // 8 wide.
        int w = is_separator(b) ? (b.b.iBitmap > 0 ? b.b.iBitmap : separator_width) : button_width;
        b.rect = RECT{x, y, x + w, y + button_height};
        x += w;
    }
    update_tools(bar);
}

// Along the parent's top edge, as wide as the parent (unless CCS_NORESIZE).
void place(HWND h)
{
    HWND parent = GetParent(h);
    // Without a parent there is nothing to fit to. CCS_NORESIZE leaves whatever size the creator
    // chose.
    if (!parent || (style_of(h) & CCS_NORESIZE)) {
        return;
    }
    RECT pc;
    GetClientRect(parent, &pc);
    SetWindowPos(h, nullptr, 0, 0, pc.right, bar_height(h), SWP_NOZORDER | SWP_NOACTIVATE);
}

// A button being held down by the mouse looks pressed while the mouse is over it.
bool looks_pressed(const Bar& bar, int k)
{
    // TBSTATE_PRESSED comes from TB_PRESSBUTTON. The mouse hold only counts while the pointer is
    // over the held button.
    const Button& b = bar.buttons[static_cast<std::size_t>(k)];
    return (b.b.fsState & TBSTATE_PRESSED) || (bar.pressed == k && bar.inside);
}

// Draws a picture pixel by pixel at (x, y), skipping see-through pixels. A disabled picture keeps
// only its dark pixels, those whose red, green and blue sum below 576. RGB(128,128,128) sums to
// 384 and stays; RGB(192,192,192) sums to exactly 576 and vanishes.
void draw_picture(HDC dc, const Picture& p, int x, int y, bool enabled)
{
    for (int j = 0; j < picture_size; ++j) {
        for (int i = 0; i < picture_size; ++i) {
            int at = j * picture_size + i;
            if (!p.opaque[at]) {
                continue;
            }
            if (enabled) {
                SetPixelV(dc, x + i, y + j, p.color[at]);
                continue;
            }
            // Greyed: the picture's dark parts embossed, a highlight below right.
            COLORREF c = p.color[at];
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 192) {
                SetPixelV(dc, x + i + 1, y + j + 1, GetSysColor(COLOR_3DHILIGHT));
            }
        }
    }
    if (enabled) {
        return;
    }
    // The first pass laid the highlight one pixel down and right. This pass paints the shadow on
    // the original spots afterwards, so where the two overlap the shadow wins and only the
    // lower-right rim stays light.
    for (int j = 0; j < picture_size; ++j) {
        for (int i = 0; i < picture_size; ++i) {
            int at = j * picture_size + i;
            COLORREF c = p.color[at];
            if (p.opaque[at] && GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 192) {
                SetPixelV(dc, x + i, y + j, GetSysColor(COLOR_3DSHADOW));
            }
        }
    }
}

// A checked button's face: the light checker of a button that stays down.
void draw_checked_face(HDC dc, RECT r)
{
    COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    for (int y = r.top; y < r.bottom; ++y) {
        // Each row starts one pixel later than its neighbours, so the lit pixels are exactly those
        // where x + y is even. For r.left 6, row 6 starts at x 6 and row 7 at x 7, so the pattern
        // lines up the same wherever the button sits.
        for (int x = r.left + ((y + r.left) & 1); x < r.right; x += 2) {
            SetPixelV(dc, x, y, light);
        }
    }
}

// Paints one non-separator button from its state. A checked button not being held gets the checker
// face, inset 2 pixels inside the edge. Held or checked buttons get a sunken edge and raised bars
// a raised one; a flat bar draws an edge on an idle button only when it is the enabled hot one.
void paint_button(const Bar& bar, HDC dc, int k, bool flat)
{
    const Button& b = bar.buttons[static_cast<std::size_t>(k)];
    RECT r = b.rect;
    bool enabled = b.b.fsState & TBSTATE_ENABLED;
    bool checked = b.b.fsState & TBSTATE_CHECKED;
    bool down = looks_pressed(bar, k);
    if (checked && !down) {
        RECT face{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
        draw_checked_face(dc, face);
    }
    RECT edge = r;
    if (down || checked) {
        DrawEdge(dc, &edge, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
    } else if (!flat) {
        DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    } else if (bar.hot == k && enabled) {
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
    // A held or checked picture shifts one pixel right and down. Centred in a 23-wide button, a
    // 16-pixel picture starts 3 pixels in, or 4 when down.
    int offset = (down || checked) ? 1 : 0;
    int index = b.b.iBitmap;
    // An iBitmap outside the added pictures draws no picture, only the edge.
    if (index >= 0 && index < static_cast<int>(bar.pictures.size())) {
        draw_picture(dc, bar.pictures[static_cast<std::size_t>(index)],
            r.left + (r.right - r.left - picture_size) / 2 + offset,
            r.top + (r.bottom - r.top - picture_size) / 2 + offset, enabled);
    }
}

// Fills the whole client area first, since WM_ERASEBKGND does nothing, then draws the divider and
// each shown button. On a flat bar a separator gets an etched vertical line one pixel left of its
// middle; on a raised bar it stays an empty gap.
void paint(const Bar& bar, HDC dc)
{
    RECT c;
    GetClientRect(bar.self, &c);
    FillRect(dc, &c, GetSysColorBrush(COLOR_BTNFACE));
    DWORD style = style_of(bar.self);
    if (!(style & CCS_NODIVIDER)) {
        RECT line{c.left, c.top, c.right, c.top + divider};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    }
    bool flat = style & TBSTYLE_FLAT;
    for (std::size_t k = 0; k < bar.buttons.size(); ++k) {
        const Button& b = bar.buttons[k];
        if (!shown(b)) {
            continue;
        }
        if (is_separator(b)) {
            if (flat) {
                RECT line{(b.rect.left + b.rect.right) / 2 - 1, b.rect.top, b.rect.right, b.rect.bottom};
                DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
            }
            continue;
        }
        paint_button(bar, dc, static_cast<int>(k), flat);
    }
}

// Invalidates only button k's rect. A k of -1 or out of range is ignored, so callers can pass
// pressed or hot without checking them.
void redraw_button(const Bar& bar, int k)
{
    if (k >= 0 && k < static_cast<int>(bar.buttons.size())) {
        RECT r = bar.buttons[static_cast<std::size_t>(k)].rect;
        InvalidateRect(bar.self, &r, TRUE);
    }
}

// Returns the first shown non-separator button whose rect holds p (client coordinates), or -1.
int button_at(const Bar& bar, POINT p)
{
    for (std::size_t k = 0; k < bar.buttons.size(); ++k) {
        const Button& b = bar.buttons[k];
        if (shown(b) && !is_separator(b) && rect_contains(b.rect, p)) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// The pictures of a bitmap strip of `count` pictures: the bitmap's face
// coloured parts are see-through.
bool add_strip(Bar& bar, HBITMAP bitmap, int count)
{
    // Builds count pictures from the bitmap's surface, picture n taken from columns n*picture_size
    // onward. Rows and columns past the surface's edge keep the default Picture's values. It
    // returns false and adds nothing for a null bitmap, one without a surface, or a count of zero
    // or less.
    const Surface* s = bitmap ? gdi_bitmap_surface(bitmap) : nullptr;
    if (!s || count <= 0) {
        return false;
    }
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The surface's pixels hold 0xRRGGBB in their low 24 bits while a COLORREF is 0x00BBGGRR. The
    // face colour is repacked so like is compared with like, and pixels equal to it become
    // see-through.
    std::uint32_t face_rgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    for (int n = 0; n < count; ++n) {
        Picture p;
        for (int j = 0; j < picture_size && j < s->height; ++j) {
            for (int i = 0; i < picture_size && n * picture_size + i < s->width; ++i) {
                std::uint32_t px = s->pixels[static_cast<std::size_t>(j) * s->width + n * picture_size + i] & 0xffffff;
                int at = j * picture_size + i;
                p.opaque[at] = px != face_rgb;
                p.color[at] = RGB((px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff);
            }
        }
        bar.pictures.push_back(p);
    }
    return true;
}

// TB_ADDBITMAP returns the index of the first added picture, which a button's iBitmap counts from,
// or -1. With 15 pictures already added, the next strip's first picture is 15.
LRESULT add_bitmap(Bar& bar, WPARAM count, LPARAM lp)
{
    auto* ab = reinterpret_cast<const TBADDBITMAP*>(lp);
    if (!ab) {
        return -1;
    }
    int first = static_cast<int>(bar.pictures.size());
    if (ab->hInst == HINST_COMMCTRL) {
        // Both standard colour strips give the same built-in pictures, all std_picture_count of
        // them, whatever count asks for.
        if (ab->nID != IDB_STD_SMALL_COLOR && ab->nID != IDB_STD_LARGE_COLOR) {
            return -1;
        }
        for (int k = 0; k < std_picture_count; ++k) {
            bar.pictures.push_back(std_picture(k));
        }
        return first;
    }
    // With an instance, the bitmap is a resource loaded here and deleted once copied. Without one,
    // nID carries the caller's own bitmap handle, which is only read and left for the caller.
    HBITMAP bitmap = ab->hInst ? static_cast<HBITMAP>(LoadImageA(ab->hInst, MAKEINTRESOURCEA(ab->nID), IMAGE_BITMAP, 0,
                         0, LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT))
                               : reinterpret_cast<HBITMAP>(ab->nID);
    bool ok = add_strip(bar, bitmap, static_cast<int>(count));
    if (ab->hInst && bitmap) {
        DeleteObject(bitmap);
    }
    return ok ? first : -1;
}

// TB_ADDBUTTONSA appends count TBBUTTONs copied from the list. With a tooltip, each non-separator
// becomes a subclassing tool with callback text keyed by its command. The tooltip therefore asks
// the bar for text, and on_notify passes that on to the parent; the layout that follows fills in
// the tool rects.
LRESULT add_buttons(Bar& bar, WPARAM count, LPARAM lp)
{
    auto* list = reinterpret_cast<const TBBUTTON*>(lp);
    if (!list) {
        return FALSE;
    }
    for (WPARAM k = 0; k < count; ++k) {
        bar.buttons.push_back(Button{list[k], RECT{}});
        if (bar.tip && !(list[k].fsStyle & TBSTYLE_SEP)) {
            TOOLINFOA ti{};
            ti.cbSize = sizeof ti;
            ti.uFlags = TTF_SUBCLASS;
            ti.hwnd = bar.self;
            ti.uId = static_cast<UINT_PTR>(list[k].idCommand);
            ti.lpszText = LPSTR_TEXTCALLBACKA;
            SendMessageA(bar.tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
        }
    }
    layout(bar);
    place(bar.self);
    return repaint(bar.self) == 0;
}

// Sets or clears state bits of a command's button; FALSE when there is none.
LRESULT change_state(Bar& bar, WPARAM command, BYTE bits, bool on)
{
    int k = index_of(bar, command);
    if (k < 0) {
        return FALSE;
    }
    Button& b = bar.buttons[static_cast<std::size_t>(k)];
    BYTE old = b.b.fsState;
    b.b.fsState = on ? (old | bits) : (old & ~bits);
    // Disabling the button being held ends the hold and the capture, so the later button up sends
    // no command.
    if (bar.pressed == k && !(b.b.fsState & TBSTATE_ENABLED)) {
        bar.pressed = -1;
        if (GetCapture() == bar.self) {
            ReleaseCapture();
        }
    }
    // Hiding or showing a button moves every later button, so the whole bar is laid out and
    // repainted. Any other changed bit repaints only this button, and an unchanged state repaints
    // nothing.
    if ((old ^ b.b.fsState) & TBSTATE_HIDDEN) {
        layout(bar);
        InvalidateRect(bar.self, nullptr, TRUE);
    } else if (old != b.b.fsState) {
        redraw_button(bar, k);
    }
    return TRUE;
}

// TB_SETSTATE replaces the whole state byte by clearing every bit, then setting the given ones.
// Both steps go through change_state, so capture and layout follow; an unknown command gives
// FALSE.
LRESULT set_state(Bar& bar, WPARAM command, BYTE state)
{
    int k = index_of(bar, command);
    if (k < 0) {
        return FALSE;
    }
    change_state(bar, command, 0xff, false);
    return change_state(bar, command, state, true);
}

LRESULT get_state(const Bar& bar, WPARAM command)
{
    int k = index_of(bar, command);
    // TB_GETSTATE returns the state byte, or -1 for an unknown command.
    return k < 0 ? -1 : bar.buttons[static_cast<std::size_t>(k)].b.fsState;
}

LRESULT has_state(const Bar& bar, WPARAM command, BYTE bits)
{
    int k = index_of(bar, command);
    // TRUE when any one of the given bits is set, not only when all are.
    return k >= 0 && (bar.buttons[static_cast<std::size_t>(k)].b.fsState & bits) ? TRUE : FALSE;
}

LRESULT get_button(const Bar& bar, WPARAM index, LPARAM lp)
{
    // The index is a position in the bar, separators included, not a command. WPARAM is unsigned,
    // so only the upper bound needs checking.
    if (index >= bar.buttons.size() || !lp) {
        return FALSE;
    }
    *reinterpret_cast<TBBUTTON*>(lp) = bar.buttons[index].b;
    return TRUE;
}

LRESULT get_item_rect(const Bar& bar, WPARAM index, LPARAM lp)
{
    if (index >= bar.buttons.size() || !lp) {
        return FALSE;
    }
    *reinterpret_cast<RECT*>(lp) = bar.buttons[index].rect;
    return TRUE;
}

// TB_DELETEBUTTON removes the button's tooltip tool first, while b still refers into the list,
// then erases the button. pressed and hot are reset because every later index shifts down by one.
LRESULT delete_button(Bar& bar, WPARAM index)
{
    if (index >= bar.buttons.size()) {
        return FALSE;
    }
    const Button& b = bar.buttons[index];
    if (bar.tip && !is_separator(b)) {
        TOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = bar.self;
        ti.uId = static_cast<UINT_PTR>(b.b.idCommand);
        SendMessageA(bar.tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    bar.buttons.erase(bar.buttons.begin() + static_cast<std::ptrdiff_t>(index));
    bar.pressed = -1;
    bar.hot = -1;
    layout(bar);
    return repaint(bar.self) == 0;
}

LRESULT on_create(Bar& bar)
{
    // With TBSTYLE_TOOLTIPS the bar makes its own pop-up tooltip, owned by the bar and destroyed
    // with it in on_nc_destroy.
    if (style_of(bar.self) & TBSTYLE_TOOLTIPS) {
        bar.tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
            bar.self, nullptr, nullptr, nullptr);
    }
    layout(bar);
    place(bar.self);
    return 0;
}

// Handles WM_SIZE and TB_AUTOSIZE by re-placing the bar only when its size differs from the
// parent's client width and the bar height. The WM_SIZE caused by place's own resize then stops
// here instead of looping.
LRESULT on_size(Bar& bar)
{
    RECT pc{};
    HWND parent = GetParent(bar.self);
    RECT r{};
    GetWindowRect(bar.self, &r);
    if (parent) {
        GetClientRect(parent, &pc);
    }
    if (r.right - r.left != pc.right || r.bottom - r.top != bar_height(bar.self)) {
        place(bar.self);
    }
    return 0;
}

// Starts a hold on an enabled button and captures the mouse, so the button up arrives even outside
// the bar. A double click arrives because the class has CS_DBLCLKS; it counts as a second down, so
// quick clicks are not lost.
LRESULT on_button_down(Bar& bar, LPARAM lp)
{
    int k = button_at(bar, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    if (k < 0 || !(bar.buttons[static_cast<std::size_t>(k)].b.fsState & TBSTATE_ENABLED)) {
        return 0;
    }
    bar.pressed = k;
    bar.inside = true;
    SetCapture(bar.self);
    redraw_button(bar, k);
    return 0;
}

LRESULT on_mouse_move(Bar& bar, LPARAM lp)
{
    POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    // While a button is held, moves only track whether the pointer is over it. The button is
    // redrawn only when that changes.
    if (bar.pressed >= 0) {
        bool inside = rect_contains(bar.buttons[static_cast<std::size_t>(bar.pressed)].rect, p);
        if (inside != bar.inside) {
            bar.inside = inside;
            redraw_button(bar, bar.pressed);
        }
        return 0;
    }
    // Hot tracking is for flat bars only.
    if (!(style_of(bar.self) & TBSTYLE_FLAT)) {
        return 0;
    }
    int k = button_at(bar, p);
    if (k != bar.hot) {
        redraw_button(bar, bar.hot);
        bar.hot = k;
        redraw_button(bar, k);
        // Asks for WM_MOUSELEAVE, so the hot button is cleared when the pointer leaves the bar.
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, bar.self, 0};
        TrackMouseEvent(&tme);
    }
    return 0;
}

LRESULT on_mouse_leave(Bar& bar)
{
    redraw_button(bar, bar.hot);
    bar.hot = -1;
    return 0;
}

// A click on the button that went down: a check button changes its state,
// and the parent gets the button's command.
LRESULT on_button_up(Bar& bar)
{
    int k = bar.pressed;
    if (k < 0) {
        return 0;
    }
    bool click = bar.inside;
    bar.pressed = -1;
    // Capture is released before the command is sent. The WM_CAPTURECHANGED this causes finds
    // pressed already -1 and does nothing.
    if (GetCapture() == bar.self) {
        ReleaseCapture();
    }
    redraw_button(bar, k);
    Button& b = bar.buttons[static_cast<std::size_t>(k)];
    if (!click || !(b.b.fsState & TBSTATE_ENABLED)) {
        return 0;
    }
    // A check button flips before the parent hears of it, so a parent asking TB_ISBUTTONCHECKED
    // sees the new state.
    if (b.b.fsStyle & TBSTYLE_CHECK) {
        b.b.fsState ^= TBSTATE_CHECKED;
    }
    // The command is copied out because the parent's handler may change the button list.
    int command = b.b.idCommand;
    if (HWND parent = GetParent(bar.self)) {
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), reinterpret_cast<LPARAM>(bar.self));
    }
    return 0;
}

LRESULT on_cancel(Bar& bar)
{
    // WM_CANCELMODE and WM_CAPTURECHANGED end a hold without a click.
    if (bar.pressed >= 0) {
        redraw_button(bar, bar.pressed);
        bar.pressed = -1;
    }
    return 0;
}

// The tooltip asks for a button's text: the parent answers.
LRESULT on_notify(HWND h, WPARAM wp, LPARAM lp)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    HWND parent = GetParent(h);
    // All of the tooltip's tools belong to the bar, so its TTN_NEEDTEXTA arrives here. The parent
    // gets the same record, with idFrom holding the button's command, and fills in the text.
    if (hdr && hdr->code == TTN_NEEDTEXTA && parent) {
        return SendMessageA(parent, WM_NOTIFY, wp, lp);
    }
    return DefWindowProcA(h, WM_NOTIFY, wp, lp);
}

LRESULT on_nc_destroy(HWND h, Bar& bar)
{
    // Destroys the tooltip along with the bar, then drops the state. The shared_ptr held in
    // toolbar_proc keeps bar valid until this handler returns.
    if (bar.tip && IsWindow(bar.tip)) {
        DestroyWindow(bar.tip);
    }
    states().drop(h);
    return 0;
}

LRESULT on_message(HWND h, Bar& bar, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE:
        return on_create(bar);
    case WM_NCDESTROY:
        return on_nc_destroy(h, bar);
    case WM_ERASEBKGND:
        return 1;  // painting fills it all
    case WM_PAINT:
        return paint_message(h, [&](HDC dc) { paint(bar, dc); });
    case WM_SIZE:
    case TB_AUTOSIZE:
        return on_size(bar);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return on_button_down(bar, lp);
    case WM_MOUSEMOVE:
        return on_mouse_move(bar, lp);
    case WM_MOUSELEAVE:
        return on_mouse_leave(bar);
    case WM_LBUTTONUP:
        return on_button_up(bar);
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
        return on_cancel(bar);
    case WM_NOTIFY:
        return on_notify(h, wp, lp);
    case TB_BUTTONSTRUCTSIZE:
        // The record size is not checked; each TBBUTTON is copied at this build's size.
        return 0;
    case TB_ADDBITMAP:
        return add_bitmap(bar, wp, lp);
    case TB_ADDBUTTONSA:
        return add_buttons(bar, wp, lp);
    case TB_DELETEBUTTON:
        return delete_button(bar, wp);
    case TB_ENABLEBUTTON:
        return change_state(bar, wp, TBSTATE_ENABLED, LOWORD(lp) != 0);
    case TB_CHECKBUTTON:
        return change_state(bar, wp, TBSTATE_CHECKED, LOWORD(lp) != 0);
    case TB_PRESSBUTTON:
        return change_state(bar, wp, TBSTATE_PRESSED, LOWORD(lp) != 0);
    case TB_HIDEBUTTON:
        return change_state(bar, wp, TBSTATE_HIDDEN, LOWORD(lp) != 0);
    case TB_ISBUTTONENABLED:
        return has_state(bar, wp, TBSTATE_ENABLED);
    case TB_ISBUTTONCHECKED:
        return has_state(bar, wp, TBSTATE_CHECKED);
    case TB_ISBUTTONPRESSED:
        return has_state(bar, wp, TBSTATE_PRESSED);
    case TB_SETSTATE:
        return set_state(bar, wp, static_cast<BYTE>(LOWORD(lp)));
    case TB_GETSTATE:
        return get_state(bar, wp);
    case TB_GETBUTTON:
        return get_button(bar, wp, lp);
    case TB_BUTTONCOUNT:
        return static_cast<LRESULT>(bar.buttons.size());
    case TB_COMMANDTOINDEX:
        return index_of(bar, wp);
    case TB_GETITEMRECT:
        return get_item_rect(bar, wp, lp);
    case TB_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(bar.tip);
    default:
        return DefWindowProcA(h, msg, wp, lp);
    }
}

}  // namespace

LRESULT CALLBACK toolbar_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // The bar's state is created on WM_NCCREATE. Messages sent before that, or after WM_NCDESTROY
    // dropped it, go to DefWindowProcA.
    if (msg == WM_NCCREATE) {
        states().make(h);
        return DefWindowProcA(h, msg, wp, lp);
    }
    std::shared_ptr<Bar> bar = states().get(h);
    return bar ? on_message(h, *bar, msg, wp, lp) : DefWindowProcA(h, msg, wp, lp);
}

void register_toolbar_class()
{
    // CS_DBLCLKS makes a fast second click arrive as WM_LBUTTONDBLCLK, which on_message treats as
    // a button down.
    register_system_class(TOOLBARCLASSNAMEA, toolbar_proc, CS_DBLCLKS, 0, nullptr, IDC_ARROW);
}

}  // namespace w32i
