/*
 * Converts between the list's client area, the screen and the dialog's client area to place menu
 * points in the dialog's frame.
 */
#include "dialogs/list_popup.h"

POINT menu_key_point(const Bcl_listview& list, const Bcl_wnd& dialog, int row)
{
    RECT client = list.get_client_rect();  // right and bottom: the last pixel
    POINT at{(client.left + client.right) / 2, client.top};
    if (row >= 0) {
        POINT cursor;
        GetCursorPos(&cursor);
        cursor = list.screen_to_client(cursor);
        // A mouse outside the list's width leaves x at the list's middle.
        if (cursor.x >= client.left && cursor.x <= client.right) {
            at.x = cursor.x;
        }
        RECT bounds{LVIR_BOUNDS, 0, 0, 0};
        list.send_message(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
        at.y = (bounds.top + bounds.bottom) / 2;
    }
    // The point goes from the list's client area to the screen and then into the dialog's, since
    // the menu takes dialog coordinates.
    return dialog.screen_to_client(list.client_to_screen(at));
}

POINT cursor_point(const Bcl_wnd& dialog)
{
    POINT cursor;
    GetCursorPos(&cursor);
    return dialog.screen_to_client(cursor);
}

bool cursor_over(const Bcl_wnd& window, POINT& at)
{
    at = cursor_point(window);
    return at.x >= 0 && at.y >= 0 && at.x < window.get_client_width() && at.y < window.get_client_height();
}
