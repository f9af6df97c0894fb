// End to end on the real backend: edit fields and a drop-down list in a
// window shown through Qt on the X display. The input method commits
// Japanese text into a field (and is refused what CP932 cannot hold), a
// field without an input context tells the input method it is off, real
// keys type and break lines, and the drop-down list opens below its field
// on the display, where a real click picks an entry. Run it with
// --interactive to try the fields by hand.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/e2e/e2e.h"
#include "tests/e2e/qt_os.h"

namespace {

// Edit fields with the sunken edge a dialog gives them; a combo box draws its own.
HWND control(HWND parent, const char* cls, DWORD style, int id, int x, int y, int w, int h, HFONT font)
{
    // The comparison is exact, so only the class spelled "EDIT" gets the sunken edge.
    DWORD ex = std::string(cls) == "EDIT" ? WS_EX_CLIENTEDGE : 0;
    // The id goes in the menu argument, as child windows take it.
    HWND c = CreateWindowExA(ex, cls, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, w, h, parent,
        reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
    // FALSE skips a redraw here; UpdateWindow draws the window once all controls exist.
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return c;
}

std::string utf8(const char8_t* s)
{
    // u8 literals are char8_t arrays; the cast lets their UTF-8 bytes go into a std::string
    // unchanged.
    return reinterpret_cast<const char*>(s);
}

}  // namespace

using e2e::check;

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // 2 marks a setup failure, apart from 1 for failed checks.
    if (!e2e::register_class("E2eControls", e2e::quit_on_destroy)) {
        return 2;
    }
    HWND h = CreateWindowExA(0, "E2eControls", "入力テスト", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 400, 240,
        nullptr, nullptr, nullptr, nullptr);
    if (!h) {
        return 2;
    }
    // The negative height asks for characters 12 pixels tall; the Shift-JIS charset lets the CP932
    // text draw.
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝");
    HWND name = control(h, "EDIT", ES_AUTOHSCROLL, 1, 10, 10, 200, 24, font);
    HWND digits = control(h, "EDIT", ES_AUTOHSCROLL, 2, 10, 44, 200, 24, font);
    // Taking the input context from this field is what the later check that the input method is
    // off relies on.
    ImmAssociateContext(digits, nullptr);
    HWND memo = control(h, "EDIT", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 3, 10, 78, 200, 110, font);
    // The height of 120 covers the dropped-down list as well as the field.
    HWND kinds = control(h, "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 4, 225, 10, 150, 120, font);
    for (const char* s : {"試合前", "中止", "通常", "延長"}) {
        SendMessageA(kinds, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }
    // Entry 0 starts selected, so the later click on the third entry must change the selection to
    // 2.
    SendMessageA(kinds, CB_SETCURSEL, 0, 0);
    SetWindowTextA(digits, "12345");
    UpdateWindow(h);
    if (e2e::interactive(argc, argv)) {
        SetFocus(name);
        e2e::run_until_quit();
        return 0;
    }

    e2e::Screen screen;
    auto at = [&](int x, int y) { return screen.at(x, y); };
    RECT name_rect;
    GetWindowRect(name, &name_rect);
    // A white pixel 100 across and 12 down lies inside the name field, so the window has reached
    // the display.
    bool shown = screen.wait_for([&] { return at(name_rect.left + 100, name_rect.top + 12) == 0xffffff; });
    check(shown, "the fields are on the X display");
    // Nothing else can be checked off the display, so the run stops with 1.
    if (!shown) {
        return 1;
    }

    SetFocus(name);
    check(w32test::pump_until([] { return e2e::input_method_enabled() == 1; }),
        "the input method is on in an ordinary field");
    e2e::input_method_commit(utf8(u8"日本語の"));
    e2e::input_method_compose(utf8(u8"にゅうりょく"));
    // Composing must leave the committed text alone, and the composition window must sit within 2
    // pixels across and 4 down of the caret.
    auto composing_at_caret = [&] {
        HWND pre = w32test::find_window("IME");
        POINT caret{}, pre_at{0, 0};
        GetCaretPos(&caret);
        ClientToScreen(name, &caret);
        ClientToScreen(pre, &pre_at);
        return pre && w32test::text_of(name) == "日本語の" && std::abs(pre_at.x - caret.x) <= 2
            && std::abs(pre_at.y - caret.y) <= 4;
    };
    check(w32test::pump_until(composing_at_caret), "what is being composed shows at the caret");
    if (const char* png = std::getenv("KORVALO_E2E_COMPOSING")) {
        screen.wait_for([&] { return e2e::save_screen(png); });
    }
    e2e::input_method_commit(utf8(u8"入力"));
    check(w32test::pump_until([&] { return w32test::text_of(name) == "日本語の入力"; }),
        "the commit reaches the field as CP932");
    // The count is taken first, so exactly one beep must come from the refused commit.
    int beeps = w32test::beep_count();
    e2e::input_method_commit(utf8(u8"\U0001F600"));
    w32test::pump_until([&] { return w32test::beep_count() != beeps; });
    check(w32test::text_of(name) == "日本語の入力" && w32test::beep_count() == beeps + 1,
        "a character CP932 lacks is refused with a beep");
    int ink = 0;
    // Counts dark pixels, judged by the blue channel, in the first columns of the field; more than
    // 60 means glyphs were drawn.
    bool drawn = screen.wait_for([&] {
        ink = 0;
        for (int y = name_rect.top + 4; y < name_rect.bottom - 4; ++y) {
            for (int x = name_rect.left + 4; x < name_rect.left + 80; ++x) {
                ink += (at(x, y) & 0xff) < 0x80;
            }
        }
        return ink > 60;
    });
    check(drawn, "the committed text is drawn in the field");

    SetFocus(digits);
    check(w32test::pump_until([] { return e2e::input_method_enabled() == 0; }),
        "the input method is off in a field without an input context");
    SetFocus(memo);
    check(w32test::pump_until([] { return e2e::input_method_enabled() == 1; }), "and on again in the next field");
    auto memo_reads
        = [&](const char* text) { return w32test::pump_until([&] { return w32test::text_of(memo) == text; }); };
    e2e::input_method_commit(utf8(u8"一行目"));
    memo_reads("一行目");
    e2e::xdo("key Return");
    // The multi-line edit stores a line break as \r\n.
    memo_reads("一行目\r\n");
    e2e::input_method_commit(utf8(u8"二行目"));
    check(memo_reads("一行目\r\n二行目"), "Enter from the keyboard breaks the line");

    RECT combo_rect;
    GetWindowRect(kinds, &combo_rect);
    e2e::xdo("mousemove %ld %ld click 1", static_cast<long>(combo_rect.left + 40),
        static_cast<long>((combo_rect.top + combo_rect.bottom) / 2));
    HWND list = nullptr;
    COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
    // GetSysColor returns 0x00BBGGRR; it is rebuilt as 0xRRGGBB to compare with screen pixels.
    std::uint32_t highlight = GetRValue(hl) << 16 | GetGValue(hl) << 8 | GetBValue(hl);
    bool dropped = screen.wait_for([&] {
        list = w32test::find_window("ComboLBox");
        // A pixel 4 below the field and 10 in from its right lies in the list's first row,
        // highlighted because entry 0 is selected.
        return list && at(combo_rect.right - 10, combo_rect.bottom + 4) == highlight;
    });
    check(dropped, "a click drops the list below the field, the selected entry highlighted");
    if (const char* png = std::getenv("KORVALO_E2E_SCREEN")) {
        e2e::save_screen(png);
    }
    e2e::save_picture(h);
    check(GetFocus() == kinds && GetActiveWindow() == h, "the list takes neither the focus nor the activation");
    if (list) {
        int item = static_cast<int>(SendMessageA(kinds, CB_GETITEMHEIGHT, 0, 0));
        RECT lr;
        GetWindowRect(list, &lr);
        e2e::xdo("mousemove %ld %ld click 1", static_cast<long>(lr.left + 30),
            static_cast<long>(lr.top + 1 + item * 2 + item / 2));
        check(w32test::pump_until(
                  [&] { return SendMessageA(kinds, CB_GETCURSEL, 0, 0) == 2 && !w32test::find_window("ComboLBox"); }),
            "a click on an entry picks it and closes the list");
    }
    // WM_SETFONT does not hand the font over, so the program deletes it.
    DeleteObject(font);
    DestroyWindow(h);
    return e2e::failures ? 1 : 0;
}
