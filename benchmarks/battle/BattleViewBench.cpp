// The battle presentation's own work per frame and the art cache read at battle load.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/view/BattleScene.h"
#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/animation/ActionEffectSkill.h"
#include "battle/view/animation/AniDamageNum.h"
#include "battle/view/unit/ArtCacheWriter.h"
#include "battle/view/unit/BattleUnitResHolder.h"
#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"
#include "display/anim/MultiLayerMc.h"
#include "platform/gpu/Engine.h"
#include "platform/gpu/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/skeleton/ArmatureDisplay.h"
#include "platform/skeleton/WorldClock.h"
#include "support/BattleArtFiles.h"
#include "support/BattleSceneFakes.h"

using namespace vt;

namespace {

// A stand-in battle: 12 skeletal figures on the scene, 20 looping effect clips on the line layers, and damage
// numbers that float away and are replaced, all stepped by one manual frame source.
struct BattleFrame {
    test::TempRoots roots;
    // GlobalTimer is given this object's address, so the destructor resets the timer in its body,
    // before the members are destroyed.
    runtime::ManualFrames frames;
    // The manual clock is installed while the members are initialised, so it is in place before
    // the constructor body creates anything.
    std::shared_ptr<runtime::ManualClock> clock = runtime::Clock::installManual();
    // Stays null when the caller passes its own container to the constructor.
    gpu::StagePtr stage;
    BattleScenePtr scene;
    std::vector<std::shared_ptr<test::FakeSceneUnit>> units;
    std::vector<std::shared_ptr<ArmatureAgent>> figures;
    std::vector<std::shared_ptr<ActionEffectSkill>> clips;
    // The effect, action and unit are linked by raw pointers: the effect points to the action and
    // the action to the unit. These shared pointers keep all three alive while the clips play.
    std::shared_ptr<InfoEffect> effect = std::make_shared<InfoEffect>();
    std::shared_ptr<InfoAction> action = std::make_shared<InfoAction>();
    std::shared_ptr<InfoUnit> unit = std::make_shared<InfoUnit>();
    // Not owned. It is either the stage above or the caller's container, which must outlive this
    // object.
    gpu::DisplayObjectContainer* root = nullptr;

    explicit BattleFrame(gpu::DisplayObjectContainer* onto = nullptr) {
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        nlohmann::json s = test::armSkeleton();
        // Both tracks end on the values they start with (angle 0, 40, 0 and y 0, -3, 0), so the
        // one-second animation loops without a jump.
        s["animations"] = nlohmann::json::parse(R"({"01": {"duration": 1, "bones": {
            "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 40}, {"time": 1, "angle": 0}]},
            "root": {"translate": [{"time": 0, "y": 0}, {"time": 0.5, "y": -3}, {"time": 1, "y": 0}]}}}})");
        auto& f = BattleUnitResHolder::factory();
        f.parseSkeletonData("unit", s.dump());
        f.parseTextureAtlas("unit", test::armAtlas(), gpu::Texture::empty(32, 16));
        // The clip and the number motion are written to the roots before FightXmlInfoManager::init
        // and loadXmlInfoFromPath run below, so the files are there when they are read.
        test::putClip(roots, "fx/spark", "spark", 12);
        roots.putInstall(std::string(FightXmlInfoManager::COMMON_FOLDER) + "num_normal.xml", test::layerMotion("n", 20));
        FightXmlInfoManager::resetForTests();
        FightXmlInfoManager::init(false);
        unit->resId = "unit";
        action->infoUnit = unit.get();
        effect->type = InfoEffect::EFFECT_TYPE_TARGET;
        // The clips must last for as many frames as the library asks for. Without looping they
        // would end and the later frames would be cheaper.
        effect->loop = true;
        effect->xmlInfoMc = MultiLayerMc::loadXmlInfoFromPath("fx/spark");
        effect->infoAction = action.get();
        if (!onto) {
            stage = gpu::Stage::create(1280, 720);
            onto = stage.get();
        }
        root = onto;
        scene = BattleScene::create(1280, 720);
        root->addChild(scene);
        for (int i = 0; i < 12; ++i) {
            // Two rows of six figures. For i = 7 the figure stands at x = 260, y = 450, and the
            // last argument is 2.
            auto u = test::FakeSceneUnit::make("u" + std::to_string(i), 80 + (i % 6) * 180, 250 + (i / 6) * 200, 1 + i % 3);
            auto agent = BattleUnitResHolder::createArmature("unit");
            u->display->addChild(agent->display());
            agent->play("01", true);
            scene->addUnit(u);
            units.push_back(u);
            figures.push_back(agent);
        }
        for (int i = 0; i < 20; ++i) {
            auto c = ActionEffectSkill::create(effect);
            c->setX(100 + i * 50);
            c->setY(300);
            // The second argument cycles through 1, 2 and 3, which spreads the 20 clips 7, 7 and
            // 6.
            scene->addActionEffect(c, 1 + i % 3);
            clips.push_back(c);
        }
    }
    ~BattleFrame() {
        // Clips and figures are disposed before the scene, and the scene before the shared
        // managers are reset. The manual clock is removed last, so it is still installed during
        // the other steps.
        for (auto& c : clips) c->dispose();
        for (auto& f : figures) f->dispose();
        scene->dispose();
        BattleUnitResHolder::resetForTests();
        FightXmlInfoManager::resetForTests();
        GlobalTimer::instance().resetForTests();
        ResManager::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    // One frame of the battle's presentation: numbers for two hits, the clock, clips and motions, the sort.
    void step(int frame) {
        for (int k = 0; k < 2; ++k) {
            // The minus sign applies before the remainder, so the value lies between -9998 and 0:
            // frame 1 gives -37 and -48, and frame 271 gives -28 for k = 0. The second number of
            // each frame is the critical one.
            auto n = AniDamageNum::create(-(frame * 37 + k * 11) % 9999, k == 1, 2, 0, nullptr);
            // Spreads the numbers over x from 100 to 1099: frame 14 gives 1022 % 1000 = 22, so x =
            // 122.
            n->setX(100 + (frame * 73) % 1000);
            n->setY(200);
            scene->addDamageNum(n, k == 1, false);
        }
        // Time moves on before the frame is raised, so whatever runs on the frame sees the new
        // time. The skeleton clock is separate and is advanced by the matching 1/30 second.
        clock->advance(33);
        skeleton::WorldClock::shared().advanceTime(1.0 / 30);
        frames.raise();
        // The sort runs on every fifth frame, so its cost is averaged into the time per frame.
        if (frame % 5 == 0) scene->sortMidLayer();
    }
};

