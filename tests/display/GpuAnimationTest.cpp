#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "AnimTestSupport.h"
#include "MotionXml.h"
#include "display/GpuAnimation.h"
#include "support/LogCapture.h"

using namespace vt;
using vt::test::EventLog;
using vt::test::FrameStage;
using vt::test::MotionKey;
using vt::test::motionXml;
using vt::test::parseXml;
using vt::test::TestTarget;

namespace {

constexpr double kPi = 3.141592653589793;
double deg(double d) { return d * kPi / 180; }
// Angles compared on the circle: the display layer may keep rotations within one turn.
double angleDiff(double a, double b) { return std::remainder(a - b, 2 * kPi); }

const std::string kUnitSource = "x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"";

class GpuAnimationTest : public ::testing::Test {
protected:
    std::shared_ptr<GpuAnimation> player(const std::string& xml) {
        return std::make_shared<GpuAnimation>(parseXml(xml), target);
    }
    void listenAll(GpuAnimation& a) {
        for (const char* id : {"effect_started", "effect_stoped", "effect_paused", "effect_resumed", "effect_loop_finished"})
            a.addCallback(id, &log);
    }
    FrameStage stage;
    std::shared_ptr<TestTarget> target = std::make_shared<TestTarget>();
    EventLog log;
};

}  // namespace

TEST_F(GpuAnimationTest, LoadingFadeInWorkedExample) {
    const std::string xml = motionXml(
        "x=\"191.5\" y=\"32\" scaleX=\"0.813\" scaleY=\"0.813\" rotation=\"0\" symbolName=\"ui/loading_bg\"",
        {{"index=\"0\" tweenSnap=\"true\"", "alphaMultiplier=\"0\""},
         {"index=\"4\" scaleX=\"1.2300123001230012\" scaleY=\"1.2300123001230012\"", ""}},
        "duration=\"5\"", "left=\"0\" top=\"0\"", "x=\"0.5\" y=\"0.5\"");
    target->x_ = 100;
    target->y_ = 50;
    target->width_ = 383;
    target->height_ = 64;
    auto a = player(xml);
    listenAll(*a);
    EXPECT_EQ(a->duration(), 5);
    a->start();
    EXPECT_DOUBLE_EQ(target->pivotX_, 191.5);
    EXPECT_DOUBLE_EQ(target->pivotY_, 32);
    EXPECT_DOUBLE_EQ(target->x_, 291.5);
    EXPECT_DOUBLE_EQ(target->y_, 82);
    EXPECT_DOUBLE_EQ(target->scaleX_, 0.813);
    EXPECT_EQ(target->alpha_, 0);

    const double dscale = (1.2300123001230012 - 1) / 4;
    stage.step();  // step 0: key frame 1 again
    EXPECT_DOUBLE_EQ(target->scaleX_, 0.813);
    EXPECT_EQ(target->alpha_, 0);
    for (int s = 1; s <= 3; ++s) {
        stage.step();
        EXPECT_NEAR(target->scaleX_, 0.813 + s * 0.813 * dscale, 1e-12) << "step " << s;
        EXPECT_NEAR(target->alpha_, 0.25 * s, 1e-12) << "step " << s;
    }
    stage.step();  // step 4: key frame 2
    EXPECT_DOUBLE_EQ(target->scaleX_, 0.813 * 1.2300123001230012);
    EXPECT_EQ(target->alpha_, 1);
    EXPECT_TRUE(target->inParent);
    EXPECT_EQ(log.ids, std::vector<std::string>{"effect_started"});

    stage.step();  // step 5: the end
    EXPECT_EQ(target->x_, 100);
    EXPECT_EQ(target->y_, 50);
    EXPECT_EQ(target->scaleX_, 1);
    EXPECT_EQ(target->pivotX_, 0);
    EXPECT_EQ(target->alpha_, 1);
    EXPECT_FALSE(target->inParent);
    EXPECT_EQ(target->disposed, 0);
    EXPECT_EQ(log.ids, (std::vector<std::string>{"effect_started", "effect_stoped"}));
    EXPECT_FALSE(a->isPlaying());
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
        auto t = std::make_shared<TestTarget>();
        auto a = std::make_shared<GpuAnimation>(parseXml(c.xml), t);
        a->start();
        for (int s = 0; s < c.endsOnStep; ++s) {
            stage.step();
            ASSERT_TRUE(a->isPlaying()) << c.what << " ended on step " << s;
        }
        stage.step();
        EXPECT_FALSE(a->isPlaying()) << c.what;
        EXPECT_NE(t->x_, 50) << c.what;
    }
}

