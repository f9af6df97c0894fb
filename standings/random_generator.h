#pragma once

#include <cstdint>

// Uniform pseudo-random integers 0..32767 (15 bits) for the simulations;
// each draw u is used as the fraction u / 32768.
class Random_generator {
public:
    explicit Random_generator(uint64_t seed = 0) { set_seed(seed); }

    void set_seed(uint64_t seed) { state_ = seed; }

    int next()
    {
        // splitmix64: one addition and a mix per draw, every seed a full stream.
        state_ += gamma;
        return static_cast<int>(mix(state_) >> 49);
    }

    // The next `count` draws, in order, without moving on; skip(count) then
    // moves on past them. Draw i of a stream depends on i alone, so that
    // many are worked out side by side in vector registers.
    void peek(int count, uint16_t* out) const;
    void skip(int count) { state_ += static_cast<uint64_t>(count) * gamma; }

    // The seed of stream k of a run seeded with `seed`: stream 0 is the seed
    // itself, the others start far apart in the generator's cycle, so that
    // blocks of trials played apart draw what they would in any order.
    static uint64_t stream_seed(uint64_t seed, uint64_t stream)
    {
        if (stream == 0) {
            return seed;
        }
        return mix(mix(stream * gamma) ^ seed);
    }

    // A seed from the current time: the second mixed with the nanoseconds, a
    // counter of the seeds handed out and the calling thread, so that runs
    // started within the same second get different streams.
    static uint64_t time_seed();

private:
    static constexpr uint64_t gamma = 0x9E3779B97F4A7C15ULL;
    static uint64_t mix(uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    uint64_t state_;
};
