#pragma once

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "model/sort_mgr.h"
#include "standings/ranking.h"
#include "tests/model/model_fixture.h"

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

    static std::vector<std::string> split(const std::string& line)
    {
        std::vector<std::string> items;
        std::istringstream in(line);
        std::string item;
        while (std::getline(in, item, ',')) {
            items.push_back(item);
        }
        return items;
    }

    static bool readable(const std::string& path) { return std::ifstream(path).good(); }

    // Builds the competition of `csv` (round, date, time, home, away, home
    // goals, away goals; a header line first) with its teams in alphabetical
    // order, under the given rules; 3 points a win, 1 a draw.
    static void load(const std::string& csv, std::initializer_list<int> rules)
    {
        std::ifstream in(csv);
        std::string line;
        std::getline(in, line);
        std::vector<std::vector<std::string>> records;
        std::vector<std::string> names;
        while (std::getline(in, line)) {
            if (line.empty()) {
                continue;
            }
            std::vector<std::string> r = split(line);
            EXPECT_EQ(7u, r.size()) << line;
            records.push_back(r);
            for (int side : {3, 4}) {
                if (std::find(names.begin(), names.end(), r[side]) == names.end()) {
                    names.push_back(r[side]);
                }
            }
        }
        std::sort(names.begin(), names.end());
        make_group(names, rules);
        std::vector<Game> games;
        for (const std::vector<std::string>& r : records) {
            int home = std::stoi(r[5]);
            int away = std::stoi(r[6]);
            Game g = game(r[3] + "-" + r[4], home == away ? RESULT_DRAW : RESULT_NORMAL, home, away);
            g.set_round(Round(std::stoi(r[0])));
            g.set_date(Date(
                Bcl_date(std::stoi(r[1].substr(0, 4)), std::stoi(r[1].substr(5, 2)), std::stoi(r[1].substr(8, 2)))));
            games.push_back(g);
        }
        doc().set_games(games);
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
