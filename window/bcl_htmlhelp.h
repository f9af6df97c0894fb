#pragma once
// The program's help through the HTML Help engine, loaded at run time;
// where the engine is missing the program runs without help and says so
// when help is asked for. One instance serves the process.
#include <cstdint>

#include "foundation/bcl_str.h"
#include "platform/w32.h"

class Bcl_htmlhelp {
public:
    static Bcl_htmlhelp& get_instance();

    // Loads the engine; tests build their own to look at one.
    Bcl_htmlhelp();
    ~Bcl_htmlhelp();
    Bcl_htmlhelp(const Bcl_htmlhelp&) = delete;
    Bcl_htmlhelp& operator=(const Bcl_htmlhelp&) = delete;

    // The help file: `name` in the executable's folder.
    void set_file(const Bcl_str& name);
    const Bcl_str& get_path() const { return path_; }
    bool has_engine() const { return html_help_ != nullptr; }
    void show_contents();
    void show_context(std::uint32_t context);
    // Closes the help windows of that owner (null: any).
    void close(HWND owner);

private:
    void missing();

    DWORD cookie_ = 0;
    Bcl_str path_;
    HMODULE library_ = nullptr;
    HTMLHELPPROCA html_help_ = nullptr;
};
