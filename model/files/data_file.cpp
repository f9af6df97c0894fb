/*
 * Reads and writes the binary data file one part at a time (settings, groups with their teams,
 * games), each field in a fixed byte width. Any failed read or write, and any read value outside
 * its range or outside the settings, becomes File_err_exception. check_savable walks the document
 * in the same order as the writers and throws Invalid_err_exception at the first value the file
 * cannot hold, naming that value. The readers take a version (times 100) that decides which fields
 * an older file has, while the writers always produce the newest layout, so each reader's order
 * must match its writer's order. Games name their teams by group index and team index, so the
 * groups must already be in Data_mgr when games are read.
 */
#include "model/files/data_file.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "foundation/bcl_date.h"
#include "model/data_mgr.h"
#include "model/date.h"
#include "model/disp_text.h"
#include "model/exception.h"
#include "model/group.h"
#include "model/round.h"
#include "model/sort_mgr.h"
#include "model/team.h"

namespace {

// The largest values that one-byte and two-byte fields can hold.
const int max_u8 = 0xFF;
const int max_u16 = 0xFFFF;

// The time that stands for UTC. Zones are measured from it: 21:00 is UTC+9:00, and 9:30 is
// UTC-2:30.
const Bcl_time noon(12, 0, 0, 0);

// width is the width that read_text reads the same text back with. A failed write throws, so
// callers never check individual fields.
void put_text(Bcl_binaryfile& file, const Bcl_str& text, int width)
{
    if (!file.write_string(text, width)) {
        throw File_err_exception();
    }
}

// The zone and kick-off fields store only hours and minutes, so any seconds or milliseconds would
// be lost on save.
bool whole_minutes(const Bcl_time& t)
{
    int h = 0;
    int m = 0;
    int s = 0;
    int ms = 0;
    t.get_hms(h, m, s, ms);
    return s == 0 && ms == 0;
}

// The offset of a zone as unsigned hours and minutes, west of UTC or not.
void split_zone(const Bcl_time& zone, bool& west, int& hours, int& minutes)
{
    // The offset is always a positive difference from noon, with west telling the side. 9:30 gives
    // west with 2 hours 30 minutes, and 21:00 gives east with 9 hours 0 minutes.
    west = zone < noon;
    Bcl_time offset = west ? noon - zone : zone - noon;
    int s = 0;
    int ms = 0;
    offset.get_hms(hours, minutes, s, ms);
}

[[noreturn]] void refuse(const Bcl_str& why)
{
    // The first line follows the path that the catcher puts in front of the message, and why names
    // the refused value on a second line.
    throw Invalid_err_exception(Bcl_str("には保存できません。\n") + why);
}

void check_text(const Bcl_str& text, const Bcl_str& what)
{
    // The two-byte length field limits every text, and the message states that limit in bytes.
    if (text.length() > data_file_max_text) {
        refuse(what + "が長すぎます（65535バイトまで）。");
    }
}

void check_count(int count, const Bcl_str& what)
{
    // Counts are also written in two-byte fields.
    if (count > data_file_max_count) {
        refuse(what + "が多すぎます（65535個まで）。");
    }
}

bool fits_u8(int value)
{
    return value >= 0 && value <= max_u8;
}

void check_conf(const Conf& conf)
{
    // Only the points that write_conf writes are checked. Extra time adds its pair, and lottery
    // writes its pair in place of the draw points, so an unused setting out of range does not
    // block a save.
    std::vector<int> points{conf.get_win_pt(), conf.get_lost_pt()};
    if (conf.is_extra_time()) {
        points.push_back(conf.get_extra_win_pt());
        points.push_back(conf.get_extra_lost_pt());
    }
    if (conf.is_lottery()) {
        points.push_back(conf.get_lottery_win_pt());
        points.push_back(conf.get_lottery_lost_pt());
    } else {
        points.push_back(conf.get_draw_pt());
    }
    for (int pt : points) {
        if (!fits_u8(pt)) {
            refuse("勝ち点の設定は0から255までです。");
        }
    }
    if (!is_savable_zone(conf.get_time_zone())) {
        refuse("標準のタイムゾーン" + get_time_zone_label(conf.get_time_zone())
            + "は保存できません（UTC-12:00からUTC+12:00までの分単位、UTC-1:00とUTCの間を除く）。");
    }
    check_count(conf.get_sort_count(), "順位決定方法");
    for (int i = 0; i < conf.get_sort_count(); ++i) {
        Sort_mgr::get_instance().get_sort_index(conf.get_sort(i));
    }
    check_text(conf.get_home_name(), "ホームの呼び名");
    check_text(conf.get_away_name(), "アウェイの呼び名");
}

// A name as the messages quote it: a long one is cut.
Bcl_str quoted(const Bcl_str& name)
{
    // left(40) keeps the messages short when a name is long.
    return "「" + name.left(40) + "」";
}

void check_team(const Team& team)
{
    Bcl_str what = "チーム" + quoted(team.get_name());
    check_text(team.get_name(), "チーム名");
    check_text(team.get_note(), what + "のメモ");
    const std::vector<Inc_dec_win_pt>& list = team.get_inc_dec_win_pts();
    check_count(static_cast<int>(list.size()), what + "の勝ち点調整");
    for (const Inc_dec_win_pt& a : list) {
        // stage is written in two bytes. win_pt is written as a sign byte plus a two-byte
        // magnitude (write_team), which allows -65535 to 65535.
        if (a.stage < 0 || a.stage > max_u16 || a.win_pt < -max_u16 || a.win_pt > max_u16) {
            refuse(what + "の勝ち点調整は、対象が0から65535まで、勝ち点が-65535から65535までです。");
        }
        check_text(a.reason, what + "の勝ち点調整の理由");
    }
}

void check_game(const Game& g, int position)
{
    Bcl_str what;
    // position counts from 0, but the message counts from 1: the game at position 0 is named
    // 日程の1試合目.
    what.format("日程の%d試合目", position + 1);
    // The pairing is added only when both sides are set.
    if (g.get_home() && g.get_away()) {
        what += "（" + g.get_home()->get_name().left(40) + "対" + g.get_away()->get_name().left(40) + "）";
    }
    what += "の";
    // The cast makes a negative round number huge, so this one test refuses both ends: -1 becomes
    // 4294967295.
    if (g.get_round().is_set() && static_cast<uint32_t>(g.get_round().get_number()) > max_u16) {
        refuse(what + "節は0から65535までです。");
    }
    if (!is_savable_zone(g.get_time_zone())) {
        refuse(what + "タイムゾーン" + get_time_zone_label(g.get_time_zone())
            + "は保存できません（UTC-12:00からUTC+12:00までの分単位、UTC-1:00とUTCの間を除く）。");
    }
    if (g.get_date().is_set() && g.get_date().get_date().get_year() > max_u16) {
        refuse(what + "試合日は65535年までです。");
    }
    // The hour is stored in one byte, so a kick-off may run past 23 up to 255.
    if (g.has_time() && (g.get_time().get_hour() > max_u8 || !whole_minutes(g.get_time()))) {
        refuse(what + "開始時刻は0:00から255:59までの分単位です。");
    }
    // Raw scores are checked for every result kind, because write_game writes both score bytes for
    // every game.
    if (!fits_u8(g.get_raw_home_score()) || !fits_u8(g.get_raw_away_score())) {
        refuse(what + "得点は0から255までです。");
    }
    check_text(g.get_comment(), what + "コメント");
}

}  // namespace

