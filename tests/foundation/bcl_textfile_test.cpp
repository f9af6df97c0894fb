#include <gtest/gtest.h>

#include <sys/stat.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundation/bcl_textfile.h"
#include "tests/foundation/test_files.h"

namespace {

using Fields = std::vector<std::string>;

std::vector<Bcl_str> to_bcl(const Fields& fields)
{
    std::vector<Bcl_str> out;
    for (const auto& f : fields) {
        out.emplace_back(f.c_str());
    }
    return out;
}

Fields to_std(const std::vector<Bcl_str>& fields)
{
    Fields out;
    for (const auto& f : fields) {
        out.emplace_back(f.c_str(), f.length());
    }
    return out;
}

class Bcl_textfile_test : public Scratch_dir {
protected:
    std::string write_records(const std::vector<Fields>& records)
    {
        std::string file = path("out.csv");
        Bcl_textfile f;
        EXPECT_TRUE(f.open_write(file.c_str()));
        for (const auto& r : records) {
            EXPECT_TRUE(f.write_csv(to_bcl(r)));
        }
        EXPECT_TRUE(f.close());
        return get_bytes(file);
    }

    // Every record read; then whether the end was a quote left open.
    std::vector<Fields> read_records(const std::string& bytes, bool* open_quote = nullptr)
    {
        std::string file = path("in.csv");
        put_bytes(file, bytes);
        Bcl_textfile f;
        EXPECT_TRUE(f.open_read(file.c_str()));
        std::vector<Fields> records;
        std::vector<Bcl_str> fields;
        while (f.read_csv(fields)) {
            records.push_back(to_std(fields));
        }
        if (open_quote) {
            *open_quote = f.has_open_quote();
        }
        EXPECT_FALSE(f.has_read_error());
        return records;
    }

    // Every record read, its fields joined by '|' (and the field that held
    // a byte no text holds named after a '#'), then how the reading ended.
    std::string read_summary(const std::string& bytes, std::size_t limit = std::numeric_limits<std::size_t>::max())
    {
        std::string file = path("in.csv");
        put_bytes(file, bytes);
        Bcl_textfile f;
        EXPECT_TRUE(f.open_read(file.c_str()));
        f.set_record_limit(limit);
        std::string out;
        std::vector<Bcl_str> fields;
        while (f.read_csv(fields)) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                out += (i ? "|" : "") + std::string(fields[i].c_str());
            }
            if (f.bad_field() >= 0) {
                out += "#" + std::to_string(f.bad_field());
            }
            out += " / ";
        }
        out += f.has_long_record()        ? "<long>"
            : f.has_data_after_end_mark() ? "<1A before more>"
            : f.has_open_quote()          ? "<open quote>"
            : f.has_read_error()          ? "<read error>"
                                          : "<end>";
        return out;
    }

    std::vector<std::string> read_lines(const std::string& bytes)
    {
        std::string file = path("in.txt");
        put_bytes(file, bytes);
        Bcl_textfile f;
        EXPECT_TRUE(f.open_read(file.c_str()));
        std::vector<std::string> lines;
        Bcl_str line;
        while (f.read_line(line)) {
            lines.emplace_back(line.c_str(), line.length());
        }
        return lines;
    }
};

