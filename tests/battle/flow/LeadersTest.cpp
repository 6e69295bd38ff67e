/*
 * Drives a battle stage directly and checks rage, leader skills, leader changes, the camera, team
 * sync and the revive. Recorders take the place of the HUD, the scene, the team relay and the AI
 * control; a test changes units or rage, advances frames and compares what was recorded. The scene
 * and AI recorders are installed globally, so a test that installs one has to uninstall it.
 * Neighbouring formation slots make a team (0 and 1, 2 and 3, and so on), the even one for the
 * lead and the odd one for the substitute. Most tests call fighting() first, so that a living
 * enemy keeps the battle going.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/IFightController.h"
#include "battle/flow/IStageView.h"
#include "battle/flow/IUnitControl.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/ai/AIStateController.h"
#include "battle/rules/ai/StateEnterFight.h"
#include "core/base/CoreConstant.h"
#include "model/tables/UserContainer.h"
#include "platform/runtime/Clock.h"
#include "support/BattleFlowFixture.h"
#include "support/LogCapture.h"

namespace vt {
namespace {

using P = UnitHero;

// Keeps what the stage tells the HUD, in call order. The stage gets its plain address, so it has
// to live as long as the stage may still call it.
struct HudCalls : IFightController {
    std::vector<std::pair<double, int32_t>> rage;
    std::vector<bool> changing;
    std::vector<std::string> selected, cards;
    int clearedMoves = 0;
    void uiRefreshRage(double f, int32_t beans) override { rage.push_back({f, beans}); }
    void uiChangingLeader(bool c) override { changing.push_back(c); }
    void uiSelectHero(const std::string& id) override { selected.push_back(id); }
    void uiChangeHero(const std::string& id) override { cards.push_back(id); }
    void uiClearChangingLeader() override { ++clearedMoves; }
};

class LeadersTest : public test::BattleFlowTest {
protected:
    void SetUp() override {
        BattleFlowTest::SetUp();
        // Attached before the arena is made, so that calls from the arena's set-up on are recorded
        // as well.
        battle->controller(&hud);
        makeArena();
        auto lead = skillDesign("lead");
        // One and a half beans at the default bean size of 100. The tests below use 149 and 150
        // rage as the two sides of this cost.
        lead->rageConsumed = 150;
        lead->resActionId = "16";
    }
    // An ally of the formation slot, with the leader skill "lead".
    BattleUnit& ally(const std::string& id, int32_t slot, bool onStage = true) {
        auto h = fighter("allyHero", 1000);
        h->id = id;
        // The slot decides the team: an ally in slot 3 is the substitute of the one in slot 2, and
        // slot 4 without slot 5 has no partner.
        h->battleIdx = slot;
        h->leaderSkill = skill("lead");
        // Each ally starts on side 1 at x 100, which the distances and places checked below build
        // on.
        BattleUnit& u = addUnit(id, 1, h, 100);
        // With false the unit is known to the arena but sits on the bench, as a substitute does.
        u.unitHero->onStage = onStage;
        return u;
    }
    // The stage running its first block (the finish check sees a living enemy).
    void fighting() {
        // The enemy is added before the battle is marked as running, so the finish check never
        // meets an empty enemy side.
        addUnit("enemy", 2, fighter("enemyHero", 1000), 900);
        battle->setFinished(false);
    }
    HudCalls hud;
};

TEST_F(LeadersTest, RageFillsTheBarThenBeansAndBeansPayForADeficit) {
    struct Case {
        int32_t start, change, rage, beans;
    };
    // The total is the bar plus 100 for each bean, and it is held between 0 and 400. So 390 + 50 =
    // 440 is cut to 400, shown as a full bar and three beans, not as an empty bar and four. In the
    // same way 30 - 100 stops at 0.
    const Case cases[] = {
        {130, -100, 30, 0},  // 30 rage and a bean: the bean pays
        {30, -100, 0, 0},    // no bean: the bar empties
        {390, 50, 100, 3},   // three beans: the bar fills and stops
        {0, -30, 0, 0},
        {400, 1, 100, 3},    // the most a side holds
        {250, 0, 50, 2},     // nothing changes, nothing is shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.change));
        auto stage = std::make_shared<BattleStage>();
        HudCalls calls;
        stage->controller(&calls);
        stage->changeRage(c.start, true);
        // The start value may have been shown already, so the calls are counted from here. A start
        // of 0 is a change of 0 and shows nothing.
        const size_t shown = calls.rage.size();
        stage->changeRage(c.change, true);
        EXPECT_EQ(stage->totalRage(), c.rage + c.beans * BattleStage::MAX_FURY);
        if (c.change == 0) {
            EXPECT_EQ(calls.rage.size(), shown);
        } else {
            ASSERT_FALSE(calls.rage.empty());
            // The HUD gets the bar as a share of one bean: 30 rage arrives as 0.3.
            EXPECT_DOUBLE_EQ(calls.rage.back().first, c.rage / 100.0);
            EXPECT_EQ(calls.rage.back().second, c.beans);
        }
        stage->changeRage(c.start, false);
        EXPECT_EQ(stage->enemyTotalRage(), std::min(c.start, 400));
        // A change other than 0 is shown exactly once even when the limits leave the total as it
        // was, as with 400 + 1 or 0 - 30. The change to the enemy's pool just above must add no
        // call.
        EXPECT_EQ(calls.rage.size(), shown + (c.change != 0 ? 1 : 0)) << "the enemy pool has no display";
        // The recorder is destroyed before the stage, being declared after it, so the stage is
        // disposed of while the recorder is still there.
        stage->dispose();
    }
}

TEST_F(LeadersTest, TheBeanSizeAndCountComeFromThePlayerDesignTable) {
    struct Case {
        int32_t maxFury, furyCount;  // the table's settings
        int32_t bean, beans;         // what the battle uses
    };
    const Case cases[] = {
        {50, 2, 50, 2},
        {0, 2, 100, 2},    // a bean of no rage is refused for the default
        {-5, -1, 100, 3},  // so is a negative bean count
    };
    // The table is a global instance. The destructor clears it even when a failed ASSERT leaves
    // the test early, so later tests don't inherit these settings.
    struct TableReset {
        ~TableReset() { DesignInstance<UserContainer>::resetForTests(); }
    } reset;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxFury) + " x " + std::to_string(c.furyCount));
        auto table = std::make_shared<UserContainer>();
        table->fightData = std::make_shared<UserFightCommonData>();
        table->fightData->maxFury = c.maxFury;
        table->fightData->furyCount = c.furyCount;
        // Installed before the stage is made, so whatever the stage reads from the table on
        // construction belongs to this case.
        ASSERT_TRUE(table->setInstance(table));
        test::LogCapture log;
        auto stage = std::make_shared<BattleStage>();
        HudCalls calls;
        stage->controller(&calls);
        EXPECT_EQ(stage->maxFury(), c.bean);
        EXPECT_EQ(stage->furyCount(), c.beans);
        EXPECT_EQ(log.has("战斗怒气设置不合法"), c.maxFury <= 0 || c.furyCount < 0);
        // With beans of 50 and room for two, this gives 125, which is kept whole. The next 50
        // would make 175, but two beans and a full bar hold 150.
        stage->changeRage(c.bean * c.beans + c.bean / 2, true);
        EXPECT_EQ(stage->totalRage(), c.bean * c.beans + c.bean / 2);
        stage->changeRage(c.bean, true);  // the beans are full: the bar fills and stops
        EXPECT_EQ(stage->totalRage(), c.bean * (c.beans + 1));
        ASSERT_FALSE(calls.rage.empty());
        EXPECT_DOUBLE_EQ(calls.rage.back().first, 1.0);
        EXPECT_EQ(calls.rage.back().second, c.beans);
        stage->dispose();
    }
}

TEST_F(LeadersTest, TheTurnToSpendRageFollowsTheTeams) {
    // Slots 0, 2 and 4 put the three units in teams 0, 1 and 2. The turn goes round in the order
    // 1, 2, 0.
    BattleUnit& t0 = ally("t0", 0);
    BattleUnit& t1 = ally("t1", 2);
    BattleUnit& t2 = ally("t2", 4);
    // Team 1 (the captain's) begins.
    EXPECT_TRUE(battle->isTopPriorityForRage(t1));
    EXPECT_FALSE(battle->isTopPriorityForRage(t0)) << "living units stand in teams 1 and 2";
    // A dead unit and one off the stage both drop out of the order. The turn falls to team 0 only
    // when teams 1 and 2 have nobody left to take it.
    t1.unitHero->hp = 0;
    EXPECT_FALSE(battle->isTopPriorityForRage(t0)) << "team 2 still stands";
    t2.unitHero->onStage = false;
    EXPECT_TRUE(battle->isTopPriorityForRage(t0)) << "no other living unit on stage in teams 1 and 2";
    // Both are brought back so that the next answers come from the turn moving on, not from a team
    // being absent.
    t1.unitHero->hp = 1000;
    t2.unitHero->onStage = true;
    // The turn is passed on from the team of the unit given: t2 stands in team 2, so team 0 is
    // next.
    battle->increaseRageIdx(true, t2);
    EXPECT_TRUE(battle->isTopPriorityForRage(t0)) << "after team 2 comes team 0";
    battle->increaseRageIdx(true, t0);
    EXPECT_TRUE(battle->isTopPriorityForRage(t1)) << "after team 0 comes team 1";
    EXPECT_FALSE(battle->isTopPriorityForRage(t0));
}

TEST_F(LeadersTest, LeaderSkillIsQueuedOnlyWhenItMayBeCast) {
    test::LogCapture log;
    fighting();
    ally("a", 2);
    // One short of the skill's cost of 150, so the request is refused and logged.
    battle->changeRage(149, true);
    battle->castLeaderSkill("a");
    EXPECT_EQ(battle->queuedManualSkills(), 0u);
    EXPECT_TRUE(log.has("不满足队长技释放的条件，队长技没有释放！"));
    battle->changeRage(1, true);
    battle->castLeaderSkill("a");
    EXPECT_EQ(battle->queuedManualSkills(), 1u) << "exactly the skill's cost is enough";
    EXPECT_TRUE(battle->readUnit("a")->unitHero->leaderSkillChose());
    EXPECT_EQ(battle->totalRage(), 150) << "queuing spends nothing";
    // An id that no unit has is logged and leaves the queue as it is.
    battle->castLeaderSkill("nobody");
    EXPECT_TRUE(log.has("找不到战斗单元：nobody，无法释放手动技能！"));
    battle->freeze();
    battle->castLeaderSkill("a");
    EXPECT_EQ(battle->queuedManualSkills(), 1u) << "nothing while paused";
}

TEST_F(LeadersTest, QueuedSkillStartsInTheNextFrameAndCallsBackAfterItsActivation) {
    fighting();
    BattleUnit& a = ally("a", 2);
    auto d = skillDesign("scripted");
    // The enemy stands at 900 and the ally at 100, so the 800 between them lies well within the
    // width of 2000 of both ranges.
    d->rangeRect = std::make_shared<MRect>(0, -40, 2000, 80);
    auto e = std::make_shared<SkillEffectData>();
    e->damageRange = std::make_shared<MRect>(0, -40, 2000, 80);
    // The only effect becomes active at frame 6, which makes 6 the largest activation frame and
    // the moment of the callback.
    e->frameActive = 6;
    d->effectList->push_back(e);
    int done = 0;
    // The cast only puts the skill in the queue. The run() below takes it out and makes it the
    // unit's current skill.
    battle->castUnrelatedSkill("a", "scripted", [&] { ++done; });
    ASSERT_EQ(battle->queuedManualSkills(), 1u);
    battle->run();
    EXPECT_EQ(battle->queuedManualSkills(), 0u);
    ASSERT_TRUE(a.unitHero->currSkill);
    EXPECT_EQ(a.unitHero->currSkill->dataId(), "scripted");
    EXPECT_FALSE(a.unitHero->currSkill->bAutoChose);
    // Five frames after the start are one too few; the sixth brings the callback, once.
    step(5, false);
    EXPECT_EQ(done, 0);
    step(1, false);
    EXPECT_EQ(done, 1) << "after the skill's largest activation frame";
}

TEST_F(LeadersTest, ScriptedSkillRefusesUnknownUnitsAndDesignsAndWaitsOutAPause) {
    test::LogCapture log;
    fighting();
    ally("a", 2);
    // The design "scripted" is made only further down, yet the log names the unit: the unit is
    // looked up before the design.
    battle->castUnrelatedSkill("ghost", "scripted");
    EXPECT_TRUE(log.has("castUnrelatedSkill()，找不到战斗单元：ghost，无法释放技能！"));
    battle->castUnrelatedSkill("a", "no_design");
    EXPECT_TRUE(log.has("castUnrelatedSkill()，找不到技能：no_design，无法释放技能！"));
    EXPECT_EQ(battle->queuedManualSkills(), 0u);
    skillDesign("scripted");
    battle->freeze();
    // Unlike a leader skill, which is refused during a pause, a scripted skill is accepted and
    // stays queued until the first frame after the pause.
    battle->castUnrelatedSkill("a", "scripted");
    battle->run();
    EXPECT_EQ(battle->queuedManualSkills(), 1u) << "a paused frame starts nothing";
    battle->defreeze();
    battle->run();
    EXPECT_EQ(battle->queuedManualSkills(), 0u);
}

TEST_F(LeadersTest, LeaderChangeSwapsTheLeadWithItsSubstituteAtItsPlace) {
    fighting();
    BattleUnit& lead = ally("lead", 2);
    // The neighbour in slot 3 starts on the bench, which makes it the unit that comes in.
    BattleUnit& sub = ally("sub", 3, false);
    // Both units start at x 100, so this y, set for the lead alone, is what shows that the
    // substitute takes over the place.
    lead.setY(160);
    // The player has to steer the lead beforehand for the steering to pass to the substitute.
    battle->changeManualLeader("lead");
    battle->changeLeader("lead");
    EXPECT_EQ(hud.changing, std::vector<bool>{true});
    EXPECT_EQ(battle->manualLeaderId(), "sub") << "the player steers the entering unit";
    battle->changeLeader("sub");
    EXPECT_EQ(hud.changing.size(), 1u) << "one change at a time";
    // The swap is looked at a few frames after the request, whereas the steering has passed
    // already in the call itself.
    step(3, false);
    EXPECT_FALSE(lead.unitHero->onStage);
    EXPECT_TRUE(sub.unitHero->onStage);
    EXPECT_DOUBLE_EQ(sub.x(), 100);
    EXPECT_DOUBLE_EQ(sub.y(), 160);
}

TEST_F(LeadersTest, LeaderChangeWithTheLeaderSkillQueuedOrNoPartnerChangesNothing) {
    fighting();
    ally("lead", 2);
    ally("sub", 3, false);
    ally("alone", 4);
    // Enough for the cost of 150, so the leader skill really is queued when the change is asked
    // for.
    battle->changeRage(200, true);
    battle->castLeaderSkill("lead");
    battle->changeLeader("lead");
    // The HUD is told to clear the waiting change, and no change is announced. The queued skill
    // keeps the lead on stage.
    EXPECT_EQ(hud.clearedMoves, 1);
    EXPECT_TRUE(hud.changing.empty());
    EXPECT_TRUE(battle->readUnit("lead")->unitHero->onStage);
    battle->changeLeader("alone");
    EXPECT_EQ(hud.changing, std::vector<bool>{false}) << "no teammate: only the flag is cleared";
    EXPECT_TRUE(battle->readUnit("alone")->unitHero->onStage);
}

TEST_F(LeadersTest, ManualLeaderFollowsTheTeammateThenTheSlotOrder) {
    fighting();
    ally("s0", 0);
    ally("s2", 2);
    ally("s3", 3, false);
    battle->changeManualLeader();
    EXPECT_EQ(battle->manualLeaderId(), "s2") << "slot 2 comes first";
    EXPECT_EQ(hud.selected.back(), "s2");
    // The dead lead's substitute goes ahead of s0, although s0 is alive and on stage and s3 is on
    // the bench.
    battle->readUnit("s2")->unitHero->hp = 0;
    battle->changeManualLeader();
    EXPECT_EQ(battle->manualLeaderId(), "s3") << "the dead lead's teammate, on stage or not";
    // With both units of slots 2 and 3 dead the team has nobody to offer, so the slot order
    // decides again and reaches s0.
    battle->readUnit("s3")->unitHero->hp = 0;
    battle->changeManualLeader();
    EXPECT_EQ(battle->manualLeaderId(), "s0");
    EXPECT_EQ(hud.cards.back(), "s0");
    battle->freeze();
    battle->changeManualLeader("s2");
    EXPECT_EQ(battle->manualLeaderId(), "s0") << "nothing while paused";
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// Counts the sorts and notes which unit's target marker is to be cleared. It does none of the
// scene's work itself.
struct SceneCalls : IStageView {
    int sorts = 0;
    std::vector<std::string> markerChecks;
    void sortMidLayer() override { ++sorts; }
    void clearTargetMarkerOn(BattleUnit& u) override { markerChecks.push_back(u.uuid); }
};

TEST_F(LeadersTest, TheSceneSortsAtOnceOrAtTheThrottledStepAndADeadUnitTakesOnlyItsOwnMarker) {
    auto scene = std::make_shared<SceneCalls>();
    IStageView::install(scene);
    // The installed view is global, so a destructor takes it out however the test ends.
    struct ViewReset {
        ~ViewReset() { IStageView::install(nullptr); }
    } reset;
    fighting();
    ally("s2", 2);
    battle->sortUnitsNow();
    EXPECT_EQ(scene->sorts, 1) << "a forced sort does not wait for the frame";
    // From here on step() runs frames. The first one must not sort, because the forced sort left
    // no request behind.
    battle->startHeartBeat(false);
    step();
    EXPECT_EQ(scene->sorts, 1) << "nobody asked";
    // This only leaves a request. The frame's sort step carries it out and clears it, as the flag
    // checked below shows.
    battle->sortUnits();
    step();
    EXPECT_EQ(scene->sorts, 2) << "the frame's sort step sorts the scene";
    EXPECT_FALSE(battle->sortRequested());

    battle->readUnit("enemy")->playActionDead();
    EXPECT_EQ(scene->markerChecks, std::vector<std::string>{"enemy"});
    // An id without a unit never reaches the scene: the list keeps its one entry.
    battle->clearTargetMarkerOn("nobody");
    EXPECT_EQ(scene->markerChecks.size(), 1u);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// Where the stage aims the camera; the camera stands there at once.
struct CameraCalls : IStageView {
    struct Aim {
        double left;
        bool tween, high;
        bool operator==(const Aim&) const = default;
    };
    std::vector<Aim> aims;
    // Notes the aim and then passes it to the base, so that the camera really stands at the new
    // place. The next aim measures its distance from there.
    void aimCamera(double left, bool tween, bool high) override {
        aims.push_back({left, tween, high});
        IStageView::aimCamera(left, tween, high);
    }
};

TEST_F(LeadersTest, TheCameraFollowsTheManualLeaderAtMostEveryHalfSecond) {
    auto view = std::make_shared<CameraCalls>();
    IStageView::install(view);
    fighting();
    BattleUnit& lead = ally("s2", 2);
    battle->changeManualLeader("s2");
    using Aim = CameraCalls::Aim;
    // The area is 2000 wide and the view 1280: the left edge stays within 0 and 720.
    struct Case {
        double leaderX;
        std::vector<Aim> aims;  // what one aim adds
    };
    // The wanted left edge is the leader's x less half the view, 640: 1000 gives 360, 1500 gives
    // 860 and is cut to 720, 100 gives -540 and is raised to 0. The rows depend on their order,
    // since each starts where the one before left the camera.
    const Case cases[] = {
        {1000, {{360, true, false}}},  // 360 to go: the normal speed
        {1030, {}},                    // 30: below the least shift
        {1500, {{720, true, false}}},  // kept in the area
        {100, {{0, true, true}}},      // 720 to go: the high speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaderX);
        lead.setX(c.leaderX);
        view->aims.clear();
        battle->moveCamera();
        EXPECT_EQ(view->aims, c.aims);
    }

    // In the frame loop: the first two frames after a heart-beat start, then every 500 ms.
    HeartBeatContext ctx;
    std::vector<int> aimedAt;
    // Frame f runs at (f - 1) x 100 ms, so after the aim of frame 2 at 100 ms the next ones fall
    // at 600, 1100 and 1600 ms. The leader jumps between two places on odd and even frames; as the
    // aims lie five frames apart, each finds him on the other side, and the least shift never
    // hides one.
    for (int f = 1; f <= 20; ++f) {
        lead.setX(f % 2 ? 1000 : 100);
        view->aims.clear();
        // The context carries the throttle. The calls without it, above and below, are not held
        // back by time.
        battle->moveCamera(true, &ctx);
        if (!view->aims.empty()) aimedAt.push_back(f);
        clock->advance(100);
    }
    EXPECT_EQ(aimedAt, (std::vector<int>{1, 2, 7, 12, 17}));

    battle->setFreezeCamera(true);
    lead.setX(1000);
    view->aims.clear();
    battle->moveCamera();
    EXPECT_TRUE(view->aims.empty()) << "a frozen camera stays";
    battle->setFreezeCamera(false);
    lead.unitHero->onStage = false;
    battle->moveCamera();
    EXPECT_TRUE(view->aims.empty()) << "no manual leader on stage, no aim";
    IStageView::install(nullptr);
}

// Where the development markers stand.
struct MarkerCalls : IStageView {
    std::vector<std::pair<double, std::optional<double>>> markers;
    // The second value is empty when there is no enemy to chase, so that this differs from enemies
    // standing at 0.
    void showCameraMarkers(double leaderX, std::optional<double> enemiesX) override {
        markers.emplace_back(leaderX, enemiesX);
    }
};

TEST_F(LeadersTest, InDevelopmentModeTheCameraMarksTheLeaderAndTheChasedEnemies) {
    auto view = std::make_shared<MarkerCalls>();
    IStageView::install(view);
    fighting();  // an enemy at 900
    BattleUnit& lead = ally("s2", 2);
    lead.setX(1000);
    lead.line = 2;
    battle->changeManualLeader("s2");
    // With the enemy at 900 this one makes the mean (900 + 1300) / 2 = 1100. The dead and the
    // benched one stand at 100, so counting either would pull the mean well below that.
    addUnit("far", 2, fighter("enemyHero", 1000), 1300).line = 1;
    addUnit("dead", 2, fighter("enemyHero", 1000), 100).unitHero->hp = 0;
    addUnit("benched", 2, fighter("enemyHero", 1000), 100).unitHero->onStage = false;
    // Puts the first enemy in the leader's lane and leaves "far" in lane 1, which matters only
    // once the block type changes below.
    arena().readUnit("enemy")->line = 2;

    battle->moveCamera();
    EXPECT_TRUE(view->markers.empty()) << "no markers outside development mode";

    // The mode is a global switch, so its old value is kept and put back at the end.
    const bool wasDev = CoreConstant::DEVELOPMENT_MODE;
    CoreConstant::DEVELOPMENT_MODE = true;
    battle->moveCamera();
    ASSERT_EQ(view->markers.size(), 1u);
    EXPECT_EQ(view->markers[0].first, 1000);
    EXPECT_EQ(view->markers[0].second, std::optional<double>(1100)) << "the living enemies on stage";

    block->blockType = BaseArenaBlock::BLOCK_TYPE_THREE_LINE;  // lanes cannot be changed
    battle->moveCamera();
    EXPECT_EQ(view->markers.back().second, std::optional<double>(900)) << "only the leader's lane";
    // "far" is still alive but stands in lane 1, so the leader's lane has no enemy left.
    arena().readUnit("enemy")->unitHero->hp = 0;
    battle->moveCamera();
    EXPECT_EQ(view->markers.back().second, std::nullopt) << "no enemy to chase: no blue marker";
    CoreConstant::DEVELOPMENT_MODE = wasDev;
    IStageView::install(nullptr);
}

TEST_F(LeadersTest, TheFrameLoopAimsTheCamera) {
    auto view = std::make_shared<CameraCalls>();
    IStageView::install(view);
    fighting();
    // At x 1000 the wanted left edge is 360, a shift large enough to be carried out.
    ally("s2", 2).setX(1000);
    battle->changeManualLeader("s2");
    battle->startHeartBeat(false);
    step();
    EXPECT_EQ(view->aims.size(), 1u);
    battle->stopHeartBeat();
    IStageView::install(nullptr);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// A team fight's relay: every record comes back to be applied; the hp syncs are noted.
struct HpSyncRelay : ITeamFightRelay {
    BattleStage* stage = nullptr;
    std::vector<std::string> hpSyncs;
    // Hands each record straight back to the stage. The stage pointer starts as null, so it has to
    // be set before the fight produces its first record.
    void interpretResultInfo(const ResultInfoPtr& r) override { stage->interpretFightResultInfo(r, true); }
    void sendSyncChangeHp(int32_t frame, const std::string& id, double hp, double hpMax) override {
        // Written as frame, id and hp out of the most hp, cut to whole numbers: "2 s2 0/1000" is
        // unit s2 at 0 of 1000 in frame 2.
        hpSyncs.push_back(std::to_string(frame) + " " + id + " " + std::to_string(int(hp)) + "/" +
                          std::to_string(int(hpMax)));
    }
};

// The team sync's snapshot is throttled by the heart beat's context: it fires on the first two frames after each
// heart-beat start, then every 495 ms.
TEST_F(LeadersTest, TheTeamSyncSnapshotThrottleStartsAgainWithEachHeartBeat) {
    struct FlushRelay : HpSyncRelay {
        std::vector<bool> snapshots;
        void flushTeamSync(HeartBeatContext& ctx, bool force) override {
            // Asks the heart beat's own context whether the time has come and notes the answer for
            // every frame. A forced flush counts as a snapshot without asking the throttle.
            snapshots.push_back(force || ctx.due(HeartBeatContext::KEY_TEAM_SYNC, 495, runtime::Clock::processMs()));
        }
    } relay;
    relay.stage = battle.get();
    battle->setTeamFight(true);
    battle->teamRelay(&relay);
    fighting();
    ally("s2", 2);
    battle->startHeartBeat(false);
    // The third frame comes long before 495 ms have passed since the second, so it takes no
    // snapshot.
    step(3);
    EXPECT_EQ(relay.snapshots, (std::vector<bool>{true, true, false}));
    battle->stopHeartBeat();
    battle->startHeartBeat(true);
    // Only the frames of the second heart beat are to be compared. Were the throttle carried over,
    // its first frames would still fall in the old waiting time.
    relay.snapshots.clear();
    step(2);
    EXPECT_EQ(relay.snapshots, (std::vector<bool>{true, true})) << "a new heart beat, a new throttle";
    battle->stopHeartBeat();
}

TEST_F(LeadersTest, AnOwnedUnitDyingInATeamFightSendsItsLastHpOnce) {
    HpSyncRelay relay;
    relay.stage = battle.get();
    battle->setTeamFight(true);
    battle->teamRelay(&relay);
    fighting();
    // Stays alive, so the allies' side is not empty when s2 falls.
    ally("s0", 0);
    BattleUnit& dying = ally("s2", 2);
    battle->startHeartBeat(false);
    step();
    EXPECT_TRUE(relay.hpSyncs.empty()) << "no death, no sync";
    // Frame 1 has passed without a death, so the next step is frame 2, the number the sync
    // carries.
    dying.unitHero->hp = 0;
    step();
    EXPECT_EQ(relay.hpSyncs, std::vector<std::string>{"2 s2 0/1000"});
    EXPECT_TRUE(dying.markDeadCalled);
    step(3);
    EXPECT_EQ(relay.hpSyncs.size(), 1u) << "once, before it is marked dead";
    battle->stopHeartBeat();
    // The relay is local to this test, so the stage lets go of it before it is destroyed.
    battle->teamRelay(nullptr);
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

// The AI states the stage asks for, kept without entering them.
struct StateCalls : IUnitControl {
    // Each entry is the unit's id and the number of the state asked for. The units keep the state
    // they had, since nothing is passed on.
    std::vector<std::string> changes;
    void changeAIState(BattleUnit& u, int32_t state) override {
        changes.push_back(u.uuid + " " + std::to_string(state));
    }
};

// Fetches the unit's own state object without entering it, so a test can read and set its
// firstTime flag. The result is null if the state has another type.
StateEnterFight* enterFight(BattleUnit& u) {
    return dynamic_cast<StateEnterFight*>(u.aiControl->getState(BaseState::AI_STATE_ENTER_FIGHT));
}

// The artifact trial's revive: the formation stands as it began, the revived allies enter the fight as the first
// time (their stage, passive and pet skills are cast again), the enemies take up the fight, monsters within 1 s.
TEST_F(LeadersTest, TheReviveStandsTheFormationAgainAndTheAlliesEnterTheFightAsTheFirstTime) {
    auto view = std::make_shared<CameraCalls>();
    IStageView::install(view);
    auto states = std::make_shared<StateCalls>();
    fighting();  // a hero enemy
    BattleUnit& lead = ally("s0", 0);
    BattleUnit& sub = ally("s1", 1);
    BattleUnit& far = ally("s2", 2);
    monsterDesign("wolf", "wolfHero");
    // Made from a monster design, unlike the hero "enemy". The two take up the fight at different
    // times: the hero during the revive call, the monster somewhat later.
    BattleUnit& wolf = addUnit("wolf_1", 2, tables->monsters["wolf"]->createMonster("wolf_1"), 700);
    lead.setX(100);
    // Far outside the area, and this ally is also the one not added to the scene below. The revive
    // has to bring it back in both ways.
    far.setX(5000);
    view->addUnit(lead);
    view->addUnit(sub);
    for (BattleUnit* u : {&lead, &sub, &far}) {
        // Leaves the allies as after a lost fight: their entrance is used up and they have no hp.
        enterFight(*u)->firstTime = false;
        u->unitHero->hp = 0;
    }
    battle->setFinished(true);
    // Installed only now, so that state changes from the set-up are not in the list.
    IUnitControl::install(states);
    hud.cards.clear();

    battle->reviveAlliesAndFight();
    EXPECT_FALSE(battle->bFinished());
    // State 5 is asked of the two leads in slot order, then 4 of the hero enemy. The wolf is
    // absent, as its turn comes with the frames below.
    EXPECT_EQ(states->changes, (std::vector<std::string>{"s0 5", "s2 5", "enemy 4"}));
    EXPECT_TRUE(enterFight(lead)->firstTime);
    EXPECT_TRUE(enterFight(far)->firstTime);
    EXPECT_FALSE(enterFight(sub)->firstTime) << "a substitute stays on the bench";
    EXPECT_FALSE(sub.unitHero->onStage);
    EXPECT_EQ(sub.parent(), nullptr) << "the substitute left the scene";
    EXPECT_NE(far.parent(), nullptr) << "the ally not in the scene is added";
    EXPECT_EQ(far.x(), 0) << "outside the view: at its left edge";
    EXPECT_EQ(lead.x(), 100);
    EXPECT_EQ(hud.cards, (std::vector<std::string>{"s0", "s2"}));
    EXPECT_EQ(arena().manualLeaderId(), "s2") << "the leader is chosen anew by the slot order";

    // Just past one second, so the monster's delay has run out whatever its length within that
    // second. The count below shows that it is asked once.
    step(31);  // 1023 ms
    EXPECT_EQ(states->changes.back(), "wolf_1 4") << "the monster takes up the fight within a second";
    EXPECT_EQ(std::count(states->changes.begin(), states->changes.end(), "wolf_1 4"), 1);
    (void)wolf;
    // Frames are stopped before the AI control and the view are taken out, so no frame runs in
    // between.
    battle->stopHeartBeat();
    IUnitControl::install(nullptr);
    IStageView::install(nullptr);
}

}  // namespace
}  // namespace vt
