// MessageBoxA: a dialog of the dialog manager, built from a template made
// in memory for the text, the icon and the buttons, so that its keys are
// the dialogs' own (Tab and arrows over the buttons, Enter, Esc, the
// buttons' mnemonics). With an owner the owner is held meanwhile.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/internal/dialog.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

const char box_class_no_close[] = "MessageBoxNoClose";
constexpr int text_id = 0xFFFF;
constexpr int icon_id = 0xFFFE;

struct Button {
    int id;
    const char* text;
};

struct Box {
    UINT type;
    std::vector<Button> buttons;
    int cancel_id;  // what Esc and the close box answer; 0 when they do nothing
    int def;  // the default button's place
};

std::set<HWND>& boxes()
{
    static std::set<HWND> b;
    return b;
}

std::vector<Button> buttons_for(UINT type)
{
    const Button ok{IDOK, "OK"}, cancel{IDCANCEL, "キャンセル"}, yes{IDYES, "はい(&Y)"}, no{IDNO, "いいえ(&N)"},
        abort{IDABORT, "中止(&A)"}, retry{IDRETRY, "再試行(&R)"}, ignore{IDIGNORE, "無視(&I)"};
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

LPCSTR system_icon_for(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

INT_PTR CALLBACK box_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Box* b = reinterpret_cast<Box*>(GetWindowLongPtrA(h, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        b = reinterpret_cast<Box*>(lp);
        SetWindowLongPtrA(h, DWLP_USER, lp);
        if (LPCSTR icon = system_icon_for(b->type)) {
            SendDlgItemMessageA(h, icon_id, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, icon)), 0);
        }
        int def = b->buttons[static_cast<std::size_t>(b->def)].id;
        SendMessageA(h, DM_SETDEFID, static_cast<WPARAM>(def), 0);
        SendMessageA(h, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(h, def)), TRUE);
        return FALSE;  // the focus is on the default button
    }
    case WM_COMMAND: {
        if (!b || HIWORD(wp) != BN_CLICKED) {
            return FALSE;
        }
        int id = LOWORD(wp);
        bool ours = std::any_of(b->buttons.begin(), b->buttons.end(), [id](const Button& bt) { return bt.id == id; });
        if (!ours && id == IDCANCEL) {
            id = b->cancel_id;  // Esc or the close box without a Cancel button
        }
        if (id && (ours || id == b->cancel_id)) {
            EndDialog(h, id);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void register_box_class()
{
    static bool done = false;
    if (!done) {
        done = true;
        register_system_class(
            box_class_no_close, DefDlgProcA, CS_NOCLOSE | CS_SAVEBITS, DLGWINDOWEXTRA, nullptr, IDC_ARROW);
    }
}

// Pixels to dialog units of the box's font, rounded up so that nothing
// measured in pixels is cut.
short to_du(int px, int base, int per)
{
    return static_cast<short>((px * per + base - 1) / base);
}

// The most dialog units that the dialog manager maps to no more than `px`.
short to_du_within(int px, int base, int per)
{
    short du = to_du(px, base, per);
    while (du > 0 && MulDiv(du, base, per) > px) {
        --du;
    }
    return du;
}

// How the text field draws the text: wrapped at spaces and between
// double-byte characters, a word too long for a line (a path) broken after
// its last character that fits, the text's own line ends kept.
constexpr DWORD text_style = SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL;
constexpr UINT text_format = DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX;

// Where the box's text and buttons go, in pixels.
struct Layout {
    int text_left, text_w, text_h;
    int body_h;  // the text beside the icon
    int buttons_w;  // the row of buttons
    int client_w, client_h;
    int max_client_w, max_client_h;  // the largest client area whose box fits the work area
};

constexpr int margin = 12, button_w = 75, button_h = 23, button_gap = 8, icon_size = 32;

SIZE text_size(HDC dc, const char* text, int width)
{
    RECT r{0, 0, std::max(width, 1), 0};
    DrawTextA(dc, text, -1, &r, DT_CALCRECT | text_format);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// The text is at most three fifths of the work area wide, the box at most
// as large as the work area. Text that would make the box taller than the
// work area takes the work area's whole width first; what still does not
// fit is cut at the bottom, so that the buttons stay on screen.
Layout lay_out(const char* text, const char* caption, int buttons, bool icon, DWORD style, DWORD ex_style)
{
    RECT work = backend().work_area();
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    Layout l{};
    l.max_client_w = (work.right - work.left) - (frame.right - frame.left);
    l.max_client_h = (work.bottom - work.top) - (frame.bottom - frame.top);
    l.text_left = margin + (icon ? icon_size + margin : 0);
    int text_room = l.max_client_w - l.text_left - margin;
    int body_room = l.max_client_h - 3 * margin - button_h;

    HDC sdc = GetDC(nullptr);
    HGDIOBJ of = SelectObject(sdc, gui_font());
    int wrap_at = std::min((work.right - work.left) * 3 / 5, text_room);
    SIZE ts = text_size(sdc, text, wrap_at);
    if (ts.cy > body_room && wrap_at < text_room) {
        ts = text_size(sdc, text, text_room);
    }
    SelectObject(sdc, caption_font());
    RECT cr{0, 0, 0, 0};
    DrawTextA(sdc, caption, -1, &cr, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(sdc, of);
    ReleaseDC(nullptr, sdc);

    l.text_w = ts.cx;
    l.text_h = std::min<int>(std::max<int>(ts.cy, 12), std::max(body_room, 12));
    l.body_h = std::max(l.text_h, icon ? icon_size : 0);
    l.buttons_w = buttons * button_w + (buttons - 1) * button_gap;
    l.client_w = std::min(std::max({l.text_left + l.text_w + margin, l.buttons_w + 2 * margin,
                              static_cast<int>(cr.right - cr.left) + 60}),
        l.max_client_w);
    l.client_h = margin + l.body_h + margin + button_h + margin;
    return l;
}

}  // namespace

bool is_message_box(HWND h)
{
    return boxes().count(h) != 0;
}

}  // namespace w32i

using namespace w32i;

int MessageBoxA(HWND owner_hwnd, LPCSTR text, LPCSTR caption, UINT type)
{
    register_system_classes();
    register_box_class();
    if (!text) {
        text = "";
    }
    if (!caption) {
        caption = "エラー";
    }
    Box box{type, buttons_for(type), cancel_for(type), 0};
    int n = static_cast<int>(box.buttons.size());
    box.def = std::min<int>(static_cast<int>((type & MB_DEFMASK) >> 8), n - 1);
    Window* owner = owner_hwnd ? win(owner_hwnd) : nullptr;
    if (owner) {
        owner = root_of(owner);
    }

    bool icon = system_icon_for(type) != nullptr;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    DWORD ex_style = (type & (MB_SYSTEMMODAL | MB_TOPMOST)) ? WS_EX_TOPMOST : 0;
    // Measured in pixels of the layer's font, then handed over in dialog units.
    Layout l = lay_out(text, caption, n, icon, style, ex_style | WS_EX_DLGMODALFRAME);
    LONG units = GetDialogBaseUnits();
    int bx = LOWORD(units), by = HIWORD(units);

    std::vector<Res_dialog_item> items;
    auto item = [&](const char* cls, const char* t, int id, DWORD item_style, int x, int y, int w, int h) {
        items.push_back(Res_dialog_item{cls, t, 0, static_cast<unsigned>(id),
            static_cast<DWORD>(WS_CHILD | WS_VISIBLE | item_style), 0, to_du(x, bx, 4), to_du(y, by, 8),
            to_du(w, bx, 4), to_du(h, by, 8), 0});
    };
    if (icon) {
        item("Static", "", icon_id, SS_ICON | WS_GROUP, margin, margin + (l.body_h - icon_size) / 2, icon_size,
            icon_size);
    }
    item("Static", text, text_id, text_style | WS_GROUP, l.text_left, margin + (l.body_h - l.text_h) / 2, l.text_w,
        l.text_h);
    int bx0 = (l.client_w - l.buttons_w) / 2, by0 = margin + l.body_h + margin;
    for (int i = 0; i < n; ++i) {
        item("Button", box.buttons[static_cast<std::size_t>(i)].text, box.buttons[static_cast<std::size_t>(i)].id,
            WS_TABSTOP | (i == box.def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0),
            bx0 + i * (button_w + button_gap), by0, button_w, button_h);
    }
    Res_dialog t{};
    t.name = Res_name{"MESSAGEBOX", 0};
    t.style = style;
    t.ex_style = ex_style;
    t.cx = std::min(to_du(l.client_w, bx, 4), to_du_within(l.max_client_w, bx, 4));
    t.cy = std::min(to_du(l.client_h, by, 8), to_du_within(l.max_client_h, by, 8));
    t.caption = caption;
    t.class_name = box.cancel_id ? nullptr : box_class_no_close;
    t.items = items.data();
    t.item_count = static_cast<int>(items.size());

    HWND hbox = create_dialog(t, nullptr, owner ? owner->hwnd : nullptr, box_proc, reinterpret_cast<LPARAM>(&box));
    if (!hbox) {
        return 0;
    }
    boxes().insert(hbox);
    RECT wr;
    GetWindowRect(hbox, &wr);
    int w = wr.right - wr.left, h = wr.bottom - wr.top;
    RECT work = backend().work_area();
    RECT around = owner ? owner->rect : work;
    int x = around.left + ((around.right - around.left) - w) / 2;
    int y = around.top + ((around.bottom - around.top) - h) / 2;
    x = std::max<int>(work.left, std::min<int>(x, work.right - w));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - h));
    SetWindowPos(hbox, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // With MB_TASKMODAL and no owner, every window of the program waits.
    std::vector<HWND> held;
    if (!owner && (type & MB_TASKMODAL)) {
        for (Window* top : top_levels()) {
            if (top->hwnd != hbox && (top->style & WS_VISIBLE)) {
                held.push_back(top->hwnd);
            }
        }
    }
    MessageBeep(type & MB_ICONMASK);
    int quit_answer = box.cancel_id ? box.cancel_id : box.buttons[static_cast<std::size_t>(box.def)].id;
    INT_PTR r = run_dialog(hbox, owner ? owner->hwnd : nullptr, quit_answer, held);
    boxes().erase(hbox);
    return static_cast<int>(r);
}
