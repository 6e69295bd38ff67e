// The common confirm dialog's reward-list form with 10 rewards, built anew per iteration (frame, title, two rows
// of small cards with their amounts, the button) on a headless stage whose common folder has arrived.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/UIMain.h"
#include "app/UiConstant.h"
#include "core/GlobalTimer.h"
#include "core/ResManager.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "platform/gpu/Engine.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/FrameSource.h"
#include "screens/PanelCommonConfirm.h"
#include "support/AtlasFiles.h"
#include "widgets/UIWidgetKit.h"

using namespace vt;

namespace {

void BM_Confirm10RewardGrid_Build(benchmark::State& state) {
    char tmpl[] = "/tmp/vantor-bench-XXXXXX";
    const std::string base = mkdtemp(tmpl);
    runtime::Folders::setInstallDir(base);
    runtime::Folders::setStorageDir(base + "/storage");
    auto clock = runtime::Clock::installManual();
    runtime::ManualFrames frames{60};
    GlobalTimer::instance().resetForTests();
    GlobalTimer::instance().initialize(&frames);
    gpu::ContextOptions o;
    o.width = 1280;
    o.height = 720;
    o.headless = true;
    auto engine = std::make_unique<gpu::Engine>(1280, 720, o);
    UIWidgetKit::install();
    std::vector<test::AtlasRegion> common = {{"reward_title", 120, 40}, {"small_frame", 98, 98}};
    for (const char* g : {"bg_grid9_0", "black_grid9", "confirm_bg_grid9", "button_common_grid9_0",
                          "button_highlight_grid9_0", "button_disabled_grid9_0"})
        for (int i = 1; i <= 9; ++i) common.push_back({g + std::to_string(i), 16, 16});
    for (int q = 1; q <= 5; ++q) common.push_back({"small_quality_" + std::to_string(q), 90, 90});
    test::writeAtlasFolder(base, UiConstant::UI_URL_BASE + "/commonRes", "common.png", common);
    std::vector<test::AtlasRegion> font;
    for (int c = 32; c <= 126; ++c) font.push_back({std::to_string(c), 14, 20});
    test::writeAtlasFolder(base, "ui_assets/font", "font.png", font);
    UITextFieldTextureManager::instance().loadTextures(Fn<void()>([] {}));
    auto step = [&] {
        clock->advance(16);
        frames.raise();
    };
    std::vector<RewardUiDataPtr> rewards;
    for (int i = 0; i < 10; ++i) {
        auto r = std::make_shared<RewardUiData>();
        r->type = 601;
        r->name = "ITEM";
        r->designAmount = 10 + i;
        r->quality = 1 + i % 5;
        rewards.push_back(r);
    }
    auto panel = std::make_shared<PanelCommonConfirm>();
    panel->setSize(1280, 720);
    engine->stage().addChild(panel);
    for (int i = 0; i < 20 && !panel->confirmContent()->folderArrived(); ++i) step();
    long builds = 0;
    for (auto _ : state) {
        panel->showRewardConfirm(rewards);
        ++builds;
        state.PauseTiming();
        step();  // the cards' icon folders answer on the frame
        state.ResumeTiming();
    }
    engine->renderer().renderStage(engine->stage());
    state.counters["cards"] = double(panel->confirmContent()->reward()->cards().size());
    state.counters["draw_calls"] = engine->renderer().drawCalls();
    state.SetLabel("target < 3 ms per build of the 10-reward confirm (main-thread CPU)");
    panel->dispose();
    engine.reset();
    UIMain::resetForTests();
    WidgetKit::install(nullptr);
    TextureManager::instance().resetForTests();
    UITextFieldTextureManager::instance().resetForTests();
    ResManager::instance().resetForTests();
    GlobalTimer::instance().resetForTests();
    runtime::Clock::install(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
}
BENCHMARK(BM_Confirm10RewardGrid_Build)->Unit(benchmark::kMicrosecond);

}  // namespace
