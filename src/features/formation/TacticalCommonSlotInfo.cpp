/*
 * Lays out the common formation area: two hero slots and one pet slot per team, the fighting
 * number in two alternative displays, and the start button. The slot model holds the state;
 * touches and outside calls change the model first and then run sync(), which redraws cells, pets,
 * backgrounds and numbers from it. Hero dragging is left to the base class, while pet dragging is
 * handled here, with petDragSource_ naming the team whose card is in hand. build() must have
 * finished before sync() has any effect.
 */
#include "features/formation/TacticalCommonSlotInfo.h"

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/formation/TacticalEvent.h"
#include "features/formation/TacticalSlotBgs.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/HeroSlotSmallItem.h"
#include "widgets/cards/TacticalRoziviPetItem.h"

namespace vt {

namespace {

constexpr int32_t SLOTS = TacticalSlotModel::SLOTS, TEAMS = TacticalSlotModel::TEAMS;
constexpr double SLOT_Y = TacticalSlotModel::SLOT_Y;
constexpr double BTN_X = 935, BTN_Y = 230, BTN_W = 255;
constexpr double FIGHT_X = 935, RECOMMEND_Y = 40, CURRENT_Y = 170;

// A key without a text gives a reference to an empty string, so callers need no null test.
const std::string& text(const char* key) {
    static thread_local std::string none;
    const std::string* t = StringTableManager::instance().text(key);
    return t ? *t : none;
}

}  // namespace

std::shared_ptr<TacticalCommonSlotInfo> TacticalCommonSlotInfo::create(GpuContentDisplayBase* c) {
    auto a = std::make_shared<TacticalCommonSlotInfo>(c);
    a->build();
    return a;
}

TacticalCommonSlotInfo::TacticalCommonSlotInfo(GpuContentDisplayBase* c)
    : TacticalSlotArea(c, TacticalSlotModel::Layout::common(),
                       {.cellY = SLOT_Y, .areaDx = 0, .areaY = SLOT_Y, .areaW = TacticalHeroItemBg::WIDTH,
                        .areaH = TacticalHeroItemBg::HEIGHT, .frameDx = -2, .frameY = SLOT_Y - 3}) {}

TacticalCommonSlotInfo::~TacticalCommonSlotInfo() = default;

// Merging the pieces needs the area held by its pointer, so this runs after construction.
void TacticalCommonSlotInfo::build() {
    // An unset or negative scale falls back to 1 for the pet touch areas made below.
    const double scale = Constant::UIMAIN_SCALE_X > 0 ? Constant::UIMAIN_SCALE_X : 1;
    // The plain display, then the comparison display (hidden).
    curFightingSp_ = std::make_shared<GpuLayerDisplayBase>();
    curFightingSp_->addUIGrid9(c_, {.texture = "top_black_bg_grid9_0", .width = 250, .height = 45});
    curFightingSp_->addText({.text = text("UI_BATTLE_LIST_CUR_FIGHTING"), .fontSize = 20, .x = 12, .y = 11});
    fightingTxt_ = curFightingSp_->addNumber({.text = "0", .fontSize = 26, .color = ColorUtil::yellow(), .x = 238,
                                              .y = 9, .align = 2});
    curFightingSp_->setX(FIGHT_X);
    curFightingSp_->setY(CURRENT_Y);
    addChild(curFightingSp_);
    rFightingSp_ = std::make_shared<GpuLayerDisplayBase>();
    highBg_ = rFightingSp_->addUIGrid3(c_, {.texture = "fighting_high_grid9_0", .width = 250, .height = 45});
    lowBg_ = rFightingSp_->addUIGrid3(c_, {.texture = "fighting_low_grid9_0", .width = 250, .height = 45});
    fTxt_ = rFightingSp_->addText({.text = text("UI_BATTLE_LIST_RECOMMEND_FIGHTING"), .fontSize = 20, .x = 12, .y = 11});
    recommendFightingTxt_ = rFightingSp_->addNumber({.text = "0", .fontSize = 26, .x = 238, .y = 9, .align = 2});
    // Placed relative to the comparison display, which itself stands at 40: 170 - 40 = 130 puts
    // this bar at 170 in the area, just where the plain display has its own. Switching displays
    // therefore does not move the current number.
    rFightingSp_->addUIGrid9(c_, {.texture = "top_black_bg_grid9_0", .width = 250, .height = 45,
                                  .y = CURRENT_Y - RECOMMEND_Y});
    rFightingSp_->addText({.text = text("UI_BATTLE_LIST_CUR_FIGHTING"), .fontSize = 20, .x = 12,
                           .y = int32_t(CURRENT_Y - RECOMMEND_Y) + 11});
    curFightingTxt_ = rFightingSp_->addNumber({.text = "0", .fontSize = 26, .color = ColorUtil::yellow(), .x = 238,
                                               .y = int32_t(CURRENT_Y - RECOMMEND_Y) + 9, .align = 2});
    rFightingSp_->setX(FIGHT_X);
    rFightingSp_->setY(RECOMMEND_Y);
    rFightingSp_->setVisible(false);
    addChild(rFightingSp_);

    // Each team is one column, 305 further right than the last. Team 1 gets its bar at 29 + 305 =
    // 334 and owns hero slots 2 and 3.
    for (int32_t t = 0; t < TEAMS; ++t) {
        if (auto bar = addUIGrid9(c_, {.texture = "top_black_bg_grid9_0", .width = 285, .height = 20,
                                       .x = 29.0 + 305 * t, .y = 35}))
            bar->setAlpha(0.45);
        if (auto cap = addTopChild(c_, {.texture = "team_txt_0" + std::to_string(t + 1)})) {
            // x is the left edge, so half the width is taken off to centre the caption on 175 in
            // the first column, whatever the picture's width.
            cap->setX(175.0 + 305 * t - cap->width() / 2);
            cap->setY(35);
        }
        for (int32_t s : {2 * t, 2 * t + 1}) addSlotBg(s, TacticalSlotModel::slotX(s), SLOT_Y);
        auto pbg = std::make_shared<TacticalRoziviItemBg>(c_);
        pbg->team = t;
        // The model decides what a click on a pet slot selects; sync() then moves the selection
        // mark to match.
        pbg->cbClickSelect = [this](int32_t team) {
            model_.onClickRoziviSlot(team);
            sync();
        };
        pbg->setX(130.0 + 305 * t);
        pbg->setY(229);
        addChild(pbg);
        petBgs_[size_t(t)] = pbg;
    }
    addCellHolder();
    addSlotAreas();
    // The pet slot row.
    petRow_ = std::make_shared<GpuLayerDisplayBase>();
    petHolder_ = std::make_shared<GpuLayerDisplayBase>();
    // The cards take no touches themselves; the areas laid over them below do.
    petHolder_->setTouchable(false);
    petRow_->addChild(petHolder_);
    petSelectSp_ = petRow_->addUIGrid9(c_, {.texture = "select_grid9_0", .width = 110, .height = 110, .y = 34,
                                            .onTop = true});
    if (petSelectSp_) {
        petSelectSp_->setVisible(false);
        petSelectSp_->setTouchable(false);
    }
    // A touch area starts hidden and sync() shows it only where a pet stands. An empty pet slot
    // thus leaves its touches to the background, whose click selects the slot.
    for (int32_t t = 0; t < TEAMS; ++t) {
        auto area = UIDummy::create(c_, true, scale);
        area->isCallBackX = true;
        area->isOutCallback = false;
        area->setName(std::to_string(t));
        area->setX(165.0 + 305 * t);
        area->setY(35);
        area->setWidth(112);
        area->setHeight(112);
        area->registerDownClickCallback(DummyFn([this, t](UIDummy*, int32_t x, int32_t y) { onMouseDownPetSlot(t, x, y); }));
        area->registerMoveClickCallback(DummyFn([this](UIDummy*, int32_t x, int32_t y) { onMouseMovePetSlot(x, y); }));
        area->registerClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t) { onOutOfPetSlot(); }));
        area->setVisible(false);
        petRow_->panelTopLayer()->addChild(area);
        petAreas_[size_t(t)] = area;
    }
    petRow_->setX(PET_ROW_X);
    petRow_->setY(PET_ROW_Y);
    addChild(petRow_);

    addDropFrame(146, 169);
    // Must stay behind the slots and pets: sync() takes a non-null starBtn_ as the sign that
    // everything is built, and uses the backgrounds and touch areas without testing them.
    addStarButton(text("UI_TACTICAL_STAR_BTN"), int32_t(BTN_W), BTN_X, BTN_Y);
    listenToStage();
}

