// The resource war on the zone server across accounts: B raids A's stored defence teams, the server carries
// the hit points and bounds the rages, the raid ends once every team is broken with both scores and both
// report lists changed once, and the refusals of a foreign target, an early collection, a short level and an
// end while a fight runs.
#include "support/ZoneFixture.h"

#include "support/FightStages.h"

#include "core/data/DesignInstance.h"
#include "features/arena/ResourceWarContainer.h"
#include "features/arena/ResourceWarMessages.h"
#include "features/guild/SocietyContainer.h"
#include "features/guild/SocietyMessages.h"

using namespace vt;
using namespace vt::test;

namespace {

// Equal minimum and maximum leave nothing to a roll, so the tests can name exact sums:
// moneyEvery(10, 100) over 240 minutes is 24 cycles, 2400 money.
std::shared_ptr<ResourceRewardData> moneyEvery(int32_t minutes, int32_t amount) {
    auto r = std::make_shared<ResourceRewardData>();
    r->cumulativeCycle = minutes;
    r->rewardData = std::make_shared<RewardData>();
    r->rewardData->type = 100;
    r->rewardData->rewardDataID = "money";
    r->rewardData->amountMin = r->rewardData->amountMax = amount;
    return r;
}

// One stage; a point of two levels paying 100 money every 10 minutes for up to 8 hours; each broken team robs
// 10 % up to 30 %; a 30-minute window; bread 5 of 5.
std::shared_ptr<ResourceWarContainer> warTable() {
    // The numbers here are what the tests' sums rest on; changing one means reworking the expected
    // money, bread and refusals below.
    auto t = std::make_shared<ResourceWarContainer>();
    auto stage = std::make_shared<ResourceWarInstanceData>();
    stage->id = "rw1";
    stage->block = std::make_shared<BaseArenaBlock>();
    t->instanceDataMap["rw1"] = stage;
    auto point = std::make_shared<ResourcePointData>();
    point->id = "p1";
    point->minIntervalTime = 1;
    point->maxCumulativeTime = 8;
    for (int32_t l = 1; l <= 2; ++l) {
        auto level = std::make_shared<ResourcePointLevelData>();
        level->level = l;
        // Above the level 20 that join() gives by default, so an upgrade is refused for the
        // player's level although his 10'000 money covers the 500.
        level->userLevel = 30;
        level->upgradeMoney = 500;
        level->normalRewardDatas["money"] = moneyEvery(10, 100);
        point->levelData[std::to_string(l)] = level;
    }
    // The map is optional and has to be made before the next line dereferences it to add the
    // point.
    t->mapDesignData.emplace();
    (*t->mapDesignData)["p1"] = point;
    // A reference, so the assignments below change the object the table already holds and are
    // written out with it.
    auto& o = *t->resourceWarData;
    o.openLevel = 10;
    o.breadMax = 5;
    o.timePerBread = 600;
    o.consumeEveryBattle = 1;
    o.refreshConsumeMoney = 100;
    // Each broken team adds 0.1: one gives 10 %, two give 20 %. The raid below breaks two teams,
    // so it stays under the 0.3 cap.
    o.plunderPercent = 0.1;
    o.plunderTotalPercent = 0.3;
    o.protectTime = 30;
    return t;
}

// Sets up a zone server with the war, hero and guild tables, and wraps each request of the war in
// a helper that returns either the reply or the refusal's code. The helpers take a Player, so one
// test can speak for several accounts in turn.
class ResourceWarZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        // Aliases and message classes are registered before the table is written and before a
        // message is sent, as both depend on the classes being known by name.
        ResourceWarContainer::registerClassAliases();
        registerResourceWarMessageClasses();
        writeTable("ResourceWarContainer", warTable());
        auto heroes = std::make_shared<HeroContainer>();
        for (const char* id : {"h_a1", "h_a2", "h_b1", "h_b2"}) addHeroDesign(*heroes, id, 100);
        writeTable("HeroContainer", heroes);
        // Guilds created for 100 cash from level 5.
        SocietyContainer::registerTypes();
        auto guilds = std::make_shared<SocietyContainer>();
        auto basic = std::make_shared<SocietyBasicData>();
        basic->id = "basic";
        basic->needUserLevel = 5;
        basic->createCost = std::make_shared<RewardData>();
        basic->createCost->type = 200;
        basic->createCost->amountMax = 100;
        basic->maxMemberNum = 4;
        basic->expList = {100};
        guilds->mapDesignData = DesignDataMap{{"basic", basic}};
        writeTable("SocietyContainer", guilds);
        // Comes after the three writeTable calls, since it names the tables they have just
        // written.
        restartWith({"ResourceWarContainer", "HeroContainer", "SocietyContainer"});
    }
    // The design instances belong to their types, not to the fixture, so they outlive a test;
    // without the resets the next one could still find this test's tables.
    void TearDown() override {
        ZoneFixture::TearDown();
        DesignInstance<ResourceWarContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        DesignInstance<SocietyContainer>::resetForTests();
    }
    // The fixture's `player` names one account at a time and moves on with each newPlayer; a test
    // with two accounts keeps each client together with its own user record here.
    struct Player {
        // Borrowed: join() takes the address of the client newPlayer returns by reference, so a
        // Player must not delete it.
        ZoneClient* c;
        DUserInfoPtr u;
    };
    // Level 20 passes the war's opening level of 10 and the guild's 5 but not the upgrade's 30,
    // and 10'000 money is the start the balances below are counted from.
    Player join(const std::string& id, const std::string& name, int32_t level = 20) {
        ZoneClient& c = newPlayer(id, name);
        player->level = level;
        player->money = 10'000;
        return {&c, player};
    }
    // The reply of type T, or null with `code` set to the refusal's.
    template <class T>
    std::shared_ptr<T> send(const Player& p, const NetMessagePtr& m, int32_t* code = nullptr) {
        p.c->send(m);
        std::shared_ptr<T> got;
        std::shared_ptr<SResourceWarErrorResponse> refused;
        // Both kinds of answer are looked for on each pass, so a refusal ends the wait as a reply
        // does. If neither comes, the expectation fails here and the caller gets null with code 0.
        EXPECT_TRUE(pumpZone(*server, {p.c}, [&] {
            got = p.c->take<T>(T::MSG_NUM);
            refused = p.c->take<SResourceWarErrorResponse>(SResourceWarErrorResponse::MSG_NUM);
            return got || refused;
        }));
        // Written on every call that passes `code`: a success sets it to 0, so one variable can
        // serve a whole test without keeping an earlier refusal.
        if (code) *code = refused ? refused->code : 0;
        return got;
    }
    std::shared_ptr<SResourceWarShowResponse> show(const Player& p, int32_t* code = nullptr) {
        return send<SResourceWarShowResponse>(p, std::make_shared<CResourceWarShowRequest>(), code);
    }
    std::shared_ptr<SResourceWarSearchTargetResponse> search(const Player& p, int32_t* code = nullptr) {
        return send<SResourceWarSearchTargetResponse>(p, std::make_shared<CResourceWarSearchTargetRequest>(), code);
    }
    // `team` counts from 0, so A's stored teams are 0 and 1 and the empty third is 2. The reply
    // carries the guid and instance id that checkFight needs.
    std::shared_ptr<SResourceWarInstanceRewardResponse> grant(const Player& p, const std::string& target, int32_t team,
                                                             int32_t* code = nullptr) {
        auto m = std::make_shared<CResourceWarInstanceRewardRequest>();
        m->targetId = target;
        m->index = team;
        return send<SResourceWarInstanceRewardResponse>(p, m, code);
    }
    // A whole fight in three steps: the grant, the checked result, the finish. Null means that the
    // grant or the finish was refused; a test that wants the refusal's code calls grant() or
    // send() itself.
    std::shared_ptr<SResourceWarInstanceFightFinish> fight(const Player& p, const std::string& target, int32_t team,
                                                           bool win, int32_t attackRage = 0, int32_t defendRage = 0) {
        auto g = grant(p, target, team);
        if (!g) return nullptr;
        // `win` goes in here and nowhere else: the finish message below carries the fight's guid
        // and the rages but no verdict. The check therefore has to come before the finish.
        checkFight(*p.c, g->guid, g->instanceId, win);
        auto m = std::make_shared<CResourceWarInstanceFightFinish>();
        m->guid = g->guid;
        // The rages are the client's own claim and are sent unchanged, which lets a test send
        // values out of range and see what the server keeps.
        m->attackRage = attackRage;
        m->defendRage = defendRage;
        return send<SResourceWarInstanceFightFinish>(p, m);
    }
    // A with two defence teams of one hero each (team 2 empty); B with an attack team of two.
    void lineUps(Player& a, Player& b) {
        // storeHero and storeFormation take no account and work on `player`, so it is switched
        // before each side's heroes are stored. It is left on B afterwards.
        player = a.u;
        storeHero("a1", 5, 0);
        storeHero("a2", 5, 0);
        storeFormation("slots_resourcewar_one", {"a1"});
        storeFormation("slots_resourcewar_two", {"a2"});
        player = b.u;
        storeHero("b1", 5, 0);
        storeHero("b2", 5, 0);
        storeFormation("slots_resourcewar_attack", {"b1", "b2"});
    }
};

}  // namespace

