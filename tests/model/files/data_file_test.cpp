/*
 * Checks how data files are read. The tests build byte images with Data_bytes, either from the
 * shared samples or from the File_rec and Game_rec knobs through build(). They load them with
 * load_bytes or doc().load and compare the described document, settings or games with expected
 * values. Refusals go through expect_refused with the exception type each case needs. Further
 * cases cover header checks, pipes and devices refused without blocking, the program version named
 * for newer files, what a failed read keeps, and the zone bytes of write_zone, read_zone and
 * is_savable_zone. build lays fields out in the order the reader takes them, adding fields by file
 * version and by game flag bits.
 */
#include "model/files/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <string>
#include <vector>

#include "tests/model/files/data_file_fixture.h"
#include "tests/model/files/data_file_samples.h"

namespace data_file_test {
namespace {

// A small file of version 200 or later, one knob a field, for the tables
// of accepted and refused values.
struct Game_rec {
    // Bits 0, 1 and 2 make build write the round, the date and the kick-off. The defaults describe
    // T1 beating T2 1-0 with result kind 1 in the only group.
    int flags = 0x07;
    int round = 1;
    // Written only for version 210 and later.
    int zone_hours = 9;
    int zone_minutes = 0;
    int year = 2024;
    int month = 4;
    int day = 1;
    int hour = 18;
    int minute = 0;
    // Indices into the one group of two teams that build writes.
    int home_group = 0;
    int home_team = 0;
    int away_group = 0;
    int away_team = 1;
    int home_score = 1;
    int away_score = 0;
    int kind = 1;
};

struct File_rec {
    // Versions of 210 and later add the settings zone, each team's note and each game's zone.
    int version = 210;
    // Bit 0 is lottery and bit 1 is extra time, each adding point bytes. Bit 2 is replay.
    int flags = 0x00;
    // Three point bytes match flags with neither lottery nor extra time.
    std::vector<int> points{3, 1, 0};
    int zone_hours = 9;
    int zone_minutes = 0;
    std::vector<int> rules{0};
    // The adjustment records of the first team, after their count.
    int adjustment_count = 0;
    // Raw bytes, already laid out for the chosen version.
    Data_bytes adjustments;
    std::vector<Game_rec> games{Game_rec{}};
};

// Only the first team, T1, gets the adjustment count and records. T2 always has a count of zero.
// Every field carries a label so that layout() can show where a byte went.
Data_bytes build(const File_rec& f)
{
    Data_bytes b;
    b.header("VTR", f.version);
    b.u8(f.flags, "flags");
    for (int pt : f.points) {
        b.u8(pt, "point value");
    }
    // Files before version 210 have no zone here. The version 209 test shows the reader then keeps
    // UTC+9:00.
    if (f.version >= 210) {
        b.i8(f.zone_hours, "zone hours").u8(f.zone_minutes, "zone minutes");
    }
    b.u16(static_cast<int>(f.rules.size()), "rule count");
    for (int rule : f.rules) {
        b.u8(rule, "rule");
    }
    b.str16("H", "home_name").str16("A", "away_name");
    b.u16(1, "group count").str16("G", "group name").u16(2, "team count");
    for (const char* name : {"T1", "T2"}) {
        b.str16(name, "team name").u32(0, "color");
        if (f.version >= 210) {
            b.str16("", "note");
        }
        bool first = std::string(name) == "T1";
        b.u16(first ? f.adjustment_count : 0, "adjustment count");
        if (first) {
            b.raw(f.adjustments.bytes(), "adjustments");
        }
    }
    b.u16(static_cast<int>(f.games.size()), "game count");
    for (const Game_rec& g : f.games) {
        b.u8(g.flags, "game flags");
        // Each optional game field is present only when its flag bit is set.
        if (g.flags & 1) {
            b.u16(g.round, "round");
        }
        if (f.version >= 210) {
            b.i8(g.zone_hours, "zone hours").u8(g.zone_minutes, "zone minutes");
        }
        if (g.flags & 2) {
            b.u16(g.year, "year").u8(g.month, "month").u8(g.day, "day");
        }
        if (g.flags & 4) {
            b.u8(g.hour, "hour").u8(g.minute, "minute");
        }
        b.u16(g.home_group, "home group").u16(g.home_team, "home team");
        b.u16(g.away_group, "away group").u16(g.away_team, "away team");
        b.u8(g.home_score, "home_score").u8(g.away_score, "away_score").u8(g.kind, "result");
        b.str16("", "comment");
    }
    return b;
}

// A default file holding just the given game.
File_rec with_game(Game_rec g, int version = 210)
{
    File_rec f;
    f.version = version;
    f.games = {g};
    return f;
}

std::string zone_label(const Bcl_time& zone)
{
    return str(get_time_zone_label(zone));
}

class Data_file_read : public Data_file_test {};

TEST_F(Data_file_read, Version210GivesEveryField)
{
    Data_bytes b = sample_210();
    load_bytes(b.bytes(), "a.vtr");
    EXPECT_EQ(sample_210_document(), describe_document()) << b.layout();
    EXPECT_EQ(path("a.vtr"), str(doc().get_file_name()));
    EXPECT_FALSE(doc().is_modified());
    EXPECT_FALSE(doc().is_fnm_file());
    // The cross-group game sits in a leg of both groups and counts for both teams.
    EXPECT_EQ(3, doc().get_group(0)->get_game_count());
    EXPECT_EQ(1, doc().get_group(1)->get_game_count());
    // The Beta-Delta draw counts for Delta in its own group.
    EXPECT_EQ(1, stage(team("Delta"), 0).draw);
    expect_as_relinked();
}

TEST_F(Data_file_read, Version205HasNoZonesNotesOrReasons)
{
    load_bytes(sample_205().bytes());
    EXPECT_EQ(sample_205_document(), describe_document()) << sample_205().layout();
    expect_as_relinked();
}

TEST_F(Data_file_read, SiblingProgramFilesReadLikeOwnFiles)
{
    for (int version : {150, 205, 210}) {
        // The same three versions built with the document's own magic and with the sibling
        // program's magic.
        Data_bytes own = version == 150 ? sample_150("VTR") : version == 205 ? sample_205("VTR") : sample_210("VTR");
        Data_bytes sibling = version == 150 ? sample_150("FNM")
            : version == 205                ? sample_205("FNM")
                                            : sample_210("FNM");
        load_bytes(own.bytes());
        std::vector<std::string> expected = describe_document();
        EXPECT_FALSE(doc().is_fnm_file());
        // The sibling file must describe the same document, differing only in is_fnm_file.
        load_bytes(sibling.bytes(), "b.fnm");
        EXPECT_EQ(expected, describe_document()) << version;
        EXPECT_TRUE(doc().is_fnm_file()) << version;
    }
}

TEST_F(Data_file_read, ABadHeaderOrAMissingFileIsRefused)
{
    // A short input or a wrong magic, including the magic in lower case, counts as another kind of
    // data. A right magic followed by too few bytes is a file error.
    expect_refused<Data_kind_err_exception>("", "empty");
    expect_refused<Data_kind_err_exception>("VT", "two bytes");
    expect_refused<Data_kind_err_exception>(std::string("vtr\0\xD2\0\x6E", 7), "lower case magic");
    expect_refused<Data_kind_err_exception>(std::string("VTX\0\xD2\0\x6E", 7), "other magic");
    expect_refused<File_err_exception>("VTR", "no version");
    expect_refused<File_err_exception>(std::string("VTR\0\xD2\0", 6), "no minimum program version");
    expect_refused<File_err_exception>(std::string("VTR\0\xD2\0\x6E", 7), "no settings");
    // Even one trailing byte is refused, so the reader requires the file to end right after the
    // last record.
    expect_refused<File_err_exception>(sample_210().bytes() + '\0', "a byte after the last record");

    try {
        // A missing file fails on opening, with no file name in the message.
        doc().load(path("missing.vtr").c_str());
        ADD_FAILURE() << "a missing file was read";
    } catch (const File_open_err_exception& e) {
        EXPECT_EQ("は開けません。", str(e.get_message()));
    }
}

TEST_F(Data_file_read, PipesAndDevicesAreRefusedBeforeReading)
{
    // A pipe nobody writes would block the opening for ever, a device may
    // never end: neither is a data file.
    ASSERT_EQ(0, mkfifo(path("pipe.vtr").c_str(), 0644));
    // A changed setting shows whether a refused load resets the document.
    doc().get_conf().set_win_pt(9);
    const std::vector<std::string> before = describe_document();
    for (const std::string& file : {path("pipe.vtr"), std::string("/dev/zero"), std::string("/dev/null")}) {
        // Loading runs on its own thread so that a blocking open appears as a timeout rather than
        // a hung test.
        auto reading = std::async(
            std::launch::async, [&file] { return str(message_of([&file] { doc().load(file.c_str()); })); });
        if (reading.wait_for(std::chrono::minutes(1)) == std::future_status::timeout) {
            // Watchdog: a writer that comes and goes lets the blocked reading end.
            int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                close(fd);
            }
            ADD_FAILURE() << file << " blocked the opening";
        }
        // get waits for the reading, which the watchdog above unblocks if it is stuck.
        EXPECT_EQ("は開けません。", reading.get()) << file;
        EXPECT_EQ(before, describe_document()) << file;
        // Nothing is adopted: the file name stays empty and the document unmodified.
        EXPECT_EQ("", str(doc().get_file_name())) << file;
        EXPECT_FALSE(doc().is_modified()) << file;
    }
}

TEST_F(Data_file_read, NewerFormatNamesTheProgramVersionItNeeds)
{
    // The minimum program version is shown divided by 100 with two decimals, so 110 becomes 1.10
    // and 150 becomes 1.50.
    for (auto [min_program, shown] : {std::pair<int, const char*>{110, "1.10"}, {150, "1.50"}}) {
        Data_bytes b;
        b.header("VTR", 211, min_program);
        // A version 210 body after its seven header bytes, so only the version makes the file
        // unreadable.
        b.raw(build(File_rec{}).bytes().substr(7), "a body of version 210");
        try {
            load_bytes(b.bytes());
            ADD_FAILURE() << "version 211 was read";
        } catch (const Ver_err_exception& e) {
            EXPECT_EQ(std::string("はこのプログラムでは読めません。\nプログラムバージョン") + shown
                    + "以降を御使用ください。",
                str(e.get_message()));
        }
        // Nothing is loaded, not even groups.
        EXPECT_EQ(0, doc().get_group_count());
    }
}

TEST_F(Data_file_read, FailureKeepsOnlyTheSettingsReadCompletelyAndTheOrigin)
{
    File_rec f;
    // Result kind 7 makes the game refused after the settings were read in full.
    f.games[0].kind = 7;
    std::string refused_game = build(f).bytes();
    refused_game.replace(0, 3, "FNM");
    // Nine bytes are the header, the flags and the first point byte, so the settings are cut off
    // partway.
    std::string cut_settings = refused_game.substr(0, 9);
    for (const std::string& bytes : {refused_game, cut_settings}) {
        doc().reset();
        make_groups({{"A", "B"}});
        set_games({game("A-B")});
        doc().get_conf().set_win_pt(9);
        write_file(path("f.fnm"), bytes);
        EXPECT_THROW(doc().load(path("f.fnm").c_str()), File_err_exception);
        EXPECT_EQ(0, doc().get_group_count());
        EXPECT_EQ(0, doc().get_game_count());
        // A win-point value read before the settings broke off is dropped, keeping 9. Complete
        // settings bring in the file's 3.
        EXPECT_EQ(bytes == cut_settings ? 9 : 3, doc().get_conf().get_win_pt());
        // The file's origin is kept, but the document stays modified with no file name.
        EXPECT_TRUE(doc().is_fnm_file());
        EXPECT_EQ("", str(doc().get_file_name()));
        EXPECT_TRUE(doc().is_modified());
    }
}

TEST_F(Data_file_read, SettingsFlagsChooseThePointBytes)
{
    File_rec all;
    all.flags = 0x03;
    all.points = {3, 2, 4, 0, 1, 5};
    load_bytes(build(all).bytes());
    const Conf& c = doc().get_conf();
    EXPECT_TRUE(c.is_lottery() && c.is_extra_time() && !c.is_replay());
    // Six bytes fill seven values. The loss points come out 0, while the others take the bytes in
    // order.
    EXPECT_EQ((std::vector<int>{3, 2, 4, 0, 0, 1, 5}),
        (std::vector<int>{c.get_win_pt(), c.get_extra_win_pt(), c.get_lottery_win_pt(), c.get_draw_pt(),
            c.get_lost_pt(), c.get_extra_lost_pt(), c.get_lottery_lost_pt()}));

    File_rec none;
    none.flags = 0xFC;  // replay; the bits above it are ignored
    none.points = {3, 1, 0};
    load_bytes(build(none).bytes());
    EXPECT_TRUE(!doc().get_conf().is_lottery() && !doc().get_conf().is_extra_time() && doc().get_conf().is_replay());
    EXPECT_EQ(1, doc().get_conf().get_draw_pt());

    // Two bytes where three are needed.
    none.points = {3, 1};
    expect_refused<File_err_exception>(build(none).bytes(), "a point byte missing");
}

TEST_F(Data_file_read, ZonesOfSettingsAndGamesBeyondTwelveHoursAreRefused)
{
    struct Case {
        int hours;
        int minutes;
        const char* zone;  // null: refused
    };
    // Both ends, UTC+12:00 and UTC-12:00, are accepted. One minute past them, or a minutes byte of
    // 60, is refused. With negative hours the minutes extend the offset, so -3 and 30 read as
    // UTC-3:30.
    const Case cases[] = {
        {9, 0, "UTC+9:00"},
        {-3, 30, "UTC-3:30"},
        {-4, 30, "UTC-4:30"},
        {12, 0, "UTC+12:00"},
        {-12, 0, "UTC-12:00"},
        {0, 0, "UTC+0:00"},
        {0, 30, "UTC+0:30"},
        {12, 1, nullptr},
        {-12, 1, nullptr},
        {13, 0, nullptr},
        {-13, 0, nullptr},
        {5, 60, nullptr},
    };
    for (const Case& c : cases) {
        std::string label = std::to_string(c.hours) + ":" + std::to_string(c.minutes);
        File_rec settings;
        settings.zone_hours = c.hours;
        settings.zone_minutes = c.minutes;
        Game_rec g;
        g.zone_hours = c.hours;
        g.zone_minutes = c.minutes;
        // Each offset is tried in the settings and in a game. Both places follow the same rule.
        if (!c.zone) {
            expect_refused<File_err_exception>(build(settings).bytes(), "settings " + label);
            expect_refused<File_err_exception>(build(with_game(g)).bytes(), "game " + label);
            continue;
        }
        load_bytes(build(settings).bytes());
        EXPECT_EQ(c.zone, zone_label(doc().get_conf().get_time_zone())) << label;
        load_bytes(build(with_game(g)).bytes());
        EXPECT_EQ(c.zone, zone_label(doc().get_game(0)->get_time_zone())) << label;
    }
}

TEST_F(Data_file_read, EachZoneIsWrittenAsTwoBytesAndReadBack)
{
    struct Case {
        Bcl_time zone;
        std::string bytes;
    };
    const Case cases[] = {
        {Bcl_time(21, 0, 0, 0), std::string("\x09\x00", 2)},
        {Bcl_time(8, 30, 0, 0), std::string("\xFD\x1E", 2)},
        {Bcl_time(7, 30, 0, 0), std::string("\xFC\x1E", 2)},
        {Bcl_time(24, 0, 0, 0), std::string("\x0C\x00", 2)},
        {Bcl_time(0, 0, 0, 0), std::string("\xF4\x00", 2)},
        {Bcl_time(12, 0, 0, 0), std::string("\x00\x00", 2)},
        {Bcl_time(12, 30, 0, 0), std::string("\x00\x1E", 2)},
    };
    for (const Case& c : cases) {
        // The row index comes from the pointer difference into cases.
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        std::string file = path("zone.bin");
        {
            Bcl_binaryfile out;
            ASSERT_TRUE(out.open_write(file.c_str()));
            // Each zone is written on its own so the file holds exactly its two bytes.
            write_zone(c.zone, out);
            ASSERT_TRUE(out.close());
        }
        EXPECT_EQ(c.bytes, read_file(file)) << zone_label(c.zone);
        EXPECT_TRUE(is_savable_zone(c.zone)) << zone_label(c.zone);
        Bcl_binaryfile in;
        ASSERT_TRUE(in.open_read(file.c_str()));
        EXPECT_EQ(zone_label(c.zone), zone_label(read_zone(in)));
    }
    // Offsets the bytes cannot hold: between UTC-1:00 and UTC (written as
    // "minus zero", read back east of UTC), beyond 12 hours, or not whole minutes.
    for (const Bcl_time& zone : {Bcl_time(11, 30, 0, 0), Bcl_time(11, 59, 0, 0), Bcl_time(24, 1, 0, 0),
             Bcl_time(25, 0, 0, 0), Bcl_time(21, 0, 30, 0)}) {
        EXPECT_FALSE(is_savable_zone(zone)) << zone_label(zone);
    }
    // Bcl_time(11, 0, 0, 0) is UTC-1:00, the edge of the refused band, and still savable. The rows
    // above show Bcl_time(12, 0, 0, 0) is UTC+0:00.
    EXPECT_TRUE(is_savable_zone(Bcl_time(11, 0, 0, 0)));
}

TEST_F(Data_file_read, RuleNumbersBeyondTheFilesVersionAreRefused)
{
    struct Case {
        int version;
        int rule;
        bool accepted;
    };
    // Rule 13 is readable only from version 210. Rule 14 and above are readable in neither
    // version.
    for (const Case& c : {Case{210, 13, true}, Case{205, 13, false}, Case{205, 12, true}, Case{210, 14, false},
             Case{205, 14, false}, Case{210, 255, false}}) {
        File_rec f;
        f.version = c.version;
        // The rule is listed twice to check that duplicates survive.
        f.rules = {c.rule, c.rule};
        std::string label = std::to_string(c.version) + " rule " + std::to_string(c.rule);
        if (!c.accepted) {
            expect_refused<File_err_exception>(build(f).bytes(), label);
            continue;
        }
        load_bytes(build(f).bytes());
        // Duplicates are kept as read.
        ASSERT_EQ(2, doc().get_conf().get_sort_count()) << label;
        // Index 1 is the second copy of the rule.
        EXPECT_EQ(Sort_mgr::get_instance().get_sort(c.rule), doc().get_conf().get_sort(1)) << label;
    }
}

TEST_F(Data_file_read, AdjustmentsAreReadInEachVersionsLayoutAndABadSignIsRefused)
{
    File_rec old;
    old.version = 205;
    old.adjustment_count = 1;
    // In version 205 an adjustment is a stage and an amount that is read as a deduction, so 2 and
    // 3 become (2,-3).
    old.adjustments.u16(2, "stage").u16(3, "deduction");
    load_bytes(build(old).bytes());
    // Entry 4 of the description is the line for team T1.
    EXPECT_EQ(" team T1 00000000 note[] adj(2,-3,)", describe_document()[4]);

    File_rec current;
    current.adjustment_count = 2;
    // From version 210 an adjustment holds a stage, a sign byte of 0 for added or 1 for deducted,
    // a magnitude and a reason. The second record shows a deducted 0 reads as 0.
    current.adjustments.u16(0, "stage").u8(0, "sign: added").u16(65535, "magnitude").str16("r", "reason");
    current.adjustments.u16(65535, "stage").u8(1, "sign: deducted").u16(0, "magnitude").str16("", "reason");
    load_bytes(build(current).bytes());
    EXPECT_EQ(" team T1 00000000 note[] adj(0,65535,r) adj(65535,0,)", describe_document()[4]);

    current.adjustment_count = 1;
    current.adjustments = Data_bytes();
    // Sign 2 is neither added nor deducted and is refused.
    current.adjustments.u16(1, "stage").u8(2, "sign: refused").u16(1, "magnitude").str16("", "reason");
    expect_refused<File_err_exception>(build(current).bytes(), "sign 2");
}

TEST_F(Data_file_read, GameFieldsAreReadOnlyWithinTheirRanges)
{
    // Builds a default game with a single field changed.
    auto game = [](auto change) {
        Game_rec g;
        change(g);
        return g;
    };
    struct Case {
        const char* label;
        Game_rec game;
        bool accepted;
    };
    // Dates must be real calendar days from year 1. Kick-offs run up to 255:59. Group and team
    // indices must fall inside the file. A team may meet itself, and kind 0 may carry scores.
    const Case cases[] = {
        {"29 February of a leap year", game([](Game_rec& g) { g.year = 2024, g.month = 2, g.day = 29; }), true},
        {"29 February of another year", game([](Game_rec& g) { g.year = 2023, g.month = 2, g.day = 29; }), false},
        {"31 April", game([](Game_rec& g) { g.month = 4, g.day = 31; }), false},
        {"day 0", game([](Game_rec& g) { g.day = 0; }), false},
        {"month 13", game([](Game_rec& g) { g.month = 13; }), false},
        {"year 0", game([](Game_rec& g) { g.year = 0; }), false},
        {"year 65535", game([](Game_rec& g) { g.year = 65535, g.month = 12, g.day = 31; }), true},
        {"kick-off 24:00", game([](Game_rec& g) { g.hour = 24; }), true},
        {"kick-off 255:59", game([](Game_rec& g) { g.hour = 255, g.minute = 59; }), true},
        {"minute 60", game([](Game_rec& g) { g.minute = 60; }), false},
        {"round 0", game([](Game_rec& g) { g.round = 0; }), true},
        {"round 65535", game([](Game_rec& g) { g.round = 65535; }), true},
        {"same team twice", game([](Game_rec& g) { g.away_team = 0; }), true},
        {"home group past the end", game([](Game_rec& g) { g.home_group = 1; }), false},
        {"away group past the end", game([](Game_rec& g) { g.away_group = 65535; }), false},
        {"home team past the end", game([](Game_rec& g) { g.home_team = 2; }), false},
        {"away team past the end", game([](Game_rec& g) { g.away_team = 2; }), false},
        {"scores of 255", game([](Game_rec& g) { g.home_score = 255, g.away_score = 0; }), true},
        {"kind 0 with scores", game([](Game_rec& g) { g.kind = 0, g.home_score = 4; }), true},
        {"kind 6", game([](Game_rec& g) { g.kind = 6; }), true},
        {"kind 7", game([](Game_rec& g) { g.kind = 7; }), false},
        {"kind 255", game([](Game_rec& g) { g.kind = 255; }), false},
    };
    for (const Case& c : cases) {
        Data_bytes b = build(with_game(c.game));
        if (!c.accepted) {
            expect_refused<File_err_exception>(b.bytes(), c.label);
            continue;
        }
        try {
            load_bytes(b.bytes());
        } catch (const Exception& e) {
            ADD_FAILURE() << c.label << ": " << str(e.get_message()) << "\n" << b.layout();
            continue;
        }
        const Game* g = doc().get_game(0);
        EXPECT_EQ(c.game.round, g->get_round().get_number()) << c.label;
        EXPECT_EQ(c.game.hour, g->get_time().get_hour()) << c.label;
        EXPECT_EQ(c.game.year, g->get_date().get_date().get_year()) << c.label;
        // The raw score is compared, since the stored score is kept even where the result kind may
        // not use it.
        EXPECT_EQ(c.game.home_score, g->get_raw_home_score()) << c.label;
        EXPECT_EQ(c.game.kind, g->get_result()) << c.label;
    }
}

TEST_F(Data_file_read, ResultKindsMustFitTheSettings)
{
    struct Case {
        int flags;
        int kind;
        bool accepted;
    };
    // flags: bit 0 lottery, bit 1 extra time
    const Case cases[] = {
        {0x00, 2, false},
        {0x02, 2, true},
        {0x00, 3, true},
        {0x01, 3, false},
        {0x00, 4, false},
        {0x00, 5, false},
        {0x01, 4, true},
        {0x01, 5, true},
        {0x03, 1, true},
        {0x03, 6, true},
        {0x03, 0, true},
    };
    for (const Case& c : cases) {
        File_rec f;
        f.flags = c.flags;
        // The number of point bytes follows the flags: 3, plus 1 for lottery, plus 2 for extra
        // time. Flags 0x03 thus give 6.
        f.points.assign(3 + ((c.flags & 1) ? 1 : 0) + ((c.flags & 2) ? 2 : 0), 1);
        f.games[0].kind = c.kind;
        // A 2-2 score, so only the kind decides whether the game is refused.
        f.games[0].home_score = f.games[0].away_score = 2;
        std::string label = "flags " + std::to_string(c.flags) + " kind " + std::to_string(c.kind);
        if (c.accepted) {
            load_bytes(build(f).bytes());
            EXPECT_EQ(c.kind, doc().get_game(0)->get_result()) << label;
        } else {
            expect_refused<File_err_exception>(build(f).bytes(), label);
        }
    }
}

TEST_F(Data_file_read, Version209KeepsDefaultZonesAndNoNotes)
{
    File_rec f;
    f.version = 209;
    // A second game shows that the default zone applies to every game, not only the first.
    f.games.push_back(Game_rec{});
    load_bytes(build(f).bytes());
    EXPECT_EQ("UTC+9:00", zone_label(doc().get_conf().get_time_zone()));
    EXPECT_EQ("UTC+9:00", zone_label(doc().get_game(1)->get_time_zone()));
    EXPECT_EQ("", str(team("T1")->get_note()));
}

}  // namespace
}  // namespace data_file_test
