/*
 * Drives the login module against a scripted peer: a platform login, the zone login request it
 * leads to, the server's answer, and what may follow, such as a queue, a kick, a lost connection,
 * a re-login or a logout. Tests that talk to the server open with platformLoggedIn(),
 * connectServer() and nextLogin(), then feed an answer through serverSends(). Time is the
 * fixture's clock: advance() moves it, step() runs the frames on which due timers fire, and pump()
 * keeps the link going until a condition holds. Users, properties, panels and dialogs live in
 * singletons, so tests that loop over cases clear them between rounds.
 */
#include <gtest/gtest.h>

#include "LoginFixture.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuInstance.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "features/login/server/PanelSelectServer.h"
#include "features/login/server/SelectServerEvent.h"
#include "model/user/User.h"
#include "model/wire/UserMessages.h"
#include "platform/gpu/Stage.h"
#include "support/ScopedInstall.h"

namespace vt::test {
namespace {

// Expected dialog texts come from the string table by key, so rewording an entry does not break
// the tests that compare through this helper.
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

class LoginModuleTest : public LoginFixture {};

// The login id is taken from the success at once, but the event itself stays parked until
// startLogin has been called and the platform init has finished. A start that comes too early must
// leave it in place, or the player's login would be lost.
TEST_F(LoginModuleTest, ALoginSuccessBeforeTheLoginStepIsHeldUntilIt) {
    login().onPlatformLoginSuccess(guestSuccess());
    EXPECT_TRUE(login().platformLoginSuccessEvent.has_value());
    EXPECT_EQ(login().loginId, "name-acc-1");
    login().startLogin();  // the platform init has not finished: nothing yet
    EXPECT_TRUE(login().platformLoginSuccessEvent.has_value());
    login().onPlatformInitFinish(event({{"code", amf::Value(int32_t(0))}}));
    EXPECT_FALSE(login().platformLoginSuccessEvent.has_value());
    EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(PanelCover::ID));
}

// The notification hook runs ahead of the check for the platform init. A start that stops at that
// check therefore still counts, and the rerun from onPlatformInitFinish makes it two.
TEST_F(LoginModuleTest, EveryStartOfTheLoginRoadStartsTheLocalNotifications) {
    struct Notify : LoginFeatureLink {
        int starts = 0;
        void initLocalNotify() override { ++starts; }
    };
    auto notify = std::make_shared<Notify>();
    LoginFeatureLink::install(notify);
    // A reference into the object, which the local shared pointer keeps alive to the end of the
    // test.
    int& starts = notify->starts;
    login().startLogin();  // before the platform init has finished
    EXPECT_EQ(starts, 1);
    login().onPlatformInitFinish(event({{"code", amf::Value(int32_t(0))}}));  // runs the start again
    EXPECT_EQ(starts, 2);
}

TEST_F(LoginModuleTest, TheZoneLoginCarriesThePlatformLoginAndTheCurrentZone) {
    platformLoggedIn();
    login().connectServer();
    EXPECT_TRUE(loadingShown());
    auto req = nextLogin();
    ASSERT_TRUE(req);
    EXPECT_EQ(req->loginId, "acc-1");
    EXPECT_EQ(req->deviceId, "dev-1");
    EXPECT_EQ(req->platformType, Constant::CLIENT_CURRENT_PLATFORM);
    // The service id is looked up from the current zone. With no zone chosen yet, the type-1 zone
    // of the fixture's list is the current one.
    EXPECT_EQ(req->serviceId, std::optional<std::string>("svc-z1"));  // the only type-1 zone
    EXPECT_EQ(req->routeId, "z1");
    EXPECT_EQ(req->langue, Constant::CLIENT_CURRENT_LANGUAGE);
    EXPECT_EQ(req->zoneToken, "");
    EXPECT_EQ(req->systemType, "");  // neither Android nor iOS
    EXPECT_EQ(req->platformParams.at("sign").toString(), "platform-secret");
}

// Three different sizes are in play, 1280x720 for the stage, 2560x1600 for the full screen and
// 1152x720 for the UI, so the resolution string shows which of them was read.
TEST_F(LoginModuleTest, TheZoneLoginGivesTheScreensPixelsNotTheUisSize) {
    auto stage = gpu::Stage::create(1280, 720);
    stage->setFullScreenSize(2560, 1600);
    GpuMain::setGpuInst(std::make_shared<GpuInstance>(*stage, nullptr));
    UIMain::instance()->setSize(1152, 720);
    platformLoggedIn();
    login().connectServer();
    auto req = nextLogin();
    // The global is emptied before the assertion, because a failing ASSERT leaves the test at once
    // and an instance built on this test's stage would stay behind for later tests.
    GpuMain::setGpuInst(nullptr);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->resolution, "2560*1600");
}

