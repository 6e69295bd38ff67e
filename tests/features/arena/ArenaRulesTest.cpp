// The arena's client rules: the daily reward bands, the reached-milestone dot and the milestone list, the cost
// gate of bought challenges and the cooldown, and the report records.
#include <gtest/gtest.h>

#include "app/text/StringTableManager.h"
#include "features/arena/ArenaContainer.h"
#include "features/arena/ArenaModule.h"

using namespace vt;

namespace {

// Checks the arena's rules as plain calculations on small hand-built tables, without a screen or a
// server link. Positions count downwards: 1 is the best place, so a milestone is reached when the
// best position is at or below its number. The helpers build tables that hold only those numbers,
// and the tests pass them with a player's state to the rule and compare the result. The cost gate
// also gets its clock time as an argument, so its results do not depend on when the test runs.
std::shared_ptr<ArenaContainer> bands(std::initializer_list<int32_t> minIndexes) {
    auto t = std::make_shared<ArenaContainer>();
    for (int32_t m : minIndexes) {
        auto b = std::make_shared<ArenaRewardData>();
        b->minIndex = m;
        t->indexRewards.push_back(b);
    }
    return t;
}

// Fills the one-time milestones, a list apart from the daily bands, and keeps the order given. The
// list test passes them easiest last to show that the rule turns the order round.
std::shared_ptr<ArenaContainer> milestones(std::initializer_list<int32_t> indexes) {
    auto t = std::make_shared<ArenaContainer>();
    for (int32_t i : indexes) {
        auto p = std::make_shared<ArenaPriceData>();
        p->index = i;
        t->indexPrices.push_back(p);
    }
    return t;
}

// Expected texts come from the same string table as the shown ones, so a changed wording does not
// break a test.
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

}  // namespace

// Position 3 lies between the starts 2 and 4 and belongs to band 2; 9 still belongs to 4. The last
// start, 10, is also the last position rewarded, so 11 gets nothing, and neither does 0, which
// lies before the first band.
TEST(ArenaRulesTest, ThePositionsBandIsTheLastBandStartingAtOrBeforeItUpToTheLastBandsStart) {
    auto t = bands({1, 2, 4, 10});
    const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {3, 2}, {9, 4}, {10, 10}, {11, -1}, {0, -1}};
    for (auto [position, band] : cases) {
        auto b = t->readIndexRewards(position);
        EXPECT_EQ(b ? b->minIndex : -1, band) << "position " << position;
    }
    EXPECT_FALSE(bands({})->readIndexRewards(1)) << "no bands, no daily reward";
}

TEST(ArenaRulesTest, StagesAreFoundByTrimmedIdAndAreOneBlockArenaStages) {
    auto t = std::make_shared<ArenaContainer>();
    // The map has to be created before an entry can be written into it.
    t->mapDesignData.emplace();
    auto s = std::make_shared<ArenaInstanceData>();
    s->id = "a1";
    s->block = std::make_shared<BaseArenaBlock>();
    (*t->mapDesignData)["a1"] = s;
    EXPECT_EQ(t->readInstanceData("  a1 "), s);
    EXPECT_FALSE(t->readInstanceData("a2"));
    // The index is not used to pick: 0 and 3 return the same block, as such a stage has just one.
    for (int32_t i : {0, 3}) EXPECT_EQ(s->readArenaBlock(i), s->block);
    EXPECT_EQ(s->readArenaBlockAmount(), 1);
    EXPECT_TRUE(s->isArenaStage());
    s->block.reset();
    EXPECT_EQ(s->readArenaBlockAmount(), 0);
    EXPECT_EQ(ArenaOptions{}.hpFactor, 1) << "a table without the factor fights at full hit points";
}

// A milestone lights the dot when it is reached and better than the last one claimed, with -1 for
// none claimed. Best 5 with 100 claimed lights it, since 10 is at least 5 and below 100. Best 50
// with 100 claimed does not, since 10 is out of reach.
TEST(ArenaRulesTest, AReachedUnclaimedMilestoneLightsTheDot) {
    const std::vector<int32_t> prices = {1, 10, 100};
    struct Case {
        int32_t minIndex, rewardIndex;
        bool dot;
    };
    const Case cases[] = {
        {50, -1, true},    // 100 is reached
        {50, 100, false},  // 100 claimed, 10 not reached
        {5, 100, true},    // 10 reached
        {0, 0, false},     // the empty state: everything counts as claimed
        {200, -1, false},  // not even the easiest
        {1, 1, false},     // all claimed
    };
    for (const auto& c : cases) {
        UserArena a;
        a.minIndex = c.minIndex;
        a.rewardIndex = c.rewardIndex;
        EXPECT_EQ(a.hasNewBonus(prices), c.dot) << "best " << c.minIndex << ", claimed " << c.rewardIndex;
    }
}

