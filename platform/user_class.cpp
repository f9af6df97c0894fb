// The class registry: registering window classes, finding them by name or
// atom, and their class longs.
#include <algorithm>
#include <cstring>

#include "platform/internal/instances.h"
#include "platform/internal/user.h"

namespace w32i {

namespace {

// Every registered class, each owned through a unique_ptr, so a Wnd_class* stays valid while other
// classes are added. Removal happens only through UnregisterClassA.
std::vector<std::unique_ptr<Wnd_class>>& classes()
{
    static std::vector<std::unique_ptr<Wnd_class>> c;
    return c;
}

// Atoms count up from 0xC000; an atom is not reused after its class is unregistered.
ATOM next_atom = 0xC000;

// A slot of the class's extra bytes, or null when the index is outside them
// or not on a slot's boundary.
LONG_PTR* class_slot(Wnd_class* c, int index)
{
    // index is a byte offset. With an 8-byte LONG_PTR and cls_extra 12, there are 2 slots: indexes
    // 0 and 8 are valid, while 4, 16 and any negative index give null.
    if (index < 0 || index % sizeof(LONG_PTR) != 0 || index / sizeof(LONG_PTR) >= c->extra.size()) {
        return nullptr;
    }
    return &c->extra[index / sizeof(LONG_PTR)];
}

}  // namespace

Wnd_class* find_class(LPCSTR name)
{
    // The system classes are registered before any lookup, so their names are found even before
    // the program registers anything.
    register_system_classes();
    if (!name) {
        return nullptr;
    }
    // An integer name is an atom and is matched against atom values only.
    if (IS_INTRESOURCE(name)) {
        for (auto& c : classes()) {
            if (c->atom == (ATOM)(ULONG_PTR)name) {
                return c.get();
            }
        }
        return nullptr;
    }
    // Names compare without regard to case, and the first match in registration order wins. That
    // may be another instance's class of the same name.
    std::string key = lower(name);
    for (auto& c : classes()) {
        if (lower(c->name) == key) {
            return c.get();
        }
    }
    return nullptr;
}

}  // namespace w32i

using namespace w32i;

namespace {

bool valid_name(LPCSTR name)
{
    return name && (IS_INTRESOURCE(name) || name[0]);
}

ATOM register_class(const WNDCLASSEXA& wc, bool system)
{
    // Registration needs a non-empty string name and a window procedure. An atom given as the name
    // is refused.
    if (!valid_name(wc.lpszClassName) || IS_INTRESOURCE(wc.lpszClassName) || !wc.lpfnWndProc) {
        return 0;
    }
    if (!system) {
        // System classes are put in place before any program class, so the duplicate check below
        // always sees them.
        register_system_classes();
    }
    std::string key = lower(wc.lpszClassName);
    for (auto& c : classes()) {
        // A name is taken if any system class has it, or a class of the same instance does. Other
        // instances may each register the same name.
        if (lower(c->name) == key && (c->system || c->instance == wc.hInstance)) {
            return 0;  // already registered
        }
    }
    auto c = std::make_unique<Wnd_class>();
    c->atom = next_atom++;
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    // Negative extra-byte counts become zero.
    c->cls_extra = std::max(0, wc.cbClsExtra);
    c->wnd_extra = std::max(0, wc.cbWndExtra);
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->icon_small = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    if (wc.lpszMenuName) {
        if (IS_INTRESOURCE(wc.lpszMenuName)) {
            c->menu_int = wc.lpszMenuName;
        } else {
            c->menu_name = wc.lpszMenuName;
        }
    }
    // The byte count is rounded up to whole slots, all zero: for example, 12 bytes with an 8-byte
    // LONG_PTR give (12+7)/8 = 2 slots.
    c->extra.assign((c->cls_extra + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR), 0);
    c->system = system;
    ATOM a = c->atom;
    classes().push_back(std::move(c));
    return a;
}

}  // namespace

namespace w32i {

WNDPROC register_system_class(const char* name, WNDPROC proc, UINT style, int extra, HBRUSH background, LPCSTR cursor)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // Every system class gets CS_GLOBALCLASS in its style.
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extra;
    wc.hCursor = LoadCursorA(nullptr, cursor);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    // The registration result is not checked; proc is returned either way.
    register_class(wc, true);
    return proc;
}

}  // namespace w32i

ATOM RegisterClassExA(const WNDCLASSEXA* wc)
{
    // cbSize must be exactly the size of WNDCLASSEXA.
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
        return 0;
    }
    return register_class(*wc, false);
}

