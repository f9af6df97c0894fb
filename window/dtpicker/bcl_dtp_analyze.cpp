/*
 * Implements the field analyzers, which turn the edit's current date and time into text and a
 * caret and change them by spinning, by collecting typed digits, or by committing a typed number.
 * Typed digits are held in the edit's shared digit buffer. input_digit appends to it and calls
 * commit_digits once the field is full, and get_text shows the buffer right-aligned while the
 * field is active. Spins that would leave the edit's min–max range land on the bound on that side
 * through clamp_date or clamp_time, while a committed value out of range is dropped. Each change
 * that is written is followed by notify_change.
 */
#include "window/dtpicker/bcl_dtp_analyze.h"

#include "window/dtpicker/bcl_dtp_edit.h"

namespace {

// The calendar reform: September 1752 keeps only the days 14 to 19 in the
// fields.
bool in_reform_month(int year, int month)
{
    return year == 1752 && month == 9;
}

// Inclusive at both ends, so a date equal to either bound counts as in range.
bool date_in_range(const Bcl_dtp_edit& e, const Bcl_date& d)
{
    return e.get_min_date() <= d && d <= e.get_max_date();
}

// The same inclusive check as date_in_range, applied to the time of day.
bool time_in_range(const Bcl_dtp_edit& e, const Bcl_time& t)
{
    return e.get_min_time() <= t && t <= e.get_max_time();
}

// a mod n, never negative.
int wrap(int a, int n)
{
    // In C++, % keeps the sign of a, so -1 % 12 is -1. Adding n and taking % again gives 11, which
    // keeps spins below the first value wrapping to the top.
    return ((a % n) + n) % n;
}

// Typed digits are shown only while the field is active. An inactive field with leftover digits
// shows the stored value instead.
bool typing(const Bcl_dtp_edit& e, bool active)
{
    return active && !e.digits().empty();
}

// The typed digits right-aligned in a field of `width`.
Bcl_str typed_text(const Bcl_dtp_edit& e, int width)
{
    Bcl_str s;
    // Pads with spaces on the left. With "5" typed and width 2 the text is " 5", and four digits
    // typed into width 4 get no padding.
    for (int i = static_cast<int>(e.digits().size()); i < width; ++i) {
        s += ' ';
    }
    return s + e.digits().c_str();
}

int typed_caret(const Bcl_dtp_edit& e, int width)
{
    // The caret sits just right of the padding: one digit typed into a two-wide field gives 1.
    return width - static_cast<int>(e.digits().size());
}

// The caret of a two-digit field: past the typed digits, or past the blank
// that pads a one-digit value.
int two_digit_caret(const Bcl_dtp_edit& e, bool blank_padded, int value)
{
    if (!e.digits().empty()) {
        return typed_caret(e, 2);
    }
    // With nothing typed the selection starts at 0, except that a blank-padded value below 10,
    // shown as " 7", starts after the blank, at 1.
    return blank_padded && value < 10 ? 1 : 0;
}

// Formats one int with a printf-style pattern such as "%02d".
Bcl_str number(const char* format, int value)
{
    Bcl_str s;
    s.format(format, value);
    return s;
}

Bcl_str two_digit_text(const Bcl_dtp_edit& e, bool active, bool blank_padded, int value)
{
    if (typing(e, active)) {
        return typed_text(e, 2);
    }
    // Blank padding gives " 7" and zero padding gives "07". Values of two digits look the same
    // either way.
    return number(blank_padded ? "%2d" : "%02d", value);
}

void input_year_digit(Bcl_dtp_edit& e, char digit)
{
    // If four digits are already held, the next digit starts a new year from itself rather than
    // growing the buffer past four.
    if (e.digits().size() >= 4) {
        e.digits().clear();
    }
    e.digits() += digit;
    // This path commits only once four digits are held. Fewer digits wait for more input.
    if (e.digits().size() == 4) {
        e.commit_digits();
    }
}

// A second digit joins the first only where the pair can be a value of the
// field; otherwise the new digit starts over.
template <class Keeps> void input_two_digits(Bcl_dtp_edit& e, char digit, Keeps keeps)
{
    std::string& d = e.digits();
    // Starts over when two digits are already held, or when the held digit and the new one cannot
    // form a value. For a month, '1' then '5' leaves just "5".
    if (d.size() >= 2 || (d.size() == 1 && !keeps(d[0], digit))) {
        d.clear();
    }
    d += digit;
    // Two held digits are committed. A single held digit is not committed here.
    if (d.size() == 2) {
        e.commit_digits();
    }
}

bool keeps_month(char first, char second)
{
    // Allows the month pairs 00 to 12. The pair 00 passes here and is refused later by the month's
    // commit.
    return first == '0' || (first == '1' && second <= '2');
}

bool keeps_day(char first, char second)
{
    // Allows the day pairs 00 to 31. The month's length is checked only at commit, so 31 typed in
    // a 30-day month is refused there.
    return first <= '2' || (first == '3' && second <= '1');
}

bool keeps_hour(char first, char second)
{
    // Allows the hour pairs 00 to 23. The 12-hour field uses the same rule, so 13 to 23 can be
    // typed there too.
    return first <= '1' || (first == '2' && second <= '3');
}

bool keeps_sixty(char first, char)
{
    // Allows any pair whose first digit is 0 to 5, that is 00 to 59.
    return first <= '5';
}

// Sets the date if it lies in the range, else lands on the bound.
void spin_date(Bcl_dtp_edit& e, int year, int month, int day, const Bcl_date& candidate)
{
    // When the candidate is out of range and the shown date already sits on that bound, the clamp
    // writes nothing and sends no notification.
    if (!date_in_range(e, candidate)) {
        Bcl_dtp_analyze_abst::clamp_date(e, candidate);
        return;
    }
    e.set_ymd(year, month, day);
    e.notify_change();
}

void spin_time(Bcl_dtp_edit& e, int hour, int minute, int second)
{
    Bcl_time candidate(hour, minute, second, 0);
    // As with dates, a spin past the range lands on its bound rather than wrapping into times the
    // range forbids.
    if (!time_in_range(e, candidate)) {
        Bcl_dtp_analyze_abst::clamp_time(e, candidate);
        return;
    }
    e.set_hms(hour, minute, second);
    e.notify_change();
}

void commit_time(Bcl_dtp_edit& e, int hour, int minute, int second)
{
    // Unlike a spin, a typed time outside the range is dropped. The shown time stays as it was and
    // nothing is notified.
    if (!time_in_range(e, Bcl_time(hour, minute, second, 0))) {
        return;
    }
    e.set_hms(hour, minute, second);
    e.notify_change();
}

// A year or month that changes keeps the day within the new month (in the
// reform month, at most the 19th).
int day_for_month(int year, int month, int day)
{
    if (in_reform_month(year, month)) {
        // Days from the 20th on become the 19th, for example 30 becomes 19.
        return day >= 20 ? 19 : day;
    }
    int n = Bcl_dtp_analyze_abst::days_in_month(year, month);
    // For example, a 31 in a common-year February gives 28, and in April gives 30.
    return day > n ? n : day;
}

bool reform_day_allowed(int year, int month, int day)
{
    // Outside September 1752 every day passes. Inside it, only the 14th to the 19th pass.
    return !in_reform_month(year, month) || (day >= 14 && day <= 19);
}

}  // namespace

