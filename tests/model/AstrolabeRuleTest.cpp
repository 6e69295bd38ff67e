/*
 * Exercises the astrolabe rules on two small charts built in memory: the attribute additions, the
 * hero skills and the record of lit points and bonuses. SetUp publishes the charts through
 * setInstance and gives the user heroes hA and hB; a test then fills the user's chart record and
 * runs a rule over record and user together. hC, the hero of the gold point, is not owned at the
 * start, so a test that needs that hero adds it with own(). TearDown resets the table instance so
 * that these charts do not reach the next test.
 */
#include <gtest/gtest.h>

#include "AstrolabeTestSupport.h"
#include "ModelTestSupport.h"
#include "model/hero/Hero.h"
#include "model/tables/AstrolabeContainer.h"
#include "model/user/AstrolabeRules.h"

using namespace vt;
using namespace vt::test;

namespace {

constexpr int32_t HP = 2, ATTACK = 3, ARMOR = 4, CRIT = 19;

class AstrolabeRuleTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        AstrolabeRules::install();
        // Chart "a": 1 (hA, attack 5 % + 20), 2 (hB, attack + 50), 3 the gold point (hC, armor + 10, raise 10 %),
        // bonuses x (hp + 300) and y (attack + 5). Chart "b": no gold point, 4 (hA, attack + 30), bonus z
        // (critical rate + 0.02).
        table = std::make_shared<AstrolabeContainer>();
        // The map is optional and must hold a value before the two charts are stored through it
        // below.
        table->mapDesignData = DesignDataMap{};
        auto a = std::make_shared<AstrolabeData>();
        a->id = "a";
        // The point id also fixes the skill id: astrolabePoint gives point 1 the skill sk1, which
        // the skill tests expect by name.
        a->pointAttrMap = {{"1", astrolabePoint("1", "hA", ATTACK, 0.05, 20)},
                           {"2", astrolabePoint("2", "hB", ATTACK, 0, 50)},
                           {"3", astrolabePoint("3", "hC", ARMOR, 0, 10, true, 0.1)}};
        a->attrMap = {{"x", astrolabeBonus(HP, 300)}, {"y", astrolabeBonus(ATTACK, 5)}};
        auto b = std::make_shared<AstrolabeData>();
        b->id = "b";
        b->pointAttrMap = {{"4", astrolabePoint("4", "hA", ATTACK, 0, 30)}};
        b->attrMap = {{"z", astrolabeBonus(CRIT, 0.02)}};
        (*table->mapDesignData)["a"] = a;
        (*table->mapDesignData)["b"] = b;
        table->setInstance(table);
        own("hA", {{ATTACK, 1000}, {ARMOR, 40}});
        own("hB", {{ATTACK, 500}});
    }
    void TearDown() override {
        DesignInstance<AstrolabeContainer>::resetForTests();
        ModelTest::TearDown();
    }
    // Charts name a hero by dataId while the user keeps heroes by id, so hA is found under "u_hA".
    // A second call with the same dataId replaces the earlier hero.
    HeroPtr own(const std::string& dataId, AttributeMap attrs) {
        auto h = std::make_shared<Hero>();
        h->id = "u_" + dataId;
        h->dataId = dataId;
        h->attributes = std::move(attrs);
        user->allHeroes[h->id] = h;
        return h;
    }
    // Replaces the whole chart record before computing, so nothing lit by an earlier call remains.
    // The heroes are those the user owns at that moment.
    AttributeMap additions(std::map<std::string, AstrolabeChart> records) {
        user->astrolabe->charts = std::move(records);
        return AstrolabeRules::readAllAstrolabeAttributesAddition(*user->astrolabe, *user);
    }
    std::shared_ptr<AstrolabeContainer> table;
};

}  // namespace

