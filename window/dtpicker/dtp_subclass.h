#pragma once
// The parts of the date-time picker that take over a system control's
// procedure (the check box, the edit part, the month calendar and the
// calendar pop-up) each find their object by window handle in a registry of
// their own kind, offer every message to its message map first and pass the
// rest to the procedure they replaced.
#include <map>

#include "window/bcl_wnd.h"

template <class Part> std::map<HWND, Part*>& dtp_registry()
{
    static std::map<HWND, Part*> registry;
    return registry;
}

// What a part does with a message its map did not take: Part::unhandled
// when it has one, otherwise the replaced procedure.
template <class Part> LRESULT CALLBACK dtp_part_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& registry = dtp_registry<Part>();
    auto it = registry.find(hwnd);
    if (it == registry.end()) {
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    WNDPROC previous = it->second->get_previous_proc();
    if (LRESULT result = 0; Bcl_wnd::proc_msg(hwnd, message, wParam, lParam, result)) {
        return result;
    }
    return Part::unhandled(previous, hwnd, message, wParam, lParam);
}

// Enters the part and puts its procedure in place; the procedure replaced.
template <class Part> WNDPROC dtp_subclass(Part* part)
{
    HWND hwnd = part->get_hwnd();
    dtp_registry<Part>()[hwnd] = part;
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&dtp_part_proc<Part>)));
}

// Puts the replaced procedure back and leaves the registry.
template <class Part> void dtp_unsubclass(Part* part, WNDPROC previous)
{
    HWND hwnd = part->get_hwnd();
    auto& registry = dtp_registry<Part>();
    auto it = registry.find(hwnd);
    if (it == registry.end() || it->second != part) {
        return;
    }
    registry.erase(it);
    if (previous && IsWindow(hwnd)) {
        SetWindowLongPtrA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
}
