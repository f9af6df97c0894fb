// The input method's pre-edit: while the user composes, the text being
// composed shows in a small window of the layer's own at the caret (below the
// focus window's top-left corner without one), underlined, with its cursor.
// The committed text reaches the focus window as characters. A window
// associated with no input context has no input method at all.
#include <cstring>
#include <string>

#include "foundation/cp932.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

const char ime_class[] = "IME";

struct Preedit {
    HWND window = nullptr;
    std::string text;  // CP932
    int cursor = 0;  // byte offset into text
};

Preedit& pe()
{
    static Preedit p;
    return p;
}

LRESULT CALLBACK ime_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        if (dc) {
            RECT r;
            GetClientRect(h, &r);
            FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
            HGDIOBJ old = SelectObject(dc, gui_font());
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            const std::string& t = pe().text;
            TextOutA(dc, 2, 2, t.c_str(), static_cast<int>(t.size()));
            SIZE all{}, before{};
            GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &all);
            GetTextExtentPoint32A(dc, t.c_str(), pe().cursor, &before);
            RECT line{2, r.bottom - 3, 2 + all.cx, r.bottom - 2};
            FillRect(dc, &line, GetSysColorBrush(COLOR_WINDOWTEXT));
            RECT cursor{2 + before.cx, 2, 2 + before.cx + 1, r.bottom - 3};
            FillRect(dc, &cursor, GetSysColorBrush(COLOR_WINDOWTEXT));
            SelectObject(dc, old);
        }
        EndPaint(h, &ps);
        return 0;
    }
    default:
        return DefWindowProcA(h, msg, wp, lp);
    }
}

// Composing ended: its window goes, so that none is left behind at exit.
void hide()
{
    pe().text.clear();
    HWND w = pe().window;
    pe().window = nullptr;
    if (w && IsWindow(w)) {
        DestroyWindow(w);
    }
}

// The one input context of the thread; its address is its handle.
struct Input_context {
} thread_context;

HIMC default_context()
{
    return reinterpret_cast<HIMC>(&thread_context);
}

Window* input_target()
{
    Window* focus = focus_window();
    return focus ? focus : active_window();
}

}  // namespace

bool input_method_on()
{
    Window* w = input_target();
    return w && !w->input_method_off;
}

void input_focus_changed()
{
    if (Window* w = input_target(); w && root_of(w)->os) {
        root_of(w)->os->input_method_changed();
    }
}

void show_preedit(const std::string& cp932, int cursor)
{
    static bool registered = (register_system_class(ime_class, ime_proc, 0, 0, nullptr, IDC_ARROW), true);
    (void)registered;
    if (cp932.empty() || !input_method_on()) {
        hide();
        return;
    }
    Window* focus = focus_window();
    if (!focus) {
        focus = active_window();
    }
    if (!focus) {
        hide();
        return;
    }
    pe().text = cp932;
    pe().cursor = std::max(0, std::min<int>(cursor, static_cast<int>(cp932.size())));

    HWND caret_root = nullptr;
    RECT caret = caret_rect_in_root(&caret_root);
    POINT at;
    if (Window* r = win(caret_root)) {
        at = POINT{r->rect.left + caret.left, r->rect.top + caret.top};
    } else {
        at = client_origin_screen(focus);
    }
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, gui_font());
    SIZE size{};
    GetTextExtentPoint32A(dc, cp932.c_str(), static_cast<int>(cp932.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    int w = size.cx + 6, h = size.cy + 6;
    if (!pe().window || !IsWindow(pe().window)) {
        pe().window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, ime_class, "", WS_POPUP | WS_BORDER, at.x, at.y,
            w, h, nullptr, nullptr, nullptr, nullptr);
    }
    SetWindowPos(pe().window, HWND_TOPMOST, at.x, at.y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(pe().window, nullptr, TRUE);
    UpdateWindow(pe().window);
}

void os_preedit(const std::string& cp932, int cursor)
{
    show_preedit(cp932, cursor);
}

void preedit_follow_caret()
{
    if (!pe().text.empty() && pe().window && IsWindowVisible(pe().window)) {
        show_preedit(std::string(pe().text), pe().cursor);
    }
}

void os_input_method_commit(const std::string& utf8)
{
    std::string cp932;
    if (!utf8_to_cp932(utf8, cp932)) {
        os_preedit(std::string(), 0);
        MessageBeep(0);  // a character the program's code page cannot hold: refused, audibly
        return;
    }
    os_commit(cp932);
}

}  // namespace w32i

using namespace w32i;

HIMC ImmGetContext(HWND hwnd)
{
    Window* w = win(hwnd);
    return w && !w->input_method_off ? default_context() : nullptr;
}

BOOL ImmReleaseContext(HWND hwnd, HIMC)
{
    return win(hwnd) ? TRUE : FALSE;
}

HIMC ImmAssociateContext(HWND hwnd, HIMC context)
{
    Window* w = win(hwnd);
    if (!w) {
        return nullptr;
    }
    HIMC old = w->input_method_off ? nullptr : default_context();
    w->input_method_off = context == nullptr;
    if (w == input_target()) {
        if (w->input_method_off) {
            show_preedit(std::string(), 0);
        }
        input_focus_changed();
    }
    return old;
}
