// The task screen headless: the panel made by the UI root on small atlases, filled before and after its build,
// its cards' state lines, buttons, pictures and rewards, the tab dots by kind, the friends' gift view and a
// read-back frame of two cards.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/DisplayFixture.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/task/TaskScreens.h"
#include "features/task/ui/BonusFriendContent.h"
#include "features/task/ui/BonusItem.h"
#include "features/task/ui/PanelBonus.h"
#include "support/DrawnPictures.h"
#include "support/HeadlessGl.h"
#include "support/MessageRecorder.h"
#include "support/Pixels.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/ShareSmallUICard.h"

using namespace vt;
using namespace vt::test;

namespace {

// Packed as red, green, blue, alpha, one byte each: 0xFFD000FF is 255, 208, 0 and opaque, the
// colour that the read-back test looks for.
constexpr uint32_t YELLOW = 0xFFD000FF, GREEN = 0x20FF20FF;

// kind is the tab number, 0 for daily and 1 for main line. For those two, cur, max and claimed
// decide the card's state: short of max it shows the count, at max it has a button, and once
// claimed it shows neither.
BonusUiDataPtr row(const std::string& id, int32_t kind, int32_t cur, int32_t max, bool claimed = false) {
    auto r = std::make_shared<BonusUiData>();
    r->id = id;
    r->name = "任务" + id;
    r->type = kind;
    r->ruleCurAmount = cur;
    r->ruleMaxAmount = max;
    r->isReceive = claimed;
    return r;
}

// The type decides where the reward goes on a card: 100 to the money bar, 200 to the cash bar, and
// the 601 and 602 used here to item cards.
RewardUiDataPtr reward(int32_t type, double amount) {
    auto r = std::make_shared<RewardUiData>();
    r->type = type;
    r->designAmount = r->curAmount = amount;
    r->rewardDataID = "i001";
    return r;
}

// Compares whole texts and not parts of them, so a state line must match to the last character.
bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Sets up the UI root with small generated atlases and lets it make the real panel, so the tests
// cover the registration too. The content is not built yet after SetUp: a test calls build itself,
// and may fill the panel before or after that. Events raised by the panel are collected in events.
class PanelBonusTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // The module and UI root registries outlive a test, so they are emptied before the screens
        // register themselves again.
        BaseModule::resetForTests();
        UIMain::resetForTests();
        UIWidgetKit::install();
        TaskScreens::install();
        UIMain::instance()->setSize(1280, 720);
        std::vector<Region> common = {{"Dummy", 4, 4}, {"energy_icon", 8, 8}, {"lv_icon", 8, 8},
                                      {"money_icon", 8, 8}, {"cash_icon", 8, 8}};
        // These backgrounds are cut into three slices whose names end in 1 to 3, such as
        // tab_bg_grid9_01; the ones in the next loop have nine. Each slice needs a region of its
        // own.
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0",
                              "tab_bg_grid9_0", "tab_select_bg_grid9_0", "tab_bg_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4, 4});
        for (const char* g : {"black_white_border_grid9_0", "top_black_bg_grid9_0", "white_grid9_0", "item_grid9_0"})
            for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 4, 4});
        putAtlas("ui_assets/commonRes", "common.png", common);
        // The two card backdrops are larger than the other pictures and have plain colours, so
        // that a single pixel of the frame tells an open card from a claimed one.
        putAtlas(BonusContent::TEXTURE_FOLDER, "bonus.png",
                 {{"Dummy", 4, 4}, {"bonus_activity_txt_bg", 8, 8}, {"bonus_title_txt", 8, 8},
                  {"bonus_main_line_txt", 8, 8}, {"bonus_daily_txt", 8, 8}, {"bonus_mail_txt", 8, 8},
                  {"bonus_friends_txt", 8, 8}, {"arena_bonus_yellow_bg", 40, 40, YELLOW},
                  {"arena_bonus_green_bg", 40, 40, GREEN}});
        putAtlas(BonusItem::PICTURE_FOLDER, "pictures.png", {{"bonus_007", 10, 10}});
        bool loaded = false;
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        // Loading finishes over several steps. The limit of 20 turns a load that does not finish
        // into a failed check and not an endless loop.
        for (int i = 0; i < 20 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        panel = std::dynamic_pointer_cast<PanelBonus>(UIMain::instance()->getPanel(IPanelBonus::ID));
        ASSERT_TRUE(panel);
        // The panel's own list of events is used, so an event that the panel does not announce
        // would not be recorded.
        for (const auto& e : panel->eventList()) panel->addCallback(e, &events);
    }
    void TearDown() override {
        // The test's own reference goes first, so that it does not keep the panel alive past the
        // reset of the UI root that made it.
        panel.reset();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GpuMain::resetForTests();
        // Takes out the widget kit installed in SetUp, so that later tests do not find it in
        // place.
        WidgetKit::install(nullptr);
        DisplayFixture::TearDown();
    }
    void build() {
        // Starts loading the screen's folder; the content is built during the steps that follow,
        // within the limit of the loop.
        panel->loadTextuer();
        for (int i = 0; i < 20 && !content().built(); ++i) step();
        ASSERT_TRUE(content().built());
        step(5);
    }
    BonusContent& content() { return *panel->bonusContent(); }
    // Tabs are found by position, which is not their kind: position 0 is the main line, kind 1,
    // and position 1 is daily, kind 0. A position beyond the last tab throws.
    bool tabDot(size_t position) { return content().tabs()->tabs().at(position)->tipsVisible(); }

    std::shared_ptr<PanelBonus> panel;
    MessageRecorder events;
};

