// The rewards-obtained show of 20 cards on a headless stage: one frame of the show per iteration (the scheduler's
// steps of the pop loop, flights and text lines, then the renderer's batching and vertex upload), restarted
// whenever it ends, so every phase is measured in turn.
#include <benchmark/benchmark.h>

#include "ScreenBench.h"
#include "screens/getbonus/CommonGetBonusAnimation.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

using namespace vt;

namespace {

void BM_RewardsShow20Cards_Frame(benchmark::State& state) {
    bench::ScreenBench b;
    std::vector<std::pair<std::string, int>> bonus = {{"Dummy", 2}};
    for (int i = 1; i <= 9; ++i) bonus.push_back({"blackbg_grid9" + std::to_string(i), 8});
    b.putAtlas(CommonGetBonusContent::TEXTURE_PATH, "getbonus.png", bonus);
    auto& engine = b.engine;
    auto step = [&] { b.step(); };
    const auto rewards = bench::ScreenBench::items(20);
    auto panel = std::make_shared<PanelCommonGetBonus>();
    panel->setSize(1280, 720);
    engine->stage().addChild(panel);
    for (int i = 0; i < 20 && !panel->bonusContent()->mapPanelToAtlas(); ++i) step();
    panel->showGetBonus(rewards);
    long shows = 1;
    for (auto _ : state) {
        if (!panel->bonusContent()->sequence() || panel->bonusContent()->sequence()->numChildren() == 0) {
            state.PauseTiming();
            if (!panel->parent()) engine->stage().addChild(panel);
            panel->showGetBonus(rewards);
            ++shows;
            state.ResumeTiming();
        }
        step();
        engine->renderer().renderStage(engine->stage());
    }
    state.counters["shows"] = double(shows);
    state.counters["draw_calls"] = engine->renderer().drawCalls();
    state.SetLabel("target < 2 ms per frame of own work (main-thread CPU; rasterising is Mesa's), on 2 cores");
    panel->dispose();
}
BENCHMARK(BM_RewardsShow20Cards_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
