// The resource war's design lookups, state copies and the module's rules and replies without a screen: score
// bands, the error texts, the defenders a target's line-up shows, the carried hit points of a fight, the bread
// purchase offer with the day's count it starts again after a midnight and the count the purchase reply sets,
// and what the replies do to the held target and the report lists and what they send.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "features/arena/ResourceWarContainer.h"
#include "features/arena/ResourceWarModule.h"
#include "frame/ConfirmModule.h"
#include "model/hero/Hero.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Clock.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/PeerLink.h"
#include "support/ZoneGuard.h"

using namespace vt;
using namespace vt::test;

namespace {

// The message numbers by which these tests count and fetch the two requests they watch on the
// peer, the search for a target and the end of a raid.
constexpr int32_t SEARCH = CResourceWarSearchTargetRequest::MSG_NUM;
constexpr int32_t END = CResourceWarEndRequest::MSG_NUM;

// A hero whose maximum-hp attribute is fixed.
class HpHero : public Hero {
public:
    // The id is assigned in the body because it is an inherited member, which a derived class
    // cannot name in its initializer list. Tests match heroes to their carried share by this id.
    HpHero(const std::string& heroId, double hp) : hp_(hp) { id = heroId; }
    // Any attribute but the maximum hit points reads 0, so an expected value in a test can come
    // from hp alone.
    double readAttribute(int32_t a) const override { return a == PROP_MAX_HP ? hp_ : 0; }

private:
    double hp_;
};

// A line-up of these heroes by slot.
class SlotsLineup : public UserResourceLineup {
public:
    // The slots are taken as given, null entries included. Their number matters, since it decides
    // which slots defenders() uses.
    explicit SlotsLineup(std::vector<HeroPtr> slots) { heroSlots = std::move(slots); }
};

// A score band has a top but no bottom: where it starts follows from the next lower top among the
// bands.
std::shared_ptr<ResourceWarIntegralData> band(int32_t max, int32_t type, int32_t star) {
    auto b = std::make_shared<ResourceWarIntegralData>();
    b->maxNumber = max;
    b->type = type;
    b->star = star;
    return b;
}

// A reward in which the caller picks just the amount. The copy test reads that number back as
// curAmount.
DRewardInfoPtr money(double n) {
    auto r = std::make_shared<DRewardInfo>();
    r->type = 100;
    r->rewardDataID = "money";
    r->amount = n;
    return r;
}

// The user id is derived from the report id, so reports with different ids also have different
// players. lastTeam is text, and beatenTeams() takes its number from it.
DUserResourceWarReportPtr report(const std::string& id, const std::string& lastTeam = "1") {
    auto r = std::make_shared<DUserResourceWarReport>();
    r->id = id;
    r->userId = "u-" + id;
    r->lastTeam = lastTeam;
    return r;
}

// The fight count decides whether a fight reply ends the raid: 0 ends it, while 2 leaves it
// running. Callers that need an opponent's record overwrite the user id.
std::shared_ptr<DUserResourceWarInfo> state(int32_t fightCount) {
    auto s = std::make_shared<DUserResourceWarInfo>();
    s->userId = "me";
    s->fightCount = fightCount;
    return s;
}

// Shared ground for the flow tests: a fresh user, a small design table and an initialized module.
// The user, the table and the module are reached through process-wide instances, so SetUp fills
// them and TearDown empties them again for the next test.
class ResourceWarFlowTest : public ::testing::Test {
protected:
    // The module instances are dropped first, so that instance() below does not hand back one with
    // state from an earlier test. User and design data are in place before initialize() runs.
    void SetUp() override {
        BaseModule::resetForTests();
        user = std::make_shared<User>();
        UserManager::instance().user = user;
        auto t = ResourceWarContainer::instance();
        auto point = std::make_shared<ResourcePointData>();
        point->id = "p1";
        // The hours that the text for error code 3 puts into its placeholder.
        point->minIntervalTime = 4;
        auto level = std::make_shared<ResourcePointLevelData>();
        // The player level that the text for error code 1 shows. It is stored under key "1" alone,
        // so a lookup for level 2 finds nothing.
        level->userLevel = 35;
        point->levelData["1"] = level;
        t->mapDesignData.emplace();
        (*t->mapDesignData)["p1"] = point;
        t->resourceWarData->openLevel = 18;
        // The keys run a, b, c while the tops run 100, 50, 300. A lookup that stopped at the first
        // key whose top is high enough would answer 100 for a score of 50, where 50 is expected.
        t->resourceWarData->integralData = {{"a", band(100, 3, 2)}, {"b", band(50, 3, 1)}, {"c", band(300, 9, 5)}};
        war = ResourceWarModule::instance();
        war->initialize();
    }
    // The fixture's own pointer goes first, then pending reply callbacks, then the shared
    // instances. Whatever stays behind here would be seen by the next test in the process.
    void TearDown() override {
        war.reset();
        NetMessageHelper::removeAllCallback();
        BaseModule::resetForTests();
        GameMain::resetForTests();
        UserManager::instance().resetForTests();
        DesignInstance<ResourceWarContainer>::resetForTests();
    }
    // The held target after a search reply naming it.
    void holdTarget(const std::string& id) {
        // The target is set through the reply handler, because the module holds it and the tests
        // read it back with targetResourceWar(). Calling this again puts a target back after a
        // raid has ended.
        auto m = std::make_shared<SResourceWarSearchTargetResponse>();
        m->resourceWarInfo = state(0);
        m->resourceWarInfo->userId = id;
        m->ownResourceWarInfo = state(0);
        // The player's own record names the same opponent as the target record, so the two agree
        // as they would in a running raid.
        m->ownResourceWarInfo->targetUserId = id;
        war->searchTargetResponse(m);
    }

