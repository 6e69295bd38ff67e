// The favour gifts as the sample tables hand them out: the shop behind home's shop button offers them, the
// server sells them into the player's gifts, and the favour screen's gift request then gives them to a hero.
#include "support/ZoneFixture.h"

#include <filesystem>

#include "features/hero/favour/FavourMessages.h"
#include "features/store/StoreMessages.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/StoreContainer.h"

using namespace vt;
using namespace vt::test;

namespace {

namespace fs = std::filesystem;

// Takes a gift through the sample tables from the shop's slots to a purchase and on to a hero,
// with each expected value read from the table that sets it.
class SampleGiftsZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        for (const char* t : {"StoreContainer", "ItemContainer", "HeroContainer"})
            fs::copy_file(fs::path(VT_ASSETS_DIR) / "data_bin" / t, fs::path(assets) / "data_bin" / t,
                          fs::copy_options::overwrite_existing);
        restartWith({"StoreContainer", "ItemContainer", "HeroContainer"});
    }
    // The slots of home's shop for a new player of `level` with enough money and cash for anything.
    std::vector<std::shared_ptr<DShopSlotInfo>> shopOf(ZoneClient*& c, const std::string& id, int32_t level) {
        // Hands the new client back through the reference parameter. An empty list stands for a
        // player who could not be made or a reply that did not come, and the caller's assertion
        // stops there.
        c = &newPlayer(id, "勇者" + id);
        if (!player) return {};
        player->level = level;
        player->money = 1'000'000;
        player->cash = 100'000;
        auto m = std::make_shared<CShopResetRequest>();
        m->shopId = shop();
        auto got = ask<SShopResetResponse>(*c, m, SShopResetResponse::MSG_NUM);
        return got ? got->goodsList : std::vector<std::shared_ptr<DShopSlotInfo>>{};
    }
    // Looked up on each call, so it follows the table that is loaded at the time.
    static std::string shop() { return StoreContainer::getInstance()->mysteryShopId(); }
};

}  // namespace

TEST_F(SampleGiftsZoneTest, HomesShopSellsFavourGiftsAtEveryLevelAndTheyGoToAHero) {
    ASSERT_FALSE(ItemContainer::instance()->favours.empty());
    // Each level gets an account of its own, \"p1\" to \"p60\", so the purchases and gifts of one
    // level do not show in the next.
    for (int32_t level : {1, 20, 21, 60}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ZoneClient* c = nullptr;
        const auto slots = shopOf(c, "p" + std::to_string(level), level);
        ASSERT_FALSE(slots.empty());
        auto u = player;
        size_t bought = 0;
        std::string aGift;
        // The index is also the slot's position in the purchase request, so it counts the goods
        // that are skipped as well.
        for (size_t i = 0; i < slots.size(); ++i) {
            auto goods = StoreContainer::getInstance()->readCommodityData(slots[i]->goodsId);
            ASSERT_TRUE(goods) << slots[i]->goodsId;
            if (goods->type != 608) continue;
            ASSERT_TRUE(ItemContainer::instance()->favours.count(goods->rewardDataID)) << goods->rewardDataID;
            // Taken anew for each slot, since the same gift may be on offer in more than one.
            const int32_t before = u->materials["608"][goods->rewardDataID];
            const double money = u->money, cash = u->cash;
            auto m = std::make_shared<CShopBuyRequest>();
            m->shopId = shop();
            m->goodsId = goods->id;
            m->uiPos = static_cast<int32_t>(i);
            auto r = ask<SShopBuyResponse>(*c, m, SShopBuyResponse::MSG_NUM);
            ASSERT_TRUE(r) << goods->id;
            ASSERT_EQ(r->goodsInfo.size(), 1u);
            EXPECT_EQ(r->goodsInfo[0]->type, 608);
            EXPECT_EQ(r->goodsInfo[0]->rewardDataID, goods->rewardDataID);
            EXPECT_EQ(u->materials["608"][goods->rewardDataID], before + goods->amountMax);
            // The sum falls whichever of the two currencies the goods are priced in, so the test
            // need not know which.
            EXPECT_LT(u->money + u->cash, money + cash) << goods->id << " was free";
            // The last gift bought is the one given away below; the check that something was
            // bought also makes sure that this is set.
            aGift = goods->rewardDataID;
            ++bought;
        }
        ASSERT_GT(bought, 0u) << "no gift on offer";

        // The favour screen's gift request spends one on a hero of the player's.
        auto h = std::make_shared<DHeroInfo>();
        // Placed straight into the player's list, since the test is about the gift and not about
        // how a hero is gained. The user's id in front keeps the hero ids of the four accounts
        // apart.
        h->id = u->id + "_hero";
        h->dataId = "HC001";
        h->favourLevel = 1;
        u->allHeroes.push_back(h);
        const int32_t owned = u->materials["608"][aGift];
        auto give = std::make_shared<CFavourSoldiersDevelopRequest>();
        give->heroId = h->id;
        give->itemDataId = aGift;
        give->itemAmount = 1;
        auto r = ask<SFavourSoldiersDevelopResponse>(*c, give, SFavourSoldiersDevelopResponse::MSG_NUM);
        ASSERT_TRUE(r);
        // The reply's amount is what the player has left, not what was spent.
        EXPECT_EQ(r->itemAmount, owned - 1);
        const int32_t points = ItemContainer::instance()->favours.at(aGift)->addPoint;
        // The exact points below hold only while one gift stays short of the first level's need:
        // the hero starts with no points, so level 1 and exactly the gift's points are expected.
        ASSERT_LT(points, HeroContainer::instance()->readFavourPoint(1)) << "one gift fills no level";
        EXPECT_EQ(r->favourLevel, 1);
        EXPECT_EQ(r->favourPoint, points);
    }
}
