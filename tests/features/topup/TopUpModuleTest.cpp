// The top-up road against the local zone server: a product tapped, its bill paid by the sandbox store, the
// credit confirmed and applied on client and server alike (once per order), the VIP level it reaches, the gift
// bags, and the checks that spare a refused request.
#include <gtest/gtest.h>

#include "app/main/GameMain.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "features/topup/TopUpModule.h"
#include "features/topup/ui/PanelInpour.h"
#include "model/tables/ProjectSettingContainer.h"
#include "model/tables/TopUpContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "platform/runtime/Clock.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/TopUpZoneFixture.h"

using namespace vt;
using namespace vt::test;

namespace {

// The price follows from the cash at ten to one, so 100 cash costs 10. firstSale multiplies the
// first purchase alone: 100 with a factor of 2 credits 200.
std::shared_ptr<TopUpData> product(const std::string& id, int32_t type, int32_t giveCash, int32_t firstSale = 1,
                                   int32_t uiPos = 0) {
    auto p = std::make_shared<TopUpData>();
    p->id = id;
    p->type = type;
    p->name = id;
    p->unit = "￥";
    p->price = giveCash / 10.0;
    p->giveCash = giveCash;
    p->firstSaleCount = firstSale;
    p->uiPos = uiPos;
    p->firstDescription = "first " + id;
    p->commonDescription = "common " + id;
    p->cardUseingDescription = "using " + id;
    return p;
}

// One product of each kind the module treats differently: plain cash, a card that runs out and a
// card without end. The ids double as the map's keys, and the tests look the rows up by them.
std::shared_ptr<TopUpContainer> topUpTable() {
    auto t = std::make_shared<TopUpContainer>();
    t->mapDesignData = DesignDataMap{{"cash", product("cash", TopUpData::CASH_TYPE, 100, 2, 3)},
                                     {"month", product("month", TopUpData::MONTH_CARD_TYPE, 300, 1, 1)},
                                     {"ever", product("ever", TopUpData::MONTH_FOREVER_COMMONCARD_TYPE, 980, 1, 2)}};
    // Three tips give the indices 0 to 2, the range the tip test checks. With more than one tip
    // there is a different one to pick each time.
    t->chatList = {"a", "b", "c"};
    return t;
}

// Levels 0..4 at 0, 100, 300, 600 and 1000 cumulative cash; each gift bag costs 10 times its level.
std::shared_ptr<VipContainer> vipTable() {
    auto t = std::make_shared<VipContainer>();
    auto data = std::make_shared<VipData>();
    data->id = "1";
    data->maxLevel = 4;
    data->vipPrivilegeData.emplace();
    // Indexed by level, so it needs one entry for each level from 0 to maxLevel. A new level means
    // changing both.
    const int32_t need[] = {0, 100, 300, 600, 1000};
    for (int32_t lv = 0; lv <= 4; ++lv) {
        auto d = std::make_shared<VipPrivilegeData>();
        d->level = lv;
        d->name = "VIP" + std::to_string(lv);
        d->totalCash = need[lv];
        d->giftBag = std::make_shared<VipGiftBag>();
        // Level 0 gets a price of 0, level 1 one of 10 and level 2 one of 20. The gift test takes
        // these sums off the cash.
        d->giftBag->nowPrice = 10 * lv;
        d->giftBag->originalPrice = 20 * lv;
        auto money = std::make_shared<RewardData>();
        money->type = 100;
        // Equal bounds make the reward a fixed 500, with no roll.
        money->amountMin = money->amountMax = 500;
        d->giftBag->rewardList = std::vector<std::shared_ptr<RewardData>>{money};
        (*data->vipPrivilegeData)[lv] = d;
    }
    t->mapDesignData = DesignDataMap{{"1", data}};
    return t;
}

// Each purchase makes a full round: the tap asks for a bill, the sandbox store pays it and reports
// it, the server credits it, and the client keeps the credit until its dialog is answered.
class TopUpModuleTest : public TopUpZoneFixture {
protected:
    void SetUp() override {
        // Only the link part is set up by the base here. The zone is started next with this test's
        // own tables, and the login comes last because it needs both the server and the module.
        LinkedZoneFixture::SetUp();
        startTopUpZone("topup", topUpTable(), vipTable());
        PanelInpour::install();
        TopUpModule::instance()->initialize();
        TalvLocalPlatformManager::setSandboxReport(&TopUpModule::reportSandboxPayment);
        ASSERT_NO_FATAL_FAILURE(logInPayer());
    }
    void TearDown() override {
        // The report hook is static and would outlive the test, so it is cleared before the rest
        // is torn down.
        TalvLocalPlatformManager::setSandboxReport(nullptr);
        TopUpZoneFixture::TearDown();
    }
    // Taps the product and pumps until the credit's dialog is open.
    void buy(const std::string& id) {
        // Steps over the tap guard, so a purchase right after another is not dropped as a double
        // tap.
        clock->advance(TopUpModule::TAP_GUARD_MS);
        TopUpModule::instance()->onClickInpourItem(row(id));
        // A credit still kept from an earlier purchase would end this wait at once, so a test
        // answers the dialog before it buys again.
        ASSERT_TRUE(pump([&] { return TopUpModule::instance()->keptCredit() != nullptr; })) << serverLines();
    }
};

}  // namespace

