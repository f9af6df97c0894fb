// HTML Help: the engine is there when a program opens web pages, and each
// request opens the help folder's page in it, the page's path as its one
// argument; what cannot be opened is reported.
#include "tests/platform/wm_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

class Help_test : public Wm_test {
protected:
    void SetUp() override
    {
        Wm_test::SetUp();
        char name[] = "/tmp/korvalo-help-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
        mkdir((dir_ + "/vantor").c_str(), 0700);
        for (const char* page : {"index.html", "settings.html"}) {
            std::ofstream(dir_ + "/vantor/" + page) << "<html></html>";
        }
        std::ofstream(dir_ + "/vantor/contexts.txt") << "12 settings.html\n13 gone.html\n";
        setenv("KORVALO_HELP_OPENER", "/bin/true", 1);
        w32test::set_process_starter([this](const std::string& path, const std::vector<std::string>& argv) {
            started_.push_back(argv);
            started_.back().insert(started_.back().begin(), path);
            return true;
        });
    }
    void TearDown() override
    {
        unsetenv("KORVALO_HELP_OPENER");
        Wm_test::TearDown();
    }
    std::string chm() const { return dir_ + "/vantor.chm"; }

    std::string dir_;
    std::vector<std::vector<std::string>> started_;
};

}  // namespace

TEST_F(Help_test, TheEngineIsThereWhenAnOpenerIs)
{
    HMODULE engine = LoadLibraryA("hhctrl.ocx");
    ASSERT_NE(engine, nullptr);
    auto help = reinterpret_cast<HTMLHELPPROCA>(reinterpret_cast<void*>(GetProcAddress(engine, "HtmlHelpA")));
    ASSERT_NE(help, nullptr);
    help(nullptr, chm().c_str(), HH_HELP_CONTEXT, 12);
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0], (std::vector<std::string>{"/bin/true", "/bin/true", dir_ + "/vantor/settings.html"}));
    EXPECT_EQ(GetProcAddress(engine, "Other"), nullptr);
    EXPECT_TRUE(FreeLibrary(engine));

    setenv("KORVALO_HELP_OPENER", (dir_ + "/no opener").c_str(), 1);
    EXPECT_EQ(LoadLibraryA("hhctrl.ocx"), nullptr);
    setenv("KORVALO_HELP_OPENER", "true", 1);  // a name is looked up along PATH
    EXPECT_NE(LoadLibraryA("HHCTRL.OCX"), nullptr);
    EXPECT_EQ(LoadLibraryA("other.dll"), nullptr);
}

TEST_F(Help_test, RequestsOpenTheirPagesOrSayWhyNot)
{
    struct Case {
        const char* name;
        std::string file;
        UINT command;
        DWORD_PTR data;
        std::string page;  // opened; empty: none
        std::string box;  // the start of the report; empty: none
    } cases[] = {
        {"contents", chm(), HH_DISPLAY_TOC, 0, "index.html", ""},
        {"a context number", chm(), HH_HELP_CONTEXT, 12, "settings.html", ""},
        {"a number the map lacks", chm(), HH_HELP_CONTEXT, 99, "", "ヘルプの項目 99 "},
        {"a page the folder lacks", chm(), HH_HELP_CONTEXT, 13, "", chm() + " のページ gone.html "},
        {"no folder", dir_ + "/other.chm", HH_DISPLAY_TOC, 0, "", "ヘルプファイル " + dir_ + "/other.chm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        started_.clear();
        std::vector<w32test::Message_box_seen> seen;
        w32test::set_modal_script(w32test::answer_message_boxes(IDOK, &seen));
        EXPECT_EQ(HtmlHelpA(nullptr, c.file.c_str(), c.command, c.data), nullptr);
        if (c.page.empty()) {
            EXPECT_TRUE(started_.empty());
        } else {
            ASSERT_EQ(started_.size(), 1u);
            EXPECT_EQ(started_[0].back(), dir_ + "/vantor/" + c.page);
        }
        if (c.box.empty()) {
            EXPECT_TRUE(seen.empty());
        } else {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].text.substr(0, c.box.size()), c.box);
        }
    }
    // No help window of the layer's: nothing to find or close.
    EXPECT_EQ(HtmlHelpA(nullptr, chm().c_str(), HH_GET_WIN_HANDLE, 0), nullptr);
    DWORD cookie = 0;
    HtmlHelpA(nullptr, nullptr, HH_INITIALIZE, reinterpret_cast<DWORD_PTR>(&cookie));
    EXPECT_NE(cookie, 0u);
}

// Where no browser can be started, xdg-open ends with a failure after the
// page was handed to it: the user hears which page could not be shown.
TEST_F(Help_test, AnOpenerThatFailsIsReportedWithThePage)
{
    w32test::set_process_starter(nullptr);
    setenv("KORVALO_HELP_OPENER", "/bin/false", 1);
    std::vector<w32test::Message_box_seen> seen;
    w32test::set_modal_script(w32test::answer_message_boxes(IDOK, &seen));
    EXPECT_EQ(HtmlHelpA(nullptr, chm().c_str(), HH_HELP_CONTEXT, 12), nullptr);
    // The opener ends on its own time: a minute of real time at most. The
    // report waits for a timer of the message loop.
    for (int k = 0; seen.empty() && k < 12000; ++k) {
        w32test::pump_for(20);
        usleep(5000);
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find(dir_ + "/vantor/settings.html"), std::string::npos) << seen[0].text;
    EXPECT_NE(seen[0].text.find("/bin/false"), std::string::npos) << seen[0].text;
}
