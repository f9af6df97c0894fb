#include "standings/scenario_figures.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

#include "model/sort.h"
#include "model/team.h"

namespace {

// Sets of members are bits by position, in words of 64.
const int max_members = 255;
const int max_words = 4;
// The most words of buckets by figure.
const int max_bucket_words = Scenario_figures_buckets::max_words;

// The positions of the bits set, in order.
template <class Visit> void each_member(const uint64_t* bits, int words, const Visit& visit)
{
    if (words == 1) {
        for (uint64_t b = bits[0]; b != 0; b &= b - 1) {
            visit(std::countr_zero(b));
        }
        return;
    }
    for (int i = 0; i < words; ++i) {
        for (uint64_t b = bits[i]; b != 0; b &= b - 1) {
            visit(i * 64 + std::countr_zero(b));
        }
    }
}

void add_bit(uint64_t* bits, int p)
{
    bits[p >> 6] |= uint64_t{1} << (p & 63);
}

void drop_bit(uint64_t* bits, int p)
{
    bits[p >> 6] &= ~(uint64_t{1} << (p & 63));
}

bool has(const uint64_t* bits, int p)
{
    return (bits[p >> 6] >> (p & 63)) & 1;
}

// The members chosen by strength from a set of them: the weakest has the
// least key, the strongest the greatest, and on level keys the earlier
// position is chosen. Each whole-number key times 256 plus the position (for
// the weakest) or 255 less it (for the strongest) is unique, so the least or
// the greatest is the member chosen; both are kept. For keys below 2^55 in
// size.
template <class Key_of> class Scaled_order {
public:
    Scaled_order(const Key_of& key_of, std::vector<int64_t>& weak, std::vector<int64_t>& strong, int words)
        : key_of_(key_of), weak_(weak), strong_(strong), words_(words)
    {}

    void start(int k)
    {
        for (int m = 0; m < k; ++m) {
            set(m);
        }
    }
    // Member m's figures have changed.
    void set(int m)
    {
        int64_t scaled = key_of_(m).value * 256;
        weak_[m] = scaled + m;
        strong_[m] = scaled + (255 - m);
    }

    int weakest(const uint64_t* bits) const
    {
        int64_t best = INT64_MAX;
        each_member(bits, words_, [&](int m) { best = std::min(best, weak_[m]); });
        return best == INT64_MAX ? -1 : static_cast<int>(best & 255);
    }

    int strongest(const uint64_t* bits) const
    {
        int64_t best = INT64_MIN;
        each_member(bits, words_, [&](int m) { best = std::max(best, strong_[m]); });
        return best == INT64_MIN ? -1 : 255 - static_cast<int>(best & 255);
    }

    static constexpr bool by_figure = false;

    // The weakest and the strongest in one pass.
    void both(const uint64_t* bits, int& weak, int& strong) const
    {
        int64_t least = INT64_MAX;
        int64_t most = INT64_MIN;
        each_member(bits, words_, [&](int m) {
            least = std::min(least, weak_[m]);
            most = std::max(most, strong_[m]);
        });
        weak = least == INT64_MAX ? -1 : static_cast<int>(least & 255);
        strong = most == INT64_MIN ? -1 : 255 - static_cast<int>(most & 255);
    }

private:
    const Key_of& key_of_;
    std::vector<int64_t>& weak_;
    std::vector<int64_t>& strong_;
    int words_;
};

// The same choices for at most 64 members whose figure (points or wins) only
// grows within a known range: the members are kept in buckets by figure, so
// that the weakest or strongest of a set of them is found in the lowest or
// highest bucket holding one, without visiting every member. Under points
// the bucket's members are told apart by games played (more is weaker), then
// by position.
template <bool By_played> class Bucket_order {
public:
    // The buckets cover the figures lowest to lowest + (words * 64) - 1.
    Bucket_order(const int* figure, const int* played, Scenario_figures_buckets& room, int lowest, int words)
        : figure_(figure), played_(played), room_(room), lowest_(lowest), words_(words)
    {}

    void start(int k)
    {
        // Empty the buckets the last run left.
        for (int w = 0; w < room_.words; ++w) {
            for (uint64_t b = room_.filled[w]; b != 0; b &= b - 1) {
                room_.members[w * 64 + std::countr_zero(b)] = 0;
            }
            room_.filled[w] = 0;
        }
        room_.words = words_;
        for (int m = 0; m < k; ++m) {
            int at = figure_[m] - lowest_;
            room_.at[m] = at;
            put(m, at);
        }
    }
    [[gnu::always_inline]] void set(int m)
    {
        int at = figure_[m] - lowest_;
        int was = room_.at[m];
        if (at == was) {
            return;
        }
        uint64_t& from = room_.members[was];
        from &= ~(uint64_t{1} << m);
        if (from == 0) {
            room_.filled[was >> 6] &= ~(uint64_t{1} << (was & 63));
        }
        room_.at[m] = at;
        put(m, at);
    }

    int weakest(const uint64_t* bits) const
    {
        int at = lowest_bucket(bits[0]);
        return at < 0 ? -1 : pick(room_.members[at] & bits[0], true);
    }

    int strongest(const uint64_t* bits) const
    {
        int at = highest_bucket(bits[0]);
        return at < 0 ? -1 : pick(room_.members[at] & bits[0], false);
    }

    void both(const uint64_t* bits, int& weak, int& strong) const
    {
        weak = weakest(bits);
        strong = strongest(bits);
    }

    // The least and the greatest figure of a set of members that is not
    // empty.
    int lowest_figure(const uint64_t* bits) const { return lowest_ + std::max(lowest_bucket(bits[0]), 0); }
    int highest_figure(const uint64_t* bits) const { return lowest_ + std::max(highest_bucket(bits[0]), 0); }
    static constexpr bool by_figure = true;

private:
    // The lowest or highest bucket holding a member of the set, or -1.
    int lowest_bucket(uint64_t set) const
    {
        for (int w = 0; w < words_; ++w) {
            for (uint64_t b = room_.filled[w]; b != 0; b &= b - 1) {
                int at = w * 64 + std::countr_zero(b);
                if ((room_.members[at] & set) != 0) {
                    return at;
                }
            }
        }
        return -1;
    }
    int highest_bucket(uint64_t set) const
    {
        for (int w = words_ - 1; w >= 0; --w) {
            for (uint64_t b = room_.filled[w]; b != 0;) {
                int top = 63 - std::countl_zero(b);
                int at = w * 64 + top;
                if ((room_.members[at] & set) != 0) {
                    return at;
                }
                b &= ~(uint64_t{1} << top);
            }
        }
        return -1;
    }

    void put(int m, int at)
    {
        room_.members[at] |= uint64_t{1} << m;
        room_.filled[at >> 6] |= uint64_t{1} << (at & 63);
    }

    // Of members level on the figure: the weakest has played the most
    // games, the strongest the fewest; then the earlier position.
    int pick(uint64_t found, bool weak) const
    {
        int best = std::countr_zero(found);
        if (!By_played) {
            return best;
        }
        for (found &= found - 1; found != 0; found &= found - 1) {
            int m = std::countr_zero(found);
            if (weak ? played_[m] > played_[best] : played_[m] < played_[best]) {
                best = m;
            }
        }
        return best;
    }

    const int* figure_;
    const int* played_;
    Scenario_figures_buckets& room_;
    int lowest_;
    int words_;
};

// The same choices by comparing keys of any kind.
template <class Key, class Key_of> class Compared_order {
public:
    Compared_order(const Key_of& key_of, std::vector<Key>& keys, int words)
        : key_of_(key_of), keys_(keys), words_(words)
    {}

    void start(int k)
    {
        for (int m = 0; m < k; ++m) {
            set(m);
        }
    }
    void set(int m) { keys_[m] = key_of_(m); }

    int weakest(const uint64_t* bits) const
    {
        int best = -1;
        each_member(bits, words_, [&](int m) {
            if (best < 0 || keys_[m] < keys_[best]) {
                best = m;
            }
        });
        return best;
    }

    int strongest(const uint64_t* bits) const
    {
        int best = -1;
        each_member(bits, words_, [&](int m) {
            if (best < 0 || keys_[best] < keys_[m]) {
                best = m;
            }
        });
        return best;
    }

    void both(const uint64_t* bits, int& weak, int& strong) const
    {
        weak = weakest(bits);
        strong = strongest(bits);
    }
    static constexpr bool by_figure = false;

private:
    const Key_of& key_of_;
    std::vector<Key>& keys_;
    int words_;
};

}  // namespace

