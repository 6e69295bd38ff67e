// The hero module's registrations, and hero records read from replies as the zone server writes them.
#include <typeindex>

#include "app/main/BaseModule.h"
#include "features/hero/HeroModule.h"
#include "model/HeroTestSupport.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::test;

namespace {

// Builds replies as loose values under their wire aliases, encodes them and decodes them into
// records, so the registrations made by the module are used on the way. The heroes made from those
// records are then compared with the design set up here.
class HeroModuleTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // Both calls are needed before any test decodes: they register the aliases by which an
        // encoded object finds its C++ class.
        HeroModule::instance()->initDesignData();
        HeroModule::instance()->initNetwork();
        // The design gives attribute 3 the value 100 while the full reply carries 250.5, so a
        // check can tell a computed value from the server's.
        design->baseAttributes = {{3, 100}};
        design->spHeroSkillList = std::vector<HeroSkillDataPtr>{skill("sp1", 0, 1)};
        // The only trinket design made here. The reply also names "gone", which therefore has no
        // design.
        trinketDesign("t1", 1, 10, 1);
    }
    void TearDown() override {
        HeroTest::TearDown();
        BaseModule::resetForTests();
    }

    // Makes an object from names and values alone, without the C++ record class, so a test can
    // send what a record would not write itself, such as a double for a whole number.
    static amf::Value obj(const std::string& alias, std::vector<std::pair<std::string, amf::Value>> members) {
        auto o = amf::makeObject(alias);
        for (auto& [k, v] : members) o->set(k, std::move(v));
        return amf::Value(o);
    }
    static amf::Value list(std::vector<amf::Value> items) {
        return amf::Value(amf::makeArray(std::move(items)));
    }
    // The level is written as a whole number here, while the hero's own level is sent as a double;
    // both have to arrive in integer fields.
    static amf::Value skillRecord(const std::string& uid, const std::string& design, int32_t level) {
        return obj("2011001", {{"id", amf::Value(uid)}, {"dataId", amf::Value(design)}, {"level", amf::Value(level)}});
    }
    // A full hero as a login or strengthen reply carries it: a table keyed by attribute ids as texts, an empty
    // trinket slot, a trinket of a design the table lacks, skills, and numbers sent as doubles.
    static amf::Value heroReply(const std::string& design) {
        // No alias is given, so this is an anonymous table whose keys are texts: the attribute id
        // 3 travels as "3".
        auto table = amf::makeObject();
        table->set("3", amf::Value(250.5));
        return obj("2006001",
                   {{"id", amf::Value(std::string("u7"))},
                    {"dataId", amf::Value(design)},
                    {"level", amf::Value(12.0)},
                    {"star", amf::Value(2)},
                    {"strengthen", amf::Value(3)},
                    {"attributes", amf::Value(table)},
                    {"guid", amf::Value(std::string("g-7"))},
                    {"exp", amf::Value(40)},
                    {"equips", list({})},
                    {"trinkets", list({amf::Value(nullptr),
                                       obj("2005002", {{"id", amf::Value(std::string("tr1"))},
                                                       {"dataId", amf::Value(std::string("t1"))}}),
                                       obj("2005002", {{"id", amf::Value(std::string("tr2"))},
                                                       {"dataId", amf::Value(std::string("gone"))}})})},
                    {"defaultSkill", skillRecord("k1", "d2", 4)},
                    {"spSkillList", list({skillRecord("k2", "sp1", 2), amf::Value(nullptr)})},
                    {"favourLevel", amf::Value(2)},
                    {"favourPoint", amf::Value(9)}});
    }
};

// The alias is the contract with the data and the server: if one is missing or leads to another
// class, the objects under it no longer decode to the expected type.
TEST_F(HeroModuleTest, RegistersTheHeroDesignClassesAndTheTwoRecords) {
    const std::pair<const char*, std::type_index> aliases[] = {
        {"vt.hero.HeroData", typeid(HeroData)},
        {"vt.hero.HeroQualityData", typeid(HeroQualityData)},
        {"vt.hero.HeroContainer", typeid(HeroContainer)},
        {"vt.hero.HeroStarAttribute", typeid(HeroStarAttribute)},
        {"vt.hero.HeroStarData", typeid(HeroStarData)},
        {"vt.hero.HeroStarStrategyData", typeid(HeroStarStrategyData)},
        {"vt.hero.HeroStrengthenData", typeid(HeroStrengthenData)},
        {"vt.hero.HeroStrengthenStrategyData", typeid(HeroStrengthenStrategyData)},
        {"vt.hero.HeroSkillData", typeid(HeroSkillData)},
        {"vt.hero.HeroOptions", typeid(HeroOptions)},
        {"vt.hero.HeroFragmentData", typeid(HeroFragmentData)},
        {"vt.hero.HeroAttDefAttribute", typeid(HeroAttDefAttribute)},
        {"2006001", typeid(DHeroInfo)},
        {"2006002", typeid(DHeroSimplyInfo)},
    };
    for (const auto& [alias, type] : aliases) {
        SCOPED_TRACE(alias);
        auto info = amf::ClassRegistry::instance().find(alias);
        // Stops the test before the next line would read through a null entry.
        ASSERT_TRUE(info);
        EXPECT_EQ(info->type, type);
    }
}

