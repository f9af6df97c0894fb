#pragma once
// A menu handle with the window that owns it: the owner receives the menu's
// commands and has its menu bar redrawn. Copied by value; it owns nothing,
// so a menu loaded from the resources is destroyed with destroy().
#include <cstdint>
#include <functional>

#include "foundation/bcl_str.h"
#include "platform/w32.h"
#include "window/bcl_wnd.h"

class Bcl_menu {
public:
    // The window's menu bar.
    explicit Bcl_menu(const Bcl_wnd& window);
    // The menu resource of that name, from the window's module.
    Bcl_menu(const Bcl_wnd& window, const Bcl_str& name);
    Bcl_menu(HWND owner, HMENU menu) : owner_(owner), menu_(menu) {}

    // The pop-up at that position, with the same owner.
    Bcl_menu get_sub_menu(int position) const;
    // Positions count from 0, across the menu bar's items for a bar.
    void enable_item_by_pos(int position, bool on) const;
    void enable_item(uint32_t command_id, bool on) const;
    void check_item(uint32_t command_id, bool on) const;
    // The item is drawn bold.
    void set_default_item(uint32_t command_id) const;
    // Shows the owner's menu bar again after its items changed.
    void draw_bar() const;
    // At a screen point, left-aligned at the top, the left button choosing;
    // the chosen command reaches the owner's message map as WM_COMMAND.
    void track_popup(int x, int y) const;
    void destroy();

    HWND get_owner() const { return owner_; }
    HMENU get_menu() const { return menu_; }

    // The pop-up menu of a list or table, shown at a click: the first
    // pop-up of the menu resource `name`, readied by `prepare` (items
    // enabled, greyed, checked or made default), tracked at a point of
    // the window's client area, then destroyed.
    static void popup(
        const Bcl_wnd& window, const Bcl_str& name, POINT client_point, const std::function<void(Bcl_menu&)>& prepare);

private:
    HWND owner_;
    HMENU menu_;
};