// Reads an integer of width bytes. A failed read throws instead of returning a value.
int read_uint(Bcl_binaryfile& file, int width)
{
    int32_t value = 0;
    if (!file.read_int(width, value)) {
        throw File_err_exception();
    }
    return value;
}

Bcl_str read_text(Bcl_binaryfile& file, int width)
{
    Bcl_str text;
    if (!file.read_string(text, width)) {
        throw File_err_exception();
    }
    return text;
}

void write_uint(Bcl_binaryfile& file, int32_t value, int width)
{
    if (!file.write_int(value, width)) {
        throw File_err_exception();
    }
}

// Checked before Bcl_date is built, so that a damaged file gives File_err_exception. Month 4 day
// 31 fails (30 days), and month 2 day 29 passes only when is_leap holds for the year.
bool is_calendar_day(int year, int month, int day)
{
    static const int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    int length = month == 2 && Bcl_date::is_leap(year) ? 29 : month_days[month - 1];
    return day <= length;
}

// Refuses any number that is not a known kind, and any kind the settings do not offer: extra only
// with extra time, draw only without lottery, and the lottery wins only with lottery. The settings
// must therefore be read before any game.
RESULT read_result_kind(Bcl_binaryfile& file, const Conf& conf)
{
    int kind = read_uint(file, 1);
    bool offered = false;
    switch (kind) {
    case RESULT_NONE:
    case RESULT_NORMAL:
    case RESULT_CANCEL:
        offered = true;
        break;
    case RESULT_EXTRA:
        offered = conf.is_extra_time();
        break;
    case RESULT_DRAW:
        offered = !conf.is_lottery();
        break;
    case RESULT_LOTTERY_HOME:
    case RESULT_LOTTERY_AWAY:
        offered = conf.is_lottery();
        break;
    default:
        break;
    }
    if (!offered) {
        throw File_err_exception();
    }
    return static_cast<RESULT>(kind);
}