// Each row pairs an answer with its visible outcome: home screens opened, player installed or not,
// dialog shown, and whether the account id set beforehand survives. A success must name the
// account that asked, or it ends like a failure with the wrong-info dialog.
TEST_F(LoginModuleTest, TheAnswerStatesLeadWhereTheyShould) {
    struct Case {
        const char* what;
        std::shared_ptr<SZoneLoginResponse> answer;
        int homes;
        bool installed;
        std::string dialog;
        // Read only for rows without an installed player; a successful login replaces the id with
        // the player's own, so the first row's value has no effect.
        bool keepsAccountId;
    } cases[] = {
        {"success with a player", answer(1), 1, true, "<none>", true},
        {"success for another account", answer(1, "someone-else"), 0, false, text("LOGIN_FAIL_WRONG_INFO"), true},
        {"refused by the server", answer(-5), 0, false, text("LOGIN_FAIL_NOT_IN_WHITELIST"), true},
        {"another failure shows nothing", answer(-3), 0, false, "<none>", false},
        {"other error", answer(-99), 0, false, "<none>", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The user, the dialog and the counter outlive a round, so leftovers of one case could
        // pass for the result of the next.
        UserManager::instance().resetForTests();
        ConfirmModule::instance()->hidePanel();
        homes = 0;
        // A known value from before the login, so that an answer which clears the id can be told
        // from one that leaves it alone.
        Properties::instance().accountId = "before";
        platformLoggedIn();
        login().connectServer();
        ASSERT_TRUE(nextLogin());
        serverSends(k.answer);
        EXPECT_EQ(homes, k.homes);
        EXPECT_EQ(UserManager::instance().user != nullptr, k.installed);
        EXPECT_EQ(dialogText(), k.dialog);
        EXPECT_FALSE(loadingShown());
        // Whatever the outcome, the request is settled: no loading screen remains and no time
        // limit is left running on it.
        EXPECT_FALSE(login().zoneLoginPending());
        if (k.installed) {
            EXPECT_EQ(Properties::instance().accountId, std::optional<std::string>("player-1"));
        } else {
            EXPECT_EQ(Properties::instance().accountId.has_value(), k.keepsAccountId);
        }
        // Logs out and waits until the peer has seen the close, so the next case starts on a new
        // connection.
        login().logout(false);
        step(2);
        ASSERT_TRUE(pump([&] { return !peer.clientConnected(); }));
    }
}

// The token is taken over from failures as well as successes, since the held request is what a
// later re-login sends. The three answers take it from "good" to "after-failure" to empty, without
// a new request in between.
TEST_F(LoginModuleTest, EveryAnswerHandsTheHeldRequestItsToken) {
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1, "acc-1", true, "good"));
    EXPECT_EQ(login().loginMsg->zoneToken, "good");
    serverSends(answer(-3, "acc-1", false, "after-failure"));
    EXPECT_EQ(login().loginMsg->zoneToken, "after-failure");
    serverSends(answer(-5, "acc-1", false, ""));
    EXPECT_EQ(login().loginMsg->zoneToken, "") << "an empty token clears the held one";
}

TEST_F(LoginModuleTest, ASuccessWithoutAPlayerOpensTheCreatePlayerScreen) {
    // A bare display object is enough here, as the test looks only at which panel id was opened.
    UIMain::instance()->registerPanelClass(UserModule::PANEL_CREATE_USER, [] { return std::make_shared<GpuDisplayBase>(); });
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1, "acc-1", false));
    EXPECT_EQ(homes, 0);
    EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(UserModule::PANEL_CREATE_USER));
    // The login itself counts as done although no player exists yet; the energy timer, in
    // contrast, waits for a player.
    EXPECT_FALSE(login().isFirstTimeLogin);
    EXPECT_FALSE(EnergyRegeneration::instance().running());
}

TEST_F(LoginModuleTest, AnUnansweredLoginEndsInTheRetryDialogAfterItsTimeLimit) {
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    // Stops 100 ms short of the limit, where nothing may have changed; the 200 ms further down
    // then land 100 ms past it.
    clock->advance(LoginModule::ZONE_LOGIN_TIMEOUT_MS - 100);
    step();
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(dialogText(), "<none>");
    clock->advance(200);
    step();
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(dialogText(), text("NETWORK_CANNOT_CONNECT"));
    // Counted before the click, so that the retry shows as an increase whatever number of logins
    // came earlier.
    size_t before = loginsSeen();
    dialog()->onClickOk();
    step();
    ASSERT_TRUE(pump([&] { return loginsSeen() > before; }));
}

