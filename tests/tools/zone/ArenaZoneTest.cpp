// The arena on the zone server across accounts: the ladder with its robots, a fight on another player's stored
// defence line-up that moves both places once and leaves the defender a report, the refusals of a moved rival
// and of a foreign guid, the cash gates of bought challenges and the cooldown, and milestone claims.
#include "support/ZoneFixture.h"

#include "support/FightStages.h"

#include <set>

#include "core/data/DesignInstance.h"
#include "features/arena/ArenaContainer.h"
#include "features/arena/ArenaMessages.h"
#include "features/arena/RankMessages.h"
#include "features/mail/MailMessages.h"
#include "model/hero/Hero.h"
#include "model/tables/HeroContainer.h"
#include "model/user/UserMail.h"
#include "model/wire/UserMessages.h"
#include "platform/amf/Codec.h"
#include "platform/amf/Writer.h"
#include "support/FixedReward.h"

using namespace vt;
using namespace vt::test;

namespace {

std::shared_ptr<RewardData> cashReward(int32_t n) { return test::fixedReward(200, "cash", n); }

// Three robots hold places 1 to 3; milestones at 1, 3 and 5 pay 100, 30 and 5 cash.
std::shared_ptr<ArenaContainer> arenaTable() {
    auto t = std::make_shared<ArenaContainer>();
    t->mapDesignData.emplace();
    auto stage = std::make_shared<ArenaInstanceData>();
    stage->id = "a1";
    stage->block = std::make_shared<BaseArenaBlock>();
    (*t->mapDesignData)["a1"] = stage;
    auto& o = *t->options;
    o.initRankingIndex = 4;
    o.freeChallengeAmount = 2;
    o.failCdTime = 600;
    o.failCdTimeCashPerMinute = 2;
    o.cashChallengeCost = 20;
    o.cashChallengeAmount = 1;
    o.rivalRefreshIndexLimit = 10;
    o.rivalRefreshCdTime = 10;
    for (auto [index, cash] : {std::pair{1, 100}, {3, 30}, {5, 5}}) {
        auto p = std::make_shared<ArenaPriceData>();
        p->index = index;
        p->rewards.push_back(cashReward(cash));
        t->indexPrices.push_back(p);
    }
    return t;
}

class ArenaZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        ArenaContainer::registerClassAliases();
        registerArenaMessageClasses();
        registerRankMessageClasses();
        writeTable("ArenaContainer", arenaTable());
        // The design of the heroes the players defend with, which the robots field as well.
        auto heroes = std::make_shared<HeroContainer>();
        addHeroDesign(*heroes, "h_hA", 100);
        writeTable("HeroContainer", heroes);
        restartWith({"ArenaContainer", "HeroContainer"});
    }
    void TearDown() override {
        ZoneFixture::TearDown();
        DesignInstance<ArenaContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
    }
    struct Player {
        ZoneClient* c;
        DUserInfoPtr u;
    };
    Player join(const std::string& id, const std::string& name) {
        ZoneClient& c = newPlayer(id, name);
        player->level = 10;
        return {&c, player};
    }
    std::shared_ptr<DUserArenaInfo> data(const Player& p) {
        auto r = ask<SArenaGetDataResponse>(*p.c, std::make_shared<CArenaGetDataRequest>(), SArenaGetDataResponse::MSG_NUM);
        return r ? r->info : nullptr;
    }
    // The grant, or null with `code` set to the refusal's.
    std::shared_ptr<SArenaInstanceRewardResponse> challenge(const Player& p, int32_t rivalIndex, bool useCash,
                                                            int32_t* code = nullptr) {
        auto m = std::make_shared<CArenaInstanceRewardRequest>();
        m->rivalIndex = rivalIndex;
        m->useCash = useCash;
        p.c->send(m);
        std::shared_ptr<SArenaInstanceRewardResponse> grant;
        std::shared_ptr<SArenaCodeResponse> refused;
        EXPECT_TRUE(pumpZone(*server, {p.c}, [&] {
            grant = p.c->take<SArenaInstanceRewardResponse>(SArenaInstanceRewardResponse::MSG_NUM);
            refused = p.c->take<SArenaCodeResponse>(SArenaCodeResponse::MSG_NUM);
            return grant || refused;
        }));
        if (code) *code = refused ? refused->code : 0;
        return grant;
    }
    std::shared_ptr<SArenaInstanceFightFinish> finish(const Player& p, const std::string& guid) {
        auto m = std::make_shared<CArenaInstanceFightFinish>();
        m->guid = guid;
        return ask<SArenaInstanceFightFinish>(*p.c, m, SArenaInstanceFightFinish::MSG_NUM);
    }
    std::shared_ptr<SArenaInstanceFightFinish> fight(const Player& p, int32_t rivalIndex, bool win) {
        auto g = challenge(p, rivalIndex, false);
        if (!g) return nullptr;
        checkFight(*p.c, g->guid, g->instanceId, win);
        return finish(p, g->guid);
    }
    int32_t claimCode(const Player& p, int32_t index, std::shared_ptr<SArenaIndexRewardResponse>* out = nullptr) {
        auto m = std::make_shared<CArenaIndexRewardRequest>();
        m->index = index;
        p.c->send(m);
        std::shared_ptr<SArenaIndexRewardResponse> got;
        std::shared_ptr<SArenaCodeResponse> refused;
        EXPECT_TRUE(pumpZone(*server, {p.c}, [&] {
            got = p.c->take<SArenaIndexRewardResponse>(SArenaIndexRewardResponse::MSG_NUM);
            refused = p.c->take<SArenaCodeResponse>(SArenaCodeResponse::MSG_NUM);
            return got || refused;
        }));
        if (out) *out = got;
        return refused ? refused->code : 0;
    }
};

