/*
 * Shows a local countdown in digit images. The constructor gives the core its three functions,
 * start draws the full duration and arms the tick, and the core calls back from then on. Those
 * functions capture this, which is why the object cannot be copied.
 */
#include "widgets/counters/UICountdownAutoSec.h"

namespace vt {

UICountdownAutoSec::UICountdownAutoSec(int32_t seconds, UIAutoNumberPtr number, double leftX, double width,
                                       int32_t align)
    : durationMs_(int64_t(seconds) * 1000), number_(std::move(number)), leftX_(leftX), width_(width),
      align_(align) {
    // A started second still shows.
    core_.secondsLeft = [this] {
        const int64_t rest = durationMs_ - core_.elapsedMs();
        // 2001 ms left show 3, and 1 ms still shows 1.
        return rest > 0 ? (rest + 999) / 1000 : 0;
    };
    core_.show = [this](int64_t left) {
        number_->setNumber(int32_t(left));
        // Placed after drawing, since the alignment needs the new digits' width.
        place();
    };
    core_.finish = [this] {
        number_->setNumber(0);
        if (cbCountDownEnd) cbCountDownEnd();
    };
}

void UICountdownAutoSec::place() {
    const double w = number_->width();
    // A 25 px number in a 60 px field is shifted by 17, the half pixel dropped.
    if (align_ == TEXT_ALIGN_CENTER) number_->setX(leftX_ + int32_t((width_ - w) / 2));
    else if (align_ == TEXT_ALIGN_RIGHT) number_->setX(leftX_ + width_ - w);
    else number_->setX(leftX_);
}

void UICountdownAutoSec::start() {
    core_.restart();
    number_->setNumber(int32_t((durationMs_ + 999) / 1000));
    place();
    core_.arm();
}

void UICountdownAutoSec::pause() { core_.pause(); }

void UICountdownAutoSec::resume() { core_.resume(); }

void UICountdownAutoSec::stop() {
    core_.disarm();
    if (cbCountDownEnd) cbCountDownEnd();
}

void UICountdownAutoSec::setEndTime(int32_t seconds) {
    durationMs_ = int64_t(seconds) * 1000;
    number_->setVisible(true);
    start();
}

}  // namespace vt
