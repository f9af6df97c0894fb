/*
 * Declares the analyzer hierarchy in four layers: an abstract interface, a base that stores
 * editability and offers the shared range and calendar helpers, one abstract class per kind of
 * field, and concrete classes per format token. The per-kind abstract classes hold the spin,
 * typing and commit logic. The concrete classes fix each token's width, text and padding. The
 * blank_padded hook lets one abstract class serve both the zero-padded and the blank-padded token
 * of a field. Layout uses get_width and get_text, the selection uses get_caret, and the value
 * changes only through spin, input_digit and commit.
 */
#pragma once
// The fields of the date-time picker. A format string ("yyyy/MM/dd(ddd)",
// "HH:mm") is parsed into analyzers, one per format token plus one per run
// of literal text; each analyzer shows its part of the picker's value and
// edits it by spins and typed digits, keeping the value within the range.
// Widths, carets and texts count bytes of code page 932 text ("月" is two).
#include <memory>

#include "foundation/bcl_date.h"
#include "foundation/bcl_str.h"
#include "foundation/bcl_time.h"

class Bcl_dtp_edit;

class Bcl_dtp_analyze {
public:
    // Width in bytes of the field's text. The yy and y year fields widen to four while active.
    virtual int get_width(bool active) const = 0;
    // In Bcl_dtp_analyze_abst this returns the flag given at construction. Literal text always
    // passes false.
    virtual bool is_editable() const = 0;
    // Where the field's selection starts, inside the field.
    virtual int get_caret(const Bcl_dtp_edit& edit) const = 0;
    // Steps the field's part of the value by delta. A result out of range lands on a bound, and
    // the weekday and literal fields ignore the call.
    virtual void spin(Bcl_dtp_edit& edit, int delta) = 0;
    // active selects the typed-digit view and, for the yy and y fields, the four-digit form.
    virtual Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const = 0;
    // Adds one typed digit character to the edit's digit buffer, and calls commit_digits once the
    // field's digit count is reached.
    virtual void input_digit(Bcl_dtp_edit& edit, char digit) = 0;
    // The number typed into the field.
    virtual void commit(Bcl_dtp_edit& edit, int value) = 0;
    // Virtual so a derived analyzer is destroyed completely through a base pointer.
    virtual ~Bcl_dtp_analyze();
};

class Bcl_dtp_analyze_abst : public Bcl_dtp_analyze {
public:
    // explicit stops a bare bool from converting silently into an analyzer.
    explicit Bcl_dtp_analyze_abst(bool editable) : editable_(editable) {}
    bool is_editable() const override { return editable_; }

    // Moves the shown date (time) onto the range's bound that the given
    // value lies beyond; notifies when that changed what is shown.
    static void clamp_date(Bcl_dtp_edit& edit, const Bcl_date& out_of_range);
    static void clamp_time(Bcl_dtp_edit& edit, const Bcl_time& out_of_range);
    // Leap Februaries follow Bcl_date::is_leap. The shortened September 1752 is not reflected
    // here, so callers check it separately.
    static int days_in_month(int year, int month);

private:
    // Stored in one byte. Any nonzero value reads as true in is_editable.
    unsigned char editable_;
};

class Bcl_dtp_analyze_abst_year : public Bcl_dtp_analyze_abst {
public:
    using Bcl_dtp_analyze_abst::Bcl_dtp_analyze_abst;
    // Spinning, typing and commit are shared by every year token. Only width and text differ in
    // the subclasses.
    int get_caret(const Bcl_dtp_edit& edit) const override;
    void spin(Bcl_dtp_edit& edit, int delta) override;
    void input_digit(Bcl_dtp_edit& edit, char digit) override;
    void commit(Bcl_dtp_edit& edit, int value) override;
};

class Bcl_dtp_analyze_abst_month : public Bcl_dtp_analyze_abst {
public:
    using Bcl_dtp_analyze_abst::Bcl_dtp_analyze_abst;
    int get_caret(const Bcl_dtp_edit& edit) const override;
    void spin(Bcl_dtp_edit& edit, int delta) override;
    void input_digit(Bcl_dtp_edit& edit, char digit) override;
    void commit(Bcl_dtp_edit& edit, int value) override;

protected:
    // Whether a month of one digit leaves the leading blank out of the selection.
    virtual bool blank_padded() const = 0;
};