std::vector<int32_t> positions(const DUserArenaInfo& info) {
    std::vector<int32_t> out;
    for (const auto& r : info.rivals)
        if (r) out.push_back(r->index);
    return out;
}

TEST_F(ArenaZoneTest, BFightsAsStoredLineUpBothPlacesChangeOnceAndASeesTheReport) {
    Player a = join("acc-a", "甲");
    auto hero = storeHero("hA", 7, 0);
    storeFormation("slots_arena_defend", {"hA"});
    auto aInfo = data(a);
    ASSERT_TRUE(aInfo);
    EXPECT_EQ(aInfo->currIndex, 4) << "after the three robots";
    EXPECT_EQ(positions(*aInfo), (std::vector<int32_t>{1, 2, 3}));
    ASSERT_TRUE(aInfo->rivals[0]);
    EXPECT_EQ(aInfo->rivals[0]->userId, "robot_1");

    Player b = join("acc-b", "乙");
    auto bInfo = data(b);
    ASSERT_TRUE(bInfo);
    EXPECT_EQ(bInfo->currIndex, 5);
    ASSERT_EQ(positions(*bInfo), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(bInfo->rivals[3]->userId, a.u->id);
    ASSERT_EQ(bInfo->rivals[3]->heroSlots.size(), 1u);
    EXPECT_EQ(bInfo->rivals[3]->heroSlots[0]->level, 7);

    auto grant = challenge(b, 4, false);
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->instanceId, "a1");
    ASSERT_TRUE(grant->rivalTactical && grant->rivalTactical->heroSlots);
    ASSERT_EQ(grant->rivalTactical->heroSlots->size(), 1u);
    EXPECT_EQ((*grant->rivalTactical->heroSlots)[0]->id, "hA") << "A's stored defence";
    checkFight(*b.c, grant->guid, grant->instanceId, true);
    auto won = finish(b, grant->guid);
    ASSERT_TRUE(won && won->arena);
    EXPECT_TRUE(won->bWin);
    EXPECT_EQ(won->arena->currIndex, 4);
    EXPECT_EQ(won->arena->minIndex, 4);
    auto again = finish(b, grant->guid);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->arena->currIndex, 4) << "a re-sent finish moves nothing";

    EXPECT_TRUE(pumpZone(*server, {a.c}, [&] { return a.c->take<SArenaNewReportResponse>(SArenaNewReportResponse::MSG_NUM) != nullptr; }))
        << "A is told while on line";
    auto aAfter = data(a);
    EXPECT_EQ(aAfter->currIndex, 5);
    EXPECT_EQ(aAfter->minIndex, 4) << "the best place stays";
    EXPECT_TRUE(aAfter->hasNewReport);
    auto reports = ask<SArenaShowReportsResponse>(*a.c, std::make_shared<CArenaShowReportsRequest>(),
                                                  SArenaShowReportsResponse::MSG_NUM);
    ASSERT_TRUE(reports);
    ASSERT_EQ(reports->reports.size(), 1u);
    const auto& r = *reports->reports[0];
    EXPECT_EQ(r.userId, b.u->id);
    EXPECT_FALSE(r.attacker);
    EXPECT_FALSE(r.win);
    EXPECT_EQ(r.oldIndex, 4);
    EXPECT_EQ(r.index, 5);
    EXPECT_FALSE(data(a)->hasNewReport);
    EXPECT_EQ(server->store().rankOf("arena", b.u->id), 1) << "the better of the two players";
    (void)hero;
}

