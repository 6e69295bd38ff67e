// The astrolabe activations and the favour gift on the stored player: what is granted, what is refused.
#include "support/ZoneFixture.h"

#include "features/hero/astrolabe/AstrolabeMessages.h"
#include "features/hero/favour/FavourMessages.h"
#include "model/tables/AstrolabeContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/wire/UserMessages.h"

using namespace vt;
using namespace vt::test;

namespace {

// Chart "a" (open from level 5): points 1 (hero "ha"), 2 (hero "hb") and the gold point 3 (hero "hc"), and the
// bonuses g (the gold point lit), s (stars of its heroes at least 4) and f (their favour level at least 2).
// Favour levels 1 to 3 need 100 points each; the gift "rose" gives 60.
class AstrolabeFavourZoneTest : public ZoneFixture {
protected:
    // The tables are written before restartWith loads them, and the player is made only after it,
    // so c and u belong to the server that holds this chart. Preparing the player any earlier
    // would arrange one the tests don't use.
    void SetUp() override {
        ZoneFixture::SetUp();
        auto charts = std::make_shared<AstrolabeContainer>();
        charts->mapDesignData = DesignDataMap{};
        auto a = std::make_shared<AstrolabeData>();
        a->id = "a";
        a->openLevel = 5;
        int n = 1;
        for (const char* hero : {"ha", "hb", "hc"}) {
            auto p = std::make_shared<AstrolabePointAttribute>();
            p->pointId = std::to_string(n);
            p->heroId = hero;
            // The third point gets type 2 and the others type 1; the quota of bonus g counts this
            // type.
            p->pointType = n == 3 ? 2 : 1;
            p->skillId = std::string("sk_") + hero;
            a->pointAttrMap[p->pointId] = p;
            ++n;
        }
        // The first number picks what is counted, the second is the least count that passes. With
        // all three heroes the stars are 2 + 2 + 1 = 5, which meets the 4 of s, while favour level
        // 1 stays under the 2 of f.
        auto quota = [](int32_t type, int32_t value) {
            auto b = std::make_shared<AstrolabeAttribute>();
            b->quotaType = type;
            b->quotaValue = value;
            return b;
        };
        a->attrMap = {{"g", quota(3, 1)}, {"s", quota(1, 4)}, {"f", quota(4, 2)}};
        (*charts->mapDesignData)["a"] = a;
        auto heroes = std::make_shared<HeroContainer>();
        for (int l = 1; l <= 3; ++l) heroes->options->levelFavour[l] = 100;
        heroes->options->maxFavourLevel = 3;
        auto items = std::make_shared<ItemContainer>();
        auto rose = std::make_shared<ItemHeroFavourData>();
        rose->id = "rose";
        rose->addPoint = 60;
        items->favours["rose"] = rose;
        writeTable("AstrolabeContainer", charts);
        writeTable("HeroContainer", heroes);
        writeTable("ItemContainer", items);
        restartWith({"AstrolabeContainer", "HeroContainer", "ItemContainer"});
        c = &newPlayer("p1", "勇者abc");
        u = player;
        ASSERT_TRUE(u);
        // Exactly the chart's openLevel, so the tests also hold that the bound itself is enough.
        u->level = 5;
        // Hero hc is left out on purpose: point 3 stays refused until a test adds it. The instance
        // id "u_ha" and the design id "ha" differ because gifts name the first and chart points
        // the second.
        for (const char* id : {"ha", "hb"}) {
            auto h = std::make_shared<DHeroInfo>();
            h->id = std::string("u_") + id;
            h->dataId = id;
            h->star = 2;
            h->favourLevel = 1;
            u->allHeroes.push_back(h);
        }
        u->materials["608"]["rose"] = 5;
    }
    // A refusal comes back in the same response type with isSuccess false, so one helper serves
    // both outcomes. Gifts differ: their refusals arrive as SConfirmShowResponse.
    bool point(const std::string& chart, const std::string& id) {
        auto m = std::make_shared<CAstrolabeActivationPointRequest>();
        m->astrolabeId = chart;
        m->pointIndex = id;
        return ask<SAstrolabeActivationPointResponse>(*c, m, SAstrolabeActivationPointResponse::MSG_NUM)->isSuccess;
    }
    bool bonus(const std::string& id) {
        auto m = std::make_shared<CAstrolabeActivationAttributeRequest>();
        m->astrolabeId = "a";
        m->attributeId = id;
        return ask<SAstrolabeActivationAttributeResponse>(*c, m, SAstrolabeActivationAttributeResponse::MSG_NUM)->isSuccess;
    }
    // Only builds the request; the caller sends it and picks the response type to wait for, which
    // is how a test says whether it expects success or refusal.
    std::shared_ptr<CFavourSoldiersDevelopRequest> gift(const std::string& hero, int32_t amount) {
        auto m = std::make_shared<CFavourSoldiersDevelopRequest>();
        m->heroId = hero;
        m->itemDataId = "rose";
        m->itemAmount = amount;
        return m;
    }
    // Reads the stored player rather than a reply. A player without any astrolabe record gives an
    // empty list, but a record that lacks chart "a" makes at() throw.
    std::vector<std::string> points() {
        return u->astrolabeInfo ? u->astrolabeInfo->openAstrolabes.at("a")->pointList : std::vector<std::string>{};
    }

    ZoneClient* c = nullptr;
    // Shares the stored player with the server, so a change made through it takes effect on the
    // next request and the server's own changes show here.
    DUserInfoPtr u;
};

}  // namespace