// A kick is a full logout plus an optional dialog. The dialog joins the text for the code and the
// server's reason with a line break only when both exist: code 2 with "R" gives two lines, code 4
// without a reason gives its text alone, code 9 has no text of its own and gives the reason alone,
// and code 0 with no reason opens nothing.
TEST_F(LoginModuleTest, KicksLogOutAndTellWhy) {
    struct Case {
        int32_t code;
        std::string reason;
        std::string dialog;
    } cases[] = {
        {2, "R", text("KICK_TIPS_LOGIN_REPEAT") + "\nR"},
        {0, "", "<none>"},
        {4, "", text("KICK_TIPS_NOT_IN_WHITE_LIST")},
        {9, "only the reason", "only the reason"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        ConfirmModule::instance()->hidePanel();
        platformLoggedIn();
        login().connectServer();
        ASSERT_TRUE(nextLogin());
        serverSends(answer(1));
        auto kick = std::make_shared<SZoneKickResponse>();
        kick->code = k.code;
        kick->reason = k.reason;
        serverSends(kick);
        // The held request goes too, so a later login has to start from a fresh platform login
        // rather than reuse the kicked one.
        EXPECT_EQ(login().loginMsg, nullptr);
        EXPECT_TRUE(login().isFirstTimeLogin);
        EXPECT_FALSE(Properties::instance().accountId.has_value());
        EXPECT_FALSE(link->isConnected());
        EXPECT_EQ(dialogText(), k.dialog);
        EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(PanelCover::ID));
        // The peer must have noticed the close before the next round connects, or that round could
        // begin on the old connection.
        ASSERT_TRUE(pump([&] { return !peer.clientConnected(); }));
    }
}

