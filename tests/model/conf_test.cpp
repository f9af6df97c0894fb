#include "model/conf.h"

#include "tests/model/model_fixture.h"

namespace {

// Conf only stores rule pointers; distinct addresses stand for rules here.
const char rule_storage[3] = {};
// k must be 0, 1 or 2 to stay inside rule_storage. The pointer is only compared and is never
// dereferenced.
const Sort* rule(int k)
{
    return reinterpret_cast<const Sort*>(&rule_storage[k]);
}

}  // namespace

TEST(Conf, ANewConfHasLotteryAndExtraTimeNoPointsAndJapanTime)
{
    Conf conf;
    EXPECT_TRUE(conf.is_lottery());
    EXPECT_TRUE(conf.is_extra_time());
    EXPECT_FALSE(conf.is_replay());
    // A bitwise OR of the seven point values is zero only when each of them is zero.
    EXPECT_EQ(0,
        conf.get_win_pt() | conf.get_extra_win_pt() | conf.get_lottery_win_pt() | conf.get_draw_pt()
            | conf.get_lost_pt() | conf.get_extra_lost_pt() | conf.get_lottery_lost_pt());
    EXPECT_EQ(0, conf.get_max_win_pt());
    EXPECT_EQ(Bcl_time(21, 0, 0, 0), conf.get_time_zone());
    EXPECT_EQ(Bcl_str("ホーム"), conf.get_home_name());
    EXPECT_EQ(Bcl_str("アウェイ"), conf.get_away_name());
    EXPECT_EQ(0, conf.get_sort_count());
    // message_of returns the message thrown by the lambda. Here, reading index 0 of the empty list
    // throws.
    EXPECT_EQ(Bcl_str("Sortのidx異常"), message_of([&] { conf.get_sort(0); }));
}

TEST(Conf, MaxWinPointsCountsOnlyOfferedKinds)
{
    // Each row sets both flags and all seven point values, and gives the expected maximum. In the
    // third row the lottery is on, so lottery_win 4 beats win 3. The fourth row has the same
    // points with both flags off and gives 3. The fifth row shows that draw 2 counts when both are
    // off. The sixth row shows that the maximum can be negative: extra_win -1 beats win -5.
    struct Case {
        bool extra_time, lottery;
        int win, extra_win, extra_lost, lottery_win, lottery_lost, draw, lost;
        int expected;
    } cases[] = {
        {false, false, 3, 0, 0, 0, 0, 1, 0, 3},
        {true, false, 3, 2, 0, 0, 0, 5, 0, 3},  // drawn games exist, but draw_pt enters only with both off
        {false, true, 3, 3, 3, 4, 3, 3, 3, 4},
        {false, false, 3, 3, 3, 4, 3, 3, 3, 3},
        {false, false, 1, 0, 0, 0, 0, 2, 0, 2},
        {true, true, -5, -1, -2, -3, -4, -6, -7, -1},
        {false, false, -5, -1, -2, -3, -4, -6, -7, -5},
    };
    for (const Case& c : cases) {
        Conf conf;
        conf.set_extra_time(c.extra_time);
        conf.set_lottery(c.lottery);
        conf.set_win_pt(c.win);
        conf.set_extra_win_pt(c.extra_win);
        conf.set_extra_lost_pt(c.extra_lost);
        conf.set_lottery_win_pt(c.lottery_win);
        conf.set_lottery_lost_pt(c.lottery_lost);
        conf.set_draw_pt(c.draw);
        conf.set_lost_pt(c.lost);
        EXPECT_EQ(c.expected, conf.get_max_win_pt()) << c.win << " " << c.extra_time << c.lottery;
    }
}

TEST(Conf, RuleListEditsCheckPositionsAndCopiesAreIndependent)
{
    Conf conf;
    // Inserting rule 0 at 0, rule 2 at 1 and then rule 1 at 1 gives the order 0, 1, 2.
    conf.insert_sort(0, rule(0));
    conf.insert_sort(1, rule(2));
    conf.insert_sort(1, rule(1));
    ASSERT_EQ(3, conf.get_sort_count());
    EXPECT_EQ(rule(1), conf.get_sort(1));

    // An insert beyond one past the end or below zero, and a set or erase at the count, produce no
    // message. The count check below shows that each of them leaves the list as it was.
    EXPECT_EQ(Bcl_str(""), message_of([&] { conf.insert_sort(4, rule(0)); }));
    EXPECT_EQ(Bcl_str(""), message_of([&] { conf.insert_sort(-1, rule(0)); }));
    EXPECT_EQ(Bcl_str(""), message_of([&] { conf.set_sort(3, rule(0)); }));
    EXPECT_EQ(Bcl_str(""), message_of([&] { conf.erase_sort(3); }));
    EXPECT_EQ(Bcl_str("Sortのidx異常"), message_of([&] { conf.get_sort(-1); }));
    EXPECT_EQ(3, conf.get_sort_count());

    // The copy becomes 1, 2 after the erase and 1, 0 after the set, while the original still reads
    // 0, 1, 2.
    Conf copy = conf;
    copy.erase_sort(0);
    copy.set_sort(1, rule(0));
    EXPECT_EQ(rule(1), copy.get_sort(0));
    EXPECT_EQ(3, conf.get_sort_count());
    EXPECT_EQ(rule(0), conf.get_sort(0));
    EXPECT_EQ(rule(2), conf.get_sort(2));

    // Index 2 is the last valid position, so this erase goes through.
    conf.erase_sort(2);
    EXPECT_EQ(2, conf.get_sort_count());
}
