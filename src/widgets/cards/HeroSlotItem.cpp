#include "widgets/cards/HeroSlotItem.h"

#include <algorithm>

#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
constexpr double CARD_X = 10, CARD_Y = 8;
constexpr int32_t HP_W = 120;
}  // namespace

void HeroSlotItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    frame_.reset();
    mark_.reset();
    dead_.reset();
    hp_.reset();
    record_ = std::dynamic_pointer_cast<HeroUiData>(data);
    if (!record_) return;
    auto* c = content();
    // The row's own layer takes the touches of the list: an invisible picture of the card's whole size.
    addBottomChild(c, {.texture = "Dummy", .width = WIDTH, .height = HEIGHT});
    card_ = ShareSmallUICard::create();
    card_->initHeroUiData(record_, c, false);
    card_->setX(CARD_X);
    card_->setY(CARD_Y);
    addChild(card_);
    frame_ = addUIGrid9(c, {.texture = "blue_selected_grid9_0", .width = 134, .height = 152, .x = 3, .y = 2,
                            .onTop = true});
    mark_ = addTopChild(c, {.texture = "select_hero", .x = 40, .y = 40});
    if (record_->dead) {
        dead_ = addTopChild(c, {.texture = "hero_dead_txt", .x = 30, .y = 55});
    } else if (record_->lastHp >= 0) {
        const int32_t w = std::max(6, int32_t(HP_W * std::clamp(record_->lastHp, 0.0, 1.0)));
        hp_ = addUIGrid3(c, {.texture = "hp_red_grid9_0", .width = w, .height = 10, .x = CARD_X, .y = 146,
                             .onTop = true});
    }
    showMarks();
}

void HeroSlotItem::showMarks() {
    const bool in = record_ && record_->inSlot;
    if (frame_) frame_->setVisible(record_ && (record_->select || in));
    if (mark_) mark_->setVisible(in);
}

void HeroSlotItem::setSelect(bool v) {
    if (!record_) return;
    record_->select = v;
    showMarks();
}

void HeroSlotItem::setHeroInSlot(bool v) {
    if (!record_) return;
    record_->inSlot = v;
    showMarks();
}

bool HeroSlotItem::selectionShown() const { return frame_ && frame_->visible(); }
bool HeroSlotItem::inSlotMarkShown() const { return mark_ && mark_->visible(); }

void HeroSlotItem::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    ListItem::dispose();
}

}  // namespace vt
