// The transition chart's axes: every value of the English season at every
// key of the three horizontal axes against points and wins minus losses
// counted here from the season file and ranks from the standings engine;
// the keys, results and values of a schedule with a postponed game, a
// cancelled one and games without a date or round; the scale's rows and
// labels on the screen and on paper; the round digits, the time mode and
// the stages.
#include <map>
#include <set>

#include "model/print_info.h"
#include "tests/views/transition_fixture.h"
#include "window/bcl_printer.h"

namespace {

// One game of the season file, as the tests count it.
struct Played {
    // Round number from the file's first column; the by-round tests compare it with
    // key.round.get_number() using <=, so a game counts once its round is reached, whatever its
    // date.
    int round;
    int date;  // yyyymmdd
    std::string home;
    std::string away;
    int home_goals;
    int away_goals;
};

// Packs a key's date into the same year*10000+month*100+day integer that read_season builds, so
// the predicates below can compare key dates and file dates with plain < and ==; month and day
// each take two decimal places, so integer order is date order.
int date_number(const Date& date)
{
    const Bcl_date& d = date.get_date();
    return d.get_year() * 10000 + d.get_month() * 100 + d.get_day();
}

class Transition_axes_test : public Transition_test {
protected:
    // The season file's games.
    static std::vector<Played> read_season(const std::string& csv)
    {
        std::vector<Played> games;
        std::ifstream in(csv);
        std::string line;
        // The first line is the header and is dropped before the data loop.
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::vector<std::string> r = split(line);
            // Rows that do not split into exactly seven fields are skipped without error, so the
            // 380-game assertion in the season test is what notices lost rows.
            if (r.size() != 7) {
                continue;
            }
            // Reads characters 0-3, 5-6 and 8-9 of the date field as year, month and day, so the
            // field must be laid out yyyy?mm?dd; std::stoi throws if a slice is not numeric.
            int date = std::stoi(r[1].substr(0, 4)) * 10000 + std::stoi(r[1].substr(5, 2)) * 100
                + std::stoi(r[1].substr(8, 2));
            // Columns 3 and 4 are the home and away names and 5 and 6 their goals, kept in the
            // Played field order.
            games.push_back({std::stoi(r[0]), date, r[3], r[4], std::stoi(r[5]), std::stoi(r[6])});
        }
        return games;
    }

    // Points (3 a win, 1 a draw) or wins minus losses of every team over
    // the games `counts` keeps.
    template <class Keep>
    static std::map<std::string, int> tally(const std::vector<Played>& games, int vert_kind, Keep counts)
    {
        // Keyed by team name, so the result compares directly with values_of.
        std::map<std::string, int> out;
        for (const Played& g : games) {
            // Adding zero creates an entry for both teams of every game, including games the
            // predicate excludes, so each team appears at every cutoff with 0 before it has
            // played; the map equality checks need this same team set.
            out[g.home] += 0;
            out[g.away] += 0;
            if (!counts(g)) {
                continue;
            }
            // Result from the home side: 2:1 gives 1, 0:1 gives -1, 1:1 gives 0.
            int home = g.home_goals > g.away_goals ? 1 : g.home_goals < g.away_goals ? -1 : 0;
            if (vert_kind == Transition_vert_axis::points) {
                // Winner gets 3 and loser 0; on a draw (home == 0) both sides get 1.
                out[g.home] += home > 0 ? 3 : home == 0 ? 1 : 0;
                out[g.away] += home < 0 ? 3 : home == 0 ? 1 : 0;
            } else {
                // Home adds the result and away subtracts it, so a win moves the two teams by +1
                // and -1 and a draw changes neither.
                out[g.home] += home;
                out[g.away] -= home;
            }
        }
        return out;
    }

    // Re-keys an axis key's per-team values from team pointers to names, so the maps from tally
    // can be compared with ==; two teams with the same name would merge into one entry.
    static std::map<std::string, int> values_of(const Transition_key_data& key)
    {
        std::map<std::string, int> out;
        for (const auto& [team, value] : key.values) {
            out[team->get_name().c_str()] = value;
        }
        return out;
    }
};

}  // namespace

