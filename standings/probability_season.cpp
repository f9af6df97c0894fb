/*
 * Simulates outcomes of a group's open games and ranks the teams by the configured rules. The
 * constructor reads each team's actual figures, the open games whose results count for each team
 * and, when any rule is head-to-head, the figures and open games of every ordered pair of teams.
 * It then packs the leading whole-team rules into one 64-bit key per team, so that a larger key
 * always ranks higher. A Trial copies the base keys in start, and rank orders the teams by key.
 * Ties that the key cannot settle go to resolve and apply_rule, which compute figures from goals_
 * (two per open game, home then away) once per trial.
 */
#include "standings/probability_season.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "model/conf.h"
#include "model/data_mgr.h"
#include "model/game.h"
#include "model/group.h"
#include "model/sort.h"
#include "model/sort_mgr.h"
#include "model/team.h"
#include "standings/vector_clones.h"

namespace {

// Rule numbers (Sort_mgr).
enum Rule_number {
    WIN_PT = 0,
    WIN = 1,
    WIN_PERCENT = 2,
    DIFF_SCORE = 3,
    SCORE = 4,
    LOST_SCORE = 5,
    TARGET_WIN_PT = 6,
    TARGET_WIN = 7,
    TARGET_WIN_PERCENT = 8,
    TARGET_DIFF_SCORE = 9,
    TARGET_DOUBLE_DIFF_SCORE = 10,
    TARGET_SCORE = 11,
    TARGET_LOST_SCORE = 12,
    TARGET_AWAY_SCORE = 13,
};

// Every rule number from TARGET_WIN_PT up is a head-to-head rule, TARGET_AWAY_SCORE included.
bool is_target(int rule)
{
    return rule >= TARGET_WIN_PT;
}

// Fewer is better under these rules.
bool fewer(int rule)
{
    return rule == LOST_SCORE || rule == TARGET_LOST_SCORE;
}

// The number of bits that hold 0..span.
int bits_for(int64_t span)
{
    // Counts bits until 2^bits exceeds span: span 5 gives 3 (1, 2 and 4 are at most 5, 8 is not),
    // enough for 0..7; span 0 gives 0. The cap at 63 keeps the shift below 64.
    int bits = 0;
    while (bits < 63 && (int64_t{1} << bits) <= span) {
        ++bits;
    }
    return bits;
}

// The compare-exchanges of Batcher's odd-even merge sort over n places,
// those with a place beyond n left out: the places of a power of two past n
// would hold keys below every team's and would never move.
std::vector<std::pair<int16_t, int16_t>> sorting_network(int n)
{
    std::vector<std::pair<int16_t, int16_t>> network;
    // size is the power of two at or above n: n = 5 gives 8; n of 0 or 1 gives 1 and an empty
    // network.
    int size = 1;
    while (size < n) {
        size *= 2;
    }
    for (int p = 1; p < size; p *= 2) {
        for (int k = p; k >= 1; k /= 2) {
            for (int j = k % p; j + k < size; j += 2 * k) {
                for (int i = 0; i < k && i + j + k < size; ++i) {
                    const int a = i + j;
                    const int b = i + j + k;
                    // An exchange is kept only inside one merge block of 2p places, and only when
                    // both places are below n (a < b, so b < n suffices).
                    if (a / (2 * p) == b / (2 * p) && b < n) {
                        network.emplace_back(static_cast<int16_t>(a), static_cast<int16_t>(b));
                    }
                }
            }
        }
    }
    return network;
}

// Teams up to this many are sorted by the network and, when the key decides
// the standings, ranked by count_ranks; more by std::sort.
const int network_teams = 32;

// Each team's rank by its key alone: 1 plus the number of keys above it.
// The compares do not depend on one another, so that they run side by side
// in vector registers on a processor with 64-bit vector compares (AVX2:
// for a score of keys, AVX-512 is slower).
VECTOR_CLONES("avx2") void count_ranks(const int64_t* keys, int n, int32_t* ranks)
{
    // Equal keys share a rank and the next rank is skipped: keys 9, 7, 7, 3 give ranks 1, 2, 2, 4.
    for (int i = 0; i < n; ++i) {
        int64_t above = 0;
        for (int j = 0; j < n; ++j) {
            above += keys[j] > keys[i];
        }
        ranks[i] = static_cast<int32_t>(1 + above);
    }
}

// The first leg record of t that holds g, or -1.
int record_of(const Team* t, const Game* g)
{
    // Legs are scanned in order, so a game held by several legs yields the lowest.
    for (int m = 0; m < t->get_stage_count(); ++m) {
        const std::vector<const Game*>& games = t->get_stage(m).games;
        if (std::find(games.begin(), games.end(), g) != games.end()) {
            return m;
        }
    }
    return -1;
}

}  // namespace

