// The star table's three painters in their four panes on the null backend:
// the columns by round, by round considering date and by date on a
// schedule with a postponed game and games without a round or a date, the
// marks (止 for a cancelled game), the width of a column that a team plays
// in twice, and the game's pop-up menu and commands.
#include <memory>

#include "model/team.h"
#include "tests/standings/standings_fixture.h"
#include "tests/views/grid_fixture.h"
#include "tests/views/views_fixture.h"
#include "views/grid/cld_painter_star.h"

namespace {

using grid_hosts::Grid_host;

class Star_painter_test : public grid_hosts::Grid_test {
protected:
    void league() { star_league(); }

    Cld_painter_star_round& open(int order, const Disp_stage& stage = Disp_stage())
    {
        Grid_test::open(grid_hosts::star(doc().get_group(0), order, stage));
        return static_cast<Cld_painter_star_round&>(*host_->painter);
    }
    int row_of(const Cld_painter_star_round& p, const char* name)
    {
        for (int i = 0; i < p.get_ranking().get_team_count(); ++i) {
            if (p.get_ranking().get_team(i) == team(name)) {
                return i;
            }
        }
        return -1;
    }
    // Each column's key and width in marks, and the team's cell there:
    // "3:2:□止" is round 3, two marks wide.
    std::string columns(const Cld_painter_star_round& p, const char* name)
    {
        std::string out;
        int row = row_of(p, name);
        for (std::size_t c = 0; c < p.get_columns().size(); ++c) {
            const Star_column& column = p.get_columns()[c];
            std::string key = "未定";
            if (column.round.is_set()) {
                key = std::to_string(column.round.get_number());
            } else if (column.date.is_set()) {
                const Bcl_date& d = column.date.get_date();
                key = std::to_string(d.get_month()) + "/" + std::to_string(d.get_day());
            }
            std::string cell = p.cell_text(row, static_cast<int>(c)).c_str();
            out += (out.empty() ? "" : " ") + key + ":" + std::to_string(column.largest) + ":" + cell;
        }
        return out;
    }
};

}  // namespace

TEST_F(Star_painter_test, TheThreeOrdersBuildTheirColumnsFromTheSameGames)
{
    league();
    struct Case {
        int order;
        const char* title;
        const char* b;
        int heading_lines;
    } cases[] = {
        {0, "星取表－G1(総合・節順)", "1:1:● 2:1:－ 3:2:止－ 未定:2:－  ", 3},
        {2, "星取表－G1(総合・節順（日付考慮）)", "1:1:● 2:1:   3:1:止 未定:1:   2:1:－ 3:1:－ 未定:1:－", 3},
        {1, "星取表－G1(総合・日付順)", "4/6:1:● 4/13:1:   4/20:1:止 4/24:1:   4/27:1:－ 未定:2:－－", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Cld_painter_star_round& p = open(c.order);
        EXPECT_EQ(c.title, std::string(p.make_title().c_str()));
        EXPECT_EQ(c.b, columns(p, "B"));
        EXPECT_EQ(c.heading_lines, p.get_header_line_count());
        EXPECT_EQ(9, p.get_game_count());
        EXPECT_TRUE(p.is_same_view(doc().get_group(0), Disp_stage(), c.order));
        EXPECT_FALSE(p.is_same_view(doc().get_group(0), Disp_stage(), (c.order + 1) % 3));
        // Every column is 2m + 1 half-widths wide.
        int units = 0;
        for (const Star_column& column : p.get_columns()) {
            units += 2 * column.largest + 1;
        }
        EXPECT_EQ(units * host_->unit(), p.get_width(host_->canvas(Pane::right_down)));
    }
    // A: its lottery at home, its extra-time win, C-A and B-A to come.
    Cld_painter_star_round& p = open(0);
    EXPECT_EQ("1:1:○ 2:1:□ 3:2:▽   未定:2:－－", columns(p, "A"));
    EXPECT_EQ("1:1:△ 2:1:■ 3:2:止   未定:2:－  ", columns(p, "C"));
}

TEST_F(Star_painter_test, DatesFollowTheDisplayModeAndRoundsTheirDigits)
{
    make_groups({{"A", "B"}});
    // 20:00 at UTC-3 is 08:00 the next day in Japan.
    set_games({at("A-B", 1234, "2024-05-11", "20:00", -3), at("B-A", 7, "2024-05-11", "10:00", 9)});
    Cld_painter_star_round& by_date = open(1);
    EXPECT_EQ("5/11:1:－ 5/12:1:－", columns(by_date, "A"));
    doc().set_time_mode(1);
    host_->recompute();
    EXPECT_EQ("5/11:2:－－", columns(by_date, "A"));
    doc().set_time_mode(0);
    Cld_painter_star_round& by_round = open(0);
    EXPECT_EQ(4, by_round.get_header_line_count()) << "round 1234 has four digits";
    EXPECT_EQ("7:1:－ 1234:1:－", columns(by_round, "A"));
}

TEST_F(Star_painter_test, TheGamesPopUpDiffersByOrderAndItsCommandsFindTheGame)
{
    league();
    struct Case {
        int order;
        int default_id;
        bool played_deletable;
    } cases[] = {
        {0, ID_TABLE_GAME_DETAIL, false},
        {1, ID_TABLE_GAME_DETAIL, false},
        {2, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        Cld_painter_star_round& p = open(c.order);
        Grid_host& h = *host_;
        HWND body = h.pane(Pane::right_down);
        int lh = h.line_height();
        int a = row_of(p, "A");
        // A's first game (A-B, played) is the first mark of the first column.
        POINT first{1, a * lh + 1};
        ASSERT_EQ(stored(0), p.game_at(h.canvas(Pane::right_down), first.x, first.y));
        grid_hosts::Menu_seen seen = grid_hosts::right_click(body, first.x, first.y);
        EXPECT_EQ((std::vector<UINT>{ID_TABLE_GAME_DETAIL, ID_TABLE_DELETE_GAME}), seen.ids);
        EXPECT_EQ(c.default_id, seen.default_id);
        EXPECT_EQ(c.played_deletable, seen.greyed.empty());
        // The gap after a column holds no game, and gives no menu.
        int gap = 2 * h.unit() + 1;
        EXPECT_EQ(nullptr, p.game_at(h.canvas(Pane::right_down), gap, first.y));
        EXPECT_FALSE(grid_hosts::right_click(body, gap, first.y).opened);

        grid_hosts::choose(body, first.x, first.y, ID_TABLE_GAME_DETAIL);
        w32test::double_click(body, first.x, first.y);
        w32test::pump();
        EXPECT_EQ((std::vector<Game*>{stored(0), stored(0)}), h.details);
        grid_hosts::choose(h.pane(Pane::left_down), 5 * h.unit() + 3, a * lh + 1, ID_TABLE_TEAM_RECORD);
        EXPECT_EQ(std::vector<Team*>{team("A")}, h.team_records);
        // 削除 on the played game: only the order considering date deletes it.
        grid_hosts::choose(body, first.x, first.y, ID_TABLE_DELETE_GAME);
        EXPECT_EQ(c.played_deletable ? 8 : 9, doc().get_game_count());
        EXPECT_EQ(c.played_deletable ? 1 : 0, h.task_runs);
        host_.reset();
        doc().reset();
        league();
    }
}
