// Reading the skill table (3,000 skills of three effects each, one in three a buff) and the VIP table (16
// levels) from their AMF3 bytes, and the lookups afterwards.
#include <benchmark/benchmark.h>

#include "model/SkillContainer.h"
#include "model/SkillModule.h"
#include "model/VipContainer.h"
#include "model/VipModule.h"
#include "platform/amf/Codec.h"

using namespace vt;

namespace {

std::vector<uint8_t> skillTableBytes(int32_t skills) {
    auto t = amf::makeObject("vt.skill.SkillContainer");
    auto skillMap = amf::makeObject(), buffMap = amf::makeObject();
    for (int32_t i = 0; i < skills; ++i) {
        const bool buff = i % 3 == 0;
        auto s = amf::makeObject("vt.skill.SkillData");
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
        p->set("canMopupTenTimes", amf::Value(lv >= 4));
        levels->set(std::to_string(lv), amf::Value(p));
    }
    auto d = amf::makeObject("vt.vip.VipData");
    d->set("id", amf::Value(std::string("1")));
    d->set("maxLevel", amf::Value(15));
    d->set("vipPrivilegeData", amf::Value(levels));
    auto map = amf::makeObject();
    map->set("1", amf::Value(d));
    auto t = amf::makeObject("vt.vip.VipContainer");
    t->set("mapDesignData", amf::Value(map));
    return amf::encode(amf::Value(t));
}

void registerAll() {
    SkillModule().initDesignData();
    VipModule().initDesignData();
    amf::registerClass<VipData>("vt.vip.VipData");
}

}  // namespace

static void BM_ReadSkillAndVipTables(benchmark::State& state) {
    registerAll();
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
        auto d = s->readSkillOrBuffData(std::to_string(100000 + (i++ % 3000)));
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_SkillOrBuffLookup);
