#include <gtest/gtest.h>

#include <string>

#include "foundation/bcl_verinfo.h"

namespace {

TEST(Bcl_verinfo, AnswersFromTheProgramsOwnVersionBlock)
{
    Bcl_verinfo info;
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

TEST(Bcl_verinfo, AProgramWithoutABlockAnswersEmpty)
{
    Bcl_verinfo none{std::vector<char>()};
    EXPECT_STREQ("", none.query("\\StringFileInfo\\041103A4\\FileVersion").c_str());

    // A block cut in the middle of a record is read no further than it goes.
    std::string cut = std::string("\\StringFileInfo\\041103A4\\FileVersion") + '\0' + "1.1";
    Bcl_verinfo broken{std::vector<char>(cut.begin(), cut.end())};
    EXPECT_STREQ("1.1", broken.query("\\StringFileInfo\\041103A4\\FileVersion").c_str());
    EXPECT_STREQ("", broken.query("\\StringFileInfo\\041103A4\\ProductName").c_str());
}

}  // namespace
