/*
 * Pins the clock and the random source to check ids made of three base-62 parts: the low 28 bits
 * of the device time, a random part and a counter.
 */
#include "core/base/GUID.h"

#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"

using namespace vt;

namespace {
// Clock, random source and GUID state are process-wide, so the destructor restores them for later
// tests.
struct Fixed {
    Fixed(int64_t deviceMs, std::vector<double> randoms) {
        clock = runtime::Clock::installManual(deviceMs);
        old = runtime::Random::setSource(runtime::sequenceSource(std::move(randoms)));
        GUID::resetForTests();
    }
    ~Fixed() {
        runtime::Random::setSource(old);
        runtime::Clock::install(nullptr);
        GUID::resetForTests();
    }
    std::shared_ptr<runtime::ManualClock> clock;
    runtime::Random::Source old;
};
}  // namespace

TEST(GUID, Base62Digits) {
    struct Case {
        uint64_t n;
        const char* text;
    } cases[] = {{0, "0"}, {9, "9"}, {10, "A"}, {35, "Z"}, {36, "a"}, {61, "z"}, {62, "10"},
                 {3833, "zp"}, {916132831, "zzzzz"}, {268435455, "IAKK7"}};
    for (auto& c : cases) EXPECT_EQ(GUID::toBase62(c.n), c.text) << c.n;
}

TEST(GUID, JoinsTimeRandomAndCounter) {
    Fixed f(int64_t(1) << 28, {0.0});  // low 28 bits of the clock are 0, random part 0, counter 0
    EXPECT_EQ(GUID::createGUID(), "000");
    // The 5 lies above bit 27 and is cut off, leaving 268435455, "IAKK7". The random part reaches
    // its top, "zzzzz", and the second id has counter 1.
    f.clock->setDeviceMs((int64_t(5) << 28) + 268435455);
    runtime::Random::setSource([] { return 0.9999999999; });
    EXPECT_EQ(GUID::createGUID(), "IAKK7zzzzz1");
}

TEST(GUID, CounterRunsThrough3834ValuesThenWraps) {
    Fixed f(0, {0.0});
    std::string last;
    for (int i = 0; i < GUID::MAX_COUNT; ++i) last = GUID::createGUID();
    EXPECT_EQ(last, "00zp");  // time 0, random 0, counter 3833
    EXPECT_EQ(GUID::createGUID(), "000");
}

TEST(GUID, SameMillisecondGivesDifferentIds) {
    Fixed f(1'500'000'000'123, {0.25, 0.75});
    std::string a = GUID::createGUID(), b = GUID::createGUID();
    EXPECT_NE(a, b);
    EXPECT_GE(a.size(), 3u);
    // At most 5 time, 5 random and 2 counter digits; zero still takes one digit each, hence at
    // least 3.
    EXPECT_LE(a.size(), 12u);
}
