/*
 * Checks how a hero's attribute table is computed from its design, the pieces it wears and its
 * owner, and what is read from it afterwards. A test edits the shared design tables, makes a hero
 * with hero(), and then rebuilds it directly or through addTrinket, which rebuilds too. The
 * expected order is fixed: base, growth, star and strengthen terms first, then worn pieces,
 * artifact and runes, and the percents last, over the whole sum. The owner's dragon, pets and
 * favour count only when an owner is passed, and the astrolabe addition is kept beside the table
 * instead of in it. The design tables are process-wide instances, so SetUp fills them and TearDown
 * empties the ones this fixture adds.
 */
#include "ModelTestSupport.h"

#include "model/tables/ItemContainer.h"
#include "model/tables/RoziviContainer.h"

using namespace vt;
using namespace vt::test;

namespace {

// Ids 36 to 38 are percents that act on other entries: 36 scales both 1 and 2, 37 scales 3, and 38
// scales 4. Id 19 is left out of the base on purpose, to show which sources may create an entry.
constexpr int32_t INIT_HP = 1, MAX_HP = 2, ATTACK = 3, ARMOR = 4, CRIT = 19, HP_PCT = 36, ATK_PCT = 37, ARMOR_PCT = 38;

// Artifact tables that know one design, "art1". They take effect once they are assigned to
// Artifact::tables, and must be there before an artifact is created, because creation is refused
// when the design is unknown.
struct Artifacts : ArtifactTables {
    bool hasArtifactData(const std::string& id) const override { return id == "art1"; }
    std::string artifactName(const std::string& id) const override { return id == "art1" ? "Blade" : ""; }
    // The bonus is a fraction added to 1: at level 2 a roll of 120 becomes 120 x 1.15 = 138. Any
    // other level has no entry, which is distinct from a bonus of 0.
    std::optional<double> strengthenAddPercent(int32_t level) const override {
        if (level == 2) return 0.15;
        return std::nullopt;
    }
};

class HeroAttributesTest : public ModelTest {
protected:
    // The base SetUp has to run first, and heroDesign before the star edits: at("star_h") throws
    // unless the star strategy is already registered.
    void SetUp() override {
        ModelTest::SetUp();
        // Hero "h": hp 1000 (initial and maximum), attack 100 growing 10 per level, armor 50; at star 2 attack
        // gets +5 and growth x 1.5; strengthen step 1 gives maximum hp +40 and attack +8.
        design = heroDesign("h");
        design->baseAttributes = {{INIT_HP, 1000.0}, {MAX_HP, 1000.0}, {ATTACK, 100.0}, {ARMOR, 50.0}};
        design->growupAttributes = AttributeMap{{ATTACK, 10.0}, {CRIT, 3.0}};
        auto heroes = HeroContainer::instance();
        auto star2 = std::make_shared<HeroStarData>();
        auto atk = std::make_shared<HeroStarAttribute>();
        atk->add = 5;
        // The star's grow is added to 1 before it multiplies the growth, so 0.5 means a factor of
        // 1.5 and an absent record means a factor of 1.
        atk->grow = 0.5;
        star2->attributes = std::map<int32_t, HeroStarAttributePtr>{{ATTACK, atk}};
        heroes->starStrategys.at("star_h")->datas[2] = star2;
        // An empty record for star 1, and one for step 0 below, lets a plain hero find its records
        // and gain nothing. A star without a record also gains nothing, but it is logged.
        heroes->starStrategys.at("star_h")->datas[1] = std::make_shared<HeroStarData>();
        design->strengthenStrategyId = "steps";
        auto steps = std::make_shared<HeroStrengthenStrategyData>();
        auto step1 = std::make_shared<HeroStrengthenData>();
        step1->attributes = AttributeMap{{MAX_HP, 40.0}, {ATTACK, 8.0}, {CRIT, 0.5}};
        steps->datas[1] = step1;
        steps->datas[0] = std::make_shared<HeroStrengthenData>();
        heroes->strengthenStrategys["steps"] = steps;
        // The first number is the slot: "ring" goes to slot 1 and "amulet" to slot 2, so both can
        // be worn together.
        trinketDesign("ring", 1, 1, 3);
        trinketDesign("amulet", 2, 1, 3);
    }
    // Both are static state that a test here may have replaced; left in place, the dragon and
    // artifact tables would reach the tests that run next in the same process.
    void TearDown() override {
        DesignInstance<RoziviContainer>::resetForTests();
        Artifact::tables.reset();
        ModelTest::TearDown();
    }
    // The hero comes back with an uncomputed table; the test has to rebuild it or add a piece
    // before it reads attributes. The id derives from the design, so two heroes of one design
    // share it until the test changes one.
    HeroPtr hero(int32_t level, int32_t star, int32_t step, const std::string& dataId = "h") {
        auto h = std::make_shared<Hero>();
        h->id = "u-" + dataId;
        h->dataId = dataId;
        h->level = level;
        h->star = star;
        h->strengthen = step;
        return h;
    }
    // Replaces both attribute lists of a trinket, so the figures come from the test alone. The
    // slot still comes from the design, which must be registered beforehand.
    TrinketPtr worn(const std::string& design, std::map<int32_t, double> base, std::vector<AttributeValue> random = {}) {
        auto t = trinket("t-" + design, design);
        t->baseAttributes = std::move(base);
        t->randomAttributes = std::move(random);
        return t;
    }
    // Shared with the hero container: an edit made here during a test shows at the hero's next
    // rebuild.
    std::shared_ptr<HeroData> design;
};

// Attack is base + growth x (1 + star grow) x (level - 1) + star add + step. For level 11, star 2,
// step 1 that is 100 + 10 x 1.5 x 10 + 5 + 8 = 263.
TEST_F(HeroAttributesTest, BaseGrowthStarAndStrengthenTermsWithWorkedFigures) {
    struct Case {
        int32_t level, star, step;
        double attack, maxHp;
    };
    const std::vector<Case> cases = {
        {1, 2, 1, 100 + 5 + 8, 1000 + 40},                  // level 1: no growth term
        {11, 2, 1, 100 + 10 * 1.5 * 10 + 5 + 8, 1000 + 40},  // growth 10 at star grow 0.5, level 11: +150
        {11, 1, 0, 100 + 10 * 10, 1000},                      // star 1 and step 0 records list nothing
        {11, 9, 7, 100 + 10 * 10, 1000},                      // no star or step record: their terms count 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.star) + "/" + std::to_string(c.step));
        auto h = hero(c.level, c.star, c.step);
        // Without an owner, only the hero's own terms enter the sums.
        h->rebuildAttributes(nullptr);
        EXPECT_DOUBLE_EQ(h->readAttribute(ATTACK), c.attack);
        EXPECT_DOUBLE_EQ(h->readAttribute(MAX_HP), c.maxHp);
        EXPECT_DOUBLE_EQ(h->readAttribute(ARMOR), 50);
        // Growth and strengthen list attribute 19, the base does not: it gets nothing from them.
        EXPECT_EQ(h->attributes.count(CRIT), 0u);
    }
}

TEST_F(HeroAttributesTest, AMissingStarRecordIsLoggedInDevelopmentMode) {
    LogCapture log;
    hero(1, 9, 0)->rebuildAttributes(nullptr);
    EXPECT_TRUE(log.has("startData is null! dataId:h star:9"));
}

// A piece's base and random lists are both summed by id: 0.05 + 0.01 = 0.06 for id 19, and 100 + 3
// for attack. Unlike growth and strengthen, a worn piece may create an entry.
TEST_F(HeroAttributesTest, WornPiecesAddByKeyAndCreateEntriesTheBaseLacks) {
    auto h = hero(1, 1, 0);
    h->addTrinket(worn("ring", {{MAX_HP, 200.0}, {CRIT, 0.05}}, {{CRIT, 0.01}, {ATTACK, 3}}), nullptr);
    EXPECT_DOUBLE_EQ(h->readAttribute(MAX_HP), 1200);
    EXPECT_DOUBLE_EQ(h->readAttribute(CRIT), 0.06);
    EXPECT_DOUBLE_EQ(h->readAttribute(ATTACK), 103);
    // Removal recomputes the table from nothing, so id 19 disappears instead of staying behind
    // with the value 0.
    h->removeTrinket(1, nullptr);
    EXPECT_EQ(h->attributes.count(CRIT), 0u);
    EXPECT_EQ(h->trinkets.size(), 2u);  // emptying a slot keeps the list's length
    EXPECT_FALSE(h->readTrinket(1));
    // A slot past the end of the list reads as empty, just like an emptied one.
    EXPECT_FALSE(h->readTrinket(7));
}

// The percents may come from a different piece than the values they scale. Attack is 100 x 1.2 =
// 120 and armor 50 x 1.5 = 75.
TEST_F(HeroAttributesTest, PercentsScaleTheSumsOnceAndStayInTheTable) {
    auto h = hero(1, 1, 0);
    h->addTrinket(worn("ring", {{MAX_HP, 200.0}, {HP_PCT, 0.1}, {ATK_PCT, 0.2}}), nullptr);
    h->addTrinket(worn("amulet", {{ARMOR_PCT, 0.5}}), nullptr);
    EXPECT_DOUBLE_EQ(h->readAttribute(MAX_HP), 1320);   // (1000 + 200) x 1.1
    EXPECT_DOUBLE_EQ(h->readAttribute(INIT_HP), 1100);  // the same factor
    EXPECT_DOUBLE_EQ(h->readAttribute(HP_PCT), 0.1);
    EXPECT_DOUBLE_EQ(h->readAttribute(ATTACK), 120);
    EXPECT_DOUBLE_EQ(h->readAttribute(ARMOR), 75);

    // The pieces are still worn, so the percents are still in the sums; they scale entries that
    // exist and create none.
    design->baseAttributes = {{MAX_HP, 1000.0}};  // no attack entry: the attack percent adds none
    h->rebuildAttributes(nullptr);
    EXPECT_EQ(h->attributes.count(ATTACK), 0u);
    EXPECT_EQ(h->attributes.count(INIT_HP), 0u);
}

// Rolls, runes and base are summed before the percent: (100 + 138 + 100) x 1.5 = 507. The
// strengthen bonus scales the rolls but not the runes.
TEST_F(HeroAttributesTest, ArtifactRollsScaleByTheStrengthenBonusAndRunesAddBeforeThePercents) {
    Artifact::tables = std::make_shared<Artifacts>();
    auto rune = std::make_shared<ItemRuneData>();
    rune->runeAttributes = {{3, 50.0}};
    ItemContainer::instance()->runes["r1"] = rune;
    DArtifactInfo info;
    info.dataId = "art1";
    info.strengthenLevel = 2;
    for (auto [type, value] : std::vector<std::pair<int32_t, double>>{{ATTACK, 120}, {ARMOR, 80}}) {
        auto r = std::make_shared<DAttributeValueInfo>();
        r->type = type;
        r->value = value;
        info.initialAttributes.push_back(r);
    }
    // A rune listed twice counts twice, giving 50 + 50 = 100 attack; the blank entry and the
    // unknown id add nothing.
    info.runeList = std::vector<std::string>{"r1", "", "gone", "r1"};
    auto h = hero(1, 1, 0);
    h->artifact = ArtifactManager::instance().createArtifact(info);
    EXPECT_EQ(h->artifact->name(), "Blade");
    EXPECT_EQ(h->artifact->artifactAttributes(), (AttributeMap{{ATTACK, 138}, {ARMOR, 92}}));
    EXPECT_EQ(h->artifact->runeAttributes(), (AttributeMap{{ATTACK, 100}}));
    // The artifact was assigned directly, which computes nothing; adding the ring is what rebuilds
    // the table with both.
    h->addTrinket(worn("ring", {{ATK_PCT, 0.5}}), nullptr);
    EXPECT_DOUBLE_EQ(h->readAttribute(ATTACK), (100 + 138 + 100) * 1.5);
    EXPECT_DOUBLE_EQ(h->readAttribute(ARMOR), 50 + 92);

    LogCapture log;
    info.dataId = "art9";
    EXPECT_FALSE(ArtifactManager::instance().createArtifact(info)) << "no record without its design";
    EXPECT_TRUE(log.has("createArtifact error! Artifact Data is null! dataId:art9"));
}

TEST_F(HeroAttributesTest, TheOwnersDragonPetsAndFavourCountOnlyWithAnOwnerThatHasADragon) {
    // Dragon level 3 gives attack 20; pets 0 and 2 give attack 1 each at pet level 1. No other dragon level.
    auto dragons = std::make_shared<RoziviContainer>();
    auto three = std::make_shared<RoziviData>();
    three->attributes = {{ATTACK, 20.0}};
    dragons->mapDesignData = DesignDataMap{{"3", three}};
    // The design keys pets and their levels by text, while the user's pets carry a numeric index,
    // so index 2 has to find "2".
    for (const char* index : {"0", "2"}) {
        auto pet = std::make_shared<RoziviPetData>();
        pet->levelDatas["1"] = std::make_shared<RoziviPetLevelData>();
        pet->levelDatas["1"]->attributes = {{ATTACK, 1.0}};
        dragons->pets[index] = pet;
    }
    DesignInstance<RoziviContainer>::take(dragons);
    auto favour = std::make_shared<HeroFavourData>();
    favour->levelAttributes[2] = {{ARMOR, 6.0}};
    HeroContainer::instance()->mapFavourAttribute["h"] = favour;
    auto h = hero(1, 1, 0);
    h->favourLevel = 2;

    h->rebuildAttributes(user.get());  // no dragon record yet: neither dragon nor favour
    EXPECT_DOUBLE_EQ(h->readAttribute(ATTACK), 100);
    EXPECT_DOUBLE_EQ(h->readAttribute(ARMOR), 50);

    user->rozivi = std::make_shared<UserRozivi>();
    user->rozivi->level = 3;
    // The null entry has to be skipped. The first pet keeps its default index and matches design
    // "0"; the third is given index 2 on the next line.
    user->rozivi->pets = {std::make_shared<UserRoziviPet>(), nullptr, std::make_shared<UserRoziviPet>()};
    user->rozivi->pets[2]->index = 2;
    h->rebuildAttributes(user.get());
    EXPECT_DOUBLE_EQ(h->readAttribute(ATTACK), 100 + 20 + 2);
    EXPECT_DOUBLE_EQ(h->readAttribute(ARMOR), 56);

    // The pets' own records still exist, yet they count only through a dragon level that has a
    // record. Favour needs just the owner's dragon, so armor keeps its +6.
    user->rozivi->level = 4;  // no dragon record for the level: nothing from dragon or pets
    h->rebuildAttributes(user.get());
    EXPECT_DOUBLE_EQ(h->readAttribute(ATTACK), 100);
    EXPECT_DOUBLE_EQ(h->readAttribute(ARMOR), 56);

    // A rebuild without the owner drops the favour term again; nothing is carried over from the
    // previous computation.
    h->rebuildAttributes(nullptr);
    EXPECT_DOUBLE_EQ(h->readAttribute(ARMOR), 50);
    auto loose = hero(1, 1, 0);  // never computed with an owner
    loose->rebuildAttributes(nullptr);
    EXPECT_TRUE(loose->uiTotalAttributesMap.empty());
}

// The addition depends on the tables of all the owner's heroes, so one hero's change must refresh
// the others. At first it is (100 + 100) / 10 = 20; with the ring it is (200 + 100) / 10 = 30, and
// hero a totals 200 + 30 = 230.
TEST_F(HeroAttributesTest, ARebuildWithTheOwnerRefreshesTheAdditionOfEveryHeroItOwns) {
    UserAstrolabe::additionRule = [](const UserAstrolabe&, const User& u) {
        double attack = 0;  // the addition reads the owner's heroes' tables
        for (const auto& [k, h] : u.allHeroes) attack += h->readAttribute(ATTACK);
        return AttributeMap{{ATTACK, attack / 10}, {77, 1.0}};
    };
    auto a = hero(1, 1, 0);
    auto b = hero(1, 1, 0);
    b->id = "other";
    user->allHeroes = {{a->id, a}, {b->id, b}};
    // Both tables have to be computed before the rule runs; an addition taken after the first
    // table alone would not reach 20.
    user->refreshHeroAttributes();
    EXPECT_DOUBLE_EQ(b->readAddtionAttribute(ATTACK), 20);
    a->addTrinket(worn("ring", {{ATTACK, 100.0}}), user.get());
    EXPECT_DOUBLE_EQ(b->readAddtionAttribute(ATTACK), 30);  // b was not rebuilt, but its addition was
    EXPECT_DOUBLE_EQ(a->readTotalAttribute(ATTACK), 230);
    EXPECT_DOUBLE_EQ(a->uiTotalAttributesMap.at(ATTACK), 230);
    EXPECT_DOUBLE_EQ(a->uiTotalAttributesMap.at(ARMOR), 50);
    EXPECT_EQ(a->uiTotalAttributesMap.count(77), 0u);  // only the table's ids have totals
    EXPECT_DOUBLE_EQ(a->readAddtionAttribute(77), 1);
    EXPECT_DOUBLE_EQ(a->readTotalAttribute(77), 1);
}

// The rebuild clears the table before it gives up, so even the 500 written by hand is gone and no
// stale value remains readable.
TEST_F(HeroAttributesTest, AMissingDesignLeavesAnEmptyTableAndFightingNumberZero) {
    LogCapture log(false);
    auto h = hero(5, 1, 0, "nobody");
    h->writeAttribute(ATTACK, 500);
    h->rebuildAttributes(nullptr);
    EXPECT_TRUE(h->attributes.empty());
    EXPECT_EQ(h->fightingNumber(), 0);
    EXPECT_EQ(h->readAttribute(ATTACK), 0);
    EXPECT_TRUE(log.has("Hero does not exist, heroDataId:nobody"));
}

// The number is attack x 0.75 + armor x 1.5 + maximum hp x 0.1, cut to an integer once, after
// summing. For 4e9 attack the sum is 3e9, which does not fit int32_t and is held at its maximum.
TEST_F(HeroAttributesTest, FightingNumberTruncatesTheTableValuesTowardZero) {
    struct Case {
        double attack, armor, maxHp;
        int32_t fighting;
    };
    const std::vector<Case> cases = {
        {1000, 500, 12345, 2734},  // 750 + 750 + 1234.5
        {0, 0, 27349.9, 2734},     // 2734.99
        {-2, 0, 0, -1},            // -1.5 truncates toward zero
        {4e9, 0, 0, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases) {
        Hero h;
        h.writeAttribute(ATTACK, c.attack);
        h.writeAttribute(ARMOR, c.armor);
        h.writeAttribute(MAX_HP, c.maxHp);
        EXPECT_EQ(h.fightingNumber(), c.fighting) << c.attack << " " << c.armor << " " << c.maxHp;
    }
    Hero a, b;
    a.writeAttribute(ATTACK, 1000);
    b.writeAttribute(ATTACK, 1000);
    a.applyAdditionAttributes({{ATTACK, 500.0}});
    EXPECT_EQ(a.fightingNumber(), b.fightingNumber());  // the astrolabe addition does not count
}

// (100 + 20) x 1.5 = 180, whereas scaling first would give 170. An id without an entry counts from
// 0.
TEST_F(HeroAttributesTest, ChangeAttributeAddsThenScales) {
    Hero h;
    h.writeAttribute(ATTACK, 100);
    h.changeAttribute(ATTACK, 20, 1.5);
    h.changeAttribute(ARMOR, 0, 2);
    EXPECT_DOUBLE_EQ(h.readAttribute(ATTACK), 180);
    EXPECT_DOUBLE_EQ(h.readAttribute(ARMOR), 0);
}

// Slot 9 is outside the trinket slots. The refusal comes before the list is touched, so it is not
// grown to reach the slot.
TEST_F(HeroAttributesTest, APieceWithoutAValidSlotIsRefusedAndChangesNothing) {
    trinketDesign("odd", 9, 1, 3);
    auto h = hero(1, 1, 0);
    LogCapture log(false);
    h->addTrinket(worn("odd", {{ATTACK, 1.0}}), nullptr);
    EXPECT_TRUE(h->trinkets.empty());
    EXPECT_TRUE(log.has("addTrinket refused"));
    // Armor without a design has no slot either and is refused the same way.
    h->addEquip(std::make_shared<Equip>(), nullptr);
    EXPECT_TRUE(h->equips.empty());
}

// The map gives the first step of each quality. Step 4 has no entry of its own and takes that of
// step 3, quality 2; the name follows the quality.
TEST_F(HeroAttributesTest, NameAndQualityDataFollowTheStrengthenStep) {
    HeroContainer::instance()->options->strengthenQuqlity = {{0, 1}, {3, 2}};
    auto h = hero(1, 1, 0);
    EXPECT_EQ(h->name(), "h q1");
    h->strengthen = 4;
    EXPECT_EQ(h->quality(), 2);
    EXPECT_EQ(h->name(), "h q2");
    h->strengthen = 0;
    h->dataId = "nobody";
    EXPECT_EQ(h->name(), "");
    EXPECT_FALSE(h->qualityData());
}

}  // namespace
