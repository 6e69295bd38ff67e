/*
 * Fills one grid cell with a hero's card, fragment count and selection mark, and empties it for
 * the next record. initData strips the earlier drawing, builds the new one and asks the bounty
 * screen whether this hero is selected. From then on select switches the mark by visibility alone,
 * without a rebuild.
 */
#include "features/guild/ui/GuildBountyHeroItem.h"

#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/ColorUtil.h"
#include "features/guild/ui/GuildBounty.h"
#include "features/guild/ui/PanelGuild.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

void GuildBountyHeroItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    // The old pictures and their pointers go before the record is checked, so a record without a
    // hero leaves an empty cell on which select changes just the flag.
    removeChildren();
    frame_.reset();
    mark_.reset();
    selected_ = false;
    row_ = std::dynamic_pointer_cast<GuildBountyUiData>(data);
    if (!row_ || !row_->hero) return;
    auto* c = content();
    // The touch area lies under everything else of the bottom layer; the pictures take no touches.
    if (auto touch = UIDummy::create(c, false)) {
        touch->setX(TOUCH_X);
        touch->setY(TOUCH_Y);
        touch->setWidth(TOUCH_W);
        touch->setHeight(TOUCH_H);
        panelBottomLayer()->addChildAt(touch, 0);
    }
    if (!card_) card_ = ShareSmallUICard::create();
    card_->initHeroUiData(row_->hero, c, true);
    card_->setX(15);
    card_->setY(15);
    card_->setTouchable(false);
    addChild(card_);
    if (auto strip = addUIGrid3(c, {.texture = "mini_black_bevel_grid9_0", .width = 120, .height = 32, .x = 15, .y = 180}))
        strip->setTouchable(false);
    if (auto icon = addTopChild(c, {.texture = "fragment_icon", .x = 18, .y = 182})) {
        icon->setScaleX(0.8);
        icon->setScaleY(0.8);
    }
    addNumber({.text = GuildBounty::fragmentText(*row_->hero), .fontSize = 24, .color = ColorUtil::tips(), .x = 85,
               .y = 182, .align = 1});
    frame_ = addUIGrid9(c, {.texture = "blue_selected_grid9_0", .width = 146, .height = 216, .x = 2, .y = 2, .onTop = true});
    mark_ = addTopChild(c, {.texture = "select_hero", .x = 100, .y = 10});
    panelTopLayer()->setTouchable(false);
    auto* guild = dynamic_cast<GuildContent*>(c);
    // hasPanel is asked before bounty(), so a row built without that panel ends unselected.
    select(guild && guild->hasPanel(IPanelGuild::GUILD_PANEL_BOUNTY) && guild->bounty().isBountySelected(row_));
}

void GuildBountyHeroItem::select(bool on) {
    selected_ = on;
    if (frame_) frame_->setVisible(on);
    if (mark_) mark_->setVisible(on);
}

void GuildBountyHeroItem::dispose() {
    // After an initData that returned early the card has no parent, so it is disposed through its
    // own pointer.
    if (card_) card_->dispose();
    card_.reset();
    frame_.reset();
    mark_.reset();
    row_.reset();
    ListItem::dispose();
}

}  // namespace vt
