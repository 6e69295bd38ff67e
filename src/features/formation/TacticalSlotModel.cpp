/*
 * Keeps the state of the hero and pet slots and works out what a touch or a list choice does to
 * it. Heroes are held twice by slot, records in cells_ and ids in ids_, and placing, swapping or
 * taking out a hero writes both. Each of those steps ends in afterChange, which selects the next
 * free slot and may ask the owner for the hero list. A drag runs from onMouseDown through
 * onMouseMove to one of the release methods; pets follow the same path with fields of their own.
 * Team t owns slots 2t and 2t + 1.
 */
#include "features/formation/TacticalSlotModel.h"

#include <algorithm>
#include <cmath>

namespace vt {

TacticalSlotModel::TacticalSlotModel() : TacticalSlotModel(Layout::common()) {}

// The clamp appears twice because ids_ is sized while layout_.slots still holds the caller's
// value. It keeps slotCount() within the fixed arrays, so a layout asking for 8 slots gets 6.
// layout_ must stay declared before ids_, which is built from it.
TacticalSlotModel::TacticalSlotModel(Layout layout)
    : layout_(std::move(layout)), ids_(static_cast<size_t>(std::clamp(layout_.slots, 0, SLOTS))) {
    layout_.slots = std::clamp(layout_.slots, 0, SLOTS);
}

bool TacticalSlotModel::isOpen(int32_t slot) const {
    // A slot without an entry counts as open, so the map holds just the slots that were set
    // explicitly.
    auto it = open_.find(slot);
    return it == open_.end() || it->second;
}

bool TacticalSlotModel::teamHasHero(int32_t team) const {
    return cells_[static_cast<size_t>(2 * team)] || cells_[static_cast<size_t>(2 * team + 1)];
}

void TacticalSlotModel::showHeroSlot(const std::optional<std::vector<HeroView>>& slots) {
    // Only the cells are emptied here. ids_ keeps its entries, so getHeroSlot, startEnabled and
    // startEvent still answer from the last list while fightingNumber gives 0.
    if (!slots) {
        cells_.fill(nullptr);
        return;
    }
    ids_.assign(static_cast<size_t>(slotCount()), std::nullopt);
    cells_.fill(nullptr);
    // Must be cleared before the loop, since place sets the flag again for each team that receives
    // a hero.
    allowed_.fill(false);
    for (int32_t s = 0; s < slotCount() && static_cast<size_t>(s) < slots->size(); ++s)
        if (const auto& h = (*slots)[static_cast<size_t>(s)]) place(s, h);
    afterChange();
}

void TacticalSlotModel::showRoziviSlot(const std::optional<std::vector<RoziviPetUiDataPtr>>& pets) {
    pets_.fill(nullptr);
    if (!pets) return;
    for (int32_t t = 0; t < teamCount() && static_cast<size_t>(t) < pets->size(); ++t) {
        const auto& p = (*pets)[static_cast<size_t>(t)];
        if (p) p->inSlot = true;
        pets_[static_cast<size_t>(t)] = p;
    }
}

void TacticalSlotModel::place(int32_t slot, const HeroView& hero) {
    // Written into the shared record, so its other holders see the hero as placed too; nothing in
    // this class clears the flag again.
    hero->inSlot = true;
    cells_[static_cast<size_t>(slot)] = hero;
    ids_[static_cast<size_t>(slot)] = hero->id;
    allowed_[static_cast<size_t>(slot / 2)] = true;
}

bool TacticalSlotModel::heroInTacticalSlot(const HeroView& hero) {
    bool placed = false;
    if (hero && selectIndex_ >= 0 && !cells_[static_cast<size_t>(selectIndex_)] && isOpen(selectIndex_)) {
        place(selectIndex_, hero);
        placed = true;
    }
    // Runs even when nothing was placed: with a pet slot selected, the selection moves to the next
    // free hero slot and the hero list is asked for. After a placement into slot 2 with slot 0
    // free and open, the common layout selects 0 without asking, as a hero slot was already
    // selected.
    afterChange();
    return placed;
}

bool TacticalSlotModel::roziviInTacticalSlot(const RoziviPetUiDataPtr& pet) {
    bool placed = false;
    if (pet && roziviIndex_ >= 0 && allowed_[static_cast<size_t>(roziviIndex_)] && !pets_[static_cast<size_t>(roziviIndex_)]) {
        pet->inSlot = true;
        pets_[static_cast<size_t>(roziviIndex_)] = pet;
        placed = true;
    }
    refreshRoziviSlotSelect(true);
    return placed;
}

int32_t TacticalSlotModel::getHeroSlot(const std::string& id) const {
    for (int32_t s = 0; s < slotCount(); ++s)
        if (ids_[static_cast<size_t>(s)] == id) return s;
    return -1;
}

int32_t TacticalSlotModel::getRoziviSlot(int32_t petIndex) const {
    for (int32_t t = 0; t < teamCount(); ++t)
        if (pets_[static_cast<size_t>(t)] && pets_[static_cast<size_t>(t)]->index == petIndex) return t;
    return -1;
}

void TacticalSlotModel::setTacticalSlotIsEnable(int32_t slot, bool open) {
    if (slot < 0 || slot >= slotCount()) return;
    open_[slot] = open;
    // The slot just locked may be the selected one, or the one just opened may come earlier in the
    // fill order, so the choice is made again. This also ends a pet selection, without a callback.
    refreshSlotSelect(false);
}

int32_t TacticalSlotModel::nextFreeSlot() const {
    auto free = [&](int32_t s) { return !cells_[static_cast<size_t>(s)] && isOpen(s); };
    for (int32_t s : layout_.fillOrder)
        if (s >= 0 && s < slotCount() && free(s)) return s;
    return -1;
}

void TacticalSlotModel::refreshSlotSelect(bool tabRequest) {
    const int32_t s = nextFreeSlot();
    if (tabRequest) onClickHeroSlot(s);
    else selectHero(s);
}

// selectHero and selectPet each clear the other's index, which keeps the two kinds of selection
// exclusive; passing -1 to either leaves nothing selected.
void TacticalSlotModel::selectHero(int32_t slot) {
    selectIndex_ = slot;
    roziviIndex_ = -1;
}

void TacticalSlotModel::selectPet(int32_t team) {
    roziviIndex_ = team;
    selectIndex_ = -1;
}

void TacticalSlotModel::onClickHeroSlot(int32_t slot) {
    // Tested before selectHero overwrites selectIndex_, so the list is asked for on the step from
    // no hero slot to one. Going from slot 2 to slot 0 is silent, and so is a slot of -1.
    if (slot >= 0 && selectIndex_ < 0 && cbSelectSlot) cbSelectSlot(0);
    selectHero(slot);
}

void TacticalSlotModel::onClickRoziviSlot(int32_t team) {
    if (team >= 0 && roziviIndex_ < 0 && cbSelectSlot) cbSelectSlot(1);
    selectPet(team);
}

void TacticalSlotModel::refreshRoziviSlotSelect(bool tabRequest) {
    int32_t pick = -1;
    for (int32_t t = 0; t < teamCount() && pick < 0; ++t)
        if (allowed_[static_cast<size_t>(t)] && !pets_[static_cast<size_t>(t)]) pick = t;
    if (tabRequest) onClickRoziviSlot(pick);
    else selectPet(pick);
}

bool TacticalSlotModel::putPet(int32_t team, const RoziviPetUiDataPtr& pet) {
    if (!pet || team < 0 || team >= teamCount() || pets_[static_cast<size_t>(team)]) return false;
    pet->inSlot = true;
    pets_[static_cast<size_t>(team)] = pet;
    return true;
}

void TacticalSlotModel::takePetOut(int32_t team) {
    if (team < 0 || team >= teamCount()) return;
    // The local pointer holds the record for the callback while the slot is emptied first, so an
    // owner that queries the model from the callback finds the team without a pet.
    if (auto pet = pets_[static_cast<size_t>(team)]) {
        pets_[static_cast<size_t>(team)] = nullptr;
        if (cbRoziviOutOfTactical) cbRoziviOutOfTactical(pet);
    }
}

void TacticalSlotModel::dropPet(int32_t team, bool tabRequest) {
    // A pet drag still running ends first, where it stands; the team then loses whatever pet the drag leaves
    // it, so no pet stays with a team that holds no hero.
    if (petMove_) changeSkill();
    if (auto pet = pets_[static_cast<size_t>(team)]) {
        pets_[static_cast<size_t>(team)] = nullptr;
        if (cbRoziviOutOfTactical) cbRoziviOutOfTactical(pet);
    }
    allowed_[static_cast<size_t>(team)] = false;
    (void)tabRequest;
}

// Brings allowed_ back in line with cells_ after a swap: a team that gained a hero may take a pet,
// one left empty loses both the right and its pet.
void TacticalSlotModel::checkTeam(int32_t team, bool tabRequest) {
    if (teamHasHero(team)) allowed_[static_cast<size_t>(team)] = true;
    else dropPet(team, tabRequest);
}

void TacticalSlotModel::afterChange() { refreshSlotSelect(true); }

void TacticalSlotModel::onMouseDown(int32_t slot, double x, double y) {
    if (slot < 0 || slot >= slotCount() || !cells_[static_cast<size_t>(slot)]) return;
    sourceIndex_ = slot;
    downX_ = x;
    downY_ = y;
}

void TacticalSlotModel::onMouseMove(double x, double y) {
    if (sourceIndex_ < 0) return;
    const double dx = std::abs(x - downX_), dy = std::abs(y - downY_);
    if (dx > moveDis_) moveDis_ = dx;
    else if (dy > moveDis_) moveDis_ = dy;
    // moveDis_ only grows during a touch, so a gesture that has passed the threshold stays a drag
    // even if it returns to its start; below it, the release counts as a tap.
    if (moveDis_ < DRAG_THRESHOLD) return;
    isMove_ = true;
    moveX_ = std::clamp(restX(sourceIndex_) + (x - downX_), layout_.minX, layout_.maxX);
    // The cell's point against each open slot's point: slots whose point lies within the radius take it.
    dropTarget_ = -1;
    // In the common layout the points lie 30 apart vertically, so a radius of 55 leaves about 46
    // pixels sideways. Slot 1 rests at 170 and its point is at 240, so it is hit while moveX_ + 60
    // lies between about 194 and 286.
    const double cx = moveX_ + layout_.cellDx, cy = layout_.cellY;
    for (int32_t s = 0; s < slotCount() && dropTarget_ < 0; ++s) {
        if (!isOpen(s)) continue;
        if (std::hypot(restX(s) + layout_.slotDx - cx, layout_.slotY - cy) <= layout_.radius) dropTarget_ = s;
    }
}

void TacticalSlotModel::changeHero() {
    const int32_t src = sourceIndex_, d = dropTarget_;
    // Swapping with an empty target is a plain move. With no target, or the source itself as
    // target, nothing changes places but the drag still ends below.
    if (d >= 0 && d != src) {
        std::swap(cells_[static_cast<size_t>(src)], cells_[static_cast<size_t>(d)]);
        std::swap(ids_[static_cast<size_t>(src)], ids_[static_cast<size_t>(d)]);
    }
    // The source's team may have lost its last hero (and its pet); the target's gained one.
    checkTeam(src / 2, false);
    if (d >= 0) checkTeam(d / 2, false);
    sourceIndex_ = -1;
    isMove_ = false;
    downX_ = downY_ = moveDis_ = 0;
    dropTarget_ = -1;
    afterChange();
}

void TacticalSlotModel::onStageMouseUp() {
    if (isMove_) changeHero();
}

void TacticalSlotModel::onSlotMouseUp() {
    if (isMove_) {
        changeHero();
        return;
    }
    const int32_t s = sourceIndex_;
    sourceIndex_ = -1;
    moveDis_ = 0;
    // When the stage release has already ended a drag, sourceIndex_ is -1 by now, and the hero
    // just dropped is not taken out as if tapped.
    if (s < 0 || !cells_[static_cast<size_t>(s)]) return;
    const std::string id = cells_[static_cast<size_t>(s)]->id;
    cells_[static_cast<size_t>(s)] = nullptr;
    ids_[static_cast<size_t>(s)] = std::nullopt;
    // The id was copied because the cell is gone by now. The hero is reported before its team's
    // pet, which dropPet hands back when this was the team's last hero.
    if (cbHeroOutOfTactical) cbHeroOutOfTactical(id);
    if (!teamHasHero(s / 2)) dropPet(s / 2, true);
    afterChange();
}

void TacticalSlotModel::onPetMouseDown(int32_t team, double x, double y) {
    if (team < 0 || team >= teamCount() || !pets_[static_cast<size_t>(team)]) return;
    petSource_ = team;
    petDownX_ = x;
    petDownY_ = y;
}

void TacticalSlotModel::onPetMouseMove(double x, double y) {
    if (petSource_ < 0) return;
    const double dx = std::abs(x - petDownX_), dy = std::abs(y - petDownY_);
    if (dx > petMoveDis_) petMoveDis_ = dx;
    else if (dy > petMoveDis_) petMoveDis_ = dy;
    if (petMoveDis_ < DRAG_THRESHOLD) return;
    petMove_ = true;
    petMoveX_ = std::clamp(petX(petSource_) + (x - petDownX_), layout_.minX, layout_.maxX);
    petDrop_ = -1;
    for (int32_t t = 0; t < teamCount() && petDrop_ < 0; ++t) {
        if (!allowed_[static_cast<size_t>(t)]) continue;
        // The two 45s cancel out, leaving a fixed vertical distance of 8 and so a reach of about
        // 39 pixels to either side. A pet dragged from team 0 (x 130) lands on team 1 (x 435) from
        // about x 396.
        if (std::hypot(petX(t) + 45 - (petMoveX_ + 45), 53 - 45) <= PET_DROP_RADIUS) petDrop_ = t;
    }
}

void TacticalSlotModel::changeSkill() {
    const int32_t src = petSource_, d = petDrop_;
    // Worked out before petDrop_ is reset. A pet dropped on the selected slot fills it, so the
    // selection has to move on to another allowed team without a pet.
    const bool ontoSelected = d >= 0 && d == roziviIndex_;
    if (d >= 0 && d != src) std::swap(pets_[static_cast<size_t>(src)], pets_[static_cast<size_t>(d)]);
    petSource_ = -1;
    petMove_ = false;
    petDownX_ = petDownY_ = petMoveDis_ = 0;
    petDrop_ = -1;
    if (ontoSelected) refreshRoziviSlotSelect(true);
}

void TacticalSlotModel::onPetStageMouseUp() {
    if (petMove_) changeSkill();
}

void TacticalSlotModel::onPetSlotMouseUp() {
    if (petMove_) {
        changeSkill();
        return;
    }
    const int32_t t = petSource_;
    petSource_ = -1;
    petMoveDis_ = 0;
    if (t < 0) return;
    if (auto pet = pets_[static_cast<size_t>(t)]) {
        pets_[static_cast<size_t>(t)] = nullptr;
        if (cbRoziviOutOfTactical) cbRoziviOutOfTactical(pet);
    }
    refreshRoziviSlotSelect(true);
}

TacticalEventPtr TacticalSlotModel::startEvent() const {
    auto e = std::make_shared<TacticalEvent>();
    TacticalHeroIds ids = ids_;  // the move is the event's; the cells shown keep their places
    // The ids {none, "a"} become {"a", none}, while a pair with a main hero stays as it is. Pets
    // need no such step, being indexed by team.
    for (size_t main = 0; main + 1 < ids.size(); main += 2)
        if (!ids[main] && ids[main + 1]) std::swap(ids[main], ids[main + 1]);
    e->tacticalSlots = std::move(ids);
    e->roziviSlots = roziviSlot();
    return e;
}

bool TacticalSlotModel::startEnabled() const {
    // An entry holding an empty string counts as no hero, like an entry without a value.
    return std::any_of(ids_.begin(), ids_.end(), [](const auto& id) { return id && !id->empty(); });
}

int64_t TacticalSlotModel::fightingNumber() const {
    int64_t sum = 0;
    for (const auto& c : cells_)
        if (c) sum += c->fighting;
    return sum;
}

}  // namespace vt
