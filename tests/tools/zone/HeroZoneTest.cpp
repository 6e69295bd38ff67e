/*
 * Drives the hero requests of a zone server, which add experience, raise the star, strengthen and
 * reborn, and checks both the reply and the player's record afterwards. SetUp writes small design
 * tables, restarts the server with them and only then creates a player who owns hero "ha" of
 * design "h1". The tests edit that player and hero in place through shared pointers whose changes
 * the server sees, so each can put the hero right at a limit before it sends a request. A success
 * arrives as the request's own response type and a refusal as a shared code message, so the two
 * are asked for by different helpers.
 */
#include "support/ZoneFixture.h"

#include "features/hero/HeroMessages.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"

using namespace vt;
using namespace vt::test;

namespace {

// Hero levels 1..10 of 100 exp each and no level above the player's; experience item "x1" gives 150. Design "h1"
// has stars 1..3 (star 1 asks level 5, 10 fragments and 100 money) and steps 0..2 (step 0 asks level 3 and 2 "m1").
class HeroZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        auto heroes = heroLevelTable(10, 100);
        // Gives the table a fresh map, because the insertion of "h1" below dereferences it.
        heroes->mapDesignData = DesignDataMap{};
        auto d = std::make_shared<HeroData>();
        d->id = "h1";
        d->initStart = 1;
        d->maxStart = 3;
        d->maxStrengthen = 2;
        d->startStrategyId = "star";
        d->strengthenStrategyId = "step";
        (*heroes->mapDesignData)["h1"] = d;
        auto stars = std::make_shared<HeroStarStrategyData>();
        for (int32_t s = 1; s <= 3; ++s) {
            auto r = std::make_shared<HeroStarData>();
            r->limitHeroLevel = 5;
            r->fragmentAmount = 10;
            r->money = 100;
            stars->datas[s] = r;
        }
        heroes->starStrategys["star"] = stars;
        auto steps = std::make_shared<HeroStrengthenStrategyData>();
        // Steps count from 0, unlike the stars above: a hero that was never strengthened takes
        // step 0 and ends at strengthen 1.
        for (int32_t s = 0; s <= 2; ++s) {
            auto r = std::make_shared<HeroStrengthenData>();
            r->limitHeroLevel = 3;
            auto m = std::make_shared<RewardData>();
            m->type = 601;
            m->rewardDataID = "m1";
            m->amountMax = 2;
            r->consumeMaterials = {m};
            steps->datas[s] = r;
        }
        heroes->strengthenStrategys["step"] = steps;
        // Strengthen on the left, quality on the right. The hero of the reborn test is still at
        // strengthen 0, so it is charged as quality 1.
        heroes->options->strengthenQuqlity = {{0, 1}, {1, 2}};
        auto items = std::make_shared<ItemContainer>();
        auto x = std::make_shared<ItemHeroExpData>();
        x->id = "x1";
        x->addExp = 150;
        items->heroExps["x1"] = x;
        writeTable("HeroContainer", heroes);
        writeTable("ItemContainer", items);
        // Both tables must be written before this restart, and the player is created after it, on
        // the server that has them.
        restartWith({"HeroContainer", "ItemContainer"});
        c = &newPlayer("p1", "勇者abc");
        // The fixture's player is the one newPlayer made last, so it is read after that call.
        u = player;
        ASSERT_TRUE(u);
        // The player's level caps the hero's: experience stops counting at hero level 4.
        u->level = 4;
        u->money = 1000;
        auto h = std::make_shared<DHeroInfo>();
        h->id = "ha";
        h->dataId = "h1";
        h->level = 1;
        h->star = 1;
        u->allHeroes = {h};
        // The same object that sits in allHeroes, so a test that sets hero->level changes what the
        // server checks.
        hero = h;
    }
    std::shared_ptr<SHeroAddExpResponse> addExp(int32_t amount, const std::string& item = "x1") {
        auto m = std::make_shared<CHeroAddExpRequest>();
        m->heroId = "ha";
        m->itemDataId = item;
        m->itemAmount = amount;
        return ask<SHeroAddExpResponse>(*c, m, SHeroAddExpResponse::MSG_NUM);
    }
    // Sends a request that should be refused and returns the refusal's code. 0 means that no code
    // message came, as after a success, so a missing refusal fails the comparison instead of
    // crashing on null.
    int32_t code(const NetMessagePtr& m) {
        auto r = ask<SHeroCodeResponse>(*c, m, SHeroCodeResponse::MSG_NUM);
        return r ? r->code : 0;
    }
    int32_t owned(const char* type, const char* id) {
        // Indexing creates an empty group when the player has none of this type. Only the lookup
        // of the id below leaves the bag as it is.
        auto& m = u->materials[type];
        auto it = m.find(id);
        return it == m.end() ? 0 : it->second;
    }

    ZoneClient* c = nullptr;
    DUserInfoPtr u;
    DHeroInfoPtr hero;
};

