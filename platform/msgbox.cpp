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

    // Measured in pixels of the layer's font, then handed over in dialog units.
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
    LONG units = GetDialogBaseUnits();
    int bx = LOWORD(units), by = HIWORD(units);

    bool icon = system_icon_for(type) != nullptr;
    const int margin = 12, bw = 75, bh = 23, gap = 8;
    int text_w = tr.right - tr.left, text_h = std::max<int>(tr.bottom - tr.top, 12);
    int text_left = margin + (icon ? 32 + margin : 0);
    int body_h = std::max(text_h, icon ? 32 : 0);
    int buttons_w = n * bw + (n - 1) * gap;
    int client_w
        = std::max({text_left + text_w + margin, buttons_w + 2 * margin, static_cast<int>(cr.right - cr.left) + 60});
    int client_h = margin + body_h + margin + bh + margin;

    std::vector<Res_dialog_item> items;
    auto item = [&](const char* cls, const char* t, int id, DWORD style, int x, int y, int w, int h) {
        items.push_back(
            Res_dialog_item{cls, t, 0, static_cast<unsigned>(id), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | style), 0,
                to_du(x, bx, 4), to_du(y, by, 8), to_du(w, bx, 4), to_du(h, by, 8), 0});
    };
    if (icon) {
        item("Static", "", icon_id, SS_ICON | WS_GROUP, margin, margin + (body_h - 32) / 2, 32, 32);
    }
    item("Static", text, text_id, SS_LEFT | SS_NOPREFIX | WS_GROUP, text_left, margin + (body_h - text_h) / 2, text_w,
        text_h);
    int bx0 = (client_w - buttons_w) / 2, by0 = margin + body_h + margin;
    for (int i = 0; i < n; ++i) {
        item("Button", box.buttons[static_cast<std::size_t>(i)].text, box.buttons[static_cast<std::size_t>(i)].id,
            WS_TABSTOP | (i == box.def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0),
            bx0 + i * (bw + gap), by0, bw, bh);
    }
    Res_dialog t{};
    t.name = Res_name{"MESSAGEBOX", 0};
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.ex_style = (type & (MB_SYSTEMMODAL | MB_TOPMOST)) ? WS_EX_TOPMOST : 0;
    t.cx = to_du(client_w, bx, 4);
    t.cy = to_du(client_h, by, 8);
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
