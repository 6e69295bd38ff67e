// The whole start-up road, headless on the manual clock: splash, logo, init screen with the data check and the
// resource steps, the 2000 ms floor, then the cover with the login started.
#include <gtest/gtest.h>

#include "app/loading/LoginXmlInfoManager.h"
#include "app/main/AnalyticsMangerShell.h"
#include "app/main/BaseModule.h"
#include "app/main/FrameworkModule.h"
#include "app/main/GameMain.h"
#include "app/main/InitialUpdateChecker.h"
#include "app/scene/SceneInfoManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "app/ui/GpuInstance.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/base/Properties.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "display/MovieFolders.h"
#include "display/texture/TextureManager.h"
#include "features/login/LoginModule.h"
#include "features/login/PanelCover.h"
#include "features/login/ServerContainer.h"
#include "features/startup/LogoModule.h"
#include "features/startup/LogoStartFlow.h"
#include "features/startup/PanelInit.h"
#include "platform/amf/Codec.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "platform/sound/RecordingBackend.h"
#include "support/HttpTestServer.h"
#include "support/LogCapture.h"
#include "support/RoadState.h"
#include "support/ScopedInstall.h"
#include "support/TempRoots.h"
#include "vantor/Program.h"

using namespace vt;

namespace {

class StartupRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual();
        test::resetRoadBeforeRun();
        roots.putInstall("versions/codeVersion", "1.0\n");
        roots.putInstall("versions/version", "v1\n");
        roots.putInstall("musics/logo.mp3", "mp3");
        SoundManager::resetForTests();
        sound::SoundSystem::install(sounds);
    }
    void TearDown() override {
        SoundManager::resetForTests();
        sound::SoundSystem::install(std::make_shared<sound::RecordingBackend>());
        test::resetRoadAfterRun();
    }
    // The server list: one local zone and the given content servers.
    void writeServerList(const std::vector<std::string>& cdn) {
        ServerContainer::registerClassAliases();
        auto list = std::make_shared<ServerContainer>();
        auto zone = std::make_shared<ZoneData>();
        zone->id = "zone_101";
        zone->name = "本地服";
        zone->type = 1;
        list->mapDesignData = DesignDataMap{{"zone_101", zone}};
        list->cdnData = std::make_shared<CDNData>();
        list->cdnData->cdnList = cdn;
        auto bytes = amf::encode(amf::Value(list));
        roots.putInstall("data_bin/ServerContainer", std::string(bytes.begin(), bytes.end()));
    }
    // Steps frames of 33 ms until the login has started on the cover (bounded).
    int64_t runToCover(Program& program, int maxFrames = 1500) {
        for (int i = 0; i < maxFrames && LogoModule::instance()->stage() != LogoModule::Stage::Login; ++i) {
            client.waitForActivity(1);
            clock->advance(33);
            program.step(0.033);
        }
        return clock->processMs();
    }
    // An atlas of plain 8 x 8 pictures.
    void writeAtlas(const std::string& folder, const std::vector<std::string>& names) {
        image::Bitmap bmp(static_cast<int>(names.size()) * 9 + 1, 8, 0xFF8040FF);
        std::string xml = "<TextureAtlas imagePath=\"sheet.png\">";
        for (size_t i = 0; i < names.size(); ++i)
            xml += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(i * 9) +
                   "\" y=\"0\" width=\"8\" height=\"8\"/>";
        xml += "</TextureAtlas>";
        auto png = image::ImageDecoder::encodePng(bmp);
        roots.putInstall(folder + "/sheet.png", std::string(png.begin(), png.end()));
        roots.putInstall(folder + "/sheet.xml", xml);
    }
    // The four start-up animations as folders (no snapshot), each one layer of the given length in frames.
    void writeStartupArt(int loadingLoopFrames) {
        writeAtlas("art_assets/common/textures_loading", {"ld", "ll", "lg", "lo"});
        test::writeMovie(roots, "art_assets/common/loading", {{"ld", 5}});
        test::writeMovie(roots, "art_assets/common/loading_loop", {{"ll", loadingLoopFrames - 1}});
        test::writeMovie(roots, "art_assets/common/logo", {{"lg", 5}});
        test::writeMovie(roots, "art_assets/common/logo_loop", {{"lo", 10}});
    }
    // Steps 33 ms frames until the flow reaches the stage (bounded); the clock then.
    int64_t runTo(Program& program, LogoModule::Stage stage, int maxFrames = 1500) {
        for (int i = 0; i < maxFrames && LogoModule::instance()->stage() != stage; ++i) {
            client.waitForActivity(1);
            clock->advance(33);
            program.step(0.033);
        }
        EXPECT_EQ(LogoModule::instance()->stage(), stage);
        return clock->processMs();
    }
    // A frame as the display's loop runs them: a tick of 33 ms after the last, or sooner at a time the stage
    // was asked for one.
    int64_t lastBegan = 0;
    void loopStep(Program& program) {
        client.waitForActivity(1);
        const int64_t now = clock->processMs();
        int64_t next = lastBegan + 33;
        if (auto* inst = GpuMain::gpuInst())
            if (auto asked = inst->stage().nextWake(lastBegan)) next = std::min(next, std::max(*asked, now));
        clock->advance(std::max<int64_t>(0, next - now));
        lastBegan = clock->processMs();
        program.step(0.033);
    }
    static ProgramOptions headless() {
        ProgramOptions o;
        o.headless = true;
        o.watchWindow = false;
        return o;
    }

    test::TempRoots roots;
    std::shared_ptr<runtime::ManualClock> clock;
    http::HttpClient client;
    std::shared_ptr<sound::RecordingBackend> sounds = std::make_shared<sound::RecordingBackend>();
};

}  // namespace

