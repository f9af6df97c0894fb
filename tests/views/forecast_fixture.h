#pragma once
// The forecast tables in an MDI frame on the null backend: a small league
// with two rounds left, tables opened from tasks the test runs itself (with
// a fixed random stream where the figures must be known), and helpers that
// read a table as a person sees it.
#include <memory>
#include <string>
#include <vector>

#include "app/table/task_mgr.h"
#include "platform/testing.h"
#include "tests/standings/standings_fixture.h"
#include "tests/views/frame_fixture.h"
#include "views/forecast/view_clinch_number.h"
#include "views/forecast/view_elimination_number.h"
#include "views/forecast/view_probability.h"

class Forecast_views_test : public With_frame<Standings_test> {
protected:
    void SetUp() override
    {
        With_frame<Standings_test>::SetUp();
        w32test::set_printers({{"Laser", "lpt:", true, 300}});
    }
    void TearDown() override
    {
        EXPECT_TRUE(Task_mgr::get_instance().get_views().empty()) << "a table left in the task manager's list";
        With_frame<Standings_test>::TearDown();
    }

    // A double round robin of four teams over six rounds under the points
    // alone, the first four rounds played: two rounds, four games, left.
    // Rounds 5 and 6: B-A, D-C; A-D, C-B.
    void small_league(std::initializer_list<int> rules = {0})
    {
        make_group({"A", "B", "C", "D"}, rules);
        std::vector<Game> games
            = games_of({"A-B 2:0", "C-D 0:1", "A-C 1:1", "B-D 3:0", "D-A 0:2", "B-C 1:0", "C-A 2:2", "D-B 1:1"});
        for (const char* pair : {"B-A", "D-C", "A-D", "C-B"}) {
            games.push_back(game(pair));
        }
        for (std::size_t i = 0; i < games.size(); ++i) {
            games[i].set_round(Round(static_cast<int>(i / 2) + 1));
        }
        doc().set_games(games);
    }

    // The English 2022-23 season with its last two rounds not played yet;
    // false when the shared season file is not on this machine.
    static bool english_season_cut()
    {
        const std::string csv = KORVALO_SHARED_DATA "/leagues/england-2022-23.csv";
        if (!readable(csv)) {
            return false;
        }
        load(csv, {0, 3, 4});
        for (int i = 0; i < doc().get_game_count(); ++i) {
            Game* g = doc().get_game(i);
            if (g->get_round().get_number() > 36) {
                Game open = *g;
                open.set_result(0, 0, RESULT_NONE);
                doc().set_result(g, open);
            }
        }
        return true;
    }

    // A finished forecast for no table, run on the test's own thread.
    static std::unique_ptr<Probability_task> probability(
        int trials, uint64_t seed = 7, int draw_percent = 10, const Disp_stage& stage = Disp_stage())
    {
        auto task = std::make_unique<Probability_task>(nullptr, group(), stage);
        task->set_draw_percent(draw_percent);
        task->set_trials(trials);
        task->set_seed(seed);
        task->run();
        EXPECT_TRUE(task->is_finished());
        return task;
    }
    template <class Number_task_kind> static std::unique_ptr<Number_task_kind> numbers()
    {
        auto task = std::make_unique<Number_task_kind>(nullptr, group(), Disp_stage());
        task->run();
        EXPECT_TRUE(task->is_finished());
        return task;
    }

    View_probability* open_probability(const Probability_task& task, const Disp_stage& stage = Disp_stage())
    {
        Create_view_probability c(group(), stage, &task);
        auto* v = dynamic_cast<View_probability*>(create_view(*frame_, c));
        w32test::pump();
        return v;
    }
    View_clinch_number* open_clinch()
    {
        auto task = numbers<Clinch_number_task>();
        Create_view_clinch_number c(group(), Disp_stage(), task.get());
        auto* v = dynamic_cast<View_clinch_number*>(create_view(*frame_, c));
        w32test::pump();
        return v;
    }
    View_elimination_number* open_elimination()
    {
        auto task = numbers<Elimination_number_task>();
        Create_view_elimination_number c(group(), Disp_stage(), task.get());
        auto* v = dynamic_cast<View_elimination_number*>(create_view(*frame_, c));
        w32test::pump();
        return v;
    }

    static bool registered(const View* v)
    {
        const std::vector<View*>& list = Task_mgr::get_instance().get_views();
        return std::find(list.begin(), list.end(), v) != list.end();
    }
    static bool update_button_shown(View_forecast& v)
    {
        HWND button = w32test::find_control(v.get_panes().get_body_pane().get_hwnd(), 3601);
        return button && IsWindowVisible(button);
    }

    // A game's result changed as the result dialogs change it, and the
    // document's notice; the game is the first of the group still to play.
    static void play_next(int home, int away)
    {
        for (int i = 0; i < doc().get_game_count(); ++i) {
            Game* g = doc().get_game(i);
            if (g->get_result() == RESULT_NONE) {
                Game edited = *g;
                edited.set_result(home, away, home == away ? RESULT_DRAW : RESULT_NORMAL);
                doc().set_result(g, edited);
                doc().notify(true);
                return;
            }
        }
        ADD_FAILURE() << "no game left to play";
    }

    // Scripts the modal loops in turn; a progress dialog is left to run its
    // tasks to the end unless a script says otherwise.
    static void in_turn(std::vector<w32test::Modal_script> scripts)
    {
        w32test::set_modal_script(w32test::in_turn(std::move(scripts)));
    }
};
