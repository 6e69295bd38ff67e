/*
 * Runs world map requests against a live zone server: exploring cells, fighting their monsters,
 * buying action points, wearing down a shared boss and calling a guild to help. Three fixtures
 * build on each other: each writes its design tables, restarts the server with them and then logs
 * its players in, because a client belongs to the server it was connected to. A test sends
 * requests through the current client and checks both the reply and the player's record. The lost
 * fight arithmetic is also tested on its own, without a server.
 */
#include <cmath>
#include <map>
#include <optional>

#include "support/ZoneFixture.h"

#include "StageFights.h"
#include "battle/flow/msg/CFightResult.h"
#include "battle/flow/msg/EffectInfoSkill.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoNewMonster.h"
#include "battle/flow/msg/ResultInfoSkillActivated.h"
#include "battle/flow/msg/SFightServerAuth.h"
#include "battle/flow/stage/MonsterData.h"
#include "battle/flow/stage/Portal.h"
#include "battle/flow/stage/PortalSubject.h"
#include "core/base/RandomBox.h"
#include "core/data/DesignInstance.h"
#include "features/guild/SocietyContainer.h"
#include "features/guild/SocietyMessages.h"
#include "features/worldmap/ForestContainer.h"
#include "features/worldmap/ForestMessages.h"
#include "model/tables/HeroContainer.h"
#include "support/FightStages.h"
#include "support/ModelLinksReset.h"

using namespace vt;
using namespace vt::test;

namespace {

// Area "A": a 2 x 2 grid opened at (0, 0), one monster cell and the exit's guard, which stands at (1, 1) as
// the only cell two steps away; one action point an exploration, 10 at most, two purchases a day.
std::shared_ptr<ForestContainer> worldMapTable() {
    auto t = std::make_shared<ForestContainer>();
    // The map has to exist before the area is stored through it below.
    t->mapDesignData.emplace();
    auto a = std::make_shared<ForestData>();
    a->id = "A";
    a->areaWidth = a->areaHeight = 2;
    a->costActionPoint = 1;
    a->exitDistance = 2;
    a->normalInstanceEvents = amf::Value(amf::makeArray({amf::Value(std::string("wolf")), amf::Value(std::string("guard"))}));
    (*t->mapDesignData)["A"] = a;
    // Both stages are alike, each with its own block and reward. The ids must match those in the
    // area's event list above, and "wm" must match the monster entered after the loop.
    for (const char* id : {"wolf", "guard"}) {
        auto s = std::make_shared<ForestInstanceData>();
        s->id = id;
        auto money = std::make_shared<RewardData>();
        money->type = 100;
        money->rewardDataID = "money";
        // Equal bounds leave the reward no range, so a won fight pays exactly 100, the sum the
        // tests expect in the player's money.
        money->amountMin = money->amountMax = 100;
        s->rewardList = {money};
        s->block = std::make_shared<ForestArenaBlock>();
        placeMonster(*s->block, "wm");
        t->instances[id] = s;
    }
    auto wm = std::make_shared<MonsterData>();
    wm->id = "wm";
    wm->heroDataId = "monsterHero";
    t->monsters = std::map<std::string, MonsterDataPtr>{{"wm", wm}};
    t->options->actionPointMax = 10;
    t->options->actionPointBuyCount = 2;
    t->options->actionPointBuyAmount = 5;
    // The price depends on how many purchases the day already has: 10 for the first, 30 for the
    // second. The list is as long as the purchase count allows.
    t->options->actionPointBuyCash = {10, 30};
    return t;
}

// Keeps one server, one logged-in player and the client that the helpers speak through. Derived
// fixtures run this setup first, then write their own tables, restart and put a new client in the
// place of this one.
class WorldMapZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        ForestContainer::registerClassAliases();
        registerForestMessageClasses();
        writeTable("ForestContainer", worldMapTable());
        auto heroes = std::make_shared<HeroContainer>();
        addHeroDesign(*heroes, "monsterHero", 100);
        writeTable("HeroContainer", heroes);
        // The tables must be written before the restart that names them, and the player made after
        // it, so that client and record belong to the server that has the area.
        restartWith({"ForestContainer", "HeroContainer"});
        c = &newPlayer("walker", "行者");
    }
    // The design instances are reached through static calls and so outlive the fixture object.
    // They are reset here, after the base has torn down, or the next test could meet this test's
    // tables.
    void TearDown() override {
        ZoneFixture::TearDown();
        DesignInstance<ForestContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        test::resetModelLinks();
    }
    // Sends and answers the world map's reply of that number, or its code reply.
    template <class T>
    std::shared_ptr<T> send(const NetMessagePtr& m, int32_t want, int32_t* code = nullptr) {
        // Either reply ends the wait, so a refusal shows at once instead of running into a
        // time-out. An answer gives the message and code 0; a refusal gives null and its code.
        // With neither, the expectation fails and the code is still 0, so a caller that needs the
        // reply has to check the pointer as well.
        c->send(m);
        std::shared_ptr<T> got;
        std::shared_ptr<SForestCodeResponse> refused;
        EXPECT_TRUE(pumpZone(*server, {c}, [&] {
            got = c->take<T>(want);
            refused = c->take<SForestCodeResponse>(SForestCodeResponse::MSG_NUM);
            return got || refused;
        }));
        if (code) *code = refused ? refused->code : 0;
        return got;
    }
    std::shared_ptr<SForestEnterResponse> enter() {
        auto m = std::make_shared<CForestEnterRequest>();
        m->forestId = "A";
        return send<SForestEnterResponse>(m, SForestEnterResponse::MSG_NUM);
    }
    // Explores a cell of area "A" and returns the refusal code, 0 when there is none. The reply
    // goes to `out` if given, and is null there after a refusal.
    int32_t exploreCode(int32_t x, int32_t y, std::shared_ptr<SForestExploreResponse>* out = nullptr) {
        auto m = std::make_shared<CForestExploreRequest>();
        m->forestId = "A";
        m->x = x;
        m->y = y;
        int32_t code = 0;
        auto r = send<SForestExploreResponse>(m, SForestExploreResponse::MSG_NUM, &code);
        if (out) *out = r;
        return code;
    }
    // Not owned. The helpers send as whichever player this points to, so it must be set again
    // after a restart.
    ZoneClient* c = nullptr;
};

}  // namespace