class Bcl_dtp_analyze_abst_day : public Bcl_dtp_analyze_abst {
public:
    using Bcl_dtp_analyze_abst::Bcl_dtp_analyze_abst;
    // Every day token takes two places, blank-padded or zero-padded.
    int get_width(bool) const override { return 2; }
    int get_caret(const Bcl_dtp_edit& edit) const override;
    void spin(Bcl_dtp_edit& edit, int delta) override;
    void input_digit(Bcl_dtp_edit& edit, char digit) override;
    void commit(Bcl_dtp_edit& edit, int value) override;

protected:
    // True leaves the leading blank of a one-digit day out of the selection, as for the month.
    virtual bool blank_padded() const = 0;
};

class Bcl_dtp_analyze_abst_week : public Bcl_dtp_analyze_abst {
public:
    using Bcl_dtp_analyze_abst::Bcl_dtp_analyze_abst;
    // The weekday has no selection offset and ignores spins, digits and commits. It changes only
    // when the date does.
    int get_caret(const Bcl_dtp_edit&) const override { return 0; }
    void spin(Bcl_dtp_edit&, int) override {}
    void input_digit(Bcl_dtp_edit&, char) override {}
    void commit(Bcl_dtp_edit&, int) override {}

protected:
    // The one-character weekday name of the shown date.
    static Bcl_str week_name(const Bcl_dtp_edit& edit);
};

class Bcl_dtp_analyze_abst_24h_hour : public Bcl_dtp_analyze_abst {
public:
    using Bcl_dtp_analyze_abst::Bcl_dtp_analyze_abst;
    int get_width(bool) const override { return 2; }
    int get_caret(const Bcl_dtp_edit& edit) const override;
    void spin(Bcl_dtp_edit& edit, int delta) override;
    void input_digit(Bcl_dtp_edit& edit, char digit) override;
    void commit(Bcl_dtp_edit& edit, int value) override;

protected:
    // True for "H", where hours 0 to 9 show a leading blank.
    virtual bool blank_padded() const = 0;
};

class Bcl_dtp_analyze_abst_12h_hour : public Bcl_dtp_analyze_abst {
public:
    using Bcl_dtp_analyze_abst::Bcl_dtp_analyze_abst;
    int get_width(bool) const override { return 2; }
    int get_caret(const Bcl_dtp_edit& edit) const override;
    void spin(Bcl_dtp_edit& edit, int delta) override;
    void input_digit(Bcl_dtp_edit& edit, char digit) override;
    void commit(Bcl_dtp_edit& edit, int value) override;

protected:
    // True for "h", where face hours 1 to 9 show a leading blank.
    virtual bool blank_padded() const = 0;
    // The hour on the clock face, 1 to 12.
    static int face_hour(const Bcl_dtp_edit& edit);
};

class Bcl_dtp_analyze_abst_time_division : public Bcl_dtp_analyze_abst {
public:
    using Bcl_dtp_analyze_abst::Bcl_dtp_analyze_abst;
    // Typing does nothing here. Only a spin changes the half of the day.
    int get_caret(const Bcl_dtp_edit&) const override { return 0; }
    void spin(Bcl_dtp_edit& edit, int delta) override;
    void input_digit(Bcl_dtp_edit&, char) override {}
    void commit(Bcl_dtp_edit&, int) override {}
};

class Bcl_dtp_analyze_abst_minute : public Bcl_dtp_analyze_abst {
public:
    using Bcl_dtp_analyze_abst::Bcl_dtp_analyze_abst;
    int get_width(bool) const override { return 2; }
    int get_caret(const Bcl_dtp_edit& edit) const override;
    void spin(Bcl_dtp_edit& edit, int delta) override;
    void input_digit(Bcl_dtp_edit& edit, char digit) override;
    void commit(Bcl_dtp_edit& edit, int value) override;

protected:
    // True for "m", where minutes 0 to 9 show a leading blank.
    virtual bool blank_padded() const = 0;
};

