#pragma once
// A kick-off in the venue's time and the same moment in Japan time
// (UTC+9:00), in hours and minutes with the day carried across midnight.
// A time zone is 12:00 plus the venue's offset from UTC (UTC-3:00 is 9:00).
// The schedule editor keeps its two pairs of fields in step with these; the
// game's own conversion gives the same Japan time.
#include "foundation/bcl_date.h"
#include "foundation/bcl_time.h"

struct Day_time {
    Bcl_date date;
    Bcl_time time;  // hours and minutes
};

Day_time to_japan_time(const Bcl_date& date, const Bcl_time& time, const Bcl_time& zone);
Day_time to_venue_time(const Bcl_date& date, const Bcl_time& time, const Bcl_time& zone);