// The pet pieces are kept by this class, so they are disposed here before the base class disposes
// its own.
void TacticalCommonSlotInfo::dispose() {
    for (auto& a : petAreas_)
        if (a) a->dispose();
    for (auto& p : petCards_)
        if (p) p->dispose();
    TacticalSlotArea::dispose();
}

// Matches the cards to the model's pets and reuses a card when its record is still wanted. If the
// pets of teams 0 and 1 change places, both cards are kept and only their positions change.
void TacticalCommonSlotInfo::syncPets() {
    const auto pets = model_.roziviSlot();
    // This copy keeps the cards alive while the loop empties petCards_.
    auto old = petCards_;
    for (int32_t t = 0; t < TEAMS; ++t) {
        auto& card = petCards_[size_t(t)];
        card.reset();
        const auto& want = pets[size_t(t)];
        if (!want) continue;
        // Records are compared by pointer, so an equal pet in a new record gets a new card. Moving
        // the card out leaves null in old, which stops a second slot from claiming it.
        for (auto& o : old)
            if (o && o->record() == want) {
                card = std::move(o);
                break;
            }
        if (!card) {
            card = std::make_shared<TacticalRoziviPetItem>();
            card->isBig = false;
            card->setContent(c_);
            card->setName(std::to_string(t));
            card->initData(want);
            card->setDrmonInSlot(true);
            card->hideInSlot();
            petHolder_->addChild(card);
            card->setTouchable(false);
        }
        // Done for reused cards too, which is what puts a dragged card back into its slot after a
        // release.
        card->setX(TacticalSlotModel::petX(t));
        card->setY(0);
    }
    // What is still non-null was claimed by no slot, so it leaves the holder and is disposed.
    for (auto& o : old)
        if (o) {
            petHolder_->removeChild(o);
            o->dispose();
        }
}

