/*
 * Gives the login controller's tests a complete client in one process. SetUp clears the shared
 * singletons, installs test doubles and two zones, then initializes the confirm, user and login
 * modules. A test usually calls platformLoggedIn, waits for the request with nextLogin, replies
 * through serverSends with an answer, and reads the result from the dialog, the loading layer or
 * the count of home screens. Network traffic moves only while pump runs, and frames are stepped by
 * hand, so each wait has to be explicit.
 */
#pragma once
// The login controller on the UI root with hand-stepped frames and the manual clock, its link talking to a
// zone peer on loopback, the local platform manager, and a server list of two zones.
#include <gtest/gtest.h>

#include "app/base/Constant.h"
#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/base/Properties.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/DisplayFixture.h"
#include "features/login/LoginModule.h"
#include "features/login/ServerContainer.h"
#include "features/login/ZoneManager.h"
#include "features/user/UserModule.h"
#include "frame/ConfirmModule.h"
#include "model/user/EnergyRegeneration.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "model/wire/UserMessages.h"
#include "platform/amf/Codec.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/FakeAppFrame.h"
#include "support/LinkHarness.h"
#include "support/ZonePeer.h"

namespace vt::test {

// Name and service id are derived from the id: "z1" gives "name-z1" and "svc-z1". The address is
// loopback, so the port alone decides which peer answers.
inline std::shared_ptr<ZoneData> zoneOf(const std::string& id, int32_t index, int32_t type, uint16_t port,
                                        int32_t status = 0) {
    auto z = std::make_shared<ZoneData>();
    z->id = id;
    z->name = "name-" + id;
    z->index = index;
    z->type = type;
    z->status = status;
    z->ip = "127.0.0.1";
    z->port = port;
    z->zoneId = "svc-" + id;
    return z;
}

// Replaces the installed server list. The map is optional and has to be emplaced before it is
// filled; it is keyed by id, so of two zones with one id the later stays.
inline void installZones(const std::vector<std::shared_ptr<ZoneData>>& zones) {
    auto s = std::make_shared<ServerContainer>();
    s->mapDesignData.emplace();
    for (const auto& z : zones) (*s->mapDesignData)[z->id] = z;
    s->setInstance(s);
}

// Counts the home screens the login opens instead of opening one.
struct CountedHome : UserFeatureLink {
    // Keeps a reference to the caller's counter, which must outlive this object or at least its
    // installation.
    explicit CountedHome(int& n) : homes(n) {}
    void showHome() override { ++homes; }
    int& homes;
};

class LoginFixture : public DisplayFixture {
protected:
    // The resets run first, so that the modules initialized at the end find no state of an earlier
    // test.
    void SetUp() override {
        DisplayFixture::SetUp();
        BaseModule::resetForTests();
        UIMain::resetForTests();
        ConfirmModule::resetForTests();
        LoginModule::resetForTests();
        UserManager::instance().resetForTests();
        EnergyRegeneration::instance().resetForTests();
        NetMessageHelper::resetForTests();
        ServerContainer::resetForTests();
        Properties::resetForTests();
        // Registers the message classes with the codec before the first message is exchanged.
        ModelTypes::registerAll();
        link = std::make_shared<TCPLink>();
        // Makes the fixture's link the shared one, so that the link the modules send on is the
        // same one pump drives.
        TCPLink::resetSharedForTests(link);
        frame = std::make_shared<FakeAppFrame>();
        AppFrame::install(frame);
        // Both zones use the peer's port: whichever is chosen, the login arrives at the same peer.
        installZones({zoneOf("z1", 1, 1, peer.port()), zoneOf("z2", 2, 0, peer.port())});
        UserFeatureLink::install(std::make_shared<CountedHome>(homes));
        // As the program: a login without a player opens the player feature's create screen.
        struct CreatesPlayer : LoginFeatureLink {
            void createNewUser() override { UserModule::instance()->createNewUser(); }
        };
        LoginFeatureLink::install(std::make_shared<CreatesPlayer>());
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        ConfirmModule::instance()->initialize();
        UserModule::instance()->initialize();
        LoginModule::instance()->initialize();
    }
    void TearDown() override {
        // Uninstalled first, because the counting home refers to a member of this fixture.
        UserFeatureLink::install(nullptr);
        LoginModule::resetForTests();
        TCPLink::resetSharedForTests();
        NetMessageHelper::resetForTests();
        AppFrame::install(nullptr);
        EnergyRegeneration::instance().resetForTests();
        UserManager::instance().resetForTests();
        ConfirmModule::resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        ServerContainer::resetForTests();
        GameMain::resetForTests();
        GpuMain::resetForTests();
        Properties::resetForTests();
        DisplayFixture::TearDown();
    }

