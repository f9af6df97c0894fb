#include "standings/number_check.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <queue>

#include "model/data_mgr.h"
#include "model/game.h"
#include "model/sort_mgr.h"
#include "model/team.h"

namespace {

// Maximum flow by shortest augmenting paths in levels (Dinic); the networks
// here have a few hundred edges at most.
class Flow {
public:
    explicit Flow(int nodes = 0) { reset(nodes); }

    // Back to `nodes` nodes and no edge, keeping the room.
    void reset(int nodes)
    {
        first_.assign(nodes, -1);
        level_.assign(nodes, 0);
        next_edge_.assign(nodes, 0);
        edges_.clear();
    }

    int add_node()
    {
        first_.push_back(-1);
        level_.push_back(0);
        next_edge_.push_back(0);
        return static_cast<int>(first_.size()) - 1;
    }

    void add(int from, int to, int64_t capacity)
    {
        if (capacity <= 0) {
            return;
        }
        edges_.push_back({to, first_[from], capacity});
        first_[from] = static_cast<int>(edges_.size()) - 1;
        edges_.push_back({from, first_[to], 0});
        first_[to] = static_cast<int>(edges_.size()) - 1;
    }

    int64_t max_flow(int source, int sink)
    {
        int64_t total = 0;
        while (build_levels(source, sink)) {
            next_edge_ = first_;
            while (int64_t pushed = push(source, sink, INT64_MAX)) {
                total += pushed;
            }
        }
        return total;
    }

private:
    struct Edge {
        int to;
        int next;
        int64_t capacity;
    };

    bool build_levels(int source, int sink)
    {
        std::fill(level_.begin(), level_.end(), -1);
        queue_.clear();
        level_[source] = 0;
        queue_.push_back(source);
        for (size_t head = 0; head < queue_.size(); ++head) {
            int v = queue_[head];
            for (int e = first_[v]; e >= 0; e = edges_[e].next) {
                if (edges_[e].capacity > 0 && level_[edges_[e].to] < 0) {
                    level_[edges_[e].to] = level_[v] + 1;
                    queue_.push_back(edges_[e].to);
                }
            }
        }
        return level_[sink] >= 0;
    }

    int64_t push(int v, int sink, int64_t limit)
    {
        if (v == sink) {
            return limit;
        }
        for (int& e = next_edge_[v]; e >= 0; e = edges_[e].next) {
            Edge& edge = edges_[e];
            if (edge.capacity > 0 && level_[edge.to] == level_[v] + 1) {
                if (int64_t pushed = push(edge.to, sink, std::min(limit, edge.capacity))) {
                    edge.capacity -= pushed;
                    edges_[e ^ 1].capacity += pushed;
                    return pushed;
                }
            }
        }
        return 0;
    }

    std::vector<int> first_;
    std::vector<int> level_;
    std::vector<int> next_edge_;
    std::vector<Edge> edges_;
    std::vector<int> queue_;
};

}  // namespace

// The bound as a network. Each member has a value: what it still needs
// (HELP, ABSORB) or the room it has left (FORCED). Games among members either
// may help their two sides (HELP), must load them (FORCED), or may absorb
// what their sides lack (ABSORB), up to `total` per game and `per_side` for
// each side. Of the games against s, `converted` change their member's value
// by -delta each, whichever games they are.
struct Number_check::Network {
    enum Mode {
        HELP,
        FORCED,
        ABSORB
    };
    // The games of one pair of members: `games` of them, each with `total`
    // and `per_side`.
    struct Shared {
        int home;
        int away;
        int64_t games;
        int64_t total;
        int64_t per_side;
    };

    Mode mode;
    std::vector<int64_t> value;
    std::vector<Shared> shared;
    std::vector<int> against_s;
    int converted = 0;
    int64_t delta = 0;
    // Non-zero when a game among members goes whole to one side (a win, the
    // only thing that moves the figure): its `total` and `per_side` are this
    // unit, and with the games against s spread in whole games the values
    // can be counted in games.
    int64_t unit = 0;

