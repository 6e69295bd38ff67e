// Our codec side by side with another AMF3 library (a general one, built by `make bench` from its own sources
// outside the repository: see CMakeLists.txt) on a table of the design tables' shape (ShapedTable.h):
//   BM_GenericDecodeAndFree - the table (about 6 MB of AMF3) decoded into each library's generic values (the
//       classes are ones nobody registered), then freed; the decodes and the frees are timed apart, and their
//       sums. Aim: our decode at least 10 times as fast;
//   BM_Encode500 - 500 rows of it, built as each library's generic values, encoded to the same bytes (checked
//       before anything is timed; see encodeRows for the rows).
// The program pins itself to the core it starts on, so both libraries run on one core; each iteration runs both,
// in turns, so that the host's swings of speed fall on both alike. Every figure is the median of the
// iterations. The allocator runs with the program's settings (runtime::tuneAllocator), for both.
#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ShapedTable.h"
#include "deserializer.hpp"
#include "platform/amf/Codec.h"
#include "platform/runtime/Allocator.h"
#include "serializer.hpp"
#include "types/amfarray.hpp"
#include "types/amfdouble.hpp"
#include "types/amfinteger.hpp"
#include "types/amfobject.hpp"
#include "types/amfstring.hpp"

namespace ours = vt::amf;
namespace ref = ::amf;
using vt::amf::bench::kShapedRows;
using vt::amf::bench::shapedRow;
using vt::amf::bench::ShapedRow;
using vt::amf::bench::shapedTableBytes;

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string ratioText(double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1fx", x);
    return buf;
}

// One decoded tree of the reference library: the root, and the context that holds every container and string
// it read (freed with it).
struct RefTree {
    std::unique_ptr<ref::SerializationContext> ctx;
    ref::AmfItemPtr root;
};

RefTree refDecode(const ref::v8& bytes) {
    RefTree t;
    t.ctx = std::make_unique<ref::SerializationContext>();
    auto it = bytes.cbegin();
    t.root = ref::Deserializer::deserialize(it, bytes.cend(), *t.ctx);
    return t;
}

// Both trees hold the same rows: their counts, and each member of the first, a middle and the last row.
bool sameRows(const ours::Value& mine, RefTree& theirs) {
    const ours::Value& myRows = mine.get("rows");
    if (!myRows.isArray() || myRows.asArray()->dense.size() != kShapedRows) return false;
    auto& rows = theirs.root.as<ref::AmfObject>().getSealedProperty<ref::AmfArray>("rows");
    if (rows.dense.size() != kShapedRows) return false;
    for (size_t i : {size_t{0}, kShapedRows / 2, kShapedRows - 1}) {
        const ShapedRow want = shapedRow(i);
        const ours::Value& a = myRows.asArray()->dense[i];
        auto& b = rows.dense[i].as<ref::AmfObject>();
        auto refText = [&](const char* n) { return b.getSealedProperty<ref::AmfString>(n).value; };
        auto refDouble = [&](const char* n) { return b.getSealedProperty<ref::AmfDouble>(n).value; };
        if (a.get("desc").asString() != want.desc || refText("desc") != want.desc) return false;
        if (a.get("id").asString() != want.id || refText("id") != want.id) return false;
        if (a.get("name").asString() != want.name || refText("name") != want.name) return false;
        if (a.get("atk").asDouble() != want.atk || refDouble("atk") != want.atk) return false;
        if (a.get("star").asInt() != want.star || b.getSealedProperty<ref::AmfInteger>("star").value != want.star)
            return false;
        auto& refAttr = b.getSealedProperty<ref::AmfObject>("attr");
        if (a.get("attr").get("6").asDouble() != want.attr[5] ||
            refAttr.getDynamicProperty<ref::AmfDouble>("6").value != want.attr[5])
            return false;
        const ours::Value& tags = a.get("tags");
        auto& refTags = b.getSealedProperty<ref::AmfArray>("tags");
        if (tags.asArray()->dense.size() != 4 || refTags.dense.size() != 4 ||
            tags.asArray()->dense[3].asString() != want.tags[3] || refTags.at<ref::AmfString>(3).value != want.tags[3])
            return false;
    }
    return true;
}

