#include "widgets/cards/HeroSlotSmallItem.h"

#include <algorithm>

#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

std::shared_ptr<HeroSlotSmallItem> HeroSlotSmallItem::create(GpuContentDisplayBase* c) {
    return std::make_shared<HeroSlotSmallItem>(c);
}

void HeroSlotSmallItem::initData(const std::shared_ptr<HeroUiData>& record) {
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    frame_.reset();
    mark_.reset();
    record_ = record;
    if (!record_) return;
    card_ = ShareSmallUICard::create();
    card_->initHeroUiData(record_, c_, false);
    card_->setX(10);
    card_->setY(10);
    addChild(card_);
    if (record_->dead) {
        addTopChild(c_, {.texture = "hero_dead_txt", .x = 30, .y = 55});
    } else if (record_->lastHp >= 0) {
        const int32_t w = std::max(6, int32_t(120 * std::clamp(record_->lastHp, 0.0, 1.0)));
        addUIGrid3(c_, {.texture = "hp_red_grid9_0", .width = w, .height = 10, .x = 10, .y = 148, .onTop = true});
    }
    frame_ = addUIGrid9(c_, {.texture = "blue_selected_grid9_0", .width = WIDTH, .height = HEIGHT, .onTop = true});
    mark_ = addTopChild(c_, {.texture = "select_hero", .x = 40, .y = 45});
    if (frame_) frame_->setVisible(false);
    if (mark_) mark_->setVisible(false);
}

void HeroSlotSmallItem::setHeroInSlot(bool v) {
    if (record_) record_->inSlot = v;
    if (frame_) frame_->setVisible(v);
    if (mark_) mark_->setVisible(v);
}

void HeroSlotSmallItem::hideInSlot() {
    if (frame_) frame_->setVisible(false);
    if (mark_) mark_->setVisible(false);
}

bool HeroSlotSmallItem::markShown() const { return mark_ && mark_->visible(); }

void HeroSlotSmallItem::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
