#include <gtest/gtest.h>

#include <cstring>

// Every source is compiled with the execution character set CP932: Japanese
// literals are the Shift_JIS bytes the program stores, compares and draws.
TEST(Charset, JapaneseLiteralsAreCp932Bytes)
{
    struct Case {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"表", "\x95\x5c"},
        {"－", "\x81\x7c"},
        {"節未定", "\x90\xdf\x96\xa2\x92\xe8"},
        {"ｱ", "\xb1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::strlen(c.text), std::strlen(c.bytes)) << c.bytes;
        EXPECT_EQ(0, std::memcmp(c.text, c.bytes, std::strlen(c.bytes))) << c.bytes;
    }
}
