// The whole start-up road, headless on the manual clock: splash, logo, init screen with the data check and the
// resource steps, the 2000 ms floor, then the cover with the login started.
#include <gtest/gtest.h>

#include "app/AnalyticsMangerShell.h"
#include "app/BaseModule.h"
#include "app/FrameworkModule.h"
#include "app/GameMain.h"
#include "app/GpuMain.h"
#include "app/InitialUpdateChecker.h"
#include "app/LoginXmlInfoManager.h"
#include "app/UIMain.h"
#include "app/scene/SceneInfoManager.h"
#include "app/scene/SceneManager.h"
#include "core/GlobalTimer.h"
#include "core/Properties.h"
#include "core/Utility.h"
#include "features/login/LoginModule.h"
#include "features/login/ServerContainer.h"
#include "features/startup/LogoModule.h"
#include "features/startup/PanelInit.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"
#include "support/HttpTestServer.h"
#include "support/LogCapture.h"
#include "support/TempRoots.h"
#include "vantor/Program.h"

using namespace vt;

namespace {

class StartupRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual();
        Properties::resetForTests();
        InitialUpdateChecker::resetForTests();
        LogoModule::resetForTests();
        LoginModule::resetForTests();
        LoginXmlInfoManager::resetForTests();
        SceneInfoManager::resetForTests();
        ServerContainer::resetForTests();
        roots.putInstall("versions/codeVersion", "1.0\n");
        roots.putInstall("versions/version", "v1\n");
    }
    void TearDown() override {
        SceneManager::resetForTests();
        LogoModule::resetForTests();
        LoginModule::resetForTests();
        InitialUpdateChecker::resetForTests();
        ServerContainer::resetForTests();
        GameMain::resetForTests();
        BaseModule::resetForTests();
        GlobalTimer::instance().resetForTests();
        Properties::resetForTests();
        runtime::Clock::install(nullptr);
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
    static ProgramOptions headless() {
        ProgramOptions o;
        o.headless = true;
        o.watchWindow = false;
        return o;
    }

    test::TempRoots roots;
    std::shared_ptr<runtime::ManualClock> clock;
    http::HttpClient client;
};

}  // namespace

TEST_F(StartupRoadTest, WithoutAContentServerTheRoadEndsOnTheCover) {
    writeServerList({});
    test::LogCapture log;
    int64_t checkStart = -1;
    std::vector<double> progress;
    GpuMain::setHandOver([] { LogoModule::instance()->showPanelLogo(); });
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
    }
}