TEST_F(PanelBonusTest, AListAndDotsGivenBeforeTheBuildShowOnceBuiltOnTheirTab) {
    // One card for each state: a is short with 2 of 3, b has 3 of 3 and waits to be claimed, and c
    // has the same count but is already claimed. List and dots arrive before there are any cards
    // or tabs, so the panel has to keep them until the build.
    panel->showBonus({row("a", 0, 2, 3), row("b", 0, 3, 3), row("c", 0, 3, 3, true)}, IPanelBonus::BONUS_TYPE_DAILY);
    panel->setTipsVisible(IPanelBonus::BONUS_TYPE_MAIN_LINE, true);
    panel->setTipsVisible(IPanelBonus::BONUS_TYPE_DAILY, false);
    build();
    EXPECT_EQ(content().tabs()->curParam, IPanelBonus::BONUS_TYPE_DAILY);
    EXPECT_TRUE(tabDot(0)) << "kind 1 is the leftmost tab";
    EXPECT_FALSE(tabDot(1));
    auto cards = content().cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(has(cards[0]->texts(), "未完成(2/3)"));
    EXPECT_FALSE(cards[0]->button());
    EXPECT_TRUE(cards[1]->button()) << "3 of 3 can be claimed";
    EXPECT_FALSE(has(cards[1]->texts(), "未完成(3/3)"));
    EXPECT_TRUE(has(cards[2]->texts(), "已领取"));
    EXPECT_FALSE(cards[2]->button());

    // The same call after the build must reach the existing tab at once, without another list.
    panel->setTipsVisible(IPanelBonus::BONUS_TYPE_DAILY, true);
    EXPECT_TRUE(tabDot(1)) << "kind 0 is the second tab";
}

TEST_F(PanelBonusTest, MailAndMainLineCardsAndTheirClaimEvents) {
    // A mail counts nothing, so 0 of 0 must still give a claim button.
    auto mail = row("m", IPanelBonus::BONUS_TYPE_MAIL, 0, 0);
    mail->delDay = 3;
    build();
    panel->showBonus({mail}, IPanelBonus::BONUS_TYPE_MAIL);
    step(3);
    auto cards = content().cards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_TRUE(has(cards[0]->texts(), "3天后自动删除"));
    // The row was made without a picture. The name is written back into the shared row object
    // while the card is filled, so the test sees it through its own pointer.
    EXPECT_EQ(mail->resID, "bonus_007");
    ASSERT_TRUE(cards[0]->button());
    // Claims through the card itself, while the main-line card below is claimed through the panel
    // by its position; both ways must raise the event of the card's kind.
    cards[0]->guideReceiveBonus();

    panel->showBonus({row("l", IPanelBonus::BONUS_TYPE_MAIN_LINE, 5, 5)}, IPanelBonus::BONUS_TYPE_MAIN_LINE);
    step(3);
    panel->guideReceiveBonus(0);
    panel->guideReceiveBonus(4);  // no such card: nothing
    // Two claims give two events, so the call for position 4 added none.
    ASSERT_EQ(events.got.size(), 2u);
    EXPECT_EQ(events.got[0]->getId(), IPanelBonus::EVENT_PANEL_BONUS_MAIL_RECEIVE_CLICK);
    EXPECT_EQ(events.got[1]->getId(), IPanelBonus::EVENT_PANEL_BONUS_MAIN_LINE_RECEIVE_CLICK);
}

