/*
 * Drives the spinner screen and the curtain screen frame by frame on a headless engine and checks
 * when their callbacks run and what is visible. SetUp supplies the atlases, motions and spinner
 * movie; a test then makes a panel, sets its options and callbacks, stages it so that its content
 * builds, and advances with step(). The frame counts follow from the motion lengths and the
 * 12-frame curtain step. Tests that go through UIMain reset that shared instance at both ends,
 * because its panels are not owned by the fixture.
 */
#include <gtest/gtest.h>

#include "app/base/Constant.h"
#include "app/loading/PanelLoading.h"
#include "app/loading/PanelProgressLoading.h"
#include "app/text/StringTableContainer.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/MotionXml.h"
#include "display/MovieFolders.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Stage.h"
#include "support/HeadlessGl.h"

using namespace vt;

namespace {

// The two loading screens with their atlases, a five-frame fade-in and curtain motion and a one-layer spinner
// movie written by the test. Panels are disposed by their owner; here the fixture is the owner.
class LoadingPanelsTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        engine = test::headlessEngine(64, 64);
        std::vector<test::Region> loading;
        // Yields txt_bg_grid9_01 to txt_bg_grid9_09; the fixed 0 in the name fits only while i has
        // one digit.
        for (int i = 1; i <= 9; ++i) loading.push_back({"txt_bg_grid9_0" + std::to_string(i), 4, 4});
        loading.push_back({"spin", 8, 8});
        putAtlas(LoadingContent::TEXTURE_PATH, "loading.png", loading);
        putAtlas(ProgressLoadingContent::TEXTURE_PATH, "progress.png",
                 {{"mask_b", 4, 32}, {"mask_a_grid9", 4, 4}, {"progress_bar_bg", 402, 6}, {"progress_bar_grid9", 4, 4}});
        // Keyframes at index 0 and 4 with a tween between them span frames 0 to 4, hence five
        // frames.
        const std::string motion =
            test::motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"true\""}, {"index=\"4\""}});
        // The motions go straight into the shared cache under their file names, so no motion file
        // is needed on disk. TearDown resets the manager to keep them out of other tests.
        auto& cache = UIXmlInfoManager::instance();
        cache.mapCommonInfo["loading_fade_in.xml"] = std::make_shared<XMLInfo>(test::parseXml(motion));
        // The curtain sweeps for 20 frames, beyond the 12-frame step.
        cache.mapCommonInfo["loading.xml"] = std::make_shared<XMLInfo>(test::parseXml(
            test::motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"true\""}, {"index=\"19\""}})));
        // The movie has to be on disk before the next line reads it back into the cache.
        test::writeMovie(roots, "ui_assets/multilayer/panel_loading_ani", {{"spin", 3}});
        cache.mapCommonInfoMulti["panel_loading_ani"] = MultiLayerMc::loadXmlInfoFromPath("ui_assets/multilayer/panel_loading_ani");
        StringTableContainer::resetForTests();
        Constant::CLIENT_CURRENT_LANGUAGE = "zh-CN";
    }
    void TearDown() override {
        // Teardown mirrors SetUp: panels first, then the caches, the engine and the base, so no
        // panel is disposed after the things it was built on.
        for (auto& p : made) p->dispose();
        made.clear();
        UIXmlInfoManager::resetForTests();
        StringTableContainer::resetForTests();
        engine.reset();
        DisplayFixture::TearDown();
    }
    template <class P>
    std::shared_ptr<P> make(double w = 1280, double h = 720) {
        // The panel is sized but not staged, which lets a test register callbacks and options
        // before the build. Keeping it in made gets it disposed even when an ASSERT ends the test
        // early.
        auto p = std::make_shared<P>();
        p->setSize(w, h);
        made.push_back(p);
        return p;
    }
    // Puts the panel "on the stage": its folder loads and the content builds, then shows.
    template <class C>
    void stage(GpuDisplayBase& p, const C& content) {
        p.loadTextuer();
        // The build may take several frames after the load call. The limit of 10 turns a load that
        // does not finish into a failed ASSERT instead of an endless loop.
        for (int i = 0; i < 10 && !content->built(); ++i) step();
        ASSERT_TRUE(content->built());
    }
    std::vector<GpuDisplayBasePtr> made;
    std::unique_ptr<gpu::Engine> engine;
};

}  // namespace

