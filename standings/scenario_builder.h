#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/disp_stage.h"
#include "standings/first_rule.h"

class Game;
class Group;
class Sort;
class Team;

// The unplayed games of a stage that involve the subject team s or a member
// of a set of rivals, sorted around them; each list keeps the order of the
// legs and, inside a leg, the leg's order. Games between two teams that are
// neither s nor members are in no list.
struct Target_game {
    std::vector<const Game*> own_vs_member;  // s against a member
    std::vector<const Game*> member_vs_member;  // two members
    std::vector<const Game*> own_vs_other;  // s against a team outside the set
    std::vector<const Game*> member_vs_other;  // a member against an outside team

    // The members' positions in the set for the games of the lists above, in
    // the same order: for own_vs_member and member_vs_other the member's, for
    // member_vs_member the home and the away team's.
    std::vector<int> own_vs_member_at;
    std::vector<std::pair<int, int>> member_vs_member_at;
    std::vector<int> member_vs_other_at;

    // When the split came from a Stage_games: each game's index among its
    // unplayed games (Stage_games::get_open_games), list by list.
    bool indexed = false;
    std::vector<int> own_vs_member_open;
    std::vector<int> member_vs_member_open;
    std::vector<int> own_vs_other_open;
    std::vector<int> member_vs_other_open;

    // Room for the split, kept from set to set.
    std::vector<int> member_at;
};

void split_games_by_teams(
    Group* group, const Disp_stage& stage, Target_game& games, const Team* s, const std::vector<const Team*>& set);

// The lists of a Target_game counted: how many games s has against members
// and against other teams, how each member's games divide, and the games
// among members by pair.
struct Target_counts {
    int own_vs_member = 0;
    int own_vs_other = 0;
    // Per member (its position in the set): games against teams outside the
    // set, against s, against other members.
    std::vector<int> vs_other;
    std::vector<int> vs_subject;
    std::vector<int> vs_member;
    // The pairs of members (positions i < j) with games between them, in
    // order of i, then j (Games_counter: of j, then i), and the number of
    // their games either way round.
    std::vector<std::pair<std::pair<int, int>, int>> pairs;

    // Room for the counting, kept from set to set.
    std::vector<int> member_index;
};

void count_games_by_teams(const Target_game& games, size_t members, Target_counts& counts);

// A group's stage as a search sees it, built once: its unplayed games in leg
// order, the pair's game of each selected leg for every ordered pair of
// teams as the head-to-head statistics find it (Team::get_target_game), and
// every team's figures on actual results. All depend on actual results only,
// which do not change while a search runs; the tentative results are read
// live, or built on these figures (Scenario_outcome).
class Stage_games {
public:
    Stage_games(const Group* group, const Disp_stage& stage);

    // Team::get_target_valid_game_count - Team::get_target_played_count:
    // the pair's games without an actual result.
    int unplayed(const Team* t, const Team* o) const;
    // The same by the teams' indices in the group: the pair's games among
    // the unplayed games and the others.
    int unplayed(int t, int o) const
    {
        size_t cell = static_cast<size_t>(t) * team_count_ + o;
        return static_cast<int>(pair_open_[cell].size()) + pair_closed_[cell];
    }
    // Team::get_target_valid_game_count - Team::get_target_tmp_played_count:
    // the pair's games with neither an actual nor a tentative result.
    int unassigned(const Team* t, const Team* o) const;
    // The same by the teams' indices in the group.
    int unassigned(int t, int o) const;
    // The team's index in the group, or -1.
    int index_of(const Team* t) const;
    int get_team_count() const { return team_count_; }
    const Team* get_team(int i) const { return teams_[i]; }

    // An unplayed game with the group indices of its teams (-1 for a team of
    // another group).
    struct Open {
        const Game* game;
        int home;
        int away;
    };
    const std::vector<Open>& get_open_games() const { return open_; }

    // Whether a tentative result of every unplayed game counts for both its
    // teams exactly as Scenario_outcome counts it: two different teams of
    // the group, each of which files the game in a leg record of the stage.
    bool is_regular() const { return regular_; }

    // A team's figures over the stage on actual results (points with the
    // adjustments), and its games neither played nor cancelled.
    struct Base {
        int pt;
        int played;
        int win;
        int lost;
        int left;
    };
    const Base& get_base(int i) const { return base_[i]; }
    // Points of a normal win, a normal loss and a draw.
    int get_win_pt() const { return win_pt_; }
    int get_lost_pt() const { return lost_pt_; }
    int get_draw_pt() const { return draw_pt_; }

