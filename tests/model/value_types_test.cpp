/*
 * Checks that a default-constructed Date or Round is undecided: equal to another undecided one,
 * never below a decided one, and sorted after all decided values. It also checks that
 * date_in_range and round_in_range accept both ends of a Print_info range and take undecided
 * values only when include_undecided is set. Last, it checks which numbers Disp_stage::contains
 * accepts, the labels it gives, and when two of them are equal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/date.h"
#include "model/disp_stage.h"
#include "model/print_info.h"
#include "model/round.h"

TEST(Date, UndecidedDatesAreEqualAndSortLast)
{
    Bcl_date d0501(2009, 5, 1);
    Bcl_date d0429(2009, 4, 29);
    EXPECT_EQ(Date(), Date());
    EXPECT_NE(Date(), Date(d0501));
    // A decided date is below an undecided one, and the reverse compares false both ways. That
    // makes undecided a greatest element, so std::sort sees a strict weak ordering.
    EXPECT_TRUE(Date(d0501) < Date());
    EXPECT_FALSE(Date() < Date(d0501));
    EXPECT_FALSE(Date() < Date());
    EXPECT_TRUE(Date() > Date(d0501));
    EXPECT_TRUE(Date() <= Date());

    // The undecided date is placed in the middle so that sorting has to move it to the end while
    // ordering the two real dates.
    std::vector<Date> dates{Date(d0501), Date(), Date(d0429)};
    std::sort(dates.begin(), dates.end());
    EXPECT_EQ((std::vector<Date>{Date(d0429), Date(d0501), Date()}), dates);
}

TEST(Round, UndecidedRoundsAreEqualAndSortLast)
{
    std::vector<Round> rounds{Round(3), Round(), Round(1)};
    std::sort(rounds.begin(), rounds.end());
    EXPECT_EQ((std::vector<Round>{Round(1), Round(3), Round()}), rounds);
    EXPECT_EQ(Round(), Round());
    EXPECT_NE(Round(2), Round());
    EXPECT_TRUE(Round(2) <= Round(2));
    // The comparisons go on the numbers themselves. The undecided default differs from every
    // number given here, so it is a separate value and not a round 0.
    EXPECT_TRUE(Round(3) > Round(2));
    // Numbers compare as unsigned.
    EXPECT_TRUE(Round(1) < Round(-1));
}

TEST(Print_info, RangeTestsIncludeBothEndsAndUndecidedByFlag)
{
    // One range is reused for every case, with rounds 3 to 5 and all of April 2009. Only
    // include_undecided changes from case to case.
    Print_info range;
    range.first_round = 3;
    range.last_round = 5;
    range.first_date = Bcl_date(2009, 4, 1);
    range.last_date = Bcl_date(2009, 4, 30);
    struct Case {
        Date date;
        bool include;
        bool expected;
    } date_cases[] = {
        {Date(Bcl_date(2009, 4, 30)), false, true},
        {Date(Bcl_date(2009, 4, 1)), false, true},
        {Date(Bcl_date(2009, 3, 31)), true, false},
        {Date(Bcl_date(2009, 5, 1)), true, false},
        {Date(), true, true},
        {Date(), false, false},
    };
    for (const Case& c : date_cases) {
        // The flag is set again on each pass because the range outlives the loop. A case must not
        // inherit the value left by the case before it.
        range.include_undecided = c.include;
        // The date's text is streamed into the failure message so that a failing case can be told
        // apart from the others.
        EXPECT_EQ(c.expected, date_in_range(c.date, range)) << c.date.get_date().to_string(1).c_str();
    }
    struct Round_case {
        Round round;
        bool include;
        bool expected;
    } round_cases[] = {
        {Round(3), false, true},
        {Round(5), false, true},
        {Round(2), true, false},
        {Round(6), true, false},
        {Round(-1), true, false},
        {Round(), true, true},
        {Round(), false, false},
    };
    for (const Round_case& c : round_cases) {
        range.include_undecided = c.include;
        EXPECT_EQ(c.expected, round_in_range(c.round, range)) << c.round.get_number();
    }
}

TEST(Disp_stage, ContainsLabelAndEquality)
{
    // Judging by the checks that follow, Disp_stage(2, 1) covers 2 and 3 and nothing on either
    // side of them. A default Disp_stage covers every number.
    Disp_stage second(2, 1);
    EXPECT_FALSE(second.contains(0));
    EXPECT_FALSE(second.contains(1));
    EXPECT_TRUE(second.contains(2));
    EXPECT_TRUE(second.contains(3));
    EXPECT_FALSE(second.contains(4));
    EXPECT_TRUE(Disp_stage().contains(0));
    EXPECT_TRUE(Disp_stage().contains(1000));

    EXPECT_EQ(Bcl_str("総合"), Disp_stage().get_label());
    EXPECT_EQ(Bcl_str("2対戦毎1ステージ"), Disp_stage(2, 0).get_label());

    EXPECT_EQ(Disp_stage(), Disp_stage());
    EXPECT_EQ(Disp_stage(2, 1), Disp_stage(2, 1));
    // Stages that agree in the first argument but differ in the second still compare unequal.
    // Equality therefore looks at both values.
    EXPECT_NE(Disp_stage(2, 1), Disp_stage(2, 0));
    EXPECT_NE(Disp_stage(1, 0), Disp_stage());
}