TEST_F(TopUpModuleTest, APaidBillIsCreditedOnOkOnClientAndServerAlike) {
    TopUpModule::instance()->showPanel();
    ASSERT_NO_FATAL_FAILURE(buy("cash"));
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->text(), StringTableManager::replaceString2(text("TOPUP_SUCCESS"), "{cash}", "200"))
        << "the first purchase of a cash product counts twice";
    EXPECT_EQ(user->cash(), 50) << "nothing changes before OK";
    // The server books the credit before the client shows it: 50 at the start and 2 times 100 make
    // 250, while the client still has 50.
    EXPECT_EQ(stored->cash, 250);
    dialog()->onClickOk();
    EXPECT_EQ(user->cash(), 250);
    // The doubled part is a gift and does not count towards the level: the sum rises by 100, not
    // 200. That is exactly level 1's need, so reaching a threshold is enough.
    EXPECT_EQ(user->topUpData->totalTopUpCash, 100);
    EXPECT_EQ(user->topUpData->vipLevel, 1);
    EXPECT_EQ(stored->topUpInfo->vipLevel, 1);
    EXPECT_EQ(user->operatingActivity->firstTopUpState, UserOperatingActivity::CAN_RECEIVE);
    ASSERT_TRUE(user->topUpData->firstTopUpRecords.count("cash"));
    EXPECT_EQ(row("cash")->description, "common cash");
    EXPECT_FALSE(row("cash")->isRecommend) << "a cash product is recommended only before its first purchase";

    // A second purchase counts once and carries the level across two thresholds at once.
    ASSERT_NO_FATAL_FAILURE(buy("cash"));
    dialog()->onClickOk();
    ASSERT_NO_FATAL_FAILURE(buy("cash"));
    dialog()->onClickOk();
    // The later purchases give 100 each: 250 + 100 + 100 = 450. The cumulative sum is 100, then
    // 200, then 300, and the last meets level 2's need.
    EXPECT_EQ(user->cash(), 450);
    EXPECT_EQ(user->topUpData->totalTopUpCash, 300);
    EXPECT_EQ(user->topUpData->vipLevel, 2);
    EXPECT_EQ(stored->topUpInfo->vipLevel, 2);
}

TEST_F(TopUpModuleTest, AnOrderIsCreditedOnceHoweverOftenItsReportComes) {
    PlatformTopUpBillInfo paid;
    // Wraps the usual report to keep a copy of the paid bill for replaying. The hook refers to the
    // local above, and TearDown clears it.
    TalvLocalPlatformManager::setSandboxReport([&](const PlatformTopUpBillInfo& bill) {
        paid = bill;
        TopUpModule::reportSandboxPayment(bill);
    });
    ASSERT_NO_FATAL_FAILURE(buy("month"));
    // Closes the dialog without OK. The client's side stays unapplied, as this test looks at the
    // server's books.
    ConfirmModule::instance()->hidePanel();
    const int32_t cash = stored->cash;
    for (int i = 0; i < 2; ++i) TopUpModule::reportSandboxPayment(paid);
    ASSERT_TRUE(pump([&] { return serverLines().find("credited already") != std::string::npos; }));
    // The condition is never true, so the pump runs to its limit and the second replay is handled
    // too before the cash is compared.
    pump([] { return false; }, 10);
    EXPECT_EQ(stored->cash, cash);
    // Looks the player up in the store afresh instead of trusting the fixture's own pointer.
    EXPECT_EQ(server->store().find("payer")->user->cash, cash) << "the store holds the one credit";
    // A forged report naming another product of the same bill is refused too.
    paid.dataId = "ever";
    TopUpModule::reportSandboxPayment(paid);
    ASSERT_TRUE(pump([&] { return serverLines().find("does not match") != std::string::npos; }));
    EXPECT_EQ(stored->cash, cash);
}

