#pragma once

#include "foundation/bcl_date.h"

struct Print_info;

// The venue date of a game, which may be undecided. Undecided dates sort after
// every decided one and are all equal, whatever day they hold.
class Date {
public:
    Date();
    explicit Date(const Bcl_date& day);

    bool is_set() const { return set_; }
    const Bcl_date& get_date() const { return day_; }

    bool operator==(const Date& other) const;
    bool operator!=(const Date& other) const { return !(*this == other); }
    bool operator<(const Date& other) const;
    bool operator<=(const Date& other) const { return *this < other || *this == other; }
    bool operator>(const Date& other) const { return !(*this <= other); }

private:
    bool set_;
    Bcl_date day_;
};

bool date_in_range(const Date& date, const Print_info& range);
