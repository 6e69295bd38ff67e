// The artifact trial table's lookups and prices, its stages' monster draws, the player's fights left on the
// trial's rules, and the view record the controller builds of each difficulty.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "battle/flow/stage/Monster.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "features/trial/ArtifactBattleModule.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Clock.h"
#include "support/FixedReward.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

RewardDataPtr cash(int32_t n) { return test::fixedReward(200, "cash", n); }

// The unit of limit depends on the type: a number of lost allies for type 2, seconds for type 3.
StarRulePtr rule(int32_t type, double limit, const std::string& text) {
    auto r = std::make_shared<StarRule>();
    r->type = type;
    r->paramLimit = limit;
    r->description = text;
    return r;
}

// Holds a table of one chapter, c1, with one difficulty, 1, and a level 10 user. Tests change the
// shared records in place, which works because the table and the fixture point to the same
// objects.
class ArtifactBattleRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time stands still unless a test moves it, so the recovery test can compare marks
        // exactly.
        clock = runtime::Clock::installManual(1'700'000'000'000);
        Utility::setServerTime(double(clock->deviceMs()));
        table = std::make_shared<ArtifactBattleContainer>();
        table->options = std::make_shared<ArtifactBattleOptions>();
        auto chapter = std::make_shared<ArtifactBattleData>();
        chapter->id = "c1";
        difficulty = std::make_shared<ArtifactBattleDifficultyData>();
        difficulty->id = "1";
        // Two rewards a day come free; further ones are bought, the first for 30 and the second
        // for 60.
        difficulty->rewardAmount = 2;
        difficulty->rewardAmountBuyPrices = {30, 60};
        chapter->difficultyList = {difficulty};
        table->mapDesignData = DesignDataMap{{"c1", chapter}};
        // Makes this table the one that lookups through the design instance find, so it has to be
        // undone in TearDown.
        table->setInstance(table);
        trial = ArtifactBattleModule::instance();
        trial->initialize();
        user = std::make_shared<User>();
        user->level = 10;
        UserManager::instance().user = user;
    }
    // The user, modules, tables, rules link and clock are process-wide, so whatever stays
    // installed here would leak into the next test.
    void TearDown() override {
        UserManager::instance().resetForTests();
        trial.reset();
        BaseModule::resetForTests();
        GameMain::resetForTests();
        DesignInstance<ArtifactBattleContainer>::resetForTests();
        DesignInstance<VipContainer>::resetForTests();
        ArtifactRulesLink::install(nullptr);
        runtime::Clock::install(nullptr);
    }
    // The VIP level 0 record, allowing that many extra reward counts a day.
    void vipExtra(int32_t extra) {
        auto data = std::make_shared<VipData>();
        data->id = "vip";
        data->vipPrivilegeData.emplace();
        auto p = std::make_shared<VipPrivilegeData>();
        p->artifactBattleAddRewardAmount = extra;
        (*data->vipPrivilegeData)[0] = p;
        // Replaces the whole map, so a later call in the same test overrides the earlier
        // allowance.
        VipContainer::instance()->mapDesignData = DesignDataMap{{"vip", data}};
    }
    // The first call makes the difficulty's record and later calls reach the same one. A test that
    // needs the state without a record has to read the view before calling this.
    DUserDifficultyInfo& record() { return *user->artifactBattle().readEntrance("c1")->readDifficulty(1, true); }

    std::shared_ptr<runtime::ManualClock> clock;
    std::shared_ptr<ArtifactBattleContainer> table;
    ArtifactBattleDifficultyDataPtr difficulty;
    std::shared_ptr<ArtifactBattleModule> trial;
    std::shared_ptr<User> user;
};

}  // namespace

TEST_F(ArtifactBattleRulesTest, ReviveCostFallsBackToTheNearestSmallerCountUpToTheLargest) {
    table->options->reviveCost = std::map<std::string, RewardDataPtr>{{"1", cash(10)}, {"3", cash(30)}};
    // Count 2 has no entry and takes the price of 1. Count 4 lies above the largest key, 3, and
    // gets no price at all, as do counts below the smallest key.
    const std::pair<int32_t, int32_t> cases[] = {{1, 10}, {2, 10}, {3, 30}, {4, 0}, {0, 0}, {-1, 0}};
    for (auto [count, price] : cases) {
        SCOPED_TRACE(count);
        auto cost = table->readReviveData(count);
        // A missing price is folded into 0 here, so a 0 in the cases means that no reward data
        // came back.
        EXPECT_EQ(cost ? cost->amountMax : 0, price);
    }
}

