#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/bcl_str.h"
#include "model/disp_stage.h"
#include "model/team.h"

class Game;
struct Group_info;

// A named set of teams that play each other, with its games sorted into legs:
// leg m holds the m-th meeting of every pair, cancelled games not counting as
// a meeting. The group owns its teams; the document owns the games.
class Group {
public:
    Group() = default;
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    const Bcl_str& get_name() const { return name_; }
    int get_team_count() const { return static_cast<int>(teams_.size()); }
    Team* get_team(int index) const;
    int get_team_index(const Team* team) const;
    Team* get_team_by_name(const Bcl_str& team_name) const;
    // True when the team is one of this group's own.
    bool has_team(const Team* team) const;

    int get_stage_count() const { return static_cast<int>(stages_.size()); }
    int get_stage_game_count(int leg) const;
    const Game* get_game(int leg, int index) const;
    int get_game_count() const;
    int get_stage_index(const Game* g) const;
    // The place (from 1) of round n among the distinct decided rounds of the
    // games of the stage's legs, in ascending order.
    int get_stage_round(const Disp_stage& selection, int n) const;

    // Used by the data file readers while they build a group.
    void set_name(const Bcl_str& text) { name_ = text; }
    void add_team(std::unique_ptr<Team> team) { teams_.push_back(std::move(team)); }

    void set(const Group_info& info);
    void clear_games();
    // Filing follows clear_games game by game in schedule order, with no
    // result changed in between (the document's relink), as add_game keeps
    // count of the legs each pair has taken instead of looking at them.
    void add_game(const Game* g);
    void set_team_stages();
    void add_results();
    void add_result(const Game* g);
    void remove_result(const Game* g);
    void add_tmp_result(const Game* g);
    void clear_tmp_results(const Disp_stage& selection);
    void set_inc_dec_win_pts(Team* team, const std::vector<Inc_dec_win_pt>& list);

private:
    using Pair = std::pair<const Team*, const Team*>;
    struct Pair_hash {
        std::size_t operator()(const Pair& p) const
        {
            std::hash<const Team*> h;
            return h(p.first) * 31 + h(p.second);
        }
    };

    Bcl_str name_;
    std::vector<std::unique_ptr<Team>> teams_;
    std::vector<std::vector<const Game*>> stages_;
    // For each pair (in either order of home and away) the number of legs it
    // has taken since the legs were cleared: filing gives a pair's games that
    // count to its next leg, so the legs it has taken are always the first.
    std::unordered_map<Pair, int, Pair_hash> taken_legs_;
};

// The legs a stage selection covers: first leg and number of legs.
int get_first_selected_stage(const Group* group, const Disp_stage& selection);
int get_selected_stage_count(const Group* group, const Disp_stage& selection);
// The group's games in the legs a stage selection covers, in any state.
int get_selected_game_count(const Group* group, const Disp_stage& selection);
