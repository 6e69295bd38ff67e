// The draw module against the local zone server: opening shows the prices, counts and free states the module
// works out, a draw is checked before it is sent and its reply applied (the balance, the rewards: drawn heroes
// join the bag on client and server alike), the count-downs, and the texts of refusals.
#include <gtest/gtest.h>

#include <fstream>

#include "app/text/StringTableManager.h"
#include "core/data/DesignInstance.h"
#include "features/lottery/IPanelLottery.h"
#include "features/lottery/LotteryModule.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/ItemData.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "platform/amf/Codec.h"
#include "platform/image/ImageDecoder.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LinkedZoneFixture.h"
#include "support/LotteryTables.h"

using namespace vt;
using namespace vt::test;

namespace {

// Stands in for the real panel and records the last value the module passed to each setter. The
// start values are ones the tests do not expect, so a setter that was not called shows up as a
// failure; the optionals tell an empty text, which means free now, from no call at all.
struct DrawScreen : GpuDisplayBase, IPanelLottery {
    int32_t tenMoney = -1, oneMoney = -1, oneCount = -9, tenCount = -9, perDay = -1, tenCash = -1, oneCash = -1;
    int32_t guarantee = -1;
    std::optional<std::pair<int32_t, std::string>> moneyFree;
    std::optional<std::string> cashFree;
    std::vector<RewardUiDataPtr> results;
    int32_t kind = -1;
    std::string bonus;
    int32_t shown = 0;
    void tenLotteryMoney(int32_t p) override { tenMoney = p; }
    void oneLotteryMoney(int32_t p) override { oneMoney = p; }
    void oneLotteryMoneyTime(int32_t n) override { oneCount = n; }
    void tenLotteryMoneyTime(int32_t n) override { tenCount = n; }
    void oneLotteryMoneyLastFreeTime(int32_t n) override { perDay = n; }
    void setOneLotteryFreeTime(int32_t n, const std::string& cd) override { moneyFree = std::pair{n, cd}; }
    void tenLotteryCash(int32_t p) override { tenCash = p; }
    void oneLotteryCash(int32_t p) override { oneCash = p; }
    void setOneCashLotteryFreeCD(const std::string& cd) override { cashFree = cd; }
    void cashTipTimes(int32_t n) override { guarantee = n; }
    void showLotteryResultes(const std::vector<RewardUiDataPtr>& r, int32_t k, const std::string& b) override {
        results = r;
        kind = k;
        bonus = b;
        ++shown;
    }
    void bgImg(const gpu::DisplayObjectPtr& p) override { picture = p; }
    gpu::DisplayObjectPtr picture;
};

// Builds a new table on every call, so the file written for the server and the client's design
// instance do not share objects.
std::shared_ptr<HeroContainer> heroTable() { return lotteryHeroes(heroLevelTable(10, 100)); }

// Runs the real module and the zone server in one process. Both sides get the same lottery and
// hero tables, and a test compares the client's `user` with the server's `stored` record after a
// draw.
class LotteryModuleTest : public LinkedZoneFixture {
protected:
    void SetUp() override {
        LinkedZoneFixture::SetUp();
        LotteryContainer::registerTypes();
        startZone("lottery", "LotteryContainer", lotteryTable(), [this](zone::ZoneServerOptions&) {
            auto bytes = amf::encodeAs(heroTable());
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement.
            std::ofstream(std::filesystem::path(assets) / "data_bin" / "HeroContainer", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            // Opening for output truncates, so the list names just these three tables whatever it
            // held before.
            std::ofstream(std::filesystem::path(assets) / "data_bin" / "list.txt")
                << "UserContainer\nHeroContainer\nLotteryContainer\n";
        });
        DesignInstance<LotteryContainer>::take(lotteryTable());
        DesignInstance<HeroContainer>::take(heroTable());
        auto items = ItemContainer::instance();
        items->mapDesignData = DesignDataMap{};
        // Items are given names made from their ids; the bonus text of the ten cash draw later
        // looks for "name_gift".
        for (const char* id : {"i1", "gift"}) {
            auto item = std::make_shared<ItemNormalData>();
            item->id = id;
            item->name = std::string("name_") + id;
            (*items->mapDesignData)[id] = item;
        }
        SharedScreens::install();
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        // The screen is built when the UI first asks for the panel, so `screen` stays null until
        // then. Tests go through open() or pump for it before they read it.
        ui->registerPanelClass(IPanelLottery::ID, [this] { return screen = std::make_shared<DrawScreen>(); });
        makeLink();
        ConfirmModule::instance()->initialize();
        LotteryModule::instance()->initialize();
        ASSERT_NO_FATAL_FAILURE(logInNewPlayer("drawer", "抽奖者abc"));
        // This is the record in the server's own store, not a copy: changing it changes what the
        // server works with. The client user is filled after the amounts are set, so both sides
        // start with 10000 money and cash at level 10.
        stored = server->store().find("drawer")->user;
        stored->level = 10;
        stored->money = 10000;
        stored->cash = 10000;
        user = std::make_shared<User>();
        user->initByMsg(*stored);
        UserManager::instance().user = user;
    }
    // The design tables are process-wide, so they are dropped here before the base fixture goes,
    // and the next test does not inherit them.
    void TearDown() override {
        DesignInstance<LotteryContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        DesignInstance<ItemContainer>::resetForTests();
        DesignInstance<VipContainer>::resetForTests();
        LinkedZoneFixture::TearDown();
    }
    void open() {
        // No loading overlay runs here: its fade-in's end is given by hand.
        LotteryModule::instance()->onLoadingLottery();
        // The ten cash price starts at -1, so a value of 0 or more shows that the prices have
        // arrived. A failed ASSERT leaves just this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(pump([&] { return screen && screen->tenCash >= 0; }));
    }
    // Hands the module the event a tap on the screen's button would raise, without needing a
    // button.
    void raise(const char* id) { LotteryModule::instance()->callback(std::make_shared<DisplayEvent>(id)); }
    std::string dialogText() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        // The panel stays cached with its last text after it is hidden, so being on the display
        // tree is what tells an open dialog from an old one.
        return d && d->parent() ? d->text() : "<none>";
    }
    size_t heroes(const std::string& dataId) const {
        size_t n = 0;
        // Adds 0 or 1 per entry and skips null ones. Counting shows a hero that was added twice,
        // which a plain "contains" check would miss.
        for (const auto& h : stored->allHeroes) n += h && h->dataId == dataId;
        return n;
    }
    std::shared_ptr<DrawScreen> screen;
    std::shared_ptr<User> user;
    DUserInfoPtr stored;
};

}  // namespace