TEST_F(StartupRoadTest, WithoutAContentServerTheRoadEndsOnTheCover) {
    writeServerList({});
    test::LogCapture log;
    int64_t checkStart = -1;
    std::vector<double> progress;
    test::ScopedInstall<GpuMainStartLink> startFlow(std::make_shared<LogoStartFlow>());
    {
        Program program(headless());
        for (int i = 0; i < 600 && LogoModule::instance()->stage() != LogoModule::Stage::Checking; ++i) {
            clock->advance(33);
            program.step(0.033);
        }
        if (LogoModule::instance()->stage() != LogoModule::Stage::Checking)
            for (auto& l : log.lines) std::cerr << l << "\n";
        ASSERT_EQ(LogoModule::instance()->stage(), LogoModule::Stage::Checking);
        checkStart = clock->processMs();
        // The logo's sound played once, as an effect.
        EXPECT_EQ(sounds->playsOf("logo.mp3").size(), 1u);
        int64_t end = runToCover(program);
        ASSERT_EQ(LogoModule::instance()->stage(), LogoModule::Stage::Login);
        EXPECT_EQ(UIMain::instance()->curPanel(), std::optional<std::string>("PanelCover"));
        // The init screen stays at least 2000 ms from the start of the check.
        EXPECT_GE(end - checkStart, 2000 - 33);
        EXPECT_LE(end - checkStart, 2000 + 300);
        EXPECT_DOUBLE_EQ(std::min(1.0, LogoModule::instance()->percent()), 1.0);
        EXPECT_TRUE(log.has("没有配置更新服务器"));
        auto cover = LoginModule::instance()->cover();
        ASSERT_TRUE(cover);
        EXPECT_TRUE(LoginModule::instance()->startLogined);
        for (int i = 0; i < 60; ++i) {
            clock->advance(33);
            program.step(0.033);
        }
        EXPECT_EQ(cover->coverContent()->state(), CoverContent::State::Buttons);

        // A logout without reload: back on the same cover with its login buttons, the modules set up again.
        LoginModule::instance()->logout(false);
        for (int i = 0; i < 10; ++i) {
            clock->advance(33);
            program.step(0.033);
        }
        EXPECT_EQ(UIMain::instance()->curPanel(), std::optional<std::string>("PanelCover"));
        EXPECT_EQ(LoginModule::instance()->cover(), cover);
        EXPECT_EQ(cover->coverContent()->state(), CoverContent::State::Buttons);
        EXPECT_EQ(LogoModule::instance()->stage(), LogoModule::Stage::Login);
    }
}

// With frames as the display's loop runs them, the init screen's floor and the splash before it end on time,
// not up to a frame later, and the road still ends on the cover with the login started.
TEST_F(StartupRoadTest, TheSplashAndTheFloorEndOnTimeWhenTheLoopRunsTheFramesAskedFor) {
    writeServerList({});
    image::Bitmap pic(16, 9, 0xFF0000FF);
    auto png = image::ImageDecoder::encodePng(pic);
    roots.putInstall("swfs/splash.png", std::string(png.begin(), png.end()));
    test::ScopedInstall<GpuMainStartLink> startFlow(std::make_shared<LogoStartFlow>());
    clock->advance(7);  // off the frame ticks
    Program program(headless());
    int64_t shown = -1, gone = -1, checkStart = -1, cover = -1;
    for (int i = 0; i < 1500 && LogoModule::instance()->stage() != LogoModule::Stage::Login; ++i) {
        loopStep(program);
        const int64_t t = clock->processMs();
        const bool splash = GpuMain::gpuInst() && GpuMain::gpuInst()->root() && GpuMain::gpuInst()->root()->splash();
        if (shown < 0 && splash) shown = t;
        if (shown >= 0 && gone < 0 && !splash) gone = t;
        if (checkStart < 0 && LogoModule::instance()->stage() == LogoModule::Stage::Checking) checkStart = t;
        if (cover < 0 && LogoModule::instance()->stage() == LogoModule::Stage::Cover) cover = t;
    }
    ASSERT_EQ(LogoModule::instance()->stage(), LogoModule::Stage::Login);
    EXPECT_EQ(UIMain::instance()->curPanel(), std::optional<std::string>("PanelCover"));
    ASSERT_GE(shown, 0);
    EXPECT_EQ(gone - shown, 1200);
    ASSERT_GE(checkStart, gone);
    EXPECT_EQ(cover - checkStart, 2000);
}

