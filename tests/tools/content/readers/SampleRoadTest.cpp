// The whole start-up road on the generated install folder, headless at 1280 x 720 on the manual clock: splash,
// logo, init screen and cover. A screenshot of each stop goes to the build folder (road-screenshots/) and is
// checked by its pixels: each stop shows its own pictures, none is blank or black, and text is drawn.
#include <gtest/gtest.h>

#include "app/loading/LoginXmlInfoManager.h"
#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "app/main/InitialUpdateChecker.h"
#include "app/scene/SceneInfoManager.h"
#include "app/scene/SceneManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/base/Properties.h"
#include "core/events/GlobalTimer.h"
#include "features/login/LoginModule.h"
#include "features/login/ServerContainer.h"
#include "features/startup/LogoModule.h"
#include "features/startup/LogoStartFlow.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/RoziviContainer.h"
#include "model/tables/SkillContainer.h"
#include "model/tables/VipContainer.h"
#include "support/LogCapture.h"
#include "support/ScopedInstall.h"
#include "support/ScreenShots.h"

namespace vt {
namespace {

using test::shots::count;
using test::shots::difference;
using test::shots::lookOf;

bool gold(uint32_t r, uint32_t g, uint32_t b) { return r > 200 && g > 120 && b < 110 && r > g; }
bool green(uint32_t r, uint32_t g, uint32_t b) { return g > 140 && g > r + 20 && g > b + 40; }
bool light(uint32_t r, uint32_t g, uint32_t b) { return r > 220 && g > 215 && b > 170; }

class SampleRoadTest : public test::ShotFixture {
protected:
    void frame(Program& p) { frames(p); }
    static void save(const image::Bitmap& b, const std::string& name) { test::shots::save(b, name); }
};

TEST_F(SampleRoadTest, TheRoadShowsTheLogoTheInitScreenAndTheCover) {
    test::LogCapture log;
    test::ScopedInstall<GpuMainStartLink> startFlow(std::make_shared<LogoStartFlow>());
    Program program(test::shots::programOptions());
    auto stage = [] { return LogoModule::instance()->stage(); };

    // The splash, then the logo: of the logo's frames, the one where it stands fully shown.
    image::Bitmap splash, logo, init, cover;
    for (int i = 0; i < 20 && stage() == LogoModule::Stage::Idle; ++i) {
        frame(program);
        if (i == 5) splash = screen(program);
    }
    double best = -1;
    for (int i = 0; i < 600 && (stage() == LogoModule::Stage::Idle || stage() == LogoModule::Stage::Logo); ++i) {
        frame(program);
        auto s = screen(program);
        const size_t g = count(s, W / 2 - 300, H / 2 - 200, W / 2 + 300, H / 2 + 120, gold);
        if (stage() == LogoModule::Stage::Logo && double(g) > best) best = double(g), logo = std::move(s);
    }
    ASSERT_NE(stage(), LogoModule::Stage::Logo) << "the logo never faded out";
    // The init screen while the data check and the resources run, up to the floor.
    for (int i = 0; i < 900 && stage() != LogoModule::Stage::Cover && stage() != LogoModule::Stage::Login; ++i) {
        frame(program);
        if (stage() == LogoModule::Stage::WaitingForFloor || stage() == LogoModule::Stage::WaitingForCycle)
            init = screen(program);
    }
    ASSERT_TRUE(stage() == LogoModule::Stage::Cover || stage() == LogoModule::Stage::Login);
    // The cover once its logo movie has played and the login has started.
    for (int i = 0; i < 300 && stage() != LogoModule::Stage::Login; ++i) frame(program);
    ASSERT_EQ(stage(), LogoModule::Stage::Login);
    for (int i = 0; i < 90; ++i) frame(program);
    cover = screen(program);
    EXPECT_EQ(UIMain::instance()->curPanel(), std::optional<std::string>("PanelCover"));

    for (auto* b : {&splash, &logo, &init, &cover}) ASSERT_FALSE(b->empty());
    save(splash, "0-splash");
    save(logo, "1-logo");
    save(init, "2-init");
    save(cover, "3-cover");

    // None is blank or black.
    for (const auto& [name, b] : {std::pair{"logo", &logo}, {"init", &init}, {"cover", &cover}})
        test::shots::expectDrawn(*b, name);
    // Each stop shows its own pictures: the logo's gold frame in the middle of a black screen...
    EXPECT_GT(count(logo, W / 2 - 300, H / 2 - 200, W / 2 + 300, H / 2 + 120, gold), 5000u);
    EXPECT_LT(lookOf(logo).lit, 0.6) << "the logo stands on black";
    // ...the init screen's progress bar filled in green at (496, 541), 320 wide, with the percent digits below...
    EXPECT_GT(count(init, 500, 541, 810, 549, green), 1500u);
    EXPECT_GT(count(init, 600, 560, 720, 600, light), 30u) << "the percent digits";
    // ...and the cover's still logo at the top and the account-login button in the bottom half.
    EXPECT_GT(count(cover, 300, 0, 980, 360, gold), 5000u);
    EXPECT_GT(count(cover, (W - 420) / 2, H - 260, (W + 420) / 2, H - 150, gold), 3000u);
    // The stops differ from each other.
    EXPECT_GT(difference(logo, init), 0.3);
    EXPECT_GT(difference(init, cover), 0.1);
    // Text is drawn: the caption above the bar and the tips line are light text on the init screen.
    EXPECT_GT(count(init, 495, 470, 900, 520, light), 100u) << "the caption";
    // No picture the road asked for was missing.
    EXPECT_FALSE(log.has("贴图资源加载失败"));
    EXPECT_FALSE(log.has("读取失败"));
    // The design list was read whole, the tables of the hero, equipment, skill and VIP records included.
    EXPECT_FALSE(log.has("静态数据文件找不到"));
    // Every record of the sample tables carries all its fields, as the table exporter writes them.
    for (const auto& l : log.lines) EXPECT_EQ(l.find("AMF3: record"), std::string::npos) << l;
    EXPECT_TRUE(HeroContainer::instance()->readHeroData("h001"));
    EXPECT_TRUE(EquipContainer::instance()->readEquipData(std::string("e010")));
    EXPECT_TRUE(SkillContainer::instance()->readSkillData(std::string("s001")));
    EXPECT_TRUE(VipContainer::instance()->readVipPrivilegeData(1));
    // The dragon's levels and pets, which the dragon screen and the formation's pet list show.
    EXPECT_EQ(RoziviContainer::instance()->readMaxLevel(), 5);
    ASSERT_TRUE(RoziviContainer::instance()->readPetData(1));
    ASSERT_TRUE(RoziviContainer::instance()->options);
    EXPECT_GT(RoziviContainer::instance()->options->cashTrainCritProb, 0);
}

}  // namespace
}  // namespace vt
