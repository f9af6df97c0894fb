#pragma once

#include <cstdint>
#include <vector>

#include "standings/first_rule.h"
#include "standings/scenario_builder.h"

class Team;

// The scenario builder's outcome for W (Scenario_builder::make_scenario on
// cleared tentative results) worked out from the stage's games by pair,
// without a split and without the document: the first rule's figures of s
// and of the members at its end, which is what a search needs to judge most
// outcomes, and on request every result of it, as Scenario_builder::build
// would give them.
//
// It serves a regular stage (Stage_games::is_regular) whose pairs' game
// counts all agree with the head-to-head statistics, under a first rule of
// points, wins or winning percentage; elsewhere compute answers false and
// the outcome is built by the builder. It keeps room from call to call and
// serves one thread.
class Scenario_figures {
public:
    // rule: the first tie-break rule, as the builder's.
    Scenario_figures(Scenario_builder::Side side, const Stage_games& games, const First_rule& rule);

    // The outcome for W with s and the set: false, with nothing worked out,
    // where this cannot answer (see above; also a team outside the group, s
    // in the set or a team twice in it). With `outcome`, also every result
    // (after outcome.reset()).
    bool compute(int w, const Team* s, const std::vector<const Team*>& set, Scenario_outcome* outcome = nullptr);

    // After compute: the first rule's figures of s, and of the member at
    // position i of the set.
    First_rule::Figures get_subject() const { return figures(static_cast<int>(members_)); }
    First_rule::Figures get_member(size_t i) const { return figures(static_cast<int>(i)); }

private:
    enum Result {
        WIN,
        LOSS,
        DRAW
    };
    // What the first rule ranks a team by, strongest last: points, then
    // fewer games played, or wins, as one whole number; winning percentage,
    // then wins.
    struct Whole_key {
        int64_t value;
        bool operator<(const Whole_key& o) const { return value < o.value; }
        bool operator==(const Whole_key& o) const { return value == o.value; }
    };
    struct Percent_key {
        double percent;
        int win;
        bool operator<(const Percent_key& o) const
        {
            return percent < o.percent || (percent == o.percent && win < o.win);
        }
        bool operator==(const Percent_key& o) const { return percent == o.percent && win == o.win; }
    };

    template <class Order> class Run;

    void run(int w, Scenario_outcome* outcome);
    First_rule::Figures figures(int p) const;
    // `count` results for the team at position p (members, then s).
    void give(int p, Result r, int count = 1);
    // Game k (an unplayed game's index) won by the team at group index
    // `winner`, or drawn: counted for the teams of the set and s, and set
    // in the outcome.
    void win(int k, int winner, Scenario_outcome* outcome);
    void draw(int k, Scenario_outcome* outcome);

    Scenario_builder::Side side_;
    const Stage_games& games_;
    First_rule rule_;
    bool usable_;

    // By position: the members in set order, then s.
    size_t members_ = 0;
    std::vector<int> index_;
    std::vector<int> pt_;
    std::vector<int> played_;
    std::vector<int> win_count_;
    std::vector<int> lost_;
    // By group index: the position, or -1 outside the set and s.
    std::vector<int> position_;

    // Room for the phases.
    std::vector<int> heads_;
    std::vector<int> between_;
    std::vector<int> candidate_;
    std::vector<int> rest_;
    std::vector<Whole_key> whole_keys_;
    std::vector<int64_t> scaled_keys_;
    std::vector<Percent_key> percent_keys_;
    std::vector<int> order_room_;
    std::vector<int> where_room_;
};