Bcl_time read_zone(Bcl_binaryfile& file)
{
    int byte = read_uint(file, 1);
    int minutes = read_uint(file, 1);
    // Hours are one signed byte: 247 gives -9. With 30 minutes that yields noon minus 9:30, which
    // is 2:30 (UTC-9:30).
    int hours = byte >= 0x80 ? byte - 0x100 : byte;
    if (hours < -12 || hours > 12) {
        throw File_err_exception();
    }
    // At 12 hours either way the minutes must be 0; otherwise they may go up to 59.
    if (hours == 12 || hours == -12 ? minutes != 0 : minutes > 59) {
        throw File_err_exception();
    }
    Bcl_time offset(std::abs(hours), minutes, 0, 0);
    return hours < 0 ? noon - offset : noon + offset;
}

void write_zone(const Bcl_time& zone, Bcl_binaryfile& file)
{
    bool west = false;
    int hours = 0;
    int minutes = 0;
    split_zone(zone, west, hours, minutes);
    // A west zone is written with negative hours. A west offset under one hour has 0 hours and
    // would lose its sign, which is why is_savable_zone refuses it.
    write_uint(file, west ? -hours : hours, 1);
    write_uint(file, minutes, 1);
}

// Accepts whole minutes from UTC-12:00 to UTC+12:00, except west with 0 hours. 11:30 (UTC-0:30) is
// refused, while 12:00 counts as east and passes.
bool is_savable_zone(const Bcl_time& zone)
{
    if (!whole_minutes(zone)) {
        return false;
    }
    bool west = false;
    int hours = 0;
    int minutes = 0;
    split_zone(zone, west, hours, minutes);
    if (hours > 12 || (hours == 12 && minutes != 0)) {
        return false;
    }
    return !(west && hours == 0);
}

// Field order matches write_conf: flags, win points, the lottery or draw points, loss points, then
// the zone from 210, and the sort rules and side names from 200. A file older than 210 leaves the
// zone at the Conf default.
Conf read_conf(Bcl_binaryfile& file, int version)
{
    Conf conf;
    int flags = read_uint(file, 1);
    conf.set_lottery((flags & 1) != 0);
    conf.set_extra_time((flags & 2) != 0);
    // The replay bit counts only from version 200.
    conf.set_replay(version >= 200 && (flags & 4) != 0);

    conf.set_win_pt(read_uint(file, 1));
    if (conf.is_extra_time()) {
        conf.set_extra_win_pt(read_uint(file, 1));
    }
    if (conf.is_lottery()) {
        conf.set_lottery_win_pt(read_uint(file, 1));
    } else {
        conf.set_draw_pt(read_uint(file, 1));
    }
    conf.set_lost_pt(read_uint(file, 1));
    if (conf.is_extra_time()) {
        conf.set_extra_lost_pt(read_uint(file, 1));
    }
    if (conf.is_lottery()) {
        conf.set_lottery_lost_pt(read_uint(file, 1));
    }
    if (version >= 210) {
        conf.set_time_zone(read_zone(file));
    }

    const Sort_mgr& rules = Sort_mgr::get_instance();
    if (version >= 200) {
        // Rule 13 came with version 210.
        int limit = version >= 210 ? rules.get_sort_count() - 1 : 12;
        int count = read_uint(file, 2);
        for (int i = 0; i < count; ++i) {
            int number = read_uint(file, 1);
            // A number above the limit is refused before get_sort is called with it.
            if (number > limit) {
                throw File_err_exception();
            }
            conf.insert_sort(conf.get_sort_count(), rules.get_sort(number));
        }
        conf.set_home_name(read_text(file, 2));
        conf.set_away_name(read_text(file, 2));
    } else {
        // Fixed slots holding the rule number plus one, 0 when empty.
        int slots = version >= 120 ? 10 : 3;
        // Slot values hold the rule number plus one, so the limits 13, 6 and 5 allow rules up to
        // 12, 5 and 4.
        int limit = version >= 120 ? 13 : version >= 110 ? 6 : 5;
        for (int i = 0; i < slots; ++i) {
            int slot = read_uint(file, 1);
            if (slot > limit) {
                throw File_err_exception();
            }
            // Filled slots are appended in slot order, so empty slots between them leave no gaps
            // in the list.
            if (slot > 0) {
                conf.insert_sort(conf.get_sort_count(), rules.get_sort(slot - 1));
            }
        }
    }
    return conf;
}