    // Room kept from call to call.
    Flow flow;
    std::vector<int64_t> v;
    std::vector<int64_t> reach;
    std::vector<int64_t> left;
    std::vector<int> member;

    // Empty, for members with these games against s.
    void reset(const std::vector<int>& games_against_s)
    {
        value.assign(games_against_s.size(), 0);
        shared.clear();
        against_s.assign(games_against_s.begin(), games_against_s.end());
        converted = 0;
        delta = 0;
        unit = 0;
    }

    // How one test counts: the figures in whole games (a win each) or in
    // their own units, and the converted games as one hub spread over the
    // members in any fractions.
    struct Terms {
        bool in_games;
        bool hub;
        int64_t hub_amount;
    };

    // Feasible with the converted games spread over the members in whole
    // games (k), or, with k null, in any fractions (a wider bound).
    bool feasible(const std::vector<int>* k)
    {
        const Terms terms{k && unit > 0 && mode != FORCED, !k && converted > 0 && delta != 0,
            converted * (delta > 0 ? delta : -delta)};
        if (!take_values(k, terms.in_games)) {
            return false;
        }
        if (mode == HELP) {
            if (std::optional<bool> decided = bounded(terms)) {
                return *decided;
            }
        }
        return met_greedily(terms, false) || met_greedily(terms, true) || met_by_max_flow(terms);
    }

    // The members' values after the spread k, in games where the test
    // counts in games; false where a FORCED member has no room left.
    bool take_values(const std::vector<int>* k, bool in_games)
    {
        int n = static_cast<int>(value.size());
        v.resize(n);
        for (int i = 0; i < n; ++i) {
            v[i] = value[i] - (k ? (*k)[i] * delta : 0);
            if (in_games && v[i] > 0) {
                v[i] = (v[i] + unit - 1) / unit;
            }
            if (mode == FORCED && v[i] < 0) {
                return false;
            }
        }
        return true;
    }

    // HELP: what each member could get at most, and what all can get,
    // against what they need; empty where that settles nothing.
    std::optional<bool> bounded(const Terms& terms)
    {
        int n = static_cast<int>(value.size());
        const bool hub_helps = terms.hub && delta > 0;
        reach.assign(n, 0);
        int64_t supply = hub_helps ? terms.hub_amount : 0;
        for (int i = 0; i < n; ++i) {
            reach[i] = hub_helps ? against_s[i] * delta : 0;
        }
        for (const Shared& g : shared) {
            int64_t per_side = g.games * (terms.in_games ? 1 : g.per_side);
            reach[g.home] += per_side;
            reach[g.away] += per_side;
            supply += g.games * (terms.in_games ? 1 : g.total);
        }
        int64_t need = 0;
        for (int i = 0; i < n; ++i) {
            if (v[i] > reach[i]) {
                return false;
            }
            need += std::max<int64_t>(0, v[i]);
        }
        if (need == 0) {
            return true;
        }
        if (need > supply) {
            return false;
        }
        return std::nullopt;
    }