Probability_season::Probability_season(
    Group* group, const Disp_stage& stage, const std::vector<const Game*>& open, int low_goals, int high_goals)
{
    // Points per result come from the configuration; the sort list becomes rule numbers in order,
    // and any head-to-head rule among them turns on the pair figures.
    const Conf& conf = Data_mgr::get_instance().get_conf();
    win_pt_ = conf.get_win_pt();
    draw_pt_ = conf.get_draw_pt();
    lost_pt_ = conf.get_lost_pt();
    for (int i = 0; i < conf.get_sort_count(); ++i) {
        int rule = Sort_mgr::get_instance().get_sort_index(conf.get_sort(i));
        rules_.push_back(rule);
        head_to_head_ = head_to_head_ || is_target(rule);
    }
    n_ = group->get_team_count();
    // Larger groups get no network; rank sorts them with std::sort.
    if (n_ <= network_teams) {
        network_ = sorting_network(n_);
    }
    // read_teams must come first: pack_rules reads base_ and side_begin_ to size each field.
    read_teams(group, stage, open);
    if (head_to_head_) {
        read_pairs(group, stage, open);
    }
    pack_rules(low_goals, high_goals);
}

// The caller has cleared the group's tentative results: the tentative
// figures are those of the actual results.
void Probability_season::read_teams(Group* group, const Disp_stage& stage, const std::vector<const Game*>& open)
{
    // base_ is indexed by the group's team index, which is also the key an open game's sides refer
    // to.
    for (int i = 0; i < n_; ++i) {
        const Team* t = group->get_team(i);
        base_.push_back({t->get_tmp_win_pt(stage), t->get_tmp_win(stage), t->get_tmp_lost(stage),
            t->get_tmp_score(stage), t->get_tmp_lost_score(stage)});
    }
    // A tentative result counts for a team when the leg record that holds the
    // game is selected; a game of a team against itself counts once, at home.
    std::vector<std::vector<Side>> by_team(n_);
    for (int k = 0; k < static_cast<int>(open.size()); ++k) {
        const Game* g = open[k];
        // n_ stands for a side no team of the group counts; keys_ and base_key_ have a spare slot
        // at n_.
        Open o{n_, n_};
        if (group->has_team(g->get_home())) {
            int m = record_of(g->get_home(), g);
            if (m >= 0 && stage.contains(m)) {
                o.home_key = group->get_team_index(g->get_home());
                by_team[o.home_key].push_back({k, true});
            }
        }
        // A game of a team against itself is already counted at home, so its away side is skipped.
        if (g->get_away() != g->get_home() && group->has_team(g->get_away())) {
            int m = record_of(g->get_away(), g);
            if (m >= 0 && stage.contains(m)) {
                o.away_key = group->get_team_index(g->get_away());
                by_team[o.away_key].push_back({k, false});
            }
        }
        open_.push_back(o);
    }
    // Team t's sides are sides_[side_begin_[t]] up to side_begin_[t + 1]: lists of 2, 0 and 1
    // sides give 0, 2, 2, 3.
    side_begin_.push_back(0);
    for (const std::vector<Side>& list : by_team) {
        sides_.insert(sides_.end(), list.begin(), list.end());
        side_begin_.push_back(static_cast<int32_t>(sides_.size()));
    }
}

