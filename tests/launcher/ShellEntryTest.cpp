#include "launcher/display/ShellGpuMain.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "LauncherFixture.h"
#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "launcher/core/ShellCoreConstant.h"
#include "launcher/display/ShellDebugMessagePanel.h"
#include "platform/gpu/Event.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/image/ImageDecoder.h"
#include "platform/overlay/Stage.h"
#include "platform/runtime/Files.h"
#include "support/HeadlessGl.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

struct ShellEntryTest : test::LauncherFixture {
    gpu::StagePtr stage = gpu::Stage::create(960, 640, 0);
    // Steps frames of 33 ms on the display's stage; the clock is the manual one.
    void frame() {
        client.waitForActivity(1);
        clock->advance(33);
        stage->raise();
    }
    // A frame as the display's loop runs them: a tick of 33 ms after the last, or sooner at a time the stage
    // was asked for one.
    int64_t lastBegan = 0;
    void loopFrame() {
        client.waitForActivity(1);
        const int64_t now = clock->processMs();
        int64_t next = lastBegan + 33;
        if (auto asked = stage->nextWake(lastBegan)) next = std::min(next, std::max(*asked, now));
        clock->advance(std::max<int64_t>(0, next - now));
        lastBegan = clock->processMs();
        stage->raise();
    }
    ShellOptions options() {
        ShellOptions o;
        o.client = &client;
        o.headless = 1;
        return o;
    }
};

}  // namespace

TEST_F(ShellEntryTest, TheEntryFixesPlatformLanguageAndFolders) {
    const std::pair<const char*, const char*> cases[] = {{"zh-CN", "zh-CN"}, {"en", "en"}, {"zh-TW", "en"}, {"de-DE", "en"}};
    for (auto [system, chosen] : cases) {
        TalvVantor entry(*stage, nullptr, options(), system);
        EXPECT_EQ(ShellConstant::CLIENT_CURRENT_PLATFORM, "oskel");
        EXPECT_EQ(ShellConstant::CLIENT_CURRENT_LANGUAGE, chosen);
        EXPECT_EQ(ShellConstant::UI_URL_BASE, std::string("ui_assets/") + chosen);
        EXPECT_EQ(ShellConstant::UI_SRC_BASE, std::string("panel/") + chosen);
        EXPECT_FALSE(ShellCoreConstant::DEVELOPMENT_MODE);
    }
}

// The development build's entry turns development mode on for the launcher and for the framework the module is
// handed; the player's build leaves it off, even after a development run in the same process.
TEST_F(ShellEntryTest, OnlyADevelopmentBuildsEntryTurnsDevelopmentModeOn) {
    for (bool development : {true, false}) {
        SCOPED_TRACE(development ? "development build" : "player's build");
        ShellOptions o = options();
        o.development = development;
        TalvVantor entry(*stage, nullptr, o, "en");
        EXPECT_EQ(ShellCoreConstant::DEVELOPMENT_MODE, development);
        EXPECT_EQ(CoreConstant::DEVELOPMENT_MODE, development);
    }
}

