/*
 * Checks the equipment table, the armor and trinket records created from it, and the view data
 * they return. A test fills `table` through armor() and trinketKind() and then calls install(),
 * which writes the table, reads it back and makes the decoded copy the shared instance.
 * EquipManager creates the records afterwards, and they take their designs from that shared
 * instance. A design must therefore be complete before install(): a later change to `table` does
 * not reach the decoded copy.
 */
#include "ModelTestSupport.h"

#include "app/base/Constant.h"
#include "model/hero/AttributeValue.h"
#include "model/items/EquipManager.h"
#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::test;

namespace {

// A map as the table file stores it: an anonymous object whose members keep the given order.
amf::Value orderedMap(const std::vector<std::pair<std::string, amf::Value>>& entries) {
    // Takes a vector of pairs because a std::map would sort the keys, and the tests on overlapping
    // ranges and repeated attributes depend on the order given.
    auto o = amf::makeObject();
    for (const auto& [k, v] : entries) o->set(k, v);
    return amf::Value(o);
}

// The value wraps a typed object, so the range is cast to the codec's base type first.
amf::Value range(double lo, double hi) {
    auto r = std::make_shared<AttributeValueMinMax>();
    r->min = lo;
    r->max = hi;
    return amf::Value(std::static_pointer_cast<amf::Typed>(r));
}

class EquipRecordsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // install() sends typed objects through the codec, which has to know their class names
        // before that.
        EquipContainer::registerClassAliases();
        table = std::make_shared<EquipContainer>();
        table->mapDesignData = DesignDataMap{};
        // Level 4 has no entry; the cost test uses this gap to check that a missing level costs 0.
        table->costData->costMap = std::map<int32_t, int64_t>{{0, 100}, {1, 150}, {2, 200}, {3, 260}, {5, 400}};
        auto& o = *table->options;
        o.trinketLevelOption = std::map<std::string, std::shared_ptr<TrinketLevelOption>>{};
        // Makes 22 options, levels 0 to 21. The percentage is a fraction of the base: level 5 adds
        // 0.5, that is half of it.
        for (int32_t lv = 0; lv <= 21; ++lv) {
            auto opt = std::make_shared<TrinketLevelOption>();
            opt->level = lv;
            opt->addPercent = 0.1 * lv;
            (*o.trinketLevelOption)[std::to_string(lv)] = opt;
        }
        // The keys are text although the lookup takes a number: readTinkLevelLimit(1) finds "1"
        // and returns 20.
        o.trinkLevelLimits = std::map<std::string, int32_t>{{"0", 10}, {"1", 20}};
        // Wear level 30: attribute 3 has ranges; the stored order (4 before 2) decides overlaps.
        auto atk = std::make_shared<AttributeTypeColor>();
        atk->type = 3;
        // With these ranges 60 lies in both "4" and "2" and takes 4 because that range is stored
        // first, while 20 lies in "2" alone.
        atk->qulityColor = orderedMap({{"4", range(50, 100)}, {"2", range(10, 80)}, {"0", range(200, 300)}});
        auto colours = std::make_shared<RandomAttributeColorData>();
        colours->level = 30;
        colours->attributeTypeColor = std::map<int32_t, std::shared_ptr<AttributeTypeColor>>{{3, atk}};
        o.randomAttributeColorMap = std::map<int32_t, std::shared_ptr<RandomAttributeColorData>>{{30, colours}};
        heroLevels(60);
    }

    // Exp entries for hero levels 1 to top - 1: a hero at `top` is at the last hero level.
    void heroLevels(int32_t top) {
        // Edits the shared hero table in place, so the old entries are cleared first; a leftover
        // higher level would move the last hero level. heroLevels(60) writes levels 1 to 59.
        auto& exps = HeroContainer::instance()->options->levelExps;
        exps.clear();
        for (int32_t lv = 1; lv < top; ++lv) exps[lv] = 100;
    }

    // `init` is the level a piece has at count 0, so its level is init plus the strengthen count.
    // The returned record is the one stored in the table, which lets a test add fields to it until
    // install() is called.
    std::shared_ptr<EquipData> armor(const std::string& id, int32_t type, double multiple, int32_t init = 0) {
        auto d = std::make_shared<EquipData>();
        d->id = id;
        d->name = "armor " + id;
        d->type = type;
        d->quality = 2;
        d->strengthenLevelInit = init;
        d->strengthenMultiple = multiple;
        // Entry "1" is the small picture and "2" the common one, as the view test reads them back.
        d->icons = std::map<std::string, std::string>{{"1", id + "_s"}, {"2", id + "_c"}};
        (*table->mapDesignData)[id] = d;
        return d;
    }
    // Trinket designs live in a map of their own, apart from the armor designs. The wear level
    // picks the colour ranges for rolled attributes, and the quality caps the colour.
    std::shared_ptr<TrinketData> trinketKind(const std::string& id, int32_t wear, int32_t quality) {
        auto d = std::make_shared<TrinketData>();
        d->id = id;
        d->name = "trinket " + id;
        d->limitWearLevel = wear;
        d->quality = quality;
        table->trinketsDatas[id] = d;
        return d;
    }

    // Writes the table as its file holds it, reads it back and makes it the shared table.
    std::shared_ptr<EquipContainer> install() {
        auto bytes = amf::encodeAs(std::static_pointer_cast<amf::Typed>(table));
        auto read = amf::decodeAs<EquipContainer>(bytes);
        EXPECT_TRUE(read);
        // If decoding fails, the shared instance is not replaced, and the expectation above
        // reports it.
        if (read) { EXPECT_TRUE(read->setInstance(read)); }
        return EquipContainer::instance();
    }

    // The hero is not added to the user; the view methods receive it as an argument and take its
    // level from there.
    HeroPtr wearer(int32_t level) {
        auto h = std::make_shared<Hero>();
        h->id = "h1";
        h->level = level;
        return h;
    }

    // `rolled` is a list and not a map because one attribute type may be rolled more than once. No
    // colour is set here, as the trinket works it out when it is created.
    static std::shared_ptr<DTrinketInfo> trinketInfo(const std::string& id, const std::string& design, int32_t level,
                                                     AttributeMap base, std::vector<std::pair<int32_t, double>> rolled) {
        auto t = std::make_shared<DTrinketInfo>();
        t->id = id;
        t->dataId = design;
        t->level = level;
        t->baseAttributes = std::move(base);
        for (auto [k, v] : rolled) {
            auto a = std::make_shared<DAttributeValueInfo>();
            a->type = k;
            a->value = v;
            t->randomAttributes.push_back(a);
        }
        return t;
    }
    // The record as it arrives in a reply: written and read back through the message codec.
    static std::shared_ptr<DTrinketInfo> overTheWire(const std::shared_ptr<DTrinketInfo>& t) {
        auto read = amf::decodeAs<DTrinketInfo>(amf::encodeAs(std::static_pointer_cast<amf::Typed>(t)));
        EXPECT_TRUE(read);
        return read;
    }

    std::shared_ptr<EquipContainer> table;
};

