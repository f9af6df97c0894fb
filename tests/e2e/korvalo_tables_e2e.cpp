// End to end on the real backend: the program's main window on the sample
// season, its 表示 menu worked with real keys (xdotool) to open the
// standings and then the schedule through their option dialogs; the
// screenshots are checked for the standings' colours in table order and the
// schedule's lines, and saved beside KORVALO_E2E_PNG for a person to look at.
// The standings are printed on the way: ファイル - 印刷, the PDF printer
// and A4 landscape chosen in the print dialog, its preview, 印刷 there, and
// the file's name typed into the Save dialog; the PDF's pages, paper and
// text are checked.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "foundation/cp932.h"
#include "model/data_mgr.h"
#include "model/team.h"
#include "resources/resource.h"
#include "tests/e2e/e2e.h"
#include "tests/pdf_tools.h"
#include "views/schedule_rank/view_rank.h"
#include "views/schedule_rank/view_schedule.h"
#include "views/view_commands.h"
#include "window/dtpicker/bcl_dtpicker.h"

using e2e::check;

namespace {

const char sample[] = KORVALO_SAMPLES "/premier-league-2022-23.vtr";

// Each step waits, from a timer that every modal loop dispatches, until the
// display shows what it names, then acts; a minute without it gives it up.
e2e::Screen screen;
e2e::Step_plan plan(screen);

void CALLBACK watch(HWND, UINT, UINT_PTR, DWORD)
{
    plan.tick();
}

HWND visible_popup()
{
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (w32test::is_menu_popup(h) && IsWindowVisible(h)) {
            return h;
        }
    }
    return nullptr;
}

HWND visible_dialog()
{
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (w32test::is_dialog(h) && IsWindowVisible(h)) {
            return h;
        }
    }
    return nullptr;
}

// The display shows the window's top-left corner where it should be: its
// face, not what was there before (a light pixel near the right end of its
// caption area is enough to tell that it was presented).
bool presented(HWND h)
{
    if (!h) {
        return false;
    }
    RECT r;
    GetWindowRect(h, &r);
    return screen.at(r.left + 4, r.bottom - 4) != 0xffffffff && GetForegroundWindow() != nullptr;
}

std::uint32_t rgb(COLORREF c)
{
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Some pixel of the area is the colour laid over white with a coverage of
// at least a half: the glyphs' edges are smoothed, and a thin stroke may
// have no pixel of the pure colour.
bool has_color(RECT area, COLORREF color)
{
    const int want[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    int strongest = 0;
    for (int k = 1; k < 3; ++k) {
        if (want[k] < want[strongest]) {
            strongest = k;
        }
    }
    if (want[strongest] > 200) {
        return false;
    }
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            std::uint32_t p = screen.at(x, y);
            if (p == 0xffffffff) {
                continue;
            }
            const int got[3]
                = {static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p & 0xff)};
            double a = (255.0 - got[strongest]) / (255.0 - want[strongest]);
            if (a < 0.5 || a > 1.05) {
                continue;
            }
            bool fits = true;
            for (int k = 0; k < 3 && fits; ++k) {
                double expected = want[k] * a + 255.0 * (1 - a);
                fits = got[k] > expected - 24 && got[k] < expected + 24;
            }
            if (fits) {
                return true;
            }
        }
    }
    return false;
}

// Opens a table through 表示: the menu by Alt+V, `keys` to its item, Enter
// in the option dialog.
bool open_table(const char* keys, const char* name, const std::function<bool()>& opened)
{
    return plan.run([] { e2e::xdo("key alt+v"); },
        {
            {"the 表示 menu open", [] { return presented(visible_popup()); }, [keys] { e2e::xdo("key %s", keys); }},
            {"the option dialog", [] { return presented(visible_dialog()); },
                [name] {
                    e2e::save_screen_picture((std::string("-") + name + "-options").c_str());
                    e2e::xdo("key Return");
                }},
        },
        opened);
}

// Dark pixels of the screenshot inside a window.
int ink_in(HWND hwnd)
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
void click_on(HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    e2e::xdo(
        "mousemove %d %d click 1", static_cast<int>((r.left + r.right) / 2), static_cast<int>((r.top + r.bottom) / 2));
}

std::string utf8(const std::string& cp932)
{
    std::string out;
    cp932_to_utf8(cp932, out);
    return out;
}