    // The network itself: whether its maximum flow carries all it wants.
    bool met_by_max_flow(const Terms& terms)
    {
        int n = static_cast<int>(value.size());
        flow.reset(2);
        const int source = 0, sink = 1;
        member.resize(n);
        for (int i = 0; i < n; ++i) {
            member[i] = flow.add_node();
        }
        int64_t wanted = 0;
        for (int i = 0; i < n; ++i) {
            if (mode == FORCED) {
                flow.add(member[i], sink, v[i]);
            } else if (v[i] > 0) {
                if (mode == HELP) {
                    flow.add(member[i], sink, v[i]);
                } else {
                    flow.add(source, member[i], v[i]);
                }
                wanted += v[i];
            } else if (mode == ABSORB && !terms.in_games) {
                flow.add(member[i], sink, -v[i]);
            }
        }
        if (terms.hub) {
            int node = flow.add_node();
            flow.add(source, node, terms.hub_amount);
            if (!(mode == HELP && delta > 0)) {
                // A load: the converted games must land somewhere.
                wanted += terms.hub_amount;
            }
            for (int i = 0; i < n; ++i) {
                flow.add(node, member[i], against_s[i] * (delta > 0 ? delta : -delta));
            }
        }
        for (const Shared& g : shared) {
            int node = flow.add_node();
            int64_t total = g.games * (terms.in_games ? 1 : g.total);
            int64_t per_side = g.games * (terms.in_games ? 1 : g.per_side);
            if (mode == ABSORB) {
                flow.add(member[g.home], node, per_side);
                flow.add(member[g.away], node, per_side);
                flow.add(node, sink, total);
            } else {
                flow.add(source, node, total);
                flow.add(node, member[g.home], per_side);
                flow.add(node, member[g.away], per_side);
                if (mode == FORCED) {
                    wanted += std::max<int64_t>(0, total);
                }
            }
        }
        if (wanted == 0) {
            return true;
        }
        return flow.max_flow(source, sink) >= wanted;
    }

    // Whether a flow found greedily already meets what the network wants
    // (every need helped, or every load placed): then the maximum flow does
    // too. False says nothing. Each game serves its home side first, or,
    // with `larger_first`, the side that lacks more (HELP) or has more room
    // left (FORCED).
    bool met_greedily(const Terms& terms, bool larger_first)
    {
        const bool in_games = terms.in_games;
        const bool hub = terms.hub;
        const int64_t hub_amount = terms.hub_amount;
        int n = static_cast<int>(value.size());
        int64_t spread = delta > 0 ? delta : -delta;
        if (mode == HELP) {
            if (hub && delta <= 0) {
                return false;
            }
            left.resize(n);
            for (int i = 0; i < n; ++i) {
                left[i] = std::max<int64_t>(0, v[i]);
            }
            if (hub) {
                int64_t supply = hub_amount;
                for (int i = 0; i < n; ++i) {
                    int64_t x = std::max<int64_t>(0, std::min({left[i], against_s[i] * spread, supply}));
                    left[i] -= x;
                    supply -= x;
                }
            }
            for (const Shared& g : shared) {
                int64_t supply = g.games * (in_games ? 1 : g.total);
                int64_t per_side = g.games * (in_games ? 1 : g.per_side);
                bool swap = larger_first && left[g.away] > left[g.home];
                for (int side : {swap ? g.away : g.home, swap ? g.home : g.away}) {
                    int64_t x = std::max<int64_t>(0, std::min({left[side], per_side, supply}));
                    left[side] -= x;
                    supply -= x;
                }
            }
            return std::all_of(left.begin(), left.end(), [](int64_t x) { return x == 0; });
        }
        if (mode == FORCED) {
            left.assign(v.begin(), v.end());
            auto place = [&](int i, int64_t cap, int64_t& load) {
                int64_t x = std::max<int64_t>(0, std::min({left[i], cap, load}));
                left[i] -= x;
                load -= x;
            };
            if (hub) {
                int64_t load = hub_amount;
                for (int i = 0; i < n; ++i) {
                    place(i, against_s[i] * spread, load);
                }
                if (load > 0) {
                    return false;
                }
            }
            for (const Shared& g : shared) {
                int64_t load = std::max<int64_t>(0, g.games * (in_games ? 1 : g.total));
                int64_t per_side = g.games * (in_games ? 1 : g.per_side);
                bool swap = larger_first && left[g.away] > left[g.home];
                place(swap ? g.away : g.home, per_side, load);
                place(swap ? g.home : g.away, per_side, load);
                if (load > 0) {
                    return false;
                }
            }
            return true;
        }
        return false;
    }

