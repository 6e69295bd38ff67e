#include "widgets/counters/UICountdownMin.h"

#include "core/events/GlobalTimer.h"

namespace vt {

namespace {
std::string two(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

UICountdownMin::UICountdownMin(int32_t seconds, std::shared_ptr<UITextField> txt, std::string prefix)
    : duration_(seconds), txt_(std::move(txt)), prefix_(std::move(prefix)) {}

UICountdownMin::~UICountdownMin() { cancel(); }

std::string UICountdownMin::formatMs(int64_t s) { return two(s / 60) + ":" + two(s % 60); }

void UICountdownMin::cancel() { GlobalTimer::instance().removeCallback(TimerFn(this, &UICountdownMin::onTick)); }

void UICountdownMin::arm(bool keepAvg) {
    auto e = std::make_shared<GlobalTimerStruct>();
    e->interval = 1000;
    e->bLoop = true;
    e->keepAvgTime = keepAvg;
    GlobalTimer::instance().addCallback(TimerFn(this, &UICountdownMin::onTick), e);
}

void UICountdownMin::start() {
    cancel();
    txt_->setText(prefix_ + formatMs(duration_));
    clock_.start();
    arm(false);
}

void UICountdownMin::pause() {
    if (clock_.pause()) cancel();
}

void UICountdownMin::resume() {
    if (clock_.resume()) arm(true);
}

void UICountdownMin::onTick() {
    const int64_t elapsed = int32_t(clock_.elapsed());
    const int64_t left = duration_ - (elapsed + 999) / 1000;
    if (left <= 0) {
        cancel();
        txt_->setText(prefix_ + "00:00");
        if (cbCountDownEnd) cbCountDownEnd();
        return;
    }
    txt_->setText(prefix_ + formatMs(left));
}

void UICountdownMin::stop() {
    cancel();
    if (cbCountDownEnd) cbCountDownEnd();
}

void UICountdownMin::setEndTime(int32_t seconds) {
    duration_ = seconds;
    txt_->setVisible(true);
    cancel();
    start();
}

}  // namespace vt
