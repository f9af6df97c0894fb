/*
 * Files a team's games into per-leg records and keeps each record's result counters. add_game puts
 * each game into the first record in which the team has not yet met that opponent in a game that
 * is not cancelled, and opens a new record when no record fits. It also writes a filing hint into
 * the game, which stage_of uses before falling back to a search. add_result and remove_result move
 * the counters by plus or minus one, and the tmp_ counters collect forecast results until
 * clear_tmp_results resets them. The calls run in this order: clear_stages, add_game for every
 * game, then results.
 */
#include "model/team.h"

#include <algorithm>

#include "model/exception.h"
#include "model/game.h"

std::vector<Inc_dec_win_pt> Team::get_inc_dec_win_pts(const Disp_stage& selection) const
{
    std::vector<Inc_dec_win_pt> list;
    for (const Inc_dec_win_pt& a : inc_dec_win_pts_) {
        // Stage 2 selects leg 1; stage 0 needs the whole selection; negative stages never count.
        bool counts = a.stage == 0 ? selection.is_all() : a.stage > 0 && selection.contains(a.stage - 1);
        if (counts) {
            list.push_back(a);
        }
    }
    return list;
}

int Team::get_stage_game_count(int leg) const
{
    if (leg < 0 || leg >= get_stage_count()) {
        // Returns 0 for a bad leg where get_stage would throw.
        return 0;
    }
    return static_cast<int>(stages_[leg].games.size());
}

const Stage& Team::get_stage(int leg) const
{
    if (leg < 0 || leg >= get_stage_count()) {
        throw Invalid_err_exception("stage異常");
    }
    return stages_[leg];
}

const Game* Team::get_game(int leg, int index) const
{
    const std::vector<const Game*>& games = get_stage(leg).games;
    if (index < 0 || index >= static_cast<int>(games.size())) {
        throw Invalid_err_exception("idx異常");
    }
    return games[index];
}

void Team::clear_stages()
{
    // met_records_ and the flag describe stages_, so they reset together; hints left in games are
    // rejected later by filed_stage.
    stages_.clear();
    met_records_.clear();
    last_record_open_ = false;
}

Stage* Team::find_stage(const Game* g)
{
    const Team* opponent = g->get_home() == this ? g->get_away() : g->get_home();
    std::size_t next = 0;
    if (opponent == this) {
        // Every game of the team's records is played by the team itself: the
        // record it has not met itself in is one without a game that counts.
        next = last_record_open_ ? stages_.size() - 1 : stages_.size();
    } else if (auto it = met_records_.find(opponent); it != met_records_.end()) {
        // The count of records met is the next record's index: met 2 with only records 0 and 1
        // gives 2, which is past the end.
        next = static_cast<std::size_t>(it->second);
    }
    // Null tells add_game to open a record.
    return next < stages_.size() ? &stages_[next] : nullptr;
}

void Team::add_game(const Game* g)
{
    // The hint keeps the first filing: records only grow until they are
    // cleared, so a hint that still holds g names the first record with g.
    bool hinted = filed_stage(g) != nullptr;
    Stage* stage = find_stage(g);
    if (!stage) {
        // emplace_back may reallocate, so the pointer is taken afterwards.
        stages_.emplace_back();
        stage = &stages_.back();
        last_record_open_ = true;
    }
    stage->games.push_back(g);
    if (g->get_result() != RESULT_CANCEL) {
        if (stage == &stages_.back()) {
            last_record_open_ = false;
        }
        if (g->get_home() != g->get_away()) {
            // Trace against B: first game fills record 0, met 1; second fills record 1, met 2; a
            // cancelled third opens record 2 and leaves met at 2, so its replay also lands in
            // record 2.
            ++met_records_[g->get_home() == this ? g->get_away() : g->get_home()];
        }
    }
    if (!hinted && g->get_home() != g->get_away()) {
        Game::Filed_at& filed = g->get_home() == this ? g->home_filed_ : g->away_filed_;
        filed.leg = static_cast<int32_t>(stage - stages_.data());
        filed.index = static_cast<int32_t>(stage->games.size() - 1);
    }
}

