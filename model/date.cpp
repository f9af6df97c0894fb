#include "model/date.h"

#include "model/print_info.h"

Date::Date() : set(false) {}

Date::Date(const Bcl_date& day) : set(true), day(day) {}

bool Date::operator==(const Date& other) const
{
    if (set != other.set) {
        return false;
    }
    return !set || day == other.day;
}

bool Date::operator<(const Date& other) const
{
    if (!set) {
        return false;
    }
    return !other.set || day < other.day;
}

bool date_in_range(const Date& date, const Print_info& range)
{
    if (!date.is_set()) {
        return range.include_undecided;
    }
    return range.first_date <= date.get_date() && date.get_date() <= range.last_date;
}
