/*
 * Wraps a system tooltip window with a single tool, whose window handle also serves as the tool
 * id. create makes the tip, registers it in window_map and adds the tool. A tracking tip is then
 * placed by show_tip_at and withdrawn by hide_tip; a plain tip shows on hover with the text from
 * set_tip_text. Every later call builds its structure with tool_info from the tool window saved in
 * create, so create must come first.
 */
#include "window/tooltip.h"

namespace {

// Every tip shows the document's own text (names, notes, reasons), so "&"
// stands as it is written rather than marking a mnemonic.
constexpr DWORD tip_style = WS_POPUP | TTS_NOPREFIX;

}  // namespace

Tooltip::Tooltip()
{
    InitCommonControls();
    class_name_ = "tooltips_class32";
    style_ = tip_style;
    ex_style_ = 0;
}

TTTOOLINFOA Tooltip::tool_info(const char* text) const
{
    // With TTF_IDISHWND, uId holds the tool window's handle, matching the tool added in create.
    TTTOOLINFOA ti{};
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.uFlags = tool_flags_;
    ti.hwnd = tool_window_->get_hwnd();
    ti.uId = reinterpret_cast<UINT_PTR>(tool_window_->get_hwnd());
    ti.lpszText = const_cast<LPSTR>(text);
    return ti;
}

bool Tooltip::create(Bcl_wnd* parent, Bcl_wnd* tool_window, bool tracking)
{
    parent_ = parent;
    hinstance_ = parent->get_hinstance();
    creating_window = this;
    hwnd_ = CreateWindowExA(0, "tooltips_class32", title_.c_str(), tip_style, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, parent->get_hwnd(), nullptr, hinstance_, nullptr);
    if (!hwnd_) {
        MessageBoxA(nullptr, "ウィンドウを作れませんでした!", "エラー", MB_SYSTEMMODAL | MB_ICONEXCLAMATION);
        return false;
    }
    window_map[hwnd_] = this;
    UpdateWindow(hwnd_);
    tool_window_ = tool_window;
    tool_flags_ = tracking ? (TTF_IDISHWND | TTF_SUBCLASS | TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT)
                           : (TTF_IDISHWND | TTF_SUBCLASS);
    TTTOOLINFOA ti = tool_info("");
    ti.rect = tool_window->get_client_rect();
    send_message(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    // Tip texts wrap at 255 pixels and may hold line breaks.
    send_message(TTM_SETMAXTIPWIDTH, 0, 255);
    if (tracking) {
        // A negative delay restores the default timings.
        send_message(TTM_SETDELAYTIME, TTDT_AUTOMATIC, -1);
        send_message(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    }
    return true;
}

void Tooltip::set_tip_text(const Bcl_str& text)
{
    TTTOOLINFOA ti = tool_info(text.c_str());
    send_message(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void Tooltip::show_tip_at(int x, int y, const Bcl_str& text)
{
    set_tip_text(text);
    send_message(TTM_SETDELAYTIME, TTDT_AUTOMATIC, -1);
    RECT r{x, y, x, y};
    // TTM_ADJUSTRECT with TRUE turns a text rectangle into the window rectangle, so the tip's text
    // rather than its frame begins at (x, y).
    send_message(TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    send_message(TTM_TRACKPOSITION, 0, MAKELPARAM(r.left, r.top));
    TTTOOLINFOA ti = tool_info(text.c_str());
    send_message(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
}

void Tooltip::hide_tip()
{
    // The text is emptied before deactivating, so the next activation shows nothing until new text
    // is set.
    set_tip_text("");
    TTTOOLINFOA ti = tool_info("");
    send_message(TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
}