TEST_F(TopUpModuleTest, CardsInForceCannotBeBoughtAgain) {
    ASSERT_NO_FATAL_FAILURE(buy("month"));
    dialog()->onClickOk();
    auto month = row("month");
    EXPECT_FALSE(month->isCanBuy);
    EXPECT_EQ(month->lastDay, 30) << "bought today";
    EXPECT_EQ(month->description, "using month");
    // The client's check spares the request; a request sent anyway is refused by the server.
    clock->advance(TopUpModule::TAP_GUARD_MS);
    TopUpModule::instance()->onClickInpourItem(month);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->text(), text("TOPUP_FAIL_MONTHCARD_USING"));
    ASSERT_NO_FATAL_FAILURE(buy("ever"));
    dialog()->onClickOk();
    // -1 marks a card without end, in place of a count of days.
    EXPECT_EQ(row("ever")->lastDay, -1);
    auto again = std::make_shared<CTopUpRequest>();
    again->topUpId = "ever";
    // Goes straight to the link, past the module's own check, so the refusal has to come from the
    // server.
    link->sendMsg(again);
    // Waits for the text and not just for a dialog, since one from the steps before could still be
    // open.
    ASSERT_TRUE(pump([&] { return dialog() && dialog()->text() == text("TOPUP_MONTH_FOREVER_CARD_REPEAT"); }));
}

TEST_F(TopUpModuleTest, TapsCloserThanTwoSecondsAndGuestsSendNothing) {
    clock->advance(TopUpModule::TAP_GUARD_MS);
    TopUpModule::instance()->onClickInpourItem(row("cash"));
    // 1500 ms is inside the guard of two seconds, so the second tap must be dropped without a
    // message.
    clock->advance(1500);
    TopUpModule::instance()->onClickInpourItem(row("cash"));
    pump([] { return false; }, 40);
    EXPECT_EQ(stored->topUpInfo->totalTopUpCash, 100) << "the second tap was ignored";
    ConfirmModule::instance()->hidePanel();
    // With this switch off, an account that is not bound gets the question below instead of a
    // bill.
    DesignInstance<ProjectSettingContainer>::instance()->visitorsNotTopUpDisable = false;
    // Plays an account that is not bound and counts the calls, so the test can tell asking from
    // binding.
    struct Guest : TopUpFeatureLink {
        bool isBind() override { return false; }
        void bindAccount() override { ++binds; }
        void returnToTopUpAfterBinding() override { ++returns; }
        int binds = 0, returns = 0;
    };
    auto guest = std::make_shared<Guest>();
    TopUpFeatureLink::install(guest);
    // Well past the guard, so the tap is judged by the account and not by its timing.
    clock->advance(TopUpModule::TAP_GUARD_MS + 1000);
    TopUpModule::instance()->onClickInpourItem(row("cash"));
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->text(), text("BIND_ACCOUNT_CONTENT"));
    EXPECT_EQ(guest->returns, 1) << "the way back to the top-up screen is set with the question, whatever the answer";
    dialog()->onClickOk();
    EXPECT_EQ(guest->binds, 1);
    pump([] { return false; }, 40);
    EXPECT_EQ(stored->topUpInfo->totalTopUpCash, 100) << "no bill for a guest";
    // The link is shared by the whole process, so a plain one is put back for the tests that
    // follow.
    TopUpFeatureLink::install(std::make_shared<TopUpFeatureLink>());
}

