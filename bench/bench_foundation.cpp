/*
 * Times two operations the tables use while painting, a million iterations each: stepping a date
 * one day at a time while splitting it into year, month and day, and cutting a mixed-script
 * string, each reported in nanoseconds per operation.
 */
#include "bench/bench.h"

#include "foundation/bcl_date.h"
#include "foundation/bcl_str.h"

// Tables split every game's date and cut every cell by columns while they paint.
KORVALO_BENCH(foundation_date_split)
{
    const int n = 1000000;
    Bcl_date d(2000, 1, 1);
    long long sum = 0;
    double t0 = bench::now_s();
    for (int i = 0; i < n; ++i) {
        int y, m, day;
        d.get_ymd(y, m, day);
        sum += y + m + day;
        d++;
    }
    double t1 = bench::now_s();
    bench::keep(sum);
    bench::report("foundation.date_get_ymd.ns_per_op", (t1 - t0) * 1e9 / n, "ns");
}

KORVALO_BENCH(foundation_str_cut)
{
    const int n = 1000000;
    Bcl_str cell("北海道コンサドーレ札幌 FC");
    int total = 0;
    double t0 = bench::now_s();
    for (int i = 0; i < n; ++i) {
        // Start offsets cycle 0 to 6, so the 12-long cut slides across the string.
        Bcl_str c = cell.mid(i % 7, 12);
        total += c.length();
    }
    double t1 = bench::now_s();
    bench::keep(total);
    bench::report("foundation.str_mid.ns_per_op", (t1 - t0) * 1e9 / n, "ns");
}