    // Feasible for some spread of the converted games over the members.
    bool feasible()
    {
        if (!feasible(nullptr)) {
            return false;
        }
        // Try the spreads in whole games while there are few of them.
        const long max_spreads = 64;
        int n = static_cast<int>(value.size());
        std::vector<long> ways(converted + 1, 0);
        ways[0] = 1;
        for (int i = 0; i < n; ++i) {
            std::vector<long> next(converted + 1, 0);
            for (int t = 0; t <= converted; ++t) {
                for (int j = 0; j <= against_s[i] && t + j <= converted; ++j) {
                    next[t + j] = std::min(next[t + j] + ways[t], max_spreads + 1);
                }
            }
            ways = next;
        }
        if (ways[converted] > max_spreads) {
            return true;
        }
        std::vector<int> k(n, 0);
        return spread(k, 0, converted);
    }

    bool spread(std::vector<int>& k, int i, int remaining)
    {
        int n = static_cast<int>(value.size());
        if (i == n) {
            return remaining == 0 && feasible(&k);
        }
        for (int j = std::min(remaining, against_s[i]); j >= 0; --j) {
            k[i] = j;
            if (spread(k, i + 1, remaining - j)) {
                return true;
            }
        }
        k[i] = 0;
        return false;
    }
};

namespace {

// What one side of a game can earn: the figure a win, a loss and a draw can
// give, over every kind of result the settings allow (a draw is always
// allowed here: a wider range only makes the bound safer).
struct Earnings {
    std::vector<int64_t> win;
    std::vector<int64_t> lose;
    int64_t draw = 0;
    // Totals of both sides of one game.
    std::vector<int64_t> pair;
};

Earnings earnings(bool points)
{
    Earnings e;
    if (!points) {
        e.win = {1};
        e.lose = {0};
        e.draw = 0;
        e.pair = {1, 0};
        return e;
    }
    const Conf& conf = Data_mgr::get_instance().get_conf();
    e.win = {conf.get_win_pt()};
    e.lose = {conf.get_lost_pt()};
    e.draw = conf.get_draw_pt();
    e.pair = {conf.get_win_pt() + conf.get_lost_pt(), 2 * static_cast<int64_t>(conf.get_draw_pt())};
    if (conf.is_extra_time()) {
        e.win.push_back(conf.get_extra_win_pt());
        e.lose.push_back(conf.get_extra_lost_pt());
        e.pair.push_back(conf.get_extra_win_pt() + conf.get_extra_lost_pt());
    }
    if (conf.is_lottery()) {
        e.win.push_back(conf.get_lottery_win_pt());
        e.lose.push_back(conf.get_lottery_lost_pt());
        e.pair.push_back(conf.get_lottery_win_pt() + conf.get_lottery_lost_pt());
    }
    return e;
}

int64_t least(const std::vector<int64_t>& list)
{
    return *std::min_element(list.begin(), list.end());
}

int64_t most(const std::vector<int64_t>& list)
{
    return *std::max_element(list.begin(), list.end());
}

}  // namespace

Number_check::Number_check(
    Scenario_builder::Side side, const Disp_stage& stage, const Sort* rule, const Stage_games* stage_games)
    : side_(side), stage_(stage), figure_(OTHER), stage_games_(stage_games), net_(std::make_unique<Network>())
{
    const Sort_mgr& sorts = Sort_mgr::get_instance();
    if (rule == sorts.get_sort(0)) {
        figure_ = POINTS;
    } else if (rule == sorts.get_sort(1)) {
        figure_ = WINS;
    } else if (rule == sorts.get_sort(2)) {
        figure_ = PERCENT;
    }
    if (figure_ == POINTS || figure_ == WINS) {
        Earnings e = earnings(figure_ == POINTS);
        min_all_ = std::min({least(e.win), least(e.lose), e.draw});
        max_all_ = std::max({most(e.win), most(e.lose), e.draw});
        min_non_win_ = std::min(least(e.lose), e.draw);
        max_non_lose_ = std::max(most(e.win), e.draw);
        least_win_ = least(e.win);
        most_lose_ = most(e.lose);
        least_pair_ = least(e.pair);
        most_pair_ = most(e.pair);
    }
}