TEST_F(LotteryModuleTest, OpeningShowsThePricesCountsAndFreeStates) {
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(screen->oneMoney, 150);
    EXPECT_EQ(screen->tenMoney, 900);
    EXPECT_EQ(screen->oneCash, 280);
    EXPECT_EQ(screen->tenCash, 2520);
    EXPECT_EQ(screen->oneCount, 20);
    EXPECT_EQ(screen->tenCount, 2);
    EXPECT_EQ(screen->perDay, 5);
    ASSERT_TRUE(screen->moneyFree);
    // The pair is the free draws left and the count-down text; an empty text means no cool-down is
    // running.
    EXPECT_EQ(*screen->moneyFree, (std::pair<int32_t, std::string>{5, ""})) << "the show's five free draws";
    // Comparing with a filled optional fails both when the setter was not called and when a
    // count-down was shown.
    EXPECT_EQ(screen->cashFree, std::optional<std::string>(""));
}

// The 1280 x 960 background's decode is most of the opening: it runs on another thread while the spinner fades
// in, and the load that follows takes its pixels.
TEST_F(LotteryModuleTest, TheBackgroundIsDecodedWhileTheSpinnerFadesInAndReachesTheScreen) {
    // The small odd size serves as a mark: the width and height checked at the end can come from
    // this picture alone. It has to be installed before showPanel(), which starts the decode.
    const auto png = image::ImageDecoder::encodePng(image::Bitmap(64, 48, 0x336699FF));
    roots.putInstall(LotteryModule::BG_PICTURE, std::string(png.begin(), png.end()));
    auto& loader = image::ImageLoader::shared();
    // The loader is shared by the process, so it is emptied for the counts of decoded pictures to
    // start from 0.
    loader.clear();
    // open() is not used here because the test looks between its two halves: after showPanel() one
    // decoded picture waits, and after onLoadingLottery() none does.
    LotteryModule::instance()->showPanel();
    EXPECT_EQ(loader.decodedAhead(), 1u) << "nothing decodes before the spinner's fade-in has ended";
    LotteryModule::instance()->onLoadingLottery();
    EXPECT_EQ(loader.decodedAhead(), 0u) << "the load took the decoded pixels";
    ASSERT_TRUE(pump([&] { return screen && screen->picture && screen->tenCash >= 0; }));
    EXPECT_EQ(screen->picture->width(), 64);
    EXPECT_EQ(screen->picture->height(), 48);
}

