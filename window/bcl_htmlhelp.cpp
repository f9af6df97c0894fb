/*
 * Loads hhctrl.ocx once per instance and calls HtmlHelpA through the pointer found there. Every
 * call to the engine is guarded by that pointer, and the two show methods report a missing engine
 * with a message box.
 */
#include "window/bcl_htmlhelp.h"

#include <cstring>

Bcl_htmlhelp& Bcl_htmlhelp::get_instance()
{
    static Bcl_htmlhelp instance;
    return instance;
}

Bcl_htmlhelp::Bcl_htmlhelp()
{
    library_ = LoadLibraryA("hhctrl.ocx");
    if (library_) {
        html_help_ = reinterpret_cast<HTMLHELPPROCA>(reinterpret_cast<void*>(GetProcAddress(library_, "HtmlHelpA")));
    }
}

Bcl_htmlhelp::~Bcl_htmlhelp()
{
    if (html_help_) {
        // Ends the session begun in set_file, using the cookie that HH_INITIALIZE wrote there.
        html_help_(nullptr, nullptr, HH_UNINITIALIZE, cookie_);
    }
    if (library_) {
        FreeLibrary(library_);
    }
}

void Bcl_htmlhelp::set_file(const Bcl_str& name)
{
    char exe[260] = "";
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    Bcl_str dir = exe;
    const char* slash = std::strrchr(exe, '/');
    // The path is the executable's path up to and including its last '/', followed by name;
    // without a '/', it is name alone.
    path_ = (slash ? dir.left(static_cast<int>(slash - exe) + 1) : Bcl_str()) + name;
    if (html_help_) {
        html_help_(nullptr, nullptr, HH_INITIALIZE, reinterpret_cast<DWORD_PTR>(&cookie_));
    }
}

void Bcl_htmlhelp::missing()
{
    MessageBoxA(nullptr, "HtmlHelpを開けません。", "エラー", MB_OK);
}

void Bcl_htmlhelp::show_contents()
{
    if (!html_help_) {
        missing();
        return;
    }
    html_help_(nullptr, path_.c_str(), HH_DISPLAY_TOC, 0);
}

void Bcl_htmlhelp::show_context(std::uint32_t context)
{
    if (!html_help_) {
        missing();
        return;
    }
    html_help_(nullptr, path_.c_str(), HH_HELP_CONTEXT, context);
}

void Bcl_htmlhelp::close(HWND owner)
{
    // HH_GET_WIN_HANDLE gives a window only while help for this path is open for that owner; only
    // then are all help windows closed.
    if (html_help_ && html_help_(owner, path_.c_str(), HH_GET_WIN_HANDLE, 0)) {
        html_help_(nullptr, nullptr, HH_CLOSE_ALL, 0);
    }
}
