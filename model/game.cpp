/*
 * Holds one match's schedule, its final result and a tentative result, and derives from them the
 * Japan-time date and time, wins, losses and points. The zone is kept as 12:00 plus the UTC
 * offset; to_jst turns it back into an offset in milliseconds to move the venue's kick-off time,
 * and get_jst_date steps the date by the day shift it reports. Points are read from the document's
 * settings at each call, so changing the settings changes every game's points.
 */
#include "model/game.h"

#include "model/conf.h"
#include "model/data_mgr.h"

namespace {

const int64_t hour_ms = 3600000;
const int64_t day_ms = 24 * hour_ms;

int64_t to_ms(const Bcl_time& t)
{
    int hour, minute, second, millisecond;
    t.get_hms(hour, minute, second, millisecond);
    return hour * hour_ms + minute * int64_t{60000} + second * int64_t{1000} + millisecond;
}

}  // namespace

// Without a kick-off time a game holds midnight, so that it sorts the same
// among the games of its day whenever it was made or read.
Game::Game() : Game(Round(), Date(), false, Bcl_time(0, 0, 0, 0), Data_mgr::get_instance().get_conf().get_time_zone())
{}

Game::Game(const Round& round, const Date& date, bool has_time, const Bcl_time& time, const Bcl_time& time_zone)
    : real_(true),
      time_zone_(time_zone),
      date_(date),
      time_set_(has_time),
      time_(time),
      round_(round),
      home_(nullptr),
      away_(nullptr),
      home_score_(0),
      away_score_(0),
      tmp_home_score_(0),
      tmp_away_score_(0),
      result_(RESULT_NONE),
      tmp_result_(RESULT_NONE)
{}

// The replay takes the current settings' zone through the default constructor, and no round, date,
// time, score or comment of g.
std::unique_ptr<Game> Game::create_replay(const Game& g)
{
    auto replay = std::make_unique<Game>();
    replay->set_teams(g.home_, g.away_);
    return replay;
}

// Example: zone 07:00 means UTC-5:00, so offset is -5 h; a kick-off at 19:00 gives 19 + 5 + 9 = 33
// h, a shift of 1 day and 09:00. With zone 23:00 (UTC+11:00) and 01:00, m is -1 h; the division is
// floored, giving a shift of -1 and 23:00.
Bcl_time Game::to_jst(int& shift) const
{
    int64_t offset = to_ms(time_zone_) - 12 * hour_ms;
    int64_t m = to_ms(time_) - offset + 9 * hour_ms;
    int64_t days = m / day_ms;
    if (m % day_ms < 0) {
        --days;
    }
    shift = static_cast<int>(days);
    return Bcl_time(0, 0, 0, static_cast<int>(m - days * day_ms));
}

Date Game::get_jst_date() const
{
    // Without a date or a kick-off time the date is returned unconverted.
    if (!date_.is_set() || !time_set_) {
        return date_;
    }
    int shift;
    to_jst(shift);
    Bcl_date day = date_.get_date();
    for (; shift > 0; --shift) {
        day++;
    }
    for (; shift < 0; ++shift) {
        day--;
    }
    return Date(day);
}

Bcl_time Game::get_jst_time() const
{
    int shift;
    return to_jst(shift);
}

bool Game::wins(const Team* t, RESULT kind, int home_goals, int away_goals) const
{
    // Any team other than the home team is taken as the away side; draws, cancellations and games
    // without a result give neither a win nor a loss.
    bool at_home = t == home_;
    switch (kind) {
    case RESULT_NORMAL:
    case RESULT_EXTRA:
        return at_home ? home_goals > away_goals : away_goals > home_goals;
    case RESULT_LOTTERY_HOME:
        return at_home;
    case RESULT_LOTTERY_AWAY:
        return !at_home;
    default:
        return false;
    }
}

bool Game::loses(const Team* t, RESULT kind, int home_goals, int away_goals) const
{
    bool at_home = t == home_;
    switch (kind) {
    case RESULT_NORMAL:
    case RESULT_EXTRA:
        return at_home ? home_goals < away_goals : away_goals < home_goals;
    case RESULT_LOTTERY_HOME:
        return !at_home;
    case RESULT_LOTTERY_AWAY:
        return at_home;
    default:
        return false;
    }
}

int Game::points(RESULT kind, bool won)
{
    const Conf& conf = Data_mgr::get_instance().get_conf();
    switch (kind) {
    case RESULT_NORMAL:
        return won ? conf.get_win_pt() : conf.get_lost_pt();
    case RESULT_EXTRA:
        return won ? conf.get_extra_win_pt() : conf.get_extra_lost_pt();
    // A draw gives the draw points whatever `won` says; RESULT_NONE and RESULT_CANCEL give 0.
    case RESULT_DRAW:
        return conf.get_draw_pt();
    case RESULT_LOTTERY_HOME:
    case RESULT_LOTTERY_AWAY:
        return won ? conf.get_lottery_win_pt() : conf.get_lottery_lost_pt();
    default:
        return 0;
    }
}

int Game::get_win_pt(const Team* t) const
{
    return points(result_, is_winner(t));
}

int Game::get_tmp_win_pt(const Team* t) const
{
    // A final result always wins over the tentative one.
    if (result_ != RESULT_NONE) {
        return get_win_pt(t);
    }
    return points(tmp_result_, is_tmp_winner(t));
}