TEST_F(LotteryModuleTest, ATenCashDrawBringsTheHeroesIntoTheBagOnClientAndServerAlike) {
    ASSERT_NO_FATAL_FAILURE(open());
    raise(IPanelLottery::EVENT_PANEL_LOTTERY_TEN_CASH_CLICK);
    ASSERT_TRUE(pump([&] { return screen->shown == 1; }));
    EXPECT_EQ(screen->kind, IPanelLottery::LOTTERY_CASH);
    EXPECT_EQ(user->cash(), 10000 - 2520);
    EXPECT_EQ(stored->cash, 10000 - 2520);
    // The draw gives both heroes and some repeats. One entry per hero in the server's bag shows
    // that a repeat did not become a second hero.
    for (const char* id : {"hA", "hS"}) {
        EXPECT_TRUE(user->containsHero(id)) << id;
        EXPECT_EQ(heroes(id), 1u) << id;
    }
    // The client is compared with the server instead of with a fixed amount, so the check holds
    // however many repeats the draw gave.
    EXPECT_EQ(user->readMaterials(401).getAmount("hA"), stored->materials["401"]["hA"]) << "the repeats as fragments";
    // Builds the expected text from the same string table entry, with 1 for the count and the
    // gift's name from the item table filled in SetUp.
    EXPECT_EQ(screen->bonus, StringTableManager::replaceString2(StringTableManager::instance().getValue("LOTTERY_TIPS_CONTENT"),
                                                                "{count}", "1", "{name}", "name_gift"));
    EXPECT_EQ(screen->guarantee, 10) << "ten cash draws made";
}

TEST_F(LotteryModuleTest, APaidDrawThePlayerCannotPayIsRefusedBeforeItIsSent) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Taken as a base because the new player's counter need not be 0; later checks look at the
    // difference.
    const int32_t draws = user->bonusData->moneyLotteryTimes;
    raise(IPanelLottery::EVENT_PANEL_LOTTERY_ONE_MONEY_CLICK);
    ASSERT_TRUE(pump([&] { return screen->shown == 1; })) << "the free money draw";
    // The first draw is one of the day's free ones, so the money stays at 10000 while the free
    // count goes from 5 to 4.
    EXPECT_EQ(user->money(), 10000);
    // A money draw counts towards its daily task at once, as the server counts it.
    EXPECT_EQ(user->bonusData->moneyLotteryTimes, draws + 1);
    ASSERT_TRUE(stored->bonusInfo);
    EXPECT_EQ(stored->bonusInfo->moneyLotteryTimes, user->bonusData->moneyLotteryTimes);
    ASSERT_TRUE(screen->moneyFree);
    EXPECT_EQ(screen->moneyFree->first, 4);
    EXPECT_EQ(screen->moneyFree->second, "00:09:59") << "the cool-down starts, a few frames after the draw";
    EXPECT_TRUE(LotteryModule::instance()->moneyCountdownRunning());
    // One less than the price of 150, and on the client alone: the server's record keeps its
    // amount. With the cool-down running the next draw is a paid one, so it is the module's own
    // check that must stop it.
    user->setMoney(149);
    const auto before = stored->money;
    raise(IPanelLottery::EVENT_PANEL_LOTTERY_ONE_MONEY_CLICK);
    // The condition is never true, so this runs to its limit of 10 and gives a wrongly sent draw
    // the chance to come back and change the counts below.
    pump([] { return false; }, 10);
    EXPECT_EQ(dialogText(), StringTableManager::instance().getValue("COMMON_NO_MONEY"));
    EXPECT_EQ(screen->shown, 1);
    EXPECT_EQ(stored->money, before);
    EXPECT_EQ(user->bonusData->moneyLotteryTimes, draws + 1) << "a refused draw counts nothing";
}

