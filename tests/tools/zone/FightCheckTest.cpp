#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>

#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/msg/CFightResult.h"
#include "battle/flow/msg/CFightStart.h"
#include "battle/flow/msg/EffectInfoSkill.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoKillMonster.h"
#include "battle/flow/msg/ResultInfoNewMonster.h"
#include "battle/flow/msg/ResultInfoSkillActivated.h"
#include "battle/flow/msg/SFightServerAuth.h"
#include "battle/flow/stage/InstanceData.h"
#include "battle/flow/stage/StorylineTables.h"
#include "core/events/GlobalTimer.h"
#include "model/tables/HeroContainer.h"
#include "platform/runtime/FrameSource.h"
#include "platform/runtime/Random.h"
#include "platform/zip/Zip.h"
#include "support/ZoneFixture.h"

namespace vt::test {
namespace {

class FightCheckTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        registerFightMessageClasses();
        c = &connect();
        login(*c, "fighter");
        create(*c, "战士一号");
    }
    void startFight(const std::string& guid) {
        auto s = std::make_shared<CFightStart>();
        s->guid = guid;
        c->send(s);
        // No reply: step until the server has read it (a check that follows on the same connection sees it).
    }
    std::shared_ptr<SFightServerAuth> result(const std::string& guid, bool win, std::vector<uint8_t> zipped,
                                             bool forceQuit = false) {
        auto r = std::make_shared<CFightResult>();
        r->guid = guid;
        r->instId = "inst_1";
        r->bWin = win;
        r->forceQuit = forceQuit;
        r->_zippedSequence = std::make_shared<amf::ByteArray>();
        r->_zippedSequence->data = std::move(zipped);
        return ask<SFightServerAuth>(*c, r, SFightServerAuth::MSG_NUM);
    }
    // The enemy is killed by a kill record, or hit by the given damages (no design: any damage kills it).
    static std::vector<ResultInfoPtr> battle(bool enemyKilled, std::vector<double> damages = {}) {
        std::vector<ResultInfoPtr> seq;
        auto spawn = std::make_shared<ResultInfoNewMonster>(0, "0_0_0_0");
        spawn->monsterDataId = "m1";
        seq.push_back(spawn);
        if (enemyKilled) seq.push_back(std::make_shared<ResultInfoKillMonster>(40, "0_0_0_0"));
        for (double amount : damages) {
            auto hit = std::make_shared<ResultInfoSkillActivated>(30, "1_ally");
            auto part = std::make_shared<EffectInfoSkill>();
            part->recordDamage("0_0_0_0", amount);
            hit->addActivatedEffect(part);
            seq.push_back(hit);
        }
        auto stop = std::make_shared<ResultInfoArenaTimestamp>(41);
        stop->type = ResultInfoArenaTimestamp::TYPE_ARENA_STOP;
        stop->pairId = 1;
        seq.push_back(stop);
        auto end = std::make_shared<ResultInfoArenaTimestamp>(41);
        end->type = ResultInfoArenaTimestamp::TYPE_ARENA_END;
        end->pairId = 1;
        seq.push_back(end);
        return seq;
    }
    ZoneClient* c = nullptr;
};

TEST_F(FightCheckTest, VerdictCodesOfTheCheck) {
    struct Case {
        const char* what;
        const char* startedGuid;
        const char* resultGuid;
        bool win;
        std::vector<uint8_t> bytes;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"won and shown", "g1", "g1", true, FightSequence::zip(battle(true)), 1},
        {"lost, nothing to show", "g2", "g2", false, FightSequence::zip(battle(false)), 1},
        {"claimed win with an enemy alive", "g3", "g3", true, FightSequence::zip(battle(false)), -4},
        {"another fight's guid", "g4", "other", true, FightSequence::zip(battle(true)), -1},
        {"not a zlib stream", "g5", "g5", true, {1, 2, 3, 4}, -2},
        {"no end record", "g6", "g6", false, FightSequence::zip({battle(true).front()}), -2},
        {"win shown by damage", "g8", "g8", true, FightSequence::zip(battle(false, {120})), 1},
        {"NaN damage claims a win", "g9", "g9", true, FightSequence::zip(battle(false, {NAN})), -4},
        {"infinite damage claims a win", "g10", "g10", true, FightSequence::zip(battle(false, {INFINITY})), -4},
        {"finite damages summing past the range", "g11", "g11", true,
         FightSequence::zip(battle(false, {DBL_MAX, DBL_MAX})), -4},
        {"NaN damage in a lost fight", "g12", "g12", false, FightSequence::zip(battle(false, {NAN})), 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        startFight(k.startedGuid);
        auto a = result(k.resultGuid, k.win, k.bytes);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->code, k.code);
        EXPECT_EQ(a->guid, k.resultGuid);
    }
}

