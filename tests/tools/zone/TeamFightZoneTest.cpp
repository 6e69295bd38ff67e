// The zone server's co-op rooms: what refuses a matching, how players are seated and told, the countdown that
// fills a room with robots or times it out, the cancel, stage ready, the relay of batches and chat with the
// sender's seat stamped, the result with its rewards, a forced quit and a lost connection.
#include "support/ZoneFixture.h"

#include <set>

#include "battle/flow/msg/EffectInfoSkill.h"
#include "battle/flow/msg/ResultInfoSkillActivated.h"
#include "battle/team/CSTeamFightResultInfo.h"
#include "battle/team/CSTeamSyncChatMsg.h"
#include "battle/team/DTeamSyncHpChange.h"
#include "battle/team/TeamFightRoomMessages.h"
#include "battle/team/TeamSyncClasses.h"
#include "core/data/DesignInstance.h"
#include "model/user/ModelLinks.h"
#include "support/FightStages.h"
#include "support/ModelLinksReset.h"
#include "support/TeamFightTables.h"

using namespace vt;
using namespace vt::test;

namespace {

// Names tie the pieces together: login "p0" owns heroes "p0_a" and "p0_b", and tests compare unit
// ids with those strings. The room's guid is kept in the guid field by fullRoom(), so
// finished(guid, ...) fits a running fight only after that call.
class TeamFightZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        TeamFightContainer::registerClassAliases();
        registerTeamSyncClasses();
        // Each stage fights one "m" of 100 hit points.
        auto table = teamFightTable();
        // Each row needs at least one arena block, because front() on an empty list is undefined,
        // and the cast to TeamFightInstanceData is unchecked.
        for (const auto& [id, d] : *table->mapDesignData)
            placeMonster(*std::static_pointer_cast<TeamFightInstanceData>(d)->arenaBlocks->front(), "m");
        auto m = std::make_shared<MonsterData>();
        m->id = "m";
        // "m" refers to the hero design "monsterHero" added below with 100. That 100 has to agree
        // with the damage recorded in finished(), or its winning records would no longer show the
        // enemy beaten.
        m->heroDataId = "monsterHero";
        // The whole map is replaced, so "m" is the only monster the stages can name.
        table->mapMonsters = std::map<std::string, MonsterDataPtr>{{"m", m}};
        writeTable("TeamFightContainer", table);
        auto heroes = std::make_shared<HeroContainer>();
        addHeroDesign(*heroes, "monsterHero", 100);
        writeTable("HeroContainer", heroes);
        // The restart comes after both tables are written and before a test makes its first
        // member.
        restartWith({"TeamFightContainer", "HeroContainer"});
    }
    void TearDown() override {
        // The fixture goes down first; only then are the shared design tables and model links
        // reset, so the next test does not start with this one's data.
        ZoneFixture::TearDown();
        DesignInstance<TeamFightContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        test::resetModelLinks();
    }
    // A logged-in player at level 10 with heroes in team-fight slots 0 and 1 and pet 0 in pet slot 0.
    ZoneClient& member(const std::string& id, bool twoHeroes = true, bool pet = true) {
        // The lines below write through player, which stands for the account made last. A test
        // that changes player after member() therefore changes that newest member, as the refusal
        // cases do with the level.
        ZoneClient& c = newPlayer(id, "名" + id);
        player->level = 10;
        makeStriker(*storeHero(id + "_a", 1, 0));  // its hits win the room's fights
        storeHero(id + "_b", 1, 0);
        // Both heroes are stored either way and only the formation gets shorter, so the one-hero
        // refusal depends on the slots filled and not on the heroes owned.
        storeFormation("slots_team_fight", twoHeroes ? std::vector<std::string>{id + "_a", id + "_b"}
                                                     : std::vector<std::string>{id + "_a"});
        // back() is the formation stored just above, so this line must follow storeFormation. The
        // 0 points at the only entry of rozivi->pets and -1 leaves the slot empty; the pet is
        // owned in both cases.
        player->tacticalList->back()->roziviPetIdxSlots = std::vector<amf::Value>{amf::Value(pet ? 0 : -1)};
        player->rozivi = std::make_shared<DRoziviInfo>();
        player->rozivi->pets = {std::make_shared<DRoziviPetInfo>()};
        return c;
    }
    // The login must exist, since the result of find() is dereferenced unchecked. Messages name
    // users by this id.
    std::string idOf(const std::string& login) { return server->store().find(login)->user->id; }
    static NetMessagePtr match(const std::string& inst = "tf_low") {
        auto m = std::make_shared<CTeamFightRandomMatch>();
        m->instId = inst;
        return m;
    }
    // Steps until every client has a message of that number; each is taken.
    template <class T>
    std::vector<std::shared_ptr<T>> each(const std::vector<ZoneClient*>& cs, int32_t num) {
        // got[i] belongs to cs[i]. Once a slot is filled, further messages of that number stay in
        // the client's queue for a later call. A message that never comes fails the expectation
        // below and leaves a null in its slot, so callers which dereference at once depend on the
        // arrival.
        std::vector<std::shared_ptr<T>> got(cs.size());
        pumpZone(*server, cs, [&] {
            for (size_t i = 0; i < cs.size(); ++i)
                if (!got[i]) got[i] = cs[i]->take<T>(num);
            return std::all_of(got.begin(), got.end(), [](const auto& g) { return g != nullptr; });
        });
        for (const auto& g : got) EXPECT_TRUE(g) << "no " << num << " came";
        return got;
    }
    // Nothing of that number arrives while the server runs a while.
    bool none(ZoneClient& c, int32_t num) {
        // The condition is never true, so the pump runs to its limit of 30. A message queued
        // before the call counts as well, so earlier ones of that number must be taken or cleared
        // first. One that is found is also removed.
        pumpZone(*server, {&c}, [] { return false; }, 30);
        return c.take<amf::Typed>(num) == nullptr;
    }
    // Three players matched into one room; they sit in seats 0, 1, 2 in that order.
    std::vector<ZoneClient*> fullRoom() {
        std::vector<ZoneClient*> cs{&member("p0"), &member("p1"), &member("p2")};
        // Each request waits for its own answer before the next is sent, which is what fixes the
        // seats as 0, 1, 2.
        for (auto* c : cs) ask<STeamFightMatchingUserChange>(*c, match(), STeamFightMatchingUserChange::MSG_NUM);
        auto ok = each<STeamFightMatchingSuccess>(cs, STeamFightMatchingSuccess::MSG_NUM);
        guid = ok[0]->guid;
        // Join notices and anything else left over are dropped, so that a later each() or none()
        // sees only what the test itself causes.
        for (auto* c : cs) c->received.clear();
        return cs;
    }
    // A finished report whose records show the one enemy beaten (won) or not.
    std::shared_ptr<CTeamFightFinished> finished(const std::string& g, bool win, bool forceQuit = false) {
        std::vector<ResultInfoPtr> seq;
        // The spawn and the damage below must carry the same unit id, "0_0_0_0", or the hit would
        // not count against this monster. A win has a spawn at 0, a hit of 100 at 40 and the two
        // stamps at 41; a loss has the same without the hit, so the monster keeps its 100 points.
        auto spawn = std::make_shared<ResultInfoNewMonster>(0, "0_0_0_0");
        spawn->monsterDataId = "m";
        seq.push_back(spawn);
        if (win) {
            // The striker is always "p0_a", whoever sends the report, so a winning report suits a
            // room that has p0 in it.
            auto hit = std::make_shared<ResultInfoSkillActivated>(40, "p0_a");
            auto part = std::make_shared<EffectInfoSkill>();
            part->recordDamage("0_0_0_0", 100);
            hit->addActivatedEffect(part);
            seq.push_back(hit);
        }
        for (int32_t type : {ResultInfoArenaTimestamp::TYPE_ARENA_STOP, ResultInfoArenaTimestamp::TYPE_ARENA_END}) {
            auto t = std::make_shared<ResultInfoArenaTimestamp>(41);
            // The stop and the end share pairId 1 and are added in that order, for a win and a
            // loss alike.
            t->type = type;
            t->pairId = 1;
            seq.push_back(t);
        }
        auto r = std::make_shared<CFightResult>();
        r->guid = g;
        r->instId = "tf_low";
        // This is only the claim; the records zipped below are the evidence. Both follow from win,
        // so they agree unless a test swaps the bytes.
        r->bWin = win;
        r->forceQuit = forceQuit;
        r->_zippedSequence = std::make_shared<amf::ByteArray>();
        r->_zippedSequence->data = FightSequence::zip(seq);
        auto m = std::make_shared<CTeamFightFinished>();
        m->fightMsg = r;
        return m;
    }
    std::string guid;
};

