/*
 * Builds one list card from its view record and sends that record back in a claim event. Handing
 * over an entry triggers a full redraw: everything on the card is dropped, then frame, texts,
 * picture, rewards and the state line or button are laid out again. The picture comes through a
 * texture callback that may run after the card has moved on to another record, so each redraw
 * raises a counter that the callback compares with the value it started from. Reward item cards
 * are owned here and disposed on redraw and on dispose.
 */
#include "features/task/ui/BonusItem.h"

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/texture/TextureManager.h"
#include "features/task/BonusEvents.h"
#include "features/task/IPanelBonus.h"
#include "features/task/ui/BonusRowEntry.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {

// Reward types that are drawn as amounts on bars; every other type becomes an item card.
constexpr int32_t MONEY = 100, CASH = 200;
constexpr double CARD_SCALE = 0.5;

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// The cast drops any fraction, so the text holds no decimals.
std::string amountOf(const RewardUiData& r) { return std::to_string(static_cast<int64_t>(r.designAmount)); }

}  // namespace

// An entry of another type, or none, yields a null record, and the card is then left blank.
void BonusItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    record_ = BonusRowEntry::recordOf(data);
    draw();
}

void BonusItem::draw() {
    removeChildren();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    texts_.clear();
    button_.reset();
    money_.clear(), cash_.clear();
    // Raised before the null check, so a picture still loading for the previous record is refused
    // even when the card is now blank.
    ++generation_;
    if (!record_) return;
    auto* c = content();
    auto& r = *record_;
    auto say = [&](const TextArgs& a) {
        addText(a);
        texts_.push_back(a.text);
    };
    if (auto box = addUIGrid9(c, {.texture = "black_white_border_grid9_0", .width = WIDTH - 10, .height = 110, .y = 400})) {
        box->setAlpha(0.45);
        box->setSkewX(0.15);
    }
    addCommonBg(c, {.width = 285, .height = 395});
    addUIGrid3(c, {.texture = "line_grid9_x_0", .width = 250, .height = 4, .x = 18, .y = 200});
    addBottomChild(c, {.texture = r.isReceive ? "arena_bonus_green_bg" : "arena_bonus_yellow_bg", .x = 20, .y = 20});
    addTopChild(c, {.texture = "arena_bonus_bg", .x = 55, .y = 35});
    say({.text = r.name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 20, .y = 210});
    // The wrap is measured on the scaled pen: at size 18 a line then ends near the separator's right end (18 + 250).
    say({.text = r.description, .fontSize = 18, .color = ColorUtil::tips(), .x = 20, .y = 245, .multilineW = 190,
         .leading = 4});
    // The default is written into the shared record itself, and must be there before loadPicture,
    // which returns at once on an empty resID.
    if (r.type == BonusUiData::KIND_MAIL && r.resID.empty()) r.resID = MAIL_PICTURE;
    loadPicture();
    drawRewards();

    // 3 of 5 is not reached; 5 of 5 and 0 of 0 are.
    const bool reached = r.ruleCurAmount >= r.ruleMaxAmount;
    bool withButton = false;
    // The order decides the outcome: mail gets its button whatever its progress, and a received
    // daily row shows the received text before progress is looked at. What remains gets either the
    // progress text or the button.
    if (r.type == BonusUiData::KIND_MAIL) {
        say({.text = std::to_string(r.delDay) + text("UI_BONUS_MAIL_DEL_TIPS"), .fontSize = 18,
             .color = ColorUtil::tips(), .x = 20, .y = 410});
        withButton = true;
    } else if (r.type == BonusUiData::KIND_DAILY && r.isReceive) {
        say({.text = text("UI_BONUS_RECEIVED"), .fontSize = 24, .color = ColorUtil::green(), .x = WIDTH / 2,
             .y = 440, .align = 1});
    } else if (!reached) {
        say({.text = text("UI_BONUS_NOT_COMPLETE") + "(" + std::to_string(r.ruleCurAmount) + "/" +
                     std::to_string(r.ruleMaxAmount) + ")",
             .fontSize = 24, .color = ColorUtil::red(), .x = WIDTH / 2, .y = 440, .align = 1});
    } else {
        withButton = true;
    }
    if (!withButton) return;
    button_ = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(c, {.text = text("UI_BONUS_RECEIVE_BTN"), .x = 55, .y = 430, .width = 180}));
    if (button_) button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { guideReceiveBonus(); }));
}

