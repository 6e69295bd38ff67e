// Friends and mail between two players of one server: applications and their limits, the friendship on both
// sides, energy gifts given and collected once, and a mail's attachment granted once however often it is
// collected; the friendly duel on a friend's stored defence, which only a friend can be challenged to and which
// grants nothing, won or lost.
#include "support/ZoneFixture.h"

#include "support/FightStages.h"

#include "core/data/DesignInstance.h"
#include "features/arena/ArenaContainer.h"
#include "features/friend/FriendMessages.h"
#include "features/mail/MailMessages.h"
#include "model/tables/FriendsContainer.h"

using namespace vt;
using namespace vt::test;

namespace {

// Holds what the friend and mail tests share: the table of limits, players that pair a client with
// a user record, and one helper per kind of request. The duel fixture below builds on it.
class FriendMailZoneTest : public ZoneFixture {
protected:
    // Two friends and two applications are the default; a test that needs tighter limits calls
    // useLimits again before its players join.
    void SetUp() override {
        ZoneFixture::SetUp();
        useLimits(2, 2);
    }
    // The loaded friends table is held in a DesignInstance outside the fixture, so it is reset
    // here to keep its limits out of later tests.
    void TearDown() override {
        ZoneFixture::TearDown();
        DesignInstance<FriendsContainer>::resetForTests();
    }
    // Friends and applications at most `friends` and `applys`; three gifts a day of 5 energy.
    void useLimits(int32_t friends, int32_t applys) {
        auto t = std::make_shared<FriendsContainer>();
        auto d = std::make_shared<FriendsInteractData>();
        d->id = "1";
        d->friendsMax = friends;
        d->applyMax = applys;
        d->maxEnergyTimes = 3;
        d->bonusPoint = 5;
        t->mapDesignData = DesignDataMap{{"1", d}};
        // Writing the table does not change a running server, so the restart has to follow. Since
        // it also replaces the server, call this before joining players.
        writeTable("FriendsContainer", t);
        restartWith({"FriendsContainer"});
    }
    // The client pointer does not own its client and goes stale when the fixture's clients are
    // cleared. The record is shared and stays readable after that.
    struct Player {
        ZoneClient* c;
        DUserInfoPtr u;
    };
    // The fixture's player is copied at once, because the next join replaces it.
    Player join(const std::string& login, const std::string& name) {
        ZoneClient& c = newPlayer(login, name);
        return {&c, player};
    }
    // Works for the friend requests that name the other player by gamerTag. The tests put the user
    // id there, not the display name.
    template <class M>
    static std::shared_ptr<M> request(const std::string& tag) {
        auto m = std::make_shared<M>();
        m->gamerTag = tag;
        return m;
    }
    // Success and refusal both come back as an SFriendCode, so one call serves both. -999 stands
    // for no answer at all and matches no expected code.
    int32_t apply(const Player& from, const Player& to) {
        auto r = ask<SFriendCode>(*from.c, request<CFriendAddRequest>(to.u->id), SFriendCode::MSG_NUM);
        return r ? r->code : -999;
    }
    // The first player is the one who accepts, the second the one who applied. The answer is the
    // accepting player's new list; a refusal would arrive as a code and not here.
    std::shared_ptr<SFriendListResponse> agree(const Player& p, const Player& applicant) {
        return ask<SFriendListResponse>(*p.c, request<CFriendAgreeApplyRequest>(applicant.u->id),
                                        SFriendListResponse::MSG_NUM);
    }
    std::shared_ptr<SFriendListResponse> list(const Player& p) {
        return ask<SFriendListResponse>(*p.c, std::make_shared<CFriendListRequest>(), SFriendListResponse::MSG_NUM);
    }
    // The lists pushed to the player, once `n` have come, oldest first.
    std::vector<std::shared_ptr<SFriendListResponse>> pushedLists(const Player& p, size_t n) {
        // Counts the lists without taking them out, so the condition can be evaluated on each pass
        // of the pump and the loop below still finds them.
        auto waiting = [&] {
            size_t k = 0;
            for (const auto& v : p.c->received) k += ZoneClient::numberOf(v) == SFriendListResponse::MSG_NUM;
            return k;
        };
        // An EXPECT and not an ASSERT, since the function returns a value. A shortfall is reported
        // and the lists that did come are returned, so callers check the size before indexing.
        EXPECT_TRUE(pumpZone(*server, {p.c}, [&] { return waiting() >= n; })) << "no " << n << " pushed lists";
        std::vector<std::shared_ptr<SFriendListResponse>> out;
        while (auto l = p.c->take<SFriendListResponse>(SFriendListResponse::MSG_NUM)) out.push_back(l);
        return out;
    }
    // Reduces a list to its ids for comparison in order. A null entry becomes "?" so that it shows
    // up in the failure text and does not shift the rest.
    static std::vector<std::string> tags(const std::vector<std::shared_ptr<DFriendInfo>>& v) {
        std::vector<std::string> out;
        for (const auto& f : v) out.push_back(f ? f->gamerTag : "?");
        return out;
    }
};

TEST_F(FriendMailZoneTest, ApplicationsAreRefusedWithTheirCodes) {
    // With one place for friends and one for applications, each kind of full list is reached with
    // four players.
    useLimits(1, 1);
    Player a = join("a", "甲方"), b = join("b", "乙方"), c = join("c", "丙方"), d = join("d", "丁方");
    EXPECT_EQ(apply(a, a), SFriendCode::STATUS_ADD_FRIEND_IS_SELF);
    auto nobody = request<CFriendAddRequest>("999999");
    EXPECT_EQ(ask<SFriendCode>(*a.c, nobody, SFriendCode::MSG_NUM)->code, SFriendCode::STATUS_USER_NOT_EXIST);

    EXPECT_EQ(apply(a, b), SFriendCode::APPLY_IS_SEND);
    EXPECT_EQ(apply(a, b), SFriendCode::STATUS_ADD_FRIENDlIST__ALREADY) << "one application is enough";
    EXPECT_EQ(apply(c, b), SFriendCode::STATUS_DEST_FULL) << "b's one application place is taken";
    // Accepting empties b's application place and fills the one friend place of both a and b. The
    // next three refusals depend on this.
    ASSERT_TRUE(agree(b, a));
    EXPECT_EQ(apply(a, b), SFriendCode::STATUS_ADD_FRIEND_IS_ALREADY);
    EXPECT_EQ(apply(a, c), SFriendCode::STATUS_SELF_FULL) << "a has its one friend";
    // The same full list seen from the other side: a has no room, so for the applicant d it is the
    // destination that is full.
    EXPECT_EQ(apply(d, a), SFriendCode::STATUS_DEST_FULL);
    // An application the list has no room for when it is accepted stays refused, and stays waiting.
    EXPECT_EQ(apply(c, d), SFriendCode::APPLY_IS_SEND);
    // Two limits are hit at once, as d's application place is held by c. The code for a's own full
    // list wins, so the sender is checked first.
    EXPECT_EQ(apply(a, d), SFriendCode::STATUS_SELF_FULL);
    auto dl = list(d);
    ASSERT_TRUE(dl);
    // The refused application left no trace; c's is still the one waiting.
    EXPECT_EQ(tags(dl->applys), std::vector<std::string>{c.u->id});
}

TEST_F(FriendMailZoneTest, AcceptingRefusingAndRemovingChangeBothSides) {
    Player a = join("a", "甲方"), b = join("b", "乙方"), c = join("c", "丙方");
    ASSERT_EQ(apply(a, c), SFriendCode::APPLY_IS_SEND);
    ASSERT_EQ(apply(b, c), SFriendCode::APPLY_IS_SEND);
    // c is online: each application reaches it at once as its new list, as its friends screen shows lists.
    auto pushed = pushedLists(c, 2);
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_EQ(tags(pushed[0]->applys), std::vector<std::string>{a.u->id});
    // A push carries the whole list and not just the new entry, so the second one holds both
    // applications in the order they were made.
    EXPECT_EQ(tags(pushed[1]->applys), (std::vector<std::string>{a.u->id, b.u->id}));
    EXPECT_EQ(pushed[1]->panelType, SFriendListResponse::FRIEND_TYPE);
    EXPECT_TRUE(pushed[1]->applys[1]->online);
    ASSERT_EQ(apply(a, c), SFriendCode::STATUS_ADD_FRIENDlIST__ALREADY);
    // This takes the answer to c's own request out of the queue. A list found after it could only
    // be a push, and the check below expects none.
    auto cl = list(c);
    EXPECT_EQ(tags(cl->applys), (std::vector<std::string>{a.u->id, b.u->id}));
    EXPECT_FALSE(c.c->take<SFriendListResponse>(SFriendListResponse::MSG_NUM)) << "a refused application pushes nothing";
    EXPECT_EQ(ask<SFriendCode>(*c.c, request<CFriendAgreeApplyRequest>("999999"), SFriendCode::MSG_NUM)->code,
              SFriendCode::STATUS_APPLY_NOT_EXIST);

    auto after = agree(c, a);
    EXPECT_EQ(tags(after->friends), std::vector<std::string>{a.u->id});
    // Accepting one application moves that player to the friends and leaves the other waiting,
    // which gives the refusal of all something to remove.
    EXPECT_EQ(tags(after->applys), std::vector<std::string>{b.u->id});
    EXPECT_TRUE(after->friends[0]->online);
    // a sent nothing after applying; the friendship was entered on its side by c's acceptance.
    EXPECT_EQ(tags(list(a)->friends), std::vector<std::string>{c.u->id});

    auto refuseAll = std::make_shared<CFriendRefuseApplyRequest>();
    // With this flag set no gamerTag is needed, and the waiting applications are dropped together.
    refuseAll->allRefuse = true;
    EXPECT_TRUE(ask<SFriendListResponse>(*c.c, refuseAll, SFriendListResponse::MSG_NUM)->applys.empty());

    auto removed = ask<SFriendListResponse>(*a.c, request<CFriendRemoveRequest>(c.u->id),
                                            SFriendListResponse::MSG_NUM);
    EXPECT_TRUE(removed->friends.empty());
    EXPECT_TRUE(list(c)->friends.empty()) << "a removal ends the friendship on both sides";
}

TEST_F(FriendMailZoneTest, EnergyGiftsAreCountedPerDayAndCollectedOnce) {
    Player a = join("a", "甲方"), b = join("b", "乙方"), c = join("c", "丙方");
    ASSERT_EQ(apply(a, b), SFriendCode::APPLY_IS_SEND);
    ASSERT_TRUE(agree(b, a));
    // Returns the result code of one gift, or -999 if no answer came. Each gift is of the size set
    // in the table, so the request names just the receiver.
    auto give = [&](const Player& from, const Player& to) {
        auto r = ask<SFriendsSendOutEnergyResponse>(*from.c, request<CFriendsSendOutEnergy>(to.u->id),
                                                    SFriendsSendOutEnergyResponse::MSG_NUM);
        return r ? r->result : -999;
    };
    EXPECT_EQ(give(a, c), SFriendsSendOutEnergyResponse::TARGET_IS_NOT_FRIENDS);
    EXPECT_EQ(give(a, b), SFriendsSendOutEnergyResponse::SUCCESS);
    // The daily allowance is three gifts, so the second is refused for going to the same friend
    // again and not for the count.
    EXPECT_EQ(give(a, b), SFriendsSendOutEnergyResponse::ALREADY_SEND);
    std::shared_ptr<SFriendsReceiveEnergy> push;
    // b did not ask for this message; it arrives because b is online. The message is taken inside
    // the condition, so the pump stops as soon as it is in hand.
    ASSERT_TRUE(pumpZone(*server, {b.c}, [&] { return (push = b.c->take<SFriendsReceiveEnergy>(1017015)) != nullptr; }));
    EXPECT_EQ(push->energyReceive, std::vector<std::string>{a.u->id});

    const int32_t before = b.u->energy;
    auto collect = [&] {
        return ask<SFriendsGetEnergyResponse>(*b.c, request<CFriendsGetEnergy>(a.u->id),
                                              SFriendsGetEnergyResponse::MSG_NUM);
    };
    auto first = collect();
    EXPECT_EQ(first->result, SFriendsGetEnergyResponse::SUCCESS);
    EXPECT_EQ(first->energy, 5);
    EXPECT_EQ(first->getEnergyEveryDay, 1);
    // The first collection used the gift up, so nothing from this friend is left to collect.
    EXPECT_EQ(collect()->result, SFriendsGetEnergyResponse::NO_THIS_FRIENDS);
    // One gift of 5 after two collections: before + 5, not before + 10.
    EXPECT_EQ(b.u->energy, before + 5);

    // The next server day the same friend may be given energy again.
    clock->advance(86'400'000);
    // The same call was refused a moment ago; a full day on the clock is what makes it pass.
    EXPECT_EQ(give(a, b), SFriendsSendOutEnergyResponse::SUCCESS);
}

TEST_F(FriendMailZoneTest, AFriendRequestAndAMailTravelBetweenAccountsAndTheAttachmentIsGrantedOnce) {
    Player a = join("a", "甲方"), b = join("b", "乙方");
    ASSERT_EQ(apply(a, b), SFriendCode::APPLY_IS_SEND);

    // b logs in again: the login record carries the waiting application.
    clients.clear();
    // Clearing the clients left the pointers in a and b stale. From here on a is used through its
    // record alone, and b gets its new client below.
    ZoneClient& bc = connect();
    auto relog = login(bc, "b");
    ASSERT_TRUE(relog && relog->user && relog->user->friendsListInfo);
    EXPECT_EQ(tags(relog->user->friendsListInfo->friendListResponse->applys), std::vector<std::string>{a.u->id});
    b.c = &bc;
    EXPECT_EQ(tags(agree(b, a)->friends), std::vector<std::string>{a.u->id});

    // a's mail to b with 500 money, pushed to b who is online.
    auto money = std::make_shared<DRewardInfo>();
    money->type = 100;
    money->amount = 500;
    // The last argument is the life of the mail in days: the test of an expired mail passes 1 and
    // finds it gone just after one day.
    auto sent = zone::sendMail(*server, b.u->id, "来信", "收下", {money}, 7);
    // The mail was made by a direct call and not while handling a client's message, so the test
    // commits the change itself before it waits for the push.
    server->store().commitLoose();
    ASSERT_TRUE(sent);
    std::shared_ptr<SMailNew> pushed;
    ASSERT_TRUE(pumpZone(*server, {&bc}, [&] { return (pushed = bc.take<SMailNew>(SMailNew::MSG_NUM)) != nullptr; }));
    ASSERT_EQ(pushed->mailList.size(), 1u);
    EXPECT_FALSE(pushed->refreshAll);

    // Read after the mail has arrived and before it is claimed, so the difference at the end is
    // the attachment alone.
    const double before = b.u->money;
    auto claim = std::make_shared<CMailGetAttachments>();
    claim->mailId = sent->id;
    // The same request twice at once, as a re-send would have it: one grant, one refusal.
    bc.send(claim);
    bc.send(claim);
    std::shared_ptr<SMailGetAttachmentsResp> granted;
    std::shared_ptr<SMailError> refused;
    ASSERT_TRUE(pumpZone(*server, {&bc}, [&] {
        // Taking a message removes it from the queue, and the two answers may come in different
        // passes. Without the guards a later pass would overwrite an answer already in hand with
        // null.
        if (!granted) granted = bc.take<SMailGetAttachmentsResp>(SMailGetAttachmentsResp::MSG_NUM);
        if (!refused) refused = bc.take<SMailError>(SMailError::MSG_NUM);
        return granted && refused;
    }));
    ASSERT_EQ(granted->rewardList.size(), 1u);
    EXPECT_EQ(granted->rewardList[0]->amount, 500);
    // The grant removes the mail, so the second request meets a mail that does not exist. That is
    // what keeps a repeated request from being paid twice.
    EXPECT_EQ(refused->code, SMailError::MAIL_NO_EXIST);
    EXPECT_EQ(b.u->money, before + 500);

    // A second client of b after a restart finds the mail gone too.
    restartWith({"FriendsContainer"});
    ZoneClient& again = connect();
    login(again, "b");
    // The same claim, now sent to a restarted server: the removal must have been stored, or the
    // attachment could be collected again.
    EXPECT_EQ(ask<SMailError>(again, claim, SMailError::MSG_NUM)->code, SMailError::MAIL_NO_EXIST);
    // The record is looked up in the new server's store, because b.u was obtained from the server
    // before the restart.
    auto account = server->store().find("b");
    EXPECT_EQ(account->user->money, before + 500);
    auto listed = ask<SMailNew>(again, std::make_shared<CMailListRequest>(), SMailNew::MSG_NUM);
    // A requested list replaces what the client holds, so refreshAll is true; the push of a single
    // new mail above had it false.
    EXPECT_TRUE(listed->refreshAll);
    EXPECT_TRUE(listed->mailList.empty());
}

TEST_F(FriendMailZoneTest, AConnectionWithoutAPlayerIsRefused) {
    ZoneClient& c = connect();
    // This account has logged in but has not created a player, so the handlers run without a user
    // record.
    login(c, "nobody-yet");
    EXPECT_EQ(ask<SFriendCode>(c, std::make_shared<CFriendListRequest>(), SFriendCode::MSG_NUM)->code,
              SFriendCode::USER_NOT_CACHE);
    auto claim = std::make_shared<CMailGetAttachments>();
    claim->mailId = "mail_1";
    c.send(claim);
    // Any answer will do here. The test asks for a reply and a server that keeps running, not for
    // a certain code.
    EXPECT_TRUE(pumpZone(*server, {&c}, [&] { return !c.received.empty(); })) << "answered, not crashed";
}

TEST_F(FriendMailZoneTest, MailPastItsEndIsDeletedAndNotGranted) {
    Player b = join("b", "乙方");
    auto cash = std::make_shared<DRewardInfo>();
    cash->type = 200;
    cash->amount = 30;
    auto m = zone::sendMail(*server, b.u->id, "旧信", "", {cash}, 1);
    server->store().commitLoose();
    // The mail lives one day, and the clock goes one millisecond beyond that, the first moments
    // after its end.
    clock->advance(86'400'000 + 1);
    auto claim = std::make_shared<CMailGetAttachments>();
    claim->mailId = m->id;
    const double before = b.u->cash;
    // An expired mail gets a code of its own, unlike a mail that was collected, which is reported
    // as not existing.
    EXPECT_EQ(ask<SMailError>(*b.c, claim, SMailError::MSG_NUM)->code, SMailError::MAIL_ALREADY_DELETE);
    EXPECT_EQ(b.u->cash, before);
}

}  // namespace

