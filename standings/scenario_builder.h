#pragma once

#include <vector>

#include "model/disp_stage.h"

class Game;
class Group;
class Sort;
class Team;

// The unplayed games of a stage that involve the subject team s or a member
// of a set of rivals, sorted around them; each list keeps the order of the
// legs and, inside a leg, the leg's order. Games between two teams that are
// neither s nor members are in no list.
struct Target_game {
    std::vector<const Game*> own_vs_member;     // s against a member
    std::vector<const Game*> member_vs_member;  // two members
    std::vector<const Game*> own_vs_other;      // s against a team outside the set
    std::vector<const Game*> member_vs_other;   // a member against an outside team
};

void split_games_by_teams(Group* group, const Disp_stage& stage, Target_game& games, const Team* s,
                          const std::vector<const Team*>& set);

// Writes one extreme outcome of the games of a Target_game as tentative
// results, greedily and driven by the first tie-break rule: as bad for s as
// the set can make it (the clinch search: s wins W games) or as good for s as
// possible (the elimination search: s loses W games). A win is 1:0 of kind 1,
// a draw 0:0 of kind 3. The caller clears the group's tentative results first.
class Scenario_builder {
public:
    enum Side { WORST_FOR_SUBJECT, BEST_FOR_SUBJECT };

    // rule: the first tie-break rule of the settings (null: no rule at all).
    Scenario_builder(Side side, Group* group, const Disp_stage& stage, const Sort* rule);

    // The four steps in order; the second returns the part of W it did not use.
    void set_member_vs_other(const Target_game& games, const std::vector<const Team*>& set) const;
    int set_own_vs_other(const Target_game& games, int w, const Team* s) const;
    void set_own_vs_member(const Target_game& games, int w, const Team* s, const std::vector<const Team*>& set) const;
    void set_member_vs_member(const Target_game& games, const Team* s, const std::vector<const Team*>& set) const;

    // All four steps.
    void make_scenario(const Target_game& games, int w, const Team* s, const std::vector<const Team*>& set) const;

private:
    // Teams still to be given games in a phase, each with the number of its
    // games left to assign; dropped when it reaches 0.
    struct Candidates {
        std::vector<const Team*> teams;
        std::vector<int> left;
        void add(const Team* t, int count);
        void take(const Team* t, int count);
    };

    void win(const Game* g, const Team* winner) const;
    void draw(const Game* g) const;
    // A game between two members: a draw when the draw test holds, else the
    // weaker side wins, the home side on level terms.
    void assign(const Game* g, const Team* s) const;
    bool draw_test(const Team* s, const Game* g) const;
    // The weakest and the strongest of a list by the first rule; null when
    // the list is empty or the rule names no team.
    const Team* weakest(const std::vector<const Team*>& teams) const;
    const Team* strongest(const std::vector<const Team*>& teams) const;
    // The members other than x with a game still to assign against x.
    std::vector<const Team*> partners(const Team* x, const std::vector<const Team*>& set) const;

    Side side;
    Group* group;
    Disp_stage stage;
    const Sort* rule;
};