TEST_F(AstrolabeFavourZoneTest, APointOfAnOwnedHeroIsLitOnceAndOthersAreRefused) {
    struct Case {
        const char* what;
        std::string chart, id;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"an owned hero's point", "a", "1", true},  {"the same point again", "a", "1", false},
        {"a hero not owned", "a", "3", false},      {"a point the chart lacks", "a", "9", false},
        {"a chart the tables lack", "zz", "1", false},
    };
    // The cases run in order on one player: the second is refused only because the first has
    // already lit point 1.
    for (const auto& k : cases) EXPECT_EQ(point(k.chart, k.id), k.ok) << k.what;
    EXPECT_EQ(points(), std::vector<std::string>{"1"});
    // Point 2 is still dark and its hero is owned, so level 4 against the needed 5 is the one
    // reason left to refuse it.
    u->level = 4;
    EXPECT_FALSE(point("a", "2")) << "below the chart's level";
}

TEST_F(AstrolabeFavourZoneTest, BonusesNeedTheirQuotaAndTheChartsRecord) {
    EXPECT_FALSE(bonus("g")) << "no record of the chart yet";
    // Lighting a point creates the chart's record, so the refusals that follow come from the
    // quotas and no longer from a missing record.
    ASSERT_TRUE(point("a", "1"));
    EXPECT_FALSE(bonus("g")) << "the gold point is dark";
    // Heroes ha and hb together already have the 4 stars that s asks for, so this refusal shows
    // that owning them is not enough while points are dark.
    EXPECT_FALSE(bonus("s")) << "not every point is lit";
    auto hc = std::make_shared<DHeroInfo>();
    hc->id = "u_hc";
    hc->dataId = "hc";
    hc->star = 1;
    hc->favourLevel = 1;
    // The test keeps its own pointer to hc, so the skills the server stores on the hero can be
    // read from it at the end.
    u->allHeroes.push_back(hc);
    ASSERT_TRUE(point("a", "2"));
    ASSERT_TRUE(point("a", "3"));
    EXPECT_TRUE(bonus("g"));
    EXPECT_FALSE(bonus("g")) << "once";
    EXPECT_TRUE(bonus("s")) << "2 + 2 + 1 stars";
    EXPECT_FALSE(bonus("f")) << "favour level 1 is below 2";
    EXPECT_FALSE(bonus("nope"));
    EXPECT_EQ(u->astrolabeInfo->openAstrolabes.at("a")->attributeList, (std::vector<std::string>{"g", "s"}));
    ASSERT_TRUE(hc->astrolabeSkillList);
    ASSERT_EQ(hc->astrolabeSkillList->size(), 1u) << "the complete chart's skills are stored with the heroes";
    EXPECT_EQ((*hc->astrolabeSkillList)[0]->dataId, "sk_hc");
}

TEST_F(AstrolabeFavourZoneTest, AGiftRaisesTheFavourAndSpendsTheItemsOnce) {
    auto r = ask<SFavourSoldiersDevelopResponse>(*c, gift("u_ha", 3), SFavourSoldiersDevelopResponse::MSG_NUM);
    ASSERT_TRUE(r);
    // 180 points: level 1 takes 100, 80 remain in level 2.
    EXPECT_EQ(r->favourLevel, 2);
    EXPECT_EQ(r->favourPoint, 80);
    EXPECT_EQ(r->itemAmount, 2) << "the count left";
    EXPECT_EQ(u->materials["608"]["rose"], 2);
    EXPECT_EQ(u->allHeroes[0]->favourLevel, 2);

    // A hold asks for more than may be left: what is owned is given.
    auto last = ask<SFavourSoldiersDevelopResponse>(*c, gift("u_ha", 6), SFavourSoldiersDevelopResponse::MSG_NUM);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->itemAmount, 0);
    EXPECT_EQ(u->materials["608"]["rose"], 0);
    // Weighing the level by 1000 lets a rise count even when the points start over: level 2 with
    // 80 points is 2080, and level 3 is at least 3000 whatever its points.
    EXPECT_GT(last->favourLevel * 1000 + last->favourPoint, 2 * 1000 + 80) << "the two left were given";
}

TEST_F(AstrolabeFavourZoneTest, AGiftIsRefusedForWhatIsNotOwnedOrAHeroAtTheTop) {
    struct Case {
        const char* what;
        std::shared_ptr<CFavourSoldiersDevelopRequest> msg;
    };
    auto unknown = gift("u_ha", 1);
    unknown->itemDataId = "stone";
    const std::vector<Case> cases = {
        {"a hero not owned", gift("u_zz", 1)},
        {"no gift", gift("u_ha", 0)},
        {"a negative amount", gift("u_ha", -3)},
        {"a gift the tables lack", unknown},
    };
    // No refused gift may change anything, so the same 5 roses and favour level 1 are expected
    // after every case without a reset.
    for (const auto& k : cases) {
        auto refusal = ask<SConfirmShowResponse>(*c, k.msg, SConfirmShowResponse::MSG_NUM);
        EXPECT_TRUE(refusal) << k.what;
        EXPECT_EQ(u->materials["608"]["rose"], 5) << k.what;
        EXPECT_EQ(u->allHeroes[0]->favourLevel, 1) << k.what;
    }
    // Level 3 is the table's maxFavourLevel. The hero is owned and roses are left, so only the
    // level can cause the refusal.
    u->allHeroes[1]->favourLevel = 3;
    EXPECT_TRUE(ask<SConfirmShowResponse>(*c, gift("u_hb", 1), SConfirmShowResponse::MSG_NUM)) << "at the top";
    EXPECT_EQ(u->materials["608"]["rose"], 5);
}
