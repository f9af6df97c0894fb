#pragma once
// A small benchmark harness. Each benchmark reports its figures as lines
// "<name>: <value> <unit>" so that runs can be compared line by line.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

using Bench_fn = void (*)();

struct Registrar {
    Registrar(const char* name, Bench_fn fn);
};

// Prints "<name>: <value> <unit>".
void report(const char* name, double value, const char* unit);

// Seconds of wall time since an arbitrary origin.
inline double now_s()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Keeps the optimiser from dropping a computed value.
template <class T> inline void keep(const T& value)
{
    asm volatile("" : : "g"(&value) : "memory");
}

// A figure of the process's /proc/self/status in kB ("VmRSS:", "VmHWM:").
inline long rss_kb(const char* field)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) {
        return 0;
    }
    char line[256];
    long kb = 0;
    std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0) {
            kb = std::atol(line + n + 1);
        }
    }
    std::fclose(f);
    return kb;
}

// Starts VmHWM again from the current resident size.
inline void reset_peak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

}  // namespace bench

#define KORVALO_BENCH(fn)                                                                                              \
    static void fn();                                                                                                  \
    static const bench::Registrar fn##_registrar(#fn, fn);                                                             \
    static void fn()