    // Declared first and so destroyed last, after the user and the module. It supplies the clock,
    // and the peer on which sent requests are counted.
    PeerLink net;
    std::shared_ptr<User> user;
    std::shared_ptr<ResourceWarModule> war;
};

}  // namespace

TEST_F(ResourceWarFlowTest, AScoreTakesTheFirstBandWhoseTopReachesIt) {
    const auto& o = *ResourceWarContainer::instance()->resourceWarData;
    struct Case {
        int32_t score;
        int32_t max;  // 0: no band
    };
    // A top belongs to its own band: 50 still falls in the band up to 50, while 51 moves on to
    // 100. Above the highest top, 300, there is no band at all.
    for (auto c : {Case{0, 50}, Case{50, 50}, Case{51, 100}, Case{300, 300}, Case{301, 0}}) {
        SCOPED_TRACE(c.score);
        auto b = o.readIntegralData(c.score);
        // A missing band is turned into 0, which no band uses as its top, so one comparison covers
        // both outcomes.
        EXPECT_EQ(b ? b->maxNumber : 0, c.max);
    }
}

TEST_F(ResourceWarFlowTest, LookupsAnswerNoneForWhatIsMissingAndTheStageHasItsOneBlock) {
    // A separate container with no map data, unlike the one the fixture filled. Its lookups must
    // answer null instead of reaching into an absent map.
    ResourceWarContainer empty;
    EXPECT_FALSE(empty.readResourcePointData());
    EXPECT_FALSE(empty.readResourcePointLevelData(1));
    EXPECT_FALSE(empty.readSResourceRewardData(1, "x"));
    EXPECT_FALSE(empty.readInstanceData("rw1"));
    // The options exist with their defaults even when no table was read. This factor of 3 is also
    // what the carried hit point test passes in.
    EXPECT_DOUBLE_EQ(empty.resourceWarData->hpFactor, 3);
    auto t = ResourceWarContainer::instance();
    EXPECT_TRUE(t->readResourcePointLevelData(1)) << "level 1 reads the entry \"1\"";
    EXPECT_FALSE(t->readResourcePointLevelData(2));
    ResourceWarInstanceData stage;
    // Without a block the stage counts 0. Once one is set the count is 1, and the index no longer
    // matters: 0 and 5 give the same block.
    EXPECT_EQ(stage.readArenaBlockAmount(), 0);
    stage.block = std::make_shared<BaseArenaBlock>();
    EXPECT_EQ(stage.readArenaBlockAmount(), 1);
    EXPECT_EQ(stage.readArenaBlock(0), stage.block);
    EXPECT_EQ(stage.readArenaBlock(5), stage.block);
}

