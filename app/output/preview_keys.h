#pragma once
// What a key does in the print preview, as its keyboard hook sees it: the
// six paging and arrow keys are kept from the buttons (so they never move
// the focus) and scroll the page when it is zoomed, once per press and once
// per auto-repeat, never on the key's release.
#include "platform/w32.h"

struct Preview_key {
    bool swallow;  // kept from the next hook and the window
    bool scroll;  // scrolls now
    bool vertical;  // the vertical bar, else the horizontal one
    int code;  // SB_LINEUP, SB_LINEDOWN, SB_PAGEUP or SB_PAGEDOWN
};

// For a hook call of WH_KEYBOARD: its code, the virtual key and the
// keystroke's flags (bit 31 set: the key is being released).
Preview_key preview_key(int hook_code, WPARAM vk, LPARAM flags, int zoom);