Stage* Team::filed_stage(const Game* g)
{
    // A game with one team on both sides is filed twice under one hint.
    if (g->get_home() == g->get_away()) {
        return nullptr;
    }
    const Game::Filed_at& filed = g->get_home() == this ? g->home_filed_ : g->away_filed_;
    if (filed.leg < 0 || filed.leg >= get_stage_count()) {
        return nullptr;
    }
    Stage& stage = stages_[filed.leg];
    // The hint counts only while that record and position still hold g.
    if (filed.index < 0 || filed.index >= static_cast<int>(stage.games.size()) || stage.games[filed.index] != g) {
        return nullptr;
    }
    return &stage;
}

Stage* Team::stage_of(const Game* g)
{
    if (Stage* stage = filed_stage(g)) {
        return stage;
    }
    // Fallback search, used for games with one team on both sides or without a valid hint.
    for (Stage& stage : stages_) {
        if (std::find(stage.games.begin(), stage.games.end(), g) != stage.games.end()) {
            return &stage;
        }
    }
    return nullptr;
}

void Team::count_result(Stage& stage, const Game* g, int sign) const
{
    RESULT kind = g->get_result();
    if (kind == RESULT_CANCEL) {
        // Cancelled games move only cancel_count, which get_valid_game_count subtracts.
        stage.cancel_count += sign;
        return;
    }
    if (!Game::is_played(kind)) {
        return;
    }
    stage.played_count += sign;
    if (kind == RESULT_DRAW) {
        stage.draw += sign;
    } else if (g->is_winner(this)) {
        stage.win += sign;
    } else {
        // Kinds 1 and 2 with equal scores count as a loss for both sides.
        stage.lost += sign;
    }
    // With sign, remove_result exactly undoes add_result only while the game's result, scores and
    // points are unchanged, so take out before changing and add after.
    stage.win_pt += sign * g->get_win_pt(this);
    bool at_home = g->get_home() == this;
    stage.score += sign * (at_home ? g->get_home_score() : g->get_away_score());
    stage.lost_score += sign * (at_home ? g->get_away_score() : g->get_home_score());
}

void Team::add_result(const Game* g)
{
    Stage* stage = stage_of(g);
    if (!stage) {
        throw Invalid_err_exception("設定のない日程の結果を登録しようとしました。");
    }
    count_result(*stage, g, 1);
}

void Team::remove_result(const Game* g)
{
    Stage* stage = stage_of(g);
    if (!stage) {
        throw Invalid_err_exception("設定のない日程の結果を削除しようとしました。");
    }
    count_result(*stage, g, -1);
}

void Team::clear_tmp_results(const Disp_stage& selection)
{
    for (int m = 0; m < get_stage_count(); ++m) {
        // Unselected legs keep their tentative counters.
        if (!selection.contains(m)) {
            continue;
        }
        Stage& stage = stages_[m];
        stage.tmp_played_count = 0;
        stage.tmp_win_pt = 0;
        stage.tmp_win = 0;
        stage.tmp_lost = 0;
        stage.tmp_draw = 0;
        stage.tmp_score = 0;
        stage.tmp_lost_score = 0;
    }
}

void Team::add_tmp_result(const Game* g)
{
    Stage* stage = stage_of(g);
    if (!stage) {
        throw Invalid_err_exception("設定のない日程の結果を登録しようとしました。");
    }
    // Counted for every game passed in, whatever its tentative kind; nothing takes it back except
    // clear_tmp_results.
    ++stage->tmp_played_count;
    RESULT kind = g->get_tmp_result();
    if (Game::is_played(kind)) {
        if (kind == RESULT_DRAW) {
            ++stage->tmp_draw;
        } else if (g->is_tmp_winner(this)) {
            ++stage->tmp_win;
        } else {
            ++stage->tmp_lost;
        }
        stage->tmp_win_pt += g->get_tmp_win_pt(this);
    }
    bool at_home = g->get_home() == this;
    // Scores are added even when the tentative kind is not a played one.
    stage->tmp_score += at_home ? g->get_tmp_home_score() : g->get_tmp_away_score();
    stage->tmp_lost_score += at_home ? g->get_tmp_away_score() : g->get_tmp_home_score();
}
