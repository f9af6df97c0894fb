// End to end on the real backend: the standings and the schedule of a small
// league in windows that hold them as their table windows do, shown
// through Qt on the X display; the screenshots are checked for the team
// order's colours and the schedule's lines, and saved for a person to look at.
#include <cstdio>
#include <memory>

#include "model/data_mgr.h"
#include "support/table_hosts.h"
#include "tests/e2e/clubs.h"
#include "tests/e2e/e2e.h"

using e2e::check;

namespace {

// Eight clubs, a double round robin by the circle method; the first seven
// rounds played; points, goal difference, goals.
void league()
{
    const int n = 8;
    Group* g = e2e::club_league(n);
    Data_mgr& doc = Data_mgr::get_instance();
    std::vector<Game> games;
    for (int round = 0; round < 2 * (n - 1); ++round) {
        int r = round % (n - 1);
        for (int i = 0; i < n / 2; ++i) {
            int a = i == 0 ? n - 1 : (r + i) % (n - 1);
            int b = (r + n - 1 - i) % (n - 1);
            if (round >= n - 1) {
                std::swap(a, b);
            }
            Game game;
            game.set_teams(g->get_team(a), g->get_team(b));
            game.set_round(Round(round + 1));
            Bcl_date day(2024, 3, 2);
            for (int k = 0; k < round * 7 + (i % 2); ++k) {
                day++;
            }
            game.set_date(Date(day));
            game.set_time(Bcl_time(i % 2 ? 15 : 19, i % 2 ? 0 : 30, 0, 0));
            game.set_time_zone(Bcl_time(21, 0, 0, 0));
            if (round < 7) {
                int ha = (a * 7 + b * 3 + round) % 4;
                int aw = (a * 2 + b * 5 + round) % 3;
                game.set_result(ha, aw, ha == aw ? RESULT_DRAW : RESULT_NORMAL);
            }
            games.push_back(game);
        }
    }
    doc.set_games(games);
    doc.get_game(3)->set_comment("開幕戦");
}

bool has_color(e2e::Screen& screen, RECT area, COLORREF color)
{
    std::uint32_t want = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (screen.at(x, y) == want) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    league();
    Group* group = Data_mgr::get_instance().get_group(0);
    auto standings = std::make_unique<table_hosts::Grid_host>(group, Disp_stage(), nullptr, 760, 260);
    SetWindowTextA(standings->get_hwnd(), "順位表－J1(総合)");
    auto schedule = std::make_unique<table_hosts::Schedule_host>(group, 0, 900, 420);
    SetWindowTextA(schedule->get_hwnd(), "日程表－J1(総合・節順)");
    MoveWindow(schedule->get_hwnd(), 40, 300, 900, 420, TRUE);
    standings->panes.set_active(true);
    if (e2e::interactive(argc, argv)) {
        e2e::run_until_quit();
        return 0;
    }

    e2e::Screen screen;
    const Cld_painter_rank& p = *standings->painter;
    int h = standings->panes.get_line_height();
    HWND rows = standings->panes.get_pane(Pane::left_down).get_hwnd();
    POINT o{0, 0};
    ClientToScreen(rows, &o);
    // Each row of the row headings in its club's colour, in standings order.
    bool shown = screen.wait_for([&] {
        return has_color(screen, RECT{o.x, o.y, o.x + 200, o.y + h}, p.get_ranking().get_team(0)->get_color());
    });
    check(shown, "the leader's row is drawn in its colour");
    bool ordered = shown;
    for (int i = 0; i < p.get_ranking().get_team_count() && ordered; ++i) {
        ordered = has_color(
            screen, RECT{o.x, o.y + i * h, o.x + 200, o.y + (i + 1) * h}, p.get_ranking().get_team(i)->get_color());
    }
    check(ordered, "every row shows its club in standings order");
    e2e::save_picture(standings->get_hwnd(), "-standings");

    // The schedule opens at the heading of round 8, the first round to play
    // (each round a round heading, two date headings and four games).
    HWND pane = schedule->pane.get_hwnd();
    check(schedule->pane.get_vert_pos() == 7 * 7 * schedule->pane.get_line_height(),
        "the schedule opens at the first round to play");
    POINT s{0, 0};
    ClientToScreen(pane, &s);
    int sh = schedule->pane.get_line_height();
    bool heading = screen.wait_for([&] {
        int ink = 0;
        for (int x = s.x; x < s.x + 80; ++x) {
            std::uint32_t c = screen.at(x, s.y + sh / 2);
            ink += (c >> 16 & 0xff) < 0x60 && (c >> 8 & 0xff) < 0x60 && (c & 0xff) < 0x60;
        }
        return ink > 3;
    });
    check(heading, "the round heading is on the first line");
    e2e::save_picture(schedule->get_hwnd(), "-schedule");
    schedule.reset();
    standings.reset();
    return e2e::failures ? 1 : 0;
}