// Fills in the hero alone and leaves every other field at its default, which is how the tests send
// a request that names no item.
template <class T>
std::shared_ptr<T> forHero(const std::string& id) {
    auto m = std::make_shared<T>();
    m->heroId = id;
    return m;
}

}  // namespace

TEST_F(HeroZoneTest, ExperienceItemsRaiseTheHeroAndStopAtThePlayersLevel) {
    u->materials["603"]["x1"] = 5;
    auto first = addExp(1);
    ASSERT_TRUE(first);
    // One item gives 150: 100 pays for level 1 to 2 and 50 stays as progress.
    EXPECT_EQ(first->level, 2);
    EXPECT_EQ(first->exp, 50);
    EXPECT_EQ(first->itemAmount, 4) << "the count left, not the count used";
    EXPECT_FALSE(first->stop);
    // Five asked, four held: level 4 (the player's) is reached after two, the rest stay in the bag.
    auto capped = addExp(5);
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->level, 4);
    // Two items add 300 to the 50 held. Of these 350, 200 pay for levels 3 and 4, and the 150 left
    // are cut to the 100 that one level holds.
    EXPECT_EQ(capped->exp, 100);
    EXPECT_EQ(capped->itemAmount, 2);
    EXPECT_TRUE(capped->stop);
    EXPECT_EQ(code(forHero<CHeroAddExpRequest>("ha")), SHeroCodeResponse::CODE_FAIL_DATA_NOT_EXIST) << "no item named";
    auto m = forHero<CHeroAddExpRequest>("ha");
    m->itemDataId = "x1";
    EXPECT_EQ(code(m), SHeroCodeResponse::CODE_FAIL_HERO_LEVEL_FULL);
    EXPECT_EQ(owned("603", "x1"), 2) << "a refusal uses nothing";
}

TEST_F(HeroZoneTest, AddExpRefusals) {
    u->materials["603"]["x1"] = 1;
    struct Case {
        const char* what;
        std::string hero;
        int32_t amount;
        int32_t code;
    };
    const Case cases[] = {
        {"a hero of someone else", "zz", 1, SHeroCodeResponse::CODE_FAIL_HERO_NOT_EXIST},
        {"no items", "ha", 0, SHeroCodeResponse::CODE_FAIL},
        {"a negative count", "ha", -4, SHeroCodeResponse::CODE_FAIL},
        {"more than a request may carry", "ha", 21, SHeroCodeResponse::CODE_FAIL},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto m = forHero<CHeroAddExpRequest>(k.hero);
        m->itemDataId = "x1";
        m->itemAmount = k.amount;
        EXPECT_EQ(code(m), k.code);
    }
    // With the stack gone the same valid request fails for want of materials, a different code
    // from the bad counts above.
    u->materials["603"].erase("x1");
    auto m = forHero<CHeroAddExpRequest>("ha");
    m->itemDataId = "x1";
    EXPECT_EQ(code(m), SHeroCodeResponse::CODE_FAIL_MATERIALS_NOT_ENOUGH);
    EXPECT_EQ(hero->level, 1);
}