// --- armor

TEST_F(EquipRecordsTest, ArmorAttributesAddGainTimesCountToTheBase) {
    auto d = armor("helm", 0, 2);
    d->attributes = {{2, 500}, {4, 40}};
    // Two groups listing attribute 4: the later one in stored order (the "b" group) wins. Attribute 19 has a
    // gain and no base; a null group and a key that is no attribute id are skipped.
    d->strengthenAttributes = orderedMap({{"b", orderedMap({{"4", amf::Value(3)}, {"19", amf::Value(0.5)}})},
                                          {"a", orderedMap({{"4", amf::Value(7)}, {"x", amf::Value(1)}})},
                                          {"n", amf::Value(nullptr)}});
    install();
    struct Case {
        int32_t count;
        AttributeMap expected;
    };
    // Attribute 4 gains 7 per count, the value of group "a", which is stored after "b": 40 + 7 x 3
    // = 61 at count 3 and 40 + 7 x 10 = 110 at count 10. Attribute 19 appears with 0 even at count
    // 0, and attribute 2 has no gain and stays at 500.
    for (const Case& c : {Case{0, {{2, 500}, {4, 40}, {19, 0}}}, Case{3, {{2, 500}, {4, 40 + 7 * 3}, {19, 1.5}}},
                          Case{10, {{2, 500}, {4, 110}, {19, 5}}}}) {
        auto e = EquipManager::instance().createEquip("helm", "g", c.count);
        EXPECT_EQ(e->attributes(), c.expected) << "count " << c.count;
    }
}

