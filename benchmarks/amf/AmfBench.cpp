// The design table (DesignTable.h): decoding it into the C++ records and into plain values, and encoding the
// records.
//
// Decoding is timed with the free of what it made, as the client pays both. Each decode runs three ways:
//   cold - the heap's free memory (and the decode heap's free chunks) is handed back to the kernel before every
//          iteration (outside the timing), so the decode meets fresh pages. The decode heap gives back whole huge
//          pages only, as it does in the program: a huge page that a block still lives in stays mapped. The page
//          faults of a decode are counted (page_faults);
//   warm - the memory of the previous iteration is still mapped, as for every later message;
//   fresh process (BM_DecodeFreshProcess) - once in a new process of this program each time, on a heap that
//          has served nothing else, as the client meets it when it loads its tables at start-up (a trimmed
//          heap has had its large pages split, so the cold case faults more than a start-up does). The start-up
//          keeps its tables for the program's life, so here the decode is timed alone (the Reader's end
//          included); the free that follows is reported beside it (free_ms), untimed.
// The allocator runs with the settings the program itself uses (runtime::tuneAllocator).
// The cold and warm decodes run five times each and report the median (beside mean, spread and cv): this host's
// speed can swing by half within a minute, and one slow run should not stand for the codec.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "DesignTable.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "platform/amf/DecodeHeap.h"
#include "platform/amf/DecodeHeapUse.h"
#include "platform/runtime/Allocator.h"
#include "support/FreshProcess.h"

using namespace vt::amf;
using namespace vt::amf::bench;

namespace {

// The heap's blocks in use and the decode heap's chunks, where a large decode puts its tree.
size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd + decodeHeapBytesInUse();
}

// Before an iteration: the cold case gives the freed memory back to the kernel (the heap's, and the free chunks
// of the decode heap, where the records' strings are carved).
void prepareHeap(benchmark::State& state, bool cold) {
    if (!cold) return;
    state.PauseTiming();
    malloc_trim(0);
    DecodeHeap::trim();
    state.ResumeTiming();
}

void label(benchmark::State& state, bool cold, const char* target) {
    state.SetLabel(std::string(cold ? "cold heap" : "warm heap") + ", target " + target + ", on 1 core");
}

void medianOfFive(benchmark::internal::Benchmark* b) { b->Repetitions(5)->DisplayAggregatesOnly(true); }

void BM_DecodeTyped(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    const auto& b = bytes();
    vt::test::FaultCount faults;
    for (auto _ : state) {
        prepareHeap(state, cold);
        faults.start();
        auto rows = decodeAs<Table>(b);
        if (rows.size() != kRows || rows[kRows - 1]->tags.size() != 4 || !rows[5]->stats)
            state.SkipWithError("bad decode");
        benchmark::DoNotOptimize(rows);
        rows = {};
        faults.stop();
    }
    faults.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
    state.counters["input_MB"] = static_cast<double>(b.size()) / 1e6;
    label(state, cold, ">= 1 GB/s (decode + free)");
}
BENCHMARK(BM_DecodeTyped)->ArgName("cold")->Arg(1)->Arg(0)->Apply(medianOfFive)->Unit(benchmark::kMillisecond);

void BM_DecodeValue(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    const auto& g = genericBytes();
    for (auto _ : state) {
        prepareHeap(state, cold);
        Value v = decode(g);
        if (!v.isArray() || v.asArray()->dense.size() != kRows) state.SkipWithError("bad decode");
        benchmark::DoNotOptimize(v);
        v = Value();
    }
    // The tree's size: heap in use while one decoded tree is alive.
    const size_t before = heapInUse();
    Value v = decode(g);
    const size_t after = heapInUse();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g.size()));
    state.counters["input_MB"] = static_cast<double>(g.size()) / 1e6;
    state.counters["tree_x_input"] = static_cast<double>(after - before) / static_cast<double>(g.size());
    label(state, cold, ">= 600 MB/s (decode + free), tree_x_input <= 3");
}
BENCHMARK(BM_DecodeValue)->ArgName("cold")->Arg(1)->Arg(0)->Apply(medianOfFive)->Unit(benchmark::kMillisecond);

constexpr const char* kChildFlag = "--amf-child";