TEST_F(HeroZoneTest, StarUpNeedsLevelFragmentsAndMoneyAndChargesThemOnce) {
    // The hero has neither the level nor the fragments at this point. The code names the level, so
    // that is checked first.
    EXPECT_EQ(code(forHero<CHeroStarUpRequest>("ha")), SHeroCodeResponse::CODE_FAIL_HERO_LEVEL_NOT_ENOUGH);
    hero->level = 5;
    // One fragment short of the 10 asked. The money would do, and the next check shows that none
    // of it was taken.
    u->materials["401"]["h1"] = 9;
    EXPECT_EQ(code(forHero<CHeroStarUpRequest>("ha")), SHeroCodeResponse::CODE_FAIL_MATERIALS_NOT_ENOUGH);
    EXPECT_EQ(u->money, 1000);
    u->materials["401"]["h1"] = 12;
    auto up = ask<SHeroStarUpResponse>(*c, forHero<CHeroStarUpRequest>("ha"), SHeroStarUpResponse::MSG_NUM);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->hero->star, 2);
    // 12 held less 10 used. The reply carries what is left, as it does for money: 1000 - 100 =
    // 900.
    EXPECT_EQ(up->fragmentAmount, 2);
    EXPECT_EQ(up->currMoney, 900);
    EXPECT_EQ(owned("401", "h1"), 2);
    // Star 3 is the design's maxStart. Only 2 fragments are left, so this also shows that a full
    // star is reported before a shortage.
    hero->star = 3;
    EXPECT_EQ(code(forHero<CHeroStarUpRequest>("ha")), SHeroCodeResponse::CODE_FAIL_HERO_STAR_FULL);
}

TEST_F(HeroZoneTest, StrengthenTakesTheStepsMaterialsAndReportsThem) {
    u->materials["601"]["m1"] = 3;
    EXPECT_EQ(code(forHero<CHeroStrengthenUpRequest>("ha")), SHeroCodeResponse::CODE_FAIL_HERO_LEVEL_NOT_ENOUGH);
    hero->level = 3;
    auto up = ask<SHeroStrengthenUpResponse>(*c, forHero<CHeroStrengthenUpRequest>("ha"), SHeroStrengthenUpResponse::MSG_NUM);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->hero->strengthen, 1);
    ASSERT_EQ(up->consumeRewardInfos.size(), 1u);
    EXPECT_EQ(up->consumeRewardInfos[0]->rewardDataID, "m1");
    EXPECT_EQ(up->consumeRewardInfos[0]->amount, 2);
    EXPECT_EQ(owned("601", "m1"), 1);
    // Step 1 asks for 2 "m1" again and 1 is left, so the second try is refused and strengthen
    // stays at 1.
    EXPECT_EQ(code(forHero<CHeroStrengthenUpRequest>("ha")), SHeroCodeResponse::CODE_FAIL_MATERIALS_NOT_ENOUGH);
    EXPECT_EQ(hero->strengthen, 1);
}

TEST_F(HeroZoneTest, RebornGivesTheGrowthBackForCash) {
    u->cash = 40;
    // A level 1 hero without experience has nothing to give back. Cash is short here as well, so
    // the need for a reborn is checked before the price.
    EXPECT_EQ(code(forHero<CHeroRebornRequest>("ha")), SHeroCodeResponse::CODE_FAIL_HERO_DO_NOT_NEED_REBORN);
    hero->level = 3;
    hero->exp = 20;
    EXPECT_EQ(code(forHero<CHeroRebornRequest>("ha")), SHeroCodeResponse::CODE_FAIL_CASH_NOT_ENOUGH);
    u->cash = 500;
    auto back = ask<SHeroRebornResponse>(*c, forHero<CHeroRebornRequest>("ha"), SHeroRebornResponse::MSG_NUM);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->heroInfo->level, 1);
    EXPECT_EQ(back->currCash, 400) << "quality 1 costs 100";
    // 220 exp in all: one item of 150, the 70 left is below any item.
    EXPECT_EQ(owned("603", "x1"), 1);
}
