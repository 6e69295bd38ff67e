// The login road against the local zone server in this process, on a free loopback port with a fresh data
// folder: guest login, zone login, player creation, the home screen's least form, a dropped connection and the
// silent re-login into the same player, then logout to the cover.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "LoginFixture.h"
#include "ZoneServer.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "features/home/HomeModule.h"
#include "features/home/ui/PanelHome.h"
#include "features/user/CreateUserEvent.h"
#include "model/user/User.h"
#include "model/wire/UserMessages.h"
#include "support/ZoneFixture.h"

namespace vt::test {
namespace {

class LoginRoadTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        data = makeTempFolder("road-data");
        assets = makeTempFolder("road-assets");
        writeDesignFolder(assets, fixtureUserTable());
        zone::ZoneServerOptions o;
        o.dataFolder = data;
        o.assetsFolder = assets;
        o.log = [this](const std::string& l) { serverLog.push_back(l); };
        // The tests' clock jumps minutes with the client still there: no idle limit.
        o.idleTimeoutMs = std::numeric_limits<int64_t>::max() / 4;
        server = std::make_unique<zone::ZoneServer>(o);
        installZones({zoneOf("zone_101", 1, 1, server->port())});
        // The least home panel.
        struct HomePanel : UserFeatureLink {
            void showHome() override { HomeModule::instance()->showPanel(); }
        };
        UserFeatureLink::install(std::make_shared<HomePanel>());
        // The home module's panel class (no home module is started here).
        UIMain::instance()->registerPanelClass(PanelHome::ID, [] { return PanelHome::create(); });
        UIMain::instance()->registerPanelClass(UserModule::PANEL_CREATE_USER, [] { return std::make_shared<GpuDisplayBase>(); });
        // The game font draws the player's name.
        putAtlas("ui_assets/font", "font.png", {{"36335", 20, 20}, {"20154", 20, 20}, {"30002", 20, 20}});
        bool loaded = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { loaded = true; }));
        for (int i = 0; i < 5 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
    }
    void TearDown() override {
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::remove_all(assets, ec);
        LoginFixture::TearDown();
    }
    // Steps the frames, the link and the server until done() holds.
    bool run(const std::function<bool()>& done, int rounds = 3000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            server->poll(1);
            link->poll(1);
            if (i % 4 == 0) step();
        }
        return done();
    }
    // Guest login, zone login and the creation of a player named `name`, up to its home screen.
    void enterNewGuest(const std::string& name) {
        login().onPlatformInitFinish(event({{"code", amf::Value(int32_t(0))}}));
        login().startLogin();
        login().onClickVisitorsLogin(nullptr);
        ASSERT_TRUE(run([&] { return login().loginMsg != nullptr; }));
        login().onClickCover(nullptr);
        ASSERT_TRUE(run([&] { return !login().isFirstTimeLogin; }));
        UserModule::instance()->callback(std::make_shared<CreateUserEvent>(UserModule::EVENT_CONFIRM_CREATE, name));
        ASSERT_TRUE(run([&] { return UserManager::instance().user != nullptr && home(); }));
    }
    // Seconds of play: frames one second apart, the link and the server kept going.
    void play(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            clock->advance(1000);
            frames.raise();
            server->poll(0);
            link->poll(0);
        }
    }
    // A request of the client that leaves energy alone: what it moves on the server is the settlement before it.
    void askTheServer() {
        int64_t handled = server->requestsHandled();
        auto m = std::make_shared<CUserChangeIconRequest>();
        m->iconDataId = "hero_002";
        link->sendMsg(m);
        ASSERT_TRUE(run([&] { return server->requestsHandled() > handled; }));
    }
    std::shared_ptr<PanelHome> home() {
        return std::dynamic_pointer_cast<PanelHome>(UIMain::instance()->cachedPanel(PanelHome::ID));
    }

    std::string data, assets;
    std::vector<std::string> serverLog;
    std::unique_ptr<zone::ZoneServer> server;
};

