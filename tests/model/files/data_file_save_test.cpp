/*
 * Checks that saving writes the current format and that a refused save changes nothing. The tests
 * build a competition through the document's own edit calls, save it, and compare the bytes with a
 * stored fixture and with the sample builder. They then read the bytes back and compare the
 * described document. Other cases push saves into failure: a file size limit, folders, pipes,
 * missing folders, and values the format cannot hold. Each must leave the target file, the folder
 * listing, the document, its modified flag and its file name as they were. All tests share the
 * fixture's doc(), path(), files() and describe_document() helpers.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/cp932.h"
#include "tests/file_size_limit.h"
#include "tests/model/files/data_file_fixture.h"
#include "tests/model/files/data_file_samples.h"

namespace data_file_test {
namespace {

// Joins the KORVALO_FIXTURES root with the data_file subfolder, so fixture("golden_210.vtr") ends
// in "/data_file/golden_210.vtr".
std::string fixture(const std::string& name)
{
    return std::string(KORVALO_FIXTURES) + "/data_file/" + name;
}

// Builds a record for a new team with no existing team object attached. The unsigned color is cast
// to int32_t so that values such as 0xFF0000 keep their bits.
Team_info team_info(const char* name, uint32_t color, const char* note = "")
{
    Team_info t;
    t.name = name;
    t.color = static_cast<int32_t>(color);
    t.note = note;
    return t;
}

class Data_file_save : public Data_file_test {
protected:
    // The competition of sample_210, built through the document's edits.
    static void make_sample_210()
    {
        // A fresh Conf is filled field by field so that every setting the format stores differs
        // from its default.
        Conf conf;
        conf.set_lottery(false);
        conf.set_extra_time(true);
        conf.set_replay(true);
        conf.set_win_pt(3);
        conf.set_extra_win_pt(2);
        conf.set_draw_pt(1);
        conf.set_lost_pt(0);
        conf.set_extra_lost_pt(1);
        conf.set_time_zone(Bcl_time(7, 30, 0, 0));
        // Inserting at the current count appends, so the rules stay in the order 0, 13, 6. Rule 13
        // is accepted only in version 210 files.
        for (int rule : {0, 13, 6}) {
            conf.insert_sort(conf.get_sort_count(), Sort_mgr::get_instance().get_sort(rule));
        }
        conf.set_away_name("ビジター");
        Group_info east;
        east.name = "East";
        east.teams
            = {team_info("Alpha", 0xFF, "一行目\r\n二行目"), team_info("Beta", 0xFF0000), team_info("Gamma", 0xFF00)};
        Group_info west;
        west.name = "West";
        west.teams = {team_info("Delta", 0x123456)};
        // Settings and groups are replaced together. The teams must exist before the adjustment
        // and game lookups below find them by name.
        doc().set_conf(conf, {east, west});
        // Two adjustment records for Alpha, one deducting and one with an empty reason.
        doc().set_inc_dec_win_pts(team("Alpha"), {Inc_dec_win_pt{0, -3, "罰金"}, Inc_dec_win_pt{2, 1, ""}});

        // The opening game sets round, its own zone, date, kick-off and comment, so every optional
        // game field is written.
        Game opening = game("Alpha-Beta", RESULT_NORMAL, 2, 1);
        opening.set_round(Round(1));
        opening.set_time_zone(Bcl_time(21, 0, 0, 0));
        opening.set_date(Date(Bcl_date(2024, 3, 29)));
        opening.set_time(Bcl_time(18, 0, 0, 0));
        opening.set_comment("開幕");
        // A cross-group game on a leap day with a 30:15 kick-off. Kick-offs past 24:00 are within
        // what the reader takes, up to 255:59.
        Game late = game("Beta-Delta", RESULT_DRAW, 3, 3);
        late.set_date(Date(Bcl_date(2024, 2, 29)));
        late.set_time(Bcl_time(30, 15, 0, 0));
        late.set_time_zone(Bcl_time(8, 30, 0, 0));
        // A cancelled game still carries its 5-4 score.
        Game cancelled = game("Gamma-Alpha", RESULT_CANCEL, 5, 4);
        cancelled.set_time_zone(Bcl_time(12, 30, 0, 0));
        cancelled.set_comment("雨天中止");
        set_games({opening, late, cancelled});
    }

    // A regular file's bytes; nothing for anything else.
    static std::string contents(const std::string& file)
    {
        // stat runs first so that a folder or a pipe gives an empty string without being opened. A
        // pipe with no writer would block the read.
        struct stat st {};
        return stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? read_file(file) : "";
    }

    // Saving must fail with E and leave the document and its old file as they were.
    template <class E> void expect_save_refused(const std::string& target, const std::string& label)
    {
        // Everything a refused save must leave alone is captured first: listing, target bytes,
        // document, modified flag and file name.
        std::vector<std::string> names = files();
        std::string before = contents(target);
        std::vector<std::string> document = describe_document();
        bool modified = doc().is_modified();
        Bcl_str name = doc().get_file_name();
        try {
            // Exceptions that are neither E nor Exception escape and fail the test.
            doc().save(target.c_str());
            ADD_FAILURE() << "saved: " << label;
        } catch (const E&) {
        } catch (const Exception& e) {
            ADD_FAILURE() << "another error [" << str(e.get_message()) << "]: " << label;
        }
        EXPECT_EQ(before, contents(target)) << label;
        // An unchanged listing shows that no partly written or side file remains.
        EXPECT_EQ(names, files()) << label << ": no file left behind";
        EXPECT_EQ(document, describe_document()) << label;
        EXPECT_EQ(modified, doc().is_modified()) << label;
        EXPECT_EQ(str(name), str(doc().get_file_name())) << label;
    }
};

TEST_F(Data_file_save, WritesTheGoldenFile)
{
    make_sample_210();
    // The edits must have marked the document modified, so the save below is what clears the flag.
    ASSERT_TRUE(doc().is_modified());
    doc().save(path("golden.vtr").c_str());
    std::string written = read_file(path("golden.vtr"));
    // With the variable set, this run's bytes replace the fixture. The fixture comparison then
    // passes by construction, but the comparison with the sample builder still checks them.
    if (std::getenv("KORVALO_UPDATE_FIXTURES")) {
        write_file(fixture("golden_210.vtr"), written);
    }
    EXPECT_EQ(read_file(fixture("golden_210.vtr")), written);
    EXPECT_EQ(sample_210().bytes(), written) << sample_210().layout();
    EXPECT_EQ(path("golden.vtr"), str(doc().get_file_name()));
    // A successful save adopts the path as the file name and clears the modified flag.
    EXPECT_FALSE(doc().is_modified());
    EXPECT_EQ(std::vector<std::string>{"golden.vtr"}, files());
    load_bytes(written);
    EXPECT_EQ(sample_210_document(), describe_document());
}

// The old-format fixtures are the files the samples build; each reads into
// its document, and saving it writes the current format that reads back
// the same and saves again byte for byte.
TEST_F(Data_file_save, FixtureFilesReadAndSaveInTheCurrentFormat)
{
    // fnm is what is_fnm_file must report right after loading the fixture.
    struct Case {
        const char* name;
        Data_bytes bytes;
        std::vector<std::string> document;
        bool fnm;
    };
    const Case cases[] = {
        {"old_100.vtr", sample_100(), sample_100_document(), false},
        {"old_150.vtr", sample_150(), sample_150_document(), false},
        {"sibling_205.fnm", sample_205("FNM"), sample_205_document(), true},
    };
    for (const Case& c : cases) {
        if (std::getenv("KORVALO_UPDATE_FIXTURES")) {
            write_file(fixture(c.name), c.bytes.bytes());
        }
        EXPECT_EQ(c.bytes.bytes(), read_file(fixture(c.name))) << c.name;
        // Resetting before each load keeps the previous case's document from mixing in.
        doc().reset();
        doc().load(fixture(c.name).c_str());
        EXPECT_EQ(c.document, describe_document()) << c.name;
        EXPECT_EQ(c.fnm, doc().is_fnm_file()) << c.name;

        doc().save(path("saved.vtr").c_str());
        // Saving drops the sibling-program marker, whatever the file was read from.
        EXPECT_FALSE(doc().is_fnm_file()) << c.name;
        std::string saved = read_file(path("saved.vtr"));
        // The saved file starts with the same seven header bytes that the reader tests use for a
        // current-format file, even when the source was old or from the sibling program.
        EXPECT_EQ(std::string("VTR\0\xD2\0\x6E", 7), saved.substr(0, 7)) << c.name;
        load_bytes(saved);
        EXPECT_EQ(c.document, describe_document()) << c.name;
        // A second save matching the first byte for byte shows that one round trip is enough to
        // settle the format.
        doc().save(path("again.vtr").c_str());
        EXPECT_EQ(saved, read_file(path("again.vtr"))) << c.name;
    }
}

TEST_F(Data_file_save, ReadBackDropsTentativeResultsAndRebuildsTheRecords)
{
    make_sample_210();
    // set_games replaces the whole schedule, so the existing games are copied before an unplayed
    // Alpha-Gamma game is appended.
    std::vector<Game> games;
    for (int i = 0; i < doc().get_game_count(); ++i) {
        games.push_back(*doc().get_game(i));
    }
    games.push_back(game("Alpha-Gamma"));
    doc().set_games(games);
    // The new game is looked up again after set_games rather than taken from the copy.
    Game* open = doc().get_game(doc().get_game_count() - 1);
    // A tentative 1-0 result on the open game within Alpha's group.
    doc().set_tmp_result(open, team("Alpha")->get_group(), 1, 0, RESULT_NORMAL);
    // After reading back, the links must be the same as these, while the tentative result must
    // come back as RESULT_NONE.
    std::vector<std::vector<int>> records = links();
    doc().save(path("t.vtr").c_str());
    load_bytes(read_file(path("t.vtr")));
    EXPECT_EQ(records, links());
    EXPECT_EQ(RESULT_NONE, doc().get_game(doc().get_game_count() - 1)->get_tmp_result());
}

TEST_F(Data_file_save, AFailedWriteKeepsTheOldFileAndTheModifiedFlag)
{
    make_sample_210();
    std::string target = path("keep.vtr");
    // Different old content makes it visible whether the failed save touched the file.
    write_file(target, "the old competition");
    // A file size limit makes the writes fail as a full disk would.
    {
        // The limit holds only while full is in scope. in_force reports whether it could be set.
        File_size_limit full(64);
        ASSERT_TRUE(full.in_force());
        expect_save_refused<File_err_exception>(target, "file size limit");
    }
    // The document was never saved, so it stays modified and still has no file name.
    EXPECT_TRUE(doc().is_modified());
    EXPECT_EQ("", str(doc().get_file_name()));

    // Once the limit is gone, the same save succeeds and replaces the old content.
    doc().save(target.c_str());
    EXPECT_EQ(sample_210().bytes(), read_file(target));
}

// A name as long as the folder takes is saved like any other: the file
// written beside it first has a name that fits too.
TEST_F(Data_file_save, AFileNamedAsLongAsTheFolderTakesIsSaved)
{
    make_sample_210();
    // The document takes the path in CP932, while the file system calls use its UTF-8 form.
    std::string target = path(longest_name(".vtr"));
    std::string native;
    ASSERT_TRUE(cp932_to_utf8(target, native));
    write_file(native, "the old competition");
    doc().save(target.c_str());
    EXPECT_EQ(sample_210().bytes(), read_file(native));
    // Only the target's own name is listed, so nothing written beside it was left over.
    EXPECT_EQ(std::vector<std::string>{native.substr(dir_.size() + 1)}, files());
    EXPECT_EQ(target, str(doc().get_file_name()));
}

TEST_F(Data_file_save, SavingToAPathThatCannotBeWrittenIsRefused)
{
    make_sample_210();
    // A folder and a pipe given data-file names, both refused as targets.
    ASSERT_EQ(0, mkdir(path("folder.vtr").c_str(), 0755));
    ASSERT_EQ(0, mkfifo(path("pipe.vtr").c_str(), 0644));
    expect_save_refused<File_open_err_exception>(path("folder.vtr"), "a folder");
    expect_save_refused<File_open_err_exception>(path("pipe.vtr"), "a pipe");
    expect_save_refused<File_open_err_exception>(path("no/such/folder.vtr"), "a missing folder");
    try {
        // An empty path is refused with the same open error as the other unwritable targets.
        doc().save("");
        ADD_FAILURE() << "saved to an empty path";
    } catch (const File_open_err_exception& e) {
        EXPECT_EQ("は開けません。", str(e.get_message()));
    }
}

TEST_F(Data_file_save, ValuesTheFormatCannotHoldAreRefusedBeforeWriting)
{
    struct Case {
        const char* label;
        std::function<void()> change;
        const char* message;
    };
    // Wraps a settings edit into a full set_conf call, which also needs the group records. Each
    // group and team is passed with a pointer to its existing object and its current name, color
    // and note, so only the settings change.
    auto conf_change = [](std::function<void(Conf&)> f) {
        return [f] {
            Conf c = doc().get_conf();
            f(c);
            std::vector<Group_info> records;
            for (int i = 0; i < doc().get_group_count(); ++i) {
                Group* group = doc().get_group(i);
                Group_info r;
                r.group = group;
                r.name = group->get_name();
                for (int k = 0; k < group->get_team_count(); ++k) {
                    Team* t = group->get_team(k);
                    // The name starts empty and is filled from the team just below, along with the
                    // team pointer and note.
                    Team_info info = team_info("", t->get_color());
                    info.team = t;
                    info.name = t->get_name();
                    info.note = t->get_note();
                    r.teams.push_back(info);
                }
                records.push_back(r);
            }
            doc().set_conf(c, records);
        };
    };
    // Edits a copy of the second game, Beta-Delta in the sample, and applies it through
    // set_result. The expected messages name that game.
    auto game_change = [](std::function<void(Game&)> f) {
        return [f] {
            Game copy = *doc().get_game(1);
            f(copy);
            doc().set_result(doc().get_game(1), copy);
        };
    };
    // One byte longer than the 65535-byte limit that the messages state.
    std::string long_text(65536, 'x');
    // Each change is accepted by the document but lies one step beyond what the format holds. The
    // save must refuse it before writing.
    const Case cases[] = {
        {"win points 256", conf_change([](Conf& c) { c.set_win_pt(256); }), "勝ち点の設定は0から255までです。"},
        {"negative loss points", conf_change([](Conf& c) { c.set_lost_pt(-1); }), "勝ち点の設定は0から255までです。"},
        {"zone UTC-0:30", conf_change([](Conf& c) { c.set_time_zone(Bcl_time(11, 30, 0, 0)); }),
            "標準のタイムゾーンUTC-0:30は保存できません（UTC-12:00からUTC+12:00までの分単位、UTC-1:"
            "00とUTCの間を除く）。"},
        {"zone UTC+13:00", conf_change([](Conf& c) { c.set_time_zone(Bcl_time(25, 0, 0, 0)); }),
            "標準のタイムゾーンUTC+13:00は保存できません（UTC-12:00からUTC+12:00までの分単位、UTC-1:"
            "00とUTCの間を除く）。"},
        {"home word too long", conf_change([long_text](Conf& c) { c.set_home_name(long_text.c_str()); }),
            "ホームの呼び名が長すぎます（65535バイトまで）。"},
        {"score 256", game_change([](Game& g) { g.set_result(256, 0, RESULT_NORMAL); }),
            "日程の2試合目（Beta対Delta）の得点は0から255までです。"},
        {"round 65536", game_change([](Game& g) { g.set_round(Round(65536)); }),
            "日程の2試合目（Beta対Delta）の節は0から65535までです。"},
        {"kick-off 256:00", game_change([](Game& g) { g.set_time(Bcl_time(256, 0, 0, 0)); }),
            "日程の2試合目（Beta対Delta）の開始時刻は0:00から255:59までの分単位です。"},
        {"kick-off with seconds", game_change([](Game& g) { g.set_time(Bcl_time(18, 0, 1, 0)); }),
            "日程の2試合目（Beta対Delta）の開始時刻は0:00から255:59までの分単位です。"},
        {"game zone UTC-0:45", game_change([](Game& g) { g.set_time_zone(Bcl_time(11, 15, 0, 0)); }),
            "日程の2試合目（Beta対Delta）のタイムゾーンUTC-0:45は保存できません（UTC-12:00からUTC+12:"
            "00までの分単位、UTC-1:00とUTCの間を除く）。"},
        {"comment too long", game_change([long_text](Game& g) { g.set_comment(long_text.c_str()); }),
            "日程の2試合目（Beta対Delta）のコメントが長すぎます（65535バイトまで）。"},
        {"adjustment of 65536",
            [] {
                // A deduction of 65536 is one past the largest magnitude.
                doc().set_inc_dec_win_pts(team("Beta"), {Inc_dec_win_pt{0, -65536, ""}});
            },
            "チーム「Beta」の勝ち点調整は、対象が0から65535まで、勝ち点が-65535から65535までです。"},
        {"adjustment for leg 65536",
            [] {
                doc().set_inc_dec_win_pts(team("Beta"), {Inc_dec_win_pt{65536, 1, ""}});
            },
            "チーム「Beta」の勝ち点調整は、対象が0から65535まで、勝ち点が-65535から65535までです。"},
        {"note too long",
            [long_text] {
                Team* t = team("Gamma");
                // The note is set on the team directly, bypassing set_conf.
                t->set_note(long_text.c_str());
            },
            "チーム「Gamma」のメモが長すぎます（65535バイトまで）。"},
    };
    std::string target = path("kept.vtr");
    for (const Case& c : cases) {
        doc().reset();
        make_sample_210();
        // Saving the valid sample first gives the refused save an existing file to leave
        // untouched.
        doc().save(target.c_str());
        c.change();
        try {
            doc().save(target.c_str());
            ADD_FAILURE() << "saved: " << c.label;
        } catch (const Invalid_err_exception& e) {
            // The expected message is a fixed first line followed by the case's own line.
            EXPECT_EQ(std::string("には保存できません。\n") + c.message, str(e.get_message())) << c.label;
        }
        EXPECT_EQ(sample_210().bytes(), read_file(target)) << c.label;
        EXPECT_EQ(std::vector<std::string>{"kept.vtr"}, files()) << c.label;
    }

    // The largest values that fit are written and read back.
    doc().reset();
    make_sample_210();
    // The largest values each field holds: 255 goals, round 65535, kick-off 255:59 and a
    // 65535-byte comment.
    game_change([](Game& g) {
        g.set_result(255, 255, RESULT_DRAW);
        g.set_round(Round(65535));
        g.set_time(Bcl_time(255, 59, 0, 0));
        g.set_comment(std::string(65535, 'c').c_str());
    })();
    // The adjustment's target and magnitude sit at both ends of their ranges, 65535 and -65535.
    doc().set_inc_dec_win_pts(team("Beta"), {Inc_dec_win_pt{65535, -65535, ""}});
    std::vector<std::string> document = describe_document();
    doc().save(target.c_str());
    load_bytes(read_file(target));
    EXPECT_EQ(document, describe_document());
}

TEST_F(Data_file_save, ReplacesTheFileKeepingItsPermissionsAndLinks)
{
    make_sample_210();
    std::string real = path("real.vtr");
    write_file(real, "old");
    // A mode other than the default shows whether the replacement keeps the old file's
    // permissions.
    ASSERT_EQ(0, chmod(real.c_str(), 0640));
    // A relative link, resolved within the same folder.
    ASSERT_EQ(0, symlink("real.vtr", path("link.vtr").c_str()));
    doc().save(path("link.vtr").c_str());
    struct stat st {};
    // lstat checks that the link itself is still a link and was not replaced by a regular file.
    // stat then follows it to the real file.
    ASSERT_EQ(0, lstat(path("link.vtr").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(0, stat(real.c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777);
    EXPECT_EQ(sample_210().bytes(), read_file(real));
    // The document keeps the path it was saved under, the link, not the link's target.
    EXPECT_EQ(path("link.vtr"), str(doc().get_file_name()));
    EXPECT_EQ((std::vector<std::string>{"link.vtr", "real.vtr"}), files());
}

}  // namespace
}  // namespace data_file_test