// The child of BM_DecodeFreshProcess: reads the bytes its parent wrote, then times one decode of them ("typed"
// or "value") on the heap of a process that has done nothing else, and the free of what it made after that.
int runChild(int argc, char** argv) {
    if (argc < 4) return 2;
    const bool typed = std::strcmp(argv[3], "typed") == 0;
    const std::vector<uint8_t> b = vt::test::readWholeFile(argv[2]);
    if (b.empty()) return 3;
    if (typed) registerClass<DesignRow>("vt.bench.DesignRow");
    using Clock = std::chrono::steady_clock;
    vt::test::FaultCount faults;
    faults.start();
    const auto from = Clock::now();
    bool ok;
    Table rows;
    Value v;
    if (typed) {
        rows = decodeAs<Table>(b);
        ok = rows.size() == kRows && rows[kRows - 1]->tags.size() == 4 && rows[5]->stats;
        benchmark::DoNotOptimize(rows);
    } else {
        v = decode(b);
        ok = v.isArray() && v.asArray()->dense.size() == kRows;
        benchmark::DoNotOptimize(v);
    }
    const auto decoded = Clock::now();
    faults.stop();
    rows = {};
    v = Value();
    const auto freed = Clock::now();
    if (!ok) return 4;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    vt::test::printChildReport(ms(decoded - from), faults.total(), {{"free_ms", ms(freed - decoded)}});
    return 0;
}

void BM_DecodeFreshProcess(benchmark::State& state) {
    const bool typed = state.range(0) != 0;
    const auto& b = typed ? bytes() : genericBytes();
    char tmpl[] = "/tmp/vantor-amf-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::filesystem::path dir = tmpl;
    {
        std::ofstream out(dir / "table.amf", std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string arg0 = self, arg1 = kChildFlag, arg2 = (dir / "table.amf").string(), arg3 = typed ? "typed" : "value";
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), arg3.data(), nullptr};
    const bool ran = vt::test::timeInFreshProcesses(state, self, argv);
    std::filesystem::remove_all(dir);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
    if (!ran) return;
    // A few children meet a slow kernel (fresh pages cleared on their first touch) and drag the mean far below
    // what most decodes do: the aim is judged on the median child, the mean printed beside it.
    const double aimGBps = typed ? 1.0 : 0.6;
    const double medianGBps = static_cast<double>(b.size()) / (state.counters["median_ms"] * 1e6);
    const double meanGBps = static_cast<double>(b.size()) / (state.counters["mean_ms"] * 1e6);
    state.counters["median_GBps"] = medianGBps;
    state.counters["mean_GBps"] = meanGBps;
    char verdict[160];
    std::snprintf(verdict, sizeof verdict, "median %.2f GB/s (mean %.2f): target >= %.1f GB/s on the median, %s",
                  medianGBps, meanGBps, aimGBps, medianGBps >= aimGBps ? "met" : "NOT met");
    state.SetLabel(std::string("a new process each decode, as at start-up (decode; the start-up keeps what it "
                               "made), on 1 core; ") + verdict);
}
BENCHMARK(BM_DecodeFreshProcess)->ArgName("typed")->Arg(1)->Arg(0)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each iteration writes into an output reserved to the size the bytes need.
template <class Write>
void encodeReserved(benchmark::State& state, size_t size, Write&& write) {
    for (auto _ : state) {
        std::vector<uint8_t> out;
        out.reserve(size);
        {
            Writer w(out);
            write(w);
        }
        if (out.size() != size) state.SkipWithError("bad encode");
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_EncodeTyped(benchmark::State& state) {
    const auto& t = table();
    encodeReserved(state, bytes().size(), [&](Writer& w) { w.writeAs(t); });
    state.SetLabel("target >= 1 GB/s, on 1 core");
}
BENCHMARK(BM_EncodeTyped)->Unit(benchmark::kMillisecond);

// The plain call, with the output growing as it is written.
void BM_EncodeTypedGrowing(benchmark::State& state) {
    const auto& t = table();
    for (auto _ : state) {
        auto out = encodeAs(t);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes().size()));
    state.SetLabel("target >= 1 GB/s, on 1 core");
}
BENCHMARK(BM_EncodeTypedGrowing)->Unit(benchmark::kMillisecond);

// The same table as plain values (the rows decoded as generic objects), written back: the path of every
// message the client sends.
void BM_EncodeValue(benchmark::State& state) {
    const Value v = decode(genericBytes());
    encodeReserved(state, genericBytes().size(), [&](Writer& w) { w.write(v); });
    state.SetLabel("no target (the typed encode's is >= 1 GB/s)");
}
BENCHMARK(BM_EncodeValue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    vt::runtime::tuneAllocator(argv);
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) return runChild(argc, argv);
    (void)genericBytes();  // the table and its bytes are made before anything is measured
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
