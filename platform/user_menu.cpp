// Menu objects: the records behind HMENU, their items and states, and the
// menu bar a top-level window holds.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/internal/menu.h"
#include "platform/internal/resources.h"

namespace w32i {

namespace {

// Owns every live Menu, keyed by its handle value; menu_of looks records up here and DestroyMenu
// removes them. The function-local static is built on first use.
std::map<std::uintptr_t, std::unique_ptr<Menu>>& menus()
{
    static std::map<std::uintptr_t, std::unique_ptr<Menu>> m;
    return m;
}

// Next handle value to give out; create_menu steps it by 2, so no handle is handed out twice in a
// run.
std::uintptr_t next_menu = 0x50000;

// Makes an empty Menu, gives it the next handle and hands ownership to the registry. CreateMenu
// and CreatePopupMenu both come here, so bars and pop-ups are the same kind of record.
HMENU create_menu()
{
    auto m = std::make_unique<Menu>();
    m->handle = reinterpret_cast<HMENU>(next_menu);
    next_menu += 2;
    HMENU h = m->handle;
    menus()[reinterpret_cast<std::uintptr_t>(h)] = std::move(m);
    return h;
}

// The item an AppendMenuA / InsertMenuA call describes; false when the
// call names no menu to open.
bool make_item(UINT flags, UINT_PTR id, LPCSTR text, Menu_item& item)
{
    // Only these state bits are kept, so flags such as MF_BYPOSITION in the call are dropped from
    // the item.
    item.flags = flags & (MF_SEPARATOR | MF_POPUP | MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
    if (flags & MF_SEPARATOR) {
        // A separator keeps no other state, text or id, whatever else the flags asked for.
        item.flags = MF_SEPARATOR;
        return true;
    }
    if (flags & MF_POPUP) {
        // For a pop-up the id argument carries the sub-menu's handle, which must already be
        // registered; an unknown handle fails the whole append or insert.
        item.sub = reinterpret_cast<HMENU>(id);
        if (!menu_of(item.sub)) {
            return false;
        }
    } else {
        item.id = id;
    }
    // A null text becomes an empty label.
    item.text = text ? text : "";
    return true;
}

bool by_position(UINT flags)
{
    return flags & MF_BYPOSITION;
}

// Builds the sub-menus depth first, so each pop-up entry already has a live handle when make_item
// checks it during AppendMenuA.
HMENU build_menu(const Res_menu_item* items, int count)
{
    HMENU h = create_menu();
    for (int k = 0; k < count; ++k) {
        const Res_menu_item& r = items[k];
        UINT_PTR id = r.id;
        if (r.flags & MF_POPUP) {
            id = reinterpret_cast<UINT_PTR>(build_menu(r.items, r.item_count));
        }
        AppendMenuA(h, r.flags, id, r.text);
    }
    return h;
}

}  // namespace

std::string Menu_item::label() const
{
    // Text up to the first tab: "&Open\tCtrl+O" gives "&Open"; with no tab it is the whole text.
    return text.substr(0, text.find('\t'));
}

std::string Menu_item::shortcut() const
{
    std::size_t tab = text.find('\t');
    // Text after the first tab, "Ctrl+O" for the example above; empty when there is no tab.
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

char Menu_item::mnemonic() const
{
    // A trail byte of CP932 is never "&", so the bytes can be read one by one.
    std::string l = label();
    // Stops one short of the end, so a trailing "&" names nothing. "E&xit" gives 'x', "&File"
    // gives 'f' (upper case folds to lower), and "A&&B" gives 0 because ++i skips the second "&".
    for (std::size_t i = 0; i + 1 < l.size(); ++i) {
        if (l[i] != '&') {
            continue;
        }
        char m = l[++i];
        if (m != '&') {  // "&&" is a literal ampersand
            return (m >= 'A' && m <= 'Z') ? static_cast<char>(m - 'A' + 'a') : m;
        }
    }
    return 0;
}

Menu* menu_of(HMENU handle)
{
    auto it = menus().find(reinterpret_cast<std::uintptr_t>(handle));
    return it == menus().end() ? nullptr : it->second.get();
}

// By position only m's own items count; by command the search goes depth first through pop-ups, so
// the first matching id in display order wins. owner, when given, receives the menu that actually
// holds the item, which InsertMenuA and GetMenuState rely on.
Menu_item* find_menu_item(Menu* m, UINT item, UINT flags, Menu** owner)
{
    if (!m) {
        return nullptr;
    }
    if (by_position(flags)) {
        if (item >= m->items.size()) {
            return nullptr;
        }
        if (owner) {
            *owner = m;
        }
        return &m->items[item];
    }
    for (Menu_item& i : m->items) {
        // Pop-up and separator entries have no command id, so they never match by command even
        // when their id field equals item.
        if (!i.opens_popup() && !i.separator() && i.id == item) {
            if (owner) {
                *owner = m;
            }
            return &i;
        }
        if (i.opens_popup()) {
            if (Menu_item* found = find_menu_item(menu_of(i.sub), item, flags, owner)) {
                return found;
            }
        }
    }
    return nullptr;
}

void give_window_menu(Window* w, HMENU menu)
{
    // Only top-level windows carry a menu bar; for them w->id holds the menu handle rather than a
    // control id.
    if (w->parent) {
        return;
    }
    // With no menu passed, the window class's menu is loaded: by name when one is set, otherwise
    // by its integer resource id.
    if (!menu && (!w->cls->menu_name.empty() || w->cls->menu_int)) {
        menu = LoadMenuA(w->cls->instance, w->cls->menu_name.empty() ? w->cls->menu_int : w->cls->menu_name.c_str());
    }
    w->id = reinterpret_cast<LONG_PTR>(menu);
    // Recording the owner lets DestroyMenu clear w->id and lets window_menu_gone destroy the bar
    // along with its window.
    if (Menu* m = menu_of(menu)) {
        m->window = w->hwnd;
    }
}

void window_menu_gone(Window* w)
{
    if (w->parent) {
        return;
    }
    Menu* m = menu_of(reinterpret_cast<HMENU>(w->id));
    // A menu that SetMenu has since given to another window is left alive.
    if (m && m->window == w->hwnd) {
        DestroyMenu(m->handle);
    }
}

}  // namespace w32i

using namespace w32i;

HMENU CreateMenu(void)
{
    return create_menu();
}

HMENU CreatePopupMenu(void)
{
    return create_menu();
}

BOOL IsMenu(HMENU menu)
{
    return menu_of(menu) != nullptr;
}

BOOL DestroyMenu(HMENU menu)
{
    auto it = menus().find(reinterpret_cast<std::uintptr_t>(menu));
    if (it == menus().end()) {
        return FALSE;
    }
    // Ownership is taken out of the registry first, so the recursive calls below, which erase
    // other entries, cannot disturb this one. A second DestroyMenu of the same handle then returns
    // FALSE.
    std::unique_ptr<Menu> m = std::move(it->second);
    menus().erase(it);
    if (Window* w = win(m->window); w && reinterpret_cast<HMENU>(w->id) == menu) {
        w->id = 0;
    }
    // Every pop-up sub-menu is destroyed along with its parent, recursively.
    for (Menu_item& i : m->items) {
        // The maximized MDI child's icon opens the child's own system menu.
        if (i.sub && i.kind != Menu_item::child_icon) {
            DestroyMenu(i.sub);
        }
    }
    return TRUE;
}

// A missing resource gives null; otherwise the result is a fresh menu tree, alive until
// DestroyMenu.
HMENU LoadMenuA(HINSTANCE instance, LPCSTR name)
{
    const Res_menu* r = find_menu(instance, name);
    return r ? build_menu(r->items, r->item_count) : nullptr;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text)
{
    Menu* m = menu_of(menu);
    Menu_item item;
    if (!m || !make_item(flags, id, text, item)) {
        return FALSE;
    }
    m->items.push_back(std::move(item));
    return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text)
{
    Menu* m = menu_of(menu);
    Menu_item item;
    if (!m || !make_item(flags, id, text, item)) {
        return FALSE;
    }
    // Appends by default. By position, a position past the end is clamped: position 99 on a
    // three-item menu inserts as item 3.
    std::size_t at = m->items.size();
    if (by_position(flags)) {
        at = std::min<std::size_t>(position, at);
    } else {
        // Before the item with that command, in whichever menu holds it.
        Menu* holder = nullptr;
        Menu_item* before = find_menu_item(m, position, MF_BYCOMMAND, &holder);
        if (!before) {
            return FALSE;
        }
        // By command, the new item goes into the menu holding the found item, which may be a
        // pop-up of m, just before that item.
        m = holder;
        at = static_cast<std::size_t>(before - m->items.data());
    }
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return TRUE;
}

HMENU GetMenu(HWND hwnd)
{
    Window* w = win(hwnd);
    // A child window's id is its control id, not a menu, so such a window never reports one.
    if (!w || (w->style & WS_CHILD)) {
        return nullptr;
    }
    Menu* m = menu_of(reinterpret_cast<HMENU>(w->id));
    return m ? m->handle : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    Window* w = win(hwnd);
    Menu* m = menu_of(menu);
    if (!w || (w->style & WS_CHILD) || (menu && !m)) {
        return FALSE;
    }
    // The previous menu is only detached from this window; it is not destroyed.
    if (Menu* old = menu_of(reinterpret_cast<HMENU>(w->id)); old && old->window == hwnd) {
        old->window = nullptr;
    }
    w->id = reinterpret_cast<LONG_PTR>(menu);
    if (m) {
        m->window = hwnd;
    }
    // The frame change lets the non-client area be recomputed for a bar that appeared, vanished or
    // changed height.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd)
{
    Window* w = win(hwnd);
    if (!w || !GetMenu(hwnd)) {
        return FALSE;
    }
    // A bar that gained or lost a row moves the client area; otherwise only the bar is drawn again.
    RECT in = frame_insets(w->style, w->ex_style, true, false);
    // Bar height as the frame last laid it out: with client.top 50 below rect.top and a 30-pixel
    // top inset it is 20. If the bar now measures 40 because its items wrap to a second row, the
    // frame is recomputed instead of only redrawing the bar.
    int bar_height = (w->client.top - w->rect.top) - in.top;
    RECT bar = menu_bar_rect(w);
    if (bar.bottom - bar.top != bar_height) {
        SetWindowPos(
            hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        redraw_menu_bar(w);
    }
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    Menu* m = menu_of(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) {
        return nullptr;
    }
    // Null for an entry that opens no pop-up.
    return m->items[position].sub;
}

int GetMenuItemCount(HMENU menu)
{
    Menu* m = menu_of(menu);
    // -1 marks an unknown handle, so it cannot be confused with an empty menu's 0.
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    Menu* m = menu_of(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) {
        return static_cast<UINT>(-1);
    }
    const Menu_item& i = m->items[position];
    // Pop-up entries answer -1, as an out-of-range position does.
    return i.opens_popup() ? static_cast<UINT>(-1) : static_cast<UINT>(i.id);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    Menu* holder = nullptr;
    Menu_item* i = find_menu_item(menu_of(menu), item, flags, &holder);
    if (!i) {
        return static_cast<UINT>(-1);
    }
    UINT state = i->flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
    // hot is an index into the holder's own items, so it is compared with the found item's index
    // there.
    if (holder->hot == static_cast<int>(i - holder->items.data())) {
        state |= MF_HILITE;
    }
    if (Menu* sub = menu_of(i->sub)) {
        // For a pop-up the sub-menu's item count goes above the low byte: three items give 0x300,
        // with the state bits in the low byte and MF_POPUP set.
        return (static_cast<UINT>(sub->items.size()) << 8) | (state & 0xff) | MF_POPUP;
    }
    return state;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags)
{
    Menu_item* i = find_menu_item(menu_of(menu), item, flags);
    if (!i) {
        return 0;
    }
    // A null buffer asks for the length only.
    if (!buffer) {
        return static_cast<int>(i->text.size());
    }
    if (size <= 0) {
        return 0;
    }
    // Copies at most size - 1 bytes and always terminates: size 5 with "Open File" copies "Open"
    // and returns 4.
    int n = std::min<int>(size - 1, static_cast<int>(i->text.size()));
    std::memcpy(buffer, i->text.data(), n);
    buffer[n] = 0;
    return n;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    // The enable flags also decide, through MF_BYPOSITION, how item is looked up.
    Menu_item* i = find_menu_item(menu_of(menu), item, enable);
    if (!i) {
        return -1;
    }
    UINT old = i->flags & (MF_GRAYED | MF_DISABLED);
    // Returns the previous MF_GRAYED and MF_DISABLED bits; MF_ENABLED, which is zero, clears both.
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(old);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    Menu_item* i = find_menu_item(menu_of(menu), item, check);
    if (!i) {
        return static_cast<DWORD>(-1);
    }
    DWORD old = i->flags & MF_CHECKED;
    // Returns the previous MF_CHECKED bit, 0 when the item was unchecked.
    i->flags = (i->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT by_position)
{
    Menu* m = menu_of(menu);
    if (!m) {
        return FALSE;
    }
    Menu_item* target = nullptr;
    // An item of -1 means no default: the loop below clears MF_DEFAULT on every item and sets it
    // on none.
    if (item != static_cast<UINT>(-1)) {
        // Only this menu's own items, not those of its pop-ups.
        for (std::size_t k = 0; k < m->items.size() && !target; ++k) {
            Menu_item& i = m->items[k];
            if (by_position ? k == item : (!i.opens_popup() && !i.separator() && i.id == item)) {
                target = &i;
            }
        }
        if (!target) {
            return FALSE;
        }
    }
    // Clearing every item first leaves at most one default item in the menu.
    for (Menu_item& i : m->items) {
        i.flags &= ~MF_DEFAULT;
    }
    if (target) {
        target->flags |= MF_DEFAULT;
    }
    return TRUE;
}