// A hide within the delay has to release the waiting callback although no fade-in took place. The
// timer is set before staging because the show at the end of the build uses it.
TEST_F(LoadingPanelsTest, SpinnerHiddenDuringItsDelayShowsNothingAndReleasesTheCallback) {
    auto p = make<PanelLoading>();
    auto c = p->loadingContent();
    int calls = 0;
    p->timer(1000);
    p->registerFadeInFinishedCallback([&] { ++calls; });
    stage(*p, c);  // the build ends with a show: the delay starts
    step(9);       // about 300 ms
    EXPECT_FALSE(c->box()->visible());
    p->hide();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(c->delay(), -1);
    // With the 9 frames before, this makes 49 frames or about 1600 ms, past the 1000 ms delay, so
    // a show still pending would have appeared by now.
    step(40);
    EXPECT_FALSE(c->box()->visible());
    EXPECT_FALSE(c->spinnerHolder()->visible());
    EXPECT_EQ(calls, 1);
}

// The first show leaves the box visible, so the second one must hide it again for its own delay.
// After 9 + 30 frames, about 1300 ms, the 1000 ms are over.
TEST_F(LoadingPanelsTest, ADelayedShowAfterAnEarlierShowStaysInvisibleForItsDelay) {
    auto p = make<PanelLoading>();
    auto c = p->loadingContent();
    stage(*p, c);  // shown at once
    step(10);
    ASSERT_TRUE(c->box()->visible());
    p->hide();
    p->timer(1000);
    p->show();
    step(9);  // about 300 ms
    EXPECT_FALSE(c->box()->visible());
    EXPECT_FALSE(c->spinnerHolder()->visible());
    step(30);  // past the delay
    EXPECT_TRUE(c->box()->visible());
    EXPECT_TRUE(c->spinnerHolder()->visible());
}

// A callback waits for whichever comes first: the end of a fade-in, a replacement or a hide.
// Running it also removes it, so each name appears once in calls.
TEST_F(LoadingPanelsTest, SpinnerCallbacksRunOnceAtTheEndOfTheFadeInOrWhenReplaced) {
    auto p = make<PanelLoading>();
    auto c = p->loadingContent();
    std::vector<std::string> calls;
    p->registerFadeInFinishedCallback([&] { calls.push_back("first"); });
    stage(*p, c);  // shows at once
    EXPECT_TRUE(c->box()->visible());
    EXPECT_TRUE(c->spinnerHolder()->visible());
    ASSERT_TRUE(c->spinner());
    EXPECT_TRUE(calls.empty());

    // The first fade-in is still running here, which is why "first" has not been called yet when
    // it is replaced.
    p->registerFadeInFinishedCallback([&] { calls.push_back("second"); });
    EXPECT_EQ(calls, std::vector<std::string>{"first"});  // released at once
    step(10);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});  // the cut-short fade-in does not release the second

    p->show();
    step(10);  // a fade-in that ends releases the waiting one
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(c->spinnerHolder()->parent(), c->panelTopLayer().get());

    // Registered while fully shown: no fade-in follows, so it waits for the hide.
    p->registerFadeInFinishedCallback([&] { calls.push_back("third"); });
    step(10);
    EXPECT_EQ(calls.size(), 2u);
    p->hide();
    EXPECT_EQ(calls.back(), "third");
    EXPECT_EQ(c->spinnerHolder()->parent(), nullptr);
    // Nothing waits any more, so a repeated hide adds no call.
    p->hide();
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(LoadingPanelsTest, SpinnerTextWaitsForTheDesignWordsAndTheBoxIsCentredOnTheRealWidth) {
    auto p = make<PanelLoading>(1600, 720);
    auto c = p->loadingContent();
    stage(*p, c);
    EXPECT_EQ(c->text()->text(), "loading...");
    // The box is the text width plus 110, and its position is cut to whole pixels. A text 90 wide
    // would give x = (1600 - 90 - 110) / 2 = 700; y is (720 - 90) / 2 = 315.
    const double tw = c->text()->width();
    EXPECT_DOUBLE_EQ(c->x(), static_cast<int32_t>((1600 - tw - 110) / 2));
    EXPECT_DOUBLE_EQ(c->y(), static_cast<int32_t>((720 - 90) / 2));
    EXPECT_EQ(c->backdrop()->sizeW(), static_cast<int32_t>(tw + 110));
    EXPECT_EQ(c->backdrop()->sizeH(), 64);
    EXPECT_DOUBLE_EQ(c->spinner()->x(), tw + 110 - 49);

    // emplace() makes the words map present though empty, which is enough to count as loaded. The
    // text is compared after a new show, not right after the table is installed.
    auto words = std::make_shared<StringTableContainer>();
    words->mapDesignData.emplace();
    words->setInstance(words);
    p->hide();
    p->show();
    EXPECT_EQ(c->text()->text(), StringTableManager::instance().UI_LOADING_TXT);
}

