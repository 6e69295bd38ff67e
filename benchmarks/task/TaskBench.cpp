// The task screen's client work with 100 tasks: the task-data reply applied, the rows of the daily tab built,
// sorted and handed to the screen, which builds its card list (no atlas, as before the folder loads); and the
// red dot of the home's task button computed again after one counter changed.
#include <benchmark/benchmark.h>

#include "app/ui/UIMain.h"
#include "core/events/GlobalTimer.h"
#include "features/task/BonusMoudule.h"
#include "features/task/ui/PanelBonus.h"
#include "model/tables/BonusContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"

using namespace vt;

namespace {

// 70 daily tasks over the counter types, 30 main-line level tasks, three windows.
void table100() {
    auto& t = *BonusContainer::instance();
    // Taken in turn by i % 18, so the divisor has to stay the length of this list. Over 70 tasks
    // (3 * 18 + 16) the first sixteen types get four tasks each, and the last two, 39 and 40, get
    // three.
    const int32_t types[] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 33, 34, 35, 36, 37, 39, 40};
    for (int i = 0; i < 70; ++i) {
        auto d = std::make_shared<BonusEveryDayData>();
        d->id = "d" + std::to_string(100 + i);
        d->bonusName = "日常" + std::to_string(i);
        d->bonus->type = types[i % 18];
        d->bonus->description = "今日完成任务";
        // Runs 1 to 5 and round again. As 5 and 18 share no factor, tasks of one type differ: the
        // four of type 20 (i = 0, 18, 36, 54) get 1, 4, 2 and 5.
        d->count = 1 + i % 5;
        auto r = std::make_shared<RewardData>();
        r->type = 100;
        r->amountMin = r->amountMax = 1000;
        d->bonus->bonusRewardList = std::vector<RewardDataPtr>{r};
        t.mapEveryDayBonus[d->id] = d;
    }
    // The map has to exist before the loop writes through it. A new one also drops the level tasks
    // an earlier run left in the shared container.
    t.mapDesignData = DesignDataMap{};
    for (int i = 0; i < 30; ++i) {
        auto l = std::make_shared<BonusLevelData>();
        l->id = "l" + std::to_string(100 + i);
        l->bonus->type = BonusContainer::BONUS_TYPE_LEVEL;
        // Levels 5 to 34 against the level 20 player made in Setup: 16 tasks lie at or below the
        // player's level and 14 above it.
        l->level = 5 + i;
        (*t.mapDesignData)[l->id] = l;
    }
    for (int i = 0; i < 3; ++i) {
        auto w = std::make_shared<EnergySendData>();
        w->id = "e" + std::to_string(i);
        w->energyIndex = i;
        // The windows start at hours 12, 15 and 18.
        w->hour = 12 + 3 * i;
        w->duration = 60;
        t.sendPowerData.push_back(w);
    }
}

// The members exist before the constructor body runs, so the timer gets the address of a live
// frame source. The destructor body runs before they are destroyed, so the timer is reset while
// that source still stands.
struct Setup {
    std::shared_ptr<runtime::ManualClock> clock = runtime::Clock::installManual(1'700'000'000'000);
    runtime::ManualFrames frames{30};
    Setup() {
        ModelTypes::registerAll();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        auto u = std::make_shared<User>();
        u->level = 20;
        UserManager::instance().user = u;
        table100();
    }
    ~Setup() {
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
};

void BM_TaskScreenOpen100(benchmark::State& state) {
    Setup s;
    auto reply = std::make_shared<SBonusDataResponse>();
    reply->bonusInfo = std::make_shared<DUserBonusInfo>();
    reply->bonusInfo->jjcTimes = 3;
    auto module = BonusMoudule::instance();
    module->showType = 0;
    for (auto _ : state) {
        auto& bonus = *UserManager::instance().user->bonusData;
        bonus.initByMsg(reply->bonusInfo.get());
        // A new view each pass, disposed before the pass ends, so the measured time includes
        // tearing it down.
        auto content = std::make_shared<BonusContent>();
        content->showBonus(module->dailyRows(), 0);
        // Kind 0 alone asks the module for its dot; the other three are set to hidden without any
        // computing.
        for (int32_t kind : {1, 0, 2, 3}) content->setTipsVisible(kind, kind == 0 ? module->dailyTipsVisible() : false);
        benchmark::DoNotOptimize(content.get());
        content->dispose();
    }
    state.SetLabel("70 daily + 30 main-line tasks: reply applied, daily rows built, sorted and shown, four dots; target <= 20 ms, on 1 core");
}
BENCHMARK(BM_TaskScreenOpen100)->Unit(benchmark::kMillisecond);

void BM_TaskRedDotAfterACounter(benchmark::State& state) {
    Setup s;
    auto module = BonusMoudule::instance();
    auto& bonus = *UserManager::instance().user->bonusData;
    int32_t n = 0;
    for (auto _ : state) {
        // Goes 1, 2, 3, 0 and round again, so from one pass to the next the counter really
        // changes.
        bonus.jjcTimes = ++n % 4;
        benchmark::DoNotOptimize(module->tipsVisible());
    }
    state.SetLabel("the home's task dot over 100 tasks after one counter changed; target <= 0.1 ms, on 1 core");
}
BENCHMARK(BM_TaskRedDotAfterACounter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