TEST_F(HeroModuleTest, AFullHeroReplyMakesTheHero) {
    // Goes through real bytes instead of filling the record by hand, so the alias lookup and the
    // number conversions are tested as well.
    auto info = amf::decodeAs<DHeroInfo>(amf::encode(heroReply("h1")));
    ASSERT_TRUE(info);
    LogCapture log;
    auto h = HeroManager::instance().createHeroByInfo(*info, user.get());
    EXPECT_EQ(h->id, "u7");
    EXPECT_EQ(h->guid, "g-7");
    EXPECT_EQ(h->level, 12);
    EXPECT_EQ(h->exp, 40);
    EXPECT_EQ(h->favourPoint, 9);
    // Trinkets keep their positions: the empty slot 0 stays empty and "tr1" stays at 1 instead of
    // moving up.
    EXPECT_FALSE(h->readTrinket(0));
    ASSERT_TRUE(h->readTrinket(1));
    EXPECT_EQ(h->readTrinket(1)->id, "tr1");
    EXPECT_FALSE(h->readTrinket(2));  // its design is missing: skipped
    EXPECT_EQ(h->defaultSkill->id, "k1");
    EXPECT_EQ(h->defaultSkill->level, 4);
    // Skills have no fixed slots, so the null entry is dropped and the two entries sent become a
    // list of one.
    ASSERT_EQ(h->spSkillList.size(), 1u);
    EXPECT_EQ(h->spSkillList[0]->id, "k2");
    EXPECT_EQ(h->readAttribute(3), 100);  // the factory's own computation, not the reply's 250.5

    // The second way to apply the same record. Creating the hero computed its attributes from the
    // design; this call takes the table the reply carried.
    h->initByMsg(*info, user.get());
    EXPECT_EQ(h->readAttribute(3), 250.5);  // a refresh in place keeps the server's table
}

TEST_F(HeroModuleTest, AReplyNamingAMissingDesignGivesABareHero) {
    auto info = amf::decodeAs<DHeroInfo>(amf::encode(heroReply("retired")));
    ASSERT_TRUE(info);
    LogCapture log;
    auto h = HeroManager::instance().createHeroByInfo(*info, user.get());
    ASSERT_TRUE(h);
    EXPECT_TRUE(log.has("createHero error! Hero Data is null! dataId:retired"));
    // Fields that need no design, such as the level, are still taken from the reply. The
    // attributes stay empty because they would be computed from the design, even though the reply
    // has a table.
    EXPECT_EQ(h->level, 12);
    EXPECT_TRUE(h->attributes.empty());
    // The failed lookup must not leave an entry behind for the unknown id.
    EXPECT_FALSE(HeroContainer::instance()->readHeroData("retired"));
}

TEST_F(HeroModuleTest, ASummaryFromABattleReport) {
    auto reply = obj("2006002", {{"id", amf::Value(std::string("r1"))},
                                 {"dataId", amf::Value(std::string("h1"))},
                                 {"level", amf::Value(30)},
                                 {"star", amf::Value(3)},
                                 {"strengthen", amf::Value(6)},
                                 {"attributes", amf::Value(nullptr)}});
    auto info = amf::decodeAs<DHeroSimplyInfo>(amf::encode(reply));
    ASSERT_TRUE(info);
    // A null table must stay null after decoding and not become an empty one.
    EXPECT_FALSE(info->attributes);
    Hero h;
    h.initByMsgSimplyInfo(*info);
    EXPECT_EQ(h.quality(), 3);
    // The summary carries no skills, so the default skill and the special skill list come from the
    // design.
    EXPECT_EQ(h.defaultSkill->dataId, "d3");
    EXPECT_EQ(idsOf(h.spSkillList), std::vector<std::string>{"sp1"});
    // With no table in the reply the value is computed from the design's 100.
    EXPECT_EQ(h.readAttribute(3), 100);
}

}  // namespace
