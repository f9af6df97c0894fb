/*
 * Supplies the generator's batch peek, whose draws are each computed on their own so they can be
 * vectorized, and a time-based seed that mixes both clocks with a process-wide counter and the
 * thread id.
 */
#include "standings/random_generator.h"

#include <time.h>

#include <atomic>
#include <functional>
#include <thread>

#include "standings/vector_clones.h"

namespace {

std::atomic<uint64_t> seeds_handed_out{0};

}  // namespace

// 64-bit multiplies of eight draws at once, of four, or one by one.
VECTOR_CLONES("arch=x86-64-v4", "avx2") void Random_generator::peek(int count, uint16_t* out) const
{
    for (int i = 0; i < count; ++i) {
        // Draw i uses the state next() would reach after i + 1 additions of gamma; shifting right
        // by 49 keeps the top 15 bits, 0..32767.
        out[i] = static_cast<uint16_t>(mix(state_ + static_cast<uint64_t>(i + 1) * gamma) >> 49);
    }
}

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
