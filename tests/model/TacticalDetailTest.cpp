// Another player's formation (record 2012002), written with the AMF3 writer as the server sends it and read
// back through the registered classes.
#include "ModelTestSupport.h"

#include "WireObjects.h"
#include "model/tables/RoziviContainer.h"
#include "model/user/UserTacticalData.h"
#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::test;

namespace {

// In the wire table of a hero record the key is text, so "3" there is ATTACK.
constexpr int32_t ATTACK = 3, ARMOR = 4;

// An AMF null stands for an empty slot. It keeps its place in the list, so entries after it hold
// their index.
const amf::Value none{amf::Null{}};

// One dragon pet as a wire record. The pet's place in a list and its `index` are separate, which
// lets a test send pet 2 in slot 0.
amf::Value pet(int32_t index, int32_t level) {
    return object("2007002", {{"index", amf::Value(index)}, {"level", amf::Value(level)}});
}

// `uid` names the owned hero and `design` the table entry its base attributes come from. The
// default favour level 1 has no bonus in this fixture, so a hero made without one shows base,
// dragon and pets alone. `more` is appended last.
amf::Value hero(const std::string& uid, const std::string& design, int32_t favourLevel = 1, KV more = {}) {
    KV kv{{"id", amf::Value(uid)}, {"dataId", amf::Value(design)}, {"favourLevel", amf::Value(favourLevel)}};
    for (auto& m : more) kv.push_back(std::move(m));
    return object("2006001", std::move(kv));
}

// The record as the registered class reads it from the wire.
std::shared_ptr<DUserTacticalDetailInfo> received(KV kv) {
    // Passing through the bytes makes the decoder choose the class by its wire name, so a missing
    // registration shows here.
    auto back = amf::decode(amf::encode(object("2012002", std::move(kv)))).as<DUserTacticalDetailInfo>();
    EXPECT_TRUE(back) << "2012002 arrives as the formation detail record";
    // An empty record replaces a failed decode, because the callers dereference the result at
    // once.
    return back ? back : std::make_shared<DUserTacticalDetailInfo>();
}

class TacticalDetailTest : public ModelTest {
protected:
    // Hero "h": attack 100, armor 50; favour level 2 gives armor +6. Dragon level 3 gives attack 20; pet 0 at
    // level 1 gives attack 1, pet 2 at level 2 attack 5. No other dragon level.
    void SetUp() override {
        ModelTest::SetUp();
        heroDesign("h")->baseAttributes = {{ATTACK, 100.0}, {ARMOR, 50.0}};
        auto favour = std::make_shared<HeroFavourData>();
        // The key is the favour level: a hero at level 2 gets armor 50 + 6 = 56, one at level 1
        // finds no entry.
        favour->levelAttributes[2] = {{ARMOR, 6.0}};
        HeroContainer::instance()->mapFavourAttribute["h"] = favour;
        auto dragons = std::make_shared<RoziviContainer>();
        auto three = std::make_shared<RoziviData>();
        three->attributes = {{ATTACK, 20.0}};
        // Dragon levels are text keys here although the record carries an int: level 3 finds "3",
        // level 4 finds nothing.
        dragons->mapDesignData = DesignDataMap{{"3", three}};
        for (auto [index, level, attack] : {std::tuple{"0", "1", 1.0}, std::tuple{"2", "2", 5.0}}) {
            auto p = std::make_shared<RoziviPetData>();
            p->levelDatas[level] = std::make_shared<RoziviPetLevelData>();
            p->levelDatas[level]->attributes = {{ATTACK, attack}};
            dragons->pets[index] = p;
        }
        DesignInstance<RoziviContainer>::take(dragons);
    }
    void TearDown() override {
        // The dragon table installed by SetUp is dropped again, so later tests do not see these
        // bonuses.
        DesignInstance<RoziviContainer>::resetForTests();
        ModelTest::TearDown();
    }
};

}  // namespace