TEST_F(ResourceWarFlowTest, StateAndReportCopies) {
    auto s = state(0);
    s->attackRage = 40;
    s->defendRage = 70;
    // The list is optional. Being absent and being empty mean different things to the copy, as the
    // later steps show.
    s->ownRewardInfos = std::vector<DRewardInfoPtr>{money(5)};
    for (int i = 0; i < 3; ++i) s->defendLineups.push_back(std::make_shared<DUserResourceLineupInfo>());
    UserResourceWar w;
    EXPECT_EQ(w.pointLevel, 1);
    EXPECT_EQ(w.remainTeam, 3);
    EXPECT_FALSE(w.ownRewardInfos);
    // Copied twice on purpose of the check below: appending would leave six line-ups and two
    // rewards, replacing leaves three and one.
    w.initByMsg(s);
    w.initByMsg(s);
    EXPECT_EQ(w.attackRage, 40);
    EXPECT_EQ(w.defendRage, 70);
    EXPECT_EQ(w.defendLineups.size(), 3u) << "the second copy replaces the first";
    ASSERT_TRUE(w.ownRewardInfos);
    ASSERT_EQ(w.ownRewardInfos->size(), 1u);
    // The amount in the message, 5, arrives in the copy as curAmount.
    EXPECT_EQ((*w.ownRewardInfos)[0]->curAmount, 5);
    // With the list absent from the message, the rewards of the earlier copy stay.
    s->ownRewardInfos.reset();
    w.initByMsg(s);
    EXPECT_EQ(w.ownRewardInfos->size(), 1u) << "a record without the list keeps it";
    // Now the list is present but has no entries, and that does clear the stored rewards.
    s->ownRewardInfos.emplace();
    w.initByMsg(s);
    EXPECT_TRUE(w.ownRewardInfos->empty());

    UserResourceWarReport r;
    // The team count is the number at the start of the text, so "2队" gives 2. Empty text gives 0
    // instead of failing.
    r.initByMsg(*report("r", "2队"));
    EXPECT_EQ(r.beatenTeams(), 2);
    EXPECT_TRUE(r.rewardDatas.empty());
    UserResourceWarReport none;
    none.initByMsg(*report("n", ""));
    EXPECT_EQ(none.beatenTeams(), 0);
}

TEST_F(ResourceWarFlowTest, ErrorTextsFillTheirPlaceholdersAndSomeCodesShowNothing) {
    // The numbers in the first three texts come from the fixture's design data: 35 from the entry
    // for level 1, 4 from the point's interval and 18 from the opening level. Changing SetUp
    // changes these expectations.
    EXPECT_EQ(ResourceWarModule::errorText(1, 1), "玩家等级达到35级,才能继续升级资源点");
    EXPECT_EQ(ResourceWarModule::errorText(3, 1), "间隔时间不够,最少累积4小时");
    EXPECT_EQ(ResourceWarModule::errorText(20, 1), "玩家等级达到18级,该功能才开启");
    EXPECT_EQ(ResourceWarModule::errorText(8, 1), "已经打3场了,不能再打该玩家");
    // An empty text means there is nothing to show for the code. The code is added to the message
    // because the loop would otherwise not tell which one failed.
    for (int32_t code : {0, 17, 22}) EXPECT_EQ(ResourceWarModule::errorText(code, 1), "") << code;
}

