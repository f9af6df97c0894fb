// Clinch and elimination numbers against every outcome of the remaining games
// of small leagues. A cell marked exact must never claim what some outcome
// disproves: a clinch with its number of wins, an elimination with its number
// of losses, a rank out of reach, a rank already certain, or that no number of
// wins (losses) up to the remaining games secures (takes out of reach) a rank.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "standings/clinch_number_task.h"
#include "standings/elimination_number_task.h"
#include "standings/ranking.h"
#include "support/forecast_league.h"
#include "tests/standings/forecast_fixture.h"
#include "tests/standings/number_truth.h"

namespace {

// The lists of tie-break rules the random leagues take in turn.
const std::vector<std::vector<int>> rule_lists = {{0}, {1}, {2}, {0, 6}, {0, 6, 7}, {2, 8}, {1, 7}, {6, 0}};

std::string cell_text(const Number_rec& c)
{
    std::string text = c.impossible ? "impossible"
        : c.done                    ? "done"
        : !c.reachable              ? "unreachable"
                                    : std::to_string(c.number);
    return c.exact ? text : text + " (not exact)";
}

class Number_oracle_test : public Forecast_test {
protected:
    struct Report {
        int cells = 0;
        std::vector<std::string> false_claims;  // in exact cells
        std::vector<std::string> differences;  // safe, but not what the oracle answers
        // Exact cells claiming what an outcome disproves, and all exact
        // cells, by table and kind ("clinch -", "elimination number", ...).
        std::map<std::string, int> false_by_kind;
        std::map<std::string, int> exact_by_kind;
        int inexact = 0;
        int inexact_right = 0;  // not exact, and differing safely
        int inexact_false = 0;  // not exact, and claiming what an outcome disproves
    };

    static std::string describe(const Group* group, const std::vector<int>& rules)
    {
        std::ostringstream out;
        out << "rules";
        for (int r : rules) {
            out << " " << r;
        }
        out << "; games";
        for (int i = 0; i < doc().get_game_count(); ++i) {
            const Game* g = doc().get_game(i);
            out << " " << g->get_home()->get_name().c_str() << "-" << g->get_away()->get_name().c_str();
            if (g->get_result() != RESULT_NONE) {
                out << " " << g->get_home_score() << ":" << g->get_away_score();
            }
            out << ",";
        }
        (void)group;
        return out.str();
    }

    static std::string kind_of(const Number_rec& c)
    {
        return c.impossible ? "x" : c.done ? "ok" : !c.reachable ? "-" : "number";
    }

