// The tables as C++ source: ASCII only, every other byte an octal escape, so
// that no compiler option changes the CP932 bytes.
#include <cstdio>
#include <sstream>

#include "tools/rc/rc_script.h"

namespace rc {

namespace {

std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string name_of(const Name& n)
{
    return n.numeric ? "{nullptr, " + std::to_string(n.id) + "u}" : "{" + quoted(n.text) + ", 0u}";
}

std::string hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08xu", v);
    return buf;
}

class Emitter {
public:
    std::string run(const Script& s, const std::string& symbol)
    {
        o_ << "// Made by the resource compiler (tools/rc); do not edit.\n"
           << "#include \"platform/internal/resources.h\"\n\nnamespace {\n\n";
        std::vector<std::string> dialogs, menus, accels, images, strings;
        for (std::size_t i = 0; i < s.dialogs.size(); ++i) {
            dialogs.push_back(dialog(s.dialogs[i], i));
        }
        for (std::size_t i = 0; i < s.menus.size(); ++i) {
            std::string items = menu_items(s.menus[i].items, "menu" + std::to_string(i));
            menus.push_back(
                "{" + name_of(s.menus[i].name) + ", " + (s.menus[i].extended ? "true" : "false") + ", " + items + "}");
        }
        for (std::size_t i = 0; i < s.accelerators.size(); ++i) {
            const Accelerators& a = s.accelerators[i];
            std::string arr = "accel" + std::to_string(i);
            o_ << "const w32i::Res_accel " << arr << "[] = {\n";
            for (const Accel& e : a.entries) {
                o_ << "    {" << unsigned(e.flags) << ", " << e.key << ", " << e.cmd << "},\n";
            }
            if (a.entries.empty()) {
                o_ << "    {0, 0, 0},\n";
            }
            o_ << "};\n";
            accels.push_back("{" + name_of(a.name) + ", " + arr + ", " + std::to_string(a.entries.size()) + "}");
        }
        for (std::size_t i = 0; i < s.images.size(); ++i) {
            const Image& img = s.images[i];
            std::string arr = "image" + std::to_string(i);
            o_ << "const unsigned char " << arr << "[] = {";
            for (std::size_t k = 0; k < img.data.size(); ++k) {
                o_ << (k % 20 == 0 ? "\n    " : "") << unsigned(img.data[k]) << ",";
            }
            o_ << "\n};\n";
            images.push_back("{" + name_of(img.name) + ", w32i::Res_image_kind::"
                + (img.kind == Image_kind::icon ? "icon" : "bitmap") + ", " + arr + ", sizeof " + arr + "}");
        }
        for (const String_entry& e : s.strings) {
            strings.push_back("{" + std::to_string(e.id) + "u, " + quoted(e.text) + "}");
        }
        std::string version = version_block(s);

        std::string d = list("w32i::Res_dialog", "dialogs", dialogs);
        std::string m = list("w32i::Res_menu", "menus", menus);
        std::string a = list("w32i::Res_accelerators", "accelerator_tables", accels);
        std::string i = list("w32i::Res_image", "images", images);
        std::string st = list("w32i::Res_string", "strings", strings);
        o_ << "\n}  // namespace\n\nextern const w32i::Res_tables " << symbol << ";\n"
           << "const w32i::Res_tables " << symbol << " = {\n    " << d << ",\n    " << m << ",\n    " << a << ",\n    "
           << i << ",\n    " << st << ",\n    " << version << ",\n};\n";
        return o_.str();
    }

private:
    // An array and its count as the two initialisers of a table; an empty
    // one is a null pointer and 0.
    std::string list(const std::string& type, const std::string& name, const std::vector<std::string>& rows)
    {
        if (rows.empty()) {
            return "nullptr, 0";
        }
        o_ << "const " << type << " " << name << "[] = {\n";
        for (const std::string& r : rows) {
            o_ << "    " << r << ",\n";
        }
        o_ << "};\n";
        return name + ", " + std::to_string(rows.size());
    }

