/*
 * Tests Bcl_binaryfile, which writes and reads big-endian integers of a chosen byte width,
 * length-prefixed strings and single bytes. Each test either writes through the class and checks
 * the exact bytes on disk, or puts bytes on disk and checks what the read methods return. Every
 * call returns a bool, and the tests also check what each read leaves in its out argument on
 * failure. Further tests cover an object that holds no file, open failures, CP932 paths that land
 * on disk under UTF-8 names, the destructor closing the file, and a full device.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "foundation/bcl_binaryfile.h"
#include "tests/foundation/test_files.h"

namespace {

// The fixture's path(), dir_, put_bytes and get_bytes are what every test here uses to name, fill
// and inspect files in one scratch directory.
class Bcl_binaryfile_test : public Scratch_dir {};

TEST_F(Bcl_binaryfile_test, WritesBigEndianIntegersOfEachWidth)
{
    // Widths 1 to 4 keep that many low bytes, most significant first: 210 is 0xD2, so width 2
    // gives 00 D2 and width 1 gives D2. The rows for widths 9, 0 and -3 show that a width above 4
    // writes four bytes and a width of 0 or less writes one.
    struct Case {
        int32_t value;
        int width;
        std::string bytes;
    } cases[] = {
        {210, 2, std::string("\x00\xD2", 2)},
        {210, 1, "\xD2"},
        {210, 4, std::string("\x00\x00\x00\xD2", 4)},
        {-1, 1, "\xFF"},
        {0x12345678, 3, "\x34\x56\x78"},
        {0x12345678, 9, "\x12\x34\x56\x78"},
        {0x1234, 0, "\x34"},
        {0x1234, -3, "\x34"},
        {-2, 4, "\xFF\xFF\xFF\xFE"},
    };
    for (const auto& c : cases) {
        // The row index comes from pointer subtraction against the array start, so a failure names
        // its row.
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        // Every row reuses one file, so a shorter row would read back with the last row's tail if
        // open_write did not empty it.
        std::string file = path("int.bin");
        {
            Bcl_binaryfile f;
            ASSERT_TRUE(f.open_write(file.c_str()));
            EXPECT_TRUE(f.write_int(c.value, c.width));
            EXPECT_TRUE(f.close());
        }
        EXPECT_EQ(c.bytes, get_bytes(file)) << c.value << " width " << c.width;
    }
}

TEST_F(Bcl_binaryfile_test, ReadsIntegersAndStopsAtTheEnd)
{
    // Widths below 4 read unsigned: FF FF FF at width 3 is 2^24 - 1 = 16777215. Width 4 fills all
    // 32 bits, so FF FF FF FF is -1 and 80 00 00 00 is INT32_MIN. A read cut short by the end
    // still shifts in the bytes it got: a single 01 byte read at width 2 leaves 0x0100 = 256. A
    // width of 0 or less reads nothing, succeeds and stores 0.
    struct Case {
        std::string bytes;
        int width;
        bool ok;
        int32_t value;
    } cases[] = {
        {"\xFF", 1, true, 255},
        {"\xFF\xFF", 2, true, 65535},
        {"\xFF\xFF\xFF", 3, true, 16777215},
        {"\xFF\xFF\xFF\xFF", 4, true, -1},
        {std::string("\x80\x00\x00\x00", 4), 4, true, INT32_MIN},
        {std::string("\x00\xD2", 2), 2, true, 210},
        {"\x01", 2, false, 1 << 8},  // one byte before the end
        {"", 1, false, 0},
        {"", 0, true, 0},
        {"\x05", -1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        std::string file = path("int.bin");
        put_bytes(file, c.bytes);
        Bcl_binaryfile f;
        ASSERT_TRUE(f.open_read(file.c_str()));
        // Starting at 12345 shows that read_int stores into v even when it fails, since the
        // failing rows expect 0 or 256.
        int32_t v = 12345;
        EXPECT_EQ(c.ok, f.read_int(c.width, v)) << "width " << c.width;
        EXPECT_EQ(c.value, v) << "width " << c.width;
    }
}

TEST_F(Bcl_binaryfile_test, StringsRoundTripAndShortOrAbsurdLengthsFail)
{
    std::string file = path("str.bin");
    {
        Bcl_binaryfile f;
        ASSERT_TRUE(f.open_write(file.c_str()));
        // Width 2 gives a two-byte length prefix, followed by the six bytes of the three
        // double-byte characters.
        EXPECT_TRUE(f.write_string("節未定", 2));
        EXPECT_TRUE(f.write_string("", 1));
        EXPECT_TRUE(f.write_string(std::string(255, 'x').c_str(), 1));
        // Too long for its width: refused, nothing written.
        EXPECT_FALSE(f.write_string(std::string(256, 'y').c_str(), 1));
        // A width of 0 is refused like the overlong string, and adds nothing to the file.
        EXPECT_FALSE(f.write_string("a", 0));
        EXPECT_TRUE(f.write_string("end", 4));
        EXPECT_TRUE(f.close());
    }
    // This is the sum of prefix and text for each accepted write: 2+6 for the first, 1+0 for the
    // empty one, 1+255 for the x's and 4+3 for "end".
    EXPECT_EQ(2 + 6 + 1 + 1 + 255 + 4 + 3, static_cast<int>(get_bytes(file).size()));
    {
        Bcl_binaryfile f;
        ASSERT_TRUE(f.open_read(file.c_str()));
        Bcl_str s;
        EXPECT_TRUE(f.read_string(s, 2));
        EXPECT_TRUE(s == "節未定");
        EXPECT_TRUE(f.read_string(s, 1));
        EXPECT_TRUE(s == "");
        EXPECT_TRUE(f.read_string(s, 1));
        EXPECT_EQ(255, s.length());
        EXPECT_TRUE(f.read_string(s, 4));
        EXPECT_TRUE(s == "end");
        char b;
        // Failing here shows that the refused writes left no bytes behind "end".
        EXPECT_FALSE(f.read_byte(b));
    }

    // A width-4 prefix reads as signed, so FF FF FF FF (-1) and 80 00 00 00 (INT32_MIN) are
    // refused. A length longer than the bytes that follow also fails. Every failure once the
    // prefix is read leaves s empty. Only a cut prefix leaves s as "old".
    struct Case {
        std::string bytes;
        int width;
        bool ok;
        const char* text;
    } cases[] = {
        {std::string("\x00\x00", 2), 2, true, ""},
        {std::string("\x00\x03"
                     "ab",
             4),
            2, false, ""},  // two of three bytes
        {std::string("\x00\x02"
                     "ab",
             4),
            2, true, "ab"},
        {"\x7F\xFF\xFF\xFF"
         "abc",
            4, false, ""},  // far more than the file holds
        {"\xFF\xFF\xFF\xFF"
         "abc",
            4, false, ""},  // negative
        {std::string("\x80\x00\x00\x00", 4), 4, false, ""},
        {"\x00", 2, false, "old"},  // the length itself is cut: untouched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        put_bytes(file, c.bytes);
        Bcl_binaryfile f;
        ASSERT_TRUE(f.open_read(file.c_str()));
        Bcl_str s("old");
        EXPECT_EQ(c.ok, f.read_string(s, c.width));
        EXPECT_TRUE(s == c.text) << s.c_str();
    }
}

TEST_F(Bcl_binaryfile_test, ClosedObjectsDoNothing)
{
    Bcl_binaryfile f;
    int32_t v = 7;
    Bcl_str s("keep");
    char b = 'k';
    // With no file open, each call returns false and leaves v, s and b as they were, while close
    // still returns true.
    EXPECT_FALSE(f.write_int(1, 4));
    EXPECT_FALSE(f.write_string("x", 2));
    EXPECT_FALSE(f.write_byte(1));
    EXPECT_FALSE(f.read_int(4, v));
    EXPECT_FALSE(f.read_string(s, 2));
    EXPECT_FALSE(f.read_byte(b));
    EXPECT_EQ(7, v);
    EXPECT_TRUE(s == "keep");
    EXPECT_EQ('k', b);
    EXPECT_TRUE(f.close());

    std::string file = path("x.bin");
    put_bytes(file, "abc");
    // The same object can be opened after a close, and closing it again makes reads fail.
    ASSERT_TRUE(f.open_read(file.c_str()));
    EXPECT_TRUE(f.read_byte(b));
    EXPECT_EQ('a', b);
    f.close();
    EXPECT_FALSE(f.read_byte(b));
    EXPECT_FALSE(f.read_int(1, v));
}

TEST_F(Bcl_binaryfile_test, OpeningFailsForMissingFilesDirectoriesAndBadPaths)
{
    Bcl_binaryfile f;
    EXPECT_FALSE(f.open_read(path("missing.bin").c_str()));
    EXPECT_FALSE(f.open_read(dir_.c_str()));
    EXPECT_FALSE(f.open_write(dir_.c_str()));
    EXPECT_FALSE(f.open_write(path("no/such/dir.bin").c_str()));
    // A lone lead byte is no CP932 path.
    EXPECT_FALSE(f.open_write((path("bad") + "\x81").c_str()));
    // A failed open leaves the object with no file, so writing fails.
    EXPECT_FALSE(f.write_byte(1));
}

TEST_F(Bcl_binaryfile_test, JapanesePathsAreNamedInUtf8OnDisk)
{
    Bcl_binaryfile f;
    ASSERT_TRUE(f.open_write(path("表.vtr").c_str()));
    EXPECT_TRUE(f.write_byte('V'));
    EXPECT_TRUE(f.close());
    // A u8 literal holds UTF-8 whatever the execution character set is. The cast lets it join a
    // std::string where u8 literals are char8_t.
    std::string utf8_name = dir_ + "/" + reinterpret_cast<const char*>(u8"表.vtr");
    EXPECT_EQ("V", get_bytes(utf8_name));
}

TEST_F(Bcl_binaryfile_test, DestructorClosesSoTheNextWriterStartsEmpty)
{
    std::string file = path("d.bin");
    {
        Bcl_binaryfile f;
        ASSERT_TRUE(f.open_write(file.c_str()));
        // Nothing calls close here, so "ABCD" (0x41 0x42 0x43 0x44 written high byte first)
        // reaches the file only through the destructor.
        f.write_int(0x41424344, 4);
    }
    EXPECT_EQ("ABCD", get_bytes(file));
    {
        Bcl_binaryfile f;
        ASSERT_TRUE(f.open_write(file.c_str()));
        f.write_byte('Z');
    }
    // The second open_write truncated the file, so only the one byte it wrote remains.
    EXPECT_EQ("Z", get_bytes(file));
}

TEST_F(Bcl_binaryfile_test, WritingToAFullDeviceFails)
{
    // Writes to /dev/full fail for lack of space, which makes it a device that is always full.
    struct stat st {};
    if (stat("/dev/full", &st) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    {
        // A few bytes sit in the stream's buffer: closing reports that they were lost.
        Bcl_binaryfile f;
        ASSERT_TRUE(f.open_write("/dev/full"));
        // The results of these writes are not checked, since they may go into the buffer without
        // error.
        f.write_int(210, 2);
        f.write_string("Korvalo", 2);
        EXPECT_FALSE(f.close());
    }
    {
        // Writing on past the buffer: the writes themselves report it, and keep reporting it.
        Bcl_binaryfile f;
        ASSERT_TRUE(f.open_write("/dev/full"));
        bool all_ok = true;
        for (int i = 0; i < 100000; ++i) {
            // The write comes first in the && so that it runs on every pass, even once all_ok is
            // false. The 100000 bytes are more than a buffer is expected to hold, so some flush
            // has to fail.
            all_ok = f.write_byte(i) && all_ok;
        }
        EXPECT_FALSE(all_ok);
        EXPECT_FALSE(f.write_byte(0));
        EXPECT_FALSE(f.write_int(1, 4));
        EXPECT_FALSE(f.close());
    }
}

}  // namespace
