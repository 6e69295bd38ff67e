// One AI tick of 12 units (6 against 6) with 4 skills each: every unit has a target and stands in reach, with a
// periodic buff and the delayed-effect pipeline running. Arg 0: the steady state between casts (long cool-downs);
// arg 1: casting every second, its records made (and their costs and clocks applied) within the ticks measured.
// Reports the heap allocations per tick beside the time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "battle/rules/AIAttackUtility.h"
#include "battle/rules/ai/AIStateController.h"
#include "support/BattleRulesFixture.h"

namespace {
std::atomic<long> g_allocs{0};
}

// The counting allocator pairs malloc with free on purpose; GCC cannot see that through inlined new expressions.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace vt;

namespace {
using P = UnitHero;

std::shared_ptr<SkillData> design(const std::string& id, double attackCD) {
    auto skills = SkillContainer::instance();
    if (!skills->mapDesignData) skills->mapDesignData = DesignDataMap{};
    auto d = std::make_shared<SkillData>();
    d->id = id;
    d->attackCD = attackCD;
    d->rangeRect = std::make_shared<MRect>(0, -40, 400, 80);
    d->effectList.emplace();
    auto e = std::make_shared<SkillEffectData>();
    e->damageRange = std::make_shared<MRect>(0, -40, 400, 80);
    e->multiFactorB = 1;
    d->effectList->push_back(e);
    (*skills->mapDesignData)[id] = d;
    return d;
}
// Applies what the casting rules ask of the caster (cool-down, stiffness, costs); the hits themselves are not
// needed for the AI's steady state.
class CastingStage : public test::FakeBattleStage {
public:
    void interpretFightResultInfo(const ResultInfoPtr& r) override {
        auto pre = std::dynamic_pointer_cast<ResultInfoSkillPreCasted>(r);
        if (!pre || !pre->unitId) return;
        BattleUnit* u = readUnit(*pre->unitId);
        if (u && u->unitHero && pre->skillDataId) u->unitHero->castSkill(u->unitHero->readUnitSkill(*pre->skillDataId), pre->bTriggered);
        ++casts;
    }
    int64_t casts = 0;
};
}  // namespace

static void BM_AITick12Units(benchmark::State& state) {
    auto clock = runtime::Clock::installManual();
    runtime::ManualFrames frames(30);
    GlobalTimer::instance().resetForTests();
    GlobalTimer::instance().initialize(&frames);
    auto heroes = HeroContainer::instance();
    heroes->mapDesignData = DesignDataMap{};
    auto hd = std::make_shared<HeroData>();
    hd->id = "h";
    const bool casting = state.range(0) == 1;
    hd->attackCD = casting ? 1 : 1e6;
    (*heroes->mapDesignData)["h"] = hd;
    for (const char* id : {"dflt", "sp1", "sp2", "sp3"}) design(id, casting ? 3 : 1e6);
    auto hot = std::make_shared<BuffEffectData>();
    hot->buffType = BuffEffectData::BUFF_TYPE_HOT;
    hot->activateType = BuffEffectData::ACTIVATE_TYPE_PERIODICALLY;
    hot->activeInterval = 1e6;
    hot->activeTime = 1e6;

    CastingStage stage;
    std::vector<BattleUnitPtr> units;
    for (int i = 0; i < 12; ++i) {
        const int32_t group = i < 6 ? 1 : 2;
        auto h = std::make_shared<Hero>();
        h->dataId = "h";
        h->attributes = {{P::PROP_HP_MAX, 1e9}, {P::PROP_ATTACK, 10}, {P::PROP_HIT_RATE, 1}, {P::PROP_COMBO_PT_MAX, 9}};
        auto sk = [](const char* id) {
            auto s = std::make_shared<Skill>();
            s->dataId = id;
            return s;
        };
        h->defaultSkill = sk("dflt");
        h->spSkillList = {sk("sp1"), sk("sp2"), sk("sp3")};
        auto u = BattleUnit::create("u" + std::to_string(i));
        u->group = group;
        u->battleStg = &stage;
        u->recordUnitProps(h, false);
        u->setX(group == 1 ? 100 + 10 * i : 300 + 10 * i);
        u->setY(55 + 110 * (i % 3));
        stage.units[u->uuid] = u.get();
        (group == 1 ? stage.allyList : stage.enemyList).push_back(u);
        auto b = std::make_shared<UnitBuffEffect>(0, UnitBuffEffect::nextUuid(), u.get());
        b->buffEffectData = hot;
        b->initActivateTimes();
        u->unitHero->addBuff(b);
        units.push_back(u);
    }
    int32_t frame = 0;
    auto tick = [&] {
        clock->advance(33);
        stage.frame = ++frame;
        for (auto& u : units) u->pushAI();
    };
    for (auto& u : units) u->changeAIState(BaseState::AI_STATE_ENTER_FIGHT);
    for (int i = 0; i < 300; ++i) tick();  // every unit has cast once and now cools down
    const long before = g_allocs.load();
    const int64_t castsBefore = stage.casts;
    int64_t ticks = 0;
    for (auto _ : state) {
        tick();
        ++ticks;
    }
    state.counters["allocs/tick"] = static_cast<double>(g_allocs.load() - before) / static_cast<double>(ticks);
    state.counters["casts/tick"] = static_cast<double>(stage.casts - castsBefore) / static_cast<double>(ticks);
    state.counters["attacking"] = static_cast<double>(std::count_if(
        units.begin(), units.end(), [](const BattleUnitPtr& u) { return u->currAIState() == BaseState::AI_STATE_ATTACK; }));
    state.SetLabel(casting ? "12 units, 4 skills each, casting; target <= 50 us per tick"
                           : "12 units, 4 skills each, steady state; target <= 50 us per tick, 0 allocs/tick, on 1 core");
    for (auto& u : units) u->dispose();
    units.clear();
    GlobalTimer::instance().resetForTests();
    runtime::Clock::install(nullptr);
}
BENCHMARK(BM_AITick12Units)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The program's main is in BenchMain.cpp.
