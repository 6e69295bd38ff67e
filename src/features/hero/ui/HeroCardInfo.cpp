/*
 * Keeps a list of hero records with a current index and sends the record at that index to a large
 * card and a battle figure slot. Presses and moves go from the touch area to the swipe object,
 * which answers with a new index when a step is due; the record found there goes to the card and
 * then to the frame. The figure slot gets its record by calling back into heroNow(), so list_ and
 * index_ decide what it receives.
 */
#include "features/hero/ui/HeroCardInfo.h"

#include "display/panel/UIDummy.h"
#include "features/hero/ui/PanelHero.h"
#include "widgets/cards/ShareLargeUICard.h"

namespace vt {

HeroCardInfo::HeroCardInfo(HeroContent* frame)
    : frame_(frame), figure_(allTopPanelLayer(), FIGURE_X, FIGURE_Y, [this] { return heroNow(); }) {}

std::shared_ptr<HeroCardInfo> HeroCardInfo::create(HeroContent* frame) {
    auto c = std::make_shared<HeroCardInfo>(frame);
    c->build();
    return c;
}

void HeroCardInfo::build() {
    card_ = ShareLargeUICard::create();
    card_->setTouchable(false);
    auto area = addDummy(frame_, {.x = -54, .y = 0, .width = 400, .height = 480,
                                  .onClick = DummyFn([](UIDummy*, int32_t, int32_t) {})});
    if (area) {
        area->isCallBackX = true;
        area->registerDownClickCallback(DummyFn([this](UIDummy*, int32_t x, int32_t y) { onPress(x, y); }));
        area->registerMoveClickCallback(DummyFn([this](UIDummy*, int32_t x, int32_t y) { onMove(x, y); }));
    }
    addTopChild(frame_, {.texture = "scroll_arrow_left", .x = -70, .y = 170});
    addTopChild(frame_, {.texture = "scroll_arrow_right", .x = 350, .y = 170});
}

const gpu::SpritePtr& HeroCardInfo::starSp() const { return card_->starSp(); }

void HeroCardInfo::draw(const HeroUiDataPtr& hero) {
    if (!hero) return;
    card_->initHeroUiData(hero);
    figure_.draw(*hero);
}

// An empty list or an index outside it gives null instead of a read past the end.
HeroUiDataPtr HeroCardInfo::heroNow() const {
    return index_ >= 0 && size_t(index_) < list_.size() ? list_[size_t(index_)] : nullptr;
}

void HeroCardInfo::showHeroRes() { figure_.reload(); }

void HeroCardInfo::initHeroUiData(const std::vector<HeroUiDataPtr>& list, int32_t index) {
    refreshHeroUiData(list, index);
    if (index_ >= 0 && size_t(index_) < list_.size()) draw(list_[size_t(index_)]);
}

void HeroCardInfo::refreshHeroUiData(const std::vector<HeroUiDataPtr>& list, int32_t index) {
    list_ = list;
    index_ = index;
}

void HeroCardInfo::onPress(double x, double) { swipe_.press(x); }

void HeroCardInfo::onMove(double x, double) {
    const auto to = swipe_.move(x, index_, int32_t(list_.size()));
    if (!to) return;
    // The index moves before the null check, so a null record still counts as a step and the next
    // swipe starts from it.
    index_ = *to;
    auto hero = list_[size_t(index_)];
    if (!hero) return;
    card_->initHeroUiData(hero, frame_, true);
    // The frame shows the hero, which draws the information and this card again.
    auto self = shared();
    if (frame_) frame_->onMoveChangeHero(hero);
}

void HeroCardInfo::clearPanel() {
    figure_.release();
    if (card_) card_->dispose();
    // A fresh card replaces the disposed one, since draw() and starSp() use card_ without a null
    // check.
    card_ = ShareLargeUICard::create();
    card_->setTouchable(false);
}

void HeroCardInfo::dispose() {
    figure_.release();
    if (card_) card_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
