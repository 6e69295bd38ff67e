#pragma once
// When the frame loop's next frame begins: one tick of the frame rate after the last, or sooner for a frame
// something asked for at a given time (a wait that ends between two ticks). The ticks then go on from that
// frame, so an early frame is one more frame, not two close together. A loop that fell behind starts the next
// frame at once and does not race to catch up.
#include <algorithm>
#include <chrono>
#include <optional>

namespace vt::gpu {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    explicit FramePacer(Clock::time_point first) : next_(first) {}

    // After a frame, at `now`: when the next one begins.
    Clock::time_point next(Clock::time_point now, double fps, std::optional<Clock::time_point> asked) {
        next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / (fps > 0 ? fps : 30)));
        if (next_ < now) next_ = now;
        if (asked && *asked < next_) next_ = std::max(*asked, now);
        return next_;
    }

private:
    Clock::time_point next_;
};

}  // namespace vt::gpu
