// The progress bar (msctls_progress32): a range, a position kept inside it,
// and a bar filled in the highlight colour from the left up to the position
// inside a thin sunken edge.
#include <algorithm>

#include "platform/internal/user.h"
#include "platform/w32_commctrl_misc.h"

namespace w32i {

namespace {

// Keeps a progress bar's low end, high end and position in the window's extra bytes at offsets 0,
// 8 and 16, so the control needs no other state. progress_proc first hands shared messages, font
// messages excepted, to control_message together with paint; the PBM_ messages then go through
// set_range and set_pos, which keep the position clamped to the range. put repaints only when a
// slot really changes. paint scales the position onto the width inside the edge.
enum Extra {
    low_slot = 0,
    high_slot = 8,
    pos_slot = 16,
    extra_bytes = 24
};

// The stored LONG_PTR is narrowed to int, so each slot holds a 32-bit value.
int get(HWND h, int slot)
{
    return static_cast<int>(GetWindowLongPtrA(h, slot));
}

// Skipping equal values means setting the same range or position again causes no repaint.
void put(HWND h, int slot, int value)
{
    if (get(h, slot) != value) {
        SetWindowLongPtrA(h, slot, value);
        InvalidateRect(h, nullptr, FALSE);
    }
}

// An inverted range pins the position to the low end: with 0..100, 150 gives 100; with 10..5,
// anything gives 10.
int clamp_pos(HWND h, int pos)
{
    int low = get(h, low_slot), high = get(h, high_slot);
    return low <= high ? std::clamp(pos, low, high) : low;
}

// The old position is what PBM_SETPOS and PBM_DELTAPOS return.
int set_pos(HWND h, int pos)
{
    int old = get(h, pos_slot);
    put(h, pos_slot, clamp_pos(h, pos));
    return old;
}

LRESULT set_range(HWND h, int low, int high)
{
    // Each end is cut to 16 bits when packed: low in the low word, high in the high word.
    LRESULT old = MAKELONG(get(h, low_slot), get(h, high_slot));
    put(h, low_slot, low);
    put(h, high_slot, high);
    // The position is clamped again so it stays inside the new range.
    put(h, pos_slot, clamp_pos(h, get(h, pos_slot)));
    return old;
}

void paint(HWND h, HDC dc)
{
    RECT rc;
    GetClientRect(h, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = rc;
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    int low = get(h, low_slot), high = get(h, high_slot), pos = get(h, pos_slot);
    // An empty or inverted range draws no bar, which also keeps span from being zero in the
    // division.
    if (high <= low || rect_empty(edge)) {
        return;
    }
    RECT inner{edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1};
    // 64-bit arithmetic keeps (pos - low) * width from overflowing; with 0..100, position 25 and
    // width 200 the bar is 50 pixels.
    long long span = high - low, width = inner.right - inner.left;
    RECT bar = inner;
    bar.right = inner.left + static_cast<int>((pos - low) * width / span);
    if (!rect_empty(bar)) {
        FillRect(dc, &bar, GetSysColorBrush(IsWindowEnabled(h) ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
    }
}

// Both ends into `out` when given; the low end or the high one.
LRESULT get_range(HWND h, bool low, PBRANGE* out)
{
    if (out) {
        out->iLow = get(h, low_slot);
        out->iHigh = get(h, high_slot);
    }
    return low ? get(h, low_slot) : get(h, high_slot);
}

}  // namespace

LRESULT CALLBACK progress_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    // Font messages skip the shared handler and reach DefWindowProcA.
    if (LRESULT r = 0; msg != WM_SETFONT && msg != WM_GETFONT && control_message(h, msg, wp, lp, paint, 0, r)) {
        return r;
    }
    switch (msg) {
    case WM_CREATE:
        // A new bar has a high end of 100.
        SetWindowLongPtrA(h, high_slot, 100);
        return 0;
    case PBM_SETRANGE:
        // LOWORD and HIWORD are unsigned, so this message can only give ends from 0 to 65535.
        return set_range(h, LOWORD(lp), HIWORD(lp));
    case PBM_SETRANGE32:
        return set_range(h, static_cast<int>(wp), static_cast<int>(lp));
    case PBM_GETRANGE:
        return get_range(h, wp != 0, reinterpret_cast<PBRANGE*>(lp));
    case PBM_SETPOS:
        return set_pos(h, static_cast<int>(wp));
    case PBM_DELTAPOS:
        // The step is added to the current position and the sum is clamped like any other
        // position.
        return set_pos(h, get(h, pos_slot) + static_cast<int>(wp));
    case PBM_GETPOS:
        return get(h, pos_slot);
    default:
        return DefWindowProcA(h, msg, wp, lp);
    }
}

void register_progress_class()
{
    register_system_class(PROGRESS_CLASSA, progress_proc, CS_HREDRAW | CS_VREDRAW, extra_bytes, nullptr, IDC_ARROW);
}

}  // namespace w32i
