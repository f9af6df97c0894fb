// The help pages: every context number the windows open has a page, and
// the contents page links every page.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

std::string read(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Help_pages, EveryContextNumberHasAPageAndTheContentsLinkThemAll)
{
    std::string dir = KORVALO_HELP_DIR;
    std::map<int, std::string> map;
    std::istringstream lines(read(dir + "/contexts.txt"));
    int number;
    std::string page;
    while (lines >> number >> page) {
        EXPECT_TRUE(map.emplace(number, page).second) << number;
    }
    // The tables and dialogs open the numbers 1 to 25.
    ASSERT_EQ(map.size(), 25u);
    EXPECT_EQ(map.begin()->first, 1);
    EXPECT_EQ(map.rbegin()->first, 25);
    std::string index = read(dir + "/index.html");
    ASSERT_FALSE(index.empty());
    std::set<std::string> pages;
    for (const auto& [n, p] : map) {
        std::string text = read(dir + "/" + p);
        EXPECT_NE(text.find("<h1>"), std::string::npos) << p;
        EXPECT_NE(text.find("charset=\"utf-8\""), std::string::npos) << p;
        EXPECT_NE(index.find("href=\"" + p + "\""), std::string::npos) << p;
        pages.insert(p);
    }
    EXPECT_EQ(pages.size(), 25u);  // one page per window
}
