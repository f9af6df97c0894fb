#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/bcl_str.h"
#include "model/date.h"
#include "model/disp_stage.h"
#include "model/round.h"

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

    Group* get_group() const { return group_; }
    const Bcl_str& get_name() const { return name_; }
    const Bcl_str& get_note() const { return note_; }
    uint32_t get_color() const { return color_; }
    void set_group(Group* owner) { group_ = owner; }
    void set_name(const Bcl_str& text) { name_ = text; }
    void set_note(const Bcl_str& text) { note_ = text; }
    void set_color(uint32_t rgb) { color_ = rgb; }

    const std::vector<Inc_dec_win_pt>& get_inc_dec_win_pts() const { return inc_dec_win_pts_; }
    std::vector<Inc_dec_win_pt> get_inc_dec_win_pts(const Disp_stage& selection) const;
    void set_inc_dec_win_pts(const std::vector<Inc_dec_win_pt>& list) { inc_dec_win_pts_ = list; }

    int get_stage_count() const { return static_cast<int>(stages_.size()); }
    int get_stage_game_count(int leg) const;
    const Game* get_game(int leg, int index) const;
    // Leg record m with its counters; "stage異常" for a leg without a record.
    const Stage& get_stage(int leg) const;

    // Leg-record upkeep, driven by the group when the document relinks or a
    // result changes.
    void clear_stages();
    // The first record in which the team has met the game's opponent only in
    // cancelled games, or null. Asked while the records are filed (after
    // clear_stages, with no result changed since), as it keeps count of the
    // records each opponent has taken instead of looking at them.
    Stage* find_stage(const Game* g);
    void add_game(const Game* g);
    void add_result(const Game* g);
    void remove_result(const Game* g);
    void clear_tmp_results(const Disp_stage& selection);
    void add_tmp_result(const Game* g);

    // Statistics over the legs a selection covers (model/team_statistics.cpp).
    // They recompute every figure from the leg records and their games, keep
    // nothing between calls and allocate nothing: the forecasts call them in
    // their inner loops. The five points figures over the counters or up to a
    // limit add the points adjustments of the selected legs, and the
    // whole-season ones for the whole season; home and away points add none.

    // Whole-team figures from the leg counters; tmp_ adds the tentative counters.
    int get_game_count(const Disp_stage& s) const;
    int get_valid_game_count(const Disp_stage& s) const;
    int get_played_count(const Disp_stage& s) const;
    int get_win_pt(const Disp_stage& s) const;
    int get_win(const Disp_stage& s) const;
    int get_lost(const Disp_stage& s) const;
    int get_draw(const Disp_stage& s) const;
    int get_score(const Disp_stage& s) const;
    int get_lost_score(const Disp_stage& s) const;
    int get_tmp_played_count(const Disp_stage& s) const;
    int get_tmp_win_pt(const Disp_stage& s) const;
    int get_tmp_win(const Disp_stage& s) const;
    int get_tmp_lost(const Disp_stage& s) const;
    int get_tmp_score(const Disp_stage& s) const;
    int get_tmp_lost_score(const Disp_stage& s) const;

    // Whole-team figures over the home games or the away games.
    int get_home_valid_game_count(const Disp_stage& s) const;
    int get_home_played_count(const Disp_stage& s) const;
    int get_home_win_pt(const Disp_stage& s) const;
    int get_home_win(const Disp_stage& s) const;
    int get_home_lost(const Disp_stage& s) const;
    int get_home_draw(const Disp_stage& s) const;
    int get_home_score(const Disp_stage& s) const;
    int get_home_lost_score(const Disp_stage& s) const;
    int get_away_valid_game_count(const Disp_stage& s) const;
    int get_away_played_count(const Disp_stage& s) const;
    int get_away_win_pt(const Disp_stage& s) const;
    int get_away_win(const Disp_stage& s) const;
    int get_away_lost(const Disp_stage& s) const;
    int get_away_draw(const Disp_stage& s) const;
    int get_away_score(const Disp_stage& s) const;
    int get_away_lost_score(const Disp_stage& s) const;

    // Whole-team figures over the games up to a date (in the document's
    // display mode), up to a round, or before a date and on it up to a round.
    int get_win_pt_by_date(const Disp_stage& s, const Date& date) const;
    int get_win_by_date(const Disp_stage& s, const Date& date) const;
    int get_lost_by_date(const Disp_stage& s, const Date& date) const;
    int get_score_by_date(const Disp_stage& s, const Date& date) const;
    int get_lost_score_by_date(const Disp_stage& s, const Date& date) const;
    int get_win_pt_by_round(const Disp_stage& s, const Round& round) const;
    int get_win_by_round(const Disp_stage& s, const Round& round) const;
    int get_lost_by_round(const Disp_stage& s, const Round& round) const;
    int get_score_by_round(const Disp_stage& s, const Round& round) const;
    int get_lost_score_by_round(const Disp_stage& s, const Round& round) const;
    int get_win_pt_by_round_date(const Disp_stage& s, const Round& round, const Date& date) const;
    int get_win_by_round_date(const Disp_stage& s, const Round& round, const Date& date) const;
    int get_lost_by_round_date(const Disp_stage& s, const Round& round, const Date& date) const;
    int get_score_by_round_date(const Disp_stage& s, const Round& round, const Date& date) const;
    int get_lost_score_by_round_date(const Disp_stage& s, const Round& round, const Date& date) const;

    // The pair's game in leg m: the first game of the leg, not cancelled,
    // against the opponent; null when there is none.
    const Game* get_target_game(const Team* opponent, int leg) const;

    // Head-to-head figures against one opponent, over the pair's game of each
    // selected leg (at most one per leg); no points adjustment. Double: goals
    // scored away count twice. get_target_game_count counts every game of the
    // pair, cancelled ones and replays included.
    int get_target_game_count(const Team* o, const Disp_stage& s) const;
    int get_target_valid_game_count(const Team* o, const Disp_stage& s) const;
    int get_target_played_count(const Team* o, const Disp_stage& s) const;
    int get_target_win_pt(const Team* o, const Disp_stage& s) const;
    int get_target_win(const Team* o, const Disp_stage& s) const;
    int get_target_lost(const Team* o, const Disp_stage& s) const;
    int get_target_draw(const Team* o, const Disp_stage& s) const;
    int get_target_score(const Team* o, const Disp_stage& s) const;
    int get_target_lost_score(const Team* o, const Disp_stage& s) const;
    int get_target_double_score(const Team* o, const Disp_stage& s) const;
    int get_target_double_lost_score(const Team* o, const Disp_stage& s) const;

    int get_target_tmp_played_count(const Team* o, const Disp_stage& s) const;
    int get_target_tmp_win_pt(const Team* o, const Disp_stage& s) const;
    int get_target_tmp_win(const Team* o, const Disp_stage& s) const;
    int get_target_tmp_lost(const Team* o, const Disp_stage& s) const;
    int get_target_tmp_score(const Team* o, const Disp_stage& s) const;
    int get_target_tmp_lost_score(const Team* o, const Disp_stage& s) const;
    int get_target_tmp_double_score(const Team* o, const Disp_stage& s) const;
    int get_target_tmp_double_lost_score(const Team* o, const Disp_stage& s) const;
    int get_target_tmp_away_score(const Team* o, const Disp_stage& s) const;

    int get_target_home_valid_game_count(const Team* o, const Disp_stage& s) const;
    int get_target_home_played_count(const Team* o, const Disp_stage& s) const;
    int get_target_home_win_pt(const Team* o, const Disp_stage& s) const;
    int get_target_home_win(const Team* o, const Disp_stage& s) const;
    int get_target_home_lost(const Team* o, const Disp_stage& s) const;
    int get_target_home_draw(const Team* o, const Disp_stage& s) const;
    int get_target_home_score(const Team* o, const Disp_stage& s) const;
    int get_target_home_lost_score(const Team* o, const Disp_stage& s) const;
    int get_target_away_valid_game_count(const Team* o, const Disp_stage& s) const;
    int get_target_away_played_count(const Team* o, const Disp_stage& s) const;
    int get_target_away_win_pt(const Team* o, const Disp_stage& s) const;
    int get_target_away_win(const Team* o, const Disp_stage& s) const;
    int get_target_away_lost(const Team* o, const Disp_stage& s) const;
    int get_target_away_draw(const Team* o, const Disp_stage& s) const;
    // The goals scored away: also the away-goals figure of the away-goals rule.
    int get_target_away_score(const Team* o, const Disp_stage& s) const;
    int get_target_away_lost_score(const Team* o, const Disp_stage& s) const;

    int get_target_win_pt_by_date(const Team* o, const Disp_stage& s, const Date& date) const;
    int get_target_win_by_date(const Team* o, const Disp_stage& s, const Date& date) const;
    int get_target_lost_by_date(const Team* o, const Disp_stage& s, const Date& date) const;
    int get_target_score_by_date(const Team* o, const Disp_stage& s, const Date& date) const;
    int get_target_lost_score_by_date(const Team* o, const Disp_stage& s, const Date& date) const;
    int get_target_double_score_by_date(const Team* o, const Disp_stage& s, const Date& date) const;
    int get_target_double_lost_score_by_date(const Team* o, const Disp_stage& s, const Date& date) const;
    int get_target_away_score_by_date(const Team* o, const Disp_stage& s, const Date& date) const;
    int get_target_win_pt_by_round(const Team* o, const Disp_stage& s, const Round& round) const;
    int get_target_win_by_round(const Team* o, const Disp_stage& s, const Round& round) const;
    int get_target_lost_by_round(const Team* o, const Disp_stage& s, const Round& round) const;
    int get_target_score_by_round(const Team* o, const Disp_stage& s, const Round& round) const;
    int get_target_lost_score_by_round(const Team* o, const Disp_stage& s, const Round& round) const;
    int get_target_double_score_by_round(const Team* o, const Disp_stage& s, const Round& round) const;
    int get_target_double_lost_score_by_round(const Team* o, const Disp_stage& s, const Round& round) const;
    int get_target_away_score_by_round(const Team* o, const Disp_stage& s, const Round& round) const;
    int get_target_win_pt_by_round_date(const Team* o, const Disp_stage& s, const Round& round, const Date& date) const;
    int get_target_win_by_round_date(const Team* o, const Disp_stage& s, const Round& round, const Date& date) const;
    int get_target_lost_by_round_date(const Team* o, const Disp_stage& s, const Round& round, const Date& date) const;
    int get_target_score_by_round_date(const Team* o, const Disp_stage& s, const Round& round, const Date& date) const;
    int get_target_lost_score_by_round_date(
        const Team* o, const Disp_stage& s, const Round& round, const Date& date) const;
    int get_target_double_score_by_round_date(
        const Team* o, const Disp_stage& s, const Round& round, const Date& date) const;
    int get_target_double_lost_score_by_round_date(
        const Team* o, const Disp_stage& s, const Round& round, const Date& date) const;
    int get_target_away_score_by_round_date(
        const Team* o, const Disp_stage& s, const Round& round, const Date& date) const;

private:
    // The points adjustments of the selected legs that have a record, plus the
    // whole-season ones for the whole season, whatever the list's order.
    int get_adjustment(const Disp_stage& s) const;

    // The first record whose games hold g, or null.
    Stage* stage_of(const Game* g);
    // The record g's filing hint names for this team when it really holds g
    // there, or null.
    Stage* filed_stage(const Game* g);
    // Adds (sign +1) or takes out (sign -1) g's actual result.
    void count_result(Stage& stage, const Game* g, int sign) const;

    Group* group_ = nullptr;
    Bcl_str name_;
    uint32_t color_ = 0;
    Bcl_str note_;
    std::vector<Inc_dec_win_pt> inc_dec_win_pts_;
    std::vector<Stage> stages_;
    // Since the records were cleared: for each opponent the number of
    // records, from the first, in which the team has met it in a game that
    // is not cancelled; and whether the last record holds cancelled games
    // only (no other can: a record is added only when every record holds a
    // meeting).
    std::unordered_map<const Team*, int> met_records_;
    bool last_record_open_ = false;
};
