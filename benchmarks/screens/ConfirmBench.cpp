// The common confirm dialog's reward-list form with 10 rewards, built anew per iteration (frame, title, two rows
// of small cards with their amounts, the button) on a headless stage whose common folder has arrived.
#include <benchmark/benchmark.h>

#include "ScreenBench.h"
#include "app/base/UiConstant.h"
#include "screens/confirm/PanelCommonConfirm.h"

using namespace vt;

namespace {

void BM_Confirm10RewardGrid_Build(benchmark::State& state) {
    bench::ScreenBench b;
    std::vector<std::pair<std::string, int>> common = {{"reward_title", 40}, {"small_frame", 98}};
    for (const char* g : {"bg_grid9_0", "black_grid9", "confirm_bg_grid9", "button_common_grid9_0",
                          "button_highlight_grid9_0", "button_disabled_grid9_0"})
        for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 16});
    for (int q = 1; q <= 5; ++q) common.push_back({"small_quality_" + std::to_string(q), 90});
    b.putAtlas(UiConstant::UI_URL_BASE + "/commonRes", "common.png", common);
    const auto rewards = bench::ScreenBench::items(10);
    auto panel = std::make_shared<PanelCommonConfirm>();
    panel->setSize(1280, 720);
    b.engine->stage().addChild(panel);
    for (int i = 0; i < 20 && !panel->confirmContent()->folderArrived(); ++i) b.step();
    for (auto _ : state) {
        panel->showRewardConfirm(rewards);
        state.PauseTiming();
        b.step();  // the cards' icon folders answer on the frame
        state.ResumeTiming();
    }
    b.engine->renderer().renderStage(b.engine->stage());
    state.counters["cards"] = double(panel->confirmContent()->reward()->cards().size());
    state.counters["draw_calls"] = b.engine->renderer().drawCalls();
    state.SetLabel("target < 3 ms per build of the 10-reward confirm (main-thread CPU), on 1 core");
    panel->dispose();
}
BENCHMARK(BM_Confirm10RewardGrid_Build)->Unit(benchmark::kMicrosecond);

}  // namespace