TEST_F(TopUpModuleTest, GiftBagsAreSoldOnceToTheirLevelAndTheRedDotFollows) {
    // Both sides start from the same cash and level, so the sums can be compared later. A player
    // who has bought nothing may have no top-up record yet, which counts as level 0.
    stored->cash = user->cash();
    user->topUpData->vipLevel = stored->topUpInfo ? stored->topUpInfo->vipLevel : 0;
    ASSERT_NO_FATAL_FAILURE(buy("cash"));
    dialog()->onClickOk();
    ASSERT_NO_FATAL_FAILURE(buy("cash"));
    dialog()->onClickOk();
    ASSERT_NO_FATAL_FAILURE(buy("cash"));
    // The cash is 50 + 200 + 100 + 100, and the cumulative sum of 300 gives level 2.
    dialog()->onClickOk();  // VIP 2, cash 450
    EXPECT_TRUE(TopUpModule::instance()->topUpIsVisible());
    auto pages = TopUpModule::instance()->buildVipRightList();
    // One page for each level from 0 to 4, so the index of a page is its level.
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[3]->giftState, VipRightUiData::NOT_CAN_BUY);
    EXPECT_EQ(pages[2]->giftState, VipRightUiData::CAN_BUY);
    // The level above is refused before any request.
    TopUpModule::instance()->onClickBuyGift(pages[3]);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->text(), text("TOPUP_FAIL_NO_VIP_LEVEL"));
    ConfirmModule::instance()->hidePanel();
    for (int lv : {1, 2}) {
        TopUpModule::instance()->onClickBuyGift(pages[static_cast<size_t>(lv)]);
        // Each bag is waited for before the next is asked for, so a failure names the right level.
        ASSERT_TRUE(pump([&] { return user->topUpData->buyGiftRecords.count(lv) > 0; })) << serverLines();
    }
    EXPECT_EQ(user->cash(), 450 - 10 - 20);
    EXPECT_EQ(stored->cash, 420);
    EXPECT_EQ(stored->money, user->money()) << "the bags' money on both sides";
    // The dot goes out once bags 1 and 2 are taken. The bag of level 0 is not bought here and does
    // not keep it lit.
    EXPECT_FALSE(TopUpModule::instance()->topUpIsVisible());
    // Bought twice: the server refuses, nothing is taken.
    auto again = std::make_shared<CBuyGifgBagRequest>();
    again->level = 2;
    link->sendMsg(again);
    ASSERT_TRUE(pump([&] { return serverLines().find("bought already") != std::string::npos; }));
    EXPECT_EQ(stored->cash, 420);
}

TEST_F(TopUpModuleTest, TipsNeverRepeatTwiceInARow) {
    auto& m = *TopUpModule::instance();
    int32_t last = m.pickTip();
    for (int i = 0; i < 50; ++i) {
        const int32_t next = m.pickTip();
        // Compares neighbours alone: a tip may return after another has been shown in between.
        ASSERT_NE(next, last);
        ASSERT_GE(next, 0);
        ASSERT_LT(next, 3);
        last = next;
    }
}

TEST_F(TopUpModuleTest, ErrorCodesShowTheirTextOrNothing) {
    struct Case {
        int32_t code;
        const char* key;
    };
    for (const Case& k : {Case{-1, "TOPUP_FAIL_MONTHCARD_USING"}, Case{-7, "TOPUP_FAIL_DATA_ID_NOT_EXIST"},
                          Case{-14, "TOPUP_DISABLED"}, Case{-5, nullptr}, Case{-12, nullptr}, Case{99, nullptr}}) {
        // Null means the code has no text to show. That holds for some known codes and for one the
        // client does not know, such as 99.
        const char* got = STopUpError::textKeyOf(k.code);
        // Null becomes an empty string on both sides, so the texts are compared by content and no
        // string is built from a null pointer.
        EXPECT_EQ(got ? std::string(got) : "", k.key ? std::string(k.key) : "") << k.code;
    }
}

TEST(MonthCardDays, MidnightsPassedSinceThePurchaseByTheServerClock) {
    auto clock = runtime::Clock::installManual();
    // Months count from 0: the card is bought on 10 March at 23:00.
    const int64_t bought = runtime::Calendar::fromLocal(2026, 2, 10, 23, 0);
    struct Case {
        const char* what;
        int64_t now;
        int32_t days;
    };
    // Midnights are counted, not spans of 24 hours: bought at 23:00, the card is at day 1 little
    // more than an hour later. The 21 midnights from 11 to 31 March and the 8 up to 8 April make
    // 29, and 9 April makes 30.
    const std::vector<Case> cases = {
        {"an hour later, before midnight", bought + 3'600'000 - 1, 0},
        {"just past midnight", runtime::Calendar::fromLocal(2026, 2, 11) + 1, 1},
        {"a whole day later", bought + 86'400'000, 1},
        {"past the 29th midnight", runtime::Calendar::fromLocal(2026, 3, 8) + 1, 29},
        {"past the 30th midnight: no longer in force", runtime::Calendar::fromLocal(2026, 3, 9) + 1, 30},
    };
    UserTopUpData t;
    // -1 keeps "no card" apart from 0, which means a card bought today.
    EXPECT_EQ(TopUpModule::monthCardPassday(t), -1) << "none bought";
    t.lastMonthCartTime = static_cast<double>(bought);
    for (const auto& k : cases) {
        // The device's clock and the server's time are moved to the same moment, so no case
        // depends on a gap between them.
        clock->setDeviceMs(k.now);
        Utility::setServerTime(static_cast<double>(k.now));
        EXPECT_EQ(TopUpModule::monthCardPassday(t), k.days) << k.what;
    }
    // Takes the manual clock out again, so later tests do not run on a time that stands still.
    runtime::Clock::install(nullptr);
}
