#pragma once
// The uniform random source in [0, 1) that game rules draw from (replaceable in tests), and a CSPRNG for keys.
#include <cstdint>
#include <functional>
#include <vector>

namespace vt::runtime {

class Random {
public:
    using Source = std::function<double()>;
    // Uniform in [0, 1).
    static double next();
    // Replaces the source (null restores the default generator); returns the previous one.
    static Source setSource(Source s);
    // Cryptographically secure bytes from the operating system.
    static std::vector<uint8_t> secureBytes(size_t n);
};

// A source that returns the given values in turn, then repeats them; for tests.
Random::Source sequenceSource(std::vector<double> values);

}  // namespace vt::runtime
