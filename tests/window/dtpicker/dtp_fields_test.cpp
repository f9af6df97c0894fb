// The picker's fields without a window: formats parsed into groups, their
// texts and widths, spins, typed digits and the range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/dtpicker/bcl_dtp_edit.h"

namespace {

// ymd prints a date as zero-padded yyyy-mm-dd so results compare as strings.
std::string ymd(const Bcl_date& d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.get_year(), d.get_month(), d.get_day());
    return buf;
}

// hms prints a time as zero-padded hh:mm:ss and leaves out the time's fourth part, which no case
// here checks.
std::string hms(const Bcl_time& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.get_hour(), t.get_minute(), t.get_second());
    return buf;
}

// An edit part without a window or picker: its current field is the first.
struct Fields {
    Bcl_dtp_edit edit{nullptr};

    // The format is set first, and the date and time then fill the fields it defines.
    Fields(const char* format, Bcl_date date, Bcl_time time = Bcl_time(0, 0, 0, 0))
    {
        edit.set_format(format);
        edit.set_date(date);
        edit.set_time(time);
    }
    // widths collects get_width of each group in order. active asks for the width as drawn when
    // the group is current, where a yy year shows all four digits.
    std::vector<int> widths(bool active) const
    {
        std::vector<int> w;
        auto& e = const_cast<Bcl_dtp_edit&>(edit);
        for (int i = 0; i < e.get_field_count(); ++i) {
            w.push_back(e.get_group(i)->get_width(active));
        }
        return w;
    }
    // text renders the display with group active as the current one. -1 makes no group current, so
    // every field shows its value rather than typed digits.
    std::string text(int active = -1) const { return edit.get_display_text(active).c_str(); }
};

}  // namespace

