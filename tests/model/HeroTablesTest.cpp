/*
 * Checks the lookups of the hero table, from its AMF form to the answers its readers get.
 * tableFile builds one table as AMF objects, install sends it through the codec and makes it the
 * shared HeroContainer instance, and the tests query that instance or the records taken from it.
 * Those records are shared with the table, so a test that edits one changes what its later reads
 * return. Some checks skip the file and use a container filled by hand or left empty. Missing or
 * wrong-typed data has to give a fallback value and, for several lookups, a log line.
 */
#include "ModelTestSupport.h"

#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::test;

namespace {

amf::Value num(double v) { return amf::Value(v); }
amf::Value text(const std::string& s) { return amf::Value(s); }

// Records pass their class name in cls. The maps keyed by id or number leave it empty and so stay
// anonymous objects.
amf::ObjectPtr object(std::initializer_list<std::pair<std::string, amf::Value>> members, const std::string& cls = "") {
    auto o = amf::makeObject(cls);
    for (const auto& [k, v] : members) o->set(k, v);
    return o;
}

// step and star are the lowest strengthen step and star at which the skill opens, and both must be
// reached.
amf::Value skill(const std::string& id, int32_t step, int32_t star) {
    return amf::Value(object({{"skillId", text(id)}, {"openLimitStrengthen", amf::Value(step)}, {"openLimitStar", amf::Value(star)}},
                             "vt.hero.HeroSkillData"));
}

amf::Value list(std::vector<amf::Value> items) { return amf::Value(amf::makeArray(std::move(items))); }

class HeroTablesTest : public ModelTest {
protected:
    // The hero table as its file holds it: hero "h1" with skills, qualities, a star and a strengthen strategy;
    // the options' quality table is {"0": 1, "3": 2, "6": 3}.
    static amf::ObjectPtr tableFile() {
        // Keys are text in the file, while the readers take numbers: "1" here is what
        // readQualityData(1) finds. Quality 2 has no icons and no resId, and its default skill
        // needs step 3 and star 2.
        auto qualities = object({
            {"1", amf::Value(object({{"name", text("Aro")}, {"icons", amf::Value(object({{"1", text("h1s")}, {"2", text("h1c")}}))},
                                     {"resId", text("h1fig")}, {"defaultHeroSkill", skill("d1", 0, 1)}},
                                    "vt.hero.HeroQualityData"))},
            {"2", amf::Value(object({{"name", text("Aro the Bold")}, {"defaultHeroSkill", skill("d2", 3, 2)}},
                                    "vt.hero.HeroQualityData"))},
        });
        // The two strategy ids are links: "st" and "sr" must match keys in strengthenStrategys and
        // starStrategys below. Growth attribute 3 holds text on purpose, to be read as 0.
        auto hero = object({{"id", text("h1")},
                            {"strengthenStrategyId", text("st")},
                            {"startStrategyId", text("sr")},
                            {"attType", text("a1")},
                            {"defType", text("d1")},
                            {"qualityDatas", amf::Value(qualities)},
                            {"manualHeroSkillList", list({skill("m1", 0, 1), skill("m2", 3, 2)})},
                            {"spHeroSkillList", list({skill("s1", 1, 1)})},
                            {"passiveHeroSkillList", list({skill("p1", 0, 3)})},
                            {"leaderHeroSkill", skill("l1", 2, 2)},
                            {"baseAttributes", amf::Value(object({{"2", num(1000)}, {"3", num(100)}}))},
                            {"growupAttributes", amf::Value(object({{"2", num(50)}, {"3", text("much")}}))}},
                           "vt.hero.HeroData");
        // Star 2 is the only star with a record, so a lookup of star 4 or 5 gets past the strategy
        // and fails at the last link.
        auto stars = object({{"datas", amf::Value(object({{"2", amf::Value(object(
                                                                {{"explodeFragment", amf::Value(30)},
                                                                 {"limitHeroLevel", amf::Value(20)},
                                                                 {"attributes", amf::Value(object({{"2", amf::Value(object(
                                                                                                        {{"add", num(7)}, {"grow", num(0.5)}},
                                                                                                        "vt.hero.HeroStarAttribute"))}}))}},
                                                                "vt.hero.HeroStarData"))}}))}},
                            "vt.hero.HeroStarStrategyData");
        // Only step 3 has a record here, although the quality table also lists steps 0 and 6. The
        // two tables are independent.
        auto steps = object({{"datas", amf::Value(object({{"3", amf::Value(object({{"attributes", amf::Value(object({{"2", num(40)}, {"3", text("x")}}))},
                                                                                   {"limitHeroLevel", amf::Value(15)}},
                                                                                  "vt.hero.HeroStrengthenData"))}}))}},
                            "vt.hero.HeroStrengthenStrategyData");
        // Level 2 has an experience entry of 0, which must stay distinct from a level without an
        // entry.
        auto options = object({{"levelExps", amf::Value(object({{"1", amf::Value(100)}, {"2", amf::Value(0)}}))},
                               {"strengthenQuqlity", amf::Value(object({{"0", amf::Value(1)}, {"3", amf::Value(2)}, {"6", amf::Value(3)}}))},
                               {"levelFavour", amf::Value(object({{"1", amf::Value(10)}}))},
                               {"maxFavourLevel", amf::Value(8)}},
                              "vt.hero.HeroOptions");
        auto favour = object({{"id", text("h1")},
                              {"levelAttributes", amf::Value(object({{"2", amf::Value(object({{"3", num(12)}}))}}))}},
                             "vt.hero.HeroFavourData");
        // The odd entries feed the fallback tests: the factor for "a2" is text, and the icon of
        // "a9" is a path and not a plain picture name.
        return object({{"mapDesignData", amf::Value(object({{"h1", amf::Value(hero)}}))},
                       {"mapAttDef", amf::Value(object({{"d1", amf::Value(object({{"a1", num(0.5)}, {"a2", text("half")}}))}}))},
                       {"mapAttDefAttribute", amf::Value(object({{"a1", amf::Value(object({{"icon", text("atk_a1")}}, "vt.hero.HeroAttDefAttribute"))},
                                                                 {"a9", amf::Value(object({{"icon", text("../../etc/passwd")}}, "vt.hero.HeroAttDefAttribute"))}}))},
                       {"starStrategys", amf::Value(object({{"sr", amf::Value(stars)}}))},
                       {"strengthenStrategys", amf::Value(object({{"st", amf::Value(steps)}}))},
                       {"options", amf::Value(options)},
                       {"mapFavourAttribute", amf::Value(object({{"h1", amf::Value(favour)}}))}},
                      "vt.hero.HeroContainer");
    }
    // The encode and decode round trip makes the wrong-typed fields pass through the real decoder.
    // setInstance is skipped when decoding gives null. The check is an EXPECT because a gtest
    // ASSERT cannot be used in a function that returns a value.
    static std::shared_ptr<HeroContainer> install(const amf::ObjectPtr& file) {
        auto c = amf::decodeAs<HeroContainer>(amf::encode(amf::Value(file)));
        EXPECT_TRUE(c && c->setInstance(c));
        return HeroContainer::instance();
    }
};

TEST_F(HeroTablesTest, QualityFollowsTheNearestListedStepAtOrBelowAndClampsAboveTheLast) {
    auto t = install(tableFile());
    // Pairs of step and expected quality. Step 5 is not listed, so the nearest lower entry, 3,
    // gives quality 2. Step -1 lies below the first entry and gives 0, and step 9 keeps the
    // quality of step 6.
    const std::vector<std::pair<int32_t, int32_t>> cases = {{-1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {9, 3}};
    for (auto [step, quality] : cases) EXPECT_EQ(t->readQuality(step), quality) << "step " << step;
    // The file does not carry this field; the value is the largest step in the quality table.
    EXPECT_EQ(t->maxStrengthen, 6);
    // The reverse lookup gives the step at which a quality begins. Its fallback of 0 is also a
    // listed step, so 0 alone does not tell a caller that the quality is unknown.
    EXPECT_EQ(t->readStrengthen(2), 3);
    EXPECT_EQ(t->readStrengthen(3), 6);
    EXPECT_EQ(t->readStrengthen(4), 0);  // not listed
}

TEST_F(HeroTablesTest, QualityTablesWithGapsZerosHugeStepsAndNone) {
    struct Case {
        std::map<int32_t, int32_t> table;
        std::vector<std::pair<int32_t, int32_t>> stepQuality;
    };
    // In the second table step 2 is listed with quality 0, so steps 2 and 3 keep quality 1 from
    // step 0. The third has a gap of two billion steps, which a lookup holding one entry per step
    // could not handle in reasonable time or memory.
    const std::vector<Case> cases = {
        {{{1, 1}, {4, 2}}, {{0, 0}, {1, 1}, {3, 1}, {4, 2}}},                 // starts at step 1: step 0 has quality 0
        {{{0, 1}, {2, 0}, {4, 2}}, {{2, 1}, {3, 1}, {4, 2}}},                 // a listed 0 counts as not listed
        {{{0, 1}, {2'000'000'000, 5}}, {{1'999'999'999, 1}, {2'000'000'000, 5}, {2'100'000'000, 5}}},
    };
    for (const auto& c : cases) {
        // Each case takes a new container and fills its table before the first read, because the
        // lookup works from a cache that an earlier read could have built.
        auto t = std::make_shared<HeroContainer>();
        t->options->strengthenQuqlity = c.table;
        for (auto [step, quality] : c.stepQuality) EXPECT_EQ(t->readQuality(step), quality) << "step " << step;
    }
    LogCapture log;
    auto empty = std::make_shared<HeroContainer>();
    // Three quality reads and one readStrengthen together log the error once, so an empty result
    // has to be remembered as built.
    for (int32_t step : {0, 3, 100}) EXPECT_EQ(empty->readQuality(step), 0);
    EXPECT_EQ(empty->readStrengthen(1), 0);
    EXPECT_EQ(log.count("readQuality error!"), 1u);  // the cache is not built again
}

TEST_F(HeroTablesTest, AFileCarryingItsOwnMaxStrengthenStillGetsItsCacheBuilt) {
    auto file = tableFile();
    file->set("maxStrengthen", amf::Value(6));
    // The planted cache gives step 0 quality 5 while the options table gives it 1. Reading 1 shows
    // that the options table decides, even though the file already brings a maxStrengthen.
    file->set("cacheStrengthenQuality", amf::Value(object({{"0", amf::Value(5)}})));
    auto t = install(file);
    EXPECT_EQ(t->readQuality(0), 1);
    EXPECT_EQ(t->readQuality(4), 2);
}

TEST_F(HeroTablesTest, StarAndStrengthenRecordsAreFoundThroughTheDesignsStrategies) {
    auto t = install(tableFile());
    // The spaces around the id are ignored. The lookup goes from design h1 over its
    // startStrategyId "sr" to that strategy's record for star 2.
    auto star = t->readHeroStarData(" h1 ", 2);
    ASSERT_TRUE(star);
    EXPECT_EQ(star->limitHeroLevel, 20);
    ASSERT_TRUE(star->readAttribute(2));
    EXPECT_EQ(star->readAttribute(2)->grow, 0.5);
    // A star attribute that is not listed gives null, unlike the strengthen record below, which
    // answers with the number 0.
    EXPECT_FALSE(star->readAttribute(3));
    auto step = t->readHeroStrengthenData("h1", 3);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->readAttribute(2), 40);
    EXPECT_EQ(step->readAttribute(3), 0);   // not a number in the file
    EXPECT_EQ(step->readAttribute(19), 0);  // not listed
    EXPECT_EQ(t->readStarFragment("h1", 2), 30);
    EXPECT_EQ(t->readFavourAttribute("h1")->readAttribute(2).at(3), 12);
}

TEST_F(HeroTablesTest, MissingLinksAnswerTheirFallbacksLogTheLinkAndCreateNothing) {
    auto t = install(tableFile());
    LogCapture log;
    // Each call breaks the chain one link further along, and the message names the link that
    // failed with the ids used to reach it.
    EXPECT_FALSE(t->readHeroStarData("h9", 2));
    EXPECT_TRUE(log.has("readHeroStarData error, heroData is null! heroDataId:h9"));
    EXPECT_FALSE(t->readHeroStarData("h1", 4));
    EXPECT_TRUE(log.has("readHeroStarData error, starData is null! heroDataId:h1 strategyId:sr star:4"));
    EXPECT_FALSE(t->readHeroStrengthenData("h1", 0));
    EXPECT_TRUE(log.has("readHeroStrengthenData error, strengthenData is null! heroDataId:h1 strategyId:st strengthen:0"));
    (*t->mapDesignData)["h2"] = std::make_shared<HeroData>();
    // The new h2 is a default record that names no strategy, so the lookup stops at the strategy
    // before any step is looked for.
    EXPECT_FALSE(t->readHeroStrengthenData("h2", 0));
    EXPECT_TRUE(log.has("readHeroStrengthenData error, strategyData is null!"));
    EXPECT_EQ(t->readStarFragment("h1", 5), 0);
    EXPECT_TRUE(log.has("readStarFragment fail! HeroStarData not exist! heroDataId:h1 star:5"));

    EXPECT_EQ(t->readLevelExp(1), 100);
    EXPECT_EQ(t->readLevelExp(2), 0);   // an entry of 0 ...
    EXPECT_EQ(t->readLevelExp(3), -1);  // ... differs from none
    // Favour points use the same fallback as experience: -1 stands for a level without an entry.
    EXPECT_EQ(t->readFavourPoint(1), 10);
    EXPECT_EQ(t->readFavourPoint(2), -1);
    EXPECT_EQ(t->readMaxFavourLevel(), 8);
    EXPECT_FALSE(t->readfragments("h1"));
    EXPECT_FALSE(t->readFavourAttribute("h9"));
    EXPECT_TRUE(t->readFavourAttribute("h1")->readAttribute(5).empty());

    // The first argument is the attack type and the second the defence type. The fallback is 1 and
    // not 0, whichever of the two is unknown.
    EXPECT_EQ(t->readAttDefParam("a1", "d1"), 0.5);
    EXPECT_EQ(t->readAttDefParam("a2", "d1"), 1);  // not a number
    EXPECT_EQ(t->readAttDefParam("a3", "d1"), 1);
    EXPECT_EQ(t->readAttDefParam("a1", "d9"), 1);
    EXPECT_EQ(HeroContainer().readAttDefParam("a1", "d1"), 1);
    EXPECT_EQ(t->readAttDefIcon("a1"), "atk_a1");
    EXPECT_EQ(t->readAttDefIcon("a5"), "");
    EXPECT_EQ(HeroContainer().readAttDefIcon("a1"), "");

    // Nothing above made a record.
    EXPECT_EQ(t->mapDesignData->size(), 2u);
    // A lookup through the map's operator[] would have left empty entries behind for star 4 or 5,
    // step 0 or level 3. The two designs counted above are h1 and the h2 added by this test.
    EXPECT_EQ(t->starStrategys.at("sr")->datas.size(), 1u);
    EXPECT_EQ(t->strengthenStrategys.at("st")->datas.size(), 1u);
    EXPECT_EQ(t->options->levelExps.size(), 2u);
    EXPECT_TRUE(t->fragments.empty());
    EXPECT_EQ(t->mapFavourAttribute.size(), 1u);
}

TEST_F(HeroTablesTest, FavourBonusIsACopy) {
    auto t = install(tableFile());
    auto bonus = t->readFavourAttribute("h1")->readAttribute(2);
    // The change stays in the caller's map; the table still answers 12.
    bonus[3] = 99;
    EXPECT_EQ(t->readFavourAttribute("h1")->readAttribute(2).at(3), 12);
}

TEST_F(HeroTablesTest, ARecordWithMissingOrWrongTypedFieldsReadsWithDefaults) {
    auto file = tableFile();
    // Three fields hold the wrong type: a text for a number, a text for a map and a number for a
    // list. The integer 3 in a boolean field is accepted and reads as true.
    auto bare = object({{"id", text("h3")}, {"moveSpeed", text("fast")}, {"isCombatUnit", amf::Value(3)},
                        {"qualityDatas", text("none")}, {"equips", amf::Value(7)}},
                       "vt.hero.HeroData");
    // find gives access to the object inside the file, so the new record is added in place. This
    // has to happen before install encodes the file.
    file->find("mapDesignData")->asObject()->set("h3", amf::Value(bare));
    auto h = install(file)->readHeroData("h3");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->moveSpeed, 400);
    EXPECT_EQ(h->attackCD, 1);
    EXPECT_TRUE(h->isCombatUnit);
    EXPECT_EQ(h->maxThreatAmount, 1);
    EXPECT_TRUE(h->qualityDatas.empty());
    EXPECT_TRUE(h->equips.empty());
    EXPECT_FALSE(h->readQualityData(1));
    EXPECT_EQ(h->readGrowupAttribute(2), 0);
    // Step 0 maps to quality 1 in the options table, but this hero has no record for that quality
    // and so no default skill.
    EXPECT_FALSE(h->readDefaultSkillDataId(0, 1));
    EXPECT_TRUE(h->readAllSkills(1).empty());
    EXPECT_EQ(h->readDefaultSmallResID(), "");
    // The growth entry that is not a number reads 0.
    EXPECT_EQ(HeroContainer::instance()->readHeroData("h1")->readGrowupAttribute(3), 0);
}