namespace {

// Friends with one arena stage "a1" to duel on.
class FriendDuelZoneTest : public FriendMailZoneTest {
protected:
    // The base SetUp has already restarted the server with the friends table. The second restart
    // names that table again beside the two new ones, so the friend limits hold here too.
    void SetUp() override {
        FriendMailZoneTest::SetUp();
        ArenaContainer::registerClassAliases();
        auto t = std::make_shared<ArenaContainer>();
        auto stage = std::make_shared<ArenaInstanceData>();
        stage->id = "a1";
        stage->block = std::make_shared<BaseArenaBlock>();
        t->mapDesignData = DesignDataMap{{"a1", stage}};
        writeTable("ArenaContainer", t);
        auto heroes = std::make_shared<HeroContainer>();
        // One design for each hero the duel tests store, hA to hC, under the hero's id with "h_"
        // in front.
        for (const char* id : {"h_hA", "h_hB", "h_hC"}) addHeroDesign(*heroes, id, 100);
        writeTable("HeroContainer", heroes);
        restartWith({"FriendsContainer", "ArenaContainer", "HeroContainer"});
    }
    // The base class resets the friends table, so just the two tables added here are left to
    // reset.
    void TearDown() override {
        FriendMailZoneTest::TearDown();
        DesignInstance<ArenaContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
    }
    // The duel's grant, or the code it was refused with (in *code).
    std::shared_ptr<SFriendCompetitionResponse> duel(const Player& p, const std::string& friendId, int32_t* code) {
        // The answer may be a grant or a code, so the message is sent by hand and both kinds are
        // looked for. The pump stops on the first that comes, so nothing already taken is
        // overwritten.
        auto m = std::make_shared<CFriendCompetitionRequest>();
        m->friendId = friendId;
        p.c->send(m);
        std::shared_ptr<SFriendCompetitionResponse> grant;
        std::shared_ptr<SFriendCode> refused;
        EXPECT_TRUE(pumpZone(*server, {p.c}, [&] {
            grant = p.c->take<SFriendCompetitionResponse>(SFriendCompetitionResponse::MSG_NUM);
            refused = p.c->take<SFriendCode>(SFriendCode::MSG_NUM);
            return grant || refused;
        }));
        // 1 means that no refusal came. It is also the value when nothing came at all, so the
        // returned grant has to be checked as well.
        if (code) *code = refused ? refused->code : 1;
        return grant;
    }
    // The verdict of a finish; null when it was refused (its code in *code).
    std::shared_ptr<SFriendCompetitionFightFinishResponse> finish(const Player& p, const std::string& guid,
                                                                  int32_t* code = nullptr) {
        // Works like duel: a verdict or a code ends the wait. The guid is the one from the grant
        // and tells the server which duel is being finished.
        auto m = std::make_shared<CFriendCompetitionFightFinishRequest>();
        m->guid = guid;
        p.c->send(m);
        std::shared_ptr<SFriendCompetitionFightFinishResponse> verdict;
        std::shared_ptr<SFriendCode> refused;
        EXPECT_TRUE(pumpZone(*server, {p.c}, [&] {
            verdict = p.c->take<SFriendCompetitionFightFinishResponse>(SFriendCompetitionFightFinishResponse::MSG_NUM);
            refused = p.c->take<SFriendCode>(SFriendCode::MSG_NUM);
            return verdict || refused;
        }));
        if (code) *code = refused ? refused->code : 1;
        return verdict;
    }
    // The player joined last defends the arena with that hero alone.
    void defends(const std::string& heroId) {
        // The store helpers act on the player who joined last, so this has to be called before the
        // next join or the defence goes to someone else.
        storeHero(heroId, 9, 0);
        storeFormation("slots_arena_defend", {heroId});
    }
};

}  // namespace

