// A whole story battle stepped without drawing: six heroes against three blocks of six monsters, every kind of
// skill in play, from the loading chain to the final exit, with the fight records it writes (and their
// compression for the server). Reports how many times faster than real time the battle runs.
#include <benchmark/benchmark.h>

#include <ctime>

#include "support/HeadlessBattle.h"

namespace {

void BM_HeadlessBattle6v3x6(benchmark::State& state) {
    vt::test::HeadlessBattle battle;
    uint64_t seed = 1;
    int64_t battleMs = 0;
    double records = 0, frames = 0;
    int64_t runs = 0;
    bool allFinished = true;
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        const auto out = battle.run(seed++);
        battleMs += out.battleMs;
        records += static_cast<double>(out.records);
        frames += out.frames;
        allFinished = allFinished && out.finished;
        ++runs;
    }
    // The battle's own time over the CPU time spent on it.
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    state.counters["x_real_time"] = cpuMs > 0 ? static_cast<double>(battleMs) / cpuMs : 0;
    state.counters["battle_s"] = static_cast<double>(battleMs) / 1000.0 / static_cast<double>(runs);
    state.counters["records"] = records / static_cast<double>(runs);
    state.counters["frames"] = frames / static_cast<double>(runs);
    state.SetLabel(std::string(allFinished ? "" : "NOT ALL FINISHED; ") +
                   "6 heroes vs 3 waves of 6, headless; target x_real_time >= 1000 (90 s battle in <= 90 ms), on 1 core");
}
BENCHMARK(BM_HeadlessBattle6v3x6)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
