// Reading the design tables of the hero, item, skill, equipment and VIP records from their AMF3 files, one by
// one and all together as the start-up does, and the lookups afterwards. A read is timed up to the table in
// memory; freeing it, which the program never does, is left out. Each read runs twice: "cold:1" hands the freed
// memory back to the system before every read, so the read meets fresh pages as the start-up does; "cold:0"
// keeps it, so the read reuses the memory the last one freed. "page_faults" counts the faults of a read: what
// a cold heap adds is mostly their cost.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "TableFiles.h"
#include "model/EquipContainer.h"
#include "model/HeroContainer.h"
#include "model/ItemContainer.h"
#include "model/SkillContainer.h"
#include "model/VipContainer.h"
#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::bench;

namespace {

constexpr int32_t kHeroes = 1000, kItems = 5000, kSkills = 3000;
// Heroes share their star and strengthen strategies; one strategy of each for every ten heroes.
constexpr int32_t kStrategies = kHeroes / 10;
constexpr int32_t kArmor = 300, kTrinkets = 200;

struct Files {
    std::vector<uint8_t> heroes, items, skills, equips, vip;
};

const Files& files() {
    static const Files f = [] {
        registerTableClasses();
        return Files{heroTableBytes(kHeroes, kStrategies), itemTableBytes(kItems), skillTableBytes(kSkills),
                     equipTableBytes(kArmor, kTrinkets), vipTableBytes()};
    }();
    return f;
}

// Between two reads, outside the timing: the table freed, and with a cold heap its memory handed back.
void freeBetweenReads(benchmark::State& state, bool cold) {
    if (cold) malloc_trim(0);
    state.counters["cold"] = cold;
}

// The page faults of the reads (what a cold heap adds), per read.
class FaultCount {
public:
    void start() { from_ = now(); }
    void stop() { total_ += now() - from_; }
    void report(benchmark::State& state) const {
        state.counters["page_faults"] = benchmark::Counter(static_cast<double>(total_), benchmark::Counter::kAvgIterations);
    }

private:
    static long now() {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_minflt + u.ru_majflt;
    }
    long from_ = 0, total_ = 0;
};

// Reads one file per iteration; a file that does not read whole into its class stops the run.
template <class T>
void readTable(benchmark::State& state, const std::vector<uint8_t>& bytes, bool cold) {
    FaultCount faults;
    for (auto _ : state) {
        faults.start();
        auto t = amf::decodeAs<T>(bytes);
        faults.stop();
        if (!t) {
            state.SkipWithError("the table did not read");
            break;
        }
        benchmark::DoNotOptimize(t.get());
        state.PauseTiming();
        t.reset();
        freeBetweenReads(state, cold);
        state.ResumeTiming();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    faults.report(state);
}

}  // namespace

static void BM_ReadHeroTable(benchmark::State& state) {
    registerTableClasses();
    const auto bytes = heroTableBytes(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    readTable<HeroContainer>(state, bytes, state.range(2) != 0);
    state.SetLabel("the hero share of the < 50 ms of all tables");
}
// The shape of the combined read, and the heaviest one: a star and a strengthen strategy of every hero's own.
BENCHMARK(BM_ReadHeroTable)
    ->ArgNames({"heroes", "strategies", "cold"})
    ->ArgsProduct({{kHeroes}, {kStrategies, kHeroes}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

static void BM_ReadItemTable(benchmark::State& state) {
    readTable<ItemContainer>(state, files().items, state.range(0) != 0);
    state.SetLabel("5,000 items");
}
BENCHMARK(BM_ReadItemTable)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_ReadSkillTable(benchmark::State& state) {
    readTable<SkillContainer>(state, files().skills, state.range(0) != 0);
    state.SetLabel("3,000 skills");
}
BENCHMARK(BM_ReadSkillTable)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_ReadEquipTable(benchmark::State& state) {
    readTable<EquipContainer>(state, files().equips, state.range(0) != 0);
    state.SetLabel("300 armor and 200 trinket designs");
}
BENCHMARK(BM_ReadEquipTable)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_ReadVipTable(benchmark::State& state) { readTable<VipContainer>(state, files().vip, state.range(0) != 0); }
BENCHMARK(BM_ReadVipTable)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The five tables one after the other, then the first quality lookup, which builds the hero table's one cache.
static void BM_ReadAllTables(benchmark::State& state) {
    const Files& f = files();
    FaultCount faults;
    for (auto _ : state) {
        faults.start();
        auto h = amf::decodeAs<HeroContainer>(f.heroes);
        auto i = amf::decodeAs<ItemContainer>(f.items);
        auto s = amf::decodeAs<SkillContainer>(f.skills);
        auto e = amf::decodeAs<EquipContainer>(f.equips);
        auto v = amf::decodeAs<VipContainer>(f.vip);
        if (!h || !i || !s || !e || !v) {
            state.SkipWithError("a table did not read");
            break;
        }
        benchmark::DoNotOptimize(h->readQuality(0));
        faults.stop();
        state.PauseTiming();
        h.reset(), i.reset(), s.reset(), e.reset(), v.reset();
        freeBetweenReads(state, state.range(0) != 0);
        state.ResumeTiming();
    }
    state.counters["file_bytes"] =
        static_cast<double>(f.heroes.size() + f.items.size() + f.skills.size() + f.equips.size() + f.vip.size());
    faults.report(state);
    state.SetLabel("1,000 heroes' rows + 5,000 items + 3,000 skills + equipment + VIP; target < 50 ms");
}
BENCHMARK(BM_ReadAllTables)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// After the first build of the quality cache every lookup is a map read.
static void BM_HeroLookups(benchmark::State& state) {
    auto t = amf::decodeAs<HeroContainer>(files().heroes);
    std::vector<std::string> ids;
    for (int32_t n = 0; n < kHeroes; ++n) ids.push_back("h" + std::to_string(10000 + n));
    size_t i = 0;
    for (auto _ : state) {
        const std::string& id = ids[i++ % ids.size()];
        const int32_t step = static_cast<int32_t>(i % 16);
        benchmark::DoNotOptimize(t->readQuality(step));
        benchmark::DoNotOptimize(t->readHeroStarData(id, 1 + static_cast<int32_t>(i % 7)));
        benchmark::DoNotOptimize(t->readHeroStrengthenData(id, step));
        benchmark::DoNotOptimize(t->readfragments(id));
        benchmark::DoNotOptimize(t->readFavourAttribute(id));
    }
    state.SetLabel("quality, star, step, fragment and favour of one hero");
}
BENCHMARK(BM_HeroLookups);

static void BM_SkillOrBuffLookup(benchmark::State& state) {
    auto s = amf::decodeAs<SkillContainer>(files().skills);
    std::vector<std::string> ids;
    for (int32_t n = 0; n < kSkills; ++n) ids.push_back("s" + std::to_string(100000 + n));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s->readSkillOrBuffData(ids[i++ % ids.size()]));
}
BENCHMARK(BM_SkillOrBuffLookup);

static void BM_ItemLookup(benchmark::State& state) {
    auto t = amf::decodeAs<ItemContainer>(files().items);
    std::vector<std::string> ids;
    for (int32_t n = 0; n < kItems; n += 10) ids.push_back("it" + std::to_string(100000 + n));  // normal items
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(t->readItem(601, ids[i++ % ids.size()]));
}
BENCHMARK(BM_ItemLookup);