TEST_F(ResourceWarFlowTest, DefendersAreEverySlotOfThreeElseTheEvenSlotsWithTheirCarriedShare) {
    // Builds a line-up from ids, where a null id makes an empty slot. The cast to the base pointer
    // gives the lambda the element type that defendLineups stores.
    auto lineupOf = [](std::vector<const char*> ids) {
        std::vector<HeroPtr> slots;
        for (const char* id : ids) slots.push_back(id ? std::make_shared<HpHero>(id, 1) : nullptr);
        return std::static_pointer_cast<UserResourceLineup>(std::make_shared<SlotsLineup>(slots));
    };
    UserResourceWar target;
    // The first team has three slots and uses them all. The second has six, of which 0, 2 and 4
    // count: d, the empty slot and e. The heroes x and y sit in odd slots and must not appear.
    target.defendLineups = {lineupOf({"a", "b", "c"}), lineupOf({"d", "x", nullptr, "y", "e", "z"})};
    // Shares are looked up by hero id. A share of 0 for e is a real entry, to be told apart from
    // having no entry, which means full.
    const std::map<std::string, double> hp = {{"a", 0.5}, {"e", 0}};
    auto three = ResourceWarModule::defenders(target, 0, hp);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_DOUBLE_EQ(three[0]->lastPct, 0.5);
    EXPECT_DOUBLE_EQ(three[1]->lastPct, 1) << "no entry: full";
    auto six = ResourceWarModule::defenders(target, 1, hp);
    ASSERT_EQ(six.size(), 3u) << "slots 0, 2 and 4";
    ASSERT_TRUE(six[0]);
    // The empty slot stays in the result as null, so that e keeps its position at index 2 instead
    // of moving up.
    EXPECT_FALSE(six[1]) << "an empty used slot";
    ASSERT_TRUE(six[2]);
    EXPECT_DOUBLE_EQ(six[2]->lastPct, 0);
    // There are teams 0 and 1, so index 2 lies past the end and gives an empty list.
    EXPECT_TRUE(ResourceWarModule::defenders(target, 2, hp).empty());
}

TEST_F(ResourceWarFlowTest, CarriedHitPointsAreTheShareOfTheScaledMaximum) {
    UserResourceWar own;
    // The shares of both sides are fractions of the maximum, 0.5 being half. Attackers and
    // defenders keep separate maps in the player's record, but the result is one map by hero id.
    own.attackheroHpPct = {{"h1", 0.5}, {"h2", 0}};
    own.defendheroHpPct = {{"d1", 0.25}};
    // The last argument scales the maximum before the share is taken: h1 gets 1000 * 3 * 0.5 =
    // 1500 and d1 gets 400 * 3 * 0.25 = 300. The null attacker is skipped.
    auto hp = ResourceWarModule::initCurrHp({std::make_shared<HpHero>("h1", 1000), std::make_shared<HpHero>("h2", 1000),
                                             std::make_shared<HpHero>("h3", 1000), nullptr},
                                            {std::make_shared<HpHero>("d1", 400)}, own, 3);
    EXPECT_DOUBLE_EQ(hp.at("h1"), 1500);
    EXPECT_DOUBLE_EQ(hp.at("h2"), 0) << "a fallen hero starts at 0 and stays off the field";
    EXPECT_FALSE(hp.count("h3")) << "no entry: full";
    EXPECT_DOUBLE_EQ(hp.at("d1"), 300);
}

TEST_F(ResourceWarFlowTest, TheBreadOfferStopsAtTheAllowanceAndPricesByTodaysCount) {
    ResourceWarData o;
    o.buyBreadList = {20, 40};
    // The first argument is the number bought today, the second the day's allowance. Two of two
    // bought stops the offer.
    auto stop = ResourceWarModule::breadOffer(2, 2, o);
    EXPECT_TRUE(stop.stop);
    // With nothing bought, 2 - 0 purchases are left and the price is entry 0 of the list, 20.
    auto first = ResourceWarModule::breadOffer(0, 2, o);
    EXPECT_FALSE(first.stop);
    EXPECT_EQ(first.left, 2);
    EXPECT_EQ(first.price, 20);
    // The allowance of 5 would still permit a third purchase, but index 2 is past a list of two
    // prices, so the offer has no price.
    EXPECT_FALSE(ResourceWarModule::breadOffer(2, 5, o).price) << "no entry for the third purchase";
}

