/*
 * Builds the parts of a hero cell inside a host it is given, then switches frame, background and
 * mark on request. build() keeps the record, and select() and heroInSlot() write their flag into
 * that shared record before redrawing; without a record both do nothing. Frame and background take
 * turns through showFrame().
 */
#include "widgets/cards/HeroSlotCell.h"

#include <algorithm>

#include "display/geom/UIGrid9Manager.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
constexpr uint32_t RED = 0xFF0000;
}  // namespace

void HeroSlotCell::build(GpuLayerDisplayBase& host, GpuContentDisplayBase* c,
                         const std::shared_ptr<HeroUiData>& record) {
    // The handles must be empty before building: red_ is tested further down, and one left from
    // the previous record would be added again for a hero without an overlay.
    dispose();
    host.removeChildren();
    c_ = c;
    record_ = record;
    bg_ = host.addUIGrid9(c, {.texture = "white_grid9_0", .width = BG_W, .height = BG_H});
    if (bg_) bg_->setAlpha(0.25);
    if (!record_) return;
    frame_ = host.addUIGrid9(c, {.texture = "blue_selected_grid9_0", .width = FRAME_W, .height = FRAME_H,
                                 .x = (BG_W - FRAME_W) / 2.0, .y = (BG_H - FRAME_H) / 2.0});
    if (frame_) frame_->setVisible(false);
    card_ = ShareSmallUICard::create();
    card_->initHeroUiData(record_, c, false);
    card_->setX(CARD_X);
    card_->setY(CARD_Y);
    host.addChild(card_);
    markLayer_ = std::make_shared<GpuLayerDisplayBase>();
    // Needs markLayer_ to exist already, since the mark is added only when there is a layer to
    // hold it.
    heroInSlot(record_->inSlot);
    // The overlays lie on the cell's top layer, above the card's icon.
    if (record_->dead) {
        red_ = gpu::Quad::create(CARD_SIZE, CARD_SIZE, RED);
        red_->setX(CARD_X);
        red_->setY(CARD_Y);
    } else if (record_->lastHp > -1) {
        // A band as high as the life left, standing on the card's bottom edge.
        const double h = int32_t(CARD_SIZE * std::clamp(record_->lastHp, 0.0, 1.0));
        if (h > 0) {
            red_ = gpu::Quad::create(CARD_SIZE, h, RED);
            red_->setX(CARD_X);
            red_->setY(CARD_Y + CARD_SIZE - h);
        }
    }
    if (red_) {
        red_->setAlpha(0.5);
        red_->setTouchable(false);
        host.panelTopLayer()->addChild(red_);
    }
    if (record_->dead) deadIcon_ = host.addTopChild(c, {.texture = "dead_icon", .x = CARD_X, .y = CARD_Y});
    host.addChild(markLayer_);
    markLayer_->setTouchable(false);
    host.panelTopLayer()->setTouchable(false);
    // Under everything, so that a touch anywhere on the cell reaches the row.
    touch_ = host.addBottomChild(c, {.texture = "Dummy", .x = CARD_X + (CARD_SIZE - look_.touchW) / 2,
                                     .y = CARD_Y, .width = look_.touchW, .height = look_.touchH});
    if (touch_) {
        // Taken out and put back at index 0, so that it lies below whatever else the bottom layer
        // holds.
        touch_->removeFromParent();
        host.panelBottomLayer()->addChildAt(touch_, 0);
    }
}

void HeroSlotCell::showFrame(bool v) {
    if (frame_) frame_->setVisible(v);
    if (bg_) bg_->setVisible(!v);
}

bool HeroSlotCell::frameShown() const { return frame_ && frame_->visible(); }
bool HeroSlotCell::backgroundShown() const { return bg_ && bg_->visible(); }

void HeroSlotCell::select(bool v) {
    if (!record_) return;
    record_->select = v;
    showFrame(v);
}

void HeroSlotCell::heroInSlot(bool v) {
    if (!record_) return;
    record_->inSlot = v;
    // The old mark goes first, so repeated calls with true leave one mark, not a pile of them.
    if (mark_) mark_->removeFromParent();
    mark_.reset();
    if (v && markLayer_) mark_ = markLayer_->addTopChild(c_, {.texture = "select_hero", .x = look_.markX, .y = look_.markY});
    showFrame(v);
}

void HeroSlotCell::hideInSlot() {
    if (mark_) mark_->removeFromParent();
    mark_.reset();
    showFrame(false);
}

void HeroSlotCell::dispose() {
    // Parts other than the card only have their handles dropped; they are not detached here, which
    // is why build() also clears the host's children.
    if (card_) card_->dispose();
    card_.reset();
    markLayer_.reset();
    frame_.reset();
    bg_.reset();
    mark_.reset();
    touch_.reset();
    deadIcon_.reset();
    red_.reset();
    record_.reset();
}

}  // namespace vt