    // The pair's games without an actual result: those among the unplayed
    // games (their indices), and how many others there are.
    const std::vector<int>& get_pair_open(int t, int o) const
    {
        return pair_open_[static_cast<size_t>(t) * team_count_ + o];
    }
    int get_pair_closed(int t, int o) const { return pair_closed_[static_cast<size_t>(t) * team_count_ + o]; }
    // Whether, with no game given a tentative result, the unplayed games of
    // every pair (either way round) number as many as the pair's games that
    // the head-to-head statistics count as unassigned, or there are none.
    bool all_pair_counts_agree() const { return all_pairs_agree_; }
    // The unplayed games between two teams, either way round, and all the
    // unplayed games of a team (by group indices).
    int open_between(int t, int o) const { return between_[static_cast<size_t>(t) * team_count_ + o]; }
    int open_total(int t) const { return total_[t]; }
    // The indices of a team's unplayed games, in order.
    const std::vector<int>& get_games_of(int t) const { return games_of_[t]; }
    // The indices of the unplayed games between two teams, either way
    // round, in order.
    const std::vector<int>& get_games_between(int t, int o) const
    {
        return games_between_[static_cast<size_t>(std::min(t, o)) * team_count_ + std::max(t, o)];
    }

private:
    // The phases of construction, in order.
    void index_teams(const Group* group);
    void collect_open_games(const Group* group);
    void collect_pair_games(const Group* group);
    void count_open_games();
    void check_regular();
    void take_base_figures();

    // The list of the pair's games, or null for a team of another group.
    const std::vector<const Game*>* find(const Team* t, const Team* o) const;
    size_t slot_of(const Team* t) const;

    Disp_stage stage_;
    int team_count_;
    std::vector<const Team*> teams_;
    // (team, its index in the group) in an open-addressed table by the
    // team's address, for index_of.
    std::vector<std::pair<const Team*, int>> lookup_;
    // [t * team_count + o]: t's pair games against o, in leg order.
    std::vector<std::vector<const Game*>> pairs_;
    std::vector<std::vector<int>> pair_open_;
    std::vector<int> pair_closed_;
    bool all_pairs_agree_ = true;
    std::vector<int> between_;
    std::vector<int> total_;
    std::vector<std::vector<int>> games_between_;
    std::vector<std::vector<int>> games_of_;
    std::vector<Open> open_;
    bool regular_ = true;
    std::vector<Base> base_;
    int win_pt_ = 0;
    int lost_pt_ = 0;
    int draw_pt_ = 0;
};

// The same split from the stage's games as a search holds them.
void split_games_by_teams(
    const Stage_games& stage_games, Target_game& games, const Team* s, const std::vector<const Team*>& set);
// The counts of that split without the split, from the unplayed games of
// each pair of teams. False, with nothing counted, when the stage is not
// regular or a team is outside the group.
bool count_games_by_teams(
    const Stage_games& stage_games, const Team* s, const std::vector<const Team*>& set, Target_counts& counts);

// The same counts kept from set to set: a set that begins with the members
// of the set counted last (as neighbouring sets of a walk do, the last
// position advanced first) is counted again only from the first member that
// changed. It serves one thread.
class Games_counter {
public:
    explicit Games_counter(const Stage_games& stage_games) : games_(stage_games) {}

    // count_games_by_teams's counts, but for the order of the pairs (here
    // by their later member first, so that the pairs of the members kept
    // stay in front), with member_index holding the members' group indices;
    // null where it answers false.
    const Target_counts* count(const Team* s, const std::vector<const Team*>& set);

private:
    // Nothing kept: the next set is counted whole.
    void forget() { kept_ = false; }
    // Room for a set of this many members, counted whole.
    void start_over(size_t members);
    // The members from position `same` on, by group index; false for a
    // team outside the stage, s, or a team twice in the set.
    bool take_members(const std::vector<const Team*>& set, size_t same);
    // The games of the members before `same` against those from it on.
    void recount_kept_members(size_t same);
    // Every game of the members from `same` on against the other members and s.
    void count_new_members(size_t same);
    // The games of s and of each member against the members, s and the rest.
    void count_totals();
    // The pairs with games left, by their later member; those whose later
    // member is before `same` stay.
    void list_pairs(size_t same);