TEST_F(LoadingPanelsTest, CurtainWithoutBackgroundIsABlackCoverWithInstantHide) {
    auto p = make<PanelProgressLoading>();
    auto c = p->progressContent();
    std::vector<std::string> calls;
    p->isShowBg(false);
    p->registerShowBlackCallback([&] { calls.push_back("black"); });
    p->registerFadeOutFinishedCallback([&] { calls.push_back("out"); });
    p->registerFadeInFinishedCallback([&] { calls.push_back("in"); });
    stage(*p, c);  // built, then shown: the sweep starts
    // Eleven frames and then one more pin the black callback to exactly the twelfth frame.
    step(11);
    EXPECT_TRUE(calls.empty());
    step();
    EXPECT_EQ(calls, std::vector<std::string>{"black"});
    EXPECT_FALSE(c->loadingLayerShown());  // no picture, tip or bar
    EXPECT_TRUE(c->bgHolder()->children().empty());
    // 12 + 12 = 24 frames, past the 20 of the curtain motion.
    step(12);  // the curtain motion has ended: fade-out, then fade-in
    EXPECT_EQ(calls, (std::vector<std::string>{"black", "out", "in"}));

    calls.clear();
    // "out" runs inside hide() itself, and for the second time from one registration: unlike the
    // spinner's callbacks, this one stays registered after it has run. The 20 further frames show
    // that no late call follows.
    p->hide();
    EXPECT_EQ(calls, std::vector<std::string>{"out"});
    step(20);
    EXPECT_EQ(calls, std::vector<std::string>{"out"});
}

TEST_F(LoadingPanelsTest, CurtainWithBackgroundShowsPictureTipAndBarUntilTheHide) {
    image::Bitmap pic(16, 960, 0x336699FF);
    auto png = image::ImageDecoder::encodePng(pic);
    // The picture lies in the folder of the current language, set to zh-CN in SetUp, while bg() is
    // given the bare file name.
    roots.putInstall("art_assets/loading/zh-CN/battle.png", std::string(png.begin(), png.end()));

    auto p = make<PanelProgressLoading>(1280, 800);
    auto c = p->progressContent();
    p->progress(true);
    p->progressPct(0.5);
    p->bg("battle.png");
    p->text("提示");
    stage(*p, c);
    ASSERT_TRUE(c->bar());
    // Progress 0.5 gives a width of 200. The holder sits 50 above the bottom of the 800 high
    // panel; the tip ends at x 1106 and y 720 whatever its text measures.
    EXPECT_DOUBLE_EQ(c->bar()->width(), 200);
    EXPECT_TRUE(c->barHolder()->visible());
    EXPECT_DOUBLE_EQ(c->barHolder()->y(), 750);
    EXPECT_DOUBLE_EQ(c->tip()->x(), 1106 - c->tip()->width());
    EXPECT_DOUBLE_EQ(c->tip()->y(), 800 - 80 - c->tip()->height());
    step(12);
    EXPECT_TRUE(c->loadingLayerShown());
    ASSERT_TRUE(c->bgPicture());
    // The picture is higher than the panel, so centring gives a negative y: (800 - 960) / 2 = -80.
    EXPECT_DOUBLE_EQ(c->bgPicture()->y(), static_cast<int32_t>((800 - 960) / 2));

    // The name, the bar width and the bar's visibility are reset at once, but the layer and the
    // picture stay until the curtain's twelfth frame.
    p->hide();
    EXPECT_EQ(c->picName(), "");
    EXPECT_DOUBLE_EQ(c->bar()->width(), 0);
    EXPECT_FALSE(c->barHolder()->visible());
    EXPECT_TRUE(c->loadingLayerShown());  // until 12 frames into the sweep
    step(12);
    EXPECT_FALSE(c->loadingLayerShown());
    EXPECT_FALSE(c->bgPicture());

    // The picture name went with the hide: the next show has none.
    p->show();
    step(12);
    EXPECT_TRUE(c->loadingLayerShown());
    EXPECT_FALSE(c->bgPicture());
    EXPECT_TRUE(c->bgHolder()->children().empty());
}

