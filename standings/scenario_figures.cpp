#include "standings/scenario_figures.h"

#include <algorithm>
#include <cstdint>

#include "model/sort.h"
#include "model/team.h"

namespace {

// Members (positions 0 .. n - 1) in order of strength, weakest first and,
// among members of equal strength, in set order: the weakest of some members
// is the first of them here, the strongest the first in set order of the
// last ones of equal strength. Kept in order as keys change (set()), from
// start() on.
template <class Key, class Key_of> class Strength_order {
public:
    Strength_order(
        const Key_of& key_of, std::vector<Key>& keys, std::vector<int>& order, std::vector<int>& where, int n)
        : key_of(key_of), keys(keys), order(order), where(where), size(n)
    {}

    // Keys taken and members put in order.
    void start()
    {
        keys.resize(size);
        order.resize(size);
        where.resize(size);
        for (int m = 0; m < size; ++m) {
            keys[m] = key_of(m);
            int i = m;
            while (i > 0 && less(m, order[i - 1])) {
                order[i] = order[i - 1];
                --i;
            }
            order[i] = m;
        }
        for (int i = 0; i < size; ++i) {
            where[order[i]] = i;
        }
    }

    // Member m's figures have changed.
    void set(int m)
    {
        keys[m] = key_of(m);
        int i = where[m];
        while (i > 0 && less(m, order[i - 1])) {
            order[i] = order[i - 1];
            where[order[i]] = i;
            --i;
        }
        while (i + 1 < size && less(order[i + 1], m)) {
            order[i] = order[i + 1];
            where[order[i]] = i;
            ++i;
        }
        order[i] = m;
        where[m] = i;
    }

    template <class Accept> int weakest(const Accept& accept) const
    {
        for (int i = 0; i < size; ++i) {
            if (accept(order[i])) {
                return order[i];
            }
        }
        return -1;
    }

    template <class Accept> int strongest(const Accept& accept) const
    {
        for (int i = size - 1; i >= 0; --i) {
            if (accept(order[i])) {
                int best = order[i];
                for (int j = i - 1; j >= 0 && keys[order[j]] == keys[best]; --j) {
                    if (accept(order[j])) {
                        best = order[j];
                    }
                }
                return best;
            }
        }
        return -1;
    }

    template <class Accept> void both(const Accept& accept, int& weak, int& strong) const
    {
        weak = weakest(accept);
        strong = strongest(accept);
    }

private:
    bool less(int a, int b) const { return keys[a] < keys[b] || (a < b && keys[a] == keys[b]); }

    const Key_of& key_of;
    std::vector<Key>& keys;
    std::vector<int>& order;
    std::vector<int>& where;
    int size;
};

// The same choices by scanning whole-number keys: each key times 64 plus
// the member's position (for the weakest) or 63 less it (for the strongest)
// is unique, so the least or the greatest is the member chosen. For at most
// 64 members and keys below 2^56 in size.
template <class Key_of> class Scanned_order {
public:
    Scanned_order(const Key_of& key_of, std::vector<int64_t>& scaled, int n) : key_of(key_of), scaled(scaled), size(n)
    {}

    void start()
    {
        scaled.resize(size);
        for (int m = 0; m < size; ++m) {
            set(m);
        }
    }

    void set(int m) { scaled[m] = key_of(m).value * 64; }

    template <class Accept> int weakest(const Accept& accept) const
    {
        int64_t best = INT64_MAX;
        for (int m = 0; m < size; ++m) {
            int64_t c = scaled[m] + m;
            best = accept(m) && c < best ? c : best;
        }
        return best == INT64_MAX ? -1 : static_cast<int>(best & 63);
    }

    template <class Accept> int strongest(const Accept& accept) const
    {
        int64_t best = INT64_MIN;
        for (int m = 0; m < size; ++m) {
            int64_t c = scaled[m] + (63 - m);
            best = accept(m) && c > best ? c : best;
        }
        return best == INT64_MIN ? -1 : 63 - static_cast<int>(best & 63);
    }

    // The weakest and the strongest in one pass.
    template <class Accept> void both(const Accept& accept, int& weak, int& strong) const
    {
        int64_t least = INT64_MAX;
        int64_t most = INT64_MIN;
        for (int m = 0; m < size; ++m) {
            if (accept(m)) {
                least = std::min(least, scaled[m] + m);
                most = std::max(most, scaled[m] + (63 - m));
            }
        }
        weak = least == INT64_MAX ? -1 : static_cast<int>(least & 63);
        strong = most == INT64_MIN ? -1 : 63 - static_cast<int>(most & 63);
    }

private:
    const Key_of& key_of;
    std::vector<int64_t>& scaled;
    int size;
};

}  // namespace