void write_conf(const Conf& conf, Bcl_binaryfile& file)
{
    // The newest layout is always written. Older layouts exist only on the reading side.
    int flags = (conf.is_lottery() ? 1 : 0) | (conf.is_extra_time() ? 2 : 0) | (conf.is_replay() ? 4 : 0);
    write_uint(file, flags, 1);
    write_uint(file, conf.get_win_pt(), 1);
    if (conf.is_extra_time()) {
        write_uint(file, conf.get_extra_win_pt(), 1);
    }
    // One byte serves both settings, written at the position where read_conf reads it: lottery win
    // points with lottery, draw points without.
    write_uint(file, conf.is_lottery() ? conf.get_lottery_win_pt() : conf.get_draw_pt(), 1);
    write_uint(file, conf.get_lost_pt(), 1);
    if (conf.is_extra_time()) {
        write_uint(file, conf.get_extra_lost_pt(), 1);
    }
    if (conf.is_lottery()) {
        write_uint(file, conf.get_lottery_lost_pt(), 1);
    }
    write_zone(conf.get_time_zone(), file);
    write_uint(file, conf.get_sort_count(), 2);
    for (int i = 0; i < conf.get_sort_count(); ++i) {
        write_uint(file, Sort_mgr::get_instance().get_sort_index(conf.get_sort(i)), 1);
    }
    put_text(file, conf.get_home_name(), 2);
    put_text(file, conf.get_away_name(), 2);
}

// Reads the name, then a two-byte team count, then the teams. Each team gets this group as its
// owner.
std::unique_ptr<Group> read_group(Bcl_binaryfile& file, int version)
{
    auto group = std::make_unique<Group>();
    group->set_name(read_text(file, 2));
    read_teams(file, version, read_uint(file, 2), *group);
    return group;
}

void write_group(const Group& group, Bcl_binaryfile& file)
{
    put_text(file, group.get_name(), 2);
    write_uint(file, group.get_team_count(), 2);
    for (int i = 0; i < group.get_team_count(); ++i) {
        write_team(*group.get_team(i), file);
    }
}

std::unique_ptr<Team> read_team(Bcl_binaryfile& file, int version, Group* group)
{
    auto team = std::make_unique<Team>();
    team->set_group(group);
    // Before 200 the name's length field is one byte wide. Colour comes from 120 (0 before that),
    // and the note from 210.
    team->set_name(read_text(file, version >= 200 ? 2 : 1));
    team->set_color(version >= 120 ? static_cast<uint32_t>(read_uint(file, 4)) : 0);
    if (version >= 210) {
        team->set_note(read_text(file, 2));
    }
    if (version >= 200) {
        std::vector<Inc_dec_win_pt> list;
        int count = read_uint(file, 2);
        for (int i = 0; i < count; ++i) {
            Inc_dec_win_pt a;
            a.stage = read_uint(file, 2);
            if (version >= 210) {
                int sign = read_uint(file, 1);
                // The sign byte may only be 0 or 1 (1 means negative).
                if (sign > 1) {
                    throw File_err_exception();
                }
                int magnitude = read_uint(file, 2);
                a.win_pt = sign == 1 ? -magnitude : magnitude;
                a.reason = read_text(file, 2);
            } else {
                // Before 210 an adjustment held only a magnitude and was read as a deduction, so 3
                // gives win_pt -3.
                a.win_pt = -read_uint(file, 2);
            }
            list.push_back(a);
        }
        team->set_inc_dec_win_pts(list);
    }
    return team;
}

void read_teams(Bcl_binaryfile& file, int version, int count, Group& group)
{
    for (int i = 0; i < count; ++i) {
        // Each team joins the group as soon as it is read.
        group.add_team(read_team(file, version, &group));
    }
}

void write_team(const Team& team, Bcl_binaryfile& file)
{
    put_text(file, team.get_name(), 2);
    write_uint(file, static_cast<int32_t>(team.get_color()), 4);
    put_text(file, team.get_note(), 2);
    const std::vector<Inc_dec_win_pt>& list = team.get_inc_dec_win_pts();
    write_uint(file, static_cast<int32_t>(list.size()), 2);
    for (const Inc_dec_win_pt& a : list) {
        write_uint(file, a.stage, 2);
        // The sign byte is followed by the magnitude, so -3 writes 1 and then 3, as read_team
        // expects from 210.
        write_uint(file, a.win_pt < 0 ? 1 : 0, 1);
        write_uint(file, std::abs(a.win_pt), 2);
        put_text(file, a.reason, 2);
    }
}

