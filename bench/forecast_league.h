#pragma once
// Leagues for the forecast benchmarks and tests, built in the document, and
// the reference simulator: the same season and game model as the probability
// task, on plain arrays.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/data_mgr.h"
#include "model/sort_mgr.h"
#include "standings/random_generator.h"

namespace forecast_league {

// Win 3, draw 1, loss 0; the given tie-break rules by number.
inline Conf league_conf(const std::vector<int>& rules)
{
    Conf conf;
    conf.set_lottery(false);
    conf.set_extra_time(false);
    conf.set_replay(false);
    conf.set_win_pt(3);
    conf.set_draw_pt(1);
    conf.set_lost_pt(0);
    for (size_t i = 0; i < rules.size(); ++i) {
        conf.insert_sort(static_cast<int>(i), Sort_mgr::get_instance().get_sort(rules[i]));
    }
    return conf;
}

// One group of `teams` teams ("T01", "T02", ...) meeting `legs` times, one
// round robin per leg by the circle method, home and away swapped from leg to
// leg. The first `played` (a fraction) of the games in schedule order have
// results drawn from `seed`: 0 to 3 goals a side, a draw when level. The
// settings are league_conf(rules) unless others are given.
inline Group* make_league(int teams, int legs, double played, uint64_t seed, const std::vector<int>& rules = {0, 3, 4},
    const Conf* settings = nullptr)
{
    Data_mgr& doc = Data_mgr::get_instance();
    doc.reset();
    Group_info record;
    record.name = "G1";
    for (int i = 0; i < teams; ++i) {
        Team_info t;
        char name[16];
        std::snprintf(name, sizeof name, "T%02d", i + 1);
        t.name = name;
        record.teams.push_back(t);
    }
    doc.set_conf(settings ? *settings : league_conf(rules), {record});
    Group* group = doc.get_group(0);

    // Circle method over an even number of places; place n-1 stays fixed and
    // a place beyond the teams is a bye.
    int places = teams % 2 == 0 ? teams : teams + 1;
    std::vector<std::pair<int, int>> one_leg;
    std::vector<int> round_of;
    for (int r = 0; r < places - 1; ++r) {
        for (int i = 0; i < places / 2; ++i) {
            int a = i == 0 ? places - 1 : (r + i) % (places - 1);
            int b = (r + places - 1 - i) % (places - 1);
            if (a >= teams || b >= teams) {
                continue;
            }
            bool swap = (r + i) % 2 == 1;
            one_leg.push_back(swap ? std::make_pair(b, a) : std::make_pair(a, b));
            round_of.push_back(r);
        }
    }
    std::vector<Game> games;
    for (int leg = 0; leg < legs; ++leg) {
        for (size_t k = 0; k < one_leg.size(); ++k) {
            auto [h, a] = one_leg[k];
            if (leg % 2 == 1) {
                std::swap(h, a);
            }
            Game g;
            g.set_round(Round(leg * (places - 1) + round_of[k] + 1));
            g.set_teams(group->get_team(h), group->get_team(a));
            games.push_back(g);
        }
    }
    Random_generator random(seed);
    size_t decided = static_cast<size_t>(played * static_cast<double>(games.size()));
    for (size_t i = 0; i < decided && i < games.size(); ++i) {
        int h = random.next() % 4;
        int a = random.next() % 4;
        games[i].set_result(h, a, h == a ? RESULT_DRAW : RESULT_NORMAL);
    }
    doc.set_games(games);
    return group;
}

// The probability simulation of a group's whole season on flat arrays: points,
// goal difference and goals per team, teams ranked by those three in turn
// (the tie-break rules 0, 3, 4), the game model and the order of random draws
// of the probability task. Built once from the document; simulate touches
// nothing but its arrays.
class Flat_season {
public:
    Flat_season(const Group* group, int draw_percent, int advantage, bool use_record, bool use_head_to_head)
        : draw_percent_(draw_percent)
    {
        const Conf& conf = Data_mgr::get_instance().get_conf();
        win_pt_ = conf.get_win_pt();
        draw_pt_ = conf.get_draw_pt();
        lost_pt_ = conf.get_lost_pt();
        n_ = group->get_team_count();
        base_pts_.assign(n_, 0);
        base_gd_.assign(n_, 0);
        base_gf_.assign(n_, 0);
        std::vector<int> wins(n_, 0), losses(n_, 0);
        std::vector<std::vector<int>> pair_margin(n_, std::vector<int>(n_, 0));
        auto index = [group](const Team* t) { return group->get_team_index(t); };

        std::vector<const Game*> all;
        for (int m = 0; m < group->get_stage_count(); ++m) {
            for (int i = 0; i < group->get_stage_game_count(m); ++i) {
                all.push_back(group->get_game(m, i));
            }
        }
        std::map<int, int> goals;
        int decided = 0;
        for (const Game* g : all) {
            int h = index(g->get_home());
            int a = index(g->get_away());
            if (g->get_result() == RESULT_NONE) {
                open_.push_back({h, a, 0});
                continue;
            }
            if (g->get_result() == RESULT_CANCEL) {
                continue;
            }
            int hs = g->get_home_score();
            int as = g->get_away_score();
            ++goals[hs];
            ++goals[as];
            ++decided;
            add(base_pts_, base_gd_, base_gf_, h, a, hs, as, g->get_result() == RESULT_DRAW);
            if (g->get_result() != RESULT_DRAW) {
                int winner = hs > as ? h : a;
                int loser = winner == h ? a : h;
                ++wins[winner];
                ++losses[loser];
                ++pair_margin[winner][loser];
                --pair_margin[loser][winner];
            }
        }
        if (decided < 20) {
            goals = {{0, 28}, {1, 36}, {2, 23}, {3, 9}, {4, 3}, {5, 1}};
        }
        histogram_.assign(goals.begin(), goals.end());
        for (Open& o : open_) {
            int r = use_record ? 50 + 2 * ((wins[o.home] - losses[o.home]) - (wins[o.away] - losses[o.away])) : 50;
            int h2h = use_head_to_head ? 50 + 2 * pair_margin[o.home][o.away] : 50;
            long double x = static_cast<long double>(advantage + r + h2h) * (1.0L / 300.0L);
            long double threshold = x * (100 - draw_percent) + draw_percent;
            while (o.home_limit < 100 && static_cast<long double>(o.home_limit) < threshold) {
                ++o.home_limit;
            }
        }
        counts_.assign(n_, std::vector<int32_t>(n_, 0));
    }

