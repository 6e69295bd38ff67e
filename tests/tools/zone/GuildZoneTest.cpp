// The guild on the zone server, shared by several accounts: the road from creation to chat, the rights of each
// position judged on the server, what a removed member can no longer do, patrols, and bounties posted, helped
// and paid across the members.
#include "support/ZoneFixture.h"

#include "features/guild/SocietyContainer.h"
#include "features/guild/SocietyMessages.h"
#include "features/mail/MailMessages.h"
#include "model/tables/VipContainer.h"
#include "support/FixedReward.h"
#include "support/GuildTables.h"

using namespace vt;
using namespace vt::test;

namespace {

// Creation from level 5 for 500 cash, at most 4 members, one elder and one vice leader; members are managed
// by leader, vice leader and elder, applications and the notice by leader and vice leader.
std::shared_ptr<SocietyContainer> guildTable() {
    // Small limits let a few clients reach them: one elder and one vice leader fill their posts,
    // and four members fill the guild. The numbers in the permission lists are positions, with 0
    // the leader, 1 the vice leader and 2 the elder; an ordinary member is 3 and appears in none
    // of them.
    auto t = std::make_shared<SocietyContainer>();
    auto b = std::make_shared<SocietyBasicData>();
    b->id = "basic";
    b->needUserLevel = 5;
    b->createCost = std::make_shared<RewardData>();
    b->createCost->type = 200;
    b->createCost->amountMax = 500;
    b->maxMemberNum = 4;
    b->expList = {100, 200};
    b->maxElderCount = 1;
    b->maxViceCaptainCount = 1;
    t->mapDesignData = DesignDataMap{{"basic", b}};
    t->societyPermissionData = {{"2", {0, 1, 2}}, {"3", {0, 1}}, {"4", {0, 1}}};
    return t;
}

// Wraps each guild request in a helper that sends it and hands back the reply or its status, so
// that a test reads as a list of actions. The helpers find a player's id through the client that
// plays it, which is why clients in these tests come from member().
class GuildZoneTest : public ZoneFixture {
protected:
    // The base fixture has to be up before a table is written, and the table has to be written
    // before the restart that names it.
    void SetUp() override {
        ZoneFixture::SetUp();
        SocietyContainer::registerTypes();
        writeTable("SocietyContainer", guildTable());
        restartWith({"SocietyContainer"});
    }
    // A player of level 10 with 1000 cash.
    ZoneClient& member(const std::string& id, const std::string& name) {
        // newPlayer leaves the new account in the fixture's `player`, which the next call
        // replaces. Both maps therefore take their entry here. The record is the server's own:
        // level and cash set on it count for later requests, and tests read the server's changes
        // from it.
        ZoneClient& c = newPlayer(id, name);
        player->level = 10;
        player->cash = 1000;
        ids[&c] = player->id;
        users[&c] = player;
        return c;
    }
    template <class T>
    std::shared_ptr<T> send(ZoneClient& c, const NetMessagePtr& m) {
        // The caller picks the reply type to wait for. The same request can be answered by
        // different types: a kick sent by a guild member brings SKickOutOfSocietyResponse, one
        // sent by a player without a guild brings SSocietyErrorResponse.
        return ask<T>(c, m, T::MSG_NUM);
    }
    std::string create(ZoneClient& c, const std::string& name, int32_t* status = nullptr) {
        auto m = std::make_shared<CUserCreateSocietyRequest>();
        m->sName = name;
        auto r = send<SUserCreateSocietyResponse>(c, m);
        // -1 stands for "no reply", which keeps it apart from success, 0.
        if (status) *status = r ? r->status : -1;
        return r ? r->societyId : "";
    }
    int32_t apply(ZoneClient& c, const std::string& guild) {
        auto m = std::make_shared<CApplyToJoinSocietyRequest>();
        m->societyId = guild;
        auto r = send<SApplyToJoinSocietyResponse>(c, m);
        return r ? r->status : -1;
    }
    int32_t approve(ZoneClient& c, ZoneClient& who) {
        auto m = std::make_shared<CAuditAddedMembersRequest>();
        // The request names only the applicant, not the guild. Looking up a client that did not
        // come from member() would insert an empty id here.
        m->memberId = ids[&who];
        auto r = send<SAuditAddedMembersResponse>(c, m);
        return r ? r->status : -1;
    }
    void join(ZoneClient& leader, ZoneClient& who, const std::string& guild) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on and is
        // reported as failed.
        ASSERT_EQ(apply(who, guild), 0);
        ASSERT_EQ(approve(leader, who), 0);
    }
    // The first board push of the client that carries what `has` looks for; the others are dropped.
    std::shared_ptr<SSocietyMessageBoardReceive> boardPush(
        ZoneClient& c, const std::function<bool(const SSocietyMessageBoardReceive&)>& has) {
        std::shared_ptr<SSocietyMessageBoardReceive> got;
        // Each round empties the client's queue of board pushes, so if several waiting ones match,
        // the last is returned. Pushes taken here are gone: a test has to ask for them in the
        // order they arrive. The result is null if pumpZone ends without a match.
        pumpZone(*server, {&c}, [&] {
            while (auto p = c.take<SSocietyMessageBoardReceive>(SSocietyMessageBoardReceive::MSG_NUM))
                if (has(*p)) got = p;
            return got != nullptr;
        });
        return got;
    }
    std::shared_ptr<SInitSocietyListResponse> open(ZoneClient& c) {
        return send<SInitSocietyListResponse>(c, std::make_shared<CInitSocietyListRequest>());
    }
    // The position the client's own open reply names for that player.
    int32_t positionOf(ZoneClient& viewer, ZoneClient& who) {
        // Reads the list as the viewer's client would get it, not the server's store. -1 covers no
        // reply, no member list and a player who is not on it, so the viewer has to be a member
        // for -1 to mean "gone".
        auto r = open(viewer);
        if (!r || !r->members) return -1;
        for (const auto& m : *r->members)
            if (m->userId == ids[&who]) return m->position;
        return -1;
    }