Bcl_dtp_analyze::~Bcl_dtp_analyze() = default;

void Bcl_dtp_analyze_abst::clamp_date(Bcl_dtp_edit& edit, const Bcl_date& out_of_range)
{
    // Any value not below the minimum is treated as lying beyond the maximum, so callers pass only
    // values already found out of range.
    Bcl_date bound = out_of_range < edit.get_min_date() ? edit.get_min_date() : edit.get_max_date();
    int y, m, d;
    bound.get_ymd(y, m, d);
    // When the shown date is already on the bound there is no write and no notification, so
    // repeated spins against a bound stay quiet.
    if (y == edit.get_year() && m == edit.get_month() && d == edit.get_day()) {
        return;
    }
    edit.set_ymd(y, m, d);
    edit.notify_change();
}

void Bcl_dtp_analyze_abst::clamp_time(Bcl_dtp_edit& edit, const Bcl_time& out_of_range)
{
    // Uses the same rule as clamp_date: a value below the minimum picks the minimum, and anything
    // else picks the maximum.
    Bcl_time bound = out_of_range < edit.get_min_time() ? edit.get_min_time() : edit.get_max_time();
    int h = bound.get_hour(), m = bound.get_minute(), s = bound.get_second();
    if (h == edit.get_hour() && m == edit.get_minute() && s == edit.get_second()) {
        return;
    }
    edit.set_hms(h, m, s);
    edit.notify_change();
}

