// MessageBoxA: a captioned pop-up with the text, an icon and its buttons,
// run in its own modal loop. With an owner the owner is disabled meanwhile.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/internal/user.h"

namespace w32i {

namespace {

const char box_class[] = "MessageBox";
const char box_class_no_close[] = "MessageBoxNoClose";
constexpr int text_id = 0xFFFF;

struct Button {
    int id;
    const char* text;
    char mnemonic;
};

struct Box {
    UINT type;
    std::vector<Button> buttons;
    int cancel_id;  // what Esc and the close box answer; 0 when they do nothing
    int result = 0;
    bool done = false;
};

std::vector<Button> buttons_for(UINT type)
{
    const Button ok{IDOK, "OK", 0}, cancel{IDCANCEL, "キャンセル", 0}, yes{IDYES, "はい(&Y)", 'y'},
        no{IDNO, "いいえ(&N)", 'n'}, abort{IDABORT, "中止(&A)", 'a'}, retry{IDRETRY, "再試行(&R)", 'r'},
        ignore{IDIGNORE, "無視(&I)", 'i'};
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {ok, cancel};
    case MB_ABORTRETRYIGNORE:
        return {abort, retry, ignore};
    case MB_YESNOCANCEL:
        return {yes, no, cancel};
    case MB_YESNO:
        return {yes, no};
    case MB_RETRYCANCEL:
        return {retry, cancel};
    default:
        return {ok};
    }
}

int cancel_for(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    default:
        return 0;
    }
}

Box* box_of(HWND h)
{
    return reinterpret_cast<Box*>(GetWindowLongPtrA(h, GWL_USERDATA));
}

void finish(HWND h, int id)
{
    if (Box* b = box_of(h)) {
        b->result = id;
        b->done = true;
    }
}

HFONT icon_font()
{
    static HFONT f = [] {
        LOGFONTA lf{};
        lf.lfHeight = -24;
        lf.lfWeight = FW_BOLD;
        lf.lfCharSet = SHIFTJIS_CHARSET;
        const char face[] = "ＭＳ ゴシック";
        std::memcpy(lf.lfFaceName, face, sizeof face);
        return CreateFontIndirectA(&lf);
    }();
    return f;
}

void draw_icon(HDC dc, UINT icon, int x, int y)
{
    COLORREF fill, outline, mark;
    const char* glyph;
    switch (icon) {
    case MB_ICONHAND:
        fill = RGB(255, 0, 0), outline = RGB(128, 0, 0), mark = RGB(255, 255, 255), glyph = "×";
        break;
    case MB_ICONQUESTION:
        fill = RGB(255, 255, 255), outline = RGB(0, 0, 0), mark = RGB(0, 0, 255), glyph = "?";
        break;
    case MB_ICONEXCLAMATION:
        fill = RGB(255, 255, 0), outline = RGB(0, 0, 0), mark = RGB(0, 0, 0), glyph = "!";
        break;
    case MB_ICONASTERISK:
        fill = RGB(255, 255, 255), outline = RGB(0, 0, 0), mark = RGB(0, 0, 255), glyph = "i";
        break;
    default:
        return;
    }
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 0, outline);
    HGDIOBJ ob = SelectObject(dc, brush), op = SelectObject(dc, pen);
    if (icon == MB_ICONEXCLAMATION) {
        POINT tri[3] = {{x + 16, y + 1}, {x + 31, y + 30}, {x + 1, y + 30}};
        Polygon(dc, tri, 3);
    } else {
        Ellipse(dc, x, y, x + 32, y + 32);
    }
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(brush);
    DeleteObject(pen);
    HGDIOBJ of = SelectObject(dc, icon_font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, mark);
    RECT r{x, y + (icon == MB_ICONEXCLAMATION ? 4 : 0), x + 32, y + 32};
    DrawTextA(dc, glyph, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(dc, of);
}

