/*
 * Combat rules run here against plain fields and lists instead of a running battle. A test
 * registers designs in the shared containers, makes heroes that name them by id, and turns those
 * into units with unit(), which enters each one in the stage under its id and on its side. The
 * rules read the stage's fields, which the test sets at will, and what they report back is
 * appended to lists the test inspects. Time moves only through step() or the manual clock. SetUp
 * replaces process-wide state (clock, timer, random source, id counters) and TearDown clears it
 * again, so a derived fixture has to call both.
 */
#pragma once
// A battle without a stage loop for the combat-rule tests: a fake stage (frame counter, battle kind, rage and
// HUD calls recorded, units by id), a manual clock and hand-stepped frames, and builders of skill, buff and hero
// designs and of units that fight with a given attribute table. The random source is a fixed sequence.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/BattleUnit.h"
#include "battle/rules/DelayedTargetEffect.h"
#include "battle/rules/IBattleStage.h"
#include "battle/rules/UnitBuffEffect.h"
#include "battle/rules/UnitHero.h"
#include "core/data/DesignInstance.h"
#include "core/events/GlobalTimer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/SkillContainer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "platform/runtime/Random.h"

namespace vt::test {

// The answers and the records are not connected: a call that reports a change is written down, but
// no field that another method returns is altered by it. A test that needs the consequence sets
// the field itself.
class FakeBattleStage : public IBattleStage {
public:
    int32_t frame = 0;
    double hpFactorValue = 1;
    bool arena = false, resWar = false, teamFight = false, finished = false, syncCenter = false;
    // Plain pointers that own nothing; the side lists below and the fixture's own list keep the
    // units alive.
    std::map<std::string, BattleUnit*> units;
    std::vector<BattleUnitPtr> allyList, enemyList;
    std::vector<ResultInfoPtr> records;
    bool laneFree = true;
    MRect area{0, 0, 2000, 330};  // lanes of 110: reference rectangles 102 high
    // The camera's offset against the area, and how far the background's heights lie below the units'.
    double cameraOffset = 0, bgShiftY = 0;
    int32_t rageAlly = 0, rageEnemy = 0;
    bool rageTurn = true, autoFight = false;
    std::vector<std::string> rageTurnsPassed;
    std::vector<std::string> allyInstSkills, enemyInstSkills;
    bool cameraFrozen = false;
    std::string manualLeader;
    bool combatUnitsLeft = true;
    struct Lock { std::string unit, target; int32_t state; };
    std::vector<Lock> locks;
    struct Rage { int32_t delta; bool ally; };
    std::vector<Rage> rage;
    struct Hud { std::string id; double ratio; bool boss; };
    // HP and power refreshes go to separate lists, so the order within each kind is kept but not
    // the order between the two.
    std::vector<Hud> hpCalls, powerCalls;

