#include "bench/bench.h"

#include <string>

// Placeholder measurement of the harness itself, until the libraries bring their own.
KORVALO_BENCH(harness_overhead)
{
    const int n = 1000000;
    double t0 = bench::now_s();
    std::string s;
    for (int i = 0; i < n; ++i) {
        s.assign(1, char('a' + i % 26));
        bench::keep(s);
    }
    double t1 = bench::now_s();
    bench::report("harness.string_assign.ns_per_op", (t1 - t0) * 1e9 / n, "ns");
}
