/*
 * Drives the storyline requests of a zone server through a test client and checks both the answers
 * and the stored player. A fight runs in a fixed order: the start hands out a guid, the check
 * under that guid decides win or loss, and the finish settles it once. The tests set energy, cash
 * and items on the stored player and read back from it what was charged or granted. Sweeps, elite
 * resets and star rewards build on wins made through the same exchange. Tests that restart the
 * server clear the clients first and must take a new client and player before they go on.
 */
#include "support/ZoneFixture.h"

#include <functional>

#include "core/data/DesignInstance.h"
#include "features/campaign/storyline/StorylineMessages.h"
#include "model/tables/VipContainer.h"
#include "model/user/ModelLinks.h"
#include "support/FixedReward.h"
#include "support/ModelLinksReset.h"
#include "support/StoryTables.h"

using namespace vt;
using namespace vt::test;

namespace {

// After a restart c points at a destroyed client and u still refers to the previous server's
// player. A test that goes on must set both again, u from the new server's store.
class StorylineZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        StorylineContainer::registerClassAliases();
        registerStorylineMessageClasses();
        // Player levels of 1000 exp, hero levels of 50.
        auto users = fixtureUserTable();
        // With 1000 exp to leave level 1, a player at 990 who gains 20 reaches level 2 with 10
        // left over.
        users->expList = std::vector<int32_t>{0, 1000, 1000, 1000};
        writeDesignFolder(assets, users);
        writeTable("StorylineContainer", storyTableEveryStageFought());
        auto heroes = heroLevelTable(5, 50);
        addHeroDesign(*heroes, "monsterHero", 100);
        writeTable("HeroContainer", heroes);
        // Every table has to be on disk before this restart, and the player is created on the
        // restarted server.
        restartWith({"StorylineContainer", "HeroContainer"});
        c = &newPlayer("story", "冒险者");
        u = player;
        ASSERT_TRUE(u);
    }
    // The design tables are shared by the whole process, so a table left installed here would
    // reach the next test. The VIP table is reset too, though only some tests install it.
    void TearDown() override {
        ZoneFixture::TearDown();
        DesignInstance<VipContainer>::resetForTests();
        DesignInstance<StorylineContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        DesignInstance<UserContainer>::resetForTests();
        StorylineTables::install(nullptr);
        test::resetModelLinks();
    }
    std::shared_ptr<SStorylineChapterInfoResp> chapterInfo(const std::string& id) {
        auto m = std::make_shared<CStorylineChapterInfoRequest>();
        m->chapterId = id;
        return ask<SStorylineChapterInfoResp>(*c, m, SStorylineChapterInfoResp::MSG_NUM);
    }
    // The answer carries the guid that the check and the finish must name; a refused start shows
    // in its code.
    std::shared_ptr<SStorylineRewards> startFight(const std::string& chapter, const std::string& stage) {
        auto m = std::make_shared<CStorylineRewardRequest>();
        m->chapterId = chapter;
        m->instId = stage;
        return ask<SStorylineRewards>(*c, m, SStorylineRewards::MSG_NUM);
    }
    std::shared_ptr<SFightServerAuth> check(const std::string& guid, const std::string& stage, bool win) {
        return checkFight(*c, guid, stage, win);
    }
    // Sends nothing but the guid, so stage, result and rewards have to come from what the server
    // kept at the start and the check.
    std::shared_ptr<SStorylineFightFinish> finish(const std::string& guid) {
        auto m = std::make_shared<CStorylineFightFinish>();
        m->guid = guid;
        return ask<SStorylineFightFinish>(*c, m, SStorylineFightFinish::MSG_NUM);
    }
    // Null means that no fight of the stage has been recorded. Otherwise this is the stored record
    // itself and not a copy, so a test may change it, as the sweep test does to lower the stars.
    std::shared_ptr<DUserStorylineInfo> stored(const std::string& chapter, const std::string& stage) {
        if (!u->storylineList) return nullptr;
        for (auto& p : *u->storylineList)
            if (p->chapterId == chapter && p->instId == stage) return p;
        return nullptr;
    }
    // Wins a fight of the stage through the whole exchange.
    std::shared_ptr<SStorylineFightFinish> win(const std::string& chapter, const std::string& stage) {
        // A returned answer does not by itself mean a victory: a refused check still leads to a
        // finish, with bWin false. Null comes back when the start or the finish got no answer.
        auto s = startFight(chapter, stage);
        EXPECT_TRUE(s && s->code == 1);
        if (!s) return nullptr;
        check(s->guid, stage, true);
        return finish(s->guid);
    }

    // Needs no guid and no check, only a stage that the stored player has already won with enough
    // stars.
    std::shared_ptr<SStorylineMopup> sweep(const std::string& chapter, const std::string& stage, int32_t times) {
        auto m = std::make_shared<CStorylineMopup>();
        m->chapterId = chapter;
        m->instId = stage;
        m->times = times;
        return ask<SStorylineMopup>(*c, m, SStorylineMopup::MSG_NUM);
    }
    std::shared_ptr<SStorylineHeroReset> reset(const std::string& chapter, const std::string& stage) {
        auto m = std::make_shared<CStorylineHeroResetRequest>();
        m->chapterId = chapter;
        m->instanceId = stage;
        return ask<SStorylineHeroReset>(*c, m, SStorylineHeroReset::MSG_NUM);
    }
    // `star` names the threshold whose reward is wanted, not the number of stars the player holds.
    std::shared_ptr<SStorylineClaimStarRewards> claim(const std::string& chapter, int32_t star) {
        auto m = std::make_shared<CStorylineClaimStarRewards>();
        m->chapterId = chapter;
        m->star = star;
        return ask<SStorylineClaimStarRewards>(*c, m, SStorylineClaimStarRewards::MSG_NUM);
    }
    // VIP 0 sweeps once with items only; VIP 1 may sweep ten times, pays 5 cash a sweep without items and may
    // reset an elite stage twice a day, for 10 and then 20 cash.
    void vipTable() {
        auto data = std::make_shared<VipData>();
        data->id = "vip";
        data->resetEliteCashList = std::vector<int32_t>{10, 20};
        data->vipPrivilegeData.emplace();
        for (int lv = 0; lv <= 1; ++lv) {
            auto p = std::make_shared<VipPrivilegeData>();
            p->level = lv;
            p->canMopupTenTimes = lv >= 1;
            p->canCashMopupPrice = lv >= 1;
            // Both levels carry the price, but canCashMopupPrice lets only level 1 pay it.
            p->cashMopupPriceEveryTimes = 5;
            p->addHeroInstanceTimes = lv >= 1 ? 2 : 0;
            (*data->vipPrivilegeData)[lv] = p;
        }
        auto vip = std::make_shared<VipContainer>();
        vip->mapDesignData = DesignDataMap{{"vip", data}};
        // This installs the table directly in the running process, so a test can call it after
        // SetUp without another restart.
        vip->setInstance(vip);
    }
    void vipLevel(int32_t lv) {
        // A new player may have no top-up record yet.
        if (!u->topUpInfo) u->topUpInfo = std::make_shared<DUserTopUpInfo>();
        u->topUpInfo->vipLevel = lv;
    }

    ZoneClient* c = nullptr;
    DUserInfoPtr u;
};