TEST_F(GpuAnimationTest, AnEmptyDescriptionShowsTheObjectAtScaleZeroWhereItWas) {
    target->x_ = 40;
    target->y_ = 30;
    target->width_ = 100;
    auto a = std::make_shared<GpuAnimation>(XmlNode{}, target);
    a->autoRewind(false);
    a->start();
    EXPECT_EQ(target->scaleX_, 0);
    EXPECT_EQ(target->pivotX_, 0);
    EXPECT_EQ(target->x_, 40);
    EXPECT_EQ(target->alpha_, 1);
}

TEST_F(GpuAnimationTest, AFirstKeyFrameAtIndexThreeHoldsUntilItIsAppliedAgain) {
    auto a = player(motionXml(kUnitSource, {{"index=\"3\" x=\"10\" tweenSnap=\"1\""}, {"index=\"5\" x=\"30\""}}));
    a->start();
    EXPECT_EQ(target->x_, 10);
    stage.step(3);  // steps 0..2 hold
    EXPECT_EQ(target->x_, 10);
    stage.step();  // step 3 applies it and starts the tween
    EXPECT_EQ(target->x_, 10);
    stage.step();
    EXPECT_EQ(target->x_, 20);
    stage.step();
    EXPECT_EQ(target->x_, 30);
}

TEST_F(GpuAnimationTest, TweenSnapStartsATweenWhenNonEmpty) {
    struct Case {
        std::string snap;
        double xAtStep1;
    };
    for (const Case& c : {Case{"tweenSnap=\"true\"", 50}, Case{"tweenSnap=\"false\"", 50}, Case{"tweenSnap=\"\"", 0},
                          Case{"", 0}}) {
        auto t = std::make_shared<TestTarget>();
        GpuAnimation a(parseXml(motionXml(kUnitSource, {{"index=\"0\" " + c.snap}, {"index=\"2\" x=\"100\""}})), t);
        a.autoRemove(false);
        a.autoRewind(false);
        a.start();
        stage.step(2);
        EXPECT_EQ(t->x_, c.xAtStep1) << c.snap;
        stage.step();
        EXPECT_EQ(t->x_, 100) << c.snap;  // the jump (or the tween's end) at index 2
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
    for (const Case& c : {Case{"cw 350 to 10", 350, 10, "rotateDirection=\"cw\"", 20},
                          Case{"ccw 10 to 350", 10, 350, "rotateDirection=\"ccw\"", -20},
                          Case{"cw once more, 0 to 90", 0, 90, "rotateDirection=\"cw\" rotateTimes=\"1\"", 450},
                          Case{"no direction", 0, 90, "", 90},
                          Case{"unknown direction holds", 0, 90, "rotateDirection=\"up\"", 0}}) {
        auto t = std::make_shared<TestTarget>();
        GpuAnimation a(parseXml(motionXml(kUnitSource,
                                          {{"index=\"0\" tweenSnap=\"true\" rotation=\"" + std::to_string(c.from) + "\" " + c.dirAttrs},
                                           {"index=\"10\" rotation=\"" + std::to_string(c.to) + "\""}})),
                       t);
        a.autoRewind(false);
        a.start();
        stage.step(6);  // step 0 applies, steps 1..5 add: half the turn
        EXPECT_NEAR(angleDiff(t->rotation_, deg(c.from) + deg(c.turnDegrees) / 2), 0, 1e-9) << c.what;
        stage.step(5);
        EXPECT_NEAR(angleDiff(t->rotation_, deg(c.to)), 0, 1e-9) << c.what;
    }
}

TEST_F(GpuAnimationTest, AbsentSkewOfALaterKeyFrameCarriesOnlyAcrossTweens) {
    for (bool tween : {false, true}) {
        auto t = std::make_shared<TestTarget>();
        GpuAnimation a(parseXml(motionXml(kUnitSource, {{std::string("index=\"0\" skewX=\"30\" ") +
                                                         (tween ? "tweenSnap=\"true\"" : "")},
                                                        {"index=\"1\""}})),
                       t);
        a.autoRewind(false);
        a.start();
        EXPECT_NEAR(t->skewX_, deg(30), 1e-12);
        stage.step(2);
        EXPECT_NEAR(t->skewX_, tween ? deg(30) : 0, 1e-12) << "tween " << tween;
    }
}

TEST_F(GpuAnimationTest, AbsentOpacityIsOneAndTheColourMustBeTheFirstChild) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\"", "alphaMultiplier=\"0.5\""},
                                            {"index=\"1\"", "-"},
                                            {"index=\"2\"", "alphaMultiplier=\"0.25\""}}));
    a->autoRewind(false);
    a->start();
    EXPECT_EQ(target->alpha_, 0.5);
    stage.step(2);
    EXPECT_EQ(target->alpha_, 1);  // a key frame whose first child is "tweens" reads 1
    stage.step();
    EXPECT_EQ(target->alpha_, 0.25);
}

