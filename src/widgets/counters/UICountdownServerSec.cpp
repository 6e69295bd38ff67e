/*
 * Ties a countdown core to a text field through three callbacks set in the constructor. Starting
 * draws the first value at once and then arms the core, while the core's finish and a stop both go
 * through the same ending.
 */
#include "widgets/counters/UICountdownServerSec.h"

#include <cmath>

#include "app/text/StringTableManager.h"

namespace vt {

UICountdownServerSec::UICountdownServerSec(double endTime, std::shared_ptr<UITextField> txt) : txt_(std::move(txt)) {
    core_.setEndTime(endTime);
    // The callbacks capture this, which is why the class cannot be copied: a copied core would
    // still drive the first object.
    core_.secondsLeft = [this] { return int64_t(std::ceil(core_.remainingMs() / 1000)); };
    core_.show = [this](int64_t left) { show(left); };
    core_.finish = [this] { end(); };
}

void UICountdownServerSec::show(int64_t left) {
    txt_->setText(std::to_string(left) + StringTableManager::instance().UI_TIME_SEC);
}

void UICountdownServerSec::start() {
    core_.restart();  // a second start leaves one tick armed
    const int64_t left = core_.secondsLeft();
    // With no time left the text is hidden instead of showing zero or a negative count.
    if (left <= 0) txt_->setVisible(false);
    else show(left);
    core_.arm();
}

void UICountdownServerSec::end() {
    // Disarms before the callback runs, so a callback that sets a new end time keeps the tick it
    // has just armed.
    core_.disarm();
    txt_->setVisible(false);
    if (cbCountDownEnd) cbCountDownEnd();
}

void UICountdownServerSec::stop() { end(); }

void UICountdownServerSec::setEndTime(double t) {
    core_.setEndTime(t);
    txt_->setVisible(true);
    start();
}

}  // namespace vt