TEST_F(TacticalDetailTest, HeroesGetThatPlayersDragonPetsAndFavourAndCarryTheirTeamsPet) {
    // The own player has a dragon of another level and pets of its own: none of it may count.
    user->rozivi = std::make_shared<UserRozivi>();
    // Level 1 has no entry in the dragon table. Were the own dragon used by mistake, the attack
    // expected below would lack the 20.
    user->rozivi->level = 1;
    user->rozivi->pets = {std::make_shared<UserRoziviPet>()};
    // Heroes sit at slots 0, 3 and 4. Two neighbouring slots form a team, so hero slot s takes pet
    // slot s / 2: 0 goes to 0, 3 to 1 (empty) and 4 to 2.
    auto record = received({
        {"id", amf::Value(std::string("slots_arena_defend"))},
        {"heroSlots", list({hero("r0", "h", 2, {{"attributes", object("", {{"3", amf::Value(9999.0)}})}}), none, none,
                            hero("r3", "h"), hero("r4", "h")})},
        {"roziviPetSlots", list({pet(2, 2), none, pet(2, 2)})},
        {"roziviLevel", amf::Value(3)},
        {"roziviPets", list({pet(0, 1), none, pet(2, 2)})},
    });
    UserTacticalData f;
    f.initByMsgDetailInfo(*record);

    EXPECT_EQ(f.id, "slots_arena_defend");
    EXPECT_EQ(f.roziviLevel, 3);
    ASSERT_EQ(f.roziviPets.size(), 3u);
    EXPECT_FALSE(f.roziviPets[1]);
    // The pointer must hold before the next lines read through it, hence ASSERT rather than
    // EXPECT.
    ASSERT_TRUE(f.roziviPets[2]);
    EXPECT_EQ(f.roziviPets[2]->index, 2);
    EXPECT_EQ(f.roziviPets[2]->level, 2);
    ASSERT_EQ(f.roziviPetSlots.size(), 3u);
    ASSERT_TRUE(f.roziviPetSlots[0]);
    EXPECT_EQ(f.roziviPetSlots[0]->index, 2) << "a pet's index comes from its record, not its position";
    EXPECT_FALSE(f.roziviPetSlots[1]);

    ASSERT_EQ(f.heroSlots.size(), 5u);
    EXPECT_FALSE(f.heroSlots[1]);
    EXPECT_FALSE(f.heroSlots[2]);
    for (size_t s : {0u, 3u, 4u}) ASSERT_TRUE(f.heroSlots[s]) << s;
    const auto& lead = *f.heroSlots[0];
    EXPECT_EQ(lead.id, "r0");
    // Base 100 + dragon 20 + every pet of the whole list (1 + 5), not the slot pets (5 + 5); the record's own
    // table is replaced.
    EXPECT_DOUBLE_EQ(lead.readAttribute(ATTACK), 126);
    // Dragon and pets give only attack in this fixture, so armor shows the favour bonus alone: 50
    // + 6.
    EXPECT_DOUBLE_EQ(lead.readAttribute(ARMOR), 56) << "favour of the hero's design at its favour level";
    EXPECT_DOUBLE_EQ(f.heroSlots[3]->readAttribute(ARMOR), 50) << "favour level 1 has no bonus";
    EXPECT_TRUE(lead.additionAttributes.empty()) << "no owner, no astrolabe addition";
    EXPECT_TRUE(lead.uiTotalAttributesMap.empty());

    // Pointer equality: the hero shares the pet object of the formation's slot instead of holding
    // a copy.
    EXPECT_EQ(lead.roziviPet, f.roziviPetSlots[0]);
    EXPECT_FALSE(f.heroSlots[3]->roziviPet) << "team 1's pet slot is empty";
    EXPECT_EQ(f.heroSlots[4]->roziviPet, f.roziviPetSlots[2]);
    // Both slots were sent as pet 2 at level 2, so only the addresses can tell them apart.
    EXPECT_NE(f.roziviPetSlots[2], f.roziviPetSlots[0]) << "each slot record makes its own pet";

    EXPECT_FALSE(user->readHero("r0")) << "the rival's heroes are not the player's";
    EXPECT_EQ(user->rozivi->pets.size(), 1u);
}

