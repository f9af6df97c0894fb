// End to end on the real backend: the program's main window on the sample
// season, its 表示 menu worked with real keys (xdotool) to open the
// standings and then the schedule through their option dialogs; the
// screenshots are checked for the standings' colours in table order and the
// schedule's lines, and saved beside KORVALO_E2E_PNG for a person to look at
// (the main window with the standings is the README's picture); the tip of
// a cut name stays while the real mouse moves within its cell, goes as the
// print or output dialog opens, shows again once the dialog was cancelled
// and goes when the pointer leaves the program for the desktop; in the
// schedule a game clicked, Page Down, another game clicked and Page Up
// leave only the game selected last bold, and the menu key opens the menu
// of the game under the pointer.
// The standings are printed on the way: ファイル - 印刷, the PDF printer
// and A4 landscape chosen in the print dialog, its preview, 印刷 there, and
// the file's name typed into the Save dialog; the PDF's pages, paper and
// text are checked. At the end the keyboard alone cascades the tables,
// maximizes, restores and moves one from its system menu and opens the
// main window's.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/data_mgr.h"
#include "model/team.h"
#include "resources/resource.h"
#include "tests/e2e/e2e.h"
#include "tests/e2e/program_steps.h"
#include "tests/pdf_tools.h"
#include "views/schedule_rank/view_rank.h"
#include "views/schedule_rank/view_schedule.h"

using e2e::check;

