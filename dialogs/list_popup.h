#pragma once
// Where the pop-up menu of a dialog's list opens from the keyboard's menu
// key: at the vertical middle of the row, across at the mouse when the
// mouse is over the list's width, else at the list's middle; with no row,
// at the middle of the list's top edge.
#include "window/bcl_listview.h"

// A point of `dialog`'s client area, for Bcl_menu::popup.
POINT menu_key_point(const Bcl_listview& list, const Bcl_wnd& dialog, int row);
// The mouse's place in `dialog`'s client area, for a right click.
POINT cursor_point(const Bcl_wnd& dialog);
// The mouse's place in the window's client area while the mouse is over
// it, for the menu key's menu where the pointer rests; false elsewhere.
bool cursor_over(const Bcl_wnd& window, POINT& at);
