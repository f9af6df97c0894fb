// The attainable ranks against every outcome of the remaining games of small
// leagues: no outcome may rank a team better than its best attainable rank or
// worse than its worst.

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "standings/ranking.h"
#include "standings/ranking_minmax.h"
#include "tests/standings/every_outcome.h"
#include "tests/standings/minmax_fixture.h"

namespace {

// True when any rule in the list is one this file treats as decided by goals: numbers 3 to 5, or 9
// and above. Such lists get outcomes with more than one score and a lower cap on open games.
bool has_goal_rule(const std::vector<int>& rules)
{
    return std::any_of(rules.begin(), rules.end(), [](int r) { return (r >= 3 && r <= 5) || r >= 9; });
}

// Every kind the settings offer, with a few scores where goals decide.
std::vector<Outcome> outcomes(const Conf& conf, bool goals)
{
    // One-goal wins each way are always offered. With goals deciding, 3-0 wins each way add a
    // second margin and tally, so the goal rules see figures that differ.
    std::vector<Outcome> list{{RESULT_NORMAL, 1, 0}, {RESULT_NORMAL, 0, 1}};
    if (goals) {
        list.push_back({RESULT_NORMAL, 3, 0});
        list.push_back({RESULT_NORMAL, 0, 3});
    }
    // A lottery league offers no plain draw. Level games are settled for the home side at 1-1 or
    // the away side at 0-0 instead.
    if (!conf.is_lottery()) {
        list.push_back({RESULT_DRAW, 0, 0});
        if (goals) {
            list.push_back({RESULT_DRAW, 2, 2});
        }
    } else {
        list.push_back({RESULT_LOTTERY_HOME, 1, 1});
        list.push_back({RESULT_LOTTERY_AWAY, 0, 0});
    }
    // Extra-time wins each way, 2-1 and 1-2, are offered whether or not goals decide, since they
    // carry their own points.
    if (conf.is_extra_time()) {
        list.push_back({RESULT_EXTRA, 2, 1});
        list.push_back({RESULT_EXTRA, 1, 2});
    }
    return list;
}

// Suffix naming the result kind in the failure report. A plain result adds nothing, and an
// unlisted kind shows a question mark.
const char* kind_text(RESULT kind)
{
    switch (kind) {
    case RESULT_NORMAL:
        return "";
    case RESULT_EXTRA:
        return " extra";
    case RESULT_DRAW:
        return " draw";
    case RESULT_LOTTERY_HOME:
        return " lot home";
    case RESULT_LOTTERY_AWAY:
        return " lot away";
    default:
        return " ?";
    }
}

}  // namespace

// Fixture that compares the Ranking_minmax bounds with the ranks Ranking gives under every
// combination of outcomes of the open games.
class Ranking_minmax_oracle_test : public Minmax_test {
protected:
    // Best is the smallest rank number seen, and worst is the largest.
    struct Extremes {
        int best;
        int worst;
    };

    // Plays out every combination of outcomes of the games without result and
    // notes each team's best and worst rank.
    std::vector<Extremes> enumerate(const Disp_stage& stage, const std::vector<Outcome>& options)
    {
        // Only games without a result are varied. Games already played stay fixed in every
        // combination.
        std::vector<Game*> open;
        for (int i = 0; i < doc().get_game_count(); ++i) {
            if (doc().get_game(i)->get_result() == RESULT_NONE) {
                open.push_back(doc().get_game(i));
            }
        }
        const Group* g = group();
        // Best starts above any real rank (team count plus one) and worst starts at zero, so the
        // first ranking replaces both. In a group of 3 that is best 4 and worst 0.
        std::vector<Extremes> seen(g->get_team_count(), Extremes{g->get_team_count() + 1, 0});
        // The callback runs once the open games hold one combination of options. A fresh Ranking
        // is built each time so that it reads those results.
        play_every_outcome(open, options, [&] {
            Ranking ranking(g, stage);
            for (int t = 0; t < g->get_team_count(); ++t) {
                const int rank = ranking.get_rank(g->get_team(t));
                seen[t].best = std::min(seen[t].best, rank);
                seen[t].worst = std::max(seen[t].worst, rank);
            }
        });
        return seen;
    }

