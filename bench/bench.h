#pragma once
// A small benchmark harness. Each benchmark reports its figures as lines
// "<name>: <value> <unit>" so that runs can be compared line by line.
#include <time.h>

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

}  // namespace bench

#define KORVALO_BENCH(fn)                                                                                              \
    static void fn();                                                                                                  \
    static const bench::Registrar fn##_registrar(#fn, fn);                                                             \
    static void fn()
