/*
 * Shows one stage in detail: its enemies, star conditions and drops, with the buttons to fight,
 * sweep or reset. build lays out the fixed parts once, and showInfo then redraws the cards for a
 * stage and settles whether a reset button replaces the start button. That choice is kept in
 * resetMode_, which enable and drawAmounts read along with the player's energy to decide what can
 * be pressed and which button of each pair is seen. refreshEnergy repeats just those two steps.
 * Clicks leave through the host as events that carry the current stage.
 */
#include "features/campaign/battlelist/InstanceInfoContent.h"

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/text/UITextField.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/storyline/IPanelBattleList.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
constexpr int32_t BUTTON_X = 600, BUTTON_W = 190;
constexpr int32_t TEN_Y = 250, SWEEP_Y = 350, START_Y = 450;
// The bands (44 high, as their art) end where the cards or star rows under them begin.
constexpr int32_t ENEMY_Y = 46, STARS_Y = 200, DROPS_Y = 380;
// The bands start at x 10, so their titles are centred on 10 + 570 / 2 = 295.
constexpr int32_t BAND_W = 570, BAND_H = 44, TITLE_X = 10 + BAND_W / 2;

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
}  // namespace

std::shared_ptr<InstanceInfoContent> InstanceInfoContent::create(BattleListContent* host) {
    auto v = std::make_shared<InstanceInfoContent>(host);
    v->build();
    return v;
}

InstanceInfoContent::~InstanceInfoContent() = default;

std::shared_ptr<UISimpleButton> InstanceInfoContent::button(const std::string& label, int32_t x, int32_t y, bool yellow,
                                                            const char* event) {
    const ButtonArgs a{.text = label, .x = x, .y = y, .width = BUTTON_W};
    auto b = std::dynamic_pointer_cast<UISimpleButton>(yellow ? addCashButton(host_, a) : addButton(host_, a));
    // The stage is looked up when the click comes, not when the button is built, so one set of
    // buttons serves every stage shown. The callback keeps the bare event pointer, so the name
    // passed in must outlive the button.
    if (b) b->registerClickBtnCallback(ButtonFn([this, event](const amf::Value&) { raise(event); }));
    return b;
}

void InstanceInfoContent::build() {
    addCommonBg(host_, {.width = 800, .height = 545});
    // Each part's title stands on a dark band across the column left of the buttons.
    for (const int32_t titleY : {10, STARS_Y - 34, DROPS_Y - 34})
        if (auto band = addUIGrid3(host_, {.texture = "top_black_bg_grid9_0", .width = BAND_W, .height = BAND_H, .x = 10,
                                           .y = titleY - 10.0}))
            band->setAlpha(0.45);
    // The titles are centred on their bands: the first band lies on the window's top glow (668 wide, centred),
    // and a title at the band's left end stood across the glow's left end.
    addText({.text = text("UI_BATTLE_LIST_ENEMY_TEAM"), .fontSize = 24, .color = ColorUtil::yellow(), .x = TITLE_X, .y = 10,
             .align = 1});
    addText({.text = text("UI_BATTLE_LIST_GET_FULL_REWARD"), .fontSize = 24, .color = ColorUtil::yellow(), .x = TITLE_X,
             .y = STARS_Y - 34, .align = 1});
    for (int32_t i = 0; i < 3; ++i) addTopChild(host_, {.texture = "instance_shadow_star", .x = 20, .y = STARS_Y + 44.0 * i});
    addText({.text = text("UI_BATTLE_LIST_REWARD_TXT"), .fontSize = 24, .color = ColorUtil::yellow(), .x = TITLE_X,
             .y = DROPS_Y - 34, .align = 1});
    // Ten-fold sweep, sweep and start each have a plain and a yellow button on the same spot with
    // the same event. drawAmounts shows at most one of the two, the yellow one when energy is
    // short. The reset button shares the start button's place.
    ten_ = button(text("UI_BATTLE_LIST_QUICKBATTLE_TEN_BTN"), BUTTON_X, TEN_Y, false, IPanelBattleList::EVENT_TEN_START_FIGHT_CLICK);
    tenYellow_ = button(text("UI_BATTLE_LIST_QUICKBATTLE_TEN_BTN"), BUTTON_X, TEN_Y, true, IPanelBattleList::EVENT_TEN_START_FIGHT_CLICK);
    sweep_ = button(text("UI_BATTLE_LIST_QUICKBATTLE_BTN"), BUTTON_X, SWEEP_Y, false, IPanelBattleList::EVENT_START_QUICK_BATTLE_CLICK);
    sweepYellow_ = button(text("UI_BATTLE_LIST_QUICKBATTLE_BTN"), BUTTON_X, SWEEP_Y, true, IPanelBattleList::EVENT_START_QUICK_BATTLE_CLICK);
    start_ = button(text("UI_BATTLE_LIST_START_FIGHT_BTN"), BUTTON_X, START_Y, false, IPanelBattleList::EVENT_START_FIGHT_CLICK);
    startYellow_ = button(text("UI_BATTLE_LIST_START_FIGHT_BTN"), BUTTON_X, START_Y, true, IPanelBattleList::EVENT_START_FIGHT_CLICK);
    reset_ = button(text("UI_BATTLE_LIST_RESET_BTN"), BUTTON_X, START_Y, true, IPanelBattleList::EVENT_RESET_FIGHT_CLICK);
    for (const auto& b : {tenYellow_, sweepYellow_, startYellow_, reset_})
        if (b) b->setVisible(false);
    // Cards and energy figures sit in layers of their own, so the figures can be redrawn after an
    // energy change without rebuilding the cards.
    cards_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(cards_);
    amountLayer_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(amountLayer_);
}

