// Generating the whole sample install folder from content/ into an empty folder, as a clean build does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdlib.h>

#include "ContentBuilder.h"

namespace {

void BM_GenerateInstallFolder(benchmark::State& state) {
    char tmpl[] = "/tmp/vantor-bench-content-XXXXXX";
    const std::filesystem::path base = mkdtemp(tmpl);
    for (auto _ : state) {
        // Every round starts from no install folder at all.
        std::filesystem::remove_all(base / "assets");
        vt::content::ContentBuilder(VT_CONTENT_DIR, base / "assets").build(unsigned(state.range(0)));
    }
    std::filesystem::remove_all(base);
    state.SetLabel("target < 10 s on 8 cores");
}
BENCHMARK(BM_GenerateInstallFolder)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
