/*
 * Shows a local countdown as text: start writes the full duration and arms the core, whose ticks
 * then come back through the functions set in the constructor.
 */
#include "widgets/counters/UICountdownMin.h"

namespace vt {

namespace {
std::string two(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

UICountdownMin::UICountdownMin(int32_t seconds, std::shared_ptr<UITextField> txt, std::string prefix)
    : duration_(seconds), txt_(std::move(txt)), prefix_(std::move(prefix)) {
    // A started second counts as gone.
    core_.secondsLeft = [this] { return duration_ - (core_.elapsedMs() + 999) / 1000; };
    core_.show = [this](int64_t left) { txt_->setText(prefix_ + formatMs(left)); };
    core_.finish = [this] {
        txt_->setText(prefix_ + "00:00");
        if (cbCountDownEnd) cbCountDownEnd();
    };
}

// 125 gives 02:05, and 6000 gives 100:00.
std::string UICountdownMin::formatMs(int64_t s) { return two(s / 60) + ":" + two(s % 60); }

void UICountdownMin::start() {
    core_.restart();
    // Written directly, because a tick rounds the elapsed time up: 1001 ms into 90 seconds it
    // shows 01:28.
    txt_->setText(prefix_ + formatMs(duration_));
    core_.arm();
}

void UICountdownMin::pause() { core_.pause(); }

void UICountdownMin::resume() { core_.resume(); }

// Keeps the last text drawn, where the natural end writes 00:00.
void UICountdownMin::stop() {
    core_.disarm();
    if (cbCountDownEnd) cbCountDownEnd();
}

void UICountdownMin::setEndTime(int32_t seconds) {
    duration_ = seconds;
    txt_->setVisible(true);
    start();
}

}  // namespace vt
