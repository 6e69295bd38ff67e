/*
 * Wraps a countdown that writes into this panel's text field and is created by the first
 * refreshTimer; until then pause and resume do nothing.
 */
#include "battle/view/panel/BattleTimer.h"

#include "display/text/UITextField.h"
#include "platform/runtime/IntCut.h"

namespace vt {

BattleTimer::BattleTimer(GpuContentDisplayBase* content) {
    addBottomChild(content, {.texture = "time_bg", .y = 7});
    text_ = addNumber({.fontSize = 32, .color = ColorUtil::yellow(), .x = 48, .y = 35, .slanted = true,
                       .align = UITextField::TEXT_ALIGN_CENTER});
}

void BattleTimer::refreshTimer(double seconds) {
    const int32_t n = seconds > 0 ? runtime::cutToInt32(seconds) : 0;
    if (!countdown_) {
        countdown_ = std::make_unique<UICountdownMin>(n, text_);
        if (seconds > 0) countdown_->start();
    }
    // The first call reaches this line too, after creating the countdown. Zero, negative and NaN
    // seconds all take the stop branch.
    if (seconds > 0) countdown_->setEndTime(n);
    else countdown_->stop();
}

void BattleTimer::timerPause() {
    if (countdown_) countdown_->pause();
}

void BattleTimer::timerResume() {
    if (countdown_) countdown_->resume();
}

}  // namespace vt
