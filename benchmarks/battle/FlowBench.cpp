// The battle flow's costs: encoding and compressing a battle's fight sequence (a 5-minute battle, and shorter
// ones to show it grows linearly), the re-send of an unchanged sequence, and the data set-up of a 3-block stage
// with 40 monster designs (the loading chain headless, without art).
#include <benchmark/benchmark.h>

#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/msg/EffectInfoBuff.h"
#include "battle/flow/msg/EffectInfoSkill.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/flow/msg/FightSequence.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoMove.h"
#include "battle/flow/msg/ResultInfoSkillPreCasted.h"
#include "battle/flow/stage/InstanceData.h"
#include "battle/flow/stage/StorylineTables.h"
#include "core/data/DesignInstance.h"
#include "core/events/GlobalTimer.h"
#include "model/tables/HeroContainer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"

using namespace vt;

namespace {

// One second of a 12-unit battle: each unit starts a skill, casts it on two targets, and both land; a move and
// a buff trigger now and then.
void appendSecond(FightSequence& seq, int32_t second) {
    const int32_t frame = second * 30;
    for (int u = 0; u < 12; ++u) {
        const std::string caster = (u < 6 ? "a" : "0_0_") + std::to_string(u);
        // Targets are taken from the opposite side, and the modulo wraps them into 0 to 5. Unit 6,
        // "0_0_6", aims at "a1" and "a2"; unit 4 aims at "0_0_5" and "0_0_0". Because the two
        // offsets differ by one, t1 and t2 are never the same unit.
        const std::string t1 = (u < 6 ? "0_0_" : "a") + std::to_string((u + 1) % 6);
        const std::string t2 = (u < 6 ? "0_0_" : "a") + std::to_string((u + 2) % 6);
        auto start = std::make_shared<ResultInfoSkillPreCasted>(frame, caster);
        start->skillDataId = "skill_" + std::to_string(u % 4);
        start->recordAttributes({{2, 12000.5}, {3, 830.25}, {4, 410}, {17, 0.95}, {19, 0.15}});
        start->attHp = 12000.5;
        start->attTypeId = "atk_1";
        auto d = std::make_shared<EffectInfoBase>();
        d->addTargetUuid(t1);
        start->addDelayedEffect(d);
        seq.append(start);
        auto cast = std::make_shared<ResultInfoSkillCasted>(frame + 8, caster);
        cast->skillDataId = start->skillDataId;
        cast->recordAttributes({{2, 12000.5}, {3, 830.25}, {4, 410}});
        cast->addInactivatedTargetIds(0, {t1, t2});
        seq.append(cast);
        for (const std::string& t : {t1, t2}) {
            auto hit = std::make_shared<ResultInfoSkillActivated>(frame + 12, caster);
            hit->skillDataId = start->skillDataId;
            auto part = std::make_shared<EffectInfoSkill>();
            part->addTargetUuid(t);
            // The damage depends on the caster, from 431.7 for unit 0 to 442.7 for unit 11, so the
            // hits are not identical copies that would compress unrealistically well.
            part->recordDamage(t, 431.7 + u);
            // Units 0, 5 and 10 land critical hits, which makes 6 of the 24 hits in a second carry
            // the extra entry.
            if (u % 5 == 0) part->recordCritical(t, true);
            // Both hits of one caster share this id, while casters and seconds keep theirs apart:
            // unit 5 in second 2 gets 53 for both targets, and second 3 starts at 72.
            part->delayedEffId = second * 24 + u;
            hit->addActivatedEffect(part);
            seq.append(hit);
        }
    }
    auto move = std::make_shared<ResultInfoMove>(frame + 3, "a1");
    move->destX = 640.5;
    move->destY = 210;
    move->aiState = 4;
    seq.append(move);
}

// Builds a battle of the given length, 49 records a second and one closing record, so 300 seconds
// append 14701. The message classes are registered before the first record is made. The closing
// record's frame, seconds * 30, lies beyond every other one: the last hits of a 60-second battle
// are at frame 1782 and its end is at 1800. With zero seconds only the closing record is left.
FightSequence battleOf(int32_t seconds) {
    registerFightMessageClasses();
    FightSequence seq;
    for (int32_t s = 0; s < seconds; ++s) appendSecond(seq, s);
    auto end = std::make_shared<ResultInfoArenaTimestamp>(seconds * 30);
    end->type = ResultInfoArenaTimestamp::TYPE_ARENA_END;
    seq.append(end);
    return seq;
}

void BM_SequenceEncodeCompress(benchmark::State& state) {
    const FightSequence seq = battleOf(static_cast<int32_t>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        // The records go to the static zip on each pass instead of through seq.zipped(), the call
        // the re-send benchmark times, so that this loop pays for the whole encoding again and
        // again.
        auto z = FightSequence::zip(seq.records());
        bytes = z.size();
        benchmark::DoNotOptimize(z.data());
    }
    state.counters["records"] = static_cast<double>(seq.size());
    state.counters["zipped_bytes"] = static_cast<double>(bytes);
    // The battle's length in seconds is the N of the fit. Complexity(oN) divides the measured
    // times by it, so the reported coefficient is the cost per second of battle, and a poor fit
    // shows up as a high RMS.
    state.SetComplexityN(state.range(0));
    state.SetLabel(std::to_string(state.range(0)) + " s of battle; target <= 20 ms for 300 s, linear, on 1 core");
}
BENCHMARK(BM_SequenceEncodeCompress)->Arg(60)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_SequenceResendReusesBytes(benchmark::State& state) {
    const FightSequence seq = battleOf(300);
    // The first call does the encoding before the loop starts the timer. Without it the first pass
    // would include that cost and blur a figure expected in nanoseconds.
    seq.zipped();
    for (auto _ : state) benchmark::DoNotOptimize(seq.zipped().get());
    state.SetLabel("5-minute battle, unchanged since the first send; target: no re-encoding (ns), on 1 core");
}
BENCHMARK(BM_SequenceResendReusesBytes);

// Answers the stage's design lookups from memory. Unknown monsters, and all triggers and story
// scripts, come back as null, so the loading chain measured here has no script or trigger data to
// work on.
class Tables : public StorylineTables {
public:
    std::map<std::string, MonsterDataPtr> monsters;
    MonsterDataPtr readMonsterData(const std::string& id) const override {
        auto it = monsters.find(id);
        return it == monsters.end() ? nullptr : it->second;
    }
    TriggerPtr readTrigger(const std::string&) const override { return nullptr; }
    StoryScriptPtr readStoryScript(const std::string&) const override { return nullptr; }
};

// Fills the given tables and the shared hero container, then returns a stage that refers to those
// designs by id. The ids must agree across all three: the subject "m7" leads to monster "m7",
// whose heroDataId "mh7" leads to the hero design "mh7".
std::shared_ptr<InstanceData> threeBlockStage(Tables& tables) {
    auto heroes = HeroContainer::instance();
    // The container is a process-wide singleton and the library may call the benchmark function
    // more than once, so each call starts from an empty map.
    heroes->mapDesignData = DesignDataMap{};
    for (int i = 0; i < 40; ++i) {
        auto h = std::make_shared<HeroData>();
        h->id = "mh" + std::to_string(i);
        (*heroes->mapDesignData)[h->id] = h;
        auto m = std::make_shared<MonsterData>();
        m->id = "m" + std::to_string(i);
        m->heroDataId = h->id;
        tables.monsters[m->id] = m;
    }
    auto ally = std::make_shared<HeroData>();
    ally->id = "ally";
    (*heroes->mapDesignData)["ally"] = ally;
    auto inst = std::make_shared<InstanceData>();
    inst->id = "bench";
    for (int b = 0; b < 3; ++b) {
        auto block = std::make_shared<ArenaBlock>();
        block->areaRect = std::make_shared<MRect>(0, 0, 2400, 330);
        for (int p = 0; p < 4; ++p) {
            auto portal = std::make_shared<Portal>();
            portal->id = "b" + std::to_string(b) + "p" + std::to_string(p);
            portal->condition = std::make_shared<PortalCondition>();
            portal->condition->type = 0;
            portal->location = std::make_shared<MRect>(1500, 100, 200, 100);
            for (int s = 0; s < 4; ++s) {
                auto subject = std::make_shared<PortalSubject>();
                subject->id = portal->id + "s" + std::to_string(s);
                // The 48 subjects (3 blocks, 4 portals, 4 each) are numbered in one run and
                // wrapped at 40, so that every design is used and m0 to m7 appear twice. Block 2,
                // portal 2, subject 0 gives 32 + 8 + 0 = 40, which wraps to "m0".
                subject->objId = "m" + std::to_string((b * 16 + p * 4 + s) % 40);
                subject->refreshInterval = s == 0 ? 0 : 3000;
                portal->refreshList.push_back(subject);
            }
            block->portalList.push_back(portal);
        }
        // Six start points, x from 200 to 400 in steps of 40, one for each of the six allies that
        // the benchmark sends in.
        for (int i = 0; i < 6; ++i) block->initLocations.push_back(std::make_shared<MPoint>(200 + 40 * i, 160));
        inst->arenaBlocks.push_back(block);
    }
    return inst;
}

void BM_StageSetup(benchmark::State& state) {
    auto clock = runtime::Clock::installManual();
    runtime::ManualFrames frames(30);
    GlobalTimer::instance().resetForTests();
    // The timer is given the address of the local frame source, so it has to be reset before this
    // function returns and the source goes out of scope.
    GlobalTimer::instance().initialize(&frames);
    auto tables = std::make_shared<Tables>();
    // The tables are installed while still empty. threeBlockStage fills the same object on the
    // next line, before any stage is created.
    StorylineTables::install(tables);
    auto inst = threeBlockStage(*tables);
    std::vector<HeroPtr> allies;
    for (int i = 0; i < 6; ++i) {
        auto h = std::make_shared<Hero>();
        h->id = "ally" + std::to_string(i);
        h->dataId = "ally";
        h->battleIdx = i;
        h->attributes = {{2, 10000}, {1, 10000}};
        allies.push_back(h);
    }
    for (auto _ : state) {
        bool created = false;
        auto stage = BattleStage::create(allies, inst, [&] { created = true; });
        // Loading advances only when a frame is raised, so the loop plays frames until the
        // callback sets the flag. The clock moves first, so that frame listeners see the new time.
        // The limit of 60 frames, 1980 ms on the manual clock, keeps a stalled load from hanging
        // the benchmark.
        for (int i = 0; i < 60 && !created; ++i) {
            clock->advance(33);
            frames.raise();
        }
        if (!created) state.SkipWithError("loading did not finish");
        // Tear-down is kept out of the measured time. The timer is reset and bound to the frame
        // source again so that each pass starts with a fresh one, whatever the previous stage had
        // scheduled.
        state.PauseTiming();
        stage->dispose();
        stage.reset();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        state.ResumeTiming();
    }
    state.SetLabel("3 blocks, 40 monster designs, 6 allies, no art; target <= 10 ms, on 1 core");
    // The tables, timer and clock are global, so they are cleared here for the benchmarks that
    // follow in the same program.
    StorylineTables::install(nullptr);
    GlobalTimer::instance().resetForTests();
    runtime::Clock::install(nullptr);
}
BENCHMARK(BM_StageSetup)->Unit(benchmark::kMillisecond);

}  // namespace
