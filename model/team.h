#pragma once

#include <cstdint>
#include <vector>

#include "foundation/bcl_str.h"
#include "model/disp_stage.h"

class Game;
class Group;

// A team's record of one leg: its games there and running counters of their
// results, so that statistics read counters instead of walking games. The
// tmp_ counters hold the tentative results a forecast has added.
struct Stage {
    std::vector<const Game*> games;
    int32_t cancel_count = 0;
    int32_t played_count = 0;
    int32_t win_pt = 0;
    int32_t win = 0;
    int32_t lost = 0;
    int32_t draw = 0;
    int32_t score = 0;
    int32_t lost_score = 0;
    int32_t tmp_played_count = 0;
    int32_t tmp_win_pt = 0;
    int32_t tmp_win = 0;
    int32_t tmp_lost = 0;
    int32_t tmp_draw = 0;
    int32_t tmp_score = 0;
    int32_t tmp_lost_score = 0;
};

// A points adjustment. stage: the leg it belongs to, counted from 1; 0 for the
// whole season.
struct Inc_dec_win_pt {
    int32_t stage = 0;
    int32_t win_pt = 0;
    Bcl_str reason;
};

// One team of a group, owned by its group. Record m of `stages` holds the
// team's games of the group's leg m.
class Team {
public:
    Team() = default;
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;

    Group* get_group() const { return group; }
    const Bcl_str& get_name() const { return name; }
    const Bcl_str& get_note() const { return note; }
    uint32_t get_color() const { return color; }
    void set_group(Group* owner) { group = owner; }
    void set_name(const Bcl_str& text) { name = text; }
    void set_note(const Bcl_str& text) { note = text; }
    void set_color(uint32_t rgb) { color = rgb; }

    const std::vector<Inc_dec_win_pt>& get_inc_dec_win_pts() const { return inc_dec_win_pts; }
    std::vector<Inc_dec_win_pt> get_inc_dec_win_pts(const Disp_stage& selection) const;
    void set_inc_dec_win_pts(const std::vector<Inc_dec_win_pt>& list) { inc_dec_win_pts = list; }

    int get_stage_count() const { return static_cast<int>(stages.size()); }
    int get_stage_game_count(int leg) const;
    const Game* get_game(int leg, int index) const;
    // Leg record m with its counters; "stage異常" for a leg without a record.
    const Stage& get_stage(int leg) const;

    // Leg-record upkeep, driven by the group when the document relinks or a
    // result changes.
    void clear_stages() { stages.clear(); }
    // The first record in which the team has met the game's opponent only in
    // cancelled games, or null.
    Stage* find_stage(const Game* g);
    void add_game(const Game* g);
    void add_result(const Game* g);
    void remove_result(const Game* g);
    void clear_tmp_results(const Disp_stage& selection);
    void add_tmp_result(const Game* g);

private:
    // The first record whose games hold g, or null.
    Stage* stage_of(const Game* g);
    // Adds (sign +1) or takes out (sign -1) g's actual result.
    void count_result(Stage& stage, const Game* g, int sign) const;

    Group* group = nullptr;
    Bcl_str name;
    uint32_t color = 0;
    Bcl_str note;
    std::vector<Inc_dec_win_pt> inc_dec_win_pts;
    std::vector<Stage> stages;
};
