// The answers the program's module table installs for calls of the lower libraries that the features above
// them own: the dragon screen's training count, won stages' daily task counts, the home's task dot after an
// energy purchase, the bag's way to the dragon's pets, the rewards show's head, the GM console's status lines,
// the home's way to the announcements and the guild board's way to a boss fight on the world map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/text/StringTableManager.h"
#include "core/data/DesignInstance.h"
#include "features/bag/BackPackModule.h"
#include "features/bag/BagContent.h"
#include "features/bag/ILotteryBagResults.h"
#include "features/campaign/storyline/StorylineModule.h"
#include "features/guild/IPanelGuild.h"
#include "features/home/HomeModule.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/PanelHome.h"
#include "features/lottery/ui/LotteryBagResultsContent.h"
#include "features/purchase/PurchaseModule.h"
#include "features/rozivi/IPanelRozivi.h"
#include "features/rozivi/RoziviModule.h"
#include "features/system/debug/DebugFeatureLink.h"
#include "features/system/notice/NoticeModule.h"
#include "features/system/notice/PanelNotice.h"
#include "features/task/BonusMoudule.h"
#include "features/tutorial/GuideFeatureLink.h"
#include "features/worldmap/ForestModule.h"
#include "frame/ConfirmModule.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/PurchaseContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/image/ImageDecoder.h"
#include "screens/base/SharedScreens.h"
#include "screens/base/SharedScreensLink.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "vantor/ModuleTable.h"

using namespace vt;

namespace {

// The dragon screen as far as these links go.
struct DragonScreen : GpuDisplayBase, IPanelRozivi {
    // Only the two calls the pet gem test looks at are recorded, in the order they come; the other
    // overrides do nothing.
    std::vector<std::string> calls;
    void initRoziviData(const RoziviUiDataPtr&) override { calls.push_back("data"); }
    void setTrainIsEnabled(bool, bool) override {}
    void roziviPetTrainIsEnabled(bool) override {}
    void setMaterials(const RewardUiDataPtr&, int32_t) override {}
    void setCashTrainBtn(int32_t, bool, int32_t) override {}
    void setTabTips(bool) override {}
    void playExpAni(int32_t, int32_t, bool) override {}
    void initRoziviPet(const std::vector<RoziviPetUiDataPtr>&) override { calls.push_back("pets"); }
    void roziviPetNextLevel(const RoziviPetUiDataPtr&) override {}
    void drmonPetLevelMax() override {}
    void refreshCurPetData(const RoziviPetUiDataPtr&) override {}
    void showItemGemBuildUp(const std::shared_ptr<ItemPetGemBuildUpUiData>&) override {}
};

// The tests call the links directly, through get(), and look at what changes in the player, the
// modules or the screens.
class ProgramLinksTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The modules are reset before moduleTable() is called, which is done here for its effect:
        // it installs the links that the tests fetch.
        BaseModule::resetForTests();
        moduleTable();
        user = std::make_shared<User>();
        UserManager::instance().user = user;
    }
    void TearDown() override {
        // An installed link outlives the fixture, so these are taken out before the modules and
        // the player they read are reset.
        RoziviFeatureLink::install(nullptr);
        BagFeatureLink::install(nullptr);
        SharedScreensLink::install(nullptr);
        DebugFeatureLink::install(nullptr);
        HomeFeatureLink::install(nullptr);
        StorylineFeatureLink::install(nullptr);
        PurchaseFeatureLink::install(nullptr);
        GuildFeatureLink::install(nullptr);
        DesignInstance<BonusContainer>::resetForTests();
        NoticeContainer::resetForTests();
        UserManager::instance().resetForTests();
        BaseModule::resetForTests();
        AppTest::TearDown();
    }
    // The same object the UserManager holds. Keeping it here lets a test take the player away from
    // the manager and still read the record afterwards.
    std::shared_ptr<User> user;
};

