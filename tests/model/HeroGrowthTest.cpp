/*
 * Checks how a hero grows: experience, favour points, the tests for each maximum, requirements,
 * and the skills its star and strengthen step unlock. Gains are spent level by level against a
 * table of bars until a cap or the table's end, where a full bar remains. Bars, margins and star
 * records live in the shared hero options, and a test edits them before asking a hero made by
 * bare(). The skill tests change star or step directly and then call buildSkills, since setting
 * those fields does nothing by itself.
 */
#include "HeroTestSupport.h"

#include <limits>

using namespace vt;
using namespace vt::test;

namespace {

class HeroGrowthTest : public HeroTest {};

// --- experience

TEST_F(HeroGrowthTest, ExpGainLevelsUpToTheCapAndStopsWithAFullBar) {
    struct Case {
        const char* name;
        int32_t level, exp, playerLevel, margin, change;
        bool answer;
        int32_t wantLevel, wantExp;
        const char* sound;  // "" none
    };
    // The cap is the player's level plus the margin, and each bar here is 100. From level 5 with
    // 90, a gain of 30 makes 120: one bar is paid, leaving level 6 with 20. At the cap the rest is
    // dropped and exp stops at 100. A refused change leaves level and exp untouched.
    const Case cases[] = {
        {"one level", 5, 90, 10, 0, 30, true, 6, 20, "hero_levelup"},
        {"stops at the cap with a full bar", 5, 90, 10, 0, 1000, true, 10, 100, "hero_levelup"},
        {"the margin lifts the cap", 5, 90, 10, 2, 1000, true, 12, 100, "hero_levelup"},
        {"at the cap: exp up to the full bar, no level", 10, 50, 10, 0, 80, true, 10, 100, "hero_exp"},
        {"below a bar: exp only", 3, 10, 10, 0, 50, true, 3, 60, "hero_exp"},
        {"the table's last level keeps a full bar", 19, 0, 99, 0, 5000, true, 20, 100, "hero_levelup"},
        {"a total above 2,000,000,000 is cut first", 20, 0, 99, 0, 2'100'000'000, true, 20, 100, "hero_exp"},
        {"a loss that stays at or above 0", 4, 50, 10, 0, -50, true, 4, 0, ""},
        {"a loss below 0 is refused", 4, 50, 10, 0, -51, false, 4, 50, ""},
        {"a level without bar is refused", 25, 7, 99, 0, 10, false, 25, 7, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // changeExp takes no owner, so the cap follows the level of the fixture's user, set here
        // for each case.
        user->level = c.playerLevel;
        HeroContainer::instance()->options->levelMaxAdd = c.margin;
        auto h = bare(c.level);
        h->exp = c.exp;
        // The recorder is shared by all cases; without clearing, sounds of earlier cases would be
        // compared too.
        screens->sounds.clear();
        EXPECT_EQ(h->changeExp(c.change), c.answer);
        EXPECT_EQ(h->level, c.wantLevel);
        EXPECT_EQ(h->exp, c.wantExp);
        EXPECT_EQ(screens->sounds, std::string(c.sound).empty() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{c.sound});
    }
}

TEST_F(HeroGrowthTest, ExpWithoutBarIsLogged) {
    LogCapture log;
    auto h = bare(30);
    EXPECT_FALSE(h->changeExp(10));
    EXPECT_TRUE(log.has("addExp error! currentLevelMaxExp is null!"));
}

// 250 exp pays two bars of 100, so the hero reaches level 3 and attack becomes 100 + 10 x 2 = 120.
// No rebuild is called after the gain: the level rise has to do it.
TEST_F(HeroGrowthTest, ALevelRiseRecomputesTheTableWithThePlayer) {
    design->baseAttributes = {{3, 100}};
    design->growupAttributes = AttributeMap{{3, 10}};
    // High enough that the cap does not stop the gain.
    user->level = 10;
    auto h = bare(1);
    h->rebuildAttributes(nullptr);
    ASSERT_EQ(h->readAttribute(3), 100);
    h->changeExp(250);
    EXPECT_EQ(h->level, 3);
    EXPECT_EQ(h->readAttribute(3), 120);
}

// The favour bars are 50 each up to level 5. From 40 points a gain of 20 makes 60, so level 2 with
// 10; a gain of 120 from 0 pays two bars and leaves 20.
TEST_F(HeroGrowthTest, FavourPointsFollowTheFavourTable) {
    struct Case {
        const char* name;
        int32_t level, points, change;
        bool answer;
        int32_t wantLevel, wantPoints;
    };
    const Case cases[] = {
        {"rises", 1, 40, 20, true, 2, 10},
        {"several levels", 1, 0, 120, true, 3, 20},
        {"the last level keeps a full bar", 4, 0, 500, true, 5, 50},
        {"below 0 is refused", 2, 10, -11, false, 2, 10},
        {"a level without entry is refused", 9, 3, 10, false, 9, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = bare();
        h->favourLevel = c.level;
        h->favourPoint = c.points;
        EXPECT_EQ(h->changeFavourPoint(c.change), c.answer);
        EXPECT_EQ(h->favourLevel, c.wantLevel);
        EXPECT_EQ(h->favourPoint, c.wantPoints);
    }
    LogCapture log;
    auto h = bare();
    h->favourLevel = 9;
    h->changeFavourPoint(1);
    EXPECT_TRUE(log.has("changeFavourPoint error! currentLevelMaxExp is null!"));
}

// --- maximum tests

TEST_F(HeroGrowthTest, LevelMax) {
    // A reference, so the edits below reach the table the heroes read. A level is at its maximum
    // when its own bar or the next one is 0, while a missing bar does not count as 0. Levels 60
    // and above are at the maximum whatever the table holds.
    auto& exps = HeroContainer::instance()->options->levelExps;
    exps.erase(7);  // a hole: missing reads -1, not 0
    exps[15] = 0;   // the bar of 15 is 0: 14 and 15 are at their maximum
    struct Case { int32_t level; bool max; };
    for (const Case& c : {Case{6, false}, Case{7, false}, Case{13, false}, Case{14, true}, Case{15, true},
                          Case{16, false}, Case{60, true}, Case{61, true}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(bare(c.level)->isLevelMax(), c.max);
    }
}

// The limit is 30 + 5 = 35 and is inclusive: level 34 may still rise, level 35 may not.
TEST_F(HeroGrowthTest, UserLevelMaxIsThePlayersLevelPlusTheMargin) {
    User owner;
    owner.level = 30;
    HeroContainer::instance()->options->levelMaxAdd = 5;
    EXPECT_FALSE(bare(34)->checkUserLevelMax(owner));
    EXPECT_TRUE(bare(35)->checkUserLevelMax(owner));
}

// The level limit sits on the current star's record and guards the step to the next one. Star 2
// with limit 20 therefore counts as maximal at level 19, although star 3 exists.
TEST_F(HeroGrowthTest, StarMaxCountsALevelTooLowForTheNextStar) {
    starRecord(2)->limitHeroLevel = 20;
    struct Case { const char* name; int32_t star, level; bool max; };
    for (const Case& c : {Case{"next star exists, level enough", 2, 20, false},
                          Case{"level below the star's limit", 2, 19, true},
                          Case{"no next star record", 5, 60, true},
                          Case{"no record of the star", 6, 60, true},
                          Case{"star 1 without limit", 1, 1, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bare(c.level, c.star)->isStarMax(), c.max);
    }
}

// The last recorded step is 8: step 7 still has a next record, step 8 has none after it, and step
// 9 has none itself.
TEST_F(HeroGrowthTest, StrengthenMaxWhenThisOrTheNextStepHasNoRecord) {
    EXPECT_FALSE(bare(1, 1, 7)->isStrengthenMax());
    EXPECT_TRUE(bare(1, 1, 8)->isStrengthenMax());
    EXPECT_TRUE(bare(1, 1, 9)->isStrengthenMax());
}

TEST_F(HeroGrowthTest, FavourLevelMax) {
    auto& o = *HeroContainer::instance()->options;
    // Bars are filled past this limit, up to 12, so the maximum at level 10 comes from the limit
    // and not from the end of the table. The zero bar at 8 makes both 7 and 8 maximal.
    o.maxFavourLevel = 10;
    for (int32_t l = 1; l <= 12; ++l) o.levelFavour[l] = 50;
    o.levelFavour[8] = 0;
    struct Case { int32_t level; bool max; };
    for (const Case& c : {Case{3, false}, Case{7, true}, Case{8, true}, Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(c.level);
        auto h = bare(80);
        h->favourLevel = c.level;
        EXPECT_EQ(h->isFavourLevelMax(), c.max);
    }
}

// --- requirements

TEST_F(HeroGrowthTest, RequirementNeedsAStarStrictlyAboveItsParameter) {
    // Parameters are keyed by text, and an absent one asks for nothing. Star must be greater than
    // its parameter, so 3 fails against 3 and 4 passes.
    RewardData r;
    r.rewardDataID = "h1";
    r.params["1"] = amf::Value(3);
    EXPECT_FALSE(bare(1, 3)->checkRewardData(r));
    EXPECT_TRUE(bare(1, 4)->checkRewardData(r));
    RewardData any;
    any.rewardDataID = "h1";
    EXPECT_TRUE(bare(1, 1)->checkRewardData(any));
    any.rewardDataID = "h2";
    EXPECT_FALSE(bare(1, 1)->checkRewardData(any));
    // Both conditions must hold. The level is enough when equal, unlike the star: 9 fails against
    // 10, and 10 passes once the step is 3 instead of 2.
    RewardData levelAndQuality;
    levelAndQuality.rewardDataID = "h1";
    levelAndQuality.params["0"] = amf::Value(10);
    levelAndQuality.params["2"] = amf::Value(2);
    EXPECT_FALSE(bare(9, 1, 3)->checkRewardData(levelAndQuality));
    EXPECT_FALSE(bare(10, 1, 2)->checkRewardData(levelAndQuality));
    EXPECT_TRUE(bare(10, 1, 3)->checkRewardData(levelAndQuality));
    EXPECT_EQ(bare()->getId(), "u1");
}

// --- skills

TEST_F(HeroGrowthTest, BuildSkillsAddsWhatTheStarUnlocksOnce) {
    // The last number is the star that unlocks the skill, so a star 1 hero starts without it.
    design->passiveHeroSkillList = std::vector<HeroSkillDataPtr>{skill("p2", 0, 2)};
    auto h = HeroManager::instance().createHero("h1", "u1", 1, 1, 0, nullptr);
    EXPECT_TRUE(h->passiveSkillList.empty());
    EXPECT_FALSE(h->buildSkills());
    h->star = 2;
    EXPECT_TRUE(h->buildSkills());
    ASSERT_EQ(h->passiveSkillList.size(), 1u);
    EXPECT_EQ(h->passiveSkillList[0]->dataId, "p2");
    EXPECT_EQ(h->passiveSkillList[0]->level, 1);
    EXPECT_FALSE(h->passiveSkillList[0]->id.empty());
    // The skill is already held, so nothing is added and the answer is false; a repeated call
    // makes no duplicate.
    EXPECT_FALSE(h->buildSkills());
}

// Held skills that are still unlocked keep their order, id and level, so c stays before a. The
// locked one is removed, and b, the only one missing, goes to the end.
TEST_F(HeroGrowthTest, BuildSkillsKeepsUnlockedSkillsInOrderAndAppendsInDesignOrder) {
    design->spHeroSkillList = std::vector<HeroSkillDataPtr>{skill("a", 0, 0), skill("b", 0, 0), skill("c", 0, 0),
                                                             skill("locked", 5, 0)};
    auto h = bare(1, 1, 0);
    auto held = [](const std::string& dataId, const std::string& uid, int32_t level) {
        auto s = std::make_shared<Skill>();
        s->dataId = dataId;
        s->id = uid;
        s->level = level;
        return s;
    };
    // As a message would list them: c before a, and a skill the design does not unlock at this step.
    h->spSkillList = {held("c", "k1", 4), held("locked", "k2", 2), held("a", "k3", 3)};
    EXPECT_TRUE(h->buildSkills());
    EXPECT_EQ(idsOf(h->spSkillList), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(h->spSkillList[0]->id, "k1");
    EXPECT_EQ(h->spSkillList[0]->level, 4);
    EXPECT_EQ(h->spSkillList[1]->id, "k3");
}

TEST_F(HeroGrowthTest, DefaultSkillFollowsTheQualityKeepingItsIdAndLevel) {
    auto h = HeroManager::instance().createHero("h1", "u1", 1, 1, 0, nullptr);
    ASSERT_TRUE(h->defaultSkill);
    EXPECT_EQ(h->defaultSkill->dataId, "d1");
    // Copied before the step changes, because the swap rewrites the same skill's design id and the
    // test must show that its own id survives.
    const std::string uid = h->defaultSkill->id;
    h->defaultSkill->level = 7;
    h->strengthen = 3;
    EXPECT_FALSE(h->buildSkills());  // a swap is no change
    EXPECT_EQ(h->defaultSkill->dataId, "d2");
    EXPECT_EQ(h->defaultSkill->id, uid);
    EXPECT_EQ(h->defaultSkill->level, 7);
}

// The leader skill unlocks at step 3. Once present it is neither replaced nor removed, even when
// the step falls below that again.
TEST_F(HeroGrowthTest, LeaderSkillIsAddedOnceAndNeverReplacedAndAstrolabeSkillsStay) {
    design->leaderHeroSkill = skill("lead", 3, 0);
    auto h = HeroManager::instance().createHero("h1", "u1", 1, 1, 0, nullptr);
    EXPECT_FALSE(h->leaderSkill);
    auto astro = std::make_shared<Skill>();
    astro->init("not_in_design");
    h->astrolabeSkillList = {astro};
    h->strengthen = 3;
    EXPECT_TRUE(h->buildSkills());
    ASSERT_TRUE(h->leaderSkill);
    EXPECT_EQ(h->leaderSkill->dataId, "lead");
    // A design id that the tables do not give: if buildSkills wrote the leader skill again, this
    // text would be lost.
    h->leaderSkill->dataId = "server_given";
    h->strengthen = 0;  // the design's leader skill is locked again
    h->buildSkills();
    EXPECT_EQ(h->leaderSkill->dataId, "server_given");
    EXPECT_EQ(h->astrolabeSkillList, std::vector<SkillPtr>{astro});
}

// Ids compare as text, so "s10" comes before "s2". The manual skill s3 appears only in the id
// list, and the astrolabe skill s4 in neither.
TEST_F(HeroGrowthTest, SkillListsAreSortedAsTexts) {
    auto h = bare();
    auto mk = [](const std::string& id) {
        auto s = std::make_shared<Skill>();
        s->init(id);
        return s;
    };
    h->defaultSkill = mk("s5");
    h->spSkillList = {mk("s10"), mk("s2")};
    h->passiveSkillList = {mk("s1")};
    h->manualSkillList = {mk("s3")};
    h->leaderSkill = mk("s0");
    h->astrolabeSkillList = {mk("s4")};
    EXPECT_EQ(idsOf(h->readAllSkills()), (std::vector<std::string>{"s0", "s1", "s10", "s2", "s5"}));
    EXPECT_EQ(h->readAllSkillDataIds(), (std::vector<std::string>{"s0", "s1", "s10", "s2", "s3", "s5"}));
}

}  // namespace

// At the highest int, level + 1 would overflow, which is undefined for signed integers. The end
// must be recognised before the next level is computed, so the gain of 500 just fills the bar of
// 100.
TEST_F(HeroGrowthTest, TheTopOfTheIntRangeIsTheEndOfTheTable) {
    // A bar recorded for the highest int level: the level above it is never computed (it overflowed).
    HeroContainer::instance()->options->levelExps[std::numeric_limits<int32_t>::max()] = 100;
    // The player's level is raised as well, so that the cap does not lie below the hero's own
    // level.
    user->level = std::numeric_limits<int32_t>::max();
    auto h = bare(std::numeric_limits<int32_t>::max());
    h->exp = 0;
    EXPECT_TRUE(h->changeExp(500));
    EXPECT_EQ(h->level, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(h->exp, 100);  // a full bar, no level above
    EXPECT_TRUE(h->isLevelMax());
}
