/*
 * Reads the bodies of data files below version 200 into the document. read_old_body hands the
 * settings to the document before any group, since every slot's result kind is checked against
 * them, then builds one group (below 120) or a counted list of groups from teams, a fixed grid of
 * dated rounds and deductions. Each round's slots become games through read_old_game, and only
 * those left real after convert_old_comment reach the document's game list.
 */
#include "model/files/old_data_file.h"

#include <string>
#include <vector>

#include "foundation/bcl_date.h"
#include "foundation/bcl_str.h"
#include "foundation/bcl_time.h"
#include "model/data_mgr.h"
#include "model/exception.h"
#include "model/files/data_file.h"
#include "model/game.h"
#include "model/group.h"
#include "model/round.h"
#include "model/team.h"

namespace {

// Rounds in the grid of a group of n teams meeting c times: every team meets
// every other once per cycle, one team resting each round when n is odd.
int round_count(int n, int c)
{
    // Zero teams give no rounds. Examples: 4 teams in 2 cycles give 2 * 3 = 6 rounds; 5 teams in 1
    // cycle give 5.
    if (n == 0) {
        return 0;
    }
    return c * (n % 2 == 0 ? n - 1 : n);
}

// Reads the slots of one round; real games go into the document's game list,
// the others are dropped. The legs are filed once the games are in round
// order (Data_mgr::load), as a saved copy files them when it is opened.
void read_round_slots(Bcl_binaryfile& file, const Group& group, const Date& date, int round)
{
    // A round holds team count / 2 slots: 6 teams give 3, 5 give 2. A slot that is not real is
    // freed here.
    for (int k = 0; k < group.get_team_count() / 2; ++k) {
        std::unique_ptr<Game> g = read_old_game(file, group, date, round);
        if (g->is_real()) {
            Data_mgr::get_instance().add_game(std::move(g));
        }
    }
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// One or two digits at pos as a number, the rest of the word after them in
// rest; `none` when no digit is there.
int read_digits(const std::string& word, std::size_t pos, std::string& rest, int none)
{
    // Example: in "3/15x" at pos 2 two digits are read, 15 is returned and "x" is left in rest; in
    // "3/x" no digit is there, so rest is emptied.
    std::size_t n = 0;
    if (pos < word.size() && is_digit(word[pos])) {
        n = pos + 1 < word.size() && is_digit(word[pos + 1]) ? 2 : 1;
    }
    if (n == 0) {
        rest.clear();
        return none;
    }
    rest = word.substr(pos + n);
    return std::stoi(word.substr(pos, n));
}

// The leading number of a text as the C library's atol reads it.
int leading_number(const std::string& text)
{
    return Bcl_str(text.c_str()).to_int(2);
}

int position_of(const std::string& word, char c)
{
    std::size_t p = word.find(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

}  // namespace

void read_old_body(Bcl_binaryfile& file, int version)
{
    Data_mgr& doc = Data_mgr::get_instance();
    if (version < 120) {
        int n = read_uint(file, 1);
        int c = read_uint(file, 1);
        int start_year = read_uint(file, 2);
        int start_month = read_uint(file, 1);
        // The start month is checked because read_single_group compares each round's month with it
        // to find the round's year.
        if (start_month < 1 || start_month > 12) {
            throw File_err_exception();
        }
        doc.get_conf() = read_conf(file, version);
        doc.add_group(read_single_group(file, n, c, start_year, start_month, version));
    } else {
        int group_count = read_uint(file, 1);
        int c = read_uint(file, 1);
        doc.get_conf() = read_conf(file, version);
        for (int i = 0; i < group_count; ++i) {
            doc.add_group(read_old_group(file, c, version));
        }
    }
}

std::unique_ptr<Group> read_single_group(
    Bcl_binaryfile& file, int n, int c, int start_year, int start_month, int version)
{
    auto group = std::make_unique<Group>();
    group->set_name("総合");
    read_teams(file, version, n, *group);
    int rounds = round_count(n, c);
    for (int j = 0; j < rounds; ++j) {
        int month = read_uint(file, 1);
        int day = read_uint(file, 1);
        // Rounds keep only month and day; a month before the start month falls in the next year.
        // With a start in month 8 of 1999, month 3 gives 2000 and month 11 gives 1999.
        int year = month < start_month ? start_year + 1 : start_year;
        if (!is_calendar_day(year, month, day)) {
            throw File_err_exception();
        }
        read_round_slots(file, *group, Date(Bcl_date(year, month, day)), j + 1);
    }
    if (version >= 110) {
        for (int i = 0; i < n; ++i) {
            read_old_deductions(*group->get_team(i), file, c, version);
        }
    }
    return group;
}

std::unique_ptr<Group> read_old_group(Bcl_binaryfile& file, int c, int version)
{
    auto group = std::make_unique<Group>();
    group->set_name(read_text(file, 1));
    int n = read_uint(file, 1);
    read_teams(file, version, n, *group);
    int rounds = round_count(n, c);
    for (int j = 0; j < rounds; ++j) {
        int year = read_uint(file, 2);
        int month = read_uint(file, 1);
        int day = read_uint(file, 1);
        if (month < 1 || month > 12 || day < 1 || day > 31 || !is_calendar_day(year, month, day)) {
            throw File_err_exception();
        }
        read_round_slots(file, *group, Date(Bcl_date(year, month, day)), j + 1);
    }
    for (int i = 0; i < n; ++i) {
        read_old_deductions(*group->get_team(i), file, c, version);
    }
    return group;
}

std::unique_ptr<Game> read_old_game(Bcl_binaryfile& file, const Group& group, const Date& date, int round)
{
    auto g = std::make_unique<Game>();
    // A slot starts as no game and becomes real only when it names a home team; rounds count from
    // 1.
    g->set_real(false);
    g->set_date(date);
    g->clear_time();
    g->set_round(Round(round));
    read_old_game_fields(file, group, *g);
    return g;
}

void read_old_game_fields(Bcl_binaryfile& file, const Group& group, Game& game)
{
    int count = group.get_team_count();
    int home = read_uint(file, 1);
    Team* home_team = nullptr;
    // Team numbers count from 1, and 0 marks an empty slot: with 6 teams, home 3 and away 5 name
    // the teams at positions 2 and 4. A slot names both teams or neither; home 0 with away 2 is
    // refused.
    if (home != 0) {
        if (home > count) {
            throw File_err_exception();
        }
        home_team = group.get_team(home - 1);
        game.set_real(true);
    }
    int away = read_uint(file, 1);
    Team* away_team = nullptr;
    if (away != 0) {
        if (home == 0 || away > count) {
            throw File_err_exception();
        }
        away_team = group.get_team(away - 1);
    } else if (home != 0) {
        throw File_err_exception();
    }
    game.set_teams(home_team, away_team);
    int home_score = read_uint(file, 1);
    int away_score = read_uint(file, 1);
    RESULT kind = read_result_kind(file, Data_mgr::get_instance().get_conf());
    game.set_result(home_score, away_score, kind);
    game.set_comment(read_text(file, 1));
    convert_old_comment(game);
}

void convert_old_comment(Game& game)
{
    std::vector<std::string> words;
    std::string text = game.get_comment().c_str();
    while (!text.empty()) {
        std::size_t space = text.find(' ');
        if (space == std::string::npos) {
            words.push_back(text);
            break;
        }
        words.push_back(text.substr(0, space));
        text.erase(0, space + 1);
    }

    std::string kept;
    auto append = [&kept](const std::string& piece) {
        if (!kept.empty()) {
            kept += ' ';
        }
        kept += piece;
    };
    for (const std::string& word : words) {
        int slash = position_of(word, '/');
        int colon = position_of(word, ':');
        // A slash at position 1 or 2 after a month of 1 to 12 makes the word a date: "12/3" gives
        // 3 December in the game's own year, or a default Bcl_date's year when it has none. With a
        // valid month the word leaves the comment even when its day is refused.
        if (slash == 1 || slash == 2) {
            int month = leading_number(word.substr(0, slash));
            if (month >= 1 && month <= 12) {
                std::string rest;
                int day = read_digits(word, slash + 1, rest, 0);
                if (day >= 1 && day <= 31) {
                    // A day past the end of the month runs on into the next.
                    int year = game.get_date().is_set() ? game.get_date().get_date().get_year() : Bcl_date().get_year();
                    game.set_date(Date(Bcl_date(year, month, day)));
                    if (!rest.empty()) {
                        append(rest);
                    }
                }
                continue;
            }
        }
        // A colon at position 1 or 2 makes a time of hour 0 to 23 with one or two minute digits up
        // to 59: "7:5" sets 7:05. Any other word stays whole.
        if (colon == 1 || colon == 2) {
            int hour = leading_number(word.substr(0, colon));
            std::string rest;
            int minute = read_digits(word, colon + 1, rest, -1);
            if (hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59) {
                game.set_time(Bcl_time(hour, minute, 0, 0));
                if (!rest.empty()) {
                    append(rest);
                }
                continue;
            }
        }
        append(word);
    }
    game.set_comment(kept.c_str());
    // Only a comment that is exactly the no-game mark once dates and times are out clears real, so
    // read_round_slots drops the slot.
    if (kept == "試合無し") {
        game.set_real(false);
    }
}

void read_old_deductions(Team& team, Bcl_binaryfile& file, int c, int version)
{
    if (version < 110) {
        return;
    }
    std::vector<Inc_dec_win_pt> list = team.get_inc_dec_win_pts();
    // Leg values come only with two cycles or more, one per leg; the season value follows and goes
    // first under leg 0. Example: c = 2 with 3, 0 and season 1 adds {0, -1}, then {1, -3}; zeros
    // add nothing.
    if (c >= 2) {
        for (int leg = 1; leg <= c; ++leg) {
            int points = read_uint(file, 2);
            if (points > 0) {
                list.push_back(Inc_dec_win_pt{leg, -points, Bcl_str()});
            }
        }
    }
    int season = read_uint(file, 2);
    if (season > 0) {
        list.insert(list.begin(), Inc_dec_win_pt{0, -season, Bcl_str()});
    }
    team.set_inc_dec_win_pts(list);
}
