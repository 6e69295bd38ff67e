#include <gtest/gtest.h>

#include <stdexcept>

#include "core/events/GlobalTimer.h"
#include "platform/runtime/Clock.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {
// A 30 fps stage whose frames are stepped by hand; each step advances the manual clock by one frame's 33 ms
// unless a test advances the clock itself.
class GlobalTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
    }
    void TearDown() override {
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    void step(int n = 1, int ms = 33) {
        for (int i = 0; i < n; ++i) {
            clock->advance(ms);
            frames.raise();
        }
    }
    GlobalTimer& timer() { return GlobalTimer::instance(); }

    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
};

struct Counter {
    int calls = 0;
    std::vector<int64_t> at;
    void tick() {
        ++calls;
        at.push_back(runtime::Clock::processMs());
    }
};
}  // namespace

TEST_F(GlobalTimerTest, FrameDelaysRunAtTheNthFrame) {
    struct Case { int delay; int runsAtFrame; };
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        Counter k;
        timer().addDelayedCallback(TimerFn(&k, &Counter::tick), c.delay);
        for (int f = 1; f <= 5; ++f) {
            step();
            EXPECT_EQ(k.calls, f >= c.runsAtFrame ? 1 : 0) << "delay " << c.delay << " frame " << f;
        }
        EXPECT_FALSE(timer().hasCallback(TimerFn(&k, &Counter::tick)));
    }
}

TEST_F(GlobalTimerTest, RealTimeIntervalBelowOneFrameIsRaisedToOneFrame) {
    Counter k;
    auto e = timer().addDelayedCallback(TimerFn(&k, &Counter::tick), 10, true);
    EXPECT_NEAR(e->interval, 1000.0 / 30, 1e-9);
    step(1, 20);  // 20 ms: less than a frame
    EXPECT_EQ(k.calls, 0);
    step(1, 20);
    EXPECT_EQ(k.calls, 1);
}

TEST_F(GlobalTimerTest, LoopingRealTimeKeepsItsAverageRateOrRestartsFromEachRun) {
    Counter avg, plain;
    auto e = std::make_shared<GlobalTimerStruct>();
    e->interval = 50;
    e->bLoop = true;
    timer().addCallback(TimerFn(&avg, &Counter::tick), e);
    timer().addTimerCallback(TimerFn(&plain, &Counter::tick), 50);
    step(30);  // 990 ms of 33 ms frames
    // Average rate: anchored to 0 + k*50, never twice in one frame: 19 runs by 990 ms.
    EXPECT_EQ(avg.calls, 19);
    for (size_t i = 1; i < avg.at.size(); ++i) EXPECT_GT(avg.at[i], avg.at[i - 1]);
    // Restarting from each run: due every second frame (66 ms).
    EXPECT_EQ(plain.calls, 15);
    EXPECT_EQ(plain.at[1] - plain.at[0], 66);
}

TEST_F(GlobalTimerTest, AverageRateCatchesUpOnceAFrameAfterAStall) {
    Counter k;
    auto e = std::make_shared<GlobalTimerStruct>();
    e->interval = 50;
    e->bLoop = true;
    timer().addCallback(TimerFn(&k, &Counter::tick), e);
    step(1, 300);  // a stall of six intervals
    EXPECT_EQ(k.calls, 1);
    step(5, 1);  // one catch-up run per frame event: reference times 100 .. 300
    EXPECT_EQ(k.calls, 6);
    step(1, 1);  // caught up: the next run is at 350
    EXPECT_EQ(k.calls, 6);
    step(1, 44);
    EXPECT_EQ(k.calls, 7);
}