TEST_F(EquipRecordsTest, StrengthenCostIsTheEntryOfTheCurrentLevel) {
    armor("plain", 1, 2);
    armor("raised", 1, 2, 3);  // starts at level 3
    install();
    struct Case {
        const char* design;
        int32_t count;
        int64_t cost;
    };
    // The entry is chosen by level and not by count: "raised" starts at 3, so count 0 costs 260
    // and count 2 reaches level 5 and costs 400. "plain" at count 4 meets the gap in the cost map.
    for (const Case& c : {Case{"plain", 0, 100}, Case{"plain", 2, 200}, Case{"plain", 4, 0}, Case{"raised", 0, 260},
                          Case{"raised", 2, 400}}) {
        auto e = EquipManager::instance().createEquip(c.design, "g", c.count);
        EXPECT_EQ(e->strengthenCostMoney(), c.cost) << c.design << " " << c.count;
    }
}

TEST_F(EquipRecordsTest, ArmorViewCapsByHeroLevelAndIsMaxOnlyAtTheLastHeroLevel) {
    armor("boots", 2, 1.5)->evolveDataId = "last";
    armor("last", 2, 1.5);
    install();
    user->level = 40;  // player cap: ceil(40 x 1.5) = 60
    // Count 60 already equals the player cap, so only the hero's level decides whether the next
    // two views show max.
    auto e = EquipManager::instance().createEquip("boots", "g1", 60);
    auto below = e->readUiData(*wearer(59));
    EXPECT_EQ(below->canStrengthenLv, 89);  // ceil(59 x 1.5) = ceil(88.5)
    EXPECT_FALSE(below->isStrengthenMax) << "a hero below the last level never shows max";
    EXPECT_FALSE(below->isEvolveMax);
    EXPECT_EQ(below->type, 2);
    EXPECT_EQ(below->name, "armor boots");
    EXPECT_EQ(below->smallResID, "boots_s");
    EXPECT_EQ(below->commonResID, "boots_c");
    EXPECT_EQ(below->strengthenLv, 60);
    // The same piece is at its maximum once the hero is at level 60, the last one. The hero's own
    // cap would be ceil(60 x 1.5) = 90, so it is the player cap of 60 that counts here; count 59
    // falls one short of it.
    EXPECT_TRUE(e->readUiData(*wearer(60))->isStrengthenMax);
    EXPECT_FALSE(EquipManager::instance().createEquip("boots", "g1", 59)->readUiData(*wearer(60))->isStrengthenMax);
    // "last" names no further design, so it cannot evolve, whatever the hero's level.
    EXPECT_TRUE(EquipManager::instance().createEquip("last", "g2")->readUiData(*wearer(1))->isEvolveMax);
}

TEST_F(EquipRecordsTest, StrengthenPreviewFollowsCapAndMoney) {
    auto d = armor("helm", 0, 1);
    d->strengthenAttributes = orderedMap({{"1", orderedMap({{"3", amf::Value(10)}})}});
    // This design has no gain per count. Its base attribute is there so that a built preview has
    // something to list, because the loop below takes a non-empty attribute map as the sign that
    // the preview was built.
    armor("high", 0, 1, 5)->attributes = {{4, 1}};  // starts at level 5: below the count cap, disabled
    install();
    struct Case {
        const char* design;
        int32_t count;
        int32_t heroLevel;
        double money;
        bool built;
        bool enabled;
        double cost;
    };
    // The multiple is 1, so the cap equals the hero's level. "helm" at count 2 costs 200, the
    // entry of level 2. "high" stands at level 5 with count 0: the count is under cap 3, so the
    // preview is built and shows the cost 400, but the level is over the cap and the button stays
    // disabled.
    const Case cases[] = {
        {"helm", 2, 5, 200, true, true, 200},   // money exactly the cost
        {"helm", 2, 5, 199, true, false, 200},  // one below: built, disabled
        {"helm", 5, 5, 1e9, false, false, 0},   // count at the cap: empty
        {"high", 0, 3, 1e9, true, false, 400},  // count below cap 3, level 5 not
    };
    for (const auto& c : cases) {
        user->setMoney(c.money);
        auto e = EquipManager::instance().createEquip(c.design, "g", c.count);
        auto p = e->getStrengthenUiData(*wearer(c.heroLevel));
        EXPECT_EQ(p->strengthenEnabled, c.enabled) << c.design << " " << c.count;
        EXPECT_EQ(p->strengthenCostMoney, c.cost) << c.design << " " << c.count;
        EXPECT_EQ(!p->attributes.empty(), c.built) << c.design << " " << c.count;
    }
    user->setMoney(1e9);
    auto p = EquipManager::instance().createEquip("helm", "g", 2)->getStrengthenUiData(*wearer(5));
    // The preview shows the result of the next step: 10 x (2 + 1) = 30.
    EXPECT_EQ(p->attributes, (AttributeMap{{3, 30}}));  // one step more than count 2
}