TEST_F(ArtifactBattleRulesTest, FightAndRewardCountPrices) {
    table->options->fightAmountBuyPrices = {10, 20, 50};
    struct Case {
        int32_t limit, count, price;
    };
    // The count is the number already bought and serves as the index into the prices. With limit
    // 5, count 4 is past the three entries and takes the last, 50, while count 5 has reached the
    // limit and gives -1. Limit 0 sells nothing, and limit -1 sets no bound.
    const Case fights[] = {{0, 0, -1}, {0, 2, -1}, {5, 4, 50}, {5, 5, -1}, {-1, 9, 50}, {-1, 1, 20}};
    for (const auto& c : fights) {
        SCOPED_TRACE(std::to_string(c.limit) + "/" + std::to_string(c.count));
        table->options->fightAmountBuyLimit = c.limit;
        EXPECT_EQ(table->readFightAmountBuyPrice(c.count), c.price);
    }
    // The limit is still -1 from the last case, so only the empty list can cause the -1.
    table->options->fightAmountBuyPrices.clear();
    EXPECT_EQ(table->readFightAmountBuyPrice(0), -1) << "no price list";
    // Unlike fights, the end of the list ends the reward-count purchases.
    EXPECT_EQ(difficulty->readRewardAmountBuyPrice(0), 30);
    EXPECT_EQ(difficulty->readRewardAmountBuyPrice(1), 60);
    EXPECT_EQ(difficulty->readRewardAmountBuyPrice(2), -1);
    // An unknown chapter and an unknown difficulty of a known chapter both give null.
    EXPECT_FALSE(table->readDifficultyData("c9", 1));
    EXPECT_FALSE(table->readDifficultyData("c1", 2));
    EXPECT_EQ(table->readDifficultyData(" c1 ", 1), difficulty) << "the chapter id is trimmed";
}

TEST_F(ArtifactBattleRulesTest, StageDrawsEachSpawnAgainAndStrengthensAllButNpcs) {
    auto hero = std::make_shared<HeroData>();
    hero->id = "h1";
    hero->baseAttributes = {{1, 100}};
    // TearDown does not reset this container, so the test clears its map itself at the end.
    HeroContainer::instance()->mapDesignData = DesignDataMap{{"h1", hero}};
    auto foe = std::make_shared<ArtifactBattleMonsterData>();
    foe->id = "foe";
    foe->heroDataId = "h1";
    foe->point = 7;
    // Copied from foe and changed only in id and isNpc, so a difference in attributes between the
    // two can come only from the npc flag.
    auto ally = std::make_shared<ArtifactBattleMonsterData>(*foe);
    ally->id = "ally";
    ally->isNpc = true;
    table->monsters = std::map<std::string, ArtifactBattleMonsterDataPtr>{{"foe", foe}, {"ally", ally}};
    auto group = std::make_shared<RandomBox>();
    // With a single entry the draw has one possible result, which keeps the test free of chance.
    group->insert(amf::Value(std::string("foe")), 1);
    table->monsterGroups = std::map<std::string, std::shared_ptr<RandomBox>>{{"g", group}};
    ArtifactBattleInstanceData stage;
    // The factor is keyed by the attribute id as text, while the hero's attributes use the number
    // 1.
    stage.attachAttributes = AttributeFactors{{"1", 1.5}};

    // The argument may name a monster group, as g does, or a monster directly, as ally does below.
    auto drawn = stage.readMonsterDatas("g");
    ASSERT_EQ(drawn.size(), 1u);
    auto copy = std::dynamic_pointer_cast<ArtifactBattleMonsterData>(drawn[0]);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, foe) << "a copy, never the table's record";
    EXPECT_EQ(copy->point, 7);
    // This has to come before the next readMonsterDatas call, which draws anew.
    EXPECT_EQ(stage.readMonsterData("g"), copy) << "the battle builds the monster drawn last";
    // Built from the table's own record, which the stage's factor has not touched, so this is the
    // plain value.
    const double base = foe->createMonster()->readAttribute(1);
    // With a base of 0 the check against base * 1.5 would hold even without the factor.
    ASSERT_GT(base, 0);
    EXPECT_DOUBLE_EQ(copy->createMonster()->readAttribute(1), base * 1.5);
    EXPECT_DOUBLE_EQ(stage.readMonsterDatas("ally")[0]->createMonster()->readAttribute(1), base) << "an npc keeps its value";
    EXPECT_NE(stage.readMonsterDatas("g")[0], copy) << "every call draws again";

    // Set up ahead of the call so that the logged name is caught.
    test::LogCapture log;
    auto none = stage.readMonsterDatas("nobody");
    // An unknown name still fills its place in the list with a null entry, so callers have to
    // check each element and not just the size.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_FALSE(none[0]);
    EXPECT_TRUE(log.has("nobody"));
    HeroContainer::instance()->mapDesignData.reset();
}

