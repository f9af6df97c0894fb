/*
 * Compares venue dates, with undecided ones after every decided date and equal to each other, and
 * tests a date against a print range.
 */
#include "model/date.h"

#include "model/print_info.h"

Date::Date() : set_(false) {}

Date::Date(const Bcl_date& day) : set_(true), day_(day) {}

bool Date::operator==(const Date& other) const
{
    if (set_ != other.set_) {
        return false;
    }
    return !set_ || day_ == other.day_;
}

bool Date::operator<(const Date& other) const
{
    // An undecided date is never less than another.
    if (!set_) {
        return false;
    }
    return !other.set_ || day_ < other.day_;
}

bool date_in_range(const Date& date, const Print_info& range)
{
    if (!date.is_set()) {
        return range.include_undecided;
    }
    return range.first_date <= date.get_date() && date.get_date() <= range.last_date;
}