TEST_F(StorylineZoneTest, AWonFightIsSettledFromTheCheckAndChargedOnce) {
    auto info = chapterInfo("cha01");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->code, 1);
    ASSERT_TRUE(info->claimedStar);
    EXPECT_TRUE(info->claimedStar->empty());
    // Noted before the start, so that the difference covers the whole fight, whichever step
    // charges it.
    const int32_t energy = u->energy;

    auto started = startFight("cha01", "s1");
    ASSERT_TRUE(started);
    ASSERT_EQ(started->code, 1);
    EXPECT_FALSE(started->guid.empty());
    ASSERT_EQ(check(started->guid, "s1", true)->code, 1);
    auto done = finish(started->guid);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->code, 1);
    EXPECT_TRUE(done->bWin);
    EXPECT_FALSE(done->reSent);
    EXPECT_EQ(done->energy, 6);
    EXPECT_EQ(done->star, 3);  // won, no ally lost, 41 frames
    EXPECT_TRUE(done->bPass);
    EXPECT_EQ(done->dailyTimes, 1);
    ASSERT_TRUE(done->instRewards);
    EXPECT_EQ(done->instRewards->size(), 4u);  // money, exp, hero exp and the item
    EXPECT_EQ(u->energy, energy - 6);
    EXPECT_EQ(u->money, 100);
    EXPECT_EQ(u->materials["601"]["i001"], 1);
    auto p = stored("cha01", "s1");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->bPass);
    EXPECT_EQ(p->star, 3);

    // The same finish after a reconnect: the settlement again, marked, nothing charged or granted twice.
    auto again = finish(started->guid);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->reSent);
    EXPECT_TRUE(again->bWin);
    EXPECT_EQ(again->star, 3);
    EXPECT_EQ(u->energy, energy - 6);
    EXPECT_EQ(u->money, 100);

    // Survives a restart of the server.
    clients.clear();
    server.reset();
    start();
    // The new server can know this progress only from what the old one wrote to disk.
    EXPECT_TRUE(server->store().find("story")->user->storylineList);
}

