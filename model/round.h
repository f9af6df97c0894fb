#pragma once

#include <cstdint>

struct Print_info;

// The round (節) of a game, which may be undecided. Undecided rounds sort after
// every decided one; numbers compare as unsigned.
class Round {
public:
    Round() : set_(false), number_(0) {}
    explicit Round(int number) : set_(true), number_(static_cast<uint32_t>(number)) {}

    bool is_set() const { return set_; }
    int get_number() const { return static_cast<int>(number_); }

    bool operator==(const Round& other) const { return set_ == other.set_ && (!set_ || number_ == other.number_); }
    bool operator!=(const Round& other) const { return !(*this == other); }
    bool operator<(const Round& other) const { return set_ && (!other.set_ || number_ < other.number_); }
    bool operator<=(const Round& other) const { return *this < other || *this == other; }
    bool operator>(const Round& other) const { return !(*this <= other); }

private:
    bool set_;
    uint32_t number_;
};

bool round_in_range(const Round& round, const Print_info& range);
