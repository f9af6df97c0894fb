#pragma once
// The Tab cycle of a dialog against its template: the tab stops in the
// order the template gives them, walked with real Tab and Shift+Tab keys
// through the dialog manager, both ways round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/internal/resources.h"
#include "platform/testing.h"
#include "platform/w32.h"

namespace tab_cycle {

inline LPCSTR name_of(const w32i::Res_dialog& t)
{
    return t.name.text ? t.name.text : MAKEINTRESOURCEA(t.name.id);
}

inline std::string label_of(const w32i::Res_dialog& t)
{
    return t.name.text ? t.name.text : "#" + std::to_string(t.name.id);
}

inline bool is_radio(const w32i::Res_dialog_item& it)
{
    DWORD type = it.style & BS_TYPEMASK;
    return std::string(it.class_name) == "Button" && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

// The template's tab stops as the dialog `d` (made from it, inside `parent`
// for a child dialog) stands now: items with WS_TABSTOP that are visible and
// enabled, a radio button only when it is checked or no button of its group
// is.
inline std::vector<int> stops(HWND d, const w32i::Res_dialog& t)
{
    std::vector<int> out;
    for (int i = 0; i < t.item_count; ++i) {
        const w32i::Res_dialog_item& it = t.items[i];
        HWND c = GetDlgItem(d, static_cast<int>(it.id));
        if (!(it.style & WS_TABSTOP) || !c || !IsWindowVisible(c) || !IsWindowEnabled(c)) {
            continue;
        }
        if (is_radio(it) && SendMessageA(c, BM_GETCHECK, 0, 0) != BST_CHECKED) {
            int first = i;
            while (first > 0 && !(t.items[first].style & WS_GROUP)) {
                --first;
            }
            bool other_checked = false;
            for (int j = first; j < t.item_count && (j == first || !(t.items[j].style & WS_GROUP)); ++j) {
                HWND g = GetDlgItem(d, static_cast<int>(t.items[j].id));
                other_checked = other_checked || (is_radio(t.items[j]) && SendMessageA(g, BM_GETCHECK, 0, 0));
            }
            if (other_checked) {
                continue;
            }
        }
        out.push_back(static_cast<int>(it.id));
    }
    return out;
}

// The id of the control that holds the keyboard focus: the focus window
// itself, or the control it is a part of (the check box or fields of a
// date picker).
inline int focus_stop(HWND d)
{
    HWND f = GetFocus();
    while (
        f && GetParent(f) && GetParent(f) != d && !(GetWindowLongA(GetParent(f), GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) {
        f = GetParent(f);
    }
    return f && IsChild(d, f) ? GetDlgCtrlID(f) : 0;
}

// Presses Tab (with Shift when `back`) n times; where the focus lands.
inline std::vector<int> walk(HWND d, std::size_t n, bool back)
{
    std::vector<int> seen;
    if (back) {
        w32test::key_down(VK_SHIFT);
    }
    for (std::size_t i = 0; i < n; ++i) {
        w32test::key(VK_TAB);
        w32test::pump();
        seen.push_back(focus_stop(d));
    }
    if (back) {
        w32test::key_up(VK_SHIFT);
    }
    return seen;
}

// Inside the modal loop of the dialog `d`: from its first tab stop, Tab
// visits every stop in template order and comes back to the first; from
// there Shift+Tab visits them in the reverse order. Returns the stops.
inline std::vector<int> expect_cycle(HWND d, const w32i::Res_dialog& t)
{
    std::vector<int> order = stops(d, t);
    if (order.empty()) {
        ADD_FAILURE() << "no tab stop";
        return order;
    }
    SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, order.front())), TRUE);
    w32test::pump();
    EXPECT_EQ(focus_stop(d), order.front());
    std::vector<int> forward(order.begin() + 1, order.end());
    forward.push_back(order.front());
    EXPECT_EQ(walk(d, order.size(), false), forward) << "Tab";
    std::vector<int> backward(order.rbegin(), order.rend());
    EXPECT_EQ(walk(d, order.size(), true), backward) << "Shift+Tab";
    return order;
}

}  // namespace tab_cycle
