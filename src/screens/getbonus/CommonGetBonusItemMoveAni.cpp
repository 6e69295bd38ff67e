/*
 * Moves a card to its target in equal steps by re-arming a one-frame timer from inside the timer's
 * own callback. start() takes the first step directly, each step arms the next, and the call that
 * finds the count at STEPS reports the arrival instead of moving.
 */
#include "screens/getbonus/CommonGetBonusItemMoveAni.h"

#include "core/events/GlobalTimer.h"

namespace vt {

CommonGetBonusItemMoveAni::CommonGetBonusItemMoveAni(gpu::DisplayObjectPtr holder, double targetX, double targetY,
                                                     int32_t index, RewardUiDataPtr reward)
    : holder_(std::move(holder)), index_(index), reward_(std::move(reward)) {
    // From x 100 to target 500 the step is 50, measured from where the holder stands at
    // construction.
    dx_ = (targetX - holder_->x()) / STEPS;
    dy_ = (targetY - holder_->y()) / STEPS;
    fn_ = TimerFn(this, &CommonGetBonusItemMoveAni::onStep);
}

CommonGetBonusItemMoveAni::~CommonGetBonusItemMoveAni() = default;

void CommonGetBonusItemMoveAni::cancel() { entry_.reset(); }

void CommonGetBonusItemMoveAni::start() {
    count_ = 0;
    onStep(amf::Null{});
}

void CommonGetBonusItemMoveAni::onStep(const amf::Value&) {
    entry_.release();  // this step has run (or none was armed)
    if (count_ < STEPS) {
        ++count_;
        holder_->setX(holder_->x() + dx_);
        holder_->setY(holder_->y() + dy_);
        entry_ = GlobalTimer::instance().addOwnedDelayedCallback(fn_, 1);
        return;
    }
    if (cbFinished) cbFinished(holder_, index_, reward_);
}

}  // namespace vt
