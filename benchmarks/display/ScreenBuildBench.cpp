// A screen of 40 layered widgets (buttons, 20-character texts, nine-slices, icons from two icon atlases) built
// in one content root with the builders: the time to build it, and the draw calls of one frame against the
// number of atlas-and-layer runs the screen holds.
#include <benchmark/benchmark.h>

#include <memory>

#include <functional>
#include <set>

#include "../screens/ScreenBench.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "platform/gpu/Image.h"

using namespace vt;

namespace {

using Region = test::AtlasRegion;

// Holds the screen and the three loaded atlases that both benchmarks share, so that loading them
// is not part of either figure.
class World {
public:
    World() : screen(font()) {
        std::vector<Region> panel = {{"Dummy", 2, 2, 0xFFFFFFFF}};
        // Makes the nine names frame_grid9_01 to frame_grid9_09, the pieces behind the
        // frame_grid9_0 prefix that build() passes to addUIGrid9.
        for (int i = 1; i <= 9; ++i) panel.push_back({"frame_grid9_0" + std::to_string(i), 10, 10, 0x884400FF});
        for (const char* p : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) panel.push_back({p + std::to_string(i), 12, 84, 0x2244AAFF});
        // The atlases are put in place before the load calls below ask for their folders.
        screen.putAtlas("ui_assets/panel/bench", "bench.png", panel);
        screen.putAtlas("art_assets/equips", "equips.png", std::vector<Region>{{"sword", 48, 48, 0xCCCCCCFF}, {"shield", 48, 48, 0x999999FF}});
        screen.putAtlas("art_assets/item", "item.png", std::vector<Region>{{"potion", 48, 48, 0xCC2222FF}, {"scroll", 48, 48, 0xEEDD99FF}});
        equips = load("art_assets/equips");
        items = load("art_assets/item");
        panelMap = load("ui_assets/panel/bench");
    }
    // The glyphs of A to T.
    static std::vector<Region> font() {
        // A glyph region is named by its decimal character code, "65" for A up to "84" for T. The
        // texts in build() keep to these 20 letters; another letter would need a region here.
        std::vector<Region> out;
        for (int c = 65; c <= 84; ++c) out.push_back({std::to_string(c), 14, 22, 0xFFFFFFFF});
        return out;
    }
    TextureMapPtr load(const std::string& folder) {
        TextureMapPtr out = screen.load(folder);
        // Runs three frames of 33 after each request, before the map is used by build().
        for (int i = 0; i < 3; ++i) screen.step(33);
        return out;
    }

    // 40 widgets: 10 buttons, 10 texts, 10 framed slices, 10 icons (five of each icon atlas).
    void build(GpuContentDisplayBase& c) {
        for (int i = 0; i < 10; ++i) {
            // Five columns by two rows: i = 7 gives col 2 and row 1, so its button stands at x =
            // 520, y = 120.
            const int col = i % 5, row = i / 5;
            c.addButton(&c, {.text = "ABCD", .x = 20 + col * 250, .y = 20 + row * 100, .width = 200, .height = 84});
            auto text = std::make_shared<GpuLayerDisplayBase>();
            text->addText({.text = "ABCDEFGHIJKLMNOPQRST", .fontSize = 20, .x = 20 + col * 250, .y = 230 + row * 40});
            c.addChild(text);
            auto frame = std::make_shared<GpuLayerDisplayBase>();
            frame->addUIGrid9(&c, {.texture = "frame_grid9_0", .width = 220, .height = 90, .x = 10.0 + col * 250, .y = 320.0 + row * 100});
            c.addChild(frame);
            auto icon = std::make_shared<GpuLayerDisplayBase>();
            // Even and odd icons take turns between the two atlases, so neighbours in child order
            // never share one. Drawing strictly in that order would change the atlas at each icon.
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
        // The set starts empty for each direct child of the root, so an atlas used in two layers
        // counts twice, while five swords in one layer count once.
        for (const auto& layer : c.children()) {
            std::set<const void*> atlases;
            std::function<void(const gpu::DisplayObject&)> walk = [&](const gpu::DisplayObject& o) {
                // A hidden or fully transparent object ends the walk for its whole subtree, since
                // nothing below it is drawn.
                if (!o.visible() || o.alpha() == 0) return;
                // Compares root textures, because the regions of one atlas are separate texture
                // objects over the same root.
                if (auto* img = dynamic_cast<const gpu::Image*>(&o)) atlases.insert(img->texture()->root());
                if (auto* cont = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
                    for (auto& ch : cont->children()) walk(*ch);
            };
            walk(*layer);
            total += static_cast<int>(atlases.size());
        }
        return total;
    }

    // Declared before the texture maps, so it is destroyed after them.
    bench::ScreenBench screen;
    TextureMapPtr equips, items, panelMap;
};

// Returns the slot itself by reference, so that main can empty it as well as world() fill it.
std::unique_ptr<World>& worldSlot() {
    static std::unique_ptr<World> w;
    return w;
}

// Builds the World on first use and keeps it for later runs. Both benchmarks call this before
// their loops, so the cost is not measured.
World& world() {
    auto& w = worldSlot();
    if (!w) w = std::make_unique<World>();
    return *w;
}

}  // namespace

static void BM_BuildScreenOf40Widgets(benchmark::State& state) {
    auto& w = world();
    for (auto _ : state) {
        // Making the root and disposing of it are kept out of the time; only build() is measured.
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
    w.screen.engine->stage().addChild(panel);
    // The panel moves by a pixel each frame, so that every frame is drawn (an unchanged one would not be drawn
    // again).
    int frame = 0;
    for (auto _ : state) {
        // Gives 1, 0, 1, 0 and so on, so the position differs from that of the frame before.
        panel->setX(++frame % 2);
        w.screen.engine->renderer().renderStage(w.screen.engine->stage());
    }
    // The renderer's figures are read once after the loop and set beside the run count of the same
    // tree: draw calls above the runs mean that batches were split.
    state.counters["draw_calls"] = w.screen.engine->renderer().drawCalls();
    state.counters["atlas_layer_runs"] = World::runs(*c);
    state.counters["quads"] = w.screen.engine->renderer().quadCount();
    // The stage belongs to the shared World and outlives this run, so the panel must be taken off
    // or it would be drawn in the next one.
    panel->removeFromParent(true);
}
BENCHMARK(BM_RenderScreenOf40Widgets)->Unit(benchmark::kMicrosecond);
// The callback destroys the World explicitly instead of leaving it to static destruction at exit.
int main(int argc, char** argv) { return vt::bench::runBenchmarks(argc, argv, [] { worldSlot().reset(); }); }