void Probability_season::read_pairs(Group* group, const Disp_stage& stage, const std::vector<const Game*>& open)
{
    std::unordered_map<const Game*, int> open_index;
    for (int k = 0; k < static_cast<int>(open.size()); ++k) {
        open_index.emplace(open[k], k);
    }
    // pair_base_[a * n_ + b] holds a's actual figures against b; the diagonal stays zero.
    pair_base_.assign(static_cast<size_t>(n_) * n_, {});
    pair_begin_.push_back(0);
    for (int a = 0; a < n_; ++a) {
        const Team* t = group->get_team(a);
        for (int b = 0; b < n_; ++b) {
            const Team* o = group->get_team(b);
            if (a != b) {
                pair_base_[static_cast<size_t>(a) * n_ + b]
                    = {t->get_target_tmp_win_pt(o, stage), t->get_target_tmp_win(o, stage),
                        t->get_target_tmp_lost(o, stage), t->get_target_tmp_score(o, stage),
                        t->get_target_tmp_lost_score(o, stage), t->get_target_tmp_double_score(o, stage),
                        t->get_target_tmp_double_lost_score(o, stage), t->get_target_tmp_away_score(o, stage)};
                // The pair's game of each selected leg, when it is to be played.
                for (int m = 0; m < t->get_stage_count(); ++m) {
                    // Only legs in the stage count, and only an unplayed game that is in the open
                    // list gets a side; home is from t's point of view.
                    const Game* g = stage.contains(m) ? t->get_target_game(o, m) : nullptr;
                    auto it = g && g->get_result() == RESULT_NONE ? open_index.find(g) : open_index.end();
                    if (it != open_index.end()) {
                        pair_sides_.push_back({it->second, g->get_home() == t});
                    }
                }
            }
            // An entry is pushed for every (a, b), a == b included, so pair_begin_ has n_ * n_ + 1
            // entries and pair index a * n_ + b lines up with pair_base_.
            pair_begin_.push_back(static_cast<int32_t>(pair_sides_.size()));
        }
    }
}

// Lays the leading whole-number whole-team rules into the key, the first in
// the highest bits, each field as wide as the values a team can reach: its
// actual figure plus what its counted games can add at most. Goals conceded
// go in negated, so that a larger key is always the better.
void Probability_season::pack_rules(int low_goals, int high_goals)
{
    // The low index_bits_ hold the team index when rank orders the keys: 20 teams need 5 bits,
    // since 16 <= 20 < 32. At least 1 bit is kept even for one team or none.
    index_bits_ = std::max(1, bits_for(n_));
    int used = index_bits_;
    std::vector<Packed_field> fields = packed_fields(low_goals, high_goals, used);
    packed_ = static_cast<int>(fields.size());
    lay_out_keys(fields, used - index_bits_);
}

int64_t Probability_season::rule_figure(int rule, const Figures& b)
{
    // Only the five packable rules reach here; any other falls into the last case and yields the
    // negated goals conceded of LOST_SCORE.
    return rule == WIN_PT    ? b.pt
        : rule == WIN        ? b.win
        : rule == DIFF_SCORE ? b.score - b.lost_score
        : rule == SCORE      ? b.score
                             : -static_cast<int64_t>(b.lost_score);
}

// The least and most one counted game adds to the rule's figure. For a rule that cannot be packed,
// least 1 above most 0 tells packed_fields to stop.
std::pair<int64_t, int64_t> Probability_season::side_range(int rule, int low_goals, int high_goals) const
{
    int64_t least = 0, most = 0;
    switch (rule) {
    case WIN_PT:
        least = std::min({win_pt_, draw_pt_, lost_pt_});
        most = std::max({win_pt_, draw_pt_, lost_pt_});
        break;
    case WIN:
        most = 1;
        break;
    case DIFF_SCORE:
        least = low_goals - high_goals;
        most = high_goals - low_goals;
        break;
    case SCORE:
        least = low_goals;
        most = high_goals;
        break;
    case LOST_SCORE:
        least = -high_goals;
        most = -low_goals;
        break;
    default:
        least = 1;  // not a packed rule
        break;
    }
    return {least, most};
}