// A stage that drops a hero's fragments: they join the player's fragments of that hero, counted once.
TEST_F(StorylineZoneTest, AWonStageGivesTheHerosFragmentsItDrops) {
    // The table is changed in memory and written again, and only the restart below makes the
    // server use it. That restart also calls for a new player, since c belonged to the server
    // before it.
    auto table = storyTableEveryStageFought();
    auto c1 = std::dynamic_pointer_cast<ChapterData>((*table->mapDesignData)["cha01"]);
    ASSERT_TRUE(c1);
    c1->instanceList[0]->rewardList.push_back(fixedReward(401, "h001", 3));
    writeTable("StorylineContainer", table);
    restartWith({"StorylineContainer", "HeroContainer"});
    c = &newPlayer("fragments", "收集者");
    u = player;
    auto done = win("cha01", "s1");
    ASSERT_TRUE(done && done->instRewards);
    bool reported = false;
    // Looks through all rewards, because the fragments come beside the stage's usual ones and
    // their position does not matter.
    for (const auto& r : *done->instRewards) reported |= r && r->type == 401 && r->rewardDataID == "h001" && r->amount == 3;
    EXPECT_TRUE(reported);
    EXPECT_EQ(u->materials["401"]["h001"], 3);
    auto again = startFight("cha01", "s1");
    ASSERT_TRUE(again);
    check(again->guid, "s1", true);
    finish(again->guid);
    // Sent twice on purpose: two wins of 3 make 6, and a second grant for the same guid would make
    // 9.
    finish(again->guid);
    EXPECT_EQ(u->materials["401"]["h001"], 6) << "a second win gives them again, its re-sent finish does not";
}