TEST_F(GpuAnimationTest, MirroringNegatesOffsetsAndBothTurnByPi) {
    struct Case {
        bool mx, my;
        double x, y, rot;
    };
    const std::string xml = motionXml("x=\"20\" y=\"10\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" x=\"5\" y=\"4\""}});
    for (const Case& c : {Case{false, false, 125, 64, 0}, Case{true, false, 75, 64, 0}, Case{true, true, 75, 36, kPi}}) {
        auto t = std::make_shared<TestTarget>();
        t->x_ = 100;
        t->y_ = 50;
        GpuAnimation a(parseXml(xml), t);
        a.mirrorX(c.mx);
        a.mirrorY(c.my);
        a.start();
        EXPECT_EQ(t->x_, c.x);
        EXPECT_EQ(t->y_, c.y);
        EXPECT_NEAR(t->rotation_, c.rot, 1e-12);
    }
}

TEST_F(GpuAnimationTest, BlendModesByNameOrCapturedOrAutoWhenDisabled) {
    target->blendMode_ = "screen";
    const std::string xml = motionXml(kUnitSource, {{"index=\"0\" blendMode=\"add\""}, {"index=\"1\" blendMode=\"overlay\""}});
    auto a = player(xml);
    a->autoRewind(false);
    a->start();
    EXPECT_EQ(target->blendMode_, "add");
    stage.step(2);
    EXPECT_EQ(target->blendMode_, "screen");  // not one of the seven: the captured mode

    auto t = std::make_shared<TestTarget>();
    GpuAnimation off(parseXml(xml), t);
    off.enableBlendMode(false);
    off.start();
    EXPECT_EQ(t->blendMode_, "auto");
}

TEST_F(GpuAnimationTest, BlankHidesOnlyWhenAppliedByAStep) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" blank=\"true\""}, {"index=\"1\" blank=\"yes\""}}));
    a->autoRewind(false);
    a->start();
    EXPECT_TRUE(target->visible_);
    stage.step();
    EXPECT_FALSE(target->visible_);
    stage.step();
    EXPECT_TRUE(target->visible_);  // only exactly "true" hides
}

TEST_F(GpuAnimationTest, EndedPlayerWithoutRemoveOrRewindStaysInItsLastState) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" tweenSnap=\"1\""}, {"index=\"2\" x=\"30\" y=\"6\""}}));
    a->autoRemove(false);
    a->autoRewind(false);
    a->start();
    stage.step(4);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(target->x_, 30);
    EXPECT_EQ(target->y_, 6);
    EXPECT_TRUE(target->inParent);
}

TEST_F(GpuAnimationTest, EndWithDisposeAndClearOnRemove) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\""}}));
    a->disposeOnRemove(true);
    a->clearCbOnRemove(true);
    listenAll(*a);
    a->start();
    stage.step(2);
    EXPECT_EQ(target->disposed, 1);
    EXPECT_FALSE(a->hasCallback("effect_started"));
    EXPECT_EQ(log.ids.back(), "effect_stoped");
}