TEST_F(GlobalTimerTest, ThrowingEntryIsRemovedAloneAndCanBePutBack) {
    test::LogCapture log;
    int calls = 0;
    bool fail = true;
    TimerFn fn = TimerFn::keyed(this, 1, [&] {
        ++calls;
        if (fail) throw std::runtime_error("tick failed");
    });
    auto looping = std::make_shared<GlobalTimerStruct>();
    looping->byRealTime = false;
    looping->bLoop = true;
    timer().addCallback(fn, looping);
    auto other = std::make_shared<GlobalTimerStruct>();
    other->byRealTime = false;
    other->bLoop = true;
    other->frameInterval = 2;
    timer().addCallback(fn, other);
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(looping->beDeleted);
    EXPECT_TRUE(log.has("tick failed"));
    EXPECT_TRUE(timer().hasCallback(fn));  // the second entry of the same function stays
    fail = false;
    step();
    EXPECT_EQ(calls, 2);  // only `other` ran
    timer().addCallbackAgain(looping);
    EXPECT_FALSE(looping->beDeleted);
    timer().addCallbackAgain(looping);  // already scheduled: nothing
    EXPECT_EQ(timer().entryCount(), 2u);
    std::string id = looping->cbId;
    step();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(looping->cbId, id);
}

TEST_F(GlobalTimerTest, RemovalDuringAFrameStopsDueEntriesOfThatFrame) {
    Counter victim;
    TimerFn victimFn(&victim, &Counter::tick);
    // Earlier due time so the remover runs first.
    auto remover = std::make_shared<GlobalTimerStruct>();
    remover->byRealTime = false;
    timer().addCallback(TimerFn::keyed(this, 2, [&] { timer().removeCallback(victimFn); }), remover);
    clock->advance(5);
    timer().addDelayedCallback(victimFn, 0);
    timer().addDelayedCallback(victimFn, 0);
    step();
    EXPECT_EQ(victim.calls, 0);
    EXPECT_FALSE(timer().hasCallback(victimFn));
}

TEST_F(GlobalTimerTest, SelfReschedulingRunsOncePerFrame) {
    int calls = 0;
    std::function<void()> again;
    TimerFn fn = TimerFn::keyed(this, 3, [&] {
        ++calls;
        timer().addDelayedCallback(TimerFn::keyed(this, 3, [&] { again(); }), 1);
    });
    again = [&] { fn(amf::Value()); };
    timer().addDelayedCallback(fn, 1);
    for (int f = 1; f <= 4; ++f) {
        step();
        EXPECT_EQ(calls, f);
    }
}

TEST_F(GlobalTimerTest, RemoveByIdAndHasCallback) {
    Counter k;
    TimerFn fn(&k, &Counter::tick);
    auto a = timer().addDelayedCallback(fn, 5);
    auto b = timer().addDelayedCallback(fn, 5);
    EXPECT_EQ(a->cbId, "1");
    EXPECT_EQ(b->cbId, "2");
    timer().removeCallback(fn, a->cbId);
    EXPECT_TRUE(a->beDeleted);
    EXPECT_TRUE(timer().hasCallback(fn));
    timer().removeCallback(fn, "999");  // an unknown id changes nothing
    EXPECT_TRUE(timer().hasCallback(fn));
    timer().removeCallback(fn);
    EXPECT_FALSE(timer().hasCallback(fn));
}

TEST_F(GlobalTimerTest, ContextIsPassedAndReceivesTheId) {
    std::vector<std::string> got;
    TimerFn fn = TimerFn::keyed(this, 4, [&](const amf::Value& v) {
        got.push_back(v.isUndefined() ? "none" : v.isNumber() ? std::to_string(v.toInt()) : "object");
    });
    auto ctx = amf::makeObject();
    auto e = std::make_shared<GlobalTimerStruct>();
    e->byRealTime = false;
    e->context = amf::Value(ctx);
    e->idInCxt = true;
    timer().addCallback(fn, e);
    EXPECT_EQ(ctx->find("timer_callback_id")->asString(), e->cbId);
    timer().addDelayedCallback(fn, 0, false, amf::Value(0));
    timer().addDelayedCallback(fn, 0);
    step();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"0", "none", "object"}));
}

