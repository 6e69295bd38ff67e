// The rewards-obtained show of 20 cards on a headless stage: one frame of the show per iteration (the scheduler's
// steps of the pop loop, flights and text lines, then the renderer's batching and vertex upload), restarted
// whenever it ends, so every phase is measured in turn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/UiConstant.h"
#include "core/GlobalTimer.h"
#include "core/ResManager.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "platform/gpu/Engine.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/FrameSource.h"
#include "screens/CommonGetBonusAnimation.h"
#include "screens/PanelCommonGetBonus.h"
#include "support/AtlasFiles.h"
#include "widgets/UIWidgetKit.h"

using namespace vt;

namespace {

// Square regions of one size each, white.
void putAtlas(const std::string& root, const std::string& folder, const std::string& file,
              const std::vector<std::pair<std::string, int>>& regions) {
    std::vector<test::AtlasRegion> r;
    for (const auto& [name, size] : regions) r.push_back({name, size, size});
    test::writeAtlasFolder(root, folder, file, r);
}

void BM_RewardsShow20Cards_Frame(benchmark::State& state) {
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
    std::vector<std::pair<std::string, int>> bonus = {{"Dummy", 2}};
    for (int i = 1; i <= 9; ++i) bonus.push_back({"blackbg_grid9" + std::to_string(i), 8});
    putAtlas(base, CommonGetBonusContent::TEXTURE_PATH, "getbonus.png", bonus);
    std::vector<std::pair<std::string, int>> font;
    for (int c = 42; c <= 90; ++c) font.push_back({std::to_string(c), 20});
    putAtlas(base, "ui_assets/font", "font.png", font);
    UITextFieldTextureManager::instance().loadTextures(Fn<void()>([] {}));
    auto step = [&] {
        clock->advance(16);
        frames.raise();
    };
    std::vector<RewardUiDataPtr> rewards;
    for (int i = 0; i < 20; ++i) {
        auto r = std::make_shared<RewardUiData>();
        r->type = 601;
        r->name = "ITEM";
        r->designAmount = 10 + i;
        r->quality = 1 + i % 5;
        rewards.push_back(r);
    }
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
    state.SetLabel("target < 2 ms per frame of own work (main-thread CPU; rasterising is Mesa's)");
    panel->dispose();
    engine.reset();
    TextureManager::instance().resetForTests();
    UITextFieldTextureManager::instance().resetForTests();
    ResManager::instance().resetForTests();
    GlobalTimer::instance().resetForTests();
    runtime::Clock::install(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
}
BENCHMARK(BM_RewardsShow20Cards_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
