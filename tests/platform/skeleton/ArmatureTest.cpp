// The armature's pose against poses worked out by hand: timelines with linear and stepped curves, bone
// hierarchy, slot colour and attachment switches, draw order, passes, completion and keyed events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/ArmatureEvent.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/WorldClock.h"
#include "support/SkeletonFixtures.h"

using namespace vt::skeleton;
using nlohmann::json;

namespace {

// Swaps the fixture's animations for the given ones and passes the result through the parser as
// text, so a test's animation must also satisfy the parser's checks.
ArmaturePtr armWith(const json& animations) {
    json s = vt::test::armSkeleton();
    s["animations"] = animations;
    return Armature::create(SkeletonData::parse(s.dump()), nullptr, nullptr);
}

// Records every event an armature raises as "type:name".
struct Recorder {
    std::vector<std::string> seen;
    // The name is added only when the event carries one: a keyed "hit" is recorded as
    // "frameEvent:hit", a completion as plain "complete".
    void on(vt::gpu::Event& e) {
        auto* a = e.as<ArmatureEvent>();
        seen.push_back(e.type() + (a && !a->eventName.empty() ? ":" + a->eventName : ""));
    }
    // The listeners hold a pointer to this recorder, so it must be alive whenever the armature
    // raises an event.
    void listen(Armature& a) {
        for (const char* t : {ArmatureEvent::COMPLETE, ArmatureEvent::LOOP_COMPLETE, ArmatureEvent::FRAME_EVENT})
            a.addEventListener(t, vt::gpu::Listener(this, &Recorder::on));
    }
};

}  // namespace

TEST(ArmatureTest, SetUpPoseChainsBoneTransforms) {
    json s = vt::test::armSkeleton();
    s["bones"][0]["rotation"] = 90;  // the arm's 10 px to the right now point down
    s["bones"][0]["scaleX"] = 2;
    auto a = Armature::create(SkeletonData::parse(s.dump()), nullptr, nullptr);
    // The arm's own origin in world space. Its offset (10, 0) is scaled to (20, 0), turned to (0,
    // 20) and added to the root at (100, 50), giving (100, 70).
    auto p = a->boneWorld(1).transformPoint(0, 0);
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 70, 1e-9);  // 10 px scaled by 2 along the turned x axis
    EXPECT_FALSE(a->isPlaying());
}

TEST(ArmatureTest, BoneTimelinesMatchHandWorkedPoses) {
    // Translate keys are offsets from the set-up position: at 0.25 the root is at 100 + 20 * 0.25
    // = 105 and 50 - 10 * 0.25 = 47.5.
    auto a = armWith(json::parse(R"({
      "walk": {"duration": 1, "bones": {
        "root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 20, "y": -10}]},
        "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90, "curve": "stepped"},
                           {"time": 1, "angle": 0}],
                "scale": [{"time": 0.5, "x": 2, "y": 3}],
                "shear": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 40}]}}}
    })"));
    ASSERT_TRUE(a->play("walk", 1));
    // `scaleY` has no column because its single key holds it at 3 throughout.
    struct Row {
        double t;
        double rootX, rootY, armRot, armScaleX, armShearY;
    } rows[] = {
        {0, 100, 50, 0, 2, 0},          // scale before its first key takes that key
        {0.25, 105, 47.5, 45, 2, 10},   // linear halfway to the stepped key
        {0.75, 115, 42.5, 90, 2, 30},   // stepped: holds 90 until the next key
        {1.0, 120, 40, 0, 2, 40},       // the last key at the end
    };
    double at = 0;
    for (const Row& r : rows) {
        // Rows give absolute times but `advanceTime` takes a step. The first step is zero and must
        // still apply the pose at time 0.
        a->advanceTime(r.t - at);
        at = r.t;
        SCOPED_TRACE(r.t);
        EXPECT_NEAR(a->bonePose(0).x, r.rootX, 1e-9);
        EXPECT_NEAR(a->bonePose(0).y, r.rootY, 1e-9);
        EXPECT_NEAR(a->bonePose(1).rotation, r.armRot, 1e-9);
        EXPECT_NEAR(a->bonePose(1).scaleX, r.armScaleX, 1e-9);
        EXPECT_NEAR(a->bonePose(1).scaleY, 3, 1e-9);
        EXPECT_NEAR(a->bonePose(1).shearY, r.armShearY, 1e-9);
    }
    // The arm's world position follows the root's animated translation.
    auto p = a->boneWorld(1).transformPoint(0, 0);
    // The root at (120, 40) plus the arm's offset (10, 0). The arm's own rotation, scale and shear
    // do not move its origin.
    EXPECT_NEAR(p.x, 130, 1e-9);
    EXPECT_NEAR(p.y, 40, 1e-9);
}