TEST_F(Transition_axes_test, EveryValueOfTheEnglishSeasonFollowsItsResults)
{
    const std::string csv = KORVALO_SHARED_DATA "/leagues/england-2022-23.csv";
    // The season data lives outside the repository, so the test skips instead of failing when the
    // file is missing.
    if (!readable(csv)) {
        GTEST_SKIP() << "the shared season file " << csv << " is not on this machine";
    }
    load(csv, {0, 3, 4});
    const std::vector<Played> season = read_season(csv);
    // 380 games is a full double round robin of 20 teams (20*19), matching the 38 rounds checked
    // below.
    ASSERT_EQ(380u, season.size());
    // Distinct game dates; the by-date axis must make exactly one key per date.
    std::set<int> dates;
    for (const Played& g : season) {
        dates.insert(g.date);
    }

    for (int vert : {Transition_vert_axis::points, Transition_vert_axis::wins_minus_losses}) {
        // The loop runs twice, once with points and once with wins minus losses.
        SCOPED_TRACE(vert);
        Axes by_date(group(), Disp_stage(), Transition_horz_axis::by_date, vert);
        ASSERT_EQ(dates.size(), by_date.series().size());
        for (const Transition_key_data& key : by_date.series()) {
            const int d = date_number(key.date);
            ASSERT_TRUE(key.has_result);
            // A by-date key counts every game up to and including its date. The season is
            // complete, so every key has a result.
            ASSERT_EQ(tally(season, vert, [d](const Played& g) { return g.date <= d; }), values_of(key))
                << text_of(key.date);
        }
        Axes by_round(group(), Disp_stage(), Transition_horz_axis::by_round, vert);
        ASSERT_EQ(38u, by_round.series().size());
        for (const Transition_key_data& key : by_round.series()) {
            const int r = key.round.get_number();
            // A by-round key counts games by round alone, so a postponed game counts in its
            // round's key even when it was played weeks later.
            ASSERT_EQ(tally(season, vert, [r](const Played& g) { return g.round <= r; }), values_of(key)) << r;
        }
        // Runs of one round in date order: a round's postponed games make
        // keys of their own, and each key counts every game before its date
        // and those of its date up to its round.
        Axes runs(group(), Disp_stage(), Transition_horz_axis::by_round_considering_date, vert);
        // More than 38 keys because postponed games split their rounds into several runs.
        ASSERT_GT(runs.series().size(), 38u);
        int sequence = 0;
        for (const Transition_key_data& key : runs.series()) {
            // Keys are numbered 0, 1, 2, ... in series order with no gaps.
            EXPECT_EQ(sequence++, key.sequence);
            const int r = key.round.get_number();
            const int d = date_number(key.date);
            ASSERT_EQ(
                tally(season, vert, [r, d](const Played& g) { return g.date < d || (g.date == d && g.round <= r); }),
                values_of(key))
                << r << " " << text_of(key.date);
        }
        // The last key of each is the final table.
        EXPECT_EQ(values_of(by_date.series().back()), values_of(by_round.series().back()));
        EXPECT_EQ(values_of(by_date.series().back()), values_of(runs.series().back()));
    }
    Axes points(group(), Disp_stage(), Transition_horz_axis::by_date, Transition_vert_axis::points);
    std::map<std::string, int> final = values_of(points.series().back());
    EXPECT_EQ(89, final["Manchester City FC"]);
    EXPECT_EQ(25, final["Southampton FC"]);
    // The top row sits at the next multiple of 5 above the largest value, and the index counts
    // rows from the bottom value 0, so 89 gives 90.
    EXPECT_EQ(90, points.vert->get_top_index()) << "0 to 89 points: rows up to 90";

    // Ranks: the standings engine's for the same limits, one ranking per key.
    for (int horz : {0, 1, 2}) {
        SCOPED_TRACE(horz);
        Axes ranks(group(), Disp_stage(), horz, Transition_vert_axis::rank);
        // dynamic_cast on a reference throws std::bad_cast if the rank kind does not build a
        // Transition_rank_axis.
        const auto& rank_axis = dynamic_cast<const Transition_rank_axis&>(*ranks.vert);
        EXPECT_EQ(static_cast<int>(ranks.series().size()), rank_axis.get_ranking_count());
        // Only the first mismatch is recorded, so a wrong ranking gives one short failure message
        // instead of one per team and key.
        std::string first_wrong;
        for (const Transition_key_data& key : ranks.series()) {
            // Each axis kind is checked against the Ranking built with the same limit: a date, a
            // round, or a round together with its date.
            Ranking expected = horz == 0 ? Ranking(group(), Disp_stage(), key.date)
                : horz == 1              ? Ranking(group(), Disp_stage(), key.round)
                                         : Ranking(group(), Disp_stage(), key.round, key.date);
            for (const auto& [team, rank] : key.values) {
                if (expected.get_rank(team) != rank && first_wrong.empty()) {
                    first_wrong = std::string(team->get_name().c_str()) + " at " + text_of(key.date) + " round "
                        + std::to_string(key.round.get_number());
                }
            }
        }
        EXPECT_EQ("", first_wrong);
        std::map<std::string, int> last = values_of(ranks.series().back());
        EXPECT_EQ(1, last["Manchester City FC"]);
        EXPECT_EQ(2, last["Arsenal FC"]);
        EXPECT_EQ(20, last["Southampton FC"]);
    }
}