void BM_GenericDecodeAndFree(benchmark::State& state) {
    const std::vector<uint8_t>& g = shapedTableBytes();
    const ref::v8 refBytes(g.begin(), g.end());
    {
        const ours::Value mine = ours::decode(g);
        RefTree theirs = refDecode(refBytes);
        if (!sameRows(mine, theirs)) {
            state.SkipWithError("the two decodes differ");
            return;
        }
    }
    std::vector<double> oursDecode, oursFree, refDecodeMs, refFree;
    bool ok = true;
    for (auto _ : state) {
        auto runOurs = [&] {
            const auto from = Clock::now();
            ours::Value v = ours::decode(g);
            oursDecode.push_back(msSince(from));
            ok = ok && v.get("rows").isArray() && v.get("rows").asArray()->dense.size() == kShapedRows;
            benchmark::DoNotOptimize(v);
            const auto freeFrom = Clock::now();
            v = ours::Value();
            oursFree.push_back(msSince(freeFrom));
        };
        auto runRef = [&] {
            const auto from = Clock::now();
            RefTree t = refDecode(refBytes);
            refDecodeMs.push_back(msSince(from));
            ok = ok && t.root.as<ref::AmfObject>().getSealedProperty<ref::AmfArray>("rows").dense.size() == kShapedRows;
            benchmark::DoNotOptimize(t);
            const auto freeFrom = Clock::now();
            t.root.reset();
            t.ctx.reset();
            refFree.push_back(msSince(freeFrom));
        };
        if (oursDecode.size() % 2) {
            runRef();
            runOurs();
        } else {
            runOurs();
            runRef();
        }
        state.SetIterationTime(oursDecode.back() / 1e3);
    }
    if (!ok) state.SkipWithError("bad decode");
    const double decodeX = median(refDecodeMs) / median(oursDecode);
    const double freeX = median(refFree) / median(oursFree);
    // Decode and free of one iteration together (a table read, used and dropped).
    auto sums = [](const std::vector<double>& a, const std::vector<double>& b) {
        std::vector<double> s(a.size());
        for (size_t i = 0; i < a.size(); ++i) s[i] = a[i] + b[i];
        return s;
    };
    const double bothX = median(sums(refDecodeMs, refFree)) / median(sums(oursDecode, oursFree));
    state.counters["ours_decode_ms"] = median(oursDecode);
    state.counters["ref_decode_ms"] = median(refDecodeMs);
    state.counters["decode_x"] = decodeX;
    state.counters["ours_free_ms"] = median(oursFree);
    state.counters["ref_free_ms"] = median(refFree);
    state.counters["free_x"] = freeX;
    state.counters["decode_free_x"] = bothX;
    state.counters["input_MB"] = static_cast<double>(g.size()) / 1e6;
    state.SetLabel("decode " + ratioText(decodeX) + " as fast (aim >= 10x), free " + ratioText(freeX) +
                   " (no aim), decode + free " + ratioText(bothX) + " (no aim), on 1 core");
}
BENCHMARK(BM_GenericDecodeAndFree)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr size_t kEncodeRows = 500;

// The rows encoded: the table's first 500. The other library writes a string reference as one byte, which holds
// the first 64 strings only (its later references come out malformed); the texts the rows repeat (the member names
// of the six-member object and the tag pool) all come within the first rows.
std::vector<ShapedRow> encodeRows() {
    std::vector<ShapedRow> rows;
    for (size_t i = 0; i < kEncodeRows; ++i) rows.push_back(shapedRow(i));
    return rows;
}

ours::Value ourRows() {
    std::vector<ours::Value> rows;
    for (const ShapedRow& r : encodeRows()) rows.push_back(vt::amf::bench::shapedRowValue(r));
    return ours::makeArray(std::move(rows));
}

