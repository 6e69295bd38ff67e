/*
 * Checks how the main module carries the player's currencies, energy and fighting power to the top
 * bar and the home screen, and how the bar's buttons lead on to features, sharing and help.
 * Player, root and links are process-wide, so they are reset on both sides of a test, and a test
 * sets its links and player around the call that starts the module. The plain tests in between
 * cover the helpers for rewards and time text. The last test joins the model, the confirm dialog
 * and the widget sounds through the frame's links.
 */
#include <gtest/gtest.h>

#include "core/events/GlobalTimer.h"
#include "platform/runtime/FrameSource.h"

#include "app/base/Constant.h"
#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "frame/ConfirmModule.h"
#include "frame/FrameLinks.h"
#include "frame/GameUtil.h"
#include "frame/MainModule.h"
#include "model/hero/Hero.h"
#include "model/tables/FullTime.h"
#include "model/tables/RewardData.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/DRewardInfo.h"
#include "screens/help/PanelHelp.h"
#include "screens/share/ShareManager.h"
#include "screens/top/PanelTop.h"
#include "support/LogCapture.h"
#include "support/SharePlatformFake.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/buttons/WidgetSound.h"
#include "widgets/cards/RewardUiData.h"

using namespace vt;

namespace {

// A home screen that just keeps what the module pushes into it. The numbers start at -1, so a
// value that was not pushed can be told from a pushed 0.
struct Home : GpuDisplayBase, IHomeTopValues {
    void setMoney(double m) override { money = m; }
    void setCash(int32_t c) override { cash = c; }
    void setEnergy(int32_t cur, int32_t max) override { energy = std::to_string(cur) + "/" + std::to_string(max); }
    void setFighting(int32_t f) override { fighting = f; }
    double money = -1;
    int32_t cash = -1, fighting = -1;
    std::string energy;
};

class MainModuleTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    void reset() {
        UIMain::resetForTests();
        BaseModule::resetForTests();
        UserManager::instance().resetForTests();
        ShareManager::resetForTests();
        TopBarFeatureLink::install(nullptr);
        GpuMain::resetForTests();
    }
    // The home screen's factory is registered before the module is set up. It also keeps the
    // object it makes, so a null home means that nothing has asked for the screen yet.
    void start() {
        UIMain::instance()->setSize(1280, 720);
        UIMain::instance()->registerPanelClass("PanelHome", [this] { return home = std::make_shared<Home>(); });
        MainModule::instance()->initialize();
    }
    std::shared_ptr<PanelTop> bar() {
        return std::dynamic_pointer_cast<PanelTop>(UIMain::instance()->cachedPanel("PanelTop"));
    }
    // Makes a player with one hero per pair and puts it in place of the current one. The heroes
    // get ids of their own, h0, h1 and so on.
    static std::shared_ptr<User> userWith(std::vector<std::pair<std::string, int32_t>> heroes) {
        auto u = std::make_shared<User>();
        int n = 0;
        for (auto& [dataId, fighting] : heroes) {
            auto h = std::make_shared<Hero>();
            h->id = "h" + std::to_string(n++);
            h->dataId = dataId;
            // Fighting power is a tenth of this attribute. The product is taken in double, since
            // 2000000000 times 10 doesn't fit 32 bits.
            h->attributes[Hero::PROP_MAX_HP] = fighting * 10.0;  // its fighting number
            u->allHeroes[h->id] = h;
        }
        UserManager::instance().user = u;
        return u;
    }
    std::shared_ptr<Home> home;
};

std::shared_ptr<DRewardInfo> info(const std::string& id, int32_t type, double amount, int32_t level = 0) {
    auto r = std::make_shared<DRewardInfo>();
    r->rewardDataID = id;
    r->type = type;
    r->amount = amount;
    // The level travels as parameter "0" and is part of what tells two rewards apart when they are
    // merged.
    r->params["0"] = amf::Value(level);
    return r;
}

}  // namespace