// February follows Bcl_date::is_leap. Any month other than 2, 4, 6, 9 or 11, including numbers
// outside 1 to 12, gets 31.
int Bcl_dtp_analyze_abst::days_in_month(int year, int month)
{
    switch (month) {
    case 2:
        return Bcl_date::is_leap(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

// Year.

int Bcl_dtp_analyze_abst_year::get_caret(const Bcl_dtp_edit& edit) const
{
    // With nothing typed this returns 0, so the whole four-wide field is selected. With two digits
    // typed it returns 2.
    return edit.digits().empty() ? 0 : typed_caret(edit, 4);
}

void Bcl_dtp_analyze_abst_year::spin(Bcl_dtp_edit& edit, int delta)
{
    // The year moves by delta without wrapping. The day to set is pulled into the new month by
    // day_for_month.
    int y = edit.get_year() + delta, m = edit.get_month(), d = edit.get_day();
    spin_date(edit, y, m, day_for_month(y, m, d), Bcl_date(y, m, d));
}

void Bcl_dtp_analyze_abst_year::input_digit(Bcl_dtp_edit& edit, char digit)
{
    input_year_digit(edit, digit);
}

void Bcl_dtp_analyze_abst_year::commit(Bcl_dtp_edit& edit, int value)
{
    // Two digits or fewer name a year of 1930 to 2029.
    int y = value < 30 ? 2000 + value : value < 100 ? 1900 + value : value;
    // The typed year keeps the shown month and day. The commit is dropped when that date is out of
    // range or is a removed day of the reform month.
    int m = edit.get_month(), d = edit.get_day();
    if (!date_in_range(edit, Bcl_date(y, m, d)) || !reform_day_allowed(y, m, d)) {
        return;
    }
    // The day is then cut to the month's length, so a 29 becomes 28 in a common-year February.
    int n = days_in_month(y, m);
    edit.set_ymd(y, m, d > n ? n : d);
    edit.notify_change();
}

Bcl_str Bcl_dtp_analyze_year4::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    // While typing, the digits are shown right-aligned in four places. Otherwise the year is shown
    // zero-padded to four.
    return typing(edit, active) ? typed_text(edit, 4) : number("%04d", edit.get_year());
}

Bcl_str Bcl_dtp_analyze_year2::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    if (typing(edit, active)) {
        return typed_text(edit, 4);
    }
    // Only the active field shows the full year, matching the wider get_width. Inactive, it shows
    // the last two digits: 2024 as "24" and 2005 as "05".
    return active ? number("%04d", edit.get_year()) : number("%02d", edit.get_year() % 100);
}

Bcl_str Bcl_dtp_analyze_year1::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    if (typing(edit, active)) {
        return typed_text(edit, 4);
    }
    // Works like year2, but the inactive two digits are blank-padded, so 2005 reads " 5".
    return active ? number("%04d", edit.get_year()) : number("%2d", edit.get_year() % 100);
}

// Month.

int Bcl_dtp_analyze_abst_month::get_caret(const Bcl_dtp_edit& edit) const
{
    return two_digit_caret(edit, blank_padded(), edit.get_month());
}

void Bcl_dtp_analyze_abst_month::spin(Bcl_dtp_edit& edit, int delta)
{
    // Adding 11 before wrapping maps months 1 to 12 onto 0 to 11. December plus one gives wrap(24,
    // 12) + 1 = 1, and January minus one gives 12. The year is not carried.
    int y = edit.get_year(), m = wrap(delta + edit.get_month() + 11, 12) + 1, d = edit.get_day();
    spin_date(edit, y, m, day_for_month(y, m, d), Bcl_date(y, m, d));
}

void Bcl_dtp_analyze_abst_month::input_digit(Bcl_dtp_edit& edit, char digit)
{
    input_two_digits(edit, digit, keeps_month);
}

void Bcl_dtp_analyze_abst_month::commit(Bcl_dtp_edit& edit, int value)
{
    int y = edit.get_year(), d = edit.get_day();
    // A zero can arrive here from the digit pair "00", which keeps_month allows.
    if (value == 0 || !date_in_range(edit, Bcl_date(y, value, d)) || !reform_day_allowed(y, value, d)) {
        return;
    }
    int n = days_in_month(y, value);
    edit.set_ymd(y, value, d > n ? n : d);
    edit.notify_change();
}

Bcl_str Bcl_dtp_analyze_month2_str::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    // Two digits plus the two-byte "月" make up the width of 4.
    return two_digit_text(edit, active, false, edit.get_month()) + "月";
}

Bcl_str Bcl_dtp_analyze_month1_str::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    // Blank-padded, so month 3 reads " 3月".
    return two_digit_text(edit, active, true, edit.get_month()) + "月";
}

Bcl_str Bcl_dtp_analyze_month2::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    return two_digit_text(edit, active, false, edit.get_month());
}

Bcl_str Bcl_dtp_analyze_month1::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    // Month 3 reads " 3" here, where month2 shows "03".
    return two_digit_text(edit, active, true, edit.get_month());
}