TEST_F(TeamFightZoneTest, AMatchingIsRefusedWithTheCodeOfWhatIsMissing) {
    // Each row spoils one condition and keeps the others good, so the code that comes back can
    // have only one cause.
    struct Case {
        const char* name;
        std::string inst;
        int32_t level;
        bool twoHeroes, pet;
        int32_t code;
    };
    const Case cases[] = {
        {"no such stage", "tf_none", 10, true, true, STeamFightMatchingSuccess::CODE_ERROR_INSTANCE_NOT_FOUND},
        {"level too low", "tf_high", 10, true, true, STeamFightMatchingSuccess::CODE_ERROR_USER_LEVEL_NOT_PERMITTED},
        {"one hero", "tf_low", 10, false, true, STeamFightMatchingSuccess::CODE_ERROR_HERO_LESS_THAN_TWO},
        {"no pet", "tf_low", 10, true, false, STeamFightMatchingSuccess::CODE_ERROR_NO_PET},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new login, r0 to r3, so nothing carries over from the case before.
        ZoneClient& cl = member("r" + std::to_string(n++), c.twoHeroes, c.pet);
        // member() sets level 10 itself, so the level of the row has to be written after it.
        player->level = c.level;
        // STeamFightMatchingSuccess carries refusals as well as starts: code 0 is a start,
        // anything else a reason.
        auto r = ask<STeamFightMatchingSuccess>(cl, match(c.inst), STeamFightMatchingSuccess::MSG_NUM);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->code, c.code);
    }
    ZoneClient& twice = member("twice");
    // Waiting for this answer makes sure the player is seated before the second request goes out.
    ASSERT_TRUE(ask<STeamFightMatchingUserChange>(twice, match(), STeamFightMatchingUserChange::MSG_NUM));
    auto again = ask<STeamFightMatchingSuccess>(twice, match(), STeamFightMatchingSuccess::MSG_NUM);
    EXPECT_EQ(again->code, STeamFightMatchingSuccess::CODE_ERROR_ALREADY_IN_ROOM);
}

