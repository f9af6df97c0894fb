// Finding the program's resources in the tables the resource compiler made.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/internal/resources.h"
#include "platform/w32.h"

namespace w32i {

namespace {

// Each registered table set gets one heap Module, and that object's address serves as its
// HINSTANCE; the unique_ptr keeps the address fixed when the vector grows.
struct Module {
    const Res_tables* tables;
};

std::vector<std::unique_ptr<Module>>& modules()
{
    static std::vector<std::unique_ptr<Module>> m;
    return m;
}

// Compares case-insensitively and only matches when both strings end at the same point, so "ab"
// and "abc" differ.
bool same_text(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    return *a == *b;
}

// "#123" names resource number 123.
bool number_name(LPCSTR name, unsigned& id)
{
    if (name[0] != '#' || !name[1]) {
        return false;
    }
    unsigned v = 0;
    for (const char* p = name + 1; *p; ++p) {
        // Checking v before the multiply stops the value from overflowing on long digit runs;
        // "#65536" ends with v = 65536 and fails the final check.
        if (*p < '0' || *p > '9' || v > 0xffff) {
            return false;
        }
        v = v * 10 + static_cast<unsigned>(*p - '0');
    }
    id = v;
    return v <= 0xffff;
}

template <class T> const T* find(const T* list, int count, LPCSTR name)
{
    for (int i = 0; i < count; ++i) {
        if (resource_name_is(list[i].name, name)) {
            return &list[i];
        }
    }
    return nullptr;
}

}  // namespace

// Any handle not made by module_of_tables, null included, falls back to the program's own
// korvalo_resources.
const Res_tables& resource_tables(HINSTANCE instance)
{
    for (const auto& m : modules()) {
        if (reinterpret_cast<HINSTANCE>(m.get()) == instance) {
            return *m->tables;
        }
    }
    return korvalo_resources;
}

// Registers a table set once; later calls with the same pointer return the same handle.
HINSTANCE module_of_tables(const Res_tables* tables)
{
    for (const auto& m : modules()) {
        if (m->tables == tables) {
            return reinterpret_cast<HINSTANCE>(m.get());
        }
    }
    modules().push_back(std::make_unique<Module>(Module{tables}));
    return reinterpret_cast<HINSTANCE>(modules().back().get());
}

bool resource_name_is(const Res_name& have, LPCSTR wanted)
{
    // An integer name or a "#12" string matches only entries named by number, and a text name
    // matches only text entries.
    if (IS_INTRESOURCE(wanted)) {
        return !have.text && have.id == LOWORD(wanted);
    }
    if (unsigned id = 0; number_name(wanted, id)) {
        return !have.text && have.id == id;
    }
    return have.text && same_text(have.text, wanted);
}

// The inverse of number_name for integer names: 5 becomes "#5".
std::string resource_name_text(LPCSTR name)
{
    if (IS_INTRESOURCE(name)) {
        return "#" + std::to_string(LOWORD(name));
    }
    return name;
}

const Res_dialog* find_dialog(HINSTANCE instance, LPCSTR name)
{
    const Res_tables& t = resource_tables(instance);
    return find(t.dialogs, t.dialog_count, name);
}

const Res_menu* find_menu(HINSTANCE instance, LPCSTR name)
{
    const Res_tables& t = resource_tables(instance);
    return find(t.menus, t.menu_count, name);
}

const Res_accelerators* find_accelerators(HINSTANCE instance, LPCSTR name)
{
    const Res_tables& t = resource_tables(instance);
    return find(t.accelerators, t.accelerator_count, name);
}

// Matches on kind as well, so images of different kinds may share a name.
const Res_image* find_image(HINSTANCE instance, LPCSTR name, Res_image_kind kind)
{
    const Res_tables& t = resource_tables(instance);
    for (int i = 0; i < t.image_count; ++i) {
        if (t.images[i].kind == kind && resource_name_is(t.images[i].name, name)) {
            return &t.images[i];
        }
    }
    return nullptr;
}

}  // namespace w32i

using namespace w32i;

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size)
{
    const Res_tables& t = resource_tables(instance);
    for (int i = 0; i < t.string_count; ++i) {
        // Only the low 16 bits of the id are compared.
        if (t.strings[i].id != (id & 0xffff)) {
            continue;
        }
        const char* text = t.strings[i].text;
        int n = static_cast<int>(std::strlen(text));
        // A missing or empty buffer returns 0 even when the string exists.
        if (!buffer || size <= 0) {
            return 0;
        }
        // Truncates to leave room for the terminator: "Hello" with size 4 copies "Hel" and returns
        // 3.
        n = std::min(n, size - 1);
        std::memcpy(buffer, text, static_cast<std::size_t>(n));
        buffer[n] = '\0';
        return n;
    }
    // When no string matches, the buffer is left empty.
    if (buffer && size > 0) {
        buffer[0] = '\0';
    }
    return 0;
}