TEST_F(PanelBonusTest, RewardsShowMoneyAndCashOnBarsAndAtMostFourItems) {
    auto r = row("r", 0, 0, 1);
    // Two amounts of type 100 show that the later one replaces the earlier: the bar reads 700, not
    // 500 and not the sum of 1200. The six items added next exceed the four places of the strip.
    r->bonusAry = std::vector<RewardUiDataPtr>{reward(100, 500), reward(200, 20), reward(100, 700)};
    for (int i = 0; i < 6; ++i) r->bonusAry->push_back(reward(601, 1 + i));
    build();
    panel->showBonus({r}, 0);
    step(3);
    auto cards = content().cards();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->moneyText(), "700") << "the later amount of a kind shows";
    EXPECT_EQ(cards[0]->cashText(), "20");
    EXPECT_EQ(cards[0]->itemCards(), 4u);
    // The strip under the bars stays inside the card's frame, clear of its rim and of the state box below.
    for (const auto& card : cards[0]->itemCardViews()) {
        // The scale counts because the card is drawn smaller or larger than its 98 px: at a scale
        // of 0.5 it would be 49 px high and could start no lower than 334 to end by 383.
        const double bottom = card->y() + 98 * card->scaleY();  // a small card is 98 high
        EXPECT_LE(bottom, 395 - 12) << "a reward card sits on the frame's rim";
    }
}

TEST_F(PanelBonusTest, TheFriendsViewCountsGiftsLeftAndDisablesWhenNoneAre) {
    build();
    // The number left is given before the list, so the view must keep it and show it even when
    // there are no gifts at all.
    panel->lastReceiveTime(0);
    panel->showFriendsBonus({});
    EXPECT_EQ(content().friendView()->countText(), "今日还可领取 0 次好友体力 ");
    EXPECT_TRUE(content().friendView()->rows().empty());

    // The gift has no name and cannot be received. Its button stays in place but is disabled,
    // unlike the button of a collected gift, which goes away.
    auto gift = std::make_shared<BonusFriendUiData>();
    gift->id = "stranger";
    gift->isCanReceive = false;
    panel->showFriendsBonus({gift});
    step(3);
    auto rows = content().friendView()->rows();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(rows[0]->button());
    EXPECT_FALSE(rows[0]->button()->enabled());
    // The test sets no amount, so the 2 in this text does not come from the row built above.
    EXPECT_TRUE(has(rows[0]->texts(), "送你 2 点体力"));
    EXPECT_EQ(content().tabs()->curParam, IPanelBonus::BONUS_TYPE_FRIENDS);
    // A copy and not the same object, so the row to refresh has to be found by its id. The rows
    // fetched earlier are checked again afterwards, which shows that the row is updated in place
    // and not replaced.
    auto collected = std::make_shared<BonusFriendUiData>(*gift);
    collected->isReceive = true;
    panel->refreshReceive(collected);
    EXPECT_FALSE(rows[0]->button());
    EXPECT_TRUE(has(rows[0]->texts(), "已领取"));
}

TEST_F(PanelBonusTest, ClaimedAndOpenCardsAreDrawnOnTheirBackdrops) {
    auto engine = headlessEngine(1280, 720);
    // A black stage makes a place without a card read as 0, 0, 0, which neither backdrop colour
    // comes near.
    engine->stage().setColor(0x000000);
    panel->showBonus({row("open", 0, 0, 1), row("done", 0, 1, 1, true)}, 0);
    engine->stage().addChild(panel);
    build();
    step(5);
    // The stage must be drawn before the back buffer is read, or the pixels would not show these
    // cards.
    engine->renderer().renderStage(engine->stage());
    auto bmp = engine->renderer().readBackBuffer();
    // The backdrops stand 20 px into each card, whose list starts 150 px down.
    EXPECT_TRUE(near(at(bmp, 30, 150 + 30), {255, 208, 0}, 8)) << "the open card's yellow backdrop";
    // Cards follow each other at their width plus 10 px. The point lies 30 px into the second
    // card, 10 px past the backdrop's edge, so it stays clear of the border; 8 is the tolerance
    // per colour channel.
    EXPECT_TRUE(near(at(bmp, BonusItem::WIDTH + 10 + 30, 150 + 30), {32, 255, 32}, 8)) << "the claimed card's green";
    EXPECT_TRUE(near(at(bmp, 3 * (BonusItem::WIDTH + 10) + 30, 150 + 30), {0, 0, 0}, 8)) << "no fourth card";
}