Scenario_figures::Scenario_figures(Scenario_builder::Side side, const Stage_games& games, const First_rule& rule)
    : side(side), games(games), rule(rule)
{
    First_rule::Kind kind = rule.get_kind();
    usable = games.is_regular() && games.all_pair_counts_agree()
        && (kind == First_rule::POINTS || kind == First_rule::WINS || kind == First_rule::PERCENT);
}

First_rule::Figures Scenario_figures::figures(int p) const
{
    First_rule::Figures f;
    f.team = games.get_team(index[p]);
    f.pt = pt[p];
    f.played = played[p];
    f.win = win_count[p];
    f.lost = lost[p];
    f.percent = win_percent(win_count[p], lost[p]);
    return f;
}

void Scenario_figures::give(int p, Result r, int count)
{
    played[p] += count;
    switch (r) {
    case WIN:
        win_count[p] += count;
        pt[p] += count * games.get_win_pt();
        break;
    case LOSS:
        lost[p] += count;
        pt[p] += count * games.get_lost_pt();
        break;
    case DRAW:
        pt[p] += count * games.get_draw_pt();
        break;
    }
}

void Scenario_figures::win(int k, int winner, Scenario_outcome* outcome)
{
    const Stage_games::Open& o = games.get_open_games()[k];
    int loser = o.home == winner ? o.away : o.home;
    if (position[winner] >= 0) {
        give(position[winner], WIN);
    }
    if (position[loser] >= 0) {
        give(position[loser], LOSS);
    }
    if (outcome) {
        outcome->set(k, o.home == winner ? Scenario_outcome::HOME_WIN : Scenario_outcome::AWAY_WIN);
    }
}

void Scenario_figures::draw(int k, Scenario_outcome* outcome)
{
    const Stage_games::Open& o = games.get_open_games()[k];
    for (int t : {o.home, o.away}) {
        if (position[t] >= 0) {
            give(position[t], DRAW);
        }
    }
    if (outcome) {
        outcome->set(k, Scenario_outcome::DRAW);
    }
}

bool Scenario_figures::compute(int w, const Team* s, const std::vector<const Team*>& set, Scenario_outcome* outcome)
{
    int subject = games.index_of(s);
    if (!usable || subject < 0 || (outcome && &outcome->get_stage_games() != &games)) {
        return false;
    }
    members = set.size();
    index.resize(members + 1);
    position.assign(games.get_team_count(), -1);
    position[subject] = static_cast<int>(members);
    index[members] = subject;
    for (size_t i = 0; i < members; ++i) {
        int t = games.index_of(set[i]);
        if (t < 0 || position[t] >= 0) {
            return false;
        }
        index[i] = t;
        position[t] = static_cast<int>(i);
    }
    pt.resize(members + 1);
    played.resize(members + 1);
    win_count.resize(members + 1);
    lost.resize(members + 1);
    for (size_t p = 0; p <= members; ++p) {
        const Stage_games::Base& b = games.get_base(index[p]);
        pt[p] = b.pt;
        played[p] = b.played;
        win_count[p] = b.win;
        lost[p] = b.lost;
    }
    if (outcome) {
        outcome->reset();
    }
    run(w, outcome);
    return true;
}

void Scenario_figures::run(int w, Scenario_outcome* outcome)
{
    int k = static_cast<int>(members);
    // Whole-number keys are scanned while they are small enough: a team's
    // games played below 2^21 and its points within 32 bits.
    bool scanned = k <= 64;
    for (int p = 0; p < k && scanned; ++p) {
        scanned = played[p] + games.open_total(index[p]) < (1 << 21);
    }
    switch (rule.get_kind()) {
    case First_rule::POINTS: {
        if (scanned) {
            // More points, then fewer games played.
            auto key_of = [this](int p) { return Whole_key{static_cast<int64_t>(pt[p]) * (1 << 21) - played[p]}; };
            Scanned_order<decltype(key_of)> order(key_of, scaled_keys, k);
            run_with(w, outcome, order);
        } else {
            auto key_of
                = [this](int p) { return Whole_key{static_cast<int64_t>(pt[p]) * (int64_t{1} << 32) - played[p]}; };
            Strength_order<Whole_key, decltype(key_of)> order(key_of, whole_keys, order_room, where_room, k);
            run_with(w, outcome, order);
        }
        break;
    }
    case First_rule::WINS: {
        auto key_of = [this](int p) { return Whole_key{win_count[p]}; };
        if (scanned) {
            Scanned_order<decltype(key_of)> order(key_of, scaled_keys, k);
            run_with(w, outcome, order);
        } else {
            Strength_order<Whole_key, decltype(key_of)> order(key_of, whole_keys, order_room, where_room, k);
            run_with(w, outcome, order);
        }
        break;
    }
    default: {
        auto key_of = [this](int p) { return Percent_key{win_percent(win_count[p], lost[p]), win_count[p]}; };
        Strength_order<Percent_key, decltype(key_of)> order(key_of, percent_keys, order_room, where_room, k);
        run_with(w, outcome, order);
        break;
    }
    }
}

