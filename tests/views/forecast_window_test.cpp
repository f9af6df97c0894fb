// The three forecast tables as windows of the frame: opening them through
// the 表示 commands (the group and stage, the conditions, the run under the
// progress dialog, Cancel at each step), the lookup that focuses an open
// one, the stale and current cycle through the task manager, "更新" and
// "条件変更" (a table brought current leaves the task manager's list), a
// cancelled run, the tables that close themselves, a team deleted while a
// table is open, refused output while stale, and the header's columns.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/table/dlg_progress.h"
#include "dialogs/dlg_probability_condition.h"
#include "model/print_info.h"
#include "model/sort_mgr.h"
#include "resources/resource.h"
#include "tests/views/forecast_fixture.h"
#include "tests/views/help_pages.h"
#include "views/view_kinds.h"
#include "window/bcl_printer.h"

namespace {

class Forecast_window_test : public Forecast_views_test {
protected:
    // Runs a 表示 command; each modal dialog is noted by its caption and
    // handed to the next script.
    void command(int id, std::vector<std::function<void(HWND)>> scripts)
    {
        captions_.clear();
        std::size_t next = 0;
        w32test::set_modal_script([&](HWND d) {
            captions_.push_back(w32test::text_of(d));
            if (next < scripts.size()) {
                scripts[next++](d);
            }
        });
        frame_->command(id);
        w32test::set_modal_script(nullptr);
        w32test::pump();
    }
    static void ok(HWND d) { w32test::click_text(d, "ＯＫ"); }
    static void cancel(HWND d) { w32test::click_text(d, "キャンセル"); }
    // A progress dialog left to finish its work.
    static void let_run(HWND) {}

    // The settings as the settings dialog applies them, without the team
    // named `gone` (a team without games).
    static void delete_team(const char* gone)
    {
        std::vector<Group_info> records;
        for (int i = 0; i < doc().get_group_count(); ++i) {
            Group* g = doc().get_group(i);
            Group_info record{g, true, g->get_name(), {}};
            for (int t = 0; t < g->get_team_count(); ++t) {
                const Team* team = g->get_team(t);
                if (team->get_name() != gone) {
                    record.teams.push_back(
                        Team_info{g->get_team(t), team->get_name(), static_cast<int32_t>(team->get_color()), ""});
                }
            }
            records.push_back(record);
        }
        Conf conf = doc().get_conf();
        doc().set_conf(conf, records);
        doc().notify(true);
    }

