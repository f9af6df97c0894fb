/*
 * Finds the text stored under a value path by walking the block's alternating key and value
 * strings, comparing names with ASCII letters case-blind.
 */
#include "foundation/bcl_verinfo.h"

#include <cstring>
#include <utility>

namespace {

bool same_name(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        char x = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 'a' + 'A') : *a;
        char y = (*b >= 'a' && *b <= 'z') ? static_cast<char>(*b - 'a' + 'A') : *b;
        if (x != y) {
            return false;
        }
    }
    // Equal only when both names end together: "AB" against "ABC" stops at 'C' with *a at 0, so
    // false.
    return *a == *b;
}

}  // namespace

Bcl_verinfo::Bcl_verinfo(std::vector<char> block) : block_(std::move(block))
{
    // A block that does not end in a byte 0 could be read past its end.
    if (!block_.empty() && block_.back() != '\0') {
        block_.push_back('\0');
    }
}

Bcl_verinfo::~Bcl_verinfo() = default;

Bcl_str Bcl_verinfo::query(const Bcl_str& path) const
{
    const char* p = block_.data();
    const char* end = p + block_.size();
    // A byte 0 where a key would start ends the block.
    while (p < end && *p) {
        const char* key = p;
        p += std::strlen(p) + 1;
        if (p >= end) {
            break;
        }
        const char* value = p;
        p += std::strlen(p) + 1;
        if (same_name(key, path.c_str())) {
            return Bcl_str(value);
        }
    }
    return Bcl_str();
}