TEST_F(EquipRecordsTest, EvolvePreviewShowsTheNextDesignWithTheSameCountAndItsMaterials) {
    auto d = armor("helm", 0, 2);
    d->evolveDataId = "helm2";
    auto mat = std::make_shared<RewardData>();
    mat->type = 100;  // money: a material whose view needs no other table
    mat->rewardDataID = "ore";
    mat->amountMax = 4;
    auto broken = std::make_shared<RewardData>();  // type 0: cannot be shown, skipped with a log line
    // Of the three entries only the money one can be shown; the null entry and the one of type 0
    // are left out, and the rest of the list must still come through.
    d->evolveMaterial = RewardList{mat, broken, nullptr};
    armor("helm2", 0, 2)->strengthenAttributes = orderedMap({{"1", orderedMap({{"3", amf::Value(5)}})}});
    armor("flat", 0, 2);
    install();
    LogCapture log;
    // The previewed piece is not owned, so its id is empty. It keeps count 6 under the new design,
    // whose gain of 5 gives 5 x 6 = 30.
    auto p = EquipManager::instance().createEquip("helm", "g", 6)->getEvolevUiData(*wearer(10));
    ASSERT_TRUE(p->newEquip);
    EXPECT_EQ(p->newEquip->dataId, "helm2");
    EXPECT_EQ(p->newEquip->id, "");
    EXPECT_EQ(p->newEquip->strengthenLv, 6);
    EXPECT_EQ(p->newEquip->attributes, (AttributeMap{{3, 30}}));
    ASSERT_EQ(p->evolveMaterials.size(), 1u);
    EXPECT_EQ(p->evolveMaterials[0]->rewardDataID, "ore");
    EXPECT_EQ(p->evolveMaterials[0]->designAmount, 4);
    EXPECT_TRUE(log.has("readUiData type error! type:0"));
    // A design without a successor gives no new piece and no materials, so a caller has to check
    // newEquip before using it.
    auto none = EquipManager::instance().createEquip("flat", "g", 6)->getEvolevUiData(*wearer(10));
    EXPECT_FALSE(none->newEquip);
    EXPECT_TRUE(none->evolveMaterials.empty());
}

// --- trinkets