TEST_F(LoginModuleTest, TheQueueShowsItsWaitAndRetriesAfterItsCycle) {
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    auto q = std::make_shared<SZoneLoginQueueResponse>();
    q->frontAmount = 5;
    // The wait includes the player's own turn: five in front plus one make six turns of 30 s, 180
    // s in all, shown as 3 minutes.
    q->timePerUser = 30'000;
    q->cycleTime = 10'000;
    serverSends(q);
    EXPECT_NE(dialogText().find("5"), std::string::npos);
    EXPECT_EQ(dialogText(), LoginModule::queueText(5, 30'000));
    EXPECT_NE(LoginModule::queueText(5, 30'000).find("3分钟"), std::string::npos);
    // The client does not hold a connection while it waits; the retry opens a new one.
    EXPECT_FALSE(link->isConnected());
    size_t before = loginsSeen();
    // 50 ms past the 10 s cycle, so the retry is due on the next frame.
    clock->advance(10'050);
    step();
    ASSERT_TRUE(pump([&] { return loginsSeen() > before; }));
}

// A request left in the queue would make the link reconnect by itself and log in ahead of the
// cycle. The queue push therefore has to empty the link's queue as well as close it.
TEST_F(LoginModuleTest, AQueuePushDropsWhatWasQueuedSoOnlyTheRetryLogsInAgain) {
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1, "acc-1", true, "tok"));
    peer.closeClient();
    ASSERT_TRUE(pump([&] { return !link->isConnected(); }));
    // A feature's request while the link is down: queued, and the link reconnects by itself to send it.
    auto icon = std::make_shared<CUserChangeIconRequest>();
    icon->iconDataId = "hero_1";
    link->sendMsg(icon);
    step(2);  // the link's attempt is due after one frame period
    ASSERT_TRUE(nextLogin());
    auto q = std::make_shared<SZoneLoginQueueResponse>();
    q->frontAmount = 2;
    q->cycleTime = 10'000;
    serverSends(q);
    EXPECT_EQ(link->queuedCount(), 0u);
    EXPECT_FALSE(link->isConnected());
    const size_t before = loginsSeen();
    step(270);  // some 9 s of frames: within the cycle, nothing connects
    // A condition that is never true makes pump use up its whole allowance, which gives an
    // unwanted connection the chance to show itself.
    pump([] { return false; }, 20);
    EXPECT_EQ(loginsSeen(), before);
    // Together with the roughly 9 s of frames above, this brings the 10 s cycle to its end.
    clock->advance(1'050);
    step();
    ASSERT_TRUE(pump([&] { return loginsSeen() > before; }));
    // Queued requests go out after a successful login, so only from here on could the dropped one
    // still appear on the new connection.
    serverSends(answer(1, "acc-1", true, "tok"));
    pump([] { return false; }, 20);
    for (const auto& f : peer.framesOf(peer.connections()))
        EXPECT_NE(f.msgNum, CUserChangeIconRequest::MSG_NUM) << "the dropped request is not sent after the retry";
}

// A queue server ends the connection right after its push; the client logs in again only after the push's
// cycle, on a first login as on a silent re-login, however the close and the push come in.
TEST_F(LoginModuleTest, AQueuePushFollowedByTheServersCloseRetriesOnlyAfterItsCycle) {
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    // The first pass uses the login made above. The second starts from the logged-in state the
    // first one leaves, loses the connection, and lets an offline request bring on the silent
    // re-login.
    for (const bool relogin : {false, true}) {
        SCOPED_TRACE(relogin ? "re-login" : "first login");
        if (relogin) {
            peer.closeClient();
            ASSERT_TRUE(pump([&] { return !link->isConnected(); }));
            featureSendsOffline();
            step(2);  // the link's attempt is due after one frame period
            ASSERT_TRUE(nextLogin());
        }
        auto q = std::make_shared<SZoneLoginQueueResponse>();
        q->frontAmount = 5;
        q->timePerUser = 30'000;
        q->cycleTime = 10'000;
        // Sent and closed back to back. Going through serverSends would let the push take effect
        // first, and the case wanted here is the client seeing the close before it handles the
        // push.
        peer.sendValue(amf::Value(std::static_pointer_cast<amf::Typed>(q)));
        peer.closeClient();
        const size_t before = loginsSeen();
        // The close is seen before the dispatcher hands the push over (it does so on a later frame).
        ASSERT_TRUE(pump([&] { return !link->isConnected(); }));
        // Frames and link polls alternate, because a stray reconnect needs both: a frame for the
        // attempt to fall due and a poll for it to be carried out.
        for (int i = 0; i < 285; ++i) {  // some 9.4 s of frames, the link polled on each
            step();
            pump([] { return false; }, 1);
        }
        EXPECT_EQ(loginsSeen(), before) << "no login within the cycle";
        EXPECT_EQ(dialogText(), LoginModule::queueText(5, 30'000));
        // Some 9.4 s have passed, so one more second goes beyond the 10 s cycle.
        clock->advance(1'000);
        step();
        ASSERT_TRUE(pump([&] { return loginsSeen() > before; })) << "the retry after the cycle";
        // Completes the retry, which the second pass needs as its logged-in starting point.
        serverSends(answer(1, "acc-1", true, "tok"));
    }
}

TEST_F(LoginModuleTest, CancellingTheQueueDialogDropsTheRetry) {
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    auto q = std::make_shared<SZoneLoginQueueResponse>();
    // Nobody in front still means waiting: the dialog opens and a retry is scheduled for the end
    // of the cycle.
    q->frontAmount = 0;
    q->cycleTime = 5'000;
    serverSends(q);
    dialog()->onClickOk();  // its one button is the cancel
    size_t before = loginsSeen();
    // A second past the 5 s cycle, when the retry would have fired had the cancel left it
    // scheduled.
    clock->advance(6'000);
    step(2);
    pump([] { return false; }, 50);
    EXPECT_EQ(loginsSeen(), before);
}

TEST_F(LoginModuleTest, QueueTexts) {
    // Without a time per user there is nothing to estimate, so the text without a time is chosen.
    EXPECT_EQ(LoginModule::queueText(3, 0),
              StringTableManager::replaceString2(text("LOGIN_QUEUE_TIPS"), "{amount}", "3"));
    // Even with nobody in front the player's own turn counts: one turn of 60,000 ms is exactly 1
    // minute, with no rounding.
    EXPECT_EQ(LoginModule::queueText(0, 60'000),
              StringTableManager::replaceString2(text("LOGIN_QUEUE_TIPS_TIME"), "{amount}", "0", "{time}", "1"));
    // Two turns of 60,001 ms make 120,002 ms, just over 2 minutes, and any started minute counts
    // in full, hence 3.
    EXPECT_EQ(LoginModule::queueText(1, 60'001),
              StringTableManager::replaceString2(text("LOGIN_QUEUE_TIPS_TIME"), "{amount}", "1", "{time}", "3"));
}

TEST_F(LoginModuleTest, LoginFailureTexts) {
    // A code without a text of its own falls back to the general failure text with the number
    // appended.
    EXPECT_EQ(LoginModule::loginFailText(-12, false, ""), text("LOGIN_FAIL") + "-12");
    // The flag picks between two wordings of the same failure, code -6.
    EXPECT_EQ(LoginModule::loginFailText(-6, true, ""), text("LOGIN_FAIL_ACCOUNT_NOT_EXIST_INIT"));
    EXPECT_EQ(LoginModule::loginFailText(-6, false, ""), text("LOGIN_FAIL_ACCOUNT_NOT_EXIST"));
    EXPECT_NE(LoginModule::loginFailText(-8, false, "bound@x").find("bound@x"), std::string::npos);
    // The same code -6 reads the other way round for a registration: there the account already
    // exists.
    EXPECT_EQ(LoginModule::registFailText(-6), text("LOGIN_FAIL_ACCOUNT_EXIST"));
}

TEST_F(LoginModuleTest, ALostConnectionLogsInAgainAndThenSendsWhatWasQueued) {
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1, "acc-1", true, "tok-9"));
    ASSERT_EQ(homes, 1);
    peer.closeClient();
    ASSERT_TRUE(pump([&] { return !link->isConnected(); }));
    // A feature asks for something while the link is down: it waits for the login.
    auto icon = std::make_shared<CUserChangeIconRequest>();
    icon->iconDataId = "hero_1";
    link->sendMsg(icon);
    // The request must wait rather than go out first, because the new connection has not logged in
    // yet.
    EXPECT_EQ(link->queuedCount(), 1u);
    step(2);  // the link's attempt is due after one frame period
    auto again = nextLogin();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->zoneToken, "tok-9");
    // The number of connections so far also names the latest one, so these are the frames of the
    // reconnect alone.
    auto onSecond = peer.framesOf(peer.connections());
    ASSERT_FALSE(onSecond.empty());
    // Before the answer arrives the login is the last frame sent; the icon request is still held
    // back.
    EXPECT_EQ(onSecond.back().msgNum, CZoneLoginRequest::MSG_NUM);
    serverSends(answer(1, "acc-1", true, "tok-9"));
    ASSERT_TRUE(pump([&] { return peer.framesOf(peer.connections()).size() >= 2; }));
    auto frames = peer.framesOf(peer.connections());
    EXPECT_EQ(frames[0].msgNum, CZoneLoginRequest::MSG_NUM);
    EXPECT_EQ(frames[1].msgNum, CUserChangeIconRequest::MSG_NUM);
    // Exactly two frames: the queued request goes out once and the login is not repeated.
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_EQ(homes, 1);  // a re-login opens no screen
    EXPECT_FALSE(loadingShown());
}

// A lost connection shows nothing and connects nowhere until a feature sends again; should the server stay out
// of reach then, the network dialog brings the player back.
TEST_F(LoginModuleTest, ALostConnectionWaitsForTheNextSendAndEndsInTheDialogWhenTheServerStaysAway) {
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1, "acc-1", true, "tok-9"));
    ASSERT_EQ(homes, 1);
    peer.closeClient();
    ASSERT_TRUE(pump([&] { return !link->isConnected(); }));
    // Each pass moves the clock a full second and polls the link, so a reconnect on a timer would
    // have had ample time to show.
    for (int i = 0; i < 40; ++i) {  // 40 s of frames
        clock->advance(1'000);
        step();
        pump([] { return false; }, 1);
    }
    EXPECT_EQ(peer.connections(), 1) << "no reconnect before a send";
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(homes, 1);
    EXPECT_FALSE(login().isFirstTimeLogin);

    // The peer stops accepting before the request is queued, so that every attempt the link makes
    // for it fails.
    peer.stopListening();
    featureSendsOffline();
    // One pass more than the link has attempts, since the outcome of the last may only be seen a
    // pass later. The loop ends as soon as the dialog is up.
    for (int i = 0; i < 4 && !dialog(); ++i) {  // the link's three attempts, 2 s apart
        step();
        pump([&] { return dialog() != nullptr; }, 50);
        clock->advance(TCPLink::RECONNECT_INTERVAL);
    }
    ASSERT_NE(dialog(), nullptr) << "the link gave up: the player is offered the reconnect";
    EXPECT_EQ(dialogText(), text("NETWORK_CANNOT_CONNECT"));
    // Giving up does not discard the request; it stays queued and goes out after the login that
    // the dialog starts.
    EXPECT_EQ(link->queuedCount(), 1u);

    // The server has to be reachable again before the click, because OK connects right away.
    peer.startListening();
    dialog()->onClickOk();
    auto again = nextLogin();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->zoneToken, "tok-9");
    serverSends(answer(1, "acc-1", true, "tok-9"));
    ASSERT_TRUE(pump([&] { return peer.framesOf(peer.connections()).size() >= 2; }));
    EXPECT_EQ(peer.framesOf(peer.connections())[1].msgNum, CUserChangeIconRequest::MSG_NUM);
    // Coming back through the dialog is still a re-login, so the home screen is not opened a
    // second time.
    EXPECT_EQ(homes, 1);
    EXPECT_FALSE(loadingShown());
}

// A resend callback learns which requests the link has just sent from its queue, keyed by message
// number, so that a feature can avoid repeating one. An empty optional means that nothing was
// queued.
TEST_F(LoginModuleTest, ReloginTellsTheResendsWhatWasFlushed) {
    std::vector<std::optional<std::map<int32_t, bool>>> seen;
    LoginModule::addReloginResend("storyline", [&](const std::optional<std::map<int32_t, bool>>& m) { seen.push_back(m); });
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1));
    peer.closeClient();
    ASSERT_TRUE(pump([&] { return !link->isConnected(); }));
    login().connectServer();  // the network dialog's reconnect, with nothing queued
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1));
    // Two logins have succeeded but only one call was made: the first login does not run the
    // resends.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].has_value());  // nothing was queued

    peer.closeClient();
    ASSERT_TRUE(pump([&] { return !link->isConnected(); }));
    // This time a request waits in the queue, so the re-login passes a map holding its message
    // number.
    auto finish = std::make_shared<CUserCreateRequest>();
    link->sendMsg(finish);
    step(2);  // the link's attempt is due after one frame period
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1));
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_TRUE(seen[1].has_value());
    EXPECT_EQ(seen[1]->count(CUserCreateRequest::MSG_NUM), 1u);
}

