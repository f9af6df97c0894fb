#pragma once
// Seeded random leagues for the forecast tests: settings (points, extra
// time, lots, tie-break rules led by one that offers the forecasts), one or
// two groups, legs of round robins with games left out, results in schedule
// order or scattered, cancelled games and replays, points adjustments, and
// the group and stage selection a forecast runs for.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/data_mgr.h"
#include "model/sort_mgr.h"
#include "standings/random_generator.h"

namespace random_league {

class Dice {
public:
    explicit Dice(uint64_t seed) : random_(seed) {}
    // 0 .. n - 1.
    int below(int n) { return static_cast<int>((static_cast<int64_t>(random_.next()) * n) >> 15); }
    bool chance(int percent) { return below(100) < percent; }

private:
    Random_generator random_;
};

// One league: the settings, one or two groups and their schedule, drawn from
// the seed; the forecast runs for one group over one stage selection.
struct League {
    Group* group = nullptr;
    Disp_stage stage;
};

inline void add_result(Dice& dice, const Conf& conf, Game& g)
{
    if (dice.chance(4)) {
        g.set_cancel();
        return;
    }
    int h = dice.below(4);
    int a = dice.below(4);
    if (h != a) {
        bool extra = conf.is_extra_time() && dice.chance(20);
        g.set_result(h, a, extra ? RESULT_EXTRA : RESULT_NORMAL);
    } else if (conf.is_lottery() && dice.chance(30)) {
        g.set_result(h, a, dice.chance(50) ? RESULT_LOTTERY_HOME : RESULT_LOTTERY_AWAY);
    } else {
        g.set_result(h, a, RESULT_DRAW);
    }
}

// irregular: two groups with a few games between them and a game of a team
// against itself, which the searches cannot count by pairs.
inline League make_league(uint64_t seed, bool irregular = false)
{
    Dice dice(seed * 7919 + 17);
    Data_mgr& doc = Data_mgr::get_instance();
    doc.reset();

    Conf conf;
    conf.set_replay(false);
    conf.set_win_pt(dice.chance(75) ? 3 : 2);
    conf.set_draw_pt(dice.chance(85) ? 1 : 0);
    conf.set_lost_pt(0);
    conf.set_extra_time(dice.chance(20));
    conf.set_extra_win_pt(2);
    conf.set_extra_lost_pt(1);
    conf.set_lottery(dice.chance(20));
    conf.set_lottery_win_pt(2);
    conf.set_lottery_lost_pt(1);
    // First rules that offer the forecasts, then a few of the others, the
    // head-to-head ones among them.
    const int firsts[] = {0, 0, 0, 1, 2, 6};
    std::vector<int> rules = {firsts[dice.below(6)]};
    for (int k = dice.below(5); k > 0; --k) {
        int r = dice.below(14);
        if (std::find(rules.begin(), rules.end(), r) == rules.end()) {
            rules.push_back(r);
        }
    }
    for (size_t i = 0; i < rules.size(); ++i) {
        conf.insert_sort(static_cast<int>(i), Sort_mgr::get_instance().get_sort(rules[i]));
    }

    // A few leagues are larger, so that some cells test more than 500 sets.
    int groups = dice.chance(15) ? 2 : 1;
    if (irregular) {
        groups = 2;
    }
    std::vector<int> sizes;
    for (int k = 0; k < groups; ++k) {
        sizes.push_back(k == 0 && seed % 60 == 59 ? 13 : 3 + dice.below(6));
    }
    std::vector<Group_info> records;
    char name = 'A';
    for (int k = 0; k < groups; ++k) {
        Group_info record;
        record.name = k == 0 ? "G1" : "G2";
        for (int i = 0; i < sizes[k]; ++i) {
            Team_info t;
            char text[2] = {name++, 0};
            t.name = text;
            record.teams.push_back(t);
        }
        records.push_back(record);
    }
    doc.set_conf(conf, records);

    int legs = 1 + dice.below(sizes[0] <= 4 ? 4 : 3);
    if (sizes[0] > 10) {
        legs = 1;
    }
    std::vector<Game> games;
    for (int leg = 0; leg < legs; ++leg) {
        for (int k = 0; k < groups; ++k) {
            Group* group = doc.get_group(k);
            std::vector<std::pair<int, int>> pairs;
            for (int i = 0; i < group->get_team_count(); ++i) {
                for (int j = i + 1; j < group->get_team_count(); ++j) {
                    pairs.push_back(dice.chance(50) ? std::make_pair(i, j) : std::make_pair(j, i));
                }
            }
            for (size_t i = pairs.size(); i > 1; --i) {
                std::swap(pairs[i - 1], pairs[dice.below(static_cast<int>(i))]);
            }
            for (const auto& [h, a] : pairs) {
                if (dice.chance(5)) {
                    continue;
                }
                Game g;
                g.set_teams(group->get_team(h), group->get_team(a));
                games.push_back(g);
            }
        }
    }
    if (irregular) {
        Group* first = doc.get_group(0);
        Group* second = doc.get_group(1);
        for (int n = 0; n < 3; ++n) {
            Game g;
            g.set_teams(first->get_team(dice.below(first->get_team_count())),
                second->get_team(dice.below(second->get_team_count())));
            games.insert(games.begin() + dice.below(static_cast<int>(games.size()) + 1), g);
        }
        Team* alone = first->get_team(dice.below(first->get_team_count()));
        Game g;
        g.set_teams(alone, alone);
        games.insert(games.begin() + dice.below(static_cast<int>(games.size()) + 1), g);
    }
    // Results: the first part of the schedule, or a scattered part of it.
    const int fractions[] = {0, 20, 40, 55, 70, 85, 95};
    int played = fractions[dice.below(7)];
    bool scattered = dice.chance(30);
    std::vector<Game> replays;
    for (size_t i = 0; i < games.size(); ++i) {
        bool decided = scattered ? dice.chance(played) : static_cast<int>(i * 100 / games.size()) < played;
        if (decided) {
            add_result(dice, conf, games[i]);
            if (games[i].get_result() == RESULT_CANCEL && dice.chance(50)) {
                Game replay;
                replay.set_teams(games[i].get_home(), games[i].get_away());
                replays.push_back(replay);
            }
        } else if (dice.chance(3)) {
            games[i].set_cancel();
        }
    }
    games.insert(games.end(), replays.begin(), replays.end());
    doc.set_games(games);

    for (int k = 0; k < groups; ++k) {
        Group* group = doc.get_group(k);
        for (int i = 0; i < group->get_team_count(); ++i) {
            if (!dice.chance(15)) {
                continue;
            }
            std::vector<Inc_dec_win_pt> list;
            for (int c = 1 + dice.below(2); c > 0; --c) {
                Inc_dec_win_pt adj;
                adj.stage = dice.below(legs + 1);
                adj.win_pt = dice.below(7) - 3;
                list.push_back(adj);
            }
            doc.set_inc_dec_win_pts(group->get_team(i), list);
        }
    }

    League league;
    league.group = doc.get_group(dice.below(groups));
    if (legs >= 2 && dice.chance(25)) {
        league.stage = dice.chance(50) ? Disp_stage(1, dice.below(legs)) : Disp_stage(2, 0);
    }
    return league;
}

}  // namespace random_league
