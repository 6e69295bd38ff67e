/*
 * Draws one sweep row, choosing the fight or the extra-rewards layout by the dynamic type of its
 * data; other data leaves just the background and an empty reward layer. initData rebuilds the row
 * from nothing each time, so the same item can take new data. It adds the cards one by one through
 * addCard and then calls placeRewards, which needs the final count.
 */
#include "battle/view/sweep/SweepItem.h"

#include "app/text/StringTableManager.h"
#include "battle/view/sweep/SweepOtherBounsUiData.h"
#include "display//geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/UITextField.h"
#include "model/view/SweepUiData.h"
#include "platform/runtime/IntCut.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

// The number of cards already held picks the slot, so cards fill in call order: the ninth has k =
// 8 and lands in column 1, row 1, at x 110, y 100.
void SweepItem::addCard(const std::shared_ptr<RewardUiData>& r, bool target) {
    const size_t k = cards_.size();
    const double x = double(k % 7) * 110, y = double(k / 7) * 100;
    auto card = ShareSmallUICard::create();
    card->initNumRewardUiData(r, _content);
    card->setX(x);
    card->setY(y);
    rewards_->addChild(card);
    cards_.push_back(card);
    // The frame lives in the reward layer and so is scaled and moved with its card.
    if (target)
        if (auto frame = rewards_->addUIGrid9(_content, {.texture = "select_bg_grid9_0", .width = 108, .height = 108,
                                                         .x = x - 9, .y = y - 9, .onTop = true}))
            targets_.push_back(frame);
}

// Three cards are 2 * 110 + 98 = 318 wide, 286.2 at scale 0.9, which puts the layer at 450 + 96 =
// 546. Ten cards count as 7 columns: 758 wide, 416.9 at scale 0.55, so x is 481.
void SweepItem::placeRewards() {
    const size_t c = cards_.size();
    const double scale = scaleFor(c);
    const double columns = double(std::min<size_t>(c, 7));
    // Without the test an empty row would get a width of -12.
    const double width = columns > 0 ? (columns - 1) * 110 + 98 : 0;
    rewards_->setScaleX(scale);
    rewards_->setScaleY(scale);
    rewards_->setX(450 + double(int32_t((480 - width * scale) / 2)));
    rewards_->setY(topFor(c));
}

void SweepItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    targets_.clear();
    // These stay null in a row of extra rewards, so users of the accessors must expect null.
    money_ = exp_ = noBonus_ = nullptr;
    number_ = nullptr;
    rewards_ = std::make_shared<GpuLayerDisplayBase>();
    addUIGrid3(_content, {.texture = "sweep_item_grid9_0", .width = 937, .height = 134});
    addBottomChild(_content, {.texture = "sweep_item_texture", .x = 712, .y = 27});
    if (auto panel = addBottomChild(_content, {.texture = "white_grid9", .x = 148, .y = 12, .width = 300, .height = 112,
                                               .alpha = 0.11})) {
        panel->setColor(0xB0B0B0);
        panel->setSkewX(0.15);
    }
    const auto& texts = StringTableManager::instance();
    if (auto fight = std::dynamic_pointer_cast<SweepUiData>(data)) {
        addTopChild(_content, {.texture = "sweep_txt", .x = 30, .y = 43});
        number_ = UIAutoNumber::create(_content);
        number_->initRes("number_");
        number_->dis = 13;
        number_->setNumber(fight->index);
        // Centres the number on x 79 once its width is known: a width of 26 puts it at 66.
        number_->setX(79 - double(int32_t(number_->width() / 2)));
        number_->setY(41);
        panelTopLayer()->addChild(number_);
        addBottomChild(_content, {.texture = "line_grid9_x", .x = 160, .y = 63, .width = 255});
        addText({.text = texts.getValue("UI_SWEEP_FIGHT_EXP_TXT"), .fontSize = 24, .color = ColorUtil::yellow(),
                 .x = 170, .y = 78});
        addTopChild(_content, {.texture = "money_icon", .x = 235, .y = 24});
        money_ = addText({.text = "+0", .fontSize = 24, .color = ColorUtil::green(), .x = 400, .y = 33,
                          .align = UITextField::TEXT_ALIGN_RIGHT});
        for (const auto& r : fight->bonusAry) {
            if (!r || !r->bonusData) continue;
            // Type 100 goes into the money text and takes no card slot. Each such entry overwrites
            // the text, so the last one shows; without one it stays "+0".
            if (r->bonusData->type == 100) {
                money_->setText("+" + std::to_string(runtime::cutToInt64(r->bonusData->designAmount)));
                continue;
            }
            addCard(r->bonusData, r->isTarget);
        }
        // Tests the cards, not bonusAry, so a fight that brought only type 100 entries also gets
        // this text.
        if (cards_.empty())
            noBonus_ = addText({.text = texts.getValue("UI_SWEEP_FIGHT_NO_BONUS_TXT"), .fontSize = 24,
                                .color = ColorUtil::gray(), .x = 700, .y = 55, .align = UITextField::TEXT_ALIGN_CENTER});
        exp_ = addText({.text = "+" + std::to_string(fight->playerExp), .fontSize = 24, .color = ColorUtil::green(),
                        .x = 400, .y = 79, .align = UITextField::TEXT_ALIGN_RIGHT});
    } else if (auto extra = std::dynamic_pointer_cast<SweepOtherBounsUiData>(data)) {
        addTopChild(_content, {.texture = "sweep_finished_txt", .x = 30, .y = 43});
        addText({.text = texts.getValue("UI_SWEEP_FIGHT_OTHER_BONUS_TXT"), .fontSize = 24, .color = ColorUtil::yellow(),
                 .x = 300, .y = 52, .align = UITextField::TEXT_ALIGN_CENTER});
        // No type is singled out here: each non-null reward becomes a card, without a frame.
        for (const auto& r : extra->bonusAry)
            if (r) addCard(r, false);
    }
    placeRewards();
    addChild(rewards_);
}

void SweepItem::dispose() {
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    ListItem::dispose();
}

}  // namespace vt
