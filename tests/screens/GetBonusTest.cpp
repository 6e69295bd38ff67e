/*
 * Plays the bonus reward show frame by frame without a display and checks its layout, texts,
 * timing and ending. The layout tests call static functions directly, while the fixture tests load
 * the atlas, hand the panel a reward list, step frames and read the cards, lines and movies of the
 * running sequence. The list may come before or after the atlas; the sequence is there once both
 * are. UIMain and UIXmlInfoManager are shared by the whole process, so TearDown resets them after
 * the panel is disposed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/MotionXml.h"
#include "display/MovieFolders.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "screens/base/SharedScreens.h"
#include "screens/getbonus/CommonGetBonusAnimation.h"
#include "screens/getbonus/CommonGetBonusHeadMultiLayerMc.h"
#include "screens/getbonus/CommonGetBonusItemMultiLayerMc.h"
#include "screens/getbonus/PanelCommonGetBonus.h"
#include "support/HeadlessGl.h"
#include "widgets/cards/ShareSmallUICard.h"

using namespace vt;

namespace {

RewardUiDataPtr reward(int32_t type, const std::string& name, double amount, int32_t quality = 1) {
    auto r = std::make_shared<RewardUiData>();
    r->type = type;
    r->name = name;
    r->designAmount = amount;
    r->quality = quality;
    return r;
}

// Amounts run from 1 to n, so rewards(3) gives item0 with 1, item1 with 2 and item2 with 3, at the
// default quality 1.
std::vector<RewardUiDataPtr> rewards(int n) {
    std::vector<RewardUiDataPtr> out;
    for (int i = 0; i < n; ++i) out.push_back(reward(601, "item" + std::to_string(i), i + 1));
    return out;
}

class GetBonusTest : public test::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // One small region is enough here, because the tests read positions, counts and parents,
        // not pixels.
        putAtlas(CommonGetBonusContent::TEXTURE_PATH, "getbonus.png", {{"a", 4, 4}});
        // Each text line rises for 40 frames.
        UIXmlInfoManager::instance().mapCommonInfo["forest_bonus_item.xml"] = std::make_shared<XMLInfo>(test::parseXml(
            test::motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"true\""}, {"index=\"39\""}})));
        panel = std::make_shared<PanelCommonGetBonus>();
        panel->setSize(1280, 720);
        panel->registerFinishedCallback(Fn<void()>([this] { ++finished; }));
    }
    void TearDown() override {
        panel->dispose();
        UIMain::resetForTests();
        UIXmlInfoManager::resetForTests();
        DisplayFixture::TearDown();
    }
    // Steps at most ten frames, as the atlas may arrive some frames after the request. A failed
    // ASSERT returns from this helper only; the calling test carries on.
    void load() {
        panel->loadTextuer();
        for (int i = 0; i < 10 && !panel->bonusContent()->mapPanelToAtlas(); ++i) step();
        ASSERT_TRUE(panel->bonusContent()->mapPanelToAtlas());
    }
    CommonGetBonusAnimation& seq() { return *panel->bonusContent()->sequence(); }

    std::shared_ptr<PanelCommonGetBonus> panel;
    int finished = 0;
};

}  // namespace

TEST(GetBonusLayout, BandAndCardCells) {
    // A second row of cards moves the band up by 80, from 250 to 170.
    EXPECT_EQ(CommonGetBonusAnimation::bandTop(720, 1), 250);
    EXPECT_EQ(CommonGetBonusAnimation::bandTop(720, 2), 170);
    // Cards stand 120 apart, five to a row, and a row is centred by itself: five cards run from
    // 380 to 380 + 4 * 120 = 860. A sixth card opens a row 120 lower and, alone there, sits at 620
    // like a single card. The first row then moves up from 300 to 240.
    struct Case {
        int index, count, x, y;
    } cases[] = {{0, 5, 380, 300}, {4, 5, 860, 300}, {0, 6, 380, 240}, {5, 6, 620, 360}, {0, 1, 620, 300},
                 {1, 2, 680, 300}};
    for (const auto& c : cases) {
        auto [x, y] = CommonGetBonusAnimation::cellOf(c.index, c.count, 1280, 720);
        EXPECT_EQ(x, c.x) << c.index << " of " << c.count;
        EXPECT_EQ(y, c.y) << c.index << " of " << c.count;
    }
}

TEST(GetBonusLayout, LineTextByRewardType) {
    auto& t = StringTableManager::instance();
    const std::string got = "<tips>" + t.UI_FOREST_BOSS_SEARCH_BONUS_GET + "</tips>";
    // Types 200, 100, 1 and 300 put the amount straight after the label, while 401, 800 and 601
    // put an asterisk between. Types 1, 300 and 800 take their label from the string table.
    // Quality 3 gives the purple name. The amount is a double but prints without decimals.
    struct Case {
        RewardUiDataPtr r;
        std::string line;
    } cases[] = {
        {reward(200, "钻石", 1500), got + "钻石<cash>1500</cash>"},
        {reward(100, "金币", 20), got + "金币<yellow>20</yellow>"},
        {reward(401, "碎片", 3), got + " <green>碎片</green> * <green>3</green>"},
        {reward(1, "", 40), got + t.UI_SWEEP_FIGHT_EXP_TXT + "<cash>40</cash>"},
        {reward(300, "", 5), got + t.UI_ENERGY_TXT + "<green>5</green>"},
        {reward(800, "", 2), got + t.UI_ARENA_CHALLENGE_COUNT_TXT + " * <green>2</green>"},
        {reward(601, "药水", 7, 3), got + " <qualityPurple>药水</qualityPurple> * <green>7</green>"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonGetBonusAnimation::lineText(*c.r), c.line) << c.r->type;
}

TEST_F(GetBonusTest, CardsPopThreeFramesApartArriveEightFramesLaterThenTheHeadHides) {
    load();
    panel->showGetBonus(rewards(3));
    ASSERT_TRUE(panel->bonusContent()->sequence());
    // Without movie art a pop ends at once: card k arrives 3k + 8 frames after the start.
    const int expected[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
    // The three cards arrive on frames 8, 11 and 14. The loop ends exactly on the last arrival,
    // because the 8 frames to the hiding of the head are counted from there.
    for (int f = 1; f < 15; ++f) {
        step();
        EXPECT_EQ(seq().arrivals(), expected[f]) << "frame " << f;
    }
    EXPECT_FALSE(seq().popping());
    EXPECT_EQ(seq().lines()->numChildren(), 3u);
    EXPECT_DOUBLE_EQ(seq().lines()->getChildAt(2)->y(), 720 - 165 - 56);
    EXPECT_EQ(finished, 0);
    step(8);  // the head starts hiding 8 frames after the last arrival; without art it ends at once
    EXPECT_EQ(finished, 1);
    step(20);
    EXPECT_EQ(finished, 1);  // called once, then forgotten
}

TEST_F(GetBonusTest, EmptyListShowsNothingAndEnds) {
    load();
    // The list holds one null entry, which is skipped. With no card left to pop, the finished
    // callback comes inside the call, before any frame is stepped.
    panel->showGetBonus({nullptr});
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(seq().cards().empty());
}

TEST_F(GetBonusTest, AListGivenBeforeTheAtlasPlaysWhenItArrives) {
    // The panel keeps the list until the atlas is in, so load() starts the show without a second
    // call.
    panel->showGetBonus(rewards(2));
    EXPECT_FALSE(panel->bonusContent()->sequence());
    load();
    ASSERT_TRUE(panel->bonusContent()->sequence());
    EXPECT_EQ(seq().cards().size(), 2u);
}

TEST_F(GetBonusTest, ASecondShowOnTheTopLayerReplacesTheFirstAndAnEndedShowGivesTheLayerBack) {
    SharedScreens::install();
    UIMain::resetForTests();
    auto& ui = UIMain::instance();
    ui->showTop(PanelCommonGetBonus::ID, false);
    // The panel made and cached by the UI root is used here instead of the fixture's, since the
    // test checks the layer name and the cache entry.
    auto p = std::dynamic_pointer_cast<PanelCommonGetBonus>(ui->cachedPanel(PanelCommonGetBonus::ID));
    ASSERT_TRUE(p);
    p->setSize(1280, 720);
    p->loadTextuer();
    p->showGetBonus(rewards(4));
    step(5);
    ui->showTop(PanelCommonGetBonus::ID, false);  // the running show is cancelled at once
    EXPECT_FALSE(p->bonusContent()->sequence());
    p->loadTextuer();
    p->showGetBonus(rewards(1));
    for (int i = 0; i < 5 && !p->bonusContent()->sequence(); ++i) step();
    ASSERT_TRUE(p->bonusContent()->sequence());
    EXPECT_EQ(p->bonusContent()->sequence()->cards().size(), 1u);
    // One card arrives after 8 frames and the head hides 8 frames later, so 30 frames outlast the
    // show.
    step(30);
    EXPECT_EQ(ui->topLayer()->name(), "");
    EXPECT_FALSE(ui->cachedPanel(PanelCommonGetBonus::ID));
}

TEST_F(GetBonusTest, ThePopMovieCarriesTheCardsDrawLayersWhileItPlays) {
    // The movie's one layer holds the placeholder "icon": the card's pieces must be drawn in its place.
    test::writeMovie(roots, "ui_assets/multilayer/panel_getbonus_item", {{"layer0", 6, "", "icon"}});
    // Without this entry the pop would end at once, as in the timing test, and there would be no
    // playing movie to look into.
    UIXmlInfoManager::instance().mapCommonInfoMulti["panel_getbonus_item"] =
        MultiLayerMc::loadXmlInfoFromPath("ui_assets/multilayer/panel_getbonus_item");
    auto engine = test::headlessEngine(128, 72);  // a movie plays while it is on a stage
    engine->stage().addChild(panel);
    load();
    panel->showGetBonus(rewards(1));
    step();
    ASSERT_EQ(seq().movies().size(), 1u);
    auto mc = seq().movies()[0];
    ASSERT_EQ(mc->layers().size(), 1u);
    EXPECT_EQ(mc->layers()[0]->aniContent(), mc->holder());
    auto card = seq().cards()[0];
    // Each of the card's draw layers hangs, through the holder, under the movie on the stage.
    for (const gpu::DisplayObject* l : {card->panelBottomLayer().get(), card->panelTopLayer().get(), card->textLayer().get()}) {
        // Climbs the parent chain until it meets the movie or runs out; a null p at the end fails
        // the comparison.
        const gpu::DisplayObject* p = l;
        while (p && p != mc.get()) p = p->parent();
        EXPECT_EQ(p, mc.get());
    }
    step(8);  // the pop has ended: the card flies on its own, out of the disposed movie
    EXPECT_TRUE(mc->isDisposed());
    EXPECT_NE(card->panelBottomLayer()->parent(), mc->holder()->panelBottomLayer().get());
    step(10);
    EXPECT_EQ(seq().arrivals(), 1);
    // The engine is local and is destroyed before TearDown disposes the panel, so the panel has to
    // leave its stage first.
    panel->removeFromParent();
}

