/*
 * Drives the trial's start, revive, finish, mop-up and fight-purchase requests through a running
 * test server and checks both the replies and the stored player. The fixture writes small design
 * tables, restarts the server on them and logs in one player; helpers then build requests and wait
 * for the typed reply. A fight runs in a fixed order: the start request yields a guid, revives
 * name that guid, checkFight submits the battle stream, and the finish request settles it. Most
 * expectations compare player, the server's own record, with the numbers set in the tables.
 */
#include "support/ZoneFixture.h"

#include "core/data/DesignInstance.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "features/trial/ArtifactBattleContainer.h"
#include "features/trial/ArtifactBattleMessages.h"
#include "support/FightStages.h"
#include "support/FixedReward.h"

using namespace vt;
using namespace vt::test;

namespace {

using Code = SArtifactBattleCodeResponse;

// Chapter "c1" with difficulties 1 and 2 (one stage each, 100 money a win, two rewarded clears a day, a pass
// and a 30-second star); three fights a day, the first revive of a fight for 10 cash, one fight purchase a day
// for 20 cash; the day starts at 05:00.
class ArtifactBattleZoneTest : public ZoneFixture {
protected:
    // The order matters: tables are built in memory, written out, and then loaded by the restart.
    // The player is made last, so that the login happens on the restarted server.
    void SetUp() override {
        ZoneFixture::SetUp();
        StorylineContainer::registerClassAliases();
        ArtifactBattleContainer::registerClassAliases();
        registerArtifactBattleMessageClasses();
        auto t = std::make_shared<ArtifactBattleContainer>();
        auto chapter = std::make_shared<ArtifactBattleData>();
        chapter->id = "c1";
        for (int32_t n : {1, 2}) {
            auto d = std::make_shared<ArtifactBattleDifficultyData>();
            d->id = std::to_string(n);
            d->rewardAmount = 2;
            d->dispRewards = {fixedReward(100, "money", 100)};
            // A plain win here earns exactly two stars, so one win is enough to unlock the mop-up
            // and no win leaves it refused.
            d->quickBattleStar = 2;
            auto pass = std::make_shared<StarRule>();
            pass->type = StarRule::STAR_RULE_PASS_STAGE;
            auto quick = std::make_shared<StarRule>();
            quick->type = StarRule::STAR_RULE_CLEAR_TIME;
            quick->paramLimit = 30;
            d->starRuleList = std::vector<StarRulePtr>{pass, quick};
            auto stage = std::make_shared<ArtifactBattleInstanceData>();
            stage->id = "s" + d->id;
            stage->blockIds = std::vector<std::string>{"b1"};
            d->instances = std::make_shared<RandomBox>();
            // The box has a single entry, so the draw of a stage has one possible result and tests
            // may expect "s1" for difficulty 1.
            d->instances->insert(amf::Value(std::static_pointer_cast<amf::Typed>(stage)), 1);
            chapter->difficultyList.push_back(d);
        }
        t->mapDesignData = DesignDataMap{{"c1", chapter}};
        // Every stage's one block fights a monster drawn from the group of "m1" and "m2".
        auto block = std::make_shared<ArtifactBattleArenaBlock>();
        placeMonster(*block, "grp");
        t->blocks = std::map<std::string, ArtifactBattleArenaBlockPtr>{{"b1", block}};
        t->monsters.emplace();
        // Both monsters use the same hero design, so it makes no difference to the fight which of
        // them the group yields.
        for (const char* id : {"m1", "m2"}) {
            auto m = std::make_shared<ArtifactBattleMonsterData>();
            m->id = id;
            m->heroDataId = "monsterHero";
            (*t->monsters)[id] = m;
        }
        auto group = std::make_shared<RandomBox>();
        group->insert(amf::Value(std::string("m1")), 1);
        group->insert(amf::Value(std::string("m2")), 1);
        t->monsterGroups = std::map<std::string, std::shared_ptr<RandomBox>>{{"grp", group}};
        auto heroes = std::make_shared<HeroContainer>();
        addHeroDesign(*heroes, "monsterHero", 100);
        writeTable("HeroContainer", heroes);
        t->options = std::make_shared<ArtifactBattleOptions>();
        // The player is set to level 5 below, which passes this limit; the refusal test drops the
        // level to 0 to fall under it.
        t->options->openLevelLimit = 1;
        t->options->fightAmountMax = 3;
        t->options->resetTime = "5:0:0";
        // The key is the number of the revive within a fight, as a string. A number with no entry
        // is not for sale, so with just "1" here the second revive is refused whatever the
        // player's cash.
        t->options->reviveCost = std::map<std::string, RewardDataPtr>{{"1", fixedReward(200, "cash", 10)}};
        t->options->fightAmountBuyPrices = {20};
        t->options->fightAmountBuyLimit = 1;
        writeTable("ArtifactBattleContainer", t);
        restartWith({"ArtifactBattleContainer", "HeroContainer"});
        c = &newPlayer("trial", "试炼者");
        player->level = 5;
    }
    // One test edits reviveCost on the shared container instance, so the instances are reset here
    // to keep such an edit from reaching the next test.
    void TearDown() override {
        ZoneFixture::TearDown();
        DesignInstance<ArtifactBattleContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
    }
    template <class Reply>
    std::shared_ptr<Reply> askFor(const NetMessagePtr& m) {
        return ask<Reply>(*c, m, Reply::MSG_NUM);
    }
    // Gives the refusal code, or 0 when no code response came back, so a request that was
    // unexpectedly accepted fails the comparison instead of crashing on a null reply.
    int32_t refusal(const NetMessagePtr& m) {
        auto r = askFor<Code>(m);
        return r ? r->code : 0;
    }
    std::shared_ptr<CArtifactBattleRewardRequest> fight(int32_t difficulty, const std::string& chapter = "c1") {
        auto m = std::make_shared<CArtifactBattleRewardRequest>();
        m->entranceId = chapter;
        m->difficulty = difficulty;
        return m;
    }
    // The fight is found by its guid; a guid that matches no current fight gets a status in the
    // revive response.
    std::shared_ptr<CArtifactBattleReviveRequest> revive(const std::string& guid) {
        auto m = std::make_shared<CArtifactBattleReviveRequest>();
        m->lastGuid = guid;
        m->difficulty = 1;
        return m;
    }
    std::shared_ptr<SArtifactBattleFinishResponse> finish(const std::string& guid) {
        auto m = std::make_shared<CArtifactBattleFinishRequest>();
        m->guid = guid;
        m->difficulty = 1;
        return askFor<SArtifactBattleFinishResponse>(m);
    }
    std::shared_ptr<CArtifactBattleMopUpRequest> mopUp(int32_t difficulty) {
        auto m = std::make_shared<CArtifactBattleMopUpRequest>();
        m->entranceId = "c1";
        m->difficulty = difficulty;
        return m;
    }
    // A won fight of difficulty 1, settled.
    std::shared_ptr<SArtifactBattleFinishResponse> win() {
        // The stream has to be submitted between the start and the finish. A refused start gives
        // null, which callers must assert on before relying on the win.
        auto s = askFor<SArtifactBattleRewardResponse>(fight(1));
        if (!s) return nullptr;
        checkFight(*c, s->guid, s->instanceId, true);
        return finish(s->guid);
    }
    // Looks up chapter "c1" in the current player record and returns null if the record or the
    // difficulty is not there. The pointer belongs to that record, so fetch it again after a step
    // that may replace the player.
    DUserDifficultyInfo* stored(int32_t difficulty) {
        if (!player->artifactBattle) return nullptr;
        for (auto& e : player->artifactBattle->entrancesList)
            if (e && e->id == "c1")
                for (auto& d : e->difficultyList)
                    if (d && d->difficulty == difficulty) return d.get();
        return nullptr;
    }
    ZoneClient* c = nullptr;
};

TEST_F(ArtifactBattleZoneTest, ALostFightRevivedOnceThenWonIsSettledOnce) {
    // 15 cash pays for the 10-cash revive and leaves 5, so a charge for the refused second one
    // would show in the balance.
    player->cash = 15;
    auto s = askFor<SArtifactBattleRewardResponse>(fight(1));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->instanceId, "s1");
    EXPECT_EQ(player->artifactBattle->fightRemainAmount, 2) << "the fight takes one of the day's three";
    auto revived = askFor<SArtifactBattleReviveResponse>(revive(s->guid));
    ASSERT_TRUE(revived);
    EXPECT_EQ(revived->status, SArtifactBattleReviveResponse::STATUS_SUCCESS);
    ASSERT_TRUE(revived->consume);
    EXPECT_EQ(revived->consume->type, 200);
    EXPECT_EQ(revived->consume->amount, 10);
    EXPECT_EQ(player->cash, 5);
    EXPECT_EQ(askFor<SArtifactBattleReviveResponse>(revive(s->guid))->status,
              SArtifactBattleReviveResponse::STATUS_FAIL_FIGHT_CAN_NOT_REVIVE)
        << "the table sells no second revive";
    EXPECT_EQ(player->cash, 5);