    // Keyed by the client's address, so an entry belongs to one connection; a second login to the
    // same account through connect() has none.
    std::map<ZoneClient*, std::string> ids;
    std::map<ZoneClient*, DUserInfoPtr> users;
};

}  // namespace

TEST_F(GuildZoneTest, ACreatesBAppliesAApprovesCIsRefusedAndBsChatReachesA) {
    ZoneClient& a = member("a", "阿甲");
    ZoneClient& b = member("b", "阿乙");
    ZoneClient& c = member("c", "阿丙");

    const std::string guild = create(a, "雄鹰");
    ASSERT_FALSE(guild.empty());
    EXPECT_EQ(users[&a]->cash, 500) << "the creation's cost";

    ASSERT_EQ(apply(b, guild), 0);
    auto dot = boardPush(a, [](const auto& p) { return p.appliedToJoinDataList.has_value(); });
    ASSERT_TRUE(dot && dot->appliedToJoinDataList) << "the leader online hears of the application";
    ASSERT_EQ(dot->appliedToJoinDataList->size(), 1u);
    EXPECT_EQ(dot->appliedToJoinDataList->front()->userName, "阿乙");

    ASSERT_EQ(approve(a, b), 0);
    auto welcome = boardPush(b, [](const auto& p) { return p.systemMessageInfo != nullptr; });
    ASSERT_TRUE(welcome && welcome->systemMessageInfo);
    EXPECT_EQ(welcome->systemMessageInfo->constantType, SocietyMessageContants::APPROVE_JOIN_SOCIETY);

    // C is no member: the server refuses its chat and its management, whatever its client offers.
    ASSERT_EQ(apply(c, guild), 0);
    EXPECT_EQ(approve(b, c), SAuditAddedMembersResponse::NO_PERMISSION) << "an ordinary member approves nobody";
    auto chat = std::make_shared<CSocietySendMessageRequest>();
    chat->societyId = guild;
    chat->content = "我也来";
    // The message carries the guild's id, yet membership is judged from the sender.
    EXPECT_EQ(send<SSocietySendMessageResponse>(c, chat)->status, SSocietySendMessageResponse::FAIL);
    auto kick = std::make_shared<CKickOutOfSocietyRequest>();
    kick->memberId = ids[&b];
    // Management requests from a player without a guild are answered with the general error
    // message, so the type asked for differs from the one a member would get.
    auto err = send<SSocietyErrorResponse>(c, kick);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->code, SSocietyErrorResponse::SOCIETY_IS_NOT_IN);

    // Markup and placeholders must pass through untouched, neither stripped nor filled in.
    chat->content = "<red>hi</red>{userName}";
    auto mine = send<SSocietySendMessageResponse>(b, chat);
    ASSERT_EQ(mine->status, 0);
    auto line = boardPush(a, [](const auto& p) { return p.chatInfo != nullptr; });
    ASSERT_TRUE(line);
    EXPECT_EQ(line->chatInfo->content, "<red>hi</red>{userName}") << "stored and relayed as typed";
    EXPECT_EQ(line->chatInfo->senderName, "阿乙");
    // One line in all: C's refused message was not stored either.
    EXPECT_EQ(open(a)->chatList.size(), 1u) << "the line is on the board for the next opening";
}

