// The bag against the local zone server: ten boxes opened from the bag's use-ten button come back as the
// server drew them, shown in the rewards dialog and counted alike on the client and in the server's record; a
// hero's fragments resolve the same way into the get-bonus show.
#include <gtest/gtest.h>

#include "core/base/RandomBox.h"
#include "core/data/DesignInstance.h"
#include "features/bag/BackPackModule.h"
#include "features/bag/BagItemEvent.h"
#include "features/bag/IPanelBag.h"
#include "features/bag/ItemModule.h"
#include "features/bag/PanelBag.h"
#include "model/tables/BackPackContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/user/User.h"
#include "platform/runtime/Random.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/FixedReward.h"
#include "support/LinkedZoneFixture.h"

using namespace vt;
using namespace vt::test;

namespace {

// A bag panel without any drawing: it keeps the list the module hands over and ignores the other
// calls. It answers true to showLotteryResultes, which reports the showing as done.
struct BagScreen : GpuDisplayBase, IPanelBag {
    void setShopTab(const std::vector<TabUiDataPtr>&) override {}
    void showBagList(const std::vector<RewardUiDataPtr>& e) override { list = e; }
    void refreshBagItem(const RewardUiDataPtr&) override {}
    void removeBagItem(const std::string&) override {}
    bool showLotteryResultes(const std::vector<RewardUiDataPtr>&) override { return true; }
    // Null entries in the list are skipped, and an id that is not listed gives null, which the
    // test has to check before using it.
    RewardUiDataPtr listed(const std::string& id) const {
        for (const auto& e : list)
            if (e && e->rewardDataID == id) return e;
        return nullptr;
    }
    std::vector<RewardUiDataPtr> list;
};

class BagZoneRoadTest : public LinkedZoneFixture {
protected:
    void SetUp() override {
        LinkedZoneFixture::SetUp();
        ItemContainer::registerClassAliases();
        auto items = std::make_shared<ItemContainer>();
        for (const char* id : {"A", "R"}) {
            auto i = std::make_shared<ItemNormalData>();
            i->id = id;
            i->name = std::string("item ") + id;
            // The map is absent until it is assigned, so it is created for the first item and kept
            // for the second; dereferencing it earlier would be invalid.
            if (!items->mapDesignData) items->mapDesignData = DesignDataMap{};
            (*items->mapDesignData)[id] = i;
        }
        // Box B: two of item A (weight 3) or 50 money (weight 1).
        auto b = std::make_shared<ItemTreasureBoxData>();
        b->id = "B";
        b->name = "木宝箱";
        b->isOpen = true;
        b->randItems = std::make_shared<RandomBox>();
        // The weights add up to 4, so item A takes 3/4 of the range and the money the last 1/4.
        // Insertion order matters too, since A gets the lower part.
        b->randItems->insert(amf::Value(std::static_pointer_cast<amf::Typed>(fixedReward(601, "A", 2))), 3);
        b->randItems->insert(amf::Value(std::static_pointer_cast<amf::Typed>(fixedReward(100, "money", 50))), 1);
        items->mapTreasureBox["B"] = b;
        startZone("bag", "ItemContainer", items);
        // The client's own tables, which the server shares in this process: the bag's tabs and h1's fragments,
        // 5 of item R each.
        auto heroes = std::make_shared<HeroContainer>();
        auto f = std::make_shared<HeroFragmentData>();
        f->id = "h1";
        f->name = "h1 shards";
        f->resolveType = 601;
        f->resolveId = "R";
        f->resolveNumber = 5;
        heroes->fragments["h1"] = f;
        // The object is put into the shared slot as it is, with no encoding or decoding.
        DesignInstance<HeroContainer>::take(heroes);
        auto tabs = std::make_shared<BackPackContainer>();
        tabs->options = std::make_shared<BackPackOption>();
        auto tab = std::make_shared<BackPackTag>();
        tab->id = "items_01";
        tab->itemTypeList = {601, 605};
        tab->btnNum = 2;
        tabs->options->tagList = {tab};
        DesignInstance<BackPackContainer>::take(tabs);

        SharedScreens::install();
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        // The panel manager makes the screen through this function, and the assignment inside
        // keeps a pointer to it for the tests. It has to be registered before getPanel asks for
        // the panel at the end of SetUp.
        ui->registerPanelClass(BackPackModule::PANEL_ID, [this] { return screen = std::make_shared<BagScreen>(); });
        makeLink();
        BagFeatureLink::install(nullptr);
        ConfirmModule::instance()->initialize();
        ItemModule::instance()->initialize();
        BackPackModule::instance()->initialize();
        // An ASSERT inside the login helper returns from that helper alone, so this wrapper is
        // needed to stop SetUp as well.
        ASSERT_NO_FATAL_FAILURE(logInNewPlayer("bagger", "背包abc"));
        // The record exists only once the login has created the player. It is the server's own
        // object, so the stacks written below are in its store at once.
        stored = server->store().find("bagger")->user;
        stored->materials["605"]["B"] = 12;
        stored->materials["401"]["h1"] = 7;
        user = std::make_shared<User>();
        // The client's user is filled from the record after the stacks went in, so both sides
        // start with 12 boxes and 7 fragments.
        user->initByMsg(*stored);
        UserManager::instance().user = user;
        ui->getPanel(BackPackModule::PANEL_ID);
        ASSERT_TRUE(screen);
    }
    void TearDown() override {
        // The fixed random sequence is removed first, so later tests do not draw from what is left
        // of it.
        runtime::Random::setSource(nullptr);
        BagFeatureLink::install(nullptr);
        DesignInstance<ItemContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        DesignInstance<BackPackContainer>::resetForTests();
        LinkedZoneFixture::TearDown();
    }
    std::shared_ptr<PanelCommonConfirm> dialog() {
        // The parent check makes this usable as a wait condition: it stays null until the dialog
        // is really on screen.
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d : nullptr;
    }
    int32_t held(int32_t type, const std::string& id) { return user->readMaterials(type).getAmount(id); }