    int32_t round() const override { return frame; }
    double hpFactor() const override { return hpFactorValue; }
    bool isArenaBattle() const override { return arena; }
    bool isResWarBattle() const override { return resWar; }
    bool isTeamFight() const override { return teamFight; }
    bool bFinished() const override { return finished; }
    bool isSyncCenter() const override { return syncCenter; }
    // totalRage() and enemyTotalRage() stay as they were after this call, since they return
    // rageAlly and rageEnemy.
    void changeRage(int32_t d, bool ally) override { rage.push_back({d, ally}); }
    BattleUnit* readUnit(const std::string& id) const override {
        auto it = units.find(id);
        return it == units.end() ? nullptr : it->second;
    }
    void uiRefreshHp(const std::string& id, double r, bool boss) override { hpCalls.push_back({id, r, boss}); }
    void uiRefreshPower(const std::string& id, double r, bool boss) override { powerCalls.push_back({id, r, boss}); }
    const std::vector<BattleUnitPtr>& allies() const override { return allyList; }
    const std::vector<BattleUnitPtr>& enemies() const override { return enemyList; }
    bool canChangeLine() const override { return laneFree; }
    MRect boundry() const override { return area; }
    double unitXOffset() const override { return cameraOffset; }
    // The two conversions undo each other: with bgShiftY at 20, a unit height of 100 becomes 120
    // for the background, and 120 comes back as 100.
    double unitToBgY(double y) const override { return y + bgShiftY; }
    double bgToUnitY(double y) const override { return y - bgShiftY; }
    bool bAutoFight() const override { return autoFight; }
    int32_t totalRage() const override { return rageAlly; }
    int32_t enemyTotalRage() const override { return rageEnemy; }
    // One answer for whichever unit asks; increaseRageIdx below notes the unit's uuid but does not
    // change it.
    bool isTopPriorityForRage(const BattleUnit&) const override { return rageTurn; }
    void increaseRageIdx(bool, const BattleUnit& u) override { rageTurnsPassed.push_back(u.uuid); }
    void interpretFightResultInfo(const ResultInfoPtr& r) override { records.push_back(r); }
    int32_t calculateLine(double y) const override {
        // With the default area a lane is 330 / 3 = 110 high, so y 109 is lane 1, 110 is lane 2
        // and 220 is lane 3. Heights above the area count as lane 1 and those below it as lane 3.
        const double h = area.height / 3;
        return y < area.top() + h ? 1 : (y < area.top() + 2 * h ? 2 : 3);
    }
    // Lanes count from 1: lane 2 of the default area gives 0 + 110 + 55 = 165.
    double calculateLineCenterY(int32_t lane) const override { return area.top() + (lane - 1) * area.height / 3 + area.height / 6; }
    std::vector<std::string> readAllyInstSkillIds() const override { return allyInstSkills; }
    std::vector<std::string> readEnemyInstSkillIds() const override { return enemyInstSkills; }
    bool freezeCamera() const override { return cameraFrozen; }
    std::string manualLeaderId() const override { return manualLeader; }
    bool hasCombatUnits(int32_t) const override { return combatUnitsLeft; }
    BattleUnit* readUnitBySlot(bool ally, int32_t slot, bool onStage) const override {
        // The first match in list order wins. Units without a hero are passed over, and with
        // onStage set so are those whose hero is not on the stage; null means no match.
        for (const auto& u : ally ? allyList : enemyList)
            if (u->unitHero && u->unitHero->tcSlotsIdx() == slot && (!onStage || u->unitHero->onStage)) return u.get();
        return nullptr;
    }
    void sendSyncMsgLockTarget(int32_t, const std::string& u, const std::string& t, int32_t st) override {
        locks.push_back({u, t, st});
    }
};

// Units made by the fixture hold a pointer to its stage member, so they must not be used after the
// test object is gone.
class BattleRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual();
        // Starting from 10'000, three calls of step() bring the process time to 10'099.
        clock->setProcessMs(10'000);
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        oldRandom = runtime::Random::setSource(runtime::sequenceSource({0.5}));
        // These counters are static and would run on from one test to the next, making ids depend
        // on which tests ran before.
        UnitBuffEffect::resetUuidForTests();
        DelayedTargetEffect::resetUuidForTests();
    }
    void TearDown() override {
        // The stage's side lists still share ownership after the clear below, so dropping the
        // pointers would not end the units; they are disposed explicitly while the stage and clock
        // still exist.
        for (auto& u : units) u->dispose();
        units.clear();
        // The timer is a singleton that was handed the address of this fixture's frames member,
        // which is destroyed with the test.
        GlobalTimer::instance().resetForTests();
        // Also lets go of the source set by randoms(), which captures the fixture.
        runtime::Random::setSource(oldRandom);
        runtime::Clock::install(nullptr);
        // The containers are shared by the whole process, so designs left in them would be found
        // by the next test.
        DesignInstance<SkillContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
    }

    // One display frame (33 ms) and, unless told otherwise, one stage frame.
    void step(int n = 1, bool stageFrames = true) {
        for (int i = 0; i < n; ++i) {
            // Clock and frame counter move before the frame is raised, so its listeners already
            // see the new time and round. With stageFrames false, time passes while round() stands
            // still.
            clock->advance(33);
            if (stageFrames) ++stage.frame;
            frames.raise();
        }
    }
    // The given draws in turn, then 0.5; counts every draw taken.
    void randoms(std::vector<double> v) {
        draws = 0;
        runtime::Random::setSource([this, v = std::move(v)]() {
            // The draw's number is its index: after randoms({0.1, 0.9}) three draws give 0.1, 0.9
            // and 0.5, and draws is 3. Draws from the source installed by SetUp are not counted.
            const size_t i = static_cast<size_t>(draws++);
            return i < v.size() ? v[i] : 0.5;
        });
    }