    // The last argument is the number of revives the stream reports. It matches the one sold
    // above, which the win depends on.
    checkFight(*c, s->guid, "s1", true, 1);
    auto done = finish(s->guid);
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->bWin);
    EXPECT_FALSE(done->reSent);
    EXPECT_EQ(done->star, 2) << "a pass, and the 41-frame fight is within 30 seconds";
    EXPECT_EQ(player->money, 100);
    ASSERT_TRUE(done->battleInfo);
    ASSERT_TRUE(stored(1));
    EXPECT_TRUE(stored(1)->pass);
    EXPECT_EQ(stored(1)->rewardReceivedAmount, 1);
    EXPECT_EQ(player->artifactBattle->entrancesList.at(0)->openDifficulty, 2) << "the next difficulty opens";

    // The same guid is finished a second time, as a client would do after losing the answer. The
    // reply comes again, marked as re-sent, while the money stays at 100 and the rewarded clears
    // at 1.
    auto again = finish(s->guid);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->reSent);
    EXPECT_EQ(player->money, 100) << "a re-sent finish grants nothing";
    EXPECT_EQ(stored(1)->rewardReceivedAmount, 1);
    EXPECT_EQ(askFor<SArtifactBattleReviveResponse>(revive(s->guid))->status,
              SArtifactBattleReviveResponse::STATUS_FAIL_FIGHT_NOT_EXIST)
        << "a settled fight is not revived";
    EXPECT_EQ(player->cash, 5);
}