// Weekday.

Bcl_str Bcl_dtp_analyze_abst_week::week_name(const Bcl_dtp_edit& edit)
{
    int y = edit.get_year(), m = edit.get_month(), d = edit.get_day();
    // The reform month's days 14 to 19 fall on the weekdays of days 18 to 23.
    return Bcl_date(y, m, in_reform_month(y, m) ? d + 4 : d).get_week_jp();
}

Bcl_str Bcl_dtp_analyze_long_week::get_text(const Bcl_dtp_edit& edit, bool) const
{
    // The weekday character plus "曜日" makes six bytes, the long field's width.
    return week_name(edit) + "曜日";
}

Bcl_str Bcl_dtp_analyze_short_week::get_text(const Bcl_dtp_edit& edit, bool) const
{
    // Only the weekday character, two bytes wide.
    return week_name(edit);
}

// Day.

int Bcl_dtp_analyze_abst_day::get_caret(const Bcl_dtp_edit& edit) const
{
    return two_digit_caret(edit, blank_padded(), edit.get_day());
}

void Bcl_dtp_analyze_abst_day::spin(Bcl_dtp_edit& edit, int delta)
{
    int y = edit.get_year(), m = edit.get_month();
    int n = days_in_month(y, m);
    // Wraps within the month's length. Day 31 plus one in a 31-day month gives wrap(62, 31) + 1 =
    // 1, and day 1 minus one gives 31. The month is not carried.
    int d = wrap(delta + edit.get_day() + n - 1, n) + 1;
    Bcl_date candidate(y, m, d);
    if (date_in_range(edit, candidate) && in_reform_month(y, m) && d >= 20) {
        d = edit.get_min_date().get_day();
    }
    spin_date(edit, y, m, d, candidate);
}

void Bcl_dtp_analyze_abst_day::input_digit(Bcl_dtp_edit& edit, char digit)
{
    input_two_digits(edit, digit, keeps_day);
}

void Bcl_dtp_analyze_abst_day::commit(Bcl_dtp_edit& edit, int value)
{
    int y = edit.get_year(), m = edit.get_month();
    // Drops zero, a day past the month's end such as 31 in April, a date out of range, and a
    // removed reform day.
    if (value == 0 || value > days_in_month(y, m) || !date_in_range(edit, Bcl_date(y, m, value))
        || !reform_day_allowed(y, m, value)) {
        return;
    }
    edit.set_ymd(y, m, value);
    edit.notify_change();
}

Bcl_str Bcl_dtp_analyze_day2::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    return two_digit_text(edit, active, false, edit.get_day());
}

Bcl_str Bcl_dtp_analyze_day1::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    return two_digit_text(edit, active, true, edit.get_day());
}

// Hour, 24 hours.

int Bcl_dtp_analyze_abst_24h_hour::get_caret(const Bcl_dtp_edit& edit) const
{
    return two_digit_caret(edit, blank_padded(), edit.get_hour());
}

void Bcl_dtp_analyze_abst_24h_hour::spin(Bcl_dtp_edit& edit, int delta)
{
    // Hour 23 plus one gives 0 and hour 0 minus one gives 23. The date is left untouched.
    spin_time(edit, wrap(delta + edit.get_hour() + 24, 24), edit.get_minute(), edit.get_second());
}

void Bcl_dtp_analyze_abst_24h_hour::input_digit(Bcl_dtp_edit& edit, char digit)
{
    input_two_digits(edit, digit, keeps_hour);
}

void Bcl_dtp_analyze_abst_24h_hour::commit(Bcl_dtp_edit& edit, int value)
{
    commit_time(edit, value, edit.get_minute(), edit.get_second());
}

Bcl_str Bcl_dtp_analyze_24h_hour2::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    return two_digit_text(edit, active, false, edit.get_hour());
}

Bcl_str Bcl_dtp_analyze_24h_hour1::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    return two_digit_text(edit, active, true, edit.get_hour());
}

// Hour, 12 hours.

int Bcl_dtp_analyze_abst_12h_hour::face_hour(const Bcl_dtp_edit& edit)
{
    // Maps 0 to 12, 13 to 1 and 12 to 12, so midnight and noon both read 12.
    return (edit.get_hour() + 11) % 12 + 1;
}

int Bcl_dtp_analyze_abst_12h_hour::get_caret(const Bcl_dtp_edit& edit) const
{
    return two_digit_caret(edit, blank_padded(), face_hour(edit));
}

