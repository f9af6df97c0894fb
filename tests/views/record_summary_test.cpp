// The summary pane of the record tables: the home, away and total figures
// of a team and of a head-to-head pair on real leagues against their
// published records, the points adjustments and the rank line, the pane's
// drawing and scrolling (keys, scroll bars, dragging), and that scrolling
// draws what was taken at the last change of the data instead of asking
// the document (or ranking the group) again.
#include <memory>
#include <string>
#include <vector>

#include "tests/standings/standings_fixture.h"
#include "tests/views/frame_fixture.h"

namespace {

// A row as "label|played|remaining|points|wins|losses|draws|percentage|
// for|against|difference", the figures as the pane draws them.
std::string row_text(const Record_row& row)
{
    std::string out = row.label.c_str();
    for (int k = 0; k < Record_summary::figure_count; ++k) {
        out += std::string("|") + row.figure(k).c_str();
    }
    return out;
}

std::vector<std::string> rows_of(const Record_summary& s)
{
    return {row_text(s.rows[0]), row_text(s.rows[1]), row_text(s.rows[2])};
}

class Record_summary_test : public With_frame<Standings_test> {
protected:
    // The pane's pixels in a band of rows, left to right, top to bottom.
    static std::vector<COLORREF> band(HWND pane, int top, int rows, int width = 300)
    {
        std::vector<COLORREF> out;
        for (int y = top; y < top + rows; ++y) {
            for (int x = 0; x < width; ++x) {
                out.push_back(w32test::pixel(pane, x, y));
            }
        }
        return out;
    }
    static int dark(const std::vector<COLORREF>& pixels)
    {
        int n = 0;
        for (COLORREF c : pixels) {
            n += GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
        }
        return n;
    }
};

}  // namespace

