// A table's text file: the lines reach the file at commit, and a line that
// fails, the first or a later one, is reported once there while the old
// file stays as it was.
#include <string>

#include "app/output/text_writer.h"
#include "model/exception.h"
#include "tests/file_size_limit.h"
#include "tests/foundation/test_files.h"

namespace {

class Text_writer_test : public Scratch_dir {};

}  // namespace

TEST_F(Text_writer_test, TheLinesTakeTheOldFilesPlaceAtCommit)
{
    std::string file = path("table.txt");
    put_bytes(file, "old\r\n");
    Text_writer out(file.c_str());
    out.line("順位表");
    out.line("");
    out.line("1. 浦和");
    EXPECT_EQ("old\r\n", get_bytes(file));
    out.commit();
    EXPECT_EQ("順位表\r\n\r\n1. 浦和\r\n", get_bytes(file));
    EXPECT_EQ(std::vector<std::string>{"table.txt"}, dir_names(dir_));
}

TEST_F(Text_writer_test, AFailedLineIsReportedOnceAtCommitAndTheOldFileStays)
{
    // The disk takes 4 KB a file; a line twice as long fails at once, while
    // short lines wait in the stream's buffer until commit writes them.
    const std::string long_line(8192, 'x');
    const std::string short_line(40, 's');
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the first line fails", {long_line, short_line, short_line}},
        {"a later line fails", {short_line, short_line, long_line, short_line}},
        {"the lines outgrow the disk", std::vector<std::string>(200, short_line)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = path("table.txt");
        put_bytes(file, "old\r\n");
        int reported = 0;
        {
            File_size_limit full(4096);
            ASSERT_TRUE(full.in_force());
            Text_writer out(file.c_str());
            for (const std::string& text : c.lines) {
                out.line(text.c_str());
            }
            try {
                out.commit();
            } catch (const File_err_exception&) {
                ++reported;
            }
        }
        EXPECT_EQ(1, reported);
        EXPECT_EQ("old\r\n", get_bytes(file));
        EXPECT_EQ(std::vector<std::string>{"table.txt"}, dir_names(dir_));
    }
}

TEST_F(Text_writer_test, AFileThatCannotBeOpenedIsReportedAtOnce)
{
    EXPECT_THROW(Text_writer(path("missing/table.txt").c_str()), File_open_err_exception);
    EXPECT_THROW(Text_writer(dir_.c_str()), File_open_err_exception);
}

TEST_F(Text_writer_test, AWriterDroppedBeforeCommitKeepsTheOldFile)
{
    std::string file = path("table.txt");
    put_bytes(file, "old\r\n");
    {
        Text_writer out(file.c_str());
        out.line("half");
    }
    EXPECT_EQ("old\r\n", get_bytes(file));
    EXPECT_EQ(std::vector<std::string>{"table.txt"}, dir_names(dir_));
}