TEST_F(MainModuleTest, FightingPowerIsTheSumOfTheSixStrongest) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int32_t>> heroes;
        int32_t want;
    };
    // In the first case 900 + 800 + 800 + 700 + 600 + 500 = 4300 and the 400 is left out. In the
    // tie, four nines and two of the three fives give 46, whichever five is dropped. The lowest
    // value is written as a subtraction because 2147483648 itself doesn't fit an int.
    const Case cases[] = {
        {"seven heroes, the weakest left out", {{"1", 900}, {"2", 800}, {"3", 800}, {"4", 700}, {"5", 600}, {"6", 500}, {"7", 400}}, 4300},
        {"three heroes", {{"1", 10}, {"2", 20}, {"3", 30}}, 60},
        {"none", {}, 0},
        {"a tie at the sixth place", {{"9", 5}, {"1", 9}, {"2", 9}, {"3", 9}, {"4", 9}, {"8", 5}, {"7", 5}}, 46},
        {"sums beyond 32 bits are clamped", {{"1", 2000000000}, {"2", 2000000000}}, 2147483647},
        {"and below", {{"1", -2000000000}, {"2", -2000000000}}, -2147483647 - 1},
    };
    start();
    for (const auto& c : cases) {
        userWith(c.heroes);
        EXPECT_EQ(MainModule::fightingOfSixStrongest(), c.want) << c.what;
        // The computed sum has to reach both the bar and the home screen.
        MainModule::instance()->refreshFighting();
        ASSERT_TRUE(bar());
        EXPECT_EQ(bar()->fighting(), c.want) << c.what;
        ASSERT_TRUE(home);
        EXPECT_EQ(home->fighting, c.want) << c.what;
    }
}

TEST_F(MainModuleTest, RefreshTopCopiesTheCurrenciesOnlyWithAPlayer) {
    start();
    MainModule::instance()->refreshTop();  // no player: nothing, not even a home screen made
    EXPECT_FALSE(home);
    auto u = userWith({});
    u->setMoney(1234.5);
    u->setCash(77, std::nullopt);
    u->setEnergy(30);
    // The cap belongs to the design table, not to the player, so the refresh joins 30 from the one
    // with 120 from the other.
    UserContainer::instance()->energyMax = 120;
    MainModule::instance()->refreshTop();
    EXPECT_EQ(bar()->money(), 1234.5);
    EXPECT_EQ(bar()->cash(), 77);
    EXPECT_EQ(bar()->energy(), 30);
    EXPECT_EQ(bar()->topContent()->energyCap(), 120);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->money, 1234.5);
    EXPECT_EQ(home->cash, 77);
    EXPECT_EQ(home->energy, "30/120");
    // The fixture's reset leaves this table alone, so the cap is put back by hand.
    UserContainer::instance()->energyMax = 0;
}

TEST_F(MainModuleTest, TheBarsButtonsReachTheirFeatures) {
    auto platform = std::make_shared<test::SharePlatformFake>();
    platform->targets = {1, 2};
    // The platform and the features are in place before the module starts, because the bar is made
    // and bound during that start.
    ShareManager::instance().setPlatform(platform);
    struct Features : TopBarFeatureLink {
        std::vector<std::string> calls;
        bool moneyOpen = false;
        void showTopUp() override { calls.push_back("topup"); }
        void buyEnergyConfirm(bool mark) override { calls.push_back(std::string("energy:") + (mark ? "true" : "false")); }
        bool moneyShopOpen() override { return moneyOpen; }
        std::string moneyShopId() override { return "shop_money"; }
        void showStore(const std::string& id) override { calls.push_back("store:" + id); }
    };
    auto features = std::make_shared<Features>();
    TopBarFeatureLink::install(features);
    auto& calls = features->calls;
    // A reference into the installed object, so the shop can be opened later without installing a
    // new link.
    bool& moneyOpen = features->moneyOpen;
    start();
    auto b = bar();  // made while the module set itself up, with its bindings
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->shareOpen());
    EXPECT_TRUE(MainModule::instance()->shareOpen());

    auto& top = *b->topContent();
    top.clickCash();
    top.clickEnergy();
    top.clickMoney();  // the shop is not open yet for the tutorial: nothing
    moneyOpen = true;
    top.clickMoney();
    b->setShareType("HeroProperty", amf::Value(std::string("1001")));
    test::LogCapture log;
    top.clickShare();
    // Three entries for four clicks: the money click made while the shop was closed left none.
    EXPECT_EQ(calls, (std::vector<std::string>{"topup", "energy:true", "store:shop_money"}));
    // The platform offers 1 and 2, and the share goes out with 2. The hero id is the value handed
    // over in setShareType.
    EXPECT_TRUE(log.has("shareHeroProperty sharePlatfromId:2 heroDataId:1001"));  // reached the share builder
    EXPECT_TRUE(log.has("分享类型：HeroProperty,分享数据：1001"));
}