TEST_F(Transition_axes_test, KeysResultsAndValuesOfAScheduleWithPostponedAndUndatedGames)
{
    // The schedule below gives, from the previous key: by date, 3 points to A on each of the first
    // three dates and 3 to D on the postponed date; the undated draw gives 1 each to B and D.
    make_group({"A", "B", "C", "D"}, {0});
    doc().set_games({
        dated("A-B 1:0", 1, "2024-04-06"), dated("C-D 0:0", 1, "2024-04-06"), dated("A-C 2:1", 2, "2024-04-13"),
        dated("B-D 0:1", 2, "2024-04-24"),  // postponed past round 3
        dated("A-D 3:0", 3, "2024-04-20"), dated("B-C x", 3, "2024-04-20"),  // cancelled
        dated("C-A", 4, "2024-04-27"),  // not played yet
        dated("D-B 1:1", 4, ""),  // no date
        dated("B-A", 0, "2024-05-04"),  // no round
    });
    // Each key: its date, its round, whether it has a result, and the
    // points of A, B, C and D.
    struct Key {
        std::string date;
        int round;
        bool has_result;
        std::vector<int> points;
    };
    auto keys_of = [](const Axes& a) {
        std::vector<Key> out;
        for (const Transition_key_data& k : a.series()) {
            std::vector<int> points;
            for (const char* name : {"A", "B", "C", "D"}) {
                points.push_back(k.values.at(team(name)));
            }
            out.push_back({text_of(k.date), k.round.is_set() ? k.round.get_number() : 0, k.has_result, points});
        }
        return out;
    };
    auto expect_keys = [](const std::vector<Key>& expected, const std::vector<Key>& got) {
        ASSERT_EQ(expected.size(), got.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(expected[i].date, got[i].date);
            EXPECT_EQ(expected[i].round, got[i].round);
            EXPECT_EQ(expected[i].has_result, got[i].has_result);
            EXPECT_EQ(expected[i].points, got[i].points);
        }
    };
    const int points = Transition_vert_axis::points;
    {
        SCOPED_TRACE("by date");
        Axes a(group(), Disp_stage(), Transition_horz_axis::by_date, points);
        // The cancelled game's date keeps its values; the unplayed dates are
        // keys without a result; the undated games come last and count all.
        expect_keys(
            {
                {"2024-04-06", 0, true, {3, 0, 1, 1}},
                {"2024-04-13", 0, true, {6, 0, 1, 1}},
                {"2024-04-20", 0, true, {9, 0, 1, 1}},
                {"2024-04-24", 0, true, {9, 0, 1, 4}},
                {"2024-04-27", 0, false, {9, 0, 1, 4}},
                {"2024-05-04", 0, false, {9, 0, 1, 4}},
                {"-", 0, true, {9, 1, 1, 5}},
            },
            keys_of(a));
        // All nine games are counted, including the cancelled, unplayed and undated ones.
        EXPECT_EQ(9, a.horz->get_game_count());
        EXPECT_EQ(Output_scope::by_date, a.horz->get_output_scope().get_kind());
        EXPECT_EQ(group(), a.horz->get_output_scope().get_group());
        EXPECT_EQ(7, a.horz->get_header_line_count());
        Print_info range;
        range.first_date = day("2024-04-13");
        range.last_date = day("2024-04-24");
        // Dates 04-13, 04-20 and 04-24 lie inside the range, so three keys. The undated key is
        // only added when include_undecided is set, which gives four.
        EXPECT_EQ(3, a.horz->count_keys_in_range(range));
        range.include_undecided = true;
        EXPECT_EQ(4, a.horz->count_keys_in_range(range));
    }
    {
        SCOPED_TRACE("by round");
        Axes a(group(), Disp_stage(), Transition_horz_axis::by_round, points);
        // Key 2 holds the postponed game; the game without a round is last.
        expect_keys(
            {
                {"-", 1, true, {3, 0, 1, 1}},
                {"-", 2, true, {6, 0, 1, 4}},
                {"-", 3, true, {9, 0, 1, 4}},
                {"-", 4, true, {9, 1, 1, 5}},
                {"-", 0, false, {9, 1, 1, 5}},
            },
            keys_of(a));
        EXPECT_EQ(Output_scope::by_round, a.horz->get_output_scope().get_kind());
        // The largest round here is 4, yet three digits are used. The round-digits test gets four
        // digits from round 1234.
        EXPECT_EQ(3, a.horz->get_digit_count());
        // Two more header lines than round digits: 3 gives 5, as 4 gives 6 in the round-digits
        // test.
        EXPECT_EQ(5, a.horz->get_header_line_count());
        Print_info range;
        range.first_round = 2;
        range.last_round = 3;
        // Rounds 2 and 3 are one key each; the key without a round lies outside any round range.
        EXPECT_EQ(2, a.horz->count_keys_in_range(range));
    }
    {
        SCOPED_TRACE("by round considering dates");
        Axes a(group(), Disp_stage(), Transition_horz_axis::by_round_considering_date, points);
        // The postponed round-2 game is a key of its own after round 3; the
        // undated game comes last, counting every dated game.
        expect_keys(
            {
                {"2024-04-06", 1, true, {3, 0, 1, 1}},
                {"2024-04-13", 2, true, {6, 0, 1, 1}},
                {"2024-04-20", 3, true, {9, 0, 1, 1}},
                {"2024-04-24", 2, true, {9, 0, 1, 4}},
                {"2024-04-27", 4, false, {9, 0, 1, 4}},
                {"2024-05-04", 0, false, {9, 0, 1, 4}},
                {"-", 4, true, {9, 1, 1, 5}},
            },
            keys_of(a));
        for (std::size_t i = 0; i < a.series().size(); ++i) {
            EXPECT_EQ(static_cast<int>(i), a.series()[i].sequence);
        }
        EXPECT_EQ(Output_scope::by_round, a.horz->get_output_scope().get_kind());
        Print_info range;
        range.first_round = 2;
        range.last_round = 2;
        // Round 2 has a run on 04-13 and a second run on 04-24, after round 3, and the range
        // counts both.
        EXPECT_EQ(2, a.horz->count_keys_in_range(range)) << "both runs of round 2";
    }
    {
        SCOPED_TRACE("wins minus losses by date");
        Axes a(group(), Disp_stage(), Transition_horz_axis::by_date, Transition_vert_axis::wins_minus_losses);
        const Transition_key_data& last = a.series().back();
        // A won all three of its games (+3). B lost to A and D and drew D (-2). C drew D and lost
        // to A (-1). D drew C, beat B, lost to A and drew B (0).
        EXPECT_EQ(3, last.values.at(team("A")));
        EXPECT_EQ(-2, last.values.at(team("B")));
        EXPECT_EQ(-1, last.values.at(team("C")));
        EXPECT_EQ(0, last.values.at(team("D")));
    }
}

