// A design table of 20,000 typed records (about 6 MB of AMF3, shaped like the client's larger tables: an
// anonymous object of six doubles, four short strings, a Chinese name and a 60-character description per row):
// decoding it into the C++ records and into plain values, and encoding the records.
//
// Decoding is timed with the free of what it made, as the client pays both. Each decode runs three ways:
//   cold - the heap's free memory (and the decode heap's free chunks) is handed back to the kernel before every
//          iteration (outside the timing), so the decode meets fresh pages. The decode heap gives back whole huge
//          pages only, as it does in the program: a huge page that a block still lives in stays mapped. The page
//          faults of a decode are counted (page_faults);
//   warm - the memory of the previous iteration is still mapped, as for every later message;
//   fresh process (BM_DecodeFreshProcess) - once in a new process of this program each time, on a heap that
//          has served nothing else, as the client meets it when it loads its tables at start-up (a trimmed
//          heap has had its large pages split, so the cold case faults more than a start-up does).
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

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "platform/amf/DecodeHeap.h"
#include "platform/amf/DecodeHeapUse.h"
#include "platform/runtime/Allocator.h"
#include "support/FreshProcess.h"

using namespace vt::amf;

namespace {

// Sent as an anonymous object.
struct Stats : Typed {
    double hp = 0, atk = 0, def = 0, spd = 0, crit = 0, dodge = 0;
    void fields(Fields& f) override {
        f("hp", hp);
        f("atk", atk);
        f("def", def);
        f("spd", spd);
        f("crit", crit);
        f("dodge", dodge);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

struct DesignRow : Typed {
    std::string id;
    std::string name;
    std::string desc;
    int32_t level = 0, star = 0, quality = 0, price = 0;
    double weight = 0;
    std::vector<std::string> tags;
    std::shared_ptr<Stats> stats;
    void fields(Fields& f) override {
        f("id", id);
        f("name", name);
        f("desc", desc);
        f("level", level);
        f("star", star);
        f("quality", quality);
        f("price", price);
        f("weight", weight);
        f("tags", tags);
        f("stats", stats);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

using Table = std::vector<std::shared_ptr<DesignRow>>;
constexpr size_t kRows = 20000;

Table makeTable() {
    registerClass<DesignRow>("vt.bench.DesignRow");
    static const char* const syllables[] = {"烈", "焰", "斩", "青", "龙", "白", "虎", "玄", "武", "朱", "雀", "天",
                                            "剑", "客", "云", "霄", "风", "雷", "破", "军", "星", "月", "影", "魂"};
    Table t;
    for (size_t i = 0; i < kRows; ++i) {
        auto r = std::make_shared<DesignRow>();
        char buf[64];
        std::snprintf(buf, sizeof buf, "equip_%06zu", i);
        r->id = buf;
        // Names and descriptions differ from row to row, as in real tables.
        uint64_t seed = 0x9e3779b97f4a7c15ull * (i + 1);
        auto pick = [&] {
            seed ^= seed >> 29;
            seed *= 0xbf58476d1ce4e5b9ull;
            return syllables[(seed >> 40) % 24];
        };
        for (size_t k = 0; k < 8; ++k) r->name += pick();
        for (size_t k = 0; k < 60; ++k) r->desc += pick();
        r->level = static_cast<int32_t>(i % 120);
        r->star = static_cast<int32_t>(i % 7);
        r->quality = static_cast<int32_t>(100000 + i);
        r->price = static_cast<int32_t>(i * 1000) - 5000000;
        r->weight = static_cast<double>(i) * 0.25;
        // Short strings, some repeating across rows (they travel as string references).
        std::snprintf(buf, sizeof buf, "icon_%05zu", i);
        r->tags.push_back(buf);
        std::snprintf(buf, sizeof buf, "type_%zu", i % 12);
        r->tags.push_back(buf);
        std::snprintf(buf, sizeof buf, "drop_%zu", i % 997);
        r->tags.push_back(buf);
        std::snprintf(buf, sizeof buf, "map_%04zu", i % 3000);
        r->tags.push_back(buf);
        r->stats = std::make_shared<Stats>();
        r->stats->hp = 1000 + static_cast<double>(i) * 1.5;
        r->stats->atk = 200 + static_cast<double>(i) * 0.75;
        r->stats->def = 150.5 + static_cast<double>(i);
        r->stats->spd = 3.125;
        r->stats->crit = 0.05 + static_cast<double>(i % 10) * 0.01;
        r->stats->dodge = 0.1 / static_cast<double>(i % 5 + 1);
        t.push_back(r);
    }
    return t;
}

const Table& table() {
    static const Table t = makeTable();
    return t;
}
const std::vector<uint8_t>& bytes() {
    static const std::vector<uint8_t> b = encodeAs(table());
    return b;
}
// The same bytes under an alias nobody registered: the rows read as generic objects.
const std::vector<uint8_t>& genericBytes() {
    static const std::vector<uint8_t> g = [] {
        std::vector<uint8_t> b = bytes();
        const std::string from = "vt.bench.DesignRow", to = "vt.bench.DesignRoW";
        auto it = std::search(b.begin(), b.end(), from.begin(), from.end());
        std::copy(to.begin(), to.end(), it);
        return b;
    }();
    return g;
}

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
    state.SetLabel(std::string(cold ? "cold heap" : "warm heap") + ", target " + target);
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

// The child of BM_DecodeFreshProcess: reads the bytes its parent wrote, then times one decode and free of them
// ("typed" or "value") on the heap of a process that has done nothing else.
int runChild(int argc, char** argv) {
    if (argc < 4) return 2;
    const bool typed = std::strcmp(argv[3], "typed") == 0;
    const std::vector<uint8_t> b = vt::test::readWholeFile(argv[2]);
    if (b.empty()) return 3;
    if (typed) registerClass<DesignRow>("vt.bench.DesignRow");
    vt::test::FaultCount faults;
    faults.start();
    const auto from = std::chrono::steady_clock::now();
    bool ok;
    if (typed) {
        auto rows = decodeAs<Table>(b);
        ok = rows.size() == kRows && rows[kRows - 1]->tags.size() == 4 && rows[5]->stats;
        benchmark::DoNotOptimize(rows);
        rows = {};
    } else {
        Value v = decode(b);
        ok = v.isArray() && v.asArray()->dense.size() == kRows;
        benchmark::DoNotOptimize(v);
        v = Value();
    }
    const auto to = std::chrono::steady_clock::now();
    faults.stop();
    if (!ok) return 4;
    vt::test::printChildReport(std::chrono::duration<double, std::milli>(to - from).count(), faults.total());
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
    vt::test::timeInFreshProcesses(state, self, argv);
    std::filesystem::remove_all(dir);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
    state.SetLabel(std::string("a new process each decode, as at start-up, target ") +
                   (typed ? ">= 1 GB/s" : ">= 600 MB/s") + " (decode + free)");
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
    state.SetLabel("target >= 1 GB/s");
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
    state.SetLabel("target >= 1 GB/s");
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