TEST_F(LoginModuleTest, TheResendsRunInTheLoginRoadsOrderWhateverOrderTheyRegisterIn) {
    std::vector<std::string> order;
    // Registered out of order on purpose, along with a name the fixed order does not know.
    for (const char* name : {"artifact", "zzz-unlisted", "forest", "tower", "arena", "activity", "storyline", "guide"})
        LoginModule::addReloginResend(name, [&order, n = std::string(name)](const auto&) { order.push_back(n); });
    // Registering a name again swaps the callback but not the position: "tower-again" still runs
    // between "activity" and "arena", and the old tower callback does not run.
    LoginModule::addReloginResend("tower", [&order](const auto&) { order.push_back("tower-again"); });  // replaces
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1));
    EXPECT_TRUE(order.empty()) << "a first login resends nothing";
    peer.closeClient();
    ASSERT_TRUE(pump([&] { return !link->isConnected(); }));
    featureSendsOffline();
    step(2);  // the link's attempt is due after one frame period
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1));
    // Names outside the fixed order are not dropped; they run after the listed ones.
    EXPECT_EQ(order, (std::vector<std::string>{"storyline", "guide", "activity", "tower-again", "arena", "forest",
                                               "artifact", "zzz-unlisted"}));
}

// The hand-over depends on the player record, not on the kind of login: a new account without a
// player gets nothing, while a first login with one and a silent re-login both pass on bosses and
// rank and restart the timers.
TEST_F(LoginModuleTest, EveryLoginWithAPlayerRecordHandsTheFeaturesTheirPartOfTheAnswer) {
    struct Features : LoginFeatureLink {
        std::vector<std::vector<amf::Value>> bosses;
        std::vector<int32_t> ranks;
        int timers = 0;
        void forestBosses(const std::vector<amf::Value>& b) override { bosses.push_back(b); }
        void artifactRank(int32_t r) override { ranks.push_back(r); }
        void restartTimers() override { ++timers; }
    };
    auto features = std::make_shared<Features>();
    LoginFeatureLink::install(features);
    auto& bosses = features->bosses;
    auto& ranks = features->ranks;
    int& timers = features->timers;
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1, "acc-1", false));  // a new account: no player yet
    EXPECT_TRUE(bosses.empty());
    EXPECT_TRUE(ranks.empty());
    EXPECT_EQ(timers, 0);

    auto withBoss = answer(1);
    auto boss = amf::makeObject();
    boss->set("id", amf::Value(std::string("b1")));
    withBoss->forestBosses = {amf::Value(boss)};
    withBoss->artifactRank = 12;
    // Drops the connection from the client's side, so that connectServer makes a new login whose
    // answer now holds a player.
    link->disconnect();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(withBoss);
    ASSERT_EQ(bosses.size(), 1u);
    ASSERT_EQ(bosses[0].size(), 1u);
    EXPECT_EQ(bosses[0][0].get("id").toString(), "b1");
    EXPECT_EQ(ranks, std::vector<int32_t>{12});
    EXPECT_EQ(timers, 1);

    // A silent re-login replaces them again: the list may be empty now.
    peer.closeClient();
    ASSERT_TRUE(pump([&] { return !link->isConnected(); }));
    featureSendsOffline();
    step(2);  // the link's attempt is due after one frame period
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1));
    // The empty list is handed over too; skipping it would leave the features with the boss of the
    // earlier answer.
    ASSERT_EQ(bosses.size(), 2u);
    EXPECT_TRUE(bosses[1].empty());
    EXPECT_EQ(ranks.back(), 0);
    EXPECT_EQ(timers, 2);

    // A refused answer hands nothing on.
    link->disconnect();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(-3));
    EXPECT_EQ(bosses.size(), 2u);
    EXPECT_EQ(timers, 2);
}

