/*
 * Checks how heroes are made and updated from design ids, full records, summary records and
 * rewards. The factory calls start a hero from its design, while initByMsg, resetHeroByHeroInfo
 * and rebuildSkillByHeroInfo apply a record to an existing hero, and they differ in what an absent
 * field means. Each path ends with skills and an attribute table that are ready to read, with the
 * owner's totals added when an owner is passed. The designs share one simple base, attack 100
 * without growth, so any other value shows which source it came from.
 */
#include "HeroTestSupport.h"

using namespace vt;
using namespace vt::test;

namespace {

class HeroFactoryTest : public HeroTest {
protected:
    // Design ids carry their slot: a0 to a2 are armor for slots 0 to 2, and t0 to t3 trinkets for
    // slots 0 to 3. With only attribute 3 in the base, whole tables can be compared.
    void SetUp() override {
        HeroTest::SetUp();
        design->baseAttributes = {{3, 100}};
        for (int t = 0; t < 3; ++t) armorDesign("a" + std::to_string(t), t);
        for (int t = 0; t < 4; ++t) trinketDesign("t" + std::to_string(t), t, 10, 1);
    }
    // The design map is optional and may not exist yet, so the first armor creates it; later ones
    // must not, or they would drop the earlier entries.
    static void armorDesign(const std::string& id, int32_t slot) {
        auto e = std::make_shared<EquipData>();
        e->id = id;
        e->type = slot;
        auto table = EquipContainer::instance();
        if (!table->mapDesignData) table->mapDesignData = DesignDataMap{};
        (*table->mapDesignData)[id] = e;
    }
    // Carries ids only; a test that needs attributes from the piece sets them on the record.
    static std::shared_ptr<DTrinketInfo> trinketRecord(const std::string& uid, const std::string& design) {
        auto t = std::make_shared<DTrinketInfo>();
        t->id = uid;
        t->dataId = design;
        return t;
    }
    static std::shared_ptr<DEquipInfo> armorRecord(const std::string& uid, const std::string& design) {
        auto e = std::make_shared<DEquipInfo>();
        e->id = uid;
        e->dataId = design;
        return e;
    }
    static DSkillInfoPtr skillRecord(const std::string& uid, const std::string& design, int32_t level = 1) {
        auto s = std::make_shared<DSkillInfo>();
        s->id = uid;
        s->dataId = design;
        s->level = level;
        return s;
    }
    // Level 4, star 2 and step 1 differ from a new hero's values, so a field that was not taken
    // from the record shows. The optional lists, the table and the artifact stay absent until a
    // test sets them.
    static std::shared_ptr<DHeroInfo> record() {
        auto h = std::make_shared<DHeroInfo>();
        h->id = "u1";
        h->dataId = "h1";
        h->level = 4;
        h->star = 2;
        h->strengthen = 1;
        return h;
    }
};

// Zero level and star leave the hero at 1, while the strengthen step is taken as given. The two
// armor designs fill slots 0 and 2 and leave slot 1 empty.
TEST_F(HeroFactoryTest, CreateHeroTakesLevelAndStarOnlyAboveZero) {
    design->equips = {"a0", "a2"};
    auto h = HeroManager::instance().createHero("h1", "u1", 0, 0, 2, nullptr);
    EXPECT_EQ(h->id, "u1");
    EXPECT_EQ(h->level, 1);
    EXPECT_EQ(h->star, 1);
    EXPECT_EQ(h->strengthen, 2);
    ASSERT_TRUE(h->readEquip(0));
    EXPECT_EQ(h->readEquip(0)->dataId, "a0");
    EXPECT_FALSE(h->readEquip(1));
    ASSERT_TRUE(h->readEquip(2));
    EXPECT_EQ(h->readAttribute(3), 100);
    ASSERT_TRUE(h->defaultSkill);
    EXPECT_EQ(h->defaultSkill->dataId, "d1");
    auto preview = HeroManager::instance().createFragmentHero("h1", "u2", 3, 2, 0);
    EXPECT_EQ(preview->level, 3);
    EXPECT_FALSE(preview->readEquip(0));  // a fragment preview wears nothing
    EXPECT_EQ(preview->readAttribute(3), 100);
}

// A missing design does not stop creation: the caller still gets a hero with the level it asked
// for, but without skills or attributes.
TEST_F(HeroFactoryTest, AMissingDesignIsLoggedAndTheHeroMadeBare) {
    LogCapture log;
    auto h = HeroManager::instance().createHero("nobody", "u9", 5, 2, 0, user.get());
    ASSERT_TRUE(h);
    EXPECT_TRUE(log.has("createHero error! Hero Data is null! dataId:nobody"));
    EXPECT_EQ(h->level, 5);
    EXPECT_FALSE(h->defaultSkill);
    EXPECT_TRUE(h->attributes.empty());
    EXPECT_FALSE(HeroContainer::instance()->readHeroData("nobody"));  // the lookup made no record
}

// 9999 can only come from the record and 100 only from a computation. The factory recomputes,
// initByMsg trusts a table it is given, and a record without one makes initByMsg compute, so the
// 9999 does not linger.
TEST_F(HeroFactoryTest, ARecordsTableIsRecomputedByTheFactoryButKeptByInitByMsg) {
    auto r = record();
    r->attributes = std::map<int32_t, double>{{3, 9999}};
    auto made = HeroManager::instance().createHeroByInfo(*r, user.get());
    EXPECT_EQ(made->readAttribute(3), 100);
    auto existing = HeroManager::instance().createHero("h1", "u1", 1, 1, 0, user.get());
    existing->initByMsg(*r, user.get());
    EXPECT_EQ(existing->readAttribute(3), 9999);
    r->attributes.reset();
    existing->initByMsg(*r, user.get());
    EXPECT_EQ(existing->readAttribute(3), 100);
}

TEST_F(HeroFactoryTest, AHeroFromARecordIsComputedOnceWithAllItWearsAndRebuildsAfterwards) {
    int additions = 0;
    // Runs once for each computation with the owner, which makes the counter a measure of how
    // often the table was computed.
    UserAstrolabe::additionRule = [&](const UserAstrolabe&, const User&) {
        ++additions;
        return AttributeMap{{3, 1.0}};
    };
    design->equips = {"a0"};
    auto r = record();
    auto worn = trinketRecord("w1", "t1");
    worn->baseAttributes = {{3, 7.0}};
    r->trinkets = {worn};
    auto h = HeroManager::instance().createHeroByInfo(*r, user.get());
    EXPECT_EQ(additions, 1) << "one computation with the owner, not one per step of the factory";
    // 100 from the base and 7 from the trinket. The rule's 1 is not in this value, because the
    // addition stays outside the table.
    EXPECT_EQ(h->readAttribute(3), 107);
    h->removeTrinket(1, user.get());
    EXPECT_EQ(h->readAttribute(3), 100) << "later changes recompute as before";
    EXPECT_EQ(additions, 2);
}

// The total is 100 + 1 = 101. The new hero is not yet among the owner's heroes, so a refresh that
// only walks that list would miss it.
TEST_F(HeroFactoryTest, AHeroMadeForTheOwnerHasItsTotalsBeforeItIsStored) {
    // A granted or summoned hero is made with the owner and stored afterwards; its views read the totals.
    UserAstrolabe::additionRule = [](const UserAstrolabe&, const User&) { return AttributeMap{{3, 1.0}}; };
    auto made = HeroManager::instance().createHero("h1", "n1", 1, 1, 0, user.get());
    EXPECT_EQ(made->uiTotalAttributesMap, (AttributeMap{{3, 101}}));
    EXPECT_EQ(made->readUiData()->attributes, (AttributeMap{{3, 101}}));
    auto fromRecord = HeroManager::instance().createHeroByInfo(*record(), user.get());
    EXPECT_EQ(fromRecord->uiTotalAttributesMap, (AttributeMap{{3, 101}}));
    // Passing the owner takes part in the computation only; storing the hero is left to the
    // caller.
    EXPECT_TRUE(user->allHeroes.empty());

    // The reward path makes its hero through the same steps and stores it under the id from
    // uuidlist, here "g1".
    DRewardInfo grant;
    grant.type = 400;
    grant.amount = 1;
    grant.rewardDataID = "h1";
    grant.uuidlist = {"g1"};
    user->addReward(grant, "LOTTERY");
    ASSERT_TRUE(user->readHero("g1"));
    EXPECT_EQ(user->readHero("g1")->uiTotalAttributesMap, (AttributeMap{{3, 101}}));
}

TEST_F(HeroFactoryTest, InitByMsgFillsSlotsAndSkillsAndSkipsNoneEntries) {
    auto h = HeroManager::instance().createHero("h1", "u1", 1, 1, 0, user.get());
    // Armor in slot 1 before the message arrives, which the record below does not mention.
    h->addEquip(EquipManager::instance().createEquip("a1", "kept", 0), nullptr);
    auto r = record();
    r->guid = "g";
    r->exp = 33;
    r->favourLevel = 2;
    r->favourPoint = 7;
    // The slot comes from the piece's design and not from its place in the list: a0 at index 1
    // lands in slot 0, and t3 below lands in slot 3. Null entries and unknown designs yield no
    // piece.
    r->equips = {nullptr, armorRecord("e0", "a0"), armorRecord("bad", "no_such_armor")};
    r->trinkets = {nullptr, trinketRecord("x3", "t3"), trinketRecord("bad", "no_such_trinket")};
    r->defaultSkill = skillRecord("k1", "d1", 3);
    r->spSkillList = std::vector<DSkillInfoPtr>{nullptr, skillRecord("k2", "sp_not_unlocked")};
    r->astrolabeSkillList = std::vector<DSkillInfoPtr>{skillRecord("k3", "astro")};
    LogCapture log;
    h->initByMsg(*r, user.get());
    EXPECT_EQ(h->guid, "g");
    EXPECT_EQ(h->exp, 33);
    EXPECT_EQ(h->level, 4);
    EXPECT_EQ(h->favourLevel, 2);
    EXPECT_EQ(h->favourPoint, 7);
    EXPECT_EQ(h->readEquip(0)->id, "e0");
    EXPECT_EQ(h->readEquip(1)->id, "kept");  // a slot the record does not name keeps its piece
    EXPECT_FALSE(h->readEquip(2));
    EXPECT_EQ(h->readTrinket(3)->id, "x3");
    EXPECT_FALSE(h->readTrinket(0));
    EXPECT_EQ(h->defaultSkill->id, "k1");
    EXPECT_EQ(h->defaultSkill->level, 3);
    EXPECT_TRUE(h->spSkillList.empty());  // the design does not unlock it: buildSkills removes it
    // Astrolabe skills are not checked against the design, so this one stays although no design
    // entry unlocks it.
    EXPECT_EQ(idsOf(h->astrolabeSkillList), std::vector<std::string>{"astro"});
}

// An absent list means no news and keeps the same skill objects; a list that is present but empty
// clears them. The default skill differs: when the record has none, it is built again from the
// design.
TEST_F(HeroFactoryTest, ListsTheRecordLeavesNoneStayAsTheyWere) {
    auto h = HeroManager::instance().createHero("h1", "u1", 1, 1, 0, nullptr);
    auto astro = std::make_shared<Skill>();
    astro->init("astro");
    h->astrolabeSkillList = {astro};
    auto r = record();
    h->rebuildSkillByHeroInfo(*r);
    EXPECT_EQ(h->astrolabeSkillList, std::vector<SkillPtr>{astro});
    ASSERT_TRUE(h->defaultSkill);  // none in the record, so buildSkills gives the unlocked default again
    EXPECT_EQ(h->defaultSkill->dataId, "d1");
    r->astrolabeSkillList = std::vector<DSkillInfoPtr>{};
    h->rebuildSkillByHeroInfo(*r);
    EXPECT_TRUE(h->astrolabeSkillList.empty());
}

// The same absent field reads two ways. To initByMsg it means unchanged, to resetHeroByHeroInfo it
// means the artifact is gone.
TEST_F(HeroFactoryTest, ArtifactIsKeptByInitByMsgAndRemovedByAReset) {
    auto h = HeroManager::instance().createHero("h1", "u1", 1, 1, 0, user.get());
    auto r = record();
    r->artifact = std::make_shared<DArtifactInfo>();
    r->artifact->id = "art1";
    h->initByMsg(*r, user.get());
    ASSERT_TRUE(h->artifact);
    r->artifact.reset();
    h->initByMsg(*r, user.get());
    ASSERT_TRUE(h->artifact);
    EXPECT_EQ(h->artifact->id, "art1");
    h->resetHeroByHeroInfo(*r, user.get());
    EXPECT_FALSE(h->artifact);
}

// Reset walks the hero's own trinket list and reads the record's entry at the same index, so here
// position matters, unlike in initByMsg. A hero that never wore a trinket has an empty list and
// takes none.
TEST_F(HeroFactoryTest, ResetReadsTrinketEntriesOnlyForSlotsTheHeroEverFilled) {
    auto never = HeroManager::instance().createHero("h1", "u1", 1, 1, 0, user.get());
    auto r = record();
    r->exp = 5;
    r->guid = "not taken";
    r->favourLevel = 3;
    r->trinkets = {trinketRecord("x0", "t0"), trinketRecord("x1", "t1")};
    never->resetHeroByHeroInfo(*r, user.get());
    EXPECT_FALSE(never->readTrinket(0));
    EXPECT_FALSE(never->readTrinket(1));
    EXPECT_EQ(never->level, 4);
    EXPECT_EQ(never->exp, 5);
    // Reset takes level and exp but leaves the guid and favour level at their starting values.
    EXPECT_EQ(never->guid, "");
    EXPECT_EQ(never->favourLevel, 1);

    auto worn = HeroManager::instance().createHero("h1", "u2", 1, 1, 0, user.get());
    worn->addTrinket(EquipManager::instance().createTrinket("t0", "old0"), nullptr);
    // Filling slot 2 stretches the list to three entries, which is the range the reset will walk.
    worn->addTrinket(EquipManager::instance().createTrinket("t2", "old2"), nullptr);  // slots 0..2 known
    r->trinkets = {nullptr, trinketRecord("x1", "t1"), nullptr, trinketRecord("x3", "t3")};
    worn->resetHeroByHeroInfo(*r, user.get());
    EXPECT_FALSE(worn->readTrinket(0));  // entry none: emptied
    EXPECT_EQ(worn->readTrinket(1)->id, "x1");
    EXPECT_FALSE(worn->readTrinket(2));
    EXPECT_FALSE(worn->readTrinket(3));  // beyond the slots this hero ever filled: not read
}

// A summary has no owner and no skills, so both are built from the design; step 3 selects "d2". A
// table in the summary is kept as given, and applying a second one overwrites the first result.
TEST_F(HeroFactoryTest, SummaryRecordBuildsSkillsAndComputesWithoutOwner) {
    DHeroSimplyInfo s;
    s.id = "rival1";
    s.dataId = "h1";
    s.level = 3;
    s.star = 1;
    s.strengthen = 3;
    Hero h;
    h.initByMsgSimplyInfo(s);
    EXPECT_EQ(h.id, "rival1");
    EXPECT_EQ(h.level, 3);
    ASSERT_TRUE(h.defaultSkill);
    EXPECT_EQ(h.defaultSkill->dataId, "d2");
    EXPECT_EQ(h.readAttribute(3), 100);
    s.attributes = std::map<int32_t, double>{{3, 5}};
    h.initByMsgSimplyInfo(s);
    EXPECT_EQ(h.readAttribute(3), 5);
}

}  // namespace
