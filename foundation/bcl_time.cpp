/*
 * Keeps a time of day as one unsigned 32-bit count of milliseconds: set builds it from the parts,
 * the getters divide the parts back out, and adding or subtracting work on the count alone,
 * wrapping modulo 2^32.
 */
#include "foundation/bcl_time.h"

#include <ctime>

Bcl_time::Bcl_time()
{
    timespec now{};
    // The milliseconds come from the nanoseconds of this same reading, so they belong to the
    // second shown.
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    set(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 1000000));
}

Bcl_time::Bcl_time(int hour, int minute, int second, int millisecond)
{
    set(hour, minute, second, millisecond);
}

Bcl_time::~Bcl_time() = default;

void Bcl_time::set(int hour, int minute, int second, int millisecond)
{
    // 32-bit arithmetic that wraps, as the value itself does.
    ms_ = static_cast<uint32_t>(hour) * 3600000u + static_cast<uint32_t>(minute) * 60000u
        + static_cast<uint32_t>(second) * 1000u + static_cast<uint32_t>(millisecond);
}

void Bcl_time::get_hms(int& hour, int& minute, int& second, int& millisecond) const
{
    // The hour is not taken modulo 24: 23:00 plus 02:00 gives hour 25, and 0:00 minus 1 ms wraps
    // to 0xFFFFFFFF, hour 1193.
    hour = static_cast<int>(ms_ / 3600000u);
    minute = static_cast<int>(ms_ / 60000u % 60u);
    second = static_cast<int>(ms_ / 1000u % 60u);
    millisecond = static_cast<int>(ms_ % 1000u);
}

int Bcl_time::get_hour() const
{
    return static_cast<int>(ms_ / 3600000u);
}

int Bcl_time::get_minute() const
{
    return static_cast<int>(ms_ / 60000u % 60u);
}

int Bcl_time::get_second() const
{
    return static_cast<int>(ms_ / 1000u % 60u);
}

Bcl_time Bcl_time::operator+(const Bcl_time& other) const
{
    Bcl_time r = *this;
    r += other;
    return r;
}

Bcl_time Bcl_time::operator-(const Bcl_time& other) const
{
    Bcl_time r = *this;
    r -= other;
    return r;
}

Bcl_time& Bcl_time::operator+=(const Bcl_time& other)
{
    ms_ += other.ms_;
    return *this;
}

Bcl_time& Bcl_time::operator-=(const Bcl_time& other)
{
    ms_ -= other.ms_;
    return *this;
}
