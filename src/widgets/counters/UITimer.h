#pragma once
// The time elapsed since a moment of server time, shown as "hh :mm :ss" by a looping one-second tick. Each
// tick reads the whole seconds elapsed from the server clock, so the text never runs slow; the refresh
// callback runs at the tick that reaches a multiple of the refresh period (the start count included, and also
// when a late tick steps past one), and the finished callback once the end time has passed.
#include <cstdint>
#include <memory>

#include "core/events/GlobalTimer.h"
#include "display/text/UITextField.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UITimer {
public:
    UITimer(double startTime, double endTime, std::shared_ptr<UITextField> txt, int32_t refreshSeconds = 0);
    UITimer(const UITimer&) = delete;
    UITimer& operator=(const UITimer&) = delete;

    void start();
    void stop();
    // A new start moment: the count is taken again and the tick cancelled (callers then call start).
    void setStarTime(double t);
    void setEndTime(double t) { endTime_ = t; }
    int64_t count() const { return count_; }

    Fn<void()> cbRefresh, cbFinished;

    static std::string format(int64_t count);

private:
    void onTick();
    void cancel() { tick_.reset(); }
    int64_t countNow() const;

    double startTime_, endTime_;
    std::shared_ptr<UITextField> txt_;
    int32_t refresh_;
    int64_t count_ = 0;
    int64_t reported_ = -1;
    TimerHandle tick_;  // one tick at a time, from start to stop or the end
};

}  // namespace vt
