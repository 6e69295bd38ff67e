/*
 * Plays single motions and whole-panel fades, and checks who owns the moved object before, during
 * and after. UIGpuAnimationNew lends a layered widget to a wrapper and hands it back, while
 * UIGpuAnimation wraps a plain object and disposes both at the end. UIPanelCommonAnimation and
 * UIObjCommonAnimation move their object to a temporary panel laid over the real one and fade
 * that. The order of callback, removal and disposal differs between a natural end and stop(), and
 * callbacks must respect it.
 */
#include <gtest/gtest.h>

#include "CommonFadeFixture.h"
#include "display/anim/UIGpuAnimation.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIObjCommonAnimation.h"
#include "display/anim/UIPanelCommonAnimation.h"
#include "display/panel/LayerSprite.h"

using namespace vt;

using UIMotionUtilTest = test::CommonFadeFixture;

TEST_F(UIMotionUtilTest, ALayeredWidgetMovesInAWrapperAndComesBackOnTop) {
    auto sibling = widget(10, 10);
    auto w = widget(1006, 486);
    content->addChild(w);
    content->addChild(sibling);
    // The motion is authored for 503 x 486 and the widget is 1006 wide, so horizontal offsets are
    // scaled by 1006 / 503 = 2 and vertical ones by 1.
    auto ani = std::make_shared<UIGpuAnimationNew>(content.get(), "left_fade_in", w, 503, 486);
    gpu::DisplayObjectPtr finishedWith;
    ani->cbFinished = [&](const gpu::DisplayObjectPtr& o) { finishedWith = o; };
    ani->start();
    auto wrapper = std::dynamic_pointer_cast<GpuLayerDisplayBase>(ani->uiAni()->aniContent());
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->x(), (20 + 10) * 2.0);  // both offsets doubled horizontally
    // Only the wrapper moves. The widget's own position stays untouched, so nothing has to be
    // restored afterwards.
    EXPECT_EQ(w->x(), 0);
    EXPECT_EQ(w->panelTopLayer()->parent(), wrapper->panelTopLayer().get());
    stage.step(5);
    EXPECT_EQ(finishedWith, w);
    EXPECT_EQ(w->panelTopLayer()->parent(), content->panelTopLayer().get());
    // The widget was added before its sibling and so lay beneath it; coming back re-adds it as a
    // later child. The former child order is not kept.
    EXPECT_GT(content->panelTopLayer()->getChildIndex(w->panelTopLayer().get()),
              content->panelTopLayer()->getChildIndex(sibling->panelTopLayer().get()));
    EXPECT_EQ(w->x(), 0);
    EXPECT_EQ(wrapper->panelTopLayer()->parent(), nullptr);
}

TEST_F(UIMotionUtilTest, StoppingHalfwayRunsTheEndAtOnceAndALoopWaitsForTheStop) {
    for (bool loop : {false, true}) {
        auto w = widget(503, 486);
        content->addChild(w);
        UIGpuAnimationNew ani(content.get(), "left_fade_in", w, 503, 486, false, loop);
        int finished = 0;
        ani.cbFinished = [&] { ++finished; };
        ani.start();
        // Two frames leave a single run unfinished, while twenty frames are far past the end of
        // one pass and show that the loop does not finish by itself.
        stage.step(loop ? 20 : 2);
        EXPECT_EQ(finished, 0) << loop;
        EXPECT_NE(w->panelTopLayer()->parent(), content->panelTopLayer().get()) << loop;
        // The ending runs inside stop(): the callback has fired and the widget is back under its
        // content before the call returns.
        ani.stop();
        EXPECT_EQ(finished, 1) << loop;
        EXPECT_EQ(w->panelTopLayer()->parent(), content->panelTopLayer().get()) << loop;
    }
}

