// The resource-war screen's frames: the own point filled by the module with its gathering clock and the attack
// window counting down, the enemy point's window too, stepped a frame at a time (a tick a second falls on one
// frame in 30), without an atlas.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/main/BaseModule.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "features/arena/ResourceWarModule.h"
#include "features/arena/ui/PanelResRob.h"
#include "features/arena/ui/ResRobPoints.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"

using namespace vt;

namespace {

// Drives the resource-war screen without real time passing: a manual clock and a manual frame
// source are stepped together, and the benchmarks time each step. Client sets up the process-wide
// singletons the screen depends on and resets them when it goes, so each run starts afresh.
// resRobFrames opens the screen through the module, sets long-running countdowns and then loops
// over frames; the two benchmarks differ in how much time a frame covers.
struct Client {
    std::shared_ptr<runtime::ManualClock> clock = runtime::Clock::installManual(1'700'000'000'000);
    runtime::ManualFrames frames{30};
    std::shared_ptr<ResourceWarModule> module;
    std::shared_ptr<PanelResRob> panel;
    Client() {
        ModelTypes::registerAll();
        GlobalTimer::instance().resetForTests();
        // The timer is handed the address of a member, so the destructor resets it in its body,
        // while frames still exists.
        GlobalTimer::instance().initialize(&frames);
        BaseModule::resetForTests();
        UIMain::resetForTests();
        installResRobScreen();
        UIMain::instance()->setSize(1280, 720);
        auto user = std::make_shared<User>();
        user->level = 30;
        UserManager::instance().user = user;
        module = ResourceWarModule::instance();
        module->initialize();
        panel = std::dynamic_pointer_cast<PanelResRob>(UIMain::instance()->getPanel(IPanelResRob::ID));
    }
    ~Client() {
        // The shared pointers held here go first, so that they do not keep the panel and module
        // alive past the resets below.
        panel.reset();
        module.reset();
        UserManager::instance().resetForTests();
        UIMain::resetForTests();
        BaseModule::resetForTests();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    void frame(int64_t ms = 33) {
        // Time moves before the frame is raised, so whatever runs in that frame reads the new
        // time.
        clock->advance(ms);
        frames.raise();
    }
};

// Each iteration one frame; with a second between frames every one of them ticks both countdowns.
void resRobFrames(benchmark::State& state, int64_t msPerFrame) {
    Client c;
    // Read after Client is constructed, when the manual clock is already installed.
    const double now = Utility::getServerTime();
    auto open = std::make_shared<SResourceWarShowResponse>();
    open->userResourceWarInfo = std::make_shared<DUserResourceWarInfo>();
    open->userResourceWarInfo->startTime = now - 3'600'000;
    open->targetResourceWarInfo = std::make_shared<DUserResourceWarInfo>();
    open->targetResourceWarInfo->fightingStartTime = now;
    c.module->showResponse(open);
    auto& my = c.panel->resRobContent()->mySelfPoint();
    // Set after showResponse, so that these values are the last ones given to the point. The end
    // lies 360,000,000 ms ahead, which is 360,000 frames at 1,000 ms each.
    my.setAccumulateTime(now - 3'600'000, now + 3'600'000 * 100.0);
    my.setHaveEnmey(true, now + 3'600'000 * 100.0);
    auto& enemy = c.panel->resRobContent()->enemyPoint();
    for (auto _ : state) {
        c.frame(msPerFrame);
        benchmark::DoNotOptimize(my.attackCountdownRunning());
    }
    benchmark::DoNotOptimize(enemy.countdownRunning());
}

void BM_ResRobScreenFrame(benchmark::State& state) {
    resRobFrames(state, 33);
    state.SetLabel("own point with its gathering clock and attack window, a frame at 30 fps (no atlas); target <= 1 ms, on 1 core");
}
BENCHMARK(BM_ResRobScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_ResRobScreenTickFrame(benchmark::State& state) {
    // A full second per frame crosses a second boundary every time, where thirty 33 ms frames
    // cover 990 ms.
    resRobFrames(state, 1000);
    state.SetLabel("the same, every frame one on which the once-a-second countdowns tick; target <= 1 ms, on 1 core");
}
BENCHMARK(BM_ResRobScreenTickFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
