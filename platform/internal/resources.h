#pragma once
// The program's resources as tables: what tools/rc (the resource compiler)
// makes of resources/korvalo.rc at build time. Plain constant data, linked
// from the `resources` library as `korvalo_resources`. Below the API line:
// the program reaches them through DialogBoxParamA, LoadMenuA,
// LoadAcceleratorsA, LoadIconA, LoadImageA, LoadStringA and its version
// block; the layer's own code (the dialog manager, menus, the file chooser)
// reads them through the lookups at the end of this header.
//
// Every text is CP932 bytes. Names of named resources are kept in upper
// case; a resource is looked up by name without regard to case, or by
// number (MAKEINTRESOURCEA, or a name "#123").
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/w32_types.h"

namespace w32i {

// A resource's name: a string (`text`), or a number (`text` null, `id`).
struct Res_name {
    const char* text;
    unsigned id;
};

// One control of a dialog template, as its statement in the script gave it.
struct Res_dialog_item {
    const char* class_name;  // "Button", "Static", "Edit", "ComboBox", "ListBox", "ScrollBar", or any class
    const char* text;  // the window text; for an icon control (SS_ICON) the icon's name
    unsigned text_id;  // text null: the text is this resource number (ICON 101, ...)
    unsigned id;  // control id
    DWORD style;  // with the statement's implied bits (WS_CHILD | WS_VISIBLE, BS_..., WS_TABSTOP ...)
    DWORD ex_style;
    short x, y, cx, cy;  // dialog units
    DWORD help_id;
};

struct Res_dialog {
    Res_name name;
    bool extended;  // DIALOGEX
    DWORD style;  // DS_SETFONT when the template has a FONT, WS_CAPTION with a CAPTION
    DWORD ex_style;
    short x, y, cx, cy;  // dialog units
    DWORD help_id;
    const char* caption;
    Res_name menu;  // text null and id 0: none
    const char* class_name;  // null: the dialog class
    int point_size;  // 0: no FONT statement
    int weight;
    bool italic;
    int charset;
    const char* face;
    const Res_dialog_item* items;
    int item_count;
};

// A menu item. `flags` holds the MF_ bits of the statement: MF_GRAYED 0x1,
// MF_DISABLED 0x2 (INACTIVE), MF_CHECKED 0x8, MF_POPUP 0x10 (a pop-up:
// `items` are its own), MF_MENUBARBREAK 0x20, MF_MENUBREAK 0x40,
// MF_SEPARATOR 0x800, MF_DEFAULT 0x1000, MF_HELP 0x4000. A MENUEX item's
// type and state (MFT_, MFS_ values) are the same bits.
struct Res_menu_item {
    const char* text;
    unsigned id;
    UINT flags;
    DWORD help_id;
    const Res_menu_item* items;
    int item_count;
};

struct Res_menu {
    Res_name name;
    bool extended;  // MENUEX
    const Res_menu_item* items;
    int item_count;
};

// One accelerator, in the ACCEL layout: flags FVIRTKEY 0x01, FNOINVERT 0x02,
// FSHIFT 0x04, FCONTROL 0x08, FALT 0x10; key a virtual key with FVIRTKEY,
// else a character code.
struct Res_accel {
    BYTE flags;
    WORD key;
    WORD cmd;
};

struct Res_accelerators {
    Res_name name;
    const Res_accel* entries;
    int count;
};

enum class Res_image_kind {
    icon,
    bitmap
};

// An ICON or BITMAP: the bytes of the PNG file the script names, decoded
// when loaded.
struct Res_image {
    Res_name name;
    Res_image_kind kind;
    const unsigned char* png;
    std::size_t size;
};

struct Res_string {
    unsigned id;
    const char* text;
};

struct Res_version_value {
    const char* key;
    const char* value;
};

// One block of StringFileInfo, named by language and code page ("041103A4").
struct Res_version_table {
    const char* block;
    const Res_version_value* values;
    int count;
};

struct Res_version {
    bool present;  // the script has a VERSIONINFO
    DWORD file_version_ms, file_version_ls;
    DWORD product_version_ms, product_version_ls;
    DWORD flags_mask, flags, os, type, subtype;
    const Res_version_table* tables;
    int table_count;
    const DWORD* translations;  // language | code page << 16
    int translation_count;
};

struct Res_tables {
    const Res_dialog* dialogs;
    int dialog_count;
    const Res_menu* menus;
    int menu_count;
    const Res_accelerators* accelerators;
    int accelerator_count;
    const Res_image* images;
    int image_count;
    const Res_string* strings;
    int string_count;
    Res_version version;
};

}  // namespace w32i

// The program's own tables (resources/korvalo.rc).
extern const w32i::Res_tables korvalo_resources;

namespace w32i {

// Lookups. `instance` picks the module: null or the program's instance is
// the program's tables; a test module (see w32test::resource_module) has its
// own. `name` is a string or MAKEINTRESOURCEA(number); "#123" is number 123.
const Res_tables& resource_tables(HINSTANCE instance);
bool resource_name_is(const Res_name& have, LPCSTR wanted);
const Res_dialog* find_dialog(HINSTANCE instance, LPCSTR name);
const Res_menu* find_menu(HINSTANCE instance, LPCSTR name);
const Res_accelerators* find_accelerators(HINSTANCE instance, LPCSTR name);
const Res_image* find_image(HINSTANCE instance, LPCSTR name, Res_image_kind kind);
// A module whose resources are `tables`: what the program's instance is to
// its own tables.
HINSTANCE module_of_tables(const Res_tables* tables);
// How a name reads in messages: the string, or "#123".
std::string resource_name_text(LPCSTR name);

}  // namespace w32i