TEST_F(EquipRecordsTest, TrinketAttributesScaleTheBaseByTheLevelAndAddTheRolledOnes) {
    trinketKind("ring", 30, 4);
    install();
    struct Case {
        int32_t level;
        AttributeMap expected;
        size_t strengthenParts;
    };
    // Base 3: 100, 4: 50; rolled 3: 20 and 19: 0.5 twice. Option n grows by 0.1 x n.
    for (const Case& c : {Case{0, {{3, 120}, {4, 50}, {19, 1}}, 0}, Case{1, {{3, 130}, {4, 55}, {19, 1}}, 0},
                          Case{5, {{3, 170}, {4, 75}, {19, 1}}, 2}}) {
        auto t = EquipManager::instance().createTrinketByInfo(
            *overTheWire(trinketInfo("t", "ring", c.level, {{3, 100}, {4, 50}}, {{3, 20}, {19, 0.5}, {19, 0.5}})));
        auto got = t->finalAttributes();
        ASSERT_EQ(got.size(), c.expected.size());
        for (auto [k, v] : c.expected) EXPECT_NEAR(got[k], v, 1e-9) << "level " << c.level << " attr " << k;
        EXPECT_EQ(t->baseAttributes, (AttributeMap{{3, 100}, {4, 50}})) << "the record keeps the base unscaled";
        auto ui = t->readUiData();
        EXPECT_EQ(ui->strengthenAttributes.size(), c.strengthenParts) << "level " << c.level;
        EXPECT_EQ(ui->attributes, t->baseAttributes);
        // The view keeps the rolls apart, so attribute 19 is listed twice although the totals
        // merge it.
        EXPECT_EQ(ui->randomAttributes.size(), 3u);
    }
    auto t5 = EquipManager::instance().createTrinketByInfo(*trinketInfo("t", "ring", 5, {{3, 100}}, {}));
    auto ui = t5->readUiData();
    ASSERT_EQ(ui->strengthenAttributes.size(), 1u);
    EXPECT_EQ(ui->strengthenAttributes[0].type, 3);
    // The part holds the gain alone, 100 x 0.5 = 50, and not the scaled total of 150.
    EXPECT_NEAR(ui->strengthenAttributes[0].value, 50, 1e-9);
    EXPECT_EQ(ui->strengthenAttributes[0].color, 3);
    EXPECT_FALSE(ui->isStrengthenMax);
    EXPECT_EQ(ui->limitWearLevel, 30);
    EXPECT_EQ(ui->quality, 4);
    EXPECT_EQ(ui->strengthenLv, 5);
    // SetUp leaves trinketStrengthenLevel alone, so the limit is its default of 21, and a trinket
    // at that level is at its maximum.
    EXPECT_TRUE(EquipManager::instance().createTrinketByInfo(*trinketInfo("t", "ring", 21, {}, {}))->readUiData()->isStrengthenMax);
}

TEST_F(EquipRecordsTest, RolledAttributeColourFollowsTheRangesOfTheWearLevelCappedByQuality) {
    trinketKind("q4", 30, 4);
    trinketKind("q5", 30, 5);
    trinketKind("q2", 30, 2);
    trinketKind("plainWear", 31, 5);  // wear level without colour ranges
    install();
    struct Case {
        const char* design;
        int32_t type;
        double value;
        int32_t color;
    };
    // The colour is looked up first and capped by the quality afterwards. 150 lies in no range and
    // gives 5, which quality 4 lowers to 4; 60 finds colour 4, which quality 2 lowers to 2. A
    // value below 1 gets colour 1 before the ranges matter.
    const Case cases[] = {
        {"q4", 3, 0.5, 1},        // below 1
        {"q5", 3, 60, 4},         // in "4" and "2": the first stored wins
        {"q5", 3, 20, 2},         // only in "2"
        {"q5", 3, 150, 5},        // no range
        {"q4", 3, 150, 4},        // no range, capped by quality 4
        {"q5", 3, 250, 5},        // range of colour 0 counts as none
        {"q2", 3, 60, 2},         // colour 4 capped by quality 2
        {"q5", 19, 60, 5},        // type without ranges at a wear level that has some
        {"plainWear", 3, 60, 3},  // wear level without an entry keeps 3
    };
    for (const auto& c : cases) {
        auto t = EquipManager::instance().createTrinketByInfo(*overTheWire(trinketInfo("t", c.design, 0, {}, {{c.type, c.value}})));
        ASSERT_EQ(t->randomAttributes.size(), 1u);
        EXPECT_EQ(t->randomAttributes[0].color, c.color) << c.design << " " << c.type << " " << c.value;
    }
    // Without a wear level (artifact records) the colour is left alone.
    AttributeValue a;
    DAttributeValueInfo info;
    info.type = 3;
    info.value = 60;
    // The call passes no wear level, so 60 keeps the default colour 3, where a trinket of wear
    // level 30 and quality 5 would get 4.
    initAttributeValueByMsg(a, info);
    EXPECT_EQ(a.color, 3);
    EXPECT_EQ(a.value, 60);
}

// --- table lookups and the factory