TEST_F(ArtifactBattleZoneTest, ARevivePaidForNothingIsRefusedAndAnUnpaidReviveIsNoWin) {
    player->cash = 5;
    auto s = askFor<SArtifactBattleRewardResponse>(fight(1));
    ASSERT_TRUE(s);
    // A shortage of cash is answered with the general code response, unlike the other revive
    // failures, which are statuses inside the revive response. That is why refusal() is used here.
    EXPECT_EQ(refusal(revive(s->guid)), Code::FAIL_CASH_NOT_ENOUGH);
    EXPECT_EQ(player->cash, 5);
    EXPECT_EQ(askFor<SArtifactBattleReviveResponse>(revive("another-guid"))->status,
              SArtifactBattleReviveResponse::STATUS_FAIL_FIGHT_NOT_EXIST);
    // The stream claims a revive that was never sold.
    checkFight(*c, s->guid, "s1", true, 1);
    // The finish is still answered, not refused: the fight is settled as a loss and pays no money.
    auto done = finish(s->guid);
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->bWin);
    EXPECT_EQ(player->money, 0);
}

TEST_F(ArtifactBattleZoneTest, AReviveSentAgainAfterAReloginIsChargedOnceAndTheNextRealOneAgain) {
    // The table is changed in place, which works because the server runs in this process and reads
    // the same instance. The second revive costs 20, not 10, so a new sale can be told from a
    // repeat of the first.
    ArtifactBattleContainer::instance()->options->reviveCost =
        std::map<std::string, RewardDataPtr>{{"1", fixedReward(200, "cash", 10)}, {"2", fixedReward(200, "cash", 20)}};
    player->cash = 100;
    auto s = askFor<SArtifactBattleRewardResponse>(fight(1));
    ASSERT_TRUE(s);
    auto relogin = [&] {
        // A new link and login; the older session is ended by it, its unread answers lost with it.
        const std::string token = server->store().find("trial")->zoneToken;
        c = &connect();
        ASSERT_TRUE(login(*c, "trial", token));
        // The record is read from the store again so that the checks below look at the one the new
        // session uses.
        player = server->store().find("trial")->user;
    };
    relogin();
    auto first = askFor<SArtifactBattleReviveResponse>(revive(s->guid));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, SArtifactBattleReviveResponse::STATUS_SUCCESS);
    EXPECT_FALSE(first->reSent) << "a re-login before any revive makes the first one no re-send";
    EXPECT_EQ(player->cash, 90);

    // Each pass logs in again and repeats the request. The server answers with the sale already
    // made, so cash stays at 100 - 10 = 90 and the revive count at 1.
    for (int i = 0; i < 2; ++i) {  // its answer lost twice over
        relogin();
        auto again = askFor<SArtifactBattleReviveResponse>(revive(s->guid));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, SArtifactBattleReviveResponse::STATUS_SUCCESS);
        EXPECT_TRUE(again->reSent);
        ASSERT_TRUE(again->consume);
        EXPECT_EQ(again->consume->amount, 10) << "the revive it repeats";
        EXPECT_EQ(player->cash, 90) << "charged once";
        EXPECT_EQ(player->artifactBattle->reviveAmount, 1);
    }

    // No login comes before this request, and the repeat has already been answered in this
    // session, so it counts as a new revive: 90 - 20 = 70.
    auto second = askFor<SArtifactBattleReviveResponse>(revive(s->guid));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, SArtifactBattleReviveResponse::STATUS_SUCCESS);
    EXPECT_FALSE(second->reSent);
    ASSERT_TRUE(second->consume);
    EXPECT_EQ(second->consume->amount, 20);
    EXPECT_EQ(player->cash, 70) << "a second real revive is the next one's cost";
    EXPECT_EQ(player->artifactBattle->reviveAmount, 2);

    checkFight(*c, s->guid, "s1", true, 2);
    auto done = finish(s->guid);
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->bWin) << "two revives in the stream, two sold";
}

