#include "foundation/version_block.h"

#include <string>

namespace {

// The one place that holds the program's version strings: the string table
// for Japanese (0x0411) in code page 932 (0x03A4). When the resource script
// exists, its VERSIONINFO takes these values over and this table goes.
const char* const string_table = "041103A4";
const struct {
    const char* key;
    const char* value;
} strings[] = {
    {"FileDescription", "Korvalo"},
    {"FileVersion", "1.14"},
    {"InternalName", "vantor"},
    {"LegalCopyright", "Copyright (C) 2026 The Korvalo developers"},
    {"OriginalFilename", "vantor.exe"},
    {"ProductName", "Korvalo"},
    {"ProductVersion", "1.14"},
};

}  // namespace

std::vector<char> program_version_block()
{
    std::vector<char> block;
    for (const auto& s : strings) {
        std::string record = std::string("\\StringFileInfo\\") + string_table + "\\" + s.key;
        block.insert(block.end(), record.begin(), record.end());
        block.push_back('\0');
        block.insert(block.end(), s.value, s.value + std::char_traits<char>::length(s.value));
        block.push_back('\0');
    }
    block.push_back('\0');
    return block;
}