TEST_F(Transition_axes_test, ThreeGamesOfTwoRoundsOnOneDate)
{
    make_group({"A", "B", "C", "D"}, {0});
    doc().set_games(
        {dated("A-B 1:0", 3, "2024-04-06"), dated("C-D 1:0", 3, "2024-04-06"), dated("A-C 1:0", 4, "2024-04-06")});
    // One date gives one key, but two rounds give two keys, by round and by round with dates.
    EXPECT_EQ(1u, Axes(group(), Disp_stage(), 0, 0).series().size());
    EXPECT_EQ(2u, Axes(group(), Disp_stage(), 1, 0).series().size());
    // Considering dates, the date still splits into one run per round, ordered 3 then 4, and both
    // keys carry the same date.
    Axes runs(group(), Disp_stage(), 2, 0);
    ASSERT_EQ(2u, runs.series().size());
    EXPECT_EQ(3, runs.series()[0].round.get_number());
    EXPECT_EQ(4, runs.series()[1].round.get_number());
    EXPECT_EQ("2024-04-06", text_of(runs.series()[1].date));
    // Round 3 counts the date's round-3 games only.
    EXPECT_EQ(3, runs.series()[0].values.at(team("A")));
    // A beat B in round 3 (3 points) and C in round 4 (3 more).
    EXPECT_EQ(6, runs.series()[1].values.at(team("A")));
}

