/*
 * Computes a team's statistics for a leg selection by summing over its leg records. Whole-team
 * figures add up the counters that add_result and add_tmp_result keep. Home, away and date- or
 * round-limited figures walk every game of the selected legs through sum_games. Head-to-head
 * figures take at most one game per leg, via get_target_game and sum_target. Each getter pairs a
 * filter that decides which games count with a quantity functor that decides what a game adds, and
 * the results are only as current as the filing and counters.
 */
#include "model/data_mgr.h"
#include "model/game.h"
#include "model/team.h"

// Every figure is recomputed on each call from the leg records: the counters
// for the whole-team figures, the games for the home, away, limited and
// head-to-head ones. Nothing here allocates.

namespace {

using Counter = int32_t Stage::*;

// Adds one Stage counter, chosen by member pointer, over the selected legs. A leg the selection
// names beyond the team's records is never visited, so it adds nothing.
int sum_counters(const std::vector<Stage>& stages, const Disp_stage& s, Counter counter)
{
    int n = 0;
    for (int m = 0, count = static_cast<int>(stages.size()); m < count; ++m) {
        if (s.contains(m)) {
            n += stages[m].*counter;
        }
    }
    return n;
}

// Example: win 3 and tmp_win 2 in leg 0, and win 1 in leg 1, give 6 for a selection of both legs.
int sum_counters(const std::vector<Stage>& stages, const Disp_stage& s, Counter counter, Counter tmp_counter)
{
    int n = 0;
    for (int m = 0, count = static_cast<int>(stages.size()); m < count; ++m) {
        if (s.contains(m)) {
            n += stages[m].*counter + stages[m].*tmp_counter;
        }
    }
    return n;
}

// Every game of the selected legs that passes `pass` adds `quantity`.
template <class Pass, class Quantity>
int sum_games(const std::vector<Stage>& stages, const Disp_stage& s, const Pass& pass, const Quantity& quantity)
{
    int n = 0;
    for (int m = 0, count = static_cast<int>(stages.size()); m < count; ++m) {
        if (!s.contains(m)) {
            continue;
        }
        // Cancelled and unplayed games are visited too; the quantity decides what they add.
        for (const Game* g : stages[m].games) {
            if (pass(g)) {
                n += quantity(g);
            }
        }
    }
    return n;
}

// The pair's game of every selected leg that passes `pass` adds `quantity`.
template <class Pass, class Quantity>
int sum_target(const Team& t, const Team* opponent, const Disp_stage& s, const Pass& pass, const Quantity& quantity)
{
    int n = 0;
    // Same leg range as sum_counters: records that exist and are selected.
    for (int m = 0, count = t.get_stage_count(); m < count; ++m) {
        if (!s.contains(m)) {
            continue;
        }
        // Null for a leg without a pair game, so that leg adds nothing. The filter sees only this
        // one game: when it fails, no other game of the pair in that leg is tried.
        const Game* g = t.get_target_game(opponent, m);
        if (g && pass(g)) {
            n += quantity(g);
        }
    }
    return n;
}

// Filters.

struct Every_game {
    // Lets head-to-head figures take the pair's game of each leg with no further condition.
    bool operator()(const Game*) const { return true; }
};

struct Home_game {
    const Team* t;
    // A game with t on both sides passes both this and Away_game.
    bool operator()(const Game* g) const { return g->get_home() == t; }
};

struct Away_game {
    const Team* t;
    // In sum_target this drops a leg whose pair game t hosted.
    bool operator()(const Game* g) const { return g->get_away() == t; }
};

// Up to a date, up to a round, or before a date and on it up to a round (the
// limit not given is null). The display mode is read once, on construction.
class Game_limit {
public:
    // The mode is fetched once per getter call rather than once per game; the object keeps that
    // mode for its whole life.
    Game_limit(const Round* round, const Date* date)
        : round_(round), date_(date), time_mode_(Data_mgr::get_instance().get_time_mode())
    {}

    bool operator()(const Game* g) const
    {
        // With no date only the round limits, and the round must then be given; every caller
        // passes at least one limit.
        if (!date_) {
            return g->get_round() <= *round_;
        }
        // The game's date is taken in the stored mode before any comparison.
        return passes(g->get_date_in_mode(time_mode_), g);
    }

private:
    bool passes(const Date& day, const Game* g) const
    {
        if (!round_) {
            return day <= *date_;
        }
        // Example with limit day 10 and round 5: a game of day 9 in round 7 passes, and one of day
        // 10 in round 5 passes. One of day 10 in round 6 fails, and so does one of day 11 in round
        // 1.
        return day < *date_ || (day == *date_ && g->get_round() <= *round_);
    }