// The one place where the display catches up with the model. It is called after each change,
// including those the model refused, so a caller need not know what changed.
void TacticalCommonSlotInfo::sync() {
    if (!starBtn_) return;  // not built
    syncHeroes();
    syncPets();
    const auto pets = model_.roziviSlot();
    for (int32_t s = 0; s < SLOTS; ++s) slotBgs_[size_t(s)]->setIsOpen(model_.isOpen(s));
    for (int32_t t = 0; t < TEAMS; ++t) {
        auto& bg = petBgs_[size_t(t)];
        bg->setIsEnable(petsEnabled_);
        // While pets are switched off the open state is not touched; it is worked out again by the
        // next sync() after they are switched on.
        if (petsEnabled_) bg->setIsOpen(model_.teamMayTakePet(t));
        bg->setSelect(model_.roziviIndex() == t);
        // Also brings back the area that showPetDrag hid.
        petAreas_[size_t(t)]->setVisible(pets[size_t(t)] != nullptr);
    }
    if (petSelectSp_) petSelectSp_->setVisible(false);
    refreshFightingNumber();
}

// Only goes back to the plain display; the slots in the model and the numbers in the fields stay.
void TacticalCommonSlotInfo::clearPanel() {
    if (rFightingSp_) rFightingSp_->setVisible(false);
    if (curFightingSp_) curFightingSp_->setVisible(true);
}