// Wins made up without the fight that wins them: each check refuses the claim, and the finish settles the fight
// as a loss that grants nothing and records no pass.
TEST_F(StorylineZoneTest, AMadeUpWinIsRefusedAndItsFightSettledAsALoss) {
    // The id under which the player's own hits are recorded in the streams below.
    const std::string striker = armPlayer(*u);
    // The stream of one fight of s1: its enemy spawned, `hits` on it by `caster` (healing when not on the enemy),
    // and the end, whose clock is `clock`.
    auto stream = [&](const std::string& guid, const std::string& caster, std::vector<double> hits, bool onEnemy,
                      int32_t clock) {
        std::vector<ResultInfoPtr> seq;
        // Takes the enemies from the server's own fight of this guid, so the ids in the stream are
        // those the check expects. It uses u->id at the time of the call, so u must be the player
        // who started the fight.
        for (const auto& [id, enemy] : zone::fightEnemies(*server, u->id, guid)) {
            auto spawn = std::make_shared<ResultInfoNewMonster>(0, id);
            spawn->monsterDataId = enemy.designId;
            seq.push_back(spawn);
            for (double amount : hits) {
                auto hit = std::make_shared<ResultInfoSkillActivated>(40, caster);
                auto part = std::make_shared<EffectInfoSkill>();
                part->isTargetEnemy = onEnemy;
                part->recordDamage(id, amount);
                hit->addActivatedEffect(part);
                seq.push_back(hit);
            }
        }
        auto end = std::make_shared<ResultInfoArenaTimestamp>(41);
        end->type = ResultInfoArenaTimestamp::TYPE_ARENA_END;
        // Each stream built in this test gets a different clock, 1 to 4, so no two of them are the
        // same bytes.
        end->clientTime = clock;
        seq.push_back(end);
        return FightSequence::zip(seq);
    };
    // Always claims a win; what differs between the calls is only the stream that should prove it.
    auto send = [&](ZoneClient& to, const std::string& guid, std::vector<uint8_t> zipped) {
        auto r = std::make_shared<CFightResult>();
        r->guid = guid;
        r->instId = "s1";
        r->bWin = true;
        r->_zippedSequence = std::make_shared<amf::ByteArray>();
        r->_zippedSequence->data = std::move(zipped);
        return ask<SFightServerAuth>(to, r, SFightServerAuth::MSG_NUM);
    };
    // A win this player was paid for, and one of another account on the same stage.
    auto first = startFight("cha01", "s1");
    ASSERT_TRUE(first && first->code == 1);
    const auto paid = stream(first->guid, striker, {100}, true, 1);
    // One hit of 100 on the enemy is accepted. The builder can therefore make a valid win, and the
    // refusals below come from what each case changes.
    ASSERT_EQ(send(*c, first->guid, paid)->code, 1);
    ASSERT_TRUE(finish(first->guid)->bWin);
    ZoneClient& other = newPlayer("story2", "旁人");
    // newPlayer has switched `player` to the second account. u has to follow, because armPlayer
    // and `stream` work on u.
    u = player;
    const std::string otherStriker = armPlayer(*u);
    auto theirs = std::make_shared<CStorylineRewardRequest>();
    theirs->chapterId = "cha01";
    theirs->instId = "s1";
    // startFight always sends through c, so the other account's start is sent by hand.
    auto theirFight = ask<SStorylineRewards>(other, theirs, SStorylineRewards::MSG_NUM);
    ASSERT_TRUE(theirFight && theirFight->code == 1);
    const auto othersWin = stream(theirFight->guid, otherStriker, {100}, true, 2);
    ASSERT_EQ(send(other, theirFight->guid, othersWin)->code, 1);
    // Back to the first account before the cases, whose streams and money checks are about that
    // player.
    u = server->store().find("story")->user;

    struct Case {
        const char* what;
        // A function and not ready bytes, because the guid exists only once the loop has started
        // the fight. The two replayed streams ignore it.
        std::function<std::vector<uint8_t>(const std::string& guid)> zipped;
    } cases[] = {
        {"three records: the enemy, one hit of 10^7, the end",
         [&](const std::string& g) { return stream(g, striker, {1e7}, true, 3); }},
        {"a healing of -100 on the enemy by the player's own side",
         [&](const std::string& g) { return stream(g, striker, {-100}, false, 4); }},
        {"another account's win of the stage sent again", [&](const std::string&) { return othersWin; }},
        {"the player's own win of an earlier fight sent again", [&](const std::string&) { return paid; }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The first win has already been paid, so the comparison is with the amount before this
        // case and not with zero.
        const double money = u->money;
        auto started = startFight("cha01", "s1");
        ASSERT_TRUE(started && started->code == 1);
        auto answer = send(*c, started->guid, k.zipped(started->guid));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->code, SFightServerAuth::CODE_ERROR_WIN_LOSE_MISMATCH);
        // A refused check still counts as a check: the fight can be finished, but as a loss.
        auto done = finish(started->guid);
        ASSERT_TRUE(done);
        EXPECT_FALSE(done->bWin);
        EXPECT_EQ(done->star, 0);
        EXPECT_EQ(u->money, money) << "nothing paid";
    }
}

// A restart while the fight is on: the client's re-login sends the check and the finish again, and they are
// answered from the stored fight.
TEST_F(StorylineZoneTest, AFightStartedBeforeARestartIsCheckedAndSettledAfterIt) {
    auto started = startFight("cha01", "s1");
    ASSERT_TRUE(started && started->code == 1);
    // The token has to be read before the server goes away; it lets the new connection log in as
    // the same account.
    std::string token = server->store().find("story")->zoneToken;
    clients.clear();
    server.reset();
    start();
    c = &connect();
    ASSERT_EQ(login(*c, "story", token)->state, SZoneLoginResponse::SUCCESS);
    // Without this u would still be the player of the stopped server, and the money check below
    // would look at the wrong object.
    u = server->store().find("story")->user;
    ASSERT_EQ(check(started->guid, "s1", true)->code, 1);
    auto done = finish(started->guid);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->code, 1);
    EXPECT_TRUE(done->bWin);
    EXPECT_EQ(u->money, 100);
}

