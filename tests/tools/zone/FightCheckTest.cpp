/*
 * Drives the server's check of reported fights through a connected client. A case hands out a
 * fight under a guid, sends a CFightResult with a zipped stream of battle records, and compares
 * the code in the SFightServerAuth answer: 1 accepts, a negative value refuses. The fixture's
 * static builders compose honest streams, which the tables of cases then spoil in one respect at a
 * time. The hand-out has to come before the report, and SetUp has to run before a hit is built,
 * because hits carry the shared `caster` id that it fills in. The last test plays a simulated
 * battle and reports the stream that the battle itself recorded.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>

#include "StageFights.h"
#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/msg/CFightResult.h"
#include "battle/flow/msg/CFightStart.h"
#include "battle/flow/msg/EffectInfoBuff.h"
#include "battle/flow/msg/EffectInfoSkill.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoBuffTriggered.h"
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
#include "support/FightStages.h"
#include "support/ZoneFixture.h"

namespace vt::test {
namespace {

// The stage of most cases: block 0 places "m1", the last block (1) places "m1" at 1_0_0_0 and "m2" at 1_0_1_0,
// which its trigger kills outright; "m3" is another stage's monster, "m1" has 800 hit points.
std::shared_ptr<CodeStage> twoBlockStage() {
    auto s = std::make_shared<CodeStage>();
    s->id = "inst_1";
    s->monster("m1", 800);
    s->monster("m2", 300);
    s->monster("m3", 100);
    s->addBlock({"m1"});
    auto& last = s->addBlock({"m1", "m2"});
    s->addTrigger(last, "t_kill_m2", TriggerAction::TYPE_KILL_MONSTER, "e1");
    return s;
}

// Logs in one player with an armed striker and keeps its ids for the cases. Unit ids in the
// streams start with the block index, then the spawn point, then the entry: 1_0_1_0 is block 1,
// point 0, entry 1. A record that names another place belongs to no enemy of the stage.
class FightCheckTest : public ZoneFixture {
protected:
    // The base fixture comes first because connecting and logging in need its server. The player
    // id can be read only once the character has been created. A failed assertion here keeps the
    // test body from running, so cases may use `playerId` and `caster` without checking them.
    void SetUp() override {
        ZoneFixture::SetUp();
        registerFightMessageClasses();
        c = &connect();
        login(*c, "fighter");
        create(*c, "战士一号");
        auto account = server->store().find("fighter");
        ASSERT_TRUE(account && account->user);
        playerId = account->user->id;
        // The hits of the cases are the player's striker's, of at most 1500 (its attack of 1000, critical and
        // from behind).
        caster = armPlayer(*account->user);
    }
    // The fight of that guid handed out for `stage`, as a mode's start does it.
    void handOut(const std::string& guid, const zone::FightStage& stage) {
        zone::registerFight(*server, playerId, guid, stage);
    }
    // Shorthand for cases about the report rather than the stage. It uses "inst_1", the same id
    // that result() sends by default, so the two agree unless a case passes another.
    void handOut(const std::string& guid) { handOut(guid, zone::FightStage{"inst_1", twoBlockStage()}); }
    // Sends the report on the current connection and waits for the check's answer. It does not
    // hand the fight out, so a guid that was not registered before is answered with -1.
    std::shared_ptr<SFightServerAuth> result(const std::string& guid, bool win, std::vector<uint8_t> zipped,
                                             bool forceQuit = false, const std::string& instId = "inst_1") {
        auto r = std::make_shared<CFightResult>();
        r->guid = guid;
        r->instId = instId;
        r->bWin = win;
        r->forceQuit = forceQuit;
        r->_zippedSequence = std::make_shared<amf::ByteArray>();
        r->_zippedSequence->data = std::move(zipped);
        return ask<SFightServerAuth>(*c, r, SFightServerAuth::MSG_NUM);
    }
    // Hands out the fight `guid` of `stage`, reports it (`win`, `zipped`) and expects the check's answer `code`.
    void expectCheck(const std::string& guid, const zone::FightStage& stage, bool win, std::vector<uint8_t> zipped,
                     int32_t code) {
        handOut(guid, stage);
        // The report repeats the stage's own id, which rules out the mismatch answer -3 and leaves
        // the code to depend on the stream and the claim.
        auto a = result(guid, win, std::move(zipped), false, stage.instId);
        // A failed ASSERT returns from this helper only, so a caller's loop still goes on to its
        // next case.
        ASSERT_TRUE(a);
        EXPECT_EQ(a->code, code);
        EXPECT_EQ(a->guid, guid);
    }
    static std::shared_ptr<ResultInfoNewMonster> spawn(const std::string& id, const std::string& design, int32_t frame = 0) {
        auto n = std::make_shared<ResultInfoNewMonster>(frame, id);
        n->monsterDataId = design;
        return n;
    }
    // Builds one skill activation by the player's striker at frame 30. With `onEnemy` false the
    // same amount counts as healing and is taken off the damage the unit has suffered.
    static ResultInfoPtr hit(const std::string& id, double amount, bool onEnemy = true) {
        auto a = std::make_shared<ResultInfoSkillActivated>(30, caster);
        auto part = std::make_shared<EffectInfoSkill>();
        part->isTargetEnemy = onEnemy;
        part->recordDamage(id, amount);
        a->addActivatedEffect(part);
        return a;
    }
    // The clock's stop and the end, in block `block`.
    static void end(std::vector<ResultInfoPtr>& seq, int32_t block = 1) {
        // The stop has to precede the end. Callers rely on exactly these two records closing the
        // stream: with a kill record before them, end() - 3 is the place just after the last hit,
        // and pop_back() removes the end alone.
        for (int32_t type : {ResultInfoArenaTimestamp::TYPE_ARENA_STOP, ResultInfoArenaTimestamp::TYPE_ARENA_END}) {
            auto t = std::make_shared<ResultInfoArenaTimestamp>(41);
            t->type = type;
            t->pairId = 1;
            t->blockIdx = block;
            seq.push_back(t);
        }
    }
    // An honest win of twoBlockStage(): block 0's monster beaten, then the last block's m1 hit for its 800 hit
    // points (`damages`, when given, instead) and m2 killed by its trigger.
    static std::vector<ResultInfoPtr> battle(std::vector<double> damages = {500, 300}) {
        // Cases edit this stream by position, so the order matters: 0 and 1 are block 0's spawn
        // and hit, 2 and 3 are the spawns of the last block's m1 and m2, and the hits on m1 start
        // at 4. The kill record, the stop and the end follow. The default amounts give nine
        // records and 500 + 300 = 800 on m1.
        std::vector<ResultInfoPtr> seq{spawn("0_0_0_0", "m1"), hit("0_0_0_0", 800), spawn("1_0_0_0", "m1", 30),
                                       spawn("1_0_1_0", "m2", 30)};
        for (double amount : damages) seq.push_back(hit("1_0_0_0", amount));
        seq.push_back(std::make_shared<ResultInfoKillMonster>(40, "1_0_1_0"));
        end(seq);
        return seq;
    }
    ZoneClient* c = nullptr;
    std::string playerId;
    // Static because hit() is static and the streams are built without a fixture object at hand.
    // Each SetUp overwrites it with the id of that test's striker.
    static inline std::string caster;
};

// Shows that a claimed win has to follow from the stage's own enemies: each one in the last block
// is beaten by enough finite damage or killed by a trigger of the stage. What the stream says
// about itself, such as phantom marks, kill records or design ids, does not replace that. A lost
// fight needs no such proof, but its stream must still be readable and have an end.
TEST_F(FightCheckTest, AClaimedWinIsProvedFromTheStagesOwnEnemies) {
    using Seq = std::vector<ResultInfoPtr>;
    // Both helpers take the stream by value, so the edit stays in the copy they return. `at` is
    // the index the new record will have: 4 puts it before the first hit, 5 between the two
    // default hits.
    auto with = [](Seq seq, size_t at, ResultInfoPtr r) {
        seq.insert(seq.begin() + std::ptrdiff_t(at), r);
        return seq;
    };
    auto without = [](Seq seq, size_t at) {
        seq.erase(seq.begin() + std::ptrdiff_t(at));
        return seq;
    };
    Seq endOnly;
    {
        auto e = std::make_shared<ResultInfoArenaTimestamp>(0);
        e->type = ResultInfoArenaTimestamp::TYPE_ARENA_END;
        // The record asks for acceptance by its own flag. The case expects -4, so the flag alone
        // does not prove a win.
        e->authOnStop = true;
        endOnly.push_back(e);
    }
    // The report places the stage's last block far off: the end names block 7, with block 0's monster beaten.
    Seq farBlock{spawn("0_0_0_0", "m1"), hit("0_0_0_0", 800)};
    end(farBlock, 7);
    // With no amounts given, the last block's m1 spawns and is not hit at all. The phantom mark
    // set next is then the only thing that could excuse it.
    Seq phantom = battle({});
    std::static_pointer_cast<ResultInfoNewMonster>(phantom[2])->isPhantom = true;
    Seq killRecordOnly = battle({});
    // Goes in before m2's kill record, the stop and the end. m1 takes no damage here, and the
    // stage's trigger targets m2 only, so this record has nothing in the stage behind it.
    killRecordOnly.insert(killRecordOnly.end() - 3, std::make_shared<ResultInfoKillMonster>(40, "1_0_0_0"));
    // A tiny positive amount would be enough if an unknown design counted as having no hit points.
    // The case pins down that it does not.
    Seq noDesignRow = battle({1e-300});
    std::static_pointer_cast<ResultInfoNewMonster>(noDesignRow[2])->monsterDataId = "nope";
    // 100 damage would beat m3 with its 100 hit points, but the stage places m1 with 800 there.
    // The stage's design decides, not the one named in the spawn record.
    Seq otherStage = battle({100});
    std::static_pointer_cast<ResultInfoNewMonster>(otherStage[2])->monsterDataId = "m3";
    auto heal = hit("1_0_0_0", 50, false);
    // A block without enemies leaves nothing to beat, and the case expects that an empty list does
    // not count as a win. Its only block has index 0, so the end names block 0.
    auto noEnemyStage = std::make_shared<CodeStage>();
    noEnemyStage->id = "inst_1";
    noEnemyStage->monster("m1", 800);
    noEnemyStage->addBlock({});
    Seq noEnemy;
    end(noEnemy, 0);
    struct Case {
        const char* what;
        bool win;
        std::vector<uint8_t> bytes;
        int32_t code;
        std::shared_ptr<CodeStage> stage = nullptr;  // twoBlockStage() when none
    };
    // Code -2 means that the stream is unusable: not zlib, empty, without an end, or ending in a
    // block the stage lacks. Code -4 means that it was read but does not prove the win. The heal
    // case comes to 500 - 50 + 300 = 750, short of 800. The rounding case is about 8e-10 short and
    // still passes. {NAN, 800} has enough real damage without the NaN, and two DBL_MAX hits add up
    // to infinity; both are refused.
    const std::vector<Case> cases = {
        {"won: m1 hit for its hit points, m2 killed by its trigger", true, FightSequence::zip(battle()), 1},
        {"won by one hit a rounding short of the total", true, FightSequence::zip(battle({800 * (1 - 1e-12)})), 1},
        {"lost, nothing to show", false, FightSequence::zip(battle({10})), 1},
        {"an end record alone", true, FightSequence::zip(endOnly), -4},
        {"no record at all", true, FightSequence::zip({}), -2},
        {"the last block placed at block 7", true, FightSequence::zip(farBlock), -2},
        {"a last-block enemy marked a phantom", true, FightSequence::zip(phantom), -4},
        {"a kill record for an enemy no trigger kills", true, FightSequence::zip(killRecordOnly), -4},
        {"an enemy of no design row beaten by 1e-300", true, FightSequence::zip(noDesignRow), -4},
        {"another stage's monster in the enemy's place", true, FightSequence::zip(otherStage), -4},
        {"a spawn at a place the block does not have", true,
         FightSequence::zip(with(battle(), 4, spawn("1_5_0_0", "m1", 30))), -4},
        {"an enemy that never spawned", true, FightSequence::zip(without(battle(), 2)), -4},
        {"damage short of the hit points", true, FightSequence::zip(battle({500, 299})), -4},
        {"healing taken off the damage", true, FightSequence::zip(with(battle(), 5, heal)), -4},
        {"zero damage", true, FightSequence::zip(battle({0})), -4},
        {"NaN damage", true, FightSequence::zip(battle({NAN, 800})), -4},
        {"infinite damage", true, FightSequence::zip(battle({INFINITY})), -4},
        {"finite damages summing past the range", true, FightSequence::zip(battle({DBL_MAX, DBL_MAX})), -4},
        {"NaN damage in a lost fight", false, FightSequence::zip(battle({NAN})), 1},
        {"a stage that places no enemy", true, FightSequence::zip(noEnemy), -4, noEnemyStage},
        {"not a zlib stream", true, {1, 2, 3, 4}, -2},
        {"no end record", false, FightSequence::zip({battle().front()}), -2},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Every case gets a guid of its own, so an answer cannot come from a fight that an earlier
        // case has already reported.
        expectCheck("g" + std::to_string(++n), zone::FightStage{"inst_1", k.stage ? k.stage : twoBlockStage()}, k.win,
                    k.bytes, k.code);
    }
}

// Uses one winning stream throughout, so only the guid and the stage id can change the answer: -3
// for another stage, -1 for a guid that was not handed out. The mismatched report does not use the
// fight up, since the same guid is accepted at the end.
TEST_F(FightCheckTest, AReportIsMatchedAgainstTheFightAndStageTheModeHandedOut) {
    const auto won = FightSequence::zip(battle());
    handOut("handed");
    auto otherStage = result("handed", true, won, false, "inst_2");
    ASSERT_TRUE(otherStage);
    EXPECT_EQ(otherStage->code, -3) << "the report names another stage than the one handed out";

    // A start report opens no fight of its own: the guid it names stays unknown to the check.
    auto start = std::make_shared<CFightStart>();
    start->guid = "made-up";
    c->send(start);
    auto madeUp = result("made-up", true, won);
    ASSERT_TRUE(madeUp);
    EXPECT_EQ(madeUp->code, -1);
    // ...and leaves the fight that was handed out in place.
    start->guid = "handed";
    c->send(start);
    auto handed = result("handed", true, won);
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->code, 1);
}

// Here the enemies are the heroes of `rivals` instead of spawned monsters. Each must lose its
// maximum hit points times the factor, 500 * 2 = 1000, unless `startHp` gives it another value.
TEST_F(FightCheckTest, AnotherPlayersFormationIsBeatenByEachHerosHitPointsAtTheStagesFactor) {
    auto arena = std::make_shared<CodeStage>();
    arena->id = "arena_1";
    arena->blocks.push_back(std::make_shared<BaseArenaBlock>());
    auto rival = [](const char* id) {
        auto h = std::make_shared<Hero>();
        h->id = id;
        h->writeAttribute(Hero::PROP_MAX_HP, 500);
        return h;
    };
    zone::FightStage stage{"arena_1", arena};
    stage.rivals = {rival("r1"), rival("r2"), rival("r3")};
    stage.hpFactor = 2;
    // These values are taken as they stand, without the factor: 100 is enough to beat r2. With 0,
    // r3 needs no damage, and the streams do not mention it.
    stage.startHp = {{"r2", 100}, {"r3", 0}};  // r2 starts hurt; r3 starts beaten and never joins
    auto fight = [](double onR1, double onR2, bool phantomRecord = false) {
        std::vector<ResultInfoPtr> seq;
        if (phantomRecord) {
            // The heroes of a formation are on the field without a spawn record, so one that names
            // r1 is refused even though the damage in that case would be enough.
            auto p = std::make_shared<ResultInfoNewMonster>(0, "r1");
            p->isPhantom = true;
            seq.push_back(p);
        }
        seq.push_back(hit("r1", onR1));
        seq.push_back(hit("r2", onR2));
        end(seq, 0);
        return seq;
    };
    struct Case {
        const char* what;
        std::vector<ResultInfoPtr> seq;
        int32_t code;
    } cases[] = {
        {"each hero's hit points at the factor", fight(1000, 100), 1},
        {"the hit points without the factor", fight(500, 100), -4},
        {"the hurt hero left standing", fight(1000, 0), -4},
        {"a spawn record for a hero of the formation", fight(1000, 100, true), -4},
        {"each hero hit once for 10^7", fight(1e7, 1e7), -4},
        {"each hero hit once for more than the striker deals", fight(1501, 100), -4},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        expectCheck("a" + std::to_string(++n), stage, true, FightSequence::zip(k.seq), k.code);
    }
}

// Checks whose damage over time may count and against whom. It must come from a skill its caster
// has and must land on the caster's enemies. Damage between the two rivals, both on the same side,
// spoils the whole report even when the striker has beaten them by itself.
TEST_F(FightCheckTest, DamageOverTimeCountsOnlyOnTheCastersEnemiesAndOnlyFromItsOwnSkill) {
    // "fixture_venom": damage over time of the caster's attack, put on at once (effect 0) or acting only once its
    // target is hurt (effect 1). The rivals r1 and r2 cast it; the player's striker cannot.
    auto skills = SkillContainer::instance();
    auto venom = std::make_shared<SkillData>();
    venom->id = "fixture_venom";
    venom->effectList.emplace();
    // The order of this list fixes the effect indexes that putOn() refers to: 0 is the instant
    // effect, 1 the one that waits for an injury.
    for (int32_t activate : {BuffEffectData::ACTIVATE_TYPE_INSTANTLY, BuffEffectData::ACTIVATE_TYPE_INJURED}) {
        auto dot = std::make_shared<BuffEffectData>();
        dot->buffType = BuffEffectData::BUFF_TYPE_DOT;
        dot->activateType = activate;
        dot->multiFactorB = 1;
        venom->effectList->push_back(dot);
    }
    // The map is created only when there is none, so design rows that are already loaded stay in
    // place.
    if (!skills->mapDesignData) skills->mapDesignData = DesignDataMap{};
    (*skills->mapDesignData)["fixture_venom"] = venom;
    auto arena = std::make_shared<CodeStage>();
    arena->id = "arena_1";
    arena->blocks.push_back(std::make_shared<BaseArenaBlock>());
    auto rival = [](const char* id) {
        auto h = std::make_shared<Hero>();
        h->id = id;
        h->writeAttribute(Hero::PROP_MAX_HP, 500);
        h->writeAttribute(Hero::PROP_ATTACK, 1000);
        h->defaultSkill = std::make_shared<Skill>();
        // Gives the rivals the skill, so they count as able to cast it. The striker does not get
        // it, which is what the last two cases depend on.
        h->defaultSkill->dataId = "fixture_venom";
        return h;
    };
    zone::FightStage stage{"arena_1", arena};
    stage.rivals = {rival("r1"), rival("r2")};
    // `from` puts effect `effIdx` of `skill` (buff serial `buffId`) on `on` for `amount`.
    auto putOn = [](const std::string& from, const std::string& on, double amount, int32_t effIdx = 0,
                    int32_t buffId = 1, const std::string& skill = "fixture_venom") {
        auto a = std::make_shared<ResultInfoSkillActivated>(30, from);
        a->skillDataId = skill;
        auto b = std::make_shared<EffectInfoBuff>();
        // The serial ties later ticks to this record. Each stream with more than one buff needs
        // different serials, as in the case with 1 and 2.
        b->buffId = buffId;
        b->effIdx = effIdx;
        b->phase = EffectInfoBuff::BUFF_PHASE_ADDED;
        b->propValue = amount;
        b->addTargetUuid(on);
        a->addActivatedEffect(b);
        return a;
    };
    // One activation of the buff `buffId` on `on` for `amount`.
    auto tick = [](const std::string& on, double amount, int32_t buffId) {
        // A tick names its target and the buff's serial, but neither caster nor skill. Those can
        // be known only from the putOn() record with the same serial, which therefore has to come
        // earlier in the stream.
        auto t = std::make_shared<ResultInfoBuffTriggered>(35, on);
        auto b = std::make_shared<EffectInfoBuff>();
        b->buffId = buffId;
        b->phase = EffectInfoBuff::BUFF_PHASE_TRIGGER;
        b->propValue = amount;
        t->addBuff(b);
        return t;
    };
    auto hitBy = [](const std::string& from, const std::string& on, double amount) {
        auto a = std::make_shared<ResultInfoSkillActivated>(30, from);
        auto part = std::make_shared<EffectInfoSkill>();
        // The record claims an enemy target whoever is hit. In the case where r1 hits r2, the
        // claim is false, and the check is expected to go by the actual sides.
        part->isTargetEnemy = true;
        part->recordDamage(on, amount);
        a->addActivatedEffect(part);
        return a;
    };
    // The player's striker beats both rivals, then `extra` records follow.
    auto won = [&](std::vector<ResultInfoPtr> extra) {
        std::vector<ResultInfoPtr> seq{hit("r1", 500), hit("r2", 500)};
        seq.insert(seq.end(), extra.begin(), extra.end());
        end(seq, 0);
        return seq;
    };
    // Adds no winning hits, so the records given must prove the win by themselves.
    auto alone = [&](std::vector<ResultInfoPtr> records) {
        end(records, 0);
        return records;
    };
    struct Case {
        const char* what;
        std::vector<ResultInfoPtr> seq;
        int32_t code;
    } cases[] = {
        {"the striker's hits", won({}), 1},
        {"with a rival's damage over time on the striker, put on and ticking", won({putOn("r1", caster, 1, 1, 7),
                                                                                   tick(caster, 1, 7)}),
         1},
        {"the rivals beaten by each other's damage over time alone", alone({putOn("r1", "r2", 500, 0, 1),
                                                                            putOn("r2", "r1", 500, 0, 2)}),
         -4},
        {"with a rival's damage over time put on its own side", won({putOn("r1", "r2", 1)}), -4},
        {"with one tick of a rival's damage over time on its own side", won({putOn("r1", "r2", 1, 1, 3),
                                                                            tick("r2", 1, 3)}),
         -4},
        {"with the same amount as a direct hit on its own side", won({hitBy("r1", "r2", 1)}), -4},
        {"damage over time of a skill its caster cannot cast", alone({hit("r1", 400), putOn(caster, "r1", 100),
                                                                      hit("r2", 500)}),
         -4},
        {"a tick of damage over time of a skill its caster cannot cast",
         alone({hit("r1", 400), hit("r2", 500), putOn(caster, "r1", 0, 1, 4), tick("r1", 100, 4)}), -4},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        expectCheck("o" + std::to_string(++n), stage, true, FightSequence::zip(k.seq), k.code);
    }
}

// An enemy that did not spawn normally defeats the claim. It is excused only when a trigger of the
// stage closes its spawn point or kills the unborn.
TEST_F(FightCheckTest, OnlyATriggerThatClosesASpawnPointExcusesItsUnspawnedEnemies) {
    // Point p0 spawns 0_0_0_0, beaten in the stream; point q would spawn 0_1_0_0, which never comes. Each case's
    // end carries a clock of its own: the same stream is not paid for two fights.
    auto fought = [](int32_t clock) {
        std::vector<ResultInfoPtr> seq{spawn("0_0_0_0", "m1"), hit("0_0_0_0", 800)};
        end(seq, 0);
        // end() pushes the end record last, so back() is that record and the cast holds.
        std::static_pointer_cast<ResultInfoArenaTimestamp>(seq.back())->clientTime = clock;
        return seq;
    };
    struct Case {
        const char* what;
        int32_t action;  // 0: no trigger
        const char* target;
        int32_t value;
        int32_t code;
    } cases[] = {
        {"q is closed by name", TriggerAction::TYPE_KILL_PORTAL, "q", 0, 1},
        {"every point is closed with its monsters", TriggerAction::TYPE_KILL_ALL_MONSTERS, "", 0, 1},
        {"the unborn are killed", TriggerAction::TYPE_KILL_ALL_MONSTERS, "", 2, 1},
        {"only the monsters on stage are killed", TriggerAction::TYPE_KILL_ALL_MONSTERS, "", 1, -4},
        {"another point is closed", TriggerAction::TYPE_KILL_PORTAL, "p0", 0, -4},
        {"no trigger", 0, "", 0, -4},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto s = std::make_shared<CodeStage>();
        s->id = "inst_1";
        s->monster("m1", 800);
        auto& block = s->addBlock({"m1"});
        auto second = std::make_shared<Portal>();
        second->id = "q";
        auto entry = std::make_shared<PortalSubject>();
        entry->id = "late";
        entry->objId = "m1";
        second->refreshList.push_back(entry);
        // As the block's second point, q gets index 1, which makes its missing enemy 0_1_0_0.
        block.portalList.push_back(second);
        if (k.action) s->addTrigger(block, "t", k.action, k.target, k.value);
        // Counted up before use because the number serves twice, in the guid and as the clock that
        // makes this case's stream unique.
        ++n;
        expectCheck("c" + std::to_string(n), zone::FightStage{"inst_1", s}, true, FightSequence::zip(fought(n)), k.code);
    }
}

// A block in survival mode can be won in two ways, and either is enough: the end comes no earlier
// than the time limit, or the enemies are beaten as usual.
TEST_F(FightCheckTest, ASurvivalBlockIsWonByOutlastingTheTimeLimitOrBeatingItsEnemies) {
    auto s = std::make_shared<CodeStage>();
    s->id = "inst_1";
    s->timeLimit = 60;
    s->monster("m1", 800);
    s->addBlock({"m1"}).mode = BaseArenaBlock::WIN_MODE_SURVIVE;
    // The enemy spawned, hit for `damage`, and the battle's end at frame `endFrame` (30 frames a second).
    auto fight = [](double damage, int32_t endFrame) {
        std::vector<ResultInfoPtr> seq{spawn("0_0_0_0", "m1"), hit("0_0_0_0", damage)};
        // end() is not used here because it fixes the frame at 41, while the end frame is what
        // these cases vary.
        auto e = std::make_shared<ResultInfoArenaTimestamp>(endFrame);
        e->type = ResultInfoArenaTimestamp::TYPE_ARENA_END;
        seq.push_back(e);
        return seq;
    };
    struct Case {
        const char* what;
        std::vector<ResultInfoPtr> seq;
        int32_t code;
    } cases[] = {
        {"outlasted: 60 s", fight(10, 1800), 1},
        {"ended before the limit with the enemy standing", fight(10, 1790), -4},
        {"the enemy beaten before the limit", fight(800, 90), 1},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        expectCheck("v" + std::to_string(++n), zone::FightStage{"inst_1", s}, true, FightSequence::zip(k.seq), k.code);
    }
}

// Reads what the server keeps after a check, by player and guid. The outcome exists even for a
// refused stream, but its damage map is then empty.
TEST_F(FightCheckTest, TheCheckedOutcomeKeepsTheDamageLessHealingEachUnitTook) {
    // Two hits on the enemy, and a heal its own side cast on it.
    auto seq = battle({300, 200});
    seq.insert(seq.end() - 3, hit("1_0_0_0", 50, false));
    auto unended = battle({10});
    // Removes the end record and leaves the stop, which makes the stream one that the check
    // refuses.
    unended.pop_back();
    struct Case {
        const char* what;
        bool win;
        std::vector<ResultInfoPtr> seq;
        std::map<std::string, double> damages;
    } cases[] = {
        {"a lost fight", false, seq, {{"0_0_0_0", 800}, {"1_0_0_0", 450}}},
        {"a NaN amount tells nothing", false, battle({300, NAN}), {}},
        {"a stream refused by the check tells nothing", false, unended, {}},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string guid = "d" + std::to_string(++n);
        handOut(guid);
        ASSERT_TRUE(result(guid, k.win, FightSequence::zip(k.seq)));
        auto outcome = zone::fightOutcome(*server, playerId, guid);
        ASSERT_TRUE(outcome);
        // An exact comparison of doubles works because the amounts are small whole numbers, whose
        // sums carry no rounding.
        EXPECT_EQ(outcome->damages, k.damages);
    }
}

TEST_F(FightCheckTest, OversizedSequenceIsRefusedWithoutInflatingIt) {
    handOut("g1");
    // 40 MiB of zeros shrink to a small message, so it is the inflated size that is excessive and
    // not what is sent. The fight is reported as lost, so no proof of a win is involved in the
    // refusal.
    std::vector<uint8_t> zeros(40u << 20, 0);
    auto a = result("g1", false, zip::compress(zeros));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->code, -2);
}

// The fight belongs to the player and not to the connection, so a report sent over a new
// connection finds it by its guid.
TEST_F(FightCheckTest, ResultResentAfterReloginIsCheckedAgainstTheSameFight) {
    handOut("g7");
    // The token has to be fetched while the old connection is still there; the login on the new
    // one presents it.
    auto token = login(*c, "fighter")->zoneToken;
    // Drops the old client, so `c` must not be used until the next line points it to the new one.
    clients.clear();
    c = &connect();
    login(*c, "fighter", token);
    auto a = result("g7", true, FightSequence::zip(battle()));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->code, 1);
}

// A whole battle of the client's own stage, seeded: a monster spawns, a trigger kills it 2 s into the fight,
// the block is won and the battle ends; the server's check accepts its record stream.
class FakeTables : public StorylineTables {
public:
    std::map<std::string, MonsterDataPtr> monsters;
    std::map<std::string, TriggerPtr> triggers;
    // An unknown id gives null instead of an exception, so a wrong id in the test's setup shows up
    // as missing data.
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

// Runs the client's battle code with frames, time and random numbers under the test's control, so
// each run records the same stream. It replaces process-wide state (timer, random source, tables)
// and has to put it back at the end for the tests that follow.
TEST_F(FightCheckTest, SeededBattleOfTheStagePassesTheCheck) {
    runtime::ManualFrames frames(30);
    GlobalTimer::instance().resetForTests();
    // The timer keeps a pointer to the local `frames`, which is why it is reset again before this
    // function returns.
    GlobalTimer::instance().initialize(&frames);
    // setSource() hands back the source it replaces, which is kept so that the last line can
    // restore it.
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
    // Links the monster to the hero row put into HeroContainer above; the two ids must match for
    // its attributes to be found.
    design->heroDataId = "monsterHero";
    tables->monsters["m1"] = design;
    auto trigger = std::make_shared<Trigger>();
    trigger->id = "t";
    trigger->condition = std::make_shared<TriggerCondition>();
    trigger->condition->type = TriggerCondition::TYPE_TIME_DELAY;
    trigger->condition->refValue = 2;
    auto kill = std::make_shared<TriggerAction>();
    kill->type = TriggerAction::TYPE_KILL_ALL_MONSTERS;
    // Value 1 kills only the monsters on stage. That is enough because the single monster has
    // spawned by the time the trigger fires at 2 s.
    kill->targetValueInt = 1;
    trigger->actionList.push_back(kill);
    tables->triggers["t"] = trigger;

    auto inst = std::make_shared<InstanceData>();
    inst->id = "inst_1";
    auto block = std::make_shared<ArenaBlock>();
    block->areaRect = std::make_shared<MRect>(0, 0, 2000, 330);
    // The block holds only the trigger's id. The trigger itself is looked up in the installed
    // tables, so they must be in place before the stage is created.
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
    // Time moves on before the frame is raised, so the frame's handlers see the new time. The
    // trigger's 2 s are passed at the 61st step (61 * 33 = 2013 ms). The cap of 600 steps, 19.8 s,
    // stops the loop if the battle does not finish.
    for (int i = 0; i < 600 && !finished; ++i) {
        clock->advance(33);
        frames.raise();
    }
    ASSERT_TRUE(finished);
    EXPECT_TRUE(stage->bWin());

    // Hands out the same stage object that the battle was played on, so the check and the
    // recording work from the same blocks and triggers.
    handOut("seeded", zone::FightStage{inst->id, inst});
    auto msg = std::make_shared<CFightResult>();
    msg->guid = "seeded";
    msg->instId = inst->id;
    msg->bWin = stage->bWin();
    // The message packs the recorded stream itself, so this case also covers the client's own
    // encoding, unlike result(), which is given finished bytes.
    msg->sequence(stage->fightSequence());
    auto a = ask<SFightServerAuth>(*c, msg, SFightServerAuth::MSG_NUM);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->code, 1);

    // The stage goes first, while the timer and tables it ran on are still there; then those are
    // taken down.
    stage->dispose();
    StorylineTables::install(nullptr);
    GlobalTimer::instance().resetForTests();
    runtime::Random::setSource(oldRandom);
}

}  // namespace
}  // namespace vt::test