ATOM RegisterClassA(const WNDCLASSA* wc)
{
    if (!wc) {
        return 0;
    }
    // WNDCLASSA has no small icon, so hIconSm is null.
    WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
        wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
    return register_class(ex, false);
}

BOOL UnregisterClassA(LPCSTR class_name, HINSTANCE)
{
    Wnd_class* c = find_class(class_name);
    // System classes stay registered. The instance argument is not used, so the lookup is by name
    // or atom alone.
    if (!c || c->system) {
        return FALSE;
    }
    // A class still used by a window is kept, because erasing it destroys the Wnd_class that the
    // window points to.
    if (class_in_use(c)) {
        return FALSE;
    }
    auto& list = classes();
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    return TRUE;
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR class_name, LPWNDCLASSEXA wc)
{
    Wnd_class* c = find_class(class_name);
    if (!c || !wc) {
        return FALSE;
    }
    wc->cbSize = sizeof(WNDCLASSEXA);
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->cls_extra;
    wc->cbWndExtra = c->wnd_extra;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    // A string menu name takes precedence; otherwise the integer resource id is given, which may
    // be null.
    wc->lpszMenuName = c->menu_name.empty() ? c->menu_int : c->menu_name.c_str();
    wc->lpszClassName = c->name.c_str();
    wc->hIconSm = c->icon_small;
    // The atom is returned as the BOOL, and it is nonzero for any registered class.
    return c->atom;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR class_name, LPWNDCLASSA wc)
{
    WNDCLASSEXA ex;
    // The small icon found by GetClassInfoExA is dropped, because WNDCLASSA has no field for it.
    if (!wc || !GetClassInfoExA(instance, class_name, &ex)) {
        return FALSE;
    }
    *wc = WNDCLASSA{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance, ex.hIcon, ex.hCursor,
        ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size)
{
    Window* w = win(hwnd);
    std::string name;
    if (w) {
        name = w->cls->name;
    } else if (!remote_class_name(hwnd, name)) {
        return 0;
    }
    if (!buffer || size <= 0) {
        return 0;
    }
    // The name is cut to size - 1 bytes and terminated. For example, "Button" with size 4 gives
    // "But" and returns 3.
    int n = std::min<int>(size - 1, static_cast<int>(name.size()));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = 0;
    return n;
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index)
{
    Window* w = win(hwnd);
    if (!w) {
        return 0;
    }
    Wnd_class* c = w->cls;
    switch (index) {
    case GCLP_MENUNAME:
        // Same precedence as in GetClassInfoExA: the string name first, then the integer id.
        return reinterpret_cast<ULONG_PTR>(c->menu_name.empty() ? c->menu_int : c->menu_name.c_str());
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<ULONG_PTR>(c->background);
    case GCLP_HCURSOR:
        return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HICONSM:
        return reinterpret_cast<ULONG_PTR>(c->icon_small);
    case GCLP_HMODULE:
        return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCL_CBWNDEXTRA:
        return c->wnd_extra;
    case GCL_CBCLSEXTRA:
        return c->cls_extra;
    case GCLP_WNDPROC:
        return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE:
        return c->style;
    default:
        // Any other index reads an extra-bytes slot. An index that names no slot reads 0, the same
        // as a slot holding 0.
        if (LONG_PTR* slot = class_slot(c, index)) {
            return *slot;
        }
        return 0;
    }
}

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = win(hwnd);
    if (!w) {
        return 0;
    }
    Wnd_class* c = w->cls;
    // The old value is read before anything is changed, so it can be returned.
    ULONG_PTR old = GetClassLongPtrA(hwnd, index);
    switch (index) {
    case GCLP_HBRBACKGROUND:
        c->background = reinterpret_cast<HBRUSH>(value);
        break;
    case GCLP_HCURSOR:
        c->cursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCLP_HICON:
        c->icon = reinterpret_cast<HICON>(value);
        break;
    case GCLP_HICONSM:
        c->icon_small = reinterpret_cast<HICON>(value);
        break;
    case GCLP_WNDPROC:
        c->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GCL_STYLE:
        c->style = static_cast<UINT>(value);
        break;
    default:
        // Indexes not listed here go to the slots. One that names no slot returns 0 and changes
        // nothing.
        if (LONG_PTR* slot = class_slot(c, index)) {
            *slot = value;
        } else {
            return 0;
        }
    }
    return old;
}