// One formation is filled three times, and each step starts from what the last one left. A missing
// list keeps the old one, while an empty list clears it.
TEST_F(TacticalDetailTest, ListsTheRecordLacksStayAsTheyWereAndHeroesUseTheFormationsOwnPets) {
    UserTacticalData f;
    auto kept = std::make_shared<UserRoziviPet>();
    kept->index = 2;
    kept->level = 2;
    // The same pet is put both at place 2 of the whole list and in team 0's slot, so its bonus and
    // its link to the heroes can both be followed.
    f.roziviPets = {nullptr, nullptr, kept};
    f.roziviPetSlots = {kept};
    f.heroSlots = {std::make_shared<Hero>()};

    // Only the id and the dragon level arrive, so only these two may change.
    f.initByMsgDetailInfo(*received({{"id", amf::Value(std::string("a"))}, {"roziviLevel", amf::Value(3)}}));
    EXPECT_EQ(f.id, "a");
    EXPECT_EQ(f.roziviLevel, 3);
    EXPECT_EQ(f.roziviPets.size(), 3u);
    EXPECT_EQ(f.roziviPetSlots, std::vector<UserRoziviPetPtr>{kept});
    EXPECT_EQ(f.heroSlots.size(), 1u) << "no hero list: the slots are kept";

    f.initByMsgDetailInfo(*received({{"id", amf::Value(std::string("b"))},
                                     {"heroSlots", list({hero("r1", "h"), hero("r2", "h")})},
                                     {"roziviLevel", amf::Value(3)}}));
    ASSERT_EQ(f.heroSlots.size(), 2u);
    // Base 100 + 20 + 5. The record brings no pets, so the sum must come from the list already
    // held, passing over its two null entries.
    EXPECT_DOUBLE_EQ(f.heroSlots[1]->readAttribute(ATTACK), 125) << "dragon 20 and the kept pet 5";
    EXPECT_EQ(f.heroSlots[1]->roziviPet, kept);
    EXPECT_EQ(f.roziviPetSlots, std::vector<UserRoziviPetPtr>{kept});

    f.initByMsgDetailInfo(*received({{"heroSlots", list({})}, {"roziviPets", list({})}, {"roziviPetSlots", list({})}}));
    EXPECT_TRUE(f.heroSlots.empty()) << "an empty list replaces, unlike a missing one";
    EXPECT_TRUE(f.roziviPets.empty());
    EXPECT_TRUE(f.roziviPetSlots.empty());
    EXPECT_EQ(f.roziviLevel, 0) << "a record without a dragon level means level 0";
}

TEST_F(TacticalDetailTest, DragonLevelsWithoutBonusAndHeroRecordsWithoutDesignAddNothingAndCrashNothing) {
    // The capture has to exist before the record is read, since the message is logged while the
    // heroes are built.
    LogCapture cap;
    UserTacticalData f;
    // Three kinds of hero record: a known design, an unknown one, and one with no members at all.
    f.initByMsgDetailInfo(*received({{"heroSlots", list({hero("r1", "h"), hero("r2", "gone"), object("2006001", {})})},
                                     {"roziviLevel", amf::Value(4)},
                                     {"roziviPets", list({pet(0, 1)})}}));
    ASSERT_EQ(f.heroSlots.size(), 3u);
    // Pet 0 at level 1 would give 101, so exactly 100 shows that pets count only when the dragon
    // level has an entry.
    EXPECT_DOUBLE_EQ(f.heroSlots[0]->readAttribute(ATTACK), 100) << "no dragon record of level 4: no dragon or pets";
    ASSERT_TRUE(f.heroSlots[1]);
    EXPECT_TRUE(f.heroSlots[1]->attributes.empty());
    EXPECT_TRUE(cap.has("Hero does not exist, heroDataId:gone"));
    ASSERT_TRUE(f.heroSlots[2]) << "a record without a design id still makes a hero, with an empty table";
    EXPECT_TRUE(f.heroSlots[2]->attributes.empty());
    EXPECT_FALSE(f.heroSlots[0]->roziviPet) << "no pet slots";
}

TEST_F(TacticalDetailTest, HeroIdsFightingNumberAndEmptinessCountSubstitutesAndSkipEmptySlots) {
    auto a = std::make_shared<Hero>();
    a->id = "A";
    // A tenth of the maximum HP counts towards the fighting number, so 1000 gives 100 and 250
    // gives 25.
    a->attributes[Hero::PROP_MAX_HP] = 1000;  // fighting number 100
    auto b = std::make_shared<Hero>();
    b->id = "B";
    b->attributes[Hero::PROP_MAX_HP] = 250;  // 25
    UserTacticalData d;
    EXPECT_TRUE(d.isEmpty());
    EXPECT_TRUE(d.readHeroIds().empty());
    EXPECT_EQ(d.fightingNumber(), 0);
    // Setting slot 1 on an empty formation grows the list, and slot 0 stays empty.
    d.setSlot(1, a);  // a lone substitute
    EXPECT_FALSE(d.isEmpty());
    EXPECT_EQ(d.fightingNumber(), 100);
    d.setSlot(3, b);
    // Ids come in slot order, from slots 1 and 3, with nothing in the list for the empty slots
    // between.
    EXPECT_EQ(d.readHeroIds(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(d.fightingNumber(), 125);
    // The same hero fills six slots and is counted six times.
    for (int s = 0; s < 6; ++s) d.setSlot(s, a);
    a->attributes[Hero::PROP_MAX_HP] = 4e9;  // each 400,000,000: the sum stops at the int range
    // 6 x 400,000,000 = 2,400,000,000 lies above 2,147,483,647, so a plain int32 sum would
    // overflow.
    EXPECT_EQ(d.fightingNumber(), std::numeric_limits<int32_t>::max());
}