TEST_F(GuildZoneTest, EachPositionMayDoWhatTheTableGrantsIt) {
    ZoneClient& a = member("a", "甲");
    ZoneClient& b = member("b", "乙");
    ZoneClient& c = member("c", "丙");
    ZoneClient& d = member("d", "丁");
    const std::string guild = create(a, "群英");
    join(a, b, guild);
    join(a, c, guild);
    join(a, d, guild);
    auto promote = [&](ZoneClient& by, ZoneClient& who, int32_t to) {
        auto m = std::make_shared<CPromotionsRequest>();
        m->memberId = ids[&who];
        m->toPostion = to;
        return send<SPromotionResponse>(by, m)->status;
    };
    // The order matters because there is a single elder post. B becomes elder, then moves on to
    // vice leader, and only then is the post free for C. D stays an ordinary member.
    ASSERT_EQ(promote(a, b, 2), 0);
    ASSERT_EQ(promote(a, b, 1), 0);
    ASSERT_EQ(promote(a, c, 2), 0);
    // The cases below mean nothing unless these positions hold, hence ASSERT.
    ASSERT_EQ(positionOf(a, b), 1);
    ASSERT_EQ(positionOf(a, c), 2);

    auto audit = [&](ZoneClient& by) { return send<SShowAuditListResponse>(by, std::make_shared<CShowAuditListRequest>())->status; };
    auto notice = [&](ZoneClient& by) {
        auto m = std::make_shared<CUpdateProclamationRequest>();
        m->proStr = "本周一起刷塔";
        return send<SUpdateProclamationResponse>(by, m)->status;
    };
    auto demote = [&](ZoneClient& by, ZoneClient& who, int32_t to) {
        auto m = std::make_shared<CDemotionRequest>();
        m->memberId = ids[&who];
        m->toPostion = to;
        return send<SDemotionResponse>(by, m)->status;
    };
    auto kick = [&](ZoneClient& by, ZoneClient& who) {
        auto m = std::make_shared<CKickOutOfSocietyRequest>();
        m->memberId = ids[&who];
        return send<SKickOutOfSocietyResponse>(by, m)->status;
    };
    struct Case {
        const char* what;
        std::function<int32_t()> act;
        int32_t status;
    };
    // The rows share one guild and run from top to bottom. The refused ones must leave it
    // unchanged, and the two that remove C's post and D's membership come last because earlier
    // rows need both. The vice leader's attempt to promote names a missing right even though the
    // only vice leader post is also taken, so rank is judged before the count. The leader has the
    // right and therefore gets the count as the reason.
    const std::vector<Case> cases = {
        {"leader reads applications", [&] { return audit(a); }, 0},
        {"vice leader reads applications", [&] { return audit(b); }, 0},
        {"elder reads applications", [&] { return audit(c); }, SShowAuditListResponse::NO_PERMISSION},
        {"member reads applications", [&] { return audit(d); }, SShowAuditListResponse::NO_PERMISSION},
        {"vice leader writes the notice", [&] { return notice(b); }, 0},
        {"elder writes the notice", [&] { return notice(c); }, SUpdateProclamationResponse::NO_POTENCE},
        {"member promotes", [&] { return promote(d, d, 2); }, SPromotionResponse::IS_NOT_LEADER},
        {"elder promotes a member", [&] { return promote(c, d, 2); }, SPromotionResponse::IS_NOT_LEADER},
        {"vice leader makes a second vice leader", [&] { return promote(b, c, 1); }, SPromotionResponse::IS_NOT_LEADER},
        {"leader makes a second elder", [&] { return promote(a, d, 2); }, SPromotionResponse::ELDER_COUNT_NOT_ENOUGH},
        {"elder demotes a member", [&] { return demote(c, d, 4); }, SDemotionResponse::NO_POTENCE},
        {"vice leader demotes the leader", [&] { return demote(b, a, 1); }, SDemotionResponse::NO_POTENCE},
        {"member kicks the elder", [&] { return kick(d, c); }, SKickOutOfSocietyResponse::NO_POTENCE},
        {"elder kicks the vice leader", [&] { return kick(c, b); }, SKickOutOfSocietyResponse::NO_POTENCE},
        {"vice leader demotes the elder", [&] { return demote(b, c, 3); }, 0},
        {"vice leader kicks a member", [&] { return kick(b, d); }, 0},
    };
    // The lambdas run here, not when the table is built, so each one meets the guild as the rows
    // before it left it.
    for (const auto& k : cases) EXPECT_EQ(k.act(), k.status) << k.what;
    EXPECT_EQ(positionOf(a, c), 3);
    EXPECT_EQ(positionOf(a, d), -1) << "gone from the list";
}