TEST_F(AstrolabeRuleTest, TheAdditionsFollowThePointsBonusesAndTheGoldRaise) {
    struct Case {
        const char* what;
        std::map<std::string, AstrolabeChart> records;
        AttributeMap expected;
    };
    // Point 1 gives 1000 x 0.05 + 20 = 70. With the gold point lit it becomes 70 x 1.1 = 77,
    // although hC is not owned: the raise applies while the gold point's own armor is not added.
    // Across both charts attack is 70 + 50 + 30 = 150.
    const std::vector<Case> cases = {
        {"own attack 1000 x 5 % + 20", {{"a", {{"1"}, {}}}}, {{ATTACK, 70}}},
        {"a lit gold point raises the other lit points", {{"a", {{"1", "3"}, {}}}}, {{ATTACK, 77}}},
        {"a hero without the attribute adds the flat value alone", {{"a", {{"2"}, {}}}}, {{ATTACK, 50}}},
        {"a lit point whose hero is not owned adds nothing", {{"a", {{"3"}, {}}}}, {}},
        {"bonuses without a lit point add nothing", {{"a", {{}, {"x", "y"}}}}, {}},
        {"bonuses of a chart with a lit point add their value",
         {{"a", {{"2"}, {"x", "y"}}}},
         {{ATTACK, 55}, {HP, 300}}},
        {"the same type sums across points and charts",
         {{"a", {{"1", "2"}, {}}}, {"b", {{"4"}, {"z"}}}},
         {{ATTACK, 150}, {CRIT, 0.02}}},
        {"ids the tables do not know are ignored", {{"a", {{"9", "1"}, {"q"}}}, {"nochart", {{"1"}, {"x"}}}},
         {{ATTACK, 70}}},
    };
    for (const auto& c : cases) {
        const AttributeMap got = additions(c.records);
        // The size is compared first because the loop below walks the expected types only and
        // would not notice an extra one in the result.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (const auto& [k, v] : c.expected) EXPECT_NEAR(got.at(k), v, 1e-9) << c.what << " type " << k;
    }
}

TEST_F(AstrolabeRuleTest, AHeroOwnedLaterCountsAtTheNextComputation) {
    // Point 3 is lit but hC is not owned yet, so even its flat armor is missing. Once hC is added,
    // the same record gives 10 x 1.1 = 11 without being changed.
    EXPECT_TRUE(additions({{"a", {{"3"}, {}}}}).empty());
    own("hC", {{ARMOR, 100}});
    // Only the gold point is lit: its own addition is raised too.
    EXPECT_NEAR(AstrolabeRules::readAllAstrolabeAttributesAddition(*user->astrolabe, *user).at(ARMOR), 11, 1e-9);
}

TEST_F(AstrolabeRuleTest, OnlyTheTypesOfAHerosOwnTableReceiveTheAddition) {
    auto a = user->allHeroes.at("u_hA");
    auto b = user->allHeroes.at("u_hB");
    own("hC", {{ARMOR, 100}});
    // Attack sums to 70 x 1.1 = 77 and armor to 10 x 1.1 = 11. Each hero gets these on top of its
    // own values: hA shows 1000 + 77 and 40 + 11, hB shows 500 + 77. Bonus x brings hp into the
    // sum, but neither hero has hp to raise.
    user->astrolabe->charts = {{"a", {{"1", "3"}, {"x"}}}};
    user->refreshHeroAdditionAttributes();
    // The shown totals (and a battle unit's start, which reads the own table's ids) carry the additions.
    EXPECT_NEAR(a->uiTotalAttributesMap.at(ATTACK), 1077, 1e-9);
    EXPECT_NEAR(a->uiTotalAttributesMap.at(ARMOR), 51, 1e-9) << "the gold point's own addition is raised too";
    EXPECT_NEAR(b->uiTotalAttributesMap.at(ATTACK), 577, 1e-9);
    EXPECT_EQ(b->uiTotalAttributesMap.count(ARMOR), 0u) << "hB has no armor of its own";
    EXPECT_EQ(a->uiTotalAttributesMap.count(HP), 0u) << "nor hp: the bonus reaches no one";
    EXPECT_EQ(a->readAttribute(ATTACK), 1000) << "the own table stays without the additions";
}

