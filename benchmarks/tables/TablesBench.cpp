// Reading the design tables of the hero, item, skill, equipment and VIP records from their AMF3 files, one by
// one and all together as the start-up does, and the lookups afterwards. A read is timed up to the table in
// memory; freeing it, which the program never does, is left out. Each read runs twice: "cold:1" hands the freed
// memory back to the system before every read, so the read meets fresh pages; "cold:0" keeps it, so the read
// reuses the memory the last one freed. "page_faults" counts the faults of a read: what a cold heap adds is
// mostly their cost. The combined read also runs in a new process each time (BM_ReadAllTablesFreshProcess), as
// the start-up meets it: a trimmed heap has had its large pages split, so it faults more than a fresh one.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "TableFiles.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/SkillContainer.h"
#include "model/tables/VipContainer.h"
#include "platform/amf/Codec.h"
#include "platform/amf/DecodeHeap.h"
#include "support/FreshProcess.h"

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

// Between two reads, outside the timing: the table freed, and with a cold heap its memory handed back (the
// heap's and the decode heap's, where the records' strings are carved).
void freeBetweenReads(benchmark::State& state, bool cold) {
    if (cold) {
        malloc_trim(0);
        amf::DecodeHeap::trim();
    }
    state.counters["cold"] = cold;
}

using test::FaultCount;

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


// The five tables one after the other, then the first quality lookup, which builds the hero table's one cache.
struct AllTables {
    std::shared_ptr<HeroContainer> heroes;
    std::shared_ptr<ItemContainer> items;
    std::shared_ptr<SkillContainer> skills;
    std::shared_ptr<EquipContainer> equips;
    std::shared_ptr<VipContainer> vip;
    bool ok() const { return heroes && items && skills && equips && vip; }
};

AllTables readAllTables(const Files& f) {
    AllTables t{amf::decodeAs<HeroContainer>(f.heroes), amf::decodeAs<ItemContainer>(f.items),
                amf::decodeAs<SkillContainer>(f.skills), amf::decodeAs<EquipContainer>(f.equips),
                amf::decodeAs<VipContainer>(f.vip)};
    if (t.heroes) benchmark::DoNotOptimize(t.heroes->readQuality(0));
    return t;
}

constexpr const char* kChildFlag = "--tables-child";
constexpr const char* kFileNames[] = {"heroes", "items", "skills", "equips", "vip"};

template <class F>
auto* fileOf(F& f, int n) {
    decltype(&f.heroes) all[] = {&f.heroes, &f.items, &f.skills, &f.equips, &f.vip};
    return all[n];
}

}  // namespace

// The child of BM_ReadAllTablesFreshProcess: reads the five files its parent wrote into memory, then times the
// combined read on the heap of a process that has read nothing else, and prints the time and the faults.
int runTablesChild(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], kChildFlag) != 0) return 2;
    Files f;
    for (int n = 0; n < 5; ++n) {
        *fileOf(f, n) = test::readWholeFile(std::filesystem::path(argv[2]) / kFileNames[n]);
        if (fileOf(f, n)->empty()) return 3;
    }
    registerTableClasses();
    FaultCount faults;
    faults.start();
    const auto from = std::chrono::steady_clock::now();
    const AllTables t = readAllTables(f);
    const auto to = std::chrono::steady_clock::now();
    faults.stop();
    if (!t.ok()) return 4;
    test::printChildReport(std::chrono::duration<double, std::milli>(to - from).count(), faults.total());
    return 0;
}

namespace {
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

static void BM_ReadAllTables(benchmark::State& state) {
    const Files& f = files();
    FaultCount faults;
    for (auto _ : state) {
        faults.start();
        AllTables t = readAllTables(f);
        faults.stop();
        if (!t.ok()) {
            state.SkipWithError("a table did not read");
            break;
        }
        state.PauseTiming();
        t = {};
        freeBetweenReads(state, state.range(0) != 0);
        state.ResumeTiming();
    }
    state.counters["file_bytes"] =
        static_cast<double>(f.heroes.size() + f.items.size() + f.skills.size() + f.equips.size() + f.vip.size());
    faults.report(state);
    state.SetLabel("1,000 heroes' rows + 5,000 items + 3,000 skills + equipment + VIP; target < 50 ms, on 1 core");
}
BENCHMARK(BM_ReadAllTables)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The combined read in a new process of this program each time, so on a heap that is as fresh as the start-up's.
static void BM_ReadAllTablesFreshProcess(benchmark::State& state) {
    char tmpl[] = "/tmp/vantor-tables-XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::filesystem::path dir = tmpl;
    const Files& f = files();
    for (int n = 0; n < 5; ++n) {
        const std::vector<uint8_t>& bytes = *fileOf(f, n);
        std::ofstream out(dir / kFileNames[n], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string arg0 = self, arg1 = kChildFlag, arg2 = dir.string();
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
    test::timeInFreshProcesses(state, self, argv);
    std::filesystem::remove_all(dir);
    state.SetLabel("a new process each read, as at start-up; target < 50 ms, on 1 core");
}
BENCHMARK(BM_ReadAllTablesFreshProcess)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);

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
