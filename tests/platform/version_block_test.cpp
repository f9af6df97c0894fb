// The running program's version block as the system gives it, read by the
// foundation's Bcl_verinfo: the values of the resource script's VERSIONINFO.
#include <gtest/gtest.h>

#include <string>

#include "foundation/bcl_verinfo.h"
#include "platform/version_block.h"

namespace {

TEST(Version_block, BclVerinfoAnswersFromTheProgramsOwnBlock)
{
    Bcl_verinfo info(program_version_block());
    struct Case {
        const char* path;
        const char* value;
    } cases[] = {
        {"\\StringFileInfo\\041103A4\\FileDescription", "Korvalo"},
        {"\\StringFileInfo\\041103A4\\FileVersion", "1.14"},
        {"\\StringFileInfo\\041103A4\\ProductName", "Korvalo"},
        {"\\StringFileInfo\\041103A4\\ProductVersion", "1.14"},
        {"\\StringFileInfo\\041103A4\\InternalName", "vantor"},
        {"\\StringFileInfo\\041103A4\\OriginalFilename", "vantor.exe"},
        {"\\StringFileInfo\\041103a4\\fileversion", "1.14"},
        {"\\StringFileInfo\\041103A4\\Comments", ""},  // not in the table
        {"\\StringFileInfo\\040904B0\\FileVersion", ""},  // another language
        {"\\StringFileInfo\\041103A4", ""},  // a table, not a value
        {"\\StringFileInfo\\041103A4\\FileVersion\\", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.value, info.query(c.path).c_str()) << c.path;
    }

    std::string legal = info.query("\\StringFileInfo\\041103A4\\LegalCopyright").c_str();
    EXPECT_NE(std::string::npos, legal.find("Korvalo")) << legal;
}

}  // namespace
