/*
 * Exercises the document's CSV export and import through files in a scratch folder made for each
 * test. Each game is reduced to one line of text by describe(), so schedules before and after an
 * operation compare as string vectors. state() adds the addresses of the stored game objects and
 * the leg links, so a refused import must leave even the objects themselves untouched. import()
 * writes the given bytes to in.csv and returns the thrown message, or an empty string when the
 * import succeeds. exported() reads out.csv back after an export.
 */
#include "model/files/csv.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/cp932.h"
#include "model/disp_text.h"
#include "tests/foundation/test_files.h"
#include "tests/model/model_fixture.h"
#include "tests/written_files.h"

namespace {

std::string str(const Bcl_str& s)
{
    // Copies the stored length rather than stopping at the first zero byte.
    return std::string(s.c_str(), s.length());
}

// No quoting is done, so each item must already be written as it would appear in the file. For
// example, join({"1","A"}) gives "1,A\r\n".
std::string join(const std::vector<std::string>& items)
{
    std::string line;
    for (size_t i = 0; i < items.size(); ++i) {
        line += (i ? "," : "") + items[i];
    }
    return line + "\r\n";
}

// Every field the file carries, as one line of text.
std::string describe(const Game& g)
{
    // The fields appear in this order: round, date, time, zone label, teams, result code and
    // scores, then the comment in brackets. An example is "r1 2010/4/1 19:00 UTC+9:00 A-B k1 2-1
    // []". A field that is not set prints "-".
    std::string s = g.get_round().is_set() ? "r" + std::to_string(g.get_round().get_number()) : "r-";
    s += " " + (g.get_date().is_set() ? str(g.get_date().get_date().to_string(0)) : "-");
    s += " "
        + (g.has_time() ? str(Bcl_str().format("%d:%02d", g.get_time().get_hour(), g.get_time().get_minute())) : "-");
    s += " " + str(get_time_zone_label(g.get_time_zone()));
    s += " " + str(g.get_home()->get_name()) + "-" + str(g.get_away()->get_name());
    s += " k" + std::to_string(g.get_result()) + " " + std::to_string(g.get_home_score()) + "-"
        + std::to_string(g.get_away_score());
    return s + " [" + str(g.get_comment()) + "]";
}

// A round or year of zero or less, or a negative hour, leaves that field unset. The hour is not
// limited to 23: the tests store 30:15.
Game scheduled(Game g, int round, int year, int month, int day, int hour = -1, int minute = 0)
{
    if (round > 0) {
        g.set_round(Round(round));
    }
    if (year > 0) {
        g.set_date(Date(Bcl_date(year, month, day)));
    }
    if (hour >= 0) {
        g.set_time(Bcl_time(hour, minute, 0, 0));
    }
    return g;
}

// The zone is stored as a time whose hour is the offset plus 12. zone(21) is labelled UTC+9:00,
// zone(0) UTC-12:00, and zone(8,30) gives 8:30 - 12:00, which is UTC-3:30.
Bcl_time zone(int hour, int minute = 0)
{
    return Bcl_time(hour, minute, 0, 0);
}

// The bytes are read unchanged from the fixtures folder. A missing file records a failure and
// returns an empty string, so the case then also fails on its message.
std::string fixture(const char* name)
{
    std::string bytes;
    std::FILE* f = std::fopen((std::string(KORVALO_FIXTURES "/csv/") + name).c_str(), "rb");
    if (!f) {
        ADD_FAILURE() << "no fixture " << name;
        return bytes;
    }
    for (int c; (c = std::getc(f)) != EOF;) {
        bytes += static_cast<char>(c);
    }
    std::fclose(f);
    return bytes;
}

}  // namespace

class Csv_test : public Model_test {
protected:
    void SetUp() override
    {
        Model_test::SetUp();
        // Asserting inside SetUp stops the test before it can use an empty folder path.
        dir_ = make_scratch_dir("korvalo-csv");
        ASSERT_NE("", dir_);
    }
    void TearDown() override
    {
        remove_scratch_dir(dir_);
        Model_test::TearDown();
    }

    std::string path(const char* name) const { return dir_ + "/" + name; }

    // Returns an empty string when out.csv cannot be opened, as well as when the file is empty.
    std::string exported()
    {
        std::string file = path("out.csv");
        doc().export_csv(file.c_str());
        std::string bytes;
        std::FILE* f = std::fopen(file.c_str(), "rb");
        for (int c; f && (c = std::getc(f)) != EOF;) {
            bytes += static_cast<char>(c);
        }
        if (f) {
            std::fclose(f);
        }
        return bytes;
    }

