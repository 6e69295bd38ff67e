/*
 * Eases one tab toward a target row on a looping timer that exists only while a slide runs:
 * slideTo starts it, onStep moves the tab and ends it, dispose stops it.
 */
#include "features/equip/ui/TabMarker.h"

#include "widgets/buttons/UILeftTab.h"

namespace vt::equipui {

TabMarker::TabMarker(GpuContentDisplayBase* root, int32_t tabH, int32_t tabW, PlaceFn placeOf, std::function<void()> arrived)
    : tab_(UILeftTab::create(root, "", tabH, tabW, false)), placeOf_(std::move(placeOf)), arrived_(std::move(arrived)) {
    tab_->setSelect(true);
    tab_->setTouchable(false);
    tab_->setY(placeOf_(0));
}

TabMarker::~TabMarker() = default;

void TabMarker::slideTo(int32_t index) {
    target_ = index;
    if (slide_) return;
    auto e = std::make_shared<GlobalTimerStruct>();
    e->bLoop = true;
    slide_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &TabMarker::onStep), e);
}

void TabMarker::putAt(int32_t index) { tab_->setY(placeOf_(index)); }

void TabMarker::onStep() {
    const double target = placeOf_(target_);
    // With 90 pixels to go the first step covers 50, the next about 22 of the remaining 40.
    tab_->setY(tab_->y() + (target - tab_->y()) / 1.8);
    const double left = target - tab_->y();
    if (left * left >= 1) return;
    tab_->setY(target);
    // Dropped before the callback, so moving() is already false there and a slideTo from inside it
    // starts a new timer.
    slide_.reset();
    if (arrived_) arrived_();
}

void TabMarker::dispose() {
    slide_.reset();
    tab_->dispose();
}

}  // namespace vt::equipui
