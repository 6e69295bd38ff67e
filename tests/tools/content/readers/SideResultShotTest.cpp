// The arena and the world-map boss result screens on the generated install folder, headless at 1280 x 720 on
// the manual clock, over the cover of the start-up road: each is saved to the build folder (road-screenshots/)
// and checked by its pixels (the two name plates, the damage and healing bars, the boss's bust and hp bar).
#include <gtest/gtest.h>

#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/view/result/ArenaResult.h"
#include "battle/view/result/ForestResult.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "features/startup/LogoModule.h"
#include "features/startup/LogoStartFlow.h"
#include "support/LogCapture.h"
#include "support/ScopedInstall.h"
#include "support/ScreenShots.h"
#include "widgets/buttons/UIWidgetKit.h"

namespace vt {
namespace {

using test::shots::count;

// The colours of the sample art: the name plates, the damage (gold) and healing (green) bars, the boss's hp.
bool plateBlue(uint32_t r, uint32_t, uint32_t b) { return b > 120 && b > r + 60; }
bool plateRed(uint32_t r, uint32_t g, uint32_t b) { return r > 120 && r > g + 80 && r > b + 80; }
bool gold(uint32_t r, uint32_t g, uint32_t b) { return r > 200 && g > 130 && b < 140 && r > b + 100; }
bool healGreen(uint32_t r, uint32_t g, uint32_t b) { return g > 120 && g > r + 30 && g > b + 30; }

std::shared_ptr<HeroUiData> hero(const std::string& n, const std::string& name) {
    auto h = std::make_shared<HeroUiData>();
    h->id = "h" + n;
    h->dataId = "h" + n;
    h->name = name;
    h->smallResID = "hero_h" + n + "_s";
    h->commonResID = "hero_h" + n;
    return h;
}
ResultHeroUiDataPtr row(const std::string& n, const std::string& name, double damage, double sumDamage, double heal,
                        double sumHeal) {
    auto r = std::make_shared<ResultHeroUiData>();
    r->hero = hero(n, name);
    r->damage = damage;
    r->sumDamage = sumDamage;
    r->treatment = heal;
    r->sumTreatment = sumHeal;
    return r;
}

class SideResultShotTest : public test::ShotFixture {
protected:
    void TearDown() override {
        WidgetKit::install(nullptr);
        ShotFixture::TearDown();
    }
    template <class T>
    static gpu::Rectangle boundsOf(const std::shared_ptr<T>& o) { return o ? o->getBounds(nullptr) : gpu::Rectangle{}; }
};

TEST_F(SideResultShotTest, TheArenaAndTheWorldMapResultsAreDrawnWithTheirArt) {
    test::LogCapture log;
    test::ScopedInstall<GpuMainStartLink> startFlow(std::make_shared<LogoStartFlow>());
    Program program(test::shots::programOptions());
    UIWidgetKit::install();
    for (int i = 0; i < 2000 && LogoModule::instance()->stage() != LogoModule::Stage::Login; ++i) frames(program, 1);
    ASSERT_EQ(LogoModule::instance()->stage(), LogoModule::Stage::Login);
    frames(program, 30);
    auto ui = UIMain::instance();

    // The duel: the winner's side on the left, each hero's bars over its side's totals.
    auto arena = std::dynamic_pointer_cast<PanelArenaFightResult>(ui->getPanel(PanelArenaFightResult::ID));
    ASSERT_TRUE(arena);
    auto left = std::make_shared<ArenaResultUiData>();
    left->userName = "勇者";
    left->isWinner = true;
    left->heroAry = std::vector<ResultHeroUiDataPtr>{row("001", "艾林", 3000, 4000, 500, 500),
                                                     row("002", "布兰", 1000, 4000, 0, 500), nullptr};
    auto right = std::make_shared<ArenaResultUiData>();
    right->userName = "对手";
    right->heroAry = std::vector<ResultHeroUiDataPtr>{row("003", "卡莎", 800, 800, 200, 200)};
    arena->setResultData(left, right);
    ui->showPanel(PanelArenaFightResult::ID);
    auto& ac = *arena->arenaContent();
    for (int i = 0; i < 90 && !ac.view(); ++i) frames(program, 1);
    ASSERT_TRUE(ac.view()) << "the arena result never built";
    frames(program, 30);
    const auto arenaShot = shot(program, "result-arena");
    // The plates stand in the band of the names, the blue one left of the screen's middle, the red one right.
    EXPECT_GT(count(arenaShot, {0, 150, W / 2.0, 90}, plateBlue), 10000u) << "the left side's blue plate";
    EXPECT_GT(count(arenaShot, {W / 2.0, 150, W / 2.0, 90}, plateRed), 10000u) << "the right side's red plate";
    ASSERT_EQ(ac.view()->rows().size(), 4u) << "three rows on the left (one empty), one on the right";
    const auto& full = ac.view()->rows()[0];
    const auto& quarter = ac.view()->rows()[1];
    ASSERT_TRUE(full->damageBar() && quarter->damageBar() && full->cureBar());
    EXPECT_FALSE(quarter->cureBar()) << "no healing, no bar";
    EXPECT_GT(count(arenaShot, boundsOf(full->damageBar()), gold), 0.6 * boundsOf(full->damageBar()).width * 8)
        << "the damage bar is drawn";
    EXPECT_GT(count(arenaShot, boundsOf(full->cureBar()), healGreen), 0.6 * boundsOf(full->cureBar()).width * 8)
        << "the healing bar is drawn";
    EXPECT_NEAR(boundsOf(quarter->damageBar()).width * 3, boundsOf(full->damageBar()).width, 3)
        << "a third of the full bar for a third of the damage";
    ui->hidePanel();
    frames(program, 20);

    // The world-map boss: the bust in its frame, the hp bar at 40 %, one row per hero.
    auto forest = std::dynamic_pointer_cast<PanelForestFightResult>(ui->getPanel(PanelForestFightResult::ID));
    ASSERT_TRUE(forest);
    auto boss = std::make_shared<ForestBossUiData>();
    boss->boss = hero("005", "石像魔");
    boss->curHp = 4000;
    boss->maxHp = 10000;
    forest->setResultData(boss, 6000, 900,
                          {row("001", "艾林", 4000, 6000, 900, 900), row("002", "布兰", 2000, 6000, 0, 900)});
    ui->showPanel(PanelForestFightResult::ID);
    auto& fc = *forest->forestContent();
    for (int i = 0; i < 90 && !(fc.view() && fc.view()->bust()); ++i) frames(program, 1);
    ASSERT_TRUE(fc.view()) << "the world-map result never built";
    ASSERT_TRUE(fc.view()->bust()) << "the boss's bust never came";
    EXPECT_EQ(fc.view()->bustPath(), "art_assets/bust/hero_h005.png");
    frames(program, 30);
    const auto forestShot = shot(program, "result-forest");
    ASSERT_TRUE(fc.view()->hpText());
    EXPECT_EQ(fc.view()->hpText()->text().value_or(""), "4000 40.00%");
    const auto bust = boundsOf(fc.view()->bust());
    EXPECT_LE(bust.width, 286) << "only the bust's middle 285 px";
    ASSERT_EQ(fc.view()->rows().size(), 2u);
    const auto& first = fc.view()->rows()[0];
    ASSERT_TRUE(first->damageBar() && first->cureBar());
    EXPECT_GT(count(forestShot, boundsOf(first->damageBar()), gold), 0.6 * boundsOf(first->damageBar()).width * 20);
    EXPECT_GT(count(forestShot, boundsOf(first->cureBar()), healGreen), 0.6 * boundsOf(first->cureBar()).width * 20);
    EXPECT_FALSE(log.has("贴图资源加载失败"));
    for (const auto& l : log.lines) EXPECT_EQ(l.find("切片贴图缺失"), std::string::npos) << l;
}

}  // namespace
}  // namespace vt
