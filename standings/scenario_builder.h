#pragma once

#include <memory>
#include <utility>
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

    // The members' positions in the set for the games of the lists above, in
    // the same order: for own_vs_member and member_vs_other the member's, for
    // member_vs_member the home and the away team's.
    std::vector<int> own_vs_member_at;
    std::vector<std::pair<int, int>> member_vs_member_at;
    std::vector<int> member_vs_other_at;
};

void split_games_by_teams(Group* group, const Disp_stage& stage, Target_game& games, const Team* s,
                          const std::vector<const Team*>& set);

// A group's stage as a search sees it, built once: its unplayed games in leg
// order, and the pair's game of each selected leg for every ordered pair of
// teams as the head-to-head statistics find it (Team::get_target_game). Both
// depend on actual results only, which do not change while a search runs;
// the tentative results are read live.
class Stage_games {
public:
    Stage_games(const Group* group, const Disp_stage& stage);

    // Team::get_target_valid_game_count - Team::get_target_played_count:
    // the pair's games without an actual result.
    int unplayed(const Team* t, const Team* o) const;
    // Team::get_target_valid_game_count - Team::get_target_tmp_played_count:
    // the pair's games with neither an actual nor a tentative result.
    int unassigned(const Team* t, const Team* o) const;
    // The same by the teams' indices in the group.
    int unassigned(int t, int o) const;
    // The team's index in the group, or -1.
    int index_of(const Team* t) const;
    int get_team_count() const { return team_count; }

    // An unplayed game with the group indices of its teams (-1 for a team of
    // another group).
    struct Open {
        const Game* game;
        int home;
        int away;
    };
    const std::vector<Open>& get_open_games() const { return open; }

private:
    // The list of the pair's games, or null for a team of another group.
    const std::vector<const Game*>* find(const Team* t, const Team* o) const;

    Disp_stage stage;
    int team_count;
    // (team, its index in the group), sorted by team.
    std::vector<std::pair<const Team*, int>> index;
    // [t * team_count + o]: t's pair games against o, in leg order.
    std::vector<std::vector<const Game*>> pairs;
    std::vector<Open> open;
};

// The same split from the stage's games as a search holds them.
void split_games_by_teams(const Stage_games& stage_games, Target_game& games, const Team* s,
                          const std::vector<const Team*>& set);

// Writes one extreme outcome of the games of a Target_game as tentative
// results, greedily and driven by the first tie-break rule: as bad for s as
// the set can make it (the clinch search: s wins W games) or as good for s as
// possible (the elimination search: s loses W games). A win is 1:0 of kind 1,
// a draw 0:0 of kind 3. The caller clears the group's tentative results first.
class Scenario_builder {
public:
    enum Side { WORST_FOR_SUBJECT, BEST_FOR_SUBJECT };

    // rule: the first tie-break rule of the settings (null: no rule at all);
    // games_of_stage: the stage's games as the search holds them, or null to
    // gather them here.
    Scenario_builder(Side side, Group* group, const Disp_stage& stage, const Sort* rule,
                     const Stage_games* games_of_stage = nullptr);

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

    Side side;
    Group* group;
    Disp_stage stage;
    const Sort* rule;
    std::unique_ptr<Stage_games> own_stage_games;
    const Stage_games* stage_games;
};