    // Borrowed pointers; every getter builds the Game_limit from its own arguments inside the
    // call, so they outlive it.
    const Round* round_;
    const Date* date_;
    int time_mode_;
};

// Terms for team t in game g. A game with a result of its own is always
// taken with it; the tmp_ terms take the tentative result of a game that has
// none.

bool tmp_only(const Game* g)
{
    // Only such a game has its tentative scores read by the tmp_ goal terms.
    return g->get_result() == RESULT_NONE && g->get_tmp_result() != RESULT_NONE;
}

RESULT tmp_kind(const Game* g)
{
    // An actual result takes precedence; a game with neither result yields RESULT_NONE.
    return g->get_result() == RESULT_NONE ? g->get_tmp_result() : g->get_result();
}

// A played game that t neither won nor drew is a loss, as the leg counters
// count it (a normal or extra-time game entered with level scores included).
bool is_loss(RESULT kind, bool won)
{
    // Takes the kind and the winner flag as separate inputs, so actual and tentative terms share
    // the rule.
    return Game::is_played(kind) && kind != RESULT_DRAW && !won;
}

int own_goals(const Game* g, const Team* t)
{
    // For a game with t on both sides this gives the home score.
    return g->get_home() == t ? g->get_home_score() : g->get_away_score();
}

int other_goals(const Game* g, const Team* t)
{
    // Mirrors own_goals: the away score when t is at home, otherwise the home score.
    return g->get_home() == t ? g->get_away_score() : g->get_home_score();
}

int tmp_own_goals(const Game* g, const Team* t)
{
    // A game with an actual result, or with neither result, keeps its actual scores.
    if (!tmp_only(g)) {
        return own_goals(g, t);
    }
    return g->get_home() == t ? g->get_tmp_home_score() : g->get_tmp_away_score();
}

int tmp_other_goals(const Game* g, const Team* t)
{
    if (!tmp_only(g)) {
        return other_goals(g, t);
    }
    return g->get_home() == t ? g->get_tmp_away_score() : g->get_tmp_home_score();
}

// Quantities.

struct Valid {
    // A game without a result yet still counts 1 here.
    int operator()(const Game* g) const { return g->get_result() != RESULT_CANCEL ? 1 : 0; }
};

struct Played {
    // Only the actual result counts; Tmp_played also counts tentative ones.
    int operator()(const Game* g) const { return Game::is_played(g->get_result()) ? 1 : 0; }
};

struct Tmp_played {
    // The game counts when its actual result, or its tentative result if it has no actual one, is
    // a played kind.
    int operator()(const Game* g) const { return Game::is_played(tmp_kind(g)) ? 1 : 0; }
};

struct Draw {
    // Only the actual result counts; there is no tentative draw term in this file.
    int operator()(const Game* g) const { return g->get_result() == RESULT_DRAW ? 1 : 0; }
};

struct Points {
    const Team* t;
    // Game-level points only; adjustments are added by the getters, never here.
    int operator()(const Game* g) const { return g->get_win_pt(t); }
};

struct Tmp_points {
    const Team* t;
    int operator()(const Game* g) const { return g->get_tmp_win_pt(t); }
};

struct Win {
    const Team* t;
    // A draw gives 0 here, as in Lost.
    int operator()(const Game* g) const { return g->is_winner(t) ? 1 : 0; }
};

struct Tmp_win {
    const Team* t;
    int operator()(const Game* g) const { return g->is_tmp_winner(t) ? 1 : 0; }
};

struct Lost {
    const Team* t;
    // Example: a drawn game gives 0 although is_winner is false for t.
    int operator()(const Game* g) const { return is_loss(g->get_result(), g->is_winner(t)) ? 1 : 0; }
};

struct Tmp_lost {
    const Team* t;
    int operator()(const Game* g) const { return is_loss(tmp_kind(g), g->is_tmp_winner(t)) ? 1 : 0; }
};

struct Score {
    const Team* t;
    // Any game with an actual score adds it, whatever the result kind.
    int operator()(const Game* g) const { return own_goals(g, t); }
};

struct Tmp_score {
    const Team* t;
    // Tentative scores count only for games without an actual result.
    int operator()(const Game* g) const { return tmp_own_goals(g, t); }
};

struct Lost_score {
    const Team* t;
    // Goals conceded, by the same side choice as own_goals.
    int operator()(const Game* g) const { return other_goals(g, t); }
};

struct Tmp_lost_score {
    const Team* t;
    int operator()(const Game* g) const { return tmp_other_goals(g, t); }
};

// Goals scored away count twice.
struct Double_score {
    const Team* t;
    // Example: 2 goals scored away give 4; 2 scored at home give 2.
    int operator()(const Game* g) const { return own_goals(g, t) * (g->get_away() == t ? 2 : 1); }
};

struct Tmp_double_score {
    const Team* t;
    // Tentative form of Double_score.
    int operator()(const Game* g) const { return tmp_own_goals(g, t) * (g->get_away() == t ? 2 : 1); }
};

// The opponent's goals, twice when the opponent played away.
struct Double_lost_score {
    const Team* t;
    // Example: t at home conceding 1 gives 2; t away conceding 1 gives 1.
    int operator()(const Game* g) const { return other_goals(g, t) * (g->get_home() == t ? 2 : 1); }
};

struct Tmp_double_lost_score {
    const Team* t;
    // Tentative form of Double_lost_score.
    int operator()(const Game* g) const { return tmp_other_goals(g, t) * (g->get_home() == t ? 2 : 1); }
};

struct Away_score {
    const Team* t;
    // Home games add 0.
    int operator()(const Game* g) const { return g->get_away() == t ? own_goals(g, t) : 0; }
};

struct Tmp_away_score {
    const Team* t;
    // Tentative form of Away_score.
    int operator()(const Game* g) const { return g->get_away() == t ? tmp_own_goals(g, t) : 0; }
};

}  // namespace