TEST_F(TeamFightZoneTest, PlayersAreSeatedInJoinOrderAndAFullRoomStartsWithOneGuid) {
    ZoneClient& a = member("p0");
    auto first = ask<STeamFightMatchingUserChange>(a, match(), STeamFightMatchingUserChange::MSG_NUM);
    ASSERT_TRUE(first && first->userSnapshots);
    EXPECT_EQ(first->userSnapshots->size(), 1u);
    EXPECT_EQ((*first->userSnapshots)[0]->seat, 0);
    EXPECT_EQ(first->serviceId.value_or(""), "teamfight");
    ASSERT_EQ((*first->userSnapshots)[0]->heroSlots->size(), 2u);
    EXPECT_EQ((*(*first->userSnapshots)[0]->heroSlots)[0]->id, "p0_a");

    ZoneClient& b = member("p1");
    auto second = ask<STeamFightMatchingUserChange>(b, match(), STeamFightMatchingUserChange::MSG_NUM);
    EXPECT_EQ(second->userSnapshots->size(), 2u) << "a newcomer is told of everyone seated";
    EXPECT_EQ(second->roomId, first->roomId);
    // The answer to p0's own matching was already taken by ask(), so the next notice in its queue
    // is the one about p1.
    auto toA = each<STeamFightMatchingUserChange>({&a}, STeamFightMatchingUserChange::MSG_NUM)[0];
    ASSERT_EQ(toA->userSnapshots->size(), 1u) << "the others are told of the newcomer only";
    EXPECT_EQ((*toA->userSnapshots)[0]->userId, idOf("p1"));
    EXPECT_EQ((*toA->userSnapshots)[0]->seat, 1);

    ZoneClient& c = member("p2");
    // This is a plain send, because the third join also starts the room and all three starts are
    // awaited together.
    c.send(match());
    auto starts = each<STeamFightMatchingSuccess>({&a, &b, &c}, STeamFightMatchingSuccess::MSG_NUM);
    // take() does not run the server, so it finds the join only if that had arrived by the time
    // the starts did.
    auto cJoin = c.take<STeamFightMatchingUserChange>(STeamFightMatchingUserChange::MSG_NUM);
    ASSERT_TRUE(cJoin) << "the last one learns the room before its start";
    EXPECT_EQ(cJoin->userSnapshots->size(), 3u);
    for (const auto& s : starts) {
        EXPECT_EQ(s->code, 0);
        EXPECT_EQ(s->guid, starts[0]->guid);
        EXPECT_EQ(s->instId, "tf_low");
        EXPECT_EQ(s->syncCenterSeat, 0);
    }
    ZoneClient& late = member("p3");
    auto other = ask<STeamFightMatchingUserChange>(late, match(), STeamFightMatchingUserChange::MSG_NUM);
    EXPECT_NE(other->roomId, first->roomId) << "a started room takes no one";
}

