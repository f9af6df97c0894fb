#pragma once
// What every control's window procedure uses: the one holder of its
// per-window state, and the answers to painting messages.
#include <memory>
#include <unordered_map>

#include "platform/w32_user.h"

namespace w32i {

// A control's state, kept from WM_NCCREATE to WM_NCDESTROY. `T` has the
// members `self` (the control) and `gone`. A procedure holds its own
// reference while it runs, so that a parent destroying the control from
// inside a notification leaves it a valid (gone) record.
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

}  // namespace w32i
