// The help wrapper: the help file beside the executable, and each request
// through the engine, or the program's own box where the engine is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/testing.h"
#include "tests/window/wnd_fixture.h"
#include "window/bcl_htmlhelp.h"

TEST_F(Wnd_test, HelpWithoutTheEngineSaysSoEachTime)
{
    unsetenv("KORVALO_HELP_OPENER");
    Bcl_htmlhelp help;
    EXPECT_FALSE(help.has_engine());
    help.set_file("vantor.chm");
    std::vector<w32test::Message_box_seen> seen;
    w32test::set_modal_script(w32test::answer_message_boxes(IDOK, &seen));
    help.show_contents();
    help.show_context(12);
    help.close(nullptr);  // says nothing
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& s : seen) {
        EXPECT_EQ(s.text, "HtmlHelpを開けません。");
        EXPECT_EQ(s.caption, "エラー");
        EXPECT_FALSE(s.has_owner);
    }
}

TEST_F(Wnd_test, HelpOpensThePagesOfTheFileBesideTheExecutable)
{
    char exe[4096];
    DWORD n = GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string dir(exe, n);
    dir.erase(dir.rfind('/') + 1);
    setenv("KORVALO_HELP_OPENER", "/bin/true", 1);
    std::vector<std::string> opened;
    w32test::set_process_starter([&](const std::string&, const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    {
        Bcl_htmlhelp help;
        ASSERT_TRUE(help.has_engine());
        help.set_file("vantor.chm");
        EXPECT_EQ(std::string(help.get_path().c_str()), dir + "vantor.chm");
        // The test programs have the program's help pages beside them.
        help.show_contents();
        help.show_context(3);
        help.close(nullptr);
    }
    unsetenv("KORVALO_HELP_OPENER");
    EXPECT_EQ(opened, (std::vector<std::string>{dir + "vantor/index.html", dir + "vantor/standings.html"}));
}
