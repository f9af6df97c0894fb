#pragma once
// What a resource script holds once parsed: dialogs, menus, accelerator
// tables, images, strings and the version block. Texts are CP932 bytes.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

// A script error, reported as "file:line: message".
struct Error : std::runtime_error {
    Error(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message)
    {}
};

// A resource name: a number, or a string kept in upper case (names compare
// without regard to case).
struct Name {
    bool numeric = true;
    std::uint32_t id = 0;
    std::string text;

    bool empty() const { return numeric && id == 0; }
};

struct Control {
    std::string class_name;
    std::string text;  // an ICON control: the icon's name
    bool text_is_id = false;  // the text is a number (text_id), e.g. ICON 101
    std::uint32_t text_id = 0;
    std::uint32_t id = 0;
    std::uint32_t style = 0;
    std::uint32_t ex_style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t help_id = 0;
};

struct Font {
    int point_size = 0;
    std::string face;
    int weight = 0;
    bool italic = false;
    int charset = 1;  // DEFAULT_CHARSET
};

struct Dialog {
    Name name;
    bool extended = false;
    std::uint32_t style = 0;
    std::uint32_t ex_style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t help_id = 0;
    std::string caption;
    Name menu;
    std::string class_name;
    std::optional<Font> font;
    std::vector<Control> controls;
};

struct Menu_item {
    std::string text;
    std::uint32_t id = 0;
    std::uint32_t flags = 0;  // MF_ bits: GRAYED 0x1, INACTIVE 0x2, CHECKED 0x8, POPUP 0x10, SEPARATOR 0x800 ...
    std::uint32_t help_id = 0;
    std::vector<Menu_item> items;  // a pop-up's items
};

struct Menu {
    Name name;
    bool extended = false;
    std::vector<Menu_item> items;
};

struct Accel {
    std::uint8_t flags = 0;  // FVIRTKEY 0x01, FNOINVERT 0x02, FSHIFT 0x04, FCONTROL 0x08, FALT 0x10
    std::uint16_t key = 0;
    std::uint16_t cmd = 0;
};

struct Accelerators {
    Name name;
    std::vector<Accel> entries;
};

enum class Image_kind {
    icon,
    bitmap
};

struct Image {
    Name name;
    Image_kind kind = Image_kind::icon;
    std::string path;  // as resolved
    std::vector<unsigned char> data;  // the PNG file's bytes
};

struct String_entry {
    std::uint32_t id = 0;
    std::string text;
};

struct Version_table {
    std::string block;  // "041103A4"
    std::vector<std::pair<std::string, std::string>> values;
};

struct Version {
    std::uint32_t file_version[2] = {0, 0};  // most and least significant halves
    std::uint32_t product_version[2] = {0, 0};
    std::uint32_t flags_mask = 0;
    std::uint32_t flags = 0;
    std::uint32_t os = 0;
    std::uint32_t type = 0;
    std::uint32_t subtype = 0;
    std::vector<Version_table> tables;
    std::vector<std::uint32_t> translations;  // language | code page << 16
};

struct Script {
    std::vector<Dialog> dialogs;
    std::vector<Menu> menus;
    std::vector<Accelerators> accelerators;
    std::vector<Image> images;
    std::vector<String_entry> strings;
    std::optional<Version> version;
    // Every file the script read (itself, included headers, images), for
    // the build's dependency list.
    std::vector<std::string> inputs;
};

// Compiles the script at `path`; headers are searched beside the including
// file, then in `include_dirs`. Throws Error.
Script compile_file(const std::string& path, const std::vector<std::string>& include_dirs);
// The same for a script held in memory (named `name` in messages); relative
// paths are taken from `base_dir`.
Script compile_text(const std::string& name, const std::string& text, const std::string& base_dir,
    const std::vector<std::string>& include_dirs);

// The C++ source of the tables, defining `const w32i::Res_tables <symbol>`.
std::string emit_tables(const Script& script, const std::string& symbol);

}  // namespace rc