TEST_F(WorldMapZoneTest, AStepOffTheGridOrAwayFromTheOpenCellsIsRefusedWithTheCannotExploreCode) {
    auto map = enter();
    ASSERT_TRUE(map && map->exploreInfo);
    EXPECT_EQ(map->exploreInfo->opens, std::vector<std::string>{"0_0"});
    ASSERT_TRUE(map->exploreInfo->events.count("1_1"));
    EXPECT_EQ(map->exploreInfo->events.at("1_1")->type, 3) << "the guard stands two steps from the start";
    // One case for each reason to refuse: far off the grid, a negative column, one column past the
    // width of 2, a cell on the grid that touches the open (0, 0) at a corner but not along a
    // side, and the start cell, which is open already.
    const std::pair<int32_t, int32_t> refused[] = {{5, 5}, {-1, 0}, {2, 0}, {1, 1}, {0, 0}};
    for (const auto& [x, y] : refused)
        EXPECT_EQ(exploreCode(x, y), SForestCodeResponse::FAIL_CAN_NOT_EXPLORE) << x << "," << y;
    EXPECT_EQ(player->forestInfo->actionPoint, 10) << "a refused step costs nothing";
    // An area the table does not have gets a code of its own, apart from that of a bad step.
    auto other = std::make_shared<CForestExploreRequest>();
    other->forestId = "nowhere";
    int32_t code = 0;
    send<SForestExploreResponse>(other, SForestExploreResponse::MSG_NUM, &code);
    EXPECT_EQ(code, SForestCodeResponse::FAIL_DATA_NOT_EXIST);
}

