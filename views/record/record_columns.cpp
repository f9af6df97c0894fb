/*
 * Builds a record table's column list, each column's heading and opening width, and each game's
 * cell text seen from one team. compare_games gives the sort order for column clicks. Dates and
 * times come from the game in the document's time mode, read on every call, so both cells and
 * sorting follow that mode.
 */
#include "views/record/record_columns.h"

#include "model/data_mgr.h"
#include "model/disp_text.h"
#include "model/game.h"
#include "model/team.h"

namespace {

Date date_shown(const Game* g)
{
    return g->get_date_in_mode(Data_mgr::get_instance().get_time_mode());
}

Bcl_time time_shown(const Game* g)
{
    return g->get_time_in_mode(Data_mgr::get_instance().get_time_mode());
}

// A three-way comparison using only < and >, so T needs nothing more; values where neither holds
// give 0.
template <class T> int order(const T& a, const T& b)
{
    if (a < b) {
        return -1;
    }
    return a > b ? 1 : 0;
}

}  // namespace

std::vector<Record_column> record_columns(bool with_opponent, bool local)
{
    // Example: with the opponent and local time, the columns are round, date, time, zone,
    // opponent, side, result, score and comment, nine in all; with neither, there are seven.
    std::vector<Record_column> columns{Record_column::round, Record_column::date, Record_column::time};
    if (local) {
        columns.push_back(Record_column::zone);
    }
    if (with_opponent) {
        columns.push_back(Record_column::opponent);
    }
    for (Record_column c : {Record_column::side, Record_column::result, Record_column::score, Record_column::comment}) {
        columns.push_back(c);
    }
    return columns;
}

const char* get_heading(Record_column column)
{
    switch (column) {
    case Record_column::round:
        return "節";
    case Record_column::date:
        return "日付";
    case Record_column::time:
        return "時間";
    case Record_column::zone:
        return "タイムゾーン";
    case Record_column::opponent:
        return "対戦相手";
    case Record_column::side:
        // The side column has no heading; its cells give the home or away name.
        return "";
    case Record_column::result:
        return "結果";
    case Record_column::score:
        return "得点";
    case Record_column::comment:
        return "備考";
    }
    return "";
}

int get_default_width(Record_column column)
{
    switch (column) {
    case Record_column::round:
    case Record_column::opponent:
    case Record_column::comment:
        return 160;
    case Record_column::date:
        return 144;
    case Record_column::time:
        return 56;
    case Record_column::zone:
        return 120;
    case Record_column::side:
        return 80;
    case Record_column::result:
    case Record_column::score:
        return 48;
    }
    return 0;
}

bool is_free_text(Record_column column)
{
    return column == Record_column::opponent || column == Record_column::side || column == Record_column::comment;
}

Bcl_str get_cell(
    Record_column column, const Game* g, const Team* team, const Disp_stage& stage, Cancel_mark cancel_mark)
{
    // home decides which side is the table's team; any game where team is not the home side is
    // read as away.
    bool home = g->get_home() == team;
    RESULT result = g->get_result();
    Bcl_str s;
    switch (column) {
    case Record_column::round:
        return get_round_label(g->get_round(), team->get_group(), stage);
    case Record_column::date: {
        Date d = date_shown(g);
        return d.is_set() ? d.get_date().to_string(5) : Bcl_str();
    }
    case Record_column::time:
        if (g->has_time()) {
            Bcl_time t = time_shown(g);
            // The hour is padded with a space and the minute with a zero, so 9:05 shows as "
            // 9:05".
            s.format("%2d:%02d", t.get_hour(), t.get_minute());
        }
        return s;
    case Record_column::zone:
        return get_time_zone_label(g->get_time_zone());
    case Record_column::opponent:
        return (home ? g->get_away() : g->get_home())->get_name();
    case Record_column::side: {
        const Conf& conf = Data_mgr::get_instance().get_conf();
        return home ? conf.get_home_name() : conf.get_away_name();
    }
    case Record_column::result:
        // A cancelled game puts "中止" in only one of the result and score cells, as cancel_mark
        // chooses, and leaves the other empty.
        if (result == RESULT_CANCEL) {
            return cancel_mark == Cancel_mark::in_result ? "中止" : "";
        }
        return get_result_mark(g, team, "", "");
    case Record_column::score:
        if (result == RESULT_CANCEL) {
            return cancel_mark == Cancel_mark::in_score ? "中止" : "";
        }
        // Scores show only for played results, own score first: with home 1 and away 3, seen from
        // the away team, the cell reads "3-1".
        if (Game::is_played(result)) {
            int own = home ? g->get_home_score() : g->get_away_score();
            int other = home ? g->get_away_score() : g->get_home_score();
            s.format("%d-%d", own, other);
        }
        return s;
    case Record_column::comment:
        return join_lines(g->get_comment());
    }
    return s;
}

int compare_games(const Game* a, const Game* b, int column)
{
    if (column == 0) {
        return order(a->get_round(), b->get_round());
    }
    if (column != 1) {
        return 0;
    }
    // Games on the same date are ordered by time of day, whereas column 0 compares rounds alone.
    int by_date = order(date_shown(a), date_shown(b));
    return by_date != 0 ? by_date : order(time_shown(a), time_shown(b));
}