    static void check(Group* group, const std::vector<int>& rules, Report& report)
    {
        Clinch_number_task clinch(nullptr, group, Disp_stage());
        clinch.run();
        Elimination_number_task elimination(nullptr, group, Disp_stage());
        elimination.run();
        ASSERT_TRUE(clinch.is_finished());
        ASSERT_TRUE(elimination.is_finished());
        std::string league = describe(group, rules);
        std::vector<Number_truth> truth = every_outcome_of(group);

        // oracle: what the cell would say if it were computed over every
        // outcome; false_claim: the cell claims what some outcome disproves.
        auto note = [&](const std::string& table, const Team* team, int r, const Number_rec& cell,
                        const std::string& oracle, bool false_claim) {
            ++report.cells;
            report.inexact += !cell.exact;
            report.exact_by_kind[table + " " + kind_of(cell)] += cell.exact;
            if (!false_claim
                && cell_text(Number_rec{cell.done, cell.reachable, cell.impossible, true, cell.number}) == oracle) {
                return;
            }
            std::string line = league + " " + table + " " + team->get_name().c_str() + " rank " + std::to_string(r)
                + ": task " + cell_text(cell) + ", oracle " + oracle;
            if (false_claim && cell.exact) {
                report.false_claims.push_back(line);
                ++report.false_by_kind[table + " " + kind_of(cell)];
            } else {
                report.differences.push_back(line);
            }
            if (!cell.exact) {
                ++(false_claim ? report.inexact_false : report.inexact_right);
            }
        };
        auto answer = [](bool impossible, bool done, int number) {
            return impossible ? std::string("impossible")
                : done        ? std::string("done")
                : number < 0  ? std::string("unreachable")
                              : std::to_string(number);
        };

        // A clinch secures a rank outright: a team that can only share rank r
        // with others level with it has not secured it, so "no number of
        // wins secures rank r" is judged on the lowest place of a tie.
        // Certain ranks and numbers claim the rank itself, a shared one
        // included, and are judged on the rank.
        for (const Clinch_number_info& row : clinch.get_results()) {
            const Number_truth& t = truth[group->get_team_index(row.team)];
            for (size_t k = 0; k < row.cells.size(); ++k) {
                int r = static_cast<int>(k) + 1;
                const Number_rec& c = row.cells[k];
                int wins = t.clinch(r);
                int outright = t.clinch_outright(r);
                bool false_claim = c.impossible ? t.can_reach(r)
                    : c.done                    ? !t.certain(r)
                    : !c.reachable              ? outright >= 0
                                                : wins < 0 || wins > c.number;
                note("clinch", row.team, r, c, answer(!t.can_reach(r), outright == 0, outright), false_claim);
            }
        }
        // An elimination takes a rank out of reach, a shared one included.
        for (const Elimination_number_info& row : elimination.get_results()) {
            const Number_truth& t = truth[group->get_team_index(row.team)];
            for (size_t k = 0; k < row.cells.size(); ++k) {
                int r = static_cast<int>(k) + 1;
                const Number_rec& c = row.cells[k];
                int losses = t.elimination(r);
                bool false_claim = c.impossible ? t.can_reach(r)
                    : c.done                    ? !t.certain(r)
                    : !c.reachable              ? losses >= 0
                                                : losses < 0 || losses > c.number;
                std::string oracle = t.certain(r) ? "done" : answer(losses == 0, false, losses);
                note("elimination", row.team, r, c, oracle, false_claim);
            }
        }
    }

    // Fails on every false claim of an exact cell; prints the counts, and
    // every difference when KORVALO_ORACLE_DIFFERENCES is set.
    static void summarize(const Report& report)
    {
        for (const std::string& line : report.false_claims) {
            ADD_FAILURE() << "exact cell claims what an outcome disproves: " << line;
        }
        auto list = [](const std::map<std::string, int>& counts) {
            std::string text;
            for (const auto& [kind, count] : counts) {
                text += (text.empty() ? "" : ", ") + kind + " " + std::to_string(count);
            }
            return text;
        };
        std::printf("%d cells, %d not exact (%d of them claiming what an outcome disproves), %zu exact cells that "
                    "differ safely from the oracle, %zu exact false claims (%s); exact cells: %s\n",
            report.cells, report.inexact, report.inexact_false,
            report.differences.size() - report.inexact_false - report.inexact_right, report.false_claims.size(),
            list(report.false_by_kind).c_str(), list(report.exact_by_kind).c_str());
        if (std::getenv("KORVALO_ORACLE_DIFFERENCES")) {
            for (const std::string& line : report.false_claims) {
                std::printf("FALSE %s\n", line.c_str());
            }
            for (const std::string& line : report.differences) {
                std::printf("%s\n", line.c_str());
            }
        }
    }

    // Random leagues of 3 to 5 teams meeting once or twice with 2 to 7 games
    // left, under each list of rules in turn; `adjust` gives some teams
    // points adjustments.
    static void random_leagues(const Conf& base, uint64_t seed, bool adjust)
    {
        Random_generator random(seed);
        Report report;
        for (int league = 0; league < 240; ++league) {
            int teams = 3 + random.next() % 3;
            int legs = 1 + random.next() % 2;
            int games = legs * teams * (teams - 1) / 2;
            int left = std::min(games, 2 + random.next() % 6);
            const std::vector<int>& rules = rule_lists[league % rule_lists.size()];
            Conf conf = base;
            for (size_t i = 0; i < rules.size(); ++i) {
                conf.insert_sort(static_cast<int>(i), Sort_mgr::get_instance().get_sort(rules[i]));
            }
            double played = (games - left + 0.5) / games;
            Group* group = forecast_league::make_league(teams, legs, played, seed + league, rules, &conf);
            if (adjust) {
                for (int t = 0; t < teams; t += 2) {
                    Inc_dec_win_pt a;
                    a.stage = 0;
                    a.win_pt = random.next() % 5 - 2;
                    doc().set_inc_dec_win_pts(group->get_team(t), {a});
                }
            }
            check(group, rules, report);
        }
        summarize(report);
    }