// A card's translucent box behind the button leans like the screens' other slanted boxes, and its item cards
// stand on a bar; a gift row lies on a slanted panel with the head card in a square frame.
TEST_F(PanelBonusTest, CardsAndGiftRowsDrawTheirSlantedPanelsBarsAndFrames) {
    auto r = row("r", 0, 0, 1);
    // Two rewards that both become item cards, yet the bar below them is expected once: they share
    // it.
    r->bonusAry = std::vector<RewardUiDataPtr>{reward(601, 1), reward(602, 2)};
    build();
    panel->showBonus({r}, 0);
    step(3);
    auto cards = content().cards();
    ASSERT_EQ(cards.size(), 1u);
    // Taken after the steps, when the reward cards are in place; the list describes the card's
    // pictures with their boxes as they are at this moment.
    const auto pictures = widgetPictures(*cards[0]);
    struct Piece {
        const char* name;
        double alpha, skew;
    } pieces[] = {{"black_white_border_grid9_0", 0.45, 0.15}, {"top_black_bg_grid9_0", 0.45, 0}};
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.name);
        const auto found = named(pictures, p.name);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_DOUBLE_EQ(found[0].object->alpha(), p.alpha);
        EXPECT_DOUBLE_EQ(found[0].object->skewX(), p.skew);
    }
    // An item card must lie within the bar from top to bottom, using its scaled height as drawn.
    const auto bar = named(pictures, "top_black_bg_grid9_0")[0].box;
    for (const auto& card : cards[0]->itemCardViews()) {
        EXPECT_GE(card->y(), bar.y) << "an item card stands on its bar";
        EXPECT_LE(card->y() + 98 * card->scaleY(), bar.y + bar.height);
    }

    auto gift = std::make_shared<BonusFriendUiData>();
    gift->id = "f1";
    gift->name = "朋友";
    panel->showFriendsBonus({gift});
    step(3);
    auto rows = content().friendView()->rows();
    ASSERT_EQ(rows.size(), 1u);
    // From here on the name row means this list of pictures and hides the helper function of the
    // same name.
    const auto row = widgetPictures(*rows[0]);
    const auto panelBg = named(row, "white_grid9_0");
    ASSERT_EQ(panelBg.size(), 1u);
    EXPECT_DOUBLE_EQ(panelBg[0].object->skewX(), 0.15);
    EXPECT_DOUBLE_EQ(panelBg[0].object->alpha(), 0.6);
    const auto frame = named(row, "item_grid9_0");
    ASSERT_FALSE(frame.empty()) << "the head card's square frame";
    // Equal width and height are checked instead of a fixed size, so the frame may be resized as
    // long as it stays square.
    EXPECT_DOUBLE_EQ(frame[0].box.width, frame[0].box.height);
}

}  // namespace

// Shown, the screen plays the common panel fade-in, whose end the UI root hears of as well; calling the
// panel's own fade-in callback instead skipped both the fade and the UI root.
TEST_F(PanelBonusTest, ShownTheScreenPlaysTheCommonPanelFadeIn) {
    build();
    // Two separate counters, because the end of the fade is reported to the panel's own callback
    // and to the UI root's hook. Each has to come exactly once, so a missing report and a doubled
    // one both fail.
    int panelEnds = 0, rootEnds = 0;
    panel->registerFadeInCallback(PanelFadeFn([&] { ++panelEnds; }));
    panel->cbUIFadeIn = [&] { ++rootEnds; };
    content().show();
    // The fade runs over many steps; 40 must be enough for it to end, so a much longer fade needs
    // a larger number here.
    step(40);
    EXPECT_EQ(panelEnds, 1);
    EXPECT_EQ(rootEnds, 1);
}

// Cleared when the player leaves it, the screen hands its texture folder back.
TEST_F(PanelBonusTest, ClearedTheScreenHandsBackItsFolder) {
    build();
    // Checked first, because the folder reading as not loaded after the clear proves something
    // only if it was loaded before.
    ASSERT_TRUE(TextureManager::instance().isLoaded(BonusContent::TEXTURE_FOLDER));
    panel->clearPanel();
    EXPECT_FALSE(TextureManager::instance().isLoaded(BonusContent::TEXTURE_FOLDER));
}
