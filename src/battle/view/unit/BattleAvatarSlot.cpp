/*
 * Delays the building of a card's hero figure: draw or reload empties the layer and starts a wait,
 * and load then asks for the hero of that moment and puts its figure on the layer. The pending
 * handle, the figure and the id drawn last are the state these steps share.
 */
#include "battle/view/unit/BattleAvatarSlot.h"

#include "battle/view/unit/BattleAvatar.h"

namespace vt {

BattleAvatarSlot::BattleAvatarSlot(gpu::SpritePtr layer, double x, double y, HeroNow hero)
    : layer_(std::move(layer)), x_(x), y_(y), hero_(std::move(hero)), loadFn_(this, &BattleAvatarSlot::load) {}

BattleAvatarSlot::~BattleAvatarSlot() {
    load_.reset();
    dropFigure();
}

void BattleAvatarSlot::draw(const HeroUiData& hero) {
    if (hero.dataId != drawn_) ask();
    drawn_ = hero.dataId;
}

void BattleAvatarSlot::reload() { ask(); }

void BattleAvatarSlot::ask() {
    // The old figure leaves the card at once; it is disposed when the new one comes.
    if (layer_) layer_->removeChildren();
    // Replacing the owned handle ends the older wait, so load runs for the last request.
    load_ = GlobalTimer::instance().addOwnedDelayedCallback(loadFn_, DELAY_FRAMES);
}

void BattleAvatarSlot::load(const amf::Value&) {
    load_.release();  // this call is the entry's one run
    // The old figure goes before the hero is looked up, so with no hero the slot ends up empty.
    dropFigure();
    auto hero = hero_ ? hero_() : nullptr;
    if (!hero || !layer_) return;
    figure_ = BattleAvatar::createAvatar(hero->dataId, hero->quality, !hero->isFragment);
    figure_->setX(x_);
    figure_->setY(y_);
    figure_->setTouchable(false);
    layer_->addChild(figure_);
}

void BattleAvatarSlot::release() {
    load_.reset();
    if (layer_) layer_->removeChildren();
    dropFigure();
    // With the id cleared, the next draw differs from it and asks again, even for the same hero.
    drawn_.clear();
}

void BattleAvatarSlot::dropFigure() {
    if (!figure_) return;
    figure_->removeFromParent();
    figure_->dispose();
    figure_.reset();
}

}  // namespace vt
