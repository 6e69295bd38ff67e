#pragma once
// What the running battle asks of its controller: the HUD relays that the stage, the interpreter, the arena and
// the triggers call. FightModule implements it; tests use a recording fake; without one the calls do nothing.
#include <cstdint>
#include <string>

namespace vt {

class BattleUnit;
struct BattleBuffUiData;

class IFightController {
public:
    virtual ~IFightController() = default;
    virtual void uiTimerPause() {}
    virtual void uiTimerResume() {}
    virtual void uiChangingLeader(bool /*changing*/) {}
    virtual void uiClearChangingLeader() {}
    virtual void uiSelectHero(const std::string& /*unitId*/) {}
    virtual void uiCanChangeHero(bool /*can*/) {}
    virtual void uiHidePanel() {}
    virtual void uiShowPanel() {}
    virtual void uiRefreshRage(double /*fraction*/, int32_t /*beads*/) {}
    virtual void uiRefreshPoint(double /*points*/) {}
    virtual void uiChangeHero(const std::string& /*unitId*/) {}
    virtual void uiRefreshHp(const std::string& /*unitId*/, double /*ratio*/, bool /*boss*/) {}
    virtual void uiRefreshPower(const std::string& /*unitId*/, double /*ratio*/, bool /*boss*/) {}
    virtual void uiClearBoss() {}
    virtual void uiAddBuff(const std::string& /*unitId*/, const BattleBuffUiData& /*buff*/, bool /*boss*/) {}
    virtual void uiRemoveBuff(const std::string& /*unitId*/, const std::string& /*buffId*/, bool /*boss*/) {}
    // A boss came into view: its bar, once per unit.
    virtual void uiShowBoss(BattleUnit& /*unit*/) {}
    virtual void uiPanelAlpha(double /*alpha*/) {}
};

}  // namespace vt
