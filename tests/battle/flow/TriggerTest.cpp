/*
 * Runs battle triggers through an arena: a test registers trigger designs, starts the arena, moves
 * the test clock and calls processTriggers(), then reads which triggers fired, what the units were
 * asked to do and which records came out. A trigger waits in inactiveTriggers(), moves to
 * activeTriggers() when its condition holds, and leaves that map once its last action is done.
 * Designs go in before startArena(); the kill-all test adds one later and so has to put it into
 * the arena by hand. Unit control and presenter are installed globally, so the fixtures take them
 * out again in TearDown().
 */
#include <gtest/gtest.h>

#include "battle/flow/BattleTrigger.h"
#include "battle/flow/IStageView.h"
#include "battle/flow/ITriggerPresenter.h"
#include "battle/flow/IUnitControl.h"
#include "battle/flow/TriggerProcessor.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/rules/ai/AIStateController.h"
#include "battle/rules/ai/StateEnterFight.h"
#include "support/BattleFlowFixture.h"
#include "support/LogCapture.h"

namespace vt {
namespace {

using test::BattleFlowTest;

// Keeps what the triggers asked of the units: actions, suspensions and resumptions.
class RecordingUnits : public IUnitControl {
public:
    // One list for all units, so the tests can compare the order of requests between units as well
    // as their content.
    std::vector<std::string> log;
    // Reports completion before returning, so an action has ended by the time the trigger looks at
    // its next step. That is what lets a waiting action follow within the same processTriggers()
    // call.
    void playActionThen(BattleUnit& u, const std::string& action, std::function<void()> done) override {
        log.push_back(u.uuid + " plays " + action);
        if (done) done();
    }
    void suspendAttack(BattleUnit& u) override { log.push_back(u.uuid + " suspended"); }
    void resumeAttack(BattleUnit& u) override { log.push_back(u.uuid + " resumed"); }
    int32_t currAIState(const BattleUnit&) const override { return 1; }
};

class TriggerTest : public BattleFlowTest {
protected:
    // The control is removed before the base fixture goes down. It is installed statically, so a
    // recorder left in place would still receive calls in the next test.
    void TearDown() override {
        IUnitControl::install(nullptr);
        BattleFlowTest::TearDown();
    }
    // Registers the design twice: in the tables by id, and in the block's id list, which names the
    // triggers of this block. The returned pointer is the very object stored in the tables, not a
    // copy.
    TriggerPtr trigger(const std::string& id, int32_t condType, std::vector<TriggerActionPtr> actions,
                       double refValue = 0, int32_t duty = -1, const std::string& ref = "") {
        auto t = std::make_shared<Trigger>();
        t->id = id;
        t->condition = std::make_shared<TriggerCondition>();
        t->condition->type = condType;
        t->condition->refValue = refValue;
        t->condition->refObjDuty = duty;
        t->condition->refObjId = ref;
        t->actionList = std::move(actions);
        tables->triggers[id] = t;
        block->triggerIdList.push_back(id);
        return t;
    }
    // The interval is in seconds: with 2 the action runs at 2000 ms and not yet at 1999. The
    // default of -1 makes it wait until the action before it has completed; as the first action of
    // a trigger it has nothing to wait for and runs at once.
    static TriggerActionPtr action(int32_t type, double interval = -1) {
        auto a = std::make_shared<TriggerAction>();
        a->type = type;
        a->interval = interval;
        return a;
    }
    // Reads firing from absence: a trigger leaves the inactive map when its condition holds. An id
    // that was never registered therefore reads as fired too, so check the spelling when a test
    // passes too easily.
    bool fired(const std::string& id) { return !arena().inactiveTriggers().count(id); }
    // Keeps the order of the sequence and skips records of other kinds. In these tests type 1
    // appears when a suspension or freeze begins and type 2 when it ends.
    std::vector<int32_t> clockTypes() {
        std::vector<int32_t> out;
        for (const auto& r : battle->fightSequence().records())
            if (auto t = std::dynamic_pointer_cast<ResultInfoArenaTimestamp>(r)) out.push_back(t->type);
        return out;
    }
    void startArena() {
        makeArena();
        arena().startFight();
    }
};

// Each row gives a condition, an optional change to the unit in slot 2, and whether one pass fires
// the trigger. For type 7 the value is a share of the 100 HP: losing 40 leaves 0.6, above 0.5, and
// nothing fires; losing 60 leaves 0.4 and it fires. Type 8 with value 30 fires at a power of
// exactly 30. The unlisted type 42 does not fire.
TEST_F(TriggerTest, ConditionKinds) {
    struct Case {
        int32_t type;
        double value;
        int32_t duty;
        // Runs after the unit has joined the arena and before the triggers are processed; null
        // leaves the unit as it was created.
        std::function<void(BattleArena&, BattleUnit&)> before;
        bool fires;
    };
    const Case cases[] = {
        {0, 0, -1, nullptr, true},
        {3, 0, -1, nullptr, true},
        {3, 5, -1, nullptr, false},
        {5, 0, 2, nullptr, false},
        {5, 0, 2, [](BattleArena&, BattleUnit& u) { u.unitHero->changeHp(-1000); }, true},
        {7, 0.5, 2, [](BattleArena&, BattleUnit& u) { u.unitHero->changeHp(-40); }, false},
        {7, 0.5, 2, [](BattleArena&, BattleUnit& u) { u.unitHero->changeHp(-60); }, true},
        {7, 0.5, 2, [](BattleArena&, BattleUnit& u) {
             u.unitHero->changeHp(-60);
             u.unitHero->onStage = false;  // its substitute fights in its place
         }, false},
        {8, 30, 2, [](BattleArena&, BattleUnit& u) { u.unitHero->power = 30; }, true},
        {9, 10, 2, [](BattleArena&, BattleUnit& u) { u.unitHero->power = 30; }, false},
        {10, 100, -1, nullptr, false},
        {42, 0, -1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " value " << c.value);
        // The framework has already called SetUp() once, so each row closes the current fixture
        // and opens a new one. The framework's own TearDown() then closes the last. Without this,
        // triggers and units of earlier rows would remain for the later ones.
        TearDown();
        SetUp();
        trigger("t", c.type, {action(TriggerAction::TYPE_ENABLE_CHANGE_LEADER)}, c.value, c.duty);
        startArena();
        auto h = fighter("h", 100);
        // The slot has to equal the duty of 2 used in the rows, since that is how the condition
        // finds its unit.
        h->battleIdx = 2;
        BattleUnit& u = addUnit("a", 1, h);
        if (c.before) c.before(arena(), u);
        arena().processTriggers();
        EXPECT_EQ(fired("t"), c.fires);
    }
}

TEST_F(TriggerTest, TimeDelayCountsFromTheFightStartFrozenTimeIncluded) {
    trigger("t", TriggerCondition::TYPE_TIME_DELAY, {action(TriggerAction::TYPE_ENABLE_CHANGE_LEADER)}, 10);
    startArena();
    // Freezing before the clock moves puts the whole delay into frozen time, so the trigger can
    // fire only if such time counts.
    battle->freeze();
    clock->advance(10'000);
    arena().processTriggers();
    EXPECT_FALSE(fired("t"));
    // The delay must be exceeded: at exactly 10000 ms the trigger still waits, at 10001 ms it
    // fires. Action intervals differ here, as they are due at the exact millisecond.
    clock->advance(1);
    arena().processTriggers();
    EXPECT_TRUE(fired("t"));
}

// Three actions, two kinds of waiting: the suspension runs when the trigger fires, the unit action
// 2 seconds later, and the resume as soon as that action reports its end. The camera freeze and
// the clock records follow the suspension and the resume.
TEST_F(TriggerTest, ActionsRunByIntervalsAndCompletions) {
    auto act = action(TriggerAction::TYPE_UNIT_ACTION, 2);
    act->targetDuty = 2;
    act->targetValueString = "05";
    trigger("t", 0, {action(TriggerAction::TYPE_SUSPEND_ATTACK_ALL, 0), act, action(TriggerAction::TYPE_RESUME_ATTACK_ALL, -1)});
    auto units = std::make_shared<RecordingUnits>();
    IUnitControl::install(units);
    startArena();
    auto h = fighter("h", 100);
    h->battleIdx = 2;
    addUnit("a", 1, h);
    arena().processTriggers();
    EXPECT_EQ(units->log, std::vector<std::string>{"a suspended"}) << "suspended when the trigger fires";
    EXPECT_TRUE(battle->freezeCamera());
    EXPECT_EQ(clockTypes(), std::vector<int32_t>{1});
    // One millisecond short of the interval, so the log must still hold just the suspension.
    clock->advance(1999);
    arena().processTriggers();
    EXPECT_EQ(units->log.size(), 1u);
    clock->advance(1);
    arena().processTriggers();
    EXPECT_EQ(units->log, (std::vector<std::string>{"a suspended", "a plays 05", "a resumed"}))
        << "the action ends; the resume waiting for it follows in the same pass";
    EXPECT_EQ(clockTypes(), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(battle->freezeCamera());
    EXPECT_TRUE(arena().activeTriggers().empty()) << "completed";
    // Both clock records carry the same pairId, which ties the end of a stop to its beginning. The
    // static casts need these two to be the first records of the sequence; a record of another
    // kind ahead of them would break the casts.
    auto recs = battle->fightSequence().records();
    EXPECT_EQ(std::static_pointer_cast<ResultInfoArenaTimestamp>(recs[1])->pairId,
              std::static_pointer_cast<ResultInfoArenaTimestamp>(recs[0])->pairId);
}

// The second action falls due while the battle is paused. Triggers must keep running on the clock
// during the pause, or nothing would ever lift it.
TEST_F(TriggerTest, FreezeAndUnfreezePairTheirClockRecords) {
    trigger("t", 0, {action(TriggerAction::TYPE_FREEZE_ALL_UNITS, 0), action(TriggerAction::TYPE_DEFREEZE_ALL_UNITS, 1)});
    startArena();
    arena().processTriggers();
    EXPECT_TRUE(battle->bPaused());
    clock->advance(1000);
    arena().processTriggers();
    EXPECT_FALSE(battle->bPaused());
    EXPECT_EQ(clockTypes(), (std::vector<int32_t>{1, 2}));
}

// One spawn point with two entries is activated at once and killed after 1 second. The first entry
// has spawned its two monsters by then, while the second is not due until 5000 ms, so the kill has
// to deal with living monsters and with ones still to come.
TEST_F(TriggerTest, ActivateAndKillSpawnPoints) {
    monsterDesign("m1", "mh");
    auto p = std::make_shared<Portal>();
    p->id = "p";
    p->condition = std::make_shared<PortalCondition>();
    p->condition->type = PortalCondition::TYPE_TRIGGER;
    auto s = std::make_shared<PortalSubject>();
    s->id = "s";
    s->objId = "m1";
    s->amount = 2;
    p->refreshList.push_back(s);
    // The copy is needed because s still points to the entry already in the list; changing it
    // directly would rename and delay the first entry as well.
    s = std::make_shared<PortalSubject>(*s);
    s->id = "late";
    s->refreshInterval = 5000;
    p->refreshList.push_back(s);
    block->portalList.push_back(p);
    auto activate = action(TriggerAction::TYPE_ACTIVATE_PORTAL, 0);
    activate->targetId = "p";
    activate->targetValueInt = 1;
    auto kill = action(TriggerAction::TYPE_KILL_PORTAL, 1);
    kill->targetId = "p";
    trigger("t", 0, {activate, kill});
    startArena();
    arena().processTriggers();
    EXPECT_TRUE(arena().portalActive("p"));
    auto ms = arena().getNewMonsters();
    ASSERT_TRUE(ms);
    // Two and not four: the amount of the first entry alone, as the late one has spawned nothing.
    ASSERT_EQ(ms->size(), 2u);
    EXPECT_EQ(ms->at(0)->defaultAIState, 5);
    // The arena hands out hero data, not units, so the test builds a group 2 unit from each and
    // adds it. The kill below can then be seen on arena().enemies().
    for (const auto& m : *ms) {
        m->attributes = {{UnitHero::PROP_HP_MAX, 50}};
        auto u = BattleUnit::create(m->id);
        u->group = 2;
        u->battleStg = battle.get();
        u->recordUnitProps(m, false);
        arena().addUnit(u);
    }
    clock->advance(1000);
    arena().processTriggers();
    EXPECT_TRUE(arena().portalDead("p"));
    EXPECT_TRUE(arena().enemies()[0]->unitHero->isDead());
    EXPECT_TRUE(arena().enemies()[1]->unitHero->isDead());
    EXPECT_FALSE(arena().getNewMonsters()) << "unborn entries count as dead";
}

// A trigger that meets an action type it does not know stays on it, whether the next action waits
// for completion (-1) or has an interval of 0. Its two actions allow two steps in a pass, hence
// two log lines before the loop guard stops it. Later passes must add no more lines.
TEST_F(TriggerTest, AnUnknownActionIsLoggedOncePerStepAndHoldsItsTriggerForGood) {
    for (double nextInterval : {-1.0, 0.0}) {
        SCOPED_TRACE(testing::Message() << "next interval " << nextInterval);
        TearDown();
        SetUp();
        test::LogCapture log;
        trigger("t", 0, {action(99, 0), action(TriggerAction::TYPE_DISABLE_CHANGE_LEADER, nextInterval)});
        trigger("other", 0, {action(TriggerAction::TYPE_ENABLE_CHANGE_LEADER, 1)});
        startArena();
        arena().processTriggers();
        EXPECT_EQ(log.count("无法识别的TriggerAction类型：99"), 2u) << "once per step, as many steps as actions";
        EXPECT_TRUE(log.has("触发了防死循环保护！触发器id: t"));
        // 300 rounds of 33 ms make 9.9 seconds, well past the 1 second that "other" waits for its
        // single action.
        for (int i = 0; i < 300; ++i) {
            clock->advance(33);
            frames.raise();
            arena().processTriggers();
        }
        EXPECT_EQ(log.count("无法识别的TriggerAction类型：99"), 2u) << "the trigger runs nothing more";
        ASSERT_TRUE(arena().activeTriggers().count("t"));
        EXPECT_EQ(arena().activeTriggers().at("t")->actionIdx, 0) << "the next action never runs";
        EXPECT_TRUE(arena().activeTriggers().at("t")->actionProcessing);
        EXPECT_FALSE(arena().activeTriggers().count("other")) << "the other triggers go on";
    }
}

// Suspension reaches all four units, resumption three of them: "bench" is left out. Allies are
// logged before the enemy, each side in the order it was added.
TEST_F(TriggerTest, ResumeAllWakesOnlyUnitsThatFoughtBeforeOrStandOnStage) {
    trigger("t", 0, {action(TriggerAction::TYPE_SUSPEND_ATTACK_ALL, 0), action(TriggerAction::TYPE_RESUME_ATTACK_ALL, -1)});
    auto units = std::make_shared<RecordingUnits>();
    IUnitControl::install(units);
    startArena();
    addUnit("on", 1, fighter("h", 100));
    addUnit("bench", 1, fighter("h", 100)).unitHero->onStage = false;  // a substitute that never fought
    BattleUnit& back = addUnit("back", 1, fighter("h", 100));          // one that fought and went off
    back.unitHero->onStage = false;
    // This flag is the difference between "back" and "bench", which are both off stage: once it is
    // false, the unit counts as having fought. The cast relies on getState() returning the
    // enter-fight state for this id.
    static_cast<StateEnterFight*>(back.aiControl->getState(BaseState::AI_STATE_ENTER_FIGHT))->firstTime = false;
    addUnit("foe", 2, fighter("h", 100));
    arena().processTriggers();
    EXPECT_EQ(units->log, (std::vector<std::string>{"on suspended", "bench suspended", "back suspended",
                                                    "foe suspended", "on resumed", "back resumed", "foe resumed"}));
}

// The x of the entry point is relative to the camera and the y is not: with the camera at 300, the
// design's (100, 200) becomes (400, 200) on the stage.
TEST_F(TriggerTest, ReEntryPointIsMeasuredFromTheVisibleScreensLeftEdge) {
    struct Entries : IUnitControl {
        std::vector<std::pair<double, double>> at;
        // The completion callback is dropped, so nobody is told that the entry has ended. The test
        // looks only at the point that was passed in.
        bool enterStage(BattleUnit&, std::optional<std::pair<double, double>> p, std::function<void()>) override {
            if (p) at.push_back(*p);
            return true;
        }
    };
    auto units = std::make_shared<Entries>();
    IUnitControl::install(units);
    auto enter = action(TriggerAction::TYPE_UNIT_REENTER_STAGE, 0);
    enter->targetDuty = 2;
    enter->targetValueArray = {amf::Value(100.0), amf::Value(200.0)};
    trigger("t", 0, {enter});
    startArena();
    auto h = fighter("h", 100);
    h->battleIdx = 2;
    addUnit("a", 1, h);
    IStageView::get().moveCameraX(300, false);  // the camera followed the leader rightwards
    arena().processTriggers();
    EXPECT_EQ(units->at, (std::vector<std::pair<double, double>>{{400, 200}}));
}

TEST_F(TriggerTest, SuspendAllCancelsScheduledStateChangesAndEndsTheLeaderChangeOnTheHud) {
    struct Hud : IFightController {
        std::vector<bool> changing;
        void uiChangingLeader(bool c) override { changing.push_back(c); }
    } hud;
    battle->controller(&hud);
    trigger("t", 0, {action(TriggerAction::TYPE_SUSPEND_ATTACK_ALL, 0)});
    startArena();
    BattleUnit& u = addUnit("a", 1, fighter("h", 100));
    u.aiControl->scheduleChangeState(BaseState::AI_STATE_TARGETING, 5);
    battle->setChangingLeader(true);
    // Drops whatever setting the flag may have reported, so that the list holds just the calls
    // made during the trigger pass.
    hud.changing.clear();
    arena().processTriggers();
    EXPECT_FALSE(battle->changingLeader());
    EXPECT_EQ(hud.changing, std::vector<bool>{false}) << "the HUD's leader change ends with the stage's";
    // Runs the battle on after the suspension. Were the scheduled change still pending, it could
    // now move the unit out of idle.
    step(10, false);
    EXPECT_EQ(u.currAIState(), BaseState::AI_STATE_IDLE) << "a change scheduled before the suspension does not wake it";
    // The HUD is a local object, so the battle must let go of it before the test returns and the
    // object is destroyed.
    battle->controller(nullptr);
}

// A clip name may hold no slash, no backslash and no ".." anywhere, which rules out "x..y" too,
// and it may not be empty. The second half runs a refused name through a trigger and expects a log
// line and a script that continues.
TEST_F(TriggerTest, IntroClipNamesThatLeaveTheFolderAreRefused) {
    for (const char* bad : {"../secret.bin", "a/b.clip", "a\\b.clip", "x..y", ""})
        EXPECT_FALSE(TriggerProcessor::clipNameAllowed(bad)) << bad;
    EXPECT_TRUE(TriggerProcessor::clipNameAllowed("intro_01.clip"));

    test::LogCapture log;
    auto clip = action(TriggerAction::TYPE_SHOW_INTRO_CLIP, 0);
    clip->targetValueString = "../../etc/passwd";
    // The second action waits for the clip to complete, so the trigger can finish only if a
    // refused clip counts as completed.
    trigger("t", 0, {clip, action(TriggerAction::TYPE_DISABLE_CHANGE_LEADER, -1)});
    startArena();
    arena().processTriggers();
    EXPECT_TRUE(log.has("开场动画文件名不合法，已拒绝：../../etc/passwd"));
    // Ends as soon as the trigger is done and gives up after 200 rounds, about 6.6 seconds, so a
    // stuck script fails the check below instead of hanging the test.
    for (int i = 0; i < 200 && !arena().activeTriggers().empty(); ++i) {
        clock->advance(33);
        frames.raise();
        arena().processTriggers();
    }
    EXPECT_TRUE(arena().activeTriggers().empty()) << "a clip that cannot be shown does not stop the script";
}

TEST_F(TriggerTest, KillAllModeTwoSparesOnStageMonsters) {
    monsterDesign("m1", "mh");
    startArena();
    for (const char* id : {"0_0_0_0", "0_0_0_1"}) {
        auto m = battle->createMonster("m1", id);
        m->attributes = {{UnitHero::PROP_HP_MAX, 50}};
        auto u = BattleUnit::create(id);
        u->group = 2;
        u->battleStg = battle.get();
        u->recordUnitProps(m, false);
        arena().addUnit(u);
    }
    // The two monsters now differ in nothing but being on stage, so only that can decide which one
    // mode 2 kills.
    arena().enemies()[1]->unitHero->onStage = false;
    auto kill = action(TriggerAction::TYPE_KILL_ALL_MONSTERS, 0);
    kill->targetValueInt = 2;
    auto t = trigger("t", 0, {kill});
    // The arena has already started when this trigger is registered, so it is put among the
    // waiting triggers by hand.
    arena().inactiveTriggers()["t"] = std::make_unique<BattleTrigger>(t);
    arena().processTriggers();
    EXPECT_FALSE(arena().enemies()[0]->unitHero->isDead());
    EXPECT_TRUE(arena().enemies()[1]->unitHero->isDead());
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// The cast action does not cast by itself: it puts the skill into the manual queue, and run()
// takes it from there. The action counts as complete when the skill's effect becomes active, 4
// frames later, and only then may the waiting action run.
TEST_F(TriggerTest, CastSkillQueuesItAndTheWaitingActionFollowsItsActivation) {
    auto d = skillDesign("scripted");
    auto e = std::make_shared<SkillEffectData>();
    e->frameActive = 4;
    d->effectList->push_back(e);
    auto cast = action(TriggerAction::TYPE_CAST_SKILL, -1);
    cast->targetDuty = 2;
    cast->targetValueString = "scripted";
    trigger("t", 0, {cast, action(TriggerAction::TYPE_DISABLE_CHANGE_LEADER, -1)});
    startArena();
    auto h = fighter("h", 100);
    h->battleIdx = 2;
    addUnit("a", 1, h);
    addUnit("e", 2, fighter("eh", 100), 900);
    battle->setFinished(false);
    arena().processTriggers();
    EXPECT_EQ(battle->queuedManualSkills(), 1u);
    battle->run();
    ASSERT_TRUE(battle->readUnit("a")->unitHero->currSkill);
    EXPECT_EQ(battle->readUnit("a")->unitHero->currSkill->dataId(), "scripted");
    EXPECT_FALSE(arena().activeTriggers().empty()) << "the next action waits for the cast";
    // Four steps reach the effect's active frame, after which one pass runs the last action and
    // empties the active map.
    step(4, false);
    arena().processTriggers();
    EXPECT_TRUE(arena().activeTriggers().empty());
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// Remembers the guide it was asked to show and lets the test tap it.
class TapLaterPresenter : public ITriggerPresenter {
public:
    Done tap;
    int hidden = 0;
    // Stores the callback without calling it, so the guide stays open until the test taps. An
    // empty callback shows that no guide was requested.
    void showGuide(BattleUnit&, const GuideBattleSkillData&, Done tapped) override { tap = std::move(tapped); }
    void hideGuide() override { ++hidden; }
};

// Adds a presenter that the test controls. It is installed after the base set-up and removed
// before the base teardown, so the triggers have it for the whole life of the battle.
class GuideTriggerTest : public TriggerTest {
protected:
    void SetUp() override {
        TriggerTest::SetUp();
        ITriggerPresenter::install(presenter);
    }
    void TearDown() override {
        ITriggerPresenter::install(nullptr);
        TriggerTest::TearDown();
    }
    // A guide of the type on slot 2's hero, then an action that waits for it; the battle running with two allies.
    void startGuide(int32_t type) {
        auto guide = action(TriggerAction::TYPE_SHOW_GUIDE, 0);
        guide->targetDuty = 2;
        guide->guideData = std::make_shared<GuideBattleSkillData>();
        guide->guideData->type = type;
        trigger("t", 0, {guide, action(TriggerAction::TYPE_DISABLE_CHANGE_LEADER, -1)});
        startArena();
        for (auto [id, slot] : {std::pair{"a", 0}, std::pair{"b", 2}}) {
            auto h = fighter(std::string("h") + id, 100);
            h->battleIdx = slot;
            addUnit(id, 1, h).unitHero->onStage = true;
        }
        battle->setFinished(false);
        // Starting with "a" as leader makes the guided switch to "b" visible. The pass that
        // follows already shows the guide.
        battle->changeManualLeader(std::string("a"));
        arena().processTriggers();
    }
    std::shared_ptr<TapLaterPresenter> presenter = std::make_shared<TapLaterPresenter>();
};

// The tap starts a delay, and the guided operation comes at its end: one millisecond early the
// leader is unchanged and the guide is still up. The frame event carries out the operation,
// without a trigger pass; the pass is needed just for the action that waits.
TEST_F(GuideTriggerTest, TheGuidedOperationFollowsTheTapAfterItsDelayAndThenTheTriggerGoesOn) {
    startGuide(GuideBattleSkillData::TYPE_CHOOSE_MANUAL_HERO);
    ASSERT_TRUE(presenter->tap) << "the guide is shown on slot 2's hero";
    clock->advance(5000);
    frames.raise();
    EXPECT_EQ(arena().manualLeaderId(), "a") << "nothing happens before the tap";
    presenter->tap();
    clock->advance(TriggerProcessor::GUIDE_EFFECT_DELAY_MS - 1);
    frames.raise();
    EXPECT_EQ(arena().manualLeaderId(), "a");
    EXPECT_EQ(presenter->hidden, 0);
    EXPECT_FALSE(arena().activeTriggers().empty());
    clock->advance(1);
    frames.raise();
    EXPECT_EQ(arena().manualLeaderId(), "b") << "the guided hero is led by the player";
    EXPECT_EQ(presenter->hidden, 1) << "the guide goes";
    arena().processTriggers();
    EXPECT_TRUE(arena().activeTriggers().empty()) << "the waiting action ran";
}

TEST_F(GuideTriggerTest, AHeroThatLeftTheStageBeforeTheTapIsLoggedAndTheTriggerStillGoesOn) {
    test::LogCapture log;
    startGuide(GuideBattleSkillData::TYPE_CHOOSE_MANUAL_HERO);
    ASSERT_TRUE(presenter->tap);
    // The unit can still be read from the battle, but being off stage is enough for the tap to
    // find no hero. The error is logged at the tap itself, before the delay has passed.
    battle->readUnit("b")->unitHero->onStage = false;
    presenter->tap();
    EXPECT_TRUE(log.has("引导点击英雄，但是战斗单元没读出来！！！"));
    clock->advance(TriggerProcessor::GUIDE_EFFECT_DELAY_MS);
    frames.raise();
    EXPECT_EQ(arena().manualLeaderId(), "a");
    arena().processTriggers();
    EXPECT_TRUE(arena().activeTriggers().empty());
}

TEST_F(GuideTriggerTest, AnUnknownGuideTypeIsLoggedShowsNothingAndNeverFinishes) {
    // Must exist before startGuide(), since the pass inside it already writes the log line.
    test::LogCapture log;
    startGuide(7);
    EXPECT_TRUE(log.has("无法识别的引导数据类型，GuideBattleSkillData.type = 7"));
    EXPECT_FALSE(presenter->tap);
    for (int i = 0; i < 300; ++i) {
        clock->advance(33);
        frames.raise();
        arena().processTriggers();
    }
    ASSERT_FALSE(arena().activeTriggers().empty());
    EXPECT_EQ(arena().activeTriggers().begin()->second->actionIdx, 0) << "the waiting action never runs";
}

}  // namespace
}  // namespace vt
