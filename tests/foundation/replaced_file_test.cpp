// The file written beside its target: what may be replaced under each
// handling of devices, the target's permissions and links kept, and no scrap
// left, hidden or not, whatever happens.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "foundation/cp932.h"
#include "foundation/replaced_file.h"
#include "tests/foundation/test_files.h"

namespace {

using Devices = Replaced_file::Devices;

class Replaced_file_test : public Scratch_dir {
protected:
    std::vector<std::string> names() const { return dir_names(dir_); }
    static unsigned mode_of(const std::string& file)
    {
        struct stat st {};
        return stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
    }
    // Writes the bytes to the file the object hands out.
    static bool write_to(const Replaced_file& out, const std::string& bytes)
    {
        int fd = open(out.get_native_path().c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        return close(fd) == 0 && ok;
    }
};

}  // namespace

TEST_F(Replaced_file_test, WhatEachHandlingTakes)
{
    ASSERT_EQ(0, mkdir(path("folder").c_str(), 0755));
    ASSERT_EQ(0, mkfifo(path("pipe").c_str(), 0644));
    put_bytes(path("locked.txt"), "old");
    ASSERT_EQ(0, chmod(path("locked.txt").c_str(), 0444));
    struct Case {
        std::string target;
        bool refused_takes;
        bool direct_takes;
        // The file to write when the target is written directly; "" for a new file beside it.
        std::string direct_path;
    };
    const Case cases[] = {
        {path("new.txt"), true, true, ""},
        {path("folder"), false, false, ""},
        {path("no/such/folder.txt"), false, false, ""},
        {"", false, false, ""},
        {path("pipe"), false, true, path("pipe")},
        {"/dev/null", false, true, "/dev/null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Replaced_file refused;
        EXPECT_EQ(c.refused_takes, refused.open(c.target.c_str(), Devices::refused));
        Replaced_file direct;
        EXPECT_EQ(c.direct_takes, direct.open(c.target.c_str(), Devices::written_directly));
        if (c.direct_takes && !c.direct_path.empty()) {
            EXPECT_EQ(c.direct_path, direct.get_native_path());
            EXPECT_TRUE(direct.replace());
        }
    }
    // A file that cannot be written is not replaced either (the superuser may write any).
    if (geteuid() != 0) {
        Replaced_file refused;
        EXPECT_FALSE(refused.open(path("locked.txt").c_str(), Devices::refused));
        Replaced_file direct;
        EXPECT_FALSE(direct.open(path("locked.txt").c_str(), Devices::written_directly));
    }
    EXPECT_EQ("old", get_bytes(path("locked.txt")));
    EXPECT_EQ((std::vector<std::string>{"folder", "locked.txt", "pipe"}), names());
}

TEST_F(Replaced_file_test, TheTargetKeepsItsPermissionsAndLinks)
{
    std::string real = path("real.txt");
    put_bytes(real, "old");
    ASSERT_EQ(0, chmod(real.c_str(), 0640));
    ASSERT_EQ(0, symlink("real.txt", path("link.txt").c_str()));
    Replaced_file out;
    ASSERT_TRUE(out.open(path("link.txt").c_str(), Devices::refused));
    EXPECT_NE(real, out.get_native_path());
    EXPECT_EQ(path(".real.txt."), out.get_native_path().substr(0, path(".real.txt.").size()));
    EXPECT_EQ(out.get_native_path(), std::string(out.get_path().c_str()));
    EXPECT_EQ(0600u, mode_of(out.get_native_path()));  // private while it is written
    ASSERT_TRUE(write_to(out, "new"));
    EXPECT_EQ("old", get_bytes(real));
    ASSERT_TRUE(out.replace());
    EXPECT_EQ("new", get_bytes(real));
    EXPECT_EQ(0640u, mode_of(real));
    struct stat st {};
    ASSERT_EQ(0, lstat(path("link.txt").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ((std::vector<std::string>{"link.txt", "real.txt"}), names());

    // A new file takes the system's default permissions.
    mode_t mask = umask(022);
    Replaced_file fresh;
    ASSERT_TRUE(fresh.open(path("fresh.txt").c_str(), Devices::written_directly));
    ASSERT_TRUE(write_to(fresh, "x"));
    ASSERT_TRUE(fresh.replace());
    umask(mask);
    EXPECT_EQ(0644u, mode_of(path("fresh.txt")));
    EXPECT_EQ("x", get_bytes(path("fresh.txt")));
}

TEST_F(Replaced_file_test, AnUnfinishedOrFailedFileLeavesNoScrap)
{
    std::string target = path("kept.txt");
    put_bytes(target, "old");
    {
        Replaced_file out;
        ASSERT_TRUE(out.open(target.c_str(), Devices::refused));
        ASSERT_TRUE(write_to(out, "half"));
        EXPECT_EQ(2u, names().size());
        // Opened again for another target: the first new file goes.
        ASSERT_TRUE(out.open(path("other.txt").c_str(), Devices::refused));
        EXPECT_EQ(2u, names().size());
    }  // never replaced
    EXPECT_EQ(std::vector<std::string>{"kept.txt"}, names());
    EXPECT_EQ("old", get_bytes(target));

    // The target became a folder that holds a file: the new file cannot take its place.
    Replaced_file out;
    ASSERT_TRUE(out.open(target.c_str(), Devices::refused));
    ASSERT_TRUE(write_to(out, "new"));
    ASSERT_EQ(0, unlink(target.c_str()));
    ASSERT_EQ(0, mkdir(target.c_str(), 0755));
    put_bytes(target + "/inside", "x");
    EXPECT_FALSE(out.replace());
    EXPECT_FALSE(out.replace());
    EXPECT_EQ(std::vector<std::string>{"kept.txt"}, names());
    EXPECT_EQ("x", get_bytes(target + "/inside"));
}

// A target whose name is as long as the folder takes (255 bytes), or whose
// path is as long as the system takes, is written like any other: the new
// file's name is cut to fit, on a whole character, and stays in the folder.
TEST_F(Replaced_file_test, ANameOrPathAsLongAsTheSystemTakesIsWrittenToo)
{
    std::string kana;  // 85 characters: 170 bytes in code page 932, 255 in UTF-8
    for (int i = 0; i < 85; ++i) {
        kana += "あ";
    }
    ASSERT_EQ(0, mkdir(path("long").c_str(), 0755));
    // Folders down to where a path of 4095 bytes ends in "/t.txt".
    std::string deep = "/deep";
    ASSERT_EQ(0, mkdir((dir_ + deep).c_str(), 0755));
    for (std::size_t room; (room = PATH_MAX - 1 - dir_.size() - deep.size() - 6) > 0;) {
        // A "/" and a name of at most 200 bytes, leaving no room for a "/" alone.
        std::size_t name = room - 1 <= 200 ? room - 1 : room - 1 - 200 < 2 ? 150 : 200;
        deep += "/" + std::string(name, 'd');
        ASSERT_EQ(0, mkdir((dir_ + deep).c_str(), 0755)) << deep.size();
    }
    ASSERT_EQ(PATH_MAX - 1u, (dir_ + deep + "/t.txt").size());
    struct Case {
        const char* name;
        std::string folder;
        std::string file;  // code page 932
        bool exists;
    };
    const Case cases[] = {
        {"241 bytes", "/long", std::string(237, 'a') + ".txt", false},
        {"255 bytes, new", "/long", std::string(251, 'b') + ".txt", false},
        {"255 bytes, replaced", "/long", std::string(251, 'c') + ".txt", true},
        // The name is cut a byte or two further on in each: inside a character but for the rule.
        {"255 bytes of kana", "/long", kana, true},
        {"a letter and 252 bytes of kana", "/long", "x" + kana.substr(2), false},
        {"two letters and 252 bytes of kana", "/long", "xy" + kana.substr(2), true},
        {"a path of 4095 bytes", deep, "t.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = dir_ + c.folder;
        std::string target = folder + "/" + c.file;
        std::string native;
        ASSERT_TRUE(cp932_to_utf8(target, native));
        if (c.exists) {
            put_bytes(native, "old");
        }
        Replaced_file out;
        ASSERT_TRUE(out.open(target.c_str(), Devices::refused));
        std::string made = out.get_native_path();
        EXPECT_EQ(folder + "/", made.substr(0, folder.size() + 1));
        EXPECT_EQ(std::string::npos, made.find('/', folder.size() + 1));
        EXPECT_LE(made.size(), static_cast<std::size_t>(PATH_MAX - 1));
        EXPECT_NE(0, out.get_path().length()) << "cut inside a character: " << made;
        ASSERT_TRUE(write_to(out, "new"));
        ASSERT_TRUE(out.replace());
        EXPECT_EQ("new", get_bytes(native));
        std::string name = native.substr(folder.size() + 1);
        EXPECT_EQ(std::vector<std::string>{name}, dir_names(folder));
        ASSERT_EQ(0, unlink(native.c_str()));
    }
}