TEST_F(ProgramLinksTest, TheDragonsTrainingCountGoesToThePlayersTaskRecord) {
    RoziviFeatureLink::get().setRoziviCulture(4);
    EXPECT_EQ(user->bonusData->roziviCulture, 4);
    // With the manager's player gone the call must neither crash nor write: the old record, still
    // held by the fixture, stays at 4 and does not become 5.
    UserManager::instance().user = nullptr;
    RoziviFeatureLink::get().setRoziviCulture(5);  // no player: nothing to count on
    EXPECT_EQ(user->bonusData->roziviCulture, 4);
}

TEST_F(ProgramLinksTest, AWonStageCountsTowardsItsOwnDailyTaskUntilTheNextTaskRecord) {
    struct Case {
        bool elite;
        int32_t story, hero;  // the counts after one won stage from the server's 2 and 5
    };
    for (const Case c : {Case{false, 3, 5}, Case{true, 2, 6}}) {
        // Both counts are set again for each case, so nothing carries over: a normal stage turns 2
        // and 5 into 3 and 5, an elite one into 2 and 6.
        user->bonusData->passInstanceTimes = 2;
        user->bonusData->passHeroInstanceTimes = 5;
        StorylineFeatureLink::get().passInstance(c.elite);
        EXPECT_EQ(user->bonusData->passInstanceTimes, c.story) << c.elite;
        EXPECT_EQ(user->bonusData->passHeroInstanceTimes, c.hero) << c.elite;
    }
}

// A stage started or swept without the energy it costs offers the energy purchase: with the local checks the
// short cash is said at once, without them (the server's refusal) the offer itself shows.
TEST_F(ProgramLinksTest, AStageShortOfEnergyOffersTheEnergyPurchase) {
    auto table = std::make_shared<PurchaseContainer>();
    auto d = std::make_shared<PurchaseData>();
    // Two purchases of 120 energy each, the first for 50 cash and the second for 100.
    d->id = "energy", d->buyTimes = 2, d->addEnergyValue = 120, d->consumeList = {50, 100};
    table->mapDesignData = DesignDataMap{{"energy", d}};
    DesignInstance<PurchaseContainer>::take(table);
    // The shared screens and the confirm module have to be ready before the first offer, since
    // both answers show in the common confirm dialog.
    SharedScreens::install();
    ConfirmModule::instance()->initialize();
    auto dialogText = [] {
        auto c = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return c && c->parent() ? c->text() : std::string("<none>");
    };
    auto& t = StringTableManager::instance();
    user->setCash(10, "TEST");
    // The local check compares the player's 10 cash with the first price of 50, so the refusal
    // shows in place of the offer.
    StorylineFeatureLink::get().offerEnergy(true);
    EXPECT_EQ(dialogText(), t.getValue("PURCHASE_FAIL_CASH_IS_NOT_ENOUGH"));
    // The first dialog is closed here, or its text could be read again as the answer to the second
    // call.
    UIMain::instance()->hideTop();
    StorylineFeatureLink::get().offerEnergy(false);
    // The player still has only 10 cash, yet the offer shows. It names the first price, 50, and
    // the 2 purchases the table allows, as none has been made.
    EXPECT_EQ(dialogText(), StringTableManager::replaceString2(t.getValue("PURCHASE_CONTENT"), "{cash}", "50", "{count}", "2"));
    // TearDown does not reset this table, so the test does it itself.
    DesignInstance<PurchaseContainer>::resetForTests();
}

// The tutorial's way to the chapter screen has the screen's sheets decoded on other threads while the spinner
// fades in, not by the loads behind it.
TEST_F(ProgramLinksTest, TheTutorialsChapterScreenHasItsSheetsDecodedWhileTheSpinnerFadesIn) {
    // The smallest sheet that will do: one 4 by 4 piece, which fits into the 8 by 4 bitmap made
    // below.
    const std::string xml = "<TextureAtlas imagePath=\"s.png\"><SubTexture name=\"t\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/></TextureAtlas>";
    // Raised by one for each folder, so the two PNG files differ in their pixels.
    uint32_t colour = 0x336699FF;
    for (const char* folder : {"ui_assets/panel/battlelist/common", "art_assets/battlelist"}) {
        const auto png = image::ImageDecoder::encodePng(image::Bitmap(8, 4, colour++));
        roots->putInstall(std::string(folder) + "/s.png", std::string(png.begin(), png.end()));
        roots->putInstall(std::string(folder) + "/s.xml", xml);
    }
    auto& loader = image::ImageLoader::shared();
    // The loader is shared by the whole process, so it is emptied first; otherwise sheets loaded
    // by earlier tests could disturb the count.
    loader.clear();
    SharedScreens::install();
    GuideFeatureLink::get().showChapterScreen(nullptr);
    // No frame is run between the call and this check, so the two sheets must have been handed to
    // the decoder by the call itself.
    EXPECT_EQ(loader.decodedAhead(), 2u) << "one sheet of each folder";
}