TEST_F(ArenaZoneTest, AMovedRivalAndAForeignGuidAreRefused) {
    Player a = join("acc-a", "甲");
    data(a);
    Player b = join("acc-b", "乙");
    ASSERT_EQ(positions(*data(b)).back(), 4);
    // A climbs past robot 3: B's card of place 4 still shows A.
    auto climbed = fight(a, 3, true);
    ASSERT_TRUE(climbed && climbed->bWin);
    EXPECT_EQ(climbed->arena->currIndex, 3);
    int32_t code = 0;
    EXPECT_FALSE(challenge(b, 4, false, &code));
    EXPECT_EQ(code, SArenaCodeResponse::FAIL_FIGHTING_RIVAL);
    EXPECT_FALSE(challenge(b, 9, false, &code)) << "not on B's list";
    EXPECT_EQ(code, SArenaCodeResponse::FAIL_FIGHTING_RIVAL);

    auto grant = challenge(b, 1, false);
    ASSERT_TRUE(grant);
    auto foreign = finish(b, "not-the-granted-guid");
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->code, SArenaInstanceFightFinish::ERROR_CODE_ENERGY_NOT_ENOUGH);
    ASSERT_TRUE(foreign->arena) << "the client takes the verdict's state as its own";
    EXPECT_EQ(foreign->arena->currIndex, 5);
    EXPECT_EQ(data(b)->currIndex, 5);
}

TEST_F(ArenaZoneTest, ARefusedFinishCarriesThePlayersArenaStateAsItStands) {
    Player a = join("acc-a", "甲");
    auto before = data(a);
    ASSERT_TRUE(before);
    auto grant = challenge(a, 1, false);
    ASSERT_TRUE(grant);
    // The fight's result was never checked: its finish is refused.
    auto refused = finish(a, grant->guid);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, SArenaInstanceFightFinish::ERROR_CODE_ENERGY_NOT_ENOUGH);
    EXPECT_FALSE(refused->bWin);
    EXPECT_TRUE(refused->rewards.empty());
    ASSERT_TRUE(refused->arena);
    EXPECT_EQ(refused->lastIndex, before->currIndex);
    EXPECT_EQ(refused->arena->currIndex, before->currIndex);
    EXPECT_EQ(refused->arena->minIndex, before->minIndex);
    EXPECT_EQ(positions(*refused->arena), positions(*before));
    EXPECT_EQ(refused->arena->userName, "甲");
    EXPECT_EQ(refused->arena->challengeRemainCount, before->challengeRemainCount - 1) << "the challenge was spent";
    // Once checked, the same fight still settles.
    checkFight(*a.c, grant->guid, grant->instanceId, false);
    auto settled = finish(a, grant->guid);
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->code, SArenaInstanceFightFinish::CODE_SUCCESS);

    // A player who never opened the arena has no state to carry, and the refusal places him nowhere.
    Player b = join("acc-b", "乙");
    auto none = finish(b, "no-fight");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->code, SArenaInstanceFightFinish::ERROR_CODE_ENERGY_NOT_ENOUGH);
    EXPECT_FALSE(none->arena);
    EXPECT_FALSE(server->store().state("arena.player", b.u->id));
}

