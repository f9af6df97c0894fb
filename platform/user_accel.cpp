// Accelerator tables: keys that become commands before the message loop
// translates and dispatches them.
#include <map>
#include <memory>
#include <vector>

#include "platform/internal/menu.h"
#include "platform/internal/resources.h"

namespace w32i {

namespace {

// Each live table, keyed by the handle's numeric value, holds its own copy of the entries. The map
// is created on first use and loses an entry only through DestroyAcceleratorTable.
std::map<std::uintptr_t, std::vector<ACCEL>>& tables()
{
    static std::map<std::uintptr_t, std::vector<ACCEL>> t;
    return t;
}

// Handles count up from here in steps of two, and a destroyed handle is not handed out again.
std::uintptr_t next_table = 0x60000;

bool down(int vk)
{
    // The high bit of GetKeyState is set while the key is down at the time of the message being
    // translated.
    return GetKeyState(vk) & 0x8000;
}

bool matches(const ACCEL& a, const MSG& msg)
{
    // For an FVIRTKEY entry, key is compared with the virtual-key code; for a character entry, it
    // is compared with the character code.
    if (a.key != msg.wParam) {
        return false;
    }
    if (a.fVirt & FVIRTKEY) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) {
            return false;
        }
        // All three modifiers must match exactly both ways, so an entry for Ctrl+S does not fire
        // on Ctrl+Shift+S.
        return down(VK_SHIFT) == static_cast<bool>(a.fVirt & FSHIFT)
            && down(VK_CONTROL) == static_cast<bool>(a.fVirt & FCONTROL)
            && down(VK_MENU) == static_cast<bool>(a.fVirt & FALT);
    }
    // A character entry: the character carries Shift and Ctrl itself.
    if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) {
        return false;
    }
    // Alt held turns a character into WM_SYSCHAR, so an entry with FALT matches only WM_SYSCHAR
    // and one without it only WM_CHAR.
    return (msg.message == WM_SYSCHAR) == static_cast<bool>(a.fVirt & FALT);
}

}  // namespace

HACCEL make_accelerator_table(const ACCEL* entries, int count)
{
    // A table is never empty: a null or empty array gives a null handle and uses up no handle
    // value.
    if (!entries || count <= 0) {
        return nullptr;
    }
    HACCEL h = reinterpret_cast<HACCEL>(next_table);
    next_table += 2;
    // The entries are copied, so the caller may free its array as soon as this returns.
    tables()[reinterpret_cast<std::uintptr_t>(h)] = std::vector<ACCEL>(entries, entries + count);
    return h;
}

}  // namespace w32i

using namespace w32i;

// A table loaded twice is the same table, as long as nobody destroyed it.
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name)
{
    // Maps each resource to the handle built from it. The check below also requires that handle to
    // be in tables(), so a destroyed table is rebuilt and its new handle replaces the old one
    // here.
    static std::map<const Res_accelerators*, HACCEL> loaded;
    const Res_accelerators* r = find_accelerators(instance, name);
    if (!r) {
        return nullptr;
    }
    if (auto it = loaded.find(r); it != loaded.end() && tables().count(reinterpret_cast<std::uintptr_t>(it->second))) {
        return it->second;
    }
    std::vector<ACCEL> entries;
    for (int k = 0; k < r->count; ++k) {
        entries.push_back(ACCEL{r->entries[k].flags, r->entries[k].key, r->entries[k].cmd});
    }
    // A resource with no entries gets a null handle, which is stored too; it never passes the
    // check above, so each later load tries again.
    HACCEL h = make_accelerator_table(entries.data(), r->count);
    loaded[r] = h;
    return h;
}

HACCEL CreateAcceleratorTableA(LPACCEL entries, int count)
{
    return make_accelerator_table(entries, count);
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    // erase reports how many entries it removed, so an unknown or already destroyed handle gives
    // FALSE.
    return tables().erase(reinterpret_cast<std::uintptr_t>(table)) ? TRUE : FALSE;
}

int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg)
{
    auto it = tables().find(reinterpret_cast<std::uintptr_t>(table));
    // Returning 0 leaves the message to the caller's usual translation and dispatch.
    if (it == tables().end() || !msg || !IsWindow(hwnd)) {
        return 0;
    }
    // Entries are tried in table order, and the first one that matches decides.
    for (const ACCEL& a : it->second) {
        if (!matches(a, *msg)) {
            continue;
        }
        // The key of a greyed menu item is spent without its command.
        Menu_item* item = find_menu_item(menu_of(GetMenu(hwnd)), a.cmd, MF_BYCOMMAND);
        // The command is sent when there is no menu item for it as well. A high word of 1 in
        // wParam marks the command as coming from an accelerator.
        if (!item || item->enabled()) {
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        }
        // The key counts as translated even when its item is greyed, so the caller does not
        // dispatch it as well.
        return 1;
    }
    return 0;
}