    // Group G1 of 3 to 5 teams meeting once or twice, group G2 of two teams
    // meeting once, and one to three games between a team of G1 and a team
    // of G2 (which count for the G1 team as its other games do); 2 to 7 of
    // G1's games left, at least one of them a game between the groups.
    static Group* make_cross_league(Random_generator& random, const Conf& conf)
    {
        int teams = 3 + random.next() % 3;
        int legs = 1 + random.next() % 2;
        std::vector<Group_info> records(2);
        records[0].name = "G1";
        records[1].name = "G2";
        for (int i = 0; i < teams + 2; ++i) {
            Team_info t;
            char name[8];
            std::snprintf(name, sizeof name, i < teams ? "T%02d" : "U%02d", i < teams ? i + 1 : i - teams + 1);
            t.name = name;
            records[i < teams ? 0 : 1].teams.push_back(t);
        }
        doc().set_conf(conf, records);
        Group* group = doc().get_group(0);
        Group* other = doc().get_group(1);

        std::vector<Game> games;
        auto add = [&games](Team* home, Team* away) {
            Game g;
            g.set_teams(home, away);
            games.push_back(g);
        };
        for (int leg = 0; leg < legs; ++leg) {
            for (int i = 0; i < teams; ++i) {
                for (int j = i + 1; j < teams; ++j) {
                    bool swap = (i + j + leg) % 2 == 1;
                    add(group->get_team(swap ? j : i), group->get_team(swap ? i : j));
                }
            }
        }
        add(other->get_team(0), other->get_team(1));
        std::vector<size_t> cross;
        for (int k = 1 + random.next() % 3; k > 0; --k) {
            Team* t = group->get_team(random.next() % teams);
            Team* u = other->get_team(random.next() % 2);
            cross.push_back(games.size());
            random.next() % 2 ? add(t, u) : add(u, t);
        }
        // The games left: one between the groups, then others at random.
        size_t left = std::min<size_t>(games.size() - 1, 2 + random.next() % 6);
        std::vector<char> open(games.size(), 0);
        open[cross[random.next() % cross.size()]] = 1;
        for (size_t n = 1; n < left;) {
            size_t k = random.next() % games.size();
            if (!open[k] && k != static_cast<size_t>(legs * teams * (teams - 1) / 2)) {
                open[k] = 1;
                ++n;
            }
        }
        for (size_t k = 0; k < games.size(); ++k) {
            if (!open[k]) {
                int h = random.next() % 4;
                int a = random.next() % 4;
                games[k].set_result(h, a, h == a ? RESULT_DRAW : RESULT_NORMAL);
            }
        }
        doc().set_games(games);
        return group;
    }

    static void random_cross_leagues(const Conf& base, uint64_t seed)
    {
        Random_generator random(seed);
        Report report;
        for (int league = 0; league < 240; ++league) {
            const std::vector<int>& rules = rule_lists[league % rule_lists.size()];
            Conf conf = base;
            for (size_t i = 0; i < rules.size(); ++i) {
                conf.insert_sort(static_cast<int>(i), Sort_mgr::get_instance().get_sort(rules[i]));
            }
            doc().reset();
            Group* group = make_cross_league(random, conf);
            check(group, rules, report);
        }
        summarize(report);
    }
};

class Number_oracle_seeds : public Number_oracle_test, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(Number_oracle_seeds, RandomSmallLeaguesWithGamesBetweenGroups)
{
    random_cross_leagues(forecast_league::league_conf({}), GetParam());
}

TEST_P(Number_oracle_seeds, RandomSmallLeaguesWinThreeDrawOne)
{
    random_leagues(forecast_league::league_conf({}), GetParam(), false);
}

TEST_P(Number_oracle_seeds, RandomSmallLeaguesWinTwoDrawOneWithAdjustments)
{
    Conf conf = forecast_league::league_conf({});
    conf.set_win_pt(2);
    random_leagues(conf, GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Number_oracle_seeds, ::testing::Values(77, 2024, 4049));

}  // namespace