TEST_F(FightCheckTest, TheCheckedOutcomeKeepsTheDamageLessHealingEachUnitTook) {
    // Two hits on the enemy, and a heal its own side cast on it.
    auto seq = battle(false, {300, 200});
    auto heal = std::make_shared<ResultInfoSkillActivated>(35, "0_0_0_1");
    auto part = std::make_shared<EffectInfoSkill>();
    part->isTargetEnemy = false;
    part->recordDamage("0_0_0_0", 50);
    heal->addActivatedEffect(part);
    seq.insert(seq.end() - 2, heal);
    auto unended = battle(false, {10});
    unended.pop_back();
    struct Case {
        const char* what;
        bool win;
        std::vector<ResultInfoPtr> seq;
        std::map<std::string, double> damages;
    } cases[] = {
        {"a lost fight", false, seq, {{"0_0_0_0", 450}}},
        {"a NaN amount tells nothing", false, battle(false, {300, NAN}), {}},
        {"a stream refused by the check tells nothing", false, unended, {}},
    };
    auto account = server->store().find("fighter");
    ASSERT_TRUE(account && account->user);
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string guid = "d" + std::to_string(++n);
        startFight(guid);
        ASSERT_TRUE(result(guid, k.win, FightSequence::zip(k.seq)));
        auto outcome = zone::fightOutcome(*server, account->user->id, guid);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->damages, k.damages);
    }
}

TEST_F(FightCheckTest, OversizedSequenceIsRefusedWithoutInflatingIt) {
    startFight("g1");
    std::vector<uint8_t> zeros(40u << 20, 0);
    auto a = result("g1", false, zip::compress(zeros));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->code, -2);
}

TEST_F(FightCheckTest, ResultResentAfterReloginIsCheckedAgainstTheSameFight) {
    startFight("g7");
    auto token = login(*c, "fighter")->zoneToken;
    clients.clear();
    c = &connect();
    login(*c, "fighter", token);
    auto a = result("g7", true, FightSequence::zip(battle(true)));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->code, 1);
}

// A whole battle of the client's own stage, seeded: a monster spawns, a trigger kills it 2 s into the fight,
// the block is won and the battle ends; the server's check accepts its record stream.
class FakeTables : public StorylineTables {
public:
    std::map<std::string, MonsterDataPtr> monsters;
    std::map<std::string, TriggerPtr> triggers;
    MonsterDataPtr readMonsterData(const std::string& id) const override {
        auto it = monsters.find(id);
        return it == monsters.end() ? nullptr : it->second;
    }
    TriggerPtr readTrigger(const std::string& id) const override {
        auto it = triggers.find(id);
        return it == triggers.end() ? nullptr : it->second;
    }
    StoryScriptPtr readStoryScript(const std::string&) const override { return nullptr; }
};

TEST_F(FightCheckTest, SeededBattleOfTheStagePassesTheCheck) {
    runtime::ManualFrames frames(30);
    GlobalTimer::instance().resetForTests();
    GlobalTimer::instance().initialize(&frames);
    auto oldRandom = runtime::Random::setSource(runtime::sequenceSource({0.25, 0.75, 0.5}));
    auto tables = std::make_shared<FakeTables>();
    StorylineTables::install(tables);
    auto heroes = HeroContainer::instance();
    if (!heroes->mapDesignData) heroes->mapDesignData = DesignDataMap{};
    for (const char* id : {"allyHero", "monsterHero"}) {
        auto h = std::make_shared<HeroData>();
        h->id = id;
        h->baseAttributes = {{1, 800}, {2, 800}};
        (*heroes->mapDesignData)[id] = h;
    }
    auto design = std::make_shared<MonsterData>();
    design->id = "m1";
    design->heroDataId = "monsterHero";
    tables->monsters["m1"] = design;
    auto trigger = std::make_shared<Trigger>();
    trigger->id = "t";
    trigger->condition = std::make_shared<TriggerCondition>();
    trigger->condition->type = TriggerCondition::TYPE_TIME_DELAY;
    trigger->condition->refValue = 2;
    auto kill = std::make_shared<TriggerAction>();
    kill->type = TriggerAction::TYPE_KILL_ALL_MONSTERS;
    kill->targetValueInt = 1;
    trigger->actionList.push_back(kill);
    tables->triggers["t"] = trigger;

    auto inst = std::make_shared<InstanceData>();
    inst->id = "inst_1";
    auto block = std::make_shared<ArenaBlock>();
    block->areaRect = std::make_shared<MRect>(0, 0, 2000, 330);
    block->triggerIdList = {"t"};
    auto portal = std::make_shared<Portal>();
    portal->id = "p";
    portal->condition = std::make_shared<PortalCondition>();
    portal->condition->type = 0;
    portal->location = std::make_shared<MRect>(900, 100, 100, 100);
    auto subject = std::make_shared<PortalSubject>();
    subject->id = "s";
    subject->objId = "m1";
    portal->refreshList.push_back(subject);
    block->portalList.push_back(portal);
    inst->arenaBlocks.push_back(block);

    auto ally = std::make_shared<Hero>();
    ally->id = "ally0";
    ally->dataId = "allyHero";
    ally->battleIdx = 2;
    ally->attributes = {{1, 800}, {2, 800}};
    bool finished = false;
    auto stage = BattleStage::create({ally}, inst, nullptr);
    stage->cbFightFinished([&] { finished = true; });
    for (int i = 0; i < 600 && !finished; ++i) {
        clock->advance(33);
        frames.raise();
    }
    ASSERT_TRUE(finished);
    EXPECT_TRUE(stage->bWin());

    startFight("seeded");
    auto msg = std::make_shared<CFightResult>();
    msg->guid = "seeded";
    msg->instId = inst->id;
    msg->bWin = stage->bWin();
    msg->sequence(stage->fightSequence());
    auto a = ask<SFightServerAuth>(*c, msg, SFightServerAuth::MSG_NUM);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->code, 1);

    stage->dispose();
    StorylineTables::install(nullptr);
    GlobalTimer::instance().resetForTests();
    runtime::Random::setSource(oldRandom);
}

}  // namespace
}  // namespace vt::test