// The server goes down after the settlement is on disk and before its answer left: the finish sent again
// after the restart gets that settlement, marked, and grants nothing a second time.
TEST_F(StorylineZoneTest, AFinishCommittedButNeverAnsweredIsAnsweredOnceAfterARestart) {
    auto started = startFight("cha01", "s1");
    ASSERT_TRUE(started && started->code == 1);
    ASSERT_EQ(check(started->guid, "s1", true)->code, 1);
    std::string token = server->store().find("story")->zoneToken;
    auto m = std::make_shared<CStorylineFightFinish>();
    m->guid = started->guid;
    // Read before the send, so that the wait below can end only once a request has been handled
    // after this point.
    const int64_t before = server->requestsHandled();
    c->send(m);
    // Waits for the server to have handled the finish and not for its answer, which is the state
    // wanted here: settled, with the client knowing nothing of it.
    ASSERT_TRUE(pumpZone(*server, {c}, [&] { return server->requestsHandled() > before; }));
    // The connection is cut before the server stops, so that the waiting answer cannot still go
    // out.
    server->dropConnection(server->connectionOf(server->store().find("story")));
    clients.clear();
    server.reset();  // the commit is on disk; its answer never left
    start();
    c = &connect();
    ASSERT_EQ(login(*c, "story", token)->state, SZoneLoginResponse::SUCCESS);
    u = server->store().find("story")->user;
    EXPECT_EQ(u->money, 100) << "the settlement was kept";
    auto again = finish(started->guid);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->reSent);
    EXPECT_TRUE(again->bWin);
    EXPECT_EQ(u->money, 100) << "and granted once";
}

// Each win of s1 gives 20 player exp, then 30 hero exp: the player's level rises first, so the formation's hero
// may follow it.
TEST_F(StorylineZoneTest, AWinRaisesThePlayerAndTheFormationsHeroesOnTheServerOnce) {
    // Both heroes start alike, so the levels at the end tell which of them got the exp.
    auto inFormation = storeHero("hA", 1, 40);
    auto outside = storeHero("hB", 1, 40);
    makeStriker(*inFormation);  // the fight's own hero strikes its wins
    storeFormation("slots_default", {"hA"});
    // 990 + 20 = 1010: the player passes the 1000 needed for level 2 and keeps 10.
    u->exp = 990;
    auto s = startFight("cha01", "s1");
    ASSERT_TRUE(s);
    storeFormation("slots_default", {"hB"});  // changed after the start: the fight's own heroes get the exp
    check(s->guid, "s1", true);
    auto done = finish(s->guid);
    ASSERT_TRUE(done && done->bWin);
    EXPECT_EQ(u->level, 2);
    EXPECT_EQ(u->exp, 10);
    EXPECT_EQ(inFormation->level, 2);
    // 40 + 30 = 70, less the 50 for a level, leaves 20.
    EXPECT_EQ(inFormation->exp, 20);
    EXPECT_EQ(outside->level, 1);
    EXPECT_EQ(outside->exp, 40);

    ASSERT_TRUE(finish(s->guid)->reSent);
    EXPECT_EQ(inFormation->exp, 20) << "a re-sent finish grants nothing";
    EXPECT_EQ(u->exp, 10);

    // Sweeps grant the hero exp of each sweep to the formation saved now.
    u->materials["601"]["i014"] = 2;
    // The formation saved last holds hB, so this sweep's 30 exp goes there: again 40 + 30 - 50 =
    // 20, while hA stays as it was.
    ASSERT_EQ(sweep("cha01", "s1", 1)->code, 1);
    EXPECT_EQ(outside->level, 2);
    EXPECT_EQ(outside->exp, 20);
    EXPECT_EQ(inFormation->exp, 20);

    // What the client reads back at its next login.
    clients.clear();
    server.reset();
    start();
    auto stored = server->store().find("story")->user;
    // hA was stored first and is read back first, so entry 0 is the hero that won the fight.
    ASSERT_EQ(stored->allHeroes.size(), 2u);
    EXPECT_EQ(stored->allHeroes[0]->level, 2);
    EXPECT_EQ(stored->allHeroes[0]->exp, 20);
    EXPECT_EQ(stored->level, 2);
}

TEST_F(StorylineZoneTest, FinishWithoutACheckedFightIsRefused) {
    struct Case {
        const char* what;
        bool checkFirst;
        bool sameGuid;
    };
    // In the first case the right guid has no check behind it; in the second the check was made
    // but the finish names a guid that was never handed out. Both get the same code. The fight
    // left unsettled by the first case does not block the start of the second.
    for (const Case& k : {Case{"never checked", false, true}, Case{"another guid", true, false}}) {
        SCOPED_TRACE(k.what);
        auto s = startFight("cha01", "s1");
        ASSERT_TRUE(s);
        if (k.checkFirst) check(s->guid, "s1", true);
        auto done = finish(k.sameGuid ? s->guid : "forged");
        ASSERT_TRUE(done);
        EXPECT_EQ(done->code, SStorylineFightFinish::ERROR_CODE_AUTH_TASK_NOT_FOUND);
        EXPECT_FALSE(done->bWin);
    }
    // A refused finish must not even leave a record of the stage, unlike a lost fight, which does.
    EXPECT_FALSE(stored("cha01", "s1"));
    EXPECT_EQ(u->money, 0);
}