ref::AmfArray refRows() {
    ref::AmfArray rows;
    for (const ShapedRow& r : encodeRows()) {
        ref::AmfObject attr("", true, false);
        for (size_t k = 0; k < 6; ++k) attr.addDynamicProperty(std::to_string(k + 1), ref::AmfDouble(r.attr[k]));
        ref::AmfArray tags;
        for (const std::string& tag : r.tags) tags.push_back(ref::AmfString(tag));
        ref::AmfObject row(vt::amf::bench::kShapedRowClass, false, false);
        row.addSealedProperty("atk", ref::AmfDouble(r.atk));
        row.addSealedProperty("attr", attr);
        row.addSealedProperty("crit", ref::AmfDouble(r.crit));
        row.addSealedProperty("def", ref::AmfDouble(r.def));
        row.addSealedProperty("desc", ref::AmfString(r.desc));
        row.addSealedProperty("id", ref::AmfString(r.id));
        row.addSealedProperty("level", ref::AmfInteger(r.level));
        row.addSealedProperty("name", ref::AmfString(r.name));
        row.addSealedProperty("star", ref::AmfInteger(r.star));
        row.addSealedProperty("tags", tags);
        rows.push_back(row);
    }
    return rows;
}

std::vector<uint8_t> refEncode(const ref::AmfArray& rows) {
    ref::Serializer s;
    s << rows;
    return s.data();
}

// The offset of the first byte where a and b differ (their common length when one is a prefix of the other).
size_t firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    return static_cast<size_t>(std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first -
                               a.begin());
}

void BM_Encode500(benchmark::State& state) {
    const ours::Value mine = ourRows();
    const ref::AmfArray theirs = refRows();
    const std::vector<uint8_t> a = ours::encode(mine), b = refEncode(theirs);
    if (a != b) {
        if (std::getenv("VT_DUMP")) {
            size_t d = firstDifference(a, b);
            for (size_t k = d > 40 ? d - 40 : 0; k < d + 40 && k < a.size(); ++k) std::fprintf(stderr, "%02x", a[k]);
            std::fprintf(stderr, "\n");
            for (size_t k = d > 40 ? d - 40 : 0; k < d + 40 && k < b.size(); ++k) std::fprintf(stderr, "%02x", b[k]);
            std::fprintf(stderr, "\n");
        }
        state.SkipWithError(("the encodes differ from byte " + std::to_string(firstDifference(a, b)) + " (of " +
                             std::to_string(a.size()) + " and " + std::to_string(b.size()) + ")")
                                .c_str());
        return;
    }
    std::vector<double> oursMs, refMs;
    for (auto _ : state) {
        auto runOurs = [&] {
            const auto from = Clock::now();
            std::vector<uint8_t> out = ours::encode(mine);
            oursMs.push_back(msSince(from));
            benchmark::DoNotOptimize(out);
        };
        auto runRef = [&] {
            const auto from = Clock::now();
            std::vector<uint8_t> out = refEncode(theirs);
            refMs.push_back(msSince(from));
            benchmark::DoNotOptimize(out);
        };
        if (oursMs.size() % 2) {
            runRef();
            runOurs();
        } else {
            runOurs();
            runRef();
        }
        state.SetIterationTime(oursMs.back() / 1e3);
    }
    const double x = median(refMs) / median(oursMs);
    state.counters["ours_ms"] = median(oursMs);
    state.counters["ref_ms"] = median(refMs);
    state.counters["encode_x"] = x;
    state.counters["output_KB"] = static_cast<double>(a.size()) / 1e3;
    state.SetLabel(std::to_string(kEncodeRows) + " rows to the same bytes, " + ratioText(x) +
                   " as fast (no aim), on 1 core");
}
BENCHMARK(BM_Encode500)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole program on the core it starts on.
void pinToOneCore() {
    const int cpu = sched_getcpu();
    if (cpu < 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (sched_setaffinity(0, sizeof one, &one) == 0) std::printf("pinned to core %d\n", cpu);
}

}  // namespace

int main(int argc, char** argv) {
    vt::runtime::tuneAllocator(argv);
    pinToOneCore();
    (void)shapedTableBytes();  // the table and its bytes are made before anything is measured
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
