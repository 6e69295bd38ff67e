// The login road's screens on the generated install folder, headless at 1280 x 720 on the manual clock: the
// start-up road up to the cover, then the cover's account block, the zone selection screen and the
// create-player screen. Each is saved to the build folder (road-screenshots/) and checked by its pixels.
#include <gtest/gtest.h>

#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/classic/UI2DTextField.h"
#include "features/login/LoginModule.h"
#include "features/login/PanelCover.h"
#include "features/login/ServerContainer.h"
#include "features/login/server/PanelSelectServer.h"
#include "features/startup/LogoModule.h"
#include "features/startup/LogoStartFlow.h"
#include "features/user/UserModule.h"
#include "features/user/create/CreateUserMultiLayerMc.h"
#include "features/user/create/PanelCreateUser.h"
#include "support/LogCapture.h"
#include "support/ScopedInstall.h"
#include "support/ScreenShots.h"
#include "widgets/buttons/UIWidgetKit.h"

namespace vt {
namespace {

using test::shots::count;

// The translucent dark brown of the window backgrounds over the UI scene.
bool parchment(uint32_t r, uint32_t g, uint32_t b) {
    return r >= 55 && r <= 130 && g >= 45 && b >= 30 && r > b + 12 && r >= g && r < g + 30;
}
bool green(uint32_t r, uint32_t g, uint32_t b) { return g > 120 && g > r + 30 && g > b + 30; }
bool red(uint32_t r, uint32_t g, uint32_t b) { return r > 140 && r > g + 70 && r > b + 70; }
bool blue(uint32_t r, uint32_t g, uint32_t b) { return b > 150 && b > r + 50 && g > 80; }
bool light(uint32_t r, uint32_t g, uint32_t b) { return r > 215 && g > 205 && b > 150; }
bool dark(uint32_t r, uint32_t g, uint32_t b) { return r + g + b < 150; }
bool purple(uint32_t r, uint32_t g, uint32_t b) { return b > g + 10 && r > g && r + g + b < 330; }

ServerUiDataPtr zone(const std::string& id, const std::string& name, int32_t type, int32_t status) {
    auto z = std::make_shared<ServerUiData>();
    z->id = id;
    z->name = name;
    z->serverType = type;
    z->serverStatus = status;
    return z;
}

class LoginScreensShotTest : public test::ShotFixture {
protected:
    void TearDown() override {
        WidgetKit::install(nullptr);
        ShotFixture::TearDown();
    }
};

TEST_F(LoginScreensShotTest, CoverZoneSelectionAndCreatePlayerAreDrawn) {
    test::LogCapture log;
    test::ScopedInstall<GpuMainStartLink> startFlow(std::make_shared<LogoStartFlow>());
    Program program(test::shots::programOptions());
    UIWidgetKit::install();  // the program's shell installs the widget kit; this test runs the program alone
    for (int i = 0; i < 2000 && LogoModule::instance()->stage() != LogoModule::Stage::Login; ++i) frames(program, 1);
    ASSERT_EQ(LogoModule::instance()->stage(), LogoModule::Stage::Login);
    frames(program, 60);

    // The cover after a platform login: the account block, its strips and the blinking tap hint.
    auto cover = LoginModule::instance()->cover();
    ASSERT_TRUE(cover);
    cover->curAccount("guest-4f2a");
    cover->showPanel(true);
    frames(program, 30);
    ASSERT_TRUE(cover->coverContent()->tapHintLoop());
    // The hint blinks: the shot is taken where it stands fully shown.
    for (int i = 0; i < 60 && cover->coverContent()->tapHint()->alpha() < 0.95; ++i) frames(program, 1);
    const auto coverShot = shot(program, "4-cover-account");
    EXPECT_GT(count(coverShot, 0, H - 90, 420, H - 15, dark), 2000u) << "the zone strip";
    EXPECT_GT(count(coverShot, W - 450, H - 90, W, H - 15, dark), 2000u) << "the account strip";
    EXPECT_GT(count(coverShot, 400, H - 225, 880, H - 180, light), 150u) << "the tap hint";

    // The zone selection screen with the marks of its rows.
    auto ui = UIMain::instance();
    auto panel = std::dynamic_pointer_cast<PanelSelectServer>(ui->showPanel(PanelSelectServer::ID));
    ASSERT_TRUE(panel);
    std::vector<ServerUiDataPtr> zones;
    for (const auto& z : ServerContainer::instance()->zones()) zones.push_back(zone(z->id, z->name, z->type, z->status));
    zones.push_back(zone("zone_102", "推荐区", 2, 0));
    zones.push_back(zone("zone_103", "维护区", 0, 1));
    zones.push_back(zone("zone_104", "其他区", 0, 0));
    // The last zones: the current one and the one under maintenance.
    std::shared_ptr<ServerUiData> maintained;
    for (const auto& z : zones)
        if (z->serverStatus == 1) maintained = z;
    panel->setLastServer({zones[0], maintained});
    panel->showSelectServer(zones, 0);
    frames(program, 45);
    ASSERT_TRUE(panel->selectContent()->built());
    const auto select = shot(program, "5-select-server");
    EXPECT_GT(count(select, 45, 145, 430, 685, parchment), 40000u) << "the left column";
    EXPECT_GT(count(select, 435, 145, 1223, 685, parchment), 80000u) << "the right column";
    EXPECT_GT(count(select, 465, 225, 1200, 640, green), 300u) << "the new-zone mark";
    EXPECT_GT(count(select, 465, 225, 1200, 640, red), 3000u) << "the maintenance band";
    EXPECT_GT(count(select, 45, 390, 430, 640, red), 3000u) << "the maintenance zone in a last-zone slot";

    // The create-player screen once its opening movie has ended on the name form.
    UserModule::instance()->createNewUser();
    auto create = std::dynamic_pointer_cast<PanelCreateUser>(ui->cachedPanel(PanelCreateUser::ID));
    ASSERT_TRUE(create);
    for (int i = 0; i < 200 && !create->createContent()->formReady(); ++i) frames(program, 1);
    ASSERT_TRUE(create->createContent()->formReady());
    frames(program, 5);
    const auto form = shot(program, "6-create-user");
    EXPECT_GT(count(form, 0, 0, W, H, purple), 100000u) << "the background";
    EXPECT_GT(count(form, 380, 500, 900, 640, blue), 3000u) << "the confirm button";
    EXPECT_GT(count(form, 300, 140, 980, 260, light), 300u) << "the prompt and the form's texts";
    EXPECT_FALSE(create->createContent()->field()->text().empty()) << "a random name";
    EXPECT_FALSE(log.has("贴图资源加载失败"));
    for (const auto& l : log.lines) EXPECT_EQ(l.find("切片贴图缺失"), std::string::npos) << l;
}

}  // namespace
}  // namespace vt
