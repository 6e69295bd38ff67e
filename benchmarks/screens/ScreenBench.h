#pragma once
// The stage of the screen benchmarks: an install folder of its own, a manual clock stepped by hand, the GPU
// engine headless at 1280 x 720 with the widget kit, and the font atlas (by default white 20-pixel glyphs for
// the printable ASCII codes); all of it undone at the end.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/UIMain.h"
#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"
#include "display/panel/WidgetKit.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "platform/gpu/Engine.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/FrameSource.h"
#include "support/AtlasFiles.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/RewardUiData.h"

namespace vt::bench {

// The main of a benchmark program whose stage lives across its benchmarks: the stage is ended (end) before main
// returns, while the singletons it undoes are still there; ended among the statics at exit, it used them after
// their end.
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& end) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    end();
    benchmark::Shutdown();
    return 0;
}

class ScreenBench {
public:
    explicit ScreenBench(std::vector<test::AtlasRegion> font = {}) {
        char tmpl[] = "/tmp/vantor-bench-XXXXXX";
        base = mkdtemp(tmpl);
        runtime::Folders::setInstallDir(base);
        runtime::Folders::setStorageDir(base + "/storage");
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        gpu::ContextOptions o;
        o.width = 1280;
        o.height = 720;
        o.headless = true;
        engine = std::make_unique<gpu::Engine>(1280, 720, o);
        UIWidgetKit::install();
        if (font.empty())
            for (int c = 32; c <= 126; ++c) font.push_back({std::to_string(c), 20, 20});
        putAtlas("ui_assets/font", "font.png", font);
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([] {}));
    }
    ~ScreenBench() {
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
    ScreenBench(const ScreenBench&) = delete;
    ScreenBench& operator=(const ScreenBench&) = delete;

    // One frame, `ms` after the last.
    void step(int ms = 16) {
        clock->advance(ms);
        frames.raise();
    }
    // Square regions of one size each, white.
    void putAtlas(const std::string& folder, const std::string& file,
                  const std::vector<std::pair<std::string, int>>& regions) {
        std::vector<test::AtlasRegion> r;
        for (const auto& [name, size] : regions) r.push_back({name, size, size});
        putAtlas(folder, file, r);
    }
    void putAtlas(const std::string& folder, const std::string& file, const std::vector<test::AtlasRegion>& regions) {
        test::writeAtlasFolder(base, folder, file, regions);
    }
    // The atlases of an install folder, loaded on the frames it takes (null when they never came).
    TextureMapPtr load(const std::string& folder) {
        TextureMapPtr out;
        bool done = false;
        TextureManager::instance().loadTextures(folder, TextureLoadedFn([&](const TextureMapPtr& m) {
                                                    out = m;
                                                    done = true;
                                                }),
                                                true);
        for (int i = 0; i < 20 && !done; ++i) step();
        return out;
    }

    // n item rewards of amounts 10, 11, ... and qualities 1 to 5 in turn.
    static std::vector<RewardUiDataPtr> items(int n) {
        std::vector<RewardUiDataPtr> out;
        for (int i = 0; i < n; ++i) {
            auto r = std::make_shared<RewardUiData>();
            r->type = 601;
            r->name = "ITEM";
            r->designAmount = 10 + i;
            r->quality = 1 + i % 5;
            out.push_back(r);
        }
        return out;
    }

    std::string base;
    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{60};
    std::unique_ptr<gpu::Engine> engine;
};

}  // namespace vt::bench