TEST_F(GpuAnimationTest, RequestedStopRaisesBeforeRewindAndRemoval) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" x=\"10\""}, {"index=\"20\""}}));
    listenAll(*a);
    double xSeen = -1;
    bool parentSeen = false;
    log.onEvent = [&](const MessagePtr& m) {
        if (m->getId() != "effect_stoped") return;
        xSeen = target->x_;
        parentSeen = target->inParent;
    };
    a->start();
    stage.step(3);
    a->stop();
    EXPECT_EQ(xSeen, 10);
    EXPECT_TRUE(parentSeen);
    EXPECT_EQ(target->x_, 0);
    EXPECT_FALSE(target->inParent);
}

TEST_F(GpuAnimationTest, LoopingPlayerRaisesLoopFinishedAndRestartsSilently) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" tweenSnap=\"1\""}, {"index=\"2\" x=\"20\""}}));
    a->loop(true);
    listenAll(*a);
    a->start();
    std::vector<double> xs;
    for (int i = 0; i < 8; ++i) {
        stage.step();
        xs.push_back(target->x_);
    }
    // steps 0,1,2 then the end (key frame 1 applied by the restart), n + 2 = 4 frames per loop
    EXPECT_EQ(xs, (std::vector<double>{0, 10, 20, 0, 0, 10, 20, 0}));
    EXPECT_EQ(log.ids, (std::vector<std::string>{"effect_started", "effect_loop_finished", "effect_loop_finished"}));
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(target->inParent);
}

TEST_F(GpuAnimationTest, AStartListenerMovingTheBasePointMovesLaterKeyFrames) {
    auto a = player(motionXml("x=\"10\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\""}, {"index=\"1\" x=\"5\""}}));
    a->autoRewind(false);
    a->addCallback("effect_started", &log);
    bool firstTimeSeen = false;
    log.onEvent = [&](const MessagePtr&) {
        firstTimeSeen = a->isFirstTime();
        a->xmlTransPt().x += 100;
        target->pivotX_ = 100;
    };
    a->start();
    EXPECT_TRUE(firstTimeSeen);
    EXPECT_FALSE(a->isFirstTime());
    EXPECT_EQ(target->x_, 10);  // applied before the event
    stage.step(2);
    EXPECT_EQ(target->x_, 115);
    EXPECT_EQ(target->pivotX_, 100);
}

TEST_F(GpuAnimationTest, TheCaptureIsKeptAcrossStartsUntilAskedAgain) {
    const std::string xml = motionXml("x=\"10\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\""}});
    auto a = player(xml);
    a->autoRemove(false);
    a->autoRewind(false);
    target->x_ = 100;
    a->start();
    stage.step(2);
    EXPECT_EQ(target->x_, 110);
    a->start();  // relative to the first capture, not to 110
    EXPECT_EQ(target->x_, 110);
    stage.step(2);
    a->updateContentX(200);
    a->start();
    EXPECT_EQ(target->x_, 210);
    stage.step(2);
    a->isFirstTime(true);
    a->start();
    EXPECT_EQ(target->x_, 220);
}

TEST_F(GpuAnimationTest, RefusalsWhilePlayingOrBeforeTheFirstStart) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\""}, {"index=\"9\""}}));
    test::LogCapture cap;
    a->updateContentX(5);
    EXPECT_TRUE(cap.has("动画还未播放过，调用updataContent() 方法不会有效果的，因为start的时候会被覆盖！"));
    a->start();
    a->start();
    EXPECT_TRUE(cap.has("动画已经启动，不要反复调用 start()"));
    a->mirrorX(true);
    a->mirrorY(true);
    EXPECT_TRUE(cap.has("动画正在播放，无法设置mirrorX属性"));
    EXPECT_TRUE(cap.has("动画正在播放，无法设置mirrorY属性"));
    auto other = std::make_shared<TestTarget>();
    a->aniContent(other);
    EXPECT_TRUE(cap.has("动画正在播放，不要改变显示对象！"));
    EXPECT_EQ(a->aniContent(), target);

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
    auto other = std::make_shared<TestTarget>();
    other->x_ = 50;
    a->aniContent(other);
    EXPECT_TRUE(a->isFirstTime());
    a->start();
    EXPECT_EQ(other->x_, 51);
    a->stop();
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->aniContent, other);
    EXPECT_EQ(ev->gpuAni(), a.get());
}