TEST_F(FriendDuelZoneTest, OnlyAFriendWithADefenceCanBeChallenged) {
    Player a = join("a", "甲方");
    Player b = join("b", "乙方");
    Player c = join("c", "丙方");
    // c gets a valid defence, so the refusal of c below can come just from c not being a friend of
    // a.
    defends("hC");
    ASSERT_EQ(apply(a, b), SFriendCode::APPLY_IS_SEND);
    // b is now a friend but has stored no defence, which leaves the missing formation as the
    // reason in the last case.
    ASSERT_TRUE(agree(b, a));
    struct Case {
        const char* what;
        std::string rival;
        int32_t code;
    } cases[] = {
        {"oneself", a.u->id, SFriendCode::FRIEND_COMPETITION_RIVAL},
        {"no such player", "999999", SFriendCode::STATUS_USER_NOT_EXIST},
        {"not a friend, though defending", c.u->id, SFriendCode::FRIEND_COMPETITION_RIVAL},
        {"a friend without a defence", b.u->id, SFriendCode::FRIEND_COMPETITION_FRINED_TACTICAL_ERROR},
    };
    for (const auto& k : cases) {
        // Starts at 0, and duel writes 1 when no refusal arrived, so an unanswered challenge does
        // not pass for the expected code.
        int32_t code = 0;
        EXPECT_FALSE(duel(a, k.rival, &code)) << k.what;
        EXPECT_EQ(code, k.code) << k.what;
    }
    int32_t code = 0;
    // A finish needs a guid from a grant. For an unknown one the answer is a code and no verdict.
    EXPECT_FALSE(finish(a, "no-such-guid", &code)) << "no duel was granted";
    EXPECT_EQ(code, SFriendCode::STATUS_NORMAL);
}