TEST_F(EquipRecordsTest, LookupsTrimArmorIdsOnlyAndCreateNothing) {
    armor("helm", 0, 1);
    trinketKind("ring", 10, 1);
    install();
    auto t = EquipContainer::instance();
    // Armor ids are trimmed before the lookup, while a trinket id has to match exactly, so " ring"
    // finds nothing.
    EXPECT_TRUE(t->readEquipData(std::string(" helm ")));
    EXPECT_FALSE(t->readEquipData(std::nullopt));
    EXPECT_TRUE(t->readTrinketData("ring"));
    EXPECT_FALSE(t->readTrinketData(" ring"));
    EXPECT_EQ(t->readTinkLevelLimit(1), 20);
    EXPECT_EQ(t->readTinkLevelLimit(3), 0);
    EXPECT_TRUE(t->readTinkLevelOption(21));
    EXPECT_FALSE(t->readTinkLevelOption(22));
    // The option of level 3 exists but was given no materials, so the answer is an empty list.
    EXPECT_TRUE(t->readTinkLevelOption(3)->readConsumeDatas(4).empty());
    EXPECT_EQ(t->readStrengthenCost(99), 0);
    // The lookups above also asked for missing keys. The sizes must still be those from SetUp and
    // this test, because a lookup through operator[] would have added entries.
    EXPECT_EQ(t->mapDesignData->size(), 1u);
    EXPECT_EQ(t->trinketsDatas.size(), 1u);
    EXPECT_EQ(t->options->trinketLevelOption->size(), 22u);
    EXPECT_EQ(t->costData->costMap->size(), 5u);
}

TEST_F(EquipRecordsTest, AnUnreadTableHasDefaultOptionsAndNoCosts) {
    // install() is not called here, so what SetUp put into `table` is not visible through the
    // shared instance.
    auto t = EquipContainer::instance();
    EXPECT_EQ(t->opts().trinketStrengthenLevel, 21);
    EXPECT_EQ(t->readTinkLevelLimit(0), 0);
    EXPECT_FALSE(t->readTinkLevelOption(1));
    EXPECT_EQ(t->readStrengthenCost(0), 0);
    EXPECT_FALSE(t->readEquipData(std::string("x")));
}

TEST_F(EquipRecordsTest, WrongTypedOrMissingMembersReadAsDefaults) {
    EquipContainer::registerClassAliases();
    // The record is built from plain named objects because the typed classes could not hold a text
    // in a number field. The class name given to makeObject tells the decoder which type to
    // create.
    auto rec = amf::makeObject("vt.equip.EquipData");
    rec->set("id", amf::Value("helm"));
    rec->set("type", amf::Value("two"));
    rec->set("strengthenMultiple", amf::Value("x"));
    rec->set("attributes", amf::Value(7));
    rec->set("evolveDataId", amf::Value(nullptr));
    auto map = amf::makeObject();
    map->set("helm", amf::Value(rec));
    auto file = amf::makeObject("vt.equip.EquipContainer");
    file->set("mapDesignData", amf::Value(map));
    // With null options and a text in place of the cost data, the table must still answer: the
    // option defaults stay in force and costs read as 0.
    file->set("options", amf::Value(nullptr));
    file->set("costData", amf::Value("none"));
    auto read = amf::decodeAs<EquipContainer>(amf::encode(amf::Value(file)));
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->setInstance(read));
    auto t = EquipContainer::instance();
    auto d = t->readEquipData(std::string("helm"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->type, 0);
    EXPECT_EQ(d->strengthenMultiple, 0);
    EXPECT_TRUE(d->attributes.empty());
    EXPECT_EQ(d->evolveDataId, "");
    EXPECT_EQ(t->opts().trinketStrengthenLevel, 21);
    auto e = EquipManager::instance().createEquip("helm", "g", 3);
    EXPECT_EQ(e->strengthenCostMoney(), 0);
    EXPECT_TRUE(e->getStrengthenUiData(*wearer(10))->attributes.empty());  // cap ceil(10 x 0) = 0
}