TEST_F(ArenaZoneTest, BoughtChallengesAndTheCooldownCostCashOnlyWithConsent) {
    Player a = join("acc-a", "甲");
    data(a);
    ASSERT_TRUE(fight(a, 1, false));  // a loss starts the cooldown
    int32_t code = 0;
    EXPECT_FALSE(challenge(a, 1, false, &code));
    EXPECT_EQ(code, SArenaCodeResponse::FAIL_CD_TIME_LIMIT);
    clock->advance(600'000);
    ASSERT_TRUE(fight(a, 1, false));  // the second free challenge, lost again
    EXPECT_EQ(data(a)->challengeRemainCount, 0);
    EXPECT_FALSE(challenge(a, 1, false, &code));
    EXPECT_EQ(code, SArenaCodeResponse::FAIL_CHALLENGE_COUNT_LIMIT);
    EXPECT_FALSE(challenge(a, 1, true, &code)) << "no cash";
    EXPECT_EQ(code, SArenaCodeResponse::FAIL_CASH_NO_ENOUGH);
    a.u->cash = 1000;
    clock->advance(61'000);  // 539 s left: 9 started minutes at 2
    auto paid = challenge(a, 1, true);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->remainCash, 1000 - 20 - 18);
    auto after = data(a);
    EXPECT_EQ(after->challengeBuyCount, 1);
    EXPECT_EQ(after->fightingCdTimeStart, 0) << "the paid cooldown is over";
    EXPECT_FALSE(challenge(a, 1, true, &code)) << "the allowance of one bought challenge is used";
    EXPECT_EQ(code, SArenaCodeResponse::FAIL_CHALLENGE_COUNT_LIMIT);
    clock->advance(24 * 3600 * 1000);
    EXPECT_EQ(data(a)->challengeRemainCount, 2) << "a new day";
}

TEST_F(ArenaZoneTest, AClaimPaysTheReachedMilestonesNotPaidBeforeAndOnlyOnce) {
    Player a = join("acc-a", "甲");
    data(a);
    Player b = join("acc-b", "乙");
    EXPECT_EQ(data(b)->rewardIndex, -1);
    EXPECT_NE(claimCode(b, 3), 0) << "place 3 not reached";
    EXPECT_NE(claimCode(b, 4), 0) << "no milestone at 4";
    ASSERT_TRUE(fight(b, 3, true));
    ASSERT_EQ(data(b)->minIndex, 3);
    std::shared_ptr<SArenaIndexRewardResponse> got;
    ASSERT_EQ(claimCode(b, 3, &got), 0);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->index, 3);
    EXPECT_EQ(got->rewards.size(), 2u) << "3 and the easier 5, which the claim marks as claimed";
    EXPECT_EQ(b.u->cash, 35);
    EXPECT_NE(claimCode(b, 5), 0);
    EXPECT_NE(claimCode(b, 3), 0);
    EXPECT_EQ(b.u->cash, 35);
    EXPECT_EQ(data(b)->rewardIndex, 3);
}

// The rankings' arena list is the one ladder across accounts: its players best first, each asker's own row.
// The arena's ranking is the ladder as it stands, by place: the robots on their places, then the players, and
// the asking player's own row carries his place (counted from 0 on the wire).
TEST_F(ArenaZoneTest, TheArenaRankingIsTheLadderByPlaceWithTheOwnPlace) {
    Player a = join("acc-a", "甲");
    storeHero("hA", 7, 0);
    storeFormation("slots_arena_defend", {"hA"});
    data(a);
    Player b = join("acc-b", "乙");
    data(b);
    ASSERT_TRUE(fight(b, 4, true));  // B takes A's place
    auto ask = [&](const Player& p, const std::string& type) {
        auto m = std::make_shared<CRankInitRequest>();
        m->typeId = type;
        return ZoneFixture::ask<SRankInitResponse>(*p.c, m, SRankInitResponse::MSG_NUM);
    };
    auto list = ask(a, "arena_rank_list");
    ASSERT_TRUE(list && list->rankList);
    std::vector<std::string> ids;
    std::vector<int32_t> places;
    for (const auto& r : *list->rankList) {
        ASSERT_TRUE(r);
        ids.push_back(r->userId);
        places.push_back(r->ranking);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"robot_1", "robot_2", "robot_3", b.u->id, a.u->id}));
    EXPECT_EQ(places, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ((*list->rankList)[0]->userName, "守擂者1");
    EXPECT_EQ((*list->rankList)[0]->userIcon, "h_hA") << "a robot's head is its lead hero";
    EXPECT_GT((*list->rankList)[4]->fightingNum, 0) << "A's defence line-up";
    ASSERT_TRUE(list->ownRankInfo);
    EXPECT_EQ(list->ownRankInfo->userId, a.u->id);
    EXPECT_EQ(list->ownRankInfo->ranking, 4) << "fifth, counted from 0";
    // A player who never opened the arena is not placed, and asking does not put him on the ladder.
    Player c = join("acc-c", "丙");
    auto outside = ask(c, "arena_rank_list");
    ASSERT_TRUE(outside && outside->ownRankInfo && outside->rankList);
    EXPECT_LT(outside->ownRankInfo->ranking, 0);
    EXPECT_EQ(outside->rankList->size(), 5u);
    EXPECT_EQ(data(c)->currIndex, 6) << "he joins at the ladder's end when he opens the arena";
    auto unknown = ask(a, "no_such_list");
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->rankList);
}