TEST(ArmatureTest, SlotColourAttachmentAndDrawOrderFollowTheirKeys) {
    auto a = armWith(json::parse(R"({
      "open": {"duration": 1,
        "slots": {"hand": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "00000000"}],
                           "attachment": [{"time": 0.5, "name": "open"}, {"time": 0.8, "name": null}]}},
        "drawOrder": [{"time": 0.5, "order": [1, 0]}]}
    })"));
    ASSERT_TRUE(a->play("open", 1));
    a->advanceTime(0.25);
    // A quarter of the way from ff to 00, so each channel is 1 - 0.25 = 0.75, alpha included.
    EXPECT_NEAR(a->slotColor(1)[0], 0.75, 1e-9);
    EXPECT_NEAR(a->slotColor(1)[3], 0.75, 1e-9);
    EXPECT_EQ(a->slotAttachment(1), 0);  // set-up "fist" until the first key
    EXPECT_EQ(a->drawOrder(), (std::vector<int>{0, 1}));
    // The time is now exactly 0.5, and a key applies from its own time on.
    a->advanceTime(0.25);
    EXPECT_EQ(a->slotAttachment(1), 1);  // "open"
    EXPECT_EQ(a->drawOrder(), (std::vector<int>{1, 0}));
    a->advanceTime(0.3);
    // A key with a null name gives index -1, which differs from having no key yet, where the
    // set-up attachment stays.
    EXPECT_EQ(a->slotAttachment(1), -1);  // hidden
    EXPECT_EQ(a->slotAttachment(0), 0);   // the other slot untouched
}

TEST(ArmatureTest, PassesLoopNoticesAndCompletion) {
    auto a = armWith(json::parse(R"({"idle": {"duration": 1,
        "bones": {"root": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 10}]}}}})"));
    Recorder r;
    r.listen(*a);
    ASSERT_TRUE(a->play("idle", 2));
    a->advanceTime(0.6);
    a->advanceTime(0.6);  // into the second pass
    EXPECT_EQ(r.seen, (std::vector<std::string>{"loopComplete"}));
    // 1.2 s in total is 0.2 into the second pass: 100 + 10 * 0.2 = 102.
    EXPECT_NEAR(a->bonePose(0).x, 102, 1e-9);
    // Runs far past the end of the last pass. That end raises "complete" alone, with no further
    // loop notice beside it.
    a->advanceTime(5);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"loopComplete", "complete"}));
    EXPECT_TRUE(a->isComplete());
    EXPECT_NEAR(a->bonePose(0).x, 110, 1e-9);  // holds the final pose
    // A finished animation stays finished: more time raises no second completion.
    a->advanceTime(1);
    EXPECT_EQ(r.seen.size(), 2u);

    // For ever: loop notices, never a completion, even over a very long step.
    r.seen.clear();
    // A count of 0 loops without end; playing again also restarts an armature that had completed.
    ASSERT_TRUE(a->play("idle", 0));
    a->advanceTime(100000.25);
    // How many notices one long step raises is left open; at least one must come, and none may be
    // a completion.
    EXPECT_FALSE(r.seen.empty());
    for (const auto& s : r.seen) EXPECT_EQ(s, "loopComplete");
    EXPECT_TRUE(a->isPlaying());
    // The tolerance is wider than elsewhere because the remainder is taken from a large time,
    // which costs precision.
    EXPECT_NEAR(a->currentTime(), 0.25, 1e-6);
}

TEST(ArmatureTest, KeyedEventsFireOnceWhenPassed) {
    auto a = armWith(json::parse(R"({"attack": {"duration": 1,
        "events": [{"time": 0, "name": "step"}, {"time": 0.5, "name": "hit", "int": 3}, {"time": 1, "name": "step"}]}})"));
    Recorder r;
    r.listen(*a);
    int hitValue = 0;
    a->addEventListener(ArmatureEvent::FRAME_EVENT, vt::gpu::Listener([&](vt::gpu::Event& e) {
        if (e.as<ArmatureEvent>()->eventName == "hit") hitValue = e.as<ArmatureEvent>()->intValue;
    }));
    ASSERT_TRUE(a->play("attack", 1));
    a->advanceTime(0.4);
    // The key at time 0 belongs to the first step, although no time lies before it.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"frameEvent:step"}));
    a->advanceTime(0.1);  // reaches 0.5 exactly: the key is passed at its own time
    EXPECT_EQ(r.seen.back(), "frameEvent:hit");
    EXPECT_EQ(hitValue, 3);
    a->advanceTime(0.5);
    // The key at the very end fires before the completion raised by the same step.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"frameEvent:step", "frameEvent:hit", "frameEvent:step", "complete"}));
}