template <class Order> void Scenario_figures::run_with(int w, Scenario_outcome* outcome, Order& order)
{
    const bool worst = side == Scenario_builder::WORST_FOR_SUBJECT;
    const int k = static_cast<int>(members);
    const int s = index[k];
    const std::vector<Stage_games::Open>& open = games.get_open_games();
    const First_rule::Kind kind = rule.get_kind();

    if (!outcome) {
        // Only the figures of s and the members: the games against outside
        // teams counted by pairs.
        int own_vs_other = games.open_total(s);
        for (int p = 0; p < k; ++p) {
            int m = index[p];
            int vs_other = games.open_total(m) - games.open_between(m, s);
            for (int q = 0; q < k; ++q) {
                if (q != p) {
                    vs_other -= games.open_between(m, index[q]);
                }
            }
            give(p, worst ? WIN : LOSS, vs_other);
            own_vs_other -= games.open_between(s, m);
        }
        int first_w = std::min(w, own_vs_other);
        give(k, worst ? WIN : LOSS, first_w);
        give(k, worst ? LOSS : WIN, own_vs_other - first_w);
        w -= first_w;
    } else {
        // Members against outside teams: won by the member (clinch) or the
        // outside team (elimination).
        for (int p = 0; p < k; ++p) {
            int m = index[p];
            for (int game : games.get_games_of(m)) {
                int other = open[game].home == m ? open[game].away : open[game].home;
                if (position[other] < 0) {
                    win(game, worst ? m : other, outcome);
                }
            }
        }
        // s against outside teams, in order: clinch, s wins the first w;
        // elimination, s loses them.
        for (int game : games.get_games_of(s)) {
            int other = open[game].home == s ? open[game].away : open[game].home;
            if (position[other] >= 0) {
                continue;
            }
            bool first_w = w > 0;
            if (first_w) {
                --w;
            }
            win(game, (worst ? first_w : !first_w) ? s : other, outcome);
        }
    }

    // From here on the members are held in order of strength.
    order.start();
    auto refresh = [&](int game) {
        for (int t : {open[game].home, open[game].away}) {
            int p = position[t];
            if (p >= 0 && p < k) {
                order.set(p);
            }
        }
    };
    auto compare = [&](int a, int b) {
        if (kind == First_rule::POINTS) {
            return pt[a] > pt[b] ? 1 : (pt[a] < pt[b] ? -1 : 0);
        }
        if (kind == First_rule::WINS) {
            return win_count[a] > win_count[b] ? 1 : (win_count[a] < win_count[b] ? -1 : 0);
        }
        double x = win_percent(win_count[a], lost[a]);
        double y = win_percent(win_count[b], lost[b]);
        return x > y ? 1 : (x < y ? -1 : 0);
    };
    auto difference = [&](int a, int b) {
        if (kind == First_rule::POINTS) {
            int win_pt = games.get_win_pt();
            return win_pt == 0 ? 0 : (pt[a] - pt[b]) / win_pt;
        }
        // Games behind: half the gap in wins plus the gap in losses.
        return ((win_count[a] - win_count[b]) + (lost[b] - lost[a])) / 2;
    };
    // The draw test of a game between members: only the winning percentage
    // draws, when s is not better (clinch) or not worse (elimination) than
    // either side.
    auto draw_test = [&](int home, int away) {
        if (kind != First_rule::PERCENT) {
            return false;
        }
        return worst ? compare(k, home) <= 0 && compare(k, away) <= 0 : compare(k, home) >= 0 && compare(k, away) >= 0;
    };

    // s against members with the w left: clinch, s beats the strongest member
    // with a game left, one game at a time; elimination, the weakest beats s.
    // Each member's games against s are taken in order.
    heads.assign(k, 0);
    if (w > 0) {
        candidate.assign(k, 0);
        for (int p = 0; p < k; ++p) {
            int left = games.unplayed(s, index[p]);
            if (left >= 1) {
                candidate[p] = left;
            }
        }
        auto is_candidate = [&](int p) { return candidate[p] > 0; };
        for (int i = 0; i < w; ++i) {
            int t = worst ? order.strongest(is_candidate) : order.weakest(is_candidate);
            if (t < 0) {
                continue;
            }
            const std::vector<int>& against = games.get_games_between(s, index[t]);
            if (heads[t] >= static_cast<int>(against.size())) {
                continue;
            }
            int game = against[heads[t]++];
            win(game, worst ? s : index[t], outcome);
            refresh(game);
            candidate[t] -= 1;
        }
    }
    for (int p = 0; p < k; ++p) {
        const std::vector<int>& against = games.get_games_between(s, index[p]);
        for (size_t i = heads[p]; i < against.size(); ++i) {
            win(against[i], worst ? index[p] : s, outcome);
            refresh(against[i]);
        }
    }

    // Games among members, each pair's in order.
    heads.assign(static_cast<size_t>(k) * k, 0);
    between.assign(static_cast<size_t>(k) * k, 0);
    int left_total = 0;
    for (int i = 0; i < k; ++i) {
        for (int j = i + 1; j < k; ++j) {
            int n = games.open_between(index[i], index[j]);
            between[i * k + j] = n;
            between[j * k + i] = n;
            left_total += n;
        }
    }
    auto first = [&](int i, int j) {
        int a = std::min(i, j), b = std::max(i, j);
        const std::vector<int>& list = games.get_games_between(index[a], index[b]);
        int h = heads[a * k + b];
        return h < static_cast<int>(list.size()) ? list[h] : -1;
    };
    auto take_game = [&](int i, int j) {
        ++heads[std::min(i, j) * k + std::max(i, j)];
        --between[i * k + j];
        --between[j * k + i];
        --left_total;
    };
    candidate.assign(k, 0);
    for (int p = 0; p < k; ++p) {
        const Stage_games::Base& b = games.get_base(index[p]);
        int left = b.left - (played[p] - b.played);
        if (left >= 1) {
            candidate[p] = left;
        }
    }
    auto take = [&](int p, int count) {
        if (candidate[p] > 0) {
            candidate[p] -= count;
        }
    };
    auto is_candidate = [&](int p) { return candidate[p] > 0; };
    // Clinch works on the weakest, paired with the strongest; elimination
    // the reverse.
    auto focus = [&](const auto& accept) { return worst ? order.weakest(accept) : order.strongest(accept); };
    auto partner = [&](const auto& accept) { return worst ? order.strongest(accept) : order.weakest(accept); };
    // A game between members: a draw by the draw test, else the weaker side
    // wins, the home side on level terms.
    auto assign = [&](int game) {
        int home = position[open[game].home];
        int away = position[open[game].away];
        if (draw_test(home, away)) {
            draw(game, outcome);
        } else if (compare(home, away) == 1) {
            win(game, open[game].away, outcome);
        } else {
            win(game, open[game].home, outcome);
        }
        refresh(game);
    };
    auto play = [&](int x) {
        if (x < 0) {
            return false;
        }
        // The games left between two members, symmetric, none for x itself.
        const int* games_with_x = &between[static_cast<size_t>(x) * k];
        int z = partner([&](int v) { return games_with_x[v] >= 1; });
        int game = z >= 0 ? first(x, z) : -1;
        if (game < 0) {
            return false;
        }
        assign(game);
        take_game(x, z);
        take(x, 1);
        take(z, 1);
        return true;
    };

    // Levelling: while the gap between the strongest and the weakest
    // candidate is a win or more.
    while (left_total > 0) {
        int weaker = -1;
        int stronger = -1;
        order.both(is_candidate, weaker, stronger);
        int x = worst ? weaker : stronger;
        int y = worst ? stronger : weaker;
        if (x == y || x < 0 || y < 0) {
            break;
        }
        if (difference(stronger, weaker) < 1 || !play(x)) {
            break;
        }
    }

    // Pairs with two or more games left share them out, one win each.
    for (int i = 0; i < k; ++i) {
        for (int j = 0; j < k; ++j) {
            int n = between[i * k + j];
            while (n >= 2) {
                for (int winner : {i, j}) {
                    int game = first(i, j);
                    if (game >= 0) {
                        if (draw_test(position[open[game].home], position[open[game].away])) {
                            draw(game, outcome);
                        } else {
                            win(game, index[winner], outcome);
                        }
                        refresh(game);
                        take_game(i, j);
                    }
                }
                take(i, 2);
                take(j, 2);
                n -= 2;
            }
        }
    }

    // The rest, one game at a time from the focus team.
    while (left_total > 0 && play(focus(is_candidate))) {}

    // What no phase could pair: each game once, in order, by the same test.
    if (left_total > 0) {
        rest.clear();
        for (int i = 0; i < k; ++i) {
            for (int j = i + 1; j < k; ++j) {
                const std::vector<int>& list = games.get_games_between(index[i], index[j]);
                rest.insert(rest.end(), list.begin() + heads[i * k + j], list.end());
            }
        }
        std::sort(rest.begin(), rest.end());
        for (int game : rest) {
            assign(game);
        }
    }
}