TEST_F(LoginRoadTest, GuestToHomeThroughALostConnectionAndBackToTheCover) {
    login().onPlatformInitFinish(event({{"code", amf::Value(int32_t(0))}}));
    login().startLogin();
    // The cover's guest button: the local platform logs in with its own device id.
    login().onClickVisitorsLogin(nullptr);
    ASSERT_TRUE(run([&] { return login().loginMsg != nullptr; }));
    std::string device = TalvLocalPlatformManager::deviceId();
    EXPECT_EQ(login().loginMsg->loginId, "guest_" + device);
    EXPECT_EQ(Properties::instance().getProperty(TalvLocalPlatformManager::DEVICE_ID_KEY).toString(), device);

    // A tap on the cover: the zone login finds a new account, and the create-player screen opens.
    login().onClickCover(nullptr);
    ASSERT_TRUE(run([&] { return !login().isFirstTimeLogin; }));
    EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(UserModule::PANEL_CREATE_USER));
    EXPECT_EQ(UserManager::instance().user, nullptr);

    // The create-player screen's confirm: the user module checks the name and sends the creation request.
    UserModule::instance()->callback(std::make_shared<CreateUserEvent>(UserModule::EVENT_CONFIRM_CREATE, "路人甲"));
    ASSERT_TRUE(run([&] {
        return UserManager::instance().user != nullptr && home() && UIMain::instance()->newPanelID() == PanelHome::ID;
    }));
    auto user = UserManager::instance().user;
    std::string playerId = user->id;
    EXPECT_EQ(user->name, std::optional<std::string>("路人甲"));
    EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(PanelHome::ID));
    ASSERT_TRUE(home()->userInfo());
    EXPECT_EQ(home()->userInfo()->nickName, "路人甲");
    EXPECT_EQ(home()->userInfo()->userLevel, 1);
    EXPECT_TRUE(EnergyRegeneration::instance().running());

    // The server drops the connection: the player stays on the home screen, and the next request logs in
    // again by itself, into the same player, before it goes out.
    int before = server->connectionsAccepted();
    server->dropConnection(server->connectionOf(server->store().find("guest_" + device)));
    run([] { return false; }, 400);
    EXPECT_EQ(server->connectionsAccepted(), before) << "no reconnect before a request";
    EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(PanelHome::ID));
    EXPECT_FALSE(loadingShown());
    int64_t handled = server->requestsHandled();
    askTheServer();
    ASSERT_TRUE(run([&] { return server->requestsHandled() >= handled + 2 && !login().zoneLoginPending(); }))
        << server->connectionsAccepted() - before << " new connections, pending " << login().zoneLoginPending();
    EXPECT_EQ(server->connectionsAccepted(), before + 1);
    EXPECT_EQ(UserManager::instance().user->id, playerId);
    EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(PanelHome::ID));
    EXPECT_FALSE(loadingShown());

    // Logout returns to the cover with the login buttons.
    login().onClickLogout(nullptr);
    ASSERT_TRUE(run([&] { return login().loginMsg == nullptr; }));
    EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(PanelCover::ID));
    EXPECT_FALSE(Properties::instance().accountId.has_value());
    for (const auto& l : serverLog) EXPECT_EQ(l.find(device + "\""), std::string::npos);
}

// Energy through ten minutes of play and a lost connection: the client's own tick and the server's clock count
// the same points (the fixture's user table: one per 300 s), the silent re-login hands over the countdown with
// what was run of it, and the next point comes on both sides at the same second.
TEST_F(LoginRoadTest, EnergyAgreesWithTheServerThroughTenMinutesOfPlayAndARelogin) {
    ASSERT_NO_FATAL_FAILURE(enterNewGuest("路人甲"));
    const std::string account = "guest_" + TalvLocalPlatformManager::deviceId();
    auto stored = server->store().find(account)->user;
    auto user = UserManager::instance().user;
    stored->energy = 10;  // below the cap of 60, on both sides
    user->setEnergy(10);
    play(600);
    EXPECT_EQ(user->energy(), 12);
    askTheServer();
    EXPECT_EQ(stored->energy, 12);

    int64_t handled = server->requestsHandled();
    server->dropConnection(server->connectionOf(server->store().find(account)));
    ASSERT_TRUE(run([&] { return !link->isConnected(); }));
    askTheServer();  // the request that brings the connection back
    ASSERT_TRUE(run([&] { return server->requestsHandled() >= handled + 2 && !login().zoneLoginPending(); }));
    user = UserManager::instance().user;
    EXPECT_EQ(user->energy(), 12);
    EXPECT_EQ(user->energyRecTime, stored->energyRecTime);
    ASSERT_GT(user->energyRecTime, 0);
    ASSERT_LE(user->energyRecTime, 300);
    play(user->energyRecTime);
    EXPECT_EQ(user->energy(), 13);
    askTheServer();
    EXPECT_EQ(stored->energy, 13);
}

}  // namespace
}  // namespace vt::test