Number_check::~Number_check() = default;

bool Number_check::confirms(const Target_game& games, int w, int remaining, const Team* s,
    const std::vector<const Team*>& set, bool thorough) const
{
    count_games_by_teams(games, set.size(), counts_);
    return confirms(counts_, w, remaining, s, set, thorough);
}

bool Number_check::confirms(const Target_counts& games, int w, int remaining, const Team* s,
    const std::vector<const Team*>& set, bool thorough) const
{
    int own = games.own_vs_member + games.own_vs_other;
    if (figure_ == OTHER || set.empty() || own != remaining || w < 0 || w > remaining) {
        return false;
    }
    // The group indices of s and the members, -1 for a team outside the
    // group (or for all without the stage's games).
    subject_ = stage_games_ ? stage_games_->index_of(s) : -1;
    member_.resize(set.size());
    for (size_t i = 0; i < set.size(); ++i) {
        member_[i] = stage_games_ ? stage_games_->index_of(set[i]) : -1;
    }
    // The outcomes bounded are those in which s has exactly w wins (losses).
    // The scenario builder gives s that many only when the head-to-head
    // counts of the games left against each member match the games; a bound
    // that settled more than the builder's outcome could disagree with it.
    if (w > games.own_vs_other) {
        for (size_t i = 0; i < set.size(); ++i) {
            int unplayed = subject_ >= 0 && member_[i] >= 0 ? stage_games_->unplayed(subject_, member_[i])
                : stage_games_
                ? stage_games_->unplayed(s, set[i])
                : s->get_target_valid_game_count(set[i], stage_) - s->get_target_played_count(set[i], stage_);
            if (unplayed != games.vs_subject[i]) {
                return false;
            }
        }
    }
    return figure_ == PERCENT ? confirms_percent(games, w, remaining, s, set, thorough)
                              : confirms_linear(games, w, remaining, s, set, thorough);
}

Number_check::Figures Number_check::figures_of(const Team* t, int i) const
{
    if (i >= 0) {
        const Stage_games::Base& b = stage_games_->get_base(i);
        return {b.pt, b.win, b.lost};
    }
    return {t->get_win_pt(stage_), t->get_win(stage_), t->get_lost(stage_)};
}

void Number_check::start_network(const Target_counts& games, int w) const
{
    // Own results against members: the wins (clinch) or losses (elimination)
    // that the games against outside teams cannot take. The games against
    // members that the bound moves are those s does not win (clinch) or
    // those it loses (elimination).
    int against_members = std::clamp(w - games.own_vs_other, 0, games.own_vs_member);
    net_->reset(games.vs_subject);
    net_->converted
        = side_ == Scenario_builder::WORST_FOR_SUBJECT ? games.own_vs_member - against_members : against_members;
}

