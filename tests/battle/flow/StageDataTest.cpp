/*
 * Checks the stage data records apart from a running battle: what they draw at random, add up,
 * look up and carry through encoding. Lookups by id go through an installed story-line table,
 * which the tests replace with maps of their own, and random draws come from a fixed sequence, so
 * results can be worked out by hand. Both replacements are global, so small scope objects put them
 * in and take them out again. A test must create its scope before the call that looks up or draws.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "battle/flow/stage/InstanceData.h"
#include "battle/flow/stage/Monster.h"
#include "battle/flow/stage/StageDataClasses.h"
#include "battle/flow/stage/StorylineTables.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Random.h"
#include "support/LogCapture.h"

namespace vt {
namespace {

// The story-line table as a test fills it.
class FakeTables : public StorylineTables {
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
        // An unknown id gives a null pointer, which the records under test have to cope with.
        // Nothing is inserted into the map.
        auto it = m.find(id);
        return it == m.end() ? nullptr : it->second;
    }
};

struct TablesScope {
    std::shared_ptr<FakeTables> tables = std::make_shared<FakeTables>();
    TablesScope() { StorylineTables::install(tables); }
    // Runs also when a failed ASSERT leaves the test early, so no later test sees this table.
    ~TablesScope() { StorylineTables::install(nullptr); }
};

struct RandomScope {
    runtime::Random::Source old;
    // Setting a source hands back the one before it, which the destructor restores. Nested scopes
    // therefore unwind in order.
    explicit RandomScope(std::vector<double> values) { old = runtime::Random::setSource(runtime::sequenceSource(std::move(values))); }
    ~RandomScope() { runtime::Random::setSource(old); }
};

PortalSubjectPtr subject(int32_t interval, const std::string& objId) {
    auto s = std::make_shared<PortalSubject>();
    s->refreshInterval = interval;
    s->objId = objId;
    return s;
}

TEST(StageData, BlockSceneIsDrawnOnceAndKept) {
    ArenaBlock block;
    block.sceneIdList = {"s0", "s1", "s2"};
    {
        // A draw of 0.5 over three ids gives 0.5 * 3 = 1.5, so index 1.
        RandomScope r({0.5});
        EXPECT_EQ(block.sceneId(), "s1");
    }
    // A fresh draw of 0.0 would give "s0". Getting "s1" twice shows that the first choice is kept
    // and the source is not asked again.
    RandomScope r({0.0, 0.9});
    EXPECT_EQ(block.sceneId(), "s1");
    EXPECT_EQ(block.sceneId(), "s1");
    ArenaBlock none;
    EXPECT_FALSE(none.sceneId());
}

TEST(StageData, StarsAndExperienceSums) {
    InstanceData inst;
    EXPECT_EQ(inst.maxStar(), 0);
    InstanceData rated;
    // The stars add up: 1 + 1 + 2 = 4.
    for (int s : {1, 1, 2}) {
        auto r = std::make_shared<StarRule>();
        r->star = s;
        rated.starRuleList.push_back(r);
    }
    EXPECT_EQ(rated.maxStar(), 4);
    rated.starRuleList.clear();
    EXPECT_EQ(rated.maxStar(), 4) << "the sum is kept once worked out";

    // Type 1 counts as the player's experience and type 2 as the heroes', where two rewards add
    // up: 5 + 7 = 12.
    for (auto [type, amount] : std::vector<std::pair<int, int>>{{1, 10}, {2, 5}, {2, 7}}) {
        auto r = std::make_shared<RewardData>();
        r->type = type;
        r->amountMax = amount;
        inst.rewardList.push_back(r);
    }
    EXPECT_EQ(inst.readUserExpReward(), 10);
    EXPECT_EQ(inst.readHeroExpReward(), 12);
}

TEST(StageData, AllMonstersSkipDisabledEntriesAndKeyBySlot) {
    TablesScope scope;
    auto design = std::make_shared<MonsterData>();
    design->id = "m1";
    scope.tables->monsters["m1"] = design;
    InstanceData inst;
    inst.arenaBlocks.push_back(std::make_shared<ArenaBlock>());
    auto second = std::make_shared<ArenaBlock>();
    auto portal = std::make_shared<Portal>();
    // The middle entry has interval -1, which disables it. It keeps its place in the list, so the
    // third entry still has index 2.
    portal->refreshList = {subject(0, "m1"), subject(-1, "m1"), subject(500, "m1")};
    second->portalList.push_back(portal);
    inst.arenaBlocks.push_back(second);

    auto all = inst.readAllMonsters();
    std::set<std::string> keys;
    for (const auto& [k, v] : all) keys.insert(k);
    // A key is block, portal, entry and unit index. "1_0_2_0" is the first unit of the third entry
    // of the first portal in the second block, the first block having no portals.
    EXPECT_EQ(keys, (std::set<std::string>{"1_0_0_0", "1_0_2_0"}));
    EXPECT_EQ(all["1_0_2_0"], design);
}

TEST(StageData, TriggerListResolvesKnownIdsInOrder) {
    TablesScope scope;
    auto t1 = std::make_shared<Trigger>();
    auto t2 = std::make_shared<Trigger>();
    scope.tables->triggers = {{"t1", t1}, {"t2", t2}};
    InstanceData inst;
    auto block = std::make_shared<ArenaBlock>();
    block->triggerIdList = {"t2", "missing", "t1"};
    auto empty = std::make_shared<ArenaBlock>();
    empty->triggerIdList = {"missing"};
    inst.arenaBlocks = {block, empty};
    auto list = inst.readTriggerList(0);
    ASSERT_TRUE(list);
    // The order is that of the block's id list, not of the table, and the unknown id leaves no
    // gap.
    EXPECT_EQ(*list, (std::vector<TriggerPtr>{t2, t1}));
    EXPECT_FALSE(inst.readTriggerList(1)) << "no id resolves: no triggers";
    EXPECT_FALSE(inst.readTriggerList(2)) << "no such block";
    EXPECT_EQ(inst.readArenaBlock(-1), nullptr);
}

TEST(StageData, BaseKindWithoutOverridesLogsAndAnswersNothing) {
    test::LogCapture log;
    // The base kind answers with zero, null or no value and logs the call, so a subclass that
    // lacks an override shows up in the log and does not crash.
    BaseInstanceData base;
    EXPECT_EQ(base.readArenaBlockAmount(), 0);
    EXPECT_EQ(base.readArenaBlock(0), nullptr);
    EXPECT_FALSE(base.readTriggerList(0));
    EXPECT_EQ(base.readMonsterData("x"), nullptr);
    EXPECT_TRUE(log.has("readArenaBlockAmount(), 子类未继承此函数，后果很严重！"));
    EXPECT_TRUE(log.has("readArenaBlock(), 子类未继承此函数，后果很严重！"));
    EXPECT_TRUE(log.has("readTriggerList(), 子类未继承此函数，后果很严重！"));
    EXPECT_TRUE(log.has("readMonsterData(), 子类未继承此函数，后果很严重！"));
}

TEST(StageData, RefreshPointDrawsInsideTheAreaAndShiftsScreenRelativeOnes) {
    Portal p;
    p.location = std::make_shared<MRect>(100, 300, 100, 50);
    // The first draw goes to y and the second to x: 300 + 0.5 * 50 = 325 and 100 + 0.25 * 100 =
    // 125.
    RandomScope r({0.5, 0.25});
    MPoint scene = p.randomRefreshPt(640);
    EXPECT_DOUBLE_EQ(scene.y, 325);
    EXPECT_DOUBLE_EQ(scene.x, 125);
    // Relative to the screen, x also gains the offset passed in: 640 + 125 = 765.
    p.locationRef = Portal::LOCATION_REF_SCREEN;
    MPoint screen = p.randomRefreshPt(640);
    EXPECT_DOUBLE_EQ(screen.x, 765);  // in [740, 840)
}

TEST(StageData, CreatedMonstersTakeTheGivenIdOrAFreshOne) {
    auto design = std::make_shared<MonsterData>();
    design->id = "m7";
    // No such hero exists. The monster is still made and keeps its id, level and link to its
    // design.
    design->heroDataId = "no-such-hero";
    design->level = 12;
    auto a = design->createMonster();
    auto b = design->createMonster();
    EXPECT_FALSE(a->id.empty());
    EXPECT_NE(a->id, b->id);
    auto keyed = design->createMonster(std::string("0_1_2_0"));
    EXPECT_EQ(keyed->id, "0_1_2_0");
    EXPECT_EQ(keyed->monsterDataId, "m7");
    EXPECT_EQ(keyed->monsterData(), design);
    EXPECT_EQ(keyed->level, 12);
}

TEST(StageData, StageRecordsReadFromTheirAliases) {
    // The classes must be known to the codec before the round trip, or the bytes could not be
    // turned back into these types.
    registerStageDataClasses();
    auto inst = std::make_shared<InstanceData>();
    inst->timeLimit = 90;
    auto block = std::make_shared<ArenaBlock>();
    block->aniEnterId = "enter";
    block->areaRect = std::make_shared<MRect>(0, 0, 1200, 600);
    auto portal = std::make_shared<Portal>();
    portal->condition = std::make_shared<PortalCondition>();
    portal->condition->type = PortalCondition::TYPE_MONSTER_POINT;
    portal->refreshList.push_back(subject(250, "m1"));
    block->portalList.push_back(portal);
    inst->arenaBlocks.push_back(block);

    auto back = amf::decodeAs<InstanceData>(amf::encodeAs(std::shared_ptr<amf::Typed>(inst)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->timeLimit, 90);
    ASSERT_EQ(back->readArenaBlockAmount(), 1);
    // Blocks are handed out as their base type. The cast succeeds only if decoding rebuilt the
    // concrete class.
    auto b = std::dynamic_pointer_cast<ArenaBlock>(back->readArenaBlock(0));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->aniEnterId, "enter");
    EXPECT_DOUBLE_EQ(b->areaRect->width, 1200);
    EXPECT_EQ(b->portalList[0]->condition->type, 3);
    EXPECT_EQ(b->portalList[0]->refreshList[0]->refreshInterval, 250);
}

}  // namespace
}  // namespace vt
