// The arena and world-map result screens: bar shares over a side's totals, the boss's bust and hp, the data
// given before the folder, and the hide event.
#include <gtest/gtest.h>

#include "../ViewFixture.h"
#include "battle/view/result/ArenaResult.h"
#include "battle/view/result/ForestResult.h"
#include "display/panel/WidgetKit.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "support/AtlasFiles.h"
#include "widgets/buttons/UIWidgetKit.h"

using namespace vt;

namespace {
// Keeps the id of every message it receives, in order, so a test can compare the whole sequence
// and would notice a second or unexpected message.
struct Names : ICallback {
    void callback(const MessagePtr& m) override { got.push_back(m->getId()); }
    std::vector<std::string> got;
};

class SideResultTest : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        UIWidgetKit::install();
        // One region list serves both screens: the same sheet is written into the arena folder and
        // the forest folder, so each panel finds its names whichever test runs.
        std::vector<test::AtlasRegion> r = {{"Dummy", 4, 4, 0}};
        for (const char* n : {"short_line_grid9", "line_grid9", "damage_grid9", "cure_grid9", "boss_line", "vs", "winner"})
            r.push_back({n, 8, 8});
        for (const char* p : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) r.push_back({p + std::to_string(i), 4, 4});
        for (const char* folder : {ArenaFightResultContent::TEXTURE_PATH, ForestFightResultContent::TEXTURE_PATH})
            test::writeAtlasFolder(roots->install, folder, "sheet.png", r);
        // This is the one bust on disk, and at 400 px it is wider than the 285 px shown, so the
        // boss test can tell a cropped picture from an uncropped one.
        test::writeAtlasFolder(roots->install, "art_assets/bust", "herodefault.png", {{"p", 400, 50}});
    }
    // Clears the widget kit before the base fixture goes, so that it does not stay installed for
    // later tests.
    void TearDown() override {
        WidgetKit::install(nullptr);
        ViewTest::TearDown();
    }
    template <class P>
    void open(P& panel) {
        // The four frames give the atlas folder time to load and the content to be built; the
        // tests read the view straight after this call.
        screen->addChild(panel);
        step(4);
    }
    // The totals are set by hand and not summed from the heroes, so a test can pair a value with a
    // total of zero.
    static ResultHeroUiDataPtr share(double damage, double sumDamage, double cure, double sumCure) {
        auto h = std::make_shared<ResultHeroUiData>();
        h->hero = std::make_shared<HeroUiData>();
        h->damage = damage;
        h->sumDamage = sumDamage;
        h->treatment = cure;
        h->sumTreatment = sumCure;
        return h;
    }
};
}  // namespace

TEST_F(SideResultTest, ABarIsItsShareOfTheSidesTotal) {
    struct Case {
        double value, total, share;
    };
    // The share is held between 0 and 1: 300 of 100 gives 1 and -5 of 100 gives 0. A zero total is
    // not divided by: 20 of 0 counts as full, 0 of 0 as empty.
    const Case cases[] = {{0, 100, 0}, {50, 100, 0.5}, {20, 0, 1}, {0, 0, 0}, {300, 100, 1}, {-5, 100, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(sideShare(c.value, c.total), c.share) << c.value << "/" << c.total;

    auto panel = std::make_shared<PanelArenaFightResult>();
    Names names;
    panel->addCallback(PanelArenaFightResult::EVENT_HIDE, &names);
    auto left = std::make_shared<ArenaResultUiData>();
    left->isWinner = true;
    // The null hero still takes up a row. With the one hero on the right that makes three rows,
    // numbered through both sides: 0 and 1 are left, 2 is right.
    left->heroAry = std::vector<ResultHeroUiDataPtr>{share(50, 100, 0, 0), nullptr};
    auto right = std::make_shared<ArenaResultUiData>();
    right->heroAry = std::vector<ResultHeroUiDataPtr>{share(10, 0, 0, 0)};
    // The panel is not on the screen yet, so it has to keep this data and apply it once its
    // content exists.
    panel->setResultData(left, right);  // before the folder
    int confirms = 0;
    panel->registerConfirmCallback([&] { ++confirms; });
    open(panel);
    auto& view = *panel->arenaContent()->view();
    ASSERT_EQ(view.rows().size(), 3u);
    // A full bar is 255 px wide; 50 of 100 is half of it, 127.5.
    EXPECT_DOUBLE_EQ(view.rows()[0]->damageBar()->width(), 127.5);
    EXPECT_FALSE(view.rows()[0]->cureBar()) << "no healing draws no bar";
    EXPECT_FALSE(view.rows()[1]->damageBar()) << "an absent hero leaves an empty row";
    EXPECT_DOUBLE_EQ(view.rows()[2]->damageBar()->width(), 255) << "an empty total gives a full bar";
    EXPECT_TRUE(view.winnerMark());
    panel->arenaContent()->onBack();
    EXPECT_EQ(confirms, 1);
    panel->removeFromParent();
    // Checked before dispose, so the single hide event comes from taking the panel off the screen.
    EXPECT_EQ(names.got, (std::vector<std::string>{PanelArenaFightResult::EVENT_HIDE}));
    panel->dispose();
}

TEST_F(SideResultTest, TheBossResultShowsTheDefaultBustAndTheHpShare) {
    auto panel = std::make_shared<PanelForestFightResult>();
    open(panel);
    auto boss = std::make_shared<ForestBossUiData>();
    boss->boss = std::make_shared<HeroUiData>();
    // No bust file of this name is written, so the view has to fall back to the default one.
    boss->boss->commonResID = "nobust";
    boss->curHp = 1234;
    boss->maxHp = 5000;
    int again = 0, back = 0;
    panel->registerChallengeAgainCallback([&] { ++again; });
    panel->registerBackCallback([&] { ++back; });
    // The heroes' own totals are zero here; 900 and 40 are the totals that count. 600 of 900 gives
    // a damage bar of 80 px out of 120, and 40 of 40 gives a full cure bar. Using the heroes' zero
    // totals would make both bars full.
    panel->setResultData(boss, 900, 40, {share(600, 0, 40, 0), share(300, 0, 0, 0)});
    step(3);
    auto& view = *panel->forestContent()->view();
    EXPECT_EQ(view.bustPath(), "art_assets/bust/herodefault.png");
    ASSERT_TRUE(view.bust());
    EXPECT_DOUBLE_EQ(view.bust()->width(), 285) << "the middle 285 px";
    // 1234 / 5000 is 0.2468, printed with two decimals. A maximum of zero must give 0.00% and not
    // a division by zero.
    EXPECT_EQ(ForestResult::hpPercent(1234, 5000), "24.68%");
    EXPECT_EQ(ForestResult::hpPercent(0, 0), "0.00%");
    ASSERT_EQ(view.rows().size(), 2u);
    EXPECT_DOUBLE_EQ(view.rows()[0]->damageBar()->width(), 120 * 600.0 / 900);
    EXPECT_DOUBLE_EQ(view.rows()[0]->cureBar()->width(), 120);
    auto first = view.bust();
    // The hero list is empty this time but the boss is the same, so the bust object must be the
    // very one held in first.
    panel->setResultData(boss, 1, 1, {});
    step(3);
    EXPECT_EQ(view.bust(), first) << "the same bust is not loaded again";
    panel->forestContent()->onBack();
    panel->forestContent()->onAgain();
    EXPECT_EQ(back, 1);
    EXPECT_EQ(again, 1);
    panel->removeFromParent();
    panel->dispose();
}
