#pragma once

#include <cstdint>
#include <memory>

#include "foundation/bcl_str.h"
#include "foundation/bcl_time.h"
#include "model/date.h"
#include "model/round.h"

class Team;

// The kind of a game's result; stored in 4 bytes.
enum RESULT : int32_t {
    RESULT_NONE = 0,  // before the game
    RESULT_NORMAL = 1,  // decided in normal time
    RESULT_EXTRA = 2,  // decided in extra time
    RESULT_DRAW = 3,
    RESULT_LOTTERY_HOME = 4,  // decided by lot for the home team
    RESULT_LOTTERY_AWAY = 5,  // decided by lot for the away team
    RESULT_CANCEL = 6,
};

// One scheduled match. Owned by the document; groups and teams only point at
// it. Dialogs edit copies and hand them back to the document's edits.
class Game {
public:
    // A game in the competition's standard zone, without round, date or time.
    Game();
    Game(const Round& round, const Date& date, bool has_time, const Bcl_time& time, const Bcl_time& time_zone);

    // A new game between g's two teams and nothing else of g.
    static std::unique_ptr<Game> create_replay(const Game& g);

    bool is_real() const { return real_; }
    // Readers of old data files mark slots that hold no game.
    void set_real(bool on) { real_ = on; }

    const Bcl_time& get_time_zone() const { return time_zone_; }
    const Date& get_date() const { return date_; }
    bool has_time() const { return time_set_; }
    const Bcl_time& get_time() const { return time_; }
    const Round& get_round() const { return round_; }
    Team* get_home() const { return home_; }
    Team* get_away() const { return away_; }

    // Scores count only for played games (kinds 1 to 5).
    int get_home_score() const { return is_played(result_) ? home_score_ : 0; }
    int get_away_score() const { return is_played(result_) ? away_score_ : 0; }
    // The stored score fields, kept through a cancellation; the data file holds them.
    int get_raw_home_score() const { return home_score_; }
    int get_raw_away_score() const { return away_score_; }
    int get_tmp_home_score() const { return tmp_result_ != RESULT_NONE ? tmp_home_score_ : 0; }
    int get_tmp_away_score() const { return tmp_result_ != RESULT_NONE ? tmp_away_score_ : 0; }
    RESULT get_result() const { return result_; }
    RESULT get_tmp_result() const { return tmp_result_; }
    const Bcl_str& get_comment() const { return comment_; }

    // Date and kick-off time in Japan time (UTC+9:00).
    Date get_jst_date() const;
    Bcl_time get_jst_time() const;
    // The time modes a display shows dates and kick-off times in
    // (Data_mgr::get_time_mode): Japan time, or each venue's own.
    enum Time_mode {
        japan_time = 0,
        local_time = 1
    };
    // Date and kick-off time in a display time mode; Japan time in any mode
    // but local_time.
    Date get_date_in_mode(int time_mode) const { return time_mode == local_time ? date_ : get_jst_date(); }
    Bcl_time get_time_in_mode(int time_mode) const { return time_mode == local_time ? time_ : get_jst_time(); }

    void set_round(const Round& r) { round_ = r; }
    void set_time_zone(const Bcl_time& zone) { time_zone_ = zone; }
    void set_date(const Date& d) { date_ = d; }
    void set_time(const Bcl_time& t)
    {
        time_ = t;
        time_set_ = true;
    }
    void clear_time() { time_set_ = false; }
    void set_teams(Team* home_team, Team* away_team)
    {
        home_ = home_team;
        away_ = away_team;
    }
    void set_comment(const Bcl_str& text) { comment_ = text; }
    void set_result(int home_goals, int away_goals, RESULT kind)
    {
        home_score_ = home_goals;
        away_score_ = away_goals;
        result_ = kind;
    }
    void clear_result() { result_ = RESULT_NONE; }
    void set_cancel() { result_ = RESULT_CANCEL; }
    void set_tmp_result(int home_goals, int away_goals, RESULT kind)
    {
        tmp_home_score_ = home_goals;
        tmp_away_score_ = away_goals;
        tmp_result_ = kind;
    }
    void clear_tmp_result() { tmp_result_ = RESULT_NONE; }

    bool is_winner(const Team* t) const { return wins(t, result_, home_score_, away_score_); }
    bool is_loser(const Team* t) const { return loses(t, result_, home_score_, away_score_); }
    int get_win_pt(const Team* t) const;
    // A game with a result of its own answers by it; otherwise by the tentative one.
    bool is_tmp_winner(const Team* t) const
    {
        return result_ != RESULT_NONE ? is_winner(t) : wins(t, tmp_result_, tmp_home_score_, tmp_away_score_);
    }
    bool is_tmp_loser(const Team* t) const
    {
        return result_ != RESULT_NONE ? is_loser(t) : loses(t, tmp_result_, tmp_home_score_, tmp_away_score_);
    }
    int get_tmp_win_pt(const Team* t) const;

    static bool is_played(RESULT kind) { return kind >= RESULT_NORMAL && kind <= RESULT_LOTTERY_AWAY; }

private:
    friend class Team;

    // Where a team filed this game: its leg record and the position there.
    // Results and tentative results find their record through it without a
    // search; Team checks it before use, so a copy's stale one does no harm.
    struct Filed_at {
        int32_t leg = -1;
        int32_t index = -1;
    };

    bool wins(const Team* t, RESULT kind, int home_goals, int away_goals) const;
    bool loses(const Team* t, RESULT kind, int home_goals, int away_goals) const;
    static int points(RESULT kind, bool won);
    // Venue time moved to Japan time; the day shift goes to `shift`.
    Bcl_time to_jst(int& shift) const;

    bool real_;
    Bcl_time time_zone_;
    Date date_;
    bool time_set_;
    Bcl_time time_;
    Round round_;
    Team* home_;
    Team* away_;
    int32_t home_score_;
    int32_t away_score_;
    int32_t tmp_home_score_;
    int32_t tmp_away_score_;
    RESULT result_;
    RESULT tmp_result_;
    Bcl_str comment_;
    mutable Filed_at home_filed_;
    mutable Filed_at away_filed_;
};
