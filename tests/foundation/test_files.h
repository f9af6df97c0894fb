#pragma once
// A scratch directory per test, whole-file reads and writes of bytes, and
// the longest file name.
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

// A scratch folder for the span of a block, removed with all in it at its end,
// also when a test stops early.
class Scratch_folder {
public:
    explicit Scratch_folder(const char* prefix) : dir_(make_scratch_dir(prefix)) {}
    ~Scratch_folder()
    {
        if (!dir_.empty()) {
            remove_scratch_dir(dir_);
        }
    }
    Scratch_folder(const Scratch_folder&) = delete;
    Scratch_folder& operator=(const Scratch_folder&) = delete;
    // Empty when it could not be made.
    const std::string& get() const { return dir_; }

private:
    std::string dir_;
};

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

// A file name (code page 932) as long as a name on the usual file systems
// may be: 255 bytes as the system holds it (UTF-8), of kana (three bytes
// each there, two here) and the extension, so that its path still fits the
// Save dialog's 259 bytes.
inline std::string longest_name(const std::string& extension)
{
    std::string name;
    std::size_t bytes = extension.size();
    for (; bytes + 3 <= 255; bytes += 3) {
        name += "あ";
    }
    return name + std::string(255 - bytes, 'x') + extension;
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
