#include "widgets/counters/UICountdownServerSec.h"

#include <cmath>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"

namespace vt {

UICountdownServerSec::UICountdownServerSec(double endTime, std::shared_ptr<UITextField> txt)
    : endTime_(endTime), txt_(std::move(txt)) {}

UICountdownServerSec::~UICountdownServerSec() { cancel(); }

void UICountdownServerSec::cancel() {
    GlobalTimer::instance().removeCallback(TimerFn(this, &UICountdownServerSec::onTick));
}

void UICountdownServerSec::show(int64_t left) {
    txt_->setText(std::to_string(left) + StringTableManager::instance().UI_TIME_SEC);
}

void UICountdownServerSec::start() {
    cancel();  // a second start leaves one tick armed
    const int64_t left = int64_t(std::ceil((endTime_ - Utility::getServerTime()) / 1000));
    if (left <= 0) txt_->setVisible(false);
    else show(left);
    GlobalTimer::instance().addDelayedCallback(TimerFn(this, &UICountdownServerSec::onTick), 1000, true);
}

void UICountdownServerSec::onTick() {
    const int64_t left = int64_t(std::ceil((endTime_ - Utility::getServerTime()) / 1000));
    if (left <= 0) {
        end();
        return;
    }
    show(left);
    GlobalTimer::instance().addDelayedCallback(TimerFn(this, &UICountdownServerSec::onTick), 1000, true);
}

void UICountdownServerSec::end() {
    cancel();
    txt_->setVisible(false);
    if (cbCountDownEnd) cbCountDownEnd();
}

void UICountdownServerSec::stop() { end(); }

void UICountdownServerSec::setEndTime(double t) {
    endTime_ = t;
    txt_->setVisible(true);
    cancel();
    start();
}

}  // namespace vt