std::vector<Probability_season::Packed_field> Probability_season::packed_fields(
    int low_goals, int high_goals, int& used) const
{
    std::vector<Packed_field> fields;
    for (int rule : rules_) {
        auto [least, most] = side_range(rule, low_goals, high_goals);
        // Packing stops at the first rule that cannot be packed: a later rule only splits ties of
        // the earlier ones, so it must not order keys ahead of one outside the key.
        if (least > most) {
            break;
        }
        int64_t low = INT64_MAX, high = INT64_MIN;
        // The field spans the lowest and highest figure any team can reach: points 10 and 14, with
        // 3, 1 and 0 points a result and 2 and 3 counted games, span 10 to 23, so 13 and 4 bits.
        for (int t = 0; t < n_; ++t) {
            int64_t v = rule_figure(rule, base_[t]);
            int64_t sides = side_begin_[t + 1] - side_begin_[t];
            low = std::min(low, v + sides * least);
            high = std::max(high, v + sides * most);
        }
        int bits = n_ > 0 ? bits_for(high - low) : 0;
        // Key plus team index stay within 62 bits, so keys stay non-negative and keep their order
        // when rank casts them to unsigned.
        if (used + bits > 62) {
            break;
        }
        used += bits;
        fields.push_back({rule, n_ > 0 ? low : 0, bits});
    }
    return fields;
}

void Probability_season::lay_out_keys(const std::vector<Packed_field>& fields, int shift)
{
    // Fields are laid from the highest bits down, shift starting at their total width; each figure
    // goes in less the field's low, so it starts at zero or above.
    base_key_.assign(n_ + 1, 0);
    int64_t pt_unit = 0;
    int64_t win_unit = 0;
    for (const Packed_field& f : fields) {
        shift -= f.bits;
        int64_t unit = int64_t{1} << shift;
        for (int t = 0; t < n_; ++t) {
            base_key_[t] += (rule_figure(f.rule, base_[t]) - f.low) * unit;
        }
        // Each term is what one unit of a figure moves the key; a rule listed twice adds both its
        // units. With WIN_PT in 5 bits above WIN in 3 and 3 points a win, the WIN_PT unit is 8 and
        // win_term_ is 3 * 8 + 1 = 25.
        switch (f.rule) {
        case WIN_PT:
            pt_unit += unit;
            break;
        case WIN:
            win_unit += unit;
            break;
        case DIFF_SCORE:
            diff_term_ += unit;
            break;
        case SCORE:
            goals_term_ += unit;
            break;
        default:
            lost_goals_term_ += unit;
            break;
        }
    }
    win_term_ = win_pt_ * pt_unit + win_unit;
    lost_term_ = lost_pt_ * pt_unit;
    draw_term_ = draw_pt_ * pt_unit;
}

Probability_season::Trial::Trial(const Probability_season& season)
    : season_(season),
      keys_(season.n_ + 1),
      order_(season.n_),
      ranks_(season.n_),
      goals_(2 * season.open_.size()),
      figures_(season.n_),
      figures_trial_(season.n_, 0),
      targets_(season.n_)
{
    // entries_, sub_ and values_ are sized once here and reused by every rank call.
    entries_.resize(season.n_);
    sub_.reserve(season.n_);
    values_.reserve(season.n_);
}

void Probability_season::Trial::start(bool keep)
{
    // keep_ is forced on whenever some rule lies outside the key.
    keep_ = keep || season_.packed_ < static_cast<int>(season_.rules_.size());
    std::copy(season_.base_key_.begin(), season_.base_key_.end(), keys_.begin());
    // trial_ stamps the figures computed lazily in this trial; when the counter comes round to 0
    // every stamp is cleared, so that no old figures pass for new ones.
    ++trial_;
    if (trial_ == 0) {
        std::fill(figures_trial_.begin(), figures_trial_.end(), 0);
        trial_ = 1;
    }
}

