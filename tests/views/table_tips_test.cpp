// The tables' tips in an MDI frame on the null backend: a tip shows only
// while its table is the active one and the pointer is on its cell. It goes
// when a dialog opens over it or another table is activated, it comes back
// after the print and output dialogs of the standings, the versus grid and
// the star table (and the display shows it, above the main window that came
// up after them), and in the star table's body it follows the pointer from
// game to game.
#include <functional>
#include <string>

#include "model/disp_text.h"
#include "model/sort_mgr.h"
#include "resources/resource.h"
#include "tests/views/frame_fixture.h"
#include "tests/views/views_fixture.h"
#include "views/grid/cld_painter_star.h"
#include "views/grid/view_star.h"
#include "views/schedule_rank/view_schedule.h"
#include "views/transition/view_transition.h"

namespace {

const char long_name[] = "VeryLongClubNameOfTheNorth";

class Table_tips_test : public With_frame<Views_test> {
protected:
    // Four teams over six rounds, the first two played; the first team's
    // name is longer than its column.
    void league()
    {
        Conf conf = points_conf();
        conf.insert_sort(0, Sort_mgr::get_instance().get_sort(0));
        make_groups({{long_name, "B", "C", "D"}}, conf);
        std::string l = long_name;
        set_games({
            at(l + "-B", 1, "2024-04-06", "18:00", 9, RESULT_NORMAL, 2, 0),
            at("C-D", 1, "2024-04-06", "18:00", 9, RESULT_DRAW, 1, 1),
            at("C-" + l, 2, "2024-04-13", "18:00", 9, RESULT_NORMAL, 0, 1),
            at("B-D", 2, "2024-04-13", "18:00", 9, RESULT_NORMAL, 3, 2),
            at(l + "-D", 3, "2024-04-20", "18:00"),
            at("B-C", 3, "2024-04-20", "18:00"),
            at("B-" + l, 4, "2024-04-27", "18:00"),
            at("D-C", 4, "2024-04-27", "18:00"),
            at(l + "-C", 5, "2024-05-04", "18:00"),
            at("D-B", 5, "2024-05-04", "18:00"),
            at("D-" + l, 6, "2024-05-11", "18:00"),
            at("C-B", 6, "2024-05-11", "18:00"),
        });
    }

    View_team_table* open(int id)
    {
        command(id);
        return dynamic_cast<View_team_table*>(active());
    }

