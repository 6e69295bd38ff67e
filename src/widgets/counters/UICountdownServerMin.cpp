#include "widgets/counters/UICountdownServerMin.h"

#include <cmath>

#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"

namespace vt {

namespace {
constexpr int32_t kTickMs = 1000;
std::string two(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

UICountdownServerMin::UICountdownServerMin(double endTime, std::shared_ptr<UITextField> txt, std::string prefix)
    : endTime_(endTime), txt_(std::move(txt)), prefix_(std::move(prefix)) {}

UICountdownServerMin::~UICountdownServerMin() { cancel(); }

std::string UICountdownServerMin::formatHms(int64_t left) {
    const int64_t h = left / 3600, m = (left - 3600 * h) / 60, s = left % 60;
    return two(h) + ":" + two(m) + ":" + two(s);
}

std::string UICountdownServerMin::format(int64_t left) { return formatHms(left); }

int64_t UICountdownServerMin::secondsLeft(double now) const {
    return int64_t(std::ceil((endTime_ - now) / 1000));
}

void UICountdownServerMin::cancel() {
    GlobalTimer::instance().removeCallback(TimerFn(this, &UICountdownServerMin::onTick));
}

void UICountdownServerMin::arm() {
    GlobalTimer::instance().addDelayedCallback(TimerFn(this, &UICountdownServerMin::onTick), kTickMs, true);
}

bool UICountdownServerMin::running() const {
    return GlobalTimer::instance().hasCallback(TimerFn(const_cast<UICountdownServerMin*>(this),
                                                       &UICountdownServerMin::onTick));
}

void UICountdownServerMin::start() {
    cancel();
    const double now = Utility::getServerTime();
    lastMinPhase_ = std::fmod(now - startTime_, 60000.0);
    lastHourPhase_ = std::fmod(now - startTime_, 3600000.0);
    const int64_t left = secondsLeft(now);
    txt_->setText(prefix_ + (left <= 0 ? endText() : format(left)));
    arm();
}

void UICountdownServerMin::onTick() {
    const double now = Utility::getServerTime();
    const int64_t left = secondsLeft(now);
    if (left <= 0) {
        cancel();
        txt_->setText(prefix_ + endText());
        if (cbCountDownEnd) cbCountDownEnd();
        return;
    }
    const double minPhase = std::fmod(now - startTime_, 60000.0);
    if (lastMinPhase_ >= minPhase && cbCountDownMin) cbCountDownMin(now);
    lastMinPhase_ = minPhase;
    const double hourPhase = std::fmod(now - startTime_, 3600000.0);
    if (lastHourPhase_ >= hourPhase && cbCountDownHour) cbCountDownHour(now);
    lastHourPhase_ = hourPhase;
    txt_->setText(prefix_ + format(left));
    arm();
}

void UICountdownServerMin::stop() { cancel(); }

void UICountdownServerMin::setEndTime(double t) {
    endTime_ = t;
    txt_->setVisible(true);
    cancel();
    start();
}

}  // namespace vt
