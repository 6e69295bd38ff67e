// The entry and the GPU root: the wait for a settled screen, the construction order and layers, the splash and
// the hand-over, and the back key with its exit question.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/main/Vantor.h"
#include "core/res/ResManager.h"
#include "platform/image/ImageDecoder.h"
#include "support/LogCapture.h"
#include "support/ScopedInstall.h"

using namespace vt;

namespace {

// Counts into an int of the fixture, so the number can still be read after a reset has removed the
// link itself.
struct CountedStart : GpuMainStartLink {
    explicit CountedStart(int& n) : handOvers(n) {}
    void handOver() override { ++handOvers; }
    int& handOvers;
};

// The exit question as a record: what was asked, its two answers, and the closes and quits.
struct ExitQuestion : GpuMainExitLink {
    int asked = 0, hides = 0, quits = 0;
    std::string text;
    std::function<void()> ok, cancel;
    std::function<void()> onShow, onHide;
    // Stores both answers without calling them, so a test can give one later. onShow runs before
    // the return, so whatever it opens is already there when the caller goes on. True reports that
    // the question was shown.
    bool showExitConfirm(const std::string& t, std::function<void()> o, std::function<void()> c) override {
        ++asked;
        text = t;
        ok = std::move(o);
        cancel = std::move(c);
        if (onShow) onShow();
        return true;
    }
    void hideExitConfirm() override {
        ++hides;
        if (onHide) onHide();
    }
    void quit() override { ++quits; }
};

class GpuMainTest : public test::AppTest {
protected:
    void SetUp() override {
        // Has to run first: its resetFrame calls GpuMain::resetForTests, which would remove the
        // start link installed below.
        AppTest::SetUp();
        stage = gpu::Stage::create(1024, 768);
        stage->setFullScreenSize(1024, 768);
        GpuMainStartLink::install(std::make_shared<CountedStart>(handOvers));  // GpuMain::resetForTests removes it
    }
    void TearDown() override {
        // The display is taken down before the base class removes the clock and the folders that
        // it runs on.
        entry.reset();
        GpuMain::resetForTests();
        ResManager::instance().resetForTests();
        AppTest::TearDown();
    }
    // Moves the manual clock and the stage on together. AppTest::step would not do here, since it
    // raises the scheduler's frame source and never advances this stage.
    void frame(int n = 1, int ms = 33) {
        for (int i = 0; i < n; ++i) {
            clock->advance(ms);
            stage->advanceTime(ms / 1000.0);
        }
    }
    void startEntry() {
        entry = std::make_unique<Vantor>(*stage, &classic);
        entry->addedToStage();
        // Two frames without a resize are the wait the entry needs before it starts the display.
        frame(2);
        ASSERT_TRUE(entry->started());
    }
    GpuMain& root() { return *GpuMain::gpuInst()->root(); }
    void backKey() {
        gpu::KeyboardEvent k(gpu::KeyboardEvent::KEY_DOWN, gpu::KeyboardEvent::BACK);
        stage->dispatchEvent(k);
        // The event is gone when this returns, so its state is copied out for the test.
        lastPrevented = k.isDefaultPrevented();
    }

    gpu::StagePtr stage;
    overlay::Stage classic{1024, 768};
    // Declared after the stage and the overlay that it refers to, so it is destroyed before them.
    std::unique_ptr<Vantor> entry;
    int handOvers = 0;
    bool lastPrevented = false;
};

}  // namespace

TEST_F(GpuMainTest, TheDisplayStartsOnTheSecondFrameAfterTheLastResize) {
    entry = std::make_unique<Vantor>(*stage, &classic);
    entry->addedToStage();
    frame();
    EXPECT_FALSE(entry->started());
    stage->setFullScreenSize(1920, 1080);
    gpu::ResizeEvent r(1920, 1080);
    stage->dispatchEvent(r);
    EXPECT_EQ(stage->stageWidth(), 1920);  // the stage takes the full-screen size
    frame();
    stage->dispatchEvent(r);  // a second resize in the next frame
    frame();
    // Each resize begins the wait again: one frame after the second resize is not enough, although
    // three have passed since the entry was added.
    EXPECT_FALSE(entry->started());
    frame();
    EXPECT_TRUE(entry->started());
    ASSERT_TRUE(GpuMain::gpuInst());
    EXPECT_EQ(GpuMain::gpuInst()->root()->parent(), stage.get());
    // 1920 / 1280 and 1080 / 720 are both 1.5, so the display was built for the new size and not
    // for the 1024 x 768 it was added at.
    EXPECT_DOUBLE_EQ(GpuMain::resolutionUI().virtualScale(), 1.5);
}

