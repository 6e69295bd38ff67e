/*
 * Builds dragon and pet tables as AMF objects, encodes them and decodes them again, so that
 * lookups and bonus sums run on a table made by the registered classes. read publishes the decoded
 * table as the shared instance, from which the static readAttributes2 takes its levels and pets,
 * so a test that expects a dragon bonus has to call read or sample first. The gem test differs: it
 * fills the design objects directly and publishes them itself.
 */
#include "model/ModelTestSupport.h"

#include "model/tables/RoziviContainer.h"
#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::test;

namespace {

// Carries no class name. The text keys become integer attribute ids on reading, so "36" is found
// under the number 36.
amf::Value attrs(std::vector<std::pair<std::string, amf::Value>> kv) {
    auto o = amf::makeObject();
    for (auto& [k, v] : kv) o->set(k, v);
    return amf::Value(o);
}

// The class name is encoded with the object and tells the decoder which registered type to build.
amf::Value object(const std::string& cls, std::vector<std::pair<std::string, amf::Value>> kv) {
    auto o = amf::makeObject(cls);
    for (auto& [k, v] : kv) o->set(k, v);
    return amf::Value(o);
}

// A pet whose levels 1..levels each give attack = level * 10 (and the given extra attribute at level 1).
amf::Value pet(const std::string& id, int levels, std::pair<std::string, amf::Value> extra = {"4", amf::Value(0)}) {
    // extra goes into level 1 alone, which shows whether a bonus gathers lower levels by mistake:
    // pet 1 at level 2 must give attack 20 and no armor 7.
    auto levelDatas = amf::makeObject();
    for (int l = 1; l <= levels; ++l)
        levelDatas->set(std::to_string(l),
                        object("vt.rozivi.RoziviPetLevelData",
                               {{"name", amf::Value("pet" + id + "@" + std::to_string(l))},
                                {"attributes", l == 1 ? attrs({{"3", amf::Value(10)}, extra})
                                                      : attrs({{"3", amf::Value(10.0 * l)}})}}));
    return object("vt.rozivi.RoziviPetData", {{"id", amf::Value(id)}, {"levelDatas", amf::Value(levelDatas)}});
}

class RoziviTablesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        DesignInstance<RoziviContainer>::resetForTests();
    }
    void TearDown() override {
        DesignInstance<RoziviContainer>::resetForTests();
        ModelTest::TearDown();
    }
    // The table as its design file holds it, read through the registered classes.
    static std::shared_ptr<RoziviContainer> read(const amf::Value& file) {
        auto t = amf::decodeAs<RoziviContainer>(amf::encode(file));
        // ASSERT_TRUE returns without a value and does not compile in a function that returns one,
        // so the check is an EXPECT and the null test below guards setInstance.
        EXPECT_TRUE(t);
        if (t) t->setInstance(t);
        return t;
    }
    // Dragon levels 1, 5 and 12 (attack 1, 100, 300; level 5 also hp percent 0.1), pets "2", "0", "1".
    static std::shared_ptr<RoziviContainer> sample() {
        auto levels = amf::makeObject();
        levels->set("1", object("vt.rozivi.RoziviData", {{"id", amf::Value("1")}, {"attributes", attrs({{"3", amf::Value(1)}})}}));
        levels->set("5", object("vt.rozivi.RoziviData",
                                {{"id", amf::Value("5")}, {"attributes", attrs({{"3", amf::Value(100)}, {"36", amf::Value(0.1)}})}}));
        // As text "12" sorts before "5", so a maximum taken from the last key in text order would
        // be 5.
        levels->set("12", object("vt.rozivi.RoziviData", {{"id", amf::Value("12")}, {"attributes", attrs({{"3", amf::Value(300)}})}}));
        auto pets = amf::makeObject();
        pets->set("2", pet("2", 1));
        // Put in out of order, because reading the pets back in the order of their ids is under
        // test.
        pets->set("0", pet("0", 5));
        pets->set("1", pet("1", 2, {"4", amf::Value(7)}));
        return read(object("vt.rozivi.RoziviContainer",
                           {{"mapDesignData", amf::Value(levels)}, {"pets", amf::Value(pets)},
                            {"options", object("vt.rozivi.RoziviOptions", {{"resetHour", amf::Value(5)}})}}));
    }
    static UserRoziviPetPtr owned(int32_t index, int32_t level) {
        auto p = std::make_shared<UserRoziviPet>();
        p->index = index;
        p->level = level;
        return p;
    }
};

}  // namespace

TEST_F(RoziviTablesTest, LookupsByLevelAndPetIndexCreateNothing) {
    auto t = sample();
    ASSERT_TRUE(t->readRoziviData(5));
    EXPECT_EQ(t->readRoziviData(5)->attributes.at(36), 0.1);
    EXPECT_FALSE(t->readRoziviData(6));
    EXPECT_EQ(t->readMaxLevel(), 12) << "levels compared as numbers, not as text";
    // Level 6 was asked for above; a lookup through operator[] would have left a fourth entry
    // behind.
    EXPECT_EQ(t->mapDesignData->size(), 3u);
    ASSERT_TRUE(t->options);
    EXPECT_EQ(t->options->resetHour, 5);

    ASSERT_TRUE(t->readPetData(0));
    EXPECT_TRUE(t->readPetData(0)->readLevelData(5));
    EXPECT_FALSE(t->readPetData(0)->readLevelData(6)) << "past the pet's last level";
    EXPECT_FALSE(t->readPetData(3));
    std::vector<std::string> order;
    for (const auto& p : t->readAllPetDatas()) order.push_back(p->id);
    EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(t->pets.size(), 3u);
}