namespace {

std::uint32_t rgb(COLORREF c)
{
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Some pixel of the area is the colour laid over white with a coverage of
// at least a half: the glyphs' edges are smoothed, and a thin stroke may
// have no pixel of the pure colour.
bool has_color(const e2e::Screen& screen, RECT area, COLORREF color)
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

RECT window_rect(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

// The system menu of `owner` on the display, as the step's act finds it.
bool system_menu_shown(e2e::Screen& screen, HWND owner)
{
    HWND popup = e2e::visible_popup();
    return popup && w32test::menu_of_popup(popup) == GetSystemMenu(owner, FALSE) && e2e::presented(screen, popup);
}

// With the keyboard alone: the tables cascaded from the ウィンドウ menu,
// the active one maximized and restored from its system menu (Alt+-), moved
// by the arrow keys after its 移動, and the main window's system menu
// (Alt+Space) opened and closed.
void keyboard_window_steps(e2e::Program_run& run)
{
    Main_window& window = run.window;
    e2e::Screen& screen = run.screen;
    e2e::Step_plan& plan = run.plan;
    check(plan.run([] { e2e::xdo("key alt+w"); },
              {{"the ウィンドウ menu open", [&screen] { return e2e::presented(screen, e2e::visible_popup()); },
                  [] { e2e::xdo("key c"); }}},
              [&] {
                  std::vector<Bcl_mdichild*> c = window.get_children();
                  RECT a = window_rect(c[0]->get_hwnd()), b = window_rect(c[1]->get_hwnd());
                  return a.left != b.left && a.top != b.top && !c[0]->is_maximized() && !c[1]->is_maximized();
              }),
        "ウィンドウ - 重ねて表示 by the keys cascades the tables");
    run.shot("cascaded");
    auto* table = dynamic_cast<Bcl_mdichild*>(window.get_active_child());
    if (!table) {
        check(false, "a table is active");
        return;
    }
    HWND t = table->get_hwnd();
    check(plan.run([] { e2e::xdo("key alt+minus"); },
              {{"the table's system menu", [&screen, t] { return system_menu_shown(screen, t); },
                  [] {
                      e2e::save_screen_picture("-system-menu");
                      e2e::xdo("key x");
                  }}},
              [table] { return table->is_maximized(); }),
        "Alt+- and 最大化 maximize the table");
    check(plan.run([] { e2e::xdo("key alt+minus"); },
              {{"the maximized table's system menu", [&screen, t] { return system_menu_shown(screen, t); },
                  [] {
                      e2e::save_screen_picture("-system-menu-maximized");
                      e2e::xdo("key r");
                  }}},
              [table] { return !table->is_maximized(); }),
        "Alt+- and 元のサイズに戻す restore it");
    RECT before = window_rect(t);
    check(plan.run([] { e2e::xdo("key alt+minus"); },
              {{"the system menu for 移動", [&screen, t] { return system_menu_shown(screen, t); },
                   [] { e2e::xdo("key m"); }},
                  {"the keyboard moving the table", [t] { return GetCapture() == t; },
                      [] { e2e::xdo("key Right Right Down Return"); }}},
              [&] {
                  RECT r = window_rect(t);
                  return GetCapture() != t && r.left == before.left + 16 && r.top == before.top + 8
                      && r.right - r.left == before.right - before.left;
              }),
        "移動 and the arrow keys move the table in steps, Enter keeps it there");
    run.shot("moved");
    HWND frame = window.get_hwnd();
    check(plan.run([] { e2e::xdo("key alt+space"); },
              {{"the main window's system menu", [&screen, frame] { return system_menu_shown(screen, frame); },
                  [] {
                      e2e::save_screen_picture("-main-system-menu");
                      e2e::xdo("key Escape");
                  }}},
              [] { return e2e::visible_popup() == nullptr; }),
        "Alt+Space opens the main window's system menu and Esc closes it");
}

// The display's pixels of a line of the schedule's pane, from the top of
// the pane's client area, as far across as the team names reach.
std::vector<std::uint32_t> line_on_screen(const e2e::Screen& screen, const View_schedule_cld& pane, int top)
{
    POINT o{0, 0};
    ClientToScreen(pane.get_hwnd(), &o);
    std::vector<std::uint32_t> out;
    for (int y = top; y < top + pane.get_line_height(); ++y) {
        for (int x = 0; x < std::min(600, pane.get_client_width()); ++x) {
            out.push_back(screen.at(o.x + x, o.y + y));
        }
    }
    return out;
}

// The pane's top of the first game line that shows whole at or below `from`
// (client coordinates), or -1.
int game_line_below(const View_schedule_cld& pane, int from)
{
    int h = pane.get_line_height();
    int pos = pane.get_vert_pos();
    for (int line = (pos + from + h - 1) / h; line * h - pos + h <= pane.get_client_height(); ++line) {
        if (pane.get_painter().get_game_at(0, line * h, h)) {
            return line * h - pos;
        }
    }
    return -1;
}

// With the real mouse and keys: a game clicked (bold), Page Down, another
// game clicked, Page Up: the first game shows as before its click again,
// only the game selected now being bold.
void selection_after_scrolling(e2e::Program_run& run, View_schedule& table)
{
    e2e::Screen& screen = run.screen;
    View_schedule_cld& pane = table.get_pane();
    const Cld_painter_schedule& painter = pane.get_painter();
    int h = pane.get_line_height();
    POINT o{0, 0};
    ClientToScreen(pane.get_hwnd(), &o);
    // Over the result marks, which have no tip to cover the line.
    int x = o.x + table.get_columns().get_left(Schedule_columns::home_mark) + 2;
    screen.wait_for([&] { return screen.shows_as_drawn(pane.get_hwnd()); });
    int first_top = game_line_below(pane, 0);
    if (first_top < 0) {
        check(false, "a game line shows");
        return;
    }
    const Game* first = painter.get_game_at(0, pane.get_vert_pos() + first_top, h);
    std::vector<std::uint32_t> plain = line_on_screen(screen, pane, first_top);
    int opened_at = pane.get_vert_pos();
    e2e::xdo("mousemove %d %d click 1", x, o.y + first_top + h / 2);
    check(
        screen.wait_for([&] { return painter.is_selected(first) && line_on_screen(screen, pane, first_top) != plain; }),
        "a click shows the game bold");
    e2e::xdo("key Next");
    check(screen.wait_for([&] { return pane.get_vert_pos() > opened_at && screen.shows_as_drawn(pane.get_hwnd()); }),
        "Page Down scrolls the schedule");
    int second_top = game_line_below(pane, pane.get_client_height() / 2);
    if (second_top < 0) {
        check(false, "a game line shows after Page Down");
        return;
    }
    const Game* second = painter.get_game_at(0, pane.get_vert_pos() + second_top, h);
    e2e::xdo("mousemove %d %d click 1", x, o.y + second_top + h / 2);
    check(screen.wait_for([&] { return painter.is_selected(second) && !painter.is_selected(first); }),
        "a click on another game selects it alone");
    run.shot("schedule-selected");
    e2e::xdo("key Prior");
    check(screen.wait_for([&] { return pane.get_vert_pos() == opened_at && screen.shows_as_drawn(pane.get_hwnd()); }),
        "Page Up scrolls back");
    check(line_on_screen(screen, pane, first_top) == plain, "after Page Up the first game is no longer bold");
    run.shot("schedule-selection");
}

// The menu key with the real pointer resting on a game's score: that game's
// menu at the pointer, its default item 試合詳細; Esc closes it.
void menu_key_over_a_game(e2e::Program_run& run, View_schedule& table)
{
    e2e::Screen& screen = run.screen;
    View_schedule_cld& pane = table.get_pane();
    int top = game_line_below(pane, 0);
    if (top < 0) {
        check(false, "a game line shows");
        return;
    }
    POINT o{0, 0};
    ClientToScreen(pane.get_hwnd(), &o);
    int x = o.x + table.get_columns().get_left(Schedule_columns::score) + 5;
    e2e::xdo("mousemove %d %d", x, o.y + top + pane.get_line_height() / 2);
    auto game_menu = [] {
        HWND popup = e2e::visible_popup();
        return popup && (GetMenuState(w32test::menu_of_popup(popup), ID_TABLE_GAME_DETAIL, MF_BYCOMMAND) & MF_DEFAULT);
    };
    check(run.plan.run([] { e2e::xdo("key Menu"); },
              {{"the game's menu", [&] { return game_menu() && e2e::presented(screen, e2e::visible_popup()); },
                  [] {
                      e2e::save_screen_picture("-schedule-menu-key");
                      e2e::xdo("key Escape");
                  }}},
              [] { return e2e::visible_popup() == nullptr; }),
        "the menu key opens the menu of the game under the pointer");
}

// The cut name's tip, with the pointer resting on its cell, goes as the
// print dialog or the output dialog opens from the ファイル menu, and shows
// again on the display when the pointer moves on the cell once the dialog
// was cancelled: above the main window that came up as the dialog went.
void tip_after_cancelled_dialogs(e2e::Program_run& run, HWND tip, POINT cell, POINT away)
{
    e2e::Screen& screen = run.screen;
    auto tip_on_display = [&] {
        RECT t;
        GetWindowRect(tip, &t);
        return IsWindowVisible(tip) && screen.at(t.left + 2, t.top + 2) == rgb(GetSysColor(COLOR_INFOBK))
            && screen.at(t.right - 3, t.bottom - 3) == rgb(GetSysColor(COLOR_INFOBK));
    };
    const struct {
        const char* what;
        const char* key;
        bool chooser;
        const char* picture;
    } dialogs[] = {
        {"the print dialog", "p", false, "-tip-after-print-dialog"},
        {"the output dialog", "w", true, "-tip-after-output-dialog"},
    };
    for (const auto& d : dialogs) {
        e2e::xdo("mousemove %d %d", cell.x, cell.y);
        check(screen.wait_for(tip_on_display), "the tip shows on the cell before the dialog");
        auto dialog = [chooser = d.chooser] {
            HWND h = e2e::visible_dialog();
            bool right = h && (chooser ? w32test::is_file_chooser(h) : GetDlgItem(h, IDC_PRINT_PRINTER) != nullptr);
            return right ? h : nullptr;
        };
        bool tip_under_dialog = true;
        std::string key = d.key;
        std::string cancelled = std::string(d.what) + " opens from the ファイル menu and Esc cancels it";
        check(run.plan.run([] { e2e::xdo("key alt+f"); },
                  {{"the ファイル menu open", [&] { return e2e::presented(screen, e2e::visible_popup()); },
                       [key] { e2e::xdo("key %s", key.c_str()); }},
                      {d.what, [&] { return e2e::presented(screen, dialog()); },
                          [&] {
                              tip_under_dialog = IsWindowVisible(tip) != FALSE;
                              e2e::xdo("key Escape");
                          }}},
                  [] { return e2e::visible_dialog() == nullptr; }),
            cancelled.c_str());
        check(!tip_under_dialog, "the tip went as the dialog opened");
        e2e::xdo("mousemove %d %d", cell.x + 3, cell.y);
        bool back = screen.wait_for(tip_on_display);
        e2e::save_screen_picture(d.picture);
        std::string shown = std::string("after ") + d.what + " the tip shows again on the display";
        check(back, shown.c_str());
    }
    e2e::xdo("mousemove %d %d", away.x, away.y);
    check(screen.wait_for([&] { return !IsWindowVisible(tip); }), "the tip goes when the pointer leaves the cell");
}

}  // namespace

int main(int argc, char** argv)
{
    e2e::Program_run run;
    if (int code = run.start(e2e::sample_season, argc, argv); code >= 0) {
        return code;
    }
    e2e::Screen& screen = run.screen;

    View_rank* r = run.open_table<View_rank>(ID_VIEW_RANK, "standings");
    check(r != nullptr, "the view menu's standings item and Enter in its dialog open the standings");
    if (r) {
        check(r->is_maximized(), "the first table opens maximized");
        const Ranking& ranking = r->get_painter().get_ranking();
        HWND rows = r->get_panes().get_pane(Pane::left_down).get_hwnd();
        int h = r->get_panes().get_line_height();
        POINT o{0, 0};
        ClientToScreen(rows, &o);
        int name_x = o.x + r->get_panes().get_fixed_width(0);
        int width = r->get_panes().get_fixed_width(1);
        bool drawn = screen.wait_for([&] {
            return has_color(screen, RECT{name_x, o.y, name_x + width, o.y + h}, ranking.get_team(0)->get_color());
        });
        check(drawn, "the leader's row is drawn in its colour");
        // Rows whose club has a colour of its own show it on their line, in
        // the standings' order, as far as the window shows them.
        int shown
            = std::min(ranking.get_team_count(), (r->get_panes().get_pane(Pane::left_down).get_client_height()) / h);
        bool ordered = drawn && shown > 10;
        for (int i = 0; i < shown && ordered; ++i) {
            COLORREF c = ranking.get_team(i)->get_color();
            ordered = c == RGB(0, 0, 0)
                || has_color(screen, RECT{name_x, o.y + i * h, name_x + width, o.y + (i + 1) * h}, c);
            if (!ordered) {
                std::printf("row %d: colour %06x not on its line\n", i + 1, rgb(c));
            }
        }
        check(ordered, "the rows show their clubs in standings order");
        run.shot("standings");
        // The README's picture (tools/readme_picture.sh).
        e2e::save_picture(run.window.get_hwnd(), "-main-window");

        // The longest name is cut with "...": its tip shows the whole name
        // over the cell, stays while the pointer moves within the cell (over
        // the tip itself) and goes when the pointer leaves for a name that fits.
        int longest = 0;
        for (int i = 0; i < shown; ++i) {
            if (ranking.get_team(i)->get_name().length() > ranking.get_team(longest)->get_name().length()) {
                longest = i;
            }
        }
        HWND tip = r->get_panes().get_pane(Pane::left_down).get_tooltip().get_hwnd();
        int y = o.y + longest * h + h / 2;
        auto pointer_at = [](int x, int at_y) {
            POINT p;
            GetCursorPos(&p);
            return p.x == x && p.y == at_y;
        };
        e2e::xdo("mousemove %d %d", name_x + 20, y);
        bool tip_shown = screen.wait_for([&] {
            RECT t;
            GetWindowRect(tip, &t);
            return IsWindowVisible(tip) && screen.at(t.left + 2, t.top + 2) == rgb(GetSysColor(COLOR_INFOBK));
        });
        check(tip_shown, "a cut name shows its tip over the cell");
        e2e::save_screen_picture("-tip");
        bool stays = true;
        for (int step = 1; step <= 3 && stays; ++step) {
            e2e::xdo("mousemove %d %d", name_x + 20 + step, y);
            screen.wait_for([&] { return pointer_at(name_x + 20 + step, y); });
            w32test::pump_for(300);  // time for the cell to hear a leave, if it wrongly did
            stays = IsWindowVisible(tip) == TRUE;
        }
        check(stays, "the tip stays while the pointer moves within the cell");
        e2e::xdo("mousemove %d %d", name_x + 20, o.y + h / 2);  // the leader's name fits
        check(screen.wait_for([&] { return !IsWindowVisible(tip); }), "the tip goes when the pointer leaves the cell");

        tip_after_cancelled_dialogs(run, tip, POINT{name_x + 20, y}, POINT{name_x + 20, o.y + h / 2});

        // Straight off the program onto the desktop below the main window,
        // where the program hears no more of the pointer than that it left.
        RECT frame;
        GetWindowRect(run.window.get_hwnd(), &frame);
        int desktop_y = (frame.bottom + GetSystemMetrics(SM_CYSCREEN)) / 2;
        check(desktop_y > frame.bottom, "the desktop shows below the main window");
        e2e::xdo("mousemove %d %d", name_x + 20, y);
        check(screen.wait_for([&] { return IsWindowVisible(tip) != FALSE; }), "the cut name's tip shows again");
        e2e::xdo("mousemove %d %d", name_x + 20, desktop_y);
        check(screen.wait_for([&] { return !IsWindowVisible(tip); }),
            "the tip goes when the pointer leaves the program for the desktop");

        std::string pdf
            = (std::filesystem::temp_directory_path() / ("korvalo-e2e-standings-" + std::to_string(getpid()) + ".pdf"))
                  .string();
        std::filesystem::remove(pdf);
        check(e2e::print_to_pdf(run.plan, screen, pdf, "standings"),
            "the standings print through their preview to the PDF file named in the Save dialog");
        pdf_tools::Info info = pdf_tools::info(pdf);
        check(info.pages == 1, "the twenty clubs and every column on one page");
        check(std::abs(info.width_pt - 297 / 25.4 * 72) < 1 && std::abs(info.height_pt - 210 / 25.4 * 72) < 1,
            "on A4 landscape");
        std::string text = pdf_tools::page_text(pdf, 1);
        check(text.find(e2e::utf8(w32test::text_of(r->get_hwnd()))) != std::string::npos, "under the table's title");
        check(text.find(e2e::utf8(ranking.get_team(0)->get_name().c_str())) != std::string::npos
                && text.find(e2e::utf8(ranking.get_team(ranking.get_team_count() - 1)->get_name().c_str()))
                    != std::string::npos,
            "from the leader to the last club");
        check(text.find(e2e::utf8("最終順位")) != std::string::npos, "to the last column");
        std::filesystem::remove(pdf);
    }

    View_schedule* s = run.open_table<View_schedule>(ID_VIEW_SCHEDULE, "schedule");
    check(s != nullptr, "the view menu's schedule item and Enter in its dialog open the schedule");
    if (s) {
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
        run.shot("schedule");
        selection_after_scrolling(run, *s);
        menu_key_over_a_game(run, *s);
    }
    check(run.window.get_children().size() == 2, "two tables open");
    // Side by side, each table in a window of normal size.
    SendMessageA(run.window.get_hwnd(), WM_COMMAND, ID_WINDOW_TILE_HORZ, 0);
    bool tiled = screen.wait_for([&] {
        for (Bcl_mdichild* c : run.window.get_children()) {
            if (c->is_maximized()) {
                return false;
            }
        }
        return true;
    });
    check(tiled, "the tables tile side by side");
    run.shot("tiled");
    keyboard_window_steps(run);
    return run.finish();
}
