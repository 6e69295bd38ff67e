// The world map's boss table as the zone login refills it, and its two fight settlements: each held until its
// own reply, each sent again after a re-login on its own unless the link flushed it.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "battle/view/result/FightResultUiData.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "core/net/NetMessageHelper.h"
#include "features/worldmap/ForestContainer.h"
#include "features/worldmap/ForestModule.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/amf/Codec.h"
#include "support/PeerLink.h"

using namespace vt;
using namespace vt::test;

namespace {

// The message numbers by which the tests count the settlement frames that reach the peer.
constexpr int32_t CELL = CForestInstanceFightFinish::MSG_NUM;
constexpr int32_t BOSS = CForestBossFightFinish::MSG_NUM;

// Runs a freshly initialized module against a peer link that records what is sent. The boss
// options, the user and the last battle's figures live in shared objects, so TearDown resets them
// along with the module.
class ForestModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        BaseModule::resetForTests();
        forest = ForestModule::instance();
        forest->initialize();
        // Bosses stay an hour, their rewards a day.
        ForestContainer::instance()->options->bossEscapeTime = 3600;
        ForestContainer::instance()->options->bossRewardReceiveTime = 86400;
    }
    void TearDown() override {
        DesignInstance<ForestContainer>::resetForTests();
        // The fixture lets go of its own reference before the modules are reset, so it does not
        // keep the old one alive into the next test.
        forest.reset();
        FightResultUiData::resetForTests();
        UserManager::instance().resetForTests();
        BaseModule::resetForTests();
        GameMain::resetForTests();
    }
    // The creation time is the current server time, which with the escape time of 3600 set in
    // SetUp leaves the boss an hour to be fought.
    static DForestBossInfoPtr boss(const std::string& id, const std::string& owner = "p1") {
        auto b = std::make_shared<DForestBossInfo>();
        b->id = id;
        b->ownerName = owner;
        b->createTime = Utility::getServerTime();  // not yet escaped
        return b;
    }
    // The guid and x set here are compared again after a resend, so the resend test depends on
    // these values.
    void cellFight() {
        auto req = std::make_shared<CForestInstanceFightFinish>();
        req->guid = std::string("g-cell");
        req->forestId = "f1";
        req->x = 3;
        forest->sendInstanceFightFinish(req);
    }
    // Both settlements out once, their waits over (as after a lost connection).
    void bothPending() {
        cellFight();
        forest->sendBossFightFinish("g-boss");
        ASSERT_EQ(net.seen(CELL, 1), 1u);
        ASSERT_EQ(net.seen(BOSS, 1), 1u);
        // Ends the waits for replies but leaves both requests held by the module, which is the
        // state that checkReconnected works on.
        NetMessageHelper::removeAllCallback();
    }

    PeerLink net;
    std::shared_ptr<ForestModule> forest;
};

}  // namespace

// Seven records go in and two bosses remain: the second "b1" replaces the first, and the null
// pointer, the blank id, the untyped object and the null value are each ignored.
TEST_F(ForestModuleTest, TheBossTableIsKeptByIdAndEmptyRecordsAddNothing) {
    forest->addBossInfo(boss("b1", "old"));
    forest->addBossInfo(boss("b2"));
    forest->addBossInfo(boss("b1", "new"));
    forest->addBossInfo(DForestBossInfoPtr());
    forest->addBossInfo(boss(""));
    forest->addBossInfo(amf::Value(amf::makeObject()));  // not a boss record
    forest->addBossInfo(amf::Value(nullptr));
    ASSERT_EQ(forest->forestBoss().size(), 2u);
    EXPECT_EQ(forest->readForestBoss("b1")->ownerName, "new") << "a later record replaces the boss";
    EXPECT_EQ(forest->readForestBoss("nope"), nullptr);
    forest->resetForest();
    EXPECT_TRUE(forest->forestBoss().empty());
}

TEST_F(ForestModuleTest, BossRecordsOfTheZoneLoginReadBackTyped) {
    auto b = boss("b7");
    auto hit = std::make_shared<DForestBossDamageInfo>();
    hit->userId = "p2";
    hit->damage = 1234.5;
    b->damageList.push_back(hit);
    b->monsterHps["0_0_1_0"] = amf::Value(int32_t(900));
    // The round trip hands the module a decoded value, as a login reply would, instead of the
    // object built above.
    amf::Value read = amf::decode(amf::encode(amf::Value(b)));
    forest->addBossInfo(read);
    auto kept = forest->readForestBoss("b7");
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->damages.size(), 1u);
    // The damage list is sent as an array but kept by user id, and the fraction in 1234.5
    // survives.
    EXPECT_EQ(kept->damages.at("p2").damage, 1234.5);
    EXPECT_EQ(kept->monsterHps.at("0_0_1_0"), 900);
}

