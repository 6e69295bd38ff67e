// The road through the zone selection screen, as a player takes it: the program on the generated install folder,
// headless at 1280 x 720 on the manual clock, against the local zone server in this process on a free loopback
// port with an empty data folder. After the guest login the cover's zone strip opens the zone list of the server
// list; the tapped zone is remembered as the newest last zone and logged into.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "ZoneServer.h"
#include "app/ui/UIMain.h"
#include "features/login/LoginModule.h"
#include "features/login/PanelCover.h"
#include "features/login/ServerContainer.h"
#include "features/login/ZoneData.h"
#include "features/login/ZoneManager.h"
#include "features/login/server/PanelSelectServer.h"
#include "features/login/server/SelectServerItem.h"
#include "features/startup/LogoModule.h"
#include "features/user/create/PanelCreateUser.h"
#include "platform/gpu/TouchProcessor.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "platform/sound/RecordingBackend.h"
#include "platform/sound/Sound.h"
#include "display/text/UITextField.h"
#include "support/RoadState.h"
#include "support/TempRoots.h"
#include "vantor/Program.h"
#include "vantor/Shell.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
constexpr int W = 1280, H = 720;

class ZoneSelectionRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::Folders::setInstallDir(VT_ASSETS_DIR);
        clock = runtime::Clock::installManual();
        test::resetRoadBeforeRun();
        fs::create_directories(shots);
        char tmpl[] = "/tmp/vantor-zone-select-XXXXXX";
        zoneData = mkdtemp(tmpl);
        zone::ZoneServerOptions o;
        o.dataFolder = zoneData;
        o.assetsFolder = VT_ASSETS_DIR;
        o.log = [this](const std::string& l) { serverLog.push_back(l); };
        server = std::make_unique<zone::ZoneServer>(o);
        installShell();
        sound::SoundSystem::install(std::make_shared<sound::RecordingBackend>());
    }
    void TearDown() override {
        server.reset();
        test::resetRoadAfterRun();
        std::error_code ec;
        fs::remove_all(zoneData, ec);
    }
    static ProgramOptions options() {
        ProgramOptions o;
        o.width = W;
        o.height = H;
        o.headless = true;
        o.watchWindow = false;
        return o;
    }
    void frame(Program& p) {
        server->poll(0);
        clock->advance(33);
        p.step(0.033);
        server->poll(0);
    }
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
    void tapAt(Program& p, double x, double y) {
        auto& t = p.engine().touchProcessor();
        t.touch(0, gpu::TouchPhase::BEGAN, x, y);
        frame(p);
        frame(p);
        t.touch(0, gpu::TouchPhase::ENDED, x, y);
        frame(p);
    }
    void tap(Program& p, const gpu::DisplayObject& o) {
        const auto r = o.getBounds(nullptr);
        ASSERT_GT(r.width, 0) << "the control has no size";
        tapAt(p, r.x + r.width / 2, r.y + r.height / 2);
    }
    // A list row is a layered widget: its box is that of its layers on the stage.
    void tapRow(Program& p, const GpuLayerDisplayBase& w) {
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (int i = 0; i < GpuLayerDisplayBase::LayerCount; ++i) {
            const auto& l = w.layer(static_cast<GpuLayerDisplayBase::Layer>(i));
            if (!l || !l->stage() || l->numChildren() == 0) continue;
            const auto r = l->getBounds(nullptr);
            if (r.width <= 0 || r.height <= 0) continue;
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
        }
        ASSERT_LT(x0, x1) << "the row is not on the stage";
        tapAt(p, (x0 + x1) / 2, (y0 + y1) / 2);
    }
    image::Bitmap shot(Program& p, const std::string& name) {
        auto b = p.engine().renderer().readBackBuffer();
        const auto png = image::ImageDecoder::encodePng(b);
        std::ofstream(shots / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        return b;
    }
    // Pixels of a box whose colour differs clearly from the other shot's.
    static size_t changedIn(const image::Bitmap& a, const image::Bitmap& b, int x0, int y0, int x1, int y1) {
        size_t n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
                int d = 0;
                for (int s = 8; s <= 24; s += 8) d += std::abs(int((p >> s) & 0xFF) - int((q >> s) & 0xFF));
                if (d > 60) ++n;
            }
        return n;
    }
    static bool onPanel(const std::string& id) {
        return UIMain::instance()->newPanelID() == std::optional<std::string>(id);
    }
    static std::shared_ptr<PanelSelectServer> selectPanel() {
        return std::dynamic_pointer_cast<PanelSelectServer>(UIMain::instance()->cachedPanel(PanelSelectServer::ID));
    }

    test::TempRoots roots;  // the storage folder (the install folder is the generated one)
    std::shared_ptr<runtime::ManualClock> clock;
    const fs::path shots = VT_SCREENSHOT_DIR;
    std::string zoneData;
    std::vector<std::string> serverLog;
    std::unique_ptr<zone::ZoneServer> server;
};