    static std::shared_ptr<SkillData> skillDesign(const std::string& id) {
        auto skills = SkillContainer::instance();
        if (!skills->mapDesignData) skills->mapDesignData = DesignDataMap{};
        auto d = std::make_shared<SkillData>();
        d->id = id;
        // The effect list is present but empty, ready for the test to append to. The table shares
        // the returned object, so later changes to it are seen by lookups; registering the same id
        // again replaces the entry.
        d->effectList.emplace();
        (*skills->mapDesignData)[id] = d;
        return d;
    }
    // Goes into mapBuffs rather than mapDesignData, so a skill and a buff may use the same id
    // without displacing each other.
    static std::shared_ptr<SkillData> buffSkillDesign(const std::string& id) {
        auto skills = SkillContainer::instance();
        if (!skills->mapBuffs) skills->mapBuffs.emplace();
        auto d = std::make_shared<SkillData>();
        d->id = id;
        d->effectList.emplace();
        (*skills->mapBuffs)[id] = d;
        return d;
    }
    // Registered in no table: the caller passes it to putBuff() or places it in a design.
    static std::shared_ptr<BuffEffectData> buffData(int32_t buffType, int32_t activateType = 1) {
        auto b = std::make_shared<BuffEffectData>();
        b->buffType = buffType;
        b->activateType = activateType;
        return b;
    }
    static std::shared_ptr<HeroData> heroDesign(const std::string& id) {
        auto heroes = HeroContainer::instance();
        if (!heroes->mapDesignData) heroes->mapDesignData = DesignDataMap{};
        auto h = std::make_shared<HeroData>();
        h->id = id;
        (*heroes->mapDesignData)[id] = h;
        return h;
    }
    // Names its design by id without creating it, so skillDesign() has to be called separately
    // with the same id.
    static SkillPtr skill(const std::string& id, int32_t level = 1) {
        auto s = std::make_shared<Skill>();
        s->dataId = id;
        s->level = level;
        return s;
    }
    // The attribute table is taken as given, and heroDesign() must register dataId where the
    // design is needed.
    static HeroPtr hero(const std::string& dataId, AttributeMap attrs) {
        auto h = std::make_shared<Hero>();
        h->dataId = dataId;
        h->attributes = std::move(attrs);
        return h;
    }
    // A unit on the fake stage, fighting as the hero; kept alive by the fixture.
    BattleUnit& unit(const std::string& id, int32_t group, const HeroPtr& h, bool initUI = true) {
        auto u = BattleUnit::create(id);
        // Side and stage are set before recordUnitProps, so they are in place for whatever it
        // does. Any group other than UNIT_GROUP_LEFT lands among the enemies. Reusing an id
        // redirects readUnit() to the newer unit, while the lists keep both.
        u->group = group;
        u->battleStg = &stage;
        u->recordUnitProps(h, initUI);
        stage.units[id] = u.get();
        (group == BattleUnit::UNIT_GROUP_LEFT ? stage.allyList : stage.enemyList).push_back(u);
        units.push_back(u);
        return *u;
    }
    UnitBuffEffectPtr putBuff(BattleUnit& u, std::shared_ptr<BuffEffectData> d, double value = 0,
                              const std::string& skillId = "buff") {
        // Stamped with the manual clock's current time. The data, value and skill id are filled in
        // before initActivateTimes and addBuff, so both work on a complete buff; the unit must
        // already have its hero.
        auto b = std::make_shared<UnitBuffEffect>(runtime::Clock::processMs(), UnitBuffEffect::nextUuid(), &u);
        b->buffEffectData = std::move(d);
        b->propValue = value;
        b->skillDataId = skillId;
        b->initActivateTimes();
        u.unitHero->addBuff(b);
        return b;
    }

    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
    runtime::Random::Source oldRandom;
    FakeBattleStage stage;
    int32_t draws = 0;
    std::vector<BattleUnitPtr> units;
};

}  // namespace vt::test