TEST_F(ArtifactBattleRulesTest, FightsRegenerateByWholePeriodsAndTheMarkMovesOnWhenFull) {
    table->options->fightAmountMax = 10;
    // The recovery time is in seconds, the marks below in milliseconds: 600 makes a period of 10
    // minutes.
    table->options->fightAmountRecoveryTime = 600;
    table->options->fightAmountRecoveryValue = 1;
    struct Case {
        const char* what;
        int32_t count;
        double markAgoMin;
        int32_t after;
        double markMovedMin;
    };
    // After 25 minutes two periods are complete: 7 becomes 9 and the mark moves 20 minutes,
    // leaving 5 minutes towards the next fight. A full count moves the mark just the same, so time
    // spent full is not saved up for later. A count of 12 is neither raised nor cut to 10.
    const Case cases[] = {
        {"two periods of 25 minutes", 7, 25, 9, 20},
        {"full stays full", 10, 25, 10, 20},
        {"bought above the maximum", 12, 25, 12, 20},
        {"under one period", 7, 9, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& t = user->artifactBattle();
        t.fightRemainAmount = c.count;
        const double now = Utility::getServerTime();
        t.lastFightAmountRecoveryTime = now - c.markAgoMin * 60'000;
        EXPECT_EQ(t.getFightRemainAmount(), c.after);
        // For the first case this is now minus (25 - 20) minutes, so the mark lies 5 minutes back
        // and not at the present.
        EXPECT_DOUBLE_EQ(*t.lastFightAmountRecoveryTime, now - (c.markAgoMin - c.markMovedMin) * 60'000);
    }
    auto& t = user->artifactBattle();
    t.lastFightAmountRecoveryTime = 0;
    t.fightRemainAmount = 2;
    EXPECT_EQ(t.getFightRemainAmount(), 10) << "a mark of 0 fills the count";
    // Unset and 0 are different states: the first leaves the count alone, the second fills it.
    t.lastFightAmountRecoveryTime.reset();
    t.fightRemainAmount = 2;
    EXPECT_EQ(t.getFightRemainAmount(), 2) << "an unset mark regenerates nothing";
    // Taking 3 from 2 is refused as a whole; the count is not brought down to 0.
    EXPECT_FALSE(t.changeFightRemainAmount(-3, false));
    EXPECT_EQ(t.fightRemainAmount, 2);
    EXPECT_FALSE(t.readEntrance("c9")) << "no chapter record without its design";
    // The failed read must not leave an empty entry behind in the map either.
    EXPECT_EQ(t.entrances.count("c9"), 0u);
}

TEST_F(ArtifactBattleRulesTest, FightStateFollowsTheDaysCountsAndTheVipExtra) {
    struct Case {
        const char* what;
        int32_t received, bought, vipExtra;
        int32_t state;
        double price;
    };
    // Three received use up the 2 free rewards and the 1 bought. A VIP extra of 2 leaves one
    // purchase open, priced at index 1, which is 60; an extra of 1 is already spent, so the fight
    // is disabled.
    const Case cases[] = {
        {"a count left", 1, 0, 0, ArtifactInstanceUiData::INSTANCE_FIGHT, 1},
        {"used up, a second purchase allowed", 3, 1, 2, ArtifactInstanceUiData::INSTANCE_RESET, 60},
        {"used up, no purchase left", 3, 1, 1, ArtifactInstanceUiData::INSTANCE_FIGHT_DISABLED, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vipExtra(c.vipExtra);
        record().rewardReceivedAmount = c.received;
        record().rewardBuyedAmount = c.bought;
        // Kept at 3 in every case, so that isQuickBattle changes with the state alone.
        record().star = 3;
        auto d = trial->readDifficultyUiData("c1", 1);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->fightState, c.state);
        ASSERT_TRUE(d->needData);
        EXPECT_EQ(d->needData->designAmount, c.price);
        EXPECT_EQ(d->isQuickBattle, c.state == ArtifactInstanceUiData::INSTANCE_FIGHT) << "3 stars, and a count left";
    }
    EXPECT_FALSE(trial->readDifficultyUiData("c1", 2));
}

TEST_F(ArtifactBattleRulesTest, StarsLightByTheirRulesAndTheBestTimeShowsOnlyWhenSet) {
    // Types 1, 2 and 3 each give a star, type 9 only a text, hence three stars against four
    // descriptions.
    difficulty->starRuleList = std::vector<StarRulePtr>{rule(1, 0, "pass"), rule(2, 1, "lose one at most"),
                                                        rule(3, 120, "two minutes"), rule(9, 0, "other")};
    auto d = trial->readDifficultyUiData("c1", 1);
    EXPECT_EQ(d->bestTimes, -1) << "no record yet";
    EXPECT_EQ(*d->starAry, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(d->getStarDesAry->size(), 4u) << "a rule of another type adds its text and no star";
    // The limit of 120 seconds is inclusive: 120000 ms still lights the star and one millisecond
    // more does not.
    for (auto [ms, lit] : {std::pair{120'000.0, true}, std::pair{120'001.0, false}}) {
        SCOPED_TRACE(ms);
        record().pass = true;
        // Two lost against a limit of 1 keeps the second star dark in both rounds.
        record().minLostAllies = 2;
        record().minFightTimeLen = ms;
        d = trial->readDifficultyUiData("c1", 1);
        EXPECT_EQ(*d->starAry, (std::vector<bool>{true, false, lit}));
        EXPECT_EQ(d->bestTimes, ms);
    }
    // 3725000 ms are 3725 seconds, or 1 hour, 2 minutes and 5 seconds. Parts of a second are
    // dropped, so 999 ms reads as zero, and hours run on past 24 and past two digits.
    const std::pair<double, const char*> times[] = {{3'725'000, "01:02:05"}, {999, "00:00:00"}, {360'000'000, "100:00:00"}};
    for (auto [ms, text] : times) EXPECT_EQ(formatBestTime(ms), text);
}

TEST_F(ArtifactBattleRulesTest, EveryCodeShowsItsTextAndSomeAreOnlyLogged) {
    // Codes -14 and -18 share one text.
    const std::pair<int32_t, const char*> shown[] = {
        {-1, "ARTIFACT_BATTLE_FAIL_USER_LEVEL_LIMIT"},  {-2, "ARTIFACT_BATTLE_FAIL_DIFFICULTY_NOT_OPEN"},
        {-4, "ARTIFACT_BATTLE_FAIL_MONEY_NOT_ENOUGH"},  {-12, "ARTIFACT_BATTLE_FAIL_CASH_NOT_ENOUGH"},
        {-14, "ARTIFACT_BATTLE_FAIL_REWARD_AMOUNT_MAX"}, {-18, "ARTIFACT_BATTLE_FAIL_REWARD_AMOUNT_MAX"},
    };
    for (auto [code, key] : shown) EXPECT_EQ(ArtifactBattleModule::codeTextKey(code), std::optional<std::string>(key));
    // No text key comes back for these, and that includes 0 and the unlisted -99.
    for (int32_t code : {-15, -16, -17, 0, -99}) EXPECT_FALSE(ArtifactBattleModule::codeTextKey(code)) << code;
}
