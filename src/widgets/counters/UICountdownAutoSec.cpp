#include "widgets/counters/UICountdownAutoSec.h"

#include "core/events/GlobalTimer.h"

namespace vt {

UICountdownAutoSec::UICountdownAutoSec(int32_t seconds, UIAutoNumberPtr number, double leftX, double width,
                                       int32_t align)
    : durationMs_(int64_t(seconds) * 1000), number_(std::move(number)), leftX_(leftX), width_(width),
      align_(align) {}

UICountdownAutoSec::~UICountdownAutoSec() { cancel(); }

void UICountdownAutoSec::cancel() {
    GlobalTimer::instance().removeCallback(TimerFn(this, &UICountdownAutoSec::onTick));
}

void UICountdownAutoSec::arm() {
    GlobalTimer::instance().addDelayedCallback(TimerFn(this, &UICountdownAutoSec::onTick), 1000, true);
}

void UICountdownAutoSec::place() {
    const double w = number_->width();
    if (align_ == TEXT_ALIGN_CENTER) number_->setX(leftX_ + int32_t((width_ - w) / 2));
    else if (align_ == TEXT_ALIGN_RIGHT) number_->setX(leftX_ + width_ - w);
    else number_->setX(leftX_);
}

void UICountdownAutoSec::start() {
    cancel();
    number_->setNumber(int32_t((durationMs_ + 999) / 1000));
    clock_.start();
    place();
    arm();
}

void UICountdownAutoSec::pause() {
    if (clock_.pause()) cancel();
}

void UICountdownAutoSec::resume() {
    if (clock_.resume()) arm();
}

void UICountdownAutoSec::onTick() {
    const int64_t rest = durationMs_ - int32_t(clock_.elapsed());
    const int64_t left = rest > 0 ? (rest + 999) / 1000 : 0;
    if (left <= 0) {
        cancel();
        number_->setNumber(0);
        if (cbCountDownEnd) cbCountDownEnd();
        return;
    }
    number_->setNumber(int32_t(left));
    place();
    arm();
}

void UICountdownAutoSec::stop() {
    cancel();
    if (cbCountDownEnd) cbCountDownEnd();
}

void UICountdownAutoSec::setEndTime(int32_t seconds) {
    durationMs_ = int64_t(seconds) * 1000;
    number_->setVisible(true);
    cancel();
    start();
}

}  // namespace vt
