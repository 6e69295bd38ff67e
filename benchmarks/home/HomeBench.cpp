// The home screen's own work on the sample content, headless at 1280 x 720: opening it after the login with
// its textures in, one frame of the animated town with the player's figure and the marquee, and a tap to the
// control's event.
#include <benchmark/benchmark.h>

#include "../screens/ScreenBench.h"
#include "app/base/UiConstant.h"
#include "app/main/BaseModule.h"
#include "app/ui/UIMain.h"
#include "display/anim/UIXmlInfoManager.h"
#include "features/home/AnimatedFigure.h"
#include "features/home/HomeModule.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/PanelHome.h"
#include "frame/ConfirmModule.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace vt;

namespace {

// A design table of the install folder, read as the program reads it.
template <class T>
bool readTable(const std::string& name) {
    std::ifstream in(std::filesystem::path(VT_ASSETS_DIR) / "data_bin" / name, std::ios::binary);
    // The stream buffer iterators copy each byte as it is; formatted reading would skip bytes that
    // look like white space and spoil the table. A file that is absent gives an empty vector and
    // so the false below.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return false;
    const amf::Value v = amf::decode(bytes);
    // The type is tested first because asTyped is only meaningful for a typed value. The temporary
    // T serves just to reach setInstance, which takes the decoded table.
    return v.isTyped() && T().setInstance(v.asTyped());
}

// Sets up the program as it stands after the login, on a headless screen. The screen is the first
// member and so is destroyed last, after the destructor has reset the modules and panels that were
// placed on it.
struct HomeStage {
    bench::ScreenBench b;
    // The base path is a process-wide value; it is copied here before the constructor changes it,
    // and the destructor puts it back.
    std::string oldBase = UiConstant::UI_URL_BASE;
    HomeStage() {
        runtime::Folders::setInstallDir(VT_ASSETS_DIR);
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        UIXmlInfoManager::resetForTests();
        UIXmlInfoManager::init(true);
        UITextFieldTextureManager::instance().resetForTests();
        bool font = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        // Loading ends in a callback, so frames are stepped until it has set the flag, with 20 as
        // the limit, to keep a missing font from hanging the run.
        for (int i = 0; i < 20 && !font; ++i) b.step();
        // The avatar's hero design and the avatar list: the player is drawn as the skeletal figure.
        ModelTypes::registerAll();
        HeroContainer::registerTypes();
        readTable<UserContainer>("UserContainer");
        readTable<HeroContainer>("HeroContainer");
        auto user = std::make_shared<User>();
        user->name = "Rich";
        user->level = 30;
        user->userIcon = "h001";
        UserManager::instance().user = user;
        auto ui = UIMain::instance();
        ui->setSize(1280, 720);
        b.engine->stage().addChild(ui);
        ConfirmModule::instance()->initialize();
        HomeModule::instance()->initialize();
    }
    ~HomeStage() {
        // The handlers go first: the tap benchmark registers one that refers to a local counter,
        // which is already gone when this destructor runs, while the registry lives on.
        HomeModule::features().clear();
        UserManager::instance().resetForTests();
        ConfirmModule::resetForTests();
        BaseModule::resetForTests();
        UIXmlInfoManager::resetForTests();
        UiConstant::UI_URL_BASE = oldBase;
    }
    // Being cached is not enough: the home counts as shown only when its scene exists, hangs in
    // the display tree and the home is the newest panel. With no cached panel the cast gives null
    // and the answer is false.
    bool shown() {
        auto p = std::dynamic_pointer_cast<PanelHome>(UIMain::instance()->cachedPanel(PanelHome::ID));
        return p && p->homeContent()->homeScene() && p->homeContent()->homeScene()->parent() &&
               UIMain::instance()->newPanelID() == PanelHome::ID;
    }
    // Opens the home and steps until it stands; the frames it took.
    int open() {
        HomeModule::instance()->showPanel();
        int frames = 0;
        // The state is tested before each step, so a home that stands at once takes 0 frames. The
        // loop gives up at 300, and that number alone does not prove success, so callers check
        // shown() where it matters.
        while (!shown() && frames < 300) {
            b.step();
            ++frames;
        }
        return frames;
    }
};

void BM_HomeShownAfterLogin(benchmark::State& state) {
    HomeStage s;
    s.open();  // the textures, movies and avatar picture once, as the start-up leaves them loaded
    int frames = 0;
    for (auto _ : state) {
        // Removing the old home is kept out of the time. It has to happen in each pass, or shown()
        // would be true straight away and open() would measure nothing.
        state.PauseTiming();
        UIMain::instance()->delAllPanel();
        UIMain::instance()->setCurPanel(std::nullopt);
        state.ResumeTiming();
        frames = s.open();
        // One draw is timed with the opening, so the figure includes the first picture and not
        // only the building of the scene.
        s.b.engine->renderer().renderStage(s.b.engine->stage());
    }
    // Checked once after the loop, for the last pass: a home that never appeared must not be
    // reported as a quick or slow opening.
    if (!s.shown()) state.SkipWithError("the home was not shown");
    state.counters["frames"] = frames;
    state.SetLabel("target <= 50 ms of the client's work after its textures, on 2 cores");
}

void BM_HomeFrameAnimatedTownWithMarquee(benchmark::State& state) {
    HomeStage s;
    s.open();
    // The message is put on the user before refreshHome, so the marquee is already there when the
    // timed frames begin.
    UserManager::instance().user->fameTips = {"一条很长的跑马灯消息，从右向左滚过屏幕顶部"};
    HomeModule::instance()->refreshHome();
    auto panel = std::dynamic_pointer_cast<PanelHome>(UIMain::instance()->cachedPanel(PanelHome::ID));
    // The frame time means little without the figure, for instance when its tables could not be
    // read, so the run is marked as failed and left before the loop. A figure that exists but is
    // not on the stage counts as missing too.
    if (!panel || !panel->homeContent()->heldFigure() || !panel->homeContent()->heldFigure()->stage()) {
        state.SkipWithError("the home shows no skeletal figure");
        return;
    }
    for (auto _ : state) {
        s.b.step();
        s.b.engine->renderer().renderStage(s.b.engine->stage());
    }
    state.SetLabel("target <= 1 ms per frame on the CPU column (the main thread's own work); the wall time adds "
                   "Mesa's software rasteriser, which a device's GPU does; on 2 cores");
}

void BM_HomeTapToFeatureEvent(benchmark::State& state) {
    HomeStage s;
    s.open();
    int opened = 0;
    // The handler stands in for the bag feature and only counts, so opening the real bag is not
    // part of the time.
    HomeModule::features()["BackPackModule.showPanel"] = [&](const HomeFeatureArt&) { ++opened; };
    auto panel = std::dynamic_pointer_cast<PanelHome>(UIMain::instance()->cachedPanel(PanelHome::ID));
    int frames = 0;
    for (auto _ : state) {
        const int before = opened;
        // The click handler is called directly with the middle of the 1280 x 720 stage, so finding
        // the button under a finger is not measured.
        panel->homeContent()->onClickHomeBtn(HomeKeys::BAG, 640, 360);
        frames = 0;
        // Waits for the counter to move past its value before the tap; an event that never comes
        // ends the wait at 50 frames, which the test after the loop then rejects.
        while (opened == before && frames < 50) {
            s.b.step();
            ++frames;
        }
    }
    // The count includes the step in which the event arrives, so a delay of 12 gives exactly 12.
    // Both an early and a late event fail, judged on the last pass.
    if (frames != HomeContent::CLICK_DELAY_FRAMES) state.SkipWithError("the event did not come after 12 frames");
    state.counters["frames"] = frames;
    state.SetLabel("target: the feature's event after the 12-frame delay and nothing more, on 1 core");
}

BENCHMARK(BM_HomeShownAfterLogin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeFrameAnimatedTownWithMarquee)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeTapToFeatureEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
