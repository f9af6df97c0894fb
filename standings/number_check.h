#pragma once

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
class Number_check {
public:
    Number_check(Scenario_builder::Side side, const Disp_stage& stage, const Sort* rule);

    // games: split around s and the set; remaining: s's games still to play.
    // thorough: also tries the ways of spreading s's results over the
    // members one by one (slower, confirms more).
    bool confirms(const Target_game& games, int w, int remaining, const Team* s,
                  const std::vector<const Team*>& set, bool thorough = true) const;

private:
    enum Figure { POINTS, WINS, PERCENT, OTHER };

    bool confirms_linear(const Target_game& games, int w, int remaining, const Team* s,
                         const std::vector<const Team*>& set, bool thorough) const;
    bool confirms_percent(const Target_game& games, int w, int remaining, const Team* s,
                          const std::vector<const Team*>& set, bool thorough) const;

    Scenario_builder::Side side;
    Disp_stage stage;
    Figure figure;
};