void Bcl_dtp_analyze_abst_12h_hour::spin(Bcl_dtp_edit& edit, int delta)
{
    // Spins step through all 24 stored hours, so going from 11 to 12 also crosses into the
    // afternoon.
    spin_time(edit, wrap(delta + edit.get_hour() + 24, 24), edit.get_minute(), edit.get_second());
}

void Bcl_dtp_analyze_abst_12h_hour::input_digit(Bcl_dtp_edit& edit, char digit)
{
    input_two_digits(edit, digit, keeps_hour);
}

void Bcl_dtp_analyze_abst_12h_hour::commit(Bcl_dtp_edit& edit, int value)
{
    // A typed hour keeps the half of the day (typed 13 to 23 are taken as they are).
    if (edit.get_hour() >= 12 && value < 12) {
        // In the afternoon, a typed 5 becomes 17. A typed 12 stays 12 in either half, so it always
        // sets noon.
        value += 12;
    }
    commit_time(edit, value, edit.get_minute(), edit.get_second());
}

Bcl_str Bcl_dtp_analyze_12h_hour2::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    // Shows the face hour, not the stored hour, so hour 0 reads "12" and hour 15 reads "03".
    return two_digit_text(edit, active, false, face_hour(edit));
}

Bcl_str Bcl_dtp_analyze_12h_hour1::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    return two_digit_text(edit, active, true, face_hour(edit));
}

// Morning or afternoon.

void Bcl_dtp_analyze_abst_time_division::spin(Bcl_dtp_edit& edit, int)
{
    // delta is ignored. Every spin flips the half of the day by adding 12 (9 becomes 21, 21
    // becomes 9), and the result still goes through the range check.
    spin_time(edit, (edit.get_hour() + 12) % 24, edit.get_minute(), edit.get_second());
}

Bcl_str Bcl_dtp_analyze_long_time_division::get_text(const Bcl_dtp_edit& edit, bool) const
{
    // Hours 12 to 23 are afternoon and hours 0 to 11 are morning.
    return edit.get_hour() > 11 ? "午後" : "午前";
}

Bcl_str Bcl_dtp_analyze_short_time_division::get_text(const Bcl_dtp_edit& edit, bool) const
{
    return edit.get_hour() > 11 ? "後" : "前";
}

// Minute.

int Bcl_dtp_analyze_abst_minute::get_caret(const Bcl_dtp_edit& edit) const
{
    return two_digit_caret(edit, blank_padded(), edit.get_minute());
}

void Bcl_dtp_analyze_abst_minute::spin(Bcl_dtp_edit& edit, int delta)
{
    // The minute wraps from 59 to 0 and back without carrying into the hour.
    spin_time(edit, edit.get_hour(), wrap(delta + edit.get_minute() + 60, 60), edit.get_second());
}

void Bcl_dtp_analyze_abst_minute::input_digit(Bcl_dtp_edit& edit, char digit)
{
    input_two_digits(edit, digit, keeps_sixty);
}

void Bcl_dtp_analyze_abst_minute::commit(Bcl_dtp_edit& edit, int value)
{
    // Only the minute is replaced. A resulting time out of range is dropped by commit_time.
    commit_time(edit, edit.get_hour(), value, edit.get_second());
}

Bcl_str Bcl_dtp_analyze_minute2::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    return two_digit_text(edit, active, false, edit.get_minute());
}

Bcl_str Bcl_dtp_analyze_minute1::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    return two_digit_text(edit, active, true, edit.get_minute());
}

// Second.

int Bcl_dtp_analyze_abst_second::get_caret(const Bcl_dtp_edit& edit) const
{
    return two_digit_caret(edit, blank_padded(), edit.get_second());
}

void Bcl_dtp_analyze_abst_second::spin(Bcl_dtp_edit& edit, int delta)
{
    // The second wraps like the minute, without carrying.
    spin_time(edit, edit.get_hour(), edit.get_minute(), wrap(delta + edit.get_second() + 60, 60));
}

void Bcl_dtp_analyze_abst_second::input_digit(Bcl_dtp_edit& edit, char digit)
{
    input_two_digits(edit, digit, keeps_sixty);
}

void Bcl_dtp_analyze_abst_second::commit(Bcl_dtp_edit& edit, int value)
{
    commit_time(edit, edit.get_hour(), edit.get_minute(), value);
}

Bcl_str Bcl_dtp_analyze_second2::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    return two_digit_text(edit, active, false, edit.get_second());
}

Bcl_str Bcl_dtp_analyze_second1::get_text(const Bcl_dtp_edit& edit, bool active) const
{
    // Blank-padded, so 7 seconds reads " 7".
    return two_digit_text(edit, active, true, edit.get_second());
}