int Team::get_adjustment(const Disp_stage& s) const
{
    int n = 0;
    int count = get_stage_count();
    // Whatever their order in the list, each adjustment is added at most once.
    for (const Inc_dec_win_pt& a : inc_dec_win_pts_) {
        if (a.stage == 0) {
            if (s.is_all()) {
                n += a.win_pt;
            }
        } else if (a.stage > 0 && a.stage <= count && s.contains(a.stage - 1)) {
            n += a.win_pt;
        }
    }
    return n;
}

int Team::get_game_count(const Disp_stage& s) const
{
    // Cancelled games are included, since get_valid_game_count subtracts them.
    int n = 0;
    for (int m = 0, count = get_stage_count(); m < count; ++m) {
        if (s.contains(m)) {
            n += static_cast<int>(stages_[m].games.size());
        }
    }
    return n;
}

int Team::get_valid_game_count(const Disp_stage& s) const
{
    // Example: a leg with 10 filed games, 2 of them cancelled, gives 8; unplayed games still
    // count.
    return get_game_count(s) - sum_counters(stages_, s, &Stage::cancel_count);
}

int Team::get_played_count(const Disp_stage& s) const
{
    // Counts only games whose actual result is a played kind, as count_result filed them.
    return sum_counters(stages_, s, &Stage::played_count);
}
int Team::get_win_pt(const Disp_stage& s) const
{
    // The adjustment is added once per call, not once per leg.
    return sum_counters(stages_, s, &Stage::win_pt) + get_adjustment(s);
}
int Team::get_win(const Disp_stage& s) const
{
    return sum_counters(stages_, s, &Stage::win);
}
int Team::get_lost(const Disp_stage& s) const
{
    // Includes the losses that count_result records for games with no winner.
    return sum_counters(stages_, s, &Stage::lost);
}
int Team::get_draw(const Disp_stage& s) const
{
    return sum_counters(stages_, s, &Stage::draw);
}
int Team::get_score(const Disp_stage& s) const
{
    return sum_counters(stages_, s, &Stage::score);
}
int Team::get_lost_score(const Disp_stage& s) const
{
    return sum_counters(stages_, s, &Stage::lost_score);
}

int Team::get_tmp_played_count(const Disp_stage& s) const
{
    // Adds the games that add_tmp_result counted since the last clear_tmp_results for those legs.
    return sum_counters(stages_, s, &Stage::played_count, &Stage::tmp_played_count);
}

