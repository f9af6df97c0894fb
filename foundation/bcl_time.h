#pragma once
// A time of day (or a duration) in milliseconds. Values of 24:00 and above
// are valid; arithmetic wraps modulo 2^32 and is never reduced to a day.
#include <cstdint>

class Bcl_time {
public:
    // The current local time of day.
    Bcl_time();
    Bcl_time(int hour, int minute, int second, int millisecond);
    ~Bcl_time();

    void set(int hour, int minute, int second, int millisecond);
    // The hour is not reduced modulo 24.
    void get_hms(int& hour, int& minute, int& second, int& millisecond) const;
    int get_hour() const;
    int get_minute() const;
    int get_second() const;

    bool operator<(const Bcl_time& other) const { return ms_ < other.ms_; }
    bool operator<=(const Bcl_time& other) const { return ms_ <= other.ms_; }
    bool operator>(const Bcl_time& other) const { return ms_ > other.ms_; }
    bool operator>=(const Bcl_time& other) const { return ms_ >= other.ms_; }
    bool operator==(const Bcl_time& other) const { return ms_ == other.ms_; }
    bool operator!=(const Bcl_time& other) const { return ms_ != other.ms_; }

    Bcl_time operator+(const Bcl_time& other) const;
    Bcl_time operator-(const Bcl_time& other) const;
    Bcl_time& operator+=(const Bcl_time& other);
    Bcl_time& operator-=(const Bcl_time& other);

private:
    uint32_t ms_ = 0;
};
