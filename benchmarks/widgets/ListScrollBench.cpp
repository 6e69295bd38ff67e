// A list of 500 rows of small reward cards in a scroll view, dragged and flung by scripted touches on a
// headless stage: the client's own work per move and per frame (touch handling, scroll physics, the list's
// window pass, then batching and vertex upload in the renderer), the heap allocations per move once every
// row is built, and the draw calls of a page of 25 small cards whose icons come from two atlases.
#include <benchmark/benchmark.h>

#include <memory>

#include <atomic>
#include <cstdlib>
#include <new>

#include "../screens/ScreenBench.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "platform/gpu/TouchProcessor.h"
#include "platform/runtime/Screen.h"
#include "widgets/cards/RewardItem.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace {
std::atomic<long> g_allocs{0};
}

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace vt;

namespace {

using Region = test::AtlasRegion;

class World {
public:
    World() : screen(font()), engine(screen.engine), clock(screen.clock) {
        runtime::Screen::setDpi(320);
        touches = std::make_unique<gpu::TouchProcessor>(engine->stage());
        std::vector<Region> host = {{"Dummy", 2, 2, 0xFFFFFFFF}};
        for (int q = 1; q <= 6; ++q) host.push_back({"small_quality_" + std::to_string(q), 16, 16, 0x8844CCFF});
        for (int i = 1; i <= 9; ++i) host.push_back({"item_grid9_0" + std::to_string(i), 8, 8, 0x886644FF});
        screen.putAtlas("ui_assets/panel/list", "list.png", host);
        screen.putAtlas("art_assets/item", "item.png", std::vector<Region>{{"potion", 80, 80, 0xCC2222FF}, {"scroll", 80, 80, 0xEEDD99FF}});
        screen.putAtlas("art_assets/equips", "equips.png", std::vector<Region>{{"sword", 80, 80, 0xCCCCCCFF}});
        panelMap = screen.load("ui_assets/panel/list");
        screen.load("art_assets/item");
        screen.load("art_assets/equips");
        content = std::make_shared<GpuContentDisplayBase>();
        content->setMapPanelToAtlas(panelMap);
        engine->stage().addChild(content);
    }
    ~World() {
        content.reset();
        touches.reset();
    }
    // The glyphs of + to Z.
    static std::vector<Region> font() {
        std::vector<Region> out;
        for (int c = 43; c <= 90; ++c) out.push_back({std::to_string(c), 14, 22, 0xFFFFFFFF});
        return out;
    }
    void step(int ms = 16) { screen.step(ms); }
    static RewardUiDataPtr reward(int i) {
        auto r = std::make_shared<RewardUiData>();
        r->type = i % 2 ? 501 : 601;
        r->smallResID = i % 2 ? "sword" : (i % 4 ? "potion" : "scroll");
        r->designAmount = 1 + i;
        r->quality = 1 + i % 5;
        return r;
    }

    bench::ScreenBench screen;
    std::unique_ptr<gpu::Engine>& engine;
    std::shared_ptr<runtime::ManualClock>& clock;
    std::unique_ptr<gpu::TouchProcessor> touches;
    TextureMapPtr panelMap;
    std::shared_ptr<GpuContentDisplayBase> content;
};

std::unique_ptr<World>& worldSlot() {
    static std::unique_ptr<World> w;
    return w;
}

World& world() {
    auto& w = worldSlot();
    if (!w) w = std::make_unique<World>();
    return *w;
}

// 500 rows of one card each, six cards to a line of the grid, in a 700 x 600 window.
struct ScrollingList {
    explicit ScrollingList(World& w) : w(w) {
        auto data = std::make_shared<ListItemDataList>();
        for (int i = 0; i < 500; ++i) data->push_back(World::reward(i));
        list = std::make_shared<ListPanel>(data, ListItemClass::of<RewardItem>("RewardItem"), nullptr,
                                           w.content.get(), 110, 110, 6);
        list->isGlobalTimer = false;
        view = ScrollPanel::create(list, gpu::Sprite::create(), 700, 600, 0, false);
        w.content->addChild(view);
        list->showList();
        for (int i = 0; i < 40; ++i) w.step();  // icons arrive
        // Scroll through once, so that every row is built before measuring.
        for (int y = 0; y >= -10000; y -= 300) list->setY(y);
        list->setY(0);
        for (int i = 0; i < 5; ++i) w.step();
    }
    ~ScrollingList() {
        view->dispose();
        view->removeFromParent();
        list->dispose();
    }
    World& w;
    ListPanelPtr list;
    ScrollPanelPtr view;
};

}  // namespace