    std::vector<std::string> captions_;
};

TEST_F(Forecast_window_test, TheCommandsRunTheForecastAndOpenTheTableOnlyWhenItCompleted)
{
    small_league();
    // クリンチナンバー: group and stage, then the run; the table opens with
    // the results, and the same choice again only focuses it.
    command(ID_VIEW_CLINCH, {ok, let_run});
    EXPECT_EQ((std::vector<std::string>{"選択", "クリンチナンバー"}), captions_);
    ASSERT_EQ(1, table_count());
    auto* clinch = dynamic_cast<View_clinch_number*>(active());
    ASSERT_NE(nullptr, clinch);
    EXPECT_EQ("クリンチナンバー－G1(総合)", title(clinch));
    EXPECT_TRUE(clinch->can_output());
    EXPECT_FALSE(update_button_shown(*clinch));
    EXPECT_NE(nullptr, clinch->get_painter().find_results(team("A")));
    command(ID_VIEW_CLINCH, {ok});
    EXPECT_EQ((std::vector<std::string>{"選択"}), captions_) << "no second run";
    EXPECT_EQ(1, table_count());

    // 確率 asks the conditions, which the table then shows.
    command(ID_VIEW_PROBABILITY,
        {ok,
            [](HWND d) {
                w32test::type_into(d, IDC_PROB_TRIALS, "");
                for (int i = 0; i < 6; ++i) {
                    w32test::key(VK_BACK);
                }
                w32test::type("500");
                ok(d);
            },
            let_run});
    EXPECT_EQ((std::vector<std::string>{"選択", "確率条件", "確率"}), captions_);
    auto* probability = dynamic_cast<View_probability*>(active());
    ASSERT_NE(nullptr, probability);
    EXPECT_EQ("確率－G1(総合)", title(probability));
    EXPECT_EQ(500, probability->get_painter().get_conditions().trials);
    EXPECT_EQ(5, probability->get_painter().get_conditions().draw_percent) << "the dialog's default";
    // Open: focused without asking the conditions again.
    command(ID_VIEW_CLINCH, {ok});
    EXPECT_EQ(clinch, active());
    command(ID_VIEW_PROBABILITY, {ok});
    EXPECT_EQ((std::vector<std::string>{"選択"}), captions_);
    EXPECT_EQ(probability, active());

    // Cancel at any step opens nothing; the next try runs from the start.
    command(ID_VIEW_ELIMINATION, {cancel});
    command(ID_VIEW_ELIMINATION, {ok, cancel});
    EXPECT_EQ((std::vector<std::string>{"選択", "エリミネーションナンバー"}), captions_);
    EXPECT_EQ(2, table_count());
    command(ID_VIEW_ELIMINATION, {ok, let_run});
    EXPECT_EQ(3, table_count());
    EXPECT_NE(nullptr, dynamic_cast<View_elimination_number*>(active()));
}

TEST_F(Forecast_window_test, TheLookupFindsAForecastTableByItsKindGroupAndStage)
{
    small_league();
    auto task = probability(100);
    View* whole = open_probability(*task);
    auto leg = probability(100, 7, 10, Disp_stage(1, 1));
    View* second_leg = open_probability(*leg, Disp_stage(1, 1));
    View* clinch = open_clinch();
    View* elimination = open_elimination();
    struct Case {
        const char* name;
        int kind;
        Disp_stage stage;
        View* expected;
    } cases[] = {
        {"probability", View_kind::probability, Disp_stage(), whole},
        {"probability of the second leg", View_kind::probability, Disp_stage(1, 1), second_leg},
        {"probability of the first leg", View_kind::probability, Disp_stage(1, 0), nullptr},
        {"clinch numbers", View_kind::clinch_number, Disp_stage(), clinch},
        {"elimination numbers", View_kind::elimination_number, Disp_stage(), elimination},
        {"elimination numbers of a leg", View_kind::elimination_number, Disp_stage(1, 0), nullptr},
        {"standings", View_kind::rank, Disp_stage(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View_choices v;
        v.set_kind(c.kind);
        v.set_group(group());
        v.set_stage(c.stage);
        EXPECT_EQ(c.expected, find_open_view(*frame_, v));
    }
    EXPECT_EQ("確率－G1(1対戦毎2ステージ)", title(second_leg));
}

TEST_F(Forecast_window_test, AChangeMakesTheTablesStaleAndTheTaskManagerBringsThemBack)
{
    small_league();
    auto task = probability(200);
    View_probability* probability_table = open_probability(*task);
    View_clinch_number* clinch = open_clinch();
    View_elimination_number* elimination = open_elimination();
    std::vector<View_forecast*> tables{probability_table, clinch, elimination};
    frame_->menus.clear();

    // A display-only change leaves them current.
    doc().notify(false);
    for (View_forecast* v : tables) {
        EXPECT_TRUE(v->can_output());
        EXPECT_FALSE(registered(v));
    }

    // B beats A: every table turns stale and keeps its figures and rows.
    const Team* leader = clinch->get_painter().get_ranking().get_team(0);
    play_next(2, 0);
    play_next(1, 0);  // D-C
    w32test::pump();
    for (View_forecast* v : tables) {
        SCOPED_TRACE(title(v));
        EXPECT_FALSE(v->can_output());
        EXPECT_TRUE(update_button_shown(*v));
        EXPECT_TRUE(v->painter().is_stale());
    }
    EXPECT_EQ(leader, clinch->get_painter().get_ranking().get_team(0)) << "the old order stays";
    EXPECT_EQ((std::vector<View*>{probability_table, clinch, elimination}), Task_mgr::get_instance().get_views())
        << "registered once each, in order";
    doc().notify(false);
    EXPECT_TRUE(clinch->painter().is_stale()) << "a display-only change leaves a stale table stale";

    // One progress dialog for the three, captioned with their names.
    in_turn({[&](HWND d) { captions_.push_back(w32test::text_of(d)); }});
    Task_mgr::get_instance().run(frame_.get());
    w32test::set_modal_script(nullptr);
    w32test::pump();
    EXPECT_EQ((std::vector<std::string>{"確率・クリンチナンバー・エリミネーションナンバー"}), captions_);
    for (View_forecast* v : tables) {
        SCOPED_TRACE(title(v));
        EXPECT_TRUE(v->can_output());
        EXPECT_FALSE(update_button_shown(*v));
        EXPECT_FALSE(v->painter().is_stale());
    }
    EXPECT_TRUE(Task_mgr::get_instance().get_views().empty());
    // The rows follow the new standings: B on 10 points ahead of A on 8.
    EXPECT_EQ(team("B"), clinch->get_painter().get_ranking().get_team(0));
    EXPECT_EQ(team("B"), probability_table->get_painter().get_ranking().get_team(0));
    // Two games left: the results came from the new data.
    const Number_info* b = clinch->get_painter().find_results(team("B"));
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(3u, b->cells.size());
    // Each table told the frame to refresh the menus for the active table.
    EXPECT_GE(frame_->menus.size(), 3u);
}

TEST_F(Forecast_window_test, UpdateRunsTheTableAloneAndTakesItOutOfTheTaskManagersList)
{
    small_league();
    View_clinch_number* clinch = open_clinch();
    View_elimination_number* elimination = open_elimination();
    play_next(2, 0);
    w32test::pump();
    ASSERT_TRUE(registered(clinch));
    ASSERT_TRUE(registered(elimination));

    // "更新" of the clinch table: its own run, and it is current.
    HWND button = w32test::find_control(clinch->get_panes().get_body_pane().get_hwnd(), 3601);
    ASSERT_NE(nullptr, button);
    // The clinch table in front, where its button can be clicked.
    SendMessageA(frame_->get_client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(clinch->get_hwnd()), 0);
    w32test::pump();
    in_turn({[&](HWND d) { captions_.push_back(w32test::text_of(d)); }});
    w32test::click(button);
    w32test::pump();
    w32test::set_modal_script(nullptr);
    EXPECT_EQ((std::vector<std::string>{"クリンチナンバー"}), captions_);
    EXPECT_FALSE(clinch->painter().is_stale());
    EXPECT_FALSE(update_button_shown(*clinch));
    EXPECT_TRUE(clinch->can_output());
    EXPECT_EQ(team("B"), clinch->get_painter().get_ranking().get_team(0));
    EXPECT_FALSE(registered(clinch)) << "a table brought current leaves the list";
    EXPECT_TRUE(registered(elimination));

    // The next rerun computes the elimination table alone.
    captions_.clear();
    in_turn({[&](HWND d) { captions_.push_back(w32test::text_of(d)); }});
    Task_mgr::get_instance().run(frame_.get());
    w32test::set_modal_script(nullptr);
    EXPECT_EQ((std::vector<std::string>{"エリミネーションナンバー"}), captions_);
    EXPECT_FALSE(elimination->painter().is_stale());

    // "更新" cancelled: still stale, the button still there.
    play_next(0, 0);
    w32test::pump();
    in_turn({cancel});
    w32test::click(button);
    w32test::pump();
    w32test::set_modal_script(nullptr);
    Task_mgr::get_instance().remove_view(elimination);
    EXPECT_TRUE(clinch->painter().is_stale());
    EXPECT_TRUE(update_button_shown(*clinch));
    EXPECT_TRUE(registered(clinch));
    Task_mgr::get_instance().remove_view(clinch);
}

TEST_F(Forecast_window_test, ChangingTheConditionsRerunsWithThemOnlyWhenTheRunCompletes)
{
    small_league();
    auto task = probability(300);
    View_probability* v = open_probability(*task);
    Cld_painter_probability& p = v->get_painter();
    HWND button = w32test::find_control(v->get_panes().get_pane(Pane::left_up).get_hwnd(), 3602);
    ASSERT_NE(nullptr, button);
    EXPECT_EQ("条件変更", w32test::text_of(button));
    std::vector<Bcl_str> before = p.condition_lines();
    auto set_trials = [](const char* digits) {
        return [digits](HWND d) {
            EXPECT_EQ("300", w32test::text_of(GetDlgItem(d, IDC_PROB_TRIALS))) << "the table's conditions";
            w32test::type_into(d, IDC_PROB_TRIALS, "");
            for (int i = 0; i < 12; ++i) {
                w32test::key(VK_BACK);
            }
            w32test::type(digits);
            ok(d);
        };
    };

    // Cancel in the conditions, then Cancel in the progress dialog of a long
    // run: nothing changes.
    in_turn({cancel});
    w32test::click(button);
    w32test::pump();
    in_turn({set_trials("2000000000"), cancel});
    w32test::click(button);
    w32test::pump();
    EXPECT_EQ(before, p.condition_lines());
    EXPECT_EQ(300, p.get_conditions().trials);

    // A stale table brought current by new conditions leaves the list.
    play_next(2, 0);
    w32test::pump();
    ASSERT_TRUE(registered(v));
    in_turn({set_trials("400"), let_run});
    w32test::click(button);
    w32test::pump();
    w32test::set_modal_script(nullptr);
    EXPECT_EQ(400, p.get_conditions().trials);
    EXPECT_EQ("試行回数：400回", std::string(p.condition_lines()[4].c_str()));
    EXPECT_FALSE(p.is_stale());
    EXPECT_FALSE(update_button_shown(*v));
    EXPECT_FALSE(registered(v));
    // Every team's shares of the new run add up to 400 seasons.
    const Probability_info* a = p.find_results(team("A"));
    ASSERT_NE(nullptr, a);
    int seasons = 0;
    for (int count : a->counts) {
        seasons += count;
    }
    EXPECT_EQ(400, seasons);
    // The next rerun keeps the new conditions.
    std::unique_ptr<Task> next = v->create_task();
    EXPECT_EQ(400, dynamic_cast<Probability_task&>(*next).get_trials());
}

TEST_F(Forecast_window_test, ACancelledRerunLeavesTheTablesStaleAndTheListEmpty)
{
    small_league();
    // A table whose simulation runs long enough to be cancelled under way.
    Probability_task long_run(nullptr, group(), Disp_stage());
    long_run.set_trials(2000000000);
    View_probability* v = open_probability(long_run);
    View_clinch_number* clinch = open_clinch();
    play_next(2, 0);
    w32test::pump();
    in_turn({cancel});
    Task_mgr::get_instance().run(frame_.get());
    w32test::set_modal_script(nullptr);
    EXPECT_TRUE(v->painter().is_stale());
    EXPECT_TRUE(update_button_shown(*v));
    EXPECT_TRUE(clinch->painter().is_stale()) << "never started";
    EXPECT_TRUE(Task_mgr::get_instance().get_views().empty());
}

TEST_F(Forecast_window_test, TablesCloseWithoutGamesOrAFirstRuleThatForecastsButNotForCancelledGames)
{
    small_league();
    auto task = probability(100);
    View* whole = open_probability(*task);
    auto leg = probability(100, 7, 10, Disp_stage(1, 1));
    View* second_leg = open_probability(*leg, Disp_stage(1, 1));
    View* clinch = open_clinch();

    // Every game of the second leg cancelled (and no replay scheduled):
    // still games, the tables stay.
    std::vector<Game> games;
    for (int i = 0; i < doc().get_game_count(); ++i) {
        games.push_back(*doc().get_game(i));
        if (i >= 6) {
            games.back().set_cancel();
        }
    }
    doc().set_games(games);
    doc().notify(true);
    w32test::pump();
    EXPECT_TRUE(is_open(second_leg));
    EXPECT_EQ(3u, Task_mgr::get_instance().get_views().size());

    // The second leg deleted: its table closes, out of the list at once.
    while (doc().get_game_count() > 6) {
        doc().delete_game(doc().get_game(6));
    }
    doc().notify(true);
    EXPECT_FALSE(registered(second_leg));
    w32test::pump();
    EXPECT_FALSE(is_open(second_leg));
    EXPECT_TRUE(is_open(whole));

    // A first rule that cannot forecast (goal difference) closes the rest.
    Conf conf = rules_conf({3, 0});
    std::vector<Group_info> records;
    Group_info record{group(), true, group()->get_name(), {}};
    for (int t = 0; t < group()->get_team_count(); ++t) {
        record.teams.push_back(Team_info{group()->get_team(t), group()->get_team(t)->get_name(), 0, ""});
    }
    records.push_back(record);
    doc().set_conf(conf, records);
    doc().notify(true);
    w32test::pump();
    EXPECT_FALSE(is_open(whole));
    EXPECT_FALSE(is_open(clinch));
    EXPECT_TRUE(Task_mgr::get_instance().get_views().empty());
}

TEST_F(Forecast_window_test, ATeamDeletedWhileATableIsOpenIsNeverReadAgain)
{
    // E has no game, so the settings can delete it while the tables show it.
    make_group({"A", "B", "C", "D", "E"}, {0});
    std::vector<Game> games = games_of({"A-B 2:0", "C-D 0:1", "A-C 1:1", "B-D 3:0"});
    for (const char* pair : {"D-A", "B-C"}) {
        games.push_back(game(pair));
    }
    doc().set_games(games);
    auto task = probability(100);
    View_probability* p = open_probability(*task);
    View_clinch_number* clinch = open_clinch();
    ASSERT_EQ(5, p->get_painter().get_ranking().get_team_count());
    ASSERT_EQ(4u, clinch->get_painter().find_results(team("A"))->cells.size());

    delete_team("E");
    // The rows follow the group before anything draws; the figures of the
    // teams still there stay until the rerun, which is cancelled here.
    for (View_forecast* v : std::vector<View_forecast*>{p, clinch}) {
        SCOPED_TRACE(title(v));
        EXPECT_TRUE(v->painter().is_stale());
        const Ranking& rows = v->painter().get_ranking();
        ASSERT_EQ(4, rows.get_team_count());
        for (int i = 0; i < rows.get_team_count(); ++i) {
            EXPECT_NE("E", std::string(rows.get_team(i)->get_name().c_str()));
        }
    }
    EXPECT_NE(nullptr, p->get_painter().find_results(team("A")));
    in_turn({cancel});
    Task_mgr::get_instance().run(frame_.get());
    w32test::set_modal_script(nullptr);
    w32test::pump();

    // Drawn, clicked, written and printed while stale: nothing of E is read
    // (the sanitizers watch every team read).
    for (View_forecast* v : std::vector<View_forecast*>{p, clinch}) {
        v->get_panes().refresh_all();
        HWND rows = v->get_panes().get_pane(Pane::left_down).get_hwnd();
        int h = v->get_panes().get_line_height();
        w32test::click(rows, v->get_panes().get_fixed_width(0) + 5, 4 * h + 2);
        w32test::double_click(rows, v->get_panes().get_fixed_width(0) + 5, 3 * h + 2);
        w32test::pump();
        std::string path = ::testing::TempDir() + "korvalo_forecast_deleted_" + std::to_string(getpid()) + ".txt";
        v->painter().write_file(path.c_str());
        std::remove(path.c_str());
        Bcl_printer printer;
        ASSERT_TRUE(printer.open(0));
        ASSERT_TRUE(printer.start_doc());
        v->print_page(printer, Print_info(), 0);
        printer.end_doc();
        printer.close();
    }

    // The rerun brings the four teams' own figures.
    Task_mgr::get_instance().add_view(clinch);
    Task_mgr::get_instance().run(frame_.get());
    EXPECT_FALSE(clinch->painter().is_stale());
    EXPECT_EQ(3u, clinch->get_painter().find_results(team("A"))->cells.size());
    Task_mgr::get_instance().remove_view(p);
}

TEST_F(Forecast_window_test, AStaleTableRefusesOutputAndPrinting)
{
    small_league();
    View_clinch_number* clinch = open_clinch();
    // Current: each command shows its dialog (closed here unanswered).
    auto commands = [&] {
        captions_.clear();
        w32test::set_modal_script([&](HWND d) {
            captions_.push_back(w32test::text_of(d));
            w32test::end_dialog(d, IDCANCEL);
        });
        SendMessageA(clinch->get_hwnd(), WM_COMMAND, ID_FILE_OUTPUT, 0);
        SendMessageA(clinch->get_hwnd(), WM_COMMAND, ID_FILE_PRINT, 0);
        w32test::set_modal_script(nullptr);
        w32test::pump();
        return captions_.size();
    };
    EXPECT_EQ(2u, commands());
    // Stale: neither command does anything, however it comes.
    play_next(2, 0);
    EXPECT_FALSE(clinch->can_output());
    EXPECT_EQ(0u, commands());
    Task_mgr::get_instance().remove_view(clinch);
}

TEST_F(Forecast_window_test, TheColumnsGiveWayToANarrowWindowAndTheKeysScrollTheBody)
{
    small_league();
    View_clinch_number* v = open_clinch();
    SendMessageA(frame_->get_client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(v->get_hwnd()), 0);
    Grid_panes& panes = v->get_panes();
    int u = (panes.get_line_height() + 1) / 2;
    int m = 12 * u;
    auto client = [&](int width) {
        RECT r{0, 0, width, 400};
        AdjustWindowRectEx(&r, GetWindowLongA(v->get_hwnd(), GWL_STYLE), FALSE,
            static_cast<DWORD>(GetWindowLongA(v->get_hwnd(), GWL_EXSTYLE)));
        SetWindowPos(v->get_hwnd(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
        w32test::pump();
    };
    struct Case {
        int width;
        int rank;
        int name;
    } cases[] = {
        {1000, 5 * u, 20 * u},
        {5 * u + m + 10, 5 * u, 10},
        {5 * u + m - 3, 5 * u - 3, 0},
        {1000, 5 * u, 20 * u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        client(c.width);
        EXPECT_EQ(c.rank, panes.get_fixed_width(0));
        EXPECT_EQ(c.name, panes.get_fixed_width(1));
    }
    // The upper panes are one line high.
    RECT corner;
    GetWindowRect(panes.get_pane(Pane::left_up).get_hwnd(), &corner);
    EXPECT_EQ(panes.get_line_height(), corner.bottom - corner.top);

    // Narrow and low: Right and Space scroll the body, Esc ends a drag.
    client(5 * u + 20 * u + 4 * 5 * u);
    SetWindowPos(v->get_hwnd(), nullptr, 0, 0, 5 * u + 20 * u + 4 * 5 * u, 100, SWP_NOMOVE | SWP_NOZORDER);
    w32test::pump();
    SetFocus(v->get_hwnd());
    auto press = [](int vk) {
        w32test::key(vk);
        w32test::pump();
    };
    press(VK_RIGHT);
    EXPECT_EQ(10, panes.get_horz_pos());
    press(VK_LEFT);
    EXPECT_EQ(0, panes.get_horz_pos());
    press(VK_SPACE);
    EXPECT_GT(panes.get_vert_pos(), 0);
    press(VK_PRIOR);
    EXPECT_EQ(0, panes.get_vert_pos());
}

}  // namespace

namespace {

TEST_F(Forecast_window_test, F1AsksForEachTablesHelpAndEscEndsADrag)
{
    small_league();
    auto task = probability(100);
    std::vector<View_forecast*> tables{open_probability(*task), open_clinch(), open_elimination()};
    // Each table opens its own page; the table stays.
    Opened_help_pages opened;
    ASSERT_TRUE(Opened_help_pages::ready());
    const char* const pages[] = {"probability.html", "clinch.html", "elimination.html"};
    for (std::size_t i = 0; i < tables.size(); ++i) {
        View_forecast* v = tables[i];
        SCOPED_TRACE(title(v));
        opened.pages.clear();
        SendMessageA(v->get_hwnd(), WM_HELP, 0, 0);
        ASSERT_EQ(1u, opened.pages.size());
        EXPECT_EQ(pages[i], opened.pages[0]);
        EXPECT_TRUE(is_open(v));
    }

    // A drag in the body of a small window, ended by Esc: the mouse moves
    // on without scrolling.
    View_forecast* v = tables.back();
    SendMessageA(frame_->get_client(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(v->get_hwnd()), 0);
    SetWindowPos(v->get_hwnd(), nullptr, 0, 0, 320, 120, SWP_NOMOVE | SWP_NOZORDER);
    w32test::pump();
    HWND body = v->get_panes().get_body_pane().get_hwnd();
    SetFocus(v->get_hwnd());
    w32test::mouse_down(body, 60, 20);
    w32test::mouse_move(body, 50, 20);
    w32test::pump();
    EXPECT_EQ(10, v->get_panes().get_horz_pos());
    w32test::key(VK_ESCAPE);
    w32test::pump();
    EXPECT_FALSE(v->painter().is_dragging());
    w32test::mouse_move(body, 30, 20);
    w32test::mouse_up(body, 30, 20);
    w32test::pump();
    EXPECT_EQ(10, v->get_panes().get_horz_pos());
}

}  // namespace