TEST_F(Transition_axes_test, TheVerticalScaleCoversTheValuesAndLabelsItsSteps)
{
    struct Case {
        const char* name;
        std::vector<std::string> names;
        std::vector<Game> games;
        std::vector<std::pair<const char*, int>> adjustments;
        int vert;
        int top_index;
        std::vector<std::string> labels;
        std::string top_text;
    };
    // Four games on one date: A beats C four times... written out below.
    std::vector<Case> cases = {
        {"no points", {"A", "B"}, {}, {}, Transition_vert_axis::points, 5, {"   5", "   0"}, "5点"},
        {"points from -3 to 17", {"A", "B", "C"}, {}, {{"A", -3}, {"B", 17}}, Transition_vert_axis::points, 23,
            {"  20", "  15", "  10", "   5", "   0", "  -3"}, "20点"},
        {"wins minus losses from -6 to 4", {"A", "B", "C"}, {}, {}, Transition_vert_axis::wins_minus_losses, 15,
            {"   5", "   0", "  -5", " -10"}, "5"},
        {"ranks of 4 teams", {"A", "B", "C", "D"}, {}, {}, Transition_vert_axis::rank, 3, {"  1位", "  4位"}, "1位"},
        {"ranks of 5 teams", {"A", "B", "C", "D", "E"}, {}, {}, Transition_vert_axis::rank, 4, {"  1位", "  5位"},
            "1位"},
        {"ranks of 12 teams", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}, {}, {},
            Transition_vert_axis::rank, 11, {"  1位", "  5位", " 10位", " 12位"}, "1位"},
    };
    // Every case rebuilds the group, so adjustments from one case never reach the next.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_group(c.names, {0});
        // By default there is one unplayed game, so points and wins minus losses stay 0 unless an
        // adjustment moves them.
        std::vector<Game> games{dated("A-B", 1, "2024-04-06")};
        if (c.vert == Transition_vert_axis::wins_minus_losses) {
            // A beats C four times and B beats C twice: A at +4, B at +2, C at -6. The top rounds
            // 4 up to 5 and the bottom rounds -6 down to -10: 15 rows above the bottom.
            games = {dated("A-C 1:0", 1, "2024-04-06"), dated("A-C 1:0", 1, "2024-04-06"),
                dated("A-C 1:0", 1, "2024-04-06"), dated("A-C 1:0", 1, "2024-04-06"), dated("B-C 1:0", 1, "2024-04-06"),
                dated("B-C 1:0", 1, "2024-04-06")};
        }
        doc().set_games(games);
        for (const auto& [name, points] : c.adjustments) {
            // A points adjustment moves a team's total with no game. A at -3 and B at 17 give a
            // points range of -3 to 20: top index 23, with the bottom value itself labelled.
            doc().set_inc_dec_win_pts(team(name), {{0, points, "調整"}});
        }
        Axes a(group(), Disp_stage(), Transition_horz_axis::by_date, c.vert);
        const Transition_vert_axis& v = *a.vert;
        EXPECT_EQ(c.top_index, v.get_top_index());
        std::vector<std::string> labels;
        for (int value : v.get_label_values()) {
            labels.push_back(v.get_label(value).c_str());
        }
        EXPECT_EQ(c.labels, labels);
        EXPECT_EQ(c.top_text, v.get_value_text(v.get_top_index()).c_str());
        // Rows and values map onto each other.
        for (int row = 0; row <= v.get_top_index(); ++row) {
            // Row index and value must convert back and forth without loss over the whole scale.
            EXPECT_EQ(row, v.get_index(v.get_value_at(row)));
        }
    }
}