TEST_F(ResourceWarFlowTest, ABreadPurchaseReplySetsTheDaysCountAndItsResetAsTheServerSendsThem) {
    // Starting cash from which the reply's consumeCash is taken: 500 - 40 = 460.
    user->setCash(500, std::nullopt);
    auto m = std::make_shared<SResourceWarBuyBreadResponse>();
    m->buyBreadTimes = 3;
    m->bread = 7;
    m->consumeCash = 40;
    // Milliseconds, stored as received. The midnight check before a later offer compares against
    // this value.
    m->lastResetEveryDayTime = 1'700'000'000'000.0;
    war->buyBreadTimesResponse(m);
    EXPECT_EQ(user->bonusData->buyBreadTimes, 3) << "taken from the reply, not raised by one";
    EXPECT_DOUBLE_EQ(user->bonusData->lastResetEveryDayTime, 1'700'000'000'000.0);
    EXPECT_EQ(user->resourceWar->bread, 7);
    EXPECT_EQ(user->cash(), 460);
}

// Out of bread, a fight asks to buy some first: the offer's count and price come from the day's purchases, which
// start again at 0 once a midnight lies between the last daily reset and now.
TEST_F(ResourceWarFlowTest, BeforeTheBreadOfferAMidnightSinceTheLastResetStartsTheDaysPurchasesAgain) {
    // Midnight here is the local one, so the zone is fixed for the test. Otherwise the cases would
    // depend on the machine they run on.
    ZoneGuard tz("Asia/Shanghai");
    // One o'clock at night, which leaves room for a reset on either side of the last midnight.
    const int64_t now = runtime::Calendar::fromLocal(2016, 4, 10, 1, 0, 0);
    net.h.clock->setDeviceMs(now);
    Utility::resetForTests();  // server time is the device's
    UIMain::resetForTests();
    ConfirmModule::resetForTests();
    // The offer is a real dialog, so it needs a UI root with a size and an initialized confirm
    // module before the first click.
    UIMain::instance()->setSize(1280, 720);
    ConfirmModule::instance()->initialize();
    auto vip = std::make_shared<VipData>();
    vip->id = "vip";
    vip->vipPrivilegeData.emplace();
    auto rights = std::make_shared<VipPrivilegeData>();
    // Three purchases a day, the allowance against which the bought count of each case is held.
    rights->buyBreadTimes = 3;
    (*vip->vipPrivilegeData)[0] = rights;
    VipContainer::instance()->mapDesignData = DesignDataMap{{"vip", vip}};
    // One price per purchase of the day, so the price shown tells which count the offer was made
    // with.
    ResourceWarContainer::instance()->resourceWarData->buyBreadList = {20, 40, 80};
    const double midnight = double(runtime::Calendar::fromLocal(2016, 4, 10, 0, 0, 0));
    struct Case {
        const char* what;
        double lastReset;
        int32_t boughtBefore, boughtAfter;
        std::string title;  // empty: the day's purchases are used up
        double price;
    };
    // Builds the expected title from the string table with the remaining purchases filled in, so
    // the test does not repeat the wording.
    auto left = [](int32_t n) {
        return StringTableManager::replaceString2(StringTableManager::instance().getValue("RESOURCEWAR_BUYBREAD_CONTENT"),
                                                  "{count}", std::to_string(n));
    };
    // An hour before midnight, the count of 3 drops to 0 and the offer shows 3 left for 20. Half
    // an hour after it, 3 of 3 stay used up. A reset exactly at midnight belongs to the new day: 2
    // stay, 1 is left, and entry 2 asks 80. A last reset of 0 lies long before midnight, so the
    // count of 1 is dropped too.
    for (const Case& c : {Case{"reset yesterday evening", midnight - 3'600'000, 3, 0, left(3), 20},
                          Case{"reset after midnight", midnight + 1'800'000, 3, 3, "", 0},
                          Case{"reset at midnight itself", midnight, 2, 2, left(1), 80},
                          Case{"never reset", 0, 1, 0, left(3), 20}}) {
        // Without bread the click leads to the offer. State is written anew for each case because
        // the previous click may have changed the count.
        user->resourceWar->bread = 0;
        user->bonusData->buyBreadTimes = c.boughtBefore;
        user->bonusData->lastResetEveryDayTime = c.lastReset;
        war->onClickFight(0);
        EXPECT_EQ(user->bonusData->buyBreadTimes, c.boughtAfter) << c.what;
        // The panel is fetched from the cache by name, and its form tells a plain notice from a
        // purchase question.
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        ASSERT_TRUE(d) << c.what;
        if (c.title.empty()) {
            EXPECT_EQ(d->form(), PanelCommonConfirm::Form::Tips) << c.what;
            EXPECT_EQ(d->text(), StringTableManager::instance().getValue("RESOURCEWAR_BUYBREAD_IS_NOT_ENOUGH")) << c.what;
        } else {
            EXPECT_EQ(d->form(), PanelCommonConfirm::Form::Consume) << c.what;
            EXPECT_EQ(d->title(), c.title) << c.what;
            ASSERT_EQ(d->items().size(), 1u) << c.what;
            EXPECT_DOUBLE_EQ(d->items()[0]->designAmount, c.price) << c.what << ": priced by the day's count";
        }
        // The same cached panel serves the next case, so its form is dropped and the panel hidden
        // to keep one case's content out of the next.
        d->dropForm();
        UIMain::instance()->hideTop();
    }
    // Checked once after the loop, so it covers the clicks of all four cases.
    EXPECT_EQ(net.seen(CResourceWarBuyBreadRequest::MSG_NUM, 1), 0u) << "nothing is bought before the confirmation";
    // These instances were set up in this test and the fixture's TearDown does not reset them.
    DesignInstance<VipContainer>::resetForTests();
    ConfirmModule::resetForTests();
    UIMain::resetForTests();
    GpuMain::resetForTests();
    Utility::resetForTests();
}