TEST_F(FriendDuelZoneTest, AWonAndALostDuelOnTheFriendsDefenceGrantNothing) {
    Player a = join("a", "甲方");
    // a's hero and attack formation are stored before b joins, because the helpers work on the
    // latest player.
    makeStriker(*storeHero("hA", 5, 10));
    storeFormation("slots_freind_competition_attack", {"hA"});
    Player b = join("b", "乙方");
    defends("hB");
    ASSERT_EQ(apply(a, b), SFriendCode::APPLY_IS_SEND);
    ASSERT_TRUE(agree(b, a));
    // A snapshot of what a reward could change, as a tuple that compares in one step. It reads the
    // first hero, so the player must own at least one; both have stored one by now.
    const auto before = [](const DUserInfo& u) {
        return std::tuple{u.money, u.cash, u.level, u.exp, u.energy, u.allHeroes.size(), u.allHeroes[0]->exp};
    };
    // Taken after the friendship is made, so that a difference later can come from the duels
    // alone.
    const auto aBefore = before(*a.u), bBefore = before(*b.u);

    // The win is played first and the loss second, each with a grant and guid of its own, against
    // the same unchanged snapshots.
    for (bool win : {true, false}) {
        int32_t code = 0;
        auto grant = duel(a, b.u->id, &code);
        ASSERT_TRUE(grant) << "refused with " << code;
        EXPECT_EQ(grant->instanceId, "a1");
        EXPECT_EQ(grant->rivalName, "乙方");
        ASSERT_TRUE(grant->rivalTactical && grant->rivalTactical->heroSlots);
        ASSERT_EQ(grant->rivalTactical->heroSlots->size(), 1u);
        EXPECT_EQ((*grant->rivalTactical->heroSlots)[0]->id, "hB") << "the friend's stored defence";
        // The finish is refused until the fight has been checked. The refusal does not use up the
        // grant, since the same guid gets its verdict after checkFight.
        EXPECT_FALSE(finish(a, grant->guid, &code)) << "the battle's own check has not run";
        checkFight(*a.c, grant->guid, grant->instanceId, win);
        auto verdict = finish(a, grant->guid);
        ASSERT_TRUE(verdict);
        EXPECT_EQ(verdict->bWin, win);
        // An answer may be lost on the way, so the repeated finish must return the stored outcome;
        // the snapshots below then also cover this second finish.
        auto again = finish(a, grant->guid);
        ASSERT_TRUE(again) << "a finish sent again gets the same verdict";
        EXPECT_EQ(again->bWin, win);
        EXPECT_EQ(before(*a.u), aBefore) << "win " << win;
        EXPECT_EQ(before(*b.u), bBefore) << "win " << win;
    }
}