TEST_F(GuildZoneTest, ARemovedMemberIsRefusedFromThenOnAndWaitsADayToApplyAgain) {
    ZoneClient& a = member("a", "甲");
    ZoneClient& b = member("b", "乙");
    const std::string guild = create(a, "群英");
    join(a, b, guild);
    auto kick = std::make_shared<CKickOutOfSocietyRequest>();
    kick->memberId = ids[&b];
    ASSERT_EQ(send<SKickOutOfSocietyResponse>(a, kick)->status, 0);
    // Other system messages may come first, such as the welcome from joining, so the type is
    // checked as well.
    auto heard = boardPush(b, [](const auto& p) {
        return p.systemMessageInfo && p.systemMessageInfo->constantType == SocietyMessageContants::KICK_OUT_SOCIETY;
    });
    ASSERT_TRUE(heard) << "the member removed hears it";

    auto chat = std::make_shared<CSocietySendMessageRequest>();
    // No guild id is set; the refusal rests on B's membership alone.
    chat->content = "还在吗";
    EXPECT_EQ(send<SSocietySendMessageResponse>(b, chat)->status, SSocietySendMessageResponse::FAIL);
    auto notice = std::make_shared<CUpdateProclamationRequest>();
    notice->proStr = "x";
    auto err = send<SSocietyErrorResponse>(b, notice);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->code, SSocietyErrorResponse::SOCIETY_IS_NOT_IN);
    EXPECT_FALSE(open(b)->isJoinedSociety);

    EXPECT_EQ(apply(b, guild), SApplyToJoinSocietyResponse::EXIT_TIME_ERROR);
    // A day in milliseconds: 24 x 60 x 60 x 1000. Exactly that much is enough, and the test clock
    // moves only when told to.
    clock->advance(86'400'000);
    EXPECT_EQ(apply(b, guild), 0);
}

TEST_F(GuildZoneTest, CreationIsRefusedWithoutChargingForEachReason) {
    ZoneClient& a = member("a", "甲");
    ZoneClient& b = member("b", "乙");
    ZoneClient& low = member("c", "丙");
    // One below the table's 5, while cash stays at 1000, so level is the only thing in the way.
    users[&low]->level = 4;
    ASSERT_FALSE(create(a, "群英").empty());
    struct Case {
        const char* what;
        ZoneClient* who;
        std::string name;
        int32_t status;
    };
    // Each row has one obstacle. B has the level and the cash, so only the name can fail; A still
    // holds 500 after the first creation, enough for another, so only its membership can.
    const std::vector<Case> cases = {
        {"a taken name", &b, "群英", SUserCreateSocietyResponse::NAME_ERROR},
        {"an empty name", &b, "", SUserCreateSocietyResponse::NAME_ERROR},
        {"a name wider than the field", &b, "一二三四五六七", SUserCreateSocietyResponse::NAME_ERROR},
        {"a line break", &b, "a\nb", SUserCreateSocietyResponse::NAME_ERROR},
        {"below the level", &low, "新会", SUserCreateSocietyResponse::LEVEL_NOT_ENOUGH},
        {"already in a guild", &a, "再来", SUserCreateSocietyResponse::ALREADY_CREATED},
    };
    for (const auto& k : cases) {
        int32_t status = -1;
        // The returned id is of no interest here, only the status written through the pointer.
        create(*k.who, k.name, &status);
        EXPECT_EQ(status, k.status) << k.what;
    }
    EXPECT_EQ(users[&b]->cash, 1000);
    // One short of the cost of 500, with B's level and the name in order. The second check shows
    // that nothing was taken on the way to the refusal.
    users[&b]->cash = 499;
    int32_t status = -1;
    create(b, "穷会", &status);
    EXPECT_EQ(status, SUserCreateSocietyResponse::CASH_NOT_ENOUGH);
    EXPECT_EQ(users[&b]->cash, 499);
}

