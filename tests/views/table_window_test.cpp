// The schedule and standings table windows in an MDI frame on the null
// backend: opening them through the 表示 commands and their option
// dialogs, the lookup that focuses an open table, the state new tables
// open in, a table whose window cannot be made, how each table follows
// the document (recompute, redraw, retitle, close itself), its pop-up
// menus and double clicks, the header columns of the standings, and the
// schedule's selected game drawn bold after any scrolling.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/sort_mgr.h"
#include "resources/resource.h"
#include "standings/task.h"
#include "support/frame_host.h"
#include "tests/views/frame_fixture.h"
#include "tests/views/help_pages.h"
#include "tests/views/views_fixture.h"
#include "views/schedule_rank/view_rank.h"
#include "views/schedule_rank/view_schedule.h"
#include "views/transition/view_transition.h"

namespace {

using table_hosts::Frame_host;

// Records each notification's flag.
struct Notices final : Observer {
    std::vector<bool> seen;
    void update(bool changed) override { seen.push_back(changed); }
};

class Table_window_test : public With_frame<Views_test> {
protected:
    void league() { two_group_league(); }

    View_schedule* schedule(const Group* group, const Disp_stage& stage = Disp_stage(), int order = 0)
    {
        Create_view_schedule c(group, stage, order);
        auto* v = dynamic_cast<View_schedule*>(create_view(*frame_, c));
        w32test::pump();
        return v;
    }
    View_rank* rank(Group* group, const Disp_stage& stage = Disp_stage(), const Sort* rule = nullptr)
    {
        Create_view_rank c(group, stage, rule);
        auto* v = dynamic_cast<View_rank*>(create_view(*frame_, c));
        w32test::pump();
        return v;
    }
    static bool observes(const View* v) { return v->is_observing(); }

