// The text table: init over every key with 2,000 design words, and text lookups (which must not allocate).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/base/Constant.h"
#include "app/text/StringTableContainer.h"
#include "app/text/StringTableManager.h"

using namespace vt;

// Counts heap allocations, so the lookup benchmarks can report how many they make.
static std::atomic<long> gAllocs{0};
void* operator new(std::size_t n) {
    ++gAllocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
// 2,000 words for "en": every key of the table, then made-up keys that no field has.
void installWords() {
    auto rec = std::make_shared<StringTableData>();
    rec->id = "en";
    size_t n = 0;
    for (const auto& f : StringTableChs::fieldList()) {
        rec->words[std::string(f.name)] = std::string("en text of ") + std::string(f.name);
        ++n;
    }
    for (; n < 2000; ++n) rec->words["EXTRA_WORD_" + std::to_string(n)] = std::string("extra");
    auto c = std::make_shared<StringTableContainer>();
    c->mapDesignData.emplace();
    (*c->mapDesignData)["en"] = rec;
    c->setInstance(c);
}
}  // namespace

static void BM_TextTableInit(benchmark::State& state) {
    installWords();
    Constant::CLIENT_CURRENT_LANGUAGE = state.range(0) ? "en" : "zh-CN";
    auto& t = StringTableManager::instance();
    for (auto _ : state) {
        // Every run starts from the built-in texts, as a language switch would find them.
        state.PauseTiming();
        StringTableManager::resetForTests();
        state.ResumeTiming();
        t.init();
    }
    state.SetLabel(state.range(0) ? "built-in texts + 2,000 design words; target < 2 ms, on 1 core" : "built-in texts only");
    StringTableContainer::resetForTests();
    StringTableManager::resetForTests();
}
BENCHMARK(BM_TextTableInit)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

static void BM_TextFieldRead(benchmark::State& state) {
    auto& t = StringTableManager::instance();
    const long before = gAllocs;
    for (auto _ : state) benchmark::DoNotOptimize(t.NETWORK_CANNOT_CONNECT.data());
    state.counters["allocs_per_lookup"] =
        benchmark::Counter(static_cast<double>(gAllocs - before), benchmark::Counter::kAvgIterations);
    state.SetLabel("target < 100 ns, 0 allocations, on 1 core");
}
BENCHMARK(BM_TextFieldRead);

static void BM_TextLookupByKey(benchmark::State& state) {
    auto& t = StringTableManager::instance();
    const auto fields = StringTableChs::fieldList();
    size_t i = 0;
    const long before = gAllocs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.text(fields[i].name));
        if (++i == fields.size()) i = 0;
    }
    state.counters["allocs_per_lookup"] =
        benchmark::Counter(static_cast<double>(gAllocs - before), benchmark::Counter::kAvgIterations);
    state.SetLabel("target < 100 ns, 0 allocations, on 1 core");
}
BENCHMARK(BM_TextLookupByKey);

BENCHMARK_MAIN();