// Timers are removed on each logout, whichever flag it is given and even when the player is
// already logged out, so an implementation of removeTimers must cope with having nothing to
// remove.
TEST_F(LoginModuleTest, LogoutTakesTheFeaturesTimersOffTheScheduler) {
    struct Features : LoginFeatureLink {
        int removed = 0;
        void removeTimers() override { ++removed; }
    };
    auto features = std::make_shared<Features>();
    LoginFeatureLink::install(features);
    int& removed = features->removed;
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1));
    EXPECT_EQ(removed, 0);
    login().logout(false);
    EXPECT_EQ(removed, 1);
    login().logout(true);
    EXPECT_EQ(removed, 2) << "a logout that reloads the data too";
}

TEST_F(LoginModuleTest, LogoutEndsTheLoginAndReturnsToTheCover) {
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1));
    // Makes sure the timer was running, without which the later check that it stopped would prove
    // nothing.
    ASSERT_TRUE(EnergyRegeneration::instance().running());
    // Disconnected first so that the request stays in the queue. Logout has to clear it, or it
    // would go out after the next login, possibly for another account.
    link->disconnect();
    link->sendMsg(std::make_shared<CUserCreateRequest>());  // queued while offline
    login().logout(false);
    EXPECT_FALSE(Properties::instance().accountId.has_value());
    EXPECT_EQ(link->queuedCount(), 0u);
    EXPECT_EQ(login().loginMsg, nullptr);
    EXPECT_TRUE(login().isFirstTimeLogin);
    EXPECT_FALSE(login().isServerSelected);
    EXPECT_FALSE(EnergyRegeneration::instance().running());
    EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(PanelCover::ID));
}

