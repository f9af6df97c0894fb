#pragma once
// What the common controls (list view, header, tooltip) share below the API
// line: their window procedures, their per-window state, notifications to
// the parent and the drawing bits they have in common.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/internal/control.h"
#include "platform/internal/user.h"
#include "platform/w32_header.h"
#include "platform/w32_listview.h"
#include "platform/w32_tooltip.h"

namespace w32i {

LRESULT CALLBACK listview_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK header_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK tooltip_proc(HWND, UINT, WPARAM, LPARAM);

// Fills the header of `hdr` (the control, its id, the code) and sends it
// with WM_NOTIFY to the control's parent (or owner); the parent's answer.
LRESULT send_notify(HWND from, UINT code, NMHDR* hdr);

// The text of a control's font: its height and the text's width.
int font_height(HDC dc);
int text_width(HDC dc, const std::string& text);

// Copies `text` into a caller's buffer of `size` bytes, cut to fit (never
// inside a character) and always terminated; the bytes copied.
int copy_text(const std::string& text, LPSTR buffer, int size);

// Windows the mouse messages of a window are relayed to (TTF_SUBCLASS).
void tooltip_window_gone(HWND tip);

}  // namespace w32i
