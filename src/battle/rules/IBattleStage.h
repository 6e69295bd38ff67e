#pragma once
// What the combat rules ask of the running battle: the frame counter, the kind of battle, the side's rage, the
// units of the arena and the HUD. The battle stage implements it; tests use a small fake. The rules never hold
// the stage beyond a unit's life.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/msg/ResultInfo.h"
#include "battle/rules/BattleBuffUiData.h"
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
    // What a unit's x gains against the area: the camera's offset, in scene units.
    virtual double unitXOffset() const { return 0; }
    // Heights between the unit layer and the block's background.
    virtual double unitToBgY(double y) const { return y; }
    virtual double bgToUnitY(double y) const { return y; }

    // Rage and the turn to spend it (leader skills).
    virtual bool bAutoFight() const { return false; }
    virtual int32_t totalRage() const { return 0; }
    virtual int32_t enemyTotalRage() const { return 0; }
    virtual bool isTopPriorityForRage(const BattleUnit& /*unit*/) const { return false; }
    virtual void increaseRageIdx(bool /*allySide*/, const BattleUnit& /*unit*/) {}

    // Lanes of the current block (unit-layer heights).
    virtual int32_t calculateLine(double /*y*/) const { return 1; }
    virtual double calculateLineCenterY(int32_t /*lane*/) const { return 0; }

    // The stage skills of each side, cast by every unit of that side as it first enters the fight.
    virtual std::vector<std::string> readAllyInstSkillIds() const { return {}; }
    virtual std::vector<std::string> readEnemyInstSkillIds() const { return {}; }
    // The player's global skill is cast once per side by its phantom unit.
    virtual bool globalSkillCasted(int32_t /*group*/) const { return false; }
    virtual void setGlobalSkillCasted(int32_t /*group*/) {}
    // A scripted scene holds the camera: monsters entering the fight then idle.
    virtual bool freezeCamera() const { return false; }
    // The player's manual leader (empty for none), and a new one chosen after an ally's death.
    virtual std::string manualLeaderId() const { return std::string(); }
    virtual void chooseNewManualLeader() {}
    // The unit of a formation slot on one side (the first on stage, or the first at all), or null.
    virtual BattleUnit* readUnitBySlot(bool /*ally*/, int32_t /*slot*/, bool /*shouldBeOnStage*/) const { return nullptr; }
    // Scene: puts a unit that entered the battlefield on it, and re-sorts.
    virtual void addUnitToScene(BattleUnit& /*unit*/) {}
    // HUD: the hero card of an ally that entered the battlefield.
    virtual void uiChangeHero(const std::string& /*unitId*/) {}
    // Team fight: a ghost for the owner of an ally that died.
    virtual void createGhostUnit(const std::string& /*ownerId*/) {}
    // Whether the side still has a living combat unit on stage.
    virtual bool hasCombatUnits(int32_t /*group*/) const { return false; }
    // Re-sort the scene by depth at the next sort step.
    virtual void sortUnits() {}
    // Re-sort the scene by depth now (a walk that asks for it).
    virtual void sortUnitsNow() { sortUnits(); }
    // The fight runs: not finished and the frame loop beating.
    virtual bool fightRunning() const { return false; }
    // Releases the leader-change lock after the delay (real time): an ally's come-out has ended.
    virtual void releaseChangingLeader(int32_t /*delayMs*/) {}

    // Team fight: what an owned unit announces to the room.
    virtual void sendSyncMsgLockTarget(int32_t /*frame*/, const std::string& /*unitId*/, const std::string& /*targetId*/,
                                       int32_t /*sourceState*/) {}
    virtual void sendSyncMsgManualMove(int32_t /*frame*/, const std::string& /*unitId*/, int32_t /*type*/,
                                       int32_t /*line*/, double /*x*/, double /*y*/, bool /*relocate*/) {}

    // The scene and HUD.
    virtual void showLaneAni(int32_t /*lane*/) {}
    virtual void clearTargetMarker() {}
    // Takes the target marker away only when it sits on that unit (the unit died).
    virtual void clearTargetMarkerOn(const std::string& /*unitId*/) {}
    virtual void uiAddBuff(const std::string& /*unitId*/, const BattleBuffUiData& /*buff*/, bool /*boss*/) {}
    virtual void uiRemoveBuff(const std::string& /*unitId*/, const std::string& /*buffId*/, bool /*boss*/) {}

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
