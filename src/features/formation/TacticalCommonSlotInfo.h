#pragma once
// The common formation slot area (the lower half of the formation screen for every mode but the team fight):
// three team blocks of a main slot, a substitute slot and a pet slot in one row, the fighting number alone or
// against a recommended one, and the start (or save) button. The rules live in TacticalSlotModel; this area
// draws what the model holds after each change and feeds it the touches in design pixels.
//
// The hero cells, their touch areas, the drop frame and the button are drawn as in the team-fight area; the
// pet slot row works alike for the pet cards: a filled pet slot's touch area reports press, moves and its own
// release, and the panel's adapter ends a pet drag on any release.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/formation/TacticalSlotArea.h"

namespace vt {

class TacticalRoziviItemBg;
class TacticalRoziviPetItem;
class UIGrid3Manager;

class TacticalCommonSlotInfo : public TacticalSlotArea {
public:
    static constexpr double PET_ROW_X = -42, PET_ROW_Y = 185;

    static std::shared_ptr<TacticalCommonSlotInfo> create(GpuContentDisplayBase* c);
    explicit TacticalCommonSlotInfo(GpuContentDisplayBase* c);
    ~TacticalCommonSlotInfo() override;

    void clearPanel() override;
    void showHeroSlot(const std::optional<std::vector<HeroView>>& slots) override;
    void showRoziviSlot(const std::optional<std::vector<RoziviPetUiDataPtr>>& pets) override;
    bool heroInTacticalSlot(const HeroView& hero) override;
    int32_t getRoziviSlot(int32_t index) const override { return model_.getRoziviSlot(index); }
    bool roziviInTacticalSlot(const RoziviPetUiDataPtr& pet) override;
    std::vector<RoziviPetUiDataPtr> roziviSlot() const override { return model_.roziviSlot(); }
    void setBtnIsFight(bool fight) override;
    void setTacticalSlotIsEnable(int32_t slot, bool open, const std::string& label) override;
    void refreshSlotSelect(bool tabRequest = true) override;
    void refreshRoziviSlotSelect(bool tabRequest = true) override;
    void setFighting(double n) override;
    void setFightingInfo(int32_t recommend, int32_t cur) override;
    void setPanelType(int32_t type) override;
    // The pet tab's availability: every pet slot background opens and enables, or closes and disables.
    void roziviEnabled(bool on);
    void dispose() override;

    // --- pet touches, in design pixels
    void onMouseDownPetSlot(int32_t team, double x, double y);
    void onMouseMovePetSlot(double x, double y);
    void onOutOfPetSlot();
    // Ends a hero drag and a pet drag.
    void onStageMouseUp() override;

    // --- state readers (tests, the tutorial)
    const std::shared_ptr<TacticalRoziviPetItem>& petCard(int32_t team) const { return petCards_[size_t(team)]; }
    const std::shared_ptr<TacticalRoziviItemBg>& petBg(int32_t team) const { return petBgs_[size_t(team)]; }
    const std::shared_ptr<UIDummy>& petArea(int32_t team) const { return petAreas_[size_t(team)]; }
    bool comparisonShown() const;
    bool recommendIsGreen() const;
    std::string currentFightingText() const;
    std::string recommendLabel() const;

private:
    void build();
    void sync() override;
    void syncPets();
    void refreshFightingNumber();
    void colourComparison(int32_t recommend, int64_t cur);
    void showPetDrag();

    std::array<std::shared_ptr<TacticalRoziviItemBg>, 3> petBgs_{};
    std::array<std::shared_ptr<UIDummy>, 3> petAreas_{};
    std::array<std::shared_ptr<TacticalRoziviPetItem>, 3> petCards_{};
    std::shared_ptr<GpuLayerDisplayBase> petRow_, petHolder_;
    std::shared_ptr<UIGrid9Manager> petSelectSp_;
    std::shared_ptr<GpuLayerDisplayBase> curFightingSp_, rFightingSp_;
    std::shared_ptr<UITextField> recommendFightingTxt_, curFightingTxt_, fTxt_;
    std::shared_ptr<UIGrid3Manager> highBg_, lowBg_;
    int32_t panelType_ = 0;
    int32_t petDragSource_ = -1;
    bool petsEnabled_ = true;
};

}  // namespace vt