TEST(Dtp_fields, FormatsBecomeGroupsOfOneEditableFieldAndItsLiterals)
{
    // Each case formats 12 June 2005 at 09:05:07 and checks the text and each group's width. A
    // group is one editable field with the literals and weekday after it, and text before the
    // first field joins the first group. In widths a kanji counts as two, so "2005年" is 6 and "(日)
    // 05" is 7. One-digit fields pad with a blank, making " 6/" 3. tt is its own editable group,
    // and a format with no field is one group of its text.
    struct Case {
        const char* name;
        const char* format;
        const char* text;
        std::vector<int> widths;
    } cases[] = {
        {"date with weekday", "yyyy/MM/dd(ddd)", "2005/06/12(日)", {5, 3, 6}},
        {"time", "HH:mm", "09:05", {3, 2}},
        {"long date", "yyyy年MM月dd日", "2005年06月12日", {6, 4, 4}},
        {"kanji after each field", "HH時mm分", "09時05分", {4, 4}},
        {"five y: four and one", "yyyyy", "2005 5", {4, 2}},
        {"five d: weekday and day", "ddddd", "日曜日12", {8}},
        {"one-digit fields pad with a blank", "M/d H:m:s", " 6/12  9: 5: 7", {3, 3, 3, 3, 2}},
        {"month names and halves of the day", "MMMM MMM tt t", "06月  6月 午前 前", {5, 5, 5, 2}},
        {"twelve-hour clock", "hh h", "09  9", {3, 2}},
        {"text before the first field", "(ddd) yy", "(日) 05", {7}},
        {"no field at all", "abc", "abc", {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fields f(c.format, Bcl_date(2005, 6, 12), Bcl_time(9, 5, 7, 0));
        EXPECT_EQ(f.text(), c.text);
        EXPECT_EQ(f.widths(false), c.widths);
    }
}

// With yy the year shows two digits when not current and four when current, widening its group
// from 3 to 5.
TEST(Dtp_fields, TheCurrentFieldShowsTheFullYearAndSelectsItsDigits)
{
    Fields f("yy/M/d", Bcl_date(2005, 6, 7));
    EXPECT_EQ(f.text(-1), "05/ 6/ 7");
    EXPECT_EQ(f.text(0), "2005/ 6/ 7");
    EXPECT_EQ(f.widths(true), (std::vector<int>{5, 3, 2}));
    Bcl_dtp_analyze_list* month = f.edit.get_group(1);
    // get_caret gives where a field's selection starts inside its group, and get_field_end gives
    // where its digits stop. For " 6/" that is 1 and 2, skipping the pad blank. For month 11 the
    // selection starts at 0.
    EXPECT_EQ(month->get_caret(f.edit), 1) << "the blank before a one-digit month is not selected";
    EXPECT_EQ(month->get_field_end(), 2);
    f.edit.set_date(Bcl_date(2005, 11, 7));
    EXPECT_EQ(month->get_caret(f.edit), 0);
}

TEST(Dtp_fields, SpinsWrapWithinTheirFieldAndLandOnTheBound)
{
    // Each case spins one group by delta and checks only the date or time it names. Month, day,
    // hour, minute and second wrap inside their own range without carrying. A day that no longer
    // exists is cut to the month's last, so 31 January with the month up gives 28 February. A
    // result beyond the maximum lands on the maximum: 2009-02-20 with the year up is past
    // 2010-02-15, giving 2010-02-15.
    struct Case {
        const char* name;
        const char* format;
        Bcl_date date;
        Bcl_time time;
        int group;
        int delta;
        const char* date_after;
        const char* time_after;
        Bcl_date max_date = Bcl_date(9999, 12, 31);
        Bcl_time max_time = Bcl_time(23, 59, 59, 99);
    } cases[] = {
        {"month 12 up is 1 of the same year", "yyyy/MM/dd", {2005, 12, 5}, {}, 1, 1, "2005-01-05", nullptr},
        {"month 1 down is 12", "yyyy/MM/dd", {2005, 1, 5}, {}, 1, -1, "2005-12-05", nullptr},
        {"day 31 up is 1 of the same month", "yyyy/MM/dd", {2005, 1, 31}, {}, 2, 1, "2005-01-01", nullptr},
        {"day 1 down is the month's last", "yyyy/MM/dd", {2004, 2, 1}, {}, 2, -1, "2004-02-29", nullptr},
        {"year up from 29 February", "yyyy/MM/dd", {2004, 2, 29}, {}, 0, 1, "2005-02-28", nullptr},
        {"month up from 31 January", "yyyy/MM/dd", {2005, 1, 31}, {}, 1, 1, "2005-02-28", nullptr},
        {"year up past the maximum", "yyyy/MM/dd", {2009, 2, 20}, {}, 0, 1, "2010-02-15", nullptr, {2010, 2, 15}},
        {"the group spins its field, not the weekday before it", "(ddd)yyyy", {2005, 6, 12}, {}, 0, 1, "2006-06-12",
            nullptr},
        {"hour 23 up is 0", "HH:mm", {2005, 6, 12}, {23, 30, 0, 0}, 0, 1, nullptr, "00:30:00"},
        {"minute 0 down is 59", "HH:mm", {2005, 6, 12}, {8, 0, 0, 0}, 1, -1, nullptr, "08:59:00"},
        {"second 59 up is 0", "HH:mm:ss", {2005, 6, 12}, {8, 0, 59, 0}, 2, 1, nullptr, "08:00:00"},
        {"afternoon half", "tt hh", {2005, 6, 12}, {11, 30, 0, 0}, 0, 1, nullptr, "23:30:00"},
        {"twelve-hour hour runs through 24", "hh:mm", {2005, 6, 12}, {11, 30, 0, 0}, 0, 1, nullptr, "12:30:00"},
        {"hour past 12:00 lands on it", "HH:mm", {2005, 6, 12}, {11, 30, 0, 0}, 0, 1, nullptr, "12:00:00",
            {9999, 12, 31}, {12, 0, 0, 0}},
        {"minute past 12:00 lands on it", "HH:mm", {2005, 6, 12}, {12, 0, 0, 0}, 1, 1, nullptr, "12:00:00",
            {9999, 12, 31}, {12, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fields f(c.format, c.date, c.time);
        f.edit.set_max_date(c.max_date);
        f.edit.set_max_time(c.max_time);
        // spin acts on the group's editable field even when the group also holds a weekday. For
        // "tt hh" group 0 is the half of the day, so 11:30 becomes 23:30, while hh counts through
        // 24 hours, so 11 goes to 12.
        f.edit.get_group(c.group)->spin(f.edit, c.delta);
        if (c.date_after) {
            EXPECT_EQ(ymd(f.edit.get_date()), c.date_after);
        }
        if (c.time_after) {
            EXPECT_EQ(hms(f.edit.get_time()), c.time_after);
        }
    }
}

// Digits go to the current field, the first one here.
TEST(Dtp_fields, TypedDigitsAreTakenAsPairsOrWhenTheFieldIsLeft)
{
    // Digits fill the field and are taken once they are complete and valid: "05" gives May at
    // once. A pair that cannot be a value restarts with its last digit and waits, as "15" as a
    // month shows " 5", then gives May on leaving. Invalid whole values such as month 00, day 00
    // or 31 April are not taken. With hh, a digit keeps the current half of the day, so 03 at
    // 15:00 stays 15:00, while 12 is noon and 21 is taken as it is.
    struct Case {
        const char* name;
        const char* format;
        Bcl_date date;
        Bcl_time time;
        const char* typed;
        const char* shown;  // while typing, before the field is left
        bool leave;
        const char* date_after;
        const char* time_after;
    } cases[] = {
        {"0 5 takes May at once", "MM/dd/yyyy", {2005, 1, 10}, {}, "05", "05/10/2005", false, "2005-05-10", nullptr},
        {"1 5 keeps the 5 typed", "MM/dd/yyyy", {2005, 1, 10}, {}, "15", " 5/10/2005", false, "2005-01-10", nullptr},
        {"... and takes it on leaving", "MM/dd/yyyy", {2005, 1, 10}, {}, "15", nullptr, true, "2005-05-10", nullptr},
        {"month 00 is not taken", "MM/dd/yyyy", {2005, 1, 10}, {}, "00", nullptr, false, "2005-01-10", nullptr},
        {"day 00 is not taken", "dd/MM/yyyy", {2005, 1, 10}, {}, "00", nullptr, false, "2005-01-10", nullptr},
        {"31 April is not taken", "dd/MM/yyyy", {2005, 4, 10}, {}, "31", nullptr, false, "2005-04-10", nullptr},
        {"month 02 from 31 January", "MM/dd/yyyy", {2005, 1, 31}, {}, "02", nullptr, false, "2005-02-28", nullptr},
        {"year 7 is 2007", "yyyy/MM/dd", {2005, 1, 10}, {}, "7", "   7/01/10", true, "2007-01-10", nullptr},
        {"year 45 is 1945", "yyyy/MM/dd", {2005, 1, 10}, {}, "45", nullptr, true, "1945-01-10", nullptr},
        {"year 150 is out of range", "yyyy/MM/dd", {2005, 1, 10}, {}, "150", nullptr, true, "2005-01-10", nullptr},
        {"four year digits are taken at once", "yyyy/MM/dd", {2005, 1, 10}, {}, "1999", "1999/01/10", false,
            "1999-01-10", nullptr},
        {"a day digit that cannot lead starts over", "dd/MM/yyyy", {2005, 1, 10}, {}, "47", " 7/01/2005", true,
            "2005-01-07", nullptr},
        {"hour 2 then 5 starts over at 5", "HH:mm", {}, {8, 0, 0, 0}, "25", " 5:00", true, nullptr, "05:00:00"},
        {"minute 6 then 1 starts over", "mm:HH", {}, {8, 0, 0, 0}, "61", " 1:08", true, nullptr, "08:01:00"},
        {"03 at 15:00 stays in the afternoon", "hh:mm", {}, {15, 0, 0, 0}, "03", nullptr, false, nullptr, "15:00:00"},
        {"03 at 09:00", "hh:mm", {}, {9, 0, 0, 0}, "03", nullptr, false, nullptr, "03:00:00"},
        {"12 in the morning is noon", "hh:mm", {}, {9, 0, 0, 0}, "12", nullptr, false, nullptr, "12:00:00"},
        {"12 in the afternoon is noon", "hh:mm", {}, {15, 0, 0, 0}, "12", nullptr, false, nullptr, "12:00:00"},
        {"21 is taken as it is", "hh:mm", {}, {9, 0, 0, 0}, "21", nullptr, false, nullptr, "21:00:00"},
        {"the half of the day ignores digits", "tt", {}, {9, 0, 0, 0}, "12", "午前", true, nullptr, "09:00:00"},
    };
    // Digits go one at a time to group 0. shown is checked while group 0 is current, and leaving
    // runs commit_digits, after which the typed buffer must be empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fields f(c.format, c.date, c.time);
        for (const char* d = c.typed; *d; ++d) {
            f.edit.get_group(0)->input_digit(f.edit, *d);
        }
        if (c.shown) {
            EXPECT_EQ(f.text(0), c.shown);
        }
        if (c.leave) {
            f.edit.commit_digits();
            EXPECT_TRUE(f.edit.digits().empty());
        }
        if (c.date_after) {
            EXPECT_EQ(ymd(f.edit.get_date()), c.date_after);
        }
        if (c.time_after) {
            EXPECT_EQ(hms(f.edit.get_time()), c.time_after);
        }
    }
}

TEST(Dtp_fields, TypedDigitsAreSelectedWhileTyped)
{
    Fields f("yyyy/MM/dd", Bcl_date(2005, 1, 10));
    Bcl_dtp_analyze_list* year = f.edit.get_group(0);
    year->input_digit(f.edit, '2');
    year->input_digit(f.edit, '0');
    // Two typed year digits show right-aligned as "  20" with the caret at 2, selecting them. With
    // no field current, 2005 is still shown, because nothing has been taken yet.
    EXPECT_EQ(f.text(0), "  20/01/10");
    EXPECT_EQ(year->get_caret(f.edit), 2) << "the selection covers the typed digits";
    EXPECT_EQ(f.text(-1), "2005/01/10") << "not the current field: the value";
}

TEST(Dtp_fields, TheReformMonthHoldsOnlyTheDaysFourteenToNineteen)
{
    // In September 1752 the edit allows only days 14 to 19. A minimum set before 14 September 1752
    // is raised to it, and a spin up from the 19th wraps to the 14th.
    Fields f("yyyy/MM/dd(ddd)", Bcl_date(1752, 9, 19));
    f.edit.set_min_date(Bcl_date(1700, 1, 1));
    EXPECT_EQ(ymd(f.edit.get_min_date()), "1752-09-14");
    f.edit.get_group(2)->spin(f.edit, 1);
    EXPECT_EQ(ymd(f.edit.get_date()), "1752-09-14") << "day 20 becomes the first day of the range";
    EXPECT_EQ(f.text(), "1752/09/14(月)") << "the weekday of 18 September";

    // Inside that month, a minimum after the 19th moves on to 1 October, and one between the 14th
    // and the 19th is kept.
    f.edit.set_min_date(Bcl_date(1752, 9, 25));
    EXPECT_EQ(ymd(f.edit.get_min_date()), "1752-10-01");
    f.edit.set_min_date(Bcl_date(1752, 9, 17));
    EXPECT_EQ(ymd(f.edit.get_min_date()), "1752-09-17");

    f.edit.set_min_date(Bcl_date(1700, 1, 1));
    f.edit.set_date(Bcl_date(1752, 8, 25));
    // A month spin into September 1752 cuts the 25th down to the 19th. Typing then rejects 20 but
    // takes 15.
    f.edit.get_group(1)->spin(f.edit, 1);
    EXPECT_EQ(ymd(f.edit.get_date()), "1752-09-19") << "a later day is cut to the 19th";
    Fields days("dd/MM/yyyy", Bcl_date(1752, 9, 19));
    days.edit.get_group(0)->input_digit(days.edit, '2');
    days.edit.get_group(0)->input_digit(days.edit, '0');
    EXPECT_EQ(ymd(days.edit.get_date()), "1752-09-19") << "the 20th cannot be typed here";
    days.edit.get_group(0)->input_digit(days.edit, '1');
    days.edit.get_group(0)->input_digit(days.edit, '5');
    EXPECT_EQ(ymd(days.edit.get_date()), "1752-09-15");
}
