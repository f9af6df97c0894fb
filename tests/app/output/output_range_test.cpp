// The range the print and file-output dialogs offer: the rounds or dates of
// a table's games, gathered as the table shows them.
#include <gtest/gtest.h>

#include "app/output/output_range.h"
#include "tests/model/model_fixture.h"

namespace {

class Output_range_test : public Model_test {
protected:
    static Game dated(const char* pair, int round, int day, int hour, int utc_offset)
    {
        Game g = game(pair);
        if (round) {
            g.set_round(Round(round));
        }
        if (day) {
            g.set_date(Date(Bcl_date(2024, 4, day)));
        }
        g.set_time(Bcl_time(hour, 0, 0, 0));
        g.set_time_zone(Bcl_time(12 + utc_offset, 0, 0, 0));
        return g;
    }
};

TEST_F(Output_range_test, DatesAreGatheredAsTheTableShowsThem)
{
    make_groups({{"A", "B"}, {"C", "D"}});
    // 20:00 in UTC+1 on the 20th is 04:00 on the 21st in Japan.
    set_games({dated("A-B", 1, 6, 18, 9), dated("B-A", 2, 20, 20, 1), dated("C-D", 1, 0, 18, 9)});
    struct Case {
        const char* name;
        int mode;
        int last_day;
    } cases[] = {{"Japan time", 0, 21}, {"local time", 1, 20}};
    for (const Case& c : cases) {
        doc().set_time_mode(c.mode);
        Output_range range(Output_scope(Output_scope::by_date, doc().get_group(0), Disp_stage()));
        Print_info choices;
        range.fill_defaults(choices);
        EXPECT_EQ(Bcl_date(2024, 4, 6).to_string(0), choices.first_date.to_string(0)) << c.name;
        EXPECT_EQ(Bcl_date(2024, 4, c.last_day).to_string(0), choices.last_date.to_string(0)) << c.name;
        EXPECT_FALSE(choices.include_undecided) << c.name;
    }

    // All groups: every game of the document, the undated one last.
    Output_range all(Output_scope(Output_scope::by_date, nullptr, Disp_stage()));
    ASSERT_EQ(3u, all.get_dates().size());
    EXPECT_FALSE(all.get_dates().back().is_set());
    EXPECT_TRUE(all.has_undecided());
    Print_info choices;
    all.fill_defaults(choices);
    EXPECT_TRUE(choices.include_undecided);
    EXPECT_EQ(Bcl_date(2024, 4, 20).to_string(0), choices.last_date.to_string(0));
}

TEST_F(Output_range_test, RoundsComeFromTheLegsOfTheStageAndTheBoxesKeepFirstNotAfterLast)
{
    make_groups({{"A", "B"}});
    set_games(
        {dated("A-B", 1, 6, 18, 9), dated("B-A", 2, 7, 18, 9), dated("A-B", 4, 8, 18, 9), dated("B-A", 0, 9, 18, 9)});
    Output_range whole(Output_scope(Output_scope::by_round, doc().get_group(0), Disp_stage()));
    Print_info choices;
    whole.fill_defaults(choices);
    EXPECT_EQ(1, choices.first_round);
    EXPECT_EQ(4, choices.last_round);
    EXPECT_TRUE(choices.include_undecided);
    EXPECT_EQ((std::vector<int>{1, 2}), whole.rounds_up_to(3));
    EXPECT_EQ((std::vector<int>{2, 4}), whole.rounds_from(2));

    // The second block of two legs holds the games of legs 2 and 3.
    Output_range stage(Output_scope(Output_scope::by_round, doc().get_group(0), Disp_stage(2, 1)));
    Print_info later;
    stage.fill_defaults(later);
    EXPECT_EQ(4, later.first_round);
    EXPECT_EQ(4, later.last_round);

    // No range at all for a table without one.
    Output_range none(Output_scope{});
    EXPECT_FALSE(none.has_decided());
    EXPECT_TRUE(none.get_rounds().empty());
}

}  // namespace