TEST_F(Bcl_textfile_test, WritesCsvRecordsQuotedOnlyWhenNeeded)
{
    struct Case {
        Fields fields;
        std::string bytes;
    } cases[] = {
        {{"a", "b,c", ""}, "a,\"b,c\",\r\n"},
        {{"h\"i"}, "\"h\"\"i\"\r\n"},
        {{"x\r\ny"}, "\"x\r\ny\"\r\n"},
        {{"x\ry"}, "xy\r\n"},  // a CR alone: bare, without the CR
        {{}, "\r\n"},
        {{"", ""}, ",\r\n"},
        {{"表", "ソ"}, "表,ソ\r\n"},  // second bytes 0x5C and 0x5C stay
        {{"第1節", "a\"b"}, "第1節,\"a\"\"b\"\r\n"},
        {{"ab\x81"}, "ab\r\n"},  // a lone lead byte at the end is no character
        // ...nor one before a quote, a comma or a line feed, which it would hide.
        {{"a\x82\"b"}, "\"a\"\"b\"\r\n"},
        {{"a\x82,b", "c"}, "\"a,b\",c\r\n"},
        {{"a\x82\nb"}, "\"a\r\nb\"\r\n"},
        {{" \"x"}, "\" \"\"x\"\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bytes, write_records({c.fields}));
    }
}

TEST_F(Bcl_textfile_test, ReadsCsvRecords)
{
    using R = std::vector<Fields>;
    struct Case {
        std::string bytes;
        R records;
        bool open_quote;
    } cases[] = {
        {"a,\"b,c\",d\r\n", {{"a", "b,c", "d"}}, false},
        {"\r\n", {{""}}, false},
        {"a,\r\n", {{"a", ""}}, false},
        {",\r\n", {{"", ""}}, false},
        {"\"h\"\"i\"\r\n", {{"h\"i"}}, false},
        {"a\"b\r\n", {{"a\"b"}}, false},  // a quote that opens no field is a byte
        {" \"x\"\r\n", {{" \"x\""}}, false},  // blanks are never removed
        {"\"ab\"cd\r\n", {{"abcd"}}, false},  // bytes after a closing quote join the field
        {"\"a\r\nb\"\r\n", {{"a\r\nb"}}, false},  // a line break inside quotes
        {"\"a\nb\"\n", {{"a\r\nb"}}, false},  // comes back as CR LF whatever it was
        {"x\r\ny\r\n\"a\r\nb", {{"x"}, {"y"}}, true},  // the last record never closes its quote
        {"x\r\n\"", {{"x"}}, true},
        {"x\r\ny", {{"x"}, {"y"}}, false},
        {"", {}, false},
        {"表,\"ソ,\"\r\n", {{"表", "ソ,"}}, false},
        {"\"\"\r\n", {{""}}, false},
        {"\"\"\"\"\r\n", {{"\""}}, false},
    };
    for (const auto& c : cases) {
        bool open_quote = !c.open_quote;
        EXPECT_EQ(c.records, read_records(c.bytes, &open_quote)) << c.bytes;
        EXPECT_EQ(c.open_quote, open_quote) << c.bytes;
    }
}

TEST_F(Bcl_textfile_test, AnUnfinishedRecordLeavesTheFieldsCompletedSoFar)
{
    std::string file = path("in.csv");
    put_bytes(file, "ok\r\na,\"b\r\nc");
    Bcl_textfile f;
    ASSERT_TRUE(f.open_read(file.c_str()));
    std::vector<Bcl_str> fields;
    ASSERT_TRUE(f.read_csv(fields));
    EXPECT_FALSE(f.has_open_quote());
    EXPECT_FALSE(f.read_csv(fields));
    EXPECT_TRUE(f.has_open_quote());
    EXPECT_EQ(Fields({"a"}), to_std(fields));
    // At the clean end afterwards, the vector stays as it was.
    EXPECT_FALSE(f.read_csv(fields));
    EXPECT_FALSE(f.has_open_quote());
    EXPECT_EQ(Fields({"a"}), to_std(fields));
}

TEST_F(Bcl_textfile_test, CsvRecordsRoundTrip)
{
    // Random fields of the bytes that matter (seeded): every record comes
    // back as written, except that CRs are gone and line feeds come back as CR LF.
    const char* pieces[] = {"a", ",", "\"", "\n", "\r\n", "\r", " ", "表", "ソ", "ｱ", "", "x,y"};
    std::mt19937 rng(20260214);
    std::vector<Fields> records;
    for (int r = 0; r < 300; ++r) {
        Fields rec;
        int n = static_cast<int>(rng() % 5);
        for (int i = 0; i < n; ++i) {
            std::string field;
            int k = static_cast<int>(rng() % 6);
            for (int j = 0; j < k; ++j) {
                field += pieces[rng() % (sizeof pieces / sizeof *pieces)];
            }
            rec.push_back(field);
        }
        records.push_back(rec);
    }
    std::string bytes = write_records(records);
    std::vector<Fields> expected;
    for (const auto& rec : records) {
        Fields e;
        for (const auto& field : rec) {
            std::string t;
            for (char c : field) {
                if (c == '\n') {
                    t += "\r\n";
                } else if (c != '\r') {
                    t += c;
                }
            }
            e.push_back(t);
        }
        if (e.empty()) {
            e.push_back("");  // an empty record reads back as one empty field
        }
        expected.push_back(e);
    }
    bool open_quote = true;
    EXPECT_EQ(expected, read_records(bytes, &open_quote));
    EXPECT_FALSE(open_quote);
}

TEST_F(Bcl_textfile_test, ReadsLinesDroppingCrAndStoppingAt1A)
{
    using L = std::vector<std::string>;
    std::string long_line(700, 'q');
    std::string kanji;
    for (int i = 0; i < 300; ++i) {
        kanji += "表";
    }
    struct Case {
        std::string bytes;
        L lines;
    } cases[] = {
        {"", {}}, {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}},
        {long_line, {long_line}},  // a last line without a line end
        {kanji + "\r\n" + kanji, {kanji, kanji}}, {"a\rb\r\r\nc\r", {"ab", "c"}},  // CRs anywhere are gone
        {"\r", {""}},  // a line of CRs alone is an empty line
        {"a\r\n\x1A"
         "b\r\n",
            {"a"}},  // 0x1A ends the file
        {"ab\x1A"
         "cd\r\nef\r\n",
            {"ab"}},
        {"\r\n\r\n", {"", ""}}, {"\xEF\xBB\xBFx\r\n", {"\xEF\xBB\xBFx"}},  // no byte-order mark is recognised
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.lines, read_lines(c.bytes)) << c.bytes.substr(0, 20);
    }
}

