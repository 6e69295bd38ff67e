// The story fight of chapter 1 stage 1 as a player meets it, on the generated sample content against the local
// zone server: the client's work from the stage's answered request to the battle's first frame (loading screen
// included), each frame of the battle at 30 frames a second with the AI fighting, and the resident memory after
// ten fights in a row against after the first. One session serves all three (RoadSession.h); the first fight of
// the process is the cold one (nothing of the battle's art loaded yet). Times are the program thread's CPU time:
// the software rasterizer's threads stand in for a device's GPU; the wall_ counters add the waits for them.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "RoadSession.h"

namespace {

using vt::bench::RoadSession;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StoryFightToFirstFrame(benchmark::State& state) {
    auto& s = RoadSession::shared();
    double first = -1, worst = 0, wall = 0;
    for (auto _ : state) {
        RoadSession::Fight f;
        if (!s.fightOnce(f)) {
            state.SkipWithError(s.error().c_str());
            return;
        }
        if (first < 0) first = f.toFirstFrame.cpu;
        worst = std::max(worst, f.toFirstFrame.cpu);
        wall = std::max(wall, f.toFirstFrame.wall);
        state.SetIterationTime(f.toFirstFrame.cpu / 1000.0);
    }
    state.counters["first_ms"] = first;
    state.counters["worst_ms"] = worst;
    state.counters["wall_worst_ms"] = wall;
    state.SetLabel("chapter 1 stage 1, answered request to first battle frame, loading screen included, "
                   "program thread; target <= 1500 ms");
}
BENCHMARK(BM_StoryFightToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_StoryBattleFrames(benchmark::State& state) {
    auto& s = RoadSession::shared();
    std::vector<double> cpu, wall;
    bool won = true;
    for (auto _ : state) {
        RoadSession::Fight f;
        if (!s.fightOnce(f)) {
            state.SkipWithError(s.error().c_str());
            return;
        }
        won = won && f.won;
        double total = 0;
        for (const auto& c : f.battle) {
            cpu.push_back(c.cpu);
            wall.push_back(c.wall);
            total += c.cpu;
        }
        state.SetIterationTime(total / 1000.0);
    }
    auto worstOf = [](const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
    state.counters["frames"] = static_cast<double>(cpu.size()) / static_cast<double>(state.iterations());
    state.counters["median_ms"] = median(cpu);
    state.counters["worst_ms"] = worstOf(cpu);
    state.counters["wall_median_ms"] = median(wall);
    state.counters["wall_worst_ms"] = worstOf(wall);
    state.SetLabel(std::string(won ? "every fight won; " : "NOT WON; ") +
                   "chapter 1 stage 1 at 30 fps (33 ms steps), AI fighting, per frame, program thread; "
                   "target worst_ms <= 8");
}
BENCHMARK(BM_StoryBattleFrames)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_ResidentMemoryTenFights(benchmark::State& state) {
    auto& s = RoadSession::shared();
    for (auto _ : state) {
        while (s.battlesFought() < 10) {
            RoadSession::Fight f;
            if (!s.fightOnce(f)) {
                state.SkipWithError(s.error().c_str());
                return;
            }
        }
    }
    const double first = static_cast<double>(s.rssAfterFirstBattle()) / (1 << 20);
    const double tenth = static_cast<double>(RoadSession::residentBytes()) / (1 << 20);
    state.counters["rss_first_MB"] = first;
    state.counters["rss_tenth_MB"] = tenth;
    state.counters["growth_pct"] = first > 0 ? 100.0 * (tenth - first) / first : 0;
    state.SetLabel("resident memory after 10 fights of chapter 1 stage 1 against after the first "
                   "(zone server in the process); target growth_pct <= 10");
}
BENCHMARK(BM_ResidentMemoryTenFights)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The session ends before the process does: it resets singletons that static destruction would take first.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    RoadSession::release();
    benchmark::Shutdown();
    return 0;
}
