/*
 * Keeps the list of benchmarks and runs them: each Registrar appends its name and function to one
 * static list as it is constructed, and main walks that list, running every entry or only those
 * matching an argument.
 */
#include "bench/bench.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace bench {
namespace {

struct Entry {
    const char* name;
    Bench_fn fn;
};

std::vector<Entry>& entries()
{
    // A function-local static exists before its first use, even when registrars in other files run
    // during static initialisation.
    static std::vector<Entry> list;
    return list;
}

}  // namespace

Registrar::Registrar(const char* name, Bench_fn fn)
{
    entries().push_back({name, fn});
}

void report(const char* name, double value, const char* unit)
{
    std::printf("%s: %.6g %s\n", name, value, unit);
    // Flushed at once so every figure already printed survives a later benchmark that hangs or
    // crashes.
    std::fflush(stdout);
}

}  // namespace bench

// Runs every benchmark, or those whose name contains one of the arguments.
int main(int argc, char** argv)
{
    for (const auto& e : bench::entries()) {
        // With no arguments every benchmark runs; otherwise a substring match on any argument
        // selects it.
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i) {
            wanted = wanted || std::strstr(e.name, argv[i]) != nullptr;
        }
        if (wanted) {
            e.fn();
        }
    }
    return 0;
}
