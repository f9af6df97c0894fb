/*
 * Converts between Bcl_date and SYSTEMTIME to read and set a month calendar's selected day and its
 * range limits; a limit is changed by reading the whole range and writing it back.
 */
#include "window/bcl_monthcal.h"

namespace {

SYSTEMTIME system_time(const Bcl_date& date)
{
    // Zero-initialised, so the day of week and the time fields are 0.
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(date.get_year());
    st.wMonth = static_cast<WORD>(date.get_month());
    st.wDay = static_cast<WORD>(date.get_day());
    return st;
}

}  // namespace

Bcl_monthcal::Bcl_monthcal()
{
    class_name_ = "SysMonthCal32";
    style_ = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    title_ = "";
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&init);
}

Bcl_monthcal::~Bcl_monthcal() = default;

Bcl_date Bcl_monthcal::get_date() const
{
    SYSTEMTIME st{};
    send_message(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
    return Bcl_date(st.wYear, st.wMonth, st.wDay);
}

void Bcl_monthcal::set_date(const Bcl_date& date) const
{
    SYSTEMTIME st = system_time(date);
    send_message(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
}

void Bcl_monthcal::set_limit(const Bcl_date& date, int which) const
{
    SYSTEMTIME range[2]{};
    auto flags = static_cast<WPARAM>(send_message(MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    // range[0] holds the minimum and range[1] the maximum; MCM_GETRANGE returns the flags of the
    // limits already set, and OR-ing in which adds the new one.
    range[which == GDTR_MIN ? 0 : 1] = system_time(date);
    send_message(MCM_SETRANGE, flags | which, reinterpret_cast<LPARAM>(range));
}

void Bcl_monthcal::set_min_date(const Bcl_date& date) const
{
    set_limit(date, GDTR_MIN);
}

void Bcl_monthcal::set_max_date(const Bcl_date& date) const
{
    set_limit(date, GDTR_MAX);
}
