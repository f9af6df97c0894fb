#pragma once
// A scratch directory per test, and whole-file reads and writes of bytes.
// (No <filesystem>: it brings <chrono>, which CP932 sources cannot include.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>

class Scratch_dir : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvalo-test-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl.data()));
        dir_ = tmpl;
    }
    void TearDown() override
    {
        nftw(dir_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return std::remove(p); }, 8,
             FTW_DEPTH | FTW_PHYS);
    }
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
        if (!f)
            return "<missing>";
        for (int c; (c = std::getc(f)) != EOF;)
            bytes += static_cast<char>(c);
        std::fclose(f);
        return bytes;
    }

    std::string dir_;
};
