// Every kind of table window but the forecasts, after following an edit of
// the document, shows what the same table opened afresh after the edit
// shows: nothing that a table keeps between edits (its canvases, the band
// of a schedule, the bars of its lists) is left as it was before.
#include <functional>
#include <vector>

#include "support/frame_host.h"
#include "tests/views/frame_fixture.h"
#include "tests/views/views_fixture.h"
#include "views/grid/view_star.h"
#include "views/grid/view_versus.h"
#include "views/record/view_team.h"
#include "views/record/view_vs_team.h"
#include "views/schedule_rank/view_rank.h"
#include "views/schedule_rank/view_schedule.h"
#include "views/transition/view_transition.h"

namespace {

// What a window shows: the pixels of its client area as drawn.
std::vector<COLORREF> picture(HWND h)
{
    RECT r;
    GetClientRect(h, &r);
    std::vector<COLORREF> out;
    for (int y = 0; y < r.bottom; ++y) {
        for (int x = 0; x < r.right; ++x) {
            out.push_back(w32test::pixel(h, x, y));
        }
    }
    return out;
}

class Table_follow_test : public With_frame<Views_test> {
protected:
    View* open(Bcl_cld_creator& creator, int x)
    {
        View* v = create_view(*frame_, creator);
        if (!v) {
            return nullptr;
        }
        SendMessageA(frame_->get_client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(v->get_hwnd()), 0);
        MoveWindow(v->get_hwnd(), x, 0, 420, 520, TRUE);
        w32test::pump();
        return v;
    }
    // The first game of the season, won 2-0 at home, becomes a heavy away
    // win, or back: the standings, the marks and the chart all change.
    static void edit(bool away_win)
    {
        Game* g = doc().get_game(0);
        Game edited = *g;
        edited.set_result(away_win ? 0 : 2, away_win ? 5 : 0, RESULT_NORMAL);
        doc().set_result(g, edited);
        doc().notify(true);
        w32test::pump();
    }
};

TEST_F(Table_follow_test, ATableThatFollowedAnEditShowsWhatItShowsOpenedAfterIt)
{
    two_group_league();
    Group* g1 = doc().get_group(0);
    Team* a = doc().get_team_by_name("A");
    Team* b = doc().get_team_by_name("B");
    Disp_stage all;
    // Each case opens its table at a place across the frame.
    auto opener = [this](auto make) {
        return [this, make](int x) {
            auto creator = make();
            return open(creator, x);
        };
    };
    struct Case {
        const char* name;
        std::function<View*(int)> open;
        // The part compared: the whole window, or the transition chart
        // without its list of teams (whose selection a refill drops).
        bool chart_only = false;
    } cases[] = {
        {"schedule by round", opener([&] { return Create_view_schedule(g1, all, 0); })},
        {"schedule by date", opener([&] { return Create_view_schedule(nullptr, all, 1); })},
        {"standings", opener([&] { return Create_view_rank(g1, all, nullptr); })},
        {"versus", opener([&] { return Create_view_versus(g1, all); })},
        {"star", opener([&] { return Create_view_star(g1, all, 0); })},
        {"team record", opener([&] { return Create_view_team(a, all); })},
        {"head-to-head record", opener([&] { return Create_view_vs_team(a, b, all); })},
        {"transition chart", opener([&] {
             return Create_view_transition(g1, all, Transition_horz_axis::by_round, Transition_vert_axis::rank);
         }),
            true},
    };
    bool away_win = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View* followed = c.open(0);
        ASSERT_NE(nullptr, followed);
        auto part = [&](View* v) {
            auto* chart = dynamic_cast<View_transition*>(v);
            return c.chart_only && chart ? chart->get_chart().get_hwnd() : v->get_hwnd();
        };
        std::vector<COLORREF> before = picture(part(followed));
        edit(away_win);
        away_win = !away_win;
        View* fresh = c.open(440);
        ASSERT_NE(nullptr, fresh);
        std::vector<COLORREF> shown = picture(part(followed));
        EXPECT_TRUE(shown != before) << "the edit shows";
        EXPECT_TRUE(shown == picture(part(fresh))) << "as it shows afresh";
        DestroyWindow(followed->get_hwnd());
        DestroyWindow(fresh->get_hwnd());
        w32test::pump();
    }
}

}  // namespace