// An opened lottery box plays the lottery feature's own result overlay in the bag, not the plain reward dialog.
TEST_F(ProgramLinksTest, TheBagPlaysTheDrawResultsOverlay) {
    // A reference to the factory the bag itself holds, not a copy, so this checks what the module
    // table put there.
    const auto& factory = BagContent::lotteryResultsFactory();
    ASSERT_TRUE(factory);
    auto results = factory(nullptr);
    ASSERT_TRUE(results);
    // The bag sees just the interface; the cast of its display object shows which overlay is
    // really behind it.
    EXPECT_TRUE(std::dynamic_pointer_cast<LotteryBagResultsContent>(results->display()));
    // The factory is a static of the bag's content that TearDown leaves alone, so it is emptied
    // here.
    BagContent::lotteryResultsFactory() = nullptr;
}

TEST_F(ProgramLinksTest, AnEnergyPurchaseRefreshesTheHomesTaskDot) {
    auto table = std::make_shared<BonusContainer>();
    auto task = std::make_shared<BonusEveryDayData>();
    task->id = "buy1";
    // The daily task counts energy purchases and is reached at one, so the player's buyPowerTimes
    // alone decides between 0 of 1 and 1 of 1.
    task->bonus->type = BonusContainer::BONUS_TYPE_BUY_POWER;
    task->count = 1;
    table->mapEveryDayBonus["buy1"] = task;
    DesignInstance<BonusContainer>::take(table);
    PurchaseFeatureLink::get().energyBought();  // no home screen yet: nothing to refresh, nothing made
    EXPECT_FALSE(UIMain::instance()->hasPanel(PanelHome::ID));
    // The panel class is registered only now, after the check that the link makes no home screen
    // of its own accord.
    UIMain::instance()->registerPanelClass(PanelHome::ID, [] { return PanelHome::create(); });
    auto home = HomeModule::panel();
    ASSERT_TRUE(home);
    user->bonusData->buyPowerTimes = 0;
    PurchaseFeatureLink::get().energyBought();
    // The entry is an optional: false means that the task's key is present with its dot off, which
    // is not the same as having no entry at all.
    EXPECT_EQ(HomeKeys::entry(home->homeContent()->tips(), BonusMoudule::HOME_TIPS_KEY), std::optional<bool>(false));
    user->bonusData->buyPowerTimes = 1;  // as the purchase's reply counts it
    PurchaseFeatureLink::get().energyBought();
    EXPECT_EQ(HomeKeys::entry(home->homeContent()->tips(), BonusMoudule::HOME_TIPS_KEY), std::optional<bool>(true))
        << "the task's count is reached: the home's task control carries its dot";
}

TEST_F(ProgramLinksTest, APetGemFromTheBagOpensTheDragonScreenOnItsPets) {
    std::shared_ptr<DragonScreen> screen;
    // The assignment in the lambda both keeps the new screen for the checks and returns it to the
    // UI. The variable stays null if the link never has the panel made.
    UIMain::instance()->registerPanelClass(RoziviModule::PANEL_ID, [&] { return screen = std::make_shared<DragonScreen>(); });
    // The player is given a dragon record before the link opens the dragon's screen.
    user->rozivi = std::make_shared<UserRozivi>();
    BagFeatureLink::get().showRoziviPets();
    ASSERT_TRUE(screen) << "the dragon screen did not open";
    EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(RoziviModule::PANEL_ID));
    ASSERT_FALSE(screen->calls.empty());
    // The screen has to receive its own data first and the pets last, so that the pets are what
    // the player ends up seeing. Further recorded calls in between would be accepted.
    EXPECT_EQ(screen->calls.front(), "data");
    EXPECT_EQ(screen->calls.back(), "pets");
}

