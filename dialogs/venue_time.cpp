#include "dialogs/venue_time.h"

namespace {

constexpr int day_minutes = 24 * 60;
constexpr int japan_offset = 9 * 60;

int minutes(const Bcl_time& t)
{
    return t.get_hour() * 60 + t.get_minute();
}

// The day moved by the minutes (which may run past either midnight, by at
// most a day), and the time of day they come to.
Day_time shifted(Bcl_date date, int m)
{
    if (m < 0) {
        date--;
        m += day_minutes;
    } else if (m >= day_minutes) {
        date++;
        m -= day_minutes;
    }
    return Day_time{date, Bcl_time(m / 60, m % 60, 0, 0)};
}

// The venue's offset from UTC in minutes (negative west of Greenwich).
int offset(const Bcl_time& zone)
{
    return minutes(zone) - 12 * 60;
}

}  // namespace

Day_time to_japan_time(const Bcl_date& date, const Bcl_time& time, const Bcl_time& zone)
{
    return shifted(date, minutes(time) - offset(zone) + japan_offset);
}

Day_time to_venue_time(const Bcl_date& date, const Bcl_time& time, const Bcl_time& zone)
{
    return shifted(date, minutes(time) - japan_offset + offset(zone));
}
