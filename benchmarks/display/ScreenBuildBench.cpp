// A screen of 40 layered widgets (buttons, 20-character texts, nine-slices, icons from two icon atlases) built
// in one content root with the builders: the time to build it, and the draw calls of one frame against the
// number of atlas-and-layer runs the screen holds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "platform/gpu/Engine.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/FrameSource.h"
#include "support/AtlasFiles.h"
#include "widgets/buttons/UIWidgetKit.h"

using namespace vt;

namespace {

using Region = test::AtlasRegion;

void putAtlas(const std::string& root, const std::string& folder, const std::string& file,
              const std::vector<Region>& regions) {
    test::writeAtlasFolder(root, folder, file, regions);
}

class World {
public:
    World() {
        char tmpl[] = "/tmp/vantor-bench-XXXXXX";
        base_ = mkdtemp(tmpl);
        runtime::Folders::setInstallDir(base_);
        runtime::Folders::setStorageDir(base_ + "/storage");
        clock_ = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames_);
        gpu::ContextOptions o;
        o.width = 1280;
        o.height = 720;
        o.headless = true;
        engine = std::make_unique<gpu::Engine>(1280, 720, o);
        UIWidgetKit::install();

        std::vector<Region> panel = {{"Dummy", 2, 2, 0xFFFFFFFF}};
        for (int i = 1; i <= 9; ++i) panel.push_back({"frame_grid9_0" + std::to_string(i), 10, 10, 0x884400FF});
        for (const char* p : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) panel.push_back({p + std::to_string(i), 12, 84, 0x2244AAFF});
        putAtlas(base_, "ui_assets/panel/bench", "bench.png", panel);
        std::vector<Region> font;
        for (int c = 65; c <= 84; ++c) font.push_back({std::to_string(c), 14, 22, 0xFFFFFFFF});
        putAtlas(base_, "ui_assets/font", "font.png", font);
        putAtlas(base_, "art_assets/equips", "equips.png", {{"sword", 48, 48, 0xCCCCCCFF}, {"shield", 48, 48, 0x999999FF}});
        putAtlas(base_, "art_assets/item", "item.png", {{"potion", 48, 48, 0xCC2222FF}, {"scroll", 48, 48, 0xEEDD99FF}});

        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([] {}));
        equips = load("art_assets/equips");
        items = load("art_assets/item");
        panelMap = load("ui_assets/panel/bench");
    }
    ~World() {
        engine.reset();
        TextureManager::instance().resetForTests();
        UITextFieldTextureManager::instance().resetForTests();
        ResManager::instance().resetForTests();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    TextureMapPtr load(const std::string& folder) {
        TextureMapPtr out;
        bool done = false;
        TextureManager::instance().loadTextures(folder, TextureLoadedFn([&](const TextureMapPtr& m) {
                                                    out = m;
                                                    done = true;
                                                }),
                                                true);
        for (int i = 0; i < 20 && !done; ++i) step();
        for (int i = 0; i < 3; ++i) step();
        return out;
    }
    void step() {
        clock_->advance(33);
        frames_.raise();
    }

    // 40 widgets: 10 buttons, 10 texts, 10 framed slices, 10 icons (five of each icon atlas).
    void build(GpuContentDisplayBase& c) {
        for (int i = 0; i < 10; ++i) {
            const int col = i % 5, row = i / 5;
            c.addButton(&c, {.text = "ABCD", .x = 20 + col * 250, .y = 20 + row * 100, .width = 200, .height = 84});
            auto text = std::make_shared<GpuLayerDisplayBase>();
            text->addText({.text = "ABCDEFGHIJKLMNOPQRST", .fontSize = 20, .x = 20 + col * 250, .y = 230 + row * 40});
            c.addChild(text);
            auto frame = std::make_shared<GpuLayerDisplayBase>();
            frame->addUIGrid9(&c, {.texture = "frame_grid9_0", .width = 220, .height = 90, .x = 10.0 + col * 250, .y = 320.0 + row * 100});
            c.addChild(frame);
            auto icon = std::make_shared<GpuLayerDisplayBase>();
            const bool equip = i % 2 == 0;
            auto img = UIUtil::getAtlasImage(equip ? equips : items, equip ? "sword" : "potion");
            img->setX(30 + col * 250);
            img->setY(540 + row * 70);
            icon->dynamicDict().at(equip ? "equips" : "item")->addChild(img);
            c.addChild(icon);
        }
    }

    // Atlas-and-layer runs: in each layer of the root, the number of distinct atlases drawn there.
    static int runs(GpuContentDisplayBase& c) {
        int total = 0;
        for (const auto& layer : c.children()) {
            std::set<const void*> atlases;
            std::function<void(const gpu::DisplayObject&)> walk = [&](const gpu::DisplayObject& o) {
                if (!o.visible() || o.alpha() == 0) return;
                if (auto* img = dynamic_cast<const gpu::Image*>(&o)) atlases.insert(img->texture()->root());
                if (auto* cont = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
                    for (auto& ch : cont->children()) walk(*ch);
            };
            walk(*layer);
            total += static_cast<int>(atlases.size());
        }
        return total;
    }

    std::unique_ptr<gpu::Engine> engine;
    TextureMapPtr equips, items, panelMap;

private:
    std::string base_;
    std::shared_ptr<runtime::ManualClock> clock_;
    runtime::ManualFrames frames_{30};
};

World& world() {
    static World w;
    return w;
}

}  // namespace

static void BM_BuildScreenOf40Widgets(benchmark::State& state) {
    auto& w = world();
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_shared<GpuContentDisplayBase>();
        c->setMapPanelToAtlas(w.panelMap);
        state.ResumeTiming();
        w.build(*c);
        state.PauseTiming();
        c->dispose();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildScreenOf40Widgets)->Unit(benchmark::kMillisecond);

static void BM_RenderScreenOf40Widgets(benchmark::State& state) {
    auto& w = world();
    auto panel = std::make_shared<GpuDisplayBase>();
    auto c = std::make_shared<GpuContentDisplayBase>();
    c->setMapPanelToAtlas(w.panelMap);
    w.build(*c);
    panel->addChild(c);
    w.engine->stage().addChild(panel);
    for (auto _ : state) w.engine->renderer().renderStage(w.engine->stage());
    state.counters["draw_calls"] = w.engine->renderer().drawCalls();
    state.counters["atlas_layer_runs"] = World::runs(*c);
    state.counters["quads"] = w.engine->renderer().quadCount();
    panel->removeFromParent(true);
}
BENCHMARK(BM_RenderScreenOf40Widgets)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