// After a re-login each held settlement is sent again, except one whose message number the flushed
// map names with true.
TEST_F(ForestModuleTest, EachSettlementIsResentOnItsOwnUnlessTheLinkFlushedIt) {
    struct Case {
        const char* what;
        HeldRequest::Flushed flushed;
        size_t cell, boss;  // frames seen after the re-login
    };
    // A count of 2 is the first send plus the resend, and 1 is the first send alone. A missing map
    // and an entry of false both lead to a resend.
    const Case cases[] = {
        {"null map", std::nullopt, 2, 2},
        {"cell flushed", std::map<int32_t, bool>{{CELL, true}}, 1, 2},
        {"boss flushed", std::map<int32_t, bool>{{BOSS, true}}, 2, 1},
        {"both flushed", std::map<int32_t, bool>{{CELL, true}, {BOSS, true}}, 1, 1},
        {"named false", std::map<int32_t, bool>{{CELL, false}, {BOSS, false}}, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new module for each case, so no settlement held by the previous case is sent again in
        // this one.
        BaseModule::resetForTests();
        forest = ForestModule::instance();
        forest->initialize();
        // The link keeps counting across the cases, so the expected numbers are added to the count
        // at the start. The first case leaves two frames of each kind, so the second expects 3
        // cell frames and 4 boss frames in total.
        const size_t cell0 = net.count(CELL), boss0 = net.count(BOSS);
        cellFight();
        forest->sendBossFightFinish("g-boss");
        NetMessageHelper::removeAllCallback();
        forest->checkReconnected(c.flushed);
        EXPECT_EQ(net.seen(CELL, cell0 + c.cell), cell0 + c.cell);
        EXPECT_EQ(net.seen(BOSS, boss0 + c.boss), boss0 + c.boss);
        NetMessageHelper::removeAllCallback();
    }
    // The last case resends both settlements, so the latest cell frame is a resend and must carry
    // the original values.
    auto resent = net.last<CForestInstanceFightFinish>(CELL);
    ASSERT_TRUE(resent);
    EXPECT_EQ(resent->guid, std::optional<std::string>("g-cell"));
    EXPECT_EQ(resent->x, 3);
}

TEST_F(ForestModuleTest, OnlyItsOwnReplySettlesASettlementAndAnErrorReplyKeepsBoth) {
    bothPending();
    auto refused = std::make_shared<SForestCodeResponse>();
    // An error reply names no settlement, so it may only record its code; dropping either request
    // here would lose a fight that was never settled.
    refused->code = -3;
    forest->callback(refused);
    EXPECT_EQ(forest->lastErrorCode(), -3);
    EXPECT_TRUE(forest->pendingInstanceFinish().held());
    EXPECT_TRUE(forest->pendingBossFinish().held());

    auto cellDone = std::make_shared<SForestInstanceFightFinish>();
    // The reply to a cell fight can bring a boss with it, which has to end up in the same table as
    // the bosses of the login.
    cellDone->bossInfo = boss("found");
    forest->callback(cellDone);
    EXPECT_FALSE(forest->pendingInstanceFinish().held());
    EXPECT_TRUE(forest->pendingBossFinish().held());
    EXPECT_TRUE(forest->readForestBoss("found")) << "the boss the fight revealed";

    // Only the boss fight is still held at this point, so its frame count rises to 2 while the
    // cell fight's stays at 1.
    forest->checkReconnected(std::nullopt);
    EXPECT_EQ(net.seen(BOSS, 2), 2u);
    EXPECT_EQ(net.seen(CELL, 2), 1u) << "a settled cell fight is not sent again";

    forest->callback(std::make_shared<SForestBossFightFinish>());
    EXPECT_FALSE(forest->pendingBossFinish().held());
}

TEST_F(ForestModuleTest, OnlyBeatenBossesWithAClaimableRewardAreListedForClaimsEarliestKillFirst) {
    struct Case {
        const char* id;
        double killTime;
        int32_t status;
    };
    const double now = Utility::getServerTime();
    // A kill time of 0 means the boss still lives, so "alive" is left out in spite of its status
    // of 1. "claimed" and "nothing" were beaten, but their status of 2 and 0 offers no reward to
    // claim. That leaves "early", killed 500 seconds ago, ahead of "late", killed 10 seconds ago.
    const Case cases[] = {{"alive", 0, 1}, {"late", now - 10, 1}, {"early", now - 500, 1}, {"claimed", now - 20, 2},
                          {"nothing", now - 30, 0}};
    for (const auto& c : cases) {
        auto b = boss(c.id);
        b->killTime = c.killTime;
        b->bonusStatus = c.status;
        forest->addBossInfo(b);
    }
    std::vector<std::string> ids;
    for (const auto& b : forest->claimableBosses()) ids.push_back(b->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"early", "late"}));
    // A beaten boss can no longer be fought, whatever the state of its reward.
    ASSERT_EQ(forest->fightableBosses().size(), 1u);
    EXPECT_EQ(forest->fightableBosses().front()->id, "alive");
}

