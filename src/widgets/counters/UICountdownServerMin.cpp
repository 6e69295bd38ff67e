/*
 * Counts down to a server moment and reports minute and hour boundaries on the way. start reads
 * the server clock, records how far it is into the current minute and hour, draws and arms the
 * tick; show compares each later reading with those phases. Subclasses change the text through
 * format and endText. setStartTime belongs before start, which takes the first phases from it.
 */
#include "widgets/counters/UICountdownServerMin.h"

#include <cmath>

namespace vt {

namespace {
std::string two(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

UICountdownServerMin::UICountdownServerMin(double endTime, std::shared_ptr<UITextField> txt, std::string prefix)
    : txt_(std::move(txt)), prefix_(std::move(prefix)) {
    core_.setEndTime(endTime);
    // Rounded up, so 1 ms left still counts as a second and only zero or less ends the countdown.
    core_.secondsLeft = [this] { return int64_t(std::ceil(core_.remainingMs() / 1000)); };
    core_.show = [this](int64_t left) { show(left); };
    core_.finish = [this] {
        txt_->setText(prefix_ + endText());
        if (cbCountDownEnd) cbCountDownEnd();
    };
}

std::string UICountdownServerMin::formatHms(int64_t left) {
    const int64_t h = left / 3600, m = (left - 3600 * h) / 60, s = left % 60;
    return two(h) + ":" + two(m) + ":" + two(s);
}

std::string UICountdownServerMin::format(int64_t left) { return formatHms(left); }

bool UICountdownServerMin::running() const { return core_.running(); }

void UICountdownServerMin::start() {
    core_.restart();
    const double now = core_.now();
    lastMinPhase_ = std::fmod(now - startTime_, 60000.0);
    lastHourPhase_ = std::fmod(now - startTime_, 3600000.0);
    const int64_t left = core_.secondsLeft();
    // An end already past shows the end text at once, but its callback waits for the first tick.
    txt_->setText(prefix_ + (left <= 0 ? endText() : format(left)));
    core_.arm();
}

void UICountdownServerMin::show(int64_t left) {
    const double now = core_.now();
    const double minPhase = std::fmod(now - startTime_, 60000.0);
    // A phase that did not grow means a boundary was crossed: from 59500 to 500 calls back, from
    // 500 to 1500 does not.
    if (lastMinPhase_ >= minPhase && cbCountDownMin) cbCountDownMin(now);
    lastMinPhase_ = minPhase;
    const double hourPhase = std::fmod(now - startTime_, 3600000.0);
    if (lastHourPhase_ >= hourPhase && cbCountDownHour) cbCountDownHour(now);
    lastHourPhase_ = hourPhase;
    txt_->setText(prefix_ + format(left));
}

void UICountdownServerMin::stop() { core_.disarm(); }

void UICountdownServerMin::setEndTime(double t) {
    core_.setEndTime(t);
    txt_->setVisible(true);
    start();
}

}  // namespace vt
