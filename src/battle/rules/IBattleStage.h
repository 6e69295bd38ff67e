#pragma once
// What the combat rules ask of the running battle: the frame counter, the kind of battle, the side's rage, the
// units of the arena and the HUD. The battle stage implements it; tests use a small fake. The rules never hold
// the stage beyond a unit's life.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/msg/ResultInfo.h"
#include "display/geom/MRect.h"

namespace vt {

class BattleUnit;

class IBattleStage {
public:
    virtual ~IBattleStage() = default;

    // The stage's frame counter (pending-effect delays, stiffness, the frame stamp of records).
    virtual int32_t round() const = 0;
    // The stage's factor on hp of every unit.
    virtual double hpFactor() const { return 1; }
    virtual bool isArenaBattle() const { return false; }
    virtual bool isResWarBattle() const { return false; }
    virtual bool isTeamFight() const { return false; }
    virtual bool bFinished() const { return false; }
    // Team fight: this client is the room's sync centre.
    virtual bool isSyncCenter() const { return false; }
    // The rage pool of one side (allySide: group 1).
    virtual void changeRage(int32_t /*delta*/, bool /*allySide*/) {}
    // The arena's unit of that id, or null.
    virtual BattleUnit* readUnit(const std::string& /*id*/) const { return nullptr; }
    // The HUD through the battle controller.
    virtual void uiRefreshHp(const std::string& /*unitId*/, double /*ratio*/, bool /*boss*/) {}
    virtual void uiRefreshPower(const std::string& /*unitId*/, double /*ratio*/, bool /*boss*/) {}

    // The arena's sides in the order added: group 1 and group 2.
    virtual const std::vector<std::shared_ptr<BattleUnit>>& allies() const { return none(); }
    virtual const std::vector<std::shared_ptr<BattleUnit>>& enemies() const { return none(); }
    // Whether units may leave their lanes in the current block.
    virtual bool canChangeLine() const { return true; }
    // The current block's area in background coordinates.
    virtual MRect boundry() const { return MRect(); }

    // Rage and the turn to spend it (leader skills).
    virtual bool bAutoFight() const { return false; }
    virtual int32_t totalRage() const { return 0; }
    virtual int32_t enemyTotalRage() const { return 0; }
    virtual bool isTopPriorityForRage(const BattleUnit& /*unit*/) const { return false; }
    virtual void increaseRageIdx(bool /*allySide*/, const BattleUnit& /*unit*/) {}

    // Appends the record to the fight sequence and has the interpreter apply it.
    virtual void interpretFightResultInfo(const ResultInfoPtr& /*record*/) {}
    void interpretFightResultInfos(const std::vector<ResultInfoPtr>& records) {
        for (const auto& r : records) interpretFightResultInfo(r);
    }

private:
    static const std::vector<std::shared_ptr<BattleUnit>>& none() {
        static const std::vector<std::shared_ptr<BattleUnit>> empty;
        return empty;
    }
};

}  // namespace vt
