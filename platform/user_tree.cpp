// The window tree: parents, owners and siblings, finding and enumerating
// windows, and a dialog's items by their ids.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/internal/instances.h"
#include "platform/internal/user.h"

using namespace w32i;

// Walks the parent chain only, so an owned popup is never a child of its owner, and a window is
// not its own child because the walk starts at its parent. An unknown handle on either side gives
// FALSE.
BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* w = win(hwnd);
    Window* p = win(parent);
    if (!w || !p) {
        return FALSE;
    }
    for (Window* a = w->parent; a; a = a->parent) {
        if (a == p) {
            return TRUE;
        }
    }
    return FALSE;
}

// A child reports its parent and a popup reports its owner. An overlapped window yields null even
// when it has an owner.
HWND GetParent(HWND hwnd)
{
    Window* w = win(hwnd);
    if (!w) {
        return nullptr;
    }
    if (w->style & WS_CHILD) {
        return w->parent ? w->parent->hwnd : nullptr;
    }
    if (w->style & WS_POPUP) {
        return w->owner ? w->owner->hwnd : nullptr;
    }
    return nullptr;
}

// Only a window that already has a parent is moved, and only under an existing window. A null new
// parent is refused as well. The window is hidden, unlinked and reshown without activation so both
// areas repaint. It joins the front of the new parent's children, which is the top of their order.
// The old parent's handle is returned.
HWND SetParent(HWND hwnd, HWND new_parent)
{
    Window* w = win(hwnd);
    Window* p = new_parent ? win(new_parent) : nullptr;
    if (!w || (new_parent && !p) || !w->parent || !p) {
        return nullptr;  // only child windows move between parents
    }
    HWND old = w->parent->hwnd;
    bool vis = w->style & WS_VISIBLE;
    if (vis) {
        ShowWindow(hwnd, SW_HIDE);
    }
    unlink_window(w);
    w->parent = p;
    p->children.insert(p->children.begin(), w);
    if (vis) {
        ShowWindow(hwnd, SW_SHOWNA);
    }
    return old;
}

// GW_CHILD and GW_OWNER need no sibling list. The other commands find the window among its
// parent's children, or among the top-level windows when it has no parent.
HWND GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = win(hwnd);
    if (!w) {
        return nullptr;
    }
    if (cmd == GW_CHILD) {
        return w->children.empty() ? nullptr : w->children.front()->hwnd;
    }
    if (cmd == GW_OWNER) {
        return w->owner ? w->owner->hwnd : nullptr;
    }
    auto& list = w->parent ? w->parent->children : top_levels();
    auto it = std::find(list.begin(), list.end(), w);
    switch (cmd) {
    case GW_HWNDFIRST:
        return list.front()->hwnd;
    case GW_HWNDLAST:
        return list.back()->hwnd;
    // The front of a list is the top of the stacking order, so next moves down. With siblings [A,
    // B, C] and B given, GW_HWNDNEXT gives C and GW_HWNDPREV gives A. For C, next is null.
    case GW_HWNDNEXT:
        return it + 1 < list.end() ? (*(it + 1))->hwnd : nullptr;
    case GW_HWNDPREV:
        return it > list.begin() ? (*(it - 1))->hwnd : nullptr;
    case GW_ENABLEDPOPUP:
        // Gives the first visible, enabled top-level window that this window owns, searched from
        // the top of the order.
        for (Window* t : top_levels()) {
            if (t->owner == w && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) {
                return t->hwnd;
            }
        }
        return nullptr;
    }
    return nullptr;
}

// GA_PARENT maps a top-level window to the desktop, which is the null handle. GA_ROOT climbs
// parents only, and GA_ROOTOWNER then follows owners from that root. Any other flag gives null.
HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = win(hwnd);
    if (!w) {
        return nullptr;
    }
    switch (flags) {
    case GA_PARENT:
        return w->parent ? w->parent->hwnd : GetDesktopWindow();
    case GA_ROOT:
        return root_of(w)->hwnd;
    case GA_ROOTOWNER: {
        Window* r = root_of(w);
        while (r->owner) {
            r = r->owner;
        }
        return r->hwnd;
    }
    }
    return nullptr;
}

// A null handle asks for the top of the top-level order.
HWND GetTopWindow(HWND hwnd)
{
    if (!hwnd) {
        return top_levels().empty() ? nullptr : top_levels().front()->hwnd;
    }
    return GetWindow(hwnd, GW_CHILD);
}

