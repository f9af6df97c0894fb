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
        : key_of_(key_of), keys_(keys), order_(order), where_(where), size_(n)
    {}

    // Keys taken and members put in order.
    void start()
    {
        keys_.resize(size_);
        order_.resize(size_);
        where_.resize(size_);
        for (int m = 0; m < size_; ++m) {
            keys_[m] = key_of_(m);
            int i = m;
            while (i > 0 && less(m, order_[i - 1])) {
                order_[i] = order_[i - 1];
                --i;
            }
            order_[i] = m;
        }
        for (int i = 0; i < size_; ++i) {
            where_[order_[i]] = i;
        }
    }

    // Member m's figures have changed.
    void set(int m)
    {
        keys_[m] = key_of_(m);
        int i = where_[m];
        while (i > 0 && less(m, order_[i - 1])) {
            order_[i] = order_[i - 1];
            where_[order_[i]] = i;
            --i;
        }
        while (i + 1 < size_ && less(order_[i + 1], m)) {
            order_[i] = order_[i + 1];
            where_[order_[i]] = i;
            ++i;
        }
        order_[i] = m;
        where_[m] = i;
    }

    template <class Accept> int weakest(const Accept& accept) const
    {
        for (int i = 0; i < size_; ++i) {
            if (accept(order_[i])) {
                return order_[i];
            }
        }
        return -1;
    }

    template <class Accept> int strongest(const Accept& accept) const
    {
        for (int i = size_ - 1; i >= 0; --i) {
            if (accept(order_[i])) {
                int best = order_[i];
                for (int j = i - 1; j >= 0 && keys_[order_[j]] == keys_[best]; --j) {
                    if (accept(order_[j])) {
                        best = order_[j];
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
    bool less(int a, int b) const { return keys_[a] < keys_[b] || (a < b && keys_[a] == keys_[b]); }

    const Key_of& key_of_;
    std::vector<Key>& keys_;
    std::vector<int>& order_;
    std::vector<int>& where_;
    int size_;
};

// The same choices by scanning whole-number keys: each key times 64 plus
// the member's position (for the weakest) or 63 less it (for the strongest)
// is unique, so the least or the greatest is the member chosen. For at most
// 64 members and keys below 2^56 in size.
template <class Key_of> class Scanned_order {
public:
    Scanned_order(const Key_of& key_of, std::vector<int64_t>& scaled, int n)
        : key_of_(key_of), scaled_(scaled), size_(n)
    {}

    void start()
    {
        scaled_.resize(size_);
        for (int m = 0; m < size_; ++m) {
            set(m);
        }
    }

    void set(int m) { scaled_[m] = key_of_(m).value * 64; }

    template <class Accept> int weakest(const Accept& accept) const
    {
        int64_t best = INT64_MAX;
        for (int m = 0; m < size_; ++m) {
            int64_t c = scaled_[m] + m;
            best = accept(m) && c < best ? c : best;
        }
        return best == INT64_MAX ? -1 : static_cast<int>(best & 63);
    }

    template <class Accept> int strongest(const Accept& accept) const
    {
        int64_t best = INT64_MIN;
        for (int m = 0; m < size_; ++m) {
            int64_t c = scaled_[m] + (63 - m);
            best = accept(m) && c > best ? c : best;
        }
        return best == INT64_MIN ? -1 : 63 - static_cast<int>(best & 63);
    }

    // The weakest and the strongest in one pass.
    template <class Accept> void both(const Accept& accept, int& weak, int& strong) const
    {
        int64_t least = INT64_MAX;
        int64_t most = INT64_MIN;
        for (int m = 0; m < size_; ++m) {
            if (accept(m)) {
                least = std::min(least, scaled_[m] + m);
                most = std::max(most, scaled_[m] + (63 - m));
            }
        }
        weak = least == INT64_MAX ? -1 : static_cast<int>(least & 63);
        strong = most == INT64_MIN ? -1 : 63 - static_cast<int>(most & 63);
    }

private:
    const Key_of& key_of_;
    std::vector<int64_t>& scaled_;
    int size_;
};

}  // namespace

Scenario_figures::Scenario_figures(Scenario_builder::Side side, const Stage_games& games, const First_rule& rule)
    : side_(side), games_(games), rule_(rule)
{
    First_rule::Kind kind = rule.get_kind();
    usable_ = games.is_regular() && games.all_pair_counts_agree()
        && (kind == First_rule::POINTS || kind == First_rule::WINS || kind == First_rule::PERCENT);
}

First_rule::Figures Scenario_figures::figures(int p) const
{
    First_rule::Figures f;
    f.team = games_.get_team(index_[p]);
    f.pt = pt_[p];
    f.played = played_[p];
    f.win = win_count_[p];
    f.lost = lost_[p];
    f.percent = win_percent(win_count_[p], lost_[p]);
    return f;
}

void Scenario_figures::give(int p, Result r, int count)
{
    played_[p] += count;
    switch (r) {
    case WIN:
        win_count_[p] += count;
        pt_[p] += count * games_.get_win_pt();
        break;
    case LOSS:
        lost_[p] += count;
        pt_[p] += count * games_.get_lost_pt();
        break;
    case DRAW:
        pt_[p] += count * games_.get_draw_pt();
        break;
    }
}

void Scenario_figures::win(int k, int winner, Scenario_outcome* outcome)
{
    const Stage_games::Open& o = games_.get_open_games()[k];
    int loser = o.home == winner ? o.away : o.home;
    if (position_[winner] >= 0) {
        give(position_[winner], WIN);
    }
    if (position_[loser] >= 0) {
        give(position_[loser], LOSS);
    }
    if (outcome) {
        outcome->set(k, o.home == winner ? Scenario_outcome::HOME_WIN : Scenario_outcome::AWAY_WIN);
    }
}

void Scenario_figures::draw(int k, Scenario_outcome* outcome)
{
    const Stage_games::Open& o = games_.get_open_games()[k];
    for (int t : {o.home, o.away}) {
        if (position_[t] >= 0) {
            give(position_[t], DRAW);
        }
    }
    if (outcome) {
        outcome->set(k, Scenario_outcome::DRAW);
    }
}

bool Scenario_figures::compute(int w, const Team* s, const std::vector<const Team*>& set, Scenario_outcome* outcome)
{
    int subject = games_.index_of(s);
    if (!usable_ || subject < 0 || (outcome && &outcome->get_stage_games() != &games_)) {
        return false;
    }
    members_ = set.size();
    index_.resize(members_ + 1);
    position_.assign(games_.get_team_count(), -1);
    position_[subject] = static_cast<int>(members_);
    index_[members_] = subject;
    for (size_t i = 0; i < members_; ++i) {
        int t = games_.index_of(set[i]);
        if (t < 0 || position_[t] >= 0) {
            return false;
        }
        index_[i] = t;
        position_[t] = static_cast<int>(i);
    }
    pt_.resize(members_ + 1);
    played_.resize(members_ + 1);
    win_count_.resize(members_ + 1);
    lost_.resize(members_ + 1);
    for (size_t p = 0; p <= members_; ++p) {
        const Stage_games::Base& b = games_.get_base(index_[p]);
        pt_[p] = b.pt;
        played_[p] = b.played;
        win_count_[p] = b.win;
        lost_[p] = b.lost;
    }
    if (outcome) {
        outcome->reset();
    }
    run(w, outcome);
    return true;
}

// One run of the phases for W, and the frame they share: the side, s and
// the members by position, the members' order of strength, and the games
// left between members.
template <class Order> class Scenario_figures::Run {
public:
    Run(Scenario_figures& figures, int w, Scenario_outcome* outcome, Order& order)
        : f_(figures),
          order_(order),
          outcome_(outcome),
          worst_(figures.side_ == Scenario_builder::WORST_FOR_SUBJECT),
          k_(static_cast<int>(figures.members_)),
          s_(figures.index_[k_]),
          open_(figures.games_.get_open_games()),
          kind_(figures.rule_.get_kind()),
          w_(w)
    {}

    void phases()
    {
        if (outcome_) {
            play_outside_games();
        } else {
            count_outside_games();
        }
        // From here on the members are held in order of strength.
        order_.start();
        subject_against_members();
        count_member_games();
        level();
        share_out_pairs();
        // The rest, one game at a time from the focus team.
        while (left_total_ > 0 && play(focus(is_candidate()))) {}
        assign_what_is_left();
    }

private:
    // Only the figures of s and the members: the games against outside
    // teams counted by pairs.
    void count_outside_games()
    {
        const Stage_games& games = f_.games_;
        int own_vs_other = games.open_total(s_);
        for (int p = 0; p < k_; ++p) {
            int m = f_.index_[p];
            int vs_other = games.open_total(m) - games.open_between(m, s_);
            for (int q = 0; q < k_; ++q) {
                if (q != p) {
                    vs_other -= games.open_between(m, f_.index_[q]);
                }
            }
            f_.give(p, worst_ ? WIN : LOSS, vs_other);
            own_vs_other -= games.open_between(s_, m);
        }
        int first_w = std::min(w_, own_vs_other);
        f_.give(k_, worst_ ? WIN : LOSS, first_w);
        f_.give(k_, worst_ ? LOSS : WIN, own_vs_other - first_w);
        w_ -= first_w;
    }

    void play_outside_games()
    {
        // Members against outside teams: won by the member (clinch) or the
        // outside team (elimination).
        for (int p = 0; p < k_; ++p) {
            int m = f_.index_[p];
            for (int game : f_.games_.get_games_of(m)) {
                int other = open_[game].home == m ? open_[game].away : open_[game].home;
                if (f_.position_[other] < 0) {
                    f_.win(game, worst_ ? m : other, outcome_);
                }
            }
        }
        // s against outside teams, in order: clinch, s wins the first w;
        // elimination, s loses them.
        for (int game : f_.games_.get_games_of(s_)) {
            int other = open_[game].home == s_ ? open_[game].away : open_[game].home;
            if (f_.position_[other] >= 0) {
                continue;
            }
            bool first_w = w_ > 0;
            if (first_w) {
                --w_;
            }
            f_.win(game, (worst_ ? first_w : !first_w) ? s_ : other, outcome_);
        }
    }

    // s against members with the w left: clinch, s beats the strongest member
    // with a game left, one game at a time; elimination, the weakest beats s.
    // Each member's games against s are taken in order.
    void subject_against_members()
    {
        std::vector<int>& heads = f_.heads_;
        heads.assign(k_, 0);
        if (w_ > 0) {
            f_.candidate_.assign(k_, 0);
            for (int p = 0; p < k_; ++p) {
                int left = f_.games_.unplayed(s_, f_.index_[p]);
                if (left >= 1) {
                    f_.candidate_[p] = left;
                }
            }
            for (int i = 0; i < w_; ++i) {
                int t = worst_ ? order_.strongest(is_candidate()) : order_.weakest(is_candidate());
                if (t < 0) {
                    continue;
                }
                const std::vector<int>& against = f_.games_.get_games_between(s_, f_.index_[t]);
                if (heads[t] >= static_cast<int>(against.size())) {
                    continue;
                }
                int game = against[heads[t]++];
                f_.win(game, worst_ ? s_ : f_.index_[t], outcome_);
                refresh(game);
                f_.candidate_[t] -= 1;
            }
        }
        for (int p = 0; p < k_; ++p) {
            const std::vector<int>& against = f_.games_.get_games_between(s_, f_.index_[p]);
            for (size_t i = heads[p]; i < against.size(); ++i) {
                f_.win(against[i], worst_ ? f_.index_[p] : s_, outcome_);
                refresh(against[i]);
            }
        }
    }

    // Games among members, each pair's in order: how many each pair has
    // left, and the members that have games left.
    void count_member_games()
    {
        f_.heads_.assign(static_cast<size_t>(k_) * k_, 0);
        f_.between_.assign(static_cast<size_t>(k_) * k_, 0);
        left_total_ = 0;
        for (int i = 0; i < k_; ++i) {
            for (int j = i + 1; j < k_; ++j) {
                int n = f_.games_.open_between(f_.index_[i], f_.index_[j]);
                f_.between_[i * k_ + j] = n;
                f_.between_[j * k_ + i] = n;
                left_total_ += n;
            }
        }
        f_.candidate_.assign(k_, 0);
        for (int p = 0; p < k_; ++p) {
            const Stage_games::Base& b = f_.games_.get_base(f_.index_[p]);
            int left = b.left - (f_.played_[p] - b.played);
            if (left >= 1) {
                f_.candidate_[p] = left;
            }
        }
    }

    // Levelling: while the gap between the strongest and the weakest
    // candidate is a win or more.
    void level()
    {
        while (left_total_ > 0) {
            int weaker = -1;
            int stronger = -1;
            order_.both(is_candidate(), weaker, stronger);
            int x = worst_ ? weaker : stronger;
            int y = worst_ ? stronger : weaker;
            if (x == y || x < 0 || y < 0) {
                break;
            }
            if (difference(stronger, weaker) < 1 || !play(x)) {
                break;
            }
        }
    }

    // Pairs with two or more games left share them out, one win each.
    void share_out_pairs()
    {
        for (int i = 0; i < k_; ++i) {
            for (int j = 0; j < k_; ++j) {
                int n = f_.between_[i * k_ + j];
                while (n >= 2) {
                    for (int winner : {i, j}) {
                        int game = first(i, j);
                        if (game >= 0) {
                            if (draw_test(f_.position_[open_[game].home], f_.position_[open_[game].away])) {
                                f_.draw(game, outcome_);
                            } else {
                                f_.win(game, f_.index_[winner], outcome_);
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
    }

    // What no phase could pair: each game once, in order, by the same test.
    void assign_what_is_left()
    {
        if (left_total_ <= 0) {
            return;
        }
        std::vector<int>& rest = f_.rest_;
        rest.clear();
        for (int i = 0; i < k_; ++i) {
            for (int j = i + 1; j < k_; ++j) {
                const std::vector<int>& list = f_.games_.get_games_between(f_.index_[i], f_.index_[j]);
                rest.insert(rest.end(), list.begin() + f_.heads_[i * k_ + j], list.end());
            }
        }
        std::sort(rest.begin(), rest.end());
        for (int game : rest) {
            assign(game);
        }
    }

    // The members of a game put back in order after its result.
    void refresh(int game)
    {
        for (int t : {open_[game].home, open_[game].away}) {
            int p = f_.position_[t];
            if (p >= 0 && p < k_) {
                order_.set(p);
            }
        }
    }

    // 1, 0 or -1 as the team at position a is better than, level with or
    // worse than the one at b under the first rule.
    int compare(int a, int b) const
    {
        if (kind_ == First_rule::POINTS) {
            return f_.pt_[a] > f_.pt_[b] ? 1 : (f_.pt_[a] < f_.pt_[b] ? -1 : 0);
        }
        if (kind_ == First_rule::WINS) {
            return f_.win_count_[a] > f_.win_count_[b] ? 1 : (f_.win_count_[a] < f_.win_count_[b] ? -1 : 0);
        }
        double x = win_percent(f_.win_count_[a], f_.lost_[a]);
        double y = win_percent(f_.win_count_[b], f_.lost_[b]);
        return x > y ? 1 : (x < y ? -1 : 0);
    }

    // The gap from b up to a in wins.
    int difference(int a, int b) const
    {
        if (kind_ == First_rule::POINTS) {
            int win_pt = f_.games_.get_win_pt();
            return win_pt == 0 ? 0 : (f_.pt_[a] - f_.pt_[b]) / win_pt;
        }
        // Games behind: half the gap in wins plus the gap in losses.
        return ((f_.win_count_[a] - f_.win_count_[b]) + (f_.lost_[b] - f_.lost_[a])) / 2;
    }

    // The draw test of a game between members: only the winning percentage
    // draws, when s is not better (clinch) or not worse (elimination) than
    // either side.
    bool draw_test(int home, int away) const
    {
        if (kind_ != First_rule::PERCENT) {
            return false;
        }
        return worst_ ? compare(k_, home) <= 0 && compare(k_, away) <= 0
                      : compare(k_, home) >= 0 && compare(k_, away) >= 0;
    }

    auto is_candidate() const
    {
        return [this](int p) { return f_.candidate_[p] > 0; };
    }

    // The next game left between members i and j, or -1.
    int first(int i, int j) const
    {
        int a = std::min(i, j), b = std::max(i, j);
        const std::vector<int>& list = f_.games_.get_games_between(f_.index_[a], f_.index_[b]);
        int h = f_.heads_[a * k_ + b];
        return h < static_cast<int>(list.size()) ? list[h] : -1;
    }

    void take_game(int i, int j)
    {
        ++f_.heads_[std::min(i, j) * k_ + std::max(i, j)];
        --f_.between_[i * k_ + j];
        --f_.between_[j * k_ + i];
        --left_total_;
    }

    void take(int p, int count)
    {
        if (f_.candidate_[p] > 0) {
            f_.candidate_[p] -= count;
        }
    }

    // Clinch works on the weakest, paired with the strongest; elimination
    // the reverse.
    template <class Accept> int focus(const Accept& accept) const
    {
        return worst_ ? order_.weakest(accept) : order_.strongest(accept);
    }
    template <class Accept> int partner(const Accept& accept) const
    {
        return worst_ ? order_.strongest(accept) : order_.weakest(accept);
    }

    // A game between members: a draw by the draw test, else the weaker side
    // wins, the home side on level terms.
    void assign(int game)
    {
        int home = f_.position_[open_[game].home];
        int away = f_.position_[open_[game].away];
        if (draw_test(home, away)) {
            f_.draw(game, outcome_);
        } else if (compare(home, away) == 1) {
            f_.win(game, open_[game].away, outcome_);
        } else {
            f_.win(game, open_[game].home, outcome_);
        }
        refresh(game);
    }

    // A game of x against its partner among the members it still meets.
    bool play(int x)
    {
        if (x < 0) {
            return false;
        }
        // The games left between two members, symmetric, none for x itself.
        const int* games_with_x = &f_.between_[static_cast<size_t>(x) * k_];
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
    }

    Scenario_figures& f_;
    Order& order_;
    Scenario_outcome* outcome_;
    const bool worst_;
    const int k_;
    const int s_;
    const std::vector<Stage_games::Open>& open_;
    const First_rule::Kind kind_;
    // The wins (clinch) or losses (elimination) of s not given yet.
    int w_;
    // Games left between members.
    int left_total_ = 0;
};

void Scenario_figures::run(int w, Scenario_outcome* outcome)
{
    int k = static_cast<int>(members_);
    // Whole-number keys are scanned while they are small enough: a team's
    // games played below 2^21 and its points within 32 bits.
    bool scanned = k <= 64;
    for (int p = 0; p < k && scanned; ++p) {
        scanned = played_[p] + games_.open_total(index_[p]) < (1 << 21);
    }
    switch (rule_.get_kind()) {
    case First_rule::POINTS: {
        if (scanned) {
            // More points, then fewer games played.
            auto key_of = [this](int p) { return Whole_key{static_cast<int64_t>(pt_[p]) * (1 << 21) - played_[p]}; };
            Scanned_order<decltype(key_of)> order(key_of, scaled_keys_, k);
            Run(*this, w, outcome, order).phases();
        } else {
            auto key_of
                = [this](int p) { return Whole_key{static_cast<int64_t>(pt_[p]) * (int64_t{1} << 32) - played_[p]}; };
            Strength_order<Whole_key, decltype(key_of)> order(key_of, whole_keys_, order_room_, where_room_, k);
            Run(*this, w, outcome, order).phases();
        }
        break;
    }
    case First_rule::WINS: {
        auto key_of = [this](int p) { return Whole_key{win_count_[p]}; };
        if (scanned) {
            Scanned_order<decltype(key_of)> order(key_of, scaled_keys_, k);
            Run(*this, w, outcome, order).phases();
        } else {
            Strength_order<Whole_key, decltype(key_of)> order(key_of, whole_keys_, order_room_, where_room_, k);
            Run(*this, w, outcome, order).phases();
        }
        break;
    }
    default: {
        auto key_of = [this](int p) { return Percent_key{win_percent(win_count_[p], lost_[p]), win_count_[p]}; };
        Strength_order<Percent_key, decltype(key_of)> order(key_of, percent_keys_, order_room_, where_room_, k);
        Run(*this, w, outcome, order).phases();
        break;
    }
    }
}
