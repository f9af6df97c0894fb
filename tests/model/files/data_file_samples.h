/*
 * Hand-built data files for the format versions 210, 205, 150 and 100, each paired with the
 * describe_document() lines it must load into. Each builder writes fields in file order through
 * Data_bytes and labels every field so a failing test can print the layout. Each builder takes the
 * magic as a parameter, so the same body can be written under another magic. The older layouts
 * store groups round by round in slots and take dates and kick-off times out of comments, so their
 * documents list games by round, date and time rather than in file order.
 */
#pragma once
// Data files of every layout, written out field by field, and the documents
// they must read into (as describe_document() gives them).
#include <string>
#include <vector>

#include "tests/model/files/data_bytes.h"

namespace data_file_test {

// Version 210: two groups, notes, signed adjustments with reasons, zones of
// their own for the settings and every game, a game across the groups.
inline Data_bytes sample_210(const char* magic = "VTR")
{
    Data_bytes b;
    b.header(magic, 210);
    // settings
    b.u8(0x06, "flags: extra time, replay, no lottery");
    // Version 210 stores no lottery points, so those show as 0 in pts=3,2,0,1,0,1,0.
    b.u8(3, "win_pt").u8(2, "extra_win_pt").u8(1, "draw_pt").u8(0, "lost_pt").u8(1, "extra_lost_pt");
    // The minutes take the sign of the hours: -4 with 30 reads as UTC-4:30.
    b.i8(-4, "zone hours (UTC-4:30)").u8(30, "zone minutes");
    // A two-byte count, then one byte for each rule in order.
    b.u16(3, "rule count").u8(0, "rule 0").u8(13, "rule 13").u8(6, "rule 6");
    b.str16("ホーム", "home_name").str16("ビジター", "away_name");
    // groups
    b.u16(2, "group count");
    b.str16("East", "group name").u16(3, "team count");
    // The note keeps its CRLF unchanged through the load.
    b.str16("Alpha", "team name").u32(0x000000FF, "color").str16("一行目\r\n二行目", "note");
    b.u16(2, "adjustment count");
    // Stage, a sign byte (1 deducted, 0 added), magnitude and reason: this one becomes
    // adj(0,-3,罰金) and the next adj(2,1,).
    b.u16(0, "stage: season").u8(1, "sign: deducted").u16(3, "magnitude").str16("罰金", "reason");
    b.u16(2, "stage: leg 2").u8(0, "sign: added").u16(1, "magnitude").str16("", "reason");
    b.str16("Beta", "team name").u32(0x00FF0000, "color").str16("", "note").u16(0, "adjustment count");
    b.str16("Gamma", "team name").u32(0x0000FF00, "color").str16("", "note").u16(0, "adjustment count");
    b.str16("West", "group name").u16(1, "team count");
    b.str16("Delta", "team name").u32(0x00123456, "color").str16("", "note").u16(0, "adjustment count");
    // games
    b.u16(3, "game count");
    // Game flags 0x01 round, 0x02 date, 0x04 time; only the flagged fields are written, but the
    // zone is always there, so the second game has no round field and the third no date or time.
    b.u8(0x07, "flags: round, date, time").u16(1, "round");
    b.i8(9, "zone hours").u8(0, "zone minutes");
    b.u16(2024, "year").u8(3, "month").u8(29, "day").u8(18, "hour").u8(0, "minute");
    // Teams are addressed as (group, index within the group): group 0 index 1 is Beta.
    b.u16(0, "home group").u16(0, "home team").u16(0, "away group").u16(1, "away team");
    b.u8(2, "home_score").u8(1, "away_score").u8(1, "result: normal").str16("開幕", "comment");

    b.u8(0x06, "flags: date, time").i8(-3, "zone hours (UTC-3:30)").u8(30, "zone minutes");
    // 2024 is a leap year, so 2/29 is valid; hour 30 is kept as stored and comes out as 30:15.
    b.u16(2024, "year").u8(2, "month").u8(29, "day").u8(30, "hour (past midnight)").u8(15, "minute");
    // Group 1 index 0 is Delta in West, so this game is played across the groups.
    b.u16(0, "home group").u16(1, "home team").u16(1, "away group").u16(0, "away team");
    b.u8(3, "home_score").u8(3, "away_score").u8(3, "result: draw").str16("", "comment");

    // A zero hour cannot carry a minus sign, so this zone reads as UTC+0:30.
    b.u8(0x00, "flags: nothing set").i8(0, "zone hours (minus zero)").u8(30, "zone minutes");
    b.u16(0, "home group").u16(2, "home team").u16(0, "away group").u16(0, "away team");
    // A cancelled game keeps its scores 5-4 alongside result 6 (k6).
    b.u8(5, "home_score (kept)").u8(4, "away_score (kept)").u8(6, "result: cancelled").str16("雨天中止", "comment");
    return b;
}

inline std::vector<std::string> sample_210_document()
{
    return {
        "conf lottery=0 extra=1 replay=1 pts=3,2,0,1,0,1,0 UTC-4:30",
        "rules 0 13 6",
        "words ホーム/ビジター",
        "group East",
        " team Alpha 000000FF note[一行目\r\n二行目] adj(0,-3,罰金) adj(2,1,)",
        " team Beta 00FF0000 note[]",
        " team Gamma 0000FF00 note[]",
        "group West",
        " team Delta 00123456 note[]",
        "game r1 2024/3/29 18:00 UTC+9:00 Alpha-Beta k1 2-1 [開幕]",
        "game r- 2024/2/29 30:15 UTC-3:30 Beta-Delta k3 3-3 []",
        "game r- - - UTC+0:30 Gamma-Alpha k6 5-4 [雨天中止]",
    };
}

// Version 205: no zones and no notes, deductions instead of signed
// adjustments, decisions by lottery.
inline Data_bytes sample_205(const char* magic = "VTR")
{
    Data_bytes b;
    b.header(magic, 205);
    // Only lottery is set. Points are win, lottery win, lost and lottery lost, landing in
    // pts=3,0,2,0,0,0,1. No zone is stored, so the document shows UTC+9:00.
    b.u8(0x01, "flags: lottery");
    b.u8(3, "win_pt").u8(2, "lottery_win_pt").u8(0, "lost_pt").u8(1, "lottery_lost_pt");
    b.u16(2, "rule count").u8(12, "rule 12").u8(2, "rule 2");
    b.str16("H", "home_name").str16("A", "away_name");
    b.u16(1, "group count");
    b.str16("リーグ", "group name").u16(2, "team count");
    // Version 205 has no note, so the adjustment count follows the colour directly.
    b.str16("Kite", "team name").u32(0x00010203, "color");
    // A stage and an unsigned deduction, read as a negative value: adj(2,-3,).
    b.u16(1, "adjustment count").u16(2, "stage: leg 2").u16(3, "deduction");
    b.str16("Lark", "team name").u32(0, "color").u16(0, "adjustment count");
    b.u16(2, "game count");
    // Flags 0x03 write round then date with no time, hence "-" for the time.
    b.u8(0x03, "flags: round, date").u16(7, "round").u16(2009, "year").u8(5, "month").u8(1, "day");
    b.u16(0, "home group").u16(1, "home team").u16(0, "away group").u16(0, "away team");
    // Home is index 1 (Lark) and away index 0 (Kite), so the game reads Lark-Kite; result 5 is a
    // lottery won by the away side.
    b.u8(1, "home_score").u8(1, "away_score").u8(5, "result: lottery, away wins").str16("", "comment");
    // The round flag is set with a value of 0, which stays r0 rather than r-.
    b.u8(0x01, "flags: round").u16(0, "round 0");
    b.u16(0, "home group").u16(0, "home team").u16(0, "away group").u16(1, "away team");
    b.u8(0, "home_score").u8(0, "away_score").u8(4, "result: lottery, home wins").str16("x", "comment");
    return b;
}

inline std::vector<std::string> sample_205_document()
{
    return {
        "conf lottery=1 extra=0 replay=0 pts=3,0,2,0,0,0,1 UTC+9:00",
        "rules 12 2",
        "words H/A",
        "group リーグ",
        " team Kite 00010203 note[] adj(2,-3,)",
        " team Lark 00000000 note[]",
        "game r7 2009/5/1 - UTC+9:00 Lark-Kite k5 1-1 []",
        "game r0 - - UTC+9:00 Kite-Lark k4 0-0 [x]",
    };
}

// Version 150: groups round by round; kick-off times, own dates and empty
// slots in the comments; leg and season deductions.
inline Data_bytes sample_150(const char* magic = "VTR")
{
    Data_bytes b;
    b.header(magic, 150);
    // Two cycles, so each group below repeats its round list twice (2 x 3 and 2 x 1 rounds).
    b.u8(2, "group count").u8(2, "cycles");
    b.u8(0x02, "flags: extra time");
    b.u8(3, "win_pt").u8(2, "extra_win_pt").u8(1, "draw_pt").u8(0, "lost_pt").u8(1, "extra_lost_pt");
    // Ten rule slots, each holding a rule index plus one, with 0 leaving the slot empty: 2, 0, 1
    // give rules 1 0.
    b.u8(2, "slot 1: rule 1").u8(0, "slot 2: empty").u8(1, "slot 3: rule 0");
    for (int i = 4; i <= 10; ++i) {
        b.u8(0, "slot: empty");
    }
    // group 1: three teams, 2 x 3 rounds of one slot (one team rests)
    b.str8("Ａ組", "group name").u8(3, "team count");
    b.str8("Ant", "team name").u32(0x000000FF, "color");
    b.str8("Bee", "team name").u32(0x0000FF00, "color");
    b.str8("Cat", "team name").u32(0x00FF0000, "color");
    // Each round stores its date, then its slot; team numbers count from 1 within the group and 0
    // marks an empty slot.
    b.u16(2005, "round 1 year").u8(4, "month").u8(2, "day");
    b.u8(1, "home: Ant").u8(2, "away: Bee").u8(2, "home_score").u8(1, "away_score").u8(1, "result: normal");
    // A comment holding only a kick-off time becomes the game's 19:00 and leaves the comment
    // empty.
    b.str8("19:00", "comment: kick-off");
    b.u16(2005, "round 2 year").u8(4, "month").u8(9, "day");
    b.u8(3, "home: Cat").u8(1, "away: Ant").u8(0, "home_score").u8(0, "away_score").u8(0, "result: none");
    // A leading month/day gives the game its own date in the round's year (2005/4/10), then the
    // time, and the rest stays as comment.
    b.str8("4/10 13:30 雨天順延", "comment: own date, kick-off, text");
    b.u16(2005, "round 3 year").u8(4, "month").u8(16, "day");
    b.u8(2, "home: Bee").u8(3, "away: Cat").u8(0, "home_score").u8(0, "away_score").u8(0, "result: none");
    // This game does not appear among the document's games.
    b.str8("試合無し", "comment: no game");
    b.u16(2005, "round 4 year").u8(4, "month").u8(23, "day");
    // An empty slot makes no game, whatever scores and result follow it.
    b.u8(0, "empty slot").u8(0, "empty slot").u8(9, "home_score").u8(9, "away_score").u8(6, "result");
    b.str8("abc", "comment");
    b.u16(2005, "round 5 year").u8(4, "month").u8(30, "day");
    b.u8(1, "home: Ant").u8(3, "away: Cat").u8(2, "home_score").u8(1, "away_score").u8(2, "result: extra time");
    // Not taken as a date or time: the document keeps this text without its leading space, and the
    // game has no time.
    b.str8(" 13/5  25:00", "comment: stays");
    b.u16(2005, "round 6 year").u8(5, "month").u8(7, "day");
    b.u8(2, "home: Bee").u8(1, "away: Ant").u8(4, "home_score").u8(3, "away_score").u8(6, "result: cancelled");
    b.str8("", "comment");
    // Deductions per team run leg 1, leg 2, season; each non-zero one becomes a negative
    // adjustment with stage 1, 2 or 0 and zeros make none, so Ant's 0, 2, 1 gives adj(0,-1,)
    // adj(2,-2,).
    b.u16(0, "Ant leg 1 deduction").u16(2, "Ant leg 2 deduction").u16(1, "Ant season deduction");
    b.u16(0, "Bee leg 1 deduction").u16(0, "Bee leg 2 deduction").u16(0, "Bee season deduction");
    b.u16(5, "Cat leg 1 deduction").u16(0, "Cat leg 2 deduction").u16(0, "Cat season deduction");
    // group 2: two teams, 2 x 1 rounds of one slot
    b.str8("B", "group name").u8(2, "team count");
    b.str8("Dog", "team name").u32(0, "color");
    b.str8("Elk", "team name").u32(0, "color");
    // Same date as group A's round 1, so Dog-Elk at 18:00 sorts ahead of Ant-Bee at 19:00.
    b.u16(2005, "round 1 year").u8(4, "month").u8(2, "day");
    b.u8(1, "home: Dog").u8(2, "away: Elk").u8(1, "home_score").u8(1, "away_score").u8(3, "result: draw");
    b.str8("18:00", "comment");
    b.u16(2005, "round 2 year").u8(4, "month").u8(9, "day");
    b.u8(2, "home: Elk").u8(1, "away: Dog").u8(0, "home_score").u8(0, "away_score").u8(0, "result: none");
    b.str8("", "comment");
    for (int i = 0; i < 2; ++i) {
        b.u16(0, "leg 1 deduction").u16(0, "leg 2 deduction").u16(0, "season deduction");
    }
    return b;
}

// Round order: rounds 1 and 2 of both groups interleave (round, date, time).
inline std::vector<std::string> sample_150_document()
{
    return {
        "conf lottery=0 extra=1 replay=0 pts=3,2,0,1,0,1,0 UTC+9:00",
        "rules 1 0",
        "words ホーム/アウェイ",
        "group Ａ組",
        " team Ant 000000FF note[] adj(0,-1,) adj(2,-2,)",
        " team Bee 0000FF00 note[]",
        " team Cat 00FF0000 note[] adj(1,-5,)",
        "group B",
        " team Dog 00000000 note[]",
        " team Elk 00000000 note[]",
        "game r1 2005/4/2 18:00 UTC+9:00 Dog-Elk k3 1-1 []",
        "game r1 2005/4/2 19:00 UTC+9:00 Ant-Bee k1 2-1 []",
        "game r2 2005/4/9 - UTC+9:00 Elk-Dog k0 0-0 []",
        "game r2 2005/4/10 13:30 UTC+9:00 Cat-Ant k0 0-0 [雨天順延]",
        "game r5 2005/4/30 - UTC+9:00 Ant-Cat k2 2-1 [13/5  25:00]",
        "game r6 2005/5/7 - UTC+9:00 Bee-Ant k6 4-3 []",
    };
}

// Version 100: one group of four teams, one cycle (3 rounds of 2 slots),
// the season starting in August 2003; three rule slots, no colours, no
// deductions.
inline Data_bytes sample_100(const char* magic = "VTR")
{
    Data_bytes b;
    b.header(magic, 100);
    // One group with no name in the file, shown as 総合. Rounds store only month and day, so the
    // start year and month decide each round's year.
    b.u8(4, "team count").u8(1, "cycles").u16(2003, "start year").u8(8, "start month");
    b.u8(0x01, "flags: lottery");
    // Points land as pts=2,0,1,0,0,0,0.
    b.u8(2, "win_pt").u8(1, "lottery_win_pt").u8(0, "lost_pt").u8(0, "lottery_lost_pt");
    // Three slots: 1 and 5 give rules 0 and 4, and 0 is empty.
    b.u8(1, "slot 1: rule 0").u8(5, "slot 2: rule 4").u8(0, "slot 3: empty");
    // Names only, so every team's colour shows 00000000.
    b.str8("Owl", "team name").str8("Pig", "team name").str8("Ram", "team name").str8("Yak", "team name");
    // A month at or after the start month falls in 2003 and an earlier one in 2004: August 30 is
    // 2003, round 2's February is 2004 (a leap year, so day 29 holds) and round 3's September is
    // 2003 again.
    b.u8(8, "round 1 month").u8(30, "day");
    b.u8(1, "home: Owl").u8(2, "away: Pig").u8(1, "home_score").u8(1, "away_score").u8(4, "result: lottery home");
    b.str8("", "comment");
    b.u8(3, "home: Ram").u8(4, "away: Yak").u8(0, "home_score").u8(2, "away_score").u8(1, "result: normal");
    // 3/1 takes the round's year, 2003, so this game sorts first at 2003/3/1.
    b.str8("3/1", "comment: own date (the round's year)");
    b.u8(2, "round 2 month (2004)").u8(29, "day (leap year)");
    b.u8(1, "home: Owl").u8(3, "away: Ram").u8(0, "home_score").u8(0, "away_score").u8(0, "result: none");
    b.str8("7:5x", "comment: 7:05, text x");
    b.u8(2, "home: Pig").u8(4, "away: Yak").u8(0, "home_score").u8(0, "away_score").u8(0, "result: none");
    // Gives 4 March of the round's year, 2004, with abc left as comment.
    b.str8("03/4abc", "comment: 4 March, text abc");
    b.u8(9, "round 3 month (2003)").u8(6, "day");
    b.u8(4, "home: Yak").u8(1, "away: Owl").u8(0, "home_score").u8(0, "away_score").u8(0, "result: none");
    // Neither part forms a valid date (day 40, a missing day); both are dropped, leaving x and the
    // round's own date.
    b.str8("5/40 5/ x", "comment: bad dates vanish");
    b.u8(0, "empty slot").u8(0, "empty slot").u8(0, "home_score").u8(0, "away_score").u8(0, "result");
    b.str8("", "comment");
    return b;
}

// The comment's own date of round 1 (3/1 of 2003) sorts before the others.
inline std::vector<std::string> sample_100_document()
{
    return {
        "conf lottery=1 extra=0 replay=0 pts=2,0,1,0,0,0,0 UTC+9:00",
        "rules 0 4",
        "words ホーム/アウェイ",
        "group 総合",
        " team Owl 00000000 note[]",
        " team Pig 00000000 note[]",
        " team Ram 00000000 note[]",
        " team Yak 00000000 note[]",
        "game r1 2003/3/1 - UTC+9:00 Ram-Yak k1 0-2 []",
        "game r1 2003/8/30 - UTC+9:00 Owl-Pig k4 1-1 []",
        "game r2 2004/2/29 7:05 UTC+9:00 Owl-Ram k0 0-0 [x]",
        "game r2 2004/3/4 - UTC+9:00 Pig-Yak k0 0-0 [abc]",
        "game r3 2003/9/6 - UTC+9:00 Yak-Owl k0 0-0 [x]",
    };
}

}  // namespace data_file_test
