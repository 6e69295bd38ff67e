/*
 * Runs the shell's timer without real time: a manual clock and a hand-raised frame source move it
 * one frame at a time, and counters in the test bodies show which callbacks ran. The timers are
 * process-wide singletons, so the fixture resets them around every test and attaches the shell's
 * timer to its own frames. The tests cover a callback that throws, removal, a repeated attach, and
 * a dispose from outside and from inside a frame.
 */
#include "launcher/core/ShellGlobalTimer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {
class ShellGlobalTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        ShellGlobalTimer::instance().initialize(&frames);
    }
    void TearDown() override {
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    // The clock moves before the frame is raised, so callbacks see the new time; step(3) is three
    // frames and 99 ms.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->advance(33);
            frames.raise();
        }
    }
    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
    test::LogCapture log{false};  // errors are written whatever the development mode
};
}  // namespace

TEST_F(ShellGlobalTimerTest, AFailingCallbackIsReportedAsAnErrorAndNeverRunsAgain) {
    int failed = 0, after = 0;
    auto& t = ShellGlobalTimer::instance();
    auto loop = std::make_shared<GlobalTimerStruct>();
    // Counted in frames with an interval of 1, the loop is due in every frame, so step(3) would
    // make it fail three times if it stayed scheduled.
    loop->byRealTime = false;
    loop->frameInterval = 1;
    loop->bLoop = true;
    t.addCallback(TimerFn::keyed(&failed, 1, [&] {
                      ++failed;
                      throw std::runtime_error("piece list broken");
                  }),
                  loop);
    t.addDelayedCallback(TimerFn::keyed(&after, 1, [&] { ++after; }), 1);
    step(3);
    EXPECT_EQ(failed, 1) << "the looping entry that failed is gone";
    EXPECT_EQ(after, 1) << "the entry due after it in the same frame still ran";
    EXPECT_EQ(log.count("[ERROR]vt.updater.shell.core.ShellGlobalTimer: piece list broken"), 1u);
}

TEST_F(ShellGlobalTimerTest, TheGameSchedulerKeepsItsFailuresInTheDevelopmentLog) {
    GlobalTimer::instance().resetForTests();  // the framework's rules again
    GlobalTimer::instance().initialize(&frames);
    GlobalTimer::instance().addDelayedCallback(TimerFn::keyed(this, 1, [] { throw std::runtime_error("x"); }), 1);
    step();
    // The throw must not escape step() either, since that alone would fail the test.
    EXPECT_FALSE(log.has("[ERROR]"));
}

TEST_F(ShellGlobalTimerTest, ARemovalWithoutAFunctionRemovesNothing) {
    int runs = 0;
    auto& t = ShellGlobalTimer::instance();
    auto e = t.addDelayedCallback(TimerFn::keyed(&runs, 1, [&] { ++runs; }), 2);
    // The id belongs to a live entry; matching by id alone would drop it and leave runs at 0.
    t.removeCallback(TimerFn(), e->cbId);
    step(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(ShellGlobalTimerTest, AttachingTwiceToTheSameStageRunsEachEntryOncePerFrame) {
    int runs = 0;
    auto& t = ShellGlobalTimer::instance();
    // SetUp has already attached the timer to these frames. A second listener would count each
    // frame twice, and the delay of 2 would be over after one step.
    t.initialize(&frames);
    t.addDelayedCallback(TimerFn::keyed(&runs, 1, [&] { ++runs; }), 2);
    step();
    EXPECT_EQ(runs, 0) << "two frames counted in one";
    step();
    EXPECT_EQ(runs, 1);
}

TEST_F(ShellGlobalTimerTest, AfterDisposeNothingRunsAndEntriesWaitForAStage) {
    int runs = 0;
    auto& t = ShellGlobalTimer::instance();
    // The returned entry is kept so that its id can still be read after the dispose.
    const auto before = t.addDelayedCallback(TimerFn::keyed(&runs, 1, [&] { ++runs; }), 2);
    ShellGlobalTimer::dispose();
    step(3);
    EXPECT_EQ(runs, 0) << "a pending entry ran after the dispose";
    test::LogCapture devLog;
    t.addDelayedCallback(TimerFn::keyed(&runs, 2, [&] { ++runs; }), 1);
    EXPECT_TRUE(devLog.has("请先调用GlobalTimer.instance.initialize()方法"));
    EXPECT_EQ(t.entryCount(), 0u);
    t.initialize(&frames);
    const auto next = t.addDelayedCallback(TimerFn::keyed(&runs, 3, [&] { ++runs; }), 1);
    EXPECT_NE(next->cbId, before->cbId) << "serial ids go on after the dispose";
    // The one run belongs to the third entry: the dispose dropped the first, and the second was
    // refused while no stage was attached.
    step();
    EXPECT_EQ(runs, 1);
}

// The hand-over disposes from inside a scheduled callback: what was due in that same frame must not run.
TEST_F(ShellGlobalTimerTest, ADisposeFromACallbackStopsTheRestOfThatFrame) {
    int later = 0;
    auto& t = ShellGlobalTimer::instance();
    t.addDelayedCallback(TimerFn::keyed(this, 1, [] { ShellGlobalTimer::dispose(); }), 1);
    t.addDelayedCallback(TimerFn::keyed(&later, 1, [&] { ++later; }), 1);
    // The second frame shows that the other entry was dropped, not just put off.
    step(2);
    EXPECT_EQ(later, 0);
}