TEST_F(GuildZoneTest, TheLoginRecordCarriesTheGuildAndItsApplicationsForThoseWhoHandleThem) {
    ZoneClient& a = member("a", "甲");
    ZoneClient& b = member("b", "乙");
    const std::string guild = create(a, "群英");
    ASSERT_EQ(apply(b, guild), 0);
    ZoneClient& again = connect();
    // A second connection to the same account, because the guild data under test is part of the
    // login reply.
    auto rec = login(again, "a");
    ASSERT_TRUE(rec && rec->user && rec->user->societyInfo);
    EXPECT_EQ(rec->user->societyInfo->name, "群英");
    // applyList is a dynamic value, so its kind has to be settled before asArray() is used.
    ASSERT_TRUE(rec->user->societyInfo->applyList.isArray());
    EXPECT_EQ(rec->user->societyInfo->applyList.asArray()->dense.size(), 1u);
    ZoneClient& other = connect();
    auto outsider = login(other, "b");
    ASSERT_TRUE(outsider && outsider->user);
    // B has applied but is not a member, and an open application alone brings no guild data.
    EXPECT_FALSE(outsider->user->societyInfo);
}

TEST_F(GuildZoneTest, APatrolRunsInOneSlotIsFinishedForCashAndPaysOnce) {
    auto table = guildTable();
    auto task = std::make_shared<SocietyPatrolTask>();
    task->id = "p1";
    task->patrolDuration = 60;
    auto pay = std::make_shared<RewardData>();
    pay->type = 100;
    pay->rewardDataID = "money";
    pay->amountMax = 300;
    task->rewards = {pay};
    table->patrolTaskList = std::make_shared<RandomBox>();
    // The box holds a single task, so whatever is drawn is p1 and the test does not depend on
    // chance.
    table->patrolTaskList->dataList.push_back(std::make_shared<RandomData>(amf::Value(std::static_pointer_cast<amf::Typed>(task)), 1));
    // VIP 0 saves half of every patrol and prices a quick finish at 4 cash a unit.
    auto vip = std::make_shared<VipContainer>();
    auto levels = std::make_shared<VipData>();
    levels->id = "vip";
    auto zero = std::make_shared<VipPrivilegeData>();
    zero->sPatrolReduceParam = 0.5;
    zero->patrolCostCash = 4;
    // The privileges are optional: the map has to be created before level 0 can be put into it.
    levels->vipPrivilegeData.emplace();
    (*levels->vipPrivilegeData)[0] = zero;
    vip->mapDesignData = DesignDataMap{{"vip", levels}};
    writeTable("SocietyContainer", table);
    writeTable("VipContainer", vip);
    // Done before member() is called, so that the records kept in `users` belong to the server now
    // running.
    restartWith({"SocietyContainer", "VipContainer"});

    ZoneClient& a = member("a", "甲");
    ZoneClient& outsider = member("b", "乙");
    for (const char* id : {"ha", "hb"}) {
        auto h = std::make_shared<DHeroInfo>();
        h->id = id;
        h->dataId = std::string("d_") + id;
        users[&a]->allHeroes.push_back(h);
    }
    // The outsider stays without a guild for the whole test, so this is the refusal for not
    // belonging to one.
    EXPECT_EQ(send<SSocietyErrorResponse>(outsider, std::make_shared<CSocietyPatrolInitRequest>())->code,
              SSocietyErrorResponse::SOCIETY_IS_NOT_IN);
    ASSERT_FALSE(create(a, "群英").empty());
    auto list = send<SSocietyPatrolInitResponse>(a, std::make_shared<CSocietyPatrolInitRequest>());
    ASSERT_EQ(list->patrolStatus.size(), 2u);
    EXPECT_EQ(list->patrolStatus[0]->taskId, "p1");

    auto start = [&](const char* hero, int32_t slot) {
        auto m = std::make_shared<CSocietyPatrolLogicRequest>();
        m->newHeroId = hero;
        m->index = slot;
        return send<SSocietyPatrolLogicResponse>(a, m)->status;
    };
    auto collect = [&](const char* hero) {
        auto m = std::make_shared<CSocietyPatrolRewardRequest>();
        m->heroId = hero;
        return send<SSocietyPatrolRewardResponse>(a, m);
    };
    // Two heroes keep the two refusals apart: hb is free but slot 0 is taken, then slot 1 is
    // another slot but ha is away.
    EXPECT_EQ(start("ha", 0), 0);
    EXPECT_EQ(start("hb", 0), SSocietyPatrolLogicResponse::PATROLING_MAX) << "the slot is taken";
    EXPECT_EQ(start("ha", 1), SSocietyPatrolLogicResponse::FAIL) << "the hero is out already";
    EXPECT_EQ(collect("ha")->status, SSocietyPatrolRewardResponse::NOT_FINISHED);

    // The patrol takes 60 x 0.5 = 30 minutes, of which 20 pass here. The price is then 4 x (10 /
    // 10 + 1) = 8, and 500 is the cash left after creating the guild.
    clock->advance(20 * 60'000);  // 10 of the 30 minutes left
    auto quick = std::make_shared<CSocietyQuickPatrolRequest>();
    quick->heroId = "ha";
    auto paid = send<SSocietyQuickPatrolResponse>(a, quick);
    ASSERT_EQ(paid->status, 0);
    EXPECT_EQ(paid->uCash, 500 - 8) << "4 x (10 min / 10 min + 1)";
    // Read after the quick finish and before collecting, so the difference is the patrol's pay
    // alone.
    const double money = users[&a]->money;
    auto got = collect("ha");
    ASSERT_EQ(got->status, 0);
    EXPECT_EQ(users[&a]->money, money + 300);
    EXPECT_EQ(got->societyContribution, 10);
    // A second collect must be refused with its own status instead of paying again.
    EXPECT_EQ(collect("ha")->status, SSocietyPatrolRewardResponse::REWARD_ALREADY_GET);
    EXPECT_EQ(start("hb", 0), 0) << "the slot is free once collected";
}

namespace {

// Bounty help: task "t1" asks for 2 of item i001, pays each helper 100 money and the poster 300 money by mail;
// a bounty runs an hour. The help day turns at 05:00, so the fixture's evening and the next few hours are one day.
class GuildBountyZoneTest : public GuildZoneTest {
protected:
    void SetUp() override {
        // Calls the base fixture directly, not GuildZoneTest::SetUp, because the table needs the
        // help data added before it is written; this way one write and one restart do.
        ZoneFixture::SetUp();
        SocietyContainer::registerTypes();
        auto table = guildTable();
        table->helpData = std::make_shared<SocietyHelpData>();
        table->helpData->resetHelpTime = 5;
        table->helpData->bountyHours = 1;
        auto task = helpTask("t1", 2, 300);
        task->helpOtherReward = {fixedReward(100, "money", 100)};
        task->mailTitle = "悬赏完成";
        table->taskRandomList = {{"1", helpTaskBox(task)}};
        writeTable("SocietyContainer", table);
        restartWith({"SocietyContainer"});
    }
    // A member of level 10 who owns hero "d1".
    ZoneClient& poster(const std::string& id, const std::string& name) {
        ZoneClient& c = member(id, name);
        auto hero = std::make_shared<DHeroInfo>();
        hero->id = id + "_h";
        hero->dataId = "d1";
        hero->star = 1;
        // `player` is still the one member() has just made. Every poster owns the same dataId
        // "d1", which is what post() names, under an id of its own.
        player->allHeroes.push_back(hero);
        return c;
    }
    // Gives a reference into the live record, to read or to set. The entry is created with 0 when
    // missing, so a member who has none of the item reads as 0.
    int32_t& items(ZoneClient& c) { return users[&c]->materials["601"]["i001"]; }
    std::shared_ptr<SSocietyReleaseHelpResponse> post(ZoneClient& c) {
        auto m = std::make_shared<CSocietyReleaseHelpRequest>();
        m->taskHeroId = "d1";
        return send<SSocietyReleaseHelpResponse>(c, m);
    }
    std::shared_ptr<SSocietyHelpOtherResponse> help(ZoneClient& c, ZoneClient& whom) {
        auto m = std::make_shared<CSoicetyHelpOtherRequest>();
        // A bounty is addressed by its poster's user id, which is enough because a poster cannot
        // have two running at once.
        m->releaseHelpUserId = ids[&whom];
        return send<SSocietyHelpOtherResponse>(c, m);
    }
};

}  // namespace

TEST_F(GuildBountyZoneTest, ABountyIsHelpedOnceByEachMemberAndItsLastItemPaysThePosterByMail) {
    ZoneClient& a = poster("a", "甲");
    ZoneClient& b = member("b", "乙");
    ZoneClient& c = member("c", "丙");
    const std::string guild = create(a, "赏金");
    join(a, b, guild);
    join(a, c, guild);
    // New members can neither post nor help for a while after joining, and 31 minutes are enough
    // to be past that.
    clock->advance(31 * 60'000);  // nobody is new any more

    auto shown = send<SSocietyShowHelpResponse>(a, std::make_shared<CSocietyShowHelpRequest>());
    ASSERT_TRUE(shown && shown->showTask);
    ASSERT_EQ(shown->showTask->count("d1"), 1u);
    EXPECT_EQ(shown->showTask->at("d1").toString(), "t1");
    EXPECT_EQ(shown->userHelpRequestTimes, 0);
    // Before the first post the screen offers a task for the hero but shows no bounty of the
    // player's own.
    EXPECT_FALSE(shown->taskInfo);

    auto posted = post(a);
    ASSERT_EQ(posted->status, 0);
    ASSERT_TRUE(posted->userTask && posted->userTask->rData);
    EXPECT_EQ(posted->userTask->rData->amountMax, 2);
    auto heard = boardPush(b, [](const auto& p) { return p.helpTaskInfo != nullptr; });
    ASSERT_TRUE(heard) << "the members online hear of the bounty";
    EXPECT_EQ(heard->helpTaskInfo->userId, ids[&a]);
    EXPECT_EQ(post(a)->status, SSocietyReleaseHelpResponse::TASK_NOT_OVER);
    auto home = open(b);
    ASSERT_TRUE(home && home->taskInfo);
    ASSERT_EQ(home->taskInfo->size(), 1u) << "the guild home carries the running bounty";

    // B owns none of the item yet. This refusal must not use up B's one help, since the next
    // attempt has to succeed.
    EXPECT_EQ(help(b, a)->status, SSocietyHelpOtherResponse::PROP_NOT_ENOUGH);
    items(b) = 3;
    items(c) = 1;
    const double money = users[&b]->money;
    auto first = help(b, a);
    ASSERT_EQ(first->status, 0);
    ASSERT_TRUE(first->consumeRewardInfo);
    // A help hands over one item however many the member owns: B goes from 3 to 2, and the bounty
    // stands at 1 of 2.
    EXPECT_EQ(first->consumeRewardInfo->amount, 1);
    EXPECT_EQ(items(b), 2);
    EXPECT_EQ(users[&b]->money, money + 100);
    EXPECT_EQ(first->helpRecord.count(ids[&b]), 1u);
    EXPECT_FALSE(first->isFinished);
    // The condition on ownCount skips the push from the posting itself, which also carries
    // helpTaskInfo.
    auto counted = boardPush(a, [](const auto& p) { return p.helpTaskInfo && p.helpTaskInfo->ownCount == 1; });
    EXPECT_TRUE(counted) << "the poster hears of the help";

    EXPECT_EQ(help(b, a)->status, SSocietyHelpOtherResponse::HELP_OTHER_TIMES_NOT_ENOUGH) << "once a member";
    EXPECT_EQ(items(b), 2) << "a refused help takes nothing";
    EXPECT_EQ(users[&b]->money, money + 100);

    // Taken before the last help, so that exactly one new mail can be counted.
    const size_t mails = users[&a]->mailInfo.size();
    auto last = help(c, a);
    ASSERT_EQ(last->status, 0);
    EXPECT_TRUE(last->isFinished);
    EXPECT_EQ(items(c), 0);
    ASSERT_EQ(users[&a]->mailInfo.size(), mails + 1) << "the poster collects by mail";
    std::shared_ptr<DMailInfo> paid;
    // The mail is looked up by the title set in the table, since the box may hold others.
    for (const auto& [id, m] : users[&a]->mailInfo)
        if (m && m->title == "悬赏完成") paid = m;
    ASSERT_TRUE(paid && paid->attachments);
    // The poster receives both the two items the members gave, first in the list, and the task's
    // 300 money.
    const auto& got = *paid->attachments;
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->rewardDataID, "i001");
    EXPECT_EQ(got[0]->amount, 2);
    EXPECT_EQ(got[1]->amount, 300);
    EXPECT_TRUE(pumpZone(*server, {&a}, [&] { return a.take<SMailNew>(SMailNew::MSG_NUM) != nullptr; }))
        << "the mail reaches the poster online";

    // With 5 items B does not fail for lack of them. B has also helped here before, yet the answer
    // is "finished", so that is judged first.
    items(b) = 5;
    EXPECT_EQ(help(b, a)->status, SSocietyHelpOtherResponse::TASK_FINISH_ALREADY);
    EXPECT_FALSE(open(b)->taskInfo->size()) << "a finished bounty leaves the board";
    auto wait = post(a);
    EXPECT_EQ(wait->status, SSocietyReleaseHelpResponse::TIME_NOT_ENOUGH);
    // The clock has not moved since the bounty was posted, so the whole hour is left: 60 x 60 x
    // 1000 ms.
    EXPECT_EQ(wait->cDReleaseTime, 3'600'000) << "finished early, the next post still waits for the bounty's hour";
    ASSERT_TRUE(send<SSocietyShowHelpResponse>(a, std::make_shared<CSocietyShowHelpRequest>())->taskInfo)
        << "and the screen shows the finished bounty meanwhile";
    // Exactly the hour: the finished bounty leaves the screen, the wait is over, and the daily
    // count becomes the reason to refuse.
    clock->advance(3'600'000);
    EXPECT_FALSE(send<SSocietyShowHelpResponse>(a, std::make_shared<CSocietyShowHelpRequest>())->taskInfo);
    EXPECT_EQ(post(a)->status, SSocietyReleaseHelpResponse::COUNT_MAX) << "one post a day";
}

TEST_F(GuildBountyZoneTest, HelpIsRefusedForEachReasonWithoutTakingAnything) {
    ZoneClient& a = poster("a", "甲");
    ZoneClient& b = poster("b", "乙");
    ZoneClient& outsider = member("c", "丙");
    const std::string guild = create(a, "赏金");
    join(a, b, guild);
    // Everyone has plenty of the item, so none of the refusals below can be put down to a lack of
    // it.
    items(a) = items(b) = items(outsider) = 5;

    // The order of the checks follows the state of the guild: first both are new, then there is no
    // bounty yet, then bounties run, and at the end A's has expired.
    EXPECT_EQ(post(b)->status, SSocietyReleaseHelpResponse::IS_NEW_MEMBER);
    EXPECT_EQ(help(b, a)->status, SSocietyHelpOtherResponse::IS_NEW_MEMBER);
    clock->advance(31 * 60'000);
    EXPECT_EQ(help(b, a)->status, SSocietyHelpOtherResponse::TASK_IS_NULL);
    EXPECT_EQ(help(outsider, a)->status, SSocietyHelpOtherResponse::NOT_IN_SOCIETY);
    auto err = send<SSocietyErrorResponse>(outsider, std::make_shared<CSocietyShowHelpRequest>());
    ASSERT_TRUE(err) << "no guild, no bounty screen";
    EXPECT_EQ(err->code, SSocietyErrorResponse::SOCIETY_IS_NOT_IN);

    ASSERT_EQ(post(a)->status, 0);
    EXPECT_EQ(help(a, a)->status, SSocietyHelpOtherResponse::CAN_NOT_HELP_MYSELF);
    ASSERT_EQ(post(b)->status, 0);
    // B leaves with a bounty still running. A could otherwise help it, so the refusal comes from
    // the poster's absence.
    ASSERT_EQ(send<SExitSocietyResponse>(b, std::make_shared<CExitSocietyRequest>())->status, 0);
    EXPECT_EQ(help(a, b)->status, SSocietyHelpOtherResponse::HELPER_NOT_IN_SOCIETY) << "the poster left";
    // Long enough for B to be let back in after leaving, and far past the one hour that A's bounty
    // runs.
    clock->advance(8 * 3'600'000);
    ASSERT_EQ(apply(b, guild), SApplyToJoinSocietyResponse::SUCCESS);
    ASSERT_EQ(approve(a, b), 0);
    // Rejoining makes B new again; without this wait the answer would be IS_NEW_MEMBER instead of
    // the expired bounty.
    clock->advance(31 * 60'000);
    EXPECT_EQ(help(b, a)->status, SSocietyHelpOtherResponse::TASK_OVERTIME);
    // Both still have the 5 they started with, after every refusal above.
    EXPECT_EQ(items(a), 5);
    EXPECT_EQ(items(b), 5);
}
