// The result record a mode fills: rewards by type, the before-values of the battle's start, the bar shares.
#include <gtest/gtest.h>

#include "battle/view/result/FightResultUiData.h"
#include "model/hero/Hero.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

using namespace vt;

namespace {
// Sets only the type, amount and id and leaves the other fields at their defaults. Two calls with
// the same arguments give separate objects with equal content, which the merge check below relies
// on.
DRewardInfoPtr reward(int32_t type, double amount, const std::string& id = "") {
    auto r = std::make_shared<DRewardInfo>();
    r->type = type;
    r->amount = amount;
    r->rewardDataID = id;
    return r;
}
FightResultHeroUiDataPtr slot() { return std::make_shared<FightResultHeroUiData>(); }

class FightResultDataTest : public ::testing::Test {
protected:
    // The noted battle start and the current user are process-wide. Left in place, they would be
    // the before-values of whichever test runs next.
    void TearDown() override {
        FightResultUiData::resetForTests();
        UserManager::instance().resetForTests();
    }
};
}  // namespace

TEST_F(FightResultDataTest, EachRewardTypeGoesToItsField) {
    FightResultUiData d;
    d.setSlotHeros({slot(), slot()});
    // The null entry has to be passed over without ending the batch. The two money rewards, 250
    // and 0.9, must give 250, so the fraction is dropped and not rounded up to 251.
    d.recordResultUIDatas({reward(100, 250), reward(1, 40), reward(2, 30), reward(200, 2), nullptr, reward(200, 2),
                           reward(100, 0.9)});
    EXPECT_EQ(d.addMoney, 250);
    EXPECT_EQ(d.addExp, 40);
    // Hero experience is not divided among the slots: both rows get the full 30.
    for (auto& h : *d.slotHeros()) EXPECT_EQ(h->addExp, 30);
    ASSERT_TRUE(d.getBonusList);
    EXPECT_EQ(d.getBonusList->size(), 2u) << "equal rewards are not merged";
    // An unset list is not the same as an empty one: ResultContent::cellCount gives 6 cells for
    // the first and 0 for the second.
    FightResultUiData none;
    none.recordResultUIDatas({reward(100, 5)});
    EXPECT_FALSE(none.getBonusList) << "the list is made by the first item";
}

