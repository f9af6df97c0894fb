// The schedule table's pane on the null backend, in a window that holds it
// as the table does: the first scroll position, scrolling by keys and drag,
// selection by clicks, the pop-up menus and their commands with the
// notifications they send, a long schedule drawn in bands and following an
// edit, and a short one in a window made taller.
#include <memory>
#include <vector>

#include "resources/resource.h"
#include "support/table_hosts.h"
#include "tests/views/views_fixture.h"
#include "views/schedule_rank/view_schedule_cld.h"
#include "window/bcl_header.h"

namespace {

using table_hosts::Schedule_host;

class Schedule_pane_test : public Views_test {
protected:
    void TearDown() override
    {
        table_.reset();
        Views_test::TearDown();
    }

    Schedule_host& open(const Group* group, int order, int width = 900, int height = 600)
    {
        table_ = std::make_unique<Schedule_host>(group, order, width, height);
        w32test::pump();
        return *table_;
    }

    // Round r of four games of pairs of the eight teams, the first `played`
    // rounds with results.
    void season(int rounds, int played)
    {
        make_groups({{"A", "B", "C", "D", "E", "F", "G", "H"}});
        std::vector<Game> games;
        const char* pairs[] = {"A-B", "C-D", "E-F", "G-H"};
        for (int r = 1; r <= rounds; ++r) {
            for (const char* p : pairs) {
                int day = (r - 1) % 28 + 1;
                int month = 4 + (r - 1) / 28;
                char date[32];
                snprintf(date, sizeof date, "2024-%02d-%02d", month, day);
                games.push_back(at(p, r, date, "18:00", 9, r <= played ? RESULT_NORMAL : RESULT_NONE, 1, 0));
            }
        }
        doc().set_games(games);
    }

