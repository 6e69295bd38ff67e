// The astrolabe module's views, totals, quotas and replies, on a recording screen.
#include <gtest/gtest.h>

#include "HeroFeatureFixture.h"
#include "features/hero/astrolabe/AstrolabeModule.h"
#include "features/hero/astrolabe/IPanelAstrolabe.h"
#include "model/AstrolabeTestSupport.h"
#include "model/hero/HeroManager.h"

using namespace vt;
using namespace vt::test;

namespace {

// These keys index pointAttrMap, attrMap and the total map. CRIT carries a fraction such as 0.02,
// the other three plain amounts.
constexpr int32_t HP = 2, ATTACK = 3, ARMOR = 4, CRIT = 19;

// Stands in for the panel and stores what the module sends. points, dots and bonusRefreshes
// append, so a test can count redraws; the other fields keep just the latest call.
struct AstrolabeScreen : GpuDisplayBase, IPanelAstrolabe {
    std::vector<AstrolabeUiDataPtr> charts;
    AstrolabeAttributes total;
    // An empty optional means the module has not called, which a plain 0 could not show.
    std::optional<int32_t> fighting;
    std::vector<std::pair<std::string, AstrolabePointUiDataPtr>> points;
    std::vector<std::pair<std::string, bool>> dots;
    std::optional<bool> tabDot;
    AstrolabeUiDataPtr detail;
    std::vector<AstrolabeIncreaseUiDataPtr> bonuses;
    std::vector<AstrolabeIncreaseUiDataPtr> bonusRefreshes;
    std::pair<std::string, std::string> tip;
    void showAstrolabeInfo(const std::vector<AstrolabeUiDataPtr>& c, const AstrolabeAttributes& t) override {
        charts = c;
        total = t;
    }
    void addFighting(int32_t f) override { fighting = f; }
    void refreshAttribute(const AstrolabeAttributes& t) override { total = t; }
    void refreshHeroData(const std::string& id, const AstrolabePointUiDataPtr& p) override { points.emplace_back(id, p); }
    void refreshHeroTips(const std::string& id, bool d) override { dots.emplace_back(id, d); }
    void tipsVisible(bool d) override { tabDot = d; }
    void showAstrolabeDetail(const AstrolabeUiDataPtr& c) override { detail = c; }
    void showAstrolabeIncreaseList(const std::vector<AstrolabeIncreaseUiDataPtr>& b) override { bonuses = b; }
    void refreshIncreaseData(const AstrolabeIncreaseUiDataPtr& b) override { bonusRefreshes.push_back(b); }
    void showHeroTips(const std::string& t, const std::string& x) override { tip = {t, x}; }
};

class AstrolabeModuleTest : public HeroFeatureFixture {
protected:
    void SetUp() override {
        HeroFeatureFixture::SetUp();
        // The factory hands the panel to UIMain and keeps it in the fixture as well, so screen
        // stays null until the module opens its panel. A test must call showPanel() before it
        // reads screen.
        UIMain::instance()->registerPanelClass(IPanelAstrolabe::ID,
                                               [this] { return screen = std::make_shared<AstrolabeScreen>(); });
        AstrolabeModule::instance()->initialize();

        // Heroes hA (attack 1000), hB (attack 1000) and hG (armor 100) are owned; hN is only in the hero tables.
        // Chart "a" (index 2): 1 hA attack 5 % + 20, 2 hB attack + 50, 3 the gold point hG armor + 10 raising
        // 10 %, 4 hN. Chart "b" (index 1, open from level 30): 5 hA hp + 100.
        for (auto [id, type, value] : {std::tuple{"hA", ATTACK, 1000.0}, std::tuple{"hB", ATTACK, 1000.0},
                                       std::tuple{"hG", ARMOR, 100.0}, std::tuple{"hN", ATTACK, 1.0}})
            heroDesign(id, type, value)->initStart = 2;
        // Level 10 is below chart b's openLevel of 30, so b stays closed in these tests.
        user->level = 10;
        for (const char* id : {"hA", "hB", "hG"}) {
            // The owned hero's id gets the prefix "u_", so lookups in allHeroes use "u_hA" while
            // chart points use the design id "hA".
            auto h = HeroManager::instance().createHero(id, std::string("u_") + id, 1, 1, 0, user.get());
            user->allHeroes[h->id] = h;
        }
        table = std::make_shared<AstrolabeContainer>();
        table->mapDesignData = DesignDataMap{};
        auto a = std::make_shared<AstrolabeData>();
        a->id = "a";
        a->index = 2;
        // Unraised, point 1 gives 1000 * 0.05 + 20 = 70 attack, point 2 gives 50 and point 3 gives
        // 10 armor. With the 10 % raise of point 3 they become 77, 55 and 11.
        a->pointAttrMap = {{"1", astrolabePoint("1", "hA", ATTACK, 0.05, 20)},
                           {"2", astrolabePoint("2", "hB", ATTACK, 0, 50)},
                           {"3", astrolabePoint("3", "hG", ARMOR, 0, 10, true, 0.1)},
                           {"4", astrolabePoint("4", "hN", ATTACK, 0, 1)}};
        // The last argument is the quota: 0 for g0, 1 for g1 and st. st differs from the other two
        // in its third argument and is measured against fully lit charts, not gold points.
        a->attrMap = {{"g0", astrolabeBonus(HP, 300, 3, 0)},
                      {"g1", astrolabeBonus(ATTACK, 5, 3, 1)},
                      {"st", astrolabeBonus(CRIT, 0.02, 1, 1)}};
        auto b = std::make_shared<AstrolabeData>();
        b->id = "b";
        b->index = 1;
        b->openLevel = 30;
        b->pointAttrMap = {{"5", astrolabePoint("5", "hA", HP, 0, 100)}};
        (*table->mapDesignData)["a"] = a;
        (*table->mapDesignData)["b"] = b;
        // Installs the table as the shared instance the module reads. It stays reachable through
        // the fixture's own pointer, so a test can still edit a point afterwards.
        table->setInstance(table);
    }
    // The table is a process-wide instance, so it is dropped here or the next test would find this
    // one's charts.
    void TearDown() override {
        DesignInstance<AstrolabeContainer>::resetForTests();
        HeroFeatureFixture::TearDown();
    }
    static std::shared_ptr<AstrolabeModule> module() { return AstrolabeModule::instance(); }
    // Calls the reply handler directly, with no link in between, so its effects can be checked on
    // the next line.
    void pointReply(const std::string& chart, const std::string& id, bool ok = true) {
        auto r = std::make_shared<SAstrolabeActivationPointResponse>();
        r->astrolabeId = chart;
        r->pointIndex = id;
        r->isSuccess = ok;
        module()->onActivationPointResponse(r);
    }
    // Replies are for chart "a" and take the bare bonus id: "g0" here, although the view of that
    // bonus is called "a_g0".
    void bonusReply(const std::string& id, bool ok = true) {
        auto r = std::make_shared<SAstrolabeActivationAttributeResponse>();
        r->astrolabeId = "a";
        r->attributeId = id;
        r->isSuccess = ok;
        module()->onActivationAttributeResult(r);
    }
    // A type missing from the map reads as 0, so a test that cares whether the type is present has
    // to ask count() instead.
    double total(int32_t type) {
        auto it = screen->total.find(type);
        return it == screen->total.end() ? 0 : it->second;
    }
    // Searches from the back because a point may be refreshed several times and the newest view
    // counts. Returns null when the point was never refreshed.
    AstrolabePointUiDataPtr lastPoint(int32_t index) {
        for (auto it = screen->points.rbegin(); it != screen->points.rend(); ++it)
            if (it->second->index == index) return it->second;
        return nullptr;
    }

