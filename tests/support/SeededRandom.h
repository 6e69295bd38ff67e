#pragma once
// A random source for tests that must draw the same numbers on every run and machine: splitmix64 from a seed,
// uniform in [0, 1). Install it with runtime::Random::setSource and put the old source back afterwards.
#include <cstdint>

#include "platform/runtime/Random.h"

namespace vt::test {

inline runtime::Random::Source seededSource(uint64_t seed) {
    uint64_t state = seed * 0x9E3779B97F4A7C15ULL + 1;
    return [state]() mutable {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    };
}

}  // namespace vt::test
