// The trial controller's fight in a headless battle: the fight reply enters the battle with its callbacks, a
// defeat closes the battle when no revive can be offered, a granted revive is paid once (a re-sent one is not)
// and lets the fight go on, a refused one closes the battle, and a re-sent finish grants nothing.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "battle/flow/FightModule.h"
#include "battle/flow/msg/CFightResult.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"
#include "core/events/GlobalTimer.h"
#include "features/trial/ArtifactBattleModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "support/PeerLink.h"

using namespace vt;

namespace {

// The battle the controller holds: a plain stage, whose outcome the test hands to the controller.
struct PlainStageLink : FightFeatureLink {
    BattleStagePtr buildStage(FightModule&) override { return std::make_shared<BattleStage>(); }
};

// Runs the trial controller against the real fight module, with time, frames, sending and the
// stage replaced. Tests feed replies straight into the controller's callback and judge the outcome
// by the user's state and by results.
class ArtifactFightFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual(1'700'000'000'000);
        GlobalTimer::instance().resetForTests();
        // The timer gets the address of a fixture member, so TearDown has to reset it before the
        // fixture goes away.
        GlobalTimer::instance().initialize(&frames);
        // The sender is shared by the whole process; it is kept here and put back in TearDown.
        oldSender = FightModule::sender();
        FightModule::sender().direct = [](const NetMessagePtr&) {};
        // Nothing leaves the process. Only fight results are counted, which makes results the sign
        // that a battle was closed.
        FightModule::sender().request = [this](const NetMessagePtr& m, const std::vector<int32_t>&) {
            if (std::dynamic_pointer_cast<CFightResult>(m)) ++results;
        };
        FightFeatureLink::install(std::make_shared<PlainStageLink>());
        auto t = std::make_shared<ArtifactBattleContainer>();
        t->options = std::make_shared<ArtifactBattleOptions>();
        auto cost = std::make_shared<RewardData>();
        cost->type = 200;
        cost->rewardDataID = "cash";
        cost->amountMin = cost->amountMax = 10;
        // Only the first revive has a price, 10 cash.
        t->options->reviveCost = std::map<std::string, RewardDataPtr>{{"1", cost}};
        auto chapter = std::make_shared<ArtifactBattleData>();
        chapter->id = "c1";
        auto d = std::make_shared<ArtifactBattleDifficultyData>();
        d->id = "1";
        auto stage = std::make_shared<ArtifactBattleInstanceData>();
        stage->id = "s1";
        d->instances = std::make_shared<RandomBox>();
        // The box stores values of the base type, hence the cast. Its one stage, s1, is the one
        // that enter() names in its reply.
        d->instances->insert(amf::Value(std::static_pointer_cast<amf::Typed>(stage)), 1);
        chapter->difficultyList = {d};
        t->mapDesignData = DesignDataMap{{"c1", chapter}};
        t->setInstance(t);
        trial = ArtifactBattleModule::instance();
        trial->initialize();
        fight = FightModule::instance();
        user = std::make_shared<User>();
        user->level = 10;
        UserManager::instance().user = user;
    }
    void TearDown() override {
        // The battle is taken down first, while the user, the tables and the replaced sender it
        // may use are still in place.
        fight->resetForTests();
        UserManager::instance().resetForTests();
        trial.reset();
        fight.reset();
        BaseModule::resetForTests();
        GameMain::resetForTests();
        DesignInstance<ArtifactBattleContainer>::resetForTests();
        ArtifactRulesLink::install(nullptr);
        FightFeatureLink::install(nullptr);
        // The replaced request function captures this, so it must not outlive the fixture.
        FightModule::sender() = oldSender;
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the frame is raised, so frame handlers see the new time. 33
            // ms is about one frame at 30 a second.
            clock->advance(33);
            frames.raise();
        }
    }
    // The fight reply for difficulty 1: the battle is entered and built.
    void enter() {
        // Sets the entrance and difficulty the player would have chosen, the same ones that the
        // reply carries.
        trial->currentEntranceId = "c1";
        trial->currentDifficulty = 1;
        auto r = std::make_shared<SArtifactBattleRewardResponse>();
        r->guid = "g1";
        r->entranceId = "c1";
        r->difficulty = 1;
        r->instanceId = "s1";
        trial->callback(r);
        // The stage is not built at once: the loading screen has to be reported as shown, and then
        // the build delay has to pass in frames. Before that battleStg cannot be relied on.
        fight->onUILoadingShowed();
        step(FightModule::STAGE_BUILD_DELAY_FRAMES);
        // A failed ASSERT leaves only this function, so callers wrap enter() in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(fight->battleStg) << "the fight reply entered no battle";
        fight->battleStg->setFinished(true);
    }
    // The battle stops lost and the player has taken the revive offer (the confirm's OK).
    void loseAndTakeTheOffer() {
        fight->cbArtifactBattleLose(nullptr);
        fight->callArifactBattleCbOnLose();
        // Called directly, with no dialog involved. The request then stays held until a revive
        // response comes in.
        trial->sendRevive();
    }
    // The consumed amount equals the table's price for the first revive, so a grant takes 10 cash
    // unless it is marked as re-sent.
    std::shared_ptr<SArtifactBattleReviveResponse> revived(int32_t status, bool reSent = false) {
        auto r = std::make_shared<SArtifactBattleReviveResponse>();
        r->status = status;
        r->reSent = reSent;
        r->consume = std::make_shared<DRewardInfo>();
        r->consume->type = 200;
        r->consume->rewardDataID = "cash";
        r->consume->amount = 10;
        return r;
    }

    test::PeerLink net;
    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
    FightModule::Sender oldSender;
    int results = 0;
    std::shared_ptr<ArtifactBattleModule> trial;
    std::shared_ptr<FightModule> fight;
    std::shared_ptr<User> user;
};

}  // namespace

