/*
 * Keeps the hero list with a current index and draws the card and the battle figure from that
 * entry. The index changes in two ways: initHeroUiData sets it, or a swipe steps it through
 * onPress and onMove. After a swipe the new hero is drawn here first and then passed to the owner.
 */
#include "features/equip/ui/HeroCardInfo.h"

#include "display/panel/UIDummy.h"
#include "features/equip/ui/ArmorHeroInfoContent.h"
#include "features/equip/ui/EquipContent.h"
#include "widgets/cards/ShareLargeUICard.h"

namespace vt::equipui {

// The figure gets a function instead of a hero, so it reads whichever entry is current when it
// asks.
HeroCardInfo::HeroCardInfo(EquipContent* root, ArmorHeroInfoContent* owner)
    : root_(root), owner_(owner), figure_(allTopPanelLayer(), FIGURE_X, FIGURE_Y, [this] { return heroNow(); }) {}

std::shared_ptr<HeroCardInfo> HeroCardInfo::create(EquipContent* root, ArmorHeroInfoContent* owner) {
    auto c = std::make_shared<HeroCardInfo>(root, owner);
    c->build();
    return c;
}

void HeroCardInfo::build() {
    // A touch area without a click: only the press and the moves count.
    area_ = UIDummy::create(root_, true);
    area_->setX(AREA_X);
    area_->setWidth(AREA_W);
    area_->setHeight(AREA_H);
    area_->isCallBackX = true;
    area_->registerDownClickCallback(DummyFn([this](UIDummy*, int32_t x, int32_t y) { onPress(x, y); }));
    area_->registerMoveClickCallback(DummyFn([this](UIDummy*, int32_t x, int32_t y) { onMove(x, y); }));
    panelTopLayer()->addChild(area_);
    addTopChild(root_, {.texture = "scroll_arrow_left", .x = -70, .y = 170});
    addTopChild(root_, {.texture = "scroll_arrow_right", .x = 350, .y = 170});
}

// Null for an empty list or an index outside it; draw then leaves the earlier card and figure as
// they are.
HeroCardInfo::HeroView HeroCardInfo::heroNow() const {
    return index_ >= 0 && size_t(index_) < list_.size() ? list_[size_t(index_)] : nullptr;
}

void HeroCardInfo::draw(const HeroView& hero) {
    if (!hero) return;
    if (!card_) card_ = ShareLargeUICard::create();
    card_->setTouchable(false);
    card_->initHeroUiData(hero, root_, false, BUST_CUT);
    // The card is reused between draws, so it is added only when it isn't on this layer yet.
    if (card_->panelTopLayer()->parent() != panelTopLayer().get()) addChild(card_);
    figure_.draw(*hero);
}

void HeroCardInfo::initHeroUiData(const std::vector<HeroView>& list, int32_t index) {
    list_ = list;
    index_ = index;
    draw(heroNow());
}

void HeroCardInfo::showHeroRes() { figure_.reload(); }

void HeroCardInfo::onPress(double x, double) { swipe_.press(x); }

void HeroCardInfo::onMove(double x, double) {
    const auto to = swipe_.move(x, index_, int32_t(list_.size()));
    if (!to) return;
    index_ = *to;
    auto hero = heroNow();
    if (!hero) return;
    draw(hero);
    // The information draws itself and this card again and tells the armor screen; either may replace views.
    auto self = shared();
    // The local self keeps this object alive until the owner's call returns, even if the owner
    // lets go of it meanwhile.
    if (owner_) owner_->onMoveChangeHero(hero);
}

void HeroCardInfo::clearPanel() {
    figure_.release();
    if (card_) {
        removeChild(card_);
        card_->dispose();
        card_.reset();
    }
}

void HeroCardInfo::dispose() {
    clearPanel();
    if (area_) area_->dispose();
    area_.reset();
    // Cleared so that a late move can't call into the owner.
    owner_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt::equipui
