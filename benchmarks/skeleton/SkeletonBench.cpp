// Thirty armatures of 20 bones and 20 slots each, all animated on one clock. The client's own work per frame
// is posing (the clock step) and turning every slot into a quad (the same corner walk the display does, here
// through its bounds); the full frame adds the GL calls of the software rasteriser.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Engine.h"
#include "platform/skeleton/ArmatureDisplay.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/skeleton/WorldClock.h"

using namespace vt::skeleton;
using nlohmann::json;

namespace {

// A chain-and-fan figure: bone i hangs from bone (i - 1) / 2, each with one slot and two keyed timelines.
std::string figure() {
    json s = {{"format", "vantor-skeleton"}, {"version", 1}, {"name", "bench"}};
    json bones = json::array(), slots = json::array(), anim = json::object();
    for (int i = 0; i < 20; ++i) {
        json b = {{"name", "b" + std::to_string(i)}, {"x", 8}, {"rotation", 5}};
        if (i) b["parent"] = "b" + std::to_string((i - 1) / 2);
        bones.push_back(b);
        slots.push_back({{"name", "s" + std::to_string(i)}, {"bone", "b" + std::to_string(i)},
                         {"attachment", "r"}, {"attachments", {{"r", {{"region", "r" + std::to_string(i % 4)}}}}}});
        anim["b" + std::to_string(i)] = {
            {"rotate", {{{"time", 0}, {"angle", 0}}, {{"time", 0.5}, {"angle", 30}}, {{"time", 1}, {"angle", 0}}}},
            {"translate", {{{"time", 0}, {"x", 0}}, {{"time", 1}, {"x", 4}, {"curve", "stepped"}}}}};
    }
    s["bones"] = bones;
    s["slots"] = slots;
    s["animations"] = {{"01", {{"duration", 1}, {"bones", anim}}}};
    return s.dump();
}

std::string atlas() {
    json a = {{"format", "vantor-atlas"}, {"version", 1}, {"width", 64}, {"height", 16}};
    for (int i = 0; i < 4; ++i) a["regions"]["r" + std::to_string(i)] = {{"x", i * 16}, {"y", 0}, {"width", 16}, {"height", 16}};
    return a.dump();
}

struct Scene {
    SkeletonFactory factory;
    WorldClock clock;
    std::vector<ArmaturePtr> armatures;
    explicit Scene(vt::gpu::TexturePtr picture) {
        factory.parseSkeletonData("bench", figure());
        factory.parseTextureAtlas("bench", atlas(), picture);
        for (int i = 0; i < 30; ++i) {
            auto a = factory.buildArmature("bench");
            a->play("01");
            a->display()->setX(30 + (i % 10) * 90);
            a->display()->setY(100 + (i / 10) * 180);
            clock.add(a);
            armatures.push_back(a);
        }
    }
};

void BM_Pose30Armatures20Bones(benchmark::State& state) {
    vt::image::Bitmap bmp(64, 16);
    Scene scene(vt::gpu::Texture::empty(64, 16));
    double sink = 0;
    for (auto _ : state) {
        scene.clock.advanceTime(1.0 / 30);
        for (auto& a : scene.armatures) sink += a->display()->getBounds(nullptr).width;
    }
    benchmark::DoNotOptimize(sink);
    state.SetLabel("posing + quad corners of 30 x 20 bones; target <= 2 ms per frame, on 1 core");
}

void BM_Frame30Armatures20Bones(benchmark::State& state) {
    vt::gpu::ContextOptions o;
    o.width = 960;
    o.height = 640;
    o.headless = true;
    vt::gpu::Engine engine(960, 640, o);
    vt::image::Bitmap bmp(64, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) bmp.setPixel(x, y, 0x808080FFu + uint32_t(x) * 0x01000000u);
    Scene scene(vt::gpu::Texture::fromBitmapData(bmp));
    for (auto& a : scene.armatures) engine.stage().addChild(a->display());
    for (auto _ : state) {
        scene.clock.advanceTime(1.0 / 30);
        engine.nextFrame(1.0 / 30);
    }
    state.counters["draw_calls"] = engine.statistics().drawCalls;
    state.SetLabel("whole frame with software GL, for reference (the 2 ms target is the client's share above)");
}

}  // namespace

BENCHMARK(BM_Pose30Armatures20Bones)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame30Armatures20Bones)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