TEST_F(GpuMainTest, RootStacksItsLayersAndSizesTheUIRoot) {
    // Set before the start, because the language and the folders that depend on it are settled
    // while the display is built.
    Properties::instance().setProperty(Constant::PROPERTIES_KEY_LANGUE, amf::Value("en"), false);
    int initialised = 0;
    struct Counting : BaseModule {
        int* n = nullptr;
        void initUICallback() override { ++*n; }
    };
    GameMain::setModuleOrder({{"FrameworkModule", [&] {
                                   // The counter is attached between making the module and its
                                   // set-up; initUICallback would otherwise write through a null
                                   // pointer.
                                   auto m = BaseModule::readModule<Counting>();
                                   m->n = &initialised;
                                   return m;
                               }}});
    startEntry();
    EXPECT_EQ(Constant::CLIENT_CURRENT_LANGUAGE, "en");
    EXPECT_EQ(UiConstant::UI_URL_BASE, "ui_assets/en");
    EXPECT_EQ(UiConstant::UI_SRC_BASE, "panel/en");
    ASSERT_EQ(root().numChildren(), 4);
    EXPECT_EQ(root().getChildAt(0), GpuMain::layer0());
    EXPECT_EQ(root().getChildAt(1), GpuMain::layerUIBg());
    EXPECT_EQ(root().getChildAt(2), GpuMain::layer1());
    EXPECT_EQ(root().getChildAt(3), UIMain::instance());
    EXPECT_DOUBLE_EQ(root().alpha(), 0.999999);
    // 1024 x 768 expands to 1280 x 960 at 0.8.
    EXPECT_DOUBLE_EQ(UIMain::instance()->uiWidth(), 1280);
    EXPECT_DOUBLE_EQ(UIMain::instance()->uiHeight(), 960);
    EXPECT_DOUBLE_EQ(UIMain::instance()->scaleX(), 0.8);
    EXPECT_EQ(Constant::UIMAIN_HEIGHT, 960);
    EXPECT_DOUBLE_EQ(Constant::UIMAIN_SCALE_Y, 0.8);
    // This layer lies on the classic overlay and not under the scaled UI root, so it needs the UI
    // scale itself.
    EXPECT_DOUBLE_EQ(GpuMain::layer2d()->scaleX(), 0.8);
    EXPECT_EQ(GpuMain::layer2d()->parent(), &classic);
    // The default resolution goes by the other rule: 768 / 720 is about 1.067, the larger ratio,
    // and 1024 divided by it is 960.
    EXPECT_EQ(GpuMain::resolutionDefault().sceneWidth(), 960);
    EXPECT_EQ(initialised, 1);
    // No splash picture: the hand-over comes one frame later.
    EXPECT_EQ(handOvers, 0);
    frame();
    EXPECT_EQ(handOvers, 1);
    // Further frames must not hand over a second time.
    frame(5);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(GpuMainTest, APortraitSplashIsTurnedCoversTheScreenAndStaysFor1200ms) {
    image::Bitmap pic(60, 100, 0xFF0000FF);
    auto png = image::ImageDecoder::encodePng(pic);
    roots->putInstall("swfs/splash.png", std::string(png.begin(), png.end()));
    startEntry();
    // The splash shows only once its picture is loaded, so the test gives it up to ten frames.
    for (int i = 0; i < 10 && !root().splash(); ++i) frame();
    ASSERT_TRUE(root().splash());
    auto holder = root().splash();
    EXPECT_EQ(holder->parent(), &classic);
    // Turned, the picture is 100 x 60: sx = 10.24, sy = 12.8, so it is scaled by sy and centred in x.
    EXPECT_DOUBLE_EQ(holder->scaleX(), 12.8);
    // (1024 - 1280) / 2 is -128: the picture sticks out by 128 on either side, and its height of
    // 60 * 12.8 = 768 fits exactly.
    EXPECT_DOUBLE_EQ(holder->x(), (1024 - 100 * 12.8) / 2);
    // The display's loop is asked for a frame at the splash's end, so it lasts 1200 ms and not up to a frame more.
    const int64_t shownAt = clock->processMs();
    EXPECT_EQ(stage->nextWake(shownAt), shownAt + 1200);
    frame(30);  // 990 ms
    EXPECT_TRUE(root().splash());
    EXPECT_EQ(handOvers, 0);
    // 40 frames of 33 ms make 1320 ms, past the 1200. The hand-over is checked a little later,
    // because it follows the splash and does not happen while it shows.
    frame(10);
    EXPECT_FALSE(root().splash());
    EXPECT_EQ(holder->parent(), nullptr);
    frame(2);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(GpuMainTest, BackKeyOnTheInitScreenDoesNothing) {
    startEntry();
    auto question = std::make_shared<ExitQuestion>();
    test::ScopedInstall<GpuMainExitLink> installed(question);
    const int& asked = question->asked;
    UIMain::instance()->setCurPanel(std::string("PanelInit"));
    backKey();
    // Doing nothing still means taking the key: its default is prevented even though no question
    // is asked.
    EXPECT_TRUE(lastPrevented);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(root().existPanelShowed());
}

TEST_F(GpuMainTest, BackKeyTwiceOpensThenClosesTheExitQuestion) {
    UIMain::instance()->registerPanelClass("PanelCommonConfirm", [] { return std::make_shared<test::TestPanel>(); });
    startEntry();
    auto question = std::make_shared<ExitQuestion>();
    // The question opens and closes the real logout layer, because the root goes by that layer
    // when it decides whether a question is still open.
    question->onShow = [] { UIMain::instance()->showLogout("PanelCommonConfirm"); };
    question->onHide = [] { UIMain::instance()->hideLogout(); };
    test::ScopedInstall<GpuMainExitLink> installed(question);
    const std::string& text = question->text;
    const int& hides = question->hides;
    UIMain::instance()->setCurPanel(std::string("PanelHome"));
    backKey();
    EXPECT_TRUE(lastPrevented);
    EXPECT_EQ(text, "你真的舍得离我而去么~？");
    EXPECT_TRUE(root().existPanelShowed());
    backKey();
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(root().existPanelShowed());
    // Another dialog closing the logout layer closes the question for the back key as well.
    backKey();
    EXPECT_TRUE(root().existPanelShowed());
    UIMain::instance()->hideLogout();
    EXPECT_FALSE(root().existPanelShowed());
    backKey();  // opens again rather than "closing" a question that is gone
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(root().existPanelShowed());
    // OK raises the exiting event and quits.
    EXPECT_EQ(question->quits, 0);
    question->ok();
    EXPECT_EQ(question->quits, 1);
}

TEST_F(GpuMainTest, WithoutAnExitQuestionTheBackKeyLogsAndNeverCountsOneAsOpen) {
    startEntry();
    UIMain::instance()->setCurPanel(std::string("PanelHome"));
    test::LogCapture log;
    backKey();
    EXPECT_TRUE(lastPrevented);
    EXPECT_TRUE(log.has("退出确认框尚未安装"));
    EXPECT_FALSE(root().existPanelShowed());
    // Installed later, the next back key asks at once instead of closing a question that never showed.
    auto question = std::make_shared<ExitQuestion>();
    test::ScopedInstall<GpuMainExitLink> installed(question);
    backKey();
    EXPECT_EQ(question->asked, 1);
    EXPECT_EQ(question->hides, 0);
}

TEST_F(GpuMainTest, APlatformWithItsOwnExitFlowTakesTheBackKey) {
    struct OwnExit : TalvLocalPlatformManager {
        // True says that the platform deals with leaving by itself, so the root must not ask as
        // well.
        bool exit() override { return true; }
    };
    // Registered under the local manager's class name before the start, so the default platform
    // key leads to OwnExit.
    GameMain::registerPlatformManagerClass(TalvLocalPlatformManager::CLASS_NAME, [] { return std::make_shared<OwnExit>(); });
    startEntry();
    auto question = std::make_shared<ExitQuestion>();
    test::ScopedInstall<GpuMainExitLink> installed(question);
    const int& asked = question->asked;
    // Any panel but PanelInit: on the init screen no question is asked anyway, and the test would
    // pass without the platform having a say.
    UIMain::instance()->setCurPanel(std::string("PanelHome"));
    backKey();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(lastPrevented);
}

TEST_F(GpuMainTest, ANewEntryReplacesTheRunningDisplay) {
    startEntry();
    // Holding the old root keeps it readable after it has been replaced.
    auto first = GpuMain::gpuInst()->root();
    Vantor second(*stage, &classic);
    // The first entry is still alive and is not told to stop; starting the second one is what
    // disposes the old root.
    second.addedToStage();
    frame(2);
    ASSERT_TRUE(second.started());
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_NE(GpuMain::gpuInst()->root(), first);
    EXPECT_EQ(GpuMain::gpuInst()->root()->parent(), stage.get());
}

TEST_F(GpuMainTest, InDevelopmentModeTheDebugOverlayLiesOnTheClassicOverlayAtTheUIScale) {
    struct Overlay : IDebugOverlay {
        std::shared_ptr<overlay::Sprite> s = std::make_shared<overlay::Sprite>();
        std::vector<std::string> texts;
        std::shared_ptr<overlay::DisplayObject> display() override { return s; }
        void addErrorText(const std::string& t) override { texts.push_back(t); }
    };
    auto dbg = std::make_shared<Overlay>();
    // Handed over before the start, since the overlay is placed while the display is built.
    GpuMain::setDebugOverlay(dbg);
    {
        // True turns development mode on, and only for the start. The overlay is in place by then
        // and stays there after the scope ends.
        test::LogCapture dev(true);
        startEntry();
    }
    EXPECT_EQ(dbg->s->parent(), &classic);
    EXPECT_DOUBLE_EQ(dbg->s->scaleX(), 0.8);
    // Anything thrown that is not an error object is appended to it as text.
    Vantor::reportUncaught(std::string("thrown text"));
    EXPECT_EQ(dbg->texts, std::vector<std::string>{"thrown text"});
}

TEST_F(GpuMainTest, OutsideDevelopmentModeTheDebugOverlayStaysOff) {
    struct Overlay : IDebugOverlay {
        std::shared_ptr<overlay::Sprite> s = std::make_shared<overlay::Sprite>();
        std::shared_ptr<overlay::DisplayObject> display() override { return s; }
        void addErrorText(const std::string&) override {}
    };
    auto dbg = std::make_shared<Overlay>();
    GpuMain::setDebugOverlay(dbg);
    // The same steps with development mode off: the overlay is known, but it never gets a parent.
    test::LogCapture quiet(false);
    startEntry();
    EXPECT_EQ(dbg->s->parent(), nullptr);
}

TEST(VantorHook, UncaughtErrorsAreReportedOnlyOnceTheEntryInstalledItsHook) {
    Vantor::resetForTests();
    // No entry has installed the hook yet, so the guard lets the error through to its caller.
    EXPECT_THROW(Vantor::runGuarded([] { throw std::runtime_error("early"); }), std::runtime_error);
    auto stage = gpu::Stage::create(100, 100);
    {
        test::LogCapture cap(false);
        // The constructor alone installs the hook; the entry is never added to the stage here.
        Vantor entry(*stage, nullptr);
        EXPECT_TRUE(Vantor::uncaughtErrorListenerInstalled());
        EXPECT_NO_THROW(Vantor::runGuarded([] { throw std::runtime_error("late"); }));
        EXPECT_TRUE(cap.has("[ERROR]"));
        EXPECT_TRUE(cap.has("late"));
        cap.clear();
        // An int is neither an error object nor a text, so there is no message to report beyond a
        // general one.
        EXPECT_NO_THROW(Vantor::runGuarded([] { throw 42; }));
        EXPECT_TRUE(cap.has("unknown error"));
    }
    // The hook is static and outlives the entry, so it is taken out for the tests that follow.
    Vantor::resetForTests();
}
