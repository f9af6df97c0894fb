#pragma once
// A scratch directory per test, and whole-file reads and writes of bytes.
// (No <filesystem>: it brings <chrono>, which CP932 sources cannot include.)
#include <gtest/gtest.h>

#include <dirent.h>
#include <ftw.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// A new empty folder in $TMPDIR (or /tmp) whose name starts with `prefix`;
// empty when it cannot be made.
inline std::string make_scratch_dir(const char* prefix)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    return mkdtemp(tmpl.data()) ? tmpl : std::string();
}

// Removes the folder and everything in it.
inline void remove_scratch_dir(const std::string& dir)
{
    nftw(
        dir.c_str(), [](const char* p, const struct stat*, int, FTW*) { return std::remove(p); }, 8,
        FTW_DEPTH | FTW_PHYS);
}

// The names in the folder, hidden ones too, in order.
inline std::vector<std::string> dir_names(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Scratch_dir : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = make_scratch_dir("korvalo-test");
        ASSERT_NE("", dir_);
    }
    void TearDown() override { remove_scratch_dir(dir_); }
    // A path inside the directory; ASCII names are the same in CP932 and UTF-8.
    std::string path(const char* name) const { return dir_ + "/" + name; }

    static void put_bytes(const std::string& file, const std::string& bytes)
    {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        ASSERT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), f));
        ASSERT_EQ(0, std::fclose(f));
    }
    static std::string get_bytes(const std::string& file)
    {
        std::string bytes;
        std::FILE* f = std::fopen(file.c_str(), "rb");
        if (!f) {
            return "<missing>";
        }
        for (int c; (c = std::getc(f)) != EOF;) {
            bytes += static_cast<char>(c);
        }
        std::fclose(f);
        return bytes;
    }

    std::string dir_;
};