// The avatar is asked for in three states: no home screen, a home screen without a player, and one
// that shows a player. The first two must give an empty text, and asking must not create the
// screen.
TEST_F(ProgramLinksTest, TheRewardsShowsHeadIsTheAvatarTheHomeScreenShows) {
    EXPECT_EQ(SharedScreensLink::get().playerAvatar(), "") << "no home screen yet";
    EXPECT_FALSE(UIMain::instance()->hasPanel(PanelHome::ID)) << "asking made the home screen";
    UIMain::instance()->registerPanelClass(PanelHome::ID, [] { return PanelHome::create(); });
    auto home = HomeModule::panel();
    ASSERT_TRUE(home);
    EXPECT_EQ(SharedScreensLink::get().playerAvatar(), "") << "the home screen has shown no player";
    auto info = std::make_shared<UserInfoUiData>();
    // Only the small picture's id is filled in, so the answer can have come from no other field.
    info->smallResID = "hero01s";
    home->userInfo(info);
    EXPECT_EQ(SharedScreensLink::get().playerAvatar(), "hero01s");
}

}  // namespace

TEST_F(ProgramLinksTest, TheStatusLinesReadThePlayersArenaAndTrialCounts) {
    // The five numbers are all different, so a line that read the wrong field would not match.
    user->arena->currIndex = 17;
    user->arena->challengeRemainCount = 3;
    user->arena->challengeBuyCount = 1;
    user->artifactBattle().fightRemainAmount = 4;
    user->artifactBattle().fightBuyCount = 2;
    auto& link = DebugFeatureLink::get();
    EXPECT_EQ(link.arenaStatus(), "status, currIndex:17 challengeRemainCount:3 challengeBuyCount:1");
    EXPECT_EQ(link.artifactBattleStatus(), "status, fightRemainAmount:4 fightBuyCount:2");
    // Without a player the arena line is empty; it must not read through the null pointer.
    UserManager::instance().user = nullptr;
    EXPECT_EQ(link.arenaStatus(), "");
}

TEST_F(ProgramLinksTest, TheHomeAsksTheAnnouncementsOnceALogin) {
    auto table = std::make_shared<NoticeContainer>();
    table->gameNotice = std::make_shared<GameNoticeData>();
    table->gameNotice->openLv = 7;
    // The table has to be in place before the link is asked for the opening level, which it reads
    // from there. A refused table ends the test here.
    ASSERT_TRUE(NoticeContainer::instance()->setInstance(table));
    auto& link = HomeFeatureLink::get();
    EXPECT_EQ(link.gameNoitceOpenLv(), 7);
    EXPECT_EQ(link.gameNoticeIsOpen(), std::optional<bool>(false));
    // The panel's class must be known to the UI before showNotice() is called to open it.
    UIMain::instance()->registerPanelClass(NoticeModule::PANEL_ID, [] { return std::make_shared<PanelNotice>(); });
    link.showNotice(NoticeModule::RETURN_HOME);
    EXPECT_EQ(link.gameNoticeIsOpen(), std::optional<bool>(true));
    // The link fetched above stays the same object, yet its answer falls back to false. It
    // therefore has to ask the module each time and may not remember the answer.
    BaseModule::resetForTests();  // a logout forgets the module
    EXPECT_EQ(link.gameNoticeIsOpen(), std::optional<bool>(false));
}

TEST_F(ProgramLinksTest, ABossCallOnTheGuildBoardOpensTheWorldMapOnItsBossList) {
    auto forest = ForestModule::instance();
    // The starting value is asserted first, so that the 2 below can only come from the call in
    // between.
    ASSERT_EQ(forest->panelEnterType(), 1);
    // No boss with this id has been added in the test; only the way the map is entered is looked
    // at.
    GuildFeatureLink::get().startBossFight("boss7");
    EXPECT_EQ(forest->panelEnterType(), 2) << "the world map entered from the guild, back to its boss list";
}