void BM_BattleFrame12Units20Clips(benchmark::State& state) {
    BattleFrame b;
    int frame = 0;
    for (auto _ : state) b.step(++frame);
    // Counted once, after the loop, so it shows the numbers alive at the last frame and not an
    // average.
    state.counters["numbers_live"] = double(b.scene->dmgNumLayer()->numChildren() + b.scene->dmgNumCriticalLayer()->numChildren());
    state.SetLabel("12 figures, 20 clips, about 20 live numbers, without drawing; target <= 3 ms per frame, on 1 core");
}

void BM_BattleFrameDrawn(benchmark::State& state) {
    gpu::ContextOptions o;
    o.width = 1280;
    o.height = 720;
    o.headless = true;
    // Declared before the battle, so the battle is destroyed first and takes its scene apart while
    // the engine's stage still exists.
    gpu::Engine engine(1280, 720, o);
    BattleFrame b(&engine.stage());
    int frame = 0;
    for (auto _ : state) {
        b.step(++frame);
        // Follows the step, so the frame drawn already holds this iteration's movement and new
        // numbers.
        engine.nextFrame(1.0 / 30);
    }
    state.counters["draw_calls"] = engine.statistics().drawCalls;
    state.SetLabel("the same frame drawn with software GL, for reference");
}

// Works in two phases: the files of 12 units and the common cache are written first, untimed, then
// each iteration loads them from a cleared state.
void BM_ReadArtCache12Units(benchmark::State& state) {
    test::TempRoots roots;
    runtime::ManualFrames frames;
    GlobalTimer::instance().resetForTests();
    GlobalTimer::instance().initialize(&frames);
    FightXmlInfoManager::resetForTests();
    for (int i = 0; i < 12; ++i) test::putSkeletalUnit(roots, "hero" + std::to_string(100 + i));
    // A common cache with the clips the battle asks for.
    for (const char* clip : {"ally_selected", "enemy_selected", "click_ground", "click_ground_bg", "select_target",
                             "fight_wave", "fight_finalwave", "fight_clear", "leader_skill", "hitfx_01", "buff_hot"})
        test::putClip(roots, std::string(FightXmlInfoManager::COMMON_FOLDER) + "multilayer/" + clip);
    FightXmlInfoManager::init(false);
    // The cache is written from what the manager holds after init(false), so that call must come
    // first. The init(true) in the loop runs with the file in place.
    test::putBytes(roots.install, FightXmlInfoManager::CACHE_FILE,
                   ArtCacheWriter::commonFile(FightXmlInfoManager::instance()));
    for (auto _ : state) {
        // Clears what the previous iteration loaded. Without these resets later iterations could
        // be answered from memory and would not time the reading. The resets are themselves part
        // of the measured time.
        BattleUnitResHolder::resetForTests();
        FightXmlInfoManager::resetForTests();
        ResManager::instance().resetForTests();
        FightXmlInfoManager::init(true);
        for (int i = 0; i < 12; ++i) benchmark::DoNotOptimize(BattleUnitResHolder::createInfo("hero" + std::to_string(100 + i)));
    }
    BattleUnitResHolder::resetForTests();
    FightXmlInfoManager::resetForTests();
    // The timer was given the address of the local frames object, so it is reset before the
    // function returns.
    GlobalTimer::instance().resetForTests();
    state.SetLabel("common cache + 12 actions files; target <= 30 ms, on 1 core");
}

}  // namespace

BENCHMARK(BM_BattleFrame12Units20Clips)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadArtCache12Units)->Unit(benchmark::kMillisecond);
// The program's main is in AITickBench.cpp (one per benchmark program).