    std::shared_ptr<AstrolabeScreen> screen;
    std::shared_ptr<AstrolabeContainer> table;
};

}  // namespace

TEST_F(AstrolabeModuleTest, TheOpeningBuildsTheChartsByIndexWithTheirPointStatesAndDots) {
    // A chart record holds the lit point ids first and the activated bonus ids second. Here point
    // 1 is lit and no bonus is active.
    user->astrolabe->charts = {{"a", {{"1"}, {}}}};
    module()->showPanel();
    ASSERT_EQ(screen->charts.size(), 2u);
    EXPECT_EQ(screen->charts[0]->id, "b") << "index 1 first";
    EXPECT_FALSE(screen->charts[0]->isOpen);
    EXPECT_FALSE(screen->charts[0]->isTips) << "a chart above the player's level has no dot, owned heroes or not";
    const auto& a = *screen->charts[1];
    ASSERT_EQ(a.heroAry.size(), 4u);
    std::vector<int32_t> states;
    for (const auto& p : a.heroAry) states.push_back(p->state);
    // State 0 is a lit point, 1 an unlit point whose hero is owned, 2 a point whose hero is not
    // owned. Only hN is missing, so point 4 gets 2.
    EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 1, 2}));
    EXPECT_EQ(a.heroAry[3]->star, 2) << "a hero not owned shows its design's first star";
    EXPECT_EQ(a.heroAry[3]->name, "name hN");
    EXPECT_NEAR(a.heroAry[0]->attributes.at(ATTACK), 70, 1e-9) << "plain: the gold point is dark";
    EXPECT_TRUE(a.isTips);
    EXPECT_NEAR(total(ATTACK), 70, 1e-9);
    EXPECT_EQ(total(HP), 0);
    EXPECT_EQ(screen->total.count(CRIT), 1u) << "the shown types start at 0";
}