    std::shared_ptr<BagScreen> screen;
    std::shared_ptr<User> user;
    DUserInfoPtr stored;
};

}  // namespace

TEST_F(BagZoneRoadTest, TenBoxesFromTheBagShowWhatTheServerDrewAndBothSidesCountIt) {
    // Below 0.75 of the weights draws the item, above it the money: 7 items and 3 money.
    runtime::Random::setSource(runtime::sequenceSource({0.1, 0.8, 0.2, 0.3, 0.9, 0.4, 0.5, 0.95, 0.6, 0.7}));
    // Noted before any box is opened, so the money check compares the gain and not a fixed total.
    const double money = user->money();
    BackPackModule::instance()->showTab("items_01");
    auto entry = screen->listed("B");
    ASSERT_TRUE(entry);
    // Raises the event the use-ten button would raise, straight into the module, because this
    // screen has no buttons.
    BackPackModule::instance()->callback(std::make_shared<BagItemEvent>(PanelBag::EVENT_USE_QUICK_CLICK, entry));
    ASSERT_TRUE(pump([&] { return dialog() != nullptr; })) << serverLines();
    auto d = dialog();
    // The same rewards merge into one card each.
    std::map<std::string, int32_t> shown;
    // Amounts are added up per type and id, so the comparison is about totals and would also
    // accept a reward split over several cards.
    for (const auto& v : d->items()) shown[std::to_string(v->type) + " " + v->rewardDataID] += v->designAmount;
    // Seven draws (0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7) give 7 x 2 = 14 of A, and three (0.8, 0.9,
    // 0.95) give 3 x 50 = 150 money.
    EXPECT_EQ(shown, (std::map<std::string, int32_t>{{"601 A", 14}, {"100 money", 150}}));
    // 12 boxes less the 10 opened leaves 2, here and in the server's record below.
    EXPECT_EQ(held(605, "B"), 2);
    EXPECT_EQ(held(601, "A"), 14);
    EXPECT_EQ(user->money(), money + 150);
    auto u = server->store().find("bagger")->user;
    EXPECT_EQ(u->materials["605"]["B"], 2);
    EXPECT_EQ(u->materials["601"]["A"], 14);
    EXPECT_EQ(u->money, user->money());
}

TEST_F(BagZoneRoadTest, AConfirmedResolveEmptiesTheStackOnBothSidesAndShowsItsYield) {
    // This call only opens the confirm dialog; the stack is resolved after onClickOk.
    ItemModule::instance()->resolveHeroFragment("h1");
    auto d = dialog();
    ASSERT_TRUE(d);
    d->onClickOk();
    // The yield arriving on the client is the sign that the server's answer has been handled, so
    // the counts are read after it.
    ASSERT_TRUE(pump([&] { return held(601, "R") > 0; })) << serverLines();
    // The whole stack goes at once: 7 fragments at 5 each make 35 of R.
    EXPECT_EQ(held(601, "R"), 35);
    EXPECT_EQ(held(401, "h1"), 0);
    auto bonus = UIMain::instance()->cachedPanel("PanelCommonGetBonus");
    EXPECT_TRUE(bonus && bonus->parent());
    auto u = server->store().find("bagger")->user;
    EXPECT_EQ(u->materials["601"]["R"], 35);
    // The server erases the emptied stack, so the test looks for the missing key, while the
    // client's getAmount simply reads 0.
    EXPECT_FALSE(u->materials["401"].count("h1"));
}
