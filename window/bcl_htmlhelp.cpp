#include "window/bcl_htmlhelp.h"

#include "platform/w32.h"

Bcl_htmlhelp& Bcl_htmlhelp::get_instance()
{
    static Bcl_htmlhelp instance;
    return instance;
}

void Bcl_htmlhelp::missing()
{
    MessageBoxA(nullptr, "HtmlHelpを開けません。", "エラー", MB_OK);
}

void Bcl_htmlhelp::show_contents()
{
    missing();
}

void Bcl_htmlhelp::show_context(std::uint32_t)
{
    missing();
}