TEST_F(LoadingPanelsTest, ProgressScreenBeforeItsBuildAndAfterClearPanel) {
    auto p = make<PanelProgressLoading>();
    auto c = p->progressContent();
    int outs = 0;
    p->registerFadeOutFinishedCallback([&] { ++outs; });
    // Before the build there is no sweep to wait for, so the fade-out callback runs within hide(),
    // and a show has nothing to display.
    p->hide();  // not built: ends at once
    EXPECT_EQ(outs, 1);
    p->show();  // not built: nothing
    EXPECT_FALSE(c->built());

    stage(*p, c);
    // clearPanel drops the build, the texture state and the atlas but keeps the content object, so
    // the same c can be staged again.
    p->clearPanel();
    EXPECT_FALSE(c->built());
    EXPECT_FALSE(c->textureComplete());
    EXPECT_FALSE(c->mapPanelToAtlas());
    stage(*p, c);  // loads and builds again
    EXPECT_TRUE(c->mapPanelToAtlas());
}

TEST_F(LoadingPanelsTest, TheUiRootMakesTheseScreensAndItsSpinnerCallbackRunsAtTheHide) {
    UIMain::resetForTests();
    auto& root = UIMain::instance();
    root->setSize(1280, 720);
    int calls = 0;
    root->showLoading([&] { ++calls; }, 1000);
    auto spinner = std::dynamic_pointer_cast<PanelLoading>(root->cachedPanel("PanelLoading"));
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->loadingContent()->delay(), 1000);
    // No frame is stepped in this test, so the count of 1 comes from this call itself: replacing
    // the first callback runs it, and the later hide does not run it again.
    root->showLoading();  // a second caller: the first is released, never dropped
    EXPECT_EQ(calls, 1);
    root->hideLoading();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<PanelProgressLoading>(root->createPanel("PanelProgressLoading", false)));
    UIMain::resetForTests();
}

TEST_F(LoadingPanelsTest, AShowDuringTheHidesSweepKeepsTheScreenUp) {
    UIMain::resetForTests();
    auto& root = UIMain::instance();
    root->setSize(1280, 720);
    auto screen = gpu::Stage::create(1280, 720);
    screen->addChild(root);
    int outs = 0;
    root->showProgressLoading(nullptr);
    auto p = std::dynamic_pointer_cast<PanelProgressLoading>(root->cachedPanel("PanelProgressLoading"));
    ASSERT_TRUE(p);
    // loadTextuer is not called here: showing the panel through a root that is on a stage starts
    // its load.
    for (int i = 0; i < 10 && !p->progressContent()->built(); ++i) step();
    ASSERT_TRUE(p->progressContent()->built());
    step(25);  // the sweep in has ended
    root->hideProgressLoading([&] { ++outs; });
    step(5);  // the sweep out runs
    root->showProgressLoading(nullptr);
    EXPECT_EQ(p->parent(), root->progressLayer().get());
    // Long enough for the interrupted 20-frame sweep to have ended; if the hide were still in
    // force, the panel would have left the layer and outs would be 1.
    step(25);
    EXPECT_EQ(p->parent(), root->progressLayer().get());
    EXPECT_TRUE(p->progressContent()->loadingLayerShown());
    EXPECT_EQ(outs, 0);  // the hide was superseded
    screen->removeChild(root.get());
    UIMain::resetForTests();
}

TEST_F(LoadingPanelsTest, AHideDuringTheShowsSweepEndsWithThatSweep) {
    auto p = make<PanelProgressLoading>();
    auto c = p->progressContent();
    stage(*p, c);  // the sweep in runs for 20 frames
    // The hide comes at frame 5 of 20. At frame 17 the layer is gone but the callback still waits,
    // and at frame 22 it has run. A separate 20-frame sweep for the hide would have lasted until
    // frame 25.
    step(5);
    int outs = 0;
    p->registerFadeOutFinishedCallback([&] { ++outs; });
    p->hide();
    EXPECT_EQ(outs, 0);  // not cut short
    step(12);
    EXPECT_FALSE(c->loadingLayerShown());
    EXPECT_EQ(outs, 0);
    step(5);
    EXPECT_EQ(outs, 1);  // the sweep's end
}