TEST_F(ZoneSelectionRoadTest, TheCoversZoneStripListsTheServerListsZonesAndLogsIntoTheTappedOne) {
    Program program(options());
    ASSERT_TRUE(until(program, [] { return LogoModule::instance()->stage() == LogoModule::Stage::Login; }, 2500));
    // Every zone of the sample list is this server, which listens on a port of its own here.
    const auto listed = ServerContainer::instance()->zones();
    ASSERT_GE(listed.size(), 2u) << "the sample server list offers no zone to choose";
    for (const auto& z : listed) z->port = server->port();
    auto cover = LoginModule::instance()->cover();
    ASSERT_TRUE(cover);
    ASSERT_TRUE(until(program, [&] { return cover->coverContent()->state() == CoverContent::State::Buttons; }));
    frames(program, 30);
    auto block = cover->coverContent()->buttonsBlock();
    ASSERT_TRUE(block && block->numChildren() >= 2);
    tap(program, *block->getChildAt(block->numChildren() - 1));  // the guest login
    ASSERT_TRUE(until(program, [&] { return cover->coverContent()->state() == CoverContent::State::Account; }));
    frames(program, 30);
    const std::string firstZone = ZoneManager::instance().readCurrentZoneId();
    ASSERT_EQ(firstZone, "zone_101") << "a first start takes the newest open zone";
    const auto coverShot = shot(program, "zone-1-cover");

    // The zone strip opens the list.
    auto strip = cover->coverContent()->zoneStrip();
    ASSERT_TRUE(strip && strip->stage());
    tap(program, *strip);
    ASSERT_TRUE(until(program, [&] {
        auto s = selectPanel();
        return s && onPanel(PanelSelectServer::ID) && s->selectContent()->built() && s->selectContent()->list();
    })) << "no zone selection screen after the zone strip";
    frames(program, 30);  // the panel's fade-in
    const auto selectShot = shot(program, "zone-2-selection");
    EXPECT_GT(changedIn(coverShot, selectShot, 435, 145, 1223, 685), 80000u) << "the zone list is not drawn";
    auto& content = *selectPanel()->selectContent();
    ASSERT_TRUE(content.currentText());
    EXPECT_EQ(content.currentText()->text(), std::optional<std::string>(ServerContainer::instance()->readZoneData(firstZone)->name));
    EXPECT_FALSE(content.slotShown(0)) << "no zone was logged into yet";

    // The rows are the server list's zones, highest index first.
    std::vector<std::string> ids;
    std::shared_ptr<SelectServerItem> second;
    for (const auto& item : content.list()->itemList()) {
        auto row = std::dynamic_pointer_cast<SelectServerItem>(item);
        if (!row || !row->record()) continue;
        ids.push_back(row->record()->id);
        if (row->record()->id == "zone_102") second = row;
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"zone_102", "zone_101"}));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->showsRecommendMark());

    // The tapped zone becomes the current one and is logged into: a new account gets the create-player screen.
    ASSERT_NO_FATAL_FAILURE(tapRow(program, *second));
    ASSERT_TRUE(until(program, [] { return onPanel(PanelCreateUser::ID); })) << "no zone login after the tap";
    EXPECT_EQ(ZoneManager::instance().readCurrentZoneId(), "zone_102");
    auto msg = LoginModule::instance()->loginMsg;
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->serviceId, std::optional<std::string>("zone_102"));
    EXPECT_EQ(msg->routeId, "zone_102");
    auto last = ZoneManager::instance().readLastLoginZoneIds();
    ASSERT_TRUE(last);
    EXPECT_TRUE(std::any_of(last->begin(), last->end(), [](const auto& z) { return z && z->id == "zone_102"; }))
        << "the tapped zone is not among the last zones";
    EXPECT_TRUE(server->store().find(msg->loginId)) << "the zone server opened no account";
}

}  // namespace
}  // namespace vt