TEST_F(ShellEntryTest, TheDisplayStartsAtTheSecondQuietFrame) {
    struct Case {
        const char* name;
        int resizeAfterFrame;  // 0: none
        int startsAtFrame;
    };
    const Case cases[] = {{"no resize", 0, 2}, {"a resize after the first frame", 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalTimer::instance().resetForTests();
        auto& s = stage;
        TalvVantor entry(*s, nullptr, options(), "en");
        int started = 0;
        for (int f = 1; f <= 4 && !started; ++f) {
            s->raise();
            if (entry.gpuMain()) started = f;
            if (f == c.resizeAfterFrame) {
                gpu::ResizeEvent r(1280, 720);
                s->dispatchEvent(r);
            }
        }
        EXPECT_EQ(started, c.startsAtFrame);
    }
}

TEST_F(ShellEntryTest, WithoutASplashTheUpdaterStartsAtTheNextFrameAndWithOneAfter1200Ms) {
    {
        ShellGpuMain root(*stage, nullptr, options());
        EXPECT_FALSE(root.updaterStarted());
        frame();
        EXPECT_TRUE(root.updaterStarted());
    }
    Shell::resetForTests();
    GlobalTimer::instance().resetForTests();
    // A splash picture: shown on the overlay for 1200 ms, the updater one frame after it goes.
    image::Bitmap bmp(4, 8, 0xFF0000FF);
    auto png = image::ImageDecoder::encodePng(bmp);
    roots.putInstall("swfs/splash.png", std::string(png.begin(), png.end()));
    overlay::Stage classic(960, 640);
    ShellGpuMain root(*stage, &classic, options());
    for (int i = 0; i < 200 && !root.splashShown(); ++i) frame();
    ASSERT_TRUE(root.splashShown());
    const int64_t shownAt = clock->processMs();
    while (root.splashShown() && clock->processMs() - shownAt < 3000) frame();
    EXPECT_GE(clock->processMs() - shownAt, 1200);
    EXPECT_LT(clock->processMs() - shownAt, 1200 + 2 * 33);
    EXPECT_FALSE(root.updaterStarted());
    frame();
    EXPECT_TRUE(root.updaterStarted());
}

// With frames as the display's loop runs them, the splash lasts its 1200 ms and the updater's hold its 1000 ms,
// not up to a frame more; the updater still starts one frame after the splash went.
TEST_F(ShellEntryTest, TheSplashAndTheHoldEndOnTimeAndTheUpdaterStartsTheFrameAfterTheSplash) {
    image::Bitmap bmp(8, 4, 0xFF0000FF);
    auto png = image::ImageDecoder::encodePng(bmp);
    roots.putInstall("swfs/splash.png", std::string(png.begin(), png.end()));
    clock->advance(5);  // off the frame ticks
    overlay::Stage classic(960, 640);
    ShellGpuMain root(*stage, &classic, options());
    int64_t shown = -1, gone = -1, started = -1, holding = -1, loaded = -1;
    for (int i = 0; i < 400 && loaded < 0; ++i) {
        loopFrame();
        const int64_t t = clock->processMs();
        if (shown < 0 && root.splashShown()) shown = t;
        if (shown >= 0 && gone < 0 && !root.splashShown()) gone = t;
        if (started < 0 && root.updaterStarted()) started = t;
        if (holding < 0 && Shell::instance().state() == Shell::State::Finishing) holding = t;
        if (Shell::instance().state() == Shell::State::HandedOver) loaded = t;
        ASSERT_NE(Shell::instance().state(), Shell::State::Failed) << Shell::instance().failure();
    }
    ASSERT_GE(shown, 0);
    EXPECT_EQ(gone - shown, 1200);
    EXPECT_EQ(started - gone, 33);
    ASSERT_GE(holding, started);
    EXPECT_EQ(loaded - holding, 1000);
}

TEST_F(ShellEntryTest, TheProgressScreenFollowsTheUpdaterAndAFailureRetriesOnATouch) {
    std::filesystem::create_directory_symlink(std::filesystem::path(VT_ASSETS_DIR) / "ui_assets_shell",
                                              std::filesystem::path(roots.install) / "ui_assets_shell");
    roots.putInstall(Shell::SERVER_LIST, test::serverList({server.base()}));
    server.put("/versions/logicVersion", "1.0.1\n");
    server.put("/logic_main/list.txt", "missing\n");
    server.failTimes("/logic_main/missing", 100, 404);
    overlay::Stage classic(960, 640);
    ShellGpuMain root(*stage, &classic, options());
    EXPECT_DOUBLE_EQ(root.resolutionUI().sceneWidth() * root.resolutionUI().virtualScale(), 960);
    for (int i = 0; i < 3000 && Shell::instance().state() != Shell::State::Failed; ++i) frame();
    ASSERT_EQ(Shell::instance().state(), Shell::State::Failed);
    ASSERT_TRUE(root.progress());
    EXPECT_DOUBLE_EQ(root.progress()->fraction(), 0.15);
    EXPECT_DOUBLE_EQ(root.progress()->barWidth(), 1060 * 0.15);
    EXPECT_TRUE(root.progress()->failureShown());
    // The piece is there now; a touch starts the check again and it goes through to the hand-over.
    publish("1.0.2", 1);
    server.failTimes("/logic_main/missing", 0);
    gpu::TouchEvent touch({});
    stage->dispatchEvent(touch);
    for (int i = 0; i < 3000 && Shell::instance().state() != Shell::State::HandedOver; ++i) frame();
    EXPECT_EQ(Shell::instance().state(), Shell::State::HandedOver) << Shell::instance().failure();
}

// A module that fails to open does so after the progress screen went: the screen comes back with the failure
// and its retry, and a touch reaches that screen, not the one freed before.
TEST_F(ShellEntryTest, AModuleThatFailsToOpenBringsTheProgressScreenBackWithItsRetry) {
    std::filesystem::create_directory_symlink(std::filesystem::path(VT_ASSETS_DIR) / "ui_assets_shell",
                                              std::filesystem::path(roots.install) / "ui_assets_shell");
    runtime::Files::writeText("refuse_open", "");  // in the storage folder
    overlay::Stage classic(960, 640);
    ShellGpuMain root(*stage, &classic, options());
    for (int i = 0; i < 3000 && Shell::instance().state() != Shell::State::Failed; ++i) frame();
    ASSERT_EQ(Shell::instance().state(), Shell::State::Failed);
    EXPECT_EQ(Shell::instance().failure(), "逻辑模块启动失败");
    ASSERT_TRUE(root.progress());
    EXPECT_TRUE(root.progress()->failureShown());
    std::filesystem::remove(std::filesystem::path(runtime::Folders::storageDir()) / "refuse_open");
    gpu::TouchEvent touch({});
    stage->dispatchEvent(touch);
    for (int i = 0; i < 3000 && Shell::instance().state() != Shell::State::HandedOver; ++i) frame();
    EXPECT_EQ(Shell::instance().state(), Shell::State::HandedOver) << Shell::instance().failure();
}

TEST_F(ShellEntryTest, TheProgramClosesItsDisplayBeforeTheHandOverAndNothingTouchesItsStageAfter) {
    // As the launcher program does: the updater stops at Loaded, the display root and then the stage go, and
    // only then is the module handed over.
    auto o = options();
    o.autoHandOver = false;
    const size_t listenersBefore = stage->listenerCount();
    auto root = std::make_unique<ShellGpuMain>(*stage, nullptr, o);
    for (int i = 0; i < 3000 && Shell::instance().state() != Shell::State::Loaded; ++i) frame();
    ASSERT_EQ(Shell::instance().state(), Shell::State::Loaded) << Shell::instance().failure();
    root.reset();
    // The launcher's scheduler left the stage with its root: nothing listens to the stage's frames any more and
    // nothing of it is scheduled.
    EXPECT_EQ(stage->listenerCount(), listenersBefore);
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 0u);
    stage.reset();
    Shell::instance().completeHandOver();
    EXPECT_EQ(Shell::instance().state(), Shell::State::HandedOver) << Shell::instance().failure();
    ASSERT_TRUE(Shell::instance().program());
    Shell::instance().module().api->step(Shell::instance().program(), 1.0 / 30);
    EXPECT_EQ(fake("firstFrame"), "oskel|en|1.0.0|ui_assets/en");
}

