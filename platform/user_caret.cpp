// The caret: a rectangle in a window's client area, inverted on and off at
// the blink rate while shown. Hidden while its window paints (BeginPaint to
// EndPaint), so that painting never leaves half a caret behind.
#include "platform/internal/user.h"

namespace w32i {

namespace {

// Only one caret exists for the whole program, held by one window at a time.
struct Caret {
    HWND owner = nullptr;
    int width = 0;
    int height = 0;
    POINT pos{0, 0};
    int hide_count = 1;  // created hidden
    bool drawn = false;  // currently inverted on screen
    // Milliseconds between two toggles. It survives DestroyCaret and CreateCaret (see
    // caret_window_gone).
    UINT blink = 530;
    // The now() time at which caret_tick next inverts the caret.
    std::uint64_t next_toggle = 0;
};

Caret& caret()
{
    static Caret c;
    return c;
}

void invert()
{
    Caret& c = caret();
    HDC dc = GetDC(c.owner);
    if (!dc) {
        return;
    }
    // DSTINVERT undoes itself, so a second call restores the pixels. drawn flips only when a DC
    // was obtained.
    PatBlt(dc, c.pos.x, c.pos.y, c.width, c.height, DSTINVERT);
    ReleaseDC(c.owner, dc);
    c.drawn = !c.drawn;
}

void erase()
{
    // Inverts only what is on screen, and only in a window that still exists. drawn is cleared
    // either way, so the next show starts from an undrawn caret.
    if (caret().drawn && win(caret().owner)) {
        invert();
    }
    caret().drawn = false;
}

void restart_blink()
{
    Caret& c = caret();
    c.next_toggle = now() + c.blink;
}

}  // namespace

void caret_tick()
{
    Caret& c = caret();
    // Does nothing unless there is an owner, the caret is shown and its toggle is due. An owner
    // that has been destroyed is dropped here.
    if (!c.owner || c.hide_count > 0 || now() < c.next_toggle) {
        return;
    }
    if (!win(c.owner)) {
        c.owner = nullptr;
        return;
    }
    invert();
    restart_blink();
}

int caret_wait()
{
    Caret& c = caret();
    if (!c.owner || c.hide_count > 0) {
        return -1;
    }
    std::uint64_t t = now();
    // Gives a wait timeout: -1 when nothing blinks, 0 when the toggle is due, otherwise the
    // milliseconds left. For example, next_toggle 1530 at now 1200 gives 330.
    return c.next_toggle <= t ? 0 : static_cast<int>(c.next_toggle - t);
}

void caret_paint_begin(HWND hwnd)
{
    if (caret().owner == hwnd) {
        erase();
        // Raising the count keeps ShowCaret calls made during painting from drawing.
        // caret_paint_end lowers it and draws the caret again when it reaches zero.
        ++caret().hide_count;
    }
}

void caret_paint_end(HWND hwnd)
{
    Caret& c = caret();
    if (c.owner == hwnd && --c.hide_count == 0) {
        invert();
        restart_blink();
    }
}

void caret_window_gone(HWND hwnd)
{
    if (caret().owner == hwnd) {
        // Back to the created-hidden defaults; only the blink rate is kept.
        caret() = Caret{nullptr, 0, 0, {0, 0}, 1, false, caret().blink, 0};
    }
}

RECT caret_rect_in_root(HWND* root)
{
    Caret& c = caret();
    Window* w = win(c.owner);
    if (!w) {
        *root = nullptr;
        return RECT{0, 0, 0, 0};
    }
    *root = root_of(w)->hwnd;
    POINT o = client_origin_in_root(w);
    // Client coordinates become the root's coordinates. With origin (4,30), pos (10,2) and size
    // 1x16, the result is {14,32,15,48}.
    return RECT{o.x + c.pos.x, o.y + c.pos.y, o.x + c.pos.x + c.width, o.y + c.pos.y + c.height};
}

}  // namespace w32i

using namespace w32i;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height)
{
    if (!win(hwnd)) {
        return FALSE;
    }
    // The previous caret, wherever it is, is erased first.
    DestroyCaret();
    Caret& c = caret();
    c.owner = hwnd;
    // A width or height of zero or less takes the border metric instead.
    c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    c.pos = POINT{0, 0};
    c.hide_count = 1;
    c.drawn = false;
    return TRUE;
}

BOOL DestroyCaret(void)
{
    Caret& c = caret();
    if (!c.owner) {
        return FALSE;
    }
    erase();
    caret_window_gone(c.owner);
    return TRUE;
}

BOOL ShowCaret(HWND hwnd)
{
    Caret& c = caret();
    // A null hwnd matches any owner. Once the caret is shown, a further ShowCaret fails instead of
    // driving the count below zero.
    if (!c.owner || (hwnd && hwnd != c.owner) || c.hide_count == 0) {
        return FALSE;
    }
    if (--c.hide_count == 0) {
        invert();
        restart_blink();
    }
    return TRUE;
}

BOOL HideCaret(HWND hwnd)
{
    Caret& c = caret();
    if (!c.owner || (hwnd && hwnd != c.owner)) {
        return FALSE;
    }
    // Hides nest, so each needs its own ShowCaret. Only the hide that leaves the shown state
    // erases.
    if (c.hide_count++ == 0) {
        erase();
    }
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    Caret& c = caret();
    if (!c.owner) {
        return FALSE;
    }
    bool was = c.drawn;
    erase();
    c.pos = POINT{x, y};
    // The caret is drawn again at its new place if it was on screen or is meant to be. The blink
    // restarts so the caret stays visible right after a move.
    if (was || c.hide_count == 0) {
        invert();
        restart_blink();
    }
    if (Window* w = win(c.owner); w && root_of(w)->os) {
        root_of(w)->os->caret_moved();
    }
    preedit_follow_caret();
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point)
{
    if (!point || !caret().owner) {
        return FALSE;
    }
    *point = caret().pos;
    return TRUE;
}

UINT GetCaretBlinkTime(void)
{
    return caret().blink;
}

BOOL SetCaretBlinkTime(UINT ms)
{
    caret().blink = ms;
    return TRUE;
}
