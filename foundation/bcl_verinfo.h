#pragma once
// The string values of the program's own version block, read once from the
// block the system gives (program_version_block, platform/version_block.h).
#include <vector>

#include "foundation/bcl_str.h"

class Bcl_verinfo {
public:
    // Reads the given block (the layout of platform/version_block.h); an
    // empty one stands for a program without a version block.
    explicit Bcl_verinfo(std::vector<char> block);
    ~Bcl_verinfo();

    // The text stored under a value path such as
    // "\StringFileInfo\041103A4\FileVersion" (names compare without regard
    // to case); empty when the path names no value.
    Bcl_str query(const Bcl_str& path) const;

private:
    std::vector<char> block_;
};