    // Rounds of ten games among twenty teams, none played: a round takes
    // twelve lines, so that a page of a maximized table shows about three
    // rounds.
    static void rounds_of_ten(int rounds)
    {
        std::vector<std::string> names;
        for (char c = 'A'; c < 'A' + 20; ++c) {
            names.push_back(std::string("T") + c);
        }
        make_groups({names});
        std::vector<Game> games;
        for (int r = 1; r <= rounds; ++r) {
            std::string date = "2024-04-" + std::string(r < 10 ? "0" : "") + std::to_string(r);
            for (int k = 0; k < 10; ++k) {
                games.push_back(at(names[2 * k] + "-" + names[2 * k + 1], r, date, "18:00"));
            }
        }
        doc().set_games(games);
    }
};

TEST_F(Table_window_test, TheLookupFindsATableOnlyByItsOwnKindAndParameters)
{
    league();
    Group* g1 = doc().get_group(0);
    Group* g2 = doc().get_group(1);
    const Sort* points = Sort_mgr::get_instance().get_sort(0);
    View* by_round = schedule(g1);
    View* by_date = schedule(g1, Disp_stage(), 1);
    View* all = schedule(nullptr);
    View* first_leg = schedule(g1, Disp_stage(1, 0));
    View* standings = rank(g1);
    View* by_points = rank(g1, Disp_stage(), points);
    ASSERT_EQ(6, table_count());

    struct Case {
        const char* name;
        int kind;
        Group* group;
        Disp_stage stage;
        int order;
        const Sort* rule;
        View* expected;
    };
    const Case cases[] = {
        {"schedule by round", View_kind::schedule, g1, Disp_stage(), 0, nullptr, by_round},
        {"schedule by date", View_kind::schedule, g1, Disp_stage(), 1, nullptr, by_date},
        {"schedule of all groups", View_kind::schedule, nullptr, Disp_stage(), 0, nullptr, all},
        {"schedule of the first leg", View_kind::schedule, g1, Disp_stage(1, 0), 0, nullptr, first_leg},
        {"schedule of the second leg", View_kind::schedule, g1, Disp_stage(1, 1), 0, nullptr, nullptr},
        {"schedule of another group", View_kind::schedule, g2, Disp_stage(), 0, nullptr, nullptr},
        {"standings", View_kind::rank, g1, Disp_stage(), 0, nullptr, standings},
        {"standings by one rule", View_kind::rank, g1, Disp_stage(), 0, points, by_points},
        {"standings by another rule", View_kind::rank, g1, Disp_stage(), 0, Sort_mgr::get_instance().get_sort(3),
            nullptr},
        {"standings of a leg", View_kind::rank, g1, Disp_stage(1, 0), 0, nullptr, nullptr},
        {"standings of another group", View_kind::rank, g2, Disp_stage(), 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View_choices v;
        v.set_kind(c.kind);
        v.set_group(c.group);
        v.set_stage(c.stage);
        v.set_order(c.order);
        v.set_sort(c.rule);
        EXPECT_EQ(c.expected, find_open_view(*frame_, v));
    }
    // Every other kind, asked with the same group and stage, finds nothing.
    for (int kind = 0; kind < View_kind::count; ++kind) {
        if (kind == View_kind::schedule || kind == View_kind::rank) {
            continue;
        }
        SCOPED_TRACE(kind);
        View_choices v;
        v.set_kind(kind);
        v.set_group(g1);
        v.set_stage(Disp_stage());
        EXPECT_EQ(nullptr, find_open_view(*frame_, v));
        for (View* view : get_views(*frame_)) {
            EXPECT_FALSE(v.matches(*view));
        }
    }

    // Found means focused: the table becomes the active one.
    View_choices v;
    v.set_kind(View_kind::schedule);
    v.set_group(g1);
    v.set_stage(Disp_stage());
    v.set_order(0);
    ASSERT_NE(by_round, active());
    EXPECT_TRUE(focus_open_view(*frame_, v));
    w32test::pump();
    EXPECT_EQ(by_round, active());
}

TEST_F(Table_window_test, TheCommandsAskTheOptionsAndFocusATableThatShowsThemAlready)
{
    league();
    command(ID_VIEW_RANK);
    ASSERT_EQ(1, table_count());
    View* first = active();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("順位表－G1(総合)", title(first));
    EXPECT_TRUE(IsZoomed(first->get_hwnd())) << "the first table opens maximized";
    EXPECT_TRUE(observes(first));

    command(ID_VIEW_SCHEDULE, [](HWND d) { w32test::choose_entry(d, IDC_GROUP_STAGE_ORDER_ORDER, 1); });
    ASSERT_EQ(2, table_count());
    View* by_date = active();
    EXPECT_EQ("日程表－全グループ(総合・日付順)", title(by_date)) << "all groups come first";

    // The same choice again focuses the open table and opens nothing.
    command(ID_VIEW_RANK);
    EXPECT_EQ(2, table_count());
    EXPECT_EQ(first, active());
    // Another rule is another table; Cancel opens nothing.
    command(ID_VIEW_RANK, [](HWND d) { w32test::choose_entry(d, IDC_RANK_SORT, 1); });
    EXPECT_EQ(3, table_count());
    command(ID_VIEW_SCHEDULE, nullptr, false);
    EXPECT_EQ(3, table_count());

    // Restored, the active table makes the next one open restored.
    SendMessageA(frame_->get_client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(active()->get_hwnd()), 0);
    w32test::pump();
    command(ID_VIEW_SCHEDULE);
    ASSERT_EQ(4, table_count());
    EXPECT_FALSE(IsZoomed(active()->get_hwnd()));
    EXPECT_EQ("日程表－全グループ(総合・節順)", title(active()));
    // Each activation told the frame which table is active.
    ASSERT_FALSE(frame_->menus.empty());
    EXPECT_EQ(active(), frame_->menus.back());
}

TEST_F(Table_window_test, ATableWhoseWindowCannotBeMadeIsForgotten)
{
    league();
    // A frame without a window has no MDI client to make children in.
    Frame_host closed;
    std::vector<w32test::Message_box_seen> boxes;
    w32test::set_modal_script(w32test::answer_message_boxes(IDOK, &boxes));
    Create_view_rank c(doc().get_group(0), Disp_stage(), nullptr);
    EXPECT_EQ(nullptr, create_view(closed, c));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("ウィンドウを作れませんでした!", boxes[0].text);
    EXPECT_TRUE(closed.get_children().empty());
    View_choices v;
    v.set_kind(View_kind::rank);
    v.set_group(doc().get_group(0));
    v.set_stage(Disp_stage());
    EXPECT_EQ(nullptr, find_open_view(closed, v));
    // The document notifies nobody left behind.
    doc().notify(true);
}

TEST_F(Table_window_test, TablesFollowTheDocumentAndCloseThemselvesAfterTheNotification)
{
    league();
    Group* g1 = doc().get_group(0);
    View_schedule* s = schedule(g1);
    View_rank* r = rank(g1);
    View_schedule* leg2 = schedule(g1, Disp_stage(1, 1));

    // A result recomputes the standings: B, a point behind A, beats A.
    ASSERT_EQ(team("A"), r->get_painter().get_ranking().get_team(0));
    for (int i : {6, 7}) {
        Game edited = *stored(i);
        edited.set_result(5, 0, RESULT_NORMAL);
        doc().set_result(stored(i), edited);
    }
    doc().notify(true);
    w32test::pump();
    EXPECT_EQ(team("B"), r->get_painter().get_ranking().get_team(0));

    // A change of the display mode re-lays the schedule out (the zone column)
    // and leaves the standings alone.
    int before = s->get_columns().get_total_width();
    doc().set_time_mode(1);
    doc().notify(false);
    w32test::pump();
    EXPECT_TRUE(s->get_columns().has_zone());
    EXPECT_GT(s->get_columns().get_total_width(), before);

    // A renamed group retitles every table of it.
    std::vector<Group_info> records;
    for (int i = 0; i < doc().get_group_count(); ++i) {
        Group* g = doc().get_group(i);
        Group_info record{g, true, i == 0 ? Bcl_str("J1") : g->get_name(), {}};
        for (int t = 0; t < g->get_team_count(); ++t) {
            record.teams.push_back(Team_info{g->get_team(t), g->get_team(t)->get_name(), 0, ""});
        }
        records.push_back(record);
    }
    Conf conf = doc().get_conf();
    doc().set_conf(conf, records);
    doc().notify(true);
    w32test::pump();
    EXPECT_EQ("日程表－J1(総合・節順)", title(s));
    EXPECT_EQ("順位表－J1(総合)", title(r));

    // Deleting the second half of the season empties the second-leg table:
    // it is still there when the notification returns, and gone after.
    while (g1->get_stage_count() > 0 && doc().get_game_count() > 8) {
        doc().delete_game(stored(6));
    }
    doc().notify(true);
    EXPECT_TRUE(is_open(leg2));
    w32test::pump();
    EXPECT_FALSE(is_open(leg2));
    EXPECT_EQ(2, table_count());

    // Every game of the group gone: both close, leaving the observers.
    Notices notices;
    doc().add_observer(&notices);
    while (doc().get_game_count() > 2) {
        doc().delete_game(stored(0));
    }
    doc().notify(true);
    w32test::pump();
    EXPECT_EQ(0, table_count());
    doc().notify(true);
    EXPECT_EQ(2u, notices.seen.size());
    doc().remove_observer(&notices);
}

TEST_F(Table_window_test, TheScheduleMenusAndDoubleClicksReachTheDetailDialogAndTheRecords)
{
    league();
    Group* g1 = doc().get_group(0);
    View_schedule* s = schedule(g1);
    View_schedule_cld& pane = s->get_pane();
    HWND p = pane.get_hwnd();
    int h = pane.get_line_height();
    const Schedule_columns& c = s->get_columns();
    int score_x = c.get_left(Schedule_columns::score) + 5;
    int team_x = c.get_left(Schedule_columns::home_team) + 5;
    // From the top: round 1 heading, date heading, A-B.
    pane.scroll_vert(SB_TOP);
    SendMessageA(p, WM_VSCROLL, SB_THUMBTRACK, 0);
    while (pane.get_vert_pos() > 0) {
        pane.scroll_vert(SB_PAGEUP);
    }
    int ab_y = 2 * h + 1;
    ASSERT_EQ(stored(0), pane.get_painter().get_game_at(score_x, ab_y, h));

    // A double click on a game: its detail dialog, then the forecasts.
    std::string caption;
    w32test::set_modal_script([&](HWND d) {
        caption = w32test::text_of(d);
        w32test::end_dialog(d, IDCANCEL);
    });
    w32test::double_click(p, score_x, ab_y);
    w32test::pump();
    EXPECT_EQ("試合詳細", caption);
    EXPECT_EQ(1, frame_->task_runs);

    // The pop-up's 試合詳細 does the same; チーム戦績 over a name asks the
    // frame for the team's record, as a double click on the name does.
    caption.clear();
    w32test::set_modal_script(w32test::in_turn({
        [](HWND menu) { w32test::choose_menu_item(menu, "試合詳細"); },
        [&](HWND d) {
            caption = w32test::text_of(d);
            w32test::end_dialog(d, IDCANCEL);
        },
    }));
    w32test::click(p, score_x, ab_y, VK_RBUTTON);
    w32test::pump();
    EXPECT_EQ("試合詳細", caption);
    EXPECT_EQ(2, frame_->task_runs);
    w32test::set_modal_script([](HWND menu) { w32test::choose_menu_item(menu, "チーム戦績"); });
    w32test::click(p, team_x, ab_y, VK_RBUTTON);
    w32test::pump();
    w32test::set_modal_script(nullptr);
    w32test::double_click(p, team_x, ab_y);
    w32test::pump();
    EXPECT_EQ((std::vector<Team*>{team("A"), team("A")}), frame_->team_views);
}

TEST_F(Table_window_test, ATableEmptiedUnderItsOwnDetailDialogClosesAfterTheDialog)
{
    make_groups({{"A", "B"}});
    set_games({at("A-B", 1, "2024-04-06", "18:00"), at("B-A", 2, "2024-04-13", "18:00")});
    // The second leg alone: B-A.
    View_schedule* s = schedule(doc().get_group(0), Disp_stage(1, 1));
    ASSERT_NE(nullptr, s);
    View_schedule_cld& pane = s->get_pane();
    int h = pane.get_line_height();
    int score_x = s->get_columns().get_left(Schedule_columns::score) + 5;
    ASSERT_EQ(stored(1), pane.get_painter().get_game_at(score_x, pane.get_vert_pos() + 2 * h + 1, h));

    // While the detail of B-A is open, the first meeting is deleted: B-A
    // becomes the first leg and the table has nothing left to show.
    bool open_after = false;
    w32test::set_modal_script([&](HWND d) {
        doc().delete_game(stored(0));
        doc().notify(true);
        w32test::pump();
        open_after = is_open(s);

        w32test::end_dialog(d, IDCANCEL);
    });
    w32test::double_click(pane.get_hwnd(), score_x, 2 * h + 1);
    w32test::pump();
    w32test::set_modal_script(nullptr);
    EXPECT_TRUE(open_after) << "not closed under the dialog";
    w32test::pump();
    EXPECT_EQ(0, table_count());
    EXPECT_EQ(1, frame_->task_runs);
}

TEST_F(Table_window_test, DeletingAndMovingGamesFromTheScheduleNotifyAsTheyShould)
{
    make_groups({{"A", "B", "C", "D"}});
    set_games({at("A-B", 1, "2024-04-06", "18:00"), at("C-D", 1, "2024-04-06", "18:00")});
    // The schedule opened last is the active table, on top.
    View_rank* r = rank(doc().get_group(0));
    View_schedule* s = schedule(doc().get_group(0));
    Notices notices;
    doc().add_observer(&notices);
    View_schedule_cld& pane = s->get_pane();
    int h = pane.get_line_height();
    int score_x = s->get_columns().get_left(Schedule_columns::score) + 5;
    auto menu = [&](int line, const char* item) {
        w32test::set_modal_script([&](HWND m) { w32test::choose_menu_item(m, item); });
        w32test::click(pane.get_hwnd(), score_x, line * h + 1, VK_RBUTTON);
        w32test::pump();
        w32test::set_modal_script(nullptr);
    };

    menu(2, "１つ下へ移動");
    EXPECT_EQ((std::vector<bool>{false}), notices.seen);
    EXPECT_EQ(team("C"), stored(0)->get_home());
    EXPECT_EQ(0, frame_->task_runs);
    EXPECT_TRUE(doc().is_modified());

    menu(2, "削除");
    EXPECT_EQ((std::vector<bool>{false, true}), notices.seen);
    EXPECT_EQ(1, frame_->task_runs);
    EXPECT_EQ(2, table_count());
    // The last game deleted: both tables close once the message loop runs.
    menu(2, "削除");
    EXPECT_EQ(0, doc().get_game_count());
    EXPECT_EQ(0, table_count());
    (void)r;
    doc().remove_observer(&notices);
}

TEST_F(Table_window_test, TheStandingsColumnsGiveWayToANarrowWindowAndComeBack)
{
    league();
    View_rank* r = rank(doc().get_group(0));
    SendMessageA(frame_->get_client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(r->get_hwnd()), 0);
    Grid_panes& panes = r->get_panes();
    int u = (panes.get_line_height() + 1) / 2;
    int m = 12 * u;
    auto resize = [&](int client_width) {
        RECT rc{0, 0, client_width, 300};
        AdjustWindowRectEx(&rc, GetWindowLongA(r->get_hwnd(), GWL_STYLE), FALSE,
            static_cast<DWORD>(GetWindowLongA(r->get_hwnd(), GWL_EXSTYLE)));
        MoveWindow(r->get_hwnd(), 0, 0, rc.right - rc.left, rc.bottom - rc.top, TRUE);
        w32test::pump();
        return std::make_pair(panes.get_fixed_width(0), panes.get_fixed_width(1));
    };
    struct Case {
        const char* name;
        int width;
        int rank;
        int name_width;
    };
    const Case cases[] = {
        {"wide", 60 * u, 5 * u, 20 * u},
        {"the name column gives way", m + 5 * u + 4 * u, 5 * u, 4 * u},
        {"the rank column gives way", m + 3 * u, 3 * u, 0},
        {"narrower than the right-hand panes", m / 2, 0, 0},
        {"wide again", 60 * u, 5 * u, 20 * u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.width, (resize(c.width), r->get_client_width()));
        EXPECT_EQ(std::make_pair(c.rank, c.name_width), resize(c.width));
        EXPECT_GE(panes.get_pane(Pane::right_down).get_window_width(), 0);
    }
    EXPECT_EQ(5 * u, r->get_preferred_rank_width());
    EXPECT_EQ(20 * u, r->get_preferred_name_width());
}

TEST_F(Table_window_test, TheStandingsRowsOpenTheTeamRecordAndActivationReachesTheFrame)
{
    league();
    Group* g1 = doc().get_group(0);
    View_rank* r = rank(g1, Disp_stage(1, 0));
    View_cld& rows = r->get_panes().get_pane(Pane::left_down);
    int h = rows.get_line_height();
    const Team* second = r->get_painter().get_ranking().get_team(1);
    w32test::double_click(rows.get_hwnd(), r->get_panes().get_fixed_width(0) + 10, h + h / 2);
    w32test::pump();
    ASSERT_EQ(1u, frame_->team_views.size());
    EXPECT_EQ(second, frame_->team_views[0]);
    EXPECT_EQ(Disp_stage(1, 0), frame_->team_stages[0]);

    View* s = schedule(g1);
    EXPECT_EQ(s, frame_->menus.back());
    EXPECT_FALSE(r->get_panes().is_active());
    SendMessageA(frame_->get_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(r->get_hwnd()), 0);
    w32test::pump();
    EXPECT_EQ(r, frame_->menus.back());
    EXPECT_TRUE(r->get_panes().is_active());
}

}  // namespace

namespace {

TEST_F(Table_window_test, EachTableTellsItsRangeAndWritesItsTextFile)
{
    league();
    Group* g1 = doc().get_group(0);
    Print_info everything;
    everything.first_round = 1;
    everything.last_round = 99;
    everything.first_date = Bcl_date(2000, 1, 1);
    everything.last_date = Bcl_date(2099, 12, 31);
    everything.include_undecided = true;
    struct Case {
        const char* name;
        View* view;
        int scope;
        const char* title;
    };
    const Case cases[] = {
        {"schedule by round", schedule(g1), Output_scope::by_round, "日程表－G1(総合・節順)"},
        {"schedule by date", schedule(g1, Disp_stage(), 1), Output_scope::by_date, "日程表－G1(総合・日付順)"},
        {"standings", rank(g1), Output_scope::none, "順位表－G1(総合)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.view);
        EXPECT_EQ(c.scope, c.view->get_output_scope().get_kind());
        EXPECT_TRUE(c.view->is_text_output());
        EXPECT_TRUE(c.view->can_output());
        EXPECT_EQ(nullptr, c.view->create_task());
        std::string path = temp_path("table.txt");
        c.view->write_file(path.c_str(), everything);
        std::string text = read_file(path);
        std::remove(path.c_str());
        EXPECT_EQ(std::string(c.title) + "\r", text.substr(0, text.find('\n'))) << "text-mode lines";
    }
}

}  // namespace

namespace {

TEST_F(Table_window_test, TheOutputAndPrintCommandsActOnTheTable)
{
    league();
    Group* g1 = doc().get_group(0);
    struct Case {
        const char* name;
        View* view;
        const char* title;
    };
    const Case cases[] = {
        {"schedule", schedule(g1), "日程表－G1(総合・節順)"},
        {"standings", rank(g1), "順位表－G1(総合)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.view);
        w32test::set_printers({{"Laser", "lpt:", true, 300}});
        std::size_t jobs = w32test::print_jobs().size();
        w32test::set_modal_script([](HWND d) {
            EXPECT_EQ(w32test::text_of(d), "印刷");
            w32test::press_button(d, IDOK);
        });
        SendMessageA(c.view->get_hwnd(), WM_COMMAND, ID_FILE_PRINT, 0);
        ASSERT_EQ(jobs + 1, w32test::print_jobs().size());
        EXPECT_NE(nullptr, w32test::print_jobs().back().pages[0].find_text(c.title));

        std::string path = temp_path("command.txt");
        w32test::set_modal_script([&](HWND chooser) { w32test::choose_file(chooser, path); });
        SendMessageA(c.view->get_hwnd(), WM_COMMAND, ID_FILE_OUTPUT, 0);
        w32test::set_modal_script(nullptr);
        std::string text = read_file(path);
        std::remove(path.c_str());
        EXPECT_EQ(std::string(c.title) + "\r", text.substr(0, text.find('\n')));
    }
}

}  // namespace

namespace {

TEST_F(Table_window_test, ATableWhoseGroupIsDeletedBeforeItHasClosedLeavesTheGroupAlone)
{
    league();
    Group* g2 = doc().get_group(1);
    View* s = schedule(g2);
    View* r = rank(g2);
    ASSERT_TRUE(s && r);
    // G2's games go, and before the posted closes arrive, G2 itself.
    while (doc().get_game_count() > 12) {
        doc().delete_game(stored(12));
    }
    doc().notify(true);
    Group* g1 = doc().get_group(0);
    Group_info keep{g1, true, g1->get_name(), {}};
    for (int t = 0; t < g1->get_team_count(); ++t) {
        keep.teams.push_back(Team_info{g1->get_team(t), g1->get_team(t)->get_name(), 0, ""});
    }
    Conf conf = doc().get_conf();
    doc().set_conf(conf, {keep});
    ASSERT_EQ(1, doc().get_group_count());
    doc().notify(true);
    EXPECT_EQ(2, table_count());
    w32test::pump();
    EXPECT_EQ(0, table_count());
}

}  // namespace

namespace {

TEST_F(Table_window_test, DividersSetTheColumnsWithinWhatTheWindowLeaves)
{
    league();
    Group* g1 = doc().get_group(0);
    View_schedule* s = schedule(g1);
    Schedule_columns& c = s->get_columns();
    int item = c.get_item(Schedule_columns::home_team);
    int total = c.get_total_width();
    int before = c.get_width(Schedule_columns::home_team);
    header_notify(*s, View_schedule::header_id, HDN_ENDTRACKA, item, 80);
    EXPECT_EQ(80, c.get_width(Schedule_columns::home_team));
    EXPECT_EQ(total - before + 80, c.get_total_width());
    header_notify(*s, View_schedule::header_id, HDN_DIVIDERDBLCLICKA, item, 0);
    int fit = s->get_pane().get_painter().get_home_team_fit_width();
    EXPECT_GT(fit, 0);
    EXPECT_LT(fit, 80) << "one letter and a blank";
    EXPECT_EQ(fit, c.get_width(Schedule_columns::home_team));

    View_rank* r = rank(g1);
    Grid_panes& panes = r->get_panes();
    int width = r->get_client_width();
    int m = 12 * ((panes.get_line_height() + 1) / 2);
    // A rank column dragged past the window keeps the right-hand panes.
    header_notify(*r, View_rank::header_id, HDN_ENDTRACKA, 0, width + 50);
    EXPECT_EQ(width - m, panes.get_fixed_width(0));
    EXPECT_EQ(0, panes.get_fixed_width(1));
    EXPECT_EQ(width - m, r->get_preferred_rank_width());
    EXPECT_GT(r->get_preferred_name_width(), 0) << "kept for later";
    // A double click on the rank divider fits the rank text and gives the
    // name column its preferred width back.
    header_notify(*r, View_rank::header_id, HDN_DIVIDERDBLCLICKA, 0, 0);
    EXPECT_EQ(r->get_painter().get_rank_text_width(), panes.get_fixed_width(0));
    EXPECT_EQ(r->get_preferred_name_width(), panes.get_fixed_width(1));
}

}  // namespace

namespace {

// F1 goes to the focused pane, which keeps its keys to itself; the table
// still hears WM_HELP and opens its own page, whichever pane has the focus.
TEST_F(Table_window_test, F1InAnyPaneOpensTheTablesOwnHelpPage)
{
    league();
    Opened_help_pages opened;
    ASSERT_TRUE(Opened_help_pages::ready());
    Group* group = doc().get_group(0);
    View_schedule* by_round = schedule(group);
    View_rank* standings = rank(group);
    View_team* record = team_view(group->get_team(0));
    View_vs_team* pair = vs_view(group->get_team(0), group->get_team(1));
    Create_view_transition make_chart(
        group, Disp_stage(), Transition_horz_axis::by_round, Transition_vert_axis::points);
    auto* chart = dynamic_cast<View_transition*>(create_view(*frame_, make_chart));
    ASSERT_NE(chart, nullptr);
    struct Case {
        const char* name;
        View* table;
        HWND pane;
        const char* page;
    };
    const Case cases[] = {
        {"the schedule's lines", by_round, by_round->get_pane().get_hwnd(), "schedule.html"},
        {"the standings' body", standings, standings->get_panes().get_pane(Pane::right_down).get_hwnd(),
            "standings.html"},
        {"the standings' row headings", standings, standings->get_panes().get_pane(Pane::left_down).get_hwnd(),
            "standings.html"},
        {"a team's record, its list", record, record->get_list().get_hwnd(), "team.html"},
        {"a team's record, its summary", record, record->get_summary_pane().get_hwnd(), "team.html"},
        {"a pair's record, its list", pair, pair->get_list().get_hwnd(), "vs_team.html"},
        {"the transition chart, its list of teams", chart, chart->get_list().get_hwnd(), "transition.html"},
        {"the transition chart, its lines", chart, chart->get_chart().get_panes().get_pane(Pane::right_down).get_hwnd(),
            "transition.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.pages.clear();
        SendMessageA(frame_->get_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c.table->get_hwnd()), 0);
        SetFocus(c.pane);
        w32test::pump();
        ASSERT_EQ(GetFocus(), c.pane);
        w32test::key(VK_F1);
        w32test::pump();
        ASSERT_EQ(opened.pages.size(), 1u);
        std::string page = opened.pages[0];
        EXPECT_EQ(page, c.page);
    }
}

// The schedule opens at the round of its first open game; where the list
// is only a little longer than the window, that position is cut back to
// the last page, and still starts on a whole line: the first line shown
// ("第1節" here) is never cut in half.
TEST_F(Table_window_test, TheScheduleOpensOnWholeLinesWhereItsFirstOpenRoundIsOnTheLastPage)
{
    league();
    View_schedule* s = schedule(doc().get_group(0));
    const View_schedule_cld& pane = s->get_pane();
    int h = pane.get_line_height();
    int content = pane.get_painter().get_line_count() * h;
    ASSERT_GT(pane.get_painter().get_first_row(), 0) << "the first open round is not the first";
    RECT client;
    GetClientRect(pane.get_hwnd(), &client);
    SendMessageA(s->get_hwnd(), WM_CLOSE, 0, 0);
    w32test::pump();
    ASSERT_EQ(0, table_count());
    for (int longer : {5, h / 2, h + 3}) {
        SCOPED_TRACE(longer);
        // The frame sized so that the list is `longer` pixels taller than the pane.
        RECT f;
        GetWindowRect(frame_->get_hwnd(), &f);
        int grow = content - longer - client.bottom;
        MoveWindow(frame_->get_hwnd(), f.left, f.top, f.right - f.left, f.bottom - f.top + grow, TRUE);
        w32test::pump();
        s = schedule(doc().get_group(0));
        GetClientRect(s->get_pane().get_hwnd(), &client);
        ASSERT_EQ(content - longer, client.bottom);
        int pos = GetScrollPos(s->get_pane().get_hwnd(), SB_VERT);
        EXPECT_EQ(0, pos % h) << pos;
        EXPECT_EQ(longer / h * h, pos) << "as far down as whole lines go";
        SendMessageA(s->get_hwnd(), WM_CLOSE, 0, 0);
        w32test::pump();
    }
}

// The pixels of the pane's rows [y, y + height), all across.
std::vector<COLORREF> band_of(const View_schedule_cld& pane, int y, int height)
{
    std::vector<COLORREF> out;
    for (int row = y; row < y + height; ++row) {
        for (int x = 0; x < pane.get_client_width(); ++x) {
            out.push_back(w32test::pixel(pane.get_hwnd(), x, row));
        }
    }
    return out;
}

void page(int vk)
{
    w32test::key(vk);
    w32test::pump();
}

// A click on the scroll bar's arrow at the top or bottom of the pane.
void click_arrow(const View_schedule_cld& pane, bool down)
{
    POINT origin{0, 0};
    ClientToScreen(pane.get_hwnd(), &origin);
    int x = origin.x + pane.get_client_width() + GetSystemMetrics(SM_CXVSCROLL) / 2;
    int y = down ? origin.y + pane.get_client_height() - 4 : origin.y + 4;
    w32test::mouse_screen(WM_MOUSEMOVE, x, y);
    w32test::mouse_screen(WM_LBUTTONDOWN, x, y);
    w32test::mouse_screen(WM_LBUTTONUP, x, y);
    w32test::pump();
}

// A game selected, the table scrolled, another game selected, and back:
// only the game selected now is drawn bold.
TEST_F(Table_window_test, OnlyTheSelectedGameIsBoldAfterScrollingAwayAndBack)
{
    rounds_of_ten(8);
    struct Case {
        const char* name;
        std::function<void(const View_schedule_cld&)> down;
        std::function<void(const View_schedule_cld&)> up;
        int second;  // the game selected after scrolling down
    };
    auto arrows = [](bool down) {
        return [down](const View_schedule_cld& pane) {
            for (int i = 0; i < 8; ++i) {
                click_arrow(pane, down);
            }
        };
    };
    const Case cases[] = {
        {"by the page keys", [](const View_schedule_cld&) { page(VK_NEXT); },
            [](const View_schedule_cld&) { page(VK_PRIOR); }, 40},
        {"by the scroll bar's arrows", arrows(true), arrows(false), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View_schedule* s = schedule(doc().get_group(0));
        ASSERT_NE(nullptr, s);
        ASSERT_TRUE(s->is_maximized());
        const View_schedule_cld& pane = s->get_pane();
        const Cld_painter_schedule& painter = pane.get_painter();
        int h = pane.get_line_height();
        ASSERT_EQ(0, pane.get_vert_pos());
        auto line_top = [&](const Game* g) {
            for (int y = 0; y < painter.get_line_count() * h; y += h) {
                if (painter.get_game_at(0, y, h) == g) {
                    return y;
                }
            }
            return -1;
        };
        // A click on the game's line, which shows whole.
        auto select = [&](const Game* g) {
            int y = line_top(g) - pane.get_vert_pos();
            if (y < 0 || y + h > pane.get_client_height()) {
                return false;
            }
            w32test::click(pane.get_hwnd(), 100, y + h / 2);
            w32test::pump();
            return painter.is_selected(g);
        };
        int width = pane.get_client_width();
        int lines = pane.get_client_height() / h;
        std::vector<COLORREF> opened = band_of(pane, 0, lines * h);

        const Game* first = doc().get_game(0);
        const Game* second = doc().get_game(c.second);
        ASSERT_TRUE(select(first));
        ASSERT_NE(band_of(pane, 0, lines * h), opened) << "a selected game is drawn bold";
        c.down(pane);
        ASSERT_LE(line_top(first) + h, pane.get_vert_pos()) << "the first game scrolled away";
        ASSERT_TRUE(select(second));
        c.up(pane);
        ASSERT_EQ(0, pane.get_vert_pos());

        // Every line looks as when the table opened, but the selected game's.
        for (int i = 0; i < lines; ++i) {
            const Game* g = painter.get_game_at(0, i * h, h);
            bool bold = g && painter.is_selected(g);
            std::vector<COLORREF> then(opened.begin() + i * h * width, opened.begin() + (i + 1) * h * width);
            EXPECT_EQ(bold, band_of(pane, i * h, h) != then) << "line " << i;
        }
        SendMessageA(s->get_hwnd(), WM_CLOSE, 0, 0);
        w32test::pump();
    }
}

}  // namespace
