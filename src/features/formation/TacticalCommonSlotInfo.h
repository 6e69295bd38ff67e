#pragma once
// The common formation slot area (the lower half of the formation screen for every mode but the team fight):
// three team blocks of a main slot, a substitute slot and a pet slot in one row, the fighting number alone or
// against a recommended one, and the start (or save) button. The rules live in TacticalSlotModel; this area
// draws what the model holds after each change and feeds it the touches in design pixels.
//
// Touch: a filled slot's touch area reports press, moves and its own release; a touch adapter on the panel
// sees every release, so a drag that ends away from its slot still ends. The dragged cell and the drop frame
// are moved in place on every move; nothing is built per move.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/formation/TacticalSlotInfo.h"
#include "features/formation/TacticalSlotModel.h"
#include "display/panel/GpuEventDispatcher.h"

namespace vt {

class GpuContentDisplayBase;
class HeroSlotSmallItem;
class TacticalHeroItemBg;
class TacticalRoziviItemBg;
class TacticalRoziviPetItem;
class UIDummy;
class UIGrid9Manager;
class UIGrid3Manager;
class UISimpleButton;
class UITextField;

class TacticalCommonSlotInfo : public TacticalSlotInfo {
public:
    static constexpr double PET_ROW_X = -42, PET_ROW_Y = 185;

    static std::shared_ptr<TacticalCommonSlotInfo> create(GpuContentDisplayBase* c);
    explicit TacticalCommonSlotInfo(GpuContentDisplayBase* c);
    ~TacticalCommonSlotInfo() override;

    void clearPanel() override;
    void showHeroSlot(const std::optional<std::vector<HeroView>>& slots) override;
    void showRoziviSlot(const std::optional<std::vector<RoziviPetUiDataPtr>>& pets) override;
    int32_t getHeroSlot(const std::string& id) const override { return model_.getHeroSlot(id); }
    bool heroInTacticalSlot(const HeroView& hero) override;
    int32_t getRoziviSlot(int32_t index) const override { return model_.getRoziviSlot(index); }
    bool roziviInTacticalSlot(const RoziviPetUiDataPtr& pet) override;
    TacticalHeroIds heroSlot() const override { return model_.heroSlot(); }
    std::vector<RoziviPetUiDataPtr> roziviSlot() const override { return model_.roziviSlot(); }
    void setBtnIsFight(bool fight) override;
    void setTacticalSlotIsEnable(int32_t slot, bool open, const std::string& label) override;
    void guideStarFight() override { onClickStar(); }
    void refreshSlotSelect(bool tabRequest = true) override;
    void refreshRoziviSlotSelect(bool tabRequest = true) override;
    void setFighting(double n) override;
    void setFightingInfo(int32_t recommend, int32_t cur) override;
    void setPanelType(int32_t type) override;
    // The pet tab's availability: every pet slot background opens and enables, or closes and disables.
    void roziviEnabled(bool on);
    void dispose() override;

    // --- touches, in design pixels (the touch areas' and the panel adapter's handlers; tests call them too)
    void onMouseDownTacticalSlot(int32_t slot, double x, double y);
    void onMouseMoveTacticalSlot(double x, double y);
    void onOutOfTacticalSlot();
    void onMouseDownPetSlot(int32_t team, double x, double y);
    void onMouseMovePetSlot(double x, double y);
    void onOutOfPetSlot();
    void onStageMouseUp();
    void onClickStar();

    // --- state readers (tests, the tutorial)
    const TacticalSlotModel& model() const { return model_; }
    const std::shared_ptr<HeroSlotSmallItem>& cell(int32_t slot) const { return cells_[size_t(slot)]; }
    const std::shared_ptr<TacticalRoziviPetItem>& petCard(int32_t team) const { return petCards_[size_t(team)]; }
    const std::shared_ptr<TacticalHeroItemBg>& slotBg(int32_t slot) const { return slotBgs_[size_t(slot)]; }
    const std::shared_ptr<TacticalRoziviItemBg>& petBg(int32_t team) const { return petBgs_[size_t(team)]; }
    const std::shared_ptr<UIDummy>& slotArea(int32_t slot) const { return heroAreas_[size_t(slot)]; }
    const std::shared_ptr<UIDummy>& petArea(int32_t team) const { return petAreas_[size_t(team)]; }
    const std::shared_ptr<UISimpleButton>& starBtn() const { return starBtn_; }
    const std::shared_ptr<UIGrid9Manager>& dropFrame() const { return selectSp_; }
    bool comparisonShown() const;
    bool recommendIsGreen() const;
    std::string fightingText() const;
    std::string currentFightingText() const;
    std::string recommendLabel() const;

private:
    void build();
    void sync();
    void syncCells();
    void syncPets();
    void refreshFightingNumber();
    void colourComparison(int32_t recommend, int64_t cur);
    void showDrag();
    void showPetDrag();

    GpuContentDisplayBase* c_;
    TacticalSlotModel model_;
    std::array<std::shared_ptr<TacticalHeroItemBg>, 6> slotBgs_{};
    std::array<std::shared_ptr<TacticalRoziviItemBg>, 3> petBgs_{};
    std::array<std::shared_ptr<UIDummy>, 6> heroAreas_{};
    std::array<std::shared_ptr<UIDummy>, 3> petAreas_{};
    std::array<std::shared_ptr<HeroSlotSmallItem>, 6> cells_{};
    std::array<std::shared_ptr<TacticalRoziviPetItem>, 3> petCards_{};
    std::shared_ptr<GpuLayerDisplayBase> cellHolder_, petRow_, petHolder_;
    std::shared_ptr<UIGrid9Manager> selectSp_, petSelectSp_;
    std::shared_ptr<UISimpleButton> starBtn_;
    std::shared_ptr<GpuLayerDisplayBase> curFightingSp_, rFightingSp_;
    std::shared_ptr<UITextField> fightingTxt_, recommendFightingTxt_, curFightingTxt_, fTxt_;
    std::shared_ptr<UIGrid3Manager> highBg_, lowBg_;
    GpuEventDispatcherPtr stageAdapter_;
    int32_t panelType_ = 0;
    int32_t dragSource_ = -1, petDragSource_ = -1;
    bool petsEnabled_ = true;
    bool lifted_ = false;  // the dragged cell or card stands above the others
};

}  // namespace vt