// The top panel's energy comes first when the host has such a panel, then the user's own value.
// With neither it is 0, so any action with a cost counts as short of energy.
int32_t InstanceInfoContent::energyShown() const {
    if (host_)
        if (auto* top = dynamic_cast<PanelTop*>(host_->topPanel())) return top->energy();
    const auto& user = UserManager::instance().user;
    return user ? user->energy() : 0;
}

void InstanceInfoContent::raise(const char* name) {
    // With no stage shown, or no panel behind the host, the click is dropped.
    if (!stage_ || !host_ || !host_->panel()) return;
    host_->raise(std::make_shared<InstanceEvent>(name, stage_));
}

// Goes straight to raise, so whether the start button is visible or enabled plays no part.
void InstanceInfoContent::guideStarFight() { raise(IPanelBattleList::EVENT_START_FIGHT_CLICK); }

void InstanceInfoContent::showInfo(const InstanceUiDataPtr& stage) {
    stage_ = stage;
    // A null stage clears stage_ but leaves the last drawing in place; from then on raise, enable
    // and refreshEnergy do nothing.
    if (!stage_) return;
    for (auto& c : cardList_) c->dispose();
    cardList_.clear();
    // The old layer is taken out of the tree before it is disposed, and the new one is added only
    // at the end, once it is filled.
    removeChild(cards_);
    cards_->dispose();
    cards_ = std::make_shared<GpuLayerDisplayBase>();
    const auto& r = *stage_;
    // The buttons are reused from stage to stage, so they first return to the normal state.
    // Without this, an elite stage that needed a reset would leave its reset button showing on the
    // next stage.
    if (start_) start_->setVisible(true);
    if (reset_) {
        reset_->setVisible(false);
        reset_->setTipsTime(0);
    }
    for (const auto& b : {tenYellow_, sweepYellow_, startYellow_})
        if (b) b->setVisible(false);
    if (ten_) ten_->setVipOpen(r.tenQuickVIPOpenLv, !r.isVIPOpen);
    resetMode_ = false;
    if (r.type == InstanceUiData::INSTANCE_TYPE_ELITE) {
        if (reset_ && r.resetVIPOpenLv > 0) reset_->setVipOpen(r.resetVIPOpenLv, !r.isResetVIPOpen);
        // Only an elite stage with no challenges left and a reset count of 0 or more swaps start
        // for reset. At a count of 2 the button works, provided any VIP level it asks for is
        // reached; at 0 it shows but is disabled; at -1 the start button stays.
        if (r.challengeTimes == 0 && r.lastResetTime >= 0) {
            resetMode_ = true;
            if (start_) start_->setVisible(false);
            if (reset_) {
                reset_->setVisible(true);
                reset_->setTipsTime(r.lastResetTime);
                reset_->setEnabled(r.lastResetTime > 0 && (r.resetVIPOpenLv <= 0 || r.isResetVIPOpen));
            }
        }
    }
    // Enemies: every boss, then monsters up to four cards in all.
    bosses_ = monsters_ = drops_ = lit_ = 0;
    double x = 20;
    auto card = [&](const std::shared_ptr<ShareSmallUICard>& c, double cx, double cy) {
        c->setX(cx);
        c->setY(cy);
        cards_->addChild(c);
        cardList_.push_back(c);
    };
    // Bosses are not held to the card limit, and a null entry takes up no space. x runs on into
    // the monsters: one boss at 20 puts them at 130, 240 and 350.
    if (r.bossAry)
        for (const auto& h : *r.bossAry) {
            if (!h) continue;
            auto c = ShareSmallUICard::create();
            c->initMonsterUiData(h, host_, true);
            card(c, x, ENEMY_Y);
            x += 110;
            ++bosses_;
        }
    if (r.monsterAry)
        for (const auto& h : *r.monsterAry) {
            // Bosses count towards the limit, so with four or more of them no monster is drawn. A
            // null entry ends the row.
            if (!h || bosses_ + monsters_ >= MAX_CARDS) break;
            auto c = ShareSmallUICard::create();
            c->initMonsterUiData(h, host_, false);
            card(c, x, ENEMY_Y);
            x += 110;
            ++monsters_;
        }
    // The drops start a row of their own, back at the left edge.
    x = 20;
    if (r.dropInfoAry)
        for (const auto& d : *r.dropInfoAry) {
            if (!d || drops_ >= MAX_CARDS) break;
            auto c = ShareSmallUICard::create();
            c->initSmallRewardUiData(d, true, host_, false, /*showName=*/false);  // the tips name it on a press
            card(c, x, DROPS_Y);
            x += 110;
            ++drops_;
        }
    if (r.starAry)
        for (size_t i = 0; i < r.starAry->size() && i < 3; ++i) {
            const bool met = (*r.starAry)[i];
            // The descriptions can be absent or fewer than the stars; such a star keeps its place
            // with an empty line.
            std::string line = r.getStarDesAry && i < r.getStarDesAry->size() ? (*r.getStarDesAry)[i] : std::string();
            if (met) {
                cards_->addTopChild(host_, {.texture = "instance_star", .x = 20, .y = STARS_Y + 44.0 * i});
                line = "<green>" + line + "</green>";
                ++lit_;
            }
            cards_->addText({.text = line, .fontSize = 22, .color = ColorUtil::gray(), .x = 64,
                             .y = STARS_Y + 44 * int32_t(i) + 4});
        }
    // The old text belonged to the layer disposed above. A negative count draws no text at all,
    // while 0 is written in gray.
    challenges_.reset();
    if (r.challengeTimes >= 0)
        challenges_ = cards_->addText({.text = text("UI_BATTLE_LIST_LAST_CHALLENGE_TIMES_TXT") + "  " + std::to_string(r.challengeTimes),
                                       .fontSize = 20, .color = r.challengeTimes > 0 ? ColorUtil::green() : ColorUtil::gray(),
                                       .x = BUTTON_X, .y = START_Y - 30});
    if (ten_) ten_->setText(text(r.type == InstanceUiData::INSTANCE_TYPE_ELITE ? "UI_BATTLE_LIST_QUICKBATTLE_HERO_TEN_BTN"
                                                                               : "UI_BATTLE_LIST_QUICKBATTLE_TEN_BTN"));
    addChild(cards_);
    // Both calls depend on resetMode_ as set above. drawAmounts attaches its layer last, so the
    // figures lie over the cards.
    enable();
    drawAmounts();
}