    void simulate(int trials, uint64_t seed)
    {
        Random_generator random(seed);
        std::vector<int> pts(n_), gd(n_), gf(n_), order(n_), rank(n_);
        std::vector<int64_t> key(n_);
        for (int trial = 0; trial < trials; ++trial) {
            pts = base_pts_;
            gd = base_gd_;
            gf = base_gf_;
            for (const Open& o : open_) {
                int m = (random.next() * 100) >> 15;
                if (m < draw_percent_) {
                    int g = pick(random, INT32_MIN, INT32_MAX, 0);
                    add(pts, gd, gf, o.home, o.away, g, g, true);
                    continue;
                }
                int w = pick(random, 1, INT32_MAX, 1);
                int l = pick(random, INT32_MIN, w, w - 1);
                if (m < o.home_limit) {
                    add(pts, gd, gf, o.home, o.away, w, l, false);
                } else {
                    add(pts, gd, gf, o.home, o.away, l, w, false);
                }
            }
            for (int i = 0; i < n_; ++i) {
                key[i] = (static_cast<int64_t>(pts[i]) << 42) + (static_cast<int64_t>(gd[i]) << 21) + gf[i];
                order[i] = i;
            }
            std::sort(order.begin(), order.end(), [&key](int a, int b) { return key[a] > key[b]; });
            for (int p = 0; p < n_; ++p) {
                rank[order[p]] = p > 0 && key[order[p]] == key[order[p - 1]] ? rank[order[p - 1]] : p + 1;
            }
            for (int i = 0; i < n_; ++i) {
                ++counts_[i][rank[i] - 1];
            }
        }
    }

    // counts[team index][rank - 1].
    const std::vector<std::vector<int32_t>>& get_counts() const { return counts_; }
    int get_open_games() const { return static_cast<int>(open_.size()); }

private:
    struct Open {
        int home, away;
        int home_limit;
    };

    void add(std::vector<int>& pts, std::vector<int>& gd, std::vector<int>& gf, int h, int a, int hs, int as,
        bool drawn) const
    {
        pts[h] += drawn ? draw_pt_ : hs > as ? win_pt_ : lost_pt_;
        pts[a] += drawn ? draw_pt_ : as > hs ? win_pt_ : lost_pt_;
        gd[h] += hs - as;
        gd[a] += as - hs;
        gf[h] += hs;
        gf[a] += as;
    }

    int pick(Random_generator& random, int low, int high, int fallback) const
    {
        int u = random.next();
        int64_t total = 0;
        for (const auto& [g, c] : histogram_) {
            total += g >= low && g < high ? c : 0;
        }
        int64_t r = (static_cast<int64_t>(u) * total) >> 15;
        int64_t sum = 0;
        for (const auto& [g, c] : histogram_) {
            if (g >= low && g < high && (sum += c) > r) {
                return g;
            }
        }
        return fallback;
    }

    int n_ = 0;
    int draw_percent_;
    int win_pt_ = 0, draw_pt_ = 0, lost_pt_ = 0;
    std::vector<int> base_pts_, base_gd_, base_gf_;
    std::vector<Open> open_;
    std::vector<std::pair<int, int>> histogram_;
    std::vector<std::vector<int32_t>> counts_;
};

}  // namespace forecast_league
