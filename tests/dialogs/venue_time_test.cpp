// Venue time to Japan time and back: the schedule editor's examples, the
// days around midnight and the date line, and agreement with the game's
// own conversion for every zone.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/venue_time.h"
#include "model/game.h"

namespace {

std::string text(const Day_time& t)
{
    char buf[40];
    // Prints only year to minute, so every comparison built on text ignores the time's last two
    // fields.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.date.get_year(), t.date.get_month(), t.date.get_day(),
        t.time.get_hour(), t.time.get_minute());
    return buf;
}

// UTC+h:m as a zone (12:00 plus the offset); negative hours for the west.
Bcl_time utc(int hours, int minutes = 0)
{
    // The minutes count down from noon for western zones, so utc(-3, 30) is 510, 08:30, and utc(5,
    // 30) is 1050, 17:30; utc(12) gives 1440, hour 24.
    int m = 12 * 60 + hours * 60 + (hours < 0 ? -minutes : minutes);
    return Bcl_time(m / 60, m % 60, 0, 0);
}

}  // namespace

TEST(Venue_time, AVenuesTimeBecomesJapanTimeAndBack)
{
    // japan is the expected Japan time as text: 22:00 on 5 May at utc(-3) is 01:00 UTC on 6 May,
    // plus nine hours gives 10:00.
    struct Case {
        const char* name;
        Bcl_date date;
        int hour, minute;
        Bcl_time zone;
        const char* japan;
    } cases[] = {
        {"three hours behind UTC, late evening", {2005, 5, 5}, 22, 0, utc(-3), "2005-05-06 10:00"},
        {"three behind, half past eleven", {2005, 5, 5}, 23, 30, utc(-3), "2005-05-06 11:30"},
        {"three behind, eight in the evening", {2005, 5, 5}, 20, 0, utc(-3), "2005-05-06 08:00"},
        {"Japan's own zone", {2005, 5, 5}, 22, 0, utc(9), "2005-05-05 22:00"},
        {"twelve ahead: the day before, leap year", {2004, 3, 1}, 2, 0, utc(12), "2004-02-29 23:00"},
        {"twelve ahead: the day before", {2005, 3, 1}, 2, 0, utc(12), "2005-02-28 23:00"},
        {"15:00 UTC is midnight in Japan", {2005, 5, 5}, 15, 0, utc(0), "2005-05-06 00:00"},
        {"14:59 UTC is still the same day", {2005, 5, 5}, 14, 59, utc(0), "2005-05-05 23:59"},
        {"venue midnight", {2005, 12, 31}, 0, 0, utc(0), "2005-12-31 09:00"},
        {"date line, west: into the new year", {2005, 12, 31}, 23, 59, utc(-12), "2006-01-01 20:59"},
        {"date line, east: back into the old year", {2006, 1, 1}, 0, 0, utc(12), "2005-12-31 21:00"},
        {"half-hour zone", {2005, 5, 5}, 20, 45, utc(5, 30), "2005-05-06 00:15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bcl_time at(c.hour, c.minute, 0, 0);
        Day_time japan = to_japan_time(c.date, at, c.zone);
        EXPECT_EQ(text(japan), c.japan);
        // Converting the result back must give the venue's own date and time, so each case checks
        // the inverse too.
        Day_time back = to_venue_time(japan.date, japan.time, c.zone);
        EXPECT_EQ(text(back), text(Day_time{c.date, at}));
    }
}

TEST(Venue_time, AgreesWithTheGamesOwnConversionInEveryZone)
{
    // Zone is passed unsplit as the minutes of Bcl_time(0, zone), on the same noon-based scale as
    // utc, up to 1440 inclusive.
    for (int zone = 0; zone <= 24 * 60; zone += 15) {
        // Every ten minutes of 29 February 2004, so the conversions cross into 28 February or 1
        // March.
        for (int minute = 0; minute < 24 * 60; minute += 10) {
            // A fresh Game for each pair keeps earlier settings out of the result.
            Game g;
            g.set_time_zone(Bcl_time(0, zone, 0, 0));
            g.set_date(Date(Bcl_date(2004, 2, 29)));
            g.set_time(Bcl_time(0, minute, 0, 0));
            Day_time japan = to_japan_time(g.get_date().get_date(), g.get_time(), g.get_time_zone());
            // ASSERT stops at the first disagreement instead of reporting thousands, and zone and
            // minute locate it.
            ASSERT_EQ(text(japan), text(Day_time{g.get_jst_date().get_date(), g.get_jst_time()}))
                << "zone " << zone << " minute " << minute;
            Day_time back = to_venue_time(japan.date, japan.time, g.get_time_zone());
            ASSERT_EQ(text(back), text(Day_time{g.get_date().get_date(), g.get_time()}));
        }
    }
}