int Team::get_tmp_win_pt(const Disp_stage& s) const
{
    // The adjustment is added once, on top of actual and tentative points together.
    return sum_counters(stages_, s, &Stage::win_pt, &Stage::tmp_win_pt) + get_adjustment(s);
}

int Team::get_tmp_win(const Disp_stage& s) const
{
    return sum_counters(stages_, s, &Stage::win, &Stage::tmp_win);
}
int Team::get_tmp_lost(const Disp_stage& s) const
{
    return sum_counters(stages_, s, &Stage::lost, &Stage::tmp_lost);
}

int Team::get_tmp_score(const Disp_stage& s) const
{
    return sum_counters(stages_, s, &Stage::score, &Stage::tmp_score);
}

int Team::get_tmp_lost_score(const Disp_stage& s) const
{
    return sum_counters(stages_, s, &Stage::lost_score, &Stage::tmp_lost_score);
}

int Team::get_home_valid_game_count(const Disp_stage& s) const
{
    // The leg counters have no home or away split, so these walk the games.
    return sum_games(stages_, s, Home_game{this}, Valid{});
}
int Team::get_home_played_count(const Disp_stage& s) const
{
    return sum_games(stages_, s, Home_game{this}, Played{});
}
int Team::get_home_win_pt(const Disp_stage& s) const
{
    // Home and away points carry no adjustment.
    return sum_games(stages_, s, Home_game{this}, Points{this});
}
int Team::get_home_win(const Disp_stage& s) const
{
    return sum_games(stages_, s, Home_game{this}, Win{this});
}
int Team::get_home_lost(const Disp_stage& s) const
{
    // Uses the same loss rule as the leg counters, so home and away losses add up to get_lost when
    // no game has t on both sides.
    return sum_games(stages_, s, Home_game{this}, Lost{this});
}
int Team::get_home_draw(const Disp_stage& s) const
{
    return sum_games(stages_, s, Home_game{this}, Draw{});
}
int Team::get_home_score(const Disp_stage& s) const
{
    return sum_games(stages_, s, Home_game{this}, Score{this});
}

int Team::get_home_lost_score(const Disp_stage& s) const
{
    return sum_games(stages_, s, Home_game{this}, Lost_score{this});
}

int Team::get_away_valid_game_count(const Disp_stage& s) const
{
    // Away counterpart of the home figures, from the same game walk.
    return sum_games(stages_, s, Away_game{this}, Valid{});
}
int Team::get_away_played_count(const Disp_stage& s) const
{
    return sum_games(stages_, s, Away_game{this}, Played{});
}
int Team::get_away_win_pt(const Disp_stage& s) const
{
    return sum_games(stages_, s, Away_game{this}, Points{this});
}
int Team::get_away_win(const Disp_stage& s) const
{
    return sum_games(stages_, s, Away_game{this}, Win{this});
}
int Team::get_away_lost(const Disp_stage& s) const
{
    return sum_games(stages_, s, Away_game{this}, Lost{this});
}
int Team::get_away_draw(const Disp_stage& s) const
{
    return sum_games(stages_, s, Away_game{this}, Draw{});
}
int Team::get_away_score(const Disp_stage& s) const
{
    return sum_games(stages_, s, Away_game{this}, Score{this});
}

int Team::get_away_lost_score(const Disp_stage& s) const
{
    return sum_games(stages_, s, Away_game{this}, Lost_score{this});
}

// Points adjustments carry no date or round: up to a limit they count in full.

int Team::get_win_pt_by_date(const Disp_stage& s, const Date& date) const
{
    // A Game_limit with no round compares dates only.
    return sum_games(stages_, s, Game_limit(nullptr, &date), Points{this}) + get_adjustment(s);
}

int Team::get_win_by_date(const Disp_stage& s, const Date& date) const
{
    return sum_games(stages_, s, Game_limit(nullptr, &date), Win{this});
}

int Team::get_lost_by_date(const Disp_stage& s, const Date& date) const
{
    return sum_games(stages_, s, Game_limit(nullptr, &date), Lost{this});
}

int Team::get_score_by_date(const Disp_stage& s, const Date& date) const
{
    return sum_games(stages_, s, Game_limit(nullptr, &date), Score{this});
}