std::unique_ptr<Game> read_game(Bcl_binaryfile& file, int version)
{
    const Data_mgr& doc = Data_mgr::get_instance();
    auto g = std::make_unique<Game>();
    g->set_real(true);
    int flags = read_uint(file, 1);
    // Flag bits: 1 for round, 2 for date, 4 for kick-off time. Absent parts are simply not in the
    // file.
    if (flags & 1) {
        g->set_round(Round(read_uint(file, 2)));
    }
    // Files older than 210 keep the zone that a new Game starts with.
    if (version >= 210) {
        g->set_time_zone(read_zone(file));
    }
    if (flags & 2) {
        int year = read_uint(file, 2);
        int month = read_uint(file, 1);
        int day = read_uint(file, 1);
        if (!is_calendar_day(year, month, day)) {
            throw File_err_exception();
        }
        g->set_date(Date(Bcl_date(year, month, day)));
    }
    if (flags & 4) {
        int hour = read_uint(file, 1);
        int minute = read_uint(file, 1);
        // The hour may use the whole byte, but the minutes must be 0 to 59.
        if (minute > 59) {
            throw File_err_exception();
        }
        g->set_time(Bcl_time(hour, minute, 0, 0));
    }
    Team* sides[2] = {nullptr, nullptr};
    for (Team*& side : sides) {
        int group_index = read_uint(file, 2);
        int team_index = read_uint(file, 2);
        // An index past the document's groups or the group's teams means a damaged file. This is
        // checked before either lookup.
        if (group_index >= doc.get_group_count()) {
            throw File_err_exception();
        }
        const Group* group = doc.get_group(group_index);
        if (team_index >= group->get_team_count()) {
            throw File_err_exception();
        }
        side = group->get_team(team_index);
    }
    g->set_teams(sides[0], sides[1]);
    // Both scores are kept whatever the kind turns out to be.
    int home_score = read_uint(file, 1);
    int away_score = read_uint(file, 1);
    RESULT kind = read_result_kind(file, doc.get_conf());
    g->set_result(home_score, away_score, kind);
    g->set_comment(read_text(file, 2));
    return g;
}

void write_game(const Game& g, Bcl_binaryfile& file)
{
    const Data_mgr& doc = Data_mgr::get_instance();
    // The same bits that read_game tests decide which parts follow.
    int flags = (g.get_round().is_set() ? 1 : 0) | (g.get_date().is_set() ? 2 : 0) | (g.has_time() ? 4 : 0);
    write_uint(file, flags, 1);
    if (g.get_round().is_set()) {
        write_uint(file, g.get_round().get_number(), 2);
    }
    // The zone is written for every game, between the round and the date, where read_game reads it
    // from 210.
    write_zone(g.get_time_zone(), file);
    if (g.get_date().is_set()) {
        const Bcl_date& day = g.get_date().get_date();
        write_uint(file, day.get_year(), 2);
        write_uint(file, day.get_month(), 1);
        write_uint(file, day.get_day(), 1);
    }
    if (g.has_time()) {
        write_uint(file, g.get_time().get_hour(), 1);
        write_uint(file, g.get_time().get_minute(), 1);
    }
    // Each side is written as its group's index in the document and its own index within that
    // group, so read_game can find it again.
    for (const Team* side : {g.get_home(), g.get_away()}) {
        const Group* group = side->get_group();
        write_uint(file, doc.get_group_index(group), 2);
        write_uint(file, group->get_team_index(side), 2);
    }
    write_uint(file, g.get_raw_home_score(), 1);
    write_uint(file, g.get_raw_away_score(), 1);
    write_uint(file, g.get_result(), 1);
    put_text(file, g.get_comment(), 2);
}

// Checks settings, groups, teams and games in the same order as the writers, so the first value
// refused is the first one the file would meet.
void check_savable(const Data_mgr& doc)
{
    check_conf(doc.get_conf());
    check_count(doc.get_group_count(), "グループ");
    for (int i = 0; i < doc.get_group_count(); ++i) {
        const Group* group = doc.get_group(i);
        check_text(group->get_name(), "グループ名");
        check_count(group->get_team_count(), "グループ" + quoted(group->get_name()) + "のチーム");
        for (int k = 0; k < group->get_team_count(); ++k) {
            check_team(*group->get_team(k));
        }
    }
    check_count(doc.get_game_count(), "試合");
    for (int i = 0; i < doc.get_game_count(); ++i) {
        check_game(*doc.get_game(i), i);
    }
}