TEST_F(ResourceWarFlowTest, TheOpeningHoldsTheTargetAndFillsBothListsNewestFirst) {
    auto m = std::make_shared<SResourceWarShowResponse>();
    m->userResourceWarInfo = state(0);
    // The message lists a1 before a2, and the list shows a2 first: the module turns the order
    // round.
    m->attackWarReports = {report("a1"), report("a2")};
    m->defendWarReports = {report("d1")};
    war->showResponse(m);
    EXPECT_FALSE(war->targetResourceWar()) << "no target record: none held";
    auto& reports = war->reports();
    ASSERT_EQ(reports.attackReports.size(), 2u);
    EXPECT_EQ(reports.attackReports[0]->id, "a2");
    ASSERT_EQ(reports.defendReports.size(), 1u);

    // Type 2 selects the defence list. The reply carries no reports, and the list becomes empty
    // because it is replaced, not added to.
    auto defence = std::make_shared<SResourceWarReportResponse>();
    defence->type = 2;
    war->reportUpdateResponse(defence);
    EXPECT_TRUE(reports.defendReports.empty());
    EXPECT_EQ(reports.attackReports.size(), 2u) << "a defence reply leaves the attack list";

    // Reports belong to the current user, so reports() is called again here. The reference taken
    // above is not used after the change of user.
    UserManager::instance().user = std::make_shared<User>();
    EXPECT_TRUE(war->reports().attackReports.empty()) << "another player's record starts without reports";
}

TEST_F(ResourceWarFlowTest, ASearchReplyHoldsTheTargetAnswersTheReportAndSetsMoneyOnlyWhenGiven) {
    auto open = std::make_shared<SResourceWarShowResponse>();
    open->userResourceWarInfo = state(0);
    // The report that the search reply will name by its id.
    open->defendWarReports = {report("d1")};
    war->showResponse(open);
    user->setMoney(500);
    auto m = std::make_shared<SResourceWarSearchTargetResponse>();
    m->resourceWarInfo = state(0);
    m->resourceWarInfo->userId = "foe";
    m->ownResourceWarInfo = state(0);
    m->reportId = "d1";
    // A negative amount means the reply sets no money, so the 500 stays. The second reply has 0,
    // which is a real amount and must be written.
    m->money = -1;
    war->searchTargetResponse(m);
    ASSERT_TRUE(war->targetResourceWar());
    EXPECT_EQ(war->targetResourceWar()->userId, "foe");
    EXPECT_FALSE(war->reports().defendReports[0]->isBeatBack);
    EXPECT_EQ(user->money(), 500);
    m->money = 0;
    war->searchTargetResponse(m);
    EXPECT_EQ(user->money(), 0);
}

