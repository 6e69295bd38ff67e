// The dragon record of a player with 10 pets recomputing 300 heroes' attributes; the formation screen's list
// building for 300 heroes (what the module computes before the screen draws); one frame of a hero drag in
// the slot area's rules and in the drawn slot area, with the heap allocations a move makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/data/DesignInstance.h"
#include "core/events/GlobalTimer.h"
#include "features/formation/PanelTactical.h"
#include "features/formation/TacticalCommonSlotInfo.h"
#include "features/formation/TacticalModule.h"
#include "features/formation/TacticalSlotModel.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/RoziviContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"

namespace {
std::atomic<long> g_allocs{0};
}

// The counting allocator frees with free what it took with malloc; the compiler cannot see the pairing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace vt;

namespace {

struct SilentScreens : UserScreensLink {
    void afterFrames(int32_t, std::function<void()>) override {}
};

// Dragon levels 1..20 and 10 pets of 5 levels with three gem slots each.
void designs() {
    ModelTypes::registerAll();
    UserScreensLink::install(std::make_shared<SilentScreens>());
    auto heroes = HeroContainer::instance();
    heroes->mapDesignData = DesignDataMap{};
    for (int i = 0; i < 60; ++i) {
        auto h = std::make_shared<HeroData>();
        h->id = "h" + std::to_string(i);
        (*heroes->mapDesignData)[h->id] = h;
    }
    auto items = ItemContainer::instance();
    for (int g = 0; g < 15; ++g) {
        auto gem = std::make_shared<ItemPetGemData>();
        gem->id = "gem" + std::to_string(g);
        gem->attributes = {{3, 5.0 + g}, {4, 2.0}};
        items->petGems[gem->id] = gem;
    }
    auto table = std::make_shared<RoziviContainer>();
    table->mapDesignData = DesignDataMap{};
    for (int l = 1; l <= 20; ++l) {
        auto r = std::make_shared<RoziviData>();
        r->id = std::to_string(l);
        r->attributes = {{2, 100.0 * l}, {3, 10.0 * l}, {4, 5.0 * l}};
        (*table->mapDesignData)[r->id] = r;
    }
    for (int p = 0; p < 10; ++p) {
        auto d = std::make_shared<RoziviPetData>();
        d->id = std::to_string(p);
        for (int l = 1; l <= 5; ++l) {
            auto ld = std::make_shared<RoziviPetLevelData>();
            ld->attributes = {{3, 3.0 * l}, {2, 20.0 * l}};
            ld->gems = {"gem" + std::to_string(l), "gem" + std::to_string(l + 5), "gem" + std::to_string(l + 9)};
            d->levelDatas[std::to_string(l)] = ld;
        }
        table->pets[d->id] = d;
    }
    table->setInstance(table);
}

std::shared_ptr<User> player() {
    auto user = std::make_shared<User>();
    user->id = "p1";
    user->rozivi = std::make_shared<UserRozivi>();
    for (int i = 0; i < 300; ++i) {
        auto h = std::make_shared<Hero>();
        h->id = "hero" + std::to_string(i);
        h->dataId = "h" + std::to_string(i % 60);
        h->level = 1 + i % 80;
        h->attributes = {{2, 1000.0 + i}, {3, 100.0 + i}, {4, 50.0}};
        user->allHeroes[h->id] = h;
    }
    UserManager::instance().user = user;
    return user;
}

DRoziviInfo dragonRecord() {
    DRoziviInfo info;
    info.level = 12;
    for (int p = 0; p < 10; ++p) {
        auto pet = std::make_shared<DRoziviPetInfo>();
        pet->index = p;
        pet->level = 1 + p % 5;
        pet->gems = {true, p % 2 == 0, false};
        info.pets.push_back(pet);
    }
    return info;
}

void BM_RoziviInitByMsg10Pets300Heroes(benchmark::State& state) {
    designs();
    auto user = player();
    const DRoziviInfo info = dragonRecord();
    for (auto _ : state) {
        user->rozivi->initByMsg(&info);
        benchmark::DoNotOptimize(user->allHeroes.begin()->second->attributes.size());
    }
    state.SetLabel("10 pets, 300 heroes recomputed; target <= 5 ms, on 1 core");
}
BENCHMARK(BM_RoziviInitByMsg10Pets300Heroes)->Unit(benchmark::kMillisecond);

// The module's side of opening the screen: the hero order and each hero's view record with its slot mark.
void BM_FormationHeroList300(benchmark::State& state) {
    designs();
    auto user = player();
    auto d = user->readTacticalData("slots_default");
    for (int s = 0; s < 6; ++s) d->setSlot(static_cast<size_t>(s), user->readHero("hero" + std::to_string(s * 7)));
    for (auto _ : state) {
        auto heroes = TacticalModule::heroOrder(*user, TacticalModule::excludedHeroes(*user, "slots_default"));
        std::vector<std::shared_ptr<HeroUiData>> views;
        views.reserve(heroes.size());
        for (const auto& h : heroes) {
            auto v = h->readUiData();
            v->inSlot = user->heroIdxInSlots(*h, "slots_default") >= 0;
            views.push_back(std::move(v));
        }
        benchmark::DoNotOptimize(views.data());
    }
    state.SetLabel("300 heroes; the screen's drawing of the first page is not counted; target <= 40 ms, on 1 core");
}
BENCHMARK(BM_FormationHeroList300)->Unit(benchmark::kMillisecond);

// One move of a hero being dragged: the tracked distance, the clamped place and the drop target.
void BM_FormationDragMove(benchmark::State& state) {
    TacticalSlotModel area;
    std::vector<std::shared_ptr<HeroUiData>> slots(6);
    for (int s = 0; s < 6; ++s) {
        slots[static_cast<size_t>(s)] = std::make_shared<HeroUiData>();
        slots[static_cast<size_t>(s)]->id = "h" + std::to_string(s);
    }
    area.showHeroSlot(slots);
    area.onMouseDown(0, 0, 0);
    double x = 0;
    for (auto _ : state) {
        x = x > 700 ? 0 : x + 7;
        area.onMouseMove(x, 3);
        benchmark::DoNotOptimize(area.dropTarget());
    }
    state.SetLabel("one drag move; target <= 1 ms of a frame, no allocation, on 1 core");
}
BENCHMARK(BM_FormationDragMove)->Unit(benchmark::kMicrosecond);

// The client's work of opening the drawn screen with 300 heroes: the module's list, the panel's pet and hero
// lists and slot area, and the frames that build the first page of cards (no atlas: pictures placed, not drawn).
void BM_FormationScreenOpen300(benchmark::State& state) {
    designs();
    auto user = player();
    auto clock = runtime::Clock::installManual();
    runtime::ManualFrames frames{30};
    GlobalTimer::instance().resetForTests();
    GlobalTimer::instance().initialize(&frames);
    auto panel = std::make_shared<PanelTactical>();
    const std::vector<RoziviPetUiDataPtr> petSlots(3);
    for (auto _ : state) {
        auto heroes = TacticalModule::heroOrder(*user, {});
        std::vector<std::shared_ptr<HeroUiData>> views;
        views.reserve(heroes.size());
        for (const auto& h : heroes) views.push_back(h->readUiData());
        std::vector<std::shared_ptr<HeroUiData>> slots(6);
        slots[2] = views[0];
        panel->initRoziviPetSkillList({}, petSlots);
        panel->initHeroList(views, slots);
        for (int f = 0; f < 10; ++f) {
            clock->advance(33);
            frames.raise();
        }
        benchmark::DoNotOptimize(panel->tacticalContent()->infoBlock().get());
    }
    state.SetLabel("300 heroes, first page built; target <= 40 ms, on 1 core");
    panel->dispose();
    GlobalTimer::instance().resetForTests();
    runtime::Clock::install(nullptr);
}
BENCHMARK(BM_FormationScreenOpen300)->Unit(benchmark::kMillisecond);

// One move of a hero being dragged in the drawn slot area: the rules, the cell following the finger, the
// hidden touch area and the drop frame (no atlas: the pictures are not drawn, only placed).
void BM_FormationScreenDragMove(benchmark::State& state) {
    auto area = TacticalCommonSlotInfo::create(nullptr);
    std::vector<std::shared_ptr<HeroUiData>> slots(6);
    for (int s = 0; s < 6; ++s) {
        slots[static_cast<size_t>(s)] = std::make_shared<HeroUiData>();
        slots[static_cast<size_t>(s)]->id = "h" + std::to_string(s);
    }
    area->showHeroSlot(slots);
    area->onMouseDownTacticalSlot(0, 0, 0);
    double x = 0;
    long allocs = 0, moves = 0;
    for (auto _ : state) {
        x = x > 700 ? 0 : x + 7;
        const long before = g_allocs.load();
        area->onMouseMoveTacticalSlot(x, 3);
        allocs += g_allocs.load() - before;
        ++moves;
        benchmark::DoNotOptimize(area->model().dropTarget());
    }
    state.counters["allocs_per_move"] = moves ? double(allocs) / double(moves) : 0;
    state.SetLabel("one drag move of the drawn area; target <= 1 ms of a frame, no allocation, on 1 core");
    area->dispose();
}
BENCHMARK(BM_FormationScreenDragMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
