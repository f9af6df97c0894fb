#pragma once
// The program's help: its contents, or the page of a context number.
// The layer has no help engine yet (the HTML pages and their opening come
// with the help issue); until then every request takes the engine-missing
// path: the class library's box, and the program goes on without help.
#include <cstdint>

class Bcl_htmlhelp {
public:
    static Bcl_htmlhelp& get_instance();

    void show_contents();
    void show_context(std::uint32_t context);

private:
    Bcl_htmlhelp() = default;
    void missing();
};