void InstanceInfoContent::enable() {
    if (!stage_) return;
    const auto& r = *stage_;
    const int32_t e = energyShown();
    // While a reset is due, neither sweep can be pressed, however much energy there is.
    const bool eliteBlocked = r.type == InstanceUiData::INSTANCE_TYPE_ELITE && resetMode_;
    // Only the plain buttons are switched here. A yellow one stays as it is, and its click still
    // raises the event when energy is short.
    if (sweep_) sweep_->setEnabled(r.isQuickBattle && e >= r.oneQuickNeedEnergy && !eliteBlocked);
    if (ten_) ten_->setEnabled(r.isVIPOpen && r.isTenQuickBattle && e >= r.tenQuickNeedEnergy && !eliteBlocked);
}

void InstanceInfoContent::drawAmounts() {
    // The layer is rebuilt whole on each call. Without a stage the new one stays empty and
    // unattached.
    removeChild(amountLayer_);
    amountLayer_->dispose();
    amountLayer_ = std::make_shared<GpuLayerDisplayBase>();
    amountTexts_.clear();
    if (!stage_) return;
    const auto& r = *stage_;
    const int32_t e = energyShown();
    // The first number is the one printed; the second only picks the colour, red when the energy
    // is below it. With 4 energy and a sweep cost of 6, the 6 is red.
    auto amount = [&](int32_t value, int32_t compared, int32_t y) {
        if (auto icon = amountLayer_->addTopChild(host_, {.texture = "energy_icon", .x = BUTTON_X + 14.0, .y = y + 24.0})) {
            icon->setScaleX(0.8);
            icon->setScaleY(0.8);
        }
        auto t = amountLayer_->addText({.text = std::to_string(value), .fontSize = 22,
                                        .color = e < compared ? std::optional<ColorSet>(ColorSet{0xFF4040, 0xFF4040, 0xFF2020, 0xFF2020})
                                                              : std::nullopt,
                                        .x = BUTTON_X + 46, .y = y + 26});
        amountTexts_.push_back(t);
    };
    if (!resetMode_) {
        if (r.energy > 0) amount(r.energy, r.oneQuickNeedEnergy, START_Y);
        // A stage that costs nothing has no figure and always keeps the plain start button.
        const bool enough = e >= r.energy;
        if (start_) {
            start_->setVisible(enough || r.energy <= 0);
            start_->setEnabled(true);
        }
        if (startYellow_) startYellow_->setVisible(!(enough || r.energy <= 0));
    } else {
        if (start_) start_->setVisible(false);
        if (startYellow_) startYellow_->setVisible(false);
    }
    amount(r.oneQuickNeedEnergy, r.oneQuickNeedEnergy, SWEEP_Y);
    // The two conditions are exact opposites, so one sweep button is always seen. With a cost of
    // 6, a stage open to sweeping shows the yellow one at 4 energy and the plain one at 6; a stage
    // not open to it shows the plain one, which enable has disabled.
    if (sweep_) sweep_->setVisible(!r.isQuickBattle || e >= r.oneQuickNeedEnergy);
    if (sweepYellow_) sweepYellow_->setVisible(r.isQuickBattle && e < r.oneQuickNeedEnergy);
    // The ten-fold cost is written only once its VIP level is reached, though the button itself
    // shows either way.
    if (r.isVIPOpen) amount(r.tenQuickNeedEnergy, r.tenQuickNeedEnergy, TEN_Y);
    if (ten_) ten_->setVisible(!r.isTenQuickBattle || e >= r.tenQuickNeedEnergy);
    if (tenYellow_) tenYellow_->setVisible(r.isTenQuickBattle && e < r.tenQuickNeedEnergy);
    addChild(amountLayer_);
}

void InstanceInfoContent::refreshEnergy() {
    if (!stage_) return;
    enable();
    drawAmounts();
}

void InstanceInfoContent::dispose() {
    for (auto& c : cardList_) c->dispose();
    cardList_.clear();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