TEST_F(AstrolabeModuleTest, LightingTheGoldPointRaisesTheOtherPointsOnceEach) {
    user->astrolabe->charts = {{"a", {{"1", "2"}, {}}}};
    module()->showPanel();
    // 70 from point 1 plus 50 from point 2, both still unraised.
    EXPECT_NEAR(total(ATTACK), 120, 1e-9);
    pointReply("a", "3");
    EXPECT_NEAR(lastPoint(1)->attributes.at(ATTACK), 77, 1e-9);
    EXPECT_NEAR(lastPoint(2)->attributes.at(ATTACK), 55, 1e-9);
    // The gold point raises its own value too: 10 * 1.1 = 11.
    EXPECT_NEAR(lastPoint(3)->attributes.at(ARMOR), 11, 1e-9);
    EXPECT_NEAR(total(ATTACK), 132, 1e-9) << "raised by 12, no point counted twice";
    EXPECT_NEAR(total(ARMOR), 11, 1e-9);
    // hB's own base of 1000 plus the whole attack sum of 132, not just the 55 of its own point.
    EXPECT_NEAR(user->allHeroes.at("u_hB")->readTotalAttribute(ATTACK), 1132, 1e-9) << "every hero's totals";

    // The count of redraws is kept because equal totals alone would not show that a repeated reply
    // redrew the points.
    const size_t refreshes = screen->points.size();
    pointReply("a", "3");
    EXPECT_NEAR(total(ATTACK), 132, 1e-9) << "a repeated success changes nothing";
    EXPECT_EQ(screen->points.size(), refreshes);
    pointReply("a", "2", false);
    EXPECT_EQ(screen->points.size(), refreshes) << "isSuccess false changes nothing";
}

TEST_F(AstrolabeModuleTest, OnlyTheLastPointOfAChartBuildsTheChartSkills) {
    // hN must be owned here, since its skill list is where the result appears.
    auto hN = HeroManager::instance().createHero("hN", "u_hN", 1, 1, 0, user.get());
    user->allHeroes[hN->id] = hN;
    // Changes the installed table itself, so the module sees the skill when the last point is lit.
    table->readAstrolabeData("a")->pointAttrMap.at("4")->skillId = "skN";
    module()->showPanel();
    // Three of four points are lit after this loop, one short of the complete chart.
    for (const char* id : {"1", "2", "3"}) pointReply("a", id);
    EXPECT_TRUE(hN->astrolabeSkillList.empty());
    pointReply("a", "4");
    ASSERT_EQ(hN->astrolabeSkillList.size(), 1u);
    EXPECT_EQ(hN->astrolabeSkillList[0]->dataId, std::optional<std::string>("skN"));
}

