// A frame event over 10,000 scheduled entries of which none is due.
#include <benchmark/benchmark.h>

#include "core/events/GlobalTimer.h"
#include "platform/runtime/Clock.h"

using namespace vt;

namespace {
struct Owner {
    void tick() {}
};
}  // namespace

// Setup is done outside the measured loop.
static void BM_FrameWithNothingDue(benchmark::State& state) {
    auto clock = runtime::Clock::installManual();
    runtime::ManualFrames frames(30);
    auto& timer = GlobalTimer::instance();
    timer.resetForTests();
    timer.initialize(&frames);
    std::vector<Owner> owners(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < owners.size(); ++i) {
        // Odd indexes pass the extra true and even ones leave it at its default, so 10,000 entries
        // split into 5,000 of each kind.
        if (i % 2)
            timer.addDelayedCallback(TimerFn(&owners[i], &Owner::tick), 1'000'000'000, true);
        else
            timer.addDelayedCallback(TimerFn(&owners[i], &Owner::tick), 1'000'000'000);
    }
    for (auto _ : state) {
        // The clock gains only 1 per frame against a delay of 1'000'000'000, so the entries stay
        // pending throughout.
        clock->advance(1);
        frames.raise();
    }
    // The singleton holds pointers to the local owners and frames, so it is reset before they go.
    timer.resetForTests();
    runtime::Clock::install(nullptr);
}
BENCHMARK(BM_FrameWithNothingDue)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