TEST_F(MainModuleTest, HelpButtonsAndTheHelpPage) {
    // Visibility and page are answered apart: only type 3 has a visible button, yet a page name
    // comes back for whatever type is asked.
    struct Help : TopBarFeatureLink {
        bool helpVisible(int32_t type) override { return type == 3; }
        std::string helpRes(int32_t type) override { return "help_" + std::to_string(type) + ".png"; }
    };
    TopBarFeatureLink::install(std::make_shared<Help>());
    start();
    // The bar's buttons exist once it is built (here from a folder without art).
    UIWidgetKit::install();
    bar()->topContent()->setMapPanelToAtlas(std::make_shared<TextureMap>());
    bar()->topContent()->build();
    // Fetches the button from the bar on each use instead of keeping a pointer to it.
    auto help = [&] { return bar()->topContent()->button(TopContent::HELP); };
    ASSERT_TRUE(help());
    auto& mm = *MainModule::instance();
    // No help type has been set yet; -1 fails the "greater than 0" test of the click just as 0
    // does.
    EXPECT_EQ(mm.helpType(), -1);
    mm.showHelp(3, true);
    EXPECT_TRUE(help()->visible());
    mm.showHelp(4, true);  // no page for the type
    EXPECT_FALSE(help()->visible());

    // showHelp keeps type 4 even though its button is hidden, and the click goes by the type
    // alone, so "help_4.png" opens.
    bar()->topContent()->clickHelp();  // type 4 > 0: the frame opens on the top-dialog layer
    auto& root = UIMain::instance();
    auto page = std::dynamic_pointer_cast<PanelHelp>(root->cachedPanel("PanelHelp"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->parent(), root->topLayer().get());
    EXPECT_EQ(page->page(), "help_4.png");
    runtime::ManualFrames frames{30};
    // The timer now runs on a frame source local to this test, so it is reset below before that
    // object goes away.
    GlobalTimer::instance().initialize(&frames);
    page->onClickClose();  // the frame fades out, then the top layer closes
    // The fade moves only when a frame is raised. The limit of five makes a fade that doesn't
    // finish fail the check below instead of looping for ever.
    for (int i = 0; i < 5 && root->topLayer()->numChildren() > 0; ++i) frames.raise();
    EXPECT_EQ(root->topLayer()->numChildren(), 0);
    GlobalTimer::instance().resetForTests();

    mm.showHelp(0);
    bar()->topContent()->clickHelp();  // no help type: nothing shows
    EXPECT_EQ(root->topLayer()->numChildren(), 0);
}

TEST(GameUtil, MergeRewardsByTheFullKeyWithoutChangingTheInput) {
    UserManager::instance().resetForTests();
    const int32_t money = Constant::ITEM_TYPE_CURRENCY_MONEY;
    auto a = info("m", money, 2), b = info("m", money, 3), otherLevel = info("m", money, 4, 1);
    test::LogCapture log(false);
    // The first two agree in id, type and level and add up to 2 + 3 = 5. The last has the same id
    // and type but level 1, so it stays a record of its own with 4.
    auto merged = GameUtil::mergeRewards({a, b, info("nothing", 601, 1), otherLevel});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0]->curAmount, 5);
    EXPECT_EQ(merged[0]->designAmount, 5);
    EXPECT_EQ(merged[1]->designAmount, 4);
    EXPECT_EQ(a->amount, 2);  // the input stays as it was
    EXPECT_TRUE(log.has("[ERROR]"));  // the item missing from the design data is reported and left out

    // The same kind of input without merging: 2 and 3 stay two records, and the unknown item is
    // again left out.
    auto list = GameUtil::createRewardUiDataArrayForDRewardInfo({a, b, info("nothing", 601, 1)});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->designAmount, 2);
    EXPECT_EQ(list[1]->designAmount, 3);
}

