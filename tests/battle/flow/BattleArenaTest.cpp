/*
 * Drives the arena of one map block through spawning, unit deaths, rewards, leader choice and the
 * end of a fight, on a clock the tests move by hand. A test fills the shared block with spawn
 * points, builds the arena from it, then advances the clock and reads which monsters came out.
 * Reading takes the new monsters away from the arena, so each read is also a step of the scenario.
 * The ids that come out are then put back as enemy units and killed by fight records, which is how
 * conditions that depend on deaths or hit points come true. Tests that install their own unit
 * control or sound backend replace it again at their end.
 */
#include <gtest/gtest.h>

#include "app/base/Constant.h"
#include "app/sound/SoundManager.h"
#include "battle/flow/BattleArena.h"
#include "battle/flow/IUnitControl.h"
#include "battle/flow/msg/ResultInfoKillMonster.h"
#include "platform/sound/RecordingBackend.h"
#include "support/BattleFlowFixture.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

namespace vt {
namespace {

using test::BattleFlowTest;

// Spawn points of block 0: each entry (interval ms, amount, object type) in order.
struct Entry {
    // Milliseconds to wait after the previous spawn. Zero brings the entry out together with the
    // one before it at the first read, and a negative value means it never spawns.
    int32_t interval;
    int32_t amount = 1;
    int32_t objType = PortalSubject::OBJECT_TYPE_MONSTER;
};

class BattleArenaTest : public BattleFlowTest {
protected:
    // Appends one spawn point to the block, so it has to be called before the arena is asked for
    // monsters. The position in the portal list becomes the second number of the monster ids: the
    // third point declared yields 0_2_0_0.
    PortalPtr portal(const std::string& id, std::vector<Entry> entries, int32_t condition = 0,
                     const std::string& ref = "", double value = 0) {
        auto p = std::make_shared<Portal>();
        p->id = id;
        p->condition = std::make_shared<PortalCondition>();
        p->condition->type = condition;
        p->condition->refObjId = ref;
        p->condition->refValue = value;
        p->location = std::make_shared<MRect>(100, 100, 100, 50);
        int n = 0;
        for (const Entry& e : entries) {
            auto s = std::make_shared<PortalSubject>();
            // Entry ids count from zero within their point, as in p0_s0. The arena reports spawned
            // units under this id, and an HP condition names the entry it watches by it.
            s->id = id + "_s" + std::to_string(n++);
            s->refreshInterval = e.interval;
            s->amount = e.amount;
            s->objType = e.objType;
            // SetUp registers the design m1, which is why each entry can refer to it without a
            // test declaring it.
            s->objId = "m1";
            p->refreshList.push_back(s);
        }
        block->portalList.push_back(p);
        return p;
    }
    // Reading consumes: a monster listed once is not listed by the next call. A null list from the
    // arena and an empty one both come back as an empty vector, so tests can compare either with
    // plain equality.
    std::vector<std::string> spawnIds() {
        std::vector<std::string> ids;
        if (auto ms = arena().getNewMonsters())
            for (const auto& m : *ms) ids.push_back(m->id);
        return ids;
    }
    // Puts the monsters on the arena as enemy units (as the stage does).
    void field(const std::vector<std::string>& ids) {
        // Takes ids of the form block_point_entry_copy. An id with the NPC_ prefix would make the
        // number parsing throw, so ally NPCs cannot be fielded this way.
        for (const std::string& id : ids) {
            auto m = battle->createMonster("m1", id);
            auto u = BattleUnit::create(id);
            u->group = 2;
            u->battleStg = battle.get();
            // A full bar of 100 is what the HP tests calculate with, and it must be set before the
            // unit takes over the monster's properties.
            m->attributes = {{UnitHero::PROP_HP_MAX, 100}, {UnitHero::PROP_HP_INIT, 100}};
            const auto parts = split(id);
            // These two numbers tie the unit to its spawn point and entry. For 0_0_2_1 the parts
            // are 0, 0, 2, 1, giving point 0 and entry 2.
            m->portalIdx = parts[1];
            m->subjectIdx = parts[2];
            u->recordUnitProps(m, false);
            arena().addUnit(u);
        }
    }
    // Cuts an id at its underscores and converts each piece to a number. An empty or non-numeric
    // piece makes std::stoi throw, so a malformed id ends the test instead of passing as zero.
    static std::vector<int> split(const std::string& key) {
        std::vector<int> out;
        size_t at = 0;
        while (at <= key.size()) {
            size_t next = key.find('_', at);
            // At the last piece next is npos and the length becomes huge, but substr clamps it to
            // the end of the key.
            out.push_back(std::stoi(key.substr(at, next - at)));
            if (next == std::string::npos) break;
            at = next + 1;
        }
        return out;
    }
    // The kill record comes first because it names its target by id, so the unit must still be on
    // the arena. Removal follows as a separate step.
    void killAndRemove(const std::string& id) {
        battle->interpretFightResultInfo(std::make_shared<ResultInfoKillMonster>(0, id));
        arena().removeUnit(arena().readUnitPtr(id));
    }
    void SetUp() override {
        BattleFlowTest::SetUp();
        monsterDesign("m1", "monsterHero");
    }
};

// The third entry is due exactly 1000 ms after the first two, so 999 ms yields nothing and one
// more yields it. The fourth has interval 0 but does not come in the same read as the timed entry;
// the next read brings it.
TEST_F(BattleArenaTest, EntriesSpawnByTheirIntervalsAfterThePreviousSpawn) {
    portal("p0", {{0}, {0}, {1000}, {0}});
    makeArena();
    EXPECT_EQ(spawnIds(), (std::vector<std::string>{"0_0_0_0", "0_0_1_0"}));
    clock->advance(999);
    EXPECT_TRUE(spawnIds().empty());
    clock->advance(1);
    EXPECT_EQ(spawnIds(), std::vector<std::string>{"0_0_2_0"});
    clock->advance(200);
    EXPECT_EQ(spawnIds(), std::vector<std::string>{"0_0_3_0"});
}

// With the first read at 1500 ms, the 1000 ms of the third entry have already passed, so it comes
// with the two immediate ones. The entry behind it is still held back for a later read.
TEST_F(BattleArenaTest, LateFirstCheckBringsTimedEntriesTogether) {
    portal("p0", {{0}, {0}, {1000}, {0}});
    makeArena();
    clock->advance(1500);
    EXPECT_EQ(spawnIds(), (std::vector<std::string>{"0_0_0_0", "0_0_1_0", "0_0_2_0"}));
}

TEST_F(BattleArenaTest, SuspendedTimeDoesNotCountTowardsAnInterval) {
    portal("p0", {{0}, {500}});
    makeArena();
    // The result is dropped on purpose: this read spawns the first entry, and the 500 ms of the
    // second count from there.
    spawnIds();
    clock->advance(300);
    arena().suspend(true);
    clock->advance(2000);
    arena().suspend(false);
    // Running time is now 300 + 199 = 499 ms. The 2000 ms under suspension are left out, so one
    // more millisecond completes the 500.
    clock->advance(199);
    EXPECT_TRUE(spawnIds().empty());
    clock->advance(1);
    EXPECT_EQ(spawnIds(), std::vector<std::string>{"0_0_1_0"});
}

// One entry with amount 3 gives three monsters that differ in the last number of their id. The
// second point waits on the death of the first, so it shows when the arena regards a point as
// dead.
TEST_F(BattleArenaTest, CopiesAreKeyedAndThePointIsDeadOnlyAfterAllDie) {
    portal("p0", {{0, 3}});
    portal("p1", {{0}}, PortalCondition::TYPE_PORTAL_ALL_DEAD, "p0");
    makeArena();
    auto ids = spawnIds();
    EXPECT_EQ(ids, (std::vector<std::string>{"0_0_0_0", "0_0_0_1", "0_0_0_2"}));
    // An entry with several copies is listed under the copy spawned last.
    EXPECT_EQ(arena().entryUnits().at("p0_s0"), "0_0_0_2");
    field(ids);
    EXPECT_FALSE(arena().enemyAllDead()) << "p1 still waits";
    killAndRemove("0_0_0_0");
    killAndRemove("0_0_0_1");
    EXPECT_FALSE(arena().portalDead("p0"));
    killAndRemove("0_0_0_2");
    EXPECT_TRUE(arena().portalDead("p0"));
    EXPECT_EQ(spawnIds(), std::vector<std::string>{"0_1_0_0"}) << "p1 activates once p0 is all dead";
}

// Points 0, 1 and 2 each use a different condition, and the second number of the spawned ids tells
// which one fired. The HP point watches the entry pts_s0, so it can fire only after that monster
// has been fielded.
TEST_F(BattleArenaTest, ConditionKinds) {
    portal("pts", {{0}}, PortalCondition::TYPE_MONSTER_POINT, "", 0);
    portal("trig", {{0}}, PortalCondition::TYPE_TRIGGER);
    portal("hp", {{0}}, PortalCondition::TYPE_MONSTER_HP_BELOW, "pts_s0", 0.5);
    makeArena();
    EXPECT_TRUE(arena().portalActive("pts")) << "points 0 reached at once";
    auto first = spawnIds();
    EXPECT_EQ(first, std::vector<std::string>{"0_0_0_0"});
    field(first);
    EXPECT_FALSE(arena().portalActive("hp"));
    // 100 - 50 leaves a ratio of 0.5, equal to the condition's value, which pins the comparison as
    // inclusive.
    arena().readUnit("0_0_0_0")->unitHero->changeHp(-50);
    EXPECT_EQ(spawnIds(), std::vector<std::string>{"0_2_0_0"}) << "hp ratio at the value activates";
    EXPECT_FALSE(arena().portalActive("trig")) << "only a trigger activates it";
    // The number handed to the trigger ends up as the default AI state of the monsters it
    // releases.
    arena().activatePortal("trig", 5);
    auto triggered = arena().getNewMonsters();
    ASSERT_TRUE(triggered);
    EXPECT_EQ(triggered->at(0)->defaultAIState, 5);
}

// An entry that never spawns and an entry that is a barrier leave nothing that could be killed, so
// the point stays alive after its one monster falls. Killing the point directly is what ends it.
TEST_F(BattleArenaTest, DisabledAndBarrierEntriesNeverDieByDeaths) {
    portal("p0", {{0}, {-1}, {0, 1, PortalSubject::OBJECT_TYPE_INVISIBLE_BARRIER}});
    makeArena();
    test::LogCapture log;
    auto ids = spawnIds();
    EXPECT_EQ(ids, std::vector<std::string>{"0_0_0_0"});
    EXPECT_TRUE(log.has("只怪物刷新时间间隔为负数"));
    // Barriers go to a list of their own and do not appear among the new monsters.
    EXPECT_EQ(arena().barrierList().size(), 1u);
    field(ids);
    killAndRemove("0_0_0_0");
    EXPECT_FALSE(arena().portalDead("p0"));
    arena().killPortal("p0");
    EXPECT_TRUE(arena().portalDead("p0"));
}

// The number in front of the bar is a packed slot: the last two digits are the copy, the two
// before them the entry, then the point, then the block. So 102305 reads as 1, 0, 23, 05 and
// becomes 1_0_23_5, while 2 becomes 0_0_0_2.
TEST_F(BattleArenaTest, RewardKeysPlaceDesignsInSlotsAndBadKeysAreSkipped) {
    test::LogCapture log;
    // Registered because slot 0_0_0_2 really spawns here. The other two designs land in block 1,
    // which this test does not spawn.
    monsterDesign("rare", "rareHero");
    portal("p0", {{0, 3}, {0, 1, PortalSubject::OBJECT_TYPE_ALLY_NPC}});
    makeArena();
    // The rewards must be mapped before the monsters are read, since the design is swapped in when
    // a monster is created. Two of the five keys are refused: abc is no number, and 12 has no bar.
    arena().mapRewards({{"2|rare", amf::Value(1)},
                        {"100000|other", amf::Value(1)},
                        {"abc|bad", amf::Value(1)},
                        {"12", amf::Value(1)},
                        {"102305|deep", amf::Value(1)}});
    EXPECT_EQ(arena().randomMonsters().at("0_0_0_2"), "rare");
    EXPECT_EQ(arena().randomMonsters().at("1_0_0_0"), "other");
    EXPECT_EQ(arena().randomMonsters().at("1_0_23_5"), "deep");
    EXPECT_EQ(arena().randomMonsters().count("0_0_0_0"), 0u) << "a key without a slot number is not slot 0";
    EXPECT_EQ(log.count("掉落表的键不是刷怪位置，已跳过："), 2u);
    auto ms = arena().getNewMonsters();
    ASSERT_TRUE(ms);
    // Three copies of the first entry plus one ally NPC, which is delivered in the same list with
    // its own id prefix.
    ASSERT_EQ(ms->size(), 4u);
    EXPECT_EQ(ms->at(2)->monsterDataId, "rare");
    EXPECT_EQ(ms->at(1)->monsterDataId, "m1");
    EXPECT_EQ(ms->at(3)->id, "NPC_0_0_1_0");
    EXPECT_TRUE(ms->at(3)->isAllyNpc);
}

// A ghost on the ally side does not keep that side alive, so a side holding just a ghost counts as
// dead. A living hero changes that until its HP is used up.
TEST_F(BattleArenaTest, SideTestsIgnoreGhostsAndAllyNpcs) {
    makeArena();
    auto& ghost = addUnit("g", 1, fighter("h", 100));
    ghost.unitHero->isGhost = true;
    EXPECT_TRUE(arena().allyAllDead());
    auto& hero = addUnit("a", 1, fighter("h", 100));
    EXPECT_FALSE(arena().allyAllDead());
    hero.unitHero->changeHp(-200);
    EXPECT_TRUE(arena().allyAllDead());
}

// An ally that is off the stage or dead is passed over as leader. Slot 3 is chosen ahead of slot
// 0, which comes up once slots 2 and 3 are both out.
TEST_F(BattleArenaTest, LeaderOrderAndLastDeadAlly) {
    makeArena();
    auto slotHero = [&](const std::string& id, int slot) {
        auto h = fighter("h", 100);
        h->battleIdx = slot;
        // The owner is needed because the last dead ally is looked up per owner.
        h->teamOwerId = "owner";
        return &addUnit(id, 1, h);
    };
    BattleUnit* captain = slotHero("s2", 2);
    BattleUnit* sub = slotHero("s3", 3);
    BattleUnit* zero = slotHero("s0", 0);
    captain->unitHero->onStage = false;
    EXPECT_EQ(arena().readFirstManualLeader(), sub);
    sub->unitHero->changeHp(-500);
    EXPECT_EQ(arena().readFirstManualLeader(), zero);

    captain->unitHero->changeHp(-500);
    IUnitControl::get().markDead(*sub);
    // Separates the two death marks in time, so the captain is clearly the later one.
    clock->advance(300);
    IUnitControl::get().markDead(*captain);
    zero->unitHero->changeHp(-500);  // dead, not yet marked: never chosen
    EXPECT_EQ(arena().readLastDeadAlly("owner"), captain);
}

TEST_F(BattleArenaTest, RevivingTheAlliesStandsThemLastAndLeavesNoGhostToBeRemovedLater) {
    // Records what a unit holds when it is told to stand.
    struct Stands : IUnitControl {
        struct Seen {
            std::string id;
            double hp;
            size_t buffs;
        };
        std::vector<Seen> seen;
        // Notes the unit's state before the base class acts, so the test sees what was true at the
        // moment of the call. The base still runs, because the unit's current action is checked
        // afterwards.
        void playAction(BattleUnit& u, const std::string& a, const std::vector<BattleUnit*>& t) override {
            if (a == "01") seen.push_back({u.uuid, u.unitHero->hp, u.unitHero->buffList.size()});
            IUnitControl::playAction(u, a, t);
        }
    };
    auto stands = std::make_shared<Stands>();
    IUnitControl::install(stands);
    makeArena();
    auto root = gpu::Sprite::create();
    auto& hero = addUnit("a", 1, fighter("h", 100));
    auto& ghost = addUnit("g", 1, fighter("h", 100));
    ghost.unitHero->isGhost = true;
    for (BattleUnit* u : {&hero, &ghost}) {
        root->addChild(std::static_pointer_cast<gpu::DisplayObject>(u->shared_from_this()));
        u->unitHero->changeHp(-200);
        u->markDead();  // gone in 500 ms
    }
    // Put on after the hero's death, so the revive has a buff to clear before the stand action.
    putBuff(hero, buffData(101), 5);
    arena().resetAllAllyAttributes();
    ASSERT_EQ(stands->seen.size(), 1u) << "only the hero is revived";
    EXPECT_EQ(stands->seen[0].id, "a");
    EXPECT_EQ(stands->seen[0].hp, 100) << "the stand comes once the hero lives again";
    EXPECT_EQ(stands->seen[0].buffs, 0u) << "and after its buffs are gone";
    EXPECT_EQ(hero.currAction(), "01");
    EXPECT_FALSE(hero.markDeadCalled);
    EXPECT_TRUE(ghost.markDeadCalled) << "a ghost is not revived";
    // A cancelled flag can be told from a pending one only after time has moved on.
    step(20);
    EXPECT_FALSE(hero.dieOut());
    EXPECT_FALSE(ghost.dieOut()) << "the ghost's pending gone flag was cancelled too";
    // Takes the recorder out again so that it does not serve the tests that follow.
    IUnitControl::install(nullptr);
}

// Two kills with different point values: a monster worth 0 leaves the display untouched, one worth
// 15 refreshes it.
TEST_F(BattleArenaTest, MonsterPointsRefreshTheHudOnlyAboveZero) {
    struct Hud : IFightController {
        std::vector<double> points;
        void uiRefreshPoint(double p) override { points.push_back(p); }
    } hud;
    battle->controller(&hud);
    portal("p0", {{0, 2}});
    makeArena();
    arena().mapMonsterPoints(std::map<std::string, double>{{"m1", 0}});
    auto ids = spawnIds();
    field(ids);
    killAndRemove(ids[0]);
    EXPECT_TRUE(hud.points.empty());
    // The table may be replaced in mid-fight; the second kill is scored by the new one.
    arena().mapMonsterPoints(std::map<std::string, double>{{"m1", 15}});
    killAndRemove(ids[1]);
    EXPECT_EQ(hud.points, std::vector<double>{15});
}

// Moving to the next block carries over the heroes and the chosen leader, while ally NPCs stay
// behind with the old arena.
TEST_F(BattleArenaTest, NextBlockArenaKeepsHeroesAndDropsAllyNpcs) {
    makeArena();
    addUnit("hero", 1, fighter("h", 100));
    auto npc = std::make_shared<MonsterData>();
    npc->id = "npc";
    auto m = std::make_shared<Monster>(npc);
    m->isAllyNpc = true;
    m->attributes = {{UnitHero::PROP_HP_MAX, 10}};
    auto u = BattleUnit::create("NPC_0_0_0_0");
    u->battleStg = battle.get();
    u->recordUnitProps(m, false);
    arena().addUnit(u);
    arena().manualLeaderId("hero");
    BattleArena next(battle.get(), block, std::nullopt);
    next.copyDataFrom(arena());
    ASSERT_EQ(next.allies().size(), 1u);
    EXPECT_EQ(next.allies()[0]->uuid, "hero");
    EXPECT_EQ(next.manualLeaderId(), "hero");
    // This arena was built by the test itself beside the battle's own, so the test also disposes
    // of it.
    next.dispose(true);
}

// Each side has one unit that is already down on the winning side, so the expected log shows that
// the dead winner and the losers strike no pose.
TEST_F(BattleArenaTest, AtTheEndTheWinningSidesLivingUnitsStrikeTheVictoryPoseAndEverySoundStops) {
    struct Poses : IUnitControl {
        std::vector<std::string> log;
        // Does not call the base class, so actions are logged and not played.
        void playAction(BattleUnit& u, const std::string& action, const std::vector<BattleUnit*>&) override {
            log.push_back(u.uuid + " " + action);
        }
    };
    // The end's poses as finalExit runs them after its delay (the delay itself is the stage test's).
    struct EndStage : BattleStage {
        using BattleStage::showUnitWinLoseAction;
    };
    struct Case {
        bool alliesWin;
        std::vector<std::string> poses;
    };
    for (const Case& c : {Case{true, {"a1 10"}}, Case{false, {"e1 10"}}}) {
        SCOPED_TRACE(c.alliesWin);
        auto poses = std::make_shared<Poses>();
        IUnitControl::install(poses);
        // The fixture's stage is replaced by one that exposes the pose method. The new stage
        // starts empty and needs the instance data and an arena before units can be added.
        battle->dispose();
        auto end = std::make_shared<EndStage>();
        battle = end;
        battle->instData(inst);
        makeArena();
        addUnit("a1", BattleUnit::UNIT_GROUP_LEFT, fighter("h", 100));
        // When the allies win, a2 is the dead winner. Otherwise the change is 0 and it stays alive
        // until the losing side falls below.
        addUnit("a2", BattleUnit::UNIT_GROUP_LEFT, fighter("h", 100)).unitHero->changeHp(c.alliesWin ? -500 : 0);
        addUnit("e1", BattleUnit::UNIT_GROUP_RIGHT, fighter("h", 100));
        addUnit("e2", BattleUnit::UNIT_GROUP_RIGHT, fighter("h", 100)).unitHero->changeHp(-500);
        // The losing side falls whole.
        for (const char* id : c.alliesWin ? std::vector<const char*>{"e1"} : std::vector<const char*>{"a1", "a2"})
            arena().readUnit(id)->unitHero->changeHp(-500);
        // The finish check must come before the poses, since it settles which side has won.
        ASSERT_TRUE(battle->checkFightFinish());
        ASSERT_EQ(battle->bWin(), c.alliesWin);
        // The fight's music and an effect still play when the poses begin.
        test::TempRoots roots;
        for (const char* f : {"bgm_fight", "hit"}) roots.putInstall(std::string("musics/") + f + ".mp3", "mp3");
        auto rec = std::make_shared<sound::RecordingBackend>();
        sound::SoundSystem::install(rec);
        // Reset after the new backend is in place, so no sound state from an earlier case or test
        // is carried along.
        SoundManager::resetForTests();
        Constant::PLATFORM_SOUND_IS_OPEN = true;
        ASSERT_TRUE(SoundManager::instance().playFile("bgm_fight", true));
        ASSERT_TRUE(SoundManager::instance().playFile("hit"));
        end->showUnitWinLoseAction();
        EXPECT_EQ(poses->log, c.poses);
        EXPECT_TRUE(rec->playsOf("musics/bgm_fight.mp3", true).empty()) << "the music plays on";
        EXPECT_TRUE(rec->playsOf("musics/hit.mp3", true).empty()) << "the effect plays on";
        SoundManager::resetForTests();
        sound::SoundSystem::install(std::make_shared<sound::RecordingBackend>());
        // The next round, which begins by disposing of the battle, meets this same stage again, so
        // a second dispose must be harmless.
        battle->dispose();
        IUnitControl::install(nullptr);
    }
}

}  // namespace
}  // namespace vt
