#include <gtest/gtest.h>

#include <string>

#include "foundation/bcl_verinfo.h"

namespace {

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
