#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "model/data_mgr.h"
#include "support/forecast_league.h"

// A competition of one group of named teams (a name is its team's key), win 3,
// draw 1, loss 0, with the given tie-break rules by number; games written
// "A-B" (A at home) with an optional result.
class Forecast_test : public ::testing::Test {
protected:
    void SetUp() override { doc().reset(); }
    void TearDown() override { doc().reset(); }

    static Data_mgr& doc() { return Data_mgr::get_instance(); }

    static Group* make_group(const std::vector<std::string>& names, const std::vector<int>& rules = {0})
    {
        Group_info record;
        record.name = "G1";
        for (const std::string& name : names) {
            Team_info t;
            t.name = name.c_str();
            record.teams.push_back(t);
        }
        doc().set_conf(forecast_league::league_conf(rules), {record});
        return doc().get_group(0);
    }

    static Team* team(const std::string& name)
    {
        Team* t = doc().get_team_by_name(name.c_str());
        EXPECT_NE(nullptr, t) << name;
        return t;
    }

    static std::vector<const Team*> teams(std::initializer_list<const char*> names)
    {
        std::vector<const Team*> list;
        for (const char* name : names) {
            list.push_back(team(name));
        }
        return list;
    }

    // "A-B" unplayed, or "A-B 2:1" (a draw when level), or "A-B x" (cancelled).
    static Game game(const std::string& text)
    {
        Game g;
        std::string pair = text.substr(0, text.find(' '));
        std::string::size_type dash = pair.find('-');
        g.set_teams(team(pair.substr(0, dash)), team(pair.substr(dash + 1)));
        if (text.size() > pair.size()) {
            std::string result = text.substr(pair.size() + 1);
            if (result == "x") {
                g.set_cancel();
            } else {
                int h = std::stoi(result.substr(0, result.find(':')));
                int a = std::stoi(result.substr(result.find(':') + 1));
                g.set_result(h, a, h == a ? RESULT_DRAW : RESULT_NORMAL);
            }
        }
        return g;
    }

    static void set_games(const std::vector<std::string>& games)
    {
        std::vector<Game> list;
        for (const std::string& text : games) {
            list.push_back(game(text));
        }
        doc().set_games(list);
    }

    // The tentative result of the game at a schedule position: "2:1", or ""
    // without one.
    static std::string tmp(int index)
    {
        const Game* g = doc().get_game(index);
        if (g->get_tmp_result() == RESULT_NONE) {
            return "";
        }
        return std::to_string(g->get_tmp_home_score()) + ":" + std::to_string(g->get_tmp_away_score());
    }

    static std::vector<std::string> all_tmp()
    {
        std::vector<std::string> list;
        for (int i = 0; i < doc().get_game_count(); ++i) {
            list.push_back(tmp(i));
        }
        return list;
    }
};