class Bcl_dtp_analyze_abst_second : public Bcl_dtp_analyze_abst {
public:
    using Bcl_dtp_analyze_abst::Bcl_dtp_analyze_abst;
    int get_width(bool) const override { return 2; }
    int get_caret(const Bcl_dtp_edit& edit) const override;
    void spin(Bcl_dtp_edit& edit, int delta) override;
    void input_digit(Bcl_dtp_edit& edit, char digit) override;
    void commit(Bcl_dtp_edit& edit, int value) override;

protected:
    // True for "s", where seconds 0 to 9 show a leading blank.
    virtual bool blank_padded() const = 0;
};

// Each concrete analyzer names its format token and whether it is editable;
// its creator is built from these.

class Bcl_dtp_analyze_year4 : public Bcl_dtp_analyze_abst_year {
public:
    // Four-digit year. The width stays 4 whether the field is active or not.
    static constexpr const char* token = "yyyy";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_year::Bcl_dtp_analyze_abst_year;
    int get_width(bool) const override { return 4; }
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;
};

class Bcl_dtp_analyze_year2 : public Bcl_dtp_analyze_abst_year {
public:
    // Two-digit year while inactive. While active, it widens to four places so the full year can
    // be read and typed.
    static constexpr const char* token = "yy";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_year::Bcl_dtp_analyze_abst_year;
    int get_width(bool active) const override { return active ? 4 : 2; }
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;
};

class Bcl_dtp_analyze_year1 : public Bcl_dtp_analyze_abst_year {
public:
    // Works like "yy", but inactive years whose last two digits are below 10 are blank-padded.
    static constexpr const char* token = "y";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_year::Bcl_dtp_analyze_abst_year;
    int get_width(bool active) const override { return active ? 4 : 2; }
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;
};

class Bcl_dtp_analyze_month2_str : public Bcl_dtp_analyze_abst_month {
public:
    // Zero-padded month followed by "月".
    static constexpr const char* token = "MMMM";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_month::Bcl_dtp_analyze_abst_month;
    int get_width(bool) const override { return 4; }
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return false; }
};

// Blank-padded month followed by "月". The width of 4 still covers " 3月".
class Bcl_dtp_analyze_month1_str : public Bcl_dtp_analyze_abst_month {
public:
    static constexpr const char* token = "MMM";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_month::Bcl_dtp_analyze_abst_month;
    int get_width(bool) const override { return 4; }
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return true; }
};

class Bcl_dtp_analyze_month2 : public Bcl_dtp_analyze_abst_month {
public:
    static constexpr const char* token = "MM";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_month::Bcl_dtp_analyze_abst_month;
    int get_width(bool) const override { return 2; }
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return false; }
};

class Bcl_dtp_analyze_month1 : public Bcl_dtp_analyze_abst_month {
public:
    // Blank-padded numeric month, shown as " 3".
    static constexpr const char* token = "M";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_month::Bcl_dtp_analyze_abst_month;
    int get_width(bool) const override { return 2; }
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return true; }
};

class Bcl_dtp_analyze_long_week : public Bcl_dtp_analyze_abst_week {
public:
    static constexpr const char* token = "dddd";
    // Not editable. It shows the weekday character followed by "曜日".
    static constexpr bool editable = false;
    using Bcl_dtp_analyze_abst_week::Bcl_dtp_analyze_abst_week;
    int get_width(bool) const override { return 6; }
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;
};

class Bcl_dtp_analyze_short_week : public Bcl_dtp_analyze_abst_week {
public:
    // Only the one-character weekday, two bytes wide.
    static constexpr const char* token = "ddd";
    static constexpr bool editable = false;
    using Bcl_dtp_analyze_abst_week::Bcl_dtp_analyze_abst_week;
    int get_width(bool) const override { return 2; }
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;
};

class Bcl_dtp_analyze_day2 : public Bcl_dtp_analyze_abst_day {
public:
    // Zero-padded day, shown as "07".
    static constexpr const char* token = "dd";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_day::Bcl_dtp_analyze_abst_day;
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return false; }
};