TEST_F(Transition_axes_test, APrintedPageLabelsItsOwnRowsOnly)
{
    // Points from -12 to 0: rows -12 to 5. A page whose top row is -3 and
    // which holds ten rows labels -3, -5, -10 and -12.
    make_group({"A", "B"}, {0});
    doc().set_games({dated("A-B", 1, "2024-04-06")});
    doc().set_inc_dec_win_pts(team("A"), {{0, -12, "違反"}});
    Axes a(group(), Disp_stage(), Transition_horz_axis::by_date, Transition_vert_axis::points);
    // The -12 adjustment puts A at the bottom and the scale tops out at 5, so there are 17 rows
    // above the bottom.
    ASSERT_EQ(17, a.vert->get_top_index());
    w32test::set_printers({{"Laser", "lpt:", true, 300}});
    Bcl_printer printer;
    ASSERT_TRUE(printer.open(0));
    ASSERT_TRUE(printer.start_doc());
    const int row = 50;
    // The page holds exactly ten rows below top_y, from value -3 down to -12.
    const int top_y = printer.get_page_height() - 10 * row;
    // Printing starts at the row of -3, so only labels with values from -3 to -12 fall on the
    // page.
    a.vert->print_scale(printer, row, top_y, a.vert->get_index(-3));
    ASSERT_TRUE(printer.end_doc());
    printer.close();
    const w32test::Printed_page& page = w32test::print_jobs().at(0).pages.at(0);
    EXPECT_EQ((std::vector<std::string>{"  -3", "  -5", " -10", " -12"}), page.texts());
    EXPECT_EQ(top_y, page.find_text("  -3")->rect.top);
    // A label's y is top_y plus (-3 - value) rows: -5 is 2 rows down, and -10 is 7*50 = 350 below
    // top_y.
    EXPECT_EQ(top_y + 2 * row, page.find_text("  -5")->rect.top);
    EXPECT_EQ(top_y + 7 * row, page.find_text(" -10")->rect.top);
    EXPECT_EQ(top_y + 9 * row, page.find_text(" -12")->rect.top);
}