// The refresh counts the time since its previous run, so logout must forget that moment. If it
// were kept, the pause of 5 * 60,000 ms would take 300 s off the countdown instead of the one
// second that leads from 100 to 99.
TEST_F(LoginModuleTest, AfterALogoutAndALongPauseTheFirstEnergyTickCountsOneSecond) {
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1));
    UserManager::instance().user->energyRecTime = 100;
    login().refreshEnergyRecTime();
    login().logout(false);
    step(2);
    clock->advance(5 * 60'000);
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1));
    // Set again because the second login has brought a new answer and, with it, its own countdown.
    UserManager::instance().user->energyRecTime = 100;
    login().refreshEnergyRecTime();
    EXPECT_EQ(UserManager::instance().user->energyRecTime, 99);
}

TEST_F(LoginModuleTest, AServerRebootKickGoesBackThroughTheWholeStart) {
    struct Reloads : LoginReloadLink {
        int count = 0;
        void reloadData() override { ++count; }
    };
    auto reload = std::make_shared<Reloads>();
    // The guard confines the installed link to this test's scope.
    ScopedInstall<LoginReloadLink> installed(reload);
    const int& reloads = reload->count;
    UIMain::instance()->registerPanelClass("PanelInit", [] { return std::make_shared<GpuDisplayBase>(); });
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1));
    auto kick = std::make_shared<SZoneKickResponse>();
    kick->code = SZoneKickResponse::CODE_SERVER_REBOOT;
    serverSends(kick);
    EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>("PanelInit"));
    // Cleared so that the start can run again from the beginning once the data is reloaded.
    EXPECT_FALSE(login().startLogined);
    EXPECT_EQ(dialogText(), text("KICK_TIPS_SERVER_REBOOT"));
    // The reload is checked only after further frames have run, while the panel and the dialog are
    // in place as soon as the kick is handled.
    step(2);
    EXPECT_EQ(reloads, 1);
}

TEST_F(LoginModuleTest, AnAccountThatDoesNotExistIsOfferedARegistrationOnTheCover) {
    UIMain::instance()->showPanel(PanelCover::ID);
    step();
    login().platformInitLoginCode = 1;
    // Code -6 with a login type leads to the offer to register and must leave
    // platformInitLoginCode at 1. The plain failure -2 further down only reports the error and
    // resets it to 0.
    login().onPlatformLoginFail(event({{"reason", amf::Value(int32_t(-6))}, {"loginType", amf::Value(int32_t(1))}}));
    EXPECT_EQ(dialogText(), text("LOGIN_FAIL_ACCOUNT_NOT_EXIST"));
    EXPECT_EQ(login().platformInitLoginCode, 1);
    dialog()->onClickCancel();
    EXPECT_EQ(dialogText(), "<none>");
    login().onPlatformLoginFail(event({{"reason", amf::Value(int32_t(-2))}}));
    EXPECT_EQ(dialogText(), text("LOGIN_FAIL_WRONG_ACCOUNT"));
    EXPECT_EQ(login().platformInitLoginCode, 0);
}