// The ranking's page is built once and kept while nothing it shows changes; a rename of a player on it and a
// swap of places after a win show in the next read.
TEST_F(ArenaZoneTest, TheRankingPageIsKeptUntilTheLadderOrAPlayerOnItChanges) {
    Player a = join("acc-a", "甲");
    storeHero("hA", 7, 0);
    storeFormation("slots_arena_defend", {"hA"});
    data(a);
    // B only ever talks over the wire, so the store vouches that his record is what it stored.
    ZoneClient& bc = connect();
    login(bc, "acc-b");
    ASSERT_TRUE(create(bc, "乙"));
    Player b{&bc, nullptr};
    ASSERT_TRUE(data(b));
    auto ask = [&](const Player& p) {
        auto m = std::make_shared<CRankInitRequest>();
        m->typeId = "arena_rank_list";
        return ZoneFixture::ask<SRankInitResponse>(*p.c, m, SRankInitResponse::MSG_NUM);
    };
    auto shown = [](const SRankInitResponse& r) {
        std::vector<std::string> names;
        for (const auto& row : r.rankList.value_or(std::vector<DRankListInfoPtr>{})) names.push_back(row->userName);
        return names;
    };
    auto first = ask(b);
    ASSERT_TRUE(first && first->rankList && first->ownRankInfo);
    EXPECT_EQ(shown(*first), (std::vector<std::string>{"守擂者1", "守擂者2", "守擂者3", "甲", "乙"}));
    const std::string bId = first->ownRankInfo->userId;
    // Read again with nothing changed: the same rows. A's record was handed out outside a request (by this
    // test), which the store cannot vouch for, so his row is made again.
    DUserInfo nobody;
    nobody.id = "nobody";
    auto again = zone::arenaRanking(*server, nobody, 50), still = zone::arenaRanking(*server, nobody, 50);
    ASSERT_EQ(again.rows.size(), 5u);
    ASSERT_EQ(still.rows.size(), 5u);
    for (size_t i : {0, 1, 2, 4}) EXPECT_EQ(again.rows[i], still.rows[i]) << "row " << i << " was built again";
    EXPECT_NE(again.rows[3], still.rows[3]);

    auto rename = std::make_shared<CUserChangeNameRequest>();
    rename->newName = "乙二";
    auto renamed = ZoneFixture::ask<SUserChangeNameResponse>(bc, rename, SUserChangeNameResponse::MSG_NUM);
    ASSERT_TRUE(renamed);
    ASSERT_EQ(renamed->status, SUserChangeNameResponse::SUCCESS);
    auto afterRename = ask(a);
    ASSERT_TRUE(afterRename);
    EXPECT_EQ(shown(*afterRename), (std::vector<std::string>{"守擂者1", "守擂者2", "守擂者3", "甲", "乙二"}));

    auto won = fight(b, 4, true);  // B takes A's place
    ASSERT_TRUE(won && won->bWin);
    auto afterWin = ask(a);
    ASSERT_TRUE(afterWin && afterWin->rankList && afterWin->ownRankInfo);
    EXPECT_EQ(shown(*afterWin), (std::vector<std::string>{"守擂者1", "守擂者2", "守擂者3", "乙二", "甲"}));
    EXPECT_EQ((*afterWin->rankList)[3]->userId, bId);
    EXPECT_EQ((*afterWin->rankList)[3]->ranking, 3);
    EXPECT_EQ(afterWin->ownRankInfo->ranking, 4) << "A's own row follows his new place";
}