TEST_F(Transition_axes_test, RoundDigitsStagesAndTheTimeMode)
{
    make_group({"A", "B", "C"}, {0});
    // Kick-off 23:30 at UTC+0 on the 6th is the 7th in Japan.
    doc().set_games({dated("A-B 1:0", 7, "2024-04-06", "23:30", 0), dated("B-C 1:0", 12, "2024-04-13"),
        dated("C-A 1:0", 1234, "2024-04-20"), dated("B-A", 0, "")});
    Axes rounds(group(), Disp_stage(), Transition_horz_axis::by_round, 0);
    // Round 1234 needs four digits, so every round label gets four lines.
    EXPECT_EQ(4, rounds.horz->get_digit_count());
    EXPECT_EQ(6, rounds.horz->get_header_line_count());
    auto lines = [&](const Axes& a, int k, bool in_stage) {
        Transition_horz_axis::Key_label label = a.horz->get_key_label(a.series()[k], in_stage);
        std::string out = label.vertical.c_str();
        for (const Bcl_str& line : label.lines) {
            out += std::string("|") + line.c_str();
        }
        return out;
    };
    // Each digit of the round takes one line, and the vertical part stays empty. Round 12 becomes
    // two lines and 1234 four.
    EXPECT_EQ("|７", lines(rounds, 0, true));
    EXPECT_EQ("|１|２", lines(rounds, 1, true));
    EXPECT_EQ("|１|２|３|４", lines(rounds, 2, true));
    // The round-0 key gets only the vertical text and no digit lines.
    EXPECT_EQ("未定", lines(rounds, 3, true));

    // Japan time (the default) and the venue's date.
    Axes japan(group(), Disp_stage(), Transition_horz_axis::by_date, 0);
    EXPECT_EQ("2024-04-07", text_of(japan.series()[0].date));
    // The date label has five lines: two-digit year, separator, space-padded month, separator,
    // space-padded day.
    EXPECT_EQ("|24|／| 4|／| 7", lines(japan, 0, true));
    // Time mode 1 keeps the venue's own date, so the late kick-off stays on the 6th.
    doc().set_time_mode(1);
    Axes local(group(), Disp_stage(), Transition_horz_axis::by_date, 0);
    EXPECT_EQ("2024-04-06", text_of(local.series()[0].date));
    // Resetting the mode keeps the default for the rest of this test.
    doc().set_time_mode(0);

    // One stage of one leg: the header numbers the stage's rounds, the
    // printed labels keep the season's.
    make_group({"A", "B"}, {0});
    doc().set_games({dated("A-B 1:0", 5, "2024-04-06"), dated("B-A 1:0", 21, "2024-09-06")});
    // Stage 1 of one leg holds only the round-21 game, so there is one key and one game.
    Axes second(group(), Disp_stage(1, 1), Transition_horz_axis::by_round, 0);
    ASSERT_EQ(1u, second.series().size());
    EXPECT_EQ("|１", lines(second, 0, true));
    EXPECT_EQ("|２|１", lines(second, 0, false));
    EXPECT_EQ(1, second.horz->get_game_count());
    EXPECT_EQ("遷移表－G1(1対戦毎2ステージ・節・勝ち点)", std::string(second.horz->make_title().c_str()));
    // A stage past the group's legs: no key and no game.
    Axes beyond(group(), Disp_stage(1, 5), Transition_horz_axis::by_round, 0);
    // A stage number beyond the group's legs selects no games at all.
    EXPECT_TRUE(beyond.series().empty());
    EXPECT_EQ(0, beyond.horz->get_game_count());
}

TEST_F(Transition_axes_test, EachPairOfAxesTitlesItsTableAndIsFoundOnlyByItself)
{
    make_group({"A", "B"}, {0});
    doc().set_games({dated("A-B 1:0", 1, "2024-04-06")});
    struct Case {
        int horz;
        int vert;
        const char* title;
    } cases[] = {
        {0, 0, "遷移表－G1(総合・日付・勝ち点)"},
        {1, 1, "遷移表－G1(総合・節・順位)"},
        {2, 2, "遷移表－G1(総合・節（日付考慮）・勝数－敗数)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case pairs a horizontal and a vertical kind, and the title names both.
        Axes a(group(), Disp_stage(), c.horz, c.vert);
        EXPECT_EQ(c.title, std::string(a.horz->make_title().c_str()));
        for (int h = 0; h < 3; ++h) {
            for (int v = 0; v < 3; ++v) {
                // Among the nine horizontal and vertical pairs, only the axes' own pair matches.
                EXPECT_EQ(h == c.horz && v == c.vert, a.horz->is_same_view(group(), Disp_stage(), h, v));
            }
        }
        // The same kinds with a different stage, or with no group, do not match either.
        EXPECT_FALSE(a.horz->is_same_view(group(), Disp_stage(1, 0), c.horz, c.vert));
        EXPECT_FALSE(a.horz->is_same_view(nullptr, Disp_stage(), c.horz, c.vert));
    }
}