// On this platform the check of the answer's account id is left out; elsewhere the same mismatch
// installs no player and shows the wrong-info dialog.
TEST_F(LoginModuleTest, OnRwIosAnAnswerForAnotherAccountIdIsAccepted) {
    std::string old = Constant::CLIENT_CURRENT_PLATFORM;
    Constant::CLIENT_CURRENT_PLATFORM = "Rw_IOS";
    platformLoggedIn();
    login().connectServer();
    ASSERT_TRUE(nextLogin());
    serverSends(answer(1, "not-acc-1"));
    Constant::CLIENT_CURRENT_PLATFORM = old;
    EXPECT_NE(UserManager::instance().user, nullptr);
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(dialogText(), "<none>");
}

TEST_F(LoginModuleTest, ChoosingAZoneMakesItCurrentAndLogsIntoIt) {
    installZones({zoneOf("z1", 1, 1, peer.port()), zoneOf("z2", 2, 0, peer.port()), zoneOf("z3", 3, 0, peer.port(), 1)});
    // Builds the event a tap on a row of the zone list would send; only the id is filled in, so
    // the module has to find the zone from that.
    auto pick = [](const std::string& id) {
        auto record = std::make_shared<ServerUiData>();
        record->id = id;
        return std::make_shared<SelectServerEvent>(LoginModule::EVENT_SELECT_SERVER_ITEM, record);
    };
    platformLoggedIn();
    // Under maintenance, as a last-zone slot can offer it: still chosen and logged into.
    login().onClickSelectServerItem(pick("z3"));
    EXPECT_EQ(ZoneManager::instance().readCurrentZoneId(), "z3");
    auto first = nextLogin();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->routeId, "z3");
    clock->advance(10);
    login().onClickSelectServerItem(pick("z2"));
    EXPECT_EQ(ZoneManager::instance().readCurrentZoneId(), "z2");
    auto req = nextLogin();
    ASSERT_TRUE(req);
    EXPECT_EQ(req->routeId, "z2");
    // The service id follows the chosen zone, no longer the type-1 zone that is current by
    // default.
    EXPECT_EQ(req->serviceId, std::optional<std::string>("svc-z2"));
}

TEST_F(LoginModuleTest, TheZoneListGetsTheRecentZonesAndTheCurrentRow) {
    installZones({zoneOf("z1", 1, 1, 1), zoneOf("z2", 2, 0, 2), zoneOf("z3", 3, 0, 3)});
    // Reduces a zone list to its ids, so that order and content can be compared in one go.
    auto ids = [](const std::vector<std::shared_ptr<ZoneData>>& l) {
        std::vector<std::string> out;
        for (const auto& z : l) out.push_back(z->id);
        return out;
    };
    EXPECT_TRUE(LoginModule::zoneList().recent.empty());
    auto& zm = ZoneManager::instance();
    zm.writeLastLoginZoneId("z3");
    // Recent zones are ordered by the time of their last login, so each write needs a time of its
    // own.
    clock->advance(10);
    // An id that is not among the installed zones.
    zm.writeLastLoginZoneId("gone");
    clock->advance(10);
    zm.writeLastLoginZoneId("z1");
    clock->advance(10);
    zm.writeLastLoginZoneId("z2");
    auto list = LoginModule::zoneList();
    // The full list runs from the highest zone number down, independent of the login times.
    EXPECT_EQ(ids(list.all), (std::vector<std::string>{"z3", "z2", "z1"}));
    EXPECT_EQ(ids(list.recent), (std::vector<std::string>{"z2", "z1"}));  // the walk stops at two
    // Index 1 of the full list is z2, the zone written last; the panel below must open on that
    // same row.
    EXPECT_EQ(list.selected, 1);

    UIMain::instance()->registerPanelClass(PanelSelectServer::ID, [] { return std::make_shared<PanelSelectServer>(); });
    login().onClickSelectServer(nullptr);
    EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(LoginModule::PANEL_SELECT_SERVER));
    auto panel = std::dynamic_pointer_cast<PanelSelectServer>(UIMain::instance()->cachedPanel(LoginModule::PANEL_SELECT_SERVER));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->selectContent()->currentIndex(), 1);
}

}  // namespace
}  // namespace vt::test