LRESULT CALLBACK box_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_NCCREATE:
        SetWindowLongPtrA(
            h, GWL_USERDATA, reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
        return DefWindowProcA(h, msg, wp, lp);
    case WM_COMMAND:
        if (HIWORD(wp) == BN_CLICKED)
            finish(h, LOWORD(wp));
        return 0;
    case WM_CLOSE:
        if (Box* b = box_of(h); b && b->cancel_id)
            finish(h, b->cancel_id);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        if (Box* b = box_of(h); b && dc)
            draw_icon(dc, b->type & MB_ICONMASK, 12, 12);
        EndPaint(h, &ps);
        return 0;
    }
    default:
        return DefWindowProcA(h, msg, wp, lp);
    }
}

void register_box_classes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    register_system_class(box_class, box_proc, 0, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), IDC_ARROW);
    register_system_class(
        box_class_no_close, box_proc, CS_NOCLOSE, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), IDC_ARROW);
}

// Keyboard handling of the box, before the message reaches a button.
bool box_key(HWND box, const MSG& m)
{
    Box* b = box_of(box);
    if (!b || !(m.hwnd == box || IsChild(box, m.hwnd)))
        return false;
    if (m.message == WM_KEYDOWN) {
        switch (m.wParam) {
        case VK_RETURN: {
            HWND f = GetFocus();
            int id = f && IsChild(box, f) ? GetDlgCtrlID(f) : 0;
            if (id == text_id || id == 0) {
                for (const Button& bt : b->buttons)
                    if (HWND w = GetDlgItem(box, bt.id);
                        w && (GetWindowLongPtrA(w, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                        id = bt.id;
            }
            if (id && id != text_id)
                finish(box, id);
            return true;
        }
        case VK_ESCAPE:
            if (b->cancel_id)
                finish(box, b->cancel_id);
            return true;
        case VK_TAB:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: {
            bool back = m.wParam == VK_LEFT || m.wParam == VK_UP || (m.wParam == VK_TAB && (GetKeyState(VK_SHIFT) < 0));
            int n = static_cast<int>(b->buttons.size());
            int at = 0;
            for (int i = 0; i < n; ++i)
                if (GetDlgItem(box, b->buttons[i].id) == GetFocus())
                    at = i;
            int next = (at + (back ? n - 1 : 1)) % n;
            for (int i = 0; i < n; ++i)
                if (HWND w = GetDlgItem(box, b->buttons[i].id))
                    SendMessageA(w, BM_SETSTYLE, i == next ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
            SetFocus(GetDlgItem(box, b->buttons[next].id));
            return true;
        }
        }
        return false;
    }
    if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
        char c = static_cast<char>(m.wParam);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        for (const Button& bt : b->buttons)
            if (bt.mnemonic && bt.mnemonic == c) {
                finish(box, bt.id);
                return true;
            }
        return m.message == WM_SYSCHAR;
    }
    return false;
}

}  // namespace

bool is_message_box(HWND h)
{
    Window* w = win(h);
    return w && (w->cls->name == box_class || w->cls->name == box_class_no_close);
}

}  // namespace w32i

using namespace w32i;

int MessageBoxA(HWND owner_hwnd, LPCSTR text, LPCSTR caption, UINT type)
{
    register_box_classes();
    if (!text)
        text = "";
    if (!caption)
        caption = "エラー";
    Box box{type, buttons_for(type), cancel_for(type)};
    Window* owner = owner_hwnd ? win(owner_hwnd) : nullptr;
    if (owner)
        owner = root_of(owner);

    HDC sdc = GetDC(nullptr);
    HGDIOBJ of = SelectObject(sdc, gui_font());
    int max_text = GetSystemMetrics(SM_CXSCREEN) * 3 / 5;
    RECT tr{0, 0, max_text, 0};
    DrawTextA(sdc, text, -1, &tr, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(sdc, caption_font());
    RECT cr{0, 0, 0, 0};
    DrawTextA(sdc, caption, -1, &cr, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(sdc, of);
    ReleaseDC(nullptr, sdc);

    bool icon = (type & MB_ICONMASK) != 0;
    const int margin = 12, bw = 75, bh = 23, gap = 8;
    int text_w = tr.right - tr.left, text_h = std::max<int>(tr.bottom - tr.top, 12);
    int text_left = margin + (icon ? 32 + margin : 0);
    int body_h = std::max(text_h, icon ? 32 : 0);
    int n = static_cast<int>(box.buttons.size());
    int buttons_w = n * bw + (n - 1) * gap;
    int client_w
        = std::max({text_left + text_w + margin, buttons_w + 2 * margin, static_cast<int>(cr.right - cr.left) + 60});
    int client_h = margin + body_h + margin + bh + margin;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    DWORD ex = WS_EX_DLGMODALFRAME | ((type & (MB_SYSTEMMODAL | MB_TOPMOST)) ? WS_EX_TOPMOST : 0);
    RECT wr{0, 0, client_w, client_h};
    AdjustWindowRectEx(&wr, style, FALSE, ex);
    int w = wr.right - wr.left, h = wr.bottom - wr.top;
    RECT around = owner ? owner->rect : backend().work_area();
    int x = around.left + ((around.right - around.left) - w) / 2;
    int y = around.top + ((around.bottom - around.top) - h) / 2;
    RECT work = backend().work_area();
    x = std::max<int>(work.left, std::min<int>(x, work.right - w));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - h));

    HWND hbox = CreateWindowExA(ex, box.cancel_id ? box_class : box_class_no_close, caption, style, x, y, w, h,
        owner ? owner->hwnd : nullptr, nullptr, nullptr, &box);
    if (!hbox)
        return 0;
    HWND ht = CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, text_left,
        margin + (body_h - text_h) / 2, text_w, text_h, hbox, reinterpret_cast<HMENU>(static_cast<LONG_PTR>(text_id)),
        nullptr, nullptr);
    SendMessageA(ht, WM_SETFONT, reinterpret_cast<WPARAM>(gui_font()), FALSE);
    int def = std::min<int>(static_cast<int>((type & MB_DEFMASK) >> 8), n - 1);
    int bx = (client_w - buttons_w) / 2, by = margin + body_h + margin;
    HWND focus = nullptr;
    for (int i = 0; i < n; ++i) {
        DWORD bs = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)
            | (i == 0 ? WS_GROUP : 0);
        HWND b = CreateWindowExA(0, "Button", box.buttons[i].text, bs, bx + i * (bw + gap), by, bw, bh, hbox,
            reinterpret_cast<HMENU>(static_cast<LONG_PTR>(box.buttons[i].id)), nullptr, nullptr);
        SendMessageA(b, WM_SETFONT, reinterpret_cast<WPARAM>(gui_font()), FALSE);
        if (i == def)
            focus = b;
    }

    // The owner waits for the answer; with MB_TASKMODAL and no owner, every
    // window of the program does.
    std::vector<HWND> disabled;
    if (owner && IsWindowEnabled(owner->hwnd))
        disabled.push_back(owner->hwnd);
    if (!owner && (type & MB_TASKMODAL))
        for (Window* t : top_levels())
            if (t->hwnd != hbox && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED))
                disabled.push_back(t->hwnd);
    for (HWND d : disabled)
        EnableWindow(d, FALSE);
    HWND owner_h = owner ? owner->hwnd : nullptr;
    MessageBeep(type & MB_ICONMASK);
    ShowWindow(hbox, SW_SHOW);
    SetFocus(focus);
    UpdateWindow(hbox);
    RedrawWindow(hbox, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    modal_loop_started(hbox);
    bool quit = false;
    int quit_code = 0;
    while (!box.done && IsWindow(hbox)) {
        MSG m;
        if (!GetMessageA(&m, nullptr, 0, 0)) {
            quit = true;
            quit_code = static_cast<int>(m.wParam);
            break;
        }
        if (box_key(hbox, m))
            continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    for (HWND d : disabled)
        if (IsWindow(d))
            EnableWindow(d, TRUE);
    if (IsWindow(hbox))
        DestroyWindow(hbox);
    if (owner_h && IsWindow(owner_h) && IsWindowVisible(owner_h))
        SetActiveWindow(owner_h);
    if (quit) {
        PostQuitMessage(quit_code);
        return box.cancel_id ? box.cancel_id : box.buttons[def].id;
    }
    return box.result;
}
