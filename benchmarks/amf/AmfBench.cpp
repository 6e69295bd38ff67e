// A design table of 20,000 typed records (about 6 MB of AMF3): decoding into the C++ records, encoding them,
// and decoding into plain values for comparison.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"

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
};

struct DesignRow : Typed {
    std::string id;
    std::string name;
    int32_t level = 0, star = 0, quality = 0, price = 0;
    double weight = 0, rate = 0;
    std::vector<std::string> tags;
    std::shared_ptr<Stats> stats;
    void fields(Fields& f) override {
        f("id", id);
        f("name", name);
        f("level", level);
        f("star", star);
        f("quality", quality);
        f("price", price);
        f("weight", weight);
        f("rate", rate);
        f("tags", tags);
        f("stats", stats);
    }
};

using Table = std::vector<std::shared_ptr<DesignRow>>;

Table makeTable() {
    registerClass<DesignRow>("vt.bench.DesignRow");
    static const char* const syllables[] = {"烈", "焰", "斩", "青", "龙", "白", "虎", "玄", "武", "朱", "雀", "天",
                                            "剑", "客", "云", "霄", "风", "雷", "破", "军", "星", "月", "影", "魂"};
    Table t;
    for (int i = 0; i < 20000; ++i) {
        auto r = std::make_shared<DesignRow>();
        char id[32];
        std::snprintf(id, sizeof id, "equip_%06d", i);
        r->id = id;
        for (int k = 0; k < 20; ++k) r->name += syllables[(i * 7 + k * 13 + k * k) % 24];
        r->level = i % 120;
        r->star = i % 7;
        r->quality = 100000 + i;
        r->price = i * 1000 - 5000000;
        r->weight = i * 0.25;
        r->rate = 1.0 / (i + 3);
        for (int k = 0; k < 4; ++k) {
            char tag[64];
            std::snprintf(tag, sizeof tag, "drop_source_%06d_%d_map%d_stage_boss_room", i, k, (i + k) % 97);
            r->tags.push_back(tag);
        }
        r->stats = std::make_shared<Stats>();
        r->stats->hp = 1000 + i * 1.5;
        r->stats->atk = 200 + i * 0.75;
        r->stats->def = 150.5 + i;
        r->stats->spd = 3.125;
        r->stats->crit = 0.05 + (i % 10) * 0.01;
        r->stats->dodge = 0.1 / (i % 5 + 1);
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

void BM_DecodeTyped(benchmark::State& state) {
    const auto& b = bytes();
    for (auto _ : state) {
        auto rows = decodeAs<Table>(b);
        if (rows.size() != 20000 || rows[19999]->tags.size() != 4 || !rows[5]->stats) state.SkipWithError("bad decode");
        benchmark::DoNotOptimize(rows);
        // Freeing the records is not part of decoding them.
        state.PauseTiming();
        rows = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
    state.counters["input_MB"] = static_cast<double>(b.size()) / 1e6;
}
BENCHMARK(BM_DecodeTyped)->Unit(benchmark::kMillisecond);

void BM_EncodeTyped(benchmark::State& state) {
    const auto& t = table();
    size_t size = bytes().size();
    for (auto _ : state) {
        std::vector<uint8_t> out;
        out.reserve(size);
        {
            Writer w(out);
            w.writeAs(t);
        }
        if (out.size() != size) state.SkipWithError("bad encode");
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_EncodeTyped)->Unit(benchmark::kMillisecond);

void BM_EncodeTypedGrowing(benchmark::State& state) {
    const auto& t = table();
    for (auto _ : state) {
        auto out = encodeAs(t);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes().size()));
}
BENCHMARK(BM_EncodeTypedGrowing)->Unit(benchmark::kMillisecond);

void BM_DecodeValue(benchmark::State& state) {
    const auto& b = bytes();
    // As plain values the rows are generic objects: read them under an alias nobody registered.
    std::vector<uint8_t> generic = b;
    const std::string from = "vt.bench.DesignRow", to = "vt.bench.DesignRoW";
    auto it = std::search(generic.begin(), generic.end(), from.begin(), from.end());
    std::copy(to.begin(), to.end(), it);
    for (auto _ : state) {
        Value v = decode(generic);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
}
BENCHMARK(BM_DecodeValue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Each iteration should meet the heap as a client meets it when it loads its tables. Without this, glibc
    // hands the freed records back to the kernel after every iteration (the next one pays page faults for fresh
    // memory) and settles the previous iteration's frees (fastbin consolidation) inside the next decode.
    // VT_BENCH_COLD_HEAP=1 measures with the allocator's defaults.
    if (!std::getenv("VT_BENCH_COLD_HEAP")) {
        mallopt(M_TRIM_THRESHOLD, 512 << 20);
        mallopt(M_MMAP_THRESHOLD, 256 << 20);
        mallopt(M_MXFAST, 0);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