    // Builds the failure text: the rule list, the point settings, the leg when the stage is not
    // the whole season, every game with its score and kind or "left", and each point adjustment.
    static std::string describe(const std::vector<int>& rules, const Disp_stage& stage)
    {
        const Conf& conf = doc().get_conf();
        std::ostringstream out;
        out << "rules";
        for (int r : rules) {
            out << ' ' << r;
        }
        out << "; win " << conf.get_win_pt() << " draw " << conf.get_draw_pt() << " loss " << conf.get_lost_pt();
        if (conf.is_extra_time()) {
            out << " extra " << conf.get_extra_win_pt() << "/" << conf.get_extra_lost_pt();
        }
        if (conf.is_lottery()) {
            out << " lottery " << conf.get_lottery_win_pt() << "/" << conf.get_lottery_lost_pt();
        }
        if (!stage.is_all()) {
            out << "; leg " << stage.get_stage() << " only";
        }
        out << "\n";
        for (int i = 0; i < doc().get_game_count(); ++i) {
            const Game* game = doc().get_game(i);
            out << "  " << game->get_home()->get_name().c_str() << "-" << game->get_away()->get_name().c_str();
            if (game->get_result() == RESULT_NONE) {
                out << " left\n";
            } else {
                out << " " << game->get_home_score() << "-" << game->get_away_score() << kind_text(game->get_result())
                    << "\n";
            }
        }
        const Group* g = group();
        for (int t = 0; t < g->get_team_count(); ++t) {
            for (const Inc_dec_win_pt& a : g->get_team(t)->get_inc_dec_win_pts()) {
                out << "  " << g->get_team(t)->get_name().c_str() << " adjusted " << a.win_pt << "\n";
            }
        }
        return out.str();
    }

    // Checks the bounds of every team against the outcomes; true when all hold.
    bool check(const std::vector<int>& rules, const Disp_stage& stage, bool exact)
    {
        // The rules go in first, since both the choice of outcomes and the bounds depend on them.
        set_rules(rules);
        const std::vector<Outcome> options = outcomes(doc().get_conf(), has_goal_rule(rules));
        // Bounds are taken from the league as it is set up, before enumerate plays out the open
        // games.
        const Ranking_minmax bounds(group(), stage);
        const std::vector<Extremes> seen = enumerate(stage, options);
        bool ok = true;
        const Group* g = group();
        for (int t = 0; t < g->get_team_count(); ++t) {
            const Team* team = g->get_team(t);
            const int best = bounds.get_max_rank(team);
            const int worst = bounds.get_min_rank(team);
            // With no game open, the bounds must equal the single ranking. Otherwise they need
            // only enclose every rank seen and stay within 1 and the team count. Example: ranks
            // seen 2 to 3 in a group of 4 accept bounds 1 to 4 or 2 to 3, but not 3 to 3.
            const bool fine = exact
                ? best == seen[t].best && worst == seen[t].worst
                : 1 <= best && best <= seen[t].best && seen[t].worst <= worst && worst <= g->get_team_count();
            // A failing team is reported with the full league description, and the loop goes on so
            // every team of the league is checked.
            if (!fine) {
                ADD_FAILURE() << team->get_name().c_str() << ": bounds best " << best << " worst " << worst
                              << ", outcomes reach " << seen[t].best << " to " << seen[t].worst << "\n"
                              << describe(rules, stage);
                ok = false;
            }
        }
        return ok;
    }

    // Point settings drawn from five kinds: plain; extra time at 2/1; lottery at 2/1; win 2, draw
    // 0 and loss -1; or extra time at 2/0 with a draw worth 4.
    static Conf random_conf(std::mt19937& rng)
    {
        Conf conf = plain_conf();
        switch (rng() % 5) {
        case 0:
            break;
        case 1:  // extra time; level games can still end drawn
            conf.set_extra_time(true);
            conf.set_extra_win_pt(2);
            conf.set_extra_lost_pt(1);
            break;
        case 2:  // level games decided by lot
            conf.set_lottery(true);
            conf.set_lottery_win_pt(2);
            conf.set_lottery_lost_pt(1);
            break;
        case 3:  // a loss costs a point
            conf.set_win_pt(2);
            conf.set_draw_pt(0);
            conf.set_lost_pt(-1);
            break;
        default:  // a draw is worth more than any win
            conf.set_extra_time(true);
            conf.set_extra_win_pt(2);
            conf.set_extra_lost_pt(0);
            conf.set_draw_pt(4);
            break;
        }
        return conf;
    }
};

