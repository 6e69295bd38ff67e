// Reading the skill table (3,000 skills of three effects each, one in three a buff) and the VIP table (16
// levels) from their AMF3 bytes, and the lookups afterwards.
#include <benchmark/benchmark.h>

#include "model/ItemContainer.h"
#include "model/SkillContainer.h"
#include "model/SkillModule.h"
#include "model/VipContainer.h"
#include "model/VipModule.h"
#include "platform/amf/Codec.h"

using namespace vt;

namespace {

// Synthetic skill, VIP and item tables are built as AMF object trees and encoded to bytes before
// any timing starts. The reading benchmarks decode those bytes on every iteration, while the
// lookup benchmarks decode them once and time the queries that follow. Registration has to run
// before a decode, because the objects carry class names that must be matched to C++ types.
// Builders and lookups also share their id formulas and row counts, so a change to one side must
// be made on the other.
std::vector<uint8_t> skillTableBytes(int32_t skills) {
    auto t = amf::makeObject("vt.skill.SkillContainer");
    auto skillMap = amf::makeObject(), buffMap = amf::makeObject();
    for (int32_t i = 0; i < skills; ++i) {
        // For 3,000 skills this gives 1,000 buffs and 2,000 plain skills: index 0 is a buff, 1 and
        // 2 are not, 3 is again. The same flag picks the effect class and the destination map, so
        // a row, its effects and its map agree.
        const bool buff = i % 3 == 0;
        auto s = amf::makeObject("vt.skill.SkillData");
        // With 3,000 skills the ids run from 100000 to 102999, the range BM_SkillOrBuffLookup
        // walks through.
        const std::string id = std::to_string(100000 + i);
        s->set("id", amf::Value(id));
        s->set("name", amf::Value("skill " + id));
        s->set("description", amf::Value(std::string(80, 'd')));
        s->set("resIcon", amf::Value("icon_" + id));
        s->set("attackCD", amf::Value(1.5));
        s->set("powerConsumed", amf::Value(30));
        std::vector<amf::Value> effects;
        for (int32_t e = 0; e < 3; ++e) {
            auto ef = amf::makeObject(buff ? "vt.skill.BuffEffectData" : "vt.skill.SkillEffectData");
            ef->set("strategy", amf::Value(4));
            ef->set("multiFactorA", amf::Value(0.05));
            ef->set("addFactorB", amf::Value(120));
            ef->set("frameActive", amf::Value(12));
            if (buff) {
                ef->set("buffType", amf::Value(3));
                ef->set("activeTime", amf::Value(5.0));
            }
            effects.emplace_back(ef);
        }
        s->set("effectList", amf::Value(amf::makeArray(std::move(effects))));
        (buff ? buffMap : skillMap)->set(id, amf::Value(s));
    }
    t->set("mapDesignData", amf::Value(skillMap));
    t->set("mapBuffs", amf::Value(buffMap));
    return amf::encode(amf::Value(t));
}

std::vector<uint8_t> vipTableBytes() {
    auto levels = amf::makeObject();
    for (int32_t lv = 0; lv < 16; ++lv) {
        auto p = amf::makeObject("vt.vip.VipPrivilegeData");
        p->set("level", amf::Value(lv));
        p->set("name", amf::Value("VIP" + std::to_string(lv)));
        p->set("totalCash", amf::Value(lv * 1000));
        // False for levels 0 to 3 and true for the twelve from 4 to 15, so both values occur in
        // the bytes.
        p->set("canMopupTenTimes", amf::Value(lv >= 4));
        levels->set(std::to_string(lv), amf::Value(p));
    }
    auto d = amf::makeObject("vt.vip.VipData");
    d->set("id", amf::Value(std::string("1")));
    // The highest level, not the number of levels: the loop above writes 16 rows, keyed "0" to
    // "15".
    d->set("maxLevel", amf::Value(15));
    d->set("vipPrivilegeData", amf::Value(levels));
    auto map = amf::makeObject();
    map->set("1", amf::Value(d));
    auto t = amf::makeObject("vt.vip.VipContainer");
    t->set("mapDesignData", amf::Value(map));
    return amf::encode(amf::Value(t));
}

// 5,000 items over the seven kinds: mostly normal items with two drop sources, then boxes, experience items,
// pet gems and runes with attribute tables, elements and favour gifts.
std::vector<uint8_t> itemTableBytes(int32_t count) {
    auto t = amf::makeObject("vt.item.ItemContainer");
    // Table names, class names and maps are parallel arrays indexed by kind. A new kind needs an
    // entry in each, a wider range in the kind formula, and new bounds for the maps array and the
    // final loop.
    const char* tables[] = {"mapDesignData", "mapTreasureBox", "heroExps", "petGems", "runes", "elements", "favours"};
    const char* classes[] = {"ItemNormalData", "ItemTreasureBoxData", "ItemHeroExpData", "ItemPetGemData",
                             "ItemRuneData", "ItemElementData", "ItemHeroFavourData"};
    amf::ObjectPtr maps[7];
    // The reference matters: it stores a separate object in each array slot, where a copy would
    // leave the slots unset.
    for (auto& m : maps) m = amf::makeObject();
    for (int32_t i = 0; i < count; ++i) {
        // Four rows in ten are kind 0; the others get 1 to 6 from the remainder by six. Index 13
        // ends in 3 and is kind 0, index 6 gives 1 + 0 = 1, and index 5 gives 1 + 5 = 6.
        const int32_t kind = i % 10 < 4 ? 0 : 1 + i % 6;
        auto o = amf::makeObject(std::string("vt.item.") + classes[kind]);
        const std::string id = "it" + std::to_string(100000 + i);
        o->set("id", amf::Value(id));
        o->set("name", amf::Value("item " + id));
        o->set("description", amf::Value(std::string(60, 'd')));
        o->set("quality", amf::Value(i % 6));
        o->set("maxAmount", amf::Value(9999));
        o->set("index", amf::Value(i % 500));
        auto icons = amf::makeObject();
        icons->set("1", amf::Value("icon_" + id));
        icons->set("2", amf::Value("icon_" + id));
        o->set("icons", amf::Value(icons));
        // Built for every row, but it reaches the encoded bytes only through kinds 3 and 4.
        auto attrs = amf::makeObject();
        attrs->set("2", amf::Value(50));
        attrs->set("37", amf::Value(0.05));
        // Adds the field that sets a kind apart from the common ones above; kind 6 is the one that
        // lands in default.
        switch (kind) {
            case 0: {
                std::vector<amf::Value> sources;
                for (int32_t s = 0; s < 2; ++s) {
                    auto src = amf::makeObject("vt.item.ItemSource");
                    src->set("chapterId", amf::Value("cha0" + std::to_string(s + 1)));
                    src->set("instanceId", amf::Value(std::string("ins01_0") + std::to_string(s + 1)));
                    sources.emplace_back(src);
                }
                o->set("outputSource", amf::Value(amf::makeArray(std::move(sources))));
                break;
            }
            case 1: o->set("isLottery", amf::Value(i % 3 == 0)); break;
            case 2: o->set("addExp", amf::Value(100)); break;
            case 3: o->set("attributes", amf::Value(attrs)); break;
            case 4: o->set("runeAttributes", amf::Value(attrs)); break;
            case 5: o->set("elementExpList", amf::Value(amf::makeArray({amf::Value(0), amf::Value(10), amf::Value(30)}))); break;
            default: o->set("addPoint", amf::Value(20)); break;
        }
        maps[kind]->set(id, amf::Value(o));
    }
    // All seven tables are written even when a small count leaves some empty: with four rows, only
    // the first has entries.
    for (int k = 0; k < 7; ++k) t->set(tables[k], amf::Value(maps[k]));
    return amf::encode(amf::Value(t));
}

// Called at the start of every benchmark, since a filter may run any one of them alone. It
// therefore also runs several times in one process. VipData is registered here directly, under the
// name vipTableBytes writes.
void registerAll() {
    ItemContainer::registerClassAliases();
    SkillModule().initDesignData();
    VipModule().initDesignData();
    amf::registerClass<VipData>("vt.vip.VipData");
}

}  // namespace