// One drag move (a finger step of 12 px) through the touch processor: scroll physics and the window pass.
static void BM_List500_DragMove(benchmark::State& state) {
    auto& w = world();
    ScrollingList s(w);
    double y = 500;
    w.touches->touch(0, gpu::TouchPhase::BEGAN, 300, y);
    w.touches->touch(0, gpu::TouchPhase::MOVED, 300, y - 50);
    y -= 50;
    long allocs = 0, moves = 0;
    for (auto _ : state) {
        y -= 12;
        if (y < 100) {
            state.PauseTiming();
            w.touches->touch(0, gpu::TouchPhase::ENDED, 300, y);
            s.list->setY(0);
            y = 500;
            w.touches->touch(0, gpu::TouchPhase::BEGAN, 300, y);
            w.touches->touch(0, gpu::TouchPhase::MOVED, 300, y - 50);
            y -= 50;
            state.ResumeTiming();
            continue;
        }
        w.clock->advance(16);
        const long before = g_allocs.load();
        w.touches->touch(0, gpu::TouchPhase::MOVED, 300, y);
        allocs += g_allocs.load() - before;
        ++moves;
    }
    w.touches->touch(0, gpu::TouchPhase::ENDED, 300, y);
    state.counters["allocs_per_move"] = moves ? double(allocs) / double(moves) : 0;
    // The same moves without the touch processor and event dispatch of the display layer: the scroll view's
    // and the list's own share.
    long own = 0;
    for (int i = 0; i < 200; ++i) {
        const long before = g_allocs.load();
        s.list->setY(-12.0 * i);
        s.view->calculateScrollBar();
        own += g_allocs.load() - before;
    }
    state.counters["own_allocs_per_move"] = double(own) / 200;
    state.SetLabel("target: own work < 1 ms per frame, no allocation per move, on 1 core");
}
BENCHMARK(BM_List500_DragMove)->Unit(benchmark::kMicrosecond);

// One frame of a fling: the scheduler's roll step and the window pass, then the renderer's batching and
// vertex upload of the visible rows (the stage is drawn headless).
static void BM_List500_FlingFrame(benchmark::State& state) {
    auto& w = world();
    ScrollingList s(w);
    long frames = 0;
    auto fling = [&] {
        s.list->setY(0);
        w.touches->touch(0, gpu::TouchPhase::BEGAN, 300, 580);
        w.clock->advance(16);
        w.touches->touch(0, gpu::TouchPhase::MOVED, 300, 520);
        for (int i = 1; i <= 5; ++i) {
            w.clock->advance(16);
            w.touches->touch(0, gpu::TouchPhase::MOVED, 300, 520 - 40 * i);
        }
        w.clock->advance(10);
        w.touches->touch(0, gpu::TouchPhase::ENDED, 300, 320);
    };
    fling();
    for (auto _ : state) {
        if (!s.view->isRolling()) {
            state.PauseTiming();
            fling();
            state.ResumeTiming();
        }
        w.step(16);
        w.engine->renderer().renderStage(w.engine->stage());
        ++frames;
    }
    state.counters["draw_calls"] = w.engine->renderer().drawCalls();
    state.counters["quads"] = w.engine->renderer().quadCount();
    state.SetLabel("target < 1 ms per frame on the CPU column (the main thread's own work); the wall time adds "
                   "Mesa's software rasteriser, which a device's GPU does; on 2 cores");
}
BENCHMARK(BM_List500_FlingFrame)->Unit(benchmark::kMicrosecond);

// A page of 25 small amount cards (icons from the item and the armor atlases), drawn once per iteration.
static void BM_Page25SmallCards(benchmark::State& state) {
    auto& w = world();
    auto page = std::make_shared<GpuLayerDisplayBase>();
    std::vector<ShareSmallUICardPtr> cards;
    for (int i = 0; i < 25; ++i) {
        auto card = ShareSmallUICard::create();
        card->setX(20 + (i % 5) * 110);
        card->setY(20 + (i / 5) * 110);
        page->addChild(card);
        card->initNumRewardUiData(World::reward(i), w.content.get());
        cards.push_back(card);
    }
    w.content->addChild(page);
    for (int i = 0; i < 10; ++i) w.step();
    for (auto _ : state) w.engine->renderer().renderStage(w.engine->stage());
    state.counters["draw_calls"] = w.engine->renderer().drawCalls();
    state.SetLabel("target: at most 4 draw calls, on 1 core");
    w.content->removeChild(page);
    for (auto& c : cards) c->dispose();
}
BENCHMARK(BM_Page25SmallCards)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv, [] { worldSlot().reset(); }); }