TEST_F(FightResultDataTest, AmountsPastTwoToTheThirtyFirstAreKept) {
    FightResultUiData d;
    // The money passes 2^31 - 1 (2147483647) only in the sum, the experience already in a single
    // amount, so both the conversion and the adding need 64 bits.
    d.recordResultUIDatas({reward(100, 2e9), reward(100, 2e9), reward(1, 3e9)});
    EXPECT_EQ(d.addMoney, int64_t(4'000'000'000));
    EXPECT_EQ(d.addExp, int64_t(3'000'000'000));
    // 1e300 fits no integer type, and converting such a double directly is undefined in C++. The
    // amount has to be limited before the cast, and adding it to the 4e9 already there must not
    // overflow either.
    d.recordResultUIData(reward(100, 1e300));
    EXPECT_EQ(d.addMoney, std::numeric_limits<int64_t>::max()) << "saturates instead of wrapping";
}

TEST_F(FightResultDataTest, HeroExperienceRecordedBeforeTheHeroesIsKeptForThem) {
    // The calling order of the artifact trial: init with the rewards, then the slot heroes.
    FightResultUiData d;
    d.init(true, 2, {reward(2, 70), reward(2, 5)});
    EXPECT_EQ(d.pendingHeroExp(), 75);
    // Setting the heroes hands the 75 held back to the rows and empties the store, so it cannot be
    // paid out twice. The null entry is skipped but keeps its index, which is why the last hero is
    // still at 2.
    d.setSlotHeros({slot(), nullptr, slot()});
    EXPECT_EQ((*d.slotHeros())[0]->addExp, 75);
    EXPECT_EQ((*d.slotHeros())[2]->addExp, 75);
    EXPECT_EQ(d.pendingHeroExp(), 0);
    d.recordResultUIData(reward(2, 1));
    EXPECT_EQ((*d.slotHeros())[0]->addExp, 76) << "later hero experience goes straight to them";
}

TEST_F(FightResultDataTest, InitTakesThePlayersValuesOfTheBattlesStart) {
    auto user = std::make_shared<User>();
    user->exp = 120;
    user->level = 7;
    user->setMoney(5000);
    UserManager::instance().user = user;
    // The user has to be installed before this call, because the values are read from UserManager
    // here. They are kept as numbers: the changes made to the same User object below must not show
    // in the record.
    FightResultUiData::noteBattleStart();
    // The fight's rewards reach the record before the result screen is filled.
    user->exp = 900;
    user->level = 8;
    user->setMoney(9000);
    FightResultUiData d;
    d.init(true, 3, {});
    EXPECT_EQ(d.curExp, 120);
    EXPECT_EQ(d.curMoney, 5000);
    EXPECT_EQ(d.level, 7);
    EXPECT_TRUE(d.isWin);
    EXPECT_EQ(d.star, 3);
    // Without a noted start, the record as it stands.
    FightResultUiData::resetForTests();
    FightResultUiData late;
    late.init(false, 0, {});
    EXPECT_EQ(late.curExp, 900);
}

TEST_F(FightResultDataTest, AWinsRecordHasTheStartsValuesTheRowsInSlotOrderAndTheValuesAfterTheRewards) {
    auto table = UserContainer::instance();
    // The table is shared by the whole process, so its list is put back at the end of the test.
    const auto savedExps = table->expList;
    // The list is indexed by level: level 3 needs 30 and level 4 needs 40, the maxima expected
    // before and after the rewards.
    table->expList = std::vector<int32_t>{0, 10, 20, 30, 40, 50};
    auto user = std::make_shared<User>();
    user->exp = 7;
    user->level = 3;
    user->setMoney(100);
    UserManager::instance().user = user;
    FightResultUiData::noteBattleStart();
    auto hero = [](const std::string& id, int32_t level, int32_t exp) {
        auto h = std::make_shared<Hero>();
        h->id = id;
        h->dataId = id;
        h->level = level;
        h->exp = exp;
        return h;
    };
    auto a = hero("a", 2, 5), b = hero("b", 9, 1);
    user->setMoney(160);  // what changed while the fight ran is not a before-value

    // forWin copies the before-values and the heroes' views at this moment, so it has to run
    // before the rewards reach the records. Unlike setSlotHeros, it leaves out the null slot and
    // closes the gap.
    auto r = FightResultUiData::forWin(2, {a, nullptr, b});
    r->recordResultUIDatas({reward(1, 30), reward(2, 40), reward(100, 60)});
    // The rewards reach the records, then the targets are read.
    user->exp = 37;
    // Only the user and hero a change. Hero b stays as it was, so its target level must equal its
    // old level, 9.
    user->level = 4;
    a->level = 3;
    a->exp = 45;
    // Reads the user and the heroes as they now stand. Called before the records change, it would
    // give targets equal to the before-values.
    r->readTargets();

    EXPECT_TRUE(r->isWin);
    EXPECT_EQ(r->star, 2);
    EXPECT_EQ(r->curExp, 7);
    EXPECT_EQ(r->curMoney, 100);
    EXPECT_EQ(r->level, 3);
    EXPECT_EQ(r->maxExp, 30);
    EXPECT_EQ(r->addExp, 30);
    EXPECT_EQ(r->addMoney, 60);
    EXPECT_EQ(r->targetLevel, 4);
    EXPECT_EQ(r->targetCurExp, 37);
    EXPECT_EQ(r->targetMaxExp, 40);
    ASSERT_TRUE(r->slotHeros());
    ASSERT_EQ(r->slotHeros()->size(), 2u) << "an empty slot gives no row";
    const auto& rowA = *r->slotHeros()->at(0);
    const auto& rowB = *r->slotHeros()->at(1);
    EXPECT_EQ(rowA.hero->id, "a");
    EXPECT_EQ(rowB.hero->id, "b");
    EXPECT_EQ(rowA.hero->level, 2) << "the hero's view before the rewards";
    EXPECT_EQ(rowA.addExp, 40);
    EXPECT_EQ(rowB.addExp, 40);
    EXPECT_EQ(rowA.targetLevel, 3);
    EXPECT_EQ(rowA.targetCurExp, 45);
    EXPECT_EQ(rowB.targetLevel, 9);
    EXPECT_FALSE(rowA.res) << "no battle, no portrait";
    table->expList = savedExps;
}

TEST(BarShareTest, AnEmptyMaximumGivesNothingOrAFullBar) {
    struct Case {
        double value, max, share;
    };
    // With a maximum of 100 the share is the plain quotient and is not capped, so 150 gives 1.5.
    // With a maximum of 0 nothing is divided: a positive value counts as a full bar (10 gives 1),
    // zero or less as an empty one (-5 gives 0).
    const Case cases[] = {{50, 100, 0.5}, {0, 0, 0}, {10, 0, 1}, {-5, 0, 0}, {0, 100, 0}, {150, 100, 1.5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(shareOf(c.value, c.max), c.share) << c.value << "/" << c.max;
}

TEST_F(FightResultDataTest, AWinWithoutABattleTakesThePlayerAsHeStandsNotTheLastBattlesStart) {
    auto user = std::make_shared<User>();
    user->exp = 5;
    user->level = 2;
    user->setMoney(10);
    UserManager::instance().user = user;
    FightResultUiData::noteBattleStart();  // an earlier battle
    user->exp = 60;
    user->level = 4;
    user->setMoney(1000);
    auto hero = std::make_shared<Hero>();
    hero->id = "h1";
    hero->dataId = "h1";
    struct Case {
        const char* what;
        bool battled;
        int64_t exp, money;
        int32_t level;
    };
    // The third argument of forWin picks the source: true takes the noted start (5, 10, level 2),
    // false the live user (60, 1000, level 4), even though a start was noted.
    const Case cases[] = {
        {"after a battle", true, 5, 10, 2},
        {"settled without one", false, 60, 1000, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = FightResultUiData::forWin(0, {hero}, c.battled);
        EXPECT_EQ(r->curExp, c.exp);
        EXPECT_EQ(r->curMoney, c.money);
        EXPECT_EQ(r->level, c.level);
        ASSERT_TRUE(r->slotHeros());
        ASSERT_EQ(r->slotHeros()->size(), 1u);
        EXPECT_FALSE((*r->slotHeros())[0]->res) << "no portrait without a battle";
    }
}