TEST_F(Record_summary_test, TheEnglishSeasonGivesThePublishedHomeAwayAndTotalRecords)
{
    const std::string stem = KORVALO_SHARED_DATA "/leagues/england-2022-23";
    if (!readable(stem + ".csv")) {
        GTEST_SKIP() << "the shared season file " << stem << ".csv is not on this machine";
    }
    load(stem + ".csv", {0, 3, 4});
    struct Case {
        const char* team;
        std::vector<std::string> rows;
        const char* rank_line;
    } cases[] = {
        // Manchester City: 17-1-1 at home (60-17), 11-4-4 away (34-16).
        {"Manchester City FC",
            {"ホーム|  19|   0|  52|  17|   1|   1| .944|  60|  17|  43",
                "アウェイ|  19|   0|  37|  11|   4|   4| .733|  34|  16|  18",
                "合計|  38|   0|  89|  28|   5|   5| .848|  94|  33|  61"},
            "順位 1位 最終順位 1位"},
        // Arsenal: 14-3-2 at home (53-25), 12-3-4 away (35-18).
        {"Arsenal FC",
            {"ホーム|  19|   0|  45|  14|   2|   3| .875|  53|  25|  28",
                "アウェイ|  19|   0|  39|  12|   4|   3| .750|  35|  18|  17",
                "合計|  38|   0|  84|  26|   6|   6| .812|  88|  43|  45"},
            "順位 2位 最終順位 2位"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        View_team* v = team_view(team(c.team));
        ASSERT_NE(nullptr, v);
        ASSERT_EQ(38, v->get_list().get_item_count());
        const Record_summary& s = v->get_summary_pane().get_summary();
        EXPECT_EQ(c.rows, rows_of(s));
        EXPECT_EQ(c.rank_line, std::string(s.rank_line().c_str()));
        EXPECT_TRUE(s.adjustments.empty());
    }

    // The pair: City won 3-1 at Arsenal (15 February) and 4-1 at home
    // (26 April).
    View_vs_team* pair = vs_view(team("Manchester City FC"), team("Arsenal FC"));
    ASSERT_NE(nullptr, pair);
    EXPECT_EQ((std::vector<std::string>{"ホーム|   1|   0|   3|   1|   0|   0|1.000|   4|   1|   3",
                  "アウェイ|   1|   0|   3|   1|   0|   0|1.000|   3|   1|   2",
                  "合計|   2|   0|   6|   2|   0|   0|1.000|   7|   2|   5"}),
        rows_of(pair->get_summary_pane().get_summary()));
    EXPECT_EQ(
        "Manchester City FCvsArsenal FC(総合)", std::string(pair->get_summary_pane().get_summary().title.c_str()));
    EXPECT_EQ(2, pair->get_list().get_item_count());
    EXPECT_FALSE(pair->get_summary_pane().get_summary().has_rank);
}

TEST_F(Record_summary_test, TheEuroGroupsHeadToHeadDecidesAndTheLeadersFinalRankIsSettled)
{
    load(KORVALO_FIXTURES "/leagues/euro-2016-group-e.csv", {0, 6, 9, 11, 3, 4});
    View_vs_team* pair = vs_view(team("Italy"), team("Belgium"));
    ASSERT_NE(nullptr, pair);
    // Italy beat Belgium 2-0 in Lyon; the group's other games do not count.
    std::vector<std::string> rows = rows_of(pair->get_summary_pane().get_summary());
    EXPECT_EQ("合計|   1|   0|   3|   1|   0|   0|1.000|   2|   0|   2", rows[2]);
    View_team* italy = team_view(team("Italy"));
    ASSERT_NE(nullptr, italy);
    EXPECT_EQ(
        "合計|   3|   0|   6|   2|   1|   0| .666|   3|   1|   2", rows_of(italy->get_summary_pane().get_summary())[2]);
    EXPECT_EQ("順位 1位 最終順位 1位", std::string(italy->get_summary_pane().get_summary().rank_line().c_str()));
}

TEST_F(Record_summary_test, AdjustmentsNotesAndRanksAsThePaneShowsThem)
{
    make_group({"A", "B", "C", "D", "E"}, {0});
    // A cancelled game and its replay in one leg: only the replay counts,
    // and the cancelled game not even under 残り.
    Game cancelled = game("A-B", RESULT_CANCEL);
    set_games({cancelled, played("A-B 2:0"), played("C-A 1:1"), game("A-D"), game("E-A"), played("B-C 3:0"),
        played("D-E 1:0")});
    doc().set_inc_dec_win_pts(team("A"), {{0, -3, "違反"}, {1, 2, "返還"}, {0, 0, "記録"}});

    View_team* a = team_view(team("A"));
    ASSERT_NE(nullptr, a);
    const Record_summary& s = a->get_summary_pane().get_summary();
    EXPECT_EQ((std::vector<std::string>{"ホーム|   1|   1|   3|   1|   0|   0|1.000|   2|   0|   2",
                  "アウェイ|   1|   1|   1|   0|   0|   1| .000|   1|   1|   0",
                  "合計|   2|   2|   3|   1|   0|   1|1.000|   3|   1|   2"}),
        rows_of(s))
        << "the total's points take the adjustments, home and away not";
    std::vector<std::string> lines;
    for (const Inc_dec_win_pt& p : s.adjustments) {
        lines.push_back(Record_summary::adjustment_text(p, true).c_str());
    }
    EXPECT_EQ((std::vector<std::string>{"-3  違反", "+2  返還", "+0  記録"}), lines);
    EXPECT_EQ(4, s.adjustment_line_count());
    // A shares the lead with B and D on 3 points; D, still to play A, can
    // pass it, the others only draw level: 1st to 2nd.
    EXPECT_EQ("順位 1位 最終順位 1-2位", std::string(s.rank_line().c_str()));

    // The first leg alone: the leg's adjustment, not the whole season's.
    View_team* leg = team_view(team("A"), Disp_stage(1, 0));
    ASSERT_NE(nullptr, leg);
    ASSERT_EQ(1u, leg->get_summary_pane().get_summary().adjustments.size());
    EXPECT_EQ(2, leg->get_summary_pane().get_summary().adjustments[0].win_pt);

    // The pane's content: (N + A + 7) lines down, 57 half units and the
    // label column across; a home word of 10 bytes widens the label.
    const int h = a->get_summary_pane().get_line_height();
    const int u = (h + 1) / 2;
    EXPECT_EQ(16, h);
    EXPECT_EQ((0 + 4 + 7) * h, a->get_summary_pane().get_content_height());
    EXPECT_EQ((57 + 10) * u, a->get_summary_pane().get_content_width());
    Conf conf = doc().get_conf();
    conf.set_home_name("ホームゲーム");
    conf.set_away_name("アウェイ");
    team("A")->set_note("一行目\n\n三行目\n");
    doc().set_conf(conf, [] {
        std::vector<Group_info> records;
        Group* g = doc().get_group(0);
        Group_info r;
        r.group = g;
        r.name = g->get_name();
        for (int t = 0; t < g->get_team_count(); ++t) {
            Team* x = g->get_team(t);
            r.teams.push_back({x, x->get_name(), static_cast<int32_t>(x->get_color()), x->get_note()});
        }
        records.push_back(r);
        return records;
    }());
    doc().notify(true);
    EXPECT_EQ((57 + 14) * u, a->get_summary_pane().get_content_width());
    EXPECT_EQ((3 + 4 + 7) * h, a->get_summary_pane().get_content_height()) << "an empty line inside the note counts";
    EXPECT_EQ((std::vector<std::string>{"一行目", "", "三行目"}), [&] {
        std::vector<std::string> out;
        for (const Bcl_str& line : a->get_summary_pane().get_summary().note_lines) {
            out.push_back(line.c_str());
        }
        return out;
    }());

    View_vs_team* ab = vs_view(team("A"), team("B"));
    ASSERT_NE(nullptr, ab);
    EXPECT_EQ(5 * h, ab->get_summary_pane().get_content_height());
}

TEST_F(Record_summary_test, ThePaneScrollsByKeysBarsAndDraggingWithoutAskingTheDocument)
{
    make_group({"A", "B", "C"}, {0});
    set_games({played("A-B 2:0"), played("C-A 1:1"), game("B-C")});
    team("A")->set_note("一\n二\n三\n四\n五\n六\n七\n八");
    doc().set_inc_dec_win_pts(team("A"), {{0, -1, "減点"}});
    View_team* a = team_view(team("A"));
    ASSERT_NE(nullptr, a);
    View_record_cld& pane = a->get_summary_pane();
    // A pane smaller than its content: 200 x 100 of a content of
    // (57 + 10) u across and (8 + 2 + 7) lines down.
    MoveWindow(a->get_hwnd(), 0, 0, 500, 500, TRUE);
    a->get_splitter().set_panes(&pane, &a->get_list(), 100);
    MoveWindow(a->get_splitter().get_hwnd(), 0, 0, 200, 400, TRUE);
    w32test::pump();
    ASSERT_LT(pane.get_client_width(), pane.get_content_width());
    ASSERT_LT(pane.get_client_height(), pane.get_content_height());
    HWND hwnd = pane.get_hwnd();
    EXPECT_GT(dark(band(hwnd, 0, 16, 150)), 0) << "the title is drawn";

    std::vector<COLORREF> before = band(hwnd, 20, 40, 150);
    SetFocus(hwnd);
    w32test::key(VK_DOWN);
    w32test::pump();
    EXPECT_EQ(10, pane.get_vert_pos());
    EXPECT_EQ(before, band(hwnd, 10, 40, 150)) << "the content moved up by the line step";
    w32test::key(VK_RIGHT);
    w32test::pump();
    EXPECT_EQ(10, pane.get_horz_pos());
    w32test::key(VK_LEFT);
    w32test::key(VK_LEFT);
    w32test::key(VK_UP);
    w32test::pump();
    EXPECT_EQ(0, pane.get_horz_pos()) << "never before the start";
    EXPECT_EQ(0, pane.get_vert_pos());
    w32test::key(VK_NEXT);
    w32test::pump();
    EXPECT_EQ(pane.get_client_height(), pane.get_vert_pos());
    for (int i = 0; i < 10; ++i) {
        w32test::key(VK_SPACE);
    }
    w32test::pump();
    EXPECT_EQ(pane.get_content_height() - pane.get_client_height(), pane.get_vert_pos()) << "nor after the end";
    w32test::key(VK_PRIOR);
    w32test::pump();
    EXPECT_EQ(pane.get_content_height() - 2 * pane.get_client_height(), pane.get_vert_pos());
    SendMessageA(hwnd, WM_VSCROLL, SB_TOP, 0);
    SendMessageA(hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessageA(hwnd, WM_HSCROLL, SB_PAGERIGHT, 0);
    EXPECT_EQ(pane.get_content_height() - 2 * pane.get_client_height() + 10, pane.get_vert_pos())
        << "a request the model does not know leaves the position";
    EXPECT_EQ(pane.get_client_width(), pane.get_horz_pos());

    // Dragging moves the content with the mouse, also outside the pane,
    // and a release there ends it.
    SendMessageA(hwnd, WM_VSCROLL, SB_PAGEUP, 0);
    SendMessageA(hwnd, WM_VSCROLL, SB_PAGEUP, 0);
    SendMessageA(hwnd, WM_HSCROLL, SB_PAGELEFT, 0);
    ASSERT_EQ(0, pane.get_vert_pos());
    w32test::mouse_down(hwnd, 100, 60);
    w32test::mouse_move(hwnd, 70, 40);
    w32test::pump();
    EXPECT_EQ(30, pane.get_horz_pos());
    EXPECT_EQ(20, pane.get_vert_pos());
    EXPECT_EQ(&pane, a->get_focused_pane()) << "a press gives the pane the focus";
    w32test::mouse_move(hwnd, 300, -20);
    w32test::mouse_up(hwnd, 300, -20);
    w32test::pump();
    EXPECT_EQ(0, pane.get_horz_pos());
    EXPECT_EQ(80, pane.get_vert_pos());
    w32test::mouse_move(hwnd, 10, 10);
    w32test::pump();
    EXPECT_EQ(80, pane.get_vert_pos()) << "the drag has ended";

    // A result entered without telling anybody: scrolling draws what was
    // taken at the last change, and only the notification takes it anew.
    Game edited = *stored(2);
    edited.set_result(0, 5, RESULT_NORMAL);
    doc().set_result(stored(2), edited);
    doc().set_inc_dec_win_pts(team("A"), {});
    w32test::key(VK_DOWN);
    w32test::pump();
    // C can still pass A (3 points) by beating B: 1st or 2nd.
    EXPECT_EQ(1u, pane.get_summary().adjustments.size());
    EXPECT_EQ("順位 1位 最終順位 1-2位", std::string(pane.get_summary().rank_line().c_str()));
    // Now C has drawn level (4 points each), and nothing is left to play.
    doc().notify(true);
    EXPECT_TRUE(pane.get_summary().adjustments.empty());
    EXPECT_EQ("順位 1位 最終順位 1位", std::string(pane.get_summary().rank_line().c_str()));
}
