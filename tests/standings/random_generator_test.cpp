/*
 * Checks Random_generator: equal seeds give equal streams of 15-bit values spread roughly evenly,
 * peek returns the coming draws without advancing and skip moves past them, and time_seed differs
 * between quick calls.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "standings/random_generator.h"

namespace {

TEST(Random_generator, SameSeedSameStreamInFifteenBits)
{
    Random_generator a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    std::vector<int> buckets(8, 0);
    for (int i = 0; i < 80000; ++i) {
        sa.push_back(a.next());
        sb.push_back(b.next());
        sc.push_back(c.next());
        ASSERT_GE(sa.back(), 0);
        ASSERT_LE(sa.back(), 32767);
        // Shifting by 12 maps 0..32767 onto eighths 0..7.
        ++buckets[sa.back() >> 12];
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Roughly uniform: each eighth of the range within 5 % of its share.
    for (int count : buckets) {
        EXPECT_NEAR(10000, count, 500);
    }
}

// Counts around the widths of the vector registers the draws are worked out in.
TEST(Random_generator, PeekGivesTheNextDrawsAndSkipMovesPastThem)
{
    for (int count : {0, 1, 3, 4, 5, 7, 8, 9, 16, 17, 1001}) {
        Random_generator peeked(7 + count);
        peeked.next();
        // The copy keeps the same state, so its next draws are the ones peek should return.
        Random_generator drawn = peeked;
        // The extra 0xFFFF slot shows that peek writes exactly count values.
        std::vector<uint16_t> draws(count + 1, 0xFFFF);
        peeked.peek(count, draws.data());
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(drawn.next(), draws[i]) << "count " << count << " draw " << i;
        }
        EXPECT_EQ(0xFFFF, draws[count]) << "count " << count;
        peeked.skip(count);
        EXPECT_EQ(drawn.next(), peeked.next()) << "count " << count;
    }
}

TEST(Random_generator, TimeSeedsDifferWithinTheSameSecond)
{
    std::set<uint64_t> seeds;
    for (int i = 0; i < 100; ++i) {
        seeds.insert(Random_generator::time_seed());
    }
    EXPECT_EQ(100u, seeds.size());
}

}  // namespace