// Seeded random leagues of 3 to 5 teams, some with a second group whose team
// meets the first team of the group, a handful of games left.
TEST_F(Ranking_minmax_oracle_test, RandomLeagues)
{
    // Rule lists mix points, goal rules and head-to-head rules, including lists that do not start
    // with points, such as {6, 0} and {6, 7, 0}.
    const std::vector<std::vector<int>> rule_lists = {
        {0},
        {1},
        {2},
        {0, 6},
        {0, 1, 6},
        {2, 8},
        {0, 7},
        {6},
        {6, 0},
        {1, 6, 7},
        {0, 6, 9, 3},
        {0, 3},
        {0, 3, 4},
        {0, 5},
        {0, 6, 9},
        {0, 9},
        {0, 10},
        {0, 11},
        {0, 12},
        {0, 13},
        {6, 9},
        {2, 6},
        {0, 6, 3},
        {6, 7, 0},
    };
    const char* names[] = {"A", "B", "C", "D", "E"};
    // A fixed seed gives the same leagues on every run, so a failing league can be replayed.
    std::mt19937 rng(20240611);
    int failures = 0;
    // The loop stops after five failing leagues. Check has already printed each of them in full.
    for (int round = 0; round < 500 && failures < 5; ++round) {
        doc().reset();
        // Each league has 3 to 5 teams, and one in four adds a second group holding only X.
        const int n = 3 + static_cast<int>(rng() % 3);
        const bool cross = rng() % 4 == 0;
        std::vector<std::string> teams(names, names + n);
        if (cross) {
            make_groups({teams, {"X"}}, random_conf(rng));
        } else {
            make_groups({teams}, random_conf(rng));
        }
        const std::vector<int>& rules = rule_lists[rng() % rule_lists.size()];
        const bool goals = has_goal_rule(rules);
        const std::vector<Outcome> options = outcomes(doc().get_conf(), goals);

        // One or two round-robins. The second swaps home and away in each pairing. With a second
        // group, A meets X once per round-robin, at home first and away second.
        const int meetings = 1 + static_cast<int>(rng() % 2);
        std::vector<Game> games;
        for (int m = 0; m < meetings; ++m) {
            for (int i = 0; i < n; ++i) {
                for (int j = i + 1; j < n; ++j) {
                    games.push_back(m % 2 == 0 ? game(teams[i] + "-" + teams[j]) : game(teams[j] + "-" + teams[i]));
                }
            }
            if (cross) {
                games.push_back(m % 2 == 0 ? game("A-X") : game("X-A"));
            }
        }
        std::shuffle(games.begin(), games.end(), rng);
        // Keep the leagues small enough to play out: the open games are the
        // first ones of a random order of the schedule.
        std::vector<size_t> order(games.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::shuffle(order.begin(), order.end(), rng);
        // Cap on open games: 4 when goals decide, otherwise 5 when more than five outcomes are
        // offered, otherwise 6. A plain league without goal rules offers 1-0, 0-1 and 0-0, so 6
        // open games give 3^6 = 729 rankings.
        const size_t max_open = goals ? 4 : (options.size() > 5 ? 5 : 6);
        // The number of open games is drawn from 0 up to the cap and never exceeds the schedule's
        // size. Zero open games makes the check exact.
        const size_t open = std::min<size_t>(games.size(), rng() % (max_open + 1));
        // Every game after the open ones in the shuffled order gets a random allowed outcome.
        for (size_t k = open; k < order.size(); ++k) {
            const Outcome& o = options[rng() % options.size()];
            games[order[k]].set_result(o.home, o.away, o.kind);
        }
        doc().set_games(games);
        // In a third of the leagues, one team's points are adjusted by -2 to +3.
        if (rng() % 3 == 0) {
            const char* adjusted = names[rng() % n];
            adjust(adjusted, static_cast<int>(rng() % 6) - 2);
        }
        Disp_stage stage;
        // A third of the leagues with two round-robins rank one leg alone, leg 0 or leg 1.
        if (meetings == 2 && rng() % 3 == 0) {
            stage = Disp_stage(1, static_cast<int>(rng() % 2));
        }
        if (!check(rules, stage, open == 0)) {
            ++failures;
        }
    }
}

// Leagues where reading a rival at its present figures, or the teams level at
// the subject's extreme as the final tie group, would give a wrong bound for S.
TEST_F(Ranking_minmax_oracle_test, HandMadeCases)
{
    // Each case states the best and worst rank expected for S, and then runs the outcome check on
    // the same league.
    struct Case {
        const char* name;
        std::vector<std::string> teams;
        std::vector<int> rules;
        Conf conf;
        std::function<void()> build;
        int best;
        int worst;
    };
    // Two points for a win, none for a draw and minus one for a loss, so a team's total can still
    // fall.
    Conf lost_point = plain_conf();
    lost_point.set_win_pt(2);
    lost_point.set_draw_pt(0);
    lost_point.set_lost_pt(-1);
    // Extra time is played, and a draw is worth 4 points.
    Conf rich_draw = plain_conf();
    rich_draw.set_extra_time(true);
    rich_draw.set_extra_win_pt(2);
    rich_draw.set_draw_pt(4);
    const Case cases[] = {
        {"T level on points can still lose its last game by any margin", {"S", "T", "U"}, {0, 3}, plain_conf(),
            [] {
                // S and T start level on points with differences of +5 and +6. U-T is still to
                // play, so S can still end up first.
                doc().set_games({game("S-U", RESULT_NORMAL, 5, 0), game("T-U", RESULT_NORMAL, 6, 0), game("U-T")});
                adjust("S", 7);
                adjust("T", 7);
            },
            1, 2},
        {"S can still lose its last game by any margin", {"S", "T", "U"}, {0, 3}, plain_conf(),
            [] {
                // S's +5 is ahead of T's +4 now, but U-S is still to play, so S can still fall to
                // second.
                doc().set_games({game("S-U", RESULT_NORMAL, 5, 0), game("T-U", RESULT_NORMAL, 4, 0), game("U-S")});
                adjust("S", 7);
                adjust("T", 7);
            },
            1, 2},
        {"U can join S and T on points, and then all three are level head to head", {"S", "T", "U", "V"}, {0, 6},
            plain_conf(),
            [] {
                // S, T and U beat each other once in a cycle, and S-V and U-V are open. If U draws
                // level on points, the three stay level head to head.
                doc().set_games({game("T-S", RESULT_NORMAL, 1, 0), game("S-U", RESULT_NORMAL, 1, 0),
                    game("U-T", RESULT_NORMAL, 1, 0), game("T-V", RESULT_NORMAL, 1, 0), game("S-V"), game("U-V")});
            },
            1, 4},
        {"U can join S and T on points, and then T is ahead of S head to head", {"S", "T", "U", "V"}, {0, 6},
            plain_conf(),
            [] {
                doc().set_games({game("S-T", RESULT_NORMAL, 1, 0), game("T-U", RESULT_NORMAL, 1, 0),
                    game("U-S", RESULT_NORMAL, 1, 0), game("T-S", RESULT_DRAW, 0, 0), game("U-T", RESULT_NORMAL, 0, 1),
                    game("S-U", RESULT_NORMAL, 0, 1), game("U-V")});
                adjust("S", 3);
            },
            1, 3},
        {"T can still lose a point", {"S", "T", "U"}, {0}, lost_point,
            [] {
                // Only T-U is open. A loss takes T from 11 to 10, level with S, so S can be first.
                // A win leaves S second.
                doc().set_games({game("T-U")});
                adjust("S", 10);
                adjust("T", 11);
            },
            1, 2},
        {"S can still lose points in both its games", {"S", "T", "U"}, {0}, lost_point,
            [] {
                // S plays U twice. Two losses take S from 10 to 8, below T's 9, so S can be
                // second.
                doc().set_games({game("S-U"), game("U-S")});
                adjust("S", 10);
                adjust("T", 9);
            },
            1, 2},
        {"a draw gives S more than a win", {"S", "T", "U"}, {0}, rich_draw,
            [] {
                // A draw takes S from 10 to 14, level with T, which gives S a best rank of 1.
                doc().set_games({game("S-U")});
                adjust("S", 10);
                adjust("T", 14);
            },
            1, 2},
    };
    for (const Case& c : cases) {
        doc().reset();
        make_groups({c.teams}, c.conf);
        c.build();
        set_rules(c.rules);
        const Ranking_minmax bounds(group(), Disp_stage());
        // The expected bounds for S are checked directly, and the oracle then checks every team of
        // the same league.
        EXPECT_EQ(c.best, bounds.get_max_rank(team("S"))) << c.name;
        EXPECT_EQ(c.worst, bounds.get_min_rank(team("S"))) << c.name;
        EXPECT_TRUE(check(c.rules, Disp_stage(), false)) << c.name;
    }
}
