#pragma once
// What the formation module tells the formation screen ("PanelTactical"). The screen implements it; the module
// fetches the screen from the UI root on every use.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/formation/TacticalEvent.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class IPanelTactical {
public:
    static constexpr int32_t TACTICAL_TYPE_COMMON = 0;
    static constexpr int32_t TACTICAL_TYPE_TEAMFIGHT = 1;
    static constexpr int32_t TACTICAL_TYPE_ARENA = 2;
    using BackFn = std::function<void(const TacticalEventPtr&)>;
    virtual ~IPanelTactical() = default;

    // The pet list in pet-index order and the pets by pet slot (null entries for empty ones).
    virtual void initRoziviPetSkillList(const std::vector<RoziviPetUiDataPtr>& pets,
                                        const std::vector<RoziviPetUiDataPtr>& slots) = 0;
    virtual void registerBackCallback(BackFn fn) = 0;
    // Start label (true) or save label (false).
    virtual void setBtnIsFight(bool fight) = 0;
    virtual void setTacticalSlotIsEnable(int32_t slot, bool open, const std::string& label = "") = 0;
    // The hero list in screen order and the heroes by slot (null entries for empty ones).
    virtual void initHeroList(const std::vector<std::shared_ptr<HeroUiData>>& heroes,
                              const std::vector<std::shared_ptr<HeroUiData>>& slots) = 0;
    virtual void setFightingInfo(int32_t recommend, int32_t curr) = 0;
    virtual void setPanelType(int32_t type) = 0;
    virtual void setPetTabIsVisible(bool) {}
};

}  // namespace vt
