/*
 * Draws uniform numbers from a replaceable source, or from a built-in generator when none is set,
 * and reads secure bytes from the kernel.
 */
#include "platform/runtime/Random.h"

#include <sys/random.h>

#include <memory>
#include <random>
#include <stdexcept>

namespace vt::runtime {

namespace {
double defaultNext() {
    static std::mt19937_64 gen{std::random_device{}()};
    // 53 random bits scaled into [0, 1).
    return static_cast<double>(gen() >> 11) * (1.0 / 9007199254740992.0);
}
Random::Source& current() {
    static Random::Source s;
    return s;
}
}  // namespace

double Random::next() {
    auto& s = current();
    double v = s ? s() : defaultNext();
    // The negated test also catches NaN, so a source answering NaN, -0.1 or 1.0 yields 0.
    if (!(v >= 0.0) || v >= 1.0) v = 0.0;
    return v;
}

Random::Source Random::setSource(Source s) {
    Source old = std::move(current());
    current() = std::move(s);
    return old;
}

std::vector<uint8_t> Random::secureBytes(size_t n) {
    std::vector<uint8_t> out(n);
    size_t got = 0;
    // getrandom may hand over fewer bytes than asked, so the loop goes on from got.
    while (got < n) {
        ssize_t r = getrandom(out.data() + got, n - got, 0);
        if (r < 0) throw std::runtime_error("secure random source failed");
        got += static_cast<size_t>(r);
    }
    return out;
}

Random::Source sequenceSource(std::vector<double> values) {
    // Copies of the returned function share this state and so one position. With 0.2 and 0.7 the
    // draws are 0.2, 0.7, 0.2.
    auto state = std::make_shared<std::pair<std::vector<double>, size_t>>(std::move(values), 0);
    return [state]() {
        if (state->first.empty()) return 0.0;
        double v = state->first[state->second % state->first.size()];
        ++state->second;
        return v;
    };
}

}  // namespace vt::runtime
