#include "standings/scenario_figures.h"

#include <algorithm>

#include "model/sort.h"
#include "model/team.h"

namespace {

// What the first rule ranks a team by, strongest last: points, then fewer
// games played; wins; winning percentage, then wins.
struct Key {
    double major;
    double minor;
};

bool less(const Key& a, const Key& b)
{
    return a.major < b.major || (a.major == b.major && a.minor < b.minor);
}

}  // namespace

Scenario_figures::Scenario_figures(Scenario_builder::Side side, const Stage_games& games, const First_rule& rule)
    : side(side), games(games), rule(rule)
{
    First_rule::Kind kind = rule.get_kind();
    usable = games.is_regular() && games.all_pair_counts_agree() &&
             (kind == First_rule::POINTS || kind == First_rule::WINS || kind == First_rule::PERCENT);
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

void Scenario_figures::give(int p, Result r)
{
    ++played[p];
    switch (r) {
    case WIN:
        ++win_count[p];
        pt[p] += games.get_win_pt();
        break;
    case LOSS:
        ++lost[p];
        pt[p] += games.get_lost_pt();
        break;
    case DRAW:
        pt[p] += games.get_draw_pt();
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
    const bool worst = side == Scenario_builder::WORST_FOR_SUBJECT;
    const int k = static_cast<int>(members);
    const int s = index[k];
    const std::vector<Stage_games::Open>& open = games.get_open_games();
    const First_rule::Kind kind = rule.get_kind();

    // The first rule on the figures by position (First_rule's answers).
    auto key = [&](int p) -> Key {
        switch (kind) {
        case First_rule::POINTS:
            return {static_cast<double>(pt[p]), -static_cast<double>(played[p])};
        case First_rule::WINS:
            return {static_cast<double>(win_count[p]), 0.0};
        default:
            return {win_percent(win_count[p], lost[p]), static_cast<double>(win_count[p])};
        }
    };
    std::vector<Key> keys(k + 1);
    for (int p = 0; p <= k; ++p) {
        keys[p] = key(p);
    }
    auto refresh = [&](int p) { keys[p] = key(p); };
    // The weakest or strongest of the members that `accept` lets through, the
    // earlier in set order on ties; -1 for none.
    auto weakest = [&](const auto& accept) {
        int best = -1;
        for (int p = 0; p < k; ++p) {
            if (accept(p) && (best < 0 || less(keys[p], keys[best]))) {
                best = p;
            }
        }
        return best;
    };
    auto strongest = [&](const auto& accept) {
        int best = -1;
        for (int p = 0; p < k; ++p) {
            if (accept(p) && (best < 0 || less(keys[best], keys[p]))) {
                best = p;
            }
        }
        return best;
    };
    auto compare = [&](int a, int b) {
        double x = kind == First_rule::POINTS ? pt[a] : kind == First_rule::WINS ? win_count[a] : keys[a].major;
        double y = kind == First_rule::POINTS ? pt[b] : kind == First_rule::WINS ? win_count[b] : keys[b].major;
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
    auto record_win = [&](int game, int winner) {
        win(game, winner, outcome);
        for (int t : {open[game].home, open[game].away}) {
            if (position[t] >= 0) {
                refresh(position[t]);
            }
        }
    };
    auto record_draw = [&](int game) {
        draw(game, outcome);
        for (int t : {open[game].home, open[game].away}) {
            if (position[t] >= 0) {
                refresh(position[t]);
            }
        }
    };

    // Members against outside teams: won by the member (clinch) or the
    // outside team (elimination).
    for (int p = 0; p < k; ++p) {
        int m = index[p];
        for (int game : games.get_games_of(m)) {
            int other = open[game].home == m ? open[game].away : open[game].home;
            if (position[other] < 0) {
                record_win(game, worst ? m : other);
            }
        }
    }

    // s against outside teams, in order: clinch, s wins the first w; elimination, s loses them.
    for (int game : games.get_games_of(s)) {
        int other = open[game].home == s ? open[game].away : open[game].home;
        if (position[other] >= 0) {
            continue;
        }
        bool first_w = w > 0;
        if (first_w) {
            --w;
        }
        record_win(game, (worst ? first_w : !first_w) ? s : other);
    }

    // s against members with the w left: clinch, s beats the strongest member
    // with a game left, one game at a time; elimination, the weakest beats s.
    // Each member's games against s are taken in order.
    heads.assign(k, 0);
    if (w > 0) {
        candidate.assign(k, 0);
        for (int p = 0; p < k; ++p) {
            int left = games.unplayed(games.get_team(s), games.get_team(index[p]));
            if (left >= 1) {
                candidate[p] = left;
            }
        }
        auto is_candidate = [&](int p) { return candidate[p] > 0; };
        for (int i = 0; i < w; ++i) {
            int t = worst ? strongest(is_candidate) : weakest(is_candidate);
            if (t < 0) {
                continue;
            }
            const std::vector<int>& against = games.get_games_between(s, index[t]);
            if (heads[t] >= static_cast<int>(against.size())) {
                continue;
            }
            record_win(against[heads[t]++], worst ? s : index[t]);
            candidate[t] -= 1;
        }
    }
    for (int p = 0; p < k; ++p) {
        const std::vector<int>& against = games.get_games_between(s, index[p]);
        for (size_t i = heads[p]; i < against.size(); ++i) {
            record_win(against[i], worst ? index[p] : s);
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
    auto focus = [&](const auto& accept) { return worst ? weakest(accept) : strongest(accept); };
    auto partner = [&](const auto& accept) { return worst ? strongest(accept) : weakest(accept); };
    // A game between members: a draw by the draw test, else the weaker side
    // wins, the home side on level terms.
    auto assign = [&](int game) {
        int home = position[open[game].home];
        int away = position[open[game].away];
        if (draw_test(home, away)) {
            record_draw(game);
        } else if (compare(home, away) == 1) {
            record_win(game, open[game].away);
        } else {
            record_win(game, open[game].home);
        }
    };
    auto play = [&](int x) {
        if (x < 0) {
            return false;
        }
        int z = partner([&](int v) { return v != x && between[v * k + x] >= 1; });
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
        int x = focus(is_candidate);
        int y = partner(is_candidate);
        if (x == y || x < 0 || y < 0) {
            break;
        }
        int stronger = worst ? y : x;
        int weaker = worst ? x : y;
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
                            record_draw(game);
                        } else {
                            record_win(game, index[winner]);
                        }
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
    while (left_total > 0 && play(focus(is_candidate))) {
    }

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
