#pragma once
// Steps of the end-to-end programs that run the program's main window on
// a season: one run of them (Program_run: the program started and on the
// display, a table opened through the 表示 menu and its dialogs and waited
// for, a screenshot of what the display shows, the end), finding the
// pop-up menu and the dialog on screen, telling that the display shows a
// window, its ink, a click of the real mouse, and a table printed through
// its preview to the PDF printer.
#include <algorithm>
#include <deque>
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

#ifdef KORVALO_SAMPLES
// The season the table programs start on.
inline const char sample_season[] = KORVALO_SAMPLES "/premier-league-2022-23.vtr";
#endif

// The steps name it e2e::utf8.
using ::utf8;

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

// One run of a program's steps: the program's main window with the table
// windows on a competition, the screen the steps are checked on, and the
// plan they follow, ticked by a timer that every modal loop dispatches.
// Each wait is for what it names, for a minute at most (patience_ms).
class Program_run {
public:
    // A dialog on the way to a table: what it is, a control that only it
    // holds (0: any dialog), what is set in it before Enter (may be null),
    // the suffix of its picture ("-<table>-<picture>") and what it shows
    // once it is set (null: nothing to wait for).
    struct Dialog {
        const char* what;
        int control;
        std::function<void(HWND)> fill;
        const char* picture;
        std::function<bool(HWND)> ready = {};
    };

    Program_run() : plan(screen) {}
    Program_run(const Program_run&) = delete;
    Program_run& operator=(const Program_run&) = delete;
    ~Program_run()
    {
        if (running() == this) {
            running() = nullptr;
        }
    }

    // Starts the program on the competition at `path`, 1024 x 740 at the
    // top left of the screen, and checks that the display shows it active;
    // in an interactive run (see interactive) the main window runs until it
    // is closed instead. The code to end with, or -1 to go on with the
    // steps.
    int start(const char* path, int argc, char** argv)
    {
        std::setvbuf(stdout, nullptr, _IONBF, 0);
        if (!Bcl_dtpicker().register_class(nullptr)) {
            return 2;
        }
        window.set_table_commands(&tables);
        if (!window.create_frame(nullptr) || !window.start_up(path)) {
            std::printf("the main window did not start on %s\n", path);
            return 2;
        }
        MoveWindow(window.get_hwnd(), 0, 0, 1024, 740, TRUE);
        if (interactive(argc, argv)) {
            window.run();
            return 0;
        }
        running() = this;
        SetTimer(nullptr, 0, 50, watch);
        check(screen.wait_for(
                  [&] { return GetActiveWindow() == window.get_hwnd() && presented(screen, window.get_hwnd()); }),
            "the main window shows the competition");
        return -1;
    }

    // The active table window when it is a `Table`, else null.
    template <class Table> Table* active() const { return dynamic_cast<Table*>(window.get_active_child()); }

    // Opens a table through 表示 as a person does: Alt+V, Down to the
    // command's item, Enter; then each dialog in turn, once on the display:
    // its fields set, its picture taken when the display shows them, Enter.
    // The new table of that kind once it is the active one, or null.
    template <class Table>
    Table* open_table(
        int command, const char* name, std::vector<Dialog> dialogs = {{"the option dialog", 0, {}, "options"}})
    {
        std::vector<Bcl_mdichild*> before = window.get_children();
        auto opened = [&, before]() -> Table* {
            Table* t = active<Table>();
            return t && std::find(before.begin(), before.end(), t) == before.end() ? t : nullptr;
        };
        std::string keys = "key";
        for (int k = view_menu_position(command); k > 0; --k) {
            keys += " Down";
        }
        keys += " Return";
        std::deque<Step_plan::Step> steps{
            {"the 表示 menu open", [&] { return presented(screen, visible_popup()); },
                [keys] { xdo("%s", keys.c_str()); }},
        };
        for (const Dialog& d : dialogs) {
            int control = d.control;
            std::function<void(HWND)> fill = d.fill;
            std::function<bool(HWND)> ready = d.ready;
            std::string picture = std::string("-") + name + "-" + d.picture;
            steps.push_back({d.what, [&, control] { return presented(screen, visible_dialog(control)); },
                [control, fill] {
                    if (fill) {
                        fill(visible_dialog(control));
                    }
                }});
            step_names_.push_back(std::string(d.what) + " showing what was set");
            steps.push_back({step_names_.back().c_str(),
                [&, control, ready] {
                    HWND dialog = visible_dialog(control);
                    return (!ready || (dialog && ready(dialog))) && screen.shows_as_drawn(dialog);
                },
                [picture] {
                    save_screen_picture(picture.c_str());
                    xdo("key Return");
                }});
        }
        bool done = plan.run([] { xdo("key alt+v"); }, std::move(steps), [&] { return opened() != nullptr; });
        return done ? opened() : nullptr;
    }

    // Saves the display as the picture "-<name>" once it shows the main
    // window as the program drew it (a picture is taken also when it never
    // does within a minute, and that is said on the output).
    void shot(const char* name)
    {
        if (!screen.wait_for([&] { return screen.shows_as_drawn(window.get_hwnd()); })) {
            std::printf("the display never showed the main window as drawn for the picture %s\n", name);
        }
        save_screen_picture((std::string("-") + name).c_str());
    }

    // Closes the main window; the program's exit code, 1 after a failed
    // check.
    int finish()
    {
        if (IsWindow(window.get_hwnd())) {
            DestroyWindow(window.get_hwnd());
        }
        return failures ? 1 : 0;
    }

    Main_window window;
    View_commands tables;
    Screen screen;
    Step_plan plan;

private:
    std::deque<std::string> step_names_;  // of steps made here; a deque keeps them in place

    static Program_run*& running()
    {
        static Program_run* run = nullptr;
        return run;
    }
    static void CALLBACK watch(HWND, UINT, UINT_PTR, DWORD)
    {
        if (Program_run* run = running()) {
            run->plan.tick();
        }
    }

    // The command's place in the 表示 menu, from its first item.
    int view_menu_position(int command) const
    {
        HMENU bar = GetMenu(window.get_hwnd());
        for (int i = 0; i < GetMenuItemCount(bar); ++i) {
            HMENU menu = GetSubMenu(bar, i);
            for (int k = 0; menu && k < GetMenuItemCount(menu); ++k) {
                if (GetMenuItemID(menu, k) == static_cast<UINT>(command)) {
                    return k;
                }
            }
        }
        std::printf("no menu item of the command %d\n", command);
        return 0;
    }
};

}  // namespace e2e
