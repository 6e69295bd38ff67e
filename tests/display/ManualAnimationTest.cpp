/*
 * Drives ManualAnimation frame by frame and checks when it steps, which events it raises and what
 * it leaves behind in GlobalTimer. A FrameStage supplies the frames, a Stepper records the frames
 * on which the per-frame function ran, and an EventLog records the event ids in order. GlobalTimer
 * is one shared instance, so many tests end by checking that its entries are gone. A short test of
 * DisplayEvent and its dispatch to a module comes first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AnimTestSupport.h"
#include "core/base/Module.h"
#include "core/events/EventDispatcher.h"
#include "display/anim/ManualAnimation.h"
#include "display/base/DisplayEvent.h"
#include "support/LogCapture.h"

using namespace vt;
using vt::test::EventLog;
using vt::test::FrameStage;

namespace {

const std::vector<std::string> kAllIds = {AnimationBase::EFFECT_EVENT_STARTED, AnimationBase::EFFECT_EVENT_STOPED,
                                          AnimationBase::EFFECT_EVENT_PAUSED, AnimationBase::EFFECT_EVENT_RESUMED,
                                          AnimationBase::EFFECT_EVENT_LOOP_FINISHED};

// An animation holds one listener per id, so this replaces whatever was registered for these ids
// before.
void listenAll(AnimationBase& a, EventLog& log) {
    for (auto& id : kAllIds) a.addCallback(id, &log);
}

// A manual animation that counts its steps and the frames at which they came.
struct Stepper {
    FrameStage* stage = nullptr;
    int frame = 0;  // advanced by the test
    std::vector<int> stepFrames;
    std::shared_ptr<ManualAnimationEvent> lastEvent;
    // Makes the step throw before it is recorded, so a failing frame leaves no entry in
    // stepFrames.
    bool fail = false;
    void onStep(const std::shared_ptr<ManualAnimationEvent>& ev) {
        if (fail) throw std::runtime_error("step broke");
        stepFrames.push_back(frame);
        lastEvent = ev;
    }
};

class ManualAnimationTest : public ::testing::Test {
protected:
    // The animation gets the address of s, so the Stepper must outlive its last step. The tests
    // declare it before the animation, so it is destroyed later.
    std::shared_ptr<ManualAnimation> make(Stepper& s) {
        return std::make_shared<ManualAnimation>(target, AnimFrameFn(&s, &Stepper::onStep));
    }
    void frames(Stepper& s, int n) {
        for (int i = 0; i < n; ++i) {
            // Raised before the stage steps, so the first frame after start is recorded as 1.
            ++s.frame;
            stage.step();
        }
    }
    FrameStage stage;
    // Initialised from stage, which must therefore stay declared above it.
    gpu::QuadPtr target = stage.target();
};

// Binds its handler to the id in the constructor, so a dispatcher needs just the module's address
// to reach onFaded.
class PanelModule : public Module {
public:
    PanelModule() { addCallback("event_panel_logo_fade_in_ani_finished", MessageFn(this, &PanelModule::onFaded)); }
    void onFaded(const MessagePtr& m) { got.push_back(m->getId()); }
    std::vector<std::string> got;
};

}  // namespace

TEST(DisplayEventTest, NameIsTheIdAndReachesTheRegisteredModule) {
    auto ev = std::make_shared<DisplayEvent>("event_panel_logo_fade_in_ani_finished");
    EXPECT_EQ(ev->getId(), "event_panel_logo_fade_in_ani_finished");
    PanelModule module;
    EventDispatcher table;
    table.registerCallback("event_panel_logo_fade_in_ani_finished", &module);
    table.invokeCallback(ev);
    EXPECT_EQ(module.got, std::vector<std::string>{"event_panel_logo_fade_in_ani_finished"});
}

TEST_F(ManualAnimationTest, StepsEveryNthFrameFromTheFrameAfterStart) {
    struct Case { int interval; std::vector<int> steps; };
    // Over six frames interval 3 steps on 3 and 6, and interval 4 on 4 alone, its next step being
    // due on 8.
    for (const Case& c : {Case{1, {1, 2, 3, 4, 5, 6}}, Case{3, {3, 6}}, Case{4, {4}}}) {
        Stepper s;
        auto a = make(s);
        a->frameInterval(c.interval);
        a->start();
        frames(s, 6);
        EXPECT_EQ(s.stepFrames, c.steps) << "interval " << c.interval;
        a->stop();
        // Four more frames cover the largest interval, so a schedule left behind would show as an
        // extra step.
        frames(s, 4);
        EXPECT_EQ(s.stepFrames, c.steps) << "stepped after stop, interval " << c.interval;
    }
}

TEST_F(ManualAnimationTest, NonPositiveIntervalIsLoggedAndBecomesOne) {
    for (int bad : {0, -3}) {
        test::LogCapture log;
        Stepper s;
        auto a = make(s);
        a->frameInterval(bad);
        EXPECT_TRUE(log.has("帧间隔设置有误：" + std::to_string(bad) + "，已经自动调整为1"));
        a->start();
        frames(s, 2);
        // Steps on consecutive frames show that the interval of 1 is really in use and not just
        // reported.
        EXPECT_EQ(s.stepFrames, (std::vector<int>{1, 2}));
    }
}

TEST_F(ManualAnimationTest, ChangingTheIntervalWhilePlayingPausesResumesAndTakesEffect) {
    Stepper s;
    EventLog log;
    auto a = make(s);
    listenAll(*a, log);
    a->start();
    frames(s, 2);
    // Changing the interval goes through pause and resume, so listeners hear both. Counting starts
    // again at frame 2: the steps come at 2 + 3 = 5 and at 8, and frame 9 ends the run.
    a->frameInterval(3);
    EXPECT_EQ(log.ids, (std::vector<std::string>{"effect_started", "effect_paused", "effect_resumed"}));
    EXPECT_TRUE(a->isPlaying());
    frames(s, 7);
    EXPECT_EQ(s.stepFrames, (std::vector<int>{1, 2, 5, 8}));
}

TEST_F(ManualAnimationTest, PausedFramesStillCountTowardTheNextStep) {
    Stepper s;
    auto a = make(s);
    a->frameInterval(3);
    a->start();
    frames(s, 2);  // two of three frames counted
    a->pause();
    frames(s, 5);
    EXPECT_TRUE(s.stepFrames.empty());
    a->resume();
    frames(s, 1);
    // The frames counted before the pause are not lost. A fresh count after the resume would put
    // the step at 7 + 3 = 10.
    EXPECT_EQ(s.stepFrames, std::vector<int>{8});
}

TEST_F(ManualAnimationTest, StateTableOfStartPauseResumeStop) {
    Stepper s;
    EventLog log;
    auto a = make(s);
    listenAll(*a, log);

    a->pause();   // not playing: nothing
    a->resume();  // no pause mark: nothing
    a->stop();    // not playing: nothing
    EXPECT_TRUE(log.ids.empty());

    a->start();
    {
        test::LogCapture cap;
        a->start();
        EXPECT_TRUE(cap.has("动画已经启动，不要反复调用 start()"));
    }
    a->pause();
    a->stop();  // paused is not playing: raises nothing and keeps the mark
    a->resume();
    EXPECT_TRUE(a->isPlaying());
    // The false argument stops it without effect_stoped, which is why the ids below end with the
    // resume.
    a->stop(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(log.ids, (std::vector<std::string>{"effect_started", "effect_paused", "effect_resumed"}));
    // A stop without an event must still take the callback out of the shared timer, or it would go
    // on being called.
    EXPECT_FALSE(GlobalTimer::instance().hasCallback(a->timerCallback()));
}

TEST_F(ManualAnimationTest, StartLeavesThePauseMarkSoAStartedAndStoppedAnimationCanResume) {
    Stepper s;
    EventLog log;
    auto a = make(s);
    listenAll(*a, log);
    a->start();
    a->pause();
    // Starting from the paused state is allowed and keeps the mark set by pause(). After the stop,
    // that mark is what lets resume() play again; without a mark resume() does nothing.
    a->start();
    a->stop();
    a->resume();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(log.ids.back(), "effect_resumed");
}

TEST_F(ManualAnimationTest, Replay) {
    Stepper s;
    EventLog log;
    auto a = make(s);
    listenAll(*a, log);
    a->replay();
    EXPECT_EQ(log.ids, std::vector<std::string>{"effect_started"});
    log.ids.clear();
    // The first replay found nothing to stop. This one finds the animation playing, so it stops
    // with an event and starts again; the single timer entry shows that the old schedule was taken
    // out.
    a->replay();
    EXPECT_EQ(log.ids, (std::vector<std::string>{"effect_stoped", "effect_started"}));
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 1u);
}

TEST_F(ManualAnimationTest, ALaterListenerReplacesTheEarlierOneOfItsIdOnly) {
    Stepper s;
    EventLog first, second;
    auto a = make(s);
    listenAll(*a, first);
    // Takes the slot of effect_stoped over from first, whose other four ids stay in place.
    a->addCallback("effect_stoped", &second);
    a->start();
    a->stop();
    EXPECT_EQ(first.ids, std::vector<std::string>{"effect_started"});
    EXPECT_EQ(second.ids, std::vector<std::string>{"effect_stoped"});
}

TEST_F(ManualAnimationTest, ManualModeRaisesEventsButNeverSchedules) {
    Stepper s;
    EventLog log;
    auto a = make(s);
    // State changes and events work as usual, but nothing is put into GlobalTimer, so passing
    // frames bring no step.
    a->manualMode(true);
    listenAll(*a, log);
    a->start();
    EXPECT_EQ(log.ids, std::vector<std::string>{"effect_started"});
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
    frames(s, 3);
    EXPECT_TRUE(s.stepFrames.empty());
    a->pause();
    a->resume();
    a->stop();
    EXPECT_EQ(log.ids, (std::vector<std::string>{"effect_started", "effect_paused", "effect_resumed", "effect_stoped"}));
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
}

TEST_F(ManualAnimationTest, SilentAnimationStepsAndChangesStateWithoutCallingListeners) {
    struct Silent : ManualAnimation {
        using ManualAnimation::ManualAnimation;
        void makeSilent() { _bSilent = true; }
    };
    Stepper s;
    EventLog log;
    auto a = std::make_shared<Silent>(target, AnimFrameFn(&s, &Stepper::onStep));
    a->makeSilent();
    listenAll(*a, log);
    a->start();
    frames(s, 2);
    a->pause();
    EXPECT_FALSE(a->isPlaying());
    a->resume();
    a->stop();
    EXPECT_EQ(s.stepFrames, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.ids.empty());
    // Silence is judged when an event is raised, so listeners registered while it was on are heard
    // again from here.
    a->silent(false);
    a->start();
    EXPECT_EQ(log.ids, std::vector<std::string>{"effect_started"});
}

TEST_F(ManualAnimationTest, OneEventObjectCarriesContentContextAndNameAsAtItsCreation) {
    Stepper s;
    EventLog log;
    auto a = make(s);
    a->name = "fadeIn";
    a->context(amf::Value(7));
    a->addCallback("effect_started", &log);
    std::shared_ptr<ManualAnimationEvent> atStart;
    log.onEvent = [&](const MessagePtr& m) { atStart = std::dynamic_pointer_cast<ManualAnimationEvent>(m); };
    a->start();
    // The event took its name when it was made, so this change must not show in aniName().
    a->name = "changed";
    frames(s, 2);
    ASSERT_TRUE(atStart);
    // The step function receives the very object the listener got, so a change one receiver makes
    // to it is seen by the next.
    EXPECT_EQ(s.lastEvent, atStart);
    EXPECT_EQ(atStart->aniName(), "fadeIn");
    EXPECT_EQ(atStart->cxt().type(), amf::Value(7).type());
    EXPECT_EQ(atStart->aniContent, target);
}

TEST_F(ManualAnimationTest, NoListenerNoEventObject) {
    Stepper s;
    struct Probe : ManualAnimation {
        using ManualAnimation::ManualAnimation;
        bool hasEvent() const { return static_cast<bool>(_aniEvent); }
    };
    Probe a(target, AnimFrameFn(&s, &Stepper::onStep));
    // Manual mode keeps steps out of the test, leaving start and stop as the moments at which an
    // event could be made. Without a listener neither makes one.
    a.manualMode(true);
    a.start();
    a.stop();
    EXPECT_FALSE(a.hasEvent());
}

TEST_F(ManualAnimationTest, DisposeOfTheBaseDropsListenersWhileManualDisposeKeepsThem) {
    Stepper s;
    EventLog log;
    auto a = make(s);
    a->addCallback("effect_stoped", &log);
    a->start();
    a->dispose();
    EXPECT_TRUE(log.ids.empty());  // stop(false)
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(a->hasCallback("effect_stoped"));
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);

    // The qualified call bypasses the override and runs the base version, which is the one that
    // clears the listeners. With none left, clearAllCallback and removeCallback each log the same
    // line, hence the count of 2.
    a->AnimationBase::dispose();
    EXPECT_FALSE(a->hasCallback("effect_stoped"));
    test::LogCapture cap;
    a->clearAllCallback();
    a->removeCallback("effect_stoped");
    EXPECT_EQ(cap.count("removeCallback() ：尚未添加任何callback"), 2u);
}

TEST_F(ManualAnimationTest, TheBaseOperationsOnlyLog) {
    test::LogCapture cap;
    AnimationBase base;
    base.start();
    base.stop();
    base.resume();
    base.pause();
    for (const char* op : {"start()", "stop()", "resume()", "pause()"})
        EXPECT_TRUE(cap.has(std::string("子类尚未实现 ") + op)) << op;
}

TEST_F(ManualAnimationTest, NullPerFrameFunctionIsLoggedAndTheAnimationHoldsNothing) {
    test::LogCapture cap;
    // A refused construction must not keep the target: an extra reference would show in use_count
    // and hold the quad for as long as the animation lives.
    const long before = target.use_count();
    ManualAnimation a(target, nullptr);
    EXPECT_TRUE(cap.has("构造手动动画失败！回调处理函数为null"));
    EXPECT_EQ(target.use_count(), before);
}

TEST_F(ManualAnimationTest, AStepThatThrowsStopsTheAnimationWithTheSchedulersLogLine) {
    test::LogCapture cap;
    Stepper s;
    EventLog log;
    auto a = make(s);
    a->addCallback("effect_stoped", &log);
    a->start();
    frames(s, 1);
    s.fail = true;
    // The exception does not reach the test. The animation ends with effect_stoped, the message is
    // logged with the timer's prefix and the timer entry is removed.
    frames(s, 1);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(log.ids, std::vector<std::string>{"effect_stoped"});
    EXPECT_TRUE(cap.has("GlobalTimer: step broke"));
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
    // It can be started again once its fault is gone.
    s.fail = false;
    a->start();
    frames(s, 1);
    // Frame 2 threw before it was recorded, so it is missing between 1 and 3.
    EXPECT_EQ(s.stepFrames, (std::vector<int>{1, 3}));
}

TEST_F(ManualAnimationTest, AListenerMayDropTheLastReferenceToTheAnimation) {
    Stepper s;
    EventLog log;
    auto a = make(s);
    a->addCallback("effect_stoped", &log);
    // Drops the listeners and then the last pointer while stop() is still running on the object.
    // After raising the event, stop() must therefore either hold the animation alive or touch
    // nothing of it.
    log.onEvent = [&](const MessagePtr&) {
        a->AnimationBase::dispose();
        a.reset();
    };
    a->start();
    a->stop();
    EXPECT_FALSE(a);
    frames(s, 2);
    EXPECT_TRUE(s.stepFrames.empty());
}

TEST_F(ManualAnimationTest, ABoundListenerLeavesWithItsBindingAndOutlivesTheAnimation) {
    Stepper s;
    EventLog kept, dropped, later;
    auto a = make(s);
    Binding keptStart = a->bindCallback("effect_started", &kept);
    Binding droppedStop = a->bindCallback("effect_stoped", &dropped);
    {
        // A listener that has taken the id since stays when the earlier binding goes.
        Binding taken = a->bindCallback("effect_paused", &dropped);
        // The slot for effect_paused now belongs to this binding, so resetting the earlier one has
        // to notice the change and leave it alone. When the block ends, this binding is destroyed
        // and takes its own listener out.
        Binding replaced = a->bindCallback("effect_paused", &later);
        taken.reset();
        EXPECT_TRUE(a->hasCallback("effect_paused"));
    }
    EXPECT_FALSE(a->hasCallback("effect_paused"));
    // Let go before the start, so the stop below reaches nobody, while keptStart still delivers
    // the start.
    droppedStop.reset();
    a->start();
    a->stop();
    EXPECT_EQ(kept.ids, std::vector<std::string>{"effect_started"});
    EXPECT_TRUE(dropped.ids.empty());
    // The animation goes first: the binding then lets go without touching it.
    a->dispose();
    a.reset();
    keptStart.reset();
    EXPECT_FALSE(keptStart);
}