static void BM_ReadSkillAndVipTables(benchmark::State& state) {
    registerAll();
    // Encoding stays outside the loop, so the measured time is that of the two decodes.
    const auto skills = skillTableBytes(static_cast<int32_t>(state.range(0)));
    const auto vip = vipTableBytes();
    for (auto _ : state) {
        auto s = amf::decodeAs<SkillContainer>(skills);
        auto v = amf::decodeAs<VipContainer>(vip);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(v);
    }
    state.counters["skill_bytes"] = static_cast<double>(skills.size());
}
BENCHMARK(BM_ReadSkillAndVipTables)->Arg(3000)->Unit(benchmark::kMillisecond);

static void BM_SkillOrBuffLookup(benchmark::State& state) {
    registerAll();
    auto s = amf::decodeAs<SkillContainer>(skillTableBytes(3000));
    int32_t i = 0;
    for (auto _ : state) {
        // Cycles through all 3,000 ids in order, so one lookup in three asks for a buff. Building
        // the key string is part of the measured time.
        auto d = s->readSkillOrBuffData(std::to_string(100000 + (i++ % 3000)));
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_SkillOrBuffLookup);

static void BM_ReadItemTable(benchmark::State& state) {
    registerAll();
    const auto items = itemTableBytes(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        auto t = amf::decodeAs<ItemContainer>(items);
        benchmark::DoNotOptimize(t);
    }
    state.counters["item_bytes"] = static_cast<double>(items.size());
    // This run times the items alone; the target in the label is for a sum that includes other
    // tables.
    state.SetLabel("target: hero 1,000 rows + items + 3,000 skills < 50 ms together");
}
BENCHMARK(BM_ReadItemTable)->Arg(5000)->Unit(benchmark::kMillisecond);

static void BM_ItemLookup(benchmark::State& state) {
    registerAll();
    auto t = amf::decodeAs<ItemContainer>(itemTableBytes(5000));
    int32_t i = 0;
    for (auto _ : state) {
        // Steps of ten keep the index's last digit at 0, which the builder always makes kind 0.
        // The last key is 100000 + 499 * 10 = 104990, within the 5,000 rows built.
        auto d = t->readItem(601, "it" + std::to_string(100000 + (i++ % 500) * 10));  // normal items
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_ItemLookup);