TEST_F(GlobalTimerTest, RefusalsAndDisposedFunction) {
    test::LogCapture log;
    timer().resetForTests();
    Counter k;
    auto e = timer().addDelayedCallback(TimerFn(&k, &Counter::tick), 1);
    EXPECT_TRUE(log.has("请先调用GlobalTimer.instance.initialize()方法"));
    EXPECT_TRUE(e->cbId.empty());
    timer().initialize(nullptr);
    EXPECT_TRUE(log.has("parameter 'stg' is null."));
    timer().initialize(&frames);
    timer().addCallback(nullptr, std::make_shared<GlobalTimerStruct>());
    EXPECT_TRUE(log.has("参数fn为null，无法创建定时回调任务"));
    timer().addCallback(TimerFn(&k, &Counter::tick), nullptr);
    EXPECT_TRUE(log.has("参数tStruct为null，无法创建定时回调任务"));
    auto neg = std::make_shared<GlobalTimerStruct>();
    neg->byRealTime = false;
    neg->frameInterval = -4;
    timer().addCallback(TimerFn(&k, &Counter::tick), neg);
    EXPECT_TRUE(log.has("试图按照frame计算延迟，但是frameInterval是负数：-4"));
    EXPECT_EQ(neg->frameInterval, 0);
    neg->dispose();  // dropped while scheduled: fails when due and is removed
    step();
    EXPECT_EQ(k.calls, 0);
    EXPECT_EQ(timer().entryCount(), 0u);
    EXPECT_TRUE(log.has("parameter 'fn' is null."));
}

TEST_F(GlobalTimerTest, HandleRemovesItsOwnEntryWhenDestroyed) {
    Counter k;
    TimerFn fn(&k, &Counter::tick);
    auto other = timer().addDelayedCallback(fn, 1);  // same function, not owned: stays
    {
        TimerHandle h = timer().addOwnedTimerCallback(fn, 0);
        TimerHandle moved = std::move(h);
        EXPECT_FALSE(h);
        EXPECT_EQ(timer().entryCount(), 2u);
        step(1, 40);  // more than the one frame the loop's interval is raised to
        EXPECT_EQ(k.calls, 2);  // the one-shot and the loop
        EXPECT_TRUE(timer().hasCallback(fn));
    }
    EXPECT_FALSE(timer().hasCallback(fn));
    step(1, 40);
    EXPECT_EQ(k.calls, 2);

    // Each of the three adds gives one; a handle whose one-shot has run and gone removes nothing else.
    auto e = std::make_shared<GlobalTimerStruct>();
    e->byRealTime = false;
    e->bLoop = true;
    TimerHandle looping = timer().addOwnedCallback(fn, e);
    TimerHandle once = timer().addOwnedDelayedCallback(fn, 0);
    step();
    EXPECT_EQ(k.calls, 4);
    once.reset();
    EXPECT_TRUE(timer().hasCallback(fn));
    looping = TimerHandle();  // assigning over a handle removes its entry
    EXPECT_FALSE(timer().hasCallback(fn));
    EXPECT_TRUE(e->beDeleted);
}

TEST_F(GlobalTimerTest, HandleResetDuringAFrameStopsItsDueEntry) {
    Counter victim;
    TimerHandle owned;
    auto first = std::make_shared<GlobalTimerStruct>();
    first->byRealTime = false;
    timer().addCallback(TimerFn::keyed(this, 5, [&] { owned.reset(); }), first);
    clock->advance(5);  // a later due time: runs second
    owned = timer().addOwnedDelayedCallback(TimerFn(&victim, &Counter::tick), 0);
    step();
    EXPECT_EQ(victim.calls, 0);
    EXPECT_EQ(timer().entryCount(), 0u);
}

TEST_F(GlobalTimerTest, EqualDueTimesRunInTheOrderTheyWereAdded) {
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        timer().addDelayedCallback(TimerFn::keyed(this, 10 + i, [&order, i] { order.push_back(i); }), 1);
    timer().removeCallback(TimerFn::keyed(this, 11, [] {}));  // a gap in the middle moves no one
    step();
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 4}));
}

