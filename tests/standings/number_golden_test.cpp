// The clinch and elimination tables of seeded random leagues against the
// tables recorded in tests/fixtures/standings/number_golden.txt, so that work
// on the searches' speed cannot change a single cell, a mark of an inexact
// cell or the tentative results the tasks leave in the document.
//
// To record the file again (only when a change of the results is intended):
//   KORVALO_RECORD_NUMBER_GOLDEN=1 ./tests_standings --gtest_filter='Number_golden*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/data_mgr.h"
#include "model/sort_mgr.h"
#include "standings/clinch_number_task.h"
#include "standings/elimination_number_task.h"
#include "standings/random_generator.h"

namespace {

const char* golden_path = KORVALO_FIXTURES "/standings/number_golden.txt";

class Dice {
public:
    explicit Dice(uint64_t seed) : random(seed) {}
    // 0 .. n - 1.
    int below(int n) { return static_cast<int>((static_cast<int64_t>(random.next()) * n) >> 15); }
    bool chance(int percent) { return below(100) < percent; }

private:
    Random_generator random;
};

// One league: the settings, one or two groups and their schedule, drawn from
// the seed; the forecast runs for one group over one stage selection.
struct League {
    Group* group = nullptr;
    Disp_stage stage;
};

void add_result(Dice& dice, const Conf& conf, Game& g)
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

League make_league(uint64_t seed)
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

std::string cell_text(const Number_rec& c)
{
    std::string t = c.impossible ? "x" : c.done ? "ok" : !c.reachable ? "-" : std::to_string(c.number);
    return c.exact ? t : t + "?";
}

std::string table_text(const std::vector<Number_info>& rows)
{
    std::string text;
    for (const Number_info& row : rows) {
        text += row.team->get_name().c_str();
        text += ":";
        for (size_t k = 0; k < row.cells.size(); ++k) {
            text += (k ? "," : "") + cell_text(row.cells[k]);
        }
        text += ";";
    }
    return text.empty() ? "." : text;
}

// The tentative results of every game and every team's tentative counters.
std::string tmp_state()
{
    const Data_mgr& doc = Data_mgr::get_instance();
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](int64_t v) {
        for (int b = 0; b < 8; ++b) {
            h ^= static_cast<uint64_t>(v >> (8 * b)) & 0xFF;
            h *= 1099511628211ULL;
        }
    };
    for (int i = 0; i < doc.get_game_count(); ++i) {
        const Game* g = doc.get_game(i);
        mix(g->get_tmp_result());
        mix(g->get_tmp_home_score());
        mix(g->get_tmp_away_score());
    }
    for (int k = 0; k < doc.get_group_count(); ++k) {
        const Group* group = doc.get_group(k);
        for (int i = 0; i < group->get_team_count(); ++i) {
            const Team* t = group->get_team(i);
            for (int m = 0; m < t->get_stage_count(); ++m) {
                const Stage& s = t->get_stage(m);
                for (int32_t v : {s.tmp_played_count, s.tmp_win_pt, s.tmp_win, s.tmp_lost, s.tmp_draw, s.tmp_score,
                                  s.tmp_lost_score}) {
                    mix(v);
                }
            }
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// One line of the golden file: the seed, the clinch table and the tentative
// state after it, then the elimination table (run next on the same
// document) and the state after that.
std::string run_case(uint64_t seed)
{
    League league = make_league(seed);
    std::ostringstream out;
    out << seed;
    {
        Clinch_number_task task(nullptr, league.group, league.stage);
        task.run();
        EXPECT_EQ(task.get_total(), task.get_done()) << "seed " << seed;
        out << " " << table_text(task.get_results()) << " " << tmp_state();
    }
    {
        Elimination_number_task task(nullptr, league.group, league.stage);
        task.run();
        EXPECT_EQ(task.get_total(), task.get_done()) << "seed " << seed;
        out << " " << table_text(task.get_results()) << " " << tmp_state();
    }
    Data_mgr::get_instance().reset();
    return out.str();
}

const uint64_t case_count = 240;

TEST(Number_golden_test, TablesOfRandomLeaguesAreUnchanged)
{
    if (std::getenv("KORVALO_RECORD_NUMBER_GOLDEN")) {
        std::ofstream file(golden_path);
        ASSERT_TRUE(file) << golden_path;
        for (uint64_t seed = 0; seed < case_count; ++seed) {
            file << run_case(seed) << "\n";
        }
        return;
    }
    std::ifstream file(golden_path);
    ASSERT_TRUE(file) << golden_path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(case_count, lines.size());
    for (uint64_t seed = 0; seed < case_count; ++seed) {
        EXPECT_EQ(lines[seed], run_case(seed));
    }
}

}  // namespace