TEST_F(ArtifactFightFlowTest, ADefeatWithoutAnOfferableReviveClosesTheBattle) {
    struct Case {
        const char* what;
        bool timedOut;
        int32_t cash;
    };
    // Each case leaves one obstacle: 100 cash would cover the price of 10, so only the time-out
    // stands in the way, and 5 cash is too little although time has not run out.
    const Case cases[] = {{"a time-out never offers a revive", true, 100}, {"the price is not owned", false, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        results = 0;
        ASSERT_NO_FATAL_FAILURE(enter());
        user->setCash(c.cash, std::string("TEST"));
        fight->battleStg->bTimeout = c.timedOut;
        fight->callArifactBattleCbOnLose();
        EXPECT_EQ(trial->fightGuid, "g1");
        EXPECT_EQ(results, 1) << "the battle closed through its final exit and its result went out";
        EXPECT_FALSE(trial->pendingRevive().held());
        // Clears the battle so that the next case can enter a new one.
        fight->resetForTests();
    }
}

TEST_F(ArtifactFightFlowTest, AGrantedReviveIsPaidOnceAndTheFightGoesOn) {
    ASSERT_NO_FATAL_FAILURE(enter());
    user->setCash(100, std::string("TEST"));
    // A leftover count that the second enter() has to bring back to 0.
    user->artifactBattle().reviveAmount = 3;
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(user->artifactBattle().reviveAmount, 0) << "every fight starts without revives";
    loseAndTakeTheOffer();
    EXPECT_TRUE(trial->pendingRevive().held());
    trial->callback(revived(SArtifactBattleReviveResponse::STATUS_SUCCESS));
    EXPECT_FALSE(trial->pendingRevive().held());
    // 100 less the 10 consumed.
    EXPECT_EQ(user->cash(), 90);
    EXPECT_EQ(user->artifactBattle().reviveAmount, 1);
    EXPECT_EQ(results, 0) << "the fight goes on";
    // A re-sent grant revives without a second payment.
    loseAndTakeTheOffer();
    // Same grant, but marked as re-sent: cash stays at 90 and the revive count at 1, where a
    // second payment would give 80 and 2.
    trial->callback(revived(SArtifactBattleReviveResponse::STATUS_SUCCESS, true));
    EXPECT_EQ(user->cash(), 90);
    EXPECT_EQ(user->artifactBattle().reviveAmount, 1);
    EXPECT_EQ(results, 0);
}

TEST_F(ArtifactFightFlowTest, ARefusedReviveClosesTheBattle) {
    // A refusal can come as a general code or as a revive response with a failure status. Both
    // close the battle, but the code reply leaves the request held.
    for (bool codeReply : {false, true}) {
        SCOPED_TRACE(codeReply ? "code reply" : "status reply");
        results = 0;
        ASSERT_NO_FATAL_FAILURE(enter());
        loseAndTakeTheOffer();
        if (codeReply) {
            auto c = std::make_shared<SArtifactBattleCodeResponse>();
            c->code = SArtifactBattleCodeResponse::FAIL_FIGHT_NOT_REVIVE;
            trial->callback(c);
            EXPECT_TRUE(trial->pendingRevive().held()) << "a code reply settles nothing";
        } else {
            trial->callback(revived(SArtifactBattleReviveResponse::STATUS_FAIL_FIGHT_NOT_EXIST));
        }
        EXPECT_EQ(results, 1) << "the stopped battle is closed and checked";
        fight->resetForTests();
    }
}

TEST_F(ArtifactFightFlowTest, ARepeatedFinishReplyRebuildsTheStateAndGrantsNothing) {
    // Both rounds share one user, so money and the pass count are set back to 0 each time.
    for (bool reSent : {false, true}) {
        SCOPED_TRACE(reSent);
        user->setMoney(0);
        user->bonusData->passArtifactInstanceTimes = 0;
        // Puts a finish request on hold, so that the reply has something to settle.
        trial->onFightFinished("g1", true);
        auto r = std::make_shared<SArtifactBattleFinishResponse>();
        r->entranceId = "c1";
        r->difficulty = 1;
        r->star = 2;
        r->bWin = true;
        r->money = 500;
        r->reSent = reSent;
        r->battleInfo = std::make_shared<DUserArtifactBattleInfo>();
        // The reply brings the trial state with it, and the user's remaining fights must read 4 in
        // both rounds.
        r->battleInfo->fightRemainAmount = 4;
        trial->callback(r);
        EXPECT_FALSE(trial->pendingFinish().held());
        EXPECT_EQ(user->artifactBattle().fightRemainAmount, 4);
        // The first reply pays 500. The re-sent one pays nothing, although it carries the same
        // amount.
        EXPECT_EQ(user->money(), reSent ? 0 : 500);
        EXPECT_EQ(user->bonusData->passArtifactInstanceTimes, 1) << "a win counts the pass either way";
        // The star is looked up under the entrance and difficulty named in the reply.
        EXPECT_EQ(user->artifactBattle().readEntrance("c1")->readDifficultyStar(1), 2);
        EXPECT_TRUE(trial->lastWin());
    }
}