int Team::get_lost_score_by_date(const Disp_stage& s, const Date& date) const
{
    return sum_games(stages_, s, Game_limit(nullptr, &date), Lost_score{this});
}

int Team::get_win_pt_by_round(const Disp_stage& s, const Round& round) const
{
    // A Game_limit with no date compares rounds only.
    return sum_games(stages_, s, Game_limit(&round, nullptr), Points{this}) + get_adjustment(s);
}

int Team::get_win_by_round(const Disp_stage& s, const Round& round) const
{
    return sum_games(stages_, s, Game_limit(&round, nullptr), Win{this});
}

int Team::get_lost_by_round(const Disp_stage& s, const Round& round) const
{
    return sum_games(stages_, s, Game_limit(&round, nullptr), Lost{this});
}

int Team::get_score_by_round(const Disp_stage& s, const Round& round) const
{
    return sum_games(stages_, s, Game_limit(&round, nullptr), Score{this});
}

int Team::get_lost_score_by_round(const Disp_stage& s, const Round& round) const
{
    return sum_games(stages_, s, Game_limit(&round, nullptr), Lost_score{this});
}

int Team::get_win_pt_by_round_date(const Disp_stage& s, const Round& round, const Date& date) const
{
    // Earlier days count in full; the limit day counts up to the round.
    return sum_games(stages_, s, Game_limit(&round, &date), Points{this}) + get_adjustment(s);
}

int Team::get_win_by_round_date(const Disp_stage& s, const Round& round, const Date& date) const
{
    return sum_games(stages_, s, Game_limit(&round, &date), Win{this});
}

int Team::get_lost_by_round_date(const Disp_stage& s, const Round& round, const Date& date) const
{
    return sum_games(stages_, s, Game_limit(&round, &date), Lost{this});
}

int Team::get_score_by_round_date(const Disp_stage& s, const Round& round, const Date& date) const
{
    return sum_games(stages_, s, Game_limit(&round, &date), Score{this});
}

int Team::get_lost_score_by_round_date(const Disp_stage& s, const Round& round, const Date& date) const
{
    return sum_games(stages_, s, Game_limit(&round, &date), Lost_score{this});
}

const Game* Team::get_target_game(const Team* opponent, int leg) const
{
    // Null for a leg without a record and for the team itself, so head-to-head figures against
    // oneself come out 0.
    if (leg < 0 || leg >= get_stage_count() || opponent == this) {
        return nullptr;
    }
    for (const Game* g : stages_[leg].games) {
        // Cancelled games are skipped, so a replay filed after a cancelled game of the pair in the
        // same leg is taken.
        if (g->get_result() != RESULT_CANCEL && (g->get_home() == opponent || g->get_away() == opponent)) {
            return g;
        }
    }
    return nullptr;
}

int Team::get_target_game_count(const Team* o, const Disp_stage& s) const
{
    // Against itself every game of the team would match, so 0 is returned before any walk.
    if (o == this) {
        return 0;
    }
    // Walks all games of the selected legs, so cancelled games and any further games of the pair
    // in a leg each add 1.
    return sum_games(
        stages_, s, [o](const Game* g) { return g->get_home() == o || g->get_away() == o; },
        [](const Game*) { return 1; });
}

int Team::get_target_valid_game_count(const Team* o, const Disp_stage& s) const
{
    // get_target_game never returns a cancelled game, so Valid always gives 1 here: the result is
    // the number of selected legs that have a pair game.
    return sum_target(*this, o, s, Every_game{}, Valid{});
}

int Team::get_target_played_count(const Team* o, const Disp_stage& s) const
{
    // 1 only when the pair game has a played actual result.
    return sum_target(*this, o, s, Every_game{}, Played{});
}

int Team::get_target_win_pt(const Team* o, const Disp_stage& s) const
{
    // Head-to-head points carry no adjustment.
    return sum_target(*this, o, s, Every_game{}, Points{this});
}

int Team::get_target_win(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Every_game{}, Win{this});
}

int Team::get_target_lost(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Every_game{}, Lost{this});
}

int Team::get_target_draw(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Every_game{}, Draw{});
}

int Team::get_target_score(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Every_game{}, Score{this});
}

int Team::get_target_lost_score(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Every_game{}, Lost_score{this});
}