TEST_F(ArtifactBattleZoneTest, FightRefusals) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::shared_ptr<CArtifactBattleRewardRequest> request;
        int32_t code;
    };
    // The requests are built here but sent later, in the loop. Difficulty 2 is closed because no
    // fight of difficulty 1 has been won in this test.
    const Case cases[] = {
        {"no such chapter", [] {}, fight(1, "c9"), Code::FAIL_DIFFICULTY_NOT_EXIST},
        {"no such difficulty", [] {}, fight(7), Code::FAIL_DIFFICULTY_NOT_EXIST},
        {"difficulty not open", [] {}, fight(2), Code::FAIL_DIFFICULTY_LIMIT},
        {"level too low", [this] { player->level = 0; }, fight(1), Code::FAIL_USER_LEVEL_LIMIT},
        {"no fights left", [this] { player->artifactBattle->fightRemainAmount = 0; }, fight(1),
         Code::FAIL_FIGHT_AMOUNT_NOT_ENOUGH},
    };
    askFor<SArtifactBattleRewardResponse>(fight(1));  // makes the trial record
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // What one case arranges would carry over into the next, so level and fights are put back
        // to passing values first, leaving the arranged condition as the one that can fail.
        player->level = 5;
        player->artifactBattle->fightRemainAmount = 2;
        k.arrange();
        EXPECT_EQ(refusal(k.request), k.code);
    }
}

TEST_F(ArtifactBattleZoneTest, MopUpStatesFollowTheServersDay) {
    EXPECT_EQ(refusal(mopUp(1)), Code::FAIL_MOPUP_STAR_NOT_ENOUGH);
    ASSERT_TRUE(win());
    // The win used a fight, so the count is refilled to 3; the sweep then takes it to 2. The win
    // and the sweep together make two rewarded clears and 200 money.
    player->artifactBattle->fightRemainAmount = 3;
    auto swept = askFor<SArtifactBattleMopUpResponse>(mopUp(1));
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->rewardReceivedAmount, 2);
    EXPECT_EQ(swept->fightRemainAmount, 2);
    EXPECT_EQ(player->money, 200);
    EXPECT_EQ(refusal(mopUp(1)), Code::FAIL_REWARD_AMOUNT_MAX) << "both rewarded clears are used today";
    // The next day begins at the server's 05:00, whatever the client's clock says.
    const auto now = runtime::Calendar::local(clock->deviceMs());
    // One second past tomorrow's 05:00 lies beyond at least one reset, whatever hour the test
    // clock starts at.
    const int64_t nextFive = runtime::Calendar::fromLocal(now.year, now.month, now.day + 1, 5, 0, 1);
    clock->advance(nextFive - clock->deviceMs());
    auto tomorrow = askFor<SArtifactBattleMopUpResponse>(mopUp(1));
    ASSERT_TRUE(tomorrow);
    // The clear count went back to 0 and this sweep made it 1. The request itself brings the new
    // day into effect; nothing else is sent in between.
    EXPECT_EQ(tomorrow->rewardReceivedAmount, 1);
    EXPECT_EQ(tomorrow->fightRemainAmount, 2) << "the day starts with the full count";
    EXPECT_EQ(stored(1)->star, 2) << "the day leaves the stars";
}

TEST_F(ArtifactBattleZoneTest, FightPurchasesAreLimitedAndPaidInCash) {
    EXPECT_EQ(refusal(std::make_shared<CArtifactBattleFightAmountBuyRequest>()), Code::FAIL_CASH_NOT_ENOUGH);
    player->cash = 50;
    // 50 - 20 leaves 30 cash. No fight has been started, so the count goes from the full 3 to 4.
    auto bought = askFor<SArtifactBattleFightAmountBuyResponse>(std::make_shared<CArtifactBattleFightAmountBuyRequest>());
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->cash, 30);
    EXPECT_EQ(bought->fightBuyCount, 1);
    EXPECT_EQ(bought->fightRemainAmount, 4) << "a bought fight may pass the maximum";
    // The remaining 30 cash would cover another 20, so this refusal comes from the daily limit and
    // not from the price.
    EXPECT_EQ(refusal(std::make_shared<CArtifactBattleFightAmountBuyRequest>()), Code::FAIL_BUY_AMOUNT_LIMIT);
    EXPECT_EQ(player->cash, 30);
}

}  // namespace
