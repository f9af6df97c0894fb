#include "standings/random_generator.h"

#include <time.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

uint64_t mix(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::atomic<uint64_t> seeds_handed_out{0};

}  // namespace

uint64_t Random_generator::time_seed()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    timespec ticks{};
    clock_gettime(CLOCK_MONOTONIC, &ticks);
    uint64_t seed = mix(static_cast<uint64_t>(now.tv_sec));
    seed = mix(seed ^ static_cast<uint64_t>(now.tv_nsec));
    seed = mix(seed ^ static_cast<uint64_t>(ticks.tv_sec) * 1000000000ULL ^ static_cast<uint64_t>(ticks.tv_nsec));
    seed = mix(seed ^ seeds_handed_out.fetch_add(1, std::memory_order_relaxed));
    seed = mix(seed ^ std::hash<std::thread::id>{}(std::this_thread::get_id()));
    return seed;
}