TEST_F(GpuAnimationTest, OneDescriptionServesManyPlayersAndLosesItsXml) {
    auto info = std::make_shared<XMLInfo>(parseXml(motionXml(kUnitSource, {{"index=\"0\" x=\"3\""}})));
    ASSERT_TRUE(info->xml);
    auto t1 = std::make_shared<TestTarget>(), t2 = std::make_shared<TestTarget>();
    GpuAnimation a1(t1, info), a2(t2, info);
    EXPECT_FALSE(info->xml);
    a1.start();
    a2.start();
    EXPECT_EQ(t1->x_, 3);
    EXPECT_EQ(t2->x_, 3);
    a1.disposeWithoutContent();
    EXPECT_EQ(info->childAttribute("x", {1}), "3");  // dropped, not disposed
}

TEST_F(GpuAnimationTest, DisposeTakesTheObjectAlongWhileDisposeWithoutContentLeavesIt) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" x=\"7\""}, {"index=\"9\""}}));
    a->addCallback("effect_stoped", &log);
    a->start();
    a->dispose();
    EXPECT_EQ(target->disposed, 1);
    EXPECT_FALSE(target->inParent);
    EXPECT_TRUE(log.ids.empty());
    EXPECT_FALSE(a->hasCallback("effect_stoped"));

    auto t = std::make_shared<TestTarget>();
    auto b = std::make_shared<GpuAnimation>(parseXml(motionXml(kUnitSource, {{"index=\"0\" x=\"7\""}, {"index=\"9\""}})), t);
    b->autoRemove(false);
    b->start();
    b->disposeWithoutContent();
    EXPECT_EQ(t->disposed, 0);
    EXPECT_TRUE(t->inParent);
    EXPECT_EQ(t->x_, 0);  // rewound by the stop
    stage.step(3);
}

TEST_F(GpuAnimationTest, StopBeforeAnyStartLeavesTheObjectWhereItIs) {
    target->x_ = 80;
    target->scaleX_ = 2;
    auto a = player(motionXml(kUnitSource, {{"index=\"0\""}}));
    a->autoRemove(false);
    a->stop();
    a->disposeWithoutContent();
    EXPECT_EQ(target->x_, 80);
    EXPECT_EQ(target->scaleX_, 2);
}

TEST_F(GpuAnimationTest, AMalformedNumberIsWrittenAsNotANumber) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" x=\"12px\""}}));
    a->start();
    EXPECT_TRUE(std::isnan(target->x_));
}

TEST_F(GpuAnimationTest, ManualModeStepsOnlyWhenTheOwnerCalls) {
    auto a = player(motionXml(kUnitSource, {{"index=\"0\" tweenSnap=\"1\""}, {"index=\"2\" x=\"20\""}}));
    a->manualMode(true);
    a->autoRewind(false);
    a->start();
    stage.step(5);
    EXPECT_EQ(a->currFrame(), 0);
    a->calculateFrame();
    a->calculateFrame();
    EXPECT_EQ(target->x_, 10);
    EXPECT_EQ(a->currFrame(), 2);
}

TEST_F(GpuAnimationTest, AStepThatFailsOnTheObjectStopsThePlayer) {
    struct Breaking : TestTarget {
        bool broken = false;
        void setX(double v) override {
            if (broken) throw std::runtime_error("object gone");
            x_ = v;
        }
    };
    auto t = std::make_shared<Breaking>();
    auto a = std::make_shared<GpuAnimation>(
        parseXml(motionXml(kUnitSource, {{"index=\"0\" tweenSnap=\"1\""}, {"index=\"5\" x=\"20\""}})), t);
    a->addCallback("effect_stoped", &log);
    test::LogCapture cap;
    a->start();
    stage.step(2);
    t->broken = true;
    stage.step();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(log.ids, std::vector<std::string>{"effect_stoped"});
    EXPECT_TRUE(cap.has("object gone"));
}
