#pragma once
// What a backend reports to the window manager. Called on the GUI thread.
#include <string>
#include <vector>

#include "platform/w32_types.h"

namespace w32i {

// Mouse input over (or grabbed by) the OS window of top-level `top`:
// WM_MOUSEMOVE, WM_[LRM]BUTTONDOWN/UP (client message numbers), screen position.
void os_mouse(HWND top, unsigned msg, POINT screen);
void os_wheel(HWND top, POINT screen, int delta);
// The pointer left the OS window of top-level `top` and is now at `screen`.
// The OS reports no moves over windows of other programs or the desktop:
// unless the pointer went onto another of the program's own windows (whose
// moves then come as usual), the window tracking it hears that it left.
void os_mouse_left(HWND top, POINT screen);
// A key went down or up; `text` is what it types (CP932), if anything.
void os_key(int vk, bool down, const std::string& text);
// Text committed by the input method (CP932); it ends any pre-edit.
void os_commit(const std::string& cp932);
// Text committed by the OS input method (UTF-8): converted to CP932, or,
// when CP932 cannot hold a character of it, refused with a beep.
void os_input_method_commit(const std::string& utf8);
// The text being composed (CP932) and its cursor (a byte offset); empty
// when composing ends without a commit.
void os_preedit(const std::string& cp932, int cursor);
// Files dropped at a screen point (CP932 paths).
void os_drop(HWND top, POINT screen, const std::vector<std::string>& cp932_paths);
// The OS asks to close the window (window manager's close).
void os_close(HWND top);
// The OS needs this part of the window shown again (surface coordinates).
void os_expose(HWND top, const RECT& r);
void os_activated(HWND top, bool active);
// The OS moved or resized the window (screen coordinates).
void os_geometry(HWND top, const RECT& screen);
// Where the caret is, for the input method's window: the top-level window
// it is in (null without a caret) and its rectangle in that window.
RECT caret_rect_in_root(HWND* root);
// Whether the window that takes typing has an input method (an input
// context, ImmAssociateContext).
bool input_method_on();

// The OS minimized the window, or restored it from minimized.
void os_minimized(HWND top, bool minimized);

}  // namespace w32i
