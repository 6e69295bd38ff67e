/*
 * Lays out a card for one player: a dark backdrop, a fixed frame and, on the frame, the layer
 * part_ that holds what differs between players. build must run first, since setSize and
 * showPlayer use the layers it makes without testing them. showPlayer can then be called
 * repeatedly and replaces part_ each time.
 */
#include "features/arena/ui/PlayerDetailCard.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/UITextField.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr double FRAME_W = 475, FRAME_H = 560;
}  // namespace

void PlayerDetailCard::build() {
    GpuContentDisplayBase* c = content_;
    backdrop_ = std::make_shared<GpuLayerDisplayBase>();
    backdrop_->addBottomChild(c, {.texture = "black_grid9", .width = 1280, .height = 720, .alpha = 0.85});
    addChild(backdrop_);
    card_ = std::make_shared<GpuLayerDisplayBase>();
    card_->addCommonBg(c, {.width = FRAME_W, .height = FRAME_H});
    card_->addTopChild(c, {.texture = "arena_icon_texture", .x = 20, .y = 20});
    card_->addBottomChild(c, {.texture = "white_grid9_0", .x = 25, .y = 60, .width = 110, .height = 110, .alpha = 0.2});
    card_->addTopChild(c, {.texture = "head_bottmon", .x = 25, .y = 160});
    card_->addUIGrid9(c, {.texture = "white_bevel_grid9_0", .width = 300, .height = 36, .x = 150, .y = 130});
    card_->addUIGrid9(c, {.texture = "white_bevel_grid9_0", .width = 300, .height = 36, .x = 150, .y = 175});
    card_->addTopChild(c, {.texture = "lv_icon", .x = 160, .y = 134});
    card_->addText({.text = text("UI_FIGHTING_TXT"), .fontSize = 22, .x = 160, .y = 180});
    addChild(card_);
    part_ = std::make_shared<GpuLayerDisplayBase>();
    card_->addChild(part_);
}

void PlayerDetailCard::setSize(double w, double h) {
    backdrop_->setWidth(w);
    backdrop_->setHeight(h);
    // The card is centred by the layout's place size, not by FRAME_W and FRAME_H, and the cast
    // cuts the half pixel: with w 1280 and a placeW of 475, 402.5 becomes 402.
    card_->setX(double(int32_t((w - layout_.placeW) / 2)));
    card_->setY(double(int32_t((h - layout_.placeH) / 2)));
    // One touch area is enough: later calls move the card and resize the backdrop but add no
    // second area.
    if (touchAreas_ > 0) return;
    ++touchAreas_;
    // Above the window too: a tap anywhere closes it.
    addDummy(content_, {.x = 0, .y = 0, .width = w, .height = h,
                        .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { close(); })});
}

// Everything drawn for the previous player goes with the old part_. The counts and guild_ are
// reset with it, so a null player leaves the bare frame and zero counts.
void PlayerDetailCard::showPlayer(const Player* p) {
    card_->removeChild(part_);
    part_->dispose();
    part_ = std::make_shared<GpuLayerDisplayBase>();
    boxes_ = heroes_ = rows_ = 0;
    guild_.reset();
    card_->addChild(part_);
    if (!p) return;
    auto rank = UIAutoNumber::create(content_);
    rank->initRes("yellow_texture_");
    rank->dis = 35;
    rank->setNumber(p->rank);
    rank->setScaleX(0.4), rank->setScaleY(0.4);
    rank->setTouchable(false);
    // Centres the number in the 130 wide strip that starts at 15. The scale is applied to width()
    // by hand: 200 gives 80, so x is 15 + 25 = 40.
    rank->setX(15 + (130 - rank->width() * 0.4) / 2);
    rank->setY(layout_.rankY);
    part_->panelTopLayer()->addChild(rank);
    auto hero = std::make_shared<HeroUiData>();
    hero->quality = 2;
    hero->smallResID = p->smallResID.empty() ? "herodefaults" : p->smallResID;
    auto head = ShareSmallUICard::create();
    head->initSmallHeroUiData(hero, content_);
    head->setScale(0.75);
    head->setX(40);
    head->setY(75);
    part_->addChild(head);
    part_->addText({.text = p->userName, .fontSize = 24, .color = p->nameColor, .x = 150, .y = 60});
    if (p->societyName.empty())
        guild_ = part_->addText({.text = text("UI_RANK_NOT_GUILD_TXT"), .fontSize = 22, .color = ColorUtil::gray(), .x = 150, .y = 95});
    else
        guild_ = part_->addText({.text = "[" + p->societyName + "]", .fontSize = 22, .color = ColorUtil::green(), .x = 150, .y = 95});
    part_->addText({.text = std::to_string(p->userLevel), .fontSize = 22, .x = 220, .y = 136});
    part_->addText({.text = std::to_string(p->fighting), .fontSize = 22, .x = 240, .y = 180});
    const size_t n = p->heroSlots ? p->heroSlots->size() : 0;
    const double cols = double(std::min<size_t>(n, 3));
    // Centres as many columns as the first row has, at most three. Boxes are 115 wide on a step of
    // 111, so three take 2 * 111 + 115 = 337, and a gridW of 475 would give x0 = 69. Without slots
    // the width counts as 0.
    const double x0 = (layout_.gridW - (cols > 0 ? (cols - 1) * 111 + 115 : 0)) / 2;
    for (size_t i = 0; i < n; ++i) {
        // Slot 4 lands in column 1 of row 1: x0 + 111 and y 373.
        const double x = x0 + 111.0 * double(i % 3), y = 240 + 133.0 * double(i / 3);
        part_->addBottomChild(content_, {.texture = "white_grid9_0", .x = x, .y = y, .width = 115, .height = 132, .alpha = 0.25});
        ++boxes_;
        rows_ = i / 3 + 1;
        const auto& h = (*p->heroSlots)[i];
        // An empty slot keeps its box and counts in boxes_ and rows_, but gets no card and is left
        // out of heroes_.
        if (!h) continue;
        auto card = ShareSmallUICard::create();
        card->initHeroUiData(h, content_);
        card->setScale(0.8);
        card->setX(x + 5);
        card->setY(y + 5);
        part_->addChild(card);
        ++heroes_;
    }
}

}  // namespace vt
