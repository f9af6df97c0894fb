#pragma once
// The help pages the tables ask for, caught where the opener would start.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "window/bcl_htmlhelp.h"

// Named before the first test, so that the program's one help object finds
// its engine: F1 then shows which page a table asks for.
inline const bool help_opener_named = setenv("KORVALO_HELP_OPENER", "/bin/true", 1) == 0;

// While it lives, the help file is named and every page the opener is
// started on is kept, by its file name, in `pages`; nothing is started.
class Opened_help_pages {
public:
    Opened_help_pages()
    {
        Bcl_htmlhelp::get_instance().set_file("vantor.chm");
        w32test::set_process_starter([this](const std::string&, const std::vector<std::string>& argv) {
            pages.push_back(argv.back().substr(argv.back().rfind('/') + 1));
            return true;
        });
    }
    ~Opened_help_pages() { w32test::set_process_starter(nullptr); }
    Opened_help_pages(const Opened_help_pages&) = delete;
    Opened_help_pages& operator=(const Opened_help_pages&) = delete;

    // Whether the help object can open pages at all.
    static bool ready() { return help_opener_named && Bcl_htmlhelp::get_instance().has_engine(); }

    std::vector<std::string> pages;
};
