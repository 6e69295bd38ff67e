// The UI root: panel switches of loaded panels (68 ids registered, 10 on the stack), and one frame of the
// root with every layer holding a panel, with nothing changing (the picture shown is not drawn again) and with
// one piece of the top layer moving each frame (every layer drawn); the GL draw calls each frame makes are
// counted beside the draw calls of its picture.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/base/UiConstant.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "core/events/GlobalTimer.h"
#include "platform/gpu/Engine.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextureAtlas.h"
#include "platform/runtime/FrameSource.h"

using namespace vt;

namespace {

// Ten panels on the stack, every id of the dictionary with a class; panels without motions switch at once.
std::shared_ptr<UIMain> rootWithStack() {
    UIMain::resetForTests();
    auto root = UIMain::instance();
    root->setSize(1280, 720);
    for (const auto& id : UiConstant::panelIds())
        root->registerPanelClass(id, [] { return std::make_shared<GpuDisplayBase>(); });
    const char* ids[] = {"PanelHero", "PanelEquip", "PanelBag", "PanelRank", "PanelTower",
                         "PanelArena", "PanelGuild", "PanelSystem", "PanelBonus", "PanelFriend"};
    for (const char* id : ids) {
        root->showPanel(id);
        root->getPanel(id)->show();
    }
    return root;
}

void BM_ShowPanelLoaded(benchmark::State& state) {
    auto root = rootWithStack();
    bool flip = false;
    for (auto _ : state) {
        // Two loaded panels take turns at the top: the stack stays at ten.
        root->showPanel(flip ? "PanelFriend" : "PanelBonus");
        flip = !flip;
    }
    state.counters["stack"] = static_cast<double>(root->panelStack().size());
    state.SetLabel("target < 0.2 ms, on 1 core");
    UIMain::resetForTests();
}

void BM_ReturnPanelLoaded(benchmark::State& state) {
    auto root = rootWithStack();
    for (auto _ : state) root->returnPanel("PanelFriend");  // the current one: nothing released
    state.counters["stack"] = static_cast<double>(root->panelStack().size());
    state.SetLabel("target < 0.2 ms, on 1 core");
    UIMain::resetForTests();
}

void BM_HideAllPanel(benchmark::State& state) {
    auto root = rootWithStack();
    for (auto _ : state) {
        root->hideAllPanel();
        state.PauseTiming();
        root->showPanel("PanelFriend");
        state.ResumeTiming();
    }
    state.SetLabel("target < 0.2 ms, on 1 core");
    UIMain::resetForTests();
}

std::shared_ptr<gpu::TextureAtlas> makeAtlas() {
    image::Bitmap bmp(256, 256, 0x8090A0FF);
    std::ostringstream xml;
    xml << "<TextureAtlas imagePath=\"sheet.png\">";
    for (int i = 0; i < 64; ++i)
        xml << "<SubTexture name=\"t" << i << "\" x=\"" << (i % 8) * 32 << "\" y=\"" << (i / 8) * 32
            << "\" width=\"32\" height=\"32\"/>";
    xml << "</TextureAtlas>";
    return std::make_shared<gpu::TextureAtlas>(gpu::Texture::fromBitmapData(bmp), xml.str());
}

// A panel of 40 images of one atlas, as a screen's pieces.
GpuDisplayBasePtr screenPanel(gpu::TextureAtlas& atlas, int seed) {
    auto p = std::make_shared<GpuDisplayBase>();
    for (int i = 0; i < 40; ++i) {
        auto img = gpu::Image::create(atlas.getTexture("t" + std::to_string((i + seed) % 64)));
        img->setX((i * 97 + seed * 31) % 1240);
        img->setY((i * 53 + seed * 17) % 680);
        p->addChild(img);
    }
    return p;
}

void uiRootFrame(benchmark::State& state, bool moving) {
    gpu::ContextOptions o;
    o.width = 1280;
    o.height = 720;
    o.headless = true;
    gpu::Engine engine(1280, 720, o);
    auto atlas = makeAtlas();
    UIMain::resetForTests();
    auto root = UIMain::instance();
    root->setSize(1280, 720);
    int seed = 0;
    const char* ids[] = {"PanelHome", "PanelHero", "PanelTop", "PanelBlack", "PanelCommonConfirm", "PanelTips",
                         "PanelUserLvup", "PanelLoading", "PanelProgressLoading", "PanelGuide", "PanelQuickGuide"};
    for (const char* id : ids) root->registerPanelClass(id, [&, s = seed++] { return screenPanel(*atlas, s); });
    root->showPanel("PanelHome");
    root->homePanelLayer()->addChild(root->getPanel("PanelHome"));
    root->panelLayer()->addChild(root->getPanel("PanelHero"));
    root->topBLayer()->addChild(root->getPanel("PanelTop", false));
    root->showBottom("PanelBlack");
    root->showTop("PanelCommonConfirm");
    root->showMode("PanelTips");
    root->showAniLayer("PanelUserLvup");
    root->progressLayer()->addChild(root->getPanel("PanelProgressLoading", false));
    root->loadingLayer()->addChild(root->getPanel("PanelLoading", false));
    root->guideLayer()->addChild(root->getPanel("PanelGuide", false));
    root->quickGuideLayer()->addChild(root->getPanel("PanelQuickGuide", false));
    root->addUIBackground(screenPanel(*atlas, 99));
    engine.stage().addChild(root);
    engine.nextFrame(1.0 / 30);
    gpu::DisplayObject& mover = *root->getPanel("PanelQuickGuide", false)->getChildAt(0);
    const uint64_t callsBefore = engine.renderer().drawCallsMade();
    int frame = 0;
    for (auto _ : state) {
        // Timed: stepping the tree, batching and the vertex upload, up to the GL calls. The CPU column is this
        // thread's time in them (the client's own work; the software rasteriser runs on threads of its own, but
        // the GL driver's copies on this thread are counted too); the wall column also waits for the driver.
        if (moving) mover.setX(++frame % 600);
        engine.stage().advanceTime(1.0 / 30);
        const bool present = engine.renderer().renderStage(engine.stage());
        state.PauseTiming();
        if (present) engine.context().swap();  // the software rasteriser's part
        state.ResumeTiming();
    }
    state.counters["picture_draw_calls"] = engine.renderer().drawCalls();
    state.counters["gl_draw_calls_per_frame"] =
        static_cast<double>(engine.renderer().drawCallsMade() - callsBefore) / static_cast<double>(state.iterations());
    state.counters["quads"] = engine.renderer().quadCount();
    state.SetLabel(moving ? "one piece moving, every layer drawn, for reference"
                          : "nothing changing; target < 0.5 ms (CPU), on 1 core");
    root->removeFromParent();
    UIMain::resetForTests();
}

void BM_UIRootFrameAllLayers(benchmark::State& state) { uiRootFrame(state, false); }
void BM_UIRootFrameAllLayersOneMoving(benchmark::State& state) { uiRootFrame(state, true); }

}  // namespace

BENCHMARK(BM_ShowPanelLoaded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReturnPanelLoaded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HideAllPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UIRootFrameAllLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UIRootFrameAllLayersOneMoving)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