// The list comes back as 500, 100, 10, 1. The claim at 100 marks 100 and the easier 500 as
// received, while 10 stays open and shows the best position 50 against the 10 it needs.
TEST(ArenaRulesTest, TheMilestoneListRunsFromTheEasiestAndAClaimMarksEveryWorsePosition) {
    auto t = milestones({1, 10, 100, 500});
    UserArena a;
    a.minIndex = 50;
    a.rewardIndex = 100;
    auto list = ArenaModule::bonusList(a, *t);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->id, "500");
    EXPECT_EQ(list[3]->id, "1");
    EXPECT_TRUE(list[0]->isReceive) << "easier than the claimed one, never claimed itself";
    EXPECT_TRUE(list[1]->isReceive);
    EXPECT_FALSE(list[2]->isReceive);
    EXPECT_EQ(list[2]->ruleCurAmount, 50);
    EXPECT_EQ(list[2]->ruleMaxAmount, 10);
}

// A started minute is paid in full: 61 s into 600 leaves 539 s, so 9 minutes at 3 cash make 27. A
// bought challenge adds 20, giving 47 for both. When the 3 buys are used up the gate stops and
// charges nothing, even with a cooldown running.
TEST(ArenaRulesTest, TheCostGateOfBoughtChallengesAndTheCooldown) {
    ArenaOptions o;
    o.failCdTime = 600;
    o.failCdTimeCashPerMinute = 3;
    o.cashChallengeCost = 20;
    // In milliseconds, while the table's cooldown and the cases count in seconds; hence the factor
    // 1000 below.
    const double now = 1'000'000'000;
    struct Case {
        const char* what;
        int32_t remain, bought, allowance;
        double cdElapsedS;  // negative: no cooldown
        int32_t cash;
        int32_t cost;
        bool stop, topUp;
        std::vector<std::string> inText;
    };
    const Case cases[] = {
        {"free, no cooldown", 2, 0, 3, -1, 0, 0, false, false, {}},
        {"cooldown 61 s in", 2, 0, 3, 61, 100, 27, false, false, {"539"}},
        {"cooldown just started", 2, 0, 3, 0, 100, 30, false, false, {"600"}},
        {"cooldown over", 2, 0, 3, 600, 0, 0, false, false, {}},
        {"bought", 0, 1, 3, -1, 20, 20, false, false, {"20", ">2<"}},
        {"one cash short", 0, 1, 3, -1, 19, 20, false, true, {"1</cash>"}},
        {"bought and cooldown", 0, 0, 3, 61, 100, 47, false, false, {"539", "\n"}},
        {"no buys left", 0, 3, 3, 61, 100, 0, true, false, {">0<"}},
    };
    for (const auto& c : cases) {
        UserArena a;
        a.challengeRemainCount = c.remain;
        a.challengeBuyCount = c.bought;
        // A start of 0 means that no cooldown is running.
        a.fightingCdTimeStart = c.cdElapsedS < 0 ? 0 : now - c.cdElapsedS * 1000;
        auto got = ArenaModule::challengeCost(a, o, c.allowance, c.cash, now);
        EXPECT_EQ(got.cash, c.cost) << c.what;
        EXPECT_EQ(got.stop, c.stop) << c.what;
        EXPECT_EQ(got.topUp, c.topUp) << c.what;
        // There is a question to show exactly when something costs cash or the gate stops; a free
        // challenge has an empty text.
        EXPECT_EQ(got.text.empty(), c.cost == 0 && !c.stop) << c.what;
        for (const auto& part : c.inText) EXPECT_NE(got.text.find(part), std::string::npos) << c.what << ": " << got.text;
    }
    UserArena both;
    both.fightingCdTimeStart = now - 61'000;
    auto got = ArenaModule::challengeCost(both, o, 3, 100, now);
    // Compares the first 12 bytes of the text only, and a find result of 0 means the question
    // begins with them.
    EXPECT_EQ(got.text.find(text("ARENA_CHALLENGE_AMOUNT_LIMIT").substr(0, 12)), 0u) << "the bought line comes first";
}

// From place 120 to 95 is a rise of 25, so the old place minus the new one is positive for a gain.
// The empty first slot must keep its position, otherwise the heroes after it would move up in the
// line-up.
TEST(ArenaRulesTest, AReportShowsTheRiseAndKeepsEmptyHeroSlots) {
    DUserArenaBattleReportInfo r;
    r.userName = "对手";
    r.oldIndex = 120;
    r.index = 95;
    r.win = true;
    r.userIcon = "no-such-hero";
    r.rivalHeroSlots = {nullptr, std::make_shared<DHeroSimplyInfo>()};
    auto ui = ArenaModule::reportUiData(r);
    EXPECT_EQ(ui->rankChange, 25);
    EXPECT_TRUE(ui->isWin);
    ASSERT_TRUE(ui->userData);
    EXPECT_EQ(ui->userData->rank, 95);
    ASSERT_EQ(ui->userData->heroSlots.size(), 2u);
    EXPECT_FALSE(ui->userData->heroSlots[0]);
    EXPECT_TRUE(ui->userData->heroSlots[1]);
    EXPECT_FALSE(ui->userData->smallResID) << "an icon that names no hero gives no portrait";
}