bool Number_check::confirms_linear(const Target_counts& games, int w, int remaining, const Team* s,
    const std::vector<const Team*>& set, bool thorough) const
{
    auto value = [this](const Team* t, int index) -> int64_t {
        Figures f = figures_of(t, index);
        return figure_ == POINTS ? f.pt : f.win;
    };

    int n = static_cast<int>(set.size());
    start_network(games, w);
    if (side_ == Scenario_builder::WORST_FOR_SUBJECT) {
        // Can every member reach s's lowest figure with w wins? Each member
        // takes the most from outside teams and the least from the rest;
        // what more the other games can give is the help.
        net_->mode = Network::HELP;
        int64_t floor_each = std::min(least_win_, min_non_win_);
        int64_t subject = value(s, subject_) + remaining * floor_each + w * (least_win_ - floor_each);
        for (int i = 0; i < n; ++i) {
            int64_t fixed = value(set[i], member_[i]) + games.vs_other[i] * max_all_
                + (games.vs_subject[i] + games.vs_member[i]) * min_all_;
            // A game that s does not win may give its member the most; one
            // that s wins, at most a loser's figure (taken as the most too,
            // when that is higher than nothing).
            fixed += games.vs_subject[i] * std::max<int64_t>(0, most_lose_ - min_all_);
            net_->value[i] = subject - fixed;
        }
        net_->delta = (max_all_ - min_all_) - std::max<int64_t>(0, most_lose_ - min_all_);
        if (figure_ == WINS) {
            net_->unit = 1;
        }
        for (const auto& [pair, count] : games.pairs) {
            net_->shared.push_back({pair.first, pair.second, count, most_pair_ - 2 * min_all_, max_all_ - min_all_});
        }
        return !(thorough ? net_->feasible() : net_->feasible(nullptr));
    }

    // Can every member stay at or below s's highest figure with w losses?
    // Each member takes the least from every game; what the games against s
    // and among members must still give them loads its room.
    net_->mode = Network::FORCED;
    int64_t subject = value(s, subject_) + (remaining - w) * std::max(max_non_lose_, most_lose_) + w * most_lose_;
    for (int i = 0; i < n; ++i) {
        int64_t fixed
            = value(set[i], member_[i]) + (games.vs_other[i] + games.vs_subject[i] + games.vs_member[i]) * min_all_;
        net_->value[i] = subject - fixed;
    }
    net_->delta = std::max<int64_t>(0, least_win_ - min_all_);
    for (const auto& [pair, count] : games.pairs) {
        net_->shared.push_back({pair.first, pair.second, count, least_pair_ - 2 * min_all_, max_all_ - min_all_});
    }
    return !(thorough ? net_->feasible() : net_->feasible(nullptr));
}

bool Number_check::confirms_percent(const Target_counts& games, int w, int remaining, const Team* s,
    const std::vector<const Team*>& set, bool thorough) const
{
    // With s's winning percentage a / b, a team of W wins and L losses is at
    // or above it when W (b - a) - L a >= 0, and at or below it when
    // L a - W (b - a) >= 0: whole numbers, no division.
    Figures own = figures_of(s, subject_);
    int64_t wins = own.win;
    int64_t b = wins + own.lost + remaining;
    if (b == 0) {
        return false;
    }
    int n = static_cast<int>(set.size());
    start_network(games, w);
    if (side_ == Scenario_builder::WORST_FOR_SUBJECT) {
        // s at its lowest: w more wins, every other game lost. A member win
        // adds b - a, a member loss takes a; draws change nothing. What a
        // member lacks is its need; a win over s instead of a loss to it
        // helps by b; a game among members lifts its winner by b - a (its
        // loser's fall is left out, which only widens the bound).
        int64_t a = wins + w;
        net_->mode = Network::HELP;
        for (int i = 0; i < n; ++i) {
            Figures m = figures_of(set[i], member_[i]);
            net_->value[i] = -(m.win * (b - a) - m.lost * a + games.vs_other[i] * (b - a) - games.vs_subject[i] * a);
        }
        net_->delta = b;
        net_->unit = b - a;
        for (const auto& [pair, count] : games.pairs) {
            net_->shared.push_back({pair.first, pair.second, count, b - a, b - a});
        }
        return !(thorough ? net_->feasible() : net_->feasible(nullptr));
    }

    // s at its highest: w more losses, every other game won. A member loss
    // adds a, a member win takes b - a. A loss of s to a member instead of a
    // win costs that member b; a game among members can give its loser a
    // (the winner's fall is left out, which only widens the bound).
    int64_t a = wins + remaining - w;
    net_->mode = Network::ABSORB;
    for (int i = 0; i < n; ++i) {
        Figures m = figures_of(set[i], member_[i]);
        net_->value[i] = -(m.lost * a - m.win * (b - a) + (games.vs_other[i] + games.vs_subject[i]) * a);
    }
    net_->delta = -b;
    net_->unit = a;
    for (const auto& [pair, count] : games.pairs) {
        net_->shared.push_back({pair.first, pair.second, count, a, a});
    }
    return !(thorough ? net_->feasible() : net_->feasible(nullptr));
}