// Prints the active standings to a PDF file through the ファイル menu, the
// print dialog, the preview and the Save dialog, as a person would.
bool print_to_pdf(const std::string& pdf)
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
    return plan.run([] { e2e::xdo("key alt+f"); },
        {
            {"the ファイル menu open", [] { return presented(visible_popup()); }, [] { e2e::xdo("key p"); }},
            {"the print dialog", [&] { return presented(print_dialog()); },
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
                    e2e::save_screen_picture("-print-dialog");
                    click_on(GetDlgItem(print_dialog(), IDC_PRINT_PREVIEW));
                }},
            {"the preview with the page's ink",
                [&] { return presented(preview()) && ink_in(GetDlgItem(preview(), IDC_PREVIEW_PAGE)) > 200; },
                [&] {
                    e2e::save_screen_picture("-print-preview");
                    click_on(GetDlgItem(preview(), IDC_PREVIEW_PRINT));
                }},
            {"the Save dialog of the PDF printer", [&] { return presented(chooser()); },
                [pdf] {
                    e2e::save_screen_picture("-print-save");
                    e2e::xdo("type --delay 20 '%s'", pdf.c_str());
                    e2e::xdo("key Return");
                }},
        },
        [&] { return visible_dialog() == nullptr && pdf_tools::info(pdf).pages > 0; });
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!Bcl_dtpicker().register_class(nullptr)) {
        return 2;
    }
    Main_window window;
    View_commands tables;
    window.set_table_commands(&tables);
    if (!window.create_frame(nullptr) || !window.start_up(sample)) {
        std::printf("the main window did not start on %s\n", sample);
        return 2;
    }
    MoveWindow(window.get_hwnd(), 0, 0, 1024, 740, TRUE);
    if (e2e::interactive(argc, argv)) {
        window.run();
        return 0;
    }
    SetTimer(nullptr, 0, 50, watch);
    bool up = screen.wait_for([&] { return GetActiveWindow() == window.get_hwnd() && presented(window.get_hwnd()); });
    check(up, "the main window shows the sample season");

    // 順位表: the second item.
    auto standings = [&] { return dynamic_cast<View_rank*>(window.get_active_child()); };
    check(open_table("Down Return", "standings", [&] { return standings() != nullptr; }),
        "the view menu's standings item and Enter in its dialog open the standings");
    if (View_rank* r = standings()) {
        check(r->is_maximized(), "the first table opens maximized");
        const Ranking& ranking = r->get_painter().get_ranking();
        HWND rows = r->get_panes().get_pane(Pane::left_down).get_hwnd();
        int h = r->get_panes().get_line_height();
        POINT o{0, 0};
        ClientToScreen(rows, &o);
        int name_x = o.x + r->get_panes().get_fixed_width(0);
        int width = r->get_panes().get_fixed_width(1);
        bool drawn = screen.wait_for([&] {
            return has_color(RECT{name_x, o.y, name_x + width, o.y + h}, ranking.get_team(0)->get_color());
        });
        check(drawn, "the leader's row is drawn in its colour");
        // Rows whose club has a colour of its own show it on their line, in
        // the standings' order, as far as the window shows them.
        int shown
            = std::min(ranking.get_team_count(), (r->get_panes().get_pane(Pane::left_down).get_client_height()) / h);
        bool ordered = drawn && shown > 10;
        for (int i = 0; i < shown && ordered; ++i) {
            COLORREF c = ranking.get_team(i)->get_color();
            ordered = c == RGB(0, 0, 0) || has_color(RECT{name_x, o.y + i * h, name_x + width, o.y + (i + 1) * h}, c);
            if (!ordered) {
                std::printf("row %d: colour %06x not on its line\n", i + 1, rgb(c));
            }
        }
        check(ordered, "the rows show their clubs in standings order");
        e2e::save_screen_picture("-standings");

        std::string pdf
            = (std::filesystem::temp_directory_path() / ("korvalo-e2e-standings-" + std::to_string(getpid()) + ".pdf"))
                  .string();
        std::filesystem::remove(pdf);
        check(print_to_pdf(pdf), "the standings print through their preview to the PDF file named in the Save dialog");
        pdf_tools::Info info = pdf_tools::info(pdf);
        check(info.pages == 1, "the twenty clubs and every column on one page");
        check(std::abs(info.width_pt - 297 / 25.4 * 72) < 1 && std::abs(info.height_pt - 210 / 25.4 * 72) < 1,
            "on A4 landscape");
        std::string text = pdf_tools::page_text(pdf, 1);
        check(text.find(utf8(w32test::text_of(r->get_hwnd()))) != std::string::npos, "under the table's title");
        check(text.find(utf8(ranking.get_team(0)->get_name().c_str())) != std::string::npos
                && text.find(utf8(ranking.get_team(ranking.get_team_count() - 1)->get_name().c_str()))
                    != std::string::npos,
            "from the leader to the last club");
        check(text.find(utf8("最終順位")) != std::string::npos, "to the last column");
        std::filesystem::remove(pdf);
    }

    // 日程表: the first item.
    auto schedule = [&] { return dynamic_cast<View_schedule*>(window.get_active_child()); };
    check(open_table("Return", "schedule", [&] { return schedule() != nullptr; }),
        "the view menu's schedule item and Enter in its dialog open the schedule");
    if (View_schedule* s = schedule()) {
        check(s->is_maximized(), "the next table opens maximized as the active one was");
        HWND pane = s->get_pane().get_hwnd();
        POINT p{0, 0};
        ClientToScreen(pane, &p);
        int lh = s->get_pane().get_line_height();
        bool lines = screen.wait_for([&] {
            int inked = 0;
            for (int line = 0; line < 10; ++line) {
                for (int x = p.x; x < p.x + 600; ++x) {
                    std::uint32_t c = screen.at(x, p.y + line * lh + lh / 2);
                    if ((c >> 16 & 0xff) < 0x60 && (c >> 8 & 0xff) < 0x60 && (c & 0xff) < 0x60) {
                        ++inked;
                        break;
                    }
                }
            }
            return inked >= 8;
        });
        check(lines, "the schedule's lines are drawn");
        e2e::save_screen_picture("-schedule");
    }
    check(window.get_children().size() == 2, "two tables open");
    // Side by side, each table in a window of normal size.
    SendMessageA(window.get_hwnd(), WM_COMMAND, ID_WINDOW_TILE_HORZ, 0);
    bool tiled = screen.wait_for([&] {
        for (Bcl_mdichild* c : window.get_children()) {
            if (c->is_maximized()) {
                return false;
            }
        }
        return true;
    });
    check(tiled, "the tables tile side by side");
    screen.wait_for([&] { return screen.shows_as_drawn(window.get_hwnd()); });
    e2e::save_screen_picture("-tiled");
    DestroyWindow(window.get_hwnd());
    return e2e::failures ? 1 : 0;
}