TEST_F(UIMotionUtilTest, APlainObjectIsWrappedOnTheAnimationLayerAndDisposedAtTheEnd) {
    auto pane = gpu::Quad::create(503, 486);
    pane->setX(77);
    auto ani = std::make_shared<UIGpuAnimation>(content.get(), "left_fade_in", pane, "pane", 0, 35);
    auto target = ani->target();
    EXPECT_EQ(target->name(), "pane");
    EXPECT_EQ(target->parent(), content->aniLayer().get());
    EXPECT_EQ(target->y(), 35);
    // The wrapper takes the position passed in, 0 and 35; the pane's own x of 77 does not pass to
    // it.
    EXPECT_EQ(target->x(), 0);
    // Both start as true, so finding them false shows that the callback ran and set them.
    bool disposedInCallback = true, inLayerInCallback = true;
    ani->cbFinished = [&](const gpu::DisplayObjectPtr& t) {
        disposedInCallback = t->isDisposed();
        inLayerInCallback = t->parent() != nullptr;
    };
    ani->start();
    ani.reset();  // the owner may drop it once started
    stage.step(5);
    // At a natural end the target is first taken off its layer, then passed to the callback, then
    // disposed. The callback may still read it but must not keep it for later use.
    EXPECT_FALSE(disposedInCallback);
    EXPECT_FALSE(inLayerInCallback);
    EXPECT_TRUE(target->isDisposed());
    EXPECT_TRUE(pane->isDisposed());
    EXPECT_EQ(content->aniLayer()->numChildren(), 0);
}

TEST_F(UIMotionUtilTest, StoppingAPlainObjectsMotionCallsBackBeforeRewindAndRemoval) {
    auto pane = gpu::Quad::create(503, 486);
    UIGpuAnimation ani(content.get(), "left_fade_in", pane, "", 0, 0, 503, 486);
    auto target = ani.target();
    double xSeen = -1;
    bool inPlace = false;
    ani.cbFinished = [&](const gpu::DisplayObjectPtr& t) {
        xSeen = t->x();
        inPlace = t->parent() == content->aniLayer().get();
    };
    ani.start();
    stage.step(2);
    ani.stop();
    EXPECT_TRUE(inPlace);
    // Base offset 20 plus a frame offset of 20 after two frames. The callback sees the target
    // where it was stopped, because rewinding, removal and disposal follow it.
    EXPECT_EQ(xSeen, 20 + 20);
    EXPECT_EQ(target->x(), 0);  // rewound
    EXPECT_EQ(target->parent(), nullptr);
    EXPECT_TRUE(target->isDisposed());
}

TEST_F(UIMotionUtilTest, TheTemporaryPanelCoversTheScreenAndTakesTheGivenPlace) {
    content->setX(15);
    content->setY(25);
    UIPanelCommonAnimation common(content.get(), 0, 40);
    auto& p = common.aniPanel();
    EXPECT_EQ(p->parent(), panel.get());
    // Last child of the panel, so it covers the panel's other children.
    EXPECT_EQ(panel->getChildIndex(p.get()), panel->numChildren() - 1);
    // The 0 passed for x falls back to the content's own 15, while the 40 passed for y replaces
    // the content's 25.
    EXPECT_EQ(common.aniContent()->x(), 15);
    EXPECT_EQ(common.aniContent()->y(), 40);
    EXPECT_DOUBLE_EQ(p->width(), 1280);
    EXPECT_DOUBLE_EQ(p->height(), 720);
}

