#pragma once
// The road tests' program and server: the program on the generated install folder with the shell installed as
// its main does, an empty storage folder, and the local zone server in this process on a free loopback port with
// an empty data folder, on the manual clock at 1280 x 720. Every step is a touch at a control's position on the
// stage, one 33 ms frame at a time; each stop is saved to road-screenshots/ and checked by its pixels. The road's
// first steps (the cover, the guest login, the create-player screen, home) are here; each road test adds its own.
// Only for test_road, which names the install and screenshot folders (VT_ASSETS_DIR, VT_SCREENSHOT_DIR).
//
// Writing a road test: derive from RoadFixture in tests/road/ and write the road as a page of steps. Start with
// freshClient() and a Program on options(); walk to home with reachCover, loginAsGuest, reachCreatePlayer and
// createPlayer (each inside ASSERT_NO_FATAL_FAILURE). Give the player what the road needs on the server
// (account->user, then server->store().save(account)) before the login that brings it. Move on as a player
// would: tap(p, control) or tapWidget(p, widget) on what the screen shows, tapAt for a bare point, then
// until(p, condition) for the screen that follows, never a fixed number of frames for an answer. At each stop
// take shot(p, "road-N-name"), expectDrawn it, compare it with the stop before (difference) and check what
// must show by its pixels (shareDrawnBy, shots::changedIn); check that client and server agree (the player's
// record against account->user). A long road plays against the zone program itself instead
// (ZoneProgramRoadFixture, support/ZoneProgramRoad.h). A road without the program (the zone server and the
// game's link only, two clients) derives from LinkedZoneFixture instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ZoneServer.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/main/Vantor.h"
#include "app/ui/UIMain.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/classic/UI2DTextField.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/PanelHome.h"
#include "features/login/LoginModule.h"
#include "features/login/PanelCover.h"
#include "features/login/ServerContainer.h"
#include "features/login/ZoneData.h"
#include "features/startup/LogoModule.h"
#include "features/user/create/CreateUserMultiLayerMc.h"
#include "features/user/create/PanelCreateUser.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/gpu/TouchProcessor.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "platform/sound/RecordingBackend.h"
#include "platform/sound/Sound.h"
#include "support/LayerBox.h"
#include "support/RoadState.h"
#include "support/ScreenShots.h"
#include "support/TempRoots.h"
#include "vantor/Program.h"
#include "vantor/Shell.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt::test {

namespace road {
namespace fs = std::filesystem;

}  // namespace road

class RoadFixture : public ShotFixture {
protected:
    using Look = shots::Look;
    static Look lookOf(const image::Bitmap& b) { return shots::lookOf(b); }
    static double difference(const image::Bitmap& a, const image::Bitmap& b) { return shots::difference(a, b); }
    static gpu::Rectangle boxOf(const GpuLayerDisplayBase& w) { return road::boxOf(w); }

