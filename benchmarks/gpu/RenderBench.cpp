// Frame cost of the headless renderer: many images from one atlas, and a full frame of quads from three.
// Each frame steps the stage, draws, and presents (which waits for the software rasteriser); the first layer
// moves by a pixel each frame, so that every frame is drawn (an unchanged one would not be drawn again).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <sstream>

#include "platform/gpu/Engine.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TextureAtlas.h"

using namespace vt::gpu;

namespace {

// A 256 x 256 sheet of 64 named 32 x 32 regions, each a different colour.
std::shared_ptr<TextureAtlas> makeAtlas(uint32_t tint) {
    vt::image::Bitmap bmp(256, 256);
    std::ostringstream xml;
    xml << "<TextureAtlas imagePath=\"sheet.png\">";
    for (int i = 0; i < 64; ++i) {
        int x = (i % 8) * 32, y = (i / 8) * 32;
        uint32_t rgba = ((tint + uint32_t(i) * 0x050301u) << 8) | 0xFF;
        for (int py = 0; py < 32; ++py)
            for (int px = 0; px < 32; ++px) bmp.setPixel(x + px, y + py, rgba);
        xml << "<SubTexture name=\"t" << i << "\" x=\"" << x << "\" y=\"" << y << "\" width=\"32\" height=\"32\"/>";
    }
    xml << "</TextureAtlas>";
    return std::make_shared<TextureAtlas>(Texture::fromBitmapData(bmp), xml.str());
}

std::unique_ptr<Engine> makeEngine() {
    ContextOptions o;
    o.width = 960;
    o.height = 640;
    o.headless = true;
    return std::make_unique<Engine>(960, 640, o);
}

// Images spread over the stage, small and turned a little, like the pieces of a busy screen.
void fill(Sprite& layer, TextureAtlas& atlas, int count, std::mt19937& rng) {
    std::uniform_real_distribution<double> px(0, 940), py(0, 620), rot(-0.5, 0.5), sc(0.5, 1.0);
    for (int i = 0; i < count; ++i) {
        auto img = Image::create(atlas.getTexture("t" + std::to_string(i % 64)));
        img->setX(px(rng));
        img->setY(py(rng));
        img->setRotation(rot(rng));
        img->setScaleX(sc(rng));
        img->setScaleY(img->scaleX());
        layer.addChild(img);
    }
}

void frameLoop(benchmark::State& state, Engine& engine) {
    DisplayObject& first = *engine.stage().getChildAt(0);
    int frame = 0;
    for (auto _ : state) {
        first.setX(++frame % 2);
        engine.nextFrame(1.0 / 30);
    }
    state.counters["draw_calls"] = engine.statistics().drawCalls;
    state.counters["quads"] = engine.renderer().quadCount();
}

void BM_OneAtlas2000Images(benchmark::State& state) {
    auto engine = makeEngine();
    std::mt19937 rng(1);
    auto atlas = makeAtlas(0x204060);
    auto layer = Sprite::create();
    fill(*layer, *atlas, 2000, rng);
    engine->stage().addChild(layer);
    frameLoop(state, *engine);
}

void BM_ThreeAtlases5000Quads(benchmark::State& state) {
    auto engine = makeEngine();
    std::mt19937 rng(2);
    // One layer per atlas, as screens put the pieces of one atlas on one draw layer.
    for (uint32_t tint : {0x402010u, 0x104020u, 0x201040u}) {
        auto atlas = makeAtlas(tint);
        auto layer = Sprite::create();
        fill(*layer, *atlas, tint == 0x402010u ? 1666 : 1667, rng);
        engine->stage().addChild(layer);
    }
    frameLoop(state, *engine);
}

}  // namespace

// CPU time of the thread that steps and draws (the software rasteriser's own threads are not in it) ...
BENCHMARK(BM_OneAtlas2000Images)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeAtlases5000Quads)->Unit(benchmark::kMillisecond);
// ... and of the whole process, rasteriser threads included.
BENCHMARK(BM_ThreeAtlases5000Quads)->Name("BM_ThreeAtlases5000Quads_process")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
