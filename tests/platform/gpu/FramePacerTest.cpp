#include "platform/gpu/FramePacer.h"

#include <gtest/gtest.h>

using namespace vt::gpu;
using namespace std::chrono;

namespace {
const FramePacer::Clock::time_point t0{};
FramePacer::Clock::time_point at(double ms) {
    return t0 + duration_cast<FramePacer::Clock::duration>(duration<double, std::milli>(ms));
}
double ms(FramePacer::Clock::time_point t) { return duration<double, std::milli>(t - t0).count(); }
}  // namespace

// Each row: the frame ends at `now`, a frame may be asked for at `asked`; the next frame begins at `begins`,
// and the one after it (nothing asked, ended at once) at `then`.
TEST(FramePacerTest, FramesFollowTheRateAndAFrameAskedForComesOnTimeWithTheTicksGoingOnFromIt) {
    struct Case {
        const char* name;
        double now;
        std::optional<double> asked;
        double begins, then;
    };
    const Case cases[] = {
        {"nothing asked: one tick on", 5, std::nullopt, 40, 80},
        {"asked before the tick: at that time", 5, 22, 22, 62},
        {"asked after the tick: the tick", 5, 55, 40, 80},
        {"asked for a time gone by: at once", 5, 2, 5, 45},
        {"behind the rate: at once, no race to catch up", 70, std::nullopt, 70, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer(at(0));
        const auto begins = pacer.next(at(c.now), 25, c.asked ? std::optional(at(*c.asked)) : std::nullopt);
        EXPECT_NEAR(ms(begins), c.begins, 0.01);
        EXPECT_NEAR(ms(pacer.next(begins, 25, std::nullopt)), c.then, 0.01);
    }
}
