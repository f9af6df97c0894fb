#pragma once

#include <cstdint>

struct Print_info;

// The round (節) of a game, which may be undecided. Undecided rounds sort after
// every decided one; numbers compare as unsigned.
class Round {
public:
    Round() : set(false), number(0) {}
    explicit Round(int number) : set(true), number(static_cast<uint32_t>(number)) {}

    bool is_set() const { return set; }
    int get_number() const { return static_cast<int>(number); }

    bool operator==(const Round& other) const { return set == other.set && (!set || number == other.number); }
    bool operator!=(const Round& other) const { return !(*this == other); }
    bool operator<(const Round& other) const { return set && (!other.set || number < other.number); }
    bool operator<=(const Round& other) const { return *this < other || *this == other; }
    bool operator>(const Round& other) const { return !(*this <= other); }

private:
    bool set;
    uint32_t number;
};

bool round_in_range(const Round& round, const Print_info& range);