TEST_F(AstrolabeModuleTest, TheBonusStatesFollowTheQuotasWithTheActivatableFirst) {
    // State 0 is an activated bonus, 1 one that can be activated now, 2 one that cannot. In the
    // last case one gold point is lit and g0 is not active: g0 is expected at 2, while g1 with its
    // quota of 1 is at 1.
    struct Case {
        const char* what;
        std::map<std::string, AstrolabeChart> records;
        std::map<std::string, int32_t> states;  // bonus id -> state
    };
    const std::vector<Case> cases = {
        {"no record: nothing can be activated", {}, {{"g0", 2}, {"g1", 2}, {"st", 2}}},
        {"a record without points: the gold quota 0 passes", {{"a", {{}, {}}}}, {{"g0", 1}, {"g1", 2}, {"st", 2}}},
        {"the gold point lit", {{"a", {{"3"}, {"g0"}}}}, {{"g0", 0}, {"g1", 1}, {"st", 2}}},
        {"stars need every point lit", {{"a", {{"1", "2", "3"}, {}}}}, {{"g0", 2}, {"g1", 1}, {"st", 2}}},
    };
    for (const auto& c : cases) {
        // readIncreaseList works from the user's record, so replacing the record is enough and no
        // panel has to be open.
        user->astrolabe->charts = c.records;
        auto list = module()->readIncreaseList("a");
        ASSERT_EQ(list.size(), 3u) << c.what;
        bool pastActivatable = false;
        for (const auto& v : list) {
            // Cuts the two characters "a_" off the view id to get the key used in the case table.
            const std::string id = v->id.substr(2);
            EXPECT_EQ(v->id.substr(0, 2), "a_") << c.what;
            EXPECT_EQ(v->state, c.states.at(id)) << c.what << " " << id;
            // Once a row with another state has passed, a later row with state 1 breaks the order.
            if (v->state != 1) pastActivatable = true;
            EXPECT_FALSE(pastActivatable && v->state == 1) << c.what << ": state 1 first";
        }
    }
    EXPECT_TRUE(module()->readIncreaseList("nochart").empty());
}

TEST_F(AstrolabeModuleTest, ABonusReplyRedrawsItsRowAndAddsToTheTotal) {
    // The record exists but is empty, which is enough for g0 because its gold quota is 0.
    user->astrolabe->charts = {{"a", {{}, {}}}};
    module()->showPanel();
    bonusReply("g0");
    ASSERT_EQ(screen->bonusRefreshes.size(), 1u);
    EXPECT_EQ(screen->bonusRefreshes[0]->id, "a_g0");
    EXPECT_EQ(screen->bonusRefreshes[0]->state, 0);
    EXPECT_NEAR(total(HP), 300, 1e-9) << "the screen counts a bonus of a chart without lit points";
    EXPECT_EQ(user->allHeroes.at("u_hA")->readAddtionAttribute(HP), 0) << "the heroes do not";
    EXPECT_EQ(screen->tabDot, std::optional<bool>(false));
    bonusReply("g0");
    EXPECT_NEAR(total(HP), 300, 1e-9) << "a repeated success is not counted again";
}

TEST_F(AstrolabeModuleTest, TheFightingValueWeighsTheSevenTypes) {
    EXPECT_EQ(AstrolabeModule::fightingNumber({{ATTACK, 100}, {ARMOR, 40}, {HP, 1000}, {CRIT, 0.02}}), 435);
    // The three fractions together give 300, and type 99 adds nothing in spite of its huge value,
    // because it is not one of the weighed types.
    EXPECT_EQ(AstrolabeModule::fightingNumber({{20, 0.01}, {21, 0.01}, {22, 0.01}, {99, 1e9}}), 300);
    // A sum beyond the int32 range stops at its largest value instead of wrapping.
    EXPECT_EQ(AstrolabeModule::fightingNumber({{ATTACK, 1e12}}), 2147483647);
}

TEST_F(AstrolabeModuleTest, APointTipTellsItsStateAndTheGoldRaise) {
    user->astrolabe->charts = {{"a", {{"1", "3"}, {}}}};
    module()->showPanel();
    // The event's view carries just an index and a name. The module finds the point's state and
    // attributes in the chart by that index.
    auto tipOf = [&](int32_t index, const std::string& name) {
        auto v = std::make_shared<AstrolabePointUiData>();
        v->index = index;
        v->name = name;
        module()->callback(std::make_shared<AstrolabeHeroEvent>(AstrolabeModule::EVENT_PANEL_ASTROLABE_ITEM_TIPS_CLICK, "a", v));
        return screen->tip;
    };
    auto [t1, x1] = tipOf(1, "Ann");
    EXPECT_NE(t1.find("Ann"), std::string::npos);
    EXPECT_NE(t1.find("已激活"), std::string::npos);
    // The 10% is the raise of point 3, which is lit in this record.
    EXPECT_NE(x1.find("10%"), std::string::npos) << x1;
    auto [t4, x4] = tipOf(4, "Nia");
    // The two state words differ in their first character and neither contains the other, so a
    // search for one cannot match the other.
    EXPECT_NE(t4.find("未激活"), std::string::npos);
    EXPECT_NE(x4.find("Nia"), std::string::npos);
    // Clears the tip of point 4, which would otherwise still be there and fail the check below.
    screen->tip = {};
    tipOf(9, "x");
    EXPECT_TRUE(screen->tip.first.empty()) << "a point the chart lacks shows nothing";
}
