#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/data_mgr.h"
#include "model/exception.h"
#include "tests/model/group_records.h"

// The text of the program's error that `f` raises.
inline Bcl_str message_of(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.get_message();
    }
    return "(nothing raised)";
}

// Every test starts from the empty document of a new process and builds a
// small competition of named teams (a team's name is its key).
class Model_test : public ::testing::Test {
protected:
    void SetUp() override { doc().reset(); }
    void TearDown() override { doc().reset(); }

    static Data_mgr& doc() { return Data_mgr::get_instance(); }

    // Win 3, draw 1, loss 0; extra-time win 2, loss 1; lottery win 2, loss 1.
    static Conf points_conf(bool lottery = false, bool replay = false)
    {
        Conf conf;
        conf.set_lottery(lottery);
        conf.set_extra_time(true);
        conf.set_replay(replay);
        conf.set_win_pt(3);
        conf.set_draw_pt(1);
        conf.set_lost_pt(0);
        conf.set_extra_win_pt(2);
        conf.set_extra_lost_pt(1);
        conf.set_lottery_win_pt(2);
        conf.set_lottery_lost_pt(1);
        return conf;
    }

    static void make_groups(std::initializer_list<std::vector<std::string>> groups, const Conf& conf = points_conf())
    {
        doc().set_conf(conf, group_records(groups));
    }

    static Team* team(const char* name)
    {
        Team* t = doc().get_team_by_name(name);
        EXPECT_NE(nullptr, t) << name;
        return t;
    }

    // "A-B": A at home against B, with an optional result.
    static Game game(const std::string& pair, RESULT kind = RESULT_NONE, int home = 0, int away = 0)
    {
        Game g;
        std::string::size_type dash = pair.find('-');
        g.set_teams(team(pair.substr(0, dash).c_str()), team(pair.substr(dash + 1).c_str()));
        g.set_result(home, away, kind);
        return g;
    }

    static void set_games(std::initializer_list<Game> games) { doc().set_games(std::vector<Game>(games)); }

    static Game* stored(int index) { return doc().get_game(index); }

    static int index_of(const Game* g)
    {
        for (int i = 0; i < doc().get_game_count(); ++i) {
            if (doc().get_game(i) == g) {
                return i;
            }
        }
        return -1;
    }

    // Legs and leg records written as schedule positions of the games, with
    // each record's eight counters, so that two states compare by value.
    static std::vector<std::vector<int>> links()
    {
        std::vector<std::vector<int>> out;
        for (int i = 0; i < doc().get_group_count(); ++i) {
            const Group* group = doc().get_group(i);
            for (int m = 0; m < group->get_stage_count(); ++m) {
                std::vector<int> leg{-1, i, m};
                for (int k = 0; k < group->get_stage_game_count(m); ++k) {
                    leg.push_back(index_of(group->get_game(m, k)));
                }
                out.push_back(leg);
            }
            for (int t = 0; t < group->get_team_count(); ++t) {
                const Team* team = group->get_team(t);
                for (int m = 0; m < team->get_stage_count(); ++m) {
                    std::vector<int> record{-2, i, t, m};
                    for (int k = 0; k < team->get_stage_game_count(m); ++k) {
                        record.push_back(index_of(team->get_game(m, k)));
                    }
                    const Stage& s = stage(team, m);
                    record.insert(record.end(),
                        {s.cancel_count, s.played_count, s.win_pt, s.win, s.lost, s.draw, s.score, s.lost_score});
                    out.push_back(record);
                }
            }
        }
        return out;
    }

    // Checks that legs and records are what a relink builds from the current
    // schedule (the relink replaces every game by a copy).
    static void expect_as_relinked(const std::string& label = "")
    {
        std::vector<std::vector<int>> now = links();
        std::vector<Game> copies;
        for (int i = 0; i < doc().get_game_count(); ++i) {
            copies.push_back(*doc().get_game(i));
        }
        doc().set_games(copies);
        EXPECT_EQ(links(), now) << label;
    }

    static const Stage& stage(const Team* t, int leg) { return t->get_stage(leg); }
};

// Records every update call in order.
struct Recording_observer final : Observer {
    Recording_observer(std::vector<std::string>& into, std::string label) : log(into), name(std::move(label)) {}
    void update(bool data_changed) override { log.push_back(name + (data_changed ? "+" : "-")); }
    std::vector<std::string>& log;
    std::string name;
};