// The arena list's reply is encoded once and sent as those bytes while the page and the reader's own row stand.
// What arrives is what a fresh encoding of its decoded value gives, and it follows the reader's own row (the
// page unchanged) and the ladder.
TEST_F(ArenaZoneTest, TheKeptRankingReplyIsAFreshEncodingAndFollowsItsRows) {
    Player a = join("acc-a", "甲");
    storeHero("hA", 7, 0);
    storeFormation("slots_arena_defend", {"hA"});
    data(a);
    // B and C only talk over the wire, so the store vouches for their records and their own rows are kept.
    ZoneClient& bc = connect();
    login(bc, "acc-b");
    ASSERT_TRUE(create(bc, "乙"));
    Player b{&bc, nullptr};
    ASSERT_TRUE(data(b));
    ZoneClient& cc = connect();  // C never opens the arena: he is not on the page
    login(cc, "acc-c");
    ASSERT_TRUE(create(cc, "丙"));
    bc.keepBodies = cc.keepBodies = true;
    auto read = [&](ZoneClient& c) {
        c.bodies.clear();
        auto m = std::make_shared<CRankInitRequest>();
        m->typeId = "arena_rank_list";
        EXPECT_TRUE(ZoneFixture::ask<SRankInitResponse>(c, m, SRankInitResponse::MSG_NUM));
        std::vector<uint8_t> body;
        for (const auto& x : c.bodies)
            if (ZoneClient::numberOf(amf::decode(std::span(x))) == SRankInitResponse::MSG_NUM) body = x;
        return body;
    };
    auto decoded = [](const std::vector<uint8_t>& body) {
        amf::Value v = amf::decode(std::span(body));
        return v.isTyped() ? std::dynamic_pointer_cast<SRankInitResponse>(v.asTyped()) : nullptr;
    };
    auto fresh = [](const std::vector<uint8_t>& body) {
        amf::Value v = amf::decode(std::span(body));
        std::vector<uint8_t> out;
        amf::Writer w(out);
        w.write(v);
        return out;
    };
    auto shown = [&](const std::vector<uint8_t>& body) {
        std::vector<std::string> names;
        auto r = decoded(body);
        if (!r) return names;
        for (const auto& row : r->rankList.value_or(std::vector<DRankListInfoPtr>{})) names.push_back(row->userName);
        names.push_back(r->ownRankInfo ? r->ownRankInfo->userName : "-");
        return names;
    };
    const auto b1 = read(bc), b2 = read(bc);
    ASSERT_FALSE(b1.empty());
    EXPECT_EQ(b2, b1) << "nothing changed";
    EXPECT_EQ(fresh(b2), b2);
    EXPECT_EQ(shown(b2), (std::vector<std::string>{"守擂者1", "守擂者2", "守擂者3", "甲", "乙", "乙"}));
    const auto c1 = read(cc);
    EXPECT_EQ(fresh(c1), c1);
    EXPECT_EQ(shown(c1), (std::vector<std::string>{"守擂者1", "守擂者2", "守擂者3", "甲", "乙", "丙"}));

    // C's own row changes while the page stands.
    auto rename = std::make_shared<CUserChangeNameRequest>();
    rename->newName = "丙二";
    auto renamed = ZoneFixture::ask<SUserChangeNameResponse>(cc, rename, SUserChangeNameResponse::MSG_NUM);
    ASSERT_TRUE(renamed);
    ASSERT_EQ(renamed->status, SUserChangeNameResponse::SUCCESS);
    const auto c2 = read(cc);
    EXPECT_NE(c2, c1);
    EXPECT_EQ(fresh(c2), c2);
    EXPECT_EQ(shown(c2), (std::vector<std::string>{"守擂者1", "守擂者2", "守擂者3", "甲", "乙", "丙二"}));
    EXPECT_EQ(read(bc), b2) << "B's reply stands";

    auto won = fight(b, 4, true);  // B takes A's place
    ASSERT_TRUE(won && won->bWin);
    const auto b3 = read(bc);
    EXPECT_NE(b3, b2);
    EXPECT_EQ(fresh(b3), b3);
    EXPECT_EQ(shown(b3), (std::vector<std::string>{"守擂者1", "守擂者2", "守擂者3", "乙", "甲", "乙"}));
    const auto r3 = decoded(b3);
    ASSERT_TRUE(r3 && r3->ownRankInfo);
    EXPECT_EQ(r3->ownRankInfo->ranking, 3) << "B's own row follows his new place";
}