// The desktop is not a window of ours; it is the null handle with the screen's size.
HWND GetDesktopWindow(void)
{
    return nullptr;
}

namespace {

// An integer class name is compared as an atom, and a string is compared with ASCII case folded.
// The title must match exactly. A null name on either side matches anything.
bool matches(Window* w, LPCSTR class_name, LPCSTR window_name)
{
    if (class_name) {
        if (IS_INTRESOURCE(class_name)) {
            if (w->cls->atom != (ATOM)(ULONG_PTR)class_name) {
                return false;
            }
        } else if (lower(class_name) != lower(w->cls->name)) {
            return false;
        }
    }
    return !window_name || w->text == window_name;
}

}  // namespace

// Local top-level windows are searched first, top of the order first. Other processes' windows are
// matched on their class names as strings, so an atom class name never finds them.
HWND FindWindowA(LPCSTR class_name, LPCSTR window_name)
{
    for (Window* t : top_levels()) {
        if (matches(t, class_name, window_name)) {
            return t->hwnd;
        }
    }
    // Then the windows of the program's other processes.
    for (HWND h : remote_windows()) {
        std::string cls, title;
        remote_class_name(h, cls);
        remote_title(h, title);
        if ((!class_name || (!IS_INTRESOURCE(class_name) && lower(class_name) == lower(cls)))
            && (!window_name || title == window_name)) {
            return h;
        }
    }
    return nullptr;
}

// With child_after given, the search starts just past it; if it is not in the list, nothing is
// found. A null parent searches the top-level windows.
HWND FindWindowExA(HWND parent, HWND child_after, LPCSTR class_name, LPCSTR window_name)
{
    std::vector<Window*>* list = &top_levels();
    if (parent) {
        Window* p = win(parent);
        if (!p) {
            return nullptr;
        }
        list = &p->children;
    }
    bool started = child_after == nullptr;
    for (Window* c : *list) {
        if (!started) {
            started = c->hwnd == child_after;
            continue;
        }
        if (matches(c, class_name, window_name)) {
            return c->hwnd;
        }
    }
    return nullptr;
}

// Handles are gathered before any callback so the callback may create or destroy windows. Each
// handle is rechecked with IsWindow, and one gone meanwhile is skipped. A FALSE from the callback
// stops the walk and is returned.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM param)
{
    std::vector<HWND> list;
    for (Window* t : top_levels()) {
        list.push_back(t->hwnd);
    }
    // The program's other processes' windows follow this one's.
    for (HWND h : remote_windows()) {
        list.push_back(h);
    }
    for (HWND h : list) {
        if (IsWindow(h) && !proc(h, param)) {
            return FALSE;
        }
    }
    return TRUE;
}

namespace {
// Depth-first preorder: each child comes before its own descendants, and all of them come before
// its next sibling.
void collect(Window* w, std::vector<HWND>& out)
{
    for (Window* c : w->children) {
        out.push_back(c->hwnd);
        collect(c, out);
    }
}
}  // namespace

// A null or unknown parent enumerates the top-level windows instead, remote ones included.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param)
{
    Window* p = win(parent);
    if (!p) {
        return EnumWindows(proc, param);
    }
    std::vector<HWND> list;
    collect(p, list);
    for (HWND h : list) {
        if (IsWindow(h) && !proc(h, param)) {
            return FALSE;
        }
    }
    return TRUE;
}

// Only direct children are searched, and the first one in stacking order with that id wins.
HWND GetDlgItem(HWND dialog, int id)
{
    Window* d = win(dialog);
    if (!d) {
        return nullptr;
    }
    for (Window* c : d->children) {
        if (static_cast<int>(c->id) == id) {
            return c->hwnd;
        }
    }
    return nullptr;
}

// A top-level window reports 0, because for it the id field came from the menu argument.
int GetDlgCtrlID(HWND hwnd)
{
    Window* w = win(hwnd);
    return w && w->parent ? static_cast<int>(w->id) : 0;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wparam, LPARAM lparam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageA(item, msg, wparam, lparam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        return FALSE;
    }
    SendMessageA(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessageA(item, BM_GETCHECK, 0, 0)) : 0;
}

// Each id in the inclusive range that names an existing item is set, checked only for check_id.
// Missing ids are skipped, and a reversed range does nothing. The result is TRUE either way.
BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id)
{
    for (int id = first_id; id <= last_id; ++id) {
        if (HWND item = GetDlgItem(dialog, id)) {
            SendMessageA(item, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return TRUE;
}
