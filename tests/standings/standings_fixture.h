#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "../model/model_fixture.h"
#include "model/sort_mgr.h"
#include "standings/ranking.h"

// A competition of one group (win 3, draw 1) whose games are written as
// "A-B 2:1" (a draw when the scores are equal), ranked under rules given by
// number.
class Standings_test : public Model_test {
protected:
    static const Sort* rule(int number) { return Sort_mgr::get_instance().get_sort(number); }

    static Conf rules_conf(std::initializer_list<int> rules)
    {
        Conf conf = points_conf();
        for (int number : rules) {
            conf.insert_sort(conf.get_sort_count(), rule(number));
        }
        return conf;
    }

    // A fresh document, so that a test can build several competitions in turn.
    static void make_group(const std::vector<std::string>& names, std::initializer_list<int> rules)
    {
        doc().reset();
        make_groups({names}, rules_conf(rules));
    }

    static Game played(const std::string& text)
    {
        std::istringstream in(text);
        std::string pair;
        int home = 0;
        int away = 0;
        char colon = 0;
        in >> pair >> home >> colon >> away;
        return game(pair, home == away ? RESULT_DRAW : RESULT_NORMAL, home, away);
    }

    static std::vector<Game> games_of(const std::vector<std::string>& texts)
    {
        std::vector<Game> games;
        for (const std::string& t : texts) {
            games.push_back(played(t));
        }
        return games;
    }

    static Group* group() { return doc().get_group(0); }

    // Adjusts a team's whole-season points so that it ends with `points`.
    static void set_points(const char* name, int points)
    {
        Team* t = team(name);
        doc().set_inc_dec_win_pts(t, {});
        int earned = t->get_win_pt(Disp_stage());
        doc().set_inc_dec_win_pts(t, {{0, points - earned, "level"}});
    }

    // "D1 C2 B3 A4": the teams in standings order with their ranks.
    static std::string order(const Ranking& r)
    {
        std::string out;
        for (int i = 0; i < r.get_team_count(); ++i) {
            out += (i ? " " : "") + std::string(r.get_team(i)->get_name().c_str()) + std::to_string(r.get_rank_at(i));
        }
        return out;
    }
};