    void SetUp() override {
        ShotFixture::SetUp();
        char tmpl[] = "/tmp/vantor-road-zone-XXXXXX";
        zoneData = mkdtemp(tmpl);
        startZone();
    }
    void TearDown() override {
        server.reset();
        ShotFixture::TearDown();
        std::error_code ec;
        road::fs::remove_all(zoneData, ec);
    }
    virtual void startZone(uint16_t port = 0) {
        zone::ZoneServerOptions o;
        o.port = port;
        o.dataFolder = zoneData;
        o.assetsFolder = VT_ASSETS_DIR;
        o.log = [this](const std::string& l) { serverLog.push_back(l); };
        tuneZone(o);
        server = std::make_unique<zone::ZoneServer>(o);
    }
    // A road's own server options (the development run's GM lines), each time the server starts.
    virtual void tuneZone(zone::ZoneServerOptions&) {}
    // The zone server killed as its process would be (connections reset, nothing it had not answered
    // answered, what its writer had not committed lost), then the restarted process: a new server on the same
    // store folder and port. Between the two the client finds no server. The fixture's account is the new
    // server's record of the same login.
    virtual void killZone() {
        zonePort = server->port();
        server->kill();
        server.reset();
    }
    virtual void restartZone() {
        startZone(zonePort);
        if (account) account = server->store().find(account->loginId);
    }
    static ProgramOptions options() { return shots::programOptions(); }
    // One 33 ms frame: the server answers what reached it, then the client's frame runs, then afterClientStep
    // (what it sent is not read yet), then the server again. The server's answers wait for its disk, so each
    // step waits until they are durable and sent: a slow disk must not turn into frames of the manual clock,
    // where a client's time-out would run out.
    void frame(Program& p) {
        serve();
        clock->advance(33);
        if (undrawn && undrawn()) {
            // The frame's logic without its picture: the stage's per-frame event, errors reported as a step does.
            Vantor::runGuarded([&] { p.engine().stage().advanceTime(0.033); });
        } else {
            p.step(0.033);
        }
        if (afterClientStep) afterClientStep();
        serve();
    }
    virtual void serve() {
        if (!server) return;
        server->poll(0);
        server->settle();
    }
    // Frames until done() holds (bounded); whether it did.
    bool until(Program& p, const std::function<bool()>& done, int maxFrames = 1500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frame(p);
        }
        return done();
    }
    void frames(Program& p, int n) {
        for (int i = 0; i < n; ++i) frame(p);
    }
    // A finger down and up at a stage point, 66 ms apart, as a player taps. A road may tap another way (through
    // the window's events).
    virtual void tapAt(Program& p, double x, double y) {
        auto& t = p.engine().touchProcessor();
        t.touch(0, gpu::TouchPhase::BEGAN, x, y);
        frame(p);
        frame(p);
        t.touch(0, gpu::TouchPhase::ENDED, x, y);
        frame(p);
    }
    // A tap at the middle of a control as the stage shows it.
    void tap(Program& p, const gpu::DisplayObject& o) {
        const auto r = o.getBounds(nullptr);
        ASSERT_GT(r.width, 0) << "the control has no size";
        tapAt(p, r.x + r.width / 2, r.y + r.height / 2);
    }
    // A tap at the middle of a layered widget's box.
    void tapWidget(Program& p, const GpuLayerDisplayBase& w) {
        const auto r = road::boxOf(w);
        ASSERT_GT(r.width, 0) << "the widget is not on the stage";
        tapAt(p, r.x + r.width / 2, r.y + r.height / 2);
    }
    // The share of a box's pixels that change when show(false) leaves something out of the drawing: what of it
    // the shot shows there. The stage is drawn again as it was afterwards.
    double shareDrawnWithout(Program& p, const std::function<void(bool)>& show, const gpu::Rectangle& box,
                             const image::Bitmap& with) {
        auto& renderer = p.engine().renderer();
        show(false);
        renderer.renderStage(p.engine().stage());
        const auto without = renderer.readBackBuffer();
        show(true);
        renderer.renderStage(p.engine().stage());
        return shots::changedIn(with, without, box).share();
    }
    // What of a layer the shot shows in a box. The layer's own flag is the one the renderer reads (a layer root
    // passes the property on instead).
    double shareDrawnBy(Program& p, gpu::DisplayObject& layer, gpu::Rectangle box, const image::Bitmap& withLayer) {
        return shareDrawnWithout(p, [&](bool v) { layer.DisplayObject::setVisible(v); }, box, withLayer);
    }
    // What of a layered widget the shot shows in a box; the widget hides all its layers.
    double shareDrawnByWidget(Program& p, GpuLayerDisplayBase& w, const gpu::Rectangle& box, const image::Bitmap& shot) {
        return shareDrawnWithout(p, [&](bool v) { w.setVisible(v); }, box, shot);
    }
    // The box of a layer's children as the stage shows them.
    static gpu::Rectangle boxOfChildren(const gpu::Sprite& layer) {
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (int i = 0; i < layer.numChildren(); ++i) {
            const auto r = layer.getChildAt(i)->getBounds(nullptr);
            if (r.width <= 0 || r.height <= 0) continue;
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
        }
        return x0 < x1 ? gpu::Rectangle{x0, y0, x1 - x0, y1 - y0} : gpu::Rectangle{};
    }
    // A stop's screenshot shows pictures: neither black nor flat.
    static void expectDrawn(const image::Bitmap& b, const std::string& name) { shots::expectDrawn(b, name); }
    // The sample server list names the zone at its fixed port: the one in this process listens elsewhere.
    void pointTheZoneHere() {
        auto list = ServerContainer::instance();
        ASSERT_TRUE(list && list->mapDesignData);
        for (const auto& z : list->zones()) z->port = listeningPort();
    }
    virtual uint16_t listeningPort() const { return server->port(); }
    // The server's record of the guest just logged in (the fixture's account); whether it holds a player.
    virtual bool keepGuestsAccount() {
        account = server->store().find(guestLogin());
        return account && account->user;
    }
    static std::string guestLogin() { return "guest_" + TalvLocalPlatformManager::deviceId(); }
    std::shared_ptr<PanelHome> home() {
        return std::dynamic_pointer_cast<PanelHome>(UIMain::instance()->cachedPanel(PanelHome::ID));
    }
    static bool onPanel(const std::string& id) {
        return UIMain::instance()->newPanelID() == std::optional<std::string>(id);
    }
    template <class T>
    static std::shared_ptr<T> panel(const std::string& id) {
        return std::dynamic_pointer_cast<T>(UIMain::instance()->cachedPanel(id));
    }

    // A client as a fresh start of the program finds it: the singletons an earlier run left behind are reset.
    void freshClient() {
        test::resetRoadAfterRun();
        clock = runtime::Clock::installManual();
        test::resetRoadBeforeRun();
        UserManager::instance().resetForTests();
        UIMain::resetForTests();
        NetMessageHelper::resetForTests();
        TCPLink::resetSharedForTests();
        installShell();
        sound::SoundSystem::install(std::make_shared<sound::RecordingBackend>());
    }

    // --- the road's steps, each up to the screen it leads to (call them inside ASSERT_NO_FATAL_FAILURE)

    // Start-up to the cover, with the zone pointed here.
    void reachCover(Program& p) {
        ASSERT_TRUE(until(p, [] { return LogoModule::instance()->stage() == LogoModule::Stage::Login; }, 2500));
        pointTheZoneHere();
        cover = LoginModule::instance()->cover();
        ASSERT_TRUE(cover);
        ASSERT_TRUE(until(p, [&] { return cover->coverContent()->state() == CoverContent::State::Buttons; }));
        frames(p, 30);
    }
    // The guest button of the cover's login block (the local platform logs in with its device id), then the tap
    // on the cover that logs into the zone.
    void loginAsGuest(Program& p) {
        auto block = cover->coverContent()->buttonsBlock();
        ASSERT_TRUE(block && block->numChildren() >= 2);
        tap(p, *block->getChildAt(block->numChildren() - 1));
        ASSERT_TRUE(until(p, [] { return LoginModule::instance()->loginMsg != nullptr; }));
        ASSERT_TRUE(until(p, [&] { return cover->coverContent()->state() == CoverContent::State::Account; }));
        frames(p, 30);
        tapAt(p, W / 2.0, H / 2.0);
    }
    // A new account gets the create-player screen, whose form opens with a drawn name.
    void reachCreatePlayer(Program& p) {
        ASSERT_TRUE(until(p, [&] { return onPanel(PanelCreateUser::ID); }));
        create = panel<PanelCreateUser>(PanelCreateUser::ID);
        ASSERT_TRUE(create);
        ASSERT_TRUE(until(p, [&] { return create->createContent()->formReady(); }));
        frames(p, 5);
        ASSERT_FALSE(create->createContent()->field()->text().empty());
    }
    // Confirm sends the drawn name; home comes with its town.
    void createPlayer(Program& p) {
        auto confirm = std::dynamic_pointer_cast<UISimpleButton>(create->createContent()->openingMovie()->confirmButton);
        ASSERT_TRUE(confirm);
        tap(p, *confirm->skinLayer());
        ASSERT_TRUE(until(p, [&] { return UserManager::instance().user != nullptr && home() && onPanel(PanelHome::ID); }))
            << "no home after the create-player screen";
        playerId = UserManager::instance().user->id;
        ASSERT_TRUE(keepGuestsAccount()) << "the server kept no player";
        ASSERT_TRUE(until(p, [&] { return home()->homeContent()->homeScene() != nullptr; }));
        frames(p, 60);
    }

    // A new guest from the cover to home, the way most roads start.
    void newPlayerAtHome(Program& p) {
        ASSERT_NO_FATAL_FAILURE(reachCover(p));
        ASSERT_NO_FATAL_FAILURE(loginAsGuest(p));
        ASSERT_NO_FATAL_FAILURE(reachCreatePlayer(p));
        ASSERT_NO_FATAL_FAILURE(createPlayer(p));
    }

    std::string zoneData;
    std::vector<std::string> serverLog;
    std::unique_ptr<zone::ZoneServer> server;  // null while killed
    uint16_t zonePort = 0;
    // A test's own step inside each frame, e.g. a kill with the client's request in flight.
    std::function<void()> afterClientStep;
    // While it answers true, frames run without drawing: a long road's fights go by at the speed of their
    // logic. The shot taken next shows the last frame drawn, so a road that shoots in such a frame draws it.
    std::function<bool()> undrawn;
    std::shared_ptr<PanelCover> cover;
    std::shared_ptr<PanelCreateUser> create;
    std::string playerId;
    zone::ZoneAccountPtr account;
};

}  // namespace vt::test