// A new player's first fighting-power list already holds him: the list reads his power as the request wrote
// it, not only once it is committed.
TEST_F(ArenaZoneTest, TheFirstFightingListHoldsTheAskingPlayerWithHisPlace) {
    Player a = join("acc-a", "甲");
    storeHero("hA", 7, 0);
    auto m = std::make_shared<CRankInitRequest>();
    m->typeId = "fightint_rank_list";
    auto list = ZoneFixture::ask<SRankInitResponse>(*a.c, m, SRankInitResponse::MSG_NUM);
    ASSERT_TRUE(list && list->rankList && list->ownRankInfo);
    ASSERT_EQ(list->rankList->size(), 1u);
    EXPECT_EQ((*list->rankList)[0]->userId, a.u->id);
    EXPECT_EQ((*list->rankList)[0]->ranking, 0);
    EXPECT_EQ(list->ownRankInfo->ranking, 0) << "first, counted from 0";
}

// The fighting-power list shows the power the player's own top bar shows: his heroes as the client builds them,
// with what their favour adds, not their bare figures.
TEST_F(ArenaZoneTest, TheFightingListCountsWhatTheHeroesFavourAdds) {
    auto heroes = std::make_shared<HeroContainer>();
    addHeroDesign(*heroes, "h_hA", 100);
    auto favour = std::make_shared<HeroFavourData>();
    favour->levelAttributes[1] = {{Hero::PROP_MAX_HP, 1000}};
    heroes->mapFavourAttribute["h_hA"] = favour;
    writeTable("HeroContainer", heroes);
    restartWith({"ArenaContainer", "HeroContainer"});
    Player a = join("acc-a", "甲");
    auto stored = storeHero("hA", 7, 0);
    Hero bare;
    bare.initByMsg(*stored, nullptr);
    stored->favourLevel = 1;
    auto m = std::make_shared<CRankInitRequest>();
    m->typeId = "fightint_rank_list";
    auto list = ZoneFixture::ask<SRankInitResponse>(*a.c, m, SRankInitResponse::MSG_NUM);
    ASSERT_TRUE(list && list->ownRankInfo);
    EXPECT_EQ(list->ownRankInfo->fightingNum, bare.fightingNumber() + 1000 / 10) << "a tenth of the favour's hit points";
}

// The rivals' cards show heads: a robot's is its lead hero.
TEST_F(ArenaZoneTest, RobotRivalsCarryTheirLeadHeroAsTheirHead) {
    Player a = join("acc-a", "甲");
    auto info = data(a);
    ASSERT_TRUE(info);
    ASSERT_FALSE(info->rivals.empty());
    for (const auto& r : info->rivals) {
        ASSERT_TRUE(r);
        EXPECT_EQ(r->userIcon, "h_hA") << r->userId;
    }
}


// Robots field heroes of the hero table, but never the team fight's ghost, which is a design of that table too.
class ArenaRobotZoneTest : public ArenaZoneTest {
protected:
    void SetUp() override {
        ArenaZoneTest::SetUp();
        auto heroes = std::make_shared<HeroContainer>();
        heroes->mapDesignData = DesignDataMap{};
        for (const char* id : {"Mghost", "h1", "h2"}) {
            auto d = std::make_shared<HeroData>();
            d->id = id;
            (*heroes->mapDesignData)[id] = d;
        }
        writeTable("HeroContainer", heroes);
        restartWith({"ArenaContainer", "HeroContainer"});
    }
    void TearDown() override {
        ArenaZoneTest::TearDown();
        DesignInstance<HeroContainer>::resetForTests();
    }
};

