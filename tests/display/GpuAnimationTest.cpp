/*
 * Pins down how GpuAnimation plays a motion description on a display object, frame by frame.
 * start() captures the object's own state, applies the first key frame at once and raises
 * effect_started. Step s then applies the key frame with index s or adds one tween increment, and
 * the step after the last index ends the motion. By default the end raises effect_stoped, restores
 * the captured state and takes the object out of its parent; switches such as loop, autoRewind and
 * autoRemove change that. The tests write motions as XML text and compare the object's properties
 * with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimTestSupport.h"
#include "MotionXml.h"
#include "display/anim/GpuAnimation.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/text/UITextField.h"
#include "support/LogCapture.h"

using namespace vt;
using vt::test::EventLog;
using vt::test::FrameStage;
using vt::test::MotionKey;
using vt::test::motionXml;
using vt::test::parseXml;

namespace {

constexpr double kPi = 3.141592653589793;
double deg(double d) { return d * kPi / 180; }
// Angles compared on the circle: the display layer may keep rotations within one turn.
double angleDiff(double a, double b) { return std::remainder(a - b, 2 * kPi); }

const std::string kUnitSource = "x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"";

class GpuAnimationTest : public ::testing::Test {
protected:
    std::shared_ptr<GpuAnimation> player(const std::string& xml) {
        // Uses the target as it is at the time of the call, so a test that needs another size
        // replaces target first.
        return std::make_shared<GpuAnimation>(parseXml(xml), target);
    }
    void listenAll(GpuAnimation& a) {
        // The ids are matched as exact text, effect_stoped included.
        for (const char* id : {"effect_started", "effect_stoped", "effect_paused", "effect_resumed", "effect_loop_finished"})
            a.addCallback(id, &log);
    }
    FrameStage stage;
    // Initialised from stage, so it has to be declared after it.
    gpu::QuadPtr target = stage.target();
    EventLog log;
};

}  // namespace

TEST_F(GpuAnimationTest, LoadingFadeInWorkedExample) {
    const std::string xml = motionXml(
        "x=\"191.5\" y=\"32\" scaleX=\"0.813\" scaleY=\"0.813\" rotation=\"0\" symbolName=\"ui/loading_bg\"",
        {{"index=\"0\" tweenSnap=\"true\"", "alphaMultiplier=\"0\""},
         {"index=\"4\" scaleX=\"1.2300123001230012\" scaleY=\"1.2300123001230012\"", ""}},
        "duration=\"5\"", "left=\"0\" top=\"0\"", "x=\"0.5\" y=\"0.5\"");
    target = stage.target(383, 64);
    target->setX(100);
    target->setY(50);
    auto a = player(xml);
    listenAll(*a);
    EXPECT_EQ(a->duration(), 5);
    a->start();
    // The base point serves as the pivot and is also added to the captured place: 100 + 191.5 =
    // 291.5 and 50 + 32 = 82. For a 383 x 64 picture that is its centre, so scaling leaves the
    // centre where it was.
    EXPECT_DOUBLE_EQ(target->pivotX(), 191.5);
    EXPECT_DOUBLE_EQ(target->pivotY(), 32);
    EXPECT_DOUBLE_EQ(target->x(), 291.5);
    EXPECT_DOUBLE_EQ(target->y(), 82);
    EXPECT_DOUBLE_EQ(target->scaleX(), 0.813);
    EXPECT_EQ(target->alpha(), 0);

    // The first key frame has no scale and counts as 1, so the tween adds a quarter of the
    // difference per step, and the base 0.813 multiplies the result. At step 2 that is 0.813 x
    // 1.115, about 0.9065. Opacity rises from 0 to the absent value 1, hence 0.25 per step.
    const double dscale = (1.2300123001230012 - 1) / 4;
    stage.step();  // step 0: key frame 1 again
    EXPECT_DOUBLE_EQ(target->scaleX(), 0.813);
    EXPECT_EQ(target->alpha(), 0);
    for (int s = 1; s <= 3; ++s) {
        stage.step();
        EXPECT_NEAR(target->scaleX(), 0.813 + s * 0.813 * dscale, 1e-12) << "step " << s;
        EXPECT_NEAR(target->alpha(), 0.25 * s, 1e-12) << "step " << s;
    }
    stage.step();  // step 4: key frame 2
    EXPECT_DOUBLE_EQ(target->scaleX(), 0.813 * 1.2300123001230012);
    EXPECT_EQ(target->alpha(), 1);
    EXPECT_TRUE(target->parent());
    EXPECT_EQ(log.ids, std::vector<std::string>{"effect_started"});

    stage.step();  // step 5: the end
    EXPECT_EQ(target->x(), 100);
    EXPECT_EQ(target->y(), 50);
    EXPECT_EQ(target->scaleX(), 1);
    EXPECT_EQ(target->pivotX(), 0);
    EXPECT_EQ(target->alpha(), 1);
    EXPECT_FALSE(target->parent());
    EXPECT_FALSE(target->isDisposed());
    EXPECT_EQ(log.ids, (std::vector<std::string>{"effect_started", "effect_stoped"}));
    EXPECT_FALSE(a->isPlaying());
    // A player that has ended must not stay registered with the timer.
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
}

TEST_F(GpuAnimationTest, WhenMotionsEnd) {
    struct Case {
        const char* what;
        std::string xml;
        int endsOnStep;
    };
    const std::vector<Case> cases = {
        {"single key frame at 0", motionXml(kUnitSource, {{"index=\"0\""}}), 1},
        {"last key frame at 4", motionXml(kUnitSource, {{"index=\"0\""}, {"index=\"4\""}}), 5},
        {"no motion file behind it", "<Motion/>", 1},
        {"equal indexes end after the first", motionXml(kUnitSource, {{"index=\"0\""}, {"index=\"2\""}, {"index=\"2\" x=\"50\""}}), 3},
    };
    for (const Case& c : cases) {
        auto t = stage.target();
        auto a = std::make_shared<GpuAnimation>(parseXml(c.xml), t);
        a->start();
        // The end comes one step after the last index. With the last key frame at 4, steps 0 to 4
        // still play and step 5 ends. When two key frames share index 2, the second is not reached
        // and the motion ends on step 3.
        for (int s = 0; s < c.endsOnStep; ++s) {
            stage.step();
            ASSERT_TRUE(a->isPlaying()) << c.what << " ended on step " << s;
        }
        stage.step();
        EXPECT_FALSE(a->isPlaying()) << c.what;
        EXPECT_NE(t->x(), 50) << c.what;
    }
}

TEST_F(GpuAnimationTest, AnEmptyDescriptionShowsTheObjectAtScaleZeroWhereItWas) {
    target = stage.target(100, 0);
    target->setX(40);
    target->setY(30);
    auto a = std::make_shared<GpuAnimation>(XmlNode{}, target);
    a->autoRewind(false);
    a->start();
    // An absent base scale reads 0 and multiplies the size away. Absent positions add 0 to the
    // captured 40 and 30, and absent opacity reads 1.
    EXPECT_EQ(target->scaleX(), 0);
    EXPECT_EQ(target->pivotX(), 0);
    EXPECT_EQ(target->x(), 40);
    EXPECT_EQ(target->alpha(), 1);
}

TEST_F(GpuAnimationTest, AFirstKeyFrameAtIndexThreeHoldsUntilItIsAppliedAgain) {
    // From index 3 to 5 the tween has two steps for a distance of 20, so x grows by 10 per step.
    // start() shows the first key frame at once, whatever its index.
    auto a = player(motionXml(kUnitSource, {{"index=\"3\" x=\"10\" tweenSnap=\"1\""}, {"index=\"5\" x=\"30\""}}));
    a->start();
    EXPECT_EQ(target->x(), 10);
    stage.step(3);  // steps 0..2 hold
    EXPECT_EQ(target->x(), 10);
    stage.step();  // step 3 applies it and starts the tween
    EXPECT_EQ(target->x(), 10);
    stage.step();
    EXPECT_EQ(target->x(), 20);
    stage.step();
    EXPECT_EQ(target->x(), 30);
}

TEST_F(GpuAnimationTest, TweenSnapStartsATweenWhenNonEmpty) {
    struct Case {
        std::string snap;
        double xAtStep1;
    };
    // What counts is whether the text is empty, so "false" starts a tween too. After two frames,
    // step 1 is reached: 100 / 2 = 50 with a tween, and 0 while the key frame just holds.
    for (const Case& c : {Case{"tweenSnap=\"true\"", 50}, Case{"tweenSnap=\"false\"", 50}, Case{"tweenSnap=\"\"", 0},
                          Case{"", 0}}) {
        auto t = stage.target();
        GpuAnimation a(parseXml(motionXml(kUnitSource, {{"index=\"0\" " + c.snap}, {"index=\"2\" x=\"100\""}})), t);
        a.autoRemove(false);
        a.autoRewind(false);
        a.start();
        stage.step(2);
        EXPECT_EQ(t->x(), c.xAtStep1) << c.snap;
        stage.step();
        EXPECT_EQ(t->x(), 100) << c.snap;  // the jump (or the tween's end) at index 2
        // With removal switched off the object is still on the stage; disposing the player takes
        // it away before the next case.
        a.dispose();
    }
}

TEST_F(GpuAnimationTest, RotationTweensTurnByDirectionAndTimes) {
    struct Case {
        const char* what;
        double from, to;
        std::string dirAttrs;
        double turnDegrees;
    };
    // A direction makes the turn go that way round: clockwise from 350 to 10 is 10 + 360 - 350 =
    // 20, and the reverse is -20. Each extra turn adds 360, so 0 to 90 with one more is 450.
    // Without a direction it is the plain difference.
    for (const Case& c : {Case{"cw 350 to 10", 350, 10, "rotateDirection=\"cw\"", 20},
                          Case{"ccw 10 to 350", 10, 350, "rotateDirection=\"ccw\"", -20},
                          Case{"cw once more, 0 to 90", 0, 90, "rotateDirection=\"cw\" rotateTimes=\"1\"", 450},
                          Case{"no direction", 0, 90, "", 90},
                          Case{"unknown direction holds", 0, 90, "rotateDirection=\"up\"", 0}}) {
        auto t = stage.target();
        GpuAnimation a(parseXml(motionXml(kUnitSource,
                                          {{"index=\"0\" tweenSnap=\"true\" rotation=\"" + std::to_string(c.from) + "\" " + c.dirAttrs},
                                           {"index=\"10\" rotation=\"" + std::to_string(c.to) + "\""}})),
                       t);
        a.autoRewind(false);
        a.start();
        stage.step(6);  // step 0 applies, steps 1..5 add: half the turn
        EXPECT_NEAR(angleDiff(t->rotation(), deg(c.from) + deg(c.turnDegrees) / 2), 0, 1e-9) << c.what;
        // Steps 6 to 10. The last one writes the second key frame's own angle, so even the case
        // that did not turn ends at its target.
        stage.step(5);
        EXPECT_NEAR(angleDiff(t->rotation(), deg(c.to)), 0, 1e-9) << c.what;
    }
}

// Damaged descriptions: a huge rotation against the tween's direction must not spin the turn computation
// forever, and many whole turns are counted in double (in int they overflow).
TEST_F(GpuAnimationTest, HugeRotationsAndTurnCountsEndAndStayFinite) {
    for (const std::string attrs : {"rotation=\"1e300\" rotateDirection=\"cw\"",
                                    "rotation=\"-1e300\" rotateDirection=\"ccw\"",
                                    "rotateTimes=\"2000000000\" rotateDirection=\"cw\""}) {
        auto t = stage.target();
        GpuAnimation a(parseXml(motionXml(kUnitSource, {{"index=\"0\" tweenSnap=\"true\" " + attrs},
                                                        {"index=\"4\" rotation=\"10\""}})),
                       t);
        a.autoRewind(false);
        a.start();
        EXPECT_TRUE(std::isfinite(t->rotation())) << attrs;
        // Just this case has a start angle that can be checked: its rotation is absent and reads
        // 0.
        if (attrs.starts_with("rotateTimes")) { EXPECT_NEAR(angleDiff(t->rotation(), 0), 0, 1e-3); }
        // Step 4 applies the last key frame, whose 10 degrees replace whatever the tween had added
        // up.
        stage.step(6);
        EXPECT_NEAR(angleDiff(t->rotation(), deg(10)), 0, 1e-3) << attrs;
    }
}

TEST_F(GpuAnimationTest, AbsentSkewOfALaterKeyFrameCarriesOnlyAcrossTweens) {
    for (bool tween : {false, true}) {
        auto t = stage.target();
        GpuAnimation a(parseXml(motionXml(kUnitSource, {{std::string("index=\"0\" skewX=\"30\" ") +
                                                         (tween ? "tweenSnap=\"true\"" : "")},
                                                        {"index=\"1\""}})),
                       t);
        a.autoRewind(false);
        a.start();
        EXPECT_NEAR(t->skewX(), deg(30), 1e-12);
        // Step 1 applies a key frame without skewX. Reached by a tween, it keeps the 30 degrees;
        // reached by a plain jump, it reads 0.
        stage.step(2);
        EXPECT_NEAR(t->skewX(), tween ? deg(30) : 0, 1e-12) << "tween " << tween;
    }
}

TEST_F(GpuAnimationTest, AbsentOpacityIsOneAndTheColourMustBeTheFirstChild) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\"", "alphaMultiplier=\"0.5\""},
                                            {"index=\"1\"", "-"},
                                            {"index=\"2\"", "alphaMultiplier=\"0.25\""}}));
    a->autoRewind(false);
    a->start();
    EXPECT_EQ(target->alpha(), 0.5);
    stage.step(2);
    EXPECT_EQ(target->alpha(), 1);  // a key frame whose first child is "tweens" reads 1
    stage.step();
    EXPECT_EQ(target->alpha(), 0.25);
}

TEST_F(GpuAnimationTest, MirroringNegatesOffsetsAndBothTurnByPi) {
    struct Case {
        bool mx, my;
        double x, y, rot;
    };
    const std::string xml = motionXml("x=\"20\" y=\"10\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" x=\"5\" y=\"4\""}});
    // Offsets are base plus key frame: 20 + 5 = 25 and 10 + 4 = 14. Added to 100 and 50 they give
    // 125 and 64; mirrored they are subtracted, giving 75 and 36. One mirrored axis alone does not
    // turn the object.
    for (const Case& c : {Case{false, false, 125, 64, 0}, Case{true, false, 75, 64, 0}, Case{true, true, 75, 36, kPi}}) {
        auto t = stage.target();
        t->setX(100);
        t->setY(50);
        GpuAnimation a(parseXml(xml), t);
        a.mirrorX(c.mx);
        a.mirrorY(c.my);
        a.start();
        EXPECT_EQ(t->x(), c.x);
        EXPECT_EQ(t->y(), c.y);
        EXPECT_NEAR(t->rotation(), c.rot, 1e-12);
    }
}

TEST_F(GpuAnimationTest, BlendModesByNameOrCapturedOrAutoWhenDisabled) {
    target->setBlendMode("screen");
    const std::string xml = motionXml(kUnitSource, {{"index=\"0\" blendMode=\"add\""}, {"index=\"1\" blendMode=\"overlay\""}});
    auto a = player(xml);
    a->autoRewind(false);
    a->start();
    EXPECT_STREQ(target->blendMode(), "add");
    stage.step(2);
    EXPECT_STREQ(target->blendMode(), "screen");  // not one of the seven: the captured mode

    auto t = stage.target();
    GpuAnimation off(parseXml(xml), t);
    // Switched off, the key frame's "add" is not used, and the object gets "auto" in its place.
    off.enableBlendMode(false);
    off.start();
    EXPECT_STREQ(t->blendMode(), "auto");
}

TEST_F(GpuAnimationTest, BlankHidesOnlyWhenAppliedByAStep) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" blank=\"true\""}, {"index=\"1\" blank=\"yes\""}}));
    a->autoRewind(false);
    a->start();
    EXPECT_TRUE(target->visible());
    // start() applies the first key frame without touching visibility; step 0 applies the same key
    // frame again and hides the object. The next key frame then shows it again, so hiding does not
    // last beyond its own key frame.
    stage.step();
    EXPECT_FALSE(target->visible());
    stage.step();
    EXPECT_TRUE(target->visible());  // only exactly "true" hides
}

TEST_F(GpuAnimationTest, EndedPlayerWithoutRemoveOrRewindStaysInItsLastState) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" tweenSnap=\"1\""}, {"index=\"2\" x=\"30\" y=\"6\""}}));
    a->autoRemove(false);
    a->autoRewind(false);
    a->start();
    // Steps 0 to 2 play and the fourth frame ends the motion. With both switches off, the values
    // of the last key frame stay on the object.
    stage.step(4);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(target->x(), 30);
    EXPECT_EQ(target->y(), 6);
    EXPECT_TRUE(target->parent());
}

TEST_F(GpuAnimationTest, EndWithDisposeAndClearOnRemove) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\""}}));
    a->disposeOnRemove(true);
    a->clearCbOnRemove(true);
    listenAll(*a);
    a->start();
    stage.step(2);
    EXPECT_TRUE(target->isDisposed());
    EXPECT_FALSE(a->hasCallback("effect_started"));
    // Although the callbacks are cleared at the end, the stop event has still reached its
    // listener, so it is raised before the clearing.
    EXPECT_EQ(log.ids.back(), "effect_stoped");
}

TEST_F(GpuAnimationTest, RequestedStopRaisesBeforeRewindAndRemoval) {
    // The second key frame at 20 keeps the motion far from its end, so the stop at step 3 is the
    // requested one.
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" x=\"10\""}, {"index=\"20\""}}));
    listenAll(*a);
    double xSeen = -1;
    bool parentSeen = false;
    log.onEvent = [&](const MessagePtr& m) {
        if (m->getId() != "effect_stoped") return;
        // Read inside the listener: the object still has the played x of 10 and its parent. Only
        // after stop() returns is it back at 0 and off the stage, so a listener can still use the
        // final state.
        xSeen = target->x();
        parentSeen = target->parent();
    };
    a->start();
    stage.step(3);
    a->stop();
    EXPECT_EQ(xSeen, 10);
    EXPECT_TRUE(parentSeen);
    EXPECT_EQ(target->x(), 0);
    EXPECT_FALSE(target->parent());
}

TEST_F(GpuAnimationTest, LoopingPlayerRaisesLoopFinishedAndRestartsSilently) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" tweenSnap=\"1\""}, {"index=\"2\" x=\"20\""}}));
    a->loop(true);
    listenAll(*a);
    a->start();
    std::vector<double> xs;
    for (int i = 0; i < 8; ++i) {
        stage.step();
        xs.push_back(target->x());
    }
    // steps 0,1,2 then the end (key frame 1 applied by the restart), n + 2 = 4 frames per loop
    EXPECT_EQ(xs, (std::vector<double>{0, 10, 20, 0, 0, 10, 20, 0}));
    // The restarts add no further effect_started, and eight frames hold two loops of four.
    EXPECT_EQ(log.ids, (std::vector<std::string>{"effect_started", "effect_loop_finished", "effect_loop_finished"}));
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(target->parent());
}

TEST_F(GpuAnimationTest, AStartListenerMovingTheBasePointMovesLaterKeyFrames) {
    auto a = player(motionXml("x=\"10\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\""}, {"index=\"1\" x=\"5\""}}));
    a->autoRewind(false);
    a->addCallback("effect_started", &log);
    bool firstTimeSeen = false;
    log.onEvent = [&](const MessagePtr&) {
        firstTimeSeen = a->isFirstTime();
        // Moves the base point from 10 to 110. The first key frame is already written, so x stays
        // 10 until the second one gives 110 + 5 = 115. The pivot set here also stays, which shows
        // that later key frames do not write it.
        a->xmlTransPt().x += 100;
        target->setPivotX(100);
    };
    a->start();
    EXPECT_TRUE(firstTimeSeen);
    // The flag is still set while the first start event is raised and is cleared by the time
    // start() returns, so a listener can recognise the first run.
    EXPECT_FALSE(a->isFirstTime());
    EXPECT_EQ(target->x(), 10);  // applied before the event
    stage.step(2);
    EXPECT_EQ(target->x(), 115);
    EXPECT_EQ(target->pivotX(), 100);
}

TEST_F(GpuAnimationTest, TheCaptureIsKeptAcrossStartsUntilAskedAgain) {
    const std::string xml = motionXml("x=\"10\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\""}});
    auto a = player(xml);
    a->autoRemove(false);
    a->autoRewind(false);
    target->setX(100);
    a->start();
    stage.step(2);
    EXPECT_EQ(target->x(), 110);
    a->start();  // relative to the first capture, not to 110
    EXPECT_EQ(target->x(), 110);
    stage.step(2);
    // Replaces the captured x, so the next start gives 200 + 10 = 210. Setting isFirstTime
    // afterwards asks for a new capture from the object itself, now at 210, which leads to 220.
    a->updateContentX(200);
    a->start();
    EXPECT_EQ(target->x(), 210);
    stage.step(2);
    a->isFirstTime(true);
    a->start();
    EXPECT_EQ(target->x(), 220);
}

TEST_F(GpuAnimationTest, RefusalsWhilePlayingOrBeforeTheFirstStart) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\""}, {"index=\"9\""}}));
    test::LogCapture cap;
    a->updateContentX(5);
    // Refused calls report through the log and do not throw, so the tests compare the message
    // text. Changing a message means changing it here too.
    EXPECT_TRUE(cap.has("动画还未播放过，调用updataContent() 方法不会有效果的，因为start的时候会被覆盖！"));
    a->start();
    a->start();
    EXPECT_TRUE(cap.has("动画已经启动，不要反复调用 start()"));
    a->mirrorX(true);
    a->mirrorY(true);
    EXPECT_TRUE(cap.has("动画正在播放，无法设置mirrorX属性"));
    EXPECT_TRUE(cap.has("动画正在播放，无法设置mirrorY属性"));
    auto other = stage.target();
    a->aniContent(other);
    EXPECT_TRUE(cap.has("动画正在播放，不要改变显示对象！"));
    EXPECT_EQ(a->aniContent(), target);

    // The constructor accepts a null object; the refusal comes from start(), which leaves the
    // player idle.
    GpuAnimation none(XmlNode{}, nullptr);
    none.start();
    EXPECT_TRUE(cap.has("动画启动失败！显示对象是null"));
    EXPECT_FALSE(none.isPlaying());
}

TEST_F(GpuAnimationTest, ANewObjectIsCapturedAndReachesTheEventObject) {
    auto a = player(motionXml("x=\"1\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\""}}));
    a->addCallback("effect_stoped", &log);
    std::shared_ptr<GpuAnimationEvent> ev;
    log.onEvent = [&](const MessagePtr& m) { ev = std::dynamic_pointer_cast<GpuAnimationEvent>(m); };
    a->start();
    a->stop();
    auto other = stage.target();
    other->setX(50);
    // Exchanging the object is allowed once the player has stopped. It marks the capture as
    // outdated, so the next start reads the new object's 50 and places it at 50 + 1 = 51.
    a->aniContent(other);
    EXPECT_TRUE(a->isFirstTime());
    a->start();
    EXPECT_EQ(other->x(), 51);
    a->stop();
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->aniContent, other);
    EXPECT_EQ(ev->gpuAni(), a.get());
}

TEST_F(GpuAnimationTest, OneDescriptionServesManyPlayersAndLosesItsXml) {
    auto info = std::make_shared<XMLInfo>(parseXml(motionXml(kUnitSource, {{"index=\"0\" x=\"3\""}})));
    ASSERT_TRUE(info->xml);
    auto t1 = stage.target(), t2 = stage.target();
    // Both players share one description. Its XML tree is released once they are built, so they
    // play from the values the description keeps. Disposing one player must leave those values
    // readable for the other.
    GpuAnimation a1(t1, info), a2(t2, info);
    EXPECT_FALSE(info->xml);
    a1.start();
    a2.start();
    EXPECT_EQ(t1->x(), 3);
    EXPECT_EQ(t2->x(), 3);
    a1.disposeWithoutContent();
    EXPECT_EQ(info->childAttribute("x", {1}), "3");  // dropped, not disposed
}

TEST_F(GpuAnimationTest, DisposeTakesTheObjectAlongWhileDisposeWithoutContentLeavesIt) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" x=\"7\""}, {"index=\"9\""}}));
    a->addCallback("effect_stoped", &log);
    a->start();
    a->dispose();
    EXPECT_TRUE(target->isDisposed());
    EXPECT_FALSE(target->parent());
    // Disposing a running player raises no stop event, and its callbacks are dropped with it.
    EXPECT_TRUE(log.ids.empty());
    EXPECT_FALSE(a->hasCallback("effect_stoped"));

    auto t = stage.target();
    auto b = std::make_shared<GpuAnimation>(parseXml(motionXml(kUnitSource, {{"index=\"0\" x=\"7\""}, {"index=\"9\""}})), t);
    b->autoRemove(false);
    b->start();
    // Stops the motion first, so the default rewind brings x from 7 back to 0. The object keeps
    // its parent because autoRemove is off.
    b->disposeWithoutContent();
    EXPECT_FALSE(t->isDisposed());
    EXPECT_TRUE(t->parent());
    EXPECT_EQ(t->x(), 0);  // rewound by the stop
    stage.step(3);
}

TEST_F(GpuAnimationTest, StopBeforeAnyStartLeavesTheObjectWhereItIs) {
    target->setX(80);
    target->setScaleX(2);
    auto a = player(motionXml(kUnitSource, {{"index=\"0\""}}));
    a->autoRemove(false);
    // Nothing has been captured yet. A rewind at this point would overwrite the object's 80 and 2
    // with values it never had, so stop() has to leave them alone.
    a->stop();
    a->disposeWithoutContent();
    EXPECT_EQ(target->x(), 80);
    EXPECT_EQ(target->scaleX(), 2);
}

TEST_F(GpuAnimationTest, AMalformedNumberIsWrittenAsNotANumber) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" x=\"12px\""}}));
    a->start();
    // The whole text must be a number: "12px" does not count as 12, and the result is written to
    // the object unchecked.
    EXPECT_TRUE(std::isnan(target->x()));
}

TEST_F(GpuAnimationTest, ManualModeStepsOnlyWhenTheOwnerCalls) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" tweenSnap=\"1\""}, {"index=\"2\" x=\"20\""}}));
    a->manualMode(true);
    a->autoRewind(false);
    a->start();
    // Frames on the stage do not move a player in manual mode. The two calls below are steps 0 and
    // 1, which give 20 / 2 = 10, and currFrame then names the next step, 2.
    stage.step(5);
    EXPECT_EQ(a->currFrame(), 0);
    a->calculateFrame();
    a->calculateFrame();
    EXPECT_EQ(target->x(), 10);
    EXPECT_EQ(a->currFrame(), 2);
}

TEST_F(GpuAnimationTest, ALayeredWidgetIsMovedThroughItsDrawLayersAndLeavesItsLayeredParent) {
    auto root = std::make_shared<GpuLayerDisplayBase>();
    auto widget = std::make_shared<GpuLayerDisplayBase>();
    widget->panelTopLayer()->addChild(gpu::Quad::create(40, 20));
    root->addChild(widget);
    // Adding a layered widget to a layered parent hangs its draw layer under the parent's draw
    // layer. That link is what autoRemove has to cut at the end.
    ASSERT_EQ(widget->panelTopLayer()->parent(), root->panelTopLayer().get());
    GpuAnimation a(parseXml(motionXml(kUnitSource, {{"index=\"0\" x=\"30\"", "alphaMultiplier=\"0.5\""}})), widget);
    a.autoRewind(false);
    a.start();
    EXPECT_EQ(widget->x(), 30);
    EXPECT_EQ(widget->panelTopLayer()->x(), 30);
    EXPECT_EQ(widget->alpha(), 0.5);
    // The qualified call goes past the widget's own x(), which answers for the draw layers.
    EXPECT_EQ(widget->gpu::Sprite::x(), 0);  // the invisible container itself is not what moves
    stage.step(2);
    EXPECT_EQ(widget->panelTopLayer()->parent(), nullptr);  // autoRemove took it out of its layered parent
}

TEST_F(GpuAnimationTest, ATextFieldTakesItsIconsAlongAndKeepsItsFontScale) {
    auto field = UITextField::create();
    stage.parent->addChild(field);
    // The icons live in a sprite of their own, added next to the field, so the player has to move
    // both by the same 30.
    stage.parent->addChild(field->iconSp());
    GpuAnimation a(parseXml(motionXml("x=\"0\" y=\"0\" scaleX=\"2\" scaleY=\"2\"", {{"index=\"0\" x=\"30\""}})), field);
    a.autoRewind(false);
    a.start();
    EXPECT_EQ(field->x(), 30);
    EXPECT_EQ(field->iconSp()->x(), 30);
    // The base scale of 2 is not applied to a text field, whose scale stays as it was.
    EXPECT_EQ(field->scaleX(), 1);
}
