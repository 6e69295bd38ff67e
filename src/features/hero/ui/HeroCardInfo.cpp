#include "features/hero/ui/HeroCardInfo.h"

#include <cmath>

#include "battle/view/unit/BattleAvatar.h"
#include "display/panel/UIDummy.h"
#include "features/hero/ui/PanelHero.h"
#include "widgets/cards/ShareLargeUICard.h"

namespace vt {

std::shared_ptr<HeroCardInfo> HeroCardInfo::create(HeroContent* frame) {
    auto c = std::make_shared<HeroCardInfo>(frame);
    c->build();
    return c;
}

void HeroCardInfo::build() {
    figureFn_ = TimerFn(this, &HeroCardInfo::loadFigure);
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
    if (hero->dataId != drawn_) {
        removeFigure();
        scheduleFigure();
    }
    drawn_ = hero->dataId;
}

void HeroCardInfo::removeFigure() { allTopPanelLayer()->removeChildren(); }

void HeroCardInfo::scheduleFigure() {
    figureLoad_ = GlobalTimer::instance().addOwnedDelayedCallback(figureFn_, FIGURE_DELAY_FRAMES);
}

void HeroCardInfo::loadFigure(const amf::Value&) {
    figureLoad_.release();  // this call is the entry's one run
    if (figure_) figure_->dispose();
    figure_.reset();
    if (index_ < 0 || size_t(index_) >= list_.size() || !list_[size_t(index_)]) return;
    const auto& hero = *list_[size_t(index_)];
    // A hero not owned yet shows the art of its highest quality.
    figure_ = BattleAvatar::createAvatar(hero.dataId, hero.quality, !hero.isFragment);
    figure_->setX(FIGURE_X);
    figure_->setY(FIGURE_Y);
    figure_->setTouchable(false);
    allTopPanelLayer()->addChild(figure_);
}

void HeroCardInfo::showHeroRes() {
    removeFigure();
    scheduleFigure();
}

void HeroCardInfo::initHeroUiData(const std::vector<HeroUiDataPtr>& list, int32_t index) {
    refreshHeroUiData(list, index);
    if (index_ >= 0 && size_t(index_) < list_.size()) draw(list_[size_t(index_)]);
}

void HeroCardInfo::refreshHeroUiData(const std::vector<HeroUiDataPtr>& list, int32_t index) {
    list_ = list;
    index_ = index;
}

void HeroCardInfo::onPress(double x, double) {
    pressX_ = x;
    pressed_ = true;
}

void HeroCardInfo::onMove(double x, double) {
    if (!pressed_ || list_.empty()) return;
    const double d = pressX_ - x;
    if (std::abs(d) <= SWIPE_DISTANCE) return;
    pressed_ = false;
    const int32_t n = int32_t(list_.size());
    index_ = d > 0 ? (index_ + 1) % n : (index_ - 1 + n) % n;
    auto hero = list_[size_t(index_)];
    if (!hero) return;
    card_->initHeroUiData(hero, frame_, true);
    // The frame shows the hero, which draws the information and this card again.
    auto self = shared();
    if (frame_) frame_->onMoveChangeHero(hero);
}

void HeroCardInfo::clearPanel() {
    figureLoad_.reset();
    removeFigure();
    if (figure_) figure_->dispose();
    figure_.reset();
    // The next hero drawn must find the same figure missing: a figure is asked for again.
    drawn_.clear();
    if (card_) card_->dispose();
    card_ = ShareLargeUICard::create();
    card_->setTouchable(false);
}

void HeroCardInfo::dispose() {
    figureLoad_.reset();
    if (figure_) figure_->dispose();
    figure_.reset();
    if (card_) card_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