    std::unique_ptr<Schedule_host> table_;
};

// Some pixel of the pane's rows [top, bottom) within 200 pixels of its left
// edge is black: text is drawn there.
bool inked(HWND pane, int top, int bottom)
{
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (w32test::pixel(pane, x, y) == RGB(0, 0, 0)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(Schedule_pane_test, ItOpensAtTheRoundOfTheFirstGameToPlayAndScrollsByKeysAndDrag)
{
    season(20, 10);
    // Wide enough for every column: no horizontal bar takes from the page.
    Schedule_host& t = open(doc().get_group(0), 0, 1200, 600);
    int h = t.pane.get_line_height();
    // Each round: a round heading, a date heading and four games.
    EXPECT_EQ(10 * 6 * h, t.pane.get_vert_pos());

    HWND pane = t.pane.get_hwnd();
    SetFocus(pane);
    w32test::key(VK_DOWN);
    w32test::pump();
    EXPECT_EQ(10 * 6 * h + 10, t.pane.get_vert_pos());
    w32test::key(VK_PRIOR);
    w32test::pump();
    EXPECT_EQ(10 * 6 * h + 10 - t.pane.get_client_height(), t.pane.get_vert_pos());

    // A drag follows the mouse and selects nothing.
    int before = t.pane.get_vert_pos();
    w32test::mouse_down(pane, 100, 100);
    w32test::mouse_move(pane, 100, 60);
    w32test::mouse_up(pane, 100, 60);
    w32test::pump();
    EXPECT_EQ(before + 40, t.pane.get_vert_pos());
    EXPECT_EQ(0, t.pane.get_painter().get_selection_count());

    // A click selects the game under it, drawn bold.
    int game_y = 0;
    while (!t.pane.get_painter().get_game_at(0, t.pane.get_vert_pos() + game_y, h)) {
        game_y += h;
    }
    const Game* g = t.pane.get_painter().get_game_at(0, t.pane.get_vert_pos() + game_y, h);
    w32test::click(pane, 100, game_y + 1);
    w32test::pump();
    EXPECT_EQ(1, t.pane.get_painter().get_selection_count());
    EXPECT_TRUE(t.pane.get_painter().is_selected(g));
}

TEST_F(Schedule_pane_test, TheMenuOfAGameDeletesItAndMovesItWithTheirNotifications)
{
    make_groups({{"A", "B", "C", "D"}});
    set_games({at("A-B", 1, "2024-04-06", "18:00"), at("C-D", 1, "2024-04-06", "18:00"),
        at("A-C", 2, "2024-04-13", "18:00", 9, RESULT_NORMAL, 2, 0)});
    Schedule_host& t = open(doc().get_group(0), 0);
    HWND pane = t.pane.get_hwnd();
    int h = t.pane.get_line_height();
    const Schedule_columns& c = t.columns;
    int score_x = c.get_left(Schedule_columns::score) + 5;
    int team_x = c.get_left(Schedule_columns::home_team) + 5;

    struct Seen {
        std::vector<bool> enabled;  // move up, move down, delete
        UINT default_item;
    };
    auto menu_at = [&](int x, int y, const char* choose) {
        Seen seen{};
        bool opened = false;
        w32test::set_modal_script([&](HWND popup) {
            opened = true;
            HMENU m = w32test::menu_of_popup(popup);
            for (UINT id : {ID_TABLE_MOVE_UP, ID_TABLE_MOVE_DOWN, ID_TABLE_DELETE_GAME}) {
                seen.enabled.push_back((GetMenuState(m, id, MF_BYCOMMAND) & MF_GRAYED) == 0);
            }
            for (UINT id : {ID_TABLE_GAME_DETAIL, ID_TABLE_TEAM_RECORD}) {
                UINT state = GetMenuState(m, id, MF_BYCOMMAND);
                if (state != static_cast<UINT>(-1) && (state & MF_DEFAULT)) {
                    seen.default_item = id;
                }
            }
            if (choose) {
                w32test::choose_menu_item(popup, choose);
            } else {
                w32test::dismiss_menu(popup);
            }
        });
        w32test::click(pane, x, y, VK_RBUTTON);
        w32test::pump();
        w32test::set_modal_script(nullptr);
        return opened ? seen : Seen{{}, 0};
    };

    // Line 2 is A-B: it cannot move up, can move down, can be deleted.
    Seen ab = menu_at(score_x, 2 * h + 1, nullptr);
    EXPECT_EQ((std::vector<bool>{false, true, true}), ab.enabled);
    EXPECT_EQ(static_cast<UINT>(ID_TABLE_GAME_DETAIL), ab.default_item);
    // Over a team name the team menu, with the team record as default.
    EXPECT_EQ(static_cast<UINT>(ID_TABLE_TEAM_RECORD), menu_at(team_x, 2 * h + 1, nullptr).default_item);
    // A game with a result cannot be deleted; a heading has no menu.
    EXPECT_EQ((std::vector<bool>{false, false, false}), menu_at(score_x, 6 * h + 1, nullptr).enabled);
    EXPECT_TRUE(menu_at(score_x, 1, nullptr).enabled.empty());

    menu_at(score_x, 2 * h + 1, "１つ下へ移動");
    EXPECT_EQ((std::vector<bool>{false}), t.notices);
    EXPECT_EQ(doc().get_game(0)->get_home(), team("C"));
    EXPECT_EQ(0, t.task_runs) << "a move runs no forecasts";

    menu_at(team_x, 2 * h + 1, "チーム戦績");
    ASSERT_EQ(1u, t.records.size());
    EXPECT_EQ(team("C"), t.records[0]);

    menu_at(score_x, 3 * h + 1, "削除");
    EXPECT_EQ((std::vector<bool>{false, true}), t.notices);
    EXPECT_EQ(2, doc().get_game_count());
    EXPECT_EQ(1, t.task_runs);

    // A double click on the game opens its detail; on a team its record.
    w32test::double_click(pane, score_x, 2 * h + 1);
    w32test::pump();
    ASSERT_EQ(1u, t.details.size());
    EXPECT_EQ(doc().get_game(0), t.details[0]);
    EXPECT_EQ(2, t.task_runs);
}

TEST_F(Schedule_pane_test, ALongScheduleIsDrawnInBandsThatFollowTheScrolling)
{
    // 500 rounds of four games: 3,000 lines.
    season(500, 0);
    Schedule_host& t = open(doc().get_group(0), 0);
    int h = t.pane.get_line_height();
    EXPECT_EQ(0, t.pane.get_vert_pos());
    EXPECT_LT(t.pane.get_band_height(), 3000 * h / 4) << "not the whole table";
    EXPECT_GE(t.pane.get_band_height(), t.pane.get_client_height());

    // Scrolling far down moves the band to what shows.
    HWND pane = t.pane.get_hwnd();
    SetFocus(pane);
    for (int i = 0; i < 40; ++i) {
        w32test::key(VK_NEXT);
    }
    w32test::pump();
    int top = t.pane.get_vert_pos();
    EXPECT_GT(top, 0);
    EXPECT_LE(t.pane.get_band_top(), top);
    EXPECT_GE(t.pane.get_band_top() + t.pane.get_band_height(), top + t.pane.get_client_height());
    // What shows is drawn: the first line's text is black somewhere on it.
    EXPECT_TRUE(inked(pane, 0, 3 * h));
}

TEST_F(Schedule_pane_test, AfterAnEditTheLinesScrolledToShowTheEditAsAPaneOpenedAfterIt)
{
    // 3,000 lines, the first half played: the pane opens in the middle.
    season(500, 250);
    Schedule_host& followed = open(doc().get_group(0), 0);
    // Every result turned round, one notification.
    for (int i = 0; i < doc().get_game_count(); ++i) {
        Game* g = doc().get_game(i);
        if (g->get_result() == RESULT_NORMAL) {
            Game turned = *g;
            turned.set_result(0, 1, RESULT_NORMAL);
            doc().set_result(g, turned);
        }
    }
    doc().notify(true);
    w32test::pump();
    Schedule_host fresh(doc().get_group(0), 0);
    w32test::pump();
    auto picture = [](const Schedule_host& t) {
        std::vector<COLORREF> out;
        for (int y = 0; y < t.pane.get_client_height(); ++y) {
            for (int x = 0; x < t.pane.get_client_width(); ++x) {
                out.push_back(w32test::pixel(t.pane.get_hwnd(), x, y));
            }
        }
        return out;
    };
    // Up through the band drawn before the edit, then out of it.
    struct Step {
        const char* name;
        int pages;
    } steps[] = {{"where it opened", 0}, {"within the band", 3}, {"past the band", 10}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        for (Schedule_host* t : {&followed, &fresh}) {
            for (int i = 0; i < s.pages; ++i) {
                t->pane.scroll_vert(SB_PAGEUP);
            }
        }
        w32test::pump();
        ASSERT_EQ(fresh.pane.get_vert_pos(), followed.pane.get_vert_pos());
        EXPECT_TRUE(picture(followed) == picture(fresh));
    }
}

TEST_F(Schedule_pane_test, AWindowMadeTallerThanItsScheduleShowsEveryLineFromTheFirst)
{
    // Two rounds: twelve lines, more than the window shows at first.
    season(2, 2);
    Schedule_host& t = open(doc().get_group(0), 0, 900, 120);
    int h = t.pane.get_line_height();
    ASSERT_LT(t.pane.get_client_height(), 12 * h);
    MoveWindow(t.get_hwnd(), 0, 0, 900, 600, TRUE);
    w32test::pump();
    ASSERT_GT(t.pane.get_client_height(), 12 * h);
    EXPECT_EQ(0, t.pane.get_vert_pos());
    for (int line : {0, 1, 6, 11}) {
        EXPECT_TRUE(inked(t.pane.get_hwnd(), line * h, (line + 1) * h)) << "line " << line;
    }
}

}  // namespace
