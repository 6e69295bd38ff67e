#pragma once
// A local countdown of a duration on the runtime clock, less the time paused, shown as whole seconds in
// digit images placed by an alignment in a field, refreshed by a one-second one-shot tick.
#include <cstdint>
#include <memory>

#include "platform/runtime/Fn.h"
#include "widgets/counters/CountdownCore.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

class UICountdownAutoSec {
public:
    static constexpr int32_t TEXT_ALIGN_LEFT = 0, TEXT_ALIGN_CENTER = 1, TEXT_ALIGN_RIGHT = 2;

    UICountdownAutoSec(int32_t seconds, UIAutoNumberPtr number, double leftX, double width, int32_t align = 0);
    UICountdownAutoSec(const UICountdownAutoSec&) = delete;
    UICountdownAutoSec& operator=(const UICountdownAutoSec&) = delete;

    void start();
    void pause();
    void resume();
    void stop();
    void setEndTime(int32_t seconds);
    Fn<void()> cbCountDownEnd;

private:
    void place();

    CountdownCore core_{CountdownCore::Clock::Local, CountdownCore::Tick::Rearmed};
    int64_t durationMs_;
    UIAutoNumberPtr number_;
    double leftX_, width_;
    int32_t align_;
};

}  // namespace vt