    // Moves the pointer onto the long name in the row headings; their tip.
    static HWND hover_long_name(View_team_table& table)
    {
        View_cld& rows = table.get_panes().get_pane(Pane::left_down);
        const Ranking& ranking = table.get_table_painter().get_ranking();
        int row = 0;
        while (row < ranking.get_team_count() && ranking.get_team(row)->get_name() != long_name) {
            ++row;
        }
        int h = rows.get_line_height();
        w32test::mouse_move(rows.get_hwnd(), table.get_panes().get_fixed_width(0) + 10, row * h + h / 2);
        w32test::pump();
        return rows.get_tooltip().get_hwnd();
    }
    // Below the last row, where no tip shows.
    static void leave_names(View_team_table& table)
    {
        View_cld& rows = table.get_panes().get_pane(Pane::left_down);
        w32test::mouse_move(rows.get_hwnd(), 10, rows.get_client_height() - 2);
        w32test::pump();
    }
    // Shown, and what the display shows at the tip's place.
    static bool seen(HWND tip)
    {
        RECT r;
        GetWindowRect(tip, &r);
        return IsWindowVisible(tip) && w32test::shown_at((r.left + r.right) / 2, (r.top + r.bottom) / 2) == tip;
    }
    // The command's dialog, cancelled; what it was.
    std::string cancel(int id)
    {
        std::string seen_dialog;
        w32test::set_modal_script([&](HWND d) {
            seen_dialog = w32test::is_file_chooser(d) ? "chooser" : w32test::text_of(d);
            w32test::press_button(d, IDCANCEL);
        });
        frame_->command(id);
        w32test::set_modal_script(nullptr);
        w32test::pump();
        return seen_dialog;
    }
};

TEST_F(Table_tips_test, TipsShowAgainAfterThePrintAndOutputDialogsWereCancelled)
{
    league();
    const struct {
        const char* name;
        int id;
    } tables[] = {{"standings", ID_VIEW_RANK}, {"versus", ID_VIEW_VERSUS}, {"star", ID_VIEW_STAR}};
    const struct {
        int id;
        const char* dialog;
    } commands[] = {{ID_FILE_PRINT, "印刷"}, {ID_FILE_OUTPUT, "chooser"}, {ID_FILE_PRINT, "印刷"}};
    for (const auto& t : tables) {
        View_team_table* table = open(t.id);
        ASSERT_NE(nullptr, table) << t.name;
        HWND tip = hover_long_name(*table);
        EXPECT_TRUE(seen(tip)) << t.name << ": the cut name's tip";
        for (const auto& c : commands) {
            SCOPED_TRACE(std::string(t.name) + " after " + c.dialog);
            EXPECT_EQ(c.dialog, cancel(c.id));
            EXPECT_EQ(table, active());
            leave_names(*table);
            EXPECT_FALSE(IsWindowVisible(tip));
            hover_long_name(*table);
            EXPECT_TRUE(seen(tip));
        }
    }
}

TEST_F(Table_tips_test, ATipGoesWhenADialogOpensOverIt)
{
    league();
    View_team_table* versus = open(ID_VIEW_VERSUS);
    ASSERT_NE(nullptr, versus);
    HWND tip = hover_long_name(*versus);
    ASSERT_TRUE(IsWindowVisible(tip));
    // The pointer, on the cell still, is over a window that takes no mouse;
    // the table stays the active one.
    bool under_dialog = true;
    w32test::set_modal_script([&](HWND d) {
        w32test::pump();
        under_dialog = IsWindowVisible(tip);
        w32test::press_button(d, IDCANCEL);
    });
    frame_->command(ID_FILE_PRINT);
    w32test::set_modal_script(nullptr);
    w32test::pump();
    EXPECT_FALSE(under_dialog);
    EXPECT_EQ(versus, active());
    EXPECT_TRUE(versus->get_panes().is_active());
}

TEST_F(Table_tips_test, ATipGoesWhenAnotherTableIsActivatedThroughTheWindowMenu)
{
    league();
    View* other = open(ID_VIEW_VERSUS);
    // A cut name in the row headings (a tracking tip), a cut name in the
    // schedule (tracking), a point of the transition chart (a tip that the
    // control shows itself once the pointer rests).
    auto schedule_tip = [](View* v) {
        View_schedule_cld& pane = dynamic_cast<View_schedule*>(v)->get_pane();
        int h = pane.get_line_height();
        int x = dynamic_cast<View_schedule*>(v)->get_columns().get_left(Schedule_columns::home_team) + 5;
        w32test::mouse_move(pane.get_hwnd(), x, 2 * h + h / 2);  // below the round's and the date's headings
        w32test::pump();
        return pane.get_tooltip().get_hwnd();
    };
    auto chart_tip = [](View* v) {
        View_transition_cld& chart = dynamic_cast<View_transition*>(v)->get_chart();
        View_cld& keys = chart.get_panes().get_pane(Pane::right_up);
        const Transition_horz_axis& axis = dynamic_cast<View_transition*>(v)->get_horz_axis();
        int x = (keys.get_line_height() + 1) / 2;  // the first round's points
        int y = 0;
        while (y < keys.get_client_height()
            && axis.get_tooltip_text(keys.get_canvas(), x, y + chart.get_vert_pos(), chart.get_chart_height()).length()
                == 0) {
            ++y;
        }
        w32test::mouse_move(keys.get_hwnd(), x, y);
        w32test::pump_for(1000);
        return keys.get_tooltip().get_hwnd();
    };
    const struct {
        const char* name;
        int id;
        std::function<HWND(View*)> hover;
    } cases[] = {
        {"standings", ID_VIEW_RANK, [](View* v) { return hover_long_name(dynamic_cast<View_team_table&>(*v)); }},
        {"schedule", ID_VIEW_SCHEDULE, schedule_tip},
        {"transition chart", ID_VIEW_TRANSITION, chart_tip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        command(c.id);
        View* table = active();
        ASSERT_TRUE(table && table != other);
        HWND tip = c.hover(table);
        ASSERT_TRUE(IsWindowVisible(tip));
        frame_->command(GetDlgCtrlID(other->get_hwnd()));
        w32test::pump();
        ASSERT_EQ(other, active());
        EXPECT_FALSE(IsWindowVisible(tip)) << "the tip of a table no longer active";
    }
}

TEST_F(Table_tips_test, TheStarTablesTipFollowsThePointerStraightFromGameToGame)
{
    league();
    auto* star = dynamic_cast<View_star*>(open(ID_VIEW_STAR));
    ASSERT_NE(nullptr, star);
    auto& painter = dynamic_cast<Cld_painter_star_round&>(star->get_table_painter());
    View_cld& body = star->get_panes().get_pane(Pane::right_down);
    HWND tip = body.get_tooltip().get_hwnd();
    int y = body.get_line_height() / 2;
    // The first row's first game, and the first one 80 pixels or more to
    // its right, each at its middle.
    auto game_at = [&](int x) { return painter.game_at(body.get_canvas(), x, y); };
    int from = 0;
    while (from < body.get_client_width() && !game_at(from)) {
        ++from;
    }
    int to = from + 80;
    while (to < body.get_client_width() && (!game_at(to) || game_at(to) == game_at(to - 1))) {
        ++to;
    }
    const Game* first = game_at(from);
    const Game* second = game_at(to);
    ASSERT_TRUE(first && second && first != second);
    int half = (body.get_line_height() + 1) / 2;
    from += half;
    to += half;
    auto tip_text = [&] {
        char text[512] = "";
        TTTOOLINFOA ti{};
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = body.get_hwnd();
        ti.uId = reinterpret_cast<UINT_PTR>(body.get_hwnd());
        ti.lpszText = text;
        SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
        return std::string(text);
    };
    auto at_pointer = [&](int x) {
        POINT p{x, y};
        ClientToScreen(body.get_hwnd(), &p);
        RECT r;
        GetWindowRect(tip, &r);
        return r.left == p.x && r.top > p.y;
    };

    w32test::mouse_move(body.get_hwnd(), from, y);
    w32test::pump_for(1000);
    ASSERT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(get_game_text(first, doc().get_group(0), Disp_stage()).c_str(), tip_text());
    EXPECT_TRUE(at_pointer(from));
    // Straight across, as the mouse reports it, without a pause.
    for (int x = from + 4; x < to; x += 4) {
        w32test::mouse_move(body.get_hwnd(), x, y);
        w32test::pump();
    }
    w32test::mouse_move(body.get_hwnd(), to, y);
    w32test::pump_for(1000);
    EXPECT_TRUE(IsWindowVisible(tip)) << "the second game's tip";
    EXPECT_EQ(get_game_text(second, doc().get_group(0), Disp_stage()).c_str(), tip_text());
    EXPECT_TRUE(at_pointer(to)) << "by the pointer";
}

}  // namespace
