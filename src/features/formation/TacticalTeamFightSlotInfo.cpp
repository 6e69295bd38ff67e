/*
 * Draws the slot area for a single team, two hero slots and one pet slot, on top of a
 * TacticalSlotModel that holds the state. Operations that change something call the model first
 * and then sync, which copies selection, pet card and fighting number back to the display. The pet
 * slot is looser than the model's own rule, since a pet may be put in without a hero.
 * petListShown_ records whether pets are in play, and decides if roziviSlot and the start event
 * carry a pet entry.
 */
#include "features/formation/TacticalTeamFightSlotInfo.h"

#include "app/text/StringTableManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/UITextField.h"
#include "features/formation/TacticalEvent.h"
#include "features/formation/TacticalSlotBgs.h"
#include "widgets/cards/TacticalRoziviPetItem.h"

namespace vt {

namespace {
constexpr double CELL_Y = 135, SLOT_BG_Y = 149, SLOT_SIZE = 110;
constexpr double PET_X = 17, PET_Y = 143;
// The slot backgrounds and touch areas stand this far right of their cells.
constexpr double SLOT_DX = 11;
}  // namespace

// The constructor only hands over layout and geometry; the children are made in build. sync uses
// petBg_ unchecked, so build has to run before any operation that ends in sync.
std::shared_ptr<TacticalTeamFightSlotInfo> TacticalTeamFightSlotInfo::create(GpuContentDisplayBase* c) {
    auto a = std::make_shared<TacticalTeamFightSlotInfo>(c);
    a->build();
    return a;
}

TacticalTeamFightSlotInfo::TacticalTeamFightSlotInfo(GpuContentDisplayBase* c)
    : TacticalSlotArea(c, TacticalSlotModel::Layout::teamFight(),
                       {.cellY = CELL_Y, .areaDx = SLOT_DX, .areaY = SLOT_BG_Y, .areaW = SLOT_SIZE,
                        .areaH = SLOT_SIZE, .frameDx = 0, .frameY = 141}) {}

TacticalTeamFightSlotInfo::~TacticalTeamFightSlotInfo() = default;

void TacticalTeamFightSlotInfo::build() {
    addCommonBg(c_, {.width = 400, .height = 190, .y = 85});
    addTopChild(c_, {.texture = "fighting_icon", .x = 26, .y = 105});
    fightingTxt_ = addNumber({.text = "0", .fontSize = 26, .color = ColorUtil::yellow(), .x = 365, .y = 109, .align = 2});
    // The separator between the fighting row and the slots.
    addUIGrid3(c_, {.texture = "line_grid9_x_0", .width = 360, .height = 4, .x = 20, .y = 142});
    for (int32_t s = 0; s < 2; ++s) {
        auto bg = addSlotBg(s, cellX(s) + SLOT_DX, SLOT_BG_Y);
        // Squeezes the 141 x 163 background into a 110 square, by about 0.78 across and 0.67 down.
        // SLOT_SIZE is a double, so the division keeps its fraction.
        bg->setScaleX(SLOT_SIZE / TacticalHeroItemBg::WIDTH);
        bg->setScaleY(SLOT_SIZE / TacticalHeroItemBg::HEIGHT);
    }
    petBg_ = std::make_shared<TacticalRoziviItemBg>(c_);
    petBg_->team = 0;
    petBg_->cbClickSelect = [this](int32_t) { onClickRoziviSlot(); };
    petBg_->setX(20);
    petBg_->setY(SLOT_BG_Y);
    addChild(petBg_);
    // The holder sits over petBg_ but takes no touches, so a tap on the pet card is left to the
    // background's cbClickSelect.
    petHolder_ = std::make_shared<GpuLayerDisplayBase>();
    petHolder_->setTouchable(false);
    addChild(petHolder_);
    addCellHolder();
    addSlotAreas();
    addDropFrame(130, 130);
    addUIGrid9(c_, {.texture = "button_bg_grid9_0", .width = 350, .height = 95, .x = 20, .y = 430});
    const std::string* confirm = StringTableManager::instance().text("UI_CONFIRM_BTN_TXT");
    // The button gets an empty label when the string table has no entry.
    addStarButton(confirm ? *confirm : std::string(), 330, 30, 435);
    listenToStage();
}

void TacticalTeamFightSlotInfo::dispose() {
    if (petCard_) petCard_->dispose();
    TacticalSlotArea::dispose();
}

void TacticalTeamFightSlotInfo::sync() {
    syncHeroes();
    petBg_->setIsOpen(model_.teamMayTakePet(0));
    petBg_->setSelect(model_.roziviIndex() == 0);
    // The layout's two slots make one team, so the list has exactly one entry and front() is valid
    // even when that entry is null.
    const auto pet = model_.roziviSlot().front();
    // The card is rebuilt only when the pet record differs from the one it shows, which lets sync
    // run after each small change.
    if (!petCard_ || petCard_->record() != pet) setPetCard(pet);
    setFighting(double(model_.fightingNumber()));
}

void TacticalTeamFightSlotInfo::showHeroSlot(const std::optional<std::vector<HeroView>>& slots) {
    model_.showHeroSlot(slots);
    sync();
}

void TacticalTeamFightSlotInfo::setPetCard(const RoziviPetUiDataPtr& pet) {
    // The old card leaves the holder before it is disposed and released, so the holder never keeps
    // a disposed card; a null pet ends here with an empty holder.
    petHolder_->removeChildren();
    if (petCard_) petCard_->dispose();
    petCard_.reset();
    if (!pet) return;
    petCard_ = std::make_shared<TacticalRoziviPetItem>();
    petCard_->setContent(c_);
    petCard_->initData(pet);
    petCard_->setDrmonInSlot(true);
    petCard_->hideInSlot();
    petCard_->setX(PET_X);
    petCard_->setY(PET_Y);
    petHolder_->addChild(petCard_);
    petCard_->setTouchable(false);
}

// Without a list the pet leaves unreported: there is no pet list to give it back to.
void TacticalTeamFightSlotInfo::showRoziviSlot(const std::optional<std::vector<RoziviPetUiDataPtr>>& pets) {
    petListShown_ = pets.has_value();
    if (!pets) model_.showRoziviSlot(std::nullopt);
    else model_.showRoziviSlot(std::vector<RoziviPetUiDataPtr>{pets->empty() ? nullptr : pets->front()});
    sync();
}

std::vector<RoziviPetUiDataPtr> TacticalTeamFightSlotInfo::roziviSlot() const {
    // No list gives an empty vector, whereas a list with no pet placed gives one null entry;
    // callers can tell the two apart.
    return petListShown_ ? model_.roziviSlot() : std::vector<RoziviPetUiDataPtr>{};
}

bool TacticalTeamFightSlotInfo::heroInTacticalSlot(const HeroView& hero) {
    const bool placed = model_.heroInTacticalSlot(hero);
    // Needed even when nothing was placed, because the model may have moved the selection anyway.
    sync();
    return placed;
}

// The one pet slot takes a list pet while empty, with or without a hero; then the hero selection runs again.
bool TacticalTeamFightSlotInfo::roziviInTacticalSlot(const RoziviPetUiDataPtr& pet) {
    const bool placed = model_.putPet(0, pet);
    // A placed pet must be reported by roziviSlot even if no list was shown before.
    if (placed) petListShown_ = true;
    // Coming from the pet slot, this selects a free hero slot and asks for the hero list; with
    // both hero slots taken it just clears the selection.
    model_.refreshSlotSelect(true);
    sync();
    return placed;
}

void TacticalTeamFightSlotInfo::refreshSlotSelect(bool tabRequest) {
    model_.refreshSlotSelect(tabRequest);
    sync();
}

void TacticalTeamFightSlotInfo::refreshRoziviSlotSelect(bool) {
    // A slot that holds a pet leaves the selection untouched; an empty one is selected without any
    // callback, whether or not the team has a hero.
    if (model_.roziviSlot().front()) return;
    model_.selectRoziviSlot(0);
    sync();
}

bool TacticalTeamFightSlotInfo::roziviSelected() const { return petBg_ && petBg_->selected(); }

// A tap on the pet slot takes its pet out and asks for the pet list every time.
void TacticalTeamFightSlotInfo::onClickRoziviSlot() {
    model_.takePetOut(0);
    // Called directly because the model's own onClickRoziviSlot stays silent while the pet slot is
    // already selected.
    if (cbSelectSlot) cbSelectSlot(1);
    model_.selectRoziviSlot(0);
    sync();
}

TacticalEventPtr TacticalTeamFightSlotInfo::startEvent() const {
    auto e = model_.startEvent();
    // Replaces the model's list, which has an entry for the team in any case, so that without a
    // pet list the event carries none.
    e->roziviSlots = roziviSlot();
    return e;
}

}  // namespace vt