TEST_F(WorldMapZoneTest, AWonCellFightOpensTheCellOnceAndAReSentFinishGrantsNothing) {
    auto map = enter();
    ASSERT_TRUE(map && map->exploreInfo);
    // The wolf stands on one of the two neighbours of the start, and the test does not rely on
    // which. An event at "1_0" means it is there; otherwise it must be at "0_1".
    const bool right = map->exploreInfo->events.count("1_0") > 0;
    const int32_t x = right ? 1 : 0, y = right ? 0 : 1;
    std::shared_ptr<SForestExploreResponse> step;
    ASSERT_EQ(exploreCode(x, y, &step), 0);
    EXPECT_EQ(step->eventType, 2);
    EXPECT_EQ(step->instanceId, "wolf");
    EXPECT_FALSE(step->opened) << "a monster's cell opens only with the fight won";
    // The point is paid for the step, before any fight: 10 - 1 = 9, though the cell is still
    // closed.
    EXPECT_EQ(step->currActionPoint, 9);

    auto start = std::make_shared<CForestInstanceRewardRequest>();
    start->forestId = "A";
    start->x = x;
    start->y = y;
    auto fight = send<SForestInstanceRewardResponse>(start, SForestInstanceRewardResponse::MSG_NUM);
    ASSERT_TRUE(fight);
    auto finish = std::make_shared<CForestInstanceFightFinish>();
    finish->guid = fight->guid;
    finish->forestId = "A";
    finish->x = x;
    finish->y = y;
    int32_t code = 0;
    // Sent before the fight has been checked, the finish is refused without using the fight up:
    // the same message, with the same guid, is accepted after checkFight.
    EXPECT_FALSE(send<SForestInstanceFightFinish>(finish, SForestInstanceFightFinish::MSG_NUM, &code));
    EXPECT_EQ(code, SForestCodeResponse::FAIL_INSTANCE_NOT_FINISH) << "no verdict before the battle's own check";
    checkFight(*c, fight->guid, "wolf", true);
    auto won = send<SForestInstanceFightFinish>(finish, SForestInstanceFightFinish::MSG_NUM);
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->bWin);
    EXPECT_TRUE(won->opened);
    EXPECT_FALSE(won->reSent);
    EXPECT_EQ(player->money, 100);
    // The same guid a second time is answered as a success marked as re-sent, not as an error, so
    // a client that lost the first reply still gets its result. The money stays at 100 instead of
    // going to 200.
    auto again = send<SForestInstanceFightFinish>(finish, SForestInstanceFightFinish::MSG_NUM);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->reSent);
    EXPECT_EQ(player->money, 100) << "a re-sent finish grants nothing";
    auto back = enter();
    // Two cells are open now, the start and the one just won. The monster's event stays in the map
    // and is marked as passed rather than removed.
    EXPECT_EQ(back->exploreInfo->opens.size(), 2u) << "the server keeps the cell open";
    EXPECT_TRUE(back->exploreInfo->events.at(forestCellKey(x, y))->pass);
    EXPECT_EQ(exploreCode(x, y), SForestCodeResponse::FAIL_CAN_NOT_EXPLORE) << "an open cell is explored once";
}

TEST_F(WorldMapZoneTest, PurchasesStopAtTheDaysAllowanceAndNeverTakeCashThatIsNotThere) {
    // The sums to follow: 15 cash less the first price of 10 leaves 5, and 10 points plus 5 make
    // 15. The second price of 30 is more than 5 and is refused.
    player->cash = 15;
    int32_t code = 0;
    auto first = send<SForestActionPointBuyResponse>(std::make_shared<CForestActionPointBuyRequest>(),
                                                     SForestActionPointBuyResponse::MSG_NUM, &code);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->actionPoint, 15) << "a purchase may pass the maximum";
    EXPECT_EQ(first->currCash, 5);
    EXPECT_FALSE(send<SForestActionPointBuyResponse>(std::make_shared<CForestActionPointBuyRequest>(),
                                                     SForestActionPointBuyResponse::MSG_NUM, &code));
    EXPECT_EQ(code, SForestCodeResponse::FAIL_CASH_NOT_ENOUGH);
    EXPECT_EQ(player->cash, 5);
    // The refusal for lack of cash did not use up a purchase, since with 100 cash the second one
    // goes through at 30 and leaves 70. The third is refused for the count of 2 although 70 would
    // pay for it, and takes nothing.
    player->cash = 100;
    ASSERT_TRUE(send<SForestActionPointBuyResponse>(std::make_shared<CForestActionPointBuyRequest>(),
                                                    SForestActionPointBuyResponse::MSG_NUM, &code));
    EXPECT_FALSE(send<SForestActionPointBuyResponse>(std::make_shared<CForestActionPointBuyRequest>(),
                                                     SForestActionPointBuyResponse::MSG_NUM, &code));
    EXPECT_EQ(code, SForestCodeResponse::FAIL_ACTION_POINT_BUY_COUNT_LIMIT);
    EXPECT_EQ(player->cash, 70);
}

