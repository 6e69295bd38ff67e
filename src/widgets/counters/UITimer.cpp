#include "widgets/counters/UITimer.h"

#include <algorithm>
#include <cmath>

#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"

namespace vt {

namespace {
std::string two(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

UITimer::UITimer(double startTime, double endTime, std::shared_ptr<UITextField> txt, int32_t refreshSeconds)
    : startTime_(startTime), endTime_(endTime), txt_(std::move(txt)), refresh_(refreshSeconds) {
    count_ = countNow();
}

int64_t UITimer::countNow() const { return int64_t(std::ceil((Utility::getServerTime() - startTime_) / 1000)); }

std::string UITimer::format(int64_t count) {
    const int64_t h = floorDiv(count, 3600);
    const int64_t m = floorDiv(count, 60) - 60 * h;
    const int64_t s = count % 60;
    std::string out;
    for (int64_t part : {h, m, s}) {
        if (part < 0) continue;  // a start in the future leaves its negative parts out
        if (!out.empty()) out += " :";
        out += two(part);
    }
    return out;
}

void UITimer::start() {
    cancel();  // one tick at a time
    txt_->setText(format(count_));
    reported_ = count_ - 1;  // the first tick reports the start count itself
    auto e = std::make_shared<GlobalTimerStruct>();
    e->interval = 1000;
    e->bLoop = true;
    e->keepAvgTime = false;
    tick_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &UITimer::onTick), e);
}

void UITimer::onTick() {
    // The whole seconds elapsed by the clock (never going back), not a count of ticks: ticks come a little
    // more than a second apart, and a counted text would fall behind.
    const int64_t byClock = int64_t(std::floor((Utility::getServerTime() - startTime_) / 1000));
    const int64_t shown = std::max(count_, byClock);
    txt_->setText(format(shown));
    // A multiple of the period reached since the last report (a late tick may step past one).
    if (refresh_ > 0 && cbRefresh && floorDiv(shown, refresh_) > floorDiv(reported_, refresh_)) cbRefresh();
    reported_ = shown;
    count_ = shown;
    if (Utility::getServerTime() > endTime_) {
        cancel();
        if (cbFinished) cbFinished();
    }
}

void UITimer::stop() { cancel(); }

void UITimer::setStarTime(double t) {
    startTime_ = t;
    count_ = countNow();
    cancel();
}

}  // namespace vt
