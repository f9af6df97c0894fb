#pragma once
// Steps of the end-to-end programs that run the program's main window on
// the sample season: starting it, finding the pop-up menu and the dialog on
// screen, telling that the display shows a window, its ink, a click of the
// real mouse, a table opened through the 表示 menu and its option dialog,
// and a table printed through its preview to the PDF printer.
#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "foundation/cp932.h"
#include "resources/resource.h"
#include "tests/e2e/e2e.h"
#include "tests/pdf_tools.h"
#include "tests/written_files.h"
#include "views/view_commands.h"
#include "window/dtpicker/bcl_dtpicker.h"

namespace e2e {

// The steps name it e2e::utf8.
using ::utf8;

// The main window with the table windows, started on the competition at
// `path`, 1024 x 740 at the top left of the screen; false (said on the
// output) when it did not start.
inline bool start_program(Main_window& window, View_commands& tables, const char* path)
{
    if (!Bcl_dtpicker().register_class(nullptr)) {
        return false;
    }
    window.set_table_commands(&tables);
    if (!window.create_frame(nullptr) || !window.start_up(path)) {
        std::printf("the main window did not start on %s\n", path);
        return false;
    }
    MoveWindow(window.get_hwnd(), 0, 0, 1024, 740, TRUE);
    return true;
}

// The start of every program's steps: the program started on `path`; in an
// interactive run (see interactive) the main window runs until it is
// closed. The code to end with, or -1 to go on with the steps, `watch`
// then ticking every 50 ms.
inline int start_steps(
    Main_window& window, View_commands& tables, const char* path, int argc, char** argv, TIMERPROC watch)
{
    if (!start_program(window, tables, path)) {
        return 2;
    }
    if (interactive(argc, argv)) {
        window.run();
        return 0;
    }
    SetTimer(nullptr, 0, 50, watch);
    return -1;
}

inline HWND visible_popup()
{
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (w32test::is_menu_popup(h) && IsWindowVisible(h)) {
            return h;
        }
    }
    return nullptr;
}

// The topmost visible dialog, or null; with a control id, the topmost one
// that holds that control.
inline HWND visible_dialog(int control = 0)
{
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (w32test::is_dialog(h) && IsWindowVisible(h) && (control == 0 || GetDlgItem(h, control))) {
            return h;
        }
    }
    return nullptr;
}

// The display shows the window's top-left corner where it should be: its
// face, not what was there before (a light pixel near the right end of its
// caption area is enough to tell that it was presented).
inline bool presented(const Screen& screen, HWND h)
{
    if (!h) {
        return false;
    }
    RECT r;
    GetWindowRect(h, &r);
    return screen.at(r.left + 4, r.bottom - 4) != 0xffffffff && GetForegroundWindow() != nullptr;
}

// Dark pixels of the screenshot inside a window.
inline int ink_in(const Screen& screen, HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            std::uint32_t c = screen.at(x, y);
            ink += c != 0xffffffff && (c >> 16 & 0xff) < 0x80 && (c >> 8 & 0xff) < 0x80 && (c & 0xff) < 0x80;
        }
    }
    return ink;
}

// A click of the real mouse in the middle of a control.
inline void click_on(HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    xdo("mousemove %d %d click 1", static_cast<int>((r.left + r.right) / 2), static_cast<int>((r.top + r.bottom) / 2));
}

// Waits until the display shows the started window, active.
inline bool shows_program(Screen& screen, const Main_window& window)
{
    return screen.wait_for(
        [&] { return GetActiveWindow() == window.get_hwnd() && presented(screen, window.get_hwnd()); });
}

// Opens a table through 表示: the menu by Alt+V, `keys` to its item, Enter
// in the option dialog, whose picture is saved as "-<name>-options".
inline bool open_table(
    Step_plan& plan, const Screen& screen, const char* keys, const char* name, const std::function<bool()>& opened)
{
    return plan.run([] { xdo("key alt+v"); },
        {
            {"the 表示 menu open", [&] { return presented(screen, visible_popup()); }, [keys] { xdo("key %s", keys); }},
            {"the option dialog", [&] { return presented(screen, visible_dialog()); },
                [name] {
                    save_screen_picture((std::string("-") + name + "-options").c_str());
                    xdo("key Return");
                }},
        },
        opened);
}

// Prints the active table to a PDF file through the ファイル menu, the print
// dialog (the PDF printer on A4 landscape), the preview and the Save
// dialog, as a person would; the pictures go beside KORVALO_E2E_PNG with
// `name` in theirs.
inline bool print_to_pdf(Step_plan& plan, const Screen& screen, const std::string& pdf, const std::string& name)
{
    auto print_dialog = [] {
        HWND d = visible_dialog();
        return d && GetDlgItem(d, IDC_PRINT_PRINTER) ? d : nullptr;
    };
    auto preview = [] {
        HWND d = visible_dialog();
        return d && GetDlgItem(d, IDC_PREVIEW_PAGE) ? d : nullptr;
    };
    auto chooser = [] {
        HWND d = visible_dialog();
        return d && w32test::is_file_chooser(d) ? d : nullptr;
    };
    return plan.run([] { xdo("key alt+f"); },
        {
            {"the ファイル menu open", [&] { return presented(screen, visible_popup()); }, [] { xdo("key p"); }},
            {"the print dialog", [&] { return presented(screen, print_dialog()); },
                [&] {
                    HWND d = print_dialog();
                    std::vector<std::string> printers = w32test::combo_entries(GetDlgItem(d, IDC_PRINT_PRINTER));
                    for (std::size_t k = 0; k < printers.size(); ++k) {
                        if (printers[k] == w32test::pdf_printer_name()) {
                            w32test::choose_entry(d, IDC_PRINT_PRINTER, static_cast<int>(k));
                        }
                    }
                    w32test::choose_entry(d, IDC_PRINT_PAPER, 0);  // A4横
                }},
            {"the print dialog showing the choices", [&] { return screen.shows_as_drawn(print_dialog()); },
                [&] {
                    save_screen_picture(("-" + name + "-print-dialog").c_str());
                    click_on(GetDlgItem(print_dialog(), IDC_PRINT_PREVIEW));
                }},
            {"the preview with the page's ink",
                [&] {
                    return presented(screen, preview())
                        && ink_in(screen, GetDlgItem(preview(), IDC_PREVIEW_PAGE)) > 200;
                },
                [&] {
                    save_screen_picture(("-" + name + "-print-preview").c_str());
                    click_on(GetDlgItem(preview(), IDC_PREVIEW_PRINT));
                }},
            {"the Save dialog of the PDF printer", [&] { return presented(screen, chooser()); },
                [&, pdf] {
                    save_screen_picture(("-" + name + "-print-save").c_str());
                    xdo("type --delay 20 '%s'", pdf.c_str());
                    xdo("key Return");
                }},
        },
        [&] { return visible_dialog() == nullptr && pdf_tools::info(pdf).pages > 0; });
}

}  // namespace e2e