Scenario_figures::Scenario_figures(Scenario_builder::Side side, const Stage_games& games, const First_rule& rule)
    : side_(side),
      games_(games),
      rule_(rule),
      team_count_(games.get_team_count()),
      win_pt_(games.get_win_pt()),
      lost_pt_(games.get_lost_pt()),
      draw_pt_(games.get_draw_pt())
{
    First_rule::Kind kind = rule.get_kind();
    usable_ = games.is_regular() && games.all_pair_counts_agree()
        && (kind == First_rule::POINTS || kind == First_rule::WINS || kind == First_rule::PERCENT);
    if (!usable_) {
        return;
    }
    size_t n = team_count_;
    pair_start_.assign(n * n, 0);
    for (int t = 0; t < team_count_; ++t) {
        for (int o = t + 1; o < team_count_; ++o) {
            pair_start_[t * n + o] = static_cast<int>(pair_games_.size());
            const std::vector<int>& list = games.get_games_between(t, o);
            pair_games_.insert(pair_games_.end(), list.begin(), list.end());
            for (int game : list) {
                lower_home_.push_back(games.get_open_games()[game].home == t);
            }
        }
    }
    index_.assign(n + 1, -1);
    team_.assign(n, nullptr);
    inside_.assign(n, 0);
    vs_subject_.assign(n, 0);
    between_.assign(n * n, 0);
    start_.assign(n * n, 0);
    position_.assign(n, -1);
    pt_.resize(n + 1);
    played_.resize(n + 1);
    win_count_.resize(n + 1);
    lost_.resize(n + 1);
    left_.assign(n * n, 0);
    adjacent_.assign(2 * n * max_words, 0);
    twice_.assign(2 * n * max_words, 0);
    candidate_.assign(n, 0);
    heads_.assign(n, 0);
    wanted_by_.assign(n, 0);
    weak_keys_.assign(n, 0);
    strong_keys_.assign(n, 0);
    whole_keys_.resize(n);
    percent_keys_.resize(n);
    scaled_points_ = true;
    for (int t = 0; t < team_count_; ++t) {
        scaled_points_ = scaled_points_ && games.get_base(t).played + games.open_total(t) < (1 << 21);
    }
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

void Scenario_figures::drop_frame()
{
    for (int p = 0; p < members_; ++p) {
        position_[index_[p]] = -1;
    }
    if (subject_ >= 0) {
        position_[subject_] = -1;
    }
    subject_ = -1;
    members_ = 0;
    own_vs_member_ = 0;
    framed_ = false;
}

void Scenario_figures::add_member(int p, int t)
{
    size_t n = team_count_;
    position_[t] = p;
    index_[p] = t;
    vs_subject_[p] = games_.open_between(t, subject_);
    own_vs_member_ += vs_subject_[p];
    inside_[p] = 0;
    uint64_t* row = &adjacent_[p * max_words];
    std::fill(row, row + max_words, 0);
    uint64_t* twice = &twice_[p * max_words];
    std::fill(twice, twice + max_words, 0);
    for (int q = 0; q < p; ++q) {
        int b = games_.open_between(index_[q], t);
        int start = pair_start(index_[q], t);
        between_[q * n + p] = b;
        between_[p * n + q] = b;
        start_[q * n + p] = start;
        start_[p * n + q] = start;
        inside_[q] += b;
        inside_[p] += b;
        if (b >= 1) {
            add_bit(row, q);
            add_bit(&adjacent_[q * max_words], p);
        }
        if (b >= 2) {
            add_bit(twice, q);
            add_bit(&twice_[q * max_words], p);
        }
    }
    between_[p * n + p] = 0;
}

bool Scenario_figures::take_set(int subject, const std::vector<const Team*>& set)
{
    int k = static_cast<int>(set.size());
    if (k > max_members || k >= team_count_) {
        // Too many members, or a team twice or s among them.
        drop_frame();
        return false;
    }
    if (framed_ && subject != subject_) {
        drop_frame();
    }
    // The members kept: those the set still has at the same positions.
    int same = 0;
    if (framed_) {
        int limit = std::min(k, members_);
        while (same < limit && team_[same] == set[same]) {
            ++same;
        }
        if (same == members_ && same == k) {
            return true;
        }
    }
    size_t n = team_count_;
    for (int p = members_ - 1; p >= same; --p) {
        position_[index_[p]] = -1;
        own_vs_member_ -= vs_subject_[p];
        for (int q = 0; q < same; ++q) {
            inside_[q] -= between_[q * n + p];
            drop_bit(&adjacent_[q * max_words], p);
            drop_bit(&twice_[q * max_words], p);
        }
    }
    members_ = same;
    if (!framed_) {
        subject_ = subject;
        position_[subject] = team_count_;
        own_vs_member_ = 0;
        framed_ = true;
    }
    for (int p = same; p < k; ++p) {
        int t = games_.index_of(set[p]);
        if (t < 0 || position_[t] >= 0) {
            drop_frame();
            return false;
        }
        team_[p] = set[p];
        add_member(p, t);
        members_ = p + 1;
    }
    index_[members_] = subject_;
    return true;
}

int Scenario_figures::count_outside_games(int w)
{
    bool worst = side_ == Scenario_builder::WORST_FOR_SUBJECT;
    for (int p = 0; p <= members_; ++p) {
        const Stage_games::Base& b = games_.get_base(index_[p]);
        pt_[p] = b.pt;
        played_[p] = b.played;
        win_count_[p] = b.win;
        lost_[p] = b.lost;
    }
    // Members against outside teams: won by the member (clinch) or the
    // outside team (elimination).
    for (int p = 0; p < members_; ++p) {
        give(p, worst ? WIN : LOSS, games_.open_total(index_[p]) - vs_subject_[p] - inside_[p]);
    }
    // s against outside teams: clinch, s wins the first w; elimination, s
    // loses them.
    int own_vs_other = games_.open_total(subject_) - own_vs_member_;
    int first_w = std::min(w, own_vs_other);
    give(members_, worst ? WIN : LOSS, first_w);
    give(members_, worst ? LOSS : WIN, own_vs_other - first_w);
    return w - first_w;
}

void Scenario_figures::play_outside_games(int w, Scenario_outcome& outcome) const
{
    bool worst = side_ == Scenario_builder::WORST_FOR_SUBJECT;
    const std::vector<Stage_games::Open>& open = games_.get_open_games();
    auto record = [&](int game, int winner) {
        outcome.set(game, open[game].home == winner ? Scenario_outcome::HOME_WIN : Scenario_outcome::AWAY_WIN);
    };
    for (int p = 0; p < members_; ++p) {
        int m = index_[p];
        for (int game : games_.get_games_of(m)) {
            int other = open[game].home == m ? open[game].away : open[game].home;
            if (position_[other] < 0) {
                record(game, worst ? m : other);
            }
        }
    }
    for (int game : games_.get_games_of(subject_)) {
        int other = open[game].home == subject_ ? open[game].away : open[game].home;
        if (position_[other] >= 0) {
            continue;
        }
        bool first_w = w > 0;
        if (first_w) {
            --w;
        }
        record(game, (worst ? first_w : !first_w) ? subject_ : other);
    }
}

bool Scenario_figures::start(
    int w, const Team* s, const std::vector<const Team*>& set, Scenario_outcome* outcome, int& w_left)
{
    int subject = games_.index_of(s);
    if (!usable_ || subject < 0 || (outcome && &outcome->get_stage_games() != &games_)) {
        return false;
    }
    if (!take_set(subject, set)) {
        return false;
    }
    w_left = count_outside_games(w);
    if (outcome) {
        outcome->reset();
        play_outside_games(w, *outcome);
    }
    return true;
}

bool Scenario_figures::compute(int w, const Team* s, const std::vector<const Team*>& set, Scenario_outcome* outcome)
{
    int w_left = 0;
    if (!start(w, s, set, outcome, w_left)) {
        return false;
    }
    run(w_left, outcome, false);
    return true;
}

int Scenario_figures::judge(int w, const Team* s, const std::vector<const Team*>& set)
{
    int w_left = 0;
    if (!start(w, s, set, nullptr, w_left)) {
        return no_verdict;
    }
    int verdict = run(w_left, nullptr, true);
    if (verdict != no_verdict) {
        return verdict;
    }
    return Scenario_figures::verdict(
        side_, rule_, get_subject(), [this](size_t i) { return get_member(i); }, members_);
}

int Scenario_figures::verdict(Scenario_builder::Side side, const First_rule& rule, const First_rule::Figures& subject,
    const std::function<First_rule::Figures(size_t)>& member, size_t members)
{
    // The standings compare every team of the set and s on the first rule's
    // figure before any other rule: a member with a lower figure than s
    // finishes below it, one with a higher figure above it; only members
    // level with s leave the verdict to the later rules.
    if (!rule.ranks_by_figure()) {
        return -1;
    }
    double own = rule.standing(subject);
    int below = 0, above = 0, level = 0;
    for (size_t i = 0; i < members; ++i) {
        double v = rule.standing(member(i));
        below += v < own;
        above += v > own;
        level += v == own;
    }
    if (side == Scenario_builder::WORST_FOR_SUBJECT) {
        return below > 0 ? 1 : level == 0 ? 0 : -1;
    }
    return above > 0 ? 1 : level == 0 ? 0 : -1;
}

// One run of the phases after the games against outside teams, and the
// frame they share: the side, s and the members by position, the members'
// order of strength, the games left between members and the members that
// still have some.
template <class Order, bool Worst, First_rule::Kind Kind> class Scenario_figures::Run {
public:
    Run(Scenario_figures& figures, int w_left, Scenario_outcome* outcome, Order& order, int words, bool judging)
        : f_(figures),
          order_(order),
          outcome_(outcome),
          k_(figures.members_),
          n_(figures.team_count_),
          s_(figures.subject_),
          open_(figures.games_.get_open_games()),
          words_(words),
          judging_(judging),
          w_(w_left)
    {}

    // Returns the verdict where the games among members were stopped as soon
    // as it was certain (see judge), else no_verdict.
    int phases()
    {
        order_.start(k_);
        subject_against_members();
        count_member_games();
        start_judging();
        weigh();
        if (decided()) {
            return verdict_;
        }
        count_pairs();
        level();
        share_out_pairs();
        // The rest, one game at a time from the focus team.
        while (left_total_ > 0 && !decided()
            && play(worst_ ? order_.weakest(candidates_) : order_.strongest(candidates_), -1)) {
            weigh();
        }
        if (!decided()) {
            assign_what_is_left();
        }
        return verdict_;
    }

private:
    // s against members with the w left: clinch, s beats the strongest member
    // with a game left, one game at a time; elimination, the weakest beats s.
    // Each member's games against s are taken in order.
    void subject_against_members()
    {
        int* heads = f_.heads_.data();
        std::fill(heads, heads + k_, 0);
        if (w_ > 0) {
            uint64_t chosen[max_words] = {};
            int* left = f_.candidate_.data();
            for (int p = 0; p < k_; ++p) {
                left[p] = f_.games_.unplayed(s_, f_.index_[p]);
                if (left[p] >= 1) {
                    add_bit(chosen, p);
                }
            }
            for (int i = 0; i < w_; ++i) {
                // A turn that gives no result leaves everything as it was,
                // and so does every turn after it.
                int t = worst_ ? order_.strongest(chosen) : order_.weakest(chosen);
                if (t < 0 || heads[t] >= f_.vs_subject_[t]) {
                    break;
                }
                int game = f_.pair_games_[f_.pair_start(s_, f_.index_[t]) + heads[t]++];
                subject_plays(game, t, worst_, 1);
                if (--left[t] <= 0) {
                    drop_bit(chosen, t);
                }
            }
        }
        for (int p = 0; p < k_; ++p) {
            int rest = f_.vs_subject_[p] - heads[p];
            if (rest <= 0) {
                continue;
            }
            if (outcome_) {
                int start = f_.pair_start(s_, f_.index_[p]);
                for (int h = heads[p]; h < f_.vs_subject_[p]; ++h) {
                    subject_plays(f_.pair_games_[start + h], p, !worst_, 1);
                }
            } else {
                subject_plays(-1, p, !worst_, rest);
            }
        }
    }

    // `count` games of s against the member at position p, won by s or by
    // the member; game: the one game given a result, or -1.
    void subject_plays(int game, int p, bool subject_wins, int count)
    {
        f_.give(k_, subject_wins ? WIN : LOSS, count);
        f_.give(p, subject_wins ? LOSS : WIN, count);
        order_.set(p);
        if (game >= 0 && outcome_) {
            record(game, subject_wins ? s_ : f_.index_[p]);
        }
    }

    // Games among members, each pair's in order: how many each pair has
    // left, and the members that have games left.
    void count_member_games()
    {
        left_total_ = 0;
        std::fill(candidates_, candidates_ + max_words, 0);
        for (int i = 0; i < k_; ++i) {
            // The row's games, kept in the frame: each pair counted twice.
            int games = f_.inside_[i];
            left_total_ += games;
            const Stage_games::Base& b = f_.games_.get_base(f_.index_[i]);
            int left = b.left - (f_.played_[i] - b.played);
            f_.candidate_[i] = left >= 1 ? left : 0;
            // As a rule every game left to a member is one against another
            // member here, and the two counts go down together.
            consistent_ = consistent_ && f_.candidate_[i] == games;
            if (left >= 1) {
                add_bit(candidates_, i);
            }
        }
        left_total_ /= 2;
    }

    // The games left between each pair of members, and the members each
    // still meets: all their games at first.
    void count_pairs()
    {
        if (k_ == 0) {
            return;
        }
        // The members' rows at once, the columns beyond them included.
        size_t counts = static_cast<size_t>(k_ - 1) * n_ + k_;
        std::copy(f_.between_.data(), f_.between_.data() + counts, f_.left_.data());
        size_t bits = static_cast<size_t>(k_) * max_words;
        std::copy(f_.adjacent_.data(), f_.adjacent_.data() + bits, games_with(0));
        std::copy(f_.twice_.data(), f_.twice_.data() + bits, twice_with(0));
    }

    // Levelling: while the gap between the strongest and the weakest
    // candidate is a win or more.
    void level()
    {
        if constexpr (Order::by_figure && Kind == First_rule::POINTS) {
            if (consistent_ && f_.win_pt_ > 0) {
                level_by_points();
                return;
            }
        }
        while (left_total_ > 0) {
            int weaker = -1;
            int stronger = -1;
            order_.both(candidates_, weaker, stronger);
            int x = worst_ ? weaker : stronger;
            int y = worst_ ? stronger : weaker;
            if (x == y || x < 0 || y < 0) {
                break;
            }
            if (!a_win_apart(stronger, weaker) || !play(x, y)) {
                break;
            }
            weigh();
            if (decided()) {
                break;
            }
        }
    }

    // The same where the gap is one of points and every member's opponents
    // left are candidates: the candidate x meets is the strongest (clinch) or
    // weakest (elimination) of its opponents whenever it meets it, so only
    // the other candidate's points are looked up.
    void level_by_points()
    {
        while (left_total_ > 0) {
            int x = worst_ ? order_.weakest(candidates_) : order_.strongest(candidates_);
            if (x < 0) {
                break;
            }
            int gap = worst_ ? order_.highest_figure(candidates_) - f_.pt_[x]
                             : f_.pt_[x] - order_.lowest_figure(candidates_);
            if (gap < f_.win_pt_ || !play(x, -1)) {
                break;
            }
            weigh();
            if (decided()) {
                break;
            }
        }
    }

    // Pairs with two or more games left share them out, one win each.
    void share_out_pairs()
    {
        for (int i = 0; i < k_ && !decided(); ++i) {
            // A pair is taken once, from its earlier member, and its games
            // change no other pair's.
            uint64_t later[max_words];
            for (int w = 0; w < max_words; ++w) {
                int below = std::clamp(i + 1 - 64 * w, 0, 64);
                later[w] = below == 64 ? 0 : twice_with(i)[w] & (~uint64_t{0} << below);
            }
            each_member(later, words_, [&](int j) {
                int n = left(i, j);
                if (n < 2 || decided()) {
                    return;
                }
                if (kind_ == First_rule::PERCENT || outcome_) {
                    for (; n >= 2; n -= 2) {
                        for (int winner : {i, j}) {
                            int game = first(i, j);
                            if (draw_test(f_.position_[open_[game].home], f_.position_[open_[game].away])) {
                                draw(game);
                            } else {
                                win(game, f_.index_[winner]);
                            }
                            take_game(i, j);
                        }
                        take(i, 2);
                        take(j, 2);
                    }
                } else {
                    // No draws: each gets as many wins as losses.
                    int m = n / 2;
                    for (int p : {i, j}) {
                        f_.give(p, WIN, m);
                        f_.give(p, LOSS, m);
                        int& c = f_.candidate_[p];
                        if (c > 0) {
                            c -= 2 * std::min(m, (c + 1) / 2);
                            if (c <= 0) {
                                drop_bit(candidates_, p);
                            }
                        }
                    }
                    take_games(i, j, 2 * m);
                }
                order_.set(i);
                order_.set(j);
                note(i);
                note(j);
                weigh();
            });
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
                size_t at = static_cast<size_t>(i) * n_ + j;
                const int* list = &f_.pair_games_[f_.start_[at]];
                rest.insert(rest.end(), list + (f_.between_[at] - f_.left_[at]), list + f_.between_[at]);
            }
        }
        std::sort(rest.begin(), rest.end());
        for (int game : rest) {
            assign(game);
        }
    }

    // 1, 0 or -1 as the team at position a is better than, level with or
    // worse than the one at b under the first rule.
    [[gnu::always_inline]] int compare(int a, int b) const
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

    // Whether the gap from b up to a is a win or more.
    bool a_win_apart(int a, int b) const
    {
        if (kind_ == First_rule::POINTS && f_.win_pt_ > 0) {
            return f_.pt_[a] - f_.pt_[b] >= f_.win_pt_;
        }
        return difference(a, b) >= 1;
    }

    // The gap from b up to a in wins.
    int difference(int a, int b) const
    {
        if (kind_ == First_rule::POINTS) {
            return f_.win_pt_ == 0 ? 0 : (f_.pt_[a] - f_.pt_[b]) / f_.win_pt_;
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

    void record(int game, int winner) const
    {
        outcome_->set(game, open_[game].home == winner ? Scenario_outcome::HOME_WIN : Scenario_outcome::AWAY_WIN);
    }

    // A game between members won by the team at group index `winner`, or
    // drawn.
    void win(int game, int winner)
    {
        const Stage_games::Open& o = open_[game];
        int loser = o.home == winner ? o.away : o.home;
        f_.give(f_.position_[winner], WIN);
        f_.give(f_.position_[loser], LOSS);
        if (outcome_) {
            record(game, winner);
        }
    }
    void draw(int game)
    {
        f_.give(f_.position_[open_[game].home], DRAW);
        f_.give(f_.position_[open_[game].away], DRAW);
        if (outcome_) {
            outcome_->set(game, Scenario_outcome::DRAW);
        }
    }

    // The members at position i that still have games against other members.
    uint64_t* games_with(int i) { return &f_.adjacent_[(static_cast<size_t>(n_) + i) * max_words]; }
    // Those it still has two games or more against.
    uint64_t* twice_with(int i) { return &f_.twice_[(static_cast<size_t>(n_) + i) * max_words]; }
    int left(int i, int j) const { return f_.left_[static_cast<size_t>(i) * n_ + j]; }

    // The next game left between members i and j (there is one).
    int first(int i, int j) const
    {
        size_t at = static_cast<size_t>(i) * n_ + j;
        return f_.pair_games_[f_.start_[at] + (f_.between_[at] - f_.left_[at])];
    }

    [[gnu::always_inline]] void take_games(int i, int j, int count)
    {
        int& a = f_.left_[static_cast<size_t>(i) * n_ + j];
        int& b = f_.left_[static_cast<size_t>(j) * n_ + i];
        a -= count;
        b -= count;
        if (a < 2) {
            drop_bit(twice_with(i), j);
            drop_bit(twice_with(j), i);
            if (a <= 0) {
                drop_bit(games_with(i), j);
                drop_bit(games_with(j), i);
            }
        }
        left_total_ -= count;
    }
    void take_game(int i, int j) { take_games(i, j, 1); }

    void take(int p, int count)
    {
        int& c = f_.candidate_[p];
        if (c > 0) {
            c -= count;
            if (c <= 0) {
                drop_bit(candidates_, p);
            }
        }
    }

    // A game between members: a draw by the draw test, else the weaker side
    // wins, the home side on level terms.
    void assign(int game)
    {
        int home = f_.position_[open_[game].home];
        int away = f_.position_[open_[game].away];
        if (draw_test(home, away)) {
            draw(game);
        } else if (compare(home, away) == 1) {
            win(game, open_[game].away);
        } else {
            win(game, open_[game].home);
        }
        order_.set(home);
        order_.set(away);
    }

    // The same for the next game between the members at positions i and j,
    // where no game is drawn and none is recorded: the sides are told from
    // the pair's games without looking the game up.
    [[gnu::always_inline]] void assign_next(int i, int j)
    {
        size_t at = static_cast<size_t>(i) * n_ + j;
        bool lower_home = f_.lower_home_[f_.start_[at] + (f_.between_[at] - f_.left_[at])];
        bool i_home = (f_.index_[i] < f_.index_[j]) == lower_home;
        int home = i_home ? i : j;
        int away = i_home ? j : i;
        bool away_wins = compare(home, away) == 1;
        f_.give(away_wins ? away : home, WIN);
        f_.give(away_wins ? home : away, LOSS);
        order_.set(home);
        order_.set(away);
    }

    // A game of x against its partner among the members it still meets:
    // clinch works on the weakest, paired with the strongest; elimination
    // the reverse.
    // chosen: the strongest (clinch) or weakest (elimination) candidate, or
    // -1; where every member's opponents left are candidates, it is the
    // partner whenever x still meets it.
    [[gnu::always_inline]] bool play(int x, int chosen)
    {
        if (x < 0) {
            return false;
        }
        int z = chosen >= 0 && consistent_ && has(games_with(x), chosen) ? chosen
            : worst_                                                     ? order_.strongest(games_with(x))
                                                                         : order_.weakest(games_with(x));
        if (z < 0) {
            return false;
        }
        if (outcome_ || kind_ == First_rule::PERCENT) {
            assign(first(x, z));
        } else {
            assign_next(x, z);
        }
        take_game(x, z);
        take(x, 1);
        take(z, 1);
        note(x);
        note(z);
        return true;
    }

    // The verdict while the games among members are played: under points
    // or wins with no result worth less than nothing, a member's figure
    // only grows, by at most `most` a game. Clinch: a member that cannot
    // reach the figure of s any more finishes below it (1); every member
    // above it stays there (0). Elimination: a member above s stays there
    // (1); every member that cannot reach s finishes below it (0).
    void start_judging()
    {
        judging_ = judging_ && consistent_ && (kind_ == First_rule::POINTS || kind_ == First_rule::WINS)
            && std::min({f_.win_pt_, f_.lost_pt_, f_.draw_pt_}) >= 0;
        if (!judging_) {
            return;
        }
        most_ = kind_ == First_rule::WINS ? 1 : std::max({f_.win_pt_, f_.lost_pt_, f_.draw_pt_});
        own_ = figure(k_);
        std::fill(counted_, counted_ + max_words, 0);
        count_ = 0;
        // Every game left among members is won by one side: the winner's
        // figure grows by step_ more than the loser's.
        lose_ = kind_ == First_rule::WINS ? 0 : f_.lost_pt_;
        step_ = kind_ == First_rule::WINS ? 1 : f_.win_pt_ - f_.lost_pt_;
        wanted_ = 0;
        std::fill(f_.wanted_by_.begin(), f_.wanted_by_.begin() + k_, 0);
        wanted_by_ = f_.wanted_by_.data();
        for (int p = 0; p < k_; ++p) {
            note(p);
        }
        if (k_ == 0) {
            verdict_ = 0;
        }
    }

    bool decided() const { return verdict_ != no_verdict; }

    int figure(int p) const { return kind_ == First_rule::WINS ? f_.win_count_[p] : f_.pt_[p]; }

    // Each game left among members gives one win. Clinch: when the members
    // need more wins than are left to stay level with s, one finishes below
    // it. Elimination: when they can take fewer than are left without
    // passing s, one finishes above it.
    void weigh()
    {
        if (!judging_ || decided() || step_ <= 0) {
            return;
        }
        if (worst_ ? wanted_ > left_total_ : wanted_ < left_total_) {
            verdict_ = 1;
        }
    }

    // Member p's figures or games left have changed.
    [[gnu::always_inline]] void note(int p)
    {
        if (!judging_ || decided()) {
            return;
        }
        int now = figure(p);
        int games = std::max(f_.candidate_[p], 0);
        int64_t reach = now + static_cast<int64_t>(games) * most_;
        if (step_ > 0) {
            // The wins p needs to stay level with s (clinch), or can take
            // without passing it (elimination; -1 when it passes s even
            // losing every game), every other game lost; at most its games.
            int64_t floor = now + static_cast<int64_t>(games) * lose_;
            int64_t wins = worst_ ? (own_ > floor ? (own_ - floor + step_ - 1) / step_ : 0)
                                  : (own_ >= floor ? (own_ - floor) / step_ : -1);
            wins = std::min<int64_t>(wins, games);
            wanted_ += wins - wanted_by_[p];
            wanted_by_[p] = wins;
        }
        // Clinch counts the members above s, elimination those that
        // cannot reach it.
        bool counts = worst_ ? now > own_ : reach < own_;
        if (counts && !has(counted_, p)) {
            add_bit(counted_, p);
            ++count_;
        }
        if (worst_ ? reach < own_ : now > own_) {
            verdict_ = 1;
        } else if (count_ == k_) {
            verdict_ = 0;
        }
    }

    Scenario_figures& f_;
    Order& order_;
    Scenario_outcome* outcome_;
    static constexpr bool worst_ = Worst;
    const int k_;
    const int n_;
    const int s_;
    const std::vector<Stage_games::Open>& open_;
    static constexpr First_rule::Kind kind_ = Kind;
    const int words_;
    bool judging_;
    // The wins (clinch) or losses (elimination) of s not given yet.
    int w_;
    // Whether every member's games left are those against members.
    bool consistent_ = true;
    // While judging: the verdict once certain (else no_verdict), the figure of s,
    // the most a game adds to a figure, and the members counted towards a
    // verdict of 0.
    int verdict_ = no_verdict;
    int own_ = 0;
    int most_ = 0;
    int count_ = 0;
    uint64_t counted_[max_words] = {};
    // While judging: what a member's figure gains by a game lost, and what
    // more by a game won; the members' wins wanted (see weigh), in all and
    // by position.
    int lose_ = 0;
    int step_ = 0;
    int64_t wanted_ = 0;
    int64_t* wanted_by_ = nullptr;
    // Games left between members, and the members with games left.
    int left_total_ = 0;
    uint64_t candidates_[max_words] = {};
};

template <First_rule::Kind Kind, class Order>
int Scenario_figures::phases(Order& order, int w_left, Scenario_outcome* outcome, int words, bool judging)
{
    if (side_ == Scenario_builder::WORST_FOR_SUBJECT) {
        return Run<Order, true, Kind>(*this, w_left, outcome, order, words, judging).phases();
    }
    return Run<Order, false, Kind>(*this, w_left, outcome, order, words, judging).phases();
}

int Scenario_figures::run(int w_left, Scenario_outcome* outcome, bool judging)
{
    int words = std::max(1, (members_ + 63) / 64);
    // Buckets by figure serve where no result takes a figure down and the
    // figures stay within the buckets' room.
    int lowest = 0;
    int bucket_words = 0;
    if (members_ <= 64 && (rule_.get_kind() == First_rule::WINS || rule_.get_kind() == First_rule::POINTS)) {
        bool wins = rule_.get_kind() == First_rule::WINS;
        int most = wins ? 1 : std::max({win_pt_, lost_pt_, draw_pt_});
        bool grows = wins || std::min({win_pt_, lost_pt_, draw_pt_}) >= 0;
        const std::vector<int>& figure = wins ? win_count_ : pt_;
        int64_t low = INT64_MAX;
        int64_t high = INT64_MIN;
        for (int p = 0; p < members_; ++p) {
            low = std::min<int64_t>(low, figure[p]);
            high = std::max<int64_t>(high, figure[p] + static_cast<int64_t>(games_.open_total(index_[p])) * most);
        }
        if (grows && members_ > 0 && high - low < max_bucket_words * 64) {
            lowest = static_cast<int>(low);
            bucket_words = static_cast<int>((high - low) / 64 + 1);
        }
    }
    switch (rule_.get_kind()) {
    case First_rule::POINTS: {
        if (bucket_words > 0) {
            Bucket_order<true> order(pt_.data(), played_.data(), buckets_, lowest, bucket_words);
            return phases<First_rule::POINTS>(order, w_left, outcome, words, judging);
        }
        if (scaled_points_) {
            // More points, then fewer games played.
            auto key_of = [this](int p) { return Whole_key{static_cast<int64_t>(pt_[p]) * (1 << 21) - played_[p]}; };
            Scaled_order<decltype(key_of)> order(key_of, weak_keys_, strong_keys_, words);
            return phases<First_rule::POINTS>(order, w_left, outcome, words, judging);
        } else {
            auto key_of
                = [this](int p) { return Whole_key{static_cast<int64_t>(pt_[p]) * (int64_t{1} << 32) - played_[p]}; };
            Compared_order<Whole_key, decltype(key_of)> order(key_of, whole_keys_, words);
            return phases<First_rule::POINTS>(order, w_left, outcome, words, judging);
        }
    }
    case First_rule::WINS: {
        if (bucket_words > 0) {
            Bucket_order<false> order(win_count_.data(), played_.data(), buckets_, lowest, bucket_words);
            return phases<First_rule::WINS>(order, w_left, outcome, words, judging);
        }
        auto key_of = [this](int p) { return Whole_key{win_count_[p]}; };
        Scaled_order<decltype(key_of)> order(key_of, weak_keys_, strong_keys_, words);
        return phases<First_rule::WINS>(order, w_left, outcome, words, judging);
    }
    default: {
        auto key_of = [this](int p) { return Percent_key{win_percent(win_count_[p], lost_[p]), win_count_[p]}; };
        Compared_order<Percent_key, decltype(key_of)> order(key_of, percent_keys_, words);
        return phases<First_rule::PERCENT>(order, w_left, outcome, words, judging);
    }
    }
}
