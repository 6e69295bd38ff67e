#pragma once
// BattleArena: the living content of one block: allied and enemy units with their index by id, the manual
// leader, the block's spawn points and triggers at run time, monster points and the removed dead. The stage makes
// one per block; the next block's arena takes the allies over (copyDataFrom). It draws nothing.
//
// Lists may change while a chain of calls walks them (a kill record removing a unit): every walk that can cause
// removals works on a copy and visits each unit once.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/flow/BattlePortal.h"
#include "battle/flow/stage/BaseArenaBlock.h"
#include "battle/flow/stage/Monster.h"
#include "battle/flow/stage/Trigger.h"
#include "battle/rules/BattleUnit.h"
#include "platform/amf/Value.h"

namespace vt {

class BattleStage;
class BattleTrigger;
class TriggerProcessor;

class BattleArena {
public:
    BattleArena(BattleStage* stage, BaseArenaBlockPtr block, const std::optional<std::vector<TriggerPtr>>& triggers);
    ~BattleArena();
    BattleArena(const BattleArena&) = delete;
    BattleArena& operator=(const BattleArena&) = delete;

    void copyDataFrom(BattleArena& old);
    void startFight();
    void stopFight();
    void dispose(bool keepAllies = false);

    // --- settings
    const std::string& manualLeaderId() const { return manualLeaderId_; }
    void manualLeaderId(const std::string& id) { manualLeaderId_ = id; }
    // Keys "slot|designId"; a key whose slot is not a number is logged and skipped.
    void mapRewards(const std::map<std::string, amf::Value>& rewards);
    void mapMonsterPoints(std::optional<std::map<std::string, double>> points) { mapMonsterPoints_ = std::move(points); }
    int64_t startTime() const { return startTime_; }
    const std::vector<BattleUnitPtr>& allies() const { return allies_; }
    const std::vector<BattleUnitPtr>& enemies() const { return enemies_; }
    const std::vector<double>& barrierList() const { return barriers_; }
    void suspend(bool flag);
    const std::map<std::string, std::string>& randomMonsters() const { return randomMonsters_; }
    int32_t monsterPoints() const { return monsterPoints_; }

    // --- units
    void addUnit(const BattleUnitPtr& unit);
    BattleUnit* readUnit(const std::string& uuid) const;
    BattleUnitPtr readUnitPtr(const std::string& uuid) const;
    BattleUnit* readUnitBySlot(bool ally, int32_t slotIdx, bool shouldBeOnStage = true) const;
    BattleUnit* manualLeader() const;
    BattleUnit* readFirstManualLeader() const;
    BattleUnit* readLastDeadAlly(const std::string& ownerId) const;
    double readAllyCenterX() const;
    bool hasCombatUnits(int32_t group) const;
    bool checkIsSelfHero(const std::string& unitId) const { return ownHeroes_.count(unitId) > 0; }
    void removeUnit(const BattleUnitPtr& unit);
    void killUnit(const std::string& unitId);
    void killMonstersByPortalIdx(int32_t portalIdx);
    void resetAllAllyAttributes();

    // --- side tests
    bool allyAllDead() const;
    bool enemyAllDead() const;
    bool checkAllyDeadByOwner(const std::string& ownerId) const;
    int32_t aliveAllyCount() const;
    int32_t aliveEnemyCount() const;

    // --- monster points
    void changeMonsterPoints(int32_t pt);

    // --- spawn points
    std::optional<std::vector<MonsterPtr>> getNewMonsters();
    BattlePortal* readPortal(const std::string& id) const;
    bool portalActive(const std::string& id) const { return active_.count(id) > 0; }
    bool portalDead(const std::string& id) const { return dead_.count(id) > 0; }
    // Trigger actions: activate an inactive spawn point, or kill one (spawned monsters and unborn entries).
    void activatePortal(const std::string& id, int32_t defaultAIState);
    void killPortal(const std::string& id);
    void killAllPortals(bool spawned, bool unborn);
    const std::map<std::string, std::string>& entryUnits() const { return entryToUnit_; }
    bool inGraveyard(const std::string& unitId) const { return graveyard_.count(unitId) > 0; }

    // --- triggers
    void processTriggers();
    std::map<std::string, std::unique_ptr<BattleTrigger>>& inactiveTriggers() { return inactiveTriggers_; }
    std::map<std::string, std::unique_ptr<BattleTrigger>>& activeTriggers() { return activeTriggers_; }

    BattleStage* stage() const { return stage_; }
    const BaseArenaBlockPtr& block() const { return block_; }

private:
    void activationPass();
    bool conditionHolds(BattlePortal& p);
    std::string slotKey(int32_t portalIdx, int32_t entryIdx, int32_t copy, bool npc) const;

    BattleStage* stage_;
    BaseArenaBlockPtr block_;
    std::vector<BattleUnitPtr> allies_;
    std::vector<BattleUnitPtr> enemies_;
    std::unordered_map<std::string, BattleUnitPtr> index_;
    int64_t startTime_ = 0;
    std::optional<std::map<std::string, double>> mapMonsterPoints_;
    int32_t monsterPoints_ = 0;
    std::string manualLeaderId_;
    std::set<std::string> ownHeroes_;
    std::map<std::string, std::string> randomMonsters_;
    std::set<std::string> graveyard_;
    std::map<std::string, std::string> entryToUnit_;
    // Ordered by id, so every pass visits spawn points and triggers in the same order on every run.
    std::map<std::string, std::unique_ptr<BattlePortal>> inactive_, active_, dead_;
    std::vector<double> barriers_;
    std::map<std::string, std::unique_ptr<BattleTrigger>> inactiveTriggers_, activeTriggers_;
    std::unique_ptr<TriggerProcessor> triggerProcessor_;
    bool disposed_ = false;
};

}  // namespace vt
