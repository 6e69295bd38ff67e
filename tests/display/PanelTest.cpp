/*
 * Drives panels through event callbacks, fade-in, top bar, folder loading and background
 * switching. The fixture installs a host that supplies the UI size and the common motion; the
 * tests make panels with Panel::make, and step() advances the frames on which motions and loads
 * complete. Recording doubles note the calls they get, so the order of events can be checked as
 * well as their number. Panels made this way stay in a shared list until TearDown disposes them.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "MotionXml.h"
#include "core/data/XMLInfo.h"
#include "display/anim/GpuAnimation.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/ITopBar.h"
#include "display/panel/SharedBackground.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Stage.h"

using namespace vt;

namespace {
// Keeps message ids in order of arrival. Panels are given its raw address, so it has to outlive
// the registration: the test disposes the panel while its receivers are still in scope.
struct Receiver : ICallback {
    void callback(const MessagePtr& m) override { got.push_back(m->getId()); }
    std::vector<std::string> got;
};

// With a 1280 x 720 area the centre pivot is (640, 360). The motion comes from a plain field, so a
// test can take it away by setting null.
struct FadeHost : DisplayHost {
    double uiWidth() override { return 1280; }
    double uiHeight() override { return 720; }
    XMLInfoPtr commonFadeInXMLInfo() override { return info; }
    XMLInfoPtr info;
};

// A panel with a content root, as concrete panels make themselves. Panels are disposed by their owner (the UI
// root); here the fixture is the owner and disposes every panel made at the end of the test.
struct Panel : GpuDisplayBase {
    static std::shared_ptr<Panel> make(const std::string& folder = "") {
        auto p = std::make_shared<Panel>();
        auto c = std::make_shared<GpuContentDisplayBase>();
        c->setTexturePath(folder);
        p->setContent(c);
        made.push_back(p);
        return p;
    }
    // Shared by the whole suite, so it has to be emptied after each test, or the next one would
    // carry over old panels.
    static inline std::vector<std::shared_ptr<Panel>> made;
    void show() override {
        // Counted before the fade-in is asked for, so a show whose motion is ignored still counts.
        ++shows;
        panelFadeIn();
    }
    int shows = 0;
};

// Holds the handler it is given, so a test presses the back button by calling back().
struct Bar : GpuDisplayBase, ITopBar {
    void registerClickBackCallback(const Fn<void()>& fn) override { back = fn; }
    Fn<void()> back;
};

// Records the requests and drops the completion functions without calling them.
struct Background : SharedBackground {
    void fadeOut(const Fn<void()>&) override { calls.push_back("out"); }
    void fadeIn(const Fn<void()>&) override { calls.push_back("in"); }
    std::vector<std::string> calls;
};

class PanelTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        host = std::make_shared<FadeHost>();
        // Five frames from half size and transparent to the panel's own look.
        host->info = std::make_shared<XMLInfo>(test::parseXml(test::motionXml(
            "x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"",
            {{"index=\"0\" tweenSnap=\"true\" scaleX=\"0.5\" scaleY=\"0.5\"", "alphaMultiplier=\"0\""},
             {"index=\"4\""}})));
        DisplayHost::install(host);
    }
    void TearDown() override {
        // Some tests have disposed their panel already, so dispose() has to stand a second call.
        for (auto& p : Panel::made) p->dispose();
        Panel::made.clear();
        DisplayFixture::TearDown();
    }
    std::shared_ptr<FadeHost> host;
};
}  // namespace

TEST_F(PanelTest, EventTableBeforeAndAfterRegistration) {
    test::LogCapture log;
    auto p = Panel::make();
    EXPECT_EQ(p->getCallback("a"), nullptr);
    EXPECT_FALSE(p->hasCallback("a"));
    EXPECT_TRUE(log.lines.empty());
    p->invokeCallback(std::make_shared<DisplayEvent>("a"));
    EXPECT_TRUE(log.has("invokeCallback() 无效：尚未注册任何callback"));
    p->removeCallback("a");
    EXPECT_TRUE(log.has("removeCallback() ：尚未添加任何callback"));
    Receiver first, later;
    p->addCallback("a", &first);
    p->addCallback("a", &later);  // one receiver per name: the later wins
    p->invokeCallback(std::make_shared<DisplayEvent>("a"));
    // A null message is logged and reaches nobody: later still holds the single "a" from the call
    // before.
    p->invokeCallback(nullptr);
    EXPECT_TRUE(log.has("调用回调函数失败！msg为null"));
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(later.got, std::vector<std::string>{"a"});
    EXPECT_TRUE(p->hasCallback("a"));
    p->dispose();
    EXPECT_FALSE(p->hasCallback("a"));
}

TEST_F(PanelTest, FadeInOnceWhilePlayingAndTransformRestoredAtTheEnd) {
    auto p = Panel::make();
    p->setX(10);
    p->setY(20);
    int fadeIns = 0, uiFadeIns = 0;
    p->registerFadeInCallback(PanelFadeFn([&](GpuDisplayBase* who) {
        EXPECT_EQ(who, p.get());
        ++fadeIns;
    }));
    p->cbUIFadeIn = [&] { ++uiFadeIns; };
    p->show();
    // Started: pivot at the centre of the UI area, moved by as much so that it stays in place.
    EXPECT_DOUBLE_EQ(p->pivotX(), 640);
    // 10 + 640 = 650: the position takes up the pivot's shift, and the end of the motion takes it
    // off again.
    EXPECT_DOUBLE_EQ(p->x(), 650);
    EXPECT_DOUBLE_EQ(p->fadeInMotion()->xmlTransPt().x, 640);
    // No step has run yet, so show() itself applies the first key frame.
    EXPECT_NEAR(p->scaleX(), 0.5, 1e-9);
    p->show();  // ignored while it plays
    step(10);
    EXPECT_EQ(fadeIns, 1);
    EXPECT_EQ(uiFadeIns, 1);
    EXPECT_DOUBLE_EQ(p->x(), 10);
    EXPECT_DOUBLE_EQ(p->y(), 20);
    EXPECT_DOUBLE_EQ(p->pivotX(), 0);
    EXPECT_DOUBLE_EQ(p->scaleX(), 1);
    EXPECT_DOUBLE_EQ(p->alpha(), 1);
}

TEST_F(PanelTest, HideDuringTheFadeInReportsAtOnceAndTheMotionStillEnds) {
    auto p = Panel::make();
    std::vector<std::string> calls;
    p->registerFadeInCallback(PanelFadeFn([&] { calls.push_back("in"); }));
    p->registerFadeOutCallback(PanelFadeFn([&] { calls.push_back("out"); }));
    p->show();
    step();
    // hide() reports the fade-out before any further step and puts the scale back to 1, yet the
    // motion runs on; its end still calls the fade-in callback, which gives the order out, in.
    p->hide();
    EXPECT_EQ(calls, std::vector<std::string>{"out"});
    EXPECT_DOUBLE_EQ(p->scaleX(), 1);
    step(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"out", "in"}));
    EXPECT_DOUBLE_EQ(p->scaleX(), 1);
}

TEST_F(PanelTest, WithoutTheCommonMotionTheFadeInEndsAtOnce) {
    host->info = nullptr;
    auto p = Panel::make();
    int fadeIns = 0;
    p->registerFadeInCallback(PanelFadeFn([&] { ++fadeIns; }));
    // With no motion to play, the callback comes inside show(), without a step.
    p->show();
    EXPECT_EQ(fadeIns, 1);
}

TEST_F(PanelTest, AddTopOnlyWithContentAndBar) {
    auto p = Panel::make();
    auto bar = std::make_shared<Bar>();
    int backs = 0;
    p->content->registerTopBackBtnCallback(Fn<void()>([&] { ++backs; }));
    p->addTop(nullptr);
    EXPECT_FALSE(p->isShowTop);
    p->addTop(bar.get(), false);
    EXPECT_TRUE(p->isShowTop);
    EXPECT_FALSE(p->isAddBottom);
    EXPECT_EQ(p->content->topPanel(), bar.get());
    ASSERT_TRUE(bar->back);
    bar->back();
    EXPECT_EQ(backs, 1);
    // A later registration reaches the bar only at the next addTop.
    p->content->registerTopBackBtnCallback(Fn<void()>([&] { backs += 10; }));
    // Still the first handler: backs goes from 1 to 2, where the new one would have made it 11.
    bar->back();
    EXPECT_EQ(backs, 2);
    // Any other panel is not taken as the top bar.
    auto other = Panel::make();
    p->content->addTop(other.get());
    EXPECT_EQ(p->content->topPanel(), bar.get());
    // A plain GpuDisplayBase has no content to put the bar in, so even a valid bar is not shown.
    auto bare = std::make_shared<GpuDisplayBase>();
    bare->addTop(bar.get());
    EXPECT_FALSE(bare->isShowTop);
}

TEST_F(PanelTest, ContentLoadsItsFolderOnFirstStagingThenShowsAtOnce) {
    putAtlas("ui/panel/x", "x.png", {{"Dummy", 2, 2}, {"frame", 8, 8}});
    auto stage = gpu::Stage::create(1280, 720);
    auto p = Panel::make("ui/panel/x");
    std::vector<std::string> order;
    p->content->registerTextuerLoadedComplete(Fn<void()>([&] {
        // Carries the show count at load time: "loaded:0" proves that this callback runs before
        // the panel is shown, so it can still build the screen.
        order.push_back("loaded:" + std::to_string(p->shows));
        EXPECT_TRUE(p->content->addBottomChild(p->content.get(), {.texture = "frame"}));
    }));
    EXPECT_FALSE(p->content->addBottomChild(p->content.get(), {.texture = "frame"}));  // no map yet
    stage->addChild(p);
    // True already, although no frame has passed and nothing is shown: the flag says that loading
    // was begun, not that the textures are there.
    EXPECT_TRUE(p->content->textureComplete());
    EXPECT_EQ(p->shows, 0);
    step(3);
    EXPECT_EQ(order, std::vector<std::string>{"loaded:0"});
    EXPECT_EQ(p->shows, 1);
    EXPECT_EQ(p->numChildren(), 2);  // the content and the full-scene cover
    auto cover = p->getChildAt(1);
    EXPECT_DOUBLE_EQ(cover->width(), 1280);
    EXPECT_DOUBLE_EQ(cover->alpha(), 0);
    EXPECT_FALSE(cover->touchable());
    // Shown again: show at once, no new load.
    stage->removeChild(p);
    stage->addChild(p);
    EXPECT_EQ(p->shows, 2);
    EXPECT_EQ(order.size(), 1u);
    // Cleared as a content does it: the next staging loads again and adds one more cover.
    TextureManager::instance().clearPath("ui/panel/x");
    // The flag has to go back to false too: while it is true, loadTextuer() shows the panel
    // without a new load.
    p->content->setTextureComplete(false);
    p->content->setMapPanelToAtlas(nullptr);
    p->content->loadTextuer();
    step(3);
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(p->numChildren(), 3);
    // The earlier screen was emptied from the layers before the rebuild.
    EXPECT_EQ(p->content->panelBottomLayer()->numChildren(), 1);
}

TEST_F(PanelTest, StagedAgainWhileLoadingShowsAtOnceAndAgainWhenLoaded) {
    test::LogCapture log;
    putAtlas("ui/panel/y", "y.png", {{"frame", 8, 8}});
    auto p = Panel::make("ui/panel/y");
    p->content->loadTextuer();
    // The request above has set the flag, so this call shows the panel at once although the map is
    // still null; the finished load then shows it a second time.
    p->loadTextuer();
    EXPECT_EQ(p->shows, 1);
    EXPECT_FALSE(p->content->mapPanelToAtlas());
    step(3);
    EXPECT_EQ(p->shows, 2);
    EXPECT_TRUE(log.has("registerTextuerLoadedComplete()未注册贴图加载完毕回调方法"));
    // No "Dummy" in this folder: the cover still spans the scene.
    EXPECT_DOUBLE_EQ(p->getChildAt(1)->width(), 1280);
}

TEST_F(PanelTest, BackgroundSwitches) {
    putAtlas("ui/panel/z", "z.png", {{"frame", 8, 8}});
    Background bg;
    // A raw pointer to a local, hence the reset to null before the test returns.
    SharedBackground::setCurrent(&bg);
    struct Case {
        bool change, fadeOut;
        std::vector<std::string> calls;
    };
    // isBackgroundFadeOut counts only when isChangeBackground is set: true then asks for fadeOut,
    // false for fadeIn.
    for (auto c : {Case{false, true, {}}, Case{true, true, {"out"}}, Case{true, false, {"in"}}}) {
        bg.calls.clear();
        // The pass before has loaded this folder; clearing it makes each pass load afresh.
        TextureManager::instance().clearPath("ui/panel/z");
        auto p = Panel::make("ui/panel/z");
        p->content->isChangeBackground = c.change;
        p->content->isBackgroundFadeOut = c.fadeOut;
        p->content->loadTextuer();
        step(3);
        EXPECT_EQ(bg.calls, c.calls);
    }
    SharedBackground::setCurrent(nullptr);
}

TEST_F(PanelTest, ScreenDroppedBeforeItsFolderArrivesIsLeftAlone) {
    putAtlas("ui/panel/w", "w.png", {{"frame", 8, 8}});
    int loaded = 0;
    {
        // The list in Panel keeps the object alive after this block, so the load meets a panel
        // that is disposed but not destroyed.
        auto p = Panel::make("ui/panel/w");
        p->content->registerTextuerLoadedComplete(Fn<void()>([&] { ++loaded; }));
        p->content->loadTextuer();
        p->dispose();
    }
    auto other = Panel::make("ui/panel/w");
    other->content->loadTextuer();  // queued behind the dropped one's request
    step(4);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(other->shows, 1);
}
