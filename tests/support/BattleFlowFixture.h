#pragma once
// A real battle stage for the flow's tests: a story stage of one block (designs registered in the test's own
// tables), its arena, units made from hero records with a given attribute table, a manual clock and hand-stepped
// frames. The unit layer is the headless one; the random source is a fixed sequence.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/stage/InstanceData.h"
#include "battle/flow/stage/StorylineTables.h"
#include "support/BattleRulesFixture.h"

namespace vt::test {

class FakeStorylineTables : public StorylineTables {
public:
    std::map<std::string, MonsterDataPtr> monsters;
    std::map<std::string, TriggerPtr> triggers;
    std::map<std::string, StoryScriptPtr> scripts;
    MonsterDataPtr readMonsterData(const std::string& id) const override { return find(monsters, id); }
    TriggerPtr readTrigger(const std::string& id) const override { return find(triggers, id); }
    StoryScriptPtr readStoryScript(const std::string& id) const override { return find(scripts, id); }

private:
    template <class M>
    static typename M::mapped_type find(const M& m, const std::string& id) {
        auto it = m.find(id);
        return it == m.end() ? nullptr : it->second;
    }
};

class BattleFlowTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        tables = std::make_shared<FakeStorylineTables>();
        StorylineTables::install(tables);
        inst = std::make_shared<InstanceData>();
        inst->id = "inst";
        block = std::make_shared<ArenaBlock>();
        block->areaRect = std::make_shared<MRect>(0, 0, 2000, 330);
        inst->arenaBlocks.push_back(block);
        battle = std::make_shared<BattleStage>();
        battle->instData(inst);
    }
    void TearDown() override {
        if (battle) battle->dispose();
        battle.reset();
        StorylineTables::install(nullptr);
        BattleRulesTest::TearDown();
    }
    // Makes the arena of block 0 (after the test has filled the block).
    BattleArena& makeArena() {
        battle->arena(std::make_unique<BattleArena>(battle.get(), block, inst->readTriggerList(0)));
        return *battle->arena();
    }
    BattleArena& arena() { return *battle->arena(); }
    // A unit in the arena fighting with the hero's table (hp from attribute 2 when 1 is not given).
    BattleUnit& addUnit(const std::string& id, int32_t group, const HeroPtr& h, double x = 0) {
        auto u = BattleUnit::create(id);
        u->group = group;
        u->battleStg = battle.get();
        u->recordUnitProps(h, false);
        u->setX(x);
        arena().addUnit(u);
        return *u;
    }
    static HeroPtr fighter(const std::string& dataId, double hp, AttributeMap extra = {}) {
        heroDesign(dataId);
        extra[UnitHero::PROP_HP_MAX] = hp;
        extra[UnitHero::PROP_HP_INIT] = hp;
        return hero(dataId, extra);
    }
    MonsterDataPtr monsterDesign(const std::string& id, const std::string& heroId) {
        heroDesign(heroId);
        auto m = std::make_shared<MonsterData>();
        m->id = id;
        m->heroDataId = heroId;
        tables->monsters[id] = m;
        return m;
    }

    std::shared_ptr<FakeStorylineTables> tables;
    std::shared_ptr<InstanceData> inst;
    std::shared_ptr<ArenaBlock> block;
    std::shared_ptr<BattleStage> battle;
};

}  // namespace vt::test
