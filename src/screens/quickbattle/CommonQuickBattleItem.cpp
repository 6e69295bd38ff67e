/*
 * Draws one stage row from its record and switches its selected look. initData rebuilds the whole
 * row, in an open or a closed form, and then adds the name and picture common to both. setSelected
 * later swaps the background for a frame, using the parts initData left in bg_ and frame_.
 */
#include "screens/quickbattle/CommonQuickBattleItem.h"

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "screens/base/SharedScreensLink.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

void CommonQuickBattleItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    // Forgetting the old frame makes setSelected build a new one for the refilled row.
    frame_.reset();
    selected_ = false;
    record_ = std::dynamic_pointer_cast<QuickBattleUiData>(data);
    if (!record_) return;
    auto& t = StringTableManager::instance();
    auto* c = content();
    auto& r = *record_;
    // This writes to the shared record, not a copy, so the block's own isOpen tests on taps and
    // re-choice also see the stage as closed.
    if (r.isOpen && r.isEelite && !SharedScreensLink::get().eliteTabOpen()) r.isOpen = false;
    setDisable(!r.isOpen);

    if (r.isOpen) {
        if (r.isEelite) {
            bg_ = addUIGrid9(c, {.texture = "hero_instance_grid9_0", .width = WIDTH, .height = HEIGHT});
        } else {
            auto g = addUIGrid9(c, {.texture = "white_grid9_0", .width = WIDTH, .height = HEIGHT});
            if (g) g->setAlpha(0.25);
            bg_ = g;
        }
        const bool triesLeft = !r.isEelite || r.lastTime > 0;
        // Stars choose the wording and tries choose the colour: an elite stage with 3 stars and
        // lastTime 0 shows the sweep text in red.
        status_ = addText({.text = r.star < 3 ? t.UI_QUICK_BATTLE_CAN_BATTLE_TXT : t.UI_QUICK_BATTLE_CAN_SWEEP_TXT,
                           .fontSize = 20, .color = triesLeft ? ColorUtil::green() : ColorUtil::red(), .x = 150,
                           .y = 80});
        if (r.isEelite)
            addText({.text = "(" + std::to_string(r.lastTime) + "/" + std::to_string(r.maxTime) + ")", .fontSize = 20,
                     .color = triesLeft ? ColorUtil::green() : ColorUtil::red(), .x = 260, .y = 80});
        // With star = 2 the pictures at x 380 and 418 are lit and the one at 456 is a shadow.
        for (int i = 0; i < 3; ++i)
            addTopChild(c, {.texture = i < r.star ? "instance_star" : "instance_shadow_star", .x = 380.0 + i * 38, .y = 70});
    } else {
        auto g = addUIGrid9(c, {.texture = "white_grid9_0", .width = WIDTH, .height = HEIGHT});
        if (g) {
            g->setAlpha(0.25);
            g->setColor(ColorUtil::pureBlack());
        }
        bg_ = g;
        status_ = addText({.text = t.UI_QUICK_BATTLE_NOT_OPEN_TXT, .fontSize = 20, .color = ColorUtil::gray(), .x = 150,
                           .y = 80});
    }
    if (r.isEelite) addTopChild(c, {.texture = "elite_icon", .x = 0, .y = 0});
    addText({.text = r.instanceName, .fontSize = 24, .color = r.isOpen ? ColorUtil::yellow() : ColorUtil::gray(),
             .x = 150, .y = 24});
    // The three frames shrink by 4 and shift by 2 each, so they share the centre (71, 64), half
    // the row's height.
    addUIGrid9(c, {.texture = "res_small_icon_grid9", .width = 118, .height = 118, .x = 12, .y = 5});
    addUIGrid9(c, {.texture = "small_quality_shadow_grid9_0", .width = 114, .height = 114, .x = 14, .y = 7});
    addUIGrid9(c, {.texture = "white_center_grid9", .width = 110, .height = 110, .x = 16, .y = 9});
    addBottomChild(c, {.texture = r.isEelite ? "hero_battlelist_bg" : "common_battlelist_bg", .x = 16, .y = 9,
                       .width = 110, .height = 110});
    // A record made just for the picture, carrying nothing but the small picture's name.
    auto hero = std::make_shared<HeroUiData>();
    hero->smallResID = r.res + "s";
    picture_ = ShareSmallUICard::create();
    // The head's own size is known only once its picture is in: then it fills the 110 x 110 frame.
    picture_->callBackResComplete = Fn<void(ShareSmallUICard*)>([](ShareSmallUICard* card) {
        card->setWidth(110);
        card->setHeight(110);
    });
    picture_->initSmallHeroUiData(hero, c);
    picture_->setX(16);
    picture_->setY(9);
    addChild(picture_);
    panelTopLayer()->setTouchable(false);
}

// The frame is built on the first selection and afterwards only shown or hidden. At 140 high from
// y -6 it stands out 6 above and below the 128 row.
void CommonQuickBattleItem::setSelected(bool v) {
    selected_ = v;
    if (v && !frame_) frame_ = addUIGrid9(content(), {.texture = "blue_selected_grid9_0", .width = WIDTH, .height = 140,
                                                      .y = -6, .onTop = true});
    if (frame_) frame_->setVisible(v);
    if (bg_) bg_->setVisible(!v);
}

}  // namespace vt
