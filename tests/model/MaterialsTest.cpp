/*
 * Checks the counts kept by Materials and by UserMaterials, which keeps a separate Materials for a
 * numeric type. Adding, using and updating address a count by its text id, and the tests pin the
 * limits: a sum stops at 0 and at 2147483647, and a use takes the full amount or changes nothing.
 * The last two tests follow the counts into card views, where the type decides which design table
 * an id is looked up in.
 */
#include "ModelTestSupport.h"

#include <limits>

#include "widgets/cards/HeroLvupUiData.h"

using namespace vt;
using namespace vt::test;

namespace {
class MaterialsTest : public ModelTest {};
}

TEST_F(MaterialsTest, AddingNeverGoesBelowZeroAndLogsThePreviousCount) {
    LogCapture log;
    Materials m;
    EXPECT_EQ(m.addMaterial("a", 5), 5);
    EXPECT_EQ(m.addMaterial("a", -8), 0);
    // 5 - 8 is -3, so the stored and returned count is 0, while the log line carries 5, the count
    // before the change.
    EXPECT_TRUE(log.has("Material amount < 0 , set to 0! amountCurr:5"));
    EXPECT_EQ(m.getMaterialAmount(), 0);
    EXPECT_EQ(m.materials().count("a"), 1u);  // the entry stays, holding 0
}