TEST_F(LotteryModuleTest, TheMoneyCountDownTicksAndEndsInTheFreeState) {
    ASSERT_NO_FATAL_FAILURE(open());
    raise(IPanelLottery::EVENT_PANEL_LOTTERY_ONE_MONEY_CLICK);
    ASSERT_TRUE(pump([&] { return screen->shown == 1; }));
    // Just after the draw the count-down reads 00:09:59. Moving on 598 seconds leaves a second or
    // so, and as the frames spent pumping vary, just the hours and minutes are compared.
    clock->advance(599'000 - 1000);
    // Moving the clock updates nothing by itself; the count-down is worked out again when a frame
    // is raised.
    frames.raise();
    ASSERT_TRUE(screen->moneyFree);
    EXPECT_EQ(screen->moneyFree->second.substr(0, 6), "00:00:");
    clock->advance(5000);
    frames.raise();
    // Past the end the text is empty again and the 4 draws left are kept: the end of a cool-down
    // uses up none.
    EXPECT_EQ(*screen->moneyFree, (std::pair<int32_t, std::string>{4, ""}));
    EXPECT_FALSE(LotteryModule::instance()->moneyCountdownRunning());
}

TEST_F(LotteryModuleTest, ServerRefusalsShowTheTextsOfTheirCodes) {
    struct Case {
        int32_t code;
        const char* key;
    };
    // The codes are given straight to the module's error handler, so no draw has to fail on the
    // server to reach them.
    for (const auto& k : std::vector<Case>{{-5, "LOTTERY_CONSUME_MONEY_TENTIMES_NO_OPEN"},
                                           {-4, "LOTTERY_CONSUME_TIMES_NOT_ENOUGH"},
                                           {-3, "COMMON_NO_CASH"},
                                           {-2, "COMMON_NO_MONEY"}}) {
        // Hides the dialog of the row before, so the text read next can come from this code alone.
        ConfirmModule::instance()->hidePanel();
        LotteryModule::instance()->onLotteryError(std::make_shared<SLotteryErrorCode>(k.code));
        EXPECT_EQ(dialogText(), StringTableManager::instance().getValue(k.key)) << k.code;
    }
    // Codes without a text of their own open no dialog, whether negative or positive.
    for (int32_t code : {-1, 1, 7}) {
        ConfirmModule::instance()->hidePanel();
        LotteryModule::instance()->onLotteryError(std::make_shared<SLotteryErrorCode>(code));
        EXPECT_EQ(dialogText(), "<none>") << code;
    }
}

// The price is A times the level plus B. At level 10 a single draw costs 5 * 10 + 100 = 150 and
// ten cost 40 * 10 + 500 = 900, before the VIP row has its say.
TEST(LotteryRulesTest, PricesFollowTheFirstBandAndTheVipRow) {
    auto t = std::make_shared<LotteryTypeData>();
    auto band = std::make_shared<LotteryLibraryIdData>();
    band->minLevel = 1;
    band->maxLevel = 20;
    band->consumeOnceA = 5;
    band->consumeOnceB = 100;
    band->consumeTenA = 40;
    band->consumeTenB = 500;
    // Covers the same levels as the first band but costs more. Were it chosen, a single draw would
    // come to 5 * 10 + 9999 = 10049, so the expected 150 proves that the first match wins.
    auto later = std::make_shared<LotteryLibraryIdData>(*band);
    later->consumeOnceB = 9999;
    t->libraryIdDatas = {band, later};
    auto vips = std::make_shared<VipContainer>();
    auto levels = std::make_shared<VipData>();
    levels->id = "vip";
    auto discount = std::make_shared<VipPrivilegeData>();
    discount->moneyLotteryDiscount = 0.85;
    discount->cashLotteryTenPrice = 250;
    // Level 0 has a row with default values, and the prices at VIP 0 show that such a row changes
    // nothing.
    levels->vipPrivilegeData = VipData::Levels::value_type{{0, std::make_shared<VipPrivilegeData>()}, {1, discount}};
    vips->mapDesignData = DesignDataMap{{"vip", levels}};
    DesignInstance<VipContainer>::take(vips);
    struct Case {
        int32_t type, times, vip, want;
    };
    // Type 1 takes the discount: 150 * 0.85 = 127.5 is rounded to 128, and 900 * 0.85 = 765. Type
    // 2 ignores it: its ten draws cost the fixed 250 at VIP 1, and its single draw stays at 150.
    for (const auto& k : std::vector<Case>{{1, 1, 0, 150}, {1, 10, 0, 900}, {1, 1, 1, 128}, {1, 10, 1, 765},
                                           {2, 1, 1, 150}, {2, 10, 1, 250}, {2, 10, 0, 900}}) {
        t->type = k.type;
        EXPECT_EQ(t->readTotalConsumeAmount(k.times, 10, k.vip), k.want) << k.type << " x" << k.times << " vip " << k.vip;
    }
    // Level 21 lies above the bands' top level of 20, so no price comes back, which callers must
    // tell from a price.
    EXPECT_FALSE(t->readTotalConsumeAmount(1, 21, 0)) << "no band";
    // There is no fixture to clean up after this test. The checks above are EXPECTs, so a failed
    // one still lets this line run.
    DesignInstance<VipContainer>::resetForTests();
}

TEST(LotteryRulesTest, CountDownTexts) {
    struct Case {
        int64_t ms;
        const char* want;
    };
    // Part seconds are cut off, not rounded: 500 ms reads as 00:00:00. 3725 s is 1 h, 2 min and 5
    // s. Hours do not roll over into days and may take three digits, as 360000 s gives 100.
    for (const auto& k : std::vector<Case>{{3'725'000, "01:02:05"}, {125'000, "00:02:05"}, {5'000, "00:00:05"},
                                           {500, "00:00:00"}, {360'000'000, "100:00:00"}})
        EXPECT_EQ(LotteryModule::getCDTime(k.ms), k.want) << k.ms;
}
