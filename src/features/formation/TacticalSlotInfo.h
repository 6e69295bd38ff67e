#pragma once
// The base of the formation screen's slot areas (the common layout and the team-fight layout). The screen's
// list block drives the current area through these operations only; every operation of the base does nothing
// and answers -1, false or nothing. The areas raise the start event themselves (through the panel's
// invokeCallback) and report everything else to their owner through the three callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/formation/TacticalMessages.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class HeroSlotItem;
class TacticalRoziviPetItem;

class TacticalSlotInfo : public GpuLayerDisplayBase {
public:
    using HeroView = std::shared_ptr<HeroUiData>;

    // Forget what one opening showed.
    virtual void clearPanel() {}
    // The heroes by slot; null takes the hero cells away.
    virtual void showHeroSlot(const std::optional<std::vector<HeroView>>&) {}
    // The pets by pet slot; null takes them away.
    virtual void showRoziviSlot(const std::optional<std::vector<RoziviPetUiDataPtr>>&) {}
    virtual int32_t getHeroSlot(const std::string&) const { return -1; }
    // The card's hero into the selected slot; false (nothing changed) when no slot is selected.
    virtual bool heroInTacticalSlot(const HeroView&) { return false; }
    virtual int32_t getRoziviSlot(int32_t) const { return -1; }
    virtual bool roziviInTacticalSlot(const RoziviPetUiDataPtr&) { return false; }
    // The hero id of each slot (empty entries for empty slots): what the start event and the back button carry.
    virtual TacticalHeroIds heroSlot() const { return {}; }
    virtual std::vector<RoziviPetUiDataPtr> roziviSlot() const { return {}; }
    virtual void setBtnIsFight(bool) {}
    virtual void setTacticalSlotIsEnable(int32_t, bool, const std::string&) {}
    virtual void guideStarFight() {}
    virtual void refreshSlotSelect(bool = true) {}
    virtual void refreshRoziviSlotSelect(bool = true) {}
    virtual void setFighting(double) {}
    virtual void setFightingInfo(int32_t, int32_t) {}
    virtual void setPanelType(int32_t) {}

    std::function<void(const std::string&)> cbHeroOutOfTactical;
    std::function<void(const RoziviPetUiDataPtr&)> cbRoziviOutOfTactical;
    // 0 asks for the hero list, 1 for the pet list.
    std::function<void(int32_t)> cbSelectSlot;
};

using TacticalSlotInfoPtr = std::shared_ptr<TacticalSlotInfo>;

}  // namespace vt