const std::vector<int32_t>& Probability_season::Trial::rank()
{
    const int n = season_.n_;
    // When every rule is in the key and the group is small, the key alone settles the ranks.
    if (n <= network_teams && season_.packed_ >= static_cast<int>(season_.rules_.size())) {
        count_ranks(keys_.data(), n, ranks_.data());
        return ranks_;
    }
    const int bits = season_.index_bits_;
    const uint64_t mask = (uint64_t{1} << bits) - 1;
    for (int i = 0; i < n; ++i) {
        // The index goes in as mask - i so that, of level keys, the lower team index sorts first
        // in descending order; no two words are equal. Team 2 with key 7 and 5 index bits gives (7
        // << 5) | 29.
        order_[i] = (static_cast<uint64_t>(keys_[i]) << bits) | (mask - static_cast<uint64_t>(i));
    }
    // Descending key; level keys in team order. The network's exchanges
    // branch on nothing, where std::sort's are a coin toss.
    if (n <= network_teams) {
        uint64_t* order = order_.data();
        for (const auto& [a, b] : season_.network_) {
            const uint64_t x = order[a];
            const uint64_t y = order[b];
            order[a] = x > y ? x : y;
            order[b] = x > y ? y : x;
        }
    } else {
        std::sort(order_.begin(), order_.end(), std::greater<uint64_t>());
    }
    bool level_left = false;
    for (int p = 0; p < n; ++p) {
        int team = static_cast<int>(mask - (order_[p] & mask));
        bool level = p > 0 && (order_[p] >> bits) == (order_[p - 1] >> bits);
        // Level keys take the rank of the first of their run: 1, 2, 2, 4.
        int rank = level ? entries_[p - 1].rank : p + 1;
        entries_[p] = {team, rank};
        ranks_[team] = rank;
        level_left = level_left || level;
    }
    // Nothing is left to break ties when no keys are level or every rule is already in the key.
    if (!level_left || season_.packed_ >= static_cast<int>(season_.rules_.size())) {
        return ranks_;
    }
    // Each run of level ranks is settled from the first rule outside the key.
    for (int first = 0; first < n;) {
        int last = first + 1;
        while (last < n && entries_[last].rank == entries_[first].rank) {
            ++last;
        }
        if (last - first > 1) {
            resolve(season_.packed_, first, last);
        }
        first = last;
    }
    for (const Entry& e : entries_) {
        ranks_[e.team] = e.rank;
    }
    return ranks_;
}

// As Ranking_tmp in whole-group mode, from rule `depth` on, over positions
// first to last - 1.
void Probability_season::Trial::resolve(int depth, int first, int last)
{
    const std::vector<int>& rules = season_.rules_;
    const int rule_count = static_cast<int>(rules.size());
    if (depth >= rule_count) {
        return;
    }
    const int rule = rules[depth];
    // sub_ starts each level run at rank 1; apply_rule adds one for each rival that beats a team.
    int s = first;
    while (s < last) {
        int next = s + 1;
        while (next < last && entries_[next].rank == entries_[s].rank) {
            ++next;
        }
        if (next - s > 1) {
            sub_.clear();
            for (int p = s; p < next; ++p) {
                sub_.push_back({entries_[p].team, 1});
            }
            // Head-to-head figures depend on the set of tied teams, so they are summed afresh for
            // each run.
            targets_summed_ = false;
            int then = depth + 1;
            if (is_target(rule)) {
                int k = depth;
                while (k < rule_count && is_target(rules[k])) {
                    ++k;
                }
                bool split = false;
                for (int j = depth; j < k; ++j) {
                    split = apply_rule(rules[j]) || split;
                }
                // A pass that split the group is repeated on its new level groups.
                then = split ? depth : k;
            } else {
                apply_rule(rule);
            }
            // Ranks 1..count in sub_ become base..base + count - 1; entries_ takes them before the
            // recursion reuses sub_.
            const int base = entries_[s].rank;
            for (int p = s; p < next; ++p) {
                entries_[p] = {sub_[p - s].team, base + sub_[p - s].rank - 1};
            }
            resolve(then, s, next);
        }
        s = next;
    }
}

bool Probability_season::Trial::apply_rule(int rule)
{
    bool split = false;
    const int n = static_cast<int>(sub_.size());
    int group_first = 0;
    // sub_ is sorted by rank; each run of equal ranks is one group, closed at its last position p.
    for (int p = 0; p < n; ++p) {
        if (p + 1 < n && sub_[p + 1].rank == sub_[p].rank) {
            continue;
        }
        const int count = p + 1 - group_first;
        values_.resize(count);
        for (int k = 0; k < count; ++k) {
            values_[k] = value(sub_[group_first + k].team, rule);
        }
        const bool less = fewer(rule);
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                if (values_[i] == values_[j]) {
                    continue;
                }
                const bool i_better = less ? values_[i] < values_[j] : values_[i] > values_[j];
                // The worse of each unequal pair drops one rank: values 5, 3, 3 in a group at rank
                // 1 give ranks 1, 2, 2; values 5, 3, 1 give 1, 2, 3.
                ++sub_[group_first + (i_better ? j : i)].rank;
                split = true;
            }
        }
        // Stable by rank within the group.
        for (int i = group_first + 1; i <= p; ++i) {
            // Insertion sort by rank keeps teams of equal rank in their prior order.
            const Entry moving = sub_[i];
            int j = i;
            while (j > group_first && sub_[j - 1].rank > moving.rank) {
                sub_[j] = sub_[j - 1];
                --j;
            }
            sub_[j] = moving;
        }
        group_first = p + 1;
    }
    return split;
}

