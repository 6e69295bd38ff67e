/*
 * Steps a card's scale and opacity down from a looping frame timer, then hands the card to
 * cbFinished.
 */
#include "battle/view/panel/BattleChangeHero.h"

#include "battle/view/panel/BattleHero.h"

namespace vt {

void BattleChangeHero::onPlayChangeHero(BattleHero* card) {
    card_ = card;
    frames_ = 0;
    auto e = std::make_shared<GlobalTimerStruct>();
    e->byRealTime = false;
    e->frameInterval = 1;
    e->bLoop = true;
    entry_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &BattleChangeHero::onFrame), e);
}

void BattleChangeHero::onFrame() {
    if (!card_) return;
    if (frames_ < SHRINK_FRAMES) {
        ++frames_;
        card_->setScaleX(card_->scaleX() - 0.025);
        card_->setScaleY(card_->scaleY() - 0.025);
        card_->setAlpha(card_->alpha() - 0.17);
        return;
    }
    // The timer is released first, as nothing of this object may be touched after the callback.
    // Six steps take an opacity of 1 to about -0.02, hence the exact 0 below.
    entry_.reset();
    card_->setAlpha(0);
    if (cbFinished) {
        // Called through a copy, because deleting this object would destroy cbFinished while it
        // runs.
        auto cb = cbFinished;
        cb(card_, this);  // may delete this
    }
}

}  // namespace vt
