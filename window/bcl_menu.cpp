/*
 * Pairs a menu handle with its owning window for enabling, checking and showing menus. Copies
 * share the handle, so after destroy on one copy the others still hold the destroyed handle.
 */
#include "window/bcl_menu.h"

Bcl_menu::Bcl_menu(const Bcl_wnd& window) : owner_(window.get_hwnd()), menu_(GetMenu(window.get_hwnd())) {}

Bcl_menu::Bcl_menu(const Bcl_wnd& window, const Bcl_str& name)
    : owner_(window.get_hwnd()), menu_(LoadMenuA(window.get_hinstance(), name.c_str()))
{}

Bcl_menu Bcl_menu::get_sub_menu(int position) const
{
    // GetSubMenu gives a null handle when no pop-up stands at that position.
    return Bcl_menu(owner_, GetSubMenu(menu_, position));
}

void Bcl_menu::enable_item_by_pos(int position, bool on) const
{
    EnableMenuItem(menu_, static_cast<UINT>(position), MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
}

void Bcl_menu::enable_item(uint32_t command_id, bool on) const
{
    EnableMenuItem(menu_, command_id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

void Bcl_menu::check_item(uint32_t command_id, bool on) const
{
    CheckMenuItem(menu_, command_id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void Bcl_menu::set_default_item(uint32_t command_id) const
{
    SetMenuDefaultItem(menu_, command_id, FALSE);
}

void Bcl_menu::draw_bar() const
{
    DrawMenuBar(owner_);
}

void Bcl_menu::track_popup(int x, int y) const
{
    TrackPopupMenu(menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, x, y, 0, owner_, nullptr);
}

void Bcl_menu::destroy()
{
    DestroyMenu(menu_);
    // Nulled so later calls on this object pass a null handle rather than a destroyed one.
    menu_ = nullptr;
}

void Bcl_menu::popup(
    const Bcl_wnd& window, const Bcl_str& name, POINT client_point, const std::function<void(Bcl_menu&)>& prepare)
{
    Bcl_menu loaded(window, name);
    Bcl_menu menu = loaded.get_sub_menu(0);
    if (prepare) {
        prepare(menu);
    }
    POINT screen = window.client_to_screen(client_point);
    menu.track_popup(screen.x, screen.y);
    // TrackPopupMenu returns only once the menu is dismissed, and destroying the loaded menu also
    // destroys its pop-ups, including the one shown.
    loaded.destroy();
}
