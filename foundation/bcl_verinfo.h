#pragma once
// The string values of the program's own version block, read once.
#include <vector>

#include "foundation/bcl_str.h"

class Bcl_verinfo {
public:
    // Reads the running program's version block.
    Bcl_verinfo();
    // Reads the given block (the layout of version_block.h); an empty one
    // stands for a program without a version block.
    explicit Bcl_verinfo(std::vector<char> block);
    ~Bcl_verinfo();

    // The text stored under a value path such as
    // "\StringFileInfo\041103A4\FileVersion" (names compare without regard
    // to case); empty when the path names no value.
    Bcl_str query(const Bcl_str& path) const;

private:
    std::vector<char> block_;
};