TEST_F(UIMotionUtilTest, FadeInScalesAboutTheUiCentreAndEndsWithThePanelCallbacks) {
    auto pane = widget(300, 200);
    content->addChild(pane);
    auto common = std::make_shared<UIPanelCommonAnimation>(content.get());
    // Turns on the panel's own fade callback. The fade-out test leaves it unset, and there the
    // panel is not called.
    common->isCbPanel = true;
    common->param = amf::Value(0);
    std::vector<amf::Value> got;
    int panelFaded = 0;
    panel->registerFadeInCallback([&](GpuDisplayBase* p) {
        EXPECT_EQ(p, panel.get());
        ++panelFaded;
    });
    common->cbFadeInFinished = [&](const amf::Value& v) { got.push_back(v); };
    auto ani = common->showFadeIn(pane);
    // Held separately, so the panel can still be checked after common is dropped.
    auto aniP = common->aniPanel();
    EXPECT_EQ(ani->name, "fadeIn");
    EXPECT_EQ(pane->panelTopLayer()->parent(), common->aniContent()->panelTopLayer().get());
    // Pivot and position both move to the middle of the 1280 x 720 area, so the scale from 0.5
    // grows about the centre and not the top left corner.
    EXPECT_EQ(aniP->pivotX(), 640);
    EXPECT_EQ(aniP->x(), 640);
    EXPECT_EQ(aniP->y(), 360);
    EXPECT_EQ(aniP->scaleX(), 0.5);
    // The running fade holds itself until its end, so both callbacks still arrive after the owner
    // lets go.
    common.reset();
    stage.step(4);
    ASSERT_EQ(got.size(), 1u);
    // param is handed back to the callback; left unset, as in the fade-out test, it arrives as
    // null.
    EXPECT_TRUE(got[0].isInt() || got[0].isNumber());
    EXPECT_EQ(panelFaded, 1);
    EXPECT_EQ(aniP->parent(), nullptr);
    EXPECT_TRUE(aniP->isDisposed());
}

// A fade its owner gives up mid-way must not keep itself (and its temporary panel) alive for ever: it held
// itself only until an end that now never comes.
TEST_F(UIMotionUtilTest, ACancelledFadeEndsAtOnceWithoutItsCallbackAndIsFreed) {
    auto pane = widget(300, 200);
    content->addChild(pane);
    auto common = std::make_shared<UIPanelCommonAnimation>(content.get());
    int finished = 0;
    common->cbFadeInFinished = [&](const amf::Value&) { ++finished; };
    common->showFadeIn(pane);
    auto aniP = common->aniPanel();
    std::weak_ptr<UIPanelCommonAnimation> weak = common;
    // One frame in, so the cancel hits a fade that is under way.
    stage.step(1);
    common->cancel();
    common.reset();
    EXPECT_TRUE(weak.expired()) << "the cancelled fade is still alive";
    EXPECT_EQ(aniP->parent(), nullptr);
    // Four frames complete a fade in the test above, so six more rule out a callback that is
    // merely late.
    stage.step(6);
    EXPECT_EQ(finished, 0);
}

TEST_F(UIMotionUtilTest, FadeOutScalesToTheSceneKeepsThePanelAndSkipsThePanelCallbackByDefault) {
    auto pane = gpu::Quad::create(100, 100);
    UIObjCommonAnimation common(content.get());
    std::vector<amf::Value> got;
    int panelFaded = 0;
    panel->registerFadeOutCallback([&](GpuDisplayBase*) { ++panelFaded; });
    common.cbFadeOutFinished = [&](const amf::Value& v) { got.push_back(v); };
    auto ani = common.showFadeOut(pane);
    // A plain display object goes on the animation layer, whereas a layered widget goes under
    // panelTopLayer.
    EXPECT_EQ(pane->parent(), common.aniContent()->aniLayer().get());
    EXPECT_EQ(ani->name, "fadeOut");
    auto aniP = common.aniPanel();
    EXPECT_DOUBLE_EQ(aniP->x(), 10 * (1280.0 / 1280));  // txScale from the panel's 1280 width
    stage.step(4);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].isNull());
    EXPECT_EQ(panelFaded, 0);
    EXPECT_EQ(aniP->parent(), nullptr);
    // Unlike after a fade-in, the panel survives its removal with the pane still inside, so the
    // pane can still be used.
    EXPECT_FALSE(aniP->isDisposed());
    EXPECT_EQ(pane->parent(), common.aniContent()->aniLayer().get());
}
