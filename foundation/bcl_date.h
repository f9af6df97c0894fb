#pragma once
// A calendar day of the proleptic Gregorian calendar, held as a day number:
// day 0 is 1 January of year 1 (a Monday). Nothing is validated: a day past
// the end of a month runs on into the next month.
#include <cstdint>

#include "foundation/bcl_str.h"

class Bcl_date {
public:
    // Today in local time.
    Bcl_date();
    Bcl_date(int year, int month, int day);
    ~Bcl_date();

    void set(int year, int month, int day);
    static bool is_leap(int year);

    void get_ymd(int& year, int& month, int& day) const;
    int get_year() const;
    int get_month() const;
    int get_day() const;
    // 0 = Sunday.
    int get_week() const;
    Bcl_str get_week_jp() const;
    Bcl_str get_week_en() const;
    // Kinds 0-2: unpadded, zero-padded, blank-padded month and day; 3-5 add
    // the Japanese weekday, 6-8 the English one; other kinds are kind 0.
    Bcl_str to_string(int kind) const;

    bool operator<(const Bcl_date& other) const { return day_ < other.day_; }
    bool operator<=(const Bcl_date& other) const { return day_ <= other.day_; }
    bool operator>(const Bcl_date& other) const { return day_ > other.day_; }
    bool operator>=(const Bcl_date& other) const { return day_ >= other.day_; }
    bool operator==(const Bcl_date& other) const { return day_ == other.day_; }
    bool operator!=(const Bcl_date& other) const { return day_ != other.day_; }

    Bcl_date operator++(int);
    Bcl_date operator--(int);

private:
    uint32_t day_ = 0;
};