// A claimed win whose stream holds nothing but the end record beats none of the stage's enemies: the check
// refuses it and the finish pays no win.
TEST_F(StorylineZoneTest, AWinClaimedWithoutAFightIsRefusedAndPaysNothing) {
    auto s = startFight("cha01", "s1");
    ASSERT_TRUE(s);
    auto end = std::make_shared<ResultInfoArenaTimestamp>(0);
    end->type = ResultInfoArenaTimestamp::TYPE_ARENA_END;
    end->authOnStop = true;
    auto r = std::make_shared<CFightResult>();
    r->guid = s->guid;
    r->instId = "s1";
    r->bWin = true;
    r->_zippedSequence = std::make_shared<amf::ByteArray>();
    // There is no spawn and no hit in the stream, so nothing supports the claimed win.
    r->_zippedSequence->data = FightSequence::zip({end});
    auto check = ask<SFightServerAuth>(*c, r, SFightServerAuth::MSG_NUM);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->code, SFightServerAuth::CODE_ERROR_WIN_LOSE_MISMATCH);
    // The finish is answered as a loss and not with the task-not-found code, because the fight was
    // checked, if without success.
    auto done = finish(s->guid);
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->bWin);
    EXPECT_EQ(done->star, 0);
    EXPECT_FALSE(done->instRewards);
    EXPECT_EQ(u->money, 0);
}

TEST_F(StorylineZoneTest, ALostFightChargesNothingAndPassesNothing) {
    const int32_t energy = u->energy;
    auto s = startFight("cha01", "s1");
    ASSERT_TRUE(s);
    check(s->guid, "s1", false);
    auto done = finish(s->guid);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->code, 1);
    EXPECT_FALSE(done->bWin);
    // Energy is charged for wins only, so a loss reports 0 and leaves the stored amount alone.
    EXPECT_EQ(done->energy, 0);
    EXPECT_FALSE(done->instRewards);
    EXPECT_EQ(u->energy, energy);
    // The attempt is recorded, but without a pass.
    auto p = stored("cha01", "s1");
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->bPass);
}

TEST_F(StorylineZoneTest, StartRefusalsFollowTheStageAndTheStoredPlayer) {
    ASSERT_TRUE(win("cha01", "s1"));
    ASSERT_TRUE(win("cha01", "s2"));
    ASSERT_TRUE(win("cha01", "s3"));
    // Two wins use up the day's challenges of e1, which the fourth case depends on.
    ASSERT_TRUE(win("hcha01", "e1"));
    ASSERT_TRUE(win("hcha01", "e1"));
    struct Case {
        const char* what;
        const char* chapter;
        const char* stage;
        int32_t energy;
        int32_t code;
    };
    // The refusals that are not about energy run with 60, ten times the cost of 6, so energy
    // cannot be their cause. The last two rows sit on either side of that cost: 5 is refused and 6
    // is enough.
    const Case cases[] = {
        {"unknown stage", "cha01", "nope", 60, SStorylineRewards::ERROR_CODE_INSTANCE_DATA_NOT_EXIST},
        {"chapter 2 below its level", "cha02", "c2s1", 60, SStorylineRewards::ERROR_CODE_INSTANCE_DATA_NOT_EXIST},
        {"small stage won before", "cha01", "s3", 60, SStorylineRewards::ERROR_CODE_PASS_SMALL_INSTANCE},
        {"elite challenges used up", "hcha01", "e1", 60, SStorylineRewards::ERROR_CODE_TIMES_NOT_ENOUGH},
        {"too little energy", "cha01", "s1", 5, SStorylineRewards::ERROR_CODE_USER_ENERGY_NOT_ENOUGH},
        {"enough energy", "cha01", "s1", 6, SStorylineRewards::CODE_SUCCESS},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Set anew for each case, as the wins above have already spent some.
        u->energy = k.energy;
        auto s = startFight(k.chapter, k.stage);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->code, k.code);
    }
}