TEST_F(HeroTablesTest, SkillsUnlockWhenBothLimitsHold) {
    auto h = install(tableFile())->readHeroData("h1");
    struct Case {
        int32_t step, star;
        std::vector<std::string> manual;
        // An empty optional means that the skill is not open at this step and star.
        std::optional<std::string> leader, byDefault;
    };
    // At 3/1 the step selects quality 2, whose default d2 is still locked, and there is no falling
    // back to d1. At 2/5 the high star does not make up for the missing step, so m2 stays locked.
    const std::vector<Case> cases = {
        {3, 2, {"m1", "m2"}, "l1", "d2"},
        {3, 1, {"m1"}, std::nullopt, std::nullopt},  // quality 2's default needs star 2
        {2, 5, {"m1"}, "l1", "d1"},
        {0, 1, {"m1"}, std::nullopt, "d1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + "/" + std::to_string(c.star));
        EXPECT_EQ(h->readManualSkillDataIds(c.step, c.star), c.manual);
        EXPECT_EQ(h->readLeaderSkillDataId(c.step, c.star), c.leader);
        EXPECT_EQ(h->readDefaultSkillDataId(c.step, c.star), c.byDefault);
    }
    // s1 needs step 1, so star 9 does not open it at step 0. The next line meets both limits
    // exactly, which is enough.
    EXPECT_EQ(h->readSpSkillDataIds(0, 9), std::vector<std::string>{});
    EXPECT_EQ(h->readSpSkillDataIds(1, 1), std::vector<std::string>{"s1"});
    EXPECT_EQ(h->readPassiveSkillDataIds(9, 3), std::vector<std::string>{"p1"});
}

TEST_F(HeroTablesTest, AllSkillsListTheDefaultFirstThenManualSpecialPassiveAndTheLeaderLast) {
    auto h = install(tableFile())->readHeroData("h1");
    std::vector<std::string> ids;
    // The argument is a quality, not a step, and the limits play no part: m2 and l1 are listed
    // although no step or star is given.
    for (const auto& s : h->readAllSkills(2)) ids.push_back(s->skillId);
    EXPECT_EQ(ids, (std::vector<std::string>{"d2", "m1", "m2", "s1", "p1", "l1"}));
    ids.clear();
    for (const auto& s : h->readAllSkills(5)) ids.push_back(s->skillId);  // no such quality: no default
    EXPECT_EQ(ids, (std::vector<std::string>{"m1", "m2", "s1", "p1", "l1"}));
}

TEST_F(HeroTablesTest, PictureIdsThatAreNoFileNamesGiveTheDefaultPicture) {
    auto h = install(tableFile())->readHeroData("h1");
    // Icon "1" is the small picture and icon "2" the common one, both taken here from quality 1.
    EXPECT_EQ(h->readDefaultSmallResID(), "h1s");
    EXPECT_EQ(h->readDefaultCommonResID(), "h1c");
    EXPECT_EQ(h->readQualityData(1)->readResId(), "h1fig");
    LogCapture log(false);
    // q is the record inside the installed table, so the values set in the loop are what h reads.
    auto q = h->readQualityData(1);
    // The values cover both kinds of slash, a control character and the bare parent folder name.
    // The explicit length 3 keeps "h1" plus the control character.
    for (const std::string& bad : std::vector<std::string>{"../h1s", "a/b", "a\\b", std::string("h1\x01", 3), ".."}) {
        SCOPED_TRACE(bad);
        q->icons = std::map<std::string, std::string>{{"1", bad}, {"2", bad}};
        q->resId = bad;
        // The three readers have different fallback names, so a caller can rely on a name that
        // suits its own picture.
        EXPECT_EQ(h->readDefaultSmallResID(), "herodefaults");
        EXPECT_EQ(h->readDefaultCommonResID(), "herodefault");
        EXPECT_EQ(q->readResId(), "empty");
    }
    EXPECT_TRUE(log.has("default picture used: ../h1s"));  // logged outside development mode too
    // Here the fallback is an empty name, the same answer as for a type without an icon.
    EXPECT_EQ(HeroContainer::instance()->readAttDefIcon("a9"), "");
}

}  // namespace