TEST_F(ArenaRobotZoneTest, RobotsFieldEveryHeroDesignButTheGhost) {
    Player a = join("acc-a", "甲");
    auto info = data(a);
    ASSERT_TRUE(info);
    ASSERT_EQ(info->rivals.size(), 3u);
    std::set<std::string> fielded;
    for (const auto& r : info->rivals) {
        ASSERT_TRUE(r);
        int heroes = 0;
        for (const auto& h : r->heroSlots)
            if (h) ++heroes, fielded.insert(h->dataId);
        EXPECT_EQ(heroes, 3) << r->userId;
    }
    EXPECT_EQ(fielded, (std::set<std::string>{"h1", "h2"}));
}

// Each day at 21:00 the ladder's players are mailed the band of their place: 50 cash for places 1 to 3, 10 cash
// for 4 to 9.
class ArenaDailyMailZoneTest : public ArenaZoneTest {
protected:
    void SetUp() override {
        ArenaZoneTest::SetUp();
        auto t = arenaTable();
        t->options->indexMailSendTime = "21:00:00";
        t->options->indexMailTitle = "竞技场排名奖励";
        t->options->indexMailContent = "恭喜您在竞技场获得第{index}名";
        for (auto [from, cash] : {std::pair{1, 50}, {4, 10}, {9, 10}}) {
            auto band = std::make_shared<ArenaRewardData>();
            band->minIndex = from;
            band->rewards.push_back(cashReward(cash));
            t->indexRewards.push_back(band);
        }
        writeTable("ArenaContainer", t);
        restartWith({"ArenaContainer"});
    }
    std::vector<std::shared_ptr<DMailInfo>> mails(const Player& p) {
        std::vector<std::shared_ptr<DMailInfo>> out;
        auto account = server->store().findByUserId(p.u->id);
        if (account && account->user)
            for (const auto& [id, m] : account->user->mailInfo) out.push_back(m);
        return out;
    }
};

TEST_F(ArenaDailyMailZoneTest, EachPlayerIsMailedTheBandOfThePlaceHeldOncePerDayAndNewcomersWaitForTheNextDay) {
    // The clock stands at 22:13 of a server day: today's send time has passed before anyone joined.
    Player a = join("acc-a", "甲");
    ASSERT_EQ(data(a)->currIndex, 4);
    Player b = join("acc-b", "乙");
    ASSERT_EQ(data(b)->currIndex, 5);
    EXPECT_TRUE(mails(a).empty()) << "a newcomer held no place at today's send time";
    EXPECT_TRUE(mails(b).empty());

    clock->advance(86'400'000);
    ASSERT_TRUE(data(a));
    for (const auto& [p, place] : {std::pair{a, 4}, {b, 5}}) {
        auto got = mails(p);
        ASSERT_EQ(got.size(), 1u) << "place " << place;
        EXPECT_EQ(got[0]->title, "竞技场排名奖励");
        EXPECT_EQ(got[0]->textContent, "恭喜您在竞技场获得第" + std::to_string(place) + "名");
        ASSERT_TRUE(got[0]->attachments);
        ASSERT_EQ(got[0]->attachments->size(), 1u);
        EXPECT_EQ((*got[0]->attachments)[0]->rewardDataID, "cash");
        EXPECT_EQ((*got[0]->attachments)[0]->amount, 10);
    }
    EXPECT_TRUE(pumpZone(*server, {b.c}, [&] { return b.c->take<SMailNew>(SMailNew::MSG_NUM) != nullptr; }))
        << "B, on line, is told of the mail";
    // More requests the same day, by either player, mail nothing more.
    data(b);
    data(a);
    EXPECT_EQ(mails(a).size(), 1u);
    EXPECT_EQ(mails(b).size(), 1u);
    // A climbs to place 3; the next day pays that place's band.
    ASSERT_TRUE(fight(a, 3, true));
    clock->advance(86'400'000);
    data(b);
    auto next = mails(a);
    ASSERT_EQ(next.size(), 2u);
    double cash = 0;
    for (const auto& m : next)
        if (m->attachments && !m->attachments->empty()) cash += m->attachments->front()->amount;
    EXPECT_EQ(cash, 10 + 50);
}

}  // namespace