TEST_F(StorylineZoneTest, ChapterStateAnswersLocksAndTheDaysCounts) {
    EXPECT_EQ(chapterInfo("nope")->code, SStorylineChapterInfoResp::ERROR_CODE_CHAPTER_NOT_FOUND);
    EXPECT_EQ(chapterInfo("cha02")->code, SStorylineChapterInfoResp::ERROR_CODE_CHAPTER_LOCKED);
    ASSERT_TRUE(win("hcha01", "e1"));
    auto today = chapterInfo("hcha01");
    ASSERT_TRUE(today && today->mapDailyTimes);
    EXPECT_EQ(today->mapDailyTimes->at("e1"), 1);
    clock->advance(24 * 3600 * 1000);
    auto tomorrow = chapterInfo("hcha01");
    ASSERT_TRUE(tomorrow && tomorrow->mapDailyTimes);
    // at() throws on a missing key, so the new day's answer must still list the stage, with 0.
    EXPECT_EQ(tomorrow->mapDailyTimes->at("e1"), 0);
    // The daily count starts again but the pass is kept.
    EXPECT_TRUE(stored("hcha01", "e1")->bPass);
}

TEST_F(StorylineZoneTest, SweepsNeedStarsVipItemsOrCashAndEnergy) {
    vipTable();
    for (const char* stage : {"s1", "s2", "s3"}) ASSERT_TRUE(win("cha01", stage));  // three stars each
    // Lowers the stored stars by hand, since a win through the helper gives three.
    stored("cha01", "s2")->star = 2;
    struct Case {
        const char* what;
        const char* stage;
        int32_t times, vip, items, cash, energy;
        int32_t code;
    };
    // Each row is meant to fail on one demand. Ten cash sweeps cost 10 x 5 = 50, so 49 is one
    // short; ten sweeps need 10 x 6 = 60 energy, so 59 is one short; eleven need 66, which 99
    // covers, so only the count is refused. In the third row 100 cash does not help, because VIP 0
    // may not pay with cash.
    const Case cases[] = {
        {"two stars of three", "s2", 1, 0, 5, 0, 60, SStorylineMopup::ERROR_CODE_STAR_NOT_ENOUGH},
        {"ten below the VIP level", "s1", 10, 0, 20, 0, 60, SStorylineMopup::ERROR_CODE_VIPLEVEL_NOT_ENOUGH},
        {"no item and no cash sweeps", "s1", 1, 0, 0, 100, 60, SStorylineMopup::ERROR_CODE_QUICK_BATTLE_ITEM_NOT_ENOUGH},
        {"cash sweeps without the cash", "s1", 10, 1, 0, 49, 60, SStorylineMopup::ERROR_CODE_NOT_CASH},
        {"too little energy for ten", "s1", 10, 1, 10, 0, 59, SStorylineMopup::ERROR_CODE_ENERGY_NOT_ENOUGH},
        {"more than ten", "s1", 11, 1, 20, 0, 99, SStorylineMopup::ERROR_CODE_CHANLLENGE_TIMES_NOT_ENOUGH},
        {"a small stage", "s3", 1, 1, 5, 0, 60, SStorylineMopup::ERROR_CODE_PASS_SMALL_INSTANCE},
        {"an unknown stage", "nope", 1, 1, 5, 0, 60, SStorylineMopup::ERROR_CODE_INSTANCE_DATA_NOT_FOUND},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // All four inputs are set again for every row, so no row depends on the one before it.
        vipLevel(k.vip);
        u->materials["601"]["i014"] = k.items;
        u->cash = k.cash;
        u->energy = k.energy;
        auto r = sweep("cha01", k.stage, k.times);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->code, k.code);
        EXPECT_EQ(u->energy, k.energy) << "nothing charged";
    }
    // Ten at VIP 1 with four items: four items and six cash sweeps of 5 cash.
    vipLevel(1);
    u->materials["601"]["i014"] = 4;
    u->cash = 100;
    u->energy = 60;
    u->money = 0;
    auto r = sweep("cha01", "s1", 10);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->code, 1);
    EXPECT_EQ(r->mopUpTimes, 10);
    EXPECT_EQ(r->consumedEnergy, 60);
    EXPECT_EQ(r->consumedItemAmount, 4);
    EXPECT_EQ(r->consumedItemId, "i014");
    EXPECT_EQ(r->consumeCash, 30);
    // One win in the setup and ten sweeps.
    EXPECT_EQ(r->dailyTimes, 11);
    ASSERT_TRUE(r->rewardList);
    EXPECT_EQ(r->rewardList->size(), 10u);
    EXPECT_EQ(u->energy, 0);
    EXPECT_EQ(u->cash, 70);
    EXPECT_EQ(u->materials["601"]["i014"], 0);
    // Each sweep pays the stage's 100 money, and money was set to 0 just before.
    EXPECT_EQ(u->money, 1000);
}