    // The message of the import's error, or "" when it succeeded.
    std::string import(const std::string& bytes)
    {
        std::string file = path("in.csv");
        std::FILE* f = std::fopen(file.c_str(), "wb");
        EXPECT_NE(nullptr, f);
        // fwrite with an explicit size writes embedded NUL bytes as well.
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        // Only Exception is caught, so any other thrown type ends the test.
        try {
            doc().import_csv(file.c_str());
        } catch (const Exception& e) {
            return str(e.get_message());
        }
        return "";
    }

    static std::vector<std::string> games_described()
    {
        std::vector<std::string> out;
        for (int i = 0; i < doc().get_game_count(); ++i) {
            out.push_back(describe(*doc().get_game(i)));
        }
        return out;
    }

    // Schedule, stored objects, legs and leg records, to see that a refused
    // import touched nothing.
    std::vector<std::string> state()
    {
        std::vector<std::string> out = games_described();
        for (int i = 0; i < doc().get_game_count(); ++i) {
            // Addresses show a game object that was replaced by an equal copy, which its
            // description alone would not reveal.
            out.push_back(std::to_string(reinterpret_cast<uintptr_t>(doc().get_game(i))));
        }
        for (const std::vector<int>& link : links()) {
            std::string s;
            for (int n : link) {
                s += std::to_string(n) + " ";
            }
            out.push_back(s);
        }
        return out;
    }

    std::string dir_;
};

TEST_F(Csv_test, ExportWritesTheRecordsExactly)
{
    Conf conf = points_conf(true);
    conf.set_home_name("先攻");
    make_groups({{"Home", "Away", "東京,FC"}}, conf);

    // The date and time are 2009/3/7 at 19:00, and the CRLF in the comment is exported as \n.
    Game example = scheduled(game("Home-Away", RESULT_NORMAL, 2, 1), 5, 2009, 3, 7, 19);
    example.set_comment("a\r\nb");
    Game bare = game("Away-Home");
    // Year 10 is exported right-aligned as "  10", and 9:05 as " 9:05". The quotes in the comment
    // are doubled and its backslash is written twice.
    Game west = scheduled(game("東京,FC-Home", RESULT_CANCEL, 3, 1), 12, 10, 11, 30, 9, 5);
    west.set_time_zone(zone(8, 30));
    west.set_comment("say \"hi\", C:\\data");
    // The lottery label uses the home name set in the configuration, and hour 30 is kept as 30:15.
    Game lottery = scheduled(game("Away-東京,FC", RESULT_LOTTERY_HOME, 1, 1), 13, 2024, 2, 29, 30, 15);
    lottery.set_time_zone(zone(24));
    // Year 0 leaves the date unset, so only the round is written.
    Game late = scheduled(game("Home-Away", RESULT_LOTTERY_AWAY, 0, 0), 100, 0, 0, 0);
    late.set_time_zone(zone(0));
    Game extra = game("Away-Home", RESULT_EXTRA, 12, 10);
    extra.set_time_zone(zone(12));
    set_games({example, bare, west, lottery, late, extra});

    EXPECT_EQ("5,2009/ 3/ 7,19:00,UTC+9:00,Home,Away,a\\nb,通常,2,1\r\n"
              ",,,UTC+9:00,Away,Home,,試合前,,\r\n"
              "12,  10/11/30, 9:05,UTC-3:30,\"東京,FC\",Home,\"say \"\"hi\"\", C:\\\\data\",中止,,\r\n"
              "13,2024/ 2/29,30:15,UTC+12:00,Away,\"東京,FC\",,抽選（先攻勝ち）,1,1\r\n"
              "100,,,UTC-12:00,Home,Away,,抽選（アウェイ勝ち）,0,0\r\n"
              ",,,UTC+0:00,Away,Home,,延長,12,10\r\n",
        exported());

    // An empty schedule gives an empty file with no header line.
    set_games({});
    EXPECT_EQ("", exported());
}