TEST_F(ResourceWarFlowTest, AFightReplyThatEndsTheRaidDropsTheTargetAndAddsOneReportUpToTwenty) {
    holdTarget("foe");
    auto reply = std::make_shared<SResourceWarInstanceFightFinish>();
    // The reply carries a report as well, but with the raid still running it must not reach the
    // list yet.
    reply->resourceWarInfo = state(2);
    reply->report = report("r");
    war->onInstanceFightFinishResponse(reply);
    EXPECT_TRUE(war->targetResourceWar()) << "two fights: the raid goes on";
    EXPECT_TRUE(war->reports().attackReports.empty());

    // An ended raid drops its target, so one has to be held again before each further reply. The
    // same report is sent 21 times and the list still grows to its limit, so entries are not
    // merged by id.
    for (int i = 0; i < 21; ++i) {
        holdTarget("foe");
        reply->resourceWarInfo = state(0);
        war->onInstanceFightFinishResponse(reply);
        EXPECT_FALSE(war->targetResourceWar());
    }
    EXPECT_EQ(war->reports().attackReports.size(), ResourceWarModule::MAX_ATTACK_REPORTS);
    EXPECT_FALSE(war->heldResult()) << "dropped once shown";
}

TEST_F(ResourceWarFlowTest, RequestsTheRepliesAndEventsSend) {
    holdTarget("foe");
    user->resourceWar->targetUserId = "foe";
    // Ending the raid sends a request that asks for an answer through isCallBack and names the
    // held target.
    war->onResRobEndAttack();
    ASSERT_EQ(net.seen(END, 1), 1u);
    auto end = net.last<CResourceWarEndRequest>(END);
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->isCallBack);
    EXPECT_EQ(end->targetId, "foe");
    // The test sends no answer to this request, so its waiting callback is removed before the next
    // step.
    NetMessageHelper::removeAllCallback();

    // An empty reward reply is enough to finish with the target: it is dropped and a search for
    // the next one goes out at once.
    auto rob = std::make_shared<SResourceWarGetRobRewardResponse>();
    war->getRobRewardsResponse(rob);
    EXPECT_FALSE(war->targetResourceWar());
    ASSERT_EQ(net.seen(SEARCH, 1), 1u);
    auto next = net.last<CResourceWarSearchTargetRequest>(SEARCH);
    ASSERT_TRUE(next);
    // The search names the previous opponent as the last target and leaves targetId unset, since
    // no particular player is wanted.
    EXPECT_EQ(next->lastTargetId, "foe");
    EXPECT_FALSE(next->targetId);
    NetMessageHelper::removeAllCallback();

    auto row = std::make_shared<ResRobReportsUiData>();
    row->userInfo = std::make_shared<UserInfoUiData>();
    row->userInfo->userId = "raider";
    row->userInfo->id = "rep-7";
    // No target is held by now, so the fight back is sent straight away, without the question that
    // a held target would bring up.
    war->onClickReportsDefenseBackFight(row);
    // The count includes the search sent after the reward reply, hence 2.
    ASSERT_EQ(net.seen(SEARCH, 2), 2u);
    auto back = net.last<CResourceWarSearchTargetRequest>(SEARCH);
    ASSERT_TRUE(back);
    // The row's userId becomes the target and its id the report to be answered. Swapping the two
    // would still compile, as both are strings.
    EXPECT_EQ(back->targetId, "raider");
    EXPECT_EQ(back->reportId, "rep-7");
}
