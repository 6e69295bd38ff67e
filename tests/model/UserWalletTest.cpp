#include "ModelTestSupport.h"

#include <limits>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "core/events/GlobalTimer.h"
#include "model/hero/Hero.h"
#include "model/items/Trinket.h"
#include "model/user/ActionType.h"
#include "model/wire/DEquipInfo.h"
#include "model/wire/DHeroInfo.h"
#include "platform/runtime/Clock.h"

using namespace vt;
using namespace vt::test;

namespace {
class UserWalletTest : public ModelTest {
protected:
    // Fills only type, amount and data id; tests add uuidlist, params or datas themselves when a
    // hero or trinket grant needs them.
    DRewardInfo reward(int32_t type, double amount, std::string id = "") {
        DRewardInfo r;
        r.type = type;
        r.amount = amount;
        r.rewardDataID = std::move(id);
        return r;
    }
};
}  // namespace

TEST_F(UserWalletTest, CashChangesAreRefusedBelowZeroAndCappedAboveTheMaximum) {
    struct Case { int32_t start; int64_t change; bool ok; int32_t end; };
    // 30 - 50 would be negative, so it is refused and 30 stays. 1,900,000,000 + 500,000,000 is
    // 2,400,000,000, more than an int32_t holds, so the sum has to be formed in a wider type
    // before it is cut to 2,000,000,000.
    for (Case c : {Case{30, -50, false, 30}, Case{1'999'999'950, 100, true, 2'000'000'000},
                   Case{1'900'000'000, 500'000'000, true, 2'000'000'000}, Case{5, -5, true, 0},
                   Case{2'000'000'000, 2'000'000'000, true, 2'000'000'000}}) {
        user->setCash(c.start, "TOPUP");
        // Read after setCash, so the difference below belongs to changeCash alone. An accepted
        // change refreshes once even when the cap leaves the balance as it was, as in the last
        // case; a refused one does not refresh.
        const int refreshes = screens->refreshes;
        EXPECT_EQ(user->changeCash(c.change, "STORE"), c.ok) << c.start << " + " << c.change;
        EXPECT_EQ(user->cash(), c.end);
        EXPECT_EQ(screens->refreshes, refreshes + (c.ok ? 1 : 0));
    }
}

TEST_F(UserWalletTest, CashSetReportsTheDifferenceUnlessTheReasonIsTopUp) {
    LogCapture log;
    // Neither the rise to 100 nor the fall to 80 is reported under this reason.
    user->setCash(100, "TOPUP");
    user->setCash(80, "TOPUP");
    EXPECT_TRUE(reports->coins.empty());
    // A fall is reported as one purchase whose price is the difference: 80 to 60 gives count 1,
    // price 20.
    user->setCash(60, std::string(ActionType::STORE));
    ASSERT_EQ(reports->coins.size(), 1u);
    EXPECT_EQ(reports->coins[0].item, "STORE");
    EXPECT_EQ(reports->coins[0].count, 1);
    EXPECT_EQ(reports->coins[0].price, 20);
    // A rise goes to the bonuses instead, here 80 - 60 = 20. A missing reason is logged but does
    // not stop the change.
    user->setCash(80, std::nullopt);
    EXPECT_EQ(reports->bonuses, std::vector<double>{20});
    EXPECT_TRUE(log.has("setCash actionType is null"));
    user->setCash(50, std::nullopt);
    EXPECT_EQ(reports->coins.back().item, "UNKNOW");
    // This reason is reported under a name of its own, while the next one passes through
    // unchanged.
    user->setCash(40, std::string(ActionType::ARTIFACT_BATTLE));
    EXPECT_EQ(reports->coins.back().item, "ARTIFACT_BATTLE_REVIVE");
    user->setCash(30, std::string(ActionType::TOPUP_BUYGIFG));
    EXPECT_EQ(reports->coins.back().item, "TOPUP_BUYGIFG");
    user->setCash(30, "STORE");
    EXPECT_EQ(reports->coins.size(), 4u);  // an equal value reports nothing
}

TEST_F(UserWalletTest, CheckCashOffersTheTopUpWhenShort) {
    // Having exactly the price is enough: 10 covers 10 without an offer, and 11 brings up one
    // offer.
    user->setCash(10, "TOPUP");
    EXPECT_TRUE(user->checkCash(10));
    EXPECT_TRUE(screens->topUpOffers.empty());
    EXPECT_FALSE(user->checkCash(11));
    EXPECT_EQ(screens->topUpOffers, std::vector<std::string>{StringTableManager::instance().getValue("TOPUP_TIPS_CASH_NOT_ENOUGH")});
    EXPECT_FALSE(screens->topUpOffers[0].empty());
}

TEST_F(UserWalletTest, MoneyIsRefusedBelowZeroCappedAndNeverReported) {
    user->setMoney(30);
    EXPECT_FALSE(user->changeMoney(-31));
    EXPECT_EQ(user->money(), 30);
    user->setMoney(1'999'999'999);
    // 5e9 lies outside the int32_t range; the amount is a double, so the sum is exact before it is
    // capped.
    EXPECT_TRUE(user->changeMoney(5e9));
    EXPECT_EQ(user->money(), User::MAX_MONEY);
    EXPECT_TRUE(reports->coins.empty());
    EXPECT_TRUE(reports->bonuses.empty());
}

TEST_F(UserWalletTest, EnergyRespectsTheCeilingOnlyWhenAsked) {
    userTable({0, 100}, 100);
    struct Case { int32_t start; int64_t change; bool mayExceed; int32_t end; };
    // The ceiling of 100 limits a gain but never takes energy away: 90 + 30 stops at 100, 120 + 30
    // stays at 120, and 140 - 30 gives 110, still above it. With mayExceed the ceiling is ignored
    // and only the overall maximum applies. Spending more than there is leaves 0 and still returns
    // true, unlike cash and money.
    for (Case c : {Case{90, 30, false, 100}, Case{120, 30, false, 120}, Case{140, -30, false, 110},
                   Case{90, 30, true, 120}, Case{20, -50, true, 0}, Case{1'999'999'000, 5'000, true, 2'000'000'000}}) {
        user->setEnergy(c.start);
        EXPECT_TRUE(user->changeEnergy(c.change, c.mayExceed));
        EXPECT_EQ(user->energy(), c.end) << c.start << " + " << c.change;
    }
    // With the user table gone there is no ceiling to look up, and energyMax answers 0 instead of
    // failing.
    DesignInstance<UserContainer>::resetForTests();
    EXPECT_EQ(user->energyMax(), 0);
}

TEST_F(UserWalletTest, RegenerationTickCountsDownAndCatchesUpLongGaps) {
    auto clock = runtime::Clock::installManual();
    auto t = userTable({0, 100}, 100);
    t->timePerEnergy = 250;
    auto& regen = EnergyRegeneration::instance();
    user->setEnergy(10);
    // One second is left on the countdown, so a one-second tick brings it to zero, adds a point
    // and restarts it at timePerEnergy.
    user->energyRecTime = 1;
    regen.refreshEnergyRecTime();  // first tick ever: one second
    EXPECT_EQ(user->energy(), 11);
    EXPECT_EQ(user->energyRecTime, 250);

    // 600 seconds pass with 100 left: the first point comes after 100, and the other 500 hold two
    // more periods of 250. That makes three points, 11 to 14, and the countdown ends on a fresh
    // 250.
    user->energyRecTime = 100;
    clock->advance(600'000);  // ten minutes in the background
    regen.refreshEnergyRecTime();
    EXPECT_EQ(user->energy(), 14);
    EXPECT_EQ(user->energyRecTime, 250);

    user->setEnergy(100);  // at the ceiling the countdown runs and the due points are dropped
    user->energyRecTime = 1;
    clock->advance(1000);
    regen.refreshEnergyRecTime();
    EXPECT_EQ(user->energy(), 100);
    EXPECT_EQ(user->energyRecTime, 250);
    // Failed EXPECTs do not leave the test, so this line still runs after them and the manual
    // clock is not left installed for later tests.
    runtime::Clock::install(nullptr);
}

TEST_F(UserWalletTest, RegenerationRestartLeavesExactlyOneTick) {
    runtime::ManualFrames frames{30};
    // The timer is a shared instance; resetting it first makes entryCount below count only what
    // this test starts.
    GlobalTimer::instance().resetForTests();
    GlobalTimer::instance().initialize(&frames);
    auto& regen = EnergyRegeneration::instance();
    regen.start();
    // The second start must not add a second timer entry, or energy would come back at twice the
    // rate.
    regen.start();
    EXPECT_TRUE(regen.running());
    EXPECT_EQ(GlobalTimer::instance().entryCount(), 1u);
    regen.stop();
    EXPECT_FALSE(regen.running());
    // The timer was given the address of the local frames, so it is reset before that object is
    // destroyed.
    GlobalTimer::instance().resetForTests();
}

TEST_F(UserWalletTest, ExpLevelsUpAcrossSeveralLevelsAndStopsAtTheLast) {
    // The table is indexed by level: level 1 needs 100, level 2 needs 200 and level 3, the last,
    // 300.
    auto t = userTable({0, 100, 200, 300});
    t->energyWhenLvUp = std::vector<int32_t>{5, 7, 11};
    user->level = 1;
    user->exp = 0;
    user->setEnergy(0);
    // 350 - 100 - 200 leaves 50 at level 3. The level-up screen and the platform report get the
    // whole jump as one pair, while the level reports and hints come once per level gained.
    EXPECT_TRUE(user->changeExp(350));
    EXPECT_EQ(user->level, 3);
    EXPECT_EQ(user->exp, 50);
    EXPECT_EQ(screens->levelUps, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
    EXPECT_EQ(reports->platformLevels, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}}));
    EXPECT_EQ(reports->levels, (std::vector<int32_t>{2, 3}));
    // The energy bonus is that of each level reached, at index level - 1: 7 for level 2 and 11 for
    // level 3. The 5 of level 1 is not paid.
    EXPECT_EQ(user->energy(), 7 + 11);
    EXPECT_EQ(screens->levelHints, 2);
    EXPECT_EQ(screens->sounds, std::vector<std::string>{"user_levelup"});
    EXPECT_FALSE(std::isnan(user->levelUpTime));

    // At the last level the experience stops at its bar: 50 + 400 is cut to 300. The change still
    // counts as accepted, but no further level-up is shown.
    EXPECT_TRUE(user->changeExp(400));
    EXPECT_EQ(user->level, 3);
    EXPECT_EQ(user->exp, 300);
    EXPECT_EQ(screens->levelUps.size(), 1u);
}

TEST_F(UserWalletTest, ExpIsRefusedBelowZeroAndWithoutATable) {
    LogCapture log;
    // No user table has been set up yet, so there is no bar to measure against and the change is
    // refused with a log line.
    EXPECT_FALSE(user->changeExp(10));
    EXPECT_TRUE(log.has("addExp error! currentLevelMaxExp is null!"));
    userTable({0, 100, 200});
    user->level = 1;
    user->exp = 5;
    EXPECT_FALSE(user->changeExp(-10));
    EXPECT_EQ(user->exp, 5);
    // Falling to exactly 0 is allowed and does not lower the level.
    EXPECT_TRUE(user->changeExp(-5));
    EXPECT_EQ(user->level, 1);
}

TEST_F(UserWalletTest, LevelHintWaitsWhileABattleIsShown) {
    userTable({0, 100, 200, 300});
    user->level = 1;
    screens->panel = "PanelBattle";
    // 100 is exactly the bar of level 1, which is enough to level up; with the battle panel shown
    // the hint is put off by 60 frames.
    user->changeExp(100);
    EXPECT_EQ(screens->delayedFrames, std::vector<int32_t>{60});
}

TEST_F(UserWalletTest, GrantsByTypeReachTheirStocks) {
    userTable({0, 100, 200}, 100);
    user->level = 1;
    // Type 607 adds to this object, and its row reads the stock through the pointer.
    user->rozivi = std::make_shared<UserRozivi>();
    // stock is a function because the amount has to be read after the grant, not when the table is
    // built.
    struct Case { int32_t type; double amount; std::function<double()> stock; double want; };
    const std::vector<Case> cases = {
        {1, 30, [&] { return user->exp; }, 30},
        {100, 50, [&] { return user->money(); }, 50},
        {200, 70, [&] { return double(user->cash()); }, 70},
        {300, 150, [&] { return double(user->energy()); }, 150},
        {3, 60, [&] { return double(user->forest->actionPoint()); }, 60},
        {601, 2, [&] { return double(user->readMaterials(601).getAmount("x")); }, 2},
        {608, 4, [&] { return double(user->readMaterials(608).getAmount("x")); }, 4},
        {607, 9, [&] { return double(user->rozivi->elementSoul); }, 9},
        {800, 8, [&] { return double(user->arena->challengeRemainCount); }, 8},
        {900, 7, [&] { return double(user->artifactBattle().fightRemainAmount); }, 7},
    };
    // All rows share one user. The 30 experience stays below the bar of 100, so no level-up adds
    // energy to the later energy row, whose 150 also shows that a grant may pass the ceiling of
    // 100.
    for (const auto& c : cases) {
        DRewardInfo r = reward(c.type, c.amount, "x");
        user->addReward(r, "BONUS");
        EXPECT_EQ(c.stock(), c.want) << "type " << c.type;
    }
    EXPECT_EQ(reports->bonuses, std::vector<double>{70});  // only cash is reported
}

TEST_F(UserWalletTest, UnknownAndNegativeTypesChangeNothing) {
    LogCapture log;
    // A negative type is skipped silently, whereas an unrecognised one such as 606 is logged with
    // its number.
    DRewardInfo none = reward(-1, 5);
    user->addReward(none, "BONUS");
    EXPECT_FALSE(log.has("添加奖励失败"));
    DRewardInfo element = reward(606, 5);
    user->addReward(element, "BONUS");
    EXPECT_TRUE(log.has("添加奖励失败，无法识别的奖励类型：606"));
    DRewardInfo missingReason = reward(100, 5);
    user->addReward(missingReason, std::nullopt);
    EXPECT_TRUE(log.has("addReward actionType is null"));
}

TEST_F(UserWalletTest, HeroExpGoesOnlyToOwnedHeroesNamed) {
    HeroContainer::instance()->options->levelExps = {{1, 100}, {2, 100}, {3, 100}};
    HeroContainer::instance()->options->levelMaxAdd = 5;
    user->level = 10;
    auto a = ownHero("a", "h1");
    DRewardInfo r = reward(2, 150);
    user->addReward(r, "STORYLINE");
    EXPECT_EQ(a->exp, 0);  // no hero ids: nothing
    // Only "a" is owned; "ghost" is passed over without stopping the grant. Of the 150 points, 100
    // lift the hero to level 2 and 50 remain.
    std::vector<std::string> ids = {"a", "ghost"};
    user->addReward(r, "STORYLINE", &ids);
    EXPECT_EQ(a->level, 2);
    EXPECT_EQ(a->exp, 50);
}

TEST_F(UserWalletTest, OwnedHeroGrantTurnsIntoFragmentsOnce) {
    heroDesign("h1", {{3, 30}});
    auto fragment = std::make_shared<HeroFragmentData>();
    fragment->id = "h1";
    HeroContainer::instance()->fragments["h1"] = fragment;
    ownHero("a", "h1");
    DRewardInfo r = reward(400, 2, "h1");
    // Parameter "1" picks the row of the design's fragment table: 3 gives 30 fragments per hero,
    // so two heroes become 60.
    r.params["1"] = amf::Value(3);
    user->addReward(r, "LOTTERY");
    EXPECT_EQ(user->readMaterials(401).getAmount("h1"), 60);
    // The reward itself is rewritten to fragments, so the caller's object, and the card made from
    // it, show what was really given. Code that reads r after addReward sees the new type and
    // amount.
    EXPECT_EQ(r.type, 401);
    EXPECT_EQ(r.amount, 60);
    ASSERT_EQ(screens->cards.size(), 1u);
    ASSERT_TRUE(screens->cards[0].reward);
    EXPECT_EQ(screens->cards[0].reward->type, 401);
    EXPECT_EQ(screens->cards[0].text, "fragments of h1");
    EXPECT_FALSE(screens->cards[0].setShareSettings);
}

TEST_F(UserWalletTest, NewHeroGrantMakesOneHeroAndFragmentsForTheRest) {
    heroDesign("h1", {{2, 10}});
    DRewardInfo r = reward(400, 3, "h1");
    // The amount is 3, but only the first copy becomes a hero, under "u1". The other two turn into
    // fragments at 10 each, 20 in all, although "u2" is also listed.
    r.params = {{"0", amf::Value(5)}, {"1", amf::Value(2)}};
    r.uuidlist = {"u1", "u2"};
    auto full = std::make_shared<DHeroInfo>();
    full->id = "u1";
    full->dataId = "h1";
    full->level = 5;
    full->star = 2;
    full->favourLevel = 4;
    // The full record is filed under the hero's unique id. The favour level of 4 appears only
    // there, so finding it on the new hero shows that the record was used.
    r.datas["u1"] = amf::Value(std::static_pointer_cast<amf::Typed>(full));
    user->addReward(r, "LOTTERY");
    ASSERT_EQ(user->allHeroes.size(), 1u);
    auto h = user->readHero("u1");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->level, 5);
    EXPECT_EQ(h->favourLevel, 4);
    EXPECT_EQ(user->readMaterials(401).getAmount("h1"), 20);
    ASSERT_EQ(screens->cards.size(), 1u);
    EXPECT_EQ(screens->cards[0].hero, h);
    EXPECT_EQ(screens->cards[0].text, "instruction of h1");
}

TEST_F(UserWalletTest, TrinketGrantAddsOnePerUniqueIdAndLogsTheRest) {
    LogCapture log;
    trinketDesign("t1", 1, 10, 1);
    DRewardInfo r = reward(502, 3, "t1");
    // Two ids for an amount of 3: two trinkets are added and the third is logged as having no id.
    r.uuidlist = {"a", "b"};
    user->addReward(r, "BONUS");
    EXPECT_EQ(user->allTrinkets.size(), 2u);
    EXPECT_EQ(user->tipsAllTrinkets[1].size(), 2u);
    EXPECT_EQ(log.count("添加Trinket失败！没有uuid，dataId:t1, amount:3"), 1u);
    DRewardInfo missing = reward(502, 1, "nope");
    // This one has an id but no design, so it fails with a different message and adds nothing.
    missing.uuidlist = {"c"};
    user->addReward(missing, "BONUS");
    EXPECT_TRUE(log.has("添加玩家奖励失败！奖励饰品为nope"));
    EXPECT_EQ(user->allTrinkets.size(), 2u);
    // An amount far beyond the ids is not walked index by index (each missing one would give the same line).
    DRewardInfo huge = reward(502, 1e6, "t1");
    // The one id still yields a trinket, 2 + 1 = 3. The bounds below leave the exact number of
    // repeated log lines open.
    huge.uuidlist = {"h"};
    user->addReward(huge, "BONUS");
    EXPECT_EQ(user->allTrinkets.size(), 3u);
    EXPECT_LE(log.count("添加Trinket失败！没有uuid，dataId:t1, amount:1000000"), 100u);
    EXPECT_GE(log.count("添加Trinket失败！没有uuid，dataId:t1, amount:1000000"), 1u);
}

TEST_F(UserWalletTest, CostsByTypeRefuseWhatTheStockCannotCover) {
    userTable({0, 100, 200}, 100);
    user->level = 1;
    user->setCash(10, "TOPUP");
    user->setMoney(10);
    user->exp = 10;
    user->setEnergy(10);
    user->readMaterials(605).updateMaterial("box", 2);
    // Each of these costs asks for one more than the stock holds. A refusal takes nothing at all,
    // not even the part that could be paid.
    user->consume(reward(200, 11), "STORE");
    user->consume(reward(100, 11), "STORE");
    user->consume(reward(1, 11), "STORE");
    user->consume(reward(605, 3, "box"), "STORE");
    user->consume(reward(300, 11), "STORE");
    EXPECT_EQ(user->cash(), 10);
    EXPECT_EQ(user->money(), 10);
    EXPECT_EQ(user->exp, 10);
    EXPECT_EQ(user->readMaterials(605).getAmount("box"), 2);
    EXPECT_EQ(user->energy(), 0);  // energy empties instead
    user->consumeList({std::make_shared<DRewardInfo>(reward(200, 4)), std::make_shared<DRewardInfo>(reward(605, 2, "box"))}, "STORE");
    EXPECT_EQ(user->cash(), 6);
    EXPECT_EQ(user->readMaterials(605).getAmount("box"), 0);
    EXPECT_EQ(reports->coins.back().item, "STORE");
}

TEST_F(UserWalletTest, HeroAndTrinketCostsRemoveTheFirstUniqueIds) {
    trinketDesign("t1", 0, 1, 1);
    for (const char* id : {"a", "b", "c"}) {
        ownHero(id, "h1");
        user->addTrinket(trinket(id, "t1"));
    }
    // Removal follows the order of uuidlist and stops at the amount: "c" and "a" go, "b" stays.
    DRewardInfo heroes = reward(400, 2);
    heroes.uuidlist = {"c", "a", "b"};
    user->consume(heroes, "HERO_STRENGTHEN_UP");
    EXPECT_EQ(user->allHeroes.size(), 1u);
    EXPECT_TRUE(user->readHero("b"));
    // An amount above the number of ids is harmless, and the id "zz", which nobody owns, is
    // ignored, so only "a" is removed. The tips list has to shrink along with the main one.
    DRewardInfo trinkets = reward(502, 9);
    trinkets.uuidlist = {"a", "zz"};
    user->consume(trinkets, "TRINKET_STRENGTHEN");
    EXPECT_EQ(user->allTrinkets.size(), 2u);
    EXPECT_EQ(user->tipsAllTrinkets[0].size(), 2u);
}

TEST_F(UserWalletTest, AReplysMoneyAndCashAreStoredAsTheyComeAndANonFiniteMoneyKeepsTheOldAmount) {
    const double inf = std::numeric_limits<double>::infinity();
    // The rows run in order on one wallet: the 700 must come before the non-finite rows, which
    // expect to find it kept.
    struct Case { double set; double want; };
    user->setMoney(500);
    // No cap and no floor on a set: only the sums of a change are capped.
    for (Case c : {Case{-20, -20}, Case{3e9, 3e9}, Case{700, 700}, Case{inf, 700},
                   Case{std::numeric_limits<double>::quiet_NaN(), 700}, Case{-inf, 700}}) {
        user->setMoney(c.set);
        EXPECT_EQ(user->money(), c.want) << c.set;
    }
    EXPECT_TRUE(user->changeMoney(100));  // changes still work after a non-finite amount from a reply
    EXPECT_EQ(user->money(), 800);
    // The set may stand above the cap, so adding 1 brings 3e9 down to MAX_MONEY: an accepted gain
    // can lower the amount.
    user->setMoney(3e9);
    EXPECT_TRUE(user->changeMoney(1));  // a change's sum is capped
    EXPECT_EQ(user->money(), User::MAX_MONEY);
    user->setCash(-5, "TOPUP");
    EXPECT_EQ(user->cash(), -5);
    // One more than this does not fit an int32_t, so changeCash must add in a wider type before
    // capping.
    user->setCash(std::numeric_limits<int32_t>::max(), "TOPUP");
    EXPECT_EQ(user->cash(), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(user->changeCash(1, "TOPUP"));
    EXPECT_EQ(user->cash(), User::MAX_CASH);
}

TEST_F(UserWalletTest, ExpAtTheTopOfTheIntRangeIsTheEndOfTheTable) {
    userTable({0, 100, 200});
    // Adding 1 to this level would be signed overflow, which is undefined behaviour in C++.
    user->level = std::numeric_limits<int32_t>::max();
    user->exp = 0;
    EXPECT_FALSE(user->changeExp(10));  // no bar for that level; the level above is never computed
    EXPECT_EQ(user->level, std::numeric_limits<int32_t>::max());
}

TEST_F(UserWalletTest, AGrantsRecordNamingAnotherIdNeverReplacesWhatThePlayerOwns) {
    heroDesign("h1");
    heroDesign("h2");
    trinketDesign("r1", 0, 1, 3);
    auto owned = std::make_shared<Hero>();
    owned->id = "mine";
    owned->dataId = "h2";
    owned->level = 40;
    user->allHeroes["mine"] = owned;
    auto ownedTrinket = std::make_shared<Trinket>();
    ownedTrinket->id = "myring";
    ownedTrinket->dataId = "r1";
    ownedTrinket->level = 9;
    user->addTrinket(ownedTrinket);

    LogCapture log(false);
    auto hr = reward(Constant::ITEM_TYPE_HERO, 1, "h1");
    hr.uuidlist = {"new1"};
    auto full = std::make_shared<DHeroInfo>();
    // A record counts only when its own id matches the key it is filed under. Trusting the inner
    // id would overwrite the owned level 40 hero with a level 1 one.
    full->id = "mine";  // filed under new1, naming the owned hero
    full->dataId = "h1";
    full->level = 1;
    hr.datas["new1"] = amf::Value(std::static_pointer_cast<amf::Typed>(full));
    user->addReward(hr, "TEST");
    // Compares the pointers, so an equal copy put in its place would fail too.
    EXPECT_EQ(user->allHeroes.at("mine"), owned);
    EXPECT_EQ(owned->level, 40);
    // Only the record is dropped: the player still receives the granted hero, under the id from
    // uuidlist.
    ASSERT_EQ(user->allHeroes.count("new1"), 1u);
    EXPECT_EQ(user->allHeroes.at("new1")->id, "new1");
    EXPECT_TRUE(log.has("hero grant record mine filed under new1: record skipped"));

    // Trinkets keep the same rule, with the record under "new2" naming the owned "myring".
    auto tr = reward(Constant::ITEM_TYPE_TRINKET, 1, "r1");
    tr.uuidlist = {"new2"};
    auto tfull = std::make_shared<DTrinketInfo>();
    tfull->id = "myring";
    tfull->dataId = "r1";
    tfull->level = 1;
    tr.datas["new2"] = amf::Value(std::static_pointer_cast<amf::Typed>(tfull));
    user->addReward(tr, "TEST");
    EXPECT_EQ(user->readTrinket("myring"), ownedTrinket);
    EXPECT_EQ(ownedTrinket->level, 9);
    ASSERT_TRUE(user->readTrinket("new2"));
    EXPECT_TRUE(log.has("trinket grant record myring filed under new2: record skipped"));
}
