/*
 * Tests the CP932/UTF-8 converters and the CP932 lead-byte predicates. Each round-trip row is
 * converted in both directions into one output string that starts as "junk". Each refused input
 * must return false and leave the output empty. The lead-byte table checks both predicates at the
 * first and last byte of each range.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/cp932.h"

namespace {

std::string u8s(const char8_t* s)
{
    // u8 literals are char8_t arrays, so they are reinterpreted as char to compare with
    // std::string.
    return reinterpret_cast<const char*>(s);
}

TEST(Cp932, ConvertsBothWays)
{
    struct Case {
        std::string cp932;
        std::string utf8;
    } cases[] = {
        {"", ""},
        {"abc/x.vtr", "abc/x.vtr"},
        {"表", u8s(u8"表")},
        {"節未定－ｱ", u8s(u8"節未定－ｱ")},
        {"\x81\x60", u8s(u8"～")},
    };
    for (const auto& c : cases) {
        // Pointer difference gives the row index, naming the failing case.
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        // Prefilled so the test shows conversion replaces the output rather than appending.
        std::string out = "junk";
        EXPECT_TRUE(cp932_to_utf8(c.cp932, out));
        EXPECT_EQ(c.utf8, out);
        EXPECT_TRUE(utf8_to_cp932(c.utf8, out));
        EXPECT_EQ(c.cp932, out);
    }
    // What input methods produce for the wave dash and the minus sign.
    std::string out;
    // Both code points map onto bytes that convert back to other characters, so they have no row
    // in the round-trip table.
    EXPECT_TRUE(utf8_to_cp932(u8s(u8"\u301C\u2212"), out));
    EXPECT_EQ("\x81\x60\x81\x7C", out);
}

TEST(Cp932, RefusesWhatCannotBeConverted)
{
    struct Case {
        bool from_cp932;
        std::string text;
    } cases[] = {
        {true, "ab\x81"},  // a lone lead byte
        {true, "\x81\x20"},  // a lead byte with no valid second byte
        {false, "\xE8"},  // cut UTF-8
        {false, u8s(u8"\U0001F600")},  // no CP932 character
        {false, u8s(u8"한")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out = "junk";
        EXPECT_FALSE(c.from_cp932 ? cp932_to_utf8(c.text, out) : utf8_to_cp932(c.text, out)) << c.text;
        // A failed conversion must leave nothing behind, not a partial result.
        EXPECT_EQ("", out);
    }
}

TEST(Cp932, LeadBytesEndAtTheirRangesEdges)
{
    struct Case {
        const char* name;
        unsigned char byte;
        bool lead;
        bool open_ended;
    } cases[] = {
        {"last byte below", 0x80, false, false},
        {"first of the low range", 0x81, true, true},
        {"last of the low range", 0x9F, true, true},
        {"first single-byte kana", 0xA0, false, false},
        {"last single-byte kana", 0xDF, false, false},
        {"first of the high range", 0xE0, true, true},
        {"last of the high range", 0xFC, true, true},
        {"first beyond the high range", 0xFD, false, true},
        {"last byte", 0xFF, false, true},
        {"ASCII", 'A', false, false},
    };
    for (const auto& c : cases) {
        // Lead bytes are 0x81–0x9F and 0xE0–0xFC; the open-ended test also accepts 0xFD–0xFF but
        // not the single-byte range 0xA0–0xDF.
        EXPECT_EQ(c.lead, cp932_is_lead(c.byte)) << c.name;
        EXPECT_EQ(c.open_ended, cp932_is_lead_open_ended(c.byte)) << c.name;
    }
}

}  // namespace
