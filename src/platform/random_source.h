#pragma once
// Uniform random numbers in [0, 1) for the game's random choices. A seed
// makes a run repeatable (tests, scenarios).
#include <cstdint>
#include <random>

namespace platform {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}
    // Seeded from the system's entropy source.
    static RandomSource unpredictable();

    // Uniform in [0, 1): never 1, even after rounding.
    double next();
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

private:
    std::mt19937_64 engine_;
};

}  // namespace platform
