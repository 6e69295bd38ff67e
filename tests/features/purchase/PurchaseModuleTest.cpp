// The energy purchase module against the local zone server: the confirmation's count and price, the checks
// that spare a refused request, and the reply applied to the player record.
#include <gtest/gtest.h>

#include "app/text/StringTableManager.h"
#include "core/data/DesignInstance.h"
#include "features/purchase/PurchaseModule.h"
#include "model/tables/PurchaseContainer.h"
#include "model/user/User.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/LinkedZoneFixture.h"

using namespace vt;
using namespace vt::test;

namespace {

std::shared_ptr<PurchaseContainer> purchaseTable() {
    auto t = std::make_shared<PurchaseContainer>();
    auto d = std::make_shared<PurchaseData>();
    d->id = "energy";
    d->buyTimes = 2;
    d->addEnergyValue = 120;
    // Three prices stand against two purchases, so a lookup for the third is possible: the
    // unmarked case below is offered at 200 with none left.
    d->consumeList = {50, 100, 200};
    t->mapDesignData = DesignDataMap{{"energy", d}};
    return t;
}

class PurchaseModuleTest : public LinkedZoneFixture {
protected:
    void SetUp() override {
        LinkedZoneFixture::SetUp();
        PurchaseContainer::registerTypes();
        startZone("purchase", "PurchaseContainer", purchaseTable());
        // The client looks prices up in its own table; the server got a separate but equal one
        // when the zone started.
        DesignInstance<PurchaseContainer>::take(purchaseTable());
        SharedScreens::install();
        UIMain::instance()->setSize(1280, 720);
        makeLink();
        ConfirmModule::instance()->initialize();
        PurchaseModule::instance()->initialize();
        ASSERT_NO_FATAL_FAILURE(logInNewPlayer("buyer", "买家abc"));
        stored = server->store().find("buyer")->user;
        // Changed before the client's player is filled from this record, so both sides start with
        // 1000 cash and 5 energy.
        stored->cash = 1000;
        stored->energy = 5;
        user = std::make_shared<User>();
        user->initByMsg(*stored);
        UserManager::instance().user = user;
    }
    void TearDown() override {
        DesignInstance<PurchaseContainer>::resetForTests();
        LinkedZoneFixture::TearDown();
    }
    std::shared_ptr<PanelCommonConfirm> dialog() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        // A closed dialog may still be cached; without a parent it is reported as none.
        return d && d->parent() ? d : nullptr;
    }
    static std::string text(const char* k) { return StringTableManager::instance().getValue(k); }
    std::shared_ptr<User> user;
    DUserInfoPtr stored;
};

}  // namespace

TEST_F(PurchaseModuleTest, TheConfirmationBuysEnergyOnClientAndServerAlike) {
    ASSERT_EQ(user->bonusData->buyPowerTimes, -1) << "a new player's record: no count yet";
    PurchaseModule::instance()->onBuyEnergyConfirm(true);
    auto d = dialog();
    ASSERT_TRUE(d);
    // Before any purchase the text names the first price, 50, and the two purchases left.
    EXPECT_EQ(d->text(), StringTableManager::replaceString2(text("PURCHASE_CONTENT"), "{cash}", "50", "{count}", "2"));
    d->onClickOk();
    // The client's energy changes with the server's reply: 5 plus 120. After this wait both
    // records can be compared.
    ASSERT_TRUE(pump([&] { return user->energy() == 125; }));
    EXPECT_EQ(user->cash(), 950);
    EXPECT_EQ(stored->cash, 950);
    EXPECT_EQ(stored->energy, 125);
    EXPECT_EQ(user->usedBuyEnergyTimes, 1);
    EXPECT_EQ(dialog() ? dialog()->text() : "", text("PURCHASE_SUCCESS"));
    // The day's energy purchases count towards their daily task at once, from 0 when unset, as the server
    // counts them.
    EXPECT_EQ(user->bonusData->buyPowerTimes, 1);
    ASSERT_TRUE(stored->bonusInfo);
    EXPECT_EQ(stored->bonusInfo->buyPowerTimes, user->bonusData->buyPowerTimes);
}

TEST_F(PurchaseModuleTest, TheChecksRefuseBeforeTheConfirmationOnlyWhenMarked) {
    struct Case {
        const char* what;
        int32_t used, cash;
        bool mark;
        std::string want;
    };
    // One purchase used means the second price, 100: 99 cash is refused and exactly 100 passes.
    // Without the mark neither the count nor the cash is checked, so the third price is offered
    // with 0 left and 0 cash.
    const std::vector<Case> cases = {
        {"none left", 2, 1000, true, text("PURCHASE_FAIL_TIME_IS_NOT_ENOUGH")},
        {"cash short of the second price", 1, 99, true, text("PURCHASE_FAIL_CASH_IS_NOT_ENOUGH")},
        {"cash exactly the price", 1, 100, true,
         StringTableManager::replaceString2(text("PURCHASE_CONTENT"), "{cash}", "100", "{count}", "1")},
        {"unmarked: offered whatever the count", 2, 0, false,
         StringTableManager::replaceString2(text("PURCHASE_CONTENT"), "{cash}", "200", "{count}", "0")},
    };
    for (const auto& k : cases) {
        // The dialog of the case before is closed, so that the text read is this case's.
        ConfirmModule::instance()->hidePanel();
        user->usedBuyEnergyTimes = k.used;
        user->refreshEnergyTime = static_cast<double>(runtime::Clock::deviceMs());
        user->setCash(k.cash, std::nullopt);
        PurchaseModule::instance()->onBuyEnergyConfirm(k.mark);
        ASSERT_TRUE(dialog()) << k.what;
        EXPECT_EQ(dialog()->text(), k.want) << k.what;
    }
    // The lookup is static and needs only the price list; index 5 lies past the three entries and
    // takes the last, 200.
    PurchaseData d;
    d.consumeList = {50, 100, 200};
    EXPECT_EQ(PurchaseModule::readConsume(d, 5), 200) << "past the list: its last price";
}
