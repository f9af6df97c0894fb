#pragma once
// What the common controls (list view, header, tooltip) share below the API
// line: their window procedures, their per-window state, notifications to
// the parent and the drawing bits they have in common.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/internal/user.h"
#include "platform/w32_header.h"
#include "platform/w32_listview.h"
#include "platform/w32_tooltip.h"

namespace w32i {

LRESULT CALLBACK listview_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK header_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK tooltip_proc(HWND, UINT, WPARAM, LPARAM);

// A control's state, kept from WM_NCCREATE to WM_NCDESTROY. A procedure
// holds its own reference while it runs, so that a parent destroying the
// control from inside a notification leaves it a valid (gone) record.
template <class T> class Control_states {
public:
    std::shared_ptr<T> get(HWND h) const
    {
        auto it = map_.find(h);
        return it == map_.end() ? nullptr : it->second;
    }
    std::shared_ptr<T> make(HWND h)
    {
        auto s = std::make_shared<T>();
        s->self = h;
        map_[h] = s;
        return s;
    }
    void drop(HWND h)
    {
        auto it = map_.find(h);
        if (it == map_.end()) {
            return;
        }
        it->second->gone = true;
        map_.erase(it);
    }

private:
    std::unordered_map<HWND, std::shared_ptr<T>> map_;
};

// Fills the header of `hdr` (the control, its id, the code) and sends it
// with WM_NOTIFY to the control's parent (or owner); the parent's answer.
LRESULT send_notify(HWND from, UINT code, NMHDR* hdr);

// The text of a control's font: its height and the text's width.
int font_height(HDC dc);
int text_width(HDC dc, const std::string& text);

// Copies `text` into a caller's buffer of `size` bytes, cut to fit (never
// inside a character) and always terminated; the bytes copied.
int copy_text(const std::string& text, LPSTR buffer, int size);

// WM_PAINT: `paint` draws the update area on the painting DC.
template <class Paint> LRESULT paint_message(HWND h, Paint paint)
{
    PAINTSTRUCT ps;
    if (HDC dc = BeginPaint(h, &ps)) {
        paint(dc);
    }
    EndPaint(h, &ps);
    return 0;
}

// A message whose answer is a repaint of the whole control.
inline LRESULT repaint(HWND h)
{
    InvalidateRect(h, nullptr, TRUE);
    return 0;
}

// Windows the mouse messages of a window are relayed to (TTF_SUBCLASS).
void tooltip_window_gone(HWND tip);

}  // namespace w32i
