#pragma once
// What the tests read back from the files the program writes: a file's
// bytes, CP932 text as UTF-8 (as the PDF and the real screen show it), and
// a write over an old file on a disk that fills up half way.
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "foundation/cp932.h"
#include "tests/file_size_limit.h"

// Empty for a file that cannot be read.
inline std::string bytes_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline std::string utf8(const std::string& cp932)
{
    std::string out;
    cp932_to_utf8(cp932, out);
    return out;
}

// Puts `old` in the file at `path`, runs `write` while no more than `room`
// bytes can be written to any file, and returns what the file then holds:
// `old` where the writer kept the old file. Throws where the limit cannot
// be set.
inline std::string after_full_disk(
    const std::string& path, rlim_t room, const std::function<void()>& write, const std::string& old = "old\r\n")
{
    std::ofstream(path, std::ios::binary) << old;
    {
        File_size_limit full(room);
        if (!full.in_force()) {
            throw std::runtime_error("the file size limit could not be set");
        }
        write();
    }
    return bytes_of(path);
}