class Bcl_dtp_analyze_day1 : public Bcl_dtp_analyze_abst_day {
public:
    // Blank-padded day, shown as " 7".
    static constexpr const char* token = "d";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_day::Bcl_dtp_analyze_abst_day;
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return true; }
};

class Bcl_dtp_analyze_24h_hour2 : public Bcl_dtp_analyze_abst_24h_hour {
public:
    // 24-hour clock, zero-padded: 0 to 23 show as "00" to "23".
    static constexpr const char* token = "HH";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_24h_hour::Bcl_dtp_analyze_abst_24h_hour;
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return false; }
};

class Bcl_dtp_analyze_24h_hour1 : public Bcl_dtp_analyze_abst_24h_hour {
public:
    static constexpr const char* token = "H";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_24h_hour::Bcl_dtp_analyze_abst_24h_hour;
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return true; }
};

class Bcl_dtp_analyze_12h_hour2 : public Bcl_dtp_analyze_abst_12h_hour {
public:
    // 12-hour clock, zero-padded: stored hours 0 and 12 both read "12".
    static constexpr const char* token = "hh";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_12h_hour::Bcl_dtp_analyze_abst_12h_hour;
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return false; }
};

class Bcl_dtp_analyze_12h_hour1 : public Bcl_dtp_analyze_abst_12h_hour {
public:
    static constexpr const char* token = "h";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_12h_hour::Bcl_dtp_analyze_abst_12h_hour;
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return true; }
};

class Bcl_dtp_analyze_long_time_division : public Bcl_dtp_analyze_abst_time_division {
public:
    // Shows "午前" or "午後". The value changes only by spinning.
    static constexpr const char* token = "tt";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_time_division::Bcl_dtp_analyze_abst_time_division;
    int get_width(bool) const override { return 4; }
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;
};

class Bcl_dtp_analyze_short_time_division : public Bcl_dtp_analyze_abst_time_division {
public:
    // One-character form, "前" or "後", two bytes wide.
    static constexpr const char* token = "t";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_time_division::Bcl_dtp_analyze_abst_time_division;
    int get_width(bool) const override { return 2; }
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;
};

class Bcl_dtp_analyze_minute2 : public Bcl_dtp_analyze_abst_minute {
public:
    // Zero-padded minute, shown as "05".
    static constexpr const char* token = "mm";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_minute::Bcl_dtp_analyze_abst_minute;
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return false; }
};

class Bcl_dtp_analyze_minute1 : public Bcl_dtp_analyze_abst_minute {
public:
    static constexpr const char* token = "m";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_minute::Bcl_dtp_analyze_abst_minute;
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return true; }
};

class Bcl_dtp_analyze_second2 : public Bcl_dtp_analyze_abst_second {
public:
    // Zero-padded second, shown as "05".
    static constexpr const char* token = "ss";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_second::Bcl_dtp_analyze_abst_second;
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return false; }
};

class Bcl_dtp_analyze_second1 : public Bcl_dtp_analyze_abst_second {
public:
    static constexpr const char* token = "s";
    static constexpr bool editable = true;
    using Bcl_dtp_analyze_abst_second::Bcl_dtp_analyze_abst_second;
    Bcl_str get_text(const Bcl_dtp_edit& edit, bool active) const override;

protected:
    bool blank_padded() const override { return true; }
};

// Literal text between the fields.
class Bcl_dtp_analyze_none : public Bcl_dtp_analyze_abst {
public:
    // Literal text between fields. It is never editable, and every editing call is a no-op.
    explicit Bcl_dtp_analyze_none(const Bcl_str& text) : Bcl_dtp_analyze_abst(false), text_(text) {}
    // The width is the text's length, the same byte count the other fields use.
    int get_width(bool) const override { return text_.length(); }
    int get_caret(const Bcl_dtp_edit&) const override { return 0; }
    void spin(Bcl_dtp_edit&, int) override {}
    Bcl_str get_text(const Bcl_dtp_edit&, bool) const override { return text_; }
    void input_digit(Bcl_dtp_edit&, char) override {}
    void commit(Bcl_dtp_edit&, int) override {}

private:
    // Held as given and returned unchanged by get_text whatever the value.
    Bcl_str text_;
};