void TacticalCommonSlotInfo::showHeroSlot(const std::optional<std::vector<HeroView>>& slots) {
    model_.showHeroSlot(slots);
    sync();
}

void TacticalCommonSlotInfo::showRoziviSlot(const std::optional<std::vector<RoziviPetUiDataPtr>>& pets) {
    model_.showRoziviSlot(pets);
    sync();
}

bool TacticalCommonSlotInfo::heroInTacticalSlot(const HeroView& hero) {
    const bool placed = model_.heroInTacticalSlot(hero);
    sync();
    return placed;
}

// With pets switched off the request is refused before it reaches the model, so a selected pet
// slot is not changed by it.
bool TacticalCommonSlotInfo::roziviInTacticalSlot(const RoziviPetUiDataPtr& pet) {
    if (!petsEnabled_) return false;
    const bool placed = model_.roziviInTacticalSlot(pet);
    sync();
    return placed;
}

void TacticalCommonSlotInfo::setBtnIsFight(bool fight) {
    if (starBtn_) starBtn_->setText(text(fight ? "UI_TACTICAL_STAR_BTN" : "UI_TACTICAL_SAVE_BTN"));
}

// The range test guards the direct index into slotBgs_ below. An open slot gets an empty label,
// which clears an earlier opening level.
void TacticalCommonSlotInfo::setTacticalSlotIsEnable(int32_t slot, bool open, const std::string& label) {
    if (slot < 0 || slot >= SLOTS) return;
    model_.setTacticalSlotIsEnable(slot, open);
    slotBgs_[size_t(slot)]->setOpenLv(open ? std::string() : label);
    sync();
}

void TacticalCommonSlotInfo::refreshSlotSelect(bool tabRequest) {
    model_.refreshSlotSelect(tabRequest);
    sync();
}

void TacticalCommonSlotInfo::refreshRoziviSlotSelect(bool tabRequest) {
    model_.refreshRoziviSlotSelect(tabRequest);
    sync();
}

void TacticalCommonSlotInfo::roziviEnabled(bool on) {
    petsEnabled_ = on;
    sync();
}

// Brings the plain display forward, even if a comparison was showing.
void TacticalCommonSlotInfo::setFighting(double n) {
    TacticalSlotArea::setFighting(n);
    if (curFightingSp_) curFightingSp_->setVisible(true);
    if (rFightingSp_) rFightingSp_->setVisible(false);
}

// Reaching the recommended number is enough: 5000 against 5000 is green, 5000 against 4999 is red.
// Both backgrounds lie in the same place, so exactly one is made visible.
void TacticalCommonSlotInfo::colourComparison(int32_t recommend, int64_t cur) {
    const bool green = recommend <= cur;
    if (highBg_) highBg_->setVisible(green);
    if (lowBg_) lowBg_->setVisible(!green);
    if (fTxt_) {
        fTxt_->setColor(green ? ColorUtil::green() : ColorUtil::red());
        fTxt_->setText(text(panelType_ == 2 ? "UI_BATTLE_LIST_ARENA_FIGHTING" : "UI_BATTLE_LIST_RECOMMEND_FIGHTING"));
    }
}

// Writes the model's sum into both displays, whichever is showing, and colours the comparison
// again. The recommended number has no field of its own and is read back from its text: "5000"
// with a sum of 4800 turns red.
void TacticalCommonSlotInfo::refreshFightingNumber() {
    const int64_t sum = model_.fightingNumber();
    const std::string n = std::to_string(sum);
    if (fightingTxt_) fightingTxt_->setText(n);
    if (curFightingTxt_) curFightingTxt_->setText(n);
    const std::string rec = recommendFightingTxt_ ? recommendFightingTxt_->text().value_or("") : "";
    int32_t recommend = 0;
    try {
        recommend = rec.empty() ? 0 : std::stoi(rec);
    } catch (const std::exception&) {
        recommend = 0;
    }
    colourComparison(recommend, sum);
}

