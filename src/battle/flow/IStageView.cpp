/*
 * Runs the stage without a screen: loads and transitions complete on later frames, while units are
 * parented to one bare sprite.
 */
#include "battle/flow/IStageView.h"

#include "battle/rules/BattleUnit.h"

namespace vt {

void IStageView::later(Done fn) {
    if (!fn) return;
    // Handles no longer pending are dropped first, or the list would grow with each call.
    std::erase_if(pending_, [](const TimerHandle& h) { return !h.pending(); });
    pending_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([fn](const amf::Value&) { fn(); }), 1));
}

void IStageView::loadScene(int32_t, const std::string&, std::function<void(int32_t, int32_t)> progress, Done done) {
    later([progress, done] {
        if (progress) progress(1, 1);
        if (done) done();
    });
}

// ended comes a frame after covered, even when covered is empty.
void IStageView::blackTransition(Done covered, Done ended) {
    later([this, covered, ended] {
        if (covered) covered();
        later(ended);
    });
}

void IStageView::addUnit(BattleUnit& u) {
    if (!u.unitHero || !u.unitHero->onStage) return;
    // Made with the first unit, so removeAllUnits must allow for there being none.
    if (!unitLayer_) unitLayer_ = gpu::Sprite::create();
    unitLayer_->addChild(u.shared());
}

void IStageView::removeUnit(BattleUnit& u) {
    if (u.parent()) u.removeFromParent();
}

void IStageView::removeAllUnits() {
    if (unitLayer_) unitLayer_->removeChildren();
}

}  // namespace vt