namespace {
DRewardInfoPtr reward(int32_t type, double amount, const std::string& id = "") {
    auto r = std::make_shared<DRewardInfo>();
    r->type = type;
    r->amount = amount;
    r->rewardDataID = id;
    return r;
}
}  // namespace

TEST_F(ForestModuleTest, OnlyAWonSettlementGrantsItsRewardsAndASkipsRecordStartsFromThePlayerNow) {
    struct Case {
        const char* what;
        bool win, vip, reSent;
        int64_t moneyAfter;  // the player's money after the reply
        bool record;
        int64_t recordMoney;  // the record's before-value
    };
    // The last battle started at money 10; the player holds 1000 when the reply comes.
    const Case cases[] = {
        {"lost fight", false, false, false, 1000, false, 0},
        {"lost fight resent", false, false, true, 1000, false, 0},
        {"won fight", true, false, false, 1250, true, 10},
        {"won fight resent", true, false, true, 1000, true, 10},
        {"privileged skip", true, true, false, 1250, true, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto user = std::make_shared<User>();
        user->setMoney(10);
        UserManager::instance().user = user;
        // Notes the player at money 10, before the amount changes to 1000, so the record's
        // before-value shows its source: 10 is the start of the battle, 1000 the moment the reply
        // came.
        FightResultUiData::noteBattleStart();
        user->setMoney(1000);
        auto reply = std::make_shared<SForestInstanceFightFinish>();
        reply->bWin = c.win;
        reply->isVip = c.vip;
        reply->reSent = c.reSent;
        reply->instRewards = std::vector<DRewardInfoPtr>{reward(100, 250)};
        forest->callback(reply);
        EXPECT_EQ(user->money(), c.moneyAfter);
        const auto& r = forest->resultUIData();
        ASSERT_EQ(bool(r), c.record);
        // A loss has no record to look into.
        if (!r) continue;
        // For the skip this is 1000 and not 1250, so the before-value is taken ahead of the grant.
        EXPECT_EQ(r->curMoney, c.recordMoney);
        EXPECT_EQ(r->addMoney, 250) << "the rewards are listed either way";
    }
}

TEST_F(ForestModuleTest, ALostBossFightGrantsNothing) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "won" : "lost");
        auto user = std::make_shared<User>();
        UserManager::instance().user = user;
        auto reply = std::make_shared<SForestBossFightFinish>();
        reply->bWin = win;
        // Both replies carry the same three pieces of material "m1", so only the win flag can make
        // the difference between 3 and 0.
        reply->instRewards = std::vector<DRewardInfoPtr>{reward(601, 3, "m1")};
        forest->callback(reply);
        EXPECT_EQ(user->readMaterials(601).getAmount("m1"), win ? 3 : 0);
    }
}

TEST_F(ForestModuleTest, AWonCellFightsRecordTargetsThePlayerAsBeforeItsRewards) {
    auto table = UserContainer::instance();
    // The experience table is shared and not reset in TearDown, so the old list is kept here and
    // put back at the end.
    const auto savedExps = table->expList;
    table->expList = std::vector<int32_t>{0, 10, 20, 30, 40, 50};
    auto user = std::make_shared<User>();
    user->level = 3;
    user->exp = 7;
    UserManager::instance().user = user;
    auto reply = std::make_shared<SForestInstanceFightFinish>();
    reply->bWin = true;
    // Thirty experience on top of the 7 held is enough to lift the player from level 3 to level 4
    // under this table.
    reply->instRewards = std::vector<DRewardInfoPtr>{reward(1, 30)};
    forest->callback(reply);
    EXPECT_EQ(user->level, 4) << "the reward is granted";
    const auto& r = forest->resultUIData();
    ASSERT_TRUE(r);
    // The player is already at level 4 here, yet the record must still show level 3 with 7
    // experience, and list the 30 gained separately.
    EXPECT_EQ(r->targetCurExp, 7);
    EXPECT_EQ(r->targetLevel, 3);
    EXPECT_EQ(r->targetMaxExp, r->maxExp);
    EXPECT_EQ(r->addExp, 30);
    table->expList = savedExps;
}