TEST_F(TeamFightZoneTest, TheCountdownFillsFreeSeatsWithRobotsOrWithoutThemTimesTheRoomOut) {
    ZoneClient& a = member("p0");
    ask<STeamFightMatchingUserChange>(a, match(), STeamFightMatchingUserChange::MSG_NUM);
    // The countdown is 15,000 ms: at 14,900 nothing starts, and the next 100 bring the robots and
    // then the start.
    clock->advance(14'900);
    EXPECT_TRUE(none(a, STeamFightMatchingSuccess::MSG_NUM));
    clock->advance(100);
    auto robots = each<STeamFightMatchingUserChange>({&a}, STeamFightMatchingUserChange::MSG_NUM)[0];
    ASSERT_TRUE(robots && robots->userSnapshots);
    ASSERT_EQ(robots->userSnapshots->size(), 2u);
    // Seeded with the player's own units, so insert() fails for a robot unit that repeats either a
    // player's id or another robot's.
    std::set<std::string> ids{"p0_a", "p0_b"};
    for (const auto& r : *robots->userSnapshots) {
        EXPECT_TRUE(r->isRobot);
        for (const auto& h : *r->heroSlots) EXPECT_TRUE(ids.insert(h->id).second) << "unit ids are unique: " << h->id;
    }
    auto start = each<STeamFightMatchingSuccess>({&a}, STeamFightMatchingSuccess::MSG_NUM)[0];
    EXPECT_EQ(start->code, 0);
    EXPECT_EQ(start->syncCenterSeat, 0) << "the only player is the sync centre";

    // The option has to be set before the restart below; q0 then joins a server that runs without
    // robots.
    tuneOptions = [](zone::ZoneServerOptions& o) { o.teamFightRobots = false; };
    restartWith({"TeamFightContainer"});
    ZoneClient& b = member("q0");
    ask<STeamFightMatchingUserChange>(b, match(), STeamFightMatchingUserChange::MSG_NUM);
    clock->advance(15'000);
    each<STeamFightMatchingTimeout>({&b}, STeamFightMatchingTimeout::MSG_NUM);
    // A player still held by the old room would get an already-in-room code here instead of a
    // seat.
    auto fresh = ask<STeamFightMatchingUserChange>(b, match(), STeamFightMatchingUserChange::MSG_NUM);
    EXPECT_TRUE(fresh) << "the timed-out room let the player go";
}

TEST_F(TeamFightZoneTest, ACancelFreesTheSeatForTheNextPlayer) {
    ZoneClient& a = member("p0");
    ZoneClient& b = member("p1");
    ask<STeamFightMatchingUserChange>(a, match(), STeamFightMatchingUserChange::MSG_NUM);
    ask<STeamFightMatchingUserChange>(b, match(), STeamFightMatchingUserChange::MSG_NUM);
    // Drops the notice of p1's joining, which p0 still had queued.
    a.received.clear();
    a.send(std::make_shared<CTeamFightMatchingCancel>());
    // p1's own join was taken by ask(), so the next change it receives is the departure.
    auto leave = each<STeamFightMatchingUserChange>({&b}, STeamFightMatchingUserChange::MSG_NUM)[0];
    EXPECT_FALSE(leave->join);
    // The list holds seats, not user ids: 0 is where p0 sat.
    EXPECT_EQ(leave->leaveUserIdxs.value_or(std::vector<int32_t>{}), std::vector<int32_t>{0});
    ZoneClient& c = member("p2");
    auto joined = ask<STeamFightMatchingUserChange>(c, match(), STeamFightMatchingUserChange::MSG_NUM);
    // A newcomer is sent everyone seated, here p1 and p2, so the entry is looked up by user id and
    // not by position.
    for (const auto& s : *joined->userSnapshots)
        if (s->userId == idOf("p2")) {
            EXPECT_EQ(s->seat, 0) << "the freed seat is taken first";
        }
}

TEST_F(TeamFightZoneTest, TheStageReadyPushWaitsForEveryPlayer) {
    auto cs = fullRoom();
    cs[0]->send(std::make_shared<CTeamFightStageReady>());
    cs[1]->send(std::make_shared<CTeamFightStageReady>());
    // Two of three are ready at this point; the third report below releases the push to all.
    EXPECT_TRUE(none(*cs[0], STeamFightStageReady::MSG_NUM));
    cs[2]->send(std::make_shared<CTeamFightStageReady>());
    each<STeamFightStageReady>(cs, STeamFightStageReady::MSG_NUM);
}

TEST_F(TeamFightZoneTest, BatchesAndChatReachTheOthersWithTheSendersSeatWhateverItClaims) {
    auto cs = fullRoom();
    auto batch = std::make_shared<CSTeamFightResultInfo>();
    batch->seat = 0;       // a claim the server overwrites
    batch->roomId = 999;
    // One record goes in, so each receiver must read exactly one back after the relay.
    batch->writeSequence({std::make_shared<DTeamSyncHpChange>(5, "p1_a")});
    cs[1]->send(batch);
    auto got = each<CSTeamFightResultInfo>({cs[0], cs[2]}, CSTeamFightResultInfo::MSG_NUM);
    for (const auto& g : got) {
        EXPECT_EQ(g->seat, 1);
        EXPECT_NE(g->roomId, 999);
        ASSERT_EQ(g->readSequence().size(), 1u);
    }
    EXPECT_TRUE(none(*cs[1], CSTeamFightResultInfo::MSG_NUM)) << "the sender does not get its own batch back";

    auto chat = std::make_shared<CSTeamSyncChatMsg>();
    chat->text = "hi";
    // p1 sends under a unit of p0, and nothing is passed on. The same message with its own "p1_b"
    // goes through.
    chat->unitId = "p0_a";  // another member's unit
    cs[1]->send(chat);
    EXPECT_TRUE(none(*cs[0], CSTeamSyncChatMsg::MSG_NUM));
    chat->unitId = "p1_b";
    cs[1]->send(chat);
    auto heard = each<CSTeamSyncChatMsg>({cs[0], cs[2]}, CSTeamSyncChatMsg::MSG_NUM);
    EXPECT_EQ(heard[0]->text.value_or(""), "hi");
}

TEST_F(TeamFightZoneTest, AResultIsCheckedRewardedOnceAndAnsweredAgainAsResent) {
    auto cs = fullRoom();
    auto account = server->store().find("p0");
    ASSERT_TRUE(account);
    const double money = account->user->money;
    // A wrong guid leaves the fight open: the same player's next report, with the right one, is
    // accepted and paid.
    auto wrong = ask<STeamFightFinished>(*cs[0], finished("other-guid", true), STeamFightFinished::MSG_NUM);
    EXPECT_EQ(wrong->code, STeamFightFinished::CODE_ERROR_FIGHT_GUID_NOT_MATCH);
    auto won = ask<STeamFightFinished>(*cs[0], finished(guid, true), STeamFightFinished::MSG_NUM);
    EXPECT_EQ(won->code, 0);
    EXPECT_TRUE(won->bWin);
    ASSERT_TRUE(won->fightMsg);
    EXPECT_EQ(won->fightMsg->code, SFightServerAuth::CODE_SUCCESS);
    ASSERT_TRUE(won->instRewards);
    ASSERT_EQ(won->instRewards->size(), 1u);
    EXPECT_EQ((*won->instRewards)[0]->amount, 100);
    EXPECT_EQ(won->teamFightSuccessTimes, 1);
    EXPECT_EQ(account->user->money, money + 100);
    // The same report a second time is marked reSent, and the money stays at the start value plus
    // 100.
    auto again = ask<STeamFightFinished>(*cs[0], finished(guid, true), STeamFightFinished::MSG_NUM);
    EXPECT_TRUE(again->reSent);
    EXPECT_EQ(account->user->money, money + 100) << "granted once";

    // Each member's report is settled by itself, so p1 can lose in the room where p0 has just won.
    auto lost = ask<STeamFightFinished>(*cs[1], finished(guid, false), STeamFightFinished::MSG_NUM);
    EXPECT_FALSE(lost->bWin);
    EXPECT_FALSE(lost->instRewards && !lost->instRewards->empty());
    // A claimed win the records do not show.
    auto claimed = finished(guid, true);
    // bWin stays true while the bytes come from a lost fight, so claim and records disagree.
    claimed->fightMsg->_zippedSequence->data = finished(guid, false)->fightMsg->_zippedSequence->data;
    auto refused = ask<STeamFightFinished>(*cs[2], claimed, STeamFightFinished::MSG_NUM);
    EXPECT_FALSE(refused->bWin);
    EXPECT_EQ(refused->fightMsg->code, SFightServerAuth::CODE_ERROR_WIN_LOSE_MISMATCH);
}

TEST_F(TeamFightZoneTest, AForcedQuitTakesTheUnitsOffMovesTheSyncCentreAndPunishes) {
    auto cs = fullRoom();
    auto self = ask<STeamFightForceQuit>(*cs[0], finished(guid, false, true), STeamFightForceQuit::MSG_NUM);
    EXPECT_TRUE(self->isSelf);
    auto others = each<STeamFightForceQuit>({cs[1], cs[2]}, STeamFightForceQuit::MSG_NUM);
    for (const auto& o : others) {
        EXPECT_FALSE(o->isSelf);
        EXPECT_EQ(o->userId, idOf("p0"));
        // Both units of the quitter are listed, in formation order, so the others know which to
        // take off.
        EXPECT_EQ(o->unitIds.value_or(std::vector<std::string>{}), (std::vector<std::string>{"p0_a", "p0_b"}));
    }
    // p0 in seat 0 was the sync centre, so the role passes to seat 1.
    each<STeamFightChangeSyncCenter>({cs[1]}, STeamFightChangeSyncCenter::MSG_NUM);
    EXPECT_TRUE(none(*cs[2], STeamFightChangeSyncCenter::MSG_NUM)) << "only the next seat takes it";
    // The clock has not moved since the quit, so 1 is still left; 60,000 ms later the same request
    // is accepted.
    auto punished = ask<STeamFightMatchingSuccess>(*cs[0], match(), STeamFightMatchingSuccess::MSG_NUM);
    EXPECT_EQ(punished->code, STeamFightMatchingSuccess::CODE_ERROR_DURING_PUNISHMENT);
    EXPECT_EQ(punished->quitPunishmentLeft, 1);
    clock->advance(60'000);
    EXPECT_TRUE(ask<STeamFightMatchingUserChange>(*cs[0], match(), STeamFightMatchingUserChange::MSG_NUM));

    // A connection lost in the fight counts as a quit too.
    cs[2]->close();
    // The notice about p0 was taken above, so this one can only come from the closed connection.
    auto gone = each<STeamFightForceQuit>({cs[1]}, STeamFightForceQuit::MSG_NUM)[0];
    EXPECT_EQ(gone->userId, idOf("p2"));
}

}  // namespace