TEST_F(AstrolabeRuleTest, ChartSkillsComeOnlyFromACompleteChart) {
    own("hC", {});
    auto a = user->allHeroes.at("u_hA");
    auto b = user->allHeroes.at("u_hB");
    auto c = user->allHeroes.at("u_hC");
    // Keeps the order of the hero's list, so the comparisons below check order as well as content.
    // A skill without a design id would show up as an empty string.
    auto skillsOf = [](const HeroPtr& h) {
        std::vector<std::string> ids;
        for (const auto& s : h->astrolabeSkillList) ids.push_back(s->dataId.value_or(""));
        return ids;
    };
    // Chart a has two of its three points lit, while chart b is complete with its single point 4,
    // so only sk4 is handed out.
    user->astrolabe->charts = {{"a", {{"1", "2"}, {}}}, {"b", {{"4"}, {}}}};
    AstrolabeRules::buildAllAstrolabeSkill(*user->astrolabe, *user);
    EXPECT_EQ(skillsOf(a), std::vector<std::string>{"sk4"}) << "chart a lacks its gold point";
    EXPECT_TRUE(skillsOf(b).empty());

    AstrolabeRules::addActivationPoint(*user->astrolabe, "a", "3");
    // The second build runs on heroes that already carry skills. sk4 appears once afterwards, so a
    // build replaces the earlier list and does not append to it.
    AstrolabeRules::buildAllAstrolabeSkill(*user->astrolabe, *user);
    EXPECT_EQ(skillsOf(a), (std::vector<std::string>{"sk1", "sk4"}));
    EXPECT_EQ(skillsOf(b), std::vector<std::string>{"sk2"});
    EXPECT_EQ(skillsOf(c), std::vector<std::string>{"sk3"});
    EXPECT_NE(a->astrolabeSkillList[0]->id, a->astrolabeSkillList[1]->id) << "fresh instance ids";
    EXPECT_EQ(a->astrolabeSkillList[0]->level, 1);
}

TEST_F(AstrolabeRuleTest, TheRecordGrowsWithoutDuplicatesAndAMissingMessageChangesNothing) {
    auto& rec = *user->astrolabe;
    AstrolabeRules::addActivationPoint(rec, "a", "1");
    AstrolabeRules::addActivationPoint(rec, "a", "1");
    AstrolabeRules::assActivationAttribute(rec, "a", "x");
    AstrolabeRules::assActivationAttribute(rec, "a", "x");
    EXPECT_EQ(rec.charts.at("a").pointList, std::vector<std::string>{"1"});
    EXPECT_EQ(rec.charts.at("a").attributeList, std::vector<std::string>{"x"});
    // A null message must leave the record as it is; chart a is still there afterwards.
    rec.initByMsg(nullptr);
    EXPECT_EQ(rec.charts.size(), 1u);
    EXPECT_FALSE(AstrolabeRules::hasGoldPoint(rec, "a"));
    AstrolabeRules::addActivationPoint(rec, "a", "3");
    EXPECT_TRUE(AstrolabeRules::hasGoldPoint(rec, "a"));
    AstrolabeRules::addActivationPoint(rec, "b", "4");
    EXPECT_FALSE(AstrolabeRules::hasGoldPoint(rec, "b")) << "a chart without a gold point";
}

TEST_F(AstrolabeRuleTest, TheTablesAnswerGoldPointsCompletenessAndHeroSkills) {
    auto a = table->readAstrolabeData("a");
    auto b = table->readAstrolabeData("b");
    EXPECT_EQ(a->getGoldPointId(), std::optional<std::string>("3"));
    EXPECT_FALSE(b->getGoldPointId());
    // An unknown id such as 99 does not spoil completeness, since only the chart's own points have
    // to be present. Without point 2 the chart is incomplete, and a null list counts as nothing
    // lit.
    const std::vector<std::string> all = {"1", "2", "3", "99"}, short1 = {"1", "3"};
    EXPECT_TRUE(a->isAllPointActivation(&all));
    EXPECT_FALSE(a->isAllPointActivation(&short1));
    EXPECT_FALSE(a->isAllPointActivation(nullptr));
    a->pointAttrMap["5"] = astrolabePoint("5", "hA", HP, 0, 1);  // hA on two points of chart a: its first point's skill
    EXPECT_EQ(table->readAllHeroSkill("hA"), (std::vector<std::string>{"sk1", "sk4"}));
    EXPECT_TRUE(table->readAllHeroSkill("nobody").empty());
}
