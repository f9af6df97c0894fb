#include "platform/version_block.h"

#include <string>

#include "platform/internal/resources.h"

// The strings of the version block the resource script gives the program
// (its VERSIONINFO), one record per value of each string table.
std::vector<char> program_version_block()
{
    std::vector<char> block;
    const w32i::Res_version& v = korvalo_resources.version;
    for (int t = 0; v.present && t < v.table_count; ++t) {
        const w32i::Res_version_table& table = v.tables[t];
        for (int i = 0; i < table.count; ++i) {
            std::string record = std::string("\\StringFileInfo\\") + table.block + "\\" + table.values[i].key;
            block.insert(block.end(), record.begin(), record.end());
            block.push_back('\0');
            std::string value = table.values[i].value;
            block.insert(block.end(), value.begin(), value.end());
            block.push_back('\0');
        }
    }
    block.push_back('\0');
    return block;
}