TEST_F(Bcl_textfile_test, ReadingTellsWhatACleanEndIsNot)
{
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t limit;
        const char* read;
    } cases[] = {
        {"clean end", "a,b\r\nc\r\n", 100, "a|b / c / <end>"},
        {"0x1A as the last byte", "a\r\n\x1A", 100, "a / <end>"},
        {"0x1A before a record",
            "a\r\n\x1A"
            "b\r\n",
            100, "a / <1A before more>"},
        {"0x1A inside a record",
            "a,b\x1A"
            "c\r\n",
            100, "a|b / <1A before more>"},
        {"0x1A before a line end", "a\x1A\r\n", 100, "a / <1A before more>"},
        {"NUL in the second field", "a,b\0c,d\r\ne\r\n"s, 100, "a|bc|d#1 / e / <end>"},
        {"NUL alone", "\0\r\n"s, 100, "#0 / <end>"},
        {"NUL after a lead byte", "\x82\0,x\r\n"s, 100, "\x82|x#0 / <end>"},
        {"NUL in a quoted line", "a,\"x\r\n\0y\"\r\n"s, 100, "a|x\r\ny#1 / <end>"},
        // A lead byte without its second byte is read alone: the quote, comma
        // or line end after it keeps its meaning.
        {"lead byte before a closing quote", "\"a\x82\",b\r\nc\r\n", 100, "a\x82|b#0 / c / <end>"},
        {"UTF-8 before a closing quote", "x,\"\xE3\x81\x82\"\r\nc\r\n", 100, "x|\xE3\x81\x82#1 / c / <end>"},
        {"lead byte before a comma", "a\x82,b\r\n", 100, "a\x82|b#0 / <end>"},
        {"lead byte at a line end", "a,b\x82\r\nc\r\n", 100, "a|b\x82#1 / c / <end>"},
        {"lead byte at a line end inside quotes", "\"a\x82\r\nb\"\r\n", 100, "a\x82\r\nb#0 / <end>"},
        {"lead byte before 0x7F", "a,\x82\x7F\r\n", 100, "a|\x82\x7F#1 / <end>"},
        {"whole characters", "\"\x82\xA0\",\x81\x40\x9F\xFC\r\n", 100, "\x82\xA0|\x81\x40\x9F\xFC / <end>"},
        {"record at the limit", "12345,789\r\nab\r\n", 9, "12345|789 / ab / <end>"},
        {"line over the limit", "ab\r\n12345,7890\r\nab\r\n", 9, "ab / <long>"},
        {"quoted record at the limit", "\"1234\r\n5678\"\r\n", 11, "1234\r\n5678 / <end>"},
        {"quoted record over the limit", "\"1234\r\n56789\"\r\nx\r\n", 11, "<long>"},
        {"line feed over the limit", "\"1234567890\r\n\"\r\n", 11, "<long>"},
        {"CRs do not count towards the bytes", "123\r\r\r\n", 3, "123 / <end>"},
        // A file of nothing else is not read to its end.
        {"more CRs than the limit", "1\r\r\r\r\n2\r\n", 3, "<long>"},
        {"CRs of a quoted record count together", "\"a\r\r\nb\"\r\r\n", 3, "<long>"},
        {"a file of CRs alone", "\r\r\r", 3, " / <end>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.read, read_summary(c.bytes, c.limit)) << c.name;
    }

    // A line over the limit is not read by read_line either.
    put_bytes(path("long.txt"), "abcd\r\nabcde\r\nabc\r\n");
    Bcl_textfile f;
    ASSERT_TRUE(f.open_read(path("long.txt").c_str()));
    f.set_record_limit(4);
    Bcl_str line;
    EXPECT_TRUE(f.read_line(line));
    EXPECT_FALSE(f.read_line(line));
    EXPECT_TRUE(f.has_long_record());
    EXPECT_FALSE(f.read_line(line));
}

