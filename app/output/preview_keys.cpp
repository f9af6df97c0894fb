/*
 * preview_key maps the six paging and arrow keys to a scroll bar and a scroll code. Any other key
 * returns the default with swallow and scroll false, so it passes on.
 */
#include "app/output/preview_keys.h"

Preview_key preview_key(int hook_code, WPARAM vk, LPARAM flags, int zoom)
{
    Preview_key k{false, false, true, SB_LINEDOWN};
    switch (vk) {
    case VK_PRIOR:
        k.code = SB_PAGEUP;
        break;
    case VK_NEXT:
        k.code = SB_PAGEDOWN;
        break;
    case VK_UP:
        k.code = SB_LINEUP;
        break;
    case VK_DOWN:
        k.code = SB_LINEDOWN;
        break;
    case VK_LEFT:
        k.vertical = false;
        k.code = SB_LINEUP;
        break;
    case VK_RIGHT:
        k.vertical = false;
        k.code = SB_LINEDOWN;
        break;
    default:
        return k;
    }
    // Calls with other hook codes pass the key on without scrolling.
    if (hook_code != HC_ACTION) {
        return k;
    }
    k.swallow = true;
    bool released = (static_cast<unsigned long>(flags) & 0x80000000UL) != 0;
    k.scroll = !released && zoom > 1;
    return k;
}