    LoginModule& login() { return *LoginModule::instance(); }
    static amf::Value event(std::initializer_list<std::pair<const char*, amf::Value>> members) {
        auto o = amf::makeObject();
        for (const auto& [k, v] : members) o->set(k, v);
        return amf::Value(o);
    }
    // The event of a successful guest login. The name follows the id, "acc-1" giving "name-acc-1",
    // which matches the default login id in answer().
    static amf::Value guestSuccess(const std::string& id = "acc-1") {
        auto params = amf::makeObject();
        params->set("sign", amf::Value(std::string("platform-secret")));
        return event({{"accountName", amf::Value("name-" + id)},
                      {"accountId", amf::Value(id)},
                      {"deviceId", amf::Value(std::string("dev-1"))},
                      {"loginType", amf::Value(int32_t(0))},
                      {"platformParams", amf::Value(params)}});
    }
    // The platform layer has finished its init and logged in; the start-up flow has reached the login.
    void platformLoggedIn(const std::string& id = "acc-1") {
        // The order follows the start-up: platform init reported, login started, platform marked
        // as logged in, and last the success event, which carries the account.
        login().onPlatformInitFinish(event({{"code", amf::Value(int32_t(1))}}));
        login().startLogin();
        if (auto pm = std::dynamic_pointer_cast<TalvLocalPlatformManager>(GameMain::instance().platformManager()))
            pm->setLogined(true);
        login().onPlatformLoginSuccess(guestSuccess(id));
    }
    bool pump(const std::function<bool()>& done, int rounds = 2000) { return LinkHarness::pump(*link, peer, done, rounds); }
    // Pumps until the peer has seen one more zone login than before; returns it.
    std::shared_ptr<CZoneLoginRequest> nextLogin() {
        // Counted on entry, so a login the peer received before this call does not satisfy the
        // wait. Call it right after the step that triggers the login.
        size_t before = loginsSeen();
        EXPECT_TRUE(pump([&] { return loginsSeen() > before; })) << "no zone login was sent";
        // Searches from the newest frame back. A failed wait is recorded but does not stop here:
        // the result is then an older login, or null if the peer saw none.
        for (auto it = peer.frames.rbegin(); it != peer.frames.rend(); ++it)
            if (it->msgNum == CZoneLoginRequest::MSG_NUM) return amf::decodeAs<CZoneLoginRequest>(it->body);
        return nullptr;
    }
    size_t loginsSeen() const {
        size_t n = 0;
        for (const auto& f : peer.frames) n += f.msgNum == CZoneLoginRequest::MSG_NUM;
        return n;
    }
    // A server message reaches its handler through the link's dispatcher.
    void serverSends(const std::shared_ptr<NetMessage>& m) {
        // Taken before sending: the wait ends when exactly one more message is queued, and the
        // frames stepped afterwards let the dispatcher deliver it. A failed assertion leaves only
        // this helper, not the calling test.
        size_t before = link->dispatcher().queued();
        peer.sendValue(amf::Value(std::static_pointer_cast<amf::Typed>(m)));
        ASSERT_TRUE(pump([&] { return link->dispatcher().queued() == before + 1; }));
        step(3);
    }
    // Builds the zone's reply to a login. With withUser false the user stays null, which is the
    // case of an account without a player.
    static std::shared_ptr<SZoneLoginResponse> answer(int32_t state, const std::string& loginId = "acc-1",
                                                      bool withUser = true, const std::string& token = "tok-1") {
        auto a = std::make_shared<SZoneLoginResponse>();
        a->state = state;
        a->loginId = loginId;
        a->zoneToken = token;
        a->serverTime = 1'600'000'000'000.0;
        if (withUser) {
            a->user = std::make_shared<DUserInfo>();
            a->user->id = "player-1";
            a->user->name = "Hero";
            a->user->level = 7;
        }
        return a;
    }
    // A feature's request while the link is down: the link queues it and reconnects for it.
    void featureSendsOffline() {
        auto icon = std::make_shared<CUserChangeIconRequest>();
        icon->iconDataId = "hero_1";
        link->sendMsg(icon);
    }
    // A closed panel can remain in the cache, so being cached is not enough: only one with a
    // parent counts as shown.
    std::shared_ptr<PanelCommonConfirm> dialog() {
        auto d = std::dynamic_pointer_cast<PanelCommonConfirm>(UIMain::instance()->cachedPanel("PanelCommonConfirm"));
        return d && d->parent() ? d : nullptr;
    }
    std::string dialogText() { return dialog() ? dialog()->text() : "<none>"; }
    bool loadingShown() { return UIMain::instance()->loadingLayer()->numChildren() > 0; }

    // Members are destroyed in reverse order, so the peer, declared first, is still there while
    // the fixture lets go of its link.
    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<FakeAppFrame> frame;
    int homes = 0;
};

}  // namespace vt::test
