/*
 * Writes the device's local time into a text field at once on start, then again on a looping timer
 * until stop drops the handle.
 */
#include "widgets/counters/UIDataTime.h"

#include "core/events/GlobalTimer.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
// Pads to two digits: 7 gives "07" and 12 stays "12".
std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace


void UIDataTime::onTick() {
    const auto t = runtime::Calendar::local(runtime::Clock::deviceMs());
    txt_->setText(two(t.hours) + ":" + two(t.minutes));
}

void UIDataTime::start() {
    stop();
    onTick();
    auto e = std::make_shared<GlobalTimerStruct>();
    e->interval = 10000;
    e->bLoop = true;
    e->keepAvgTime = false;
    tick_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &UIDataTime::onTick), e);
}


}  // namespace vt