template <class Sums> std::pair<int, int> Probability_season::Trial::add_result(Sums& f, const Side& side) const
{
    // own is the team's goals, from goals_ at home or away; the pair is returned for the
    // head-to-head extras.
    int own = goals_[2 * side.game + (side.home ? 0 : 1)];
    int other = goals_[2 * side.game + (side.home ? 1 : 0)];
    if (own == other) {
        f.pt += season_.draw_pt_;
    } else if (own > other) {
        f.pt += season_.win_pt_;
        ++f.win;
    } else {
        f.pt += season_.lost_pt_;
        ++f.lost;
    }
    f.score += own;
    f.lost_score += other;
    return {own, other};
}

const Probability_season::Figures& Probability_season::Trial::figures(int team)
{
    Figures& f = figures_[team];
    // Computed once per trial from the base figures plus every counted side.
    if (figures_trial_[team] == trial_) {
        return f;
    }
    figures_trial_[team] = trial_;
    f = season_.base_[team];
    for (int s = season_.side_begin_[team]; s < season_.side_begin_[team + 1]; ++s) {
        add_result(f, season_.sides_[s]);
    }
    return f;
}

// Each team's head-to-head figures against the other teams of sub_.
void Probability_season::Trial::sum_targets()
{
    const int n = season_.n_;
    for (const Entry& a : sub_) {
        Pair_figures sum{};
        for (const Entry& b : sub_) {
            if (a.team == b.team) {
                continue;
            }
            // pair_base_ and pair_begin_ share the index a * n_ + b.
            const size_t pair = static_cast<size_t>(a.team) * n + b.team;
            const Pair_figures& base = season_.pair_base_[pair];
            sum.pt += base.pt;
            sum.win += base.win;
            sum.lost += base.lost;
            sum.score += base.score;
            sum.lost_score += base.lost_score;
            sum.double_score += base.double_score;
            sum.double_lost_score += base.double_lost_score;
            sum.away_score += base.away_score;
            for (int s = season_.pair_begin_[pair]; s < season_.pair_begin_[pair + 1]; ++s) {
                const Side& side = season_.pair_sides_[s];
                auto [own, other] = add_result(sum, side);
                // Goals scored away and goals conceded at home count twice; away_score adds goals
                // scored away only.
                sum.double_score += side.home ? own : 2 * own;
                sum.double_lost_score += side.home ? 2 * other : other;
                sum.away_score += side.home ? 0 : own;
            }
        }
        targets_[a.team] = sum;
    }
    targets_summed_ = true;
}

double Probability_season::Trial::value(int team, int rule)
{
    // The head-to-head figures of the current tied set are summed on the first head-to-head rule
    // asked for.
    if (is_target(rule) && !targets_summed_) {
        sum_targets();
    }
    const Pair_figures& h = targets_[team];
    switch (rule) {
    case WIN_PT:
        return figures(team).pt;
    case WIN:
        return figures(team).win;
    case WIN_PERCENT:
        return win_percent(figures(team).win, figures(team).lost);
    case DIFF_SCORE:
        return figures(team).score - figures(team).lost_score;
    case SCORE:
        return figures(team).score;
    case LOST_SCORE:
        return figures(team).lost_score;
    case TARGET_WIN_PT:
        return h.pt;
    case TARGET_WIN:
        return h.win;
    case TARGET_WIN_PERCENT:
        return win_percent(h.win, h.lost);
    case TARGET_DIFF_SCORE:
        return h.score - h.lost_score;
    case TARGET_DOUBLE_DIFF_SCORE:
        return h.double_score - h.double_lost_score;
    case TARGET_SCORE:
        return h.score;
    case TARGET_LOST_SCORE:
        return h.lost_score;
    default:
        return h.away_score;
    }
}
