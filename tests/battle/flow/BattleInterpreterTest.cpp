/*
 * Applies fight records to a small battle and checks what each one changes on the units, the rage
 * pools, the statistics and the record sequence. A skill runs through three kinds of record: a
 * start leaves a pending skill on the caster, a cast moves its effects onto the targets as pending
 * effects, and an activation applies damage, healing or buffs and clears the pending effect it
 * came from. The fixture supplies one ally, one foe and a skill with a damage and a healing
 * effect. Records are built by hand, so a test can enter this chain at any stage without running
 * the earlier ones.
 */
#include <gtest/gtest.h>

#include "app/base/Constant.h"
#include "app/sound/SoundManager.h"
#include "battle/flow/BattleInterpreter.h"
#include "battle/flow/IUnitControl.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoBuffTriggered.h"
#include "battle/flow/msg/ResultInfoKillMonster.h"
#include "battle/flow/msg/ResultInfoMove.h"
#include "battle/flow/msg/ResultInfoSkillFakeCasted.h"
#include "battle/flow/msg/ResultInfoSkillPreCasted.h"
#include "battle/rules/IBattleUnitView.h"
#include "platform/gpu/Quad.h"
#include "platform/sound/RecordingBackend.h"
#include "platform/sound/Sound.h"
#include "support/BattleFlowFixture.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

namespace vt {
namespace {

using test::BattleFlowTest;

class BattleInterpreterTest : public BattleFlowTest {
protected:
    // Builds the common scene. The skill and hero designs are filled in before the units and
    // records that refer to them by name are used.
    void SetUp() override {
        BattleFlowTest::SetUp();
        // The statistics are read by several tests, so they are switched on before any record is
        // applied.
        battle->doStatistics = true;
        makeArena();
        hit = skillDesign("hit");
        auto dmg = std::make_shared<SkillEffectData>();
        dmg->strategy = 1;  // enemy-aimed
        // The two frame counts differ so that tests can tell them apart: 3 is the wait of the
        // caster's pending effect after a start, 4 the wait of the target's pending effect after a
        // cast.
        dmg->frameActive = 3;
        dmg->frameDamage = 4;
        hit->effectList->push_back(dmg);
        auto heal = std::make_shared<SkillEffectData>();
        heal->strategy = 100;
        heal->effectType = SkillEffectData::EFFECT_TYPE_DIRECT_HEALING;
        hit->effectList->push_back(heal);
        auto deathDesign = heroDesign("foeDesign");
        // What the foe's death pays out: 30 rage to the ally pool and 7 power to the killer.
        deathDesign->deathRage = 30;
        deathDesign->deathPower = 7;
        // The last argument is the x position. The foe at 600 stands to the right of the ally at
        // 100, which the facing and miss text checks rely on.
        ally = &addUnit("a1", 1, fighter("allyDesign", 1000, {{UnitHero::PROP_POWER_MAX, 100}}), 100);
        foe = &addUnit("e1", 2, hero("foeDesign", {{UnitHero::PROP_HP_MAX, 500}, {UnitHero::PROP_HP_INIT, 500}}), 600);
    }
    // Builds the record of a hit that lands. The amount goes in as a positive number for both
    // effects; whether it hurts or heals is decided by the effect it belongs to.
    std::shared_ptr<ResultInfoSkillActivated> activation(const std::string& caster, double damage, int effIdx = 0) {
        auto r = std::make_shared<ResultInfoSkillActivated>(battle->round(), caster);
        r->skillDataId = "hit";
        auto part = std::make_shared<EffectInfoSkill>();
        part->effIdx = effIdx;
        // The ally's effect 0 goes to the foe and its effect 1 to itself; any other caster hits
        // the ally. So activation("a1", 50, 1) is a1 healing itself by 50.
        const std::string target = caster == "a1" ? (effIdx == 0 ? "e1" : "a1") : "a1";
        part->addTargetUuid(target);
        part->recordDamage(target, damage);
        r->addActivatedEffect(part);
        return r;
    }
    void apply(const ResultInfoPtr& r) { battle->interpretFightResultInfo(r); }

