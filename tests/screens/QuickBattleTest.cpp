/*
 * Checks the quick battle block inside a host panel: which buttons are enabled, what costs they
 * show, how a chosen row is kept and whether the rows reach the screen. Tests build stage records
 * with stage(), hand them over with show(), which also steps frames until the rows exist, and then
 * choose a row with onRowClick. The buttons() string and the recorded presses carry most of the
 * results. Rows are built over later frames, so row() is of use only after enough steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/text/StringTableManager.h"
#include "display/DisplayFixture.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/UITextField.h"
#include "platform/gpu/Stage.h"
#include "screens/base/SharedScreensLink.h"
#include "screens/quickbattle/CommonQuickBattle.h"
#include "screens/quickbattle/CommonQuickBattleItem.h"
#include "support/HeadlessGl.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;

namespace {

QuickBattleUiDataPtr stage(const std::string& id, int star, bool elite = false, int lastTime = 3) {
    auto r = std::make_shared<QuickBattleUiData>();
    r->instanceId = id;
    r->chapterId = "c1";
    r->instanceName = "stage " + id;
    r->star = star;
    r->isOpen = true;
    r->isEelite = elite;
    r->energy = 6;
    r->oneQuickNeedEnergy = 6;
    r->maxTime = 3;
    r->lastTime = lastTime;
    // An elite stage's multi-sweep uses up the tries left, 2 tries at 6 energy costing 12; a
    // normal one is ten sweeps, 60.
    r->tenQuickNeedEnergy = elite ? lastTime * 6 : 60;
    return r;
}

class QuickBattleTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        UIWidgetKit::install();
        // Seven nine-part skins and the energy icon, 64 regions in all; tiny sizes do, since the
        // tests look at state and not at pixels.
        std::vector<test::Region> r = {{"energy_icon", 20, 20}};
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0",
                              "button_common_yellow_grid9_0", "button_highlight_yellow_grid9_0", "white_grid9_0",
                              "blue_selected_grid9_0"})
            for (int i = 1; i <= 9; ++i) r.push_back({g + std::to_string(i), 4, 4});
        putAtlas("ui_assets/panel/host", "host.png", r);
        TextureMapPtr map;
        loadFolder("ui_assets/panel/host", &map);
        content->setMapPanelToAtlas(map);
        // The block gets a plain pointer to its host, so TearDown disposes the block first.
        block = CommonQuickBattle::create(content.get());
        block->cbStarFight = Fn<void(const QuickBattleUiDataPtr&, int32_t)>(
            [this](const QuickBattleUiDataPtr& d, int32_t k) { presses.push_back(d->instanceId + ":" + std::to_string(k)); });
    }
    void TearDown() override {
        block->dispose();
        content->dispose();
        // Both installs are global. Without this a test that shuts the elite tab would leave it
        // shut for the tests that follow.
        WidgetKit::install(nullptr);
        SharedScreensLink::install(nullptr);
        DisplayFixture::TearDown();
    }
    void show(const std::vector<QuickBattleUiDataPtr>& l, bool vip = true) {
        block->initData(l);
        block->setVIPTenQuickBattleIsOpen(vip, vip ? 1 : 5);
        // Steps a frame per row and two to spare; at() in row() throws for a row not yet built.
        step(static_cast<int>(l.size()) + 2);
    }
    CommonQuickBattleItem* row(size_t i) { return dynamic_cast<CommonQuickBattleItem*>(block->list()->itemList().at(i).get()); }
    // fight, reset, sweep once, multi-sweep: "-" hidden, "0" disabled, "1" enabled.
    std::string buttons() {
        std::string s;
        for (auto* b : {&block->fightButton(), &block->resetButton(), &block->sweepButton(), &block->multiSweepButton()})
            s += !(*b)->visible() ? "-" : (*b)->enabled() ? "1" : "0";
        return s;
    }

    std::shared_ptr<GpuContentDisplayBase> content = std::make_shared<GpuContentDisplayBase>();
    std::shared_ptr<CommonQuickBattle> block;
    std::vector<std::string> presses;
};

}  // namespace

TEST_F(QuickBattleTest, EmptyHeroListSplitsTheDescriptionAtBlankLines) {
    // The first blank line parts the name from the tips; later blank lines stay in the tips.
    // Without one there is no name, its field is hidden and the whole text becomes the tips.
    block->initData({}, true, "Name\n\nline one\n\nline two");
    EXPECT_TRUE(block->noStageText()->visible());
    EXPECT_EQ(block->heroNameText()->text().value_or(""), "Name");
    EXPECT_EQ(block->tipsText()->text().value_or(""), "line one\n\nline two");
    EXPECT_EQ(buttons(), "0-00");
    block->initData({}, true, "only one piece");
    EXPECT_FALSE(block->heroNameText()->visible());
    EXPECT_EQ(block->tipsText()->text().value_or(""), "only one piece");
}

TEST_F(QuickBattleTest, ButtonsFollowStarsTriesAndTheVipLevel) {
    // Fighting and sweeping need a try left, sweeping also needs 3 stars, and the multi-sweep
    // needs the VIP level on top, without which its cost is blank. For the elite stage with 2
    // tries the label changes and the cost is 2 * 6 = 12.
    struct Case {
        const char* what;
        QuickBattleUiDataPtr r;
        bool vip;
        std::string buttons, multiLabel, multiCost;
    } cases[] = {
        {"normal, 2 stars", stage("a", 2), true, "1-00", "扫荡10次", "60"},
        {"normal, 3 stars", stage("a", 3), true, "1-11", "扫荡10次", "60"},
        {"normal, 3 stars, VIP too low", stage("a", 3), false, "1-10", "扫荡10次", ""},
        {"elite, 2 of 3 tries", stage("e", 3, true, 2), true, "1-11", "全部扫荡", "12"},
        {"elite, no tries", stage("e", 3, true, 0), true, "0-00", "全部扫荡", "0"},
    };
    for (const auto& c : cases) {
        show({c.r}, c.vip);
        block->onRowClick(row(0));
        EXPECT_EQ(buttons(), c.buttons) << c.what;
        EXPECT_EQ(block->multiSweepButton()->caption()->text().value_or(""), c.multiLabel) << c.what;
        EXPECT_EQ(block->costShown(2), c.multiCost) << c.what;
        EXPECT_EQ(block->costShown(0), "6") << c.what;
    }
}

TEST_F(QuickBattleTest, EliteStageWithoutTriesOffersTheResetWithItsCount) {
    auto r = stage("e", 3, true, 0);
    r->isReset = true;
    r->resetTime = 2;
    show({r});
    block->onRowClick(row(0));
    // Hidden fight, enabled reset, both sweeps disabled. The reset takes the fight button's place
    // once tries run out on a stage that allows it, and resetTime 0 leaves it visible but
    // disabled.
    EXPECT_EQ(buttons(), "-100");
    EXPECT_EQ(block->costShown(0), "");  // the fight cost goes with the fight button
    block->onButton(QuickBattleEvent::TYPE_RESET);
    EXPECT_EQ(presses, std::vector<std::string>{"e:3"});
    r->resetTime = 0;
    show({r});
    block->onRowClick(row(0));
    EXPECT_EQ(buttons(), "-000");
}

TEST_F(QuickBattleTest, ClosedRowsCannotBeChosen) {
    auto closed = stage("x", 3);
    closed->isOpen = false;
    auto elite = stage("e", 3, true);
    struct EliteShut : SharedScreensLink {
        bool eliteTabOpen() override { return false; }  // the tutorial keeps the elite tab shut
    };
    // Has to be installed before show(), as the block closes the elite record itself:
    // elite->isOpen was true and reads false below.
    SharedScreensLink::install(std::make_shared<EliteShut>());
    show({closed, elite});
    block->onRowClick(row(0));
    block->onRowClick(row(1));
    EXPECT_FALSE(block->chosen());
    EXPECT_FALSE(elite->isOpen);
    EXPECT_EQ(buttons(), "0-00");
}

TEST_F(QuickBattleTest, TheLastChoiceIsChosenAgainOnceTheFreshRowsAreBuilt) {
    show({stage("a", 3), stage("b", 3)});
    block->onRowClick(row(1));
    EXPECT_TRUE(row(1)->selected());
    block->onButton(QuickBattleEvent::TYPE_QUICK_BATTLE);
    EXPECT_EQ(presses, std::vector<std::string>{"b:1"});

    // After the sweep the host shows fresh records: nothing is enabled until the rows are built.
    auto fresh = stage("b", 3, false);
    block->initData({stage("a", 3), fresh});
    block->setVIPTenQuickBattleIsOpen(true, 1);
    EXPECT_EQ(buttons(), "0-00");
    step(4);
    // The choice is carried over by instanceId, so chosen() is the new record and not the one
    // clicked before.
    EXPECT_EQ(block->chosen(), fresh);
    EXPECT_TRUE(row(1)->selected());
    EXPECT_FALSE(row(0)->selected());
    EXPECT_EQ(buttons(), "1-11");

    show({stage("c", 3)});  // the chosen stage is gone
    EXPECT_FALSE(block->chosen());
    EXPECT_EQ(buttons(), "0-00");
    block->onButton(QuickBattleEvent::TYPE_FIGHT);  // no chosen row: nothing happens
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(QuickBattleTest, AStagesPictureFillsItsFrameOnceItIsIn) {
    putAtlas("art_assets/heroicons", "heroicons.png", {{"stage_01s", 90, 90}});
    auto s = stage("s1", 3);
    s->res = "stage_01";
    show({s});
    const auto& card = row(0)->picture();
    ASSERT_TRUE(card);
    // The picture may take several frames to come in; the loop gives it at most 20.
    for (int i = 0; i < 20 && !card->iconImage(); ++i) step();
    ASSERT_TRUE(card->iconImage()) << "the head stage_01s";
    // Measured in the row's coordinates: the 90 by 90 region is scaled up to 110 by 110.
    const auto box = card->iconImage()->getBounds(row(0));
    EXPECT_NEAR(box.width, 110, 0.5);
    EXPECT_NEAR(box.height, 110, 0.5);
}

TEST_F(QuickBattleTest, TheRowsAndTheCostBadgesAreDrawnOnTheHostsScreen) {
    auto engine = test::headlessEngine(64, 64);  // only the display tree is read
    engine->stage().addChild(content);
    content->addChild(block);
    show({stage("s1", 3)});
    block->onRowClick(row(0));
    ASSERT_EQ(block->costShown(0), "6");
    // A non-null stage() proves that the layer hangs in the host's tree and not in a detached one.
    EXPECT_TRUE(row(0)->panelBottomLayer()->stage());
    EXPECT_TRUE(block->list()->panelBottomLayer()->stage());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(block->costBadge(i)->stage()) << i;
    // The engine is local while content belongs to the fixture, so content leaves the stage before
    // the engine is destroyed.
    content->removeFromParent();
}