TEST_F(EquipRecordsTest, IconsThatCouldNameAPathFallBackToTheDefaultPicture) {
    auto d = armor("helm", 0, 1);
    // Each icon is judged alone: the first falls back to an empty id while "ok_icon" is kept. For
    // the ring both the slash and the backslash are refused.
    d->icons = std::map<std::string, std::string>{{"1", "../../etc/passwd"}, {"2", "ok_icon"}};
    trinketKind("ring", 10, 1)->icons = std::map<std::string, std::string>{{"1", "a/b"}, {"2", "c\\d"}};
    install();
    LogCapture log;
    auto ui = EquipManager::instance().createEquip("helm", "g")->readUiData(*wearer(1));
    EXPECT_EQ(ui->smallResID, "");
    EXPECT_EQ(ui->commonResID, "ok_icon");
    auto tu = EquipManager::instance().createTrinket("ring", "t")->readUiData();
    EXPECT_EQ(tu->smallResID, "");
    EXPECT_EQ(tu->commonResID, "");
    // One line is logged for each refused icon, so the helm logs once and the ring twice.
    EXPECT_EQ(log.count("icon is no file name, default picture used: helm"), 1u);
    EXPECT_EQ(log.count("icon is no file name, default picture used: ring"), 2u);
}

// A cost of reward type 502 names a trinket design: the player record counts the bag trinkets that satisfy it,
// asking each through the checker interface that heroes share.
TEST_F(EquipRecordsTest, BagTrinketsAreCountedForATrinketCostThroughTheChecker) {
    trinketKind("ring", 10, 2);
    trinketKind("amulet", 10, 3);
    install();
    for (const auto& [uid, design] : std::vector<std::pair<std::string, std::string>>{{"u1", "ring"}, {"u2", "ring"}, {"u3", "amulet"}})
        user->allTrinkets[uid] = EquipManager::instance().createTrinketByInfo(*trinketInfo(uid, design, 0, {}, {}));
    // This trinket must not match the case with an empty design id below, which expects a count of
    // 0.
    auto bare = std::make_shared<Trinket>();  // no design id
    bare->id = "u4";
    user->allTrinkets[bare->id] = bare;

    // The check goes through the interface alone. u1 is a ring, so it accepts only the cost that
    // names "ring", while the user's amount counts all bag trinkets of the design.
    const RewardDataChecker& checker = *user->allTrinkets.at("u1");
    EXPECT_EQ(checker.getId(), "u1");
    RewardData cost;
    cost.type = Constant::ITEM_TYPE_TRINKET;
    cost.amountMax = 2;
    struct Case {
        std::string design;
        double held;
    };
    for (const auto& c : std::vector<Case>{{"ring", 2}, {"amulet", 1}, {"crown", 0}, {"", 0}}) {
        cost.rewardDataID = c.design;
        EXPECT_EQ(checker.checkRewardData(cost), c.design == "ring") << c.design;
        EXPECT_EQ(user->readMaterialAmount(&cost), c.held) << c.design;
    }
    // Two rings are held: a cost of 2 is just met, and a cost of 3 is not.
    cost.rewardDataID = "ring";
    EXPECT_TRUE(user->isMaterialEnough(cost));
    cost.amountMax = 3;
    EXPECT_FALSE(user->isMaterialEnough(cost));
}

TEST_F(EquipRecordsTest, FactoryLogsMissingDesignsAndStillMakesTheRecord) {
    // The table is installed without any design, so each lookup by the factory misses.
    install();
    LogCapture log;
    auto e = EquipManager::instance().createEquip("nope", "g", -4);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->strengthenCount, 0) << "a negative count is not taken";
    EXPECT_TRUE(log.has("Equip Data is null! dataId:nope"));
    EXPECT_TRUE(e->attributes().empty());
    EXPECT_EQ(e->type(), -1);
    // The id and level come from the message and survive without a design. There is no wear level
    // to pick ranges from, so the rolled 60 keeps colour 3.
    auto t = EquipManager::instance().createTrinketByInfo(*trinketInfo("u", "gone", 3, {{3, 10}}, {{3, 60}}));
    ASSERT_TRUE(t);
    EXPECT_TRUE(log.has("Trinket Data is null! dataId:gone"));
    EXPECT_EQ(t->id, "u");
    EXPECT_EQ(t->level, 3);
    EXPECT_EQ(t->randomAttributes.at(0).color, 3);
    EXPECT_EQ(t->type(), -1);
    RewardData want;
    // The check compares design ids only, so it still works for a trinket whose design is not in
    // the table.
    want.rewardDataID = "gone";
    EXPECT_TRUE(t->checkRewardData(want));
    want.rewardDataID = "other";
    EXPECT_FALSE(t->checkRewardData(want));
}

}  // namespace