    const Stage_games& games_;
    bool kept_ = false;
    int subject_ = -1;
    std::vector<const Team*> set_;
    // By pair of positions (i * members + j): their unplayed games.
    std::vector<int> between_;
    // By position j: how many pairs come before those whose later member
    // is at j.
    std::vector<size_t> pairs_before_;
    Target_counts counts_;
};

// One outcome of a stage's unplayed games held outside the document, with
// the teams' figures as the document would count them after its tentative
// results were cleared and these results written: a search builds many
// outcomes and needs the document only for those it ranks.
class Scenario_outcome {
public:
    enum Result : int8_t {
        NONE = 0,
        HOME_WIN = 1,
        AWAY_WIN = 2,
        DRAW = 3
    };

    explicit Scenario_outcome(const Stage_games& games);

    const Stage_games& get_stage_games() const { return *games_; }

    // Back to no result for any game.
    void reset();
    // Gives the unplayed game `open` a result (it has none yet).
    void set(int open, Result result);
    Result get(int open) const { return results_[open]; }
    // The games given a result, in the order they were given it.
    const std::vector<int>& get_set_games() const { return set_games_; }

    // The figures the first rule reads for the team at group index i; the
    // winning percentage only when asked for.
    First_rule::Figures figures(int i, bool percent = true) const;
    // Team::get_valid_game_count - Team::get_tmp_played_count.
    int left(int i) const { return games_->get_base(i).left - (played_[i] - games_->get_base(i).played); }
    // Stage_games::unassigned on this outcome.
    int unassigned(int t, int o) const;

    // Writes every result through the document (Data_mgr::set_tmp_result);
    // the caller has cleared the group's tentative results.
    void write(Group* group) const;

private:
    const Stage_games* games_;
    std::vector<Result> results_;
    std::vector<int> set_games_;
    std::vector<int> pt_;
    std::vector<int> played_;
    std::vector<int> win_;
    std::vector<int> lost_;
};

// Writes one extreme outcome of the games of a Target_game as tentative
// results, greedily and driven by the first tie-break rule: as bad for s as
// the set can make it (the clinch search: s wins W games) or as good for s as
// possible (the elimination search: s loses W games). A win is 1:0 of kind 1,
// a draw 0:0 of kind 3. The caller clears the group's tentative results first.
// The builder keeps room from call to call and serves one thread.
class Scenario_builder {
public:
    enum Side {
        WORST_FOR_SUBJECT,
        BEST_FOR_SUBJECT
    };

    // rule: the first tie-break rule of the settings (null: no rule at all);
    // games_of_stage: the stage's games as the search holds them, or null to
    // gather them here.
    Scenario_builder(Side side, Group* group, const Disp_stage& stage, const Sort* rule,
        const Stage_games* games_of_stage = nullptr);
    ~Scenario_builder();

    // The four steps in order; the second returns the part of W it did not use.
    void set_member_vs_other(const Target_game& games, const std::vector<const Team*>& set) const;
    int set_own_vs_other(const Target_game& games, int w, const Team* s) const;
    void set_own_vs_member(const Target_game& games, int w, const Team* s, const std::vector<const Team*>& set) const;
    void set_member_vs_member(const Target_game& games, const Team* s, const std::vector<const Team*>& set) const;

    // All four steps.
    void make_scenario(const Target_game& games, int w, const Team* s, const std::vector<const Team*>& set) const;

    // The same outcome built in `outcome` (reset first) instead of the
    // document, as make_scenario would write it on the group's cleared
    // tentative results. False, with nothing built, where the outcome needs
    // the document: games not split from the stage's games, a stage that is
    // not regular, or a first rule that is asked itself (First_rule).
    bool build(const Target_game& games, int w, const Team* s, const std::vector<const Team*>& set,
        Scenario_outcome& outcome) const;

    const First_rule& get_first_rule() const { return first_rule_; }

private:
    template <class Board> struct Phases;
    class Document_board;
    class Outcome_board;
    class Games_left;

    Side side_;
    Group* group_;
    Disp_stage stage_;
    First_rule first_rule_;
    std::unique_ptr<Stage_games> own_stage_games_;
    const Stage_games* stage_games_;
    // Room for the phases, kept from outcome to outcome.
    mutable std::unique_ptr<Games_left> games_left_;
    mutable std::vector<char> counts_agree_;
    mutable std::vector<First_rule::Figures> figures_;
    mutable std::vector<int> candidate_;
    mutable std::vector<int> list_;
};