// The given current number stands until the next sync(), which replaces it with the model's sum. A
// recommendation of 0 or less means there is nothing to compare with, so the plain display is
// used.
void TacticalCommonSlotInfo::setFightingInfo(int32_t recommend, int32_t cur) {
    if (recommendFightingTxt_) recommendFightingTxt_->setText(std::to_string(recommend));
    if (curFightingTxt_) curFightingTxt_->setText(std::to_string(cur));
    if (fightingTxt_) fightingTxt_->setText(std::to_string(cur));
    colourComparison(recommend, cur);
    if (rFightingSp_) rFightingSp_->setVisible(recommend > 0);
    if (curFightingSp_) curFightingSp_->setVisible(recommend <= 0);
}

// The type is stored before the label is tested, since colourComparison reads it later. Type 1
// changes no label here; the next comparison gives it the recommended one.
void TacticalCommonSlotInfo::setPanelType(int32_t type) {
    panelType_ = type;
    if (!fTxt_) return;
    if (type == 0) fTxt_->setText(text("UI_BATTLE_LIST_RECOMMEND_FIGHTING"));
    else if (type == 2) fTxt_->setText(text("UI_BATTLE_LIST_ARENA_FIGHTING"));
}

bool TacticalCommonSlotInfo::comparisonShown() const { return rFightingSp_ && rFightingSp_->visible(); }
bool TacticalCommonSlotInfo::recommendIsGreen() const { return highBg_ && highBg_->visible(); }
std::string TacticalCommonSlotInfo::currentFightingText() const {
    return curFightingTxt_ ? curFightingTxt_->text().value_or("") : "";
}
std::string TacticalCommonSlotInfo::recommendLabel() const { return fTxt_ ? fTxt_->text().value_or("") : ""; }

void TacticalCommonSlotInfo::onStageMouseUp() {
    TacticalSlotArea::onStageMouseUp();
    // Catches a pet released away from its touch area. Without a drag under way nothing is done,
    // so a plain click is left to onOutOfPetSlot.
    if (model_.isPetDragging()) {
        model_.onPetStageMouseUp();
        petDragSource_ = -1;
        sync();
    }
}

// --- pet touches

void TacticalCommonSlotInfo::onMouseDownPetSlot(int32_t team, double x, double y) {
    // A press only notes the team; it becomes a drag when the model says so during a later move.
    petDragSource_ = team;
    model_.onPetMouseDown(team, x, y);
}

void TacticalCommonSlotInfo::onMouseMovePetSlot(double x, double y) {
    model_.onPetMouseMove(x, y);
    if (model_.isPetDragging()) showPetDrag();
}

// Shows the drag without changing any slot. The guard covers a move that arrives with no pet
// pressed, when the source is -1.
void TacticalCommonSlotInfo::showPetDrag() {
    if (petDragSource_ < 0 || petDragSource_ >= TEAMS) return;
    if (auto& card = petCards_[size_t(petDragSource_)]) {
        if (!lifted_) {
            // Taking the card out and adding it again makes it the last child, so it is drawn over
            // the other pets. lifted_ keeps this from being repeated on every move.
            petHolder_->removeChild(card);
            petHolder_->addChild(card);
            lifted_ = true;
        }
        // Only x follows the finger, so the card slides along the row.
        card->setX(model_.petDragX());
    }
    petAreas_[size_t(petDragSource_)]->setVisible(false);
    if (!petSelectSp_) return;
    const int32_t d = model_.petDropTarget();
    // A negative target means the card is over no slot that counts, and the frame is hidden.
    // Target 1 puts it at 164 + 305 = 469.
    petSelectSp_->setVisible(d >= 0);
    if (d >= 0) petSelectSp_->setX(164.0 + 305 * d);
}

// The model settles the drop or click first, then the source is cleared, and sync() last draws the
// outcome.
void TacticalCommonSlotInfo::onOutOfPetSlot() {
    model_.onPetSlotMouseUp();
    petDragSource_ = -1;
    sync();
}

}  // namespace vt