TEST(ArmatureTest, ListenerThatPlaysAgainOrDisposesEndsTheStep) {
    auto a = armWith(json::parse(R"({"a": {"duration": 1, "events": [{"time": 1, "name": "hit"}]},
                                     "b": {"duration": 2}})"));
    // Registered ahead of the listener that starts "b", so it records the "hit" that causes the
    // switch.
    Recorder r;
    r.listen(*a);
    // The "hit" listener starts "b": the completion of "a" from the same step is not reported.
    a->addEventListener(ArmatureEvent::FRAME_EVENT, vt::gpu::Listener([&](vt::gpu::Event&) { a->play("b", 1); }));
    ASSERT_TRUE(a->play("a", 1));
    a->advanceTime(1.5);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"frameEvent:hit"}));
    EXPECT_EQ(a->currentAnimation(), "b");
    EXPECT_TRUE(a->isPlaying());

    auto c = armWith(json::parse(R"({"a": {"duration": 1, "events": [{"time": 1, "name": "hit"}]}})"));
    // Captures `c` by reference: a copy of the shared pointer inside the armature's own listener
    // would keep the armature alive through itself.
    c->addEventListener(ArmatureEvent::FRAME_EVENT, vt::gpu::Listener([&](vt::gpu::Event&) { c->dispose(); }));
    bool completed = false;
    c->addEventListener(ArmatureEvent::COMPLETE, vt::gpu::Listener([&](vt::gpu::Event&) { completed = true; }));
    ASSERT_TRUE(c->play("a", 1));
    // The step passes both the key and the end of "a". Disposal at the key must keep the
    // completion from being raised.
    c->advanceTime(2);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(c->isDisposed());
    // A disposed armature refuses to play even an animation it has.
    EXPECT_FALSE(c->play("a", 1));
}

TEST(ArmatureTest, UnknownAnimationChangesNothing) {
    auto a = armWith(json::parse(R"({"idle": {"duration": 1}})"));
    EXPECT_TRUE(a->hasAnimation("idle"));
    EXPECT_FALSE(a->hasAnimation("02"));
    ASSERT_TRUE(a->play("idle"));
    // The name is checked before anything changes, so the refused call leaves "idle" running.
    EXPECT_FALSE(a->play("02"));
    EXPECT_EQ(a->currentAnimation(), "idle");
    EXPECT_TRUE(a->isPlaying());
}

TEST(WorldClockTest, AdvancesItsArmaturesAndForgetsDisposedOnes) {
    WorldClock clock;
    auto a = armWith(json::parse(R"({"idle": {"duration": 10}})"));
    auto b = armWith(json::parse(R"({"idle": {"duration": 10}})"));
    a->play("idle");
    b->play("idle");
    clock.add(a);
    clock.add(b);
    clock.timeScale = 2;
    clock.advanceTime(0.5);
    // The clock scales the step for its armatures: 0.5 * 2 = 1.
    EXPECT_NEAR(a->currentTime(), 1, 1e-9);
    clock.remove(b.get());
    clock.advanceTime(0.5);
    EXPECT_NEAR(a->currentTime(), 2, 1e-9);
    EXPECT_NEAR(b->currentTime(), 1, 1e-9);  // off the clock: stands still
    a->dispose();
    // Disposal takes the armature off the clock at once, without waiting for the next step.
    EXPECT_FALSE(clock.contains(a.get()));
    clock.add(b);
    // The clock does not keep its armatures alive: dropping the last pointer destroys "b", and the
    // step below must not reach it.
    b.reset();  // destroyed while on the clock
    EXPECT_EQ(clock.size(), 0u);
    clock.advanceTime(1);
}

TEST(WorldClockTest, NegativeStepMeasuresTheProcessClock) {
    // Time now moves only when the test advances it, which makes the measured step exact.
    auto manual = vt::runtime::Clock::installManual();
    WorldClock clock;
    auto a = armWith(json::parse(R"({"idle": {"duration": 10}})"));
    a->play("idle");
    clock.add(a);
    clock.advanceTime(-1);  // the first measurement only starts the count
    EXPECT_EQ(a->currentTime(), 0);
    // The process clock counts milliseconds and the armature seconds, so 250 becomes 0.25.
    manual->advance(250);
    clock.advanceTime(-1);
    EXPECT_NEAR(a->currentTime(), 0.25, 1e-9);
    // Takes the manual clock out again, since the installed clock is shared by the whole process.
    vt::runtime::Clock::install(nullptr);
}

TEST(ArmatureTest, HugeStepsOfALoopKeepTheirCountInRange) {
    auto a = armWith(json::parse(R"({"idle": {"duration": 0.5}})"));
    ASSERT_TRUE(a->play("idle", 0));
    // Each step is 2e12 passes of 0.5 s, far above INT32_MAX (2147483647). The count must stop at
    // that limit instead of overflowing, and the time must still fall within one pass.
    for (int i = 0; i < 4; ++i) a->advanceTime(1e12);
    EXPECT_EQ(a->completedPasses(), INT32_MAX);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_GE(a->currentTime(), 0);
    EXPECT_LT(a->currentTime(), 0.5);
}
