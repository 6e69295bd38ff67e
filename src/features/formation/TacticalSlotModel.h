#pragma once
// The formation slot areas' rules without their drawing: hero slots in teams of a main slot and a substitute
// slot, the pets by team with the teams allowed to take one, which slot is selected, the locks, the drag of a
// placed hero from slot to slot with its drop geometry, and the start event. A layout gives the slot count,
// the fill order and the drag geometry: the common area's six slots in three teams, or the team fight's one
// team of two slots read right to left. An area draws what this holds and feeds it the touches in design
// pixels.
//
// Invariants: at most one slot (hero or pet) is selected; a selected hero slot is empty and open; a team may
// take a pet exactly while it holds a hero. The start event carries a copy of the id list in which each lone
// substitute has moved to its team's main slot, so the list and the cells shown keep agreeing when the server
// refuses the update and the screen stays open.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/formation/TacticalEvent.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class TacticalSlotModel {
public:
    static constexpr int32_t SLOTS = 6;
    static constexpr int32_t TEAMS = 3;
    static constexpr int32_t SLOT_Y = 55;
    static constexpr double DRAG_THRESHOLD = 5;
    static constexpr double DROP_RADIUS = 55;
    static constexpr double PET_DROP_RADIUS = 40;

    using HeroView = std::shared_ptr<HeroUiData>;

    // Where the slots stand and how a dragged cell finds its target.
    struct Layout {
        int32_t slots = SLOTS;
        // The auto-selection's order.
        std::vector<int32_t> fillOrder{2, 0, 4, 3, 1, 5};
        // A cell's rest x: first + teamStep * team + subStep for a substitute.
        double firstX = 30, teamStep = 305, subStep = 140;
        // The dragged cell's x is clamped to this range.
        double minX = 30, maxX = 780;
        // The dragged cell's point (x + cellDx, cellY) against each open slot's (rest x + slotDx, slotY).
        double cellDx = 60, cellY = 105, slotDx = 70, slotY = 135;
        double radius = DROP_RADIUS;

        double restX(int32_t slot) const { return firstX + teamStep * (slot / 2) + subStep * (slot % 2); }
        static Layout common() { return {}; }
        static Layout teamFight() {
            return {.slots = 2, .fillOrder = {0, 1}, .firstX = 253, .teamStep = 0, .subStep = -122, .minX = 120,
                    .maxX = 255, .cellDx = 60, .cellY = 185, .slotDx = 60, .slotY = 191, .radius = DROP_RADIUS};
        }
    };

    // The common area's layout.
    TacticalSlotModel();
    explicit TacticalSlotModel(Layout layout);

    // Called with a hero id when a tap takes a hero out of its slot.
    std::function<void(const std::string&)> cbHeroOutOfTactical;
    // Called with the pet record when a team loses its last hero and with it its pet.
    std::function<void(const RoziviPetUiDataPtr&)> cbRoziviOutOfTactical;
    // Called with 0 (hero list) or 1 (pet list) when a slot of that kind is selected while none was.
    std::function<void(int32_t)> cbSelectSlot;

    // The x of a hero slot in the common area: main slots at 30 + 305t, substitutes 140 further right.
    static int32_t slotX(int32_t slot) { return 30 + 305 * (slot / 2) + 140 * (slot % 2); }
    // The rest x of a slot's cell in this layout.
    double restX(int32_t slot) const { return layout_.restX(slot); }
    int32_t slotCount() const { return layout_.slots; }
    int32_t teamCount() const { return layout_.slots / 2; }
    // The x of a team's pet card in the pet slot row.
    static int32_t petX(int32_t team) { return 130 + 305 * team; }

    // A formation's heroes by slot (null entries empty); null takes every hero away and changes nothing else.
    void showHeroSlot(const std::optional<std::vector<HeroView>>& slots);
    // The pets by team.
    void showRoziviSlot(const std::optional<std::vector<RoziviPetUiDataPtr>>& pets);
    // Puts a list hero into the selected slot; false (nothing placed) when no slot is selected.
    bool heroInTacticalSlot(const HeroView& hero);
    // Puts a list pet into the selected pet slot of a team that may take one.
    bool roziviInTacticalSlot(const RoziviPetUiDataPtr& pet);
    int32_t getHeroSlot(const std::string& id) const;
    int32_t getRoziviSlot(int32_t petIndex) const;
    void setTacticalSlotIsEnable(int32_t slot, bool open);
    bool isOpen(int32_t slot) const;
    // The next free open slot: the captain's slot 2, then 0, 4, then substitute 3, then 1, 5; -1 for none.
    int32_t nextFreeSlot() const;
    // Selects the next free slot; with a tab request the hero list is asked for when no slot was selected.
    void refreshSlotSelect(bool tabRequest = true);
    // A tap on an empty, open slot background.
    void onClickHeroSlot(int32_t slot);
    void onClickRoziviSlot(int32_t team);
    // The pet slot row's selection: the first allowed team without a pet.
    void refreshRoziviSlotSelect(bool tabRequest = true);
    // Selects a team's pet slot as such, asking for nothing.
    void selectRoziviSlot(int32_t team) { selectPet(team); }
    // Puts a pet into a team's empty pet slot whether or not the team holds a hero; false when it holds one.
    bool putPet(int32_t team, const RoziviPetUiDataPtr& pet);
    // Takes a team's pet out, reported through cbRoziviOutOfTactical.
    void takePetOut(int32_t team);

    // Touches on a filled slot, in design pixels.
    void onMouseDown(int32_t slot, double x, double y);
    void onMouseMove(double x, double y);
    // The slot's own release (inside its bounds): ends a drag, or is a tap that takes the hero out.
    void onSlotMouseUp();
    // Any release on the screen: ends a drag, nothing else.
    void onStageMouseUp();
    bool isDragging() const { return isMove_; }
    double dragX() const { return moveX_; }
    // The slot the dragged hero would land on, -1 for none.
    int32_t dropTarget() const { return dropTarget_; }

    // Touches on a filled pet slot, in design pixels: a drag moves or swaps pets between allowed teams, a
    // tap takes the pet out (reported through cbRoziviOutOfTactical).
    void onPetMouseDown(int32_t team, double x, double y);
    void onPetMouseMove(double x, double y);
    void onPetSlotMouseUp();
    void onPetStageMouseUp();
    bool isPetDragging() const { return petMove_; }
    int32_t petSource() const { return petSource_; }
    double petDragX() const { return petMoveX_; }
    int32_t petDropTarget() const { return petDrop_; }

    // The start event: a copy of the id list with lone substitutes moved, and the pets by team.
    TacticalEventPtr startEvent() const;
    // Some slot holds a hero.
    bool startEnabled() const;
    // The sum of the placed heroes' fighting numbers.
    int64_t fightingNumber() const;

    const TacticalHeroIds& heroSlot() const { return ids_; }
    const HeroView& cell(int32_t slot) const { return cells_[static_cast<size_t>(slot)]; }
    std::vector<RoziviPetUiDataPtr> roziviSlot() const { return {pets_.begin(), pets_.begin() + teamCount()}; }
    int32_t selectIndex() const { return selectIndex_; }
    int32_t roziviIndex() const { return roziviIndex_; }
    bool teamMayTakePet(int32_t team) const { return allowed_[static_cast<size_t>(team)]; }
    bool teamHasHero(int32_t team) const;

private:
    void place(int32_t slot, const HeroView& hero);
    void selectHero(int32_t slot);
    void selectPet(int32_t team);
    void checkTeam(int32_t team, bool tabRequest);
    void dropPet(int32_t team, bool tabRequest);
    void changeHero();
    void changeSkill();
    void afterChange();

    Layout layout_;
    TacticalHeroIds ids_;
    std::array<HeroView, SLOTS> cells_{};
    std::array<RoziviPetUiDataPtr, TEAMS> pets_{};
    std::array<bool, TEAMS> allowed_{};
    std::map<int32_t, bool> open_;
    int32_t selectIndex_ = -1;
    int32_t roziviIndex_ = -1;
    // The touch on a filled slot.
    int32_t sourceIndex_ = -1;
    double downX_ = 0, downY_ = 0, moveDis_ = 0, moveX_ = 0;
    bool isMove_ = false;
    int32_t dropTarget_ = -1;
    // The touch on a filled pet slot.
    int32_t petSource_ = -1;
    double petDownX_ = 0, petDownY_ = 0, petMoveDis_ = 0, petMoveX_ = 0;
    bool petMove_ = false;
    int32_t petDrop_ = -1;
};

}  // namespace vt
