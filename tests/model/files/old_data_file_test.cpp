/*
 * Builds old-format schedule files byte by byte with Data_bytes, loads them through the fixture
 * and compares the loaded document, as the lines describe_document gives, with the expected text;
 * any refused input must throw File_err_exception. The helpers slot, small_single and grid_150
 * write the layouts of the older versions (one group, a start year and month, no team colors) and
 * of version 150 (groups, a date on every round, a color per team). Several tests then overwrite
 * single bytes of the helpers' output at fixed offsets, so those offsets hold only while the
 * helpers keep their field order. The comment test calls convert_old_comment directly on a Game,
 * with no file.
 */
#include "model/files/old_data_file.h"

#include <string>
#include <vector>

#include "tests/model/files/data_file_fixture.h"
#include "tests/model/files/data_file_samples.h"

namespace data_file_test {
namespace {

// An old game slot.
void slot(Data_bytes& b, int home, int away, int kind = 0, const std::string& comment = "", int home_score = 0,
    int away_score = 0)
{
    // Team numbers are 1-based within the group and 0,0 marks an empty slot; both scores come
    // before the result kind and the comment.
    b.u8(home, "home").u8(away, "away").u8(home_score, "home_score").u8(away_score, "away_score");
    b.u8(kind, "result").str8(comment, "comment");
}

// Version 105 or 115: two teams, one cycle (one round of one slot); the first
// rule slot holds the given value. From 110 on a season deduction follows.
Data_bytes small_single(int version, int rule_slot, int kind = 1, const std::string& comment = "")
{
    Data_bytes b;
    b.header("VTR", version);
    // After the header this puts the team count at byte 7, cycles at 8, the start year at 9 and 10
    // and the start month at 11; the round-date test overwrites these offsets.
    b.u8(2, "team count").u8(1, "cycles").u16(2008, "start year").u8(4, "start month");
    b.u8(0x00, "flags").u8(3, "win_pt").u8(1, "draw_pt").u8(0, "lost_pt");
    // A slot holds its rule number plus one, so 0 is empty: a slot value of 6 loads as "rules 5".
    b.u8(rule_slot, "slot 1").u8(0, "slot 2").u8(0, "slot 3");
    b.str8("Hen", "team name").str8("Cow", "team name");
    b.u8(4, "round 1 month").u8(5, "day");
    slot(b, 1, 2, kind, comment, 2, 1);
    // With one cycle there are no leg deductions, only the season's, and Hen's 4 loads as
    // adj(0,-4,).
    if (version >= 110) {
        b.u16(4, "Hen season deduction").u16(0, "Cow season deduction");
    }
    return b;
}

// Version 115: five teams meeting twice: 10 rounds of 2 slots, one team
// resting each round; games in rounds 1 and 10 only.
Data_bytes sample_115()
{
    Data_bytes b;
    b.header("VTR", 115);
    b.u8(5, "team count").u8(2, "cycles").u16(2010, "start year").u8(3, "start month");
    b.u8(0x00, "flags").u8(2, "win_pt").u8(1, "draw_pt").u8(0, "lost_pt");
    b.u8(6, "slot 1: rule 5").u8(0, "slot 2").u8(0, "slot 3");
    for (const char* name : {"V", "W", "X", "Y", "Z"}) {
        b.str8(name, "team name");
    }
    for (int round = 1; round <= 10; ++round) {
        // Rounds 1 to 9 fall on March 1 to 9 of the start year; round 10's month 1 comes before
        // the start month 3, so it loads in the next year, as the expected 2011/1/31 shows.
        b.u8(round < 10 ? 3 : 1, "month").u8(round < 10 ? round : 31, "day");
        if (round == 1) {
            // Kinds 3 and 1 load as k3 and k1, and the scores 1-1 and 0-1 are kept.
            slot(b, 1, 2, 3, "", 1, 1);
            slot(b, 3, 4, 1, "", 0, 1);
        } else if (round == 10) {
            // Round 10 has one game, Z at home to V, with kind 0 and no scores.
            slot(b, 5, 1);
            slot(b, 0, 0);
        } else {
            slot(b, 0, 0);
            slot(b, 0, 0);
        }
    }
    // With two cycles each team has two leg deductions and one season deduction; W's leg-1
    // deduction of 1 loads as adj(1,-1,).
    for (int team = 1; team <= 5; ++team) {
        b.u16(team == 2 ? 1 : 0, "leg 1 deduction").u16(0, "leg 2 deduction").u16(0, "season deduction");
    }
    return b;
}

// Version 150 with one group of n teams and one cycle, every slot empty; the
// date of the first round given.
Data_bytes grid_150(int n, int year, int month, int day, int kind_flags = 0x00)
{
    Data_bytes b;
    b.header("VTR", 150);
    // Version 150 drops the start year and month: each round carries its own u16 year, month and
    // day.
    b.u8(1, "group count").u8(1, "cycles");
    b.u8(kind_flags, "flags").u8(3, "win_pt");
    // Flag bit 0 turns on lottery: the lottery win points then take the place of the draw points,
    // and a lottery-loss byte follows the loss points.
    b.u8(1, (kind_flags & 1) ? "lottery_win_pt" : "draw_pt");
    b.u8(0, "lost_pt");
    if (kind_flags & 1) {
        b.u8(0, "lottery_lost_pt");
    }
    // This layout has ten rule slots, all left empty here.
    for (int i = 0; i < 10; ++i) {
        b.u8(0, "rule slot");
    }
    b.str8("G", "group name").u8(n, "team count");
    for (int i = 0; i < n; ++i) {
        b.str8(std::string(1, static_cast<char>('a' + i)), "team name").u32(0, "color");
    }
    // An even count gives n-1 rounds of n/2 slots, and an odd count n rounds with one team
    // resting: 4 teams give 3 rounds of 2 slots, 5 teams 5 rounds of 2, and 1 team 1 round of
    // none.
    int rounds = n == 0 ? 0 : n % 2 == 0 ? n - 1 : n;
    for (int r = 0; r < rounds; ++r) {
        // Only the first round takes the given date, so a refused date is always refused in round
        // 1.
        b.u16(r == 0 ? year : 2005, "year").u8(r == 0 ? month : 5, "month").u8(r == 0 ? day : 1, "day");
        for (int k = 0; k < n / 2; ++k) {
            slot(b, 0, 0);
        }
    }
    // One season deduction per team closes the file.
    for (int i = 0; i < n; ++i) {
        b.u16(0, "season deduction");
    }
    return b;
}

class Old_data_file : public Data_file_test {};

TEST_F(Old_data_file, AVersion150FileLoadsItsGroupsRoundsCommentsAndDeductions)
{
    Data_bytes b = sample_150();
    load_bytes(b.bytes());
    EXPECT_EQ(sample_150_document(), describe_document()) << b.layout();
    expect_as_relinked();
}

TEST_F(Old_data_file, AVersion100FileLoadsOneGroupWhoseSeasonCrossesTheNewYear)
{
    Data_bytes b = sample_100();
    load_bytes(b.bytes());
    EXPECT_EQ(sample_100_document(), describe_document()) << b.layout();
}

TEST_F(Old_data_file, AVersion115FileWithAnOddTeamCountLoadsItsRoundsAndDeductions)
{
    Data_bytes b = sample_115();
    load_bytes(b.bytes());
    // The points list win, extra-time win, lottery win, draw, loss, extra-time loss and lottery
    // loss, so 2 for a win and 1 for a draw read as 2,0,0,1,0,0,0.
    EXPECT_EQ((std::vector<std::string>{
                  "conf lottery=0 extra=0 replay=0 pts=2,0,0,1,0,0,0 UTC+9:00",
                  "rules 5",
                  "words ホーム/アウェイ",
                  "group 総合",
                  " team V 00000000 note[]",
                  " team W 00000000 note[] adj(1,-1,)",
                  " team X 00000000 note[]",
                  " team Y 00000000 note[]",
                  " team Z 00000000 note[]",
                  "game r1 2010/3/1 - UTC+9:00 V-W k3 1-1 []",
                  "game r1 2010/3/1 - UTC+9:00 X-Y k1 0-1 []",
                  "game r10 2011/1/31 - UTC+9:00 Z-V k0 0-0 []",
              }),
        describe_document())
        << b.layout();
}

TEST_F(Old_data_file, EachVersionRefusesRuleSlotsPastItsLimit)
{
    struct Case {
        int version;
        int slot;
        bool accepted;
    };
    // The cases accept the slot value 5 in versions 100 and 105 and 6 in 110 and 115, and refuse 6
    // in 105 and 7 in 115.
    for (const Case& c : {Case{100, 5, true}, Case{105, 5, true}, Case{105, 6, false}, Case{110, 6, true},
             Case{115, 6, true}, Case{115, 7, false}}) {
        std::string label = std::to_string(c.version) + " slot " + std::to_string(c.slot);
        if (!c.accepted) {
            expect_refused<File_err_exception>(small_single(c.version, c.slot).bytes(), label);
            continue;
        }
        // small_single writes the season deduction only for version 110 and up, so only those
        // versions expect Hen's adj(0,-4,).
        load_bytes(small_single(c.version, c.slot).bytes());
        // Deductions exist from 110 on; with one cycle only the season's.
        EXPECT_EQ((std::vector<std::string>{
                      "conf lottery=0 extra=0 replay=0 pts=3,0,0,1,0,0,0 UTC+9:00",
                      "rules " + std::to_string(c.slot - 1),
                      "words ホーム/アウェイ",
                      "group 総合",
                      c.version >= 110 ? " team Hen 00000000 note[] adj(0,-4,)" : " team Hen 00000000 note[]",
                      " team Cow 00000000 note[]",
                      "game r1 2008/4/5 - UTC+9:00 Hen-Cow k1 2-1 []",
                  }),
            describe_document())
            << label;
    }

    // A version-150 file that has settings but no groups; slots 1 and 3 both hold rule 12.
    Data_bytes b;
    b.header("VTR", 150);
    b.u8(0, "group count").u8(1, "cycles").u8(0, "flags").u8(3, "win_pt").u8(1, "draw_pt").u8(0, "lost_pt");
    b.u8(13, "slot 1: rule 12").u8(0, "slot 2").u8(13, "slot 3: rule 12");
    for (int i = 4; i <= 10; ++i) {
        b.u8(0, "slot");
    }
    load_bytes(b.bytes());
    // The duplicate rule is counted twice, and the empty slot 2 is not counted.
    EXPECT_EQ(2, doc().get_conf().get_sort_count());
    std::string bytes = b.bytes();
    // Byte 15 is slot 3: the group count sits at 7 after the header, then cycles, flags and the
    // three point bytes, with slot 1 at 13 and slot 2 at 14.
    bytes[15] = 14;
    expect_refused<File_err_exception>(bytes, "slot 14 in version 150");
}

TEST_F(Old_data_file, OldSettingsHaveNoReplayZoneOrWords)
{
    Data_bytes b;
    b.header("VTR", 199);
    // Bits 0 and 1 turn on lottery and extra time. These add the extra-win, lottery-win,
    // extra-loss and lottery-loss bytes and leave out the draw byte, so the draw points load as 0.
    b.u8(0, "group count").u8(1, "cycles").u8(0x07, "flags: lottery, extra time, bit 2 ignored");
    b.u8(3, "win_pt").u8(2, "extra_win_pt").u8(2, "lottery_win_pt").u8(0, "lost_pt").u8(1, "extra_lost_pt");
    b.u8(1, "lottery_lost_pt");
    for (int i = 0; i < 10; ++i) {
        b.u8(0, "slot");
    }
    load_bytes(b.bytes());
    // Old files carry no replay setting, time zone or home and away words, so these load with
    // replay off, UTC+9:00 and the fixed words.
    EXPECT_EQ((std::vector<std::string>{
                  "conf lottery=1 extra=1 replay=0 pts=3,2,2,0,0,1,1 UTC+9:00", "rules", "words ホーム/アウェイ"}),
        describe_document());
}

TEST_F(Old_data_file, RoundDatesAndStartMonths)
{
    // 2024 is a leap year, so February 29 loads, while 2005/2/30 is refused.
    load_bytes(grid_150(2, 2024, 2, 29).bytes());
    EXPECT_EQ(1, doc().get_group_count());
    expect_refused<File_err_exception>(grid_150(2, 2005, 2, 30).bytes(), "2005/2/30");
    expect_refused<File_err_exception>(grid_150(2, 0, 1, 1).bytes(), "year 0");
    expect_refused<File_err_exception>(grid_150(2, 2005, 13, 1).bytes(), "month 13");
    expect_refused<File_err_exception>(grid_150(2, 2005, 0, 1).bytes(), "month 0");
    expect_refused<File_err_exception>(grid_150(2, 2005, 1, 32).bytes(), "day 32");
    expect_refused<File_err_exception>(grid_150(2, 2005, 1, 0).bytes(), "day 0");

    for (int start_month : {0, 13}) {
        std::string bytes = small_single(115, 1).bytes();
        // In the layout small_single writes, byte 11 is the start month.
        bytes[11] = static_cast<char>(start_month);
        expect_refused<File_err_exception>(bytes, "start month " + std::to_string(start_month));
    }
    // The start year 0 puts the rounds from the start month on in the year 0.
    std::string bytes = small_single(115, 1).bytes();
    // Bytes 9 and 10 hold the start year; setting only byte 10 to 1 gives the year 1, so byte 10
    // is the low byte.
    bytes[9] = bytes[10] = 0;
    expect_refused<File_err_exception>(bytes, "start year 0");
    bytes[10] = 1;
    load_bytes(bytes);
    EXPECT_EQ(1, doc().get_game(0)->get_date().get_date().get_year());
}

TEST_F(Old_data_file, GroupsOfOneAndNoTeamHaveDatesButNoSlots)
{
    // One team makes one round with no slots, so no game; no team makes no round at all, and each
    // group still loads.
    load_bytes(grid_150(1, 2005, 4, 1).bytes());
    EXPECT_EQ(1, doc().get_group(0)->get_team_count());
    EXPECT_EQ(0, doc().get_game_count());
    load_bytes(grid_150(0, 2005, 4, 1).bytes());
    EXPECT_EQ(0, doc().get_group(0)->get_team_count());
    // A group of one team still holds its round's date.
    std::string bytes = grid_150(1, 2005, 2, 30).bytes();
    expect_refused<File_err_exception>(bytes, "a refused date in a group of one team");
}

TEST_F(Old_data_file, ASlotNamesTwoTeamsOfTheGroupOrIsEmpty)
{
    struct Case {
        int home;
        int away;
        bool accepted;
        int games;
    };
    // Home and away must each be 0 or a team number of the group, and must be both 0 or neither:
    // 0,1 and 2,0 are refused, 3 is past the two teams, and 2,2 loads as a team's game against
    // itself.
    for (const Case& c : {Case{0, 0, true, 0}, Case{1, 2, true, 1}, Case{2, 2, true, 1}, Case{0, 1, false, 0},
             Case{2, 0, false, 0}, Case{3, 1, false, 0}, Case{1, 3, false, 0}}) {
        Data_bytes b = small_single(115, 1);
        std::string bytes = b.bytes();
        // The slot follows the round's month and day, after the two names.
        std::size_t at = bytes.find("Cow") + 5;
        bytes[at] = static_cast<char>(c.home);
        bytes[at + 1] = static_cast<char>(c.away);
        std::string label = std::to_string(c.home) + "," + std::to_string(c.away);
        if (!c.accepted) {
            expect_refused<File_err_exception>(bytes, label);
            continue;
        }
        load_bytes(bytes);
        EXPECT_EQ(c.games, doc().get_game_count()) << label;
    }
    // An empty slot's bytes are read all the same: its result kind too.
    std::string bytes = small_single(115, 1, 7).bytes();
    std::size_t at = bytes.find("Cow") + 5;
    bytes[at] = bytes[at + 1] = 0;
    // Kind 7 is refused even though the slot names no teams.
    expect_refused<File_err_exception>(bytes, "kind 7 in an empty slot");
    // Kind 4 is refused while the flags leave lottery off.
    expect_refused<File_err_exception>(small_single(115, 1, 4).bytes(), "lottery without lottery");
    // Kind 3 loads as a draw even though the scores are 2-1.
    load_bytes(small_single(115, 1, 3).bytes());
    EXPECT_EQ(RESULT_DRAW, doc().get_game(0)->get_result());
}

TEST_F(Old_data_file, CommentsGiveDatesTimesAndEmptySlots)
{
    struct Case {
        const char* comment;
        const char* date;  // of a game in the round of 2005/4/2
        const char* time;
        const char* rest;
        bool real;
    };
    // A leading M/D sets the date in the round's year and a following H:MM sets the time; the
    // rest, trimmed at its ends, stays as the comment. The comment 試合無し on its own, even with a
    // trailing space, marks the game not real and stays as the comment; with more text after it,
    // the game stays real.
    const Case cases[] = {
        {"19:00", "2005/4/2", "19:00", "", true},
        {"3/15 19:00 雨天順延", "2005/3/15", "19:00", "雨天順延", true},
        {"試合無し", "2005/4/2", "-", "試合無し", false},
        {"試合無し ", "2005/4/2", "-", "試合無し", false},
        {"試合無しx", "2005/4/2", "-", "試合無しx", true},
        {"13/5", "2005/4/2", "-", "13/5", true},
        {"5/40", "2005/4/2", "-", "", true},
        {"5/", "2005/4/2", "-", "", true},
        {"25:00", "2005/4/2", "-", "25:00", true},
        {"7:5x", "2005/4/2", "7:05", "x", true},
        {"7:", "2005/4/2", "-", "7:", true},
        {"03/4abc", "2005/3/4", "-", "abc", true},
        {"2/31", "2005/3/3", "-", "", true},
        {"12/01 0:00", "2005/12/1", "0:00", "", true},
        {" a", "2005/4/2", "-", "a", true},
        {"a  b ", "2005/4/2", "-", "a  b", true},
        {"x 4/5", "2005/4/5", "-", "x", true},
        {"123/4 1234:5", "2005/4/2", "-", "123/4 1234:5", true},
        {"全角　空白", "2005/4/2", "-", "全角　空白", true},
    };
    // A month past 12 or a number of three or more digits keeps the whole text. 5/40 and 5/ are
    // taken out of the text but leave the date unchanged. 2/31 rolls over into 2005/3/3, since
    // February 2005 has 28 days. 7:5x reads minute 5, while 7: stays in the text.
    for (const Case& c : cases) {
        Game g;
        g.set_date(Date(Bcl_date(2005, 4, 2)));
        // Each case starts as a real game on 2005/4/2, so any change of date or of is_real comes
        // from the comment alone.
        g.set_real(true);
        g.set_comment(c.comment);
        convert_old_comment(g);
        const Bcl_date& d = g.get_date().get_date();
        EXPECT_EQ(c.date, num(d.get_year()) + "/" + num(d.get_month()) + "/" + num(d.get_day())) << c.comment;
        std::string time = "-";
        if (g.has_time()) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%d:%02d", g.get_time().get_hour(), g.get_time().get_minute());
            time = buf;
        }
        EXPECT_EQ(c.time, time) << c.comment;
        EXPECT_EQ(c.rest, str(g.get_comment())) << c.comment;
        EXPECT_EQ(c.real, g.is_real()) << c.comment;
    }
}

TEST_F(Old_data_file, LegsAreFiledInRoundOrderAsAfterSavingAndReopening)
{
    // Round 1 holds a-b, moved to 4/3 by its comment, then b against itself
    // on the round's date 4/1: the round order puts b-b first. Filed in file
    // order, b's game against itself would open a second leg record for b
    // beside a-b in the group's one leg.
    Data_bytes b;
    b.header("VTR", 150);
    b.u8(1, "group count").u8(1, "cycles").u8(0x00, "flags").u8(3, "win_pt").u8(1, "draw_pt").u8(0, "lost_pt");
    for (int i = 0; i < 10; ++i) {
        b.u8(0, "rule slot");
    }
    b.str8("G", "group name").u8(4, "team count");
    for (const char* name : {"a", "b", "c", "d"}) {
        b.str8(name, "team name").u32(0, "color");
    }
    b.u16(2005, "year").u8(4, "month").u8(1, "day");
    slot(b, 1, 2, 1, "4/3", 2, 1);
    slot(b, 2, 2, 1, "", 1, 0);
    for (int day = 2; day <= 3; ++day) {
        b.u16(2005, "year").u8(4, "month").u8(day, "day");
        slot(b, 0, 0);
        slot(b, 0, 0);
    }
    for (int i = 0; i < 4; ++i) {
        b.u16(0, "season deduction");
    }
    load_bytes(b.bytes());
    std::vector<std::string> document = describe_document();
    ASSERT_EQ((std::vector<std::string>{
                  "game r1 2005/4/1 - UTC+9:00 b-b k1 1-0 []", "game r1 2005/4/3 - UTC+9:00 a-b k1 2-1 []"}),
        std::vector<std::string>(document.end() - 2, document.end()))
        << b.layout();
    // links() captures the filing as loaded, so it can be compared with the filing after saving
    // and loading the saved file.
    std::vector<std::vector<int>> opened = links();
    EXPECT_EQ(1, doc().get_group(0)->get_stage_count());
    EXPECT_EQ(1, team("b")->get_stage_count());

    // Saving and loading the saved file must give back the same links that the old file gave.
    doc().save(path("saved.vtr").c_str());
    load_bytes(read_file(path("saved.vtr")));
    EXPECT_EQ(opened, links());
}

TEST_F(Old_data_file, DeductionsOfThreeCyclesBecomeAdjustmentsOfTheirStages)
{
    Data_bytes b;
    b.header("VTR", 150);
    b.u8(1, "group count").u8(3, "cycles").u8(0, "flags").u8(3, "win_pt").u8(1, "draw_pt").u8(0, "lost_pt");
    for (int i = 0; i < 10; ++i) {
        b.u8(0, "slot");
    }
    b.str8("G", "group name").u8(1, "team count").str8("Solo", "team name").u32(0, "color");
    // One team gives one round with no slots per cycle, so there are three dated rounds and no
    // games.
    for (int r = 0; r < 3; ++r) {
        b.u16(2005, "year").u8(4, "month").u8(1 + r, "day");
    }
    // Leg deductions come in leg order, then the season's: leg 2's 2 loads as adj(2,-2,) and the
    // season's 1 as adj(0,-1,), while the zero deductions of legs 1 and 3 add no adjustment.
    b.u16(0, "leg 1").u16(2, "leg 2").u16(0, "leg 3").u16(1, "season");
    load_bytes(b.bytes());
    EXPECT_EQ(" team Solo 00000000 note[] adj(0,-1,) adj(2,-2,)", describe_document()[4]);
}

}  // namespace
}  // namespace data_file_test