TEST_F(ShellEntryTest, OnAndroidTheBackKeyIsSwallowedAndARestoredContextIsLogged) {
    const std::string oldVersion = Utility::runtimeVersion;
    for (const bool android : {true, false}) {
        Utility::runtimeVersion = android ? "AND 50,0,0,0" : "LNX 50,0,0,0";
        test::LogCapture log;
        ShellGpuMain root(*stage, nullptr, options());
        gpu::KeyboardEvent back(gpu::KeyboardEvent::KEY_DOWN, gpu::KeyboardEvent::BACK);
        stage->dispatchEvent(back);
        EXPECT_EQ(back.isDefaultPrevented(), android);
        gpu::KeyboardEvent other(gpu::KeyboardEvent::KEY_DOWN, 65);
        stage->dispatchEvent(other);
        EXPECT_FALSE(other.isDefaultPrevented());
        stage->dispatchEventWith(gpu::Event::CONTEXT3D_CREATE);
        EXPECT_EQ(log.has("3DContext丢失了！"), android);
    }
    Utility::runtimeVersion = oldVersion;
}

TEST_F(ShellEntryTest, TheDevelopmentOverlayShowsAtTheUiScaleAndOnlyInDevelopmentMode) {
    for (const bool development : {true, false}) {
        ShellCoreConstant::DEVELOPMENT_MODE = development;
        overlay::Stage classic(960, 640);
        ShellGpuMain root(*stage, &classic, options());
        const auto& panel = ShellDebugMessagePanel::instance().display();
        EXPECT_EQ(panel->parent() == &classic, development);
        if (development) {
            ASSERT_NE(root.resolutionUI().virtualScale(), 1.0);
            EXPECT_DOUBLE_EQ(panel->scaleX(), root.resolutionUI().virtualScale());
            EXPECT_DOUBLE_EQ(panel->scaleY(), root.resolutionUI().virtualScale());
            classic.removeChild(panel.get());
        }
    }
    ShellCoreConstant::DEVELOPMENT_MODE = false;
}

TEST_F(ShellEntryTest, TheRootIsNeverQuiteOpaqueAndOnlyDevelopmentModeShowsStatistics) {
    for (const bool development : {true, false}) {
        ShellCoreConstant::DEVELOPMENT_MODE = development;
        auto engine = test::headlessEngine(960, 640);
        ShellOptions o = options();
        o.engine = engine.get();
        ShellGpuMain root(engine->stage(), nullptr, o);
        EXPECT_EQ(engine->showStats(), development);
        EXPECT_DOUBLE_EQ(root.layer0()->alpha(), 0.999999);
        EXPECT_EQ(root.layer0()->parent(), &engine->stage());
    }
    ShellCoreConstant::DEVELOPMENT_MODE = false;
}
