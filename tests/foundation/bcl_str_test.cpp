/*
 * Tests Bcl_str, a byte string of CP932 text in which a double-byte character takes two bytes and
 * two columns. It covers cutting by column and by character without splitting a character, and
 * dropping a lone lead byte at the end. Number texts are written and parsed in five bases,
 * following 32-bit strtol and strtoul limits. The remaining tests cover building, appending,
 * unsigned byte comparison, ASCII-only upper-casing, find, format, and line reading. Line reading
 * keeps a read position that copy construction carries over but assignment does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/bcl_str.h"

namespace {

std::string bytes(const Bcl_str& s)
{
    // Taking length() bytes keeps every stored byte, not just those before a NUL.
    return std::string(s.c_str(), s.length());
}

// Three double-byte characters, 6 bytes.
const char* const aiu = "あいう";

TEST(Bcl_str, CutsByColumnsWithoutSplittingDoubleByteCharacters)
{
    // Double-byte characters count two columns, and half-width ｱ counts one. left keeps only whole
    // characters, so left 3 of "あいう" is "あ" with no padding. mid and right put a space in place of
    // a character cut at the start: mid(1, 4) begins in the second half of あ, so it gives a space
    // and then い. Column 4 would be half of う, so it is dropped.
    struct Case {
        const char* text;
        char op;  // 'L' left, 'M' mid, 'R' right
        int start;
        int width;
        const char* expected;
    } cases[] = {
        {aiu, 'L', 0, 3, "あ"},
        {aiu, 'L', 0, 4, "あい"},
        {aiu, 'L', 0, 6, "あいう"},
        {aiu, 'L', 0, 99, "あいう"},
        {aiu, 'M', 1, 4, " い"},
        {aiu, 'M', 2, 4, "いう"},
        {aiu, 'M', 1, 1, " "},
        {aiu, 'M', 6, 4, ""},
        {aiu, 'R', 0, 3, " う"},
        {aiu, 'R', 0, 4, "いう"},
        {aiu, 'R', 0, 6, "あいう"},
        {"abc", 'R', 0, 5, "abc"},
        {"abc", 'R', 0, 2, "bc"},
        {"aｱbc", 'M', 1, 2, "ｱb"},
        {"aあb", 'M', 2, 2, " b"},
        {aiu, 'L', 0, 0, ""},
        {aiu, 'M', 2, 0, ""},
        {aiu, 'R', 0, 0, ""},
        {"abc", 'R', 0, 0, ""},
        // A lone lead byte at the end is not a character.
        {"ab\x82", 'L', 0, 9, "ab"},
        {"ab\x82", 'M', 1, 9, "b"},
        {"あ\xe0", 'R', 0, 3, "あ"},
    };
    for (const auto& c : cases) {
        Bcl_str s(c.text);
        // The op letter picks which of the three cuts a row tests.
        Bcl_str r = c.op == 'L' ? s.left(c.width) : c.op == 'M' ? s.mid(c.start, c.width) : s.right(c.width);
        EXPECT_EQ(std::string(c.expected), bytes(r)) << c.op << " " << c.start << " " << c.width << " of " << c.text;
    }
}

TEST(Bcl_str, CountsAndCutsByCharacters)
{
    Bcl_str s("aあb");
    EXPECT_EQ(4, s.length());
    // length() counts bytes and mbs_length() counts characters, so "aあb" is 4 bytes but 3
    // characters.
    EXPECT_EQ(3, s.mbs_length());
    EXPECT_EQ("あ", bytes(s.mbs_substr(1, 1)));
    // mbs_substr takes a start and a count in characters, and clips the count at the end of the
    // text.
    EXPECT_EQ("あb", bytes(s.mbs_substr(1, 5)));
    EXPECT_EQ("", bytes(s.mbs_substr(3, 1)));
    EXPECT_EQ("", bytes(s.mbs_substr(0, 0)));

    // The second byte of a double-byte character may look like ASCII (0x5C in 表).
    Bcl_str hyo("表\\x");
    // 表 is 0x95 0x5C (see t[0] and t[1] below). Stepping over the second byte as part of the
    // character keeps it from being counted as a backslash of its own.
    EXPECT_EQ(3, hyo.mbs_length());
    EXPECT_EQ("\\", bytes(hyo.mbs_substr(1, 1)));

    Bcl_str lone("aあ\x88");
    EXPECT_EQ(4, lone.length());
    // A lone lead byte at the end counts in length() but not as a character, and mid drops it.
    EXPECT_EQ(2, lone.mbs_length());
    EXPECT_EQ("あ", bytes(lone.mbs_substr(1, 5)));
    EXPECT_EQ("aあ", bytes(lone.mid(0, 9)));
}

TEST(Bcl_str, NumberTextsFollowThe32BitRuntime)
{
    // Kind 0 is binary, 1 octal, 2 signed decimal, 3 unsigned decimal and 4 lower-case hex. Any
    // other kind gives an empty string, and in signed decimal 0xFFFFFFFF reads as -1.
    struct Case {
        uint32_t value;
        int kind;
        const char* expected;
    } cases[] = {
        {0, 0, "0"},
        {5, 0, "101"},
        {0x80000001u, 0, "10000000000000000000000000000001"},
        {8, 1, "10"},
        {0xFFFFFFFFu, 1, "37777777777"},
        {0xFFFFFFFFu, 2, "-1"},
        {0x80000000u, 2, "-2147483648"},
        {1234, 2, "1234"},
        {0xFFFFFFFFu, 3, "4294967295"},
        {255, 4, "ff"},
        {0xDEADBEEFu, 4, "deadbeef"},
        {5, 7, ""},
        {5, -1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(c.expected), bytes(Bcl_str(c.value, c.kind))) << c.value << " kind " << c.kind;
    }
}

TEST(Bcl_str, ParsesNumbersAsThe32BitRuntime)
{
    // Kind 0 reads binary without skipping blanks (" 1" gives 0), and 33 ones keep their low 32
    // bits, which is -1. Kind 2 saturates at the 32-bit long limits. Kind 3 wraps like strtoul:
    // 3000000000 - 2^32 = -1294967296, and overflow gives ULONG_MAX, which is -1. Kind 4 takes an
    // optional 0x prefix and saturates at LONG_MAX. Unknown kinds give 0.
    struct Case {
        const char* text;
        int kind;
        int expected;
    } cases[] = {
        {"1021", 0, 2},
        {"", 0, 0},
        {" 1", 0, 0},
        {"111111111111111111111111111111111", 0, -1},  // 33 ones wrap
        {"17", 1, 15},
        {"  -17x", 1, -15},
        {"12abc", 2, 12},
        {"  +42", 2, 42},
        {"\t\n-7", 2, -7},
        {"abc", 2, 0},
        {"", 2, 0},
        {"2147483647", 2, 2147483647},
        {"2147483648", 2, 2147483647},  // a 32-bit long saturates
        {"-2147483648", 2, -2147483647 - 1},
        {"-99999999999", 2, -2147483647 - 1},
        {"4294967295", 3, -1},
        {"4294967296", 3, -1},  // ULONG_MAX
        {"-1", 3, -1},
        {"-5", 3, -5},
        {"3000000000", 3, -1294967296},
        {"0x1f", 4, 31},
        {"1F", 4, 31},
        {"-0X10", 4, -16},
        {"0x", 4, 0},
        {"7fffffff", 4, 2147483647},
        {"ffffffff", 4, 2147483647},  // LONG_MAX, not -1
        {"42", 7, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Bcl_str(c.text).to_int(c.kind)) << "'" << c.text << "' kind " << c.kind;
    }
}

TEST(Bcl_str, ConstructsAppendsAndCompares)
{
    // A NUL character builds an empty string, and appending '\0' adds nothing, so the length stays
    // 2.
    EXPECT_EQ("", bytes(Bcl_str('\0')));
    EXPECT_EQ("x", bytes(Bcl_str('x')));

    Bcl_str s("ab");
    s += '\0';
    EXPECT_EQ(2, s.length());
    s += 'c';
    s += Bcl_str("d");
    s += "表";
    EXPECT_EQ("abcd表", bytes(s));
    // A C string on the left of + builds a Bcl_str ahead of s.
    EXPECT_EQ("xabcd表", bytes("x" + s));
    EXPECT_EQ("abcd表y", bytes(s + "y"));
    EXPECT_EQ("abcd表abcd表", bytes(s + s));

    EXPECT_TRUE(Bcl_str("abc") == "abc");
    EXPECT_TRUE(Bcl_str("abc") == Bcl_str("abc"));
    EXPECT_TRUE(Bcl_str("abc") != "ab");
    EXPECT_TRUE(Bcl_str("ab") != Bcl_str("abc"));
    EXPECT_TRUE(Bcl_str("") == "");

    struct Order {
        const char* a;
        const char* b;
        bool le;
        bool ge;
    } orders[] = {
        {"abc", "abc", true, true},
        {"ab", "abc", true, false},
        {"abd", "abc", false, true},
        {"あ", "z", false, true},  // bytes compare unsigned
        {"", "a", true, false},
    };
    for (const auto& o : orders) {
        EXPECT_EQ(o.le, Bcl_str(o.a) <= o.b) << o.a << " <= " << o.b;
        EXPECT_EQ(o.ge, Bcl_str(o.a) >= o.b) << o.a << " >= " << o.b;
    }

    Bcl_str t("表a");
    // operator[] returns byte values without sign, so 0x95 rather than a negative number. Index
    // length() gives the terminating 0.
    EXPECT_EQ(0x95, t[0]);
    EXPECT_EQ(0x5C, t[1]);
    EXPECT_EQ(0, t[3]);
    // at() returns a writable reference, here to the byte 'a' that follows the two bytes of 表.
    t.at(2) = 'b';
    EXPECT_EQ("表b", bytes(t));
}

TEST(Bcl_str, CopiesAreIndependent)
{
    Bcl_str a("abc");
    Bcl_str b(a);
    Bcl_str c;
    c = a;
    // Changing b and c after the copies leaves a untouched.
    b.at(0) = 'x';
    c += "d";
    EXPECT_EQ("abc", bytes(a));
    EXPECT_EQ("xbc", bytes(b));
    EXPECT_EQ("abcd", bytes(c));
}

TEST(Bcl_str, UpperCasesAsciiLettersOnly)
{
    EXPECT_EQ("UTC+9:00", bytes(Bcl_str("utc+9:00").to_upper()));
    // Only ASCII letters change. A half-width ｱ and the second byte of a double-byte character
    // stay as they are, even when that byte equals 'a'.
    EXPECT_EQ("ABCｱ", bytes(Bcl_str("aBcｱ").to_upper()));
    // Ｂ is 0x82 0x61: its second byte is no letter, the character stays whole.
    EXPECT_EQ("ＢAＢ", bytes(Bcl_str("ＢaＢ").to_upper()));
}

TEST(Bcl_str, FindCountsFromTheStart)
{
    // The result counts from start, not from the beginning of the text: the ':' at byte 5,
    // searched for from 4, gives 1. A start past the last match, or past the end, gives -1.
    struct Case {
        const char* text;
        const char* what;
        unsigned start;
        int expected;
    } cases[] = {
        {"UTC+9:00", ":", 4, 1},
        {"UTC+9:00", ":", 0, 5},
        {"UTC+9:00", ":", 6, -1},
        {"UTC+9:00", "UTC", 0, 0},
        {"UTC+9:00", "x", 0, -1},
        {"abc", "c", 9, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, Bcl_str(c.text).find(Bcl_str(c.what), c.start)) << c.text << " / " << c.what;
    }
}

TEST(Bcl_str, FormatsText)
{
    Bcl_str s("old");
    // format replaces the old content printf-style and returns the string, so it can be used in a
    // chain.
    s.format("%2d:%02d", 9, 5);
    EXPECT_EQ(" 9:05", bytes(s));
    EXPECT_EQ("UTC-3:30", bytes(Bcl_str().format("UTC-%d:%02d", 3, 30)));
    // Longer than the program ever formats: kept whole.
    std::string big(700, 'x');
    EXPECT_EQ(big + "!", bytes(Bcl_str().format("%s!", big.c_str())));
}

std::vector<std::string> lines_of(Bcl_str s)
{
    std::vector<std::string> lines;
    while (s.has_line()) {
        lines.push_back(bytes(s.get_line()));
    }
    return lines;
}

TEST(Bcl_str, ReadsLinesEndedByCrLfOrCrLf)
{
    using L = std::vector<std::string>;
    // CR LF, a lone CR and a lone LF each end a line, so "a\n\r" is two ends and gives "a" and an
    // empty line. A final line end adds no empty line, and empty text gives none.
    struct Case {
        const char* text;
        L lines;
    } cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"a\n\r", {"a", ""}},
        {"", {}},
        {"\n", {""}},
        {"表\r\n日", {"表", "日"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.lines, lines_of(Bcl_str(c.text))) << c.text;
    }
}

TEST(Bcl_str, ReadPositionTravelsWithCopiesNotWithAssignment)
{
    Bcl_str s("one\ntwo\nthree");
    EXPECT_EQ("one", bytes(s.get_line()));
    // Copy construction carries over the read position of 4, so copy reads "two", and s, at its
    // own position, reads "two" as well.
    Bcl_str copy(s);
    EXPECT_EQ("two", bytes(copy.get_line()));
    EXPECT_EQ("two", bytes(s.get_line()));

    // Assignment keeps the target's position: "three" is read from byte 8 of the new text.
    s = "0123456789";
    EXPECT_TRUE(s.has_line());
    // Bytes 8 and 9 of the new text are all that is left, and after them has_line is false.
    EXPECT_EQ("89", bytes(s.get_line()));
    EXPECT_FALSE(s.has_line());

    // A string built from others starts at 0, except + and to_upper with a Bcl_str on the left.
    Bcl_str r("a\nb");
    // After reading "a", r's position is 2. + with r on the left and to_upper keep that position,
    // so they read "b" and "B". left and "x" + r start at 0.
    r.get_line();
    EXPECT_EQ("b", bytes((r + "\nc").get_line()));
    EXPECT_EQ("B", bytes(r.to_upper().get_line()));
    EXPECT_EQ("a", bytes(r.left(9).get_line()));
    EXPECT_EQ("xa", bytes(("x" + r).get_line()));
}

}  // namespace
