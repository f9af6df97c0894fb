// End to end on the real backend: the program's main window on the sample
// season; the standings opened through the 表示 menu, the leader's row
// right-clicked with the real mouse and チーム戦績 chosen from its pop-up
// menu; the team record shows the club's 38 games under its summary, and
// Tab takes the focus to the list; the record printed through the preview
// to a PDF file. Then the head-to-head record of the first two clubs
// through its option dialog. The screenshots are checked for the summary's
// and the list's ink and saved beside KORVALO_E2E_PNG for a person to look
// at.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "model/team.h"
#include "resources/resource.h"
#include "tests/e2e/e2e.h"
#include "tests/e2e/program_steps.h"
#include "tests/pdf_tools.h"
#include "views/record/view_team.h"
#include "views/record/view_vs_team.h"
#include "views/schedule_rank/view_rank.h"

using e2e::check;

namespace {

// The pop-up menu is on the screen: most of its pixels are the menu's face
// (over the table's white rows, where the check by a single pixel can be
// fooled by a team's name).
bool menu_drawn(const e2e::Screen& screen, HWND popup)
{
    if (!popup) {
        return false;
    }
    COLORREF face = GetSysColor(COLOR_MENU);
    std::uint32_t rgb = GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);
    RECT r;
    GetWindowRect(popup, &r);
    long count = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            count += (screen.at(x, y) & 0xffffff) == rgb;
        }
    }
    return count * 2 > static_cast<long>(r.right - r.left) * (r.bottom - r.top);
}

// The middle of the pop-up's item of that command, on the screen.
POINT item_point(HWND popup, UINT command)
{
    HMENU menu = w32test::menu_of_popup(popup);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (GetMenuItemID(menu, i) == command) {
            RECT r = w32test::menu_item_rect(popup, i);
            return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        }
    }
    return POINT{-1, -1};
}

}  // namespace

int main(int argc, char** argv)
{
    e2e::Program_run run;
    if (int code = run.start(e2e::sample_season, argc, argv); code >= 0) {
        return code;
    }
    e2e::Screen& screen = run.screen;

    View_rank* rank = run.open_table<View_rank>(ID_VIEW_RANK, "standings");
    check(rank != nullptr, "the view menu's standings item and Enter in its dialog open the standings");
    if (!rank) {
        return run.finish();
    }
    const Team* leader = rank->get_painter().get_ranking().get_team(0);
    HWND rows = rank->get_panes().get_pane(Pane::left_down).get_hwnd();
    int h = rank->get_panes().get_line_height();
    POINT row{rank->get_panes().get_fixed_width(0) + 20, h / 2};
    ClientToScreen(rows, &row);
    screen.wait_for([&] { return e2e::ink_in(screen, rows) > 200; });

    // The leader's row, right-clicked; チーム戦績 clicked in its menu.
    auto team_record = [&] { return run.active<View_team>(); };
    bool opened
        = run.plan.run([&] { e2e::xdo("mousemove %d %d click 3", static_cast<int>(row.x), static_cast<int>(row.y)); },
            {
                {"the team's pop-up menu", [&] { return menu_drawn(screen, e2e::visible_popup()); },
                    [] {
                        e2e::save_screen_picture("-team-popup");
                        POINT p = item_point(e2e::visible_popup(), ID_TABLE_TEAM_RECORD);
                        e2e::xdo("mousemove %d %d click 1", static_cast<int>(p.x), static_cast<int>(p.y));
                    }},
            },
            [&] { return team_record() != nullptr; });
    check(opened, "the team record item of the leader's pop-up menu opens its record");
    View_team* record = team_record();
    if (!record) {
        return run.finish();
    }
    std::string title = "チーム戦績－" + std::string(leader->get_name().c_str()) + "(総合)";
    check(w32test::text_of(record->get_hwnd()) == title, "the record of the leader over the whole season");
    check(record->is_maximized(), "maximized, as the standings were");
    check(record->get_list().get_item_count() == 38, "its list holds the club's 38 games");
    HWND summary = record->get_summary_pane().get_hwnd();
    HWND list = record->get_list().get_hwnd();
    bool shown
        = screen.wait_for([&] { return e2e::ink_in(screen, summary) > 500 && e2e::ink_in(screen, list) > 2000; });
    check(shown, "the summary and the games are drawn");
    run.shot("team-record");

    // Tab from the summary to the list, with the real keyboard.
    check(GetFocus() == summary, "the summary has the focus at opening");
    e2e::xdo("key Tab");
    bool tabbed = screen.wait_for([&] { return GetFocus() == list; });
    check(tabbed, "Tab takes the focus to the list");

    // Printed through the preview to a PDF file, as a person would.
    std::string pdf
        = (std::filesystem::temp_directory_path() / ("korvalo-e2e-record-" + std::to_string(getpid()) + ".pdf"))
              .string();
    std::filesystem::remove(pdf);
    check(e2e::print_to_pdf(run.plan, screen, pdf, "team-record"),
        "the team record prints through its preview to the PDF file named in the Save dialog");
    std::string text = pdf_tools::page_text(pdf, 1);
    check(pdf_tools::info(pdf).pages == 1, "its summary and 38 games on one page");
    for (const std::string& expected : {title, std::string("順位 1位 最終順位 1位"), std::string("第38節")}) {
        check(text.find(e2e::utf8(expected)) != std::string::npos, ("the page shows " + e2e::utf8(expected)).c_str());
    }
    std::filesystem::remove(pdf);

    // 表示 - 対戦成績: the option dialog, Enter.
    View_vs_team* v = run.open_table<View_vs_team>(ID_VIEW_VS_TEAM, "vs-team");
    check(v != nullptr, "the head-to-head command opens its table");
    if (v) {
        bool drawn = screen.wait_for([&] { return e2e::ink_in(screen, v->get_list().get_hwnd()) > 200; });
        check(drawn && v->get_list().get_item_count() == 2, "the pair's two games are drawn");
        run.shot("vs-team");
    }
    return run.finish();
}
