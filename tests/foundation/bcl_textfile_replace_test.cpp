// A text file written beside the old one and put in its place only when
// complete: a failed write leaves the old file as it was, and no scrap.
#include <dirent.h>
#include <sys/stat.h>

#include "foundation/bcl_textfile.h"
#include "tests/file_size_limit.h"
#include "tests/foundation/test_files.h"

namespace {

class Replace_test : public Scratch_dir {
protected:
    int entries() const
    {
        int n = 0;
        if (DIR* d = opendir(dir_.c_str())) {
            while (dirent* e = readdir(d)) {
                n += e->d_name[0] != '.';
            }
            closedir(d);
        }
        return n;
    }
};

}  // namespace

TEST_F(Replace_test, ACompleteFileTakesTheOldOnesPlace)
{
    std::string file = path("table.txt");
    put_bytes(file, "old\r\n");
    chmod(file.c_str(), 0640);
    Bcl_textfile f;
    ASSERT_TRUE(f.open_replace(file.c_str()));
    EXPECT_EQ("old\r\n", get_bytes(file));  // untouched while writing
    EXPECT_TRUE(f.write_line("順位表"));
    EXPECT_TRUE(f.close());
    EXPECT_EQ("順位表\r\n", get_bytes(file));
    EXPECT_EQ(1, entries());
    struct stat st {};
    stat(file.c_str(), &st);
    EXPECT_EQ(0640u, st.st_mode & 0777u);  // the old file's permissions
}

TEST_F(Replace_test, AnUnfinishedOrFailedFileLeavesTheOldOne)
{
    std::string file = path("table.txt");
    put_bytes(file, "old\r\n");
    {
        Bcl_textfile f;
        ASSERT_TRUE(f.open_replace(file.c_str()));
        f.write_line("half");
    }  // destroyed without close
    EXPECT_EQ("old\r\n", get_bytes(file));
    EXPECT_EQ(1, entries());

    // A disk that fills up: the process may write no more than 4 KB a file.
    bool written = true;
    bool closed = true;
    {
        File_size_limit full(4096);
        ASSERT_TRUE(full.in_force());
        Bcl_textfile f;
        EXPECT_TRUE(f.open_replace(file.c_str()));
        std::string row(100, 'r');
        for (int i = 0; i < 200; ++i) {
            written = f.write_line(row.c_str()) && written;
        }
        closed = f.close();
    }
    EXPECT_FALSE(written && closed);
    EXPECT_FALSE(closed);
    EXPECT_EQ("old\r\n", get_bytes(file));
    EXPECT_EQ(1, entries());
}

TEST_F(Replace_test, DevicesAreWrittenDirectlyAndFoldersRefused)
{
    Bcl_textfile f;
    EXPECT_FALSE(f.open_replace(dir_.c_str()));
    struct stat st {};
    if (stat("/dev/full", &st) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    ASSERT_TRUE(f.open_replace("/dev/full"));
    f.write_line("1,2");
    EXPECT_FALSE(f.close());
}