TEST_F(StorylineZoneTest, EliteResetsFollowTheChallengesTheVipAllowanceAndThePriceListWhileItLasts) {
    vipTable();
    vipLevel(1);
    // Enough for the first reset at 10; the 15 left then fall short of the second at 20.
    u->cash = 25;
    // Plenty for the six wins below, so that energy never decides a result.
    u->energy = 1000;
    ASSERT_TRUE(win("hcha01", "e1"));
    EXPECT_EQ(reset("hcha01", "e1")->code, SStorylineHeroReset::CHALLENGE_NO_ZERO) << "a challenge is left";
    ASSERT_TRUE(win("hcha01", "e1"));
    auto first = reset("hcha01", "e1");
    ASSERT_EQ(first->code, SStorylineHeroReset::SUCCESS);
    EXPECT_EQ(first->useCash, 10);
    // A reset clears the day's challenges and counts itself in resetTimes, which picks the next
    // price.
    EXPECT_EQ(stored("hcha01", "e1")->dailyTimes, 0);
    EXPECT_EQ(stored("hcha01", "e1")->resetTimes, 1);
    ASSERT_TRUE(win("hcha01", "e1"));
    ASSERT_TRUE(win("hcha01", "e1"));
    EXPECT_EQ(reset("hcha01", "e1")->code, SStorylineHeroReset::NO_CASH) << "the second costs 20";
    u->cash = 20;
    EXPECT_EQ(reset("hcha01", "e1")->code, SStorylineHeroReset::SUCCESS);
    EXPECT_EQ(u->cash, 0);
    ASSERT_TRUE(win("hcha01", "e1"));
    ASSERT_TRUE(win("hcha01", "e1"));
    // With cash in hand and no challenge left, only the allowance of two can cause the refusal
    // that follows.
    u->cash = 100;
    EXPECT_EQ(reset("hcha01", "e1")->code, SStorylineHeroReset::RESET_TIMES_MAX);
    // A larger allowance than the price list: the resets past its end are free.
    VipContainer::instance()->readVipPrivilegeData(1)->addHeroInstanceTimes = 3;
    auto free = reset("hcha01", "e1");
    ASSERT_EQ(free->code, SStorylineHeroReset::SUCCESS);
    EXPECT_EQ(free->useCash, 0);
    EXPECT_EQ(u->cash, 100);
    // A free reset counts toward the allowance like a paid one.
    EXPECT_EQ(stored("hcha01", "e1")->resetTimes, 3);
    EXPECT_EQ(reset("cha01", "s1")->code, SStorylineHeroReset::CHALLENGE_NO_ZERO) << "not an elite stage";
}

TEST_F(StorylineZoneTest, StarRewardsAreClaimedOnceAtTheirThreshold) {
    EXPECT_EQ(claim("cha01", 3)->code, SStorylineClaimStarRewards::CODE_ERROR_STAR_NOT_ENOUGH);
    // The player has no stars yet, so the missing reward is reported ahead of the missing stars.
    EXPECT_EQ(claim("cha01", 1)->code, SStorylineClaimStarRewards::CODE_ERROR_REWARDS_NOT_FOUND) << "an empty entry";
    EXPECT_EQ(claim("nope", 3)->code, SStorylineClaimStarRewards::CODE_ERROR_CHAPTER_DATA_NOT_FOUND);
    // One win with three stars just reaches the threshold of 3.
    ASSERT_TRUE(win("cha01", "s1"));
    auto got = claim("cha01", 3);
    ASSERT_EQ(got->code, SStorylineClaimStarRewards::CODE_SUCCESS);
    ASSERT_TRUE(got->rewardList);
    ASSERT_EQ(got->rewardList->size(), 1u);
    EXPECT_EQ(got->rewardList->at(0)->amount, 500);
    // 100 from the win and 500 from the claim.
    EXPECT_EQ(u->money, 600);
    EXPECT_EQ(claim("cha01", 3)->code, SStorylineClaimStarRewards::CODE_ERROR_ALREADY_CLAIMED);
    EXPECT_EQ(u->money, 600);
    auto info = chapterInfo("cha01");
    ASSERT_TRUE(info->claimedStar);
    // The chapter answer lists the thresholds already claimed, and the refused second claim adds
    // no duplicate.
    EXPECT_EQ(*info->claimedStar, std::vector<int32_t>{3});
}

}  // namespace
