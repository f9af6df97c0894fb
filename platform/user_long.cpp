// A window's text and its long values: the standard ones, the style
// changes they announce, and the class's extra bytes.
#include <algorithm>
#include <cstring>

#include "platform/internal/instances.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

// Returns a pointer into the class's extra bytes at byte offset index, or null unless a whole
// LONG_PTR fits there. With 16 extra bytes and an 8-byte LONG_PTR, index 8 fits (8 + 8 = 16) and
// index 9 does not; a negative index not handled by the callers' switches gets null.
LONG_PTR* extra_slot(Window* w, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        return nullptr;
    }
    return reinterpret_cast<LONG_PTR*>(w->extra.data() + index);
}

}  // namespace

}  // namespace w32i

using namespace w32i;

BOOL SetWindowTextA(HWND hwnd, LPCSTR text)
{
    if (!win(hwnd)) {
        return FALSE;
    }
    // A null text is sent as an empty string, so the window procedure always gets a readable
    // pointer; a zero reply from WM_SETTEXT means failure.
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size)
{
    if (!buffer || size <= 0) {
        return 0;
    }
    // Emptied first, so that every path that fails below leaves an empty string.
    buffer[0] = 0;
    // A handle absent from this process's table may still name a remote window whose title
    // remote_title supplies; it is cut to size - 1 bytes and terminated. With size 4 and title
    // "abcdef" the buffer gets "abc" and 3 is returned.
    if (std::string title; !win(hwnd) && remote_title(hwnd, title)) {
        int n = std::min<int>(size - 1, static_cast<int>(title.size()));
        std::memcpy(buffer, title.data(), n);
        buffer[n] = 0;
        return n;
    }
    if (!win(hwnd)) {
        return 0;
    }
    // The byte count the window's own WM_GETTEXT handling reports.
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd)
{
    // The same remote fallback as GetWindowTextA, giving the length in bytes.
    if (std::string title; !win(hwnd) && remote_title(hwnd, title)) {
        return static_cast<int>(title.size());
    }
    if (!win(hwnd)) {
        return 0;
    }
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextA(item, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        if (buffer && size > 0) {
            buffer[0] = 0;
        }
        return 0;
    }
    return GetWindowTextA(item, buffer, size);
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index)
{
    Window* w = win(hwnd);
    if (!w) {
        return 0;
    }
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->hwnd : w->owner ? w->owner->hwnd : nullptr);
    case GWL_ID:
        return w->id;
    case GWL_STYLE:
        // Cast through LONG so that a style with its high bit set (WS_POPUP, for example) comes
        // back sign-extended, negative on 64-bit.
        return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(static_cast<LONG>(w->ex_style));
    case GWL_USERDATA:
        return w->userdata;
    default:
        if (LONG_PTR* slot = extra_slot(w, index)) {
            return *slot;
        }
        return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = win(hwnd);
    if (!w) {
        return 0;
    }
    // Read before any change; for the styles it becomes styleOld, and it is what every successful
    // path returns.
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWL_WNDPROC:
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWL_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWL_HWNDPARENT:
        // Only a window without a parent takes an owner, and the owner kept is the top-level
        // window above the given one.
        if (!w->parent) {
            w->owner = root_of(win(reinterpret_cast<HWND>(value)));
        }
        break;
    case GWL_ID:
        w->id = value;
        break;
    case GWL_USERDATA:
        w->userdata = value;
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        // The WM_STYLECHANGING handler may edit styleNew; what it leaves there is what gets
        // stored.
        STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
        Window_lock hold(w);
        send(w, WM_STYLECHANGING, index, reinterpret_cast<LPARAM>(&ss));
        // Checked after the first send, because the handler may have destroyed the window.
        if (!w->destroyed) {
            if (index == GWL_STYLE) {
                // Visibility and the child bit change only through their own calls.
                DWORD keep = WS_VISIBLE | WS_CHILD;
                // With an old style of WS_VISIBLE | WS_CHILD | WS_BORDER and a new one of
                // WS_CAPTION, the stored style is WS_CAPTION | WS_VISIBLE | WS_CHILD.
                w->style = (ss.styleNew & ~keep) | (w->style & keep);
            } else {
                w->ex_style = ss.styleNew;
            }
            send(w, WM_STYLECHANGED, index, reinterpret_cast<LPARAM>(&ss));
        }
        break;
    }
    default:
        if (LONG_PTR* slot = extra_slot(w, index)) {
            *slot = value;
        } else {
            // An index outside the extra bytes stores nothing and returns 0.
            return 0;
        }
    }
    return old;
}

LONG_PTR GetWindowLongA(HWND hwnd, int index)
{
    // The Long forms are the Ptr forms, with full LONG_PTR width in both directions.
    return GetWindowLongPtrA(hwnd, index);
}
LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR value)
{
    return SetWindowLongPtrA(hwnd, index, value);
}
