#pragma once
// The menu records behind HMENU, their layout and drawing, and the tracking
// of an open menu. Shared by the menu sources and the window manager's
// non-client code; below the API line.
#include <string>
#include <vector>

#include "platform/internal/user.h"
#include "platform/w32_menu.h"

namespace w32i {

struct Menu_item {
    // What a bar item shows: its text, or one of the pictures of the items
    // an MDI client puts into its frame's bar while a child is maximized
    // (the child's icon opening its system menu at the left, its caption
    // buttons at the right end).
    enum Kind {
        plain,
        child_icon,
        min_button,
        restore_button,
        close_button
    };

    UINT flags = 0;  // MF_SEPARATOR, MF_POPUP, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_DEFAULT
    UINT_PTR id = 0;  // the command
    HMENU sub = nullptr;  // the pop-up it opens (MF_POPUP), owned by this menu
    std::string text;  // "&" marks the mnemonic; a "\t" starts the shortcut column
    RECT rect{};  // from the last layout: bar coordinates, or a pop-up's client coordinates
    Kind kind = plain;
    // A window whose system command the item is (WM_SYSCOMMAND with the id
    // goes to it instead of WM_COMMAND to the menu's owner).
    HWND sys_target = nullptr;

    bool separator() const { return flags & MF_SEPARATOR; }
    bool opens_popup() const { return sub != nullptr; }
    bool enabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
    // The text before the shortcut column, and the shortcut.
    std::string label() const;
    std::string shortcut() const;
    // The mnemonic letter, lower-cased; 0 without one.
    char mnemonic() const;
};

struct Menu {
    HMENU handle = nullptr;
    std::vector<Menu_item> items;
    HWND window = nullptr;  // the window whose menu bar it is
    // While the menu is tracked: the highlighted item, and for a bar whether
    // that item's pop-up is open.
    int hot = -1;
    bool dropped = false;
    int shortcut_x = 0;  // a pop-up's shortcut column, from its last layout
    // A window's system menu: its commands go to that window as WM_SYSCOMMAND.
    HWND sys_target = nullptr;
};

Menu* menu_of(HMENU handle);
// The item at a position, or the first item with that command searched
// through the pop-ups too; `owner` gets the menu that holds it.
Menu_item* find_menu_item(Menu* m, UINT item, UINT flags, Menu** owner = nullptr);
// A top-level window being created takes the menu it was given, or else
// its class's menu.
void give_window_menu(Window* w, HMENU menu);
// Ends a window's hold on its menu bar: the menu goes with the window.
void window_menu_gone(Window* w);
// An accelerator table holding a copy of the entries (user_accel.cpp).
HACCEL make_accelerator_table(const ACCEL* entries, int count);

// Layout (menu_draw.cpp). A bar wraps into rows of SM_CYMENU; item
// rectangles are relative to the bar's top-left corner. Returns the height.
int layout_menu_bar(Menu* m, int width);
// A pop-up's items one below the other; returns the window's size.
SIZE layout_popup(Menu* m);
void paint_menu_bar(Menu* m, HDC dc, const RECT& bar);
void paint_popup(Menu* m, HDC dc, const RECT& client);

// The window's menu bar (user_defproc.cpp): its rectangle in window
// coordinates, empty without one; and drawing it again at once.
RECT menu_bar_rect(const Window* w);
void redraw_menu_bar(Window* w);
// The window's system menu below the left end of its caption (nothing
// without one); opened by a key, its first item is highlighted.
void open_system_menu(Window* w, bool by_key);

// A button at the bar's right end (its picture drawn as the caption's).
inline bool is_bar_button(const Menu_item& i)
{
    return i.kind == Menu_item::min_button || i.kind == Menu_item::restore_button || i.kind == Menu_item::close_button;
}

// The system menu (user_sysmenu.cpp). A window with a caption and
// WS_SYSMENU has one; system_menu_of makes it on first use (null without
// WS_SYSMENU), update_system_menu greys its items by the window's state and
// styles, and system_menu_gone drops it with the window.
bool has_system_menu(const Window* w);
HMENU system_menu_of(Window* w);
void update_system_menu(Window* w);
void system_menu_gone(Window* w);

// Tracking (menu_track.cpp). The bar of `w` by the mouse, from a button
// press at a screen point; by the keyboard, Alt or F10 (key 0) or Alt with
// a mnemonic letter.
void track_bar_by_mouse(Window* w, POINT screen);
void track_bar_by_key(Window* w, char key);
// A window's system menu at a screen point, its commands going to the
// window as WM_SYSCOMMAND; opened by a key, its first item is highlighted.
void track_system_menu(Window* w, POINT screen, bool by_key);
// The bar of `w` with item k's pop-up open, its first item highlighted (the
// maximized MDI child's system menu, opened by Alt+-).
void track_bar_item(Window* w, int k);
// The menu a pop-up window shows; null for any other window.
Menu* menu_of_popup(HWND popup);

// Keyboard navigation plan for the modal script: the keys that move from
// the tracked menu's current state to an item (found by `match` in the
// open pop-up and the pop-ups below it) and choose it; empty when no
// such item is reachable. And the keys that close the whole menu.
std::vector<int> keys_to_choose(HWND popup, const std::function<bool(const Menu_item&)>& match);
std::vector<int> keys_to_dismiss(HWND popup);

}  // namespace w32i
