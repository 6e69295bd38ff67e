/*
 * Plays clients against a zone server inside the test's own process: a test connects, sends a
 * request, lets server and client run until the answer arrives, then checks the answer, the
 * server's store or its log. The server takes in requests only while it is polled, so several can
 * be sent first and then meet in one pass. Tests reach into the live store to set cash, energy or
 * heroes, and move time through the fixture's clock. A restart drops the clients, then the server,
 * and calls start() again; what is found afterwards comes from what the first server stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "support/ZoneFixture.h"

namespace vt::test {
namespace {

// Adds nothing of its own: server, clients, clock, assets, logLines and tuneOptions come from the
// fixture.
class ZoneServerTest : public ZoneFixture {};

TEST_F(ZoneServerTest, NewAccountLogsInWithoutPlayerAndGetsATokenAndTheServerTime) {
    ZoneClient& c = connect();
    auto a = login(c, "guest-1");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->state, SZoneLoginResponse::SUCCESS);
    EXPECT_EQ(a->loginId, "guest-1");
    EXPECT_EQ(a->user, nullptr);
    EXPECT_EQ(a->zoneToken.size(), 64u);
    // The exact comparison works because the server takes its time from the fixture's clock, in
    // milliseconds, which tests move with clock->advance().
    EXPECT_EQ(a->serverTime, 1'700'000'000'000.0);
    // From here on c refers to a client that is gone; only new connections may be used after a
    // restart.
    clients.clear();
    server.reset();
    start();
    EXPECT_TRUE(server->store().find("guest-1")) << "the account outlives a restart";
}

TEST_F(ZoneServerTest, LoginRefusalsCarryTheirStates) {
    // Both sides of the length bound are held: 128 bytes pass, 129 do not. An empty and an
    // overlong id get the same state.
    struct Case {
        const char* what;
        std::string loginId;
        int32_t state;
    } cases[] = {
        {"empty account id", "", SZoneLoginResponse::WRONG_ACCOUNT},
        {"overlong account id", std::string(129, 'a'), SZoneLoginResponse::WRONG_ACCOUNT},
        {"the longest account id", std::string(128, 'a'), SZoneLoginResponse::SUCCESS},
    };
    for (const auto& k : cases) {
        // A connection of its own for each case, so no earlier login or refusal can influence the
        // answer.
        ZoneClient& c = connect();
        auto a = login(c, k.loginId);
        ASSERT_TRUE(a) << k.what;
        EXPECT_EQ(a->state, k.state) << k.what;
    }
    EXPECT_TRUE(server->store().find(std::string(128, 'a'))) << "the longest id is an account like any other";
}

// Who enters an existing account: the zone token of its last answer, or (no zone token: the first login after a
// platform login) the platform identity it was opened with.
TEST_F(ZoneServerTest, TheZoneTokenIsRenewedByEachLoginAndOnlyTheLastOneOpensTheAccount) {
    // Builds a login that also carries a platform identity. Two logins count as the same identity
    // when this value is equal, whatever the zone token says.
    auto withPlatformToken = [](const std::string& id, const std::string& zoneToken, const std::string& pt) {
        auto m = loginOf(id, zoneToken);
        m->platformParams["PlatformKey_token"] = amf::Value(pt);
        return m;
    };
    // "known" gets two tokens in a row: old from the first login, current from the second. The
    // cases below need old to be outdated already.
    ZoneClient& first = connect();
    const std::string old = login(first, "known")->zoneToken;
    ZoneClient& second = connect();
    auto renewed = login(second, "known", old);
    ASSERT_EQ(renewed->state, SZoneLoginResponse::SUCCESS);
    const std::string current = renewed->zoneToken;
    EXPECT_NE(current, old) << "each login hands out a new token";
    // "plat" is opened with pt-1 and its zone token is dropped on purpose: its later logins come
    // with an empty token, so only the platform token can decide.
    ZoneClient& p = connect();
    ASSERT_EQ(ask<SZoneLoginResponse>(p, withPlatformToken("plat", "", "pt-1"), 1002002)->state,
              SZoneLoginResponse::SUCCESS);

    // All messages are built before the first is sent, but the cases run in order on shared
    // accounts. The refused logins for "known" and "plat" come before the accepted ones, which
    // also shows that a refusal does not lock the rightful owner out.
    struct Case {
        const char* what;
        NetMessagePtr msg;
        int32_t state;
    } cases[] = {
        {"wrong token", loginOf("known", "not-the-token"), SZoneLoginResponse::VERIFY_FAIL},
        {"old token", loginOf("known", old), SZoneLoginResponse::VERIFY_FAIL},
        {"empty token from another device", [] {
             // Same account and same empty token as the accepted "own device" case below; the
             // device id is the one difference, so it alone causes the refusal.
             auto m = loginOf("known", "");
             m->deviceId = "someone-else";
             return m;
         }(), SZoneLoginResponse::VERIFY_FAIL},
        {"empty token with another platform token", withPlatformToken("plat", "", "pt-2"), SZoneLoginResponse::VERIFY_FAIL},
        {"empty token without the platform token", loginOf("plat", ""), SZoneLoginResponse::VERIFY_FAIL},
        {"empty token with its platform token", withPlatformToken("plat", "", "pt-1"), SZoneLoginResponse::SUCCESS},
        {"empty token from its own device", loginOf("known", ""), SZoneLoginResponse::SUCCESS},
        {"a token of an unknown account opens it", loginOf("fresh", "old"), SZoneLoginResponse::SUCCESS},
    };
    for (const auto& k : cases) {
        ZoneClient& c = connect();
        auto a = ask<SZoneLoginResponse>(c, k.msg, 1002002);
        ASSERT_TRUE(a) << k.what;
        EXPECT_EQ(a->state, k.state) << k.what;
        // A refusal must not hand out a token, or a failed login would yield the key to the
        // account.
        if (k.state != SZoneLoginResponse::SUCCESS) {
            EXPECT_EQ(a->zoneToken, "") << k.what;
        }
    }
    // The device's login renewed it again: the token of the second login is old now too.
    ZoneClient& late = connect();
    EXPECT_EQ(login(late, "known", current)->state, SZoneLoginResponse::VERIFY_FAIL);
}

TEST_F(ZoneServerTest, CreatedPlayerComesBackWithTheNextLoginAndAfterARestart) {
    ZoneClient& c = connect();
    std::string token = login(c, "p1")->zoneToken;
    auto made = create(c, "勇者abc");
    ASSERT_TRUE(made);
    ASSERT_EQ(made->state, SUserCreateResponse::STATE_SUCCESS);
    ASSERT_TRUE(made->user);
    EXPECT_EQ(made->user->name, "勇者abc");
    EXPECT_EQ(made->user->level, 1);
    EXPECT_EQ(made->user->energy, 60);
    EXPECT_EQ(made->user->userIcon, "hero_001");
    // The time for one energy point, in seconds; the energy test below advances the clock by
    // 300'000 ms for each further point.
    EXPECT_EQ(made->regenEnergyTime, 300);

    // made is a shared pointer to the decoded answer, so it can still be compared after its client
    // is gone.
    clients.clear();
    server.reset();
    start();
    ZoneClient& again = connect();
    // The token was handed out by the previous server. It opens the account only if the store kept
    // it too, since a wrong token is refused.
    auto a = login(again, "p1", token);
    ASSERT_TRUE(a && a->user);
    EXPECT_EQ(a->user->id, made->user->id);
    EXPECT_EQ(a->user->name, "勇者abc");
    EXPECT_NE(a->zoneToken, token) << "each login renews the token";
    EXPECT_EQ(a->zoneToken.size(), 64u);
}

TEST_F(ZoneServerTest, NicknameRulesAreCheckedOnTheServer) {
    // The accepted lengths fit a width of 12 in which a Han character counts two and a letter one:
    // six Han make 12, seven make 14, thirteen letters make 13. Bytes are not the measure, as six
    // Han already take 18 in UTF-8.
    struct Case {
        const char* name;
        bool accepted;
    } cases[] = {
        {"", false},
        {"一二三四五六", true},        // six Han characters: the field's limit
        {"一二三四五六七", false},     // a seventh the field could not take
        {"abcdefghijkl", true},        // twelve letters
        {"abcdefghijklm", false},
        {"a b", false},                // only Han, digits and letters
        {"名字!", false},
        {"Ünter", false},
        {"张3abc", true},
    };
    int n = 0;
    for (const auto& k : cases) {
        // A fresh account for each name: once a name is accepted the account has its player, and
        // the next creation would be refused for that and not for its name.
        ZoneClient& c = connect();
        login(c, "nick-" + std::to_string(n++));
        auto r = create(c, k.name);
        ASSERT_TRUE(r) << k.name;
        // Any refusal state satisfies a name that is not accepted; only success is told apart.
        EXPECT_EQ(r->state == SUserCreateResponse::STATE_SUCCESS, k.accepted) << k.name;
    }
}

TEST_F(ZoneServerTest, SecondPlayerAndTakenNamesAreRefused) {
    ZoneClient& c = connect();
    login(c, "a1");
    ASSERT_EQ(create(c, "Alpha")->state, SUserCreateResponse::STATE_SUCCESS);
    // "Beta" is a free name, so the existing player is the only ground for this refusal. The taken
    // name below is tried from an account without a player and gets the other state.
    EXPECT_EQ(create(c, "Beta")->state, SUserCreateResponse::STATE_FAIL_USER_EXIST);
    ZoneClient& d = connect();
    login(d, "a2");
    EXPECT_EQ(create(d, "Alpha")->state, SUserCreateResponse::STATE_FAIL);
}

// Both refusals name the number of the refused request in their tips. Neither closes the
// connection: the login after the first one goes over the same client.
TEST_F(ZoneServerTest, UnknownRequestsAndRequestsBeforeTheLoginAreRefusedAloud) {
    ZoneClient& c = connect();
    auto before = std::make_shared<CUserCreateRequest>();
    before->name = "Early";
    auto r1 = ask<SConfirmShowResponse>(c, before, SConfirmShowResponse::MSG_NUM);
    ASSERT_TRUE(r1 && r1->tips);
    EXPECT_NE(r1->tips->find("1003001"), std::string::npos);

    login(c, "u1");
    // An object whose class name is a number no handler knows, sent as a raw body because there is
    // no message class for it.
    amf::ObjectPtr unknown = amf::makeObject("1099001");
    c.sendBody(amf::encode(amf::Value(unknown)));
    std::shared_ptr<SConfirmShowResponse> r2;
    // The condition takes the answer and keeps it in r2 in one step, since a message taken from
    // the client is not there to be taken again.
    ASSERT_TRUE(pumpZone(*server, {&c}, [&] { return (r2 = c.take<SConfirmShowResponse>(1003009)) != nullptr; }));
    EXPECT_NE(r2->tips->find("1099001"), std::string::npos);
    EXPECT_TRUE(logHas("refused 1099001"));
}

TEST_F(ZoneServerTest, AFrameFailingItsCheckClosesTheConnectionUnanswered) {
    ZoneClient& c = connect();
    // The body is a proper login and only the check is spoiled. Were the body read in spite of
    // that, account "x" would appear in the store, which the last line rules out.
    c.sendBody(amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(loginOf("x")))), true);
    ASSERT_TRUE(pumpZone(*server, {&c}, [&] { return !c.connected(); }));
    EXPECT_TRUE(c.received.empty());
    EXPECT_FALSE(server->store().find("x"));
}

TEST_F(ZoneServerTest, ALoginOnASecondConnectionKicksTheFirst) {
    ZoneClient& first = connect();
    std::string token = login(first, "twice")->zoneToken;
    ZoneClient& second = connect();
    // The first login's token is needed here: the kick follows from a successful login, not from a
    // mere attempt.
    ASSERT_EQ(login(second, "twice", token)->state, SZoneLoginResponse::SUCCESS);
    std::shared_ptr<SZoneKickResponse> kick;
    ASSERT_TRUE(pumpZone(*server, {&first}, [&] { return (kick = first.take<SZoneKickResponse>(1002003)) != nullptr; }));
    EXPECT_EQ(kick->code, SZoneKickResponse::CODE_LOGIN_REPEAT);
}

// A kick closes a connection in the middle of a pass over the ready ones; the connections after it are still
// read in that pass, not one pass late.
TEST_F(ZoneServerTest, AConnectionClosedMidPassDelaysNoOtherRead) {
    // Connected in this order so that the connection to be closed stands between the two that
    // send.
    ZoneClient& kicker = connect();
    ZoneClient& kicked = connect();
    ZoneClient& bystander = connect();
    std::string token = login(kicked, "shared")->zoneToken;
    ASSERT_TRUE(server->connectionOf(server->store().find("shared")));
    const int64_t before = server->requestsHandled();
    // Both requests are sent before the server is polled, so they wait together for the same pass.
    bystander.send(loginOf("bystander"));
    kicker.send(loginOf("shared", token));
    // Polls directly instead of pumping, to stop right after the first pass that handled anything.
    // With before at 1, the count must then be 3; a 2 would mean that the closed connection made
    // the pass skip the bystander. The bound of 100 ends the loop if nothing arrives.
    for (int pass = 0; pass < 100 && server->requestsHandled() == before; ++pass) server->poll(0);
    EXPECT_EQ(server->requestsHandled(), before + 2) << "the bystander's request waited for another pass";
    EXPECT_TRUE(pumpZone(*server, {&kicked}, [&] { return !kicked.connected(); }));
    EXPECT_TRUE(pumpZone(*server, {&bystander}, [&] {
        return bystander.take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM) != nullptr;
    }));
}

// A login costs the loop several game requests' time: a player in the game is answered before the logins that
// came with his request, and they follow a slice a pass.
TEST_F(ZoneServerTest, APlayersRequestGoesBeforeTheLoginsThatCameWithIt) {
    // Commits at once, so each login is answered in the pass that handles it.
    tuneOptions = [](zone::ZoneServerOptions& o) { o.writerThread = false; };
    // The fixture's server is already running with other options; tuneOptions takes effect only
    // through a new start.
    clients.clear();
    server.reset();
    start();
    ZoneClient& player = connect();
    login(player, "player");
    ASSERT_EQ(create(player, "Player")->state, SUserCreateResponse::STATE_SUCCESS);
    std::vector<ZoneClient*> all{&player};
    // The pointers are kept while further clients are added, so connect() has to hand out clients
    // that stay where they are.
    for (int i = 0; i < 100; ++i) all.push_back(&connect());
    // The logins go out first and the player's request last, so being answered early cannot come
    // from having arrived early.
    for (size_t i = 1; i < all.size(); ++i) all[i]->send(loginOf("new-" + std::to_string(i)));
    auto icon = std::make_shared<CUserChangeIconRequest>();
    icon->iconDataId = "HC001";
    player.send(icon);
    std::vector<bool> loggedIn(all.size());
    size_t logins = 0, loginsByThePlayersAnswer = 0;
    bool answered = false;
    EXPECT_TRUE(pumpZone(*server, all, [&] {
        // Logins are counted before the player's answer is looked for, so those that arrive in the
        // same round count against him. Index 0 is the player and is left out.
        for (size_t i = 1; i < all.size(); ++i)
            if (!loggedIn[i] && all[i]->take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM)) {
                loggedIn[i] = true;
                ++logins;
            }
        if (!answered && player.take<SUserChangeIconResponse>(SUserChangeIconResponse::MSG_NUM)) {
            answered = true;
            loginsByThePlayersAnswer = logins;
        }
        return answered && logins == all.size() - 1;
    })) << "every login is answered in the end";
    EXPECT_TRUE(answered);
    // Of 100 logins at least one must still be open when the player is answered. Zero would be too
    // strict, as a slice of logins may be answered in the same round.
    EXPECT_LT(loginsByThePlayersAnswer, all.size() - 1) << "the player's request waited for every login";
}

TEST_F(ZoneServerTest, LogLinesNameRequestsButNeverTheSecrets) {
    ZoneClient& c = connect();
    std::string token = login(c, "loggy")->zoneToken;
    // Sends the token back, so it passes through a request as well as an answer before the log is
    // searched for it.
    login(c, "loggy", token);
    EXPECT_TRUE(logHas("<- 1002001"));
    EXPECT_TRUE(logHas("-> 1002002"));
    for (const auto& l : logLines) {
        EXPECT_EQ(l.find(token), std::string::npos) << l;
        EXPECT_EQ(l.find("s3cret-param"), std::string::npos) << l;
    }
}

TEST_F(ZoneServerTest, ANewPlayerOwnsTheStarterHeroesOfTheHeroTableWithTheirOpenSkills) {
    auto heroes = HeroContainer::instance();
    // The hero table is one instance for the whole process, so its content is set aside and
    // replaced for this test only.
    auto saved = heroes->mapDesignData;
    heroes->mapDesignData = DesignDataMap{};
    auto design = std::make_shared<HeroData>();
    design->id = "h001";
    design->initStart = 2;
    design->equips = {"e010", "e020"};
    auto skill = [](const char* id, int32_t star) {
        auto s = std::make_shared<HeroSkillData>();
        s->skillId = id;
        s->openLimitStar = star;
        return s;
    };
    design->leaderHeroSkill = skill("lead", 0);
    // The hero starts at star 2: a skill with limit 2 is open, one with limit 3 is not, so the
    // limit itself counts as reached.
    design->manualHeroSkillList = std::vector<HeroSkillDataPtr>{skill("open", 2), skill("later", 3)};
    (*heroes->mapDesignData)["h001"] = design;
    tuneOptions = [](zone::ZoneServerOptions& o) { o.starterHeroes = {"h001", "missing"}; };
    clients.clear();
    server.reset();
    start();
    ZoneClient& c = connect();
    login(c, "starter");
    auto made = create(c, "新手");
    // Put back before the first assertion: a failing ASSERT leaves the test at once, and the tests
    // after it would run with this one's hero table.
    heroes->mapDesignData = saved;
    ASSERT_TRUE(made && made->user);
    ASSERT_EQ(made->user->allHeroes.size(), 1u) << "an id the table does not hold is skipped";
    ASSERT_TRUE(made->user->option) << "the settings screen shows the player's options";
    EXPECT_TRUE(made->user->option->musicEnabled);
    EXPECT_TRUE(made->user->option->soundEnabled);
    EXPECT_FALSE(made->user->option->storyPlay);
    const auto& h = *made->user->allHeroes[0];
    EXPECT_EQ(h.dataId, "h001");
    EXPECT_EQ(h.level, 1);
    EXPECT_EQ(h.star, 2);
    EXPECT_EQ(h.favourLevel, 1) << "favour starts at its first level, which the table gives the points of";
    EXPECT_FALSE(h.id.empty());
    ASSERT_TRUE(h.leaderSkill);
    EXPECT_EQ(h.leaderSkill->dataId, "lead");
    ASSERT_TRUE(h.manualSkillList);
    ASSERT_EQ(h.manualSkillList->size(), 1u) << "only the skills open at the hero's star";
    EXPECT_EQ((*h.manualSkillList)[0]->dataId, "open");
    // Skills get ids of their own, so two skills of one hero can be told apart.
    EXPECT_NE((*h.manualSkillList)[0]->id, h.leaderSkill->id);
    // The record wears the design's armor, so a hero built from the record alone wears it too.
    ASSERT_EQ(h.equips.size(), 2u);
    EXPECT_EQ(h.equips[0]->dataId, "e010");
    EXPECT_EQ(h.equips[1]->dataId, "e020");
    EXPECT_EQ(h.equips[0]->strengthenCount, 0);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(),
                            [](const std::string& l) { return l.find("starter hero missing") != std::string::npos; }));
    // The store keeps them.
    EXPECT_EQ(server->store().find("starter")->user->allHeroes.size(), 1u);
}

TEST_F(ZoneServerTest, AvatarChangeNeedsAListedHeroThePlayerOwns) {
    ZoneClient& c = connect();
    login(c, "av");
    ASSERT_EQ(create(c, "Avatar")->state, SUserCreateResponse::STATE_SUCCESS);
    // The same message is sent twice, unchanged. Only the hero added in between turns the refusal
    // into a success, so ownership is what decides.
    auto ask1 = std::make_shared<CUserChangeIconRequest>();
    ask1->iconDataId = "hero_002";
    EXPECT_EQ(ask<SUserChangeIconResponse>(c, ask1, 1003006)->status, SUserChangeIconResponse::FAIL);

    // The player gets the hero (as a later feature would grant it); the change is then accepted and stored.
    auto account = server->store().find("av");
    auto h = std::make_shared<DHeroInfo>();
    h->dataId = "hero_002";
    // Changes the server's live record directly; the next request sees it without a new login.
    account->user->allHeroes.push_back(h);
    auto r = ask<SUserChangeIconResponse>(c, ask1, 1003006);
    EXPECT_EQ(r->status, SUserChangeIconResponse::SUCCESS);
    EXPECT_EQ(r->icon, std::optional<std::string>("hero_002"));
    auto notListed = std::make_shared<CUserChangeIconRequest>();
    // Holding the id of an owned hero somewhere in the text is not enough; the id has to match as
    // a whole.
    notListed->iconDataId = "../hero_002";
    EXPECT_EQ(ask<SUserChangeIconResponse>(c, notListed, 1003006)->status, SUserChangeIconResponse::FAIL);

    clients.clear();
    server.reset();
    start();
    // The accepted icon is the one stored; the refused request after it changed nothing.
    EXPECT_EQ(server->store().find("av")->user->userIcon, "hero_002");
}

// The price depends on how many renames have succeeded: the first costs 0, the second 100. The
// refused attempt does not count, so the retry still costs 100 and leaves 150 - 100 = 50.
TEST_F(ZoneServerTest, RenameChargesTheTableCostAndRefusesWithoutTheCash) {
    ZoneClient& c = connect();
    login(c, "rn");
    ASSERT_EQ(create(c, "First")->state, SUserCreateResponse::STATE_SUCCESS);
    auto rename = [&](const std::string& n) {
        auto m = std::make_shared<CUserChangeNameRequest>();
        m->newName = n;
        return ask<SUserChangeNameResponse>(c, m, 1003004);
    };
    auto free = rename("Second");  // the first rename costs 0
    EXPECT_EQ(free->status, SUserChangeNameResponse::SUCCESS);
    EXPECT_EQ(free->usedChangeTime, 1);
    auto poor = rename("Third");  // 100 cash, the player has none
    EXPECT_EQ(poor->status, SUserChangeNameResponse::FAIL);
    // A refusal answers with the name still in force, not with the one asked for.
    EXPECT_EQ(poor->newName, "Second");
    server->store().find("rn")->user->cash = 150;
    auto paid = rename("Third");
    EXPECT_EQ(paid->status, SUserChangeNameResponse::SUCCESS);
    EXPECT_EQ(paid->userCash, 50);
}

TEST_F(ZoneServerTest, EnergyComesBackWhileThePlayerIsAway) {
    ZoneClient& c = connect();
    std::string token = login(c, "en")->zoneToken;
    ASSERT_EQ(create(c, "Energy")->state, SUserCreateResponse::STATE_SUCCESS);
    auto u = server->store().find("en")->user;
    u->energy = 10;
    // Seconds until the next point; the clock below counts in milliseconds.
    u->energyRecTime = 100;
    clock->advance(100'000 + 2 * 300'000 + 50'000);  // the first point, two more, and 50 s into the next
    auto a = login(c, "en", token);
    ASSERT_TRUE(a->user);
    // 750 s have passed: 100 s bring the first point, 600 s two more, so 10 + 1 + 2 = 13. The 50 s
    // left over count towards the next point, which is 300 - 50 = 250 s away.
    EXPECT_EQ(a->user->energy, 13);
    EXPECT_EQ(a->user->energyRecTime, 250);
}

TEST_F(ZoneServerTest, ATableWithoutAnEnergyRateGivesNoPoints) {
    auto t = fixtureUserTable();
    // A rate of 0 means no recovery; it must not be used as a divisor for the time passed.
    t->timePerEnergy = 0;
    clients.clear();
    server.reset();
    // The new table is written while no server runs, and the next start() reads it.
    writeDesignFolder(assets, t);
    start();
    ZoneClient& c = connect();
    std::string token = login(c, "zero")->zoneToken;
    ASSERT_EQ(create(c, "Zero")->state, SUserCreateResponse::STATE_SUCCESS);
    server->store().find("zero")->user->energy = 5;
    // One hour, which at 300 s a point would have given 12 points.
    clock->advance(3'600'000);
    EXPECT_EQ(login(c, "zero", token)->user->energy, 5);
}

}  // namespace
}  // namespace vt::test
