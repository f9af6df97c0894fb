#pragma once
// Leagues for the forecast benchmarks and tests, built in the document, and
// the reference simulator: the same season and game model as the probability
// task, on plain arrays.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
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
// nothing but its arrays. Written to be as fast as a plain simulator of the
// model can be: each weighted draw is a lookup in a table indexed by the
// 15-bit draw, each side of a game adds one packed key (points, goal
// difference, goals), and a trial's standings are one sort of packed key and
// team index.
class Flat_season {
public:
    Flat_season(const Group* group, int draw_percent, int advantage, bool use_record, bool use_head_to_head)
        : draw_percent_(draw_percent)
    {
        const Conf& conf = Data_mgr::get_instance().get_conf();
        n_ = group->get_team_count();
        std::vector<int> pts(n_, 0), gd(n_, 0), gf(n_, 0);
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
        std::vector<std::pair<int, int>> open;
        for (const Game* g : all) {
            int h = index(g->get_home());
            int a = index(g->get_away());
            if (g->get_result() == RESULT_NONE) {
                open.emplace_back(h, a);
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
            bool drawn = g->get_result() == RESULT_DRAW;
            pts[h] += drawn ? conf.get_draw_pt() : hs > as ? conf.get_win_pt() : conf.get_lost_pt();
            pts[a] += drawn ? conf.get_draw_pt() : as > hs ? conf.get_win_pt() : conf.get_lost_pt();
            gd[h] += hs - as;
            gd[a] += as - hs;
            gf[h] += hs;
            gf[a] += as;
            if (!drawn) {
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
        std::vector<std::pair<int, int>> histogram(goals.begin(), goals.end());
        build_tables(histogram);

        base_key_.resize(n_);
        for (int i = 0; i < n_; ++i) {
            base_key_[i] = pack(pts[i], gd[i], gf[i]);
        }
        win_key_ = pack(conf.get_win_pt(), 0, 0);
        lost_key_ = pack(conf.get_lost_pt(), 0, 0);
        draw_key_ = pack(conf.get_draw_pt(), 0, 0);
        for (auto [h, a] : open) {
            int r = use_record ? 50 + 2 * ((wins[h] - losses[h]) - (wins[a] - losses[a])) : 50;
            int h2h = use_head_to_head ? 50 + 2 * pair_margin[h][a] : 50;
            long double x = static_cast<long double>(advantage + r + h2h) * (1.0L / 300.0L);
            long double threshold = x * (100 - draw_percent) + draw_percent;
            int limit = 0;
            while (limit < 100 && static_cast<long double>(limit) < threshold) {
                ++limit;
            }
            open_.push_back({h, a, limit});
        }
        counts_.assign(n_, std::vector<int32_t>(n_, 0));
        // Up to 32 teams, a sorting network, whose exchanges do not branch.
        if (n_ <= 32) {
            int size = 1;
            while (size < n_) {
                size *= 2;
            }
            odd_even_sort(0, size);
        }
    }

    // Trials in blocks of 100, block b drawing from stream b of the seed, as
    // the probability task plays them.
    void simulate(int trials, uint64_t seed)
    {
        Random_generator random(seed);
        std::vector<int64_t> key(n_);
        std::vector<uint64_t> order(n_);
        std::vector<int> rank(n_);
        for (int trial = 0; trial < trials; ++trial) {
            if (trial % 100 == 0) {
                random.set_seed(Random_generator::stream_seed(seed, static_cast<uint64_t>(trial / 100)));
            }
            std::copy(base_key_.begin(), base_key_.end(), key.begin());
            for (const Open& o : open_) {
                int m = (random.next() * 100) >> 15;
                if (m < draw_percent_) {
                    int64_t g = draw_goals_[random.next()];
                    key[o.home] += draw_key_ + g;
                    key[o.away] += draw_key_ + g;
                    continue;
                }
                int w = winner_goals_[random.next()];
                int l = loser_goals_[static_cast<size_t>(w) * 32768 + random.next()];
                // The winner: points, goal difference w - l, goals w. The
                // sides by index: a branch on the home win would go either
                // way.
                const int64_t sides[2] = {win_key_ + (w - l) * gd_unit + w, lost_key_ - (w - l) * gd_unit + l};
                const int away_won = m >= o.home_limit;
                key[o.home] += sides[away_won];
                key[o.away] += sides[1 - away_won];
            }
            // Descending by key, ascending by team on equal keys.
            for (int i = 0; i < n_; ++i) {
                order[i] = (static_cast<uint64_t>(key[i] + key_bias) << index_bits) | static_cast<uint64_t>(255 - i);
            }
            if (network_.empty()) {
                std::sort(order.begin(), order.end(), std::greater<uint64_t>());
            }
            for (const auto& [a, b] : network_) {
                const uint64_t x = order[a];
                const uint64_t y = order[b];
                order[a] = x > y ? x : y;
                order[b] = x > y ? y : x;
            }
            for (int p = 0; p < n_; ++p) {
                int t = 255 - static_cast<int>(order[p] & 255);
                bool level = p > 0 && (order[p] >> index_bits) == (order[p - 1] >> index_bits);
                rank[t] = level ? rank[255 - static_cast<int>(order[p - 1] & 255)] : p + 1;
                ++counts_[t][rank[t] - 1];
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

    // Points above goal difference above goals, each field 19 bits wide; the
    // bias keeps a key with a negative goal difference positive.
    static constexpr int64_t gd_unit = int64_t{1} << 19;
    static constexpr int64_t pt_unit = int64_t{1} << 38;
    static constexpr int64_t key_bias = int64_t{1} << 37;
    static constexpr int index_bits = 8;
    static int64_t pack(int pts, int gd, int gf) { return pts * pt_unit + gd * gd_unit + gf; }

    // For each 15-bit draw u, the goals of a weighted draw among the keys in
    // [low, high): the first key whose running count exceeds u / 32768 of
    // their total, or the fallback when there is none.
    static void fill(const std::vector<std::pair<int, int>>& histogram, int low, int high, int fallback, int16_t* out)
    {
        int64_t total = 0;
        for (const auto& [g, c] : histogram) {
            total += g >= low && g < high ? c : 0;
        }
        for (int u = 0; u < 32768; ++u) {
            int64_t r = (static_cast<int64_t>(u) * total) >> 15;
            int64_t sum = 0;
            int pick = fallback;
            for (const auto& [g, c] : histogram) {
                if (g >= low && g < high && (sum += c) > r) {
                    pick = g;
                    break;
                }
            }
            out[u] = static_cast<int16_t>(pick);
        }
    }

    // Batcher's odd-even merge sort of places lo..lo+count-1 (count a power
    // of two), the exchanges with a place past the teams left out: those
    // places would hold keys below all others and never move.
    void odd_even_sort(int lo, int count)
    {
        if (count > 1) {
            odd_even_sort(lo, count / 2);
            odd_even_sort(lo + count / 2, count / 2);
            odd_even_merge(lo, count, 1);
        }
    }
    void odd_even_merge(int lo, int count, int r)
    {
        const int step = r * 2;
        if (step < count) {
            odd_even_merge(lo, count, step);
            odd_even_merge(lo + r, count, step);
            for (int i = lo + r; i + r < lo + count; i += step) {
                exchange(i, i + r);
            }
        } else {
            exchange(lo, lo + r);
        }
    }
    void exchange(int a, int b)
    {
        if (b < n_) {
            network_.emplace_back(a, b);
        }
    }

    void build_tables(const std::vector<std::pair<int, int>>& histogram)
    {
        draw_goals_.resize(32768);
        winner_goals_.resize(32768);
        fill(histogram, INT32_MIN, INT32_MAX, 0, draw_goals_.data());
        fill(histogram, 1, INT32_MAX, 1, winner_goals_.data());
        int most = 1;
        for (int16_t w : winner_goals_) {
            most = std::max<int>(most, w);
        }
        loser_goals_.assign(static_cast<size_t>(most + 1) * 32768, 0);
        for (int w = 1; w <= most; ++w) {
            fill(histogram, INT32_MIN, w, w - 1, loser_goals_.data() + static_cast<size_t>(w) * 32768);
        }
    }

    int n_ = 0;
    int draw_percent_;
    int64_t win_key_ = 0, lost_key_ = 0, draw_key_ = 0;
    std::vector<int64_t> base_key_;
    std::vector<Open> open_;
    std::vector<int16_t> draw_goals_, winner_goals_, loser_goals_;
    std::vector<std::vector<int32_t>> counts_;
    std::vector<std::pair<int, int>> network_;
};

}  // namespace forecast_league