TEST_F(GlobalTimerTest, ResetSurvivesAnEntryWhoseReleaseRemovesAnotherEntry) {
    // A one-shot's function holds the last reference to an object that unschedules itself when destroyed (a movie
    // disposed later): the reset destroys that function while it clears the table.
    struct SelfUnscheduling {
        Counter k;
        ~SelfUnscheduling() { GlobalTimer::instance().removeCallback(TimerFn(&k, &Counter::tick)); }
    };
    for (bool stepFirst : {true, false}) {
        SCOPED_TRACE(stepFirst);
        timer().resetForTests();
        timer().initialize(&frames);
        auto owner = std::make_shared<SelfUnscheduling>();
        Counter other;
        auto addStep = [&] {
            auto e = std::make_shared<GlobalTimerStruct>();
            e->byRealTime = false;
            e->bLoop = true;
            timer().addCallback(TimerFn(&owner->k, &Counter::tick), e);
        };
        if (stepFirst) addStep();
        timer().addDelayedCallback(TimerFn([owner] {}), 5);
        timer().addDelayedCallback(TimerFn(&other, &Counter::tick), 5);
        if (!stepFirst) addStep();
        owner.reset();
        timer().resetForTests();
        EXPECT_EQ(timer().entryCount(), 0u);
        timer().initialize(&frames);
        step(6);
        EXPECT_EQ(other.calls, 0);
    }
}

// A function that holds the last reference to an object whose destructor removes other entries: dropped with
// its function's entries, it finds the table whole.
TEST_F(GlobalTimerTest, AFunctionDyingWithItsEntriesMayRemoveOthers) {
    Counter victim, bystander;
    TimerFn victimFn(&victim, &Counter::tick), bystanderFn(&bystander, &Counter::tick);
    struct Remover {
        TimerFn victim;
        ~Remover() { GlobalTimer::instance().removeCallback(victim); }
    };
    {
        auto r = std::make_shared<Remover>(Remover{victimFn});
        timer().addDelayedCallback(TimerFn::keyed(this, 30, [r] {}), 5);
    }
    timer().addDelayedCallback(victimFn, 5);
    timer().addDelayedCallback(bystanderFn, 1);  // the last group, moved into the dropped one's place
    timer().removeCallback(TimerFn::keyed(this, 30, [] {}));
    EXPECT_FALSE(timer().hasCallback(victimFn));
    EXPECT_EQ(timer().entryCount(), 1u);
    step();
    EXPECT_EQ(bystander.calls, 1);
}

TEST_F(GlobalTimerTest, FrameEndWorkRunsAfterTheFramesEntriesInTheFrameThatAsked) {
    std::vector<std::string> seen;
    int frame = 0;
    auto mark = [&](const std::string& what) { seen.push_back(what + "@" + std::to_string(frame)); };
    TimerFn end1([&] {
        mark("end1");
        // Asked from an end: waits for the next frame's end.
        timer().runAtFrameEnd(TimerFn([&] { mark("end3"); }));
    });
    // Asked by an entry: after every entry due in that frame, even one that comes later in it, and after the
    // frame's other listeners.
    runtime::ManualFrames* source = &frames;
    int listenerRuns = 0;
    source->addFrameListener(Fn<void()>::keyed(&listenerRuns, 1, [&] {
        ++listenerRuns;
        mark("listener");
    }));
    timer().addDelayedCallback(TimerFn([&] { mark("a"); timer().runAtFrameEnd(end1); }), 1);
    timer().addDelayedCallback(TimerFn([&] { mark("b"); }), 1);
    // Asked between frames: at the end of the next one.
    ASSERT_TRUE(timer().runAtFrameEnd(TimerFn([&] { mark("end0"); })));
    for (frame = 1; frame <= 3; ++frame) step();
    EXPECT_EQ(seen, (std::vector<std::string>{"a@1", "b@1", "listener@1", "end0@1", "end1@1", "listener@2", "end3@2",
                                              "listener@3"}));
    timer().resetForTests();
    EXPECT_FALSE(timer().runAtFrameEnd(TimerFn([&] { mark("no stage"); })));
}

