// Per-frame cost of stepping many motions at once, each on its own object, from the scheduler.
#include <benchmark/benchmark.h>

#include "core/data/XMLInfo.h"
#include "core/events/GlobalTimer.h"
#include "display/AnimTestSupport.h"
#include "display/MotionXml.h"
#include "display/anim/GpuAnimation.h"
#include "display/anim/MultiLayerMc.h"
#include "platform/gpu/Stage.h"
#include "platform/runtime/Clock.h"

using namespace vt;

// Plays the motions from one shared XMLInfo, parsed once before the loop, so the timing covers
// neither parsing nor setup. One iteration is one stage.step() for all the players together: with
// Arg(200), the reported time is the cost of 200 motions for one frame.
static void BM_MotionsPlaying(benchmark::State& state) {
    test::FrameStage stage;
    // A 60-frame looping motion: move, scale, rotate and fade tweens with a key frame every 15 frames.
    auto info = std::make_shared<XMLInfo>(test::parseXml(test::motionXml(
        "x=\"10\" y=\"20\" scaleX=\"1\" scaleY=\"1\"",
        {{"index=\"0\" tweenSnap=\"true\"", "alphaMultiplier=\"0\""},
         {"index=\"15\" x=\"40\" scaleX=\"1.2\" scaleY=\"1.2\" tweenSnap=\"true\" rotation=\"30\""},
         {"index=\"30\" x=\"80\" y=\"15\" tweenSnap=\"true\" rotation=\"90\" rotateDirection=\"cw\""},
         {"index=\"45\" x=\"20\" y=\"40\" tweenSnap=\"true\"", "alphaMultiplier=\"0.5\""},
         {"index=\"60\""}},
        "duration=\"61\"", "left=\"0\" top=\"0\"", "x=\"0.5\" y=\"0.5\"")));
    // Holds a strong reference to each target until the function returns, so no target goes away
    // while its player is still being stepped.
    std::vector<gpu::QuadPtr> objects;
    std::vector<std::shared_ptr<GpuAnimation>> players;
    for (int i = 0; i < state.range(0); ++i) {
        auto t = stage.target(100, 50);
        auto a = std::make_shared<GpuAnimation>(t, info);
        // The benchmark library picks the number of iterations, which can run far past the
        // motion's 60 frames. Without looping, the motions would end and later steps would time
        // idle players.
        a->loop(true);
        a->start();
        objects.push_back(t);
        players.push_back(a);
    }
    for (auto _ : state) stage.step();
    // Runs after the timed loop and while the stage, declared first and so destroyed last, still
    // exists.
    for (auto& a : players) a->dispose();
}
BENCHMARK(BM_MotionsPlaying)->Arg(200)->Unit(benchmark::kMicrosecond);

// Movies of four image layers each, looping on the stage: one scheduler entry per movie steps its layers.
static void BM_MoviesPlaying(benchmark::State& state) {
    test::FrameStage stage;
    auto screen = gpu::Stage::create(1280, 720);
    auto movie = std::make_shared<InfoMultiLayerMc>();
    // The four layer names here must match the keys put into mapLayers below.
    movie->xmlInfoConfig = std::make_shared<XMLInfo>(test::parseXml(
        "<Document><Layer name=\"l0\"/><Layer name=\"l1\"/><Layer name=\"l2\"/><Layer name=\"l3\"/></Document>"));
    movie->xmlInfoConfig->readChildren();
    for (int i = 0; i < 4; ++i) {
        // The layers end at frames 20, 30, 40 and 50, with durations of 21, 31, 41 and 51.
        const int last = 20 + 10 * i;
        movie->mapLayers["l" + std::to_string(i)] = std::make_shared<XMLInfo>(test::parseXml(test::motionXml(
            "x=\"10\" y=\"20\" scaleX=\"1\" scaleY=\"1\" symbolName=\"fx/l" + std::to_string(i) + "\"",
            {{"index=\"0\" tweenSnap=\"true\"", "alphaMultiplier=\"0\""},
             {"index=\"10\" x=\"40\" scaleX=\"1.2\" scaleY=\"1.2\" tweenSnap=\"true\" rotation=\"30\""},
             {"index=\"" + std::to_string(last) + "\" x=\"80\" y=\"15\""}},
            "duration=\"" + std::to_string(last + 1) + "\"")));
    }
    std::vector<MultiLayerMcPtr> movies;
    for (int i = 0; i < state.range(0); ++i) {
        // All the movies are made from the same InfoMultiLayerMc, so its XML is parsed once,
        // however many movies play.
        auto mc = MultiLayerMc::createFromXmlInfo(movie, nullptr);
        mc->loop = true;
        screen->addChild(mc);
        movies.push_back(mc);
    }
    for (auto _ : state) stage.step();
    for (auto& mc : movies) mc->dispose();
}
BENCHMARK(BM_MoviesPlaying)->Arg(50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