void BonusItem::drawRewards() {
    auto* c = content();
    std::vector<RewardUiDataPtr> items;
    RewardUiDataPtr money, cash;
    // Sorts the rewards into one money slot, one cash slot and the rest. If a type comes twice for
    // a bar, the later entry wins.
    if (record_->bonusAry)
        for (const auto& b : *record_->bonusAry) {
            if (!b) continue;
            if (b->type == MONEY) money = b;
            else if (b->type == CASH) cash = b;
            else items.push_back(b);
        }
    // The bars and the card strip stay inside the card's frame (395 high, its rim included).
    int32_t y = 292;
    if (money || cash) {
        const bool both = money && cash;
        // Two bars of 120 with a gap of 10 span the same 250 as a single one: 20 to 140 and 150 to
        // 270.
        const int32_t barW = both ? 120 : 250;
        int32_t x = 20;
        for (const auto& [r, icon, out] : {std::tuple{money, "money_icon", &money_}, {cash, "cash_icon", &cash_}}) {
            // An absent amount does not advance x, so cash alone starts at 20.
            if (!r) continue;
            *out = amountOf(*r);
            addUIGrid3(c, {.texture = "white_bevel_grid9_0", .width = barW, .height = 36, .x = double(x), .y = double(y)});
            addTopChild(c, {.texture = icon, .x = double(x + 4), .y = double(y + 2)});
            addText({.text = *out, .fontSize = 20, .x = x + 44, .y = y + 6});
            x += barW + 10;
        }
        // Moves the card strip below the bars, from 292 to 332; without bars it stays at 292.
        y += 40;
    }
    const size_t shown = std::min(items.size(), MAX_ITEM_CARDS);
    // Centres the strip at 60 per card: three cards start at (290 - 180) / 2 = 55, four at 25.
    const int32_t stripX = (WIDTH - int32_t(shown) * 60) / 2;
    // The item cards stand on a dark bar across the card, as the money and cash stand on theirs.
    if (shown > 0)
        if (auto bar = addUIGrid9(c, {.texture = "top_black_bg_grid9_0", .width = 250, .height = 55, .x = 18,
                                      .y = double(y - 3)}))
            bar->setAlpha(0.45);
    for (size_t i = 0; i < shown; ++i) {
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(items[i], c);
        card->setScale(CARD_SCALE);
        card->setX(stripX + double(i) * 60);
        card->setY(y);
        addChild(card);
        cards_.push_back(card);
    }
}

void BonusItem::loadPicture() {
    if (record_->resID.empty()) return;
    const uint64_t gen = generation_;
    const std::string name = record_->resID;
    // Weak, so that a pending load does not keep a removed card alive.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    TextureManager::instance().loadTextures(
        PICTURE_FOLDER, TextureLoadedFn([weak, gen, name](const TextureMapPtr& map) {
            auto self = std::static_pointer_cast<BonusItem>(weak.lock());
            // Checked before touching the card: it may be gone, disposed or redrawn since the
            // request.
            if (!self || self->isDisposed() || self->generation_ != gen || !map) return;
            auto img = UIUtil::getAtlasImage(map, name);
            if (!img) return;  // a missing picture draws nothing
            // Truncated to a whole pixel: a width of 255 gives 17, not 17.5.
            img->setX(std::trunc((WIDTH - img->width()) / 2));
            img->setY(40);
            img->setTouchable(false);
            self->topDynamicLayer()->addChild(img);
        }),
        true);
}

// Raises the claim without looking at progress or at the button; kinds other than mail and main
// line go out as the daily event.
void BonusItem::guideReceiveBonus() {
    auto* c = content();
    if (!c || !c->panel() || !record_) return;
    const char* type = record_->type == BonusUiData::KIND_MAIL        ? IPanelBonus::EVENT_PANEL_BONUS_MAIL_RECEIVE_CLICK
                       : record_->type == BonusUiData::KIND_MAIN_LINE ? IPanelBonus::EVENT_PANEL_BONUS_MAIN_LINE_RECEIVE_CLICK
                                                                      : IPanelBonus::EVENT_PANEL_BONUS_DAILY_RECEIVE_CLICK;
    c->panel()->invokeCallback(std::make_shared<BonusEvent>(type, record_));
}

void BonusItem::dispose() {
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    ListItem::dispose();
}

}  // namespace vt
