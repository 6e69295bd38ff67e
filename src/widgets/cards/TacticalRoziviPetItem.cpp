/*
 * Builds one row of the pet list from its data and keeps its selection frame and slot mark in step
 * with the record. initData tears down the previous card and children, then stacks a touch image,
 * the card, the frame and the mark, and ends by applying the record's inSlot. The other setters
 * only toggle what initData made, so they check for null and do nothing on an empty row.
 */
#include "widgets/cards/TacticalRoziviPetItem.h"

#include "display/geom/UIGrid9Manager.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

void TacticalRoziviPetItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    frame_.reset();
    mark_.reset();
    // Data of another type gives null here, and the row stays empty.
    record_ = std::dynamic_pointer_cast<RoziviPetUiData>(data);
    if (!record_) return;
    auto* c = content();
    // Behind everything, in the row's own layer, so that the list hears the touches on the card.
    addBottomChild(c, {.texture = "Dummy", .x = 30, .y = 30, .width = 118, .height = 118});
    card_ = ShareSmallUICard::create();
    card_->callBackResComplete = Fn<void(ShareSmallUICard*)>(this, &TacticalRoziviPetItem::onCardLoaded);
    card_->initRoziviPetUiData(record_);
    card_->setX(5);
    card_->setY(29);
    addChild(card_);
    // Called directly too, for an icon that already exists; without one it returns and the
    // callback does the sizing.
    onCardLoaded(card_.get());
    frame_ = addUIGrid9(c, {.texture = "blue_border_grid9_0", .width = 135, .height = 135, .x = 2, .y = 22,
                            .onTop = true});
    if (frame_) frame_->setVisible(false);
    mark_ = addTopChild(c, {.texture = "select_hero", .x = 40, .y = 55});
    // Comes last because it shows the frame again, hidden just above, when inSlot is true.
    setDrmonInSlot(record_->inSlot);
}

// The icon's own size is not known until its art has arrived.
void TacticalRoziviPetItem::onCardLoaded(ShareSmallUICard* card) {
    // A late call from a card that a newer initData has replaced must not lay out the present one.
    if (!card || card != card_.get()) return;
    const auto& icon = card->iconImage();
    if (!icon) return;
    const double size = isBig ? 120 : 90;
    icon->setWidth(size);
    icon->setHeight(size);
    card->setX(isBig ? 5 : 43);
    card->setY(isBig ? 29 : 45);
}

void TacticalRoziviPetItem::setSelect(bool v) {
    if (frame_) frame_->setVisible(v);
}

void TacticalRoziviPetItem::setDrmonInSlot(bool v) {
    if (record_) record_->inSlot = v;
    if (mark_) mark_->setVisible(v);
    if (frame_) frame_->setVisible(v);
}

void TacticalRoziviPetItem::hideInSlot() {
    if (mark_) mark_->setVisible(false);
    if (frame_) frame_->setVisible(false);
}

bool TacticalRoziviPetItem::selectionShown() const { return frame_ && frame_->visible(); }
bool TacticalRoziviPetItem::markShown() const { return mark_ && mark_->visible(); }

void TacticalRoziviPetItem::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    ListItem::dispose();
}

}  // namespace vt