// Calls the function directly: it changes the hit points in place and returns what was really
// taken, which can be less than what was dealt. For 1000 hp and 5000 dealt, 1 is left and 999
// returned. At 0.5 hp the floor of 1 must not lift the monster to 1 nor make the result negative,
// and healing of 200 must not bring 1000 up to 1200.
TEST(LostFightDamageTest, ALostFightWearsTheSharedHpDownButNeverBeatsAMonster) {
    struct Case {
        const char* what;
        double hp;
        std::optional<double> dealt;  // none: the records never hit it
        double after, taken;
    } cases[] = {
        {"a hit comes off", 1000, 300, 700, 300},
        {"more than it has leaves 1", 1000, 5000, 1, 999},
        {"a monster at 1 or below keeps what it has", 0.5, 10, 0.5, 0},
        {"net healing adds nothing", 1000, -200, 1000, 0},
        {"a NaN takes nothing", 1000, NAN, 1000, 0},
        {"a monster the records never hit", 1000, std::nullopt, 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A second monster without damage shows that the hit points are matched by key. The ally
        // in the damages has no entry here and must not gain one.
        std::map<std::string, amf::Value> hps{{"0_0_0_0", amf::Value(c.hp)}, {"0_0_0_1", amf::Value(800.0)}};
        std::map<std::string, double> damages{{"1_ally", 99}};
        // Without a value the key is left out altogether, which is a different input from a damage
        // of 0.
        if (c.dealt) damages["0_0_0_0"] = *c.dealt;
        EXPECT_DOUBLE_EQ(zone::takeLostFightDamage(hps, damages), c.taken);
        EXPECT_DOUBLE_EQ(hps.at("0_0_0_0").toNumber(), c.after);
        EXPECT_DOUBLE_EQ(hps.at("0_0_0_1").toNumber(), 800) << "the other monster is untouched";
        EXPECT_EQ(hps.size(), 2u) << "a unit that is no boss monster adds no key";
    }
}

// Area "A" reveals a boss at every exploration: one boss monster of 5000 hp in the stage "lord".
class WorldMapBossZoneTest : public WorldMapZoneTest {
protected:
    void SetUp() override {
        WorldMapZoneTest::SetUp();
        auto heroes = std::make_shared<HeroContainer>();
        heroes->mapDesignData = DesignDataMap{};
        auto lord = std::make_shared<HeroData>();
        lord->id = "lordHero";
        lord->baseAttributes = {{1, 5000}, {2, 5000}};
        (*heroes->mapDesignData)["lordHero"] = lord;
        // This table replaces the one the base wrote, so the hero of "wm" has to be in it again:
        // the wolf and guard stages still use that monster.
        addHeroDesign(*heroes, "monsterHero", 100);
        writeTable("HeroContainer", heroes);

        auto t = worldMapTable();
        auto& a = static_cast<ForestData&>(*(*t->mapDesignData)["A"]);
        a.bossProb = 1;
        // The ids form a chain: the boss design names the stage "lord", whose portal brings
        // "lordM", whose hero is "lordHero" with the 5000 hp. A name changed in one place has to
        // be changed in the others too.
        auto design = std::make_shared<ForestBossData>();
        design->instanceId = "lord";
        auto bracket = std::make_shared<ForestBossLevelData>();
        bracket->userLevel = 100;
        bracket->bossDatas = std::make_shared<RandomBox>();
        // With a single entry in the box the draw can give nothing but this boss.
        bracket->bossDatas->dataList.push_back(std::make_shared<RandomData>(amf::Value(design), 1));
        a.bossLevelDatas = std::vector<ForestBossLevelDataPtr>{bracket};
        auto monster = std::make_shared<MonsterData>();
        monster->id = "lordM";
        monster->heroDataId = "lordHero";
        monster->isBoss = true;
        (*t->monsters)["lordM"] = monster;
        auto stage = std::make_shared<ForestInstanceData>();
        stage->id = "lord";
        stage->block = std::make_shared<ForestArenaBlock>();
        // One portal with one subject makes one monster, which the tests and the fight records
        // address as "0_0_0_0".
        auto portal = std::make_shared<Portal>();
        auto subject = std::make_shared<PortalSubject>();
        subject->objId = "lordM";
        portal->refreshList.push_back(subject);
        stage->block->portalList.push_back(portal);
        t->instances["lord"] = stage;
        writeTable("ForestContainer", t);
        restartWith({"ForestContainer", "HeroContainer"});
        c = &newPlayer("hunter", "猎人");
    }
    void TearDown() override {
        WorldMapZoneTest::TearDown();
        DesignInstance<HeroContainer>::resetForTests();
    }
    // A lost fight whose records hit the boss monster for `dealt` (in hits of the player's striker, of at most
    // 1000 each), checked by the server.
    void loseFight(const std::string& guid, double dealt) {
        registerFightMessageClasses();
        // The user is looked up by the login of the current client, so the fight is that of
        // whoever `c` points to, also in the guild fixture. The striker must come from this
        // player's own record, as the hits below are made in its name.
        const std::string striker = armPlayer(*server->store().find(loginIds[c])->user);
        std::vector<ResultInfoPtr> seq;
        auto spawn = std::make_shared<ResultInfoNewMonster>(0, "0_0_0_0");
        spawn->monsterDataId = "lordM";
        seq.push_back(spawn);
        // Splits the damage into hits of at most 1000: 1200 becomes 1000 and 200, and 99999
        // becomes 99 hits of 1000 and one of 999. A damage of 0 or less makes no hit.
        for (double left = dealt; left > 0; left -= 1000) {
            auto hit = std::make_shared<ResultInfoSkillActivated>(30, striker);
            auto part = std::make_shared<EffectInfoSkill>();
            part->recordDamage("0_0_0_0", std::min(left, 1000.0));
            hit->addActivatedEffect(part);
            seq.push_back(hit);
        }
        for (int32_t type : {ResultInfoArenaTimestamp::TYPE_ARENA_STOP, ResultInfoArenaTimestamp::TYPE_ARENA_END}) {
            auto stamp = std::make_shared<ResultInfoArenaTimestamp>(41);
            stamp->type = type;
            stamp->pairId = 1;
            seq.push_back(stamp);
        }
        // The records hold no death of the boss, not even when the hits add up to more than its
        // 5000 hp, and the tests expect the finish to count as lost.
        auto r = std::make_shared<CFightResult>();
        r->guid = guid;
        r->instId = "lord";
        r->_zippedSequence = std::make_shared<amf::ByteArray>();
        r->_zippedSequence->data = FightSequence::zip(seq);
        auto auth = ask<SFightServerAuth>(*c, r, SFightServerAuth::MSG_NUM);
        // A failed assertion leaves this helper, not the test that called it, which goes on to its
        // finish request and fails there as well.
        ASSERT_TRUE(auth);
        ASSERT_EQ(auth->code, 1);
    }
    std::shared_ptr<SForestBossFightFinish> finish(const std::string& guid) {
        auto m = std::make_shared<CForestBossFightFinish>();
        m->guid = guid;
        return send<SForestBossFightFinish>(m, SForestBossFightFinish::MSG_NUM);
    }
};

TEST_F(WorldMapBossZoneTest, ALostFightWearsTheBossDownByItsRecordsAndNeverBeatsIt) {
    auto map = enter();
    ASSERT_TRUE(map && map->exploreInfo);
    const bool right = map->exploreInfo->events.count("1_0") > 0;
    std::shared_ptr<SForestExploreResponse> step;
    // The step goes to the neighbour without the wolf, the opposite choice to that in the cell
    // fight test, so the boss is the one fight in play.
    ASSERT_EQ(exploreCode(right ? 0 : 1, right ? 1 : 0, &step), 0) << "the empty neighbour";
    ASSERT_TRUE(step && step->boss) << "no boss revealed";
    const std::string bossId = step->boss->id;
    EXPECT_EQ(step->boss->monsterHps.at("0_0_0_0").toNumber(), 5000);

    // The cases run in order against the same boss and add up. The first takes 5000 - 1200 = 3800.
    // The second starts from 3800, can take 3799 before 1 is left, and brings the player's damage
    // to 1200 + 3799 = 4999, not to 101199.
    struct Case {
        double dealt, hpAfter, damageAfter;
        const char* what;
    } cases[] = {{1200, 3800, 1200, "a hit comes off the shared hp and counts as the player's damage"},
                 {99999, 1, 4999, "a lost fight leaves the boss 1 hp however much its records dealt"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Every round asks for a new fight with its own guid; the finish is tied to that guid,
        // which lets the second finish below be known as a repeat.
        auto start = std::make_shared<CForestBossRewardRequest>();
        start->bossId = bossId;
        auto fight = send<SForestBossRewardResponse>(start, SForestBossRewardResponse::MSG_NUM);
        ASSERT_TRUE(fight);
        loseFight(fight->guid, k.dealt);
        auto lost = finish(fight->guid);
        ASSERT_TRUE(lost && lost->bossInfo);
        EXPECT_FALSE(lost->bWin);
        EXPECT_EQ(lost->bossInfo->killTime, 0) << "still alive";
        EXPECT_EQ(lost->bossInfo->monsterHps.at("0_0_0_0").toNumber(), k.hpAfter);
        // Still one entry after the second fight: the damage is added to the player's entry
        // instead of being listed per fight.
        ASSERT_EQ(lost->bossInfo->damageList.size(), 1u) << "one entry for the player";
        EXPECT_EQ(lost->bossInfo->damageList[0]->damage, k.damageAfter);
        auto again = finish(fight->guid);
        ASSERT_TRUE(again && again->bossInfo);
        EXPECT_TRUE(again->reSent);
        EXPECT_EQ(again->bossInfo->monsterHps.at("0_0_0_0").toNumber(), k.hpAfter) << "a re-sent finish takes nothing more";
    }
}

// A boss fixture whose finder "寻者" founds a guild that "同伴" joins, with "路人" outside every guild.
class WorldMapGuildHelpZoneTest : public WorldMapBossZoneTest {
protected:
    void SetUp() override {
        WorldMapBossZoneTest::SetUp();
        SocietyContainer::registerTypes();
        auto guilds = std::make_shared<SocietyContainer>();
        auto basic = std::make_shared<SocietyBasicData>();
        basic->id = "basic";
        basic->maxMemberNum = 4;
        guilds->mapDesignData = DesignDataMap{{"basic", basic}};
        guilds->societyPermissionData = {{"3", {0, 1}}};
        writeTable("SocietyContainer", guilds);
        restartWith({"ForestContainer", "HeroContainer", "SocietyContainer"});
        // `player` follows the player made last, so each id is copied before the next one is made.
        // The finder comes last, which leaves both `c` and `player` on him for the helpers.
        mate = &newPlayer("mate", "同伴");
        mateId = player->id;
        outsider = &newPlayer("outsider", "路人");
        c = &newPlayer("finder", "寻者");
        finderId = player->id;

        // The order matters: the application needs the id of the founded guild, and the admission
        // needs the application. If a step fails here, the test body does not run.
        auto found = std::make_shared<CUserCreateSocietyRequest>();
        found->sName = "猎团";
        auto made = ask<SUserCreateSocietyResponse>(*c, found, SUserCreateSocietyResponse::MSG_NUM);
        ASSERT_TRUE(made && made->status == SUserCreateSocietyResponse::SUCCESS);
        auto join = std::make_shared<CApplyToJoinSocietyRequest>();
        join->societyId = made->societyId;
        ASSERT_EQ(ask<SApplyToJoinSocietyResponse>(*mate, join, SApplyToJoinSocietyResponse::MSG_NUM)->status, 0);
        auto admit = std::make_shared<CAuditAddedMembersRequest>();
        admit->memberId = mateId;
        ASSERT_EQ(ask<SAuditAddedMembersResponse>(*c, admit, SAuditAddedMembersResponse::MSG_NUM)->status, 0);
    }
    // The boss the finder's first step beside the start reveals.
    DForestBossInfoPtr revealBoss() {
        // Steps on the neighbour without the wolf. Null means that the area could not be entered,
        // the step was not answered or no boss came with it, so callers check the result before
        // using it.
        auto map = enter();
        if (!map || !map->exploreInfo) return nullptr;
        const bool right = map->exploreInfo->events.count("1_0") > 0;
        std::shared_ptr<SForestExploreResponse> step;
        EXPECT_EQ(exploreCode(right ? 0 : 1, right ? 1 : 0, &step), 0);
        return step ? step->boss : nullptr;
    }
    // The finder's guild help for the boss; its refusal code, 0 when answered.
    int32_t askHelp(const std::string& bossId) {
        auto help = std::make_shared<CForestGuildHelpBossRequest>();
        help->bossId = bossId;
        int32_t code = 0;
        auto asked = send<SForestGuildHelpBossResponse>(help, SForestGuildHelpBossResponse::MSG_NUM, &code);
        EXPECT_TRUE(!asked || asked->bossId == bossId);
        return code;
    }
    // The boss calls of the guild data the player is answered.
    std::vector<DSocietyForestBossInfoPtr> callsOf(ZoneClient& who) {
        auto r = ask<SInitSocietyListResponse>(who, std::make_shared<CInitSocietyListRequest>(),
                                               SInitSocietyListResponse::MSG_NUM);
        // A missing reply also gives an empty list.
        return r ? r->forestBossList : std::vector<DSocietyForestBossInfoPtr>{};
    }
    ZoneClient* mate = nullptr;
    ZoneClient* outsider = nullptr;
    std::string mateId, finderId;
};

// A finder in a guild asks it for help: the guild the help goes to is the guild the player joined through the
// guild's own requests, so his guild mate sees the boss and a player outside the guild does not.
TEST_F(WorldMapGuildHelpZoneTest, GuildHelpReachesTheMatesOfTheGuildThePlayerJoined) {
    auto boss = revealBoss();
    ASSERT_TRUE(boss) << "no boss revealed";
    ASSERT_EQ(askHelp(boss->id), 0) << "the finder's guild help is refused";

    const auto bossesOf = [&](ZoneClient& who) {
        auto list = std::make_shared<CForestRefreshBossRequest>();
        list->mark = CForestRefreshBossRequest::MARK_BOSS_LIST;
        auto r = ask<SForestRefreshBossResponse>(who, list, SForestRefreshBossResponse::MSG_NUM);
        std::vector<std::string> ids;
        if (r)
            for (const auto& b : r->forestBosses) ids.push_back(b->id);
        return ids;
    };
    // Compared as a whole list, so a second boss or the same one listed twice would fail too.
    EXPECT_EQ(bossesOf(*mate), std::vector<std::string>{boss->id}) << "the guild mate sees the boss";
    EXPECT_TRUE(bossesOf(*outsider).empty()) << "a player outside the guild does not";
}

// The call reaches the mate online at once, never the finder himself nor a player outside the guild; the guild
// data list it with the boss's hit points now, after a restart too, until the boss is beaten.
TEST_F(WorldMapGuildHelpZoneTest, TheCallIsPushedToTheMatesAndListedInTheGuildDataWhileTheBossLives) {
    auto boss = revealBoss();
    ASSERT_TRUE(boss) << "no boss revealed";
    // The call's time is compared for equality below, so the server's time must not move between
    // this line and the request.
    const double askedAt = double(server->nowMs());
    ASSERT_EQ(askHelp(boss->id), 0);

    std::shared_ptr<SSendSocietyForestBossMessage> pushed;
    // The finder and the outsider are pumped along with the mate, so that a push wrongly sent to
    // them has a chance to arrive before the checks that they have none.
    pumpZone(*server, {mate, outsider, c}, [&] {
        return (pushed = mate->take<SSendSocietyForestBossMessage>(SSendSocietyForestBossMessage::MSG_NUM)) != nullptr;
    });
    ASSERT_TRUE(pushed && pushed->bossInfo) << "the mate online gets the call";
    const auto& call = *pushed->bossInfo;
    EXPECT_EQ(call.bossId, boss->id);
    EXPECT_EQ(call.senderId, finderId);
    EXPECT_EQ(call.senderName, "寻者");
    EXPECT_EQ(call.sendTime, askedAt);
    EXPECT_EQ(call.bossDataId, "lordHero") << "the hero of the stage's boss monster";
    EXPECT_EQ(call.curHp, 5000);
    EXPECT_EQ(call.maxHp, 5000);
    EXPECT_FALSE(c->take<SSendSocietyForestBossMessage>(SSendSocietyForestBossMessage::MSG_NUM)) << "not to the finder";
    EXPECT_FALSE(outsider->take<SSendSocietyForestBossMessage>(SSendSocietyForestBossMessage::MSG_NUM))
        << "not outside the guild";
    EXPECT_EQ(askHelp(boss->id), SForestCodeResponse::FAIL_BOSS_HELP_AMOUNT_LIMIT) << "one call a boss";
    EXPECT_FALSE(mate->take<SSendSocietyForestBossMessage>(SSendSocietyForestBossMessage::MSG_NUM))
        << "a refused call pushes nothing";

    // The request holds just the boss's id, not a fight, so the same message also starts the
    // second fight after the restart.
    auto start = std::make_shared<CForestBossRewardRequest>();
    start->bossId = boss->id;
    auto lost = send<SForestBossRewardResponse>(start, SForestBossRewardResponse::MSG_NUM);
    ASSERT_TRUE(lost);
    loseFight(lost->guid, 1200);
    ASSERT_TRUE(finish(lost->guid));
    auto listed = callsOf(*mate);
    ASSERT_EQ(listed.size(), 1u) << "the mate's guild data list the call";
    EXPECT_EQ(listed[0]->bossId, boss->id);
    EXPECT_EQ(listed[0]->senderName, "寻者");
    EXPECT_EQ(listed[0]->sendTime, askedAt);
    // 5000 - 1200 = 3800: the list shows the boss as it is now, while the sender and the time stay
    // those of the call.
    EXPECT_EQ(listed[0]->curHp, 3800) << "the hit points the boss has left now";
    EXPECT_EQ(listed[0]->maxHp, 5000);
    EXPECT_EQ(callsOf(*c).size(), 1u) << "the finder's own guild data list it too";
    EXPECT_TRUE(callsOf(*outsider).empty());

    // The restart ends the old connections, so the mate and the finder log in again on new ones
    // and `mate` is not used from here on. The clock must not be moved: the boss may stay no time,
    // and one millisecond would end the call before it is beaten.
    restartWith({"ForestContainer", "HeroContainer", "SocietyContainer"});
    ZoneClient& back = connect();
    login(back, "mate");
    listed = callsOf(back);
    ASSERT_EQ(listed.size(), 1u) << "the call outlives a restart";
    EXPECT_EQ(listed[0]->bossId, boss->id);

    c = &connect();
    login(*c, "finder");
    auto fight = send<SForestBossRewardResponse>(start, SForestBossRewardResponse::MSG_NUM);
    ASSERT_TRUE(fight);
    ASSERT_TRUE(checkFight(*c, fight->guid, "lord", true));
    auto won = finish(fight->guid);
    ASSERT_TRUE(won && won->bossInfo);
    ASSERT_GT(won->bossInfo->killTime, 0) << "the boss is beaten";
    // The same client was given one call before the win, so the empty list comes from the boss's
    // defeat.
    EXPECT_TRUE(callsOf(back).empty()) << "a beaten boss's call is gone";
}

// A boss that escapes takes its call with it.
TEST_F(WorldMapGuildHelpZoneTest, AnEscapedBossLeavesNoCallInTheGuildData) {
    auto boss = revealBoss();
    ASSERT_TRUE(boss) << "no boss revealed";
    ASSERT_EQ(askHelp(boss->id), 0);
    // Listed as long as no time has passed since the reveal. This check comes first, since without
    // it the empty list after the clock moves could also mean that no call was ever made.
    ASSERT_EQ(callsOf(*mate).size(), 1u);
    clock->advance(1);  // the table lets a boss stay no time at all
    EXPECT_TRUE(callsOf(*mate).empty());
}