TEST_F(Bcl_textfile_test, OnlyRegularFilesAreOpenedForReading)
{
    // A device or a pipe may never end; opening a pipe nobody writes must
    // not wait for a writer.
    ASSERT_EQ(0, mkfifo(path("pipe.csv").c_str(), 0644));
    Bcl_textfile f;
    EXPECT_FALSE(f.open_read(path("pipe.csv").c_str()));
    EXPECT_FALSE(f.open_read("/dev/zero"));
    EXPECT_FALSE(f.open_read("/dev/null"));
    put_bytes(path("file.csv"), "a\r\n");
    EXPECT_TRUE(f.open_read(path("file.csv").c_str()));
}

TEST_F(Bcl_textfile_test, WritesLineEndsAsCrLf)
{
    std::string file = path("t.txt");
    {
        Bcl_textfile f;
        ASSERT_TRUE(f.open_write(file.c_str()));
        EXPECT_TRUE(f.write_line("順位 チーム"));
        EXPECT_TRUE(f.write("a\nb"));
        EXPECT_TRUE(f.write_line(""));
        EXPECT_TRUE(f.write_line("last"));
    }
    EXPECT_EQ("順位 チーム\r\na\r\nb\r\nlast\r\n", get_bytes(file));
    {
        // Opening for writing empties the file.
        Bcl_textfile f;
        ASSERT_TRUE(f.open_write(file.c_str()));
    }
    EXPECT_EQ("", get_bytes(file));
}

TEST_F(Bcl_textfile_test, ClosedObjectsAndBadPaths)
{
    Bcl_textfile f;
    Bcl_str line("keep");
    std::vector<Bcl_str> fields{Bcl_str("keep")};
    EXPECT_FALSE(f.write("x"));
    EXPECT_FALSE(f.write_line("x"));
    EXPECT_FALSE(f.write_csv(fields));
    EXPECT_FALSE(f.read_line(line));
    EXPECT_FALSE(f.read_csv(fields));
    EXPECT_TRUE(line == "keep");
    EXPECT_EQ(1u, fields.size());
    EXPECT_TRUE(f.close());

    EXPECT_FALSE(f.open_read(path("missing.csv").c_str()));
    EXPECT_FALSE(f.open_read(dir_.c_str()));
    EXPECT_FALSE(f.open_write(dir_.c_str()));
    EXPECT_FALSE(f.open_write((path("bad") + "\x81").c_str()));

    ASSERT_TRUE(f.open_write(path("表.csv").c_str()));
    EXPECT_TRUE(f.write_line("x"));
    EXPECT_TRUE(f.close());
    EXPECT_EQ("x\r\n", get_bytes(dir_ + "/" + reinterpret_cast<const char*>(u8"表.csv")));
}

TEST_F(Bcl_textfile_test, WritingToAFullDeviceFails)
{
    struct stat st {};
    if (stat("/dev/full", &st) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    {
        Bcl_textfile f;
        ASSERT_TRUE(f.open_write("/dev/full"));
        f.write_line("1,2");
        f.write_csv(to_bcl({"a", "b"}));
        EXPECT_FALSE(f.close());
    }
    {
        Bcl_textfile f;
        ASSERT_TRUE(f.open_write("/dev/full"));
        bool all_ok = true;
        std::string row(100, 'r');
        for (int i = 0; i < 1000; ++i) {
            all_ok = f.write_line(row.c_str()) && all_ok;
        }
        EXPECT_FALSE(all_ok);
        EXPECT_FALSE(f.write_csv(to_bcl({"x"})));
        EXPECT_FALSE(f.close());
    }
}

TEST_F(Bcl_textfile_test, ReadErrorsAreToldApartFromTheEnd)
{
    // /proc/self/mem opens, and every read at offset 0 fails.
    Bcl_textfile f;
    if (!f.open_read("/proc/self/mem")) {
        GTEST_SKIP() << "no /proc/self/mem";
    }
    Bcl_str line;
    EXPECT_FALSE(f.read_line(line));
    EXPECT_TRUE(f.has_read_error());
    std::vector<Bcl_str> fields;
    EXPECT_FALSE(f.read_csv(fields));
    EXPECT_FALSE(f.has_open_quote());
}

}  // namespace