    std::string dialog(const Dialog& d, std::size_t index)
    {
        std::vector<std::string> rows;
        for (const Control& c : d.controls) {
            rows.push_back("{" + quoted(c.class_name) + ", " + (c.text_is_id ? "nullptr" : quoted(c.text)) + ", "
                + std::to_string(c.text_id) + "u, " + std::to_string(c.id) + "u, " + hex(c.style) + ", "
                + hex(c.ex_style) + ", " + std::to_string(c.x) + ", " + std::to_string(c.y) + ", "
                + std::to_string(c.cx) + ", " + std::to_string(c.cy) + ", " + std::to_string(c.help_id) + "u}");
        }
        std::string items = list("w32i::Res_dialog_item", "dialog" + std::to_string(index) + "_items", rows);
        const Font f = d.font.value_or(Font{});
        std::string menu = d.menu.empty() ? "{nullptr, 0u}" : name_of(d.menu);
        return "{" + name_of(d.name) + ", " + (d.extended ? "true" : "false") + ", " + hex(d.style) + ", "
            + hex(d.ex_style) + ", " + std::to_string(d.x) + ", " + std::to_string(d.y) + ", " + std::to_string(d.cx)
            + ", " + std::to_string(d.cy) + ", " + std::to_string(d.help_id) + "u, " + quoted(d.caption) + ", " + menu
            + ", " + (d.class_name.empty() ? "nullptr" : quoted(d.class_name)) + ", "
            + std::to_string(d.font ? f.point_size : 0) + ", " + std::to_string(f.weight) + ", "
            + (f.italic ? "true" : "false") + ", " + std::to_string(f.charset) + ", " + quoted(f.face) + ", " + items
            + "}";
    }

    // Emits the item arrays of a menu, innermost first; returns the
    // initialisers of the outer list.
    std::string menu_items(const std::vector<Menu_item>& items, const std::string& name)
    {
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Menu_item& it = items[i];
            std::string sub = it.items.empty() ? "nullptr, 0" : menu_items(it.items, name + "_" + std::to_string(i));
            rows.push_back("{" + quoted(it.text) + ", " + std::to_string(it.id) + "u, " + hex(it.flags) + ", "
                + std::to_string(it.help_id) + "u, " + sub + "}");
        }
        return list("w32i::Res_menu_item", name, rows);
    }

    std::string version_block(const Script& s)
    {
        if (!s.version) {
            return "{false, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, nullptr, 0}";
        }
        const Version& v = *s.version;
        std::vector<std::string> tables;
        for (std::size_t i = 0; i < v.tables.size(); ++i) {
            std::vector<std::string> rows;
            for (const auto& [key, value] : v.tables[i].values) {
                rows.push_back("{" + quoted(key) + ", " + quoted(value) + "}");
            }
            std::string values = list("w32i::Res_version_value", "version_table" + std::to_string(i), rows);
            tables.push_back("{" + quoted(v.tables[i].block) + ", " + values + "}");
        }
        std::vector<std::string> translations;
        for (std::uint32_t t : v.translations) {
            translations.push_back(hex(t));
        }
        std::string t = list("w32i::Res_version_table", "version_tables", tables);
        std::string tr = list("DWORD", "version_translations", translations);
        return "{true, " + hex(v.file_version[0]) + ", " + hex(v.file_version[1]) + ", " + hex(v.product_version[0])
            + ", " + hex(v.product_version[1]) + ", " + hex(v.flags_mask) + ", " + hex(v.flags) + ", " + hex(v.os)
            + ", " + hex(v.type) + ", " + hex(v.subtype) + ", " + t + ", " + tr + "}";
    }

    std::ostringstream o_;
};

}  // namespace

std::string emit_tables(const Script& script, const std::string& symbol)
{
    return Emitter().run(script, symbol);
}

}  // namespace rc