    std::shared_ptr<SkillData> hit;
    BattleUnit* ally = nullptr;
    BattleUnit* foe = nullptr;
};

// The foe goes from 500 to 380. The ally drops to 700 by a direct change, which is no record, and
// the heal brings it to 750. That is why the sequence holds two entries and not three.
TEST_F(BattleInterpreterTest, DamageHealAndStatisticsByRecord) {
    apply(activation("a1", 120));
    EXPECT_DOUBLE_EQ(foe->unitHero->hp, 380);
    ally->unitHero->changeHp(-300);
    apply(activation("a1", 50, 1));
    EXPECT_DOUBLE_EQ(ally->unitHero->hp, 750);
    EXPECT_DOUBLE_EQ(battle->statistics()->at("a1").damage, 120);
    EXPECT_DOUBLE_EQ(battle->statistics()->at("a1").healing, 50);
    EXPECT_EQ(battle->fightSequence().size(), 2u) << "every applied record is in the sequence";
}

// Takes the miss texts a unit is asked to show.
struct MissView : IBattleUnitView {
    std::vector<std::pair<double, double>> misses;
    void showMiss(double x, double y) override { misses.emplace_back(x, y); }
};

TEST_F(BattleInterpreterTest, DodgedHitShowsTheMissTextAndChangesNoHpAndReflectsNothing) {
    auto view = std::make_shared<MissView>();
    foe->view = view;
    foe->setY(300);
    foe->addChild(gpu::Quad::create(40, 100, 0));  // the figure: 100 high
    // Fixes the random draw behind the sideways scatter of the text: (0.9 - 0.5) * 20 = 8, so it
    // appears at x 608.
    randoms({0.9});
    auto r = activation("a1", 120);
    auto part = std::static_pointer_cast<EffectInfoSkill>(r->activatedEffects->at(0));
    // The helper has already recorded damage for the foe. It is cleared so that the record is a
    // pure dodge.
    part->damages.reset();
    part->recordDodge("e1", true);
    // A reflection is recorded as well, to show that a dodged hit sends nothing back: the caster
    // stays at 1000.
    part->recordReflectDmg("e1", 40);
    apply(r);
    EXPECT_DOUBLE_EQ(foe->unitHero->hp, 500);
    EXPECT_DOUBLE_EQ(ally->unitHero->hp, 1000);
    ASSERT_EQ(view->misses.size(), 1u) << "a dodge shows the miss text";
    EXPECT_DOUBLE_EQ(view->misses[0].first, 600 + (0.9 - 0.5) * 20) << "up to 10 px either side of the target";
    ASSERT_GE(foe->height(), 100);
    // The text is placed above the unit's y by subtraction, so a height of 100 would give 240. The
    // real height is used because the unit may be taller than its figure.
    EXPECT_DOUBLE_EQ(view->misses[0].second, 300 - 0.6 * foe->height()) << "at six tenths of the target's height";

    apply(activation("a1", 120));
    EXPECT_EQ(view->misses.size(), 1u) << "a hit that lands shows none";
    foe->view.reset();
}

TEST_F(BattleInterpreterTest, StartRecordPlaysTheCastersVoiceOnceInTheBattlesSoundGroup) {
    test::TempRoots roots;
    // The skill names its voice without folder or extension; cry is looked up as
    // musics/fight/cry.mp3, so the file has to exist there.
    roots.putInstall("musics/fight/cry.mp3", "mp3");
    auto rec = std::make_shared<sound::RecordingBackend>();
    sound::SoundSystem::install(rec);
    SoundManager::resetForTests();
    Constant::PLATFORM_SOUND_IS_OPEN = true;
    hit->characterVoice = "cry";
    auto start = std::make_shared<ResultInfoSkillPreCasted>(5, "a1");
    start->skillDataId = "hit";
    apply(start);
    // With true, the backend lists plays that are still running, which is why the same query comes
    // back empty after the group is stopped.
    auto plays = rec->playsOf("musics/fight/cry.mp3", true);
    ASSERT_EQ(plays.size(), 1u) << "the skill's voice";
    EXPECT_EQ(plays[0].loops, 0) << "not looped";
    SoundManager::instance().stopAndCleanCacheGroup("sg_battle");
    EXPECT_TRUE(rec->playsOf("musics/fight/cry.mp3", true).empty()) << "it goes with the battle's sounds";
    SoundManager::resetForTests();
    // Replaces the recorder used here with a fresh one, so its plays do not reach later tests.
    sound::SoundSystem::install(std::make_shared<sound::RecordingBackend>());
}

// 600 damage against 500 HP kills in one record. The rage goes to the pool of the killer's side,
// the power to the killer itself.
TEST_F(BattleInterpreterTest, DeathRewardsFillTheAllyPoolAndTheKillersPower) {
    const int32_t powerBefore = ally->unitHero->power;
    apply(activation("a1", 600));
    EXPECT_TRUE(foe->unitHero->isDead());
    EXPECT_EQ(battle->totalRage(), 30);
    EXPECT_EQ(ally->unitHero->power, powerBefore + 7);
}

TEST_F(BattleInterpreterTest, ReflectionThatKillsTheCasterRewardsTheReflector) {
    // Set on the design the ally was built from, after the unit already exists; the reward is
    // still found when it dies.
    heroDesign("allyDesign")->deathRage = 40;
    // Leaves the ally 10 HP, so the 50 reflected are more than enough. The statistics credit the
    // reflector with the full 50 and not just the 10 that were left.
    ally->unitHero->changeHp(-990);
    auto r = activation("a1", 10);
    std::static_pointer_cast<EffectInfoSkill>(r->activatedEffects->at(0))->recordReflectDmg("e1", 50);
    apply(r);
    EXPECT_TRUE(ally->unitHero->isDead());
    EXPECT_EQ(battle->enemyTotalRage(), 40) << "an ally's death fills the enemy pool";
    EXPECT_DOUBLE_EQ(battle->statistics()->at("e1").damage, 50);
}

// A caster holds at most one pending skill. A normal start replaces it, even with nothing, while a
// triggered start leaves it alone.
TEST_F(BattleInterpreterTest, StartRecordCastsAndMakesThePendingSkillThatReplacesTheOld) {
    auto start = std::make_shared<ResultInfoSkillPreCasted>(5, "a1");
    start->skillDataId = "hit";
    auto delayed = std::make_shared<EffectInfoBase>();
    delayed->effIdx = 0;
    delayed->addTargetUuid("e1");
    start->addDelayedEffect(delayed);
    apply(start);
    ASSERT_TRUE(ally->unitHero->delayedAttSkill);
    // Kept to compare identity later: the triggered start must leave this very object and not an
    // equal new one.
    auto first = ally->unitHero->delayedAttSkill;
    ASSERT_EQ(first->effList->size(), 1u);
    EXPECT_EQ((*first->effList)[0]->delayFrame, 3) << "falls due after the effect's active frame";
    EXPECT_EQ(ally->direction, BattleUnit::DIRECTION_RIGHT) << "faces its enemy target";

    auto triggered = std::make_shared<ResultInfoSkillPreCasted>(6, "a1");
    triggered->skillDataId = "hit";
    triggered->bTriggered = true;
    apply(triggered);
    EXPECT_EQ(ally->unitHero->delayedAttSkill, first) << "a triggered start leaves the pending skill";

    auto again = std::make_shared<ResultInfoSkillPreCasted>(7, "a1");
    again->skillDataId = "hit";
    // This start carries no delayed effects, so the old pending skill goes and no new one takes
    // its place.
    apply(again);
    EXPECT_FALSE(ally->unitHero->delayedAttSkill) << "replaced by none: the new start had no delayed effects";
}

// The pending skill lives until each of its effects has been cast. The first cast covers effect 0
// and queues it on the foe; effect 1 keeps the skill pending until the second cast.
TEST_F(BattleInterpreterTest, CastRecordQueuesTargetEffectsAndKeepsEmptyEffectsDone) {
    auto start = std::make_shared<ResultInfoSkillPreCasted>(5, "a1");
    start->skillDataId = "hit";
    for (int idx : {0, 1}) {
        auto d = std::make_shared<EffectInfoBase>();
        d->effIdx = idx;
        start->addDelayedEffect(d);
    }
    apply(start);
    auto cast = std::make_shared<ResultInfoSkillCasted>(8, "a1");
    cast->skillDataId = "hit";
    cast->attHp = 1000;
    cast->addInactivatedTargetIds(0, {"e1"});
    apply(cast);
    ASSERT_EQ(foe->unitHero->delayedTargetEffects.size(), 1u);
    EXPECT_EQ(foe->unitHero->delayedTargetEffects[0]->attUuid, "a1");
    EXPECT_EQ(foe->unitHero->delayedTargetEffects[0]->delayFrame, 4);
    ASSERT_TRUE(ally->unitHero->delayedAttSkill) << "effect 1 is not done yet";
    auto rest = std::make_shared<ResultInfoSkillCasted>(9, "a1");
    rest->skillDataId = "hit";
    // An effect that found no target still has to be reported, with an empty list. Without this
    // the pending skill would wait for effect 1.
    rest->addInactivatedTargetIds(1, {});
    apply(rest);
    EXPECT_FALSE(ally->unitHero->delayedAttSkill) << "every effect done: dropped";
}

// A cast can be applied without a start before it, and the effect is queued on its target all the
// same.
TEST_F(BattleInterpreterTest, ActivationDropsThePendingTargetEffectItCameFrom) {
    auto cast = std::make_shared<ResultInfoSkillCasted>(8, "a1");
    cast->skillDataId = "hit";
    cast->addInactivatedTargetIds(0, {"e1"});
    apply(cast);
    ASSERT_EQ(foe->unitHero->delayedTargetEffects.size(), 1u);
    auto r = activation("a1", 10);
    // The id links the activation to the queued effect. The helper leaves it unset, so it has to
    // be copied from the target here.
    r->activatedEffects->at(0)->delayedEffId = foe->unitHero->delayedTargetEffects[0]->uuid();
    apply(r);
    EXPECT_TRUE(foe->unitHero->delayedTargetEffects.empty());
}

// Follows one periodic heal of 25 through its life: 500 becomes 525 when the buff is put on, 550
// at the trigger, and stays 550 when it is removed.
TEST_F(BattleInterpreterTest, BuffPhasesPutOnTriggerAndTakeOff) {
    auto buffSkill = buffSkillDesign("regen");
    buffSkill->effectList->push_back(buffData(BuffEffectData::BUFF_TYPE_HOT, 2));
    ally->unitHero->changeHp(-500);
    auto put = std::make_shared<ResultInfoSkillActivated>(1, "a1");
    put->skillDataId = "regen";
    auto part = std::make_shared<EffectInfoBuff>();
    part->buffId = 9;
    part->addTime = 10'000;
    part->propValue = 25;
    part->addTargetUuid("a1");
    put->addActivatedEffect(part);
    apply(put);
    EXPECT_DOUBLE_EQ(ally->unitHero->hp, 525) << "a periodic heal acts once when put on";
    ASSERT_TRUE(ally->unitHero->readBuff(9));

    auto trig = std::make_shared<ResultInfoBuffTriggered>(2, "a1");
    auto tpart = std::make_shared<EffectInfoBuff>();
    tpart->buffId = 9;
    tpart->phase = EffectInfoBuff::BUFF_PHASE_TRIGGER;
    tpart->propValue = 25;
    // A copy of the trigger part that differs in its phase alone, placed in front of it. HP of 550
    // afterwards shows that the refused part healed nothing and did not stop the one behind it.
    auto added = std::make_shared<EffectInfoBuff>(*tpart);
    added->phase = EffectInfoBuff::BUFF_PHASE_ADDED;
    trig->addBuff(added);  // skipped with its log line; the rest still applies
    trig->addBuff(tpart);
    test::LogCapture log;
    apply(trig);
    EXPECT_TRUE(log.has("挂buff的消息不应该用 ResultInfoBuffTriggered，处理被跳过"));
    EXPECT_DOUBLE_EQ(ally->unitHero->hp, 550);

    auto off = std::make_shared<ResultInfoBuffTriggered>(3, "a1");
    // The copy still carries the value 25, but a removal does not apply it.
    auto opart = std::make_shared<EffectInfoBuff>(*tpart);
    opart->phase = EffectInfoBuff::BUFF_PHASE_REMOVED;
    off->addBuff(opart);
    apply(off);
    EXPECT_FALSE(ally->unitHero->readBuff(9));
    EXPECT_DOUBLE_EQ(ally->unitHero->hp, 550);
}

// Raising the maximum to 1200 adds the gained 200 to the current HP: 800 becomes 1000. Lowering it
// to 600 takes nothing off by itself, but HP is capped at the new maximum, so 800 becomes 600.
TEST_F(BattleInterpreterTest, MaxHpBuffMovesHpWithTheMaximum) {
    struct Case { double newMax; double hpAfter; };
    auto buffSkill = buffSkillDesign("vigour");
    buffSkill->effectList->push_back(buffData(BuffEffectData::BUFF_TYPE_PROP_HP_MAX));
    int id = 20;
    for (Case c : {Case{1200, 1000}, Case{600, 600}}) {
        SCOPED_TRACE(c.newMax);
        // The huge heal stops at the maximum of 1000, so both cases begin at exactly 800 whatever
        // the previous one left.
        ally->unitHero->changeHp(1e9);
        ally->unitHero->changeHp(-200);  // 800 of the maximum at the start
        const double before = ally->unitHero->hp;
        auto put = std::make_shared<ResultInfoSkillActivated>(1, "a1");
        put->skillDataId = "vigour";
        auto part = std::make_shared<EffectInfoBuff>();
        // A new id for each case, so the second buff is not taken for the first one.
        part->buffId = id++;
        // The value is the new maximum itself, not the difference to the old one.
        part->propValue = c.newMax;
        part->addTargetUuid("a1");
        put->addActivatedEffect(part);
        apply(put);
        EXPECT_DOUBLE_EQ(ally->unitHero->hpMax(), c.newMax);
        EXPECT_DOUBLE_EQ(ally->unitHero->hp, std::min(c.newMax, before + std::max(0.0, c.newMax - 1000)));
        // Takes a difference: after the first case it is 1000 - 1200 = -200. It restores the
        // maximum for the next case, as the buff itself is never removed.
        ally->unitHero->changeHpMax(1000 - ally->unitHero->hpMax());
    }
}

// The order of the two effects matters: effect 0 stuns, effect 1 makes steady. Steadiness both
// ends a stun that is already there and blocks the next one.
TEST_F(BattleInterpreterTest, StunIsRefusedOnASteadyUnitAndSteadyClearsControl) {
    auto ctl = buffSkillDesign("ctl");
    ctl->effectList->push_back(buffData(BuffEffectData::BUFF_TYPE_SPECIAL_STUNNING));
    ctl->effectList->push_back(buffData(BuffEffectData::BUFF_TYPE_SPECIAL_SOLID));
    // Lets the foe put one of the two effects on the ally. Each call in this test uses its own
    // buff id, so a refusal cannot come from a repeated id.
    auto put = [&](int effIdx, int buffId) {
        auto r = std::make_shared<ResultInfoSkillActivated>(1, "e1");
        r->skillDataId = "ctl";
        auto part = std::make_shared<EffectInfoBuff>();
        part->effIdx = effIdx;
        part->buffId = buffId;
        part->addTargetUuid("a1");
        r->addActivatedEffect(part);
        apply(r);
    };
    put(0, 1);
    // 301 is the type number under which the stun put on by effect 0 is found.
    EXPECT_TRUE(ally->unitHero->checkBuffByType(301));
    EXPECT_EQ(IUnitControl::get().currAIState(*ally), 2);
    put(1, 2);
    EXPECT_FALSE(ally->unitHero->checkBuffByType(301)) << "steady removes the stun";
    test::LogCapture log;
    put(0, 3);
    EXPECT_FALSE(ally->unitHero->checkBuffByType(301));
    EXPECT_TRUE(log.has("身上有稳固buff，因此没有中眩晕"));
}

// One log capture spans the whole test, so the first check must come before the record that is
// meant to log the message.
TEST_F(BattleInterpreterTest, MovesKillsAndUnknownRecords) {
    auto go = std::make_shared<ResultInfoMove>(1, "a1");
    go->aiState = 4;
    go->destX = 300;
    go->destY = 150;
    test::LogCapture log;
    apply(go);
    EXPECT_FALSE(log.has("移动开始消息"));
    auto odd = std::make_shared<ResultInfoMove>(1, "a1");
    // State 4 above starts a move silently; 3 is not a state a move may start from, and the
    // message names it.
    odd->aiState = 3;
    apply(odd);
    EXPECT_TRUE(log.has("，从未知ai状态发送的移动开始消息！aiState = 3"));

    apply(std::make_shared<ResultInfoKillMonster>(2, "e1"));
    EXPECT_TRUE(foe->unitHero->isDead());
    // The foe's design would pay 30 rage, so 0 shows that this way of dying skips the rewards.
    EXPECT_EQ(battle->totalRage(), 0) << "a kill record gives no death rewards";

    // The bare base class matches none of the known kinds. It is logged and does not throw.
    apply(std::make_shared<ResultInfo>(3, "a1"));
    EXPECT_TRUE(log.has("无法识别的战斗序列信息："));
}

// A feint counts its effect as finished although nothing is cast. It was the single effect
// pending, so the whole pending skill is dropped.
TEST_F(BattleInterpreterTest, FeintMarksThePendingEffectDone) {
    auto start = std::make_shared<ResultInfoSkillPreCasted>(5, "a1");
    start->skillDataId = "hit";
    auto d = std::make_shared<EffectInfoBase>();
    start->addDelayedEffect(d);
    apply(start);
    ASSERT_TRUE(ally->unitHero->delayedAttSkill);
    auto fake = std::make_shared<ResultInfoSkillFakeCasted>(6, "a1");
    fake->skillDataId = "hit";
    apply(fake);
    EXPECT_FALSE(ally->unitHero->delayedAttSkill);
}

// The skill counts as a leader skill because the unit holds it as such. Applying its start adds
// two clock records of its own, a stop and a resume sharing one pair id, and they must follow the
// start in the sequence.
TEST_F(BattleInterpreterTest, LeaderSkillCutInFreezesAndItsClockStopFollowsTheStart) {
    auto leader = skillDesign("lead");
    leader->resActionId = "05";
    auto h = fighter("leadDesign", 1000);
    h->leaderSkill = skill("lead");
    addUnit("a2", 1, h, 50);
    auto start = std::make_shared<ResultInfoSkillPreCasted>(5, "a2");
    start->skillDataId = "lead";
    apply(start);
    const auto& seq = battle->fightSequence().records();
    // One record was applied by the test; the other two come from the cut-in.
    ASSERT_EQ(seq.size(), 3u);
    EXPECT_EQ(seq[0], start);
    auto stop = std::dynamic_pointer_cast<ResultInfoArenaTimestamp>(seq[1]);
    auto resume = std::dynamic_pointer_cast<ResultInfoArenaTimestamp>(seq[2]);
    ASSERT_TRUE(stop && resume);
    EXPECT_EQ(stop->type, 1);
    EXPECT_EQ(resume->type, 2);
    EXPECT_EQ(resume->pairId, stop->pairId);
    EXPECT_FALSE(battle->bPaused()) << "headless, the cut-in ends at once";

    battle->setTeamFight(true);
    auto inTeam = std::make_shared<ResultInfoSkillPreCasted>(6, "a2");
    inTeam->skillDataId = "lead";
    battle->interpretFightResultInfo(inTeam, true);
    // The three records from before plus the new start. With a freeze there would be six.
    EXPECT_EQ(battle->fightSequence().size(), 4u) << "no cut-in and no freeze in a team fight";
}

}  // namespace
}  // namespace vt
