// The story fight of chapter 1 stage 1 as a player meets it, on the generated sample content against the local
// zone server: the client's work from the stage's answered request to the battle's first frame (loading screen
// included), each frame of the battle at 30 frames a second with the AI fighting, and the resident memory after
// ten fights in a row against after the first; each screen of the first hour opened from home, and the memory
// after rounds of them. One session serves them all (RoadSession.h); the first fight of the process is the cold
// one (nothing of the battle's art loaded yet). Times are the program thread's CPU time:
// the software rasterizer's threads stand in for a device's GPU; the wall_ counters add the waits for them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>

#include "RoadSession.h"
#include "platform/runtime/Allocator.h"

namespace {

using vt::bench::RoadSession;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Resident memory now against after the session's first fight.
void memoryCounters(benchmark::State& state, const RoadSession& s, const std::string& nowName) {
    const double first = static_cast<double>(s.rssAfterFirstBattle()) / (1 << 20);
    const double now = static_cast<double>(RoadSession::residentBytes()) / (1 << 20);
    state.counters["rss_first_MB"] = first;
    state.counters[nowName] = now;
    state.counters["growth_pct"] = first > 0 ? 100.0 * (now - first) / first : 0;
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
                   "program thread; target <= 1500 ms, on 2 cores");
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
                   "target worst_ms <= 8, on 2 cores");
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
    memoryCounters(state, s, "rss_tenth_MB");
    state.SetLabel("resident memory after 10 fights of chapter 1 stage 1 against after the first "
                   "(zone server in the process); target growth_pct <= 10, on 2 cores");
}
BENCHMARK(BM_ResidentMemoryTenFights)->Iterations(1)->Unit(benchmark::kMillisecond);

// The home controls of the first hour's screens: the chapter list, the hero screen, the equipment, the task
// rewards, the sign-in calendar, the draws, the shop and the friends.
constexpr int32_t ROAD_SCREENS[] = {200, 2, 3, 102, 107, 207, 101, 108};

void BM_RoadScreenOpen(benchmark::State& state) {
    auto& s = RoadSession::shared();
    double worst = 0, wall = 0, warm = 0;
    std::string slowest;
    std::map<std::string, double> worstOf;
    bool cold = true;
    for (auto _ : state) {
        double total = 0;
        for (int32_t key : ROAD_SCREENS) {
            RoadSession::Opened o;
            if (!s.openFromHome(key, o)) {
                state.SkipWithError(s.error().c_str());
                return;
            }
            total += o.cost.cpu;
            worstOf[o.panel] = std::max(worstOf[o.panel], o.cost.cpu);
            wall = std::max(wall, o.cost.wall);
            if (o.cost.cpu > worst) worst = o.cost.cpu, slowest = o.panel;
            if (!cold) warm = std::max(warm, o.cost.cpu);
        }
        cold = false;
        state.SetIterationTime(total / 1000.0);
    }
    for (const auto& [panel, ms] : worstOf) state.counters[panel + "_ms"] = ms;
    state.counters["worst_ms"] = worst;
    state.counters["warm_worst_ms"] = warm;
    state.counters["wall_worst_ms"] = wall;
    state.SetLabel("slowest " + slowest + "; each road screen opened from its home control, press to the first "
                   "frame shown with touches back, program thread, first open cold; target worst_ms <= 50, on 2 cores");
}
BENCHMARK(BM_RoadScreenOpen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The whole road as memory sees it: after the first fight, every road screen opened and closed five times
// with a fight after each round.
void BM_ResidentMemoryAfterTheRoad(benchmark::State& state) {
    auto& s = RoadSession::shared();
    double afterRound1 = 0;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            if (round == 1) afterRound1 = static_cast<double>(RoadSession::residentBytes()) / (1 << 20);
            RoadSession::Fight f;
            if (!s.fightOnce(f)) {
                state.SkipWithError(s.error().c_str());
                return;
            }
            for (int32_t key : ROAD_SCREENS) {
                RoadSession::Opened o;
                if (!s.openFromHome(key, o)) {
                    state.SkipWithError(s.error().c_str());
                    return;
                }
            }
        }
    }
    memoryCounters(state, s, "rss_road_MB");
    // What the first round left (caches of screens met once) apart from what each later round adds.
    state.counters["rss_round1_MB"] = afterRound1;
    state.counters["per_later_round_MB"] = (static_cast<double>(RoadSession::residentBytes()) / (1 << 20) - afterRound1) / 4;
    state.SetLabel("resident memory after five rounds of the road's screens and fights against after the first "
                   "fight (zone server in the process); target growth_pct <= 10, on 2 cores");
}
BENCHMARK(BM_ResidentMemoryAfterTheRoad)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The session ends before the process does: it resets singletons that static destruction would take first.
int main(int argc, char** argv) {
    vt::runtime::tuneAllocator(argv);  // the heap the program runs with: its resident memory is measured
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    RoadSession::release();
    benchmark::Shutdown();
    return 0;
}