TEST_F(MaterialsTest, AddingDoesNotWrapAtTheTopOfTheRange) {
    Materials m;
    m.addMaterial("a", 2'000'000'000);
    // The true sum is 4000000000. Wrapped to 32 bits it would be negative and then be cut to 0, so
    // the sum has to be formed in a wider type and capped.
    EXPECT_EQ(m.addMaterial("a", 2'000'000'000), 2'147'483'647);
}

TEST_F(MaterialsTest, UseTakesTheWholeAmountOrNothing) {
    struct Case { int32_t held; int64_t use; bool ok; int32_t left; };
    // A negative amount (nonsense, but it passes the test) raises the count, never past the largest count.
    for (Case c : {Case{2, 3, false, 2}, Case{2, 2, true, 0}, Case{2, 0, true, 2}, Case{0, 1, false, 0},
                   Case{5, -2'147'483'648LL, true, 2'147'483'647}}) {
        Materials m;
        m.updateMaterial("a", c.held);
        EXPECT_EQ(m.useMaterial("a", c.use), c.ok) << c.held << " use " << c.use;
        // In the last case 5 + 2147483648 gives 2147483653, which is capped to 2147483647.
        EXPECT_EQ(m.getAmount("a"), c.left);
    }
    Materials m;
    m.updateMaterials({{"a", 1}, {"b", 4}});
    // There is enough of a, but b is one short. The use fails as a whole and a keeps its 1, so no
    // count may be lowered before the whole map has passed the check.
    EXPECT_FALSE(m.useMaterials({{"a", 1}, {"b", 5}}));
    EXPECT_EQ(m.readMaterial({"a", "b"}), (Materials::Counts{{"a", 1}, {"b", 4}}));
    EXPECT_TRUE(m.useMaterials({{"a", 1}, {"b", 4}}));
    EXPECT_TRUE(m.checkMaterials({}));
    m.updateMaterial("a", 5);
    // The smallest 32-bit number has no positive counterpart in 32 bits, so the map form must
    // widen it before subtracting, just as the single form does.
    EXPECT_TRUE(m.useMaterials({{"a", std::numeric_limits<int32_t>::min()}}));
    EXPECT_EQ(m.getAmount("a"), 2'147'483'647);
}

TEST_F(MaterialsTest, UpdateRemovesZeroEntriesOnlyWhenGivenAsAMap) {
    Materials m;
    m.updateMaterial("a", 3);
    // Given in a map, the 0 erases a. The single form below stores the 0 instead. readMaterial
    // hides the difference, as it reports 0 both for the held a and for the unknown c.
    m.updateMaterials({{"a", 0}, {"b", 7}});
    EXPECT_EQ(m.materials(), (Materials::Counts{{"b", 7}}));
    m.updateMaterial("a", 0);
    EXPECT_EQ(m.materials().at("a"), 0);
    EXPECT_EQ(m.readMaterial({"a", "c"}), (Materials::Counts{{"a", 0}, {"c", 0}}));
}

TEST_F(MaterialsTest, FillTurnsNegativeCountsIntoZeroAndMakesMissingTypesOnAsking) {
    LogCapture log;
    UserMaterials um;
    // The outer keys arrive as text and are matched to numeric types. The key x is no number and
    // must not disturb the filling of 601.
    um.initByMsg({{"601", {{"a", 3}, {"b", -1}}}, {"x", {{"c", 1}}}});
    EXPECT_EQ(um.getMaterials(601).type, 601);
    EXPECT_EQ(um.getAmount(601, "a"), 3);
    EXPECT_EQ(um.getMaterials(601).materials().at("b"), 0);
    Materials& fresh = um.getMaterials(609);
    EXPECT_TRUE(log.has("create new  Materials, type:609"));
    EXPECT_EQ(fresh.type, 609);
    // Asking again must return the same object, or counts added through the first reference would
    // be lost.
    EXPECT_EQ(&um.getMaterials(609), &fresh);
    um.addMaterial(602, "g", 2);
    EXPECT_FALSE(um.checkMaterials(602, {{"g", 3}}));
    EXPECT_TRUE(um.checkMaterial(602, "g", 2));
    EXPECT_EQ(um.getAmount(602, "g"), 2);  // checks use nothing
}

TEST_F(MaterialsTest, CardViewsSkipUsedUpEntriesAndComeInTextOrder) {
    auto item = [&](const std::string& id) {
        auto d = std::make_shared<ItemNormalData>();
        d->id = id;
        d->name = "item " + id;
        d->quality = 3;
        d->icons = std::map<std::string, std::string>{{"1", id + "s"}, {"2", id + "c"}};
        auto items = ItemContainer::instance();
        if (!items->mapDesignData) items->mapDesignData = DesignDataMap{};
        (*items->mapDesignData)[id] = d;
    };
    item("9");
    item("10");
    item("11");
    Materials m;
    m.type = 601;
    m.updateMaterials({{"9", 2}, {"10", 5}, {"11", 0}});
    // The map form leaves no entry for a 0, so this call puts one in. Without it there would be no
    // used-up entry to skip.
    m.updateMaterial("11", 0);
    auto views = m.readAllRewardUiData();
    ASSERT_EQ(views.size(), 2u);
    // Ids compare as text, and the character 1 sorts before 9, so 10 comes ahead of 9.
    EXPECT_EQ(views[0]->rewardDataID, "10");
    EXPECT_EQ(views[1]->rewardDataID, "9");
    EXPECT_EQ(views[0]->curAmount, 5);
    EXPECT_EQ(views[0]->designAmount, 5);
    EXPECT_EQ(views[0]->name, "item 10");
    EXPECT_EQ(views[0]->smallResID, "10s");
}

TEST_F(MaterialsTest, CardViewsAreTheItemsOwnViews) {
    // Experience items carry the experience one item gives (the hero screen sorts by it), boxes whether they
    // open one at a time.
    auto items = ItemContainer::instance();
    auto potion = std::make_shared<ItemHeroExpData>();
    potion->id = "p1";
    potion->addExp = 250;
    items->heroExps["p1"] = potion;
    auto box = std::make_shared<ItemTreasureBoxData>();
    box->id = "b1";
    box->isLottery = true;
    items->mapTreasureBox["b1"] = box;

    Materials potions;
    potions.type = 603;
    potions.updateMaterial("p1", 4);
    auto pv = potions.readAllRewardUiData();
    ASSERT_EQ(pv.size(), 1u);
    // The cast succeeds only if type 603 builds the level-up view itself; the base view type alone
    // would not show the experience.
    auto lvup = std::dynamic_pointer_cast<HeroLvupUiData>(pv[0]);
    ASSERT_TRUE(lvup);
    EXPECT_EQ(lvup->exp, 250);
    EXPECT_EQ(lvup->curAmount, 4);
    EXPECT_EQ(lvup->designAmount, 4);

    Materials boxes;
    boxes.type = 605;
    boxes.updateMaterial("b1", 1);
    auto bv = boxes.readAllRewardUiData();
    ASSERT_EQ(bv.size(), 1u);
    ASSERT_TRUE(bv[0]->params.count(RewardUiData::USE_ONLY_ONE));
    EXPECT_TRUE(bv[0]->params.at(RewardUiData::USE_ONLY_ONE).asBool());
}