TEST_F(GlobalTimerTest, HandleSaysWhetherItsEntryIsStillScheduled) {
    Counter k;
    TimerFn fn(&k, &Counter::tick);
    TimerHandle empty;
    EXPECT_FALSE(empty.pending());
    TimerHandle once = timer().addOwnedDelayedCallback(fn, 1);
    TimerHandle other = timer().addOwnedDelayedCallback(fn, 5);  // same function, later
    EXPECT_TRUE(once.pending());
    step();
    EXPECT_EQ(k.calls, 1);
    EXPECT_FALSE(once.pending());  // ran and went; the handle still holds the entry
    EXPECT_TRUE(once);
    EXPECT_TRUE(other.pending());
    other.reset();
    EXPECT_FALSE(other.pending());
}

TEST_F(GlobalTimerTest, RunLaterRunsOnceAndOnlyWhileItsOwnerLives) {
    struct Owner {
        int calls = 0;
    };
    // Without an owner: once, at its frame.
    int plain = 0;
    timer().runLater(2, [&plain] { ++plain; });
    step();
    EXPECT_EQ(plain, 0);
    step(3);
    EXPECT_EQ(plain, 1);

    // With an owner: it gets the owner while it lives, and holds nothing of it while it waits.
    auto kept = std::make_shared<Owner>();
    auto dropped = std::make_shared<Owner>();
    std::weak_ptr<Owner> droppedWatch = dropped;
    timer().runLater(kept, 1, [](Owner& o) { ++o.calls; });
    timer().runLater(dropped, 1, [](Owner& o) { ++o.calls; });
    EXPECT_EQ(dropped.use_count(), 1) << "nothing of the owner is kept";
    dropped.reset();
    EXPECT_TRUE(droppedWatch.expired());
    step();
    EXPECT_EQ(kept->calls, 1);
    step(3);
    EXPECT_EQ(kept->calls, 1);
    EXPECT_EQ(timer().entryCount(), 0u) << "the one whose owner went is gone too";

    // By real time.
    int real = 0;
    timer().runLater(100, [&real] { ++real; }, true);
    step(3);
    EXPECT_EQ(real, 0);
    step();
    EXPECT_EQ(real, 1);
}

// A wait the player sees asks its frame source for a frame at its end, so it runs then and not at the next tick;
// the scheduler's other entries leave the frame rate alone.
TEST_F(GlobalTimerTest, AnOnTimeWaitAsksForAFrameAtItsEndAndRunsInIt) {
    step(1, 10);  // the clock off the frame ticks: 10 ms
    Counter wait, delayed, framed;
    auto w = timer().addOwnedWaitCallback(TimerFn(&wait, &Counter::tick), 1200);
    auto d = timer().addOwnedDelayedCallback(TimerFn(&delayed, &Counter::tick), 500, true);
    auto f = timer().addOwnedDelayedCallback(TimerFn(&framed, &Counter::tick), 3);
    EXPECT_EQ(frames.nextWake(10), 1210);
    EXPECT_EQ(frames.nextWake(1210), std::nullopt) << "only the wait asks";
    // The frame a loop runs at 1210 ms, between the 1197 and 1230 ticks: the wait ends there.
    step(36);  // 1198 ms
    EXPECT_EQ(wait.calls, 0);
    step(1, 12);
    EXPECT_EQ(wait.at, std::vector<int64_t>{1210});
}

TEST_F(GlobalTimerTest, AWaitPutBackAsksForAFrameAtItsOwnEndAgain) {
    Counter k;
    auto w = timer().addOwnedWaitCallback(TimerFn(&k, &Counter::tick), 1000);
    const TimerEntry entry = w.entry();
    step(10);  // 330 ms
    timer().removeCallback(TimerFn(&k, &Counter::tick));
    EXPECT_EQ(frames.nextWake(1000), std::nullopt);  // the frames asked for so far were had
    auto again = timer().addOwnedCallbackAgain(entry);
    EXPECT_EQ(frames.nextWake(330), 1000);
    step(20, 33);  // 990 ms
    EXPECT_EQ(k.calls, 0);
    step(1, 10);
    EXPECT_EQ(k.at, std::vector<int64_t>{1000});
}