int Team::get_target_double_score(const Team* o, const Disp_stage& s) const
{
    // Example: one leg won 1-0 away and one drawn 2-2 at home give 2 + 2 = 4.
    return sum_target(*this, o, s, Every_game{}, Double_score{this});
}

int Team::get_target_double_lost_score(const Team* o, const Disp_stage& s) const
{
    // For the same two legs: 0 conceded away counts once and 2 conceded at home count twice,
    // giving 4.
    return sum_target(*this, o, s, Every_game{}, Double_lost_score{this});
}

int Team::get_target_tmp_played_count(const Team* o, const Disp_stage& s) const
{
    // The tmp_ head-to-head figures use the same pair game, reading its tentative result only when
    // it has no actual one.
    return sum_target(*this, o, s, Every_game{}, Tmp_played{});
}

int Team::get_target_tmp_win_pt(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Every_game{}, Tmp_points{this});
}

int Team::get_target_tmp_win(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Every_game{}, Tmp_win{this});
}

int Team::get_target_tmp_lost(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Every_game{}, Tmp_lost{this});
}

int Team::get_target_tmp_score(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Every_game{}, Tmp_score{this});
}

int Team::get_target_tmp_lost_score(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Every_game{}, Tmp_lost_score{this});
}

int Team::get_target_tmp_double_score(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Every_game{}, Tmp_double_score{this});
}

int Team::get_target_tmp_double_lost_score(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Every_game{}, Tmp_double_lost_score{this});
}

int Team::get_target_tmp_away_score(const Team* o, const Disp_stage& s) const
{
    // Away goals of the pair games, with tentative scores for games that have no result.
    return sum_target(*this, o, s, Every_game{}, Tmp_away_score{this});
}

int Team::get_target_home_valid_game_count(const Team* o, const Disp_stage& s) const
{
    // A leg adds only when t hosted its pair game.
    return sum_target(*this, o, s, Home_game{this}, Valid{});
}

int Team::get_target_home_played_count(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Home_game{this}, Played{});
}

int Team::get_target_home_win_pt(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Home_game{this}, Points{this});
}

int Team::get_target_home_win(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Home_game{this}, Win{this});
}

int Team::get_target_home_lost(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Home_game{this}, Lost{this});
}

int Team::get_target_home_draw(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Home_game{this}, Draw{});
}

int Team::get_target_home_score(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Home_game{this}, Score{this});
}

int Team::get_target_home_lost_score(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Home_game{this}, Lost_score{this});
}

int Team::get_target_away_valid_game_count(const Team* o, const Disp_stage& s) const
{
    // A leg adds only when t played its pair game away.
    return sum_target(*this, o, s, Away_game{this}, Valid{});
}

int Team::get_target_away_played_count(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Away_game{this}, Played{});
}

int Team::get_target_away_win_pt(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Away_game{this}, Points{this});
}

int Team::get_target_away_win(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Away_game{this}, Win{this});
}

int Team::get_target_away_lost(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Away_game{this}, Lost{this});
}

int Team::get_target_away_draw(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Away_game{this}, Draw{});
}

int Team::get_target_away_score(const Team* o, const Disp_stage& s) const
{
    // The same value as get_target_away_score... see below
    return sum_target(*this, o, s, Away_game{this}, Score{this});
}

int Team::get_target_away_lost_score(const Team* o, const Disp_stage& s) const
{
    return sum_target(*this, o, s, Away_game{this}, Lost_score{this});
}

int Team::get_target_win_pt_by_date(const Team* o, const Disp_stage& s, const Date& date) const
{
    // A leg whose pair game falls after the date adds nothing.
    return sum_target(*this, o, s, Game_limit(nullptr, &date), Points{this});
}

int Team::get_target_win_by_date(const Team* o, const Disp_stage& s, const Date& date) const
{
    return sum_target(*this, o, s, Game_limit(nullptr, &date), Win{this});
}

int Team::get_target_lost_by_date(const Team* o, const Disp_stage& s, const Date& date) const
{
    return sum_target(*this, o, s, Game_limit(nullptr, &date), Lost{this});
}

int Team::get_target_score_by_date(const Team* o, const Disp_stage& s, const Date& date) const
{
    return sum_target(*this, o, s, Game_limit(nullptr, &date), Score{this});
}

