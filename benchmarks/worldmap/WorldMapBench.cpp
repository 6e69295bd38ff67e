// The world map's client work: a 20 x 20 area's grid drawn from its exploration record (every cell's state
// and sign set by the module's own drawing), one frame of the grid while the player drags it, and the damage
// ranking of a boss hit by 1,000 players built and drawn in its popup.
#include <benchmark/benchmark.h>

#include "core/data/DesignInstance.h"
#include "core/events/GlobalTimer.h"
#include "features/worldmap/ForestBoss.h"
#include "features/worldmap/ForestContainer.h"
#include "features/worldmap/ui/ForestBossViews.h"
#include "features/worldmap/ui/ForestSearch.h"
#include "features/worldmap/ui/PanelForest.h"
#include "model/user/ModelLinks.h"
#include "model/user/UserForest.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"

using namespace vt;

namespace {

// Three benchmarks time the map's client work with no server behind it. The grid benchmark
// installs a one-area design table and the forest rules through this function, then loads the
// record made by map20 and draws it cell by cell. The drag benchmark swaps in a hand-moved clock
// and frame source instead, and the ranking one feeds a boss record to its popup. The container,
// the rules, the timer and the clock are process-wide, so the benchmark that sets them takes them
// down again before it returns.
void table20() {
    auto t = std::make_shared<ForestContainer>();
    t->mapDesignData.emplace();
    auto a = std::make_shared<ForestData>();
    a->id = "A";
    a->areaWidth = a->areaHeight = 20;
    (*t->mapDesignData)["A"] = a;
    t->setInstance(t);
    installForestRules();
}

DUserExploreInfo map20() {
    DUserExploreInfo info;
    info.forestId = "A";
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            // Sums divisible by 3 are open, 133 of the 400 cells, in diagonal stripes rather than
            // one block.
            if ((x + y) % 3 == 0) info.opens.push_back(forestCellKey(x, y));
            // For a given x one y in five passes, so 80 cells carry an event. Cell (1, 3) gives 7
            // + 3 = 10 and gets type 1 + 4 % 3 = 2. Type 1 falls only on opened cells, as both ask
            // for x + y divisible by 3.
            if ((x * 7 + y) % 5 == 0) {
                auto e = std::make_shared<DUserEventInfo>();
                e->type = 1 + (x + y) % 3;
                info.events[forestCellKey(x, y)] = e;
            }
        }
    return info;
}

void BM_WorldMapGridOpen20x20(benchmark::State& state) {
    table20();
    const auto info = map20();
    auto host = std::make_shared<ForestContent>();
    for (auto _ : state) {
        UserExplore e;
        e.initByMsg(info);
        auto grid = std::make_shared<ForestSearch>(host.get());
        grid->setSize(1280, 720);
        grid->setMap(20, 20);
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y) {
                const int32_t s = e.isOpen(x, y) ? 2 : e.canExplore(x, y) ? 1 : 0;
                grid->setSearchItemState(x, y, s, false);
                // Events on open or unreachable cells are read but not drawn.
                if (auto ev = e.readUserEvent(x, y); ev && s == 1) grid->setSearchItemEvent(x, y, ev->type, nullptr);
            }
        grid->treasureBoxNum(5);
        benchmark::DoNotOptimize(grid.get());
        grid->dispose();
    }
    state.SetLabel("a 20 x 20 grid built from its record (no atlas); target <= 30 ms, on 1 core");
    host->dispose();
    DesignInstance<ForestContainer>::resetForTests();
    ForestRulesLink::install(nullptr);
}
BENCHMARK(BM_WorldMapGridOpen20x20)->Unit(benchmark::kMillisecond);

void BM_WorldMapGridDragFrame(benchmark::State& state) {
    auto clock = runtime::Clock::installManual();
    runtime::ManualFrames frames{30};
    GlobalTimer::instance().resetForTests();
    // The timer is given the address of a local, so it has to be reset before this function
    // returns.
    GlobalTimer::instance().initialize(&frames);
    auto host = std::make_shared<ForestContent>();
    auto grid = std::make_shared<ForestSearch>(host.get());
    grid->setSize(1280, 720);
    grid->setMap(20, 20);
    double x = 0;
    for (auto _ : state) {
        // One drag step of the lattice, a tap resolved on it, and the frame's scheduled work.
        x = x > 200 ? 0 : x + 3;
        // x climbs by 3 up to 201, the first value above 200, and then falls back to 0, so the
        // drag stays in range however many iterations run.
        grid->lattice()->setX(ForestSearch::GRID_X + x);
        benchmark::DoNotOptimize(ForestSearch::cellAt(400 - x, -200, 20, 20, 720));
        clock->advance(33);
        frames.raise();
    }
    state.SetLabel("one frame of a dragged 20 x 20 grid (no drawing); target <= 1 ms, on 1 core");
    grid->dispose();
    host->dispose();
    GlobalTimer::instance().resetForTests();
    runtime::Clock::install(nullptr);
}
BENCHMARK(BM_WorldMapGridDragFrame)->Unit(benchmark::kMicrosecond);

void BM_WorldMapDamageRanking1000(benchmark::State& state) {
    DForestBossInfo info;
    info.id = "b";
    for (int i = 0; i < 1000; ++i) {
        auto d = std::make_shared<DForestBossDamageInfo>();
        d->userId = "p" + std::to_string(i);
        d->name = "玩家" + std::to_string(i);
        // 7919 shares no factor with 1000, so the damages are 0 to 999 once each in mixed order:
        // 0, 919, 838, 757 and so on. The ranking meets no ties and no ready-made order.
        d->damage = double((i * 7919) % 1000);
        info.damageList.push_back(d);
    }
    ForestBoss boss;
    boss.initByMsg(info);
    auto host = std::make_shared<ForestContent>();
    auto popup = std::make_shared<forestui::ForestBossDamage>(host.get());
    popup->setSize(1280, 720);
    for (auto _ : state) {
        auto rows = boss.readDamageList();
        popup->showForestDamage(rows);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel("1,000 damage rows sorted and drawn (no atlas); target <= 10 ms, on 1 core");
    popup->dispose();
    host->dispose();
}
BENCHMARK(BM_WorldMapDamageRanking1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