TEST(GameUtil, DesignRewardsBecomeDisplayRecordsOneByOne) {
    UserManager::instance().resetForTests();
    auto money = std::make_shared<RewardData>();
    money->type = Constant::ITEM_TYPE_CURRENCY_MONEY;
    money->rewardDataID = "m";
    // With the lowest and highest amount equal, the amount shown can only be 7.
    money->amountMin = money->amountMax = 7;
    auto missing = std::make_shared<RewardData>();
    missing->type = 601;
    missing->rewardDataID = "nothing";
    test::LogCapture log(false);
    auto list = GameUtil::createRewardUiDataArrayForRewardData({money, missing, money});
    ASSERT_EQ(list.size(), 2u);  // no merging; the missing item is left out
    EXPECT_EQ(list[0]->designAmount, 7);
    EXPECT_EQ(list[0]->name, StringTableManager::instance().COMMON_MONEY);
    // The same design reward given twice yields two separate records, so changing one on screen
    // doesn't change the other.
    EXPECT_NE(list[0], list[1]);
}

TEST(GameUtil, TimeTextPadsOnlyHourAndMinute) {
    struct Case {
        int y, mo, d, h, mi;
        const char* want;
    };
    // Month and day keep their single digit while hour and minute are filled to two, so 7 March at
    // 9:05 reads "2015/3/7 09:05".
    for (const auto& c : {Case{2015, 12, 31, 23, 59, "2015/12/31 23:59"}, Case{2016, 1, 1, 0, 0, "2016/1/1 00:00"},
                          Case{2015, 3, 7, 9, 5, "2015/3/7 09:05"}}) {
        FullTime t;
        t.year = c.y;
        t.month = c.mo;
        t.day = c.d;
        t.hour = c.h;
        t.minute = c.mi;
        EXPECT_EQ(GameUtil::getTimeStrFromFullTime(t), c.want);
    }
}

TEST_F(MainModuleTest, TheFrameAnswersTheModelAndTheWidgets) {
    FrameLinks::install();
    start();
    auto u = userWith({});
    u->setMoney(42);  // the model asks the frame to refresh the top bar
    EXPECT_EQ(bar()->money(), 42);

    struct TopUp : TopBarFeatureLink {
        std::vector<std::string>* calls = nullptr;
        void showTopUp() override { calls->push_back("topup"); }
    };
    std::vector<std::string> calls;
    auto topUp = std::make_shared<TopUp>();
    topUp->calls = &calls;
    TopBarFeatureLink::install(topUp);
    // The fixture doesn't set the confirm module up, and the offer below needs it to show its
    // question.
    ConfirmModule::instance()->initialize();
    // The path runs from the model's link to the frame, on to the confirm dialog, and from its OK
    // to the top-up feature. Nothing is opened before the player agrees.
    UserScreensLink::get().offerTopUp("cash too short");
    auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text(), "cash too short");
    EXPECT_TRUE(d->showsCancel());
    d->onClickOk();
    EXPECT_EQ(calls, std::vector<std::string>{"topup"});

    test::LogCapture log;
    // The widgets know only their sound hook; the log line shows that the frame's links have tied
    // it to the sound manager.
    WidgetSound::playId(WidgetSound::TYPE_BUTTON_CLICK);  // through the sound manager
    EXPECT_TRUE(log.has("playId:ButtonClick"));
    // The fixture's reset covers neither this link nor the confirm module, so both are cleared
    // here before the next test.
    UserScreensLink::install(nullptr);
    ConfirmModule::resetForTests();
}
