/*
 * Runs a battle stage on hand-set time and checks its frame loop, its stoppable clock and the ways
 * it ends. The probe stage replaces the arena work with notes of what ran, so order and timing can
 * be tested without units. A test moves the manual clock and raises a frame, which reaches the
 * stage through GlobalTimer; the notes, time records and HUD calls are then compared. Rounds
 * advance only while the heart beat runs, so tests of the loop start block 0 first. Clock, timer
 * and sound system are global and are reset for the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/Constant.h"
#include "app/sound/SoundManager.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/stage/InstanceData.h"
#include "core/events/GlobalTimer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "platform/sound/RecordingBackend.h"
#include "platform/sound/Sound.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"

namespace vt {
namespace {

// A stage whose arena-side steps only note that they ran, with the two side-lost tests set by the test.
class ProbeStage : public BattleStage {
public:
    // Names of the steps in the order they ran; tests clear it to look at the next frames alone.
    std::vector<std::string> steps;
    bool alliesDead = false;
    bool enemiesDead = false;
    int blockEnds = 0;
    int pauseFreezes = 0;

protected:
    void spawnStep() override { steps.push_back("spawn"); }
    void triggerStep() override { steps.push_back("triggers"); }
    void sortStep() override { steps.push_back("sort"); }
    void manualSkillStep() override { steps.push_back("manual"); }
    void aiStep() override { steps.push_back("ai"); }
    void removeDeadUnits() override { steps.push_back("dead"); }
    void cameraStep(HeartBeatContext&) override { steps.push_back("camera"); }
    void freezeUnitsForPause() override { ++pauseFreezes; }
    // Counts the end and stops the loop without moving to another block, so a test starts the next
    // block itself.
    void onBlockFinished() override {
        ++blockEnds;
        stopHeartBeat();
    }
    // The finish check asks this and enemyAllDead, so a test can set up any mix of losses, even
    // both sides at once.
    bool allyAllDead() const override { return alliesDead; }
    bool enemyAllDead() const override { return enemiesDead; }
};

struct HudProbe : IFightController {
    int pauses = 0, resumes = 0;
    // Keeps the calls in order, so one pause and its end show as true, then false.
    std::vector<bool> changing;
    void uiTimerPause() override { ++pauses; }
    void uiTimerResume() override { ++resumes; }
    void uiChangingLeader(bool c) override { changing.push_back(c); }
};

class BattleStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual();
        // Gives the clock some past, so that a test can set a start time 5001 ms back without
        // going below zero.
        clock->advance(10'000);
        GlobalTimer::instance().resetForTests();
        // The timer is given a pointer to this fixture's frame source, so TearDown has to reset
        // the timer before the source is destroyed.
        GlobalTimer::instance().initialize(&frames);
        stage = std::make_shared<ProbeStage>();
        stage->controller(&hud);
        auto inst = std::make_shared<InstanceData>();
        inst->arenaBlocks.push_back(std::make_shared<ArenaBlock>());
        stage->instData(inst);
    }
    void TearDown() override {
        // The stage goes first, while the timer and the manual clock it was running on are still
        // in place.
        stage->dispose();
        stage.reset();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    void frame(int ms = 33) {
        // Time moves before the frame is raised, so the stage sees these milliseconds as already
        // passed.
        clock->advance(ms);
        frames.raise();
    }
    // Starts block 0 as the set-up does: clock start time, fighting, heart beat without a record.
    void startBlock0() {
        stage->startTime = runtime::Clock::processMs();
        stage->setFinished(false);
        stage->startHeartBeat(false);
    }
    // Picks the time records out of the sequence and keeps their order, so tests can compare them
    // by index.
    std::vector<std::shared_ptr<ResultInfoArenaTimestamp>> clockRecords() const {
        std::vector<std::shared_ptr<ResultInfoArenaTimestamp>> out;
        for (const auto& r : stage->fightSequence().records())
            if (auto t = std::dynamic_pointer_cast<ResultInfoArenaTimestamp>(r)) out.push_back(t);
        return out;
    }
    // The cast holds because SetUp gave the stage an InstanceData. It refers to the stage's own
    // data, so a changed limit counts from the next check.
    InstanceData& inst() { return static_cast<InstanceData&>(*stage->instData()); }

    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
    HudProbe hud;
    std::shared_ptr<ProbeStage> stage;
};

TEST_F(BattleStageTest, FrameRunsItsStepsInOrderAndThrottlesByTheRuntimeClock) {
    startBlock0();
    // Requests a sort so that this step shows up in the first frame too; the request is cleared
    // once it has been served.
    stage->sortUnits(true);
    frame();
    EXPECT_EQ(stage->round(), 1);
    EXPECT_EQ(stage->steps, (std::vector<std::string>{"spawn", "triggers", "sort", "manual", "ai", "dead", "camera"}));
    EXPECT_FALSE(stage->sortRequested());

    // 33 ms frames: spawn and triggers fire on the first two calls, then at most every 200 and 100 ms.
    std::vector<int> spawnFrames, triggerFrames;
    for (int f = 2; f <= 20; ++f) {
        stage->steps.clear();
        frame();
        for (const auto& s : stage->steps) {
            if (s == "spawn") spawnFrames.push_back(f);
            if (s == "triggers") triggerFrames.push_back(f);
        }
    }
    // Six frames of 33 ms make 198 ms, short of 200, so spawn waits for the seventh: 2, 9, 16. For
    // triggers three frames make 99 ms, short of 100, so they run on each fourth: 2, 6, 10.
    EXPECT_EQ(spawnFrames, (std::vector<int>{2, 9, 16}));
    EXPECT_EQ(triggerFrames, (std::vector<int>{2, 6, 10, 14, 18}));
    EXPECT_EQ(stage->round(), 20);
}

// A request that comes too early is kept and not dropped: it is still open 100 ms after the last
// sort and is served at 160 ms.
TEST_F(BattleStageTest, SortRequestWithinTheIntervalWaitsForALaterFrame) {
    startBlock0();
    for (int i = 0; i < 2; ++i) {  // the first two requests sort at once (first two calls of the throttle)
        stage->sortUnits(true);
        frame();
    }
    stage->steps.clear();
    stage->sortUnits(true);
    frame(100);
    EXPECT_TRUE(stage->sortRequested()) << "100 ms after the last sort: wait";
    frame(60);
    EXPECT_FALSE(stage->sortRequested());
}

TEST_F(BattleStageTest, PausedFrameRunsOnlyTriggersAndNotWhileTheQuitDialogShows) {
    startBlock0();
    frame();
    stage->freeze();
    stage->steps.clear();
    // The frame before the pause used the first call of the trigger throttle, so the second call
    // passes on the first paused frame. After that 100 ms are needed, two frames of 50, so
    // triggers run on paused frames 1, 3 and 5.
    for (int i = 0; i < 6; ++i) frame(50);
    EXPECT_EQ(stage->round(), 1);
    EXPECT_EQ(stage->pauseFreezes, 1) << "units freeze on the first paused frame only";
    EXPECT_EQ(stage->steps, (std::vector<std::string>{"triggers", "triggers", "triggers"}));
    stage->freezeBeforeQuit = true;
    stage->steps.clear();
    // These frames add up to 300 ms, well over the trigger interval, so an empty list means that
    // triggers are held back and not merely throttled.
    for (int i = 0; i < 6; ++i) frame(50);
    EXPECT_TRUE(stage->steps.empty());
    stage->freezeBeforeQuit = false;
    stage->defreeze();
    frame();
    // Paused frames leave the round alone, so it goes from 1 straight to 2.
    EXPECT_EQ(stage->round(), 2);
}

TEST_F(BattleStageTest, ClockRecordsPairStopsWithStartsAndPauseDoesNotCount) {
    // The limit is in seconds. The pause of 30 s is longer than the whole limit, yet the battle
    // clock has to read just the 4000 ms before it.
    inst().timeLimit = 10;
    startBlock0();
    clock->advance(4000);
    const int32_t id = stage->freeze();
    EXPECT_EQ(id, 1) << "pair ids start at 1";
    EXPECT_TRUE(stage->clockStopped());
    clock->advance(30'000);
    stage->defreeze();
    EXPECT_FALSE(stage->clockStopped());
    EXPECT_EQ(stage->battleClock(), 4000);
    // The HUD calls are checked before the second freeze, so they cover the first pause alone.
    EXPECT_EQ(hud.pauses, 1);
    EXPECT_EQ(hud.resumes, 1);
    EXPECT_EQ(hud.changing, (std::vector<bool>{true, false}));

    const int32_t quiet = stage->freeze(false);
    stage->defreeze(quiet);
    stage->finalExit();
    auto recs = clockRecords();
    ASSERT_EQ(recs.size(), 5u);
    struct Want { int type; int pair; bool auth; };
    // Type 1 is a stop, 2 a start and 3 the end. A start takes the id of its stop, and the next
    // stop gets the next id. The end has no partner, hence -1, and is the one record here with
    // authOnStop set.
    const Want want[] = {{1, 1, false}, {2, 1, false}, {1, 2, false}, {2, 2, false}, {3, -1, true}};
    for (size_t i = 0; i < recs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recs[i]->type, want[i].type);
        EXPECT_EQ(recs[i]->pairId, want[i].pair);
        EXPECT_EQ(recs[i]->authOnStop, want[i].auth);
        EXPECT_FALSE(recs[i]->unitId);
    }
}

TEST_F(BattleStageTest, RestartWithoutStopIsLoggedAndChangesNothing) {
    test::LogCapture log;
    startBlock0();
    clock->advance(500);
    // Passing false sets the clock going again. It is already running here, so there is no stopped
    // time to take off and the 500 ms have to stay.
    stage->stopTimer(false);
    EXPECT_TRUE(log.has("没有停止计时器就重新开始计时器了，严重错误！"));
    EXPECT_EQ(stage->battleClock(), 500);
}

TEST_F(BattleStageTest, SecondHeartBeatStartIsRefusedWithoutARecord) {
    test::LogCapture log;
    startBlock0();
    // Asks for a record, yet none may be written: a start record without a stop before it would
    // break the pairing.
    stage->startHeartBeat(true);
    EXPECT_TRUE(log.has("已经添加过主心跳了，不要再次添加！"));
    EXPECT_TRUE(stage->fightSequence().empty());
}

TEST_F(BattleStageTest, BlockEndStopsTheHeartBeatAndTheNextBlockResumesTheClock) {
    startBlock0();
    frame();
    // Set between two frames, so the finish check of the next one finds the win and ends the
    // block.
    stage->enemiesDead = true;
    frame();
    EXPECT_EQ(stage->blockEnds, 1);
    EXPECT_TRUE(stage->bFinished());
    EXPECT_TRUE(stage->bWin());
    EXPECT_FALSE(stage->heartBeatRunning());
    const int32_t roundAtEnd = stage->round();
    clock->advance(60'000);  // between blocks: not counted
    frame();
    EXPECT_EQ(stage->round(), roundAtEnd);
    stage->enemiesDead = false;
    // The index has to change before the heart beat starts, because the start record takes the
    // current block: the stop carries 0 and the start 1, under the same pair id.
    stage->blockIdx = 1;
    stage->setFinished(false);
    stage->startHeartBeat(true);
    auto recs = clockRecords();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0]->type, 1);
    EXPECT_TRUE(recs[0]->authOnStop);
    EXPECT_EQ(recs[0]->blockIdx, 0);
    EXPECT_EQ(recs[1]->type, 2);
    EXPECT_EQ(recs[1]->pairId, recs[0]->pairId);
    EXPECT_EQ(recs[1]->blockIdx, 1);
    EXPECT_EQ(stage->battleClock(), 66) << "two frames of 33 ms";
}

TEST_F(BattleStageTest, FinishCheckByWinMode) {
    struct Case {
        int mode;
        bool alliesDead, enemiesDead, timeUp;
        bool finished, win, timeout;
    };
    // The rows with several ends at once fix the order of the checks. In mode 0 dead allies come
    // before the time limit, and the limit before dead enemies. In mode 1 dead allies still come
    // first, then dead enemies win without a time-out, and the limit alone wins with one.
    const Case cases[] = {
        {0, true, true, true, true, false, false},   // kill all: allies first
        {0, false, true, true, true, false, true},   // time up before the last kill: time-out loss
        {0, false, true, false, true, true, false},
        {0, false, false, false, false, false, false},
        {1, true, true, false, true, false, false},  // survive: both sides dead is a loss
        {1, false, true, true, true, true, false},
        {1, false, false, true, true, true, true},   // survived the limit
        {7, true, true, true, false, false, false},  // other modes never end by themselves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " allies " << c.alliesDead << " enemies "
                                        << c.enemiesDead << " timeUp " << c.timeUp);
        stage->dispose();
        // Each case gets a fresh stage, as an end found in the case before would still be set.
        stage = std::make_shared<ProbeStage>();
        auto data = std::make_shared<InstanceData>();
        auto block = std::make_shared<ArenaBlock>();
        block->mode = c.mode;
        data->arenaBlocks.push_back(block);
        data->timeLimit = 5;
        stage->instData(data);
        // With a limit of 5 s, 5000 ms is still in time and 5001 is not: the elapsed time has to
        // exceed the limit.
        stage->startTime = runtime::Clock::processMs() - (c.timeUp ? 5001 : 5000);
        stage->alliesDead = c.alliesDead;
        stage->enemiesDead = c.enemiesDead;
        EXPECT_EQ(stage->checkFightFinish(), c.finished);
        EXPECT_EQ(stage->bFinished(), c.finished);
        EXPECT_EQ(stage->bWin(), c.win);
        EXPECT_EQ(stage->bTimeout, c.timeout);
    }
}

TEST_F(BattleStageTest, NoEndIsFoundWhileTheClockIsStoppedNorWithoutATimeLimit) {
    // A limit of -1 means none, so even 1000 s bring no time-out.
    inst().timeLimit = -1;
    startBlock0();
    clock->advance(1'000'000);
    EXPECT_FALSE(stage->checkFightFinish());
    stage->freeze();
    // The loss is already there during the pause but is found once the clock runs again, so a
    // battle does not end behind a pause.
    stage->alliesDead = true;
    EXPECT_FALSE(stage->checkFightFinish());
    stage->defreeze();
    EXPECT_TRUE(stage->checkFightFinish());
    EXPECT_FALSE(stage->bWin());
}

TEST_F(BattleStageTest, FinalExitCallsBackAtOnceAndShowsPosesAfterTheDelay) {
    struct Case { int delay; int msToPoses; };
    // The second number is the time until the second callback: the wait for the poses plus 500 ms
    // of poses. A delay of 200 waits 200 ms; -5 waits just for the next frame, here 34 ms.
    for (Case c : {Case{-5, 34 + 500}, Case{200, 200 + 500}}) {
        SCOPED_TRACE(c.delay);
        stage->dispose();
        stage = std::make_shared<ProbeStage>();
        std::vector<std::string> calls;
        stage->cbFightFinished([&] { calls.push_back("finished"); });
        stage->cbUnitsAniFinished([&] { calls.push_back("poses"); });
        stage->finalExit(c.delay);
        // The first callback runs inside finalExit, before any frame has been raised.
        EXPECT_EQ(calls, std::vector<std::string>{"finished"});
        frame(c.msToPoses - 500);  // the poses start: a negative delay counts as none (the next frame)
        frame(499);
        EXPECT_EQ(calls.size(), 1u);
        frame(1);
        EXPECT_EQ(calls, (std::vector<std::string>{"finished", "poses"}));
    }
}

// The single record is the stop written by freeze. Quitting while frozen adds neither the matching
// start nor an end, whereas finalExit writes an end record of type 3.
TEST_F(BattleStageTest, ForcedQuitEndsWithoutAnEndRecord) {
    startBlock0();
    frame();
    stage->freeze();
    stage->forceQuitFight();
    EXPECT_TRUE(stage->bFinished());
    EXPECT_FALSE(stage->heartBeatRunning());
    auto recs = clockRecords();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs.back()->type, ResultInfoArenaTimestamp::TYPE_ARENA_STOP);
}

// The first 5 comes while the switch is off and is lost, so a ends at 5 + 2.5 = 7.5 and not at
// 12.5. Damage and healing are summed per unit id.
TEST_F(BattleStageTest, StatisticsOnlyWhenSwitchedOn) {
    stage->recordUnitDamage("a", 5);
    EXPECT_FALSE(stage->statistics());
    stage->doStatistics = true;
    stage->recordUnitDamage("a", 5);
    stage->recordUnitDamage("a", 2.5);
    stage->recordUnitHealing("b", 4);
    ASSERT_TRUE(stage->statistics());
    EXPECT_DOUBLE_EQ(stage->statistics()->at("a").damage, 7.5);
    EXPECT_DOUBLE_EQ(stage->statistics()->at("b").healing, 4);
    EXPECT_EQ(stage->statistics()->at("b").unitId, "b");
}

}  // namespace
}  // namespace vt

namespace vt {
namespace {

TEST_F(BattleStageTest, DisposalStopsAndReleasesTheBattlesSounds) {
    test::TempRoots roots;
    // Puts the file where the short name leads: fight/hit is played as musics/fight/hit.mp3.
    roots.putInstall("musics/fight/hit.mp3", "mp3");
    auto rec = std::make_shared<sound::RecordingBackend>();
    sound::SoundSystem::install(rec);
    // Starts with a fresh manager, so the cache group counted below comes from this test's sound.
    SoundManager::resetForTests();
    const bool wasOpen = Constant::PLATFORM_SOUND_IS_OPEN;
    Constant::PLATFORM_SOUND_IS_OPEN = true;
    stage->playSound("fight/hit");
    ASSERT_EQ(rec->playsOf("musics/fight/hit.mp3", true).size(), 1u);
    ASSERT_EQ(SoundManager::instance().cacheGroups().count("sg_battle"), 1u);
    // Has to do both: stop the playing sound and drop the group that kept it cached. TearDown
    // disposes of the same stage again, so a second call must be harmless.
    stage->dispose();
    EXPECT_TRUE(rec->playsOf("musics/fight/hit.mp3", true).empty()) << "stopped";
    EXPECT_EQ(SoundManager::instance().cacheGroups().count("sg_battle"), 0u) << "and released";
    // The switch is global, so it gets its old value back for the tests that follow.
    Constant::PLATFORM_SOUND_IS_OPEN = wasOpen;
    SoundManager::resetForTests();
    sound::SoundSystem::install(std::make_shared<sound::RecordingBackend>());
}

}  // namespace
}  // namespace vt
