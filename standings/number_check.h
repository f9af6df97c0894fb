#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/disp_stage.h"
#include "standings/scenario_builder.h"

class Sort;
class Team;

// Confirms over every outcome of the remaining games at once what the
// scenario search concluded from one greedy outcome for a set of rivals:
// clinch, that with w more wins s finishes strictly above at least one
// member whatever else happens; elimination, that with w more losses at least
// one member finishes strictly above s whatever else happens. It bounds the
// first rule's figure (points, wins or winning percentage) by a flow over the
// games of the set, so "confirmed" is certain and "not confirmed" may be a
// false alarm. Other first rules confirm nothing.
//
// The settings' points are taken at construction. The check keeps room from
// call to call and serves one thread.
class Number_check {
public:
    // stage_games: the stage's games as the search holds them (their figures
    // on actual results and pair counts), or null to ask the teams.
    Number_check(Scenario_builder::Side side, const Disp_stage& stage, const Sort* rule,
        const Stage_games* stage_games = nullptr);
    ~Number_check();

    // games: split around s and the set; remaining: s's games still to play.
    // thorough: also tries the ways of spreading s's results over the
    // members one by one (slower, confirms more).
    bool confirms(const Target_game& games, int w, int remaining, const Team* s, const std::vector<const Team*>& set,
        bool thorough = true) const;
    // The same from the split's counts.
    bool confirms(const Target_counts& games, int w, int remaining, const Team* s, const std::vector<const Team*>& set,
        bool thorough = true) const;

private:
    enum Figure {
        POINTS,
        WINS,
        PERCENT,
        OTHER
    };
    struct Network;
    // A team's points, wins and losses on actual results.
    struct Figures {
        int64_t pt;
        int64_t win;
        int64_t lost;
    };

    // index: the team's group index, or -1 to ask the team.
    Figures figures_of(const Team* t, int index) const;
    // Empties the network for the set's members and their games against s
    // and sets how many of those games the bound moves, s having w more
    // wins (clinch) or losses (elimination).
    void start_network(const Target_counts& games, int w) const;
    bool confirms_linear(const Target_counts& games, int w, int remaining, const Team* s,
        const std::vector<const Team*>& set, bool thorough) const;
    bool confirms_percent(const Target_counts& games, int w, int remaining, const Team* s,
        const std::vector<const Team*>& set, bool thorough) const;

    Scenario_builder::Side side_;
    Disp_stage stage_;
    Figure figure_;
    const Stage_games* stage_games_;
    // What one side of a game can earn under the rule's figure (points, or
    // wins), over the result kinds the settings allow: the least and the
    // most of any result, of a non-win, of a non-loss, of a win, of a loss,
    // and of both sides of one game.
    int64_t min_all_ = 0;
    int64_t max_all_ = 0;
    int64_t min_non_win_ = 0;
    int64_t max_non_lose_ = 0;
    int64_t least_win_ = 0;
    int64_t most_lose_ = 0;
    int64_t least_pair_ = 0;
    int64_t most_pair_ = 0;
    // The group indices of s and of the members of the set being checked.
    mutable int subject_ = -1;
    mutable std::vector<int> member_;
    mutable std::unique_ptr<Network> net_;
    mutable Target_counts counts_;
};