int Team::get_target_lost_score_by_date(const Team* o, const Disp_stage& s, const Date& date) const
{
    return sum_target(*this, o, s, Game_limit(nullptr, &date), Lost_score{this});
}

int Team::get_target_double_score_by_date(const Team* o, const Disp_stage& s, const Date& date) const
{
    return sum_target(*this, o, s, Game_limit(nullptr, &date), Double_score{this});
}

int Team::get_target_double_lost_score_by_date(const Team* o, const Disp_stage& s, const Date& date) const
{
    return sum_target(*this, o, s, Game_limit(nullptr, &date), Double_lost_score{this});
}

int Team::get_target_away_score_by_date(const Team* o, const Disp_stage& s, const Date& date) const
{
    // Away goals of pair games on or before the date.
    return sum_target(*this, o, s, Game_limit(nullptr, &date), Away_score{this});
}

int Team::get_target_win_pt_by_round(const Team* o, const Disp_stage& s, const Round& round) const
{
    // Only rounds are compared here.
    return sum_target(*this, o, s, Game_limit(&round, nullptr), Points{this});
}

int Team::get_target_win_by_round(const Team* o, const Disp_stage& s, const Round& round) const
{
    return sum_target(*this, o, s, Game_limit(&round, nullptr), Win{this});
}

int Team::get_target_lost_by_round(const Team* o, const Disp_stage& s, const Round& round) const
{
    return sum_target(*this, o, s, Game_limit(&round, nullptr), Lost{this});
}

int Team::get_target_score_by_round(const Team* o, const Disp_stage& s, const Round& round) const
{
    return sum_target(*this, o, s, Game_limit(&round, nullptr), Score{this});
}

int Team::get_target_lost_score_by_round(const Team* o, const Disp_stage& s, const Round& round) const
{
    return sum_target(*this, o, s, Game_limit(&round, nullptr), Lost_score{this});
}

int Team::get_target_double_score_by_round(const Team* o, const Disp_stage& s, const Round& round) const
{
    return sum_target(*this, o, s, Game_limit(&round, nullptr), Double_score{this});
}

int Team::get_target_double_lost_score_by_round(const Team* o, const Disp_stage& s, const Round& round) const
{
    return sum_target(*this, o, s, Game_limit(&round, nullptr), Double_lost_score{this});
}

int Team::get_target_away_score_by_round(const Team* o, const Disp_stage& s, const Round& round) const
{
    return sum_target(*this, o, s, Game_limit(&round, nullptr), Away_score{this});
}

int Team::get_target_win_pt_by_round_date(
    const Team* o, const Disp_stage& s, const Round& round, const Date& date) const
{
    // Both limits: earlier days in full, and the limit day up to the round.
    return sum_target(*this, o, s, Game_limit(&round, &date), Points{this});
}

int Team::get_target_win_by_round_date(const Team* o, const Disp_stage& s, const Round& round, const Date& date) const
{
    return sum_target(*this, o, s, Game_limit(&round, &date), Win{this});
}

int Team::get_target_lost_by_round_date(const Team* o, const Disp_stage& s, const Round& round, const Date& date) const
{
    return sum_target(*this, o, s, Game_limit(&round, &date), Lost{this});
}

int Team::get_target_score_by_round_date(const Team* o, const Disp_stage& s, const Round& round, const Date& date) const
{
    return sum_target(*this, o, s, Game_limit(&round, &date), Score{this});
}

int Team::get_target_lost_score_by_round_date(
    const Team* o, const Disp_stage& s, const Round& round, const Date& date) const
{
    return sum_target(*this, o, s, Game_limit(&round, &date), Lost_score{this});
}

int Team::get_target_double_score_by_round_date(
    const Team* o, const Disp_stage& s, const Round& round, const Date& date) const
{
    return sum_target(*this, o, s, Game_limit(&round, &date), Double_score{this});
}

int Team::get_target_double_lost_score_by_round_date(
    const Team* o, const Disp_stage& s, const Round& round, const Date& date) const
{
    return sum_target(*this, o, s, Game_limit(&round, &date), Double_lost_score{this});
}

int Team::get_target_away_score_by_round_date(
    const Team* o, const Disp_stage& s, const Round& round, const Date& date) const
{
    // Away goals of pair games within both limits.
    return sum_target(*this, o, s, Game_limit(&round, &date), Away_score{this});
}