TEST_F(RoziviTablesTest, EmptyTableHasNoLevelsAndAFileMaximumIsKept) {
    // After the reset instance still answers a table, an empty one, so it is used here without a
    // null test.
    auto empty = RoziviContainer::instance();
    EXPECT_EQ(empty->readMaxLevel(), -1);
    EXPECT_FALSE(empty->readRoziviData(1));
    EXPECT_TRUE(empty->readAllPetDatas().empty());
    EXPECT_FALSE(UserRozivi::readAttributes2(1, {}));
    auto t = read(object("vt.rozivi.RoziviContainer", {{"maxLevel", amf::Value(40)}}));
    EXPECT_EQ(t->readMaxLevel(), 40);
}

TEST_F(RoziviTablesTest, DragonBonusIsItsLevelPlusEveryPetGivenAndNoneForAMissingLevel) {
    // Called for its effect: it publishes the table that readAttributes2 reads.
    sample();
    LogCapture cap;
    struct Case {
        int32_t level;
        std::vector<UserRoziviPetPtr> pets;
        std::optional<AttributeMap> want;
    };
    // nullopt means that the dragon level has no entry. In the second case attack is 100 + 30 + 10
    // = 140 and armor 7 comes from pet 1's level 1; in the third it is 1 + 20 = 21, without armor,
    // as pet 1 stands at level 2.
    const std::vector<Case> cases = {
        {5, {}, AttributeMap{{3, 100}, {36, 0.1}}},
        // pet 0 at level 3 (attack 30, its own level's only), pet 1 at level 1 (attack 10, armor 7), a gap
        {5, {owned(0, 3), nullptr, owned(1, 1)}, AttributeMap{{3, 140}, {4, 7}, {36, 0.1}}},
        {1, {owned(1, 2)}, AttributeMap{{3, 21}}},
        // a pet above its table's levels or of an unknown index adds nothing
        {1, {owned(2, 9), owned(8, 1)}, AttributeMap{{3, 1}}},
        {99, {owned(0, 1)}, std::nullopt},
        {0, {}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(UserRozivi::readAttributes2(c.level, c.pets), c.want) << c.level;
    EXPECT_TRUE(cap.has("readAttributes error, level not found! level:99"));
}

TEST_F(RoziviTablesTest, WrongKindsInTheFileReadAsDefaults) {
    auto levels = amf::makeObject();
    // A value of the wrong kind must not spoil its neighbours: the text in maxExp reads as 0,
    // while attribute 4 of the same record still reads as 2.
    levels->set("3", object("vt.rozivi.RoziviData",
                            {{"id", amf::Value("3")}, {"maxExp", amf::Value(std::string("many"))},
                             {"attributes", attrs({{"3", amf::Value(std::string("x"))}, {"4", amf::Value(2)}})}}));
    auto t = read(object("vt.rozivi.RoziviContainer", {{"mapDesignData", amf::Value(levels)}, {"pets", amf::Value(5)}}));
    ASSERT_TRUE(t->readRoziviData(3));
    EXPECT_EQ(t->readRoziviData(3)->maxExp, 0);
    EXPECT_TRUE(t->pets.empty());
    auto bonus = UserRozivi::readAttributes2(3, {});
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->count(4), 1u);
    EXPECT_EQ(bonus->at(4), 2);
}

TEST_F(RoziviTablesTest, PetBonusCountsItsInlaidGemsAndEveryGemOfThePassedLevels) {
    auto items = ItemContainer::instance();
    auto gem = [&](const std::string& id, AttributeMap a) {
        auto g = std::make_shared<ItemPetGemData>();
        g->id = id;
        g->attributes = std::move(a);
        items->petGems[id] = g;
    };
    gem("g1", {{3, 10}});
    gem("g2", {{3, 5}, {4, 3}});
    gem("g3", {{2, 100}});
    gem("g4", {{4, 1}});
    auto level = [](std::vector<std::string> gems, AttributeMap a) {
        auto l = std::make_shared<RoziviPetLevelData>();
        l->gems = std::move(gems);
        l->attributes = std::move(a);
        return l;
    };
    // g1 sits in levels 1 and 3, so a pet at level 3 must count it for the passed level 1 but not
    // for level 3 while that slot is empty. Level 2 names a gem that the item table lacks.
    auto design = std::make_shared<RoziviPetData>();
    design->id = "0";
    design->levelDatas["1"] = level({"g1", "g2"}, {{3, 1}});
    design->levelDatas["2"] = level({"g3", "missing"}, {{3, 2}});
    design->levelDatas["3"] = level({"g4", "g1"}, {{3, 3}});
    auto table = std::make_shared<RoziviContainer>();
    table->pets["0"] = design;
    table->setInstance(table);

    EXPECT_EQ(design->readLevelData(1)->readAllGemAttributes(), (AttributeMap{{3, 15}, {4, 3}}));
    EXPECT_EQ(design->readLevelData(2)->readAllGemAttributes(), (AttributeMap{{2, 100}})) << "a missing gem adds nothing";

    auto p = owned(0, 3);
    p->gems = {true, false};
    // level 3's own attack 3, its inlaid slot 0 (g4), all gems of levels 1 and 2
    EXPECT_EQ(p->readAttributes(), (AttributeMap{{2, 100}, {3, 18}, {4, 4}}));
    auto fresh = owned(0, 1);
    EXPECT_EQ(fresh->readAttributes(), (AttributeMap{{3, 1}})) << "nothing inlaid, no level passed";
    fresh->gems = {false, true, true};  // flags past the level's slots count for nothing
    // Slot 1 adds g2, so attack is 1 + 5 = 6 and armor 3. The third flag has no slot in a level of
    // two gems and must not be used as an index into them.
    EXPECT_EQ(fresh->readAttributes(), (AttributeMap{{3, 6}, {4, 3}}));
}