TEST_F(ResourceWarZoneTest, BRaidsAsStoredTeamsAndTheRaidEndsOnceWithBothScoresAndReports) {
    Player a = join("acc-a", "甲");
    // A opens the war before the clock moves, so that his point gathers through the full four
    // hours, well under its cap of eight.
    ASSERT_TRUE(show(a));
    Player b = join("acc-b", "乙");
    lineUps(a, b);
    clock->advance(4 * 3'600'000);  // A's point holds 24 cycles: 2400 money
    auto opened = show(b);
    ASSERT_TRUE(opened && opened->userResourceWarInfo);
    EXPECT_EQ(opened->userResourceWarInfo->bread, 5) << "a new player starts full";
    EXPECT_FALSE(opened->targetResourceWarInfo);

    auto found = search(b);
    ASSERT_TRUE(found && found->resourceWarInfo);
    EXPECT_EQ(found->resourceWarInfo->userId, a.u->id) << "the only real player with a defence";
    // A stored two teams, yet three are listed: the empty one keeps its place, and so the index a
    // grant names stays the same.
    ASSERT_EQ(found->resourceWarInfo->defendLineups.size(), 3u);
    EXPECT_EQ(found->money, 10'000 - 100) << "the search's price";
    ASSERT_TRUE(found->ownResourceWarInfo);
    EXPECT_EQ(found->ownResourceWarInfo->targetUserId, a.u->id);

    int32_t code = 0;
    EXPECT_FALSE(grant(b, "someone-else", 0, &code));
    EXPECT_EQ(code, SResourceWarErrorResponse::ERROR_NO_TARGET);
    // Index 2 is A's empty team. It is refused with the code for a team already beaten, and this
    // is also why the raid can end after two wins.
    EXPECT_FALSE(grant(b, a.u->id, 2, &code)) << "an empty team counts as broken";
    EXPECT_EQ(code, SResourceWarErrorResponse::ERROR_ALREADY_SUCCESS);

    // A lost fight: both raiders fall for the rest of the raid; the rages stay inside the battle's bounds.
    auto lost = fight(b, a.u->id, 0, false, 99'999, -5);
    // The lost fight still costs what a fight costs: the count goes to 1 and the bread from 5 to
    // 4.
    ASSERT_TRUE(lost && lost->resourceWarInfo);
    EXPECT_FALSE(lost->bWin);
    const auto& s1 = *lost->resourceWarInfo;
    EXPECT_EQ(s1.fightCount, 1);
    EXPECT_EQ(s1.bread, 4);
    EXPECT_EQ(s1.attackheroHpPct.at("b1"), 0);
    EXPECT_EQ(s1.attackheroHpPct.at("b2"), 0);
    EXPECT_TRUE(s1.defendheroHpPct.empty()) << "the defenders stand";
    // The claimed 99'999 is cut down to the upper bound and the -5 below is raised to 0.
    EXPECT_EQ(s1.attackRage, 400) << "100 rage a bean, three beans and the bar";
    EXPECT_EQ(s1.defendRage, 0);

    // Before a fight a search would pick a target; after the first one the raider is bound to this
    // target, even though he lost.
    EXPECT_FALSE(search(b, &code)) << "no change after a fight";
    EXPECT_EQ(code, SResourceWarErrorResponse::ERROR_CHANGE_TARGET);

    // Team 0 again: a lost fight leaves it standing, so it can still be fought, unlike a team that
    // is broken.
    auto won = fight(b, a.u->id, 0, true);
    ASSERT_TRUE(won && won->resourceWarInfo);
    EXPECT_TRUE(won->bWin);
    EXPECT_EQ(won->resourceWarInfo->defendheroHpPct.at("a1"), 0) << "the broken team's defenders";
    EXPECT_DOUBLE_EQ(won->resourceWarInfo->robPercent, 0.1);
    EXPECT_FALSE(won->report) << "one team still stands";

    // Team 1 is the last one standing, so this finish also ends the raid: the reply brings the
    // report and the rewards, and the raid's target and fight count are cleared.
    auto last = fight(b, a.u->id, 1, true);
    ASSERT_TRUE(last && last->report && last->resourceWarInfo);
    // Two, not three: the empty team lets the raid end but is no success of the raider's.
    EXPECT_EQ(last->successCount, 2);
    EXPECT_EQ(last->resourceWarInfo->fightCount, 0) << "the raid is over";
    EXPECT_FALSE(last->resourceWarInfo->targetUserId);
    EXPECT_EQ(last->resourceWarInfo->integration, 20);
    // An absent last team becomes an empty string, whose substr is empty too, so the comparison
    // fails instead of the access throwing.
    EXPECT_EQ(last->report->lastTeam.value_or("").substr(0, 1), "2");
    ASSERT_EQ(last->rewardInfos.size(), 1u);
    EXPECT_EQ(last->rewardInfos[0]->amount, 480) << "20 % of 2400 money";
    // 10'000 less the search's 100 plus the loot of 480 makes 10'380; the fights themselves cost
    // bread and no money.
    EXPECT_EQ(b.u->money, 10'000 - 100 + 480);

    // The last finish closed the fight, so another one finds nothing to settle and cannot pay the
    // loot again.
    EXPECT_FALSE(send<SResourceWarInstanceFightFinish>(b, std::make_shared<CResourceWarInstanceFightFinish>(), &code))
        << "no fight pending";
    EXPECT_EQ(code, SResourceWarErrorResponse::ERROR_NO_TARGET);

    auto aReports = show(a);
    ASSERT_TRUE(aReports);
    // One report for the raid, not one for each of its three fights; B's own list is held to the
    // same below.
    ASSERT_EQ(aReports->defendWarReports.size(), 1u);
    EXPECT_EQ(aReports->defendWarReports[0]->userId, b.u->id);
    EXPECT_EQ(aReports->defendWarReports[0]->changeScore, 0) << "A had no score to lose";
    auto bReports = send<SResourceWarReportResponse>(b, [] {
        auto m = std::make_shared<CResourceWarReportRequest>();
        m->type = CResourceWarReportRequest::TYPE_ATTACK;
        return m;
    }());
    ASSERT_TRUE(bReports);
    EXPECT_EQ(bReports->warReports.size(), 1u);
    EXPECT_EQ(server->store().rankOf("resourcewar", b.u->id), 1);
    ASSERT_TRUE(b.u->bonusInfo);
    // One lost and two won fights; the refused grants and the refused finish above are not
    // counted.
    EXPECT_EQ(b.u->bonusInfo->resourceWarTimes, 3) << "each fight answered once";

    // A collects what the raid left: 80 % of 2400.
    auto collected = send<SResourcePointGetRewardsResponse>(a, std::make_shared<CResourcePointGetRewardsRequest>());
    ASSERT_TRUE(collected);
    ASSERT_EQ(collected->dRewardInfos.size(), 1u);
    // 2400 less the 480 robbed. The clock has not been advanced since the raid began, so no new
    // cycle adds to it.
    EXPECT_EQ(collected->dRewardInfos[0]->amount, 1920);
}

// Each request is made where one condition is unmet, and the code must name that condition. The
// steps build on each other: the fight left open for one refusal is finished for the next, and the
// window is then let run out.
TEST_F(ResourceWarZoneTest, RefusalsLeaveTheStateAsItWas) {
    Player a = join("acc-a", "甲");
    Player b = join("acc-b", "乙");
    lineUps(a, b);
    int32_t code = 0;
    // The clock has not moved since A joined, so his point is short of the one hour that
    // minIntervalTime asks for.
    EXPECT_FALSE(send<SResourcePointGetRewardsResponse>(a, std::make_shared<CResourcePointGetRewardsRequest>(), &code));
    EXPECT_EQ(code, SResourceWarErrorResponse::ERROR_INTERVALTIME_NOENOUGH) << "less than an hour gathered";
    auto up = std::make_shared<CResourcePointUpgradeRequest>();
    up->level = 1;
    EXPECT_FALSE(send<SResourcePointUpgradeResponse>(a, up, &code));
    EXPECT_EQ(code, SResourceWarErrorResponse::ERROR_USERLEVEL_NOENOUGH);
    EXPECT_EQ(a.u->money, 10'000) << "nothing charged";

    Player low = join("acc-c", "丙", 5);
    // Level 5 is under the opening level of 10, and even showing the war is refused.
    EXPECT_FALSE(show(low, &code));
    EXPECT_EQ(code, SResourceWarErrorResponse::ERROR_OPENLEVEL_NOENOUGH);

    ASSERT_TRUE(search(b));
    // Granted and deliberately not finished: the end request below must meet a running fight. This
    // is why the steps of fight() are taken one by one here.
    auto g = grant(b, a.u->id, 0);
    ASSERT_TRUE(g);
    auto end = std::make_shared<CResourceWarEndRequest>();
    EXPECT_FALSE(send<SResourceWarEndResponse>(b, end, &code)) << "a fight is running";
    EXPECT_EQ(code, SResourceWarErrorResponse::ERROR_IS_FIGHTING);
    // Built once and sent twice, unchanged: refused while the window runs and accepted after it,
    // so that time alone makes the difference.
    auto callBack = std::make_shared<CResourceWarEndRequest>();
    callBack->isCallBack = true;
    callBack->targetId = a.u->id;
    checkFight(*b.c, g->guid, g->instanceId, false);
    auto fin = std::make_shared<CResourceWarInstanceFightFinish>();
    fin->guid = g->guid;
    ASSERT_TRUE(send<SResourceWarInstanceFightFinish>(b, fin));
    // The fight is settled by now, so the refusal is no longer for a running fight but for the
    // 30-minute window.
    EXPECT_FALSE(send<SResourceWarEndResponse>(b, callBack, &code)) << "the window still runs";
    EXPECT_EQ(code, SResourceWarErrorResponse::ERROR_ENDTIME);

    // One minute more than the window of 30. From here new fights are overdue, and the call back
    // that was refused goes through.
    clock->advance(31 * 60'000);
    EXPECT_FALSE(grant(b, a.u->id, 1, &code));
    EXPECT_EQ(code, SResourceWarErrorResponse::ERROR_OVERDUE);
    auto ended = send<SResourceWarEndResponse>(b, callBack);
    ASSERT_TRUE(ended && ended->resourceWarInfo && ended->report);
    // A raid without a broken team still ends with a report, and its target is cleared as after a
    // won one.
    EXPECT_EQ(ended->successCount, 0);
    EXPECT_FALSE(ended->resourceWarInfo->targetUserId);
}

// The guild name on a point is the one the player belongs to now, on his own state and on the raider's target.
TEST_F(ResourceWarZoneTest, APointNamesItsHoldersGuildAndNoneOutsideOne) {
    Player a = join("acc-a", "甲");
    // Covers the guild's price of 100 cash; his level 20 is over the 5 it asks for.
    a.u->cash = 1000;
    Player b = join("acc-b", "乙");
    lineUps(a, b);
    auto make = std::make_shared<CUserCreateSocietyRequest>();
    make->sName = "雄鹰";
    auto made = send<SUserCreateSocietyResponse>(a, make);
    ASSERT_TRUE(made && made->status == SUserCreateSocietyResponse::SUCCESS);

    auto own = show(a);
    ASSERT_TRUE(own && own->userResourceWarInfo);
    // Compared as an optional, so a missing name fails the expectation without being dereferenced.
    EXPECT_EQ(own->userResourceWarInfo->socityName, std::optional<std::string>("雄鹰"));
    auto outside = show(b);
    ASSERT_TRUE(outside && outside->userResourceWarInfo);
    EXPECT_FALSE(outside->userResourceWarInfo->socityName) << "no guild: no name";
    auto found = search(b);
    ASSERT_TRUE(found && found->resourceWarInfo);
    // Asserted first, since the guild name below means something only if the target found is A.
    ASSERT_EQ(found->resourceWarInfo->userId, a.u->id);
    EXPECT_EQ(found->resourceWarInfo->socityName, std::optional<std::string>("雄鹰")) << "the target's guild";
}