TEST_F(Csv_test, ExportThenImportGivesTheSameGames)
{
    Conf lottery = points_conf(true);
    // Custom home and away names change the lottery labels, and the import must read those labels
    // back.
    lottery.set_home_name("先攻");
    lottery.set_away_name("後攻");
    struct Case {
        Conf conf;
        RESULT kinds[6];
    } cases[] = {
        {lottery, {RESULT_NONE, RESULT_NORMAL, RESULT_EXTRA, RESULT_LOTTERY_HOME, RESULT_LOTTERY_AWAY, RESULT_CANCEL}},
        {points_conf(false), {RESULT_NONE, RESULT_NORMAL, RESULT_EXTRA, RESULT_DRAW, RESULT_CANCEL, RESULT_DRAW}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        doc().reset();
        make_groups({{"A", "B", "川崎"}, {"D,E", "\"F\""}}, c.conf);
        // Already in round order, so that the import's sort keeps it.
        std::vector<Game> games;
        // Team names with a comma or quotes force the exporter to quote those fields.
        const char* pairs[] = {"A-B", "川崎-A", "D,E-\"F\"", "A-D,E", "\"F\"-川崎", "B-A"};
        for (int i = 0; i < 6; ++i) {
            RESULT kind = c.kinds[i];
            bool level = kind == RESULT_DRAW || kind == RESULT_LOTTERY_HOME || kind == RESULT_LOTTERY_AWAY;
            // Draws and lotteries get level scores of 2-2. Other played results get 2-1.
            Game g = game(pairs[i], kind, Game::is_played(kind) ? 2 : 0, level ? 2 : 1);
            // The first five games get rounds 1 to 5 on successive days. The sixth has no round,
            // so it stays last after the import's sort.
            games.push_back(i < 5 ? scheduled(g, i + 1, 2010, 4, i + 1, 14 + i, 5 * i) : g);
        }
        games[0].set_comment("line 1, \"quoted\"\r\nline 2 C:\\temp\r\n\r\n最後の行");
        games[1].set_time_zone(zone(8, 30));
        games[2].set_time_zone(zone(24));
        games[3].set_time_zone(zone(0));
        games[4].clear_time();
        doc().set_games(games);
        std::vector<std::string> before = games_described();

        std::string file = exported();
        // The schedule is replaced by a different one first, so the import must overwrite it
        // rather than leave it in place.
        set_games({game("A-B")});
        ASSERT_EQ("", import(file));
        EXPECT_EQ(before, games_described());
        EXPECT_TRUE(doc().is_modified());
        expect_as_relinked("after import");
    }
}

TEST_F(Csv_test, EveryAcceptedFormOfAnItemIsReadIntoTheGame)
{
    Conf conf = points_conf(true);
    conf.set_time_zone(zone(7));
    make_groups({{"A", "B"}}, conf);
    // The baseline record has ten valid items. Each case replaces exactly one of them.
    const std::vector<std::string> good = {"1", "2010/4/1", "19:00", "UTC+9:00", "A", "B", "", "通常", "2", "1"};
    struct Case {
        int item;
        const char* text;
        const char* game;
    } cases[] = {
        {0, "", "r- 2010/4/1 19:00 UTC+9:00 A-B k1 2-1 []"},
        {0, "03", "r3 2010/4/1 19:00 UTC+9:00 A-B k1 2-1 []"},
        {0, " 3rd", "r3 2010/4/1 19:00 UTC+9:00 A-B k1 2-1 []"},
        {0, "65535", "r65535 2010/4/1 19:00 UTC+9:00 A-B k1 2-1 []"},
        {1, "", "r1 - 19:00 UTC+9:00 A-B k1 2-1 []"},
        {1, "2010/04/01", "r1 2010/4/1 19:00 UTC+9:00 A-B k1 2-1 []"},
        {1, "2010/ 4/ 1", "r1 2010/4/1 19:00 UTC+9:00 A-B k1 2-1 []"},
        {1, "2010.4.1", "r1 2010/4/1 19:00 UTC+9:00 A-B k1 2-1 []"},
        {1, "2012/2/29", "r1 2012/2/29 19:00 UTC+9:00 A-B k1 2-1 []"},
        {1, "2000/2/29", "r1 2000/2/29 19:00 UTC+9:00 A-B k1 2-1 []"},
        {1, "65535/12/31", "r1 65535/12/31 19:00 UTC+9:00 A-B k1 2-1 []"},
        {2, "", "r1 2010/4/1 - UTC+9:00 A-B k1 2-1 []"},
        {2, "9:05", "r1 2010/4/1 9:05 UTC+9:00 A-B k1 2-1 []"},
        {2, "09:05", "r1 2010/4/1 9:05 UTC+9:00 A-B k1 2-1 []"},
        {2, " 9:05", "r1 2010/4/1 9:05 UTC+9:00 A-B k1 2-1 []"},
        {2, "255:59", "r1 2010/4/1 255:59 UTC+9:00 A-B k1 2-1 []"},
        {3, "", "r1 2010/4/1 19:00 UTC-5:00 A-B k1 2-1 []"},
        {3, "utc+9:00", "r1 2010/4/1 19:00 UTC+9:00 A-B k1 2-1 []"},
        {3, "UTC-3:30", "r1 2010/4/1 19:00 UTC-3:30 A-B k1 2-1 []"},
        {3, "UTC+12:00", "r1 2010/4/1 19:00 UTC+12:00 A-B k1 2-1 []"},
        {3, "UTC-12:00", "r1 2010/4/1 19:00 UTC-12:00 A-B k1 2-1 []"},
        {3, "UTC-1:00", "r1 2010/4/1 19:00 UTC-1:00 A-B k1 2-1 []"},
        {3, "UTC-0:00", "r1 2010/4/1 19:00 UTC+0:00 A-B k1 2-1 []"},
        {6, "a\\tb\\\\n\\n", "r1 2010/4/1 19:00 UTC+9:00 A-B k1 2-1 [a\\tb\\n\r\n]"},
        {7, "抽選（ホーム勝ち）", "r1 2010/4/1 19:00 UTC+9:00 A-B k4 1-1 []"},
        {8, "255", "r1 2010/4/1 19:00 UTC+9:00 A-B k1 255-1 []"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << ": " << c.text);
        std::vector<std::string> items = good;
        items[c.item] = c.text;
        // A lottery result needs level scores, so the away score becomes 1 to match the home score
        // of 1, giving k4 1-1.
        if (c.item == 7) {
            items[8] = "1";
        }
        ASSERT_EQ("", import(join(items))) << c.text;
        ASSERT_EQ(1, doc().get_game_count());
        EXPECT_EQ(c.game, describe(*stored(0))) << c.text;
    }

    // Without the zone item every game is in the settings' zone; scores of
    // a game not played are not compared.
    ASSERT_EQ("",
        import(
            join({"", "", "", "B", "A", "", "試合前", "", ""}) + join({"", "", "", "A", "B", "", "中止", "3", "1"})));
    EXPECT_EQ((std::vector<std::string>{"r- - - UTC-5:00 B-A k0 0-0 []", "r- - - UTC-5:00 A-B k6 0-0 []"}),
        games_described());
    // The raw score of 3 is still stored, even though describe() shows 0-0 for a cancelled game.
    EXPECT_EQ(3, stored(1)->get_raw_home_score());
}

TEST_F(Csv_test, RefusedItemNamesItsRecordAndWord)
{
    Conf conf = points_conf(true);
    conf.set_extra_time(false);
    make_groups({{"A", "B", "C"}}, conf);
    set_games({scheduled(game("C-A", RESULT_NORMAL, 1, 0), 7, 2009, 5, 5)});
    const std::vector<std::string> good = {"1", "2010/4/1", "19:00", "UTC+9:00", "A", "B", "", "通常", "2", "1"};
    const std::string long_comment(65536, 'x');
    struct Case {
        int item;
        const char* text;
        const char* word;
    } cases[] = {
        {0, "0", "節"},
        {0, "節", "節"},
        {0, "-1", "節"},
        {0, "65536", "節"},
        {1, "2010-04-01", "日付"},
        {1, "2010/4", "日付"},
        {1, "2010/13/1", "日付"},
        {1, "2010/4/31", "日付"},
        {1, "2010/2/29", "日付"},
        {1, "1900/2/29", "日付"},
        {1, "0/1/1", "日付"},
        {1, "65536/1/1", "日付"},
        {2, "9:60", "時間"},
        {2, "905", "時間"},
        {2, ":30", "時間"},
        {2, "-1:00", "時間"},
        {2, "9:-5", "時間"},
        {2, "256:00", "時間"},
        {3, "UTC+12:30", "タイムゾーン"},
        {3, "UTC+13:00", "タイムゾーン"},
        {3, "UTC9:00", "タイムゾーン"},
        {3, "UTC+9", "タイムゾーン"},
        {3, "UTC+-3:00", "タイムゾーン"},
        {3, "UTC+3:-30", "タイムゾーン"},
        {3, "UTC+9:60", "タイムゾーン"},
        {3, "GMT+0:00", "タイムゾーンGMT"},
        // The data file would read these back east of UTC.
        {3, "UTC-0:30", "タイムゾーン"},
        {3, "UTC-0:59", "タイムゾーン"},
        {3, "jst+9:00", "タイムゾーンJST"},
        {4, "X", "ホームチーム名"},
        {4, "a", "ホームチーム名"},
        {5, "X", "アウェイチーム名"},
        {5, "A", "アウェイチーム名"},
        {7, "普通", "結果"},
        {7, "", "結果"},
        {7, "延長", "結果"},
        {7, "引き分け", "結果"},
        {7, "抽選（アウェイ勝ち）", "結果と得点"},
        {8, "1", "結果と得点"},
        {8, "256", "得点"},
        // A played game needs both scores: an empty one is a record cut short.
        {8, "", "得点"},
        {9, "", "得点"},
        {8, "-2", "得点"},
        {9, "300", "得点"},
        // 65,536 bytes once the escapes are read: more than the data file holds.
        {6, long_comment.c_str(), "コメント"},
    };
    // Taken once before the loop, so every refused case is compared against the same untouched
    // schedule.
    std::vector<std::string> before = state();
    for (const Case& c : cases) {
        std::vector<std::string> items = good;
        items[c.item] = c.text;
        // Record 1 spans three lines of the file and still counts once.
        std::string file
            = join({"2", "", "", "", "B", "C", "\"two,\r\nlines\r\n\"", "試合前", "", ""}) + join(items) + join(good);
        // The message is the fixed text, then the record number, then the word naming the rejected
        // item.
        EXPECT_EQ(std::string("は異常です。(2行目 ") + c.word + ")", import(file)) << c.text;
        EXPECT_EQ(before, state()) << c.text;
    }
}

TEST_F(Csv_test, BadOrUnreadableFilesAreRefusedAndChangeNothing)
{
    make_groups({{"A", "B"}});
    set_games({game("A-B"), game("B-A", RESULT_CANCEL)});
    const std::string good = join({"1", "", "", "", "A", "B", "", "試合前", "", ""});
    // A nine-item record, which has no zone, is only accepted when every record in the file has
    // nine items. The cases refuse a change of width at the first record that differs, including
    // the first record when it is the odd one out.
    const std::string nine = join({"1", "", "", "A", "B", "", "試合前", "", ""});
    struct Case {
        std::string file;
        const char* message;
    } cases[] = {
        {"節,日付,時間,タイムゾーン,ホーム,アウェイ,コメント,結果,ホーム得点,アウェイ得点\r\n" + good,
            "は異常です。(1行目 節)"},
        {good + good + "\r\n", "は異常です。(3行目 項目数)"},
        {join({"1", "", "", "A", "B", "", "試合前", ""}), "は異常です。(1行目 項目数)"},
        {good + good + good + good + nine + good, "は異常です。(5行目 項目数)"},
        {nine + good, "は異常です。(2行目 項目数)"},
        {good + "1,,,,A,B,\"open,試合前,,\r\n" + good, "は異常です。(2行目 項目数)"},
        {"0,2010-1-1,,,A,B,,試合前,,\r\n", "は異常です。(1行目 節)"},
        {good + "\"1\",\"\",\"\",\"\",\"A\",\"B\",\"x\"\"\",\"試合前\",\"\",\"\"\r\n1,,,,A,A,,x,,",
            "は異常です。(3行目 アウェイチーム名)"},
    };
    std::vector<std::string> before = state();
    for (const Case& c : cases) {
        EXPECT_EQ(c.message, import(c.file)) << c.file;
        EXPECT_EQ(before, state()) << c.file;
    }
    // A FIFO that nobody writes to, used for the pipe case below.
    ASSERT_EQ(0, mkfifo(path("pipe.csv").c_str(), 0644));

    // A file that opens but cannot be read (address 0 of this process's
    // memory) is no empty schedule: taking it as one would delete every game.
    struct Unreadable {
        std::string path;
        const char* message;
    } unreadable[] = {
        {path("missing.csv"), "は開けません。"},
        {dir_, "は開けません。"},
        // A pipe nobody writes would block the import for ever.
        {path("pipe.csv"), "は開けません。"},
        {"/proc/self/mem", "は異常です。"},
        // A device is no file: /dev/zero would be read without end.
        {"/dev/zero", "は開けません。"},
    };
    for (const Unreadable& u : unreadable) {
        try {
            // import_csv is called directly so that the lack of a throw can be reported as a
            // failure.
            doc().import_csv(u.path.c_str());
            ADD_FAILURE() << u.path << " was imported";
        } catch (const Exception& e) {
            EXPECT_EQ(u.message, str(e.get_message())) << u.path;
        }
        EXPECT_EQ(before, state()) << u.path;
    }
}

TEST_F(Csv_test, BytesThatWouldHideTextAreRefused)
{
    using namespace std::string_literals;
    make_groups({{"A", "B"}});
    set_games({game("A-B"), game("B-A", RESULT_CANCEL)});
    const std::vector<std::string> items = {"1", "", "", "", "A", "B", "", "試合前", "", ""};
    const std::string good = join(items);
    // A NUL byte at the end of item k of the second record.
    auto nul_in = [&items, &good](int k) {
        std::vector<std::string> bad = items;
        bad[k] += "\0"s;
        return good + join(bad) + good;
    };
    struct Case {
        const char* name;
        std::string file;
        const char* message;
    } cases[] = {
        {"NUL hiding more items", good + "1,,,,A,B,,試合前,,0\0,x,y\r\n"s, "は異常です。(2行目 項目数)"},
        {"NUL in the round", nul_in(0), "は異常です。(2行目 節)"},
        {"NUL in the date", nul_in(1), "は異常です。(2行目 日付)"},
        {"NUL in the time", nul_in(2), "は異常です。(2行目 時間)"},
        {"NUL in the zone", nul_in(3), "は異常です。(2行目 タイムゾーン)"},
        {"NUL in the home team", nul_in(4), "は異常です。(2行目 ホームチーム名)"},
        {"NUL in the away team", nul_in(5), "は異常です。(2行目 アウェイチーム名)"},
        {"NUL in the comment", nul_in(6), "は異常です。(2行目 コメント)"},
        {"NUL in the result", nul_in(7), "は異常です。(2行目 結果)"},
        {"NUL in the home score", nul_in(8), "は異常です。(2行目 得点)"},
        {"NUL in the away score", nul_in(9), "は異常です。(2行目 得点)"},
        {"NUL after a bad round", "0,,,,A,B,x\0,試合前,,\r\n"s, "は異常です。(1行目 節)"},
        {"NUL in a nine-item comment", "1,,,A,B,x\0,試合前,,\r\n"s, "は異常です。(1行目 コメント)"},
        {"0x1A before a record", good + "\x1A" + good, "は異常です。(2行目 項目数)"},
        {"0x1A inside a record",
            good
                + "1,,,,A,B,,試合前,,\x1A"
                  "0\r\n"
                + good,
            "は異常です。(2行目 項目数)"},
        {"0x1A inside a quoted comment",
            good
                + "1,,,,A,B,\"a\r\n\x1A"
                  "b\",試合前,,\r\n",
            "は異常です。(2行目 項目数)"},
        {"a record of a million bytes", good + "1,,,,A,B," + std::string(1000000, 'x') + ",試合前,,\r\n",
            "は異常です。(2行目 長さ)"},
    };
    std::vector<std::string> before = state();
    for (const Case& c : cases) {
        EXPECT_EQ(c.message, import(c.file)) << c.name;
        EXPECT_EQ(before, state()) << c.name;
    }

    // 0x1A as the last byte ends the file with nothing left unread.
    ASSERT_EQ("", import(good + good + "\x1A"));
    EXPECT_EQ(2, doc().get_game_count());
}

TEST_F(Csv_test, FilesThatWouldLoseRecordsAreRefused)
{
    make_groups({{"鹿島", "浦和", "川崎"}});
    set_games({game("鹿島-浦和", RESULT_NORMAL, 1, 0), game("浦和-川崎")});
    const std::string good = join({"1", "", "", "", "鹿島", "浦和", "", "試合前", "", ""});
    // More carriage returns than the longest record holds (about 512 KiB).
    const std::string many_crs(1 << 20, '\r');
    struct Case {
        const char* name;
        std::string file;
        const char* message;
    } cases[] = {
        // A 1-2 result cut after its last comma would import as 1-0.
        {"cut record", fixture("cut_record.csv"), "は異常です。(2行目 得点)"},
        // The lone lead byte would take the closing quote, and the next
        // record would end up inside the comment: three records, two games.
        {"lead byte before a quote", fixture("lead_byte_before_quote.csv"), "は異常です。(2行目 コメント)"},
        // Read as Shift_JIS, the UTF-8 comment ends in a lead byte.
        {"UTF-8 comments", fixture("utf8_comments.csv"), "は異常です。(1行目 コメント)"},
        // No empty schedule: a line of carriage returns is a blank line.
        {"carriage returns alone", std::string(10, '\r'), "は異常です。(1行目 項目数)"},
        // ...and a file of them is not read to its end.
        {"a megabyte of carriage returns", many_crs, "は異常です。(1行目 長さ)"},
        {"carriage returns after the records", good + good + many_crs, "は異常です。(3行目 長さ)"},
    };
    std::vector<std::string> before = state();
    for (const Case& c : cases) {
        EXPECT_EQ(c.message, import(c.file)) << c.name;
        EXPECT_EQ(before, state()) << c.name;
    }

    // The same files with whole characters and both scores import every record.
    std::string mended = fixture("cut_record.csv");
    // The cut record ends with the away score empty. Inserting "2" two bytes before the end puts
    // it just ahead of the CRLF.
    ASSERT_EQ(",1,\r\n", mended.substr(mended.size() - 5));
    mended.insert(mended.size() - 2, "2");
    ASSERT_EQ("", import(mended));
    EXPECT_EQ((std::vector<std::string>{
                  "r1 2024/3/2 14:00 UTC+9:00 鹿島-浦和 k1 2-1 []", "r1 2024/3/2 16:00 UTC+9:00 川崎-鹿島 k1 1-2 []"}),
        games_described());
    mended = fixture("lead_byte_before_quote.csv");
    // The byte in front of the quote is erased, so the quote closes the comment again.
    std::string::size_type lone = mended.find("\x82\"");
    ASSERT_NE(std::string::npos, lone);
    mended.erase(lone, 1);
    ASSERT_EQ("", import(mended));
    EXPECT_EQ(3, doc().get_game_count());
}

TEST_F(Csv_test, WhatImportsCanBeSaved)
{
    make_groups({{"A", "B"}});
    set_games({game("A-B")});
    // The most the data file holds: 65,535 games, a comment of 65,535 bytes
    // (double quotes, which the file doubles: the longest record), the zone
    // UTC-1:00.
    std::string file
        = join({"1", "", "", "UTC-1:00", "A", "B", "\"" + std::string(2 * 65535, '"') + "\"", "試合前", "", ""});
    // i runs from 1 to 65534, adding 65,534 records to the first for 65,535 in total, with home
    // and away alternating.
    for (int i = 1; i < 65535; ++i) {
        file += join({"2", "", "", "", i % 2 ? "B" : "A", i % 2 ? "A" : "B", "", "通常", "1", "0"});
    }
    ASSERT_EQ("", import(file));
    ASSERT_EQ(65535, doc().get_game_count());
    EXPECT_EQ(65535, stored(0)->get_comment().length());
    // Saved and read back: the first game, with its comment, and the last.
    std::string first = describe(*stored(0));
    std::string last = describe(*stored(65534));
    // The schedule is saved to the data file, the document is cleared, and the file is loaded
    // back. The described games must survive the round trip.
    doc().save(path("saved.vtr").c_str());
    doc().reset();
    doc().load(path("saved.vtr").c_str());
    ASSERT_EQ(65535, doc().get_game_count());
    EXPECT_EQ(first, describe(*stored(0)));
    EXPECT_EQ(last, describe(*stored(65534)));

    // The stored games stay (their legs are too many to write out as state()
    // does).
    std::vector<const Game*> objects;
    for (int i = 0; i < doc().get_game_count(); ++i) {
        objects.push_back(stored(i));
    }
    // Record 65,536 is refused by the game count. The loop after it checks, by address, that every
    // stored object is still the same one.
    EXPECT_EQ("は異常です。(65536行目 試合数)", import(file + join({"", "", "", "", "A", "B", "", "試合前", "", ""})));
    ASSERT_EQ(65535, doc().get_game_count());
    EXPECT_EQ(first, describe(*stored(0)));
    for (int i = 0; i < doc().get_game_count(); ++i) {
        ASSERT_EQ(objects[i], stored(i)) << i;
    }
}

TEST_F(Csv_test, ImportSortsByRoundInTheDisplayMode)
{
    make_groups({{"A", "B"}});
    // p: round 2; q: 1 May 20:00 at UTC-5:00, 2 May 10:00 in Japan; r: 2 May
    // 9:00 in Japan; s and t: same key as each other, kept in file order.
    const std::string file = join({"2", "", "", "", "A", "B", "p", "試合前", "", ""})
        + join({"1", "2010/5/1", "20:00", "UTC-5:00", "A", "B", "q", "試合前", "", ""})
        + join({"1", "2010/5/2", "9:00", "UTC+9:00", "B", "A", "r", "試合前", "", ""})
        + join({"", "", "", "", "B", "A", "s", "試合前", "", ""})
        + join({"", "", "", "", "A", "B", "t", "試合前", "", ""});
    struct Case {
        int mode;
        // In mode 0, q's 20:00 at UTC-5:00 plus 14 hours is 10:00 on 2 May in Japan, so r at 9:00
        // comes first. In mode 1, q's own date of 1 May puts it first. Round 2 (p) follows, then
        // the games with no round, in file order.
        const char* order;
    } cases[] = {{0, "rqpst"}, {1, "qrpst"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "display mode " << c.mode);
        doc().set_time_mode(c.mode);
        ASSERT_EQ("", import(file));
        std::string order;
        for (int i = 0; i < doc().get_game_count(); ++i) {
            order += str(stored(i)->get_comment());
        }
        EXPECT_EQ(c.order, order) << c.mode;
        expect_as_relinked();
    }

    // An empty file imports as an empty schedule and clears the group's game list as well.
    ASSERT_EQ("", import(""));
    EXPECT_EQ(0, doc().get_game_count());
    EXPECT_EQ(0, doc().get_group(0)->get_game_count());
}

TEST_F(Csv_test, ExportReportsFilesItCannotWrite)
{
    make_groups({{"A", "B"}});
    set_games({game("A-B")});
    // Returns an empty string when the export succeeded.
    auto message = [](const std::string& file) {
        try {
            doc().export_csv(file.c_str());
        } catch (const Exception& e) {
            return str(e.get_message());
        }
        return std::string();
    };
    EXPECT_EQ("は開けません。", message(path("no/such/dir.csv")));
    EXPECT_EQ("は開けません。", message(dir_));
    // The export is written beside its target and renamed: a device is no
    // file it can take the place of.
    struct stat st;
    // Checked only where /dev/full exists.
    if (stat("/dev/full", &st) == 0) {
        EXPECT_EQ("は開けません。", message("/dev/full"));
    }
}

TEST_F(Csv_test, AFailedExportKeepsTheEarlierFile)
{
    make_groups({{"A", "B"}});
    set_games({game("A-B"), game("B-A")});
    const std::string target = path("schedule.csv");

    // A file size limit makes the writes fail as a full disk would.
    std::string message;
    auto write = [&] {
        try {
            doc().export_csv(target.c_str());
        } catch (const Exception& e) {
            message = str(e.get_message());
        }
    };
    // The target must still hold its earlier bytes, and the listing must show that no side file
    // was left behind.
    EXPECT_EQ("the earlier export\r\n", after_full_disk(target, 40, write, "the earlier export\r\n"));
    EXPECT_EQ("は異常です。", message);
    EXPECT_EQ(std::vector<std::string>{"schedule.csv"}, dir_names(dir_)) << "no file left behind";

    // Once the limit is gone, the same call replaces the file with the full export.
    doc().export_csv(target.c_str());
    EXPECT_EQ(",,,UTC+9:00,A,B,,試合前,,\r\n,,,UTC+9:00,B,A,,試合前,,\r\n", bytes_of(target));
}

// A name as long as the folder takes is exported like any other: the file
// written beside it first has a name that fits too.
TEST_F(Csv_test, AnExportNamedAsLongAsTheFolderTakesIsWritten)
{
    make_groups({{"A", "B"}});
    set_games({game("A-B")});
    const std::string target = path(longest_name(".csv").c_str());
    std::string native;
    // The target name is given in CP932, so it is converted to the native UTF-8 form to read the
    // file and to compare it with the folder listing.
    ASSERT_TRUE(cp932_to_utf8(target, native));
    doc().export_csv(target.c_str());
    EXPECT_EQ(",,,UTC+9:00,A,B,,試合前,,\r\n", bytes_of(native));
    EXPECT_EQ(std::vector<std::string>{native.substr(dir_.size() + 1)}, dir_names(dir_));
}

TEST_F(Csv_test, CommentsAreEscapedAndReadBackAndOtherBackslashesStayAsTheyAre)
{
    struct Case {
        const char* comment;
        const char* item;
        const char* read_back;
    } cases[] = {
        {"a\r\nb", "a\\nb", "a\r\nb"},
        {"C:\\data", "C:\\\\data", "C:\\data"},
        {"a\rb", "ab", "ab"},
        {"a\nb", "a\nb", "a\nb"},
        {"表示\\", "表示\\\\", "表示\\"},
        {"\\n", "\\\\n", "\\n"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item, str(escape_comment(c.comment))) << c.item;
        EXPECT_EQ(c.read_back, str(unescape_comment(c.item))) << c.item;
    }
    // What other programs write: a backslash before anything else, or at the
    // end, is an ordinary byte; the second byte of 表 (0x5C) is no backslash.
    struct Other {
        const char* item;
        const char* comment;
    } others[] = {
        {"a\\tb", "a\\tb"},
        {"a\\", "a\\"},
        {"\\表n", "\\表n"},
        {"表n", "表n"},
        {"x\r\ny", "x\r\ny"},
    };
    for (const Other& o : others) {
        EXPECT_EQ(o.comment, str(unescape_comment(o.item))) << o.item;
    }
}
