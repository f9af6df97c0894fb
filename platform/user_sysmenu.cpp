// The system menu of a window with WS_SYSMENU: restore, move, size,
// minimize, maximize and close (and, for an MDI child, the next child),
// each item greyed when the window's state or styles rule it out. The menu
// is the window's own, made on first use and dropped with the window; its
// commands reach the window as WM_SYSCOMMAND.
#include "platform/internal/menu.h"

namespace w32i {

namespace {

bool is_mdi_child_window(const Window* w)
{
    return (w->ex_style & WS_EX_MDICHILD) && w->parent;
}

HMENU build_system_menu(const Window* w)
{
    HMENU h = CreatePopupMenu();
    bool mdi = is_mdi_child_window(w);
    struct Entry {
        UINT id;
        const char* text;
    };
    const Entry entries[] = {
        {SC_RESTORE, "元のサイズに戻す(&R)"},
        {SC_MOVE, "移動(&M)"},
        {SC_SIZE, "サイズ変更(&S)"},
        {SC_MINIMIZE, "最小化(&N)"},
        {SC_MAXIMIZE, "最大化(&X)"},
        {0, nullptr},
        {SC_CLOSE, mdi ? "閉じる(&C)\tCtrl+F4" : "閉じる(&C)\tAlt+F4"},
    };
    for (const Entry& e : entries) {
        AppendMenuA(h, e.text ? MF_STRING : MF_SEPARATOR, e.id, e.text);
    }
    if (mdi) {
        AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(h, MF_STRING, SC_NEXTWINDOW, "次のウィンドウ(&T)\tCtrl+F6");
    }
    SetMenuDefaultItem(h, SC_CLOSE, FALSE);
    menu_of(h)->sys_target = w->hwnd;
    return h;
}

}  // namespace

bool has_system_menu(const Window* w)
{
    return (w->style & WS_SYSMENU) && (w->style & WS_CAPTION) == WS_CAPTION;
}

HMENU system_menu_of(Window* w)
{
    if (!(w->style & WS_SYSMENU)) {
        return nullptr;
    }
    if (!menu_of(w->sys_menu)) {
        w->sys_menu = build_system_menu(w);
    }
    return w->sys_menu;
}

void update_system_menu(Window* w)
{
    HMENU h = system_menu_of(w);
    if (!h) {
        return;
    }
    bool minimized = w->style & WS_MINIMIZE;
    bool maximized = w->style & WS_MAXIMIZE;
    const std::pair<UINT, bool> states[] = {
        {SC_RESTORE, minimized || maximized},
        {SC_MOVE, !maximized},
        {SC_SIZE, (w->style & WS_THICKFRAME) && !minimized && !maximized},
        {SC_MINIMIZE, (w->style & WS_MINIMIZEBOX) && !minimized},
        {SC_MAXIMIZE, (w->style & WS_MAXIMIZEBOX) && !maximized},
        {SC_CLOSE, !(w->cls->style & CS_NOCLOSE)},
    };
    for (auto [id, enabled] : states) {
        EnableMenuItem(h, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}

void system_menu_gone(Window* w)
{
    if (w->sys_menu) {
        DestroyMenu(w->sys_menu);
        w->sys_menu = nullptr;
    }
}

}  // namespace w32i

using namespace w32i;

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    Window* w = win(hwnd);
    if (!w) {
        return nullptr;
    }
    if (revert) {
        system_menu_gone(w);
        return nullptr;
    }
    return system_menu_of(w);
}