TEST_F(StartupRoadTest, TheLoadingLoopEndsItsCycleAndAReloadBringsTheLogoArtBack) {
    writeServerList({});
    // A 4-second loading loop: the resources and the floor are done long before its first cycle ends.
    writeStartupArt(120);
    test::ScopedInstall<GpuMainStartLink> startFlow(std::make_shared<LogoStartFlow>());
    {
        Program program(headless());
        int64_t checkStart = runTo(program, LogoModule::Stage::Checking);
        ASSERT_TRUE(LogoModule::instance()->currentMc());
        int64_t cycleStart = checkStart;
        runTo(program, LogoModule::Stage::WaitingForCycle);
        EXPECT_TRUE(LogoModule::instance()->resLoaded());
        int64_t cover = runTo(program, LogoModule::Stage::Cover);
        // The loop played its whole cycle (about 4 s) before the flow went on.
        EXPECT_GE(cover - cycleStart, 3500);
        runTo(program, LogoModule::Stage::Login);
        EXPECT_EQ(UIMain::instance()->curPanel(), std::optional<std::string>("PanelCover"));
        EXPECT_TRUE(LogoModule::instance()->currentMc()->loop);  // the logo loop plays behind the cover

        // The home screen frees the start-up art; a logout that reloads shows the init screen again and the
        // cover follows the four loads and the floor directly, with the logo art loaded again.
        LogoModule::instance()->removeLoginMc();
        EXPECT_FALSE(TextureManager::instance().isLoaded(LoginXmlInfoManager::urlTexturesLoading()));
        LoginModule::instance()->logout(true);
        int64_t again = runTo(program, LogoModule::Stage::Checking, 10);
        int64_t cover2 = runTo(program, LogoModule::Stage::Cover);
        EXPECT_GE(cover2 - again, 2000 - 33);
        EXPECT_LE(cover2 - again, 2000 + 300);
        EXPECT_TRUE(TextureManager::instance().isLoaded(LoginXmlInfoManager::urlTexturesLoading()));
        ASSERT_TRUE(LogoModule::instance()->currentMc());
        EXPECT_GT(LogoModule::instance()->currentMc()->numChildren(), 0);
        runTo(program, LogoModule::Stage::Login);
        EXPECT_EQ(UIMain::instance()->curPanel(), std::optional<std::string>("PanelCover"));

        // The finished logo animation waits 5 frames for its dispose. Emptying the start-up layer and then the
        // scheduler (as the program's end does) must not run the movie's destructor inside the scheduler.
        GpuMain::layer1()->removeChildren();
        GlobalTimer::instance().resetForTests();
        LogoModule::resetForTests();
    }
}

TEST_F(StartupRoadTest, AnUpdateFromTheContentServerFillsTheFirstSeventyPercent) {
    test::HttpTestServer server;
    writeServerList({server.base().substr(0, server.base().size() - 1)});
    server.put("/versions/codeVersion", "1.0\n");
    server.put("/versions/version", "v1\nv2\n");
    server.put("/versions/v2", "data_bin/extra.txt\n");
    server.put("/data_bin/extra.txt", "fetched");
    InitialUpdateChecker::instance().setHttpClient(&client);
    std::vector<double> seen;
    test::ScopedInstall<GpuMainStartLink> startFlow(std::make_shared<LogoStartFlow>());
    {
        Program program(headless());
        runTo(program, LogoModule::Stage::Checking);
        for (int i = 0; i < 600 && LogoModule::instance()->stage() == LogoModule::Stage::Checking; ++i) {
            client.waitForActivity(2);
            clock->advance(33);
            program.step(0.033);
            if (seen.empty() || seen.back() != LogoModule::instance()->percent()) seen.push_back(LogoModule::instance()->percent());
        }
        runTo(program, LogoModule::Stage::Login);
        EXPECT_EQ(UIMain::instance()->curPanel(), std::optional<std::string>("PanelCover"));
        ASSERT_FALSE(seen.empty());
        // 100 from the check is 0.7 of the bar; the five steps add 0.06 each.
        EXPECT_NEAR(LogoModule::instance()->percent(), 1.0, 1e-9);
        EXPECT_EQ(Utility::loadFile(std::string("data_bin/extra.txt"))->root, runtime::Root::Storage);
    }
}

TEST_F(StartupRoadTest, ProgressReportsMapToTheFirstSeventyPercent) {
    struct Case {
        int32_t report;
        double fraction;
    };
    for (const Case& c : {Case{0, 0}, Case{35, 0.245}, Case{99, 0.693}}) {
        LogoModule::instance()->onPercent(c.report);
        EXPECT_NEAR(LogoModule::instance()->percent(), c.fraction, 1e-12) << c.report;
    }
}
