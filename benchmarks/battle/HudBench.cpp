// The battle HUD's work per frame and the build of the result screen, without drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/view/panel/BattleContent.h"
#include "battle/view/panel/BattleTop.h"
#include "battle/view/panel/PanelBattle.h"
#include "battle/view/result/PanelFightResult.h"
#include "battle/view/result/ResultContent.h"
#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/WidgetKit.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Stage.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Clock.h"
#include "support/AtlasFiles.h"
#include "support/ScopedInstall.h"
#include "support/TempRoots.h"
#include "widgets/buttons/UIWidgetKit.h"
#include "widgets/cards/CardUiData.h"

using namespace vt;

namespace {

// Owns the surroundings a panel needs: file roots, hand-driven frames and clock, and a stage. The
// members are built before the constructor body runs and destroyed after the destructor body, so
// the global singletons are set up and cleared while everything they point at is alive. Declare it
// before any panel, so that it outlives them.
struct Frame {
    test::TempRoots roots;
    runtime::ManualFrames frames;
    std::shared_ptr<runtime::ManualClock> clock = runtime::Clock::installManual();
    gpu::StagePtr stage = gpu::Stage::create(1280, 720);

    Frame() {
        GlobalTimer::instance().resetForTests();
        // The global timer receives the address of this object's own member, so a Frame must stay
        // where it was created, as the locals in both benchmarks do.
        GlobalTimer::instance().initialize(&frames);
        TextureManager::instance().resetForTests();
        UIXmlInfoManager::resetForTests();
        UIWidgetKit::install();
    }
    ~Frame() {
        WidgetKit::install(nullptr);
        TextureManager::instance().resetForTests();
        UIXmlInfoManager::resetForTests();
        ResManager::instance().resetForTests();
        image::ImageLoader::shared().poll();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    // Plays n frames of 33 ms each. The clock moves before the frame is raised, so the work run by
    // that frame already reads the new time. Nothing scheduled runs between calls.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->advance(33);
            frames.raise();
        }
    }
    // Writes a made-up texture folder under the install root, and so has to run before anything
    // loads that folder. A sliced name is a prefix to which the slice number is appended:
    // "item_grid9_0" in slices9 becomes "item_grid9_01" to "item_grid9_09", and a slices3 prefix
    // stops at 3. Names in images are used as they are, at 16 by 16 instead of 4 by 4.
    void atlas(const std::string& folder, const std::vector<std::string>& slices9, const std::vector<std::string>& slices3,
               const std::vector<std::string>& images) {
        std::vector<test::AtlasRegion> r = {{"Dummy", 4, 4, 0}};
        for (const auto& p : slices9)
            for (int i = 1; i <= 9; ++i) r.push_back({p + std::to_string(i), 4, 4});
        for (const auto& p : slices3)
            for (int i = 1; i <= 3; ++i) r.push_back({p + std::to_string(i), 4, 4});
        for (const auto& n : images) r.push_back({n, 16, 16});
        test::writeAtlasFolder(roots.install, folder, "sheet.png", r);
    }
    // Makes the smallest hero record the panels are given here. Every hero shares the picture
    // names "h" and "sk", which are also regions of the HUD benchmark's atlas; only the id tells
    // them apart, and hp and buff updates address a hero by that id.
    static std::shared_ptr<HeroUiData> hero(const std::string& id) {
        auto h = std::make_shared<HeroUiData>();
        h->id = id;
        h->smallResID = "h";
        h->leaderSkill = std::make_shared<SkillUiData>();
        h->leaderSkill->smallResID = "sk";
        h->leaderSkill->power = 2;
        return h;
    }
};

// Sets up a complete HUD once, outside the timing, then measures one frame of typical changes per
// pass. All passes share the same panel, so the figure is the steady cost of updates and not of
// building widgets.
void BM_HudFrame(benchmark::State& state) {
    Frame f;
    std::vector<std::string> images = {"time_bg", "mode_bg", "hand_btn", "auto_btn", "close_icon", "power_bg", "pow",
                                       "power_line_shadow", "skill_numx", "boss_bg", "boss_txt", "boss_dead_grid9",
                                       "yellow_line_grid9", "no_change_hero_zh-CN", "death_zh-CN", "power_numx",
                                       "skill_num_bg", "selected", "h", "sk", "herodefaults", "buff_1"};
    // Adds the digit pictures of both number fonts, "skill_num0" to "skill_num9" and "power_num0"
    // to "power_num9", 20 regions in all.
    for (char c = '0'; c <= '9'; ++c) {
        images.push_back(std::string("skill_num") + c);
        images.push_back(std::string("power_num") + c);
    }
    f.atlas(BattleContent::TEXTURE_PATH, {"black_grid9_0", "black_white_border_grid9_0", "button_bg_grid9_0"},
            {"white_line_bevel_grid9_0", "yellow_line_bevel_grid9_0", "red_line_bevel_grid9_0", "blue_line_bevel_grid9_0"},
            images);
    auto panel = std::make_shared<PanelBattle>();
    std::vector<BattleHeroUiData> teams;
    for (int i = 0; i < 3; ++i) {
        BattleHeroUiData d;
        d.hero = Frame::hero("a" + std::to_string(i));
        d.changeHero = Frame::hero("b" + std::to_string(i));
        teams.push_back(d);
    }
    panel->initHeros(teams);
    panel->setTimer(999);
    panel->addBoss(Frame::hero("boss"), nullptr);
    f.stage->addChild(panel);
    // The panel's content is built on later frames, once its textures have arrived, so frames are
    // played until the top part exists. The loop stops early on success and gives up after 30
    // frames.
    for (int i = 0; i < 30 && !panel->battleContent()->top(); ++i) f.step();
    // Nine buffs with different ids, "x0" to "x8", so that they count as separate buffs on the
    // boss. They are added after the wait, when the top part has been built.
    for (int k = 0; k < 9; ++k) {
        BattleBuffUiData b;
        b.buffId = "x" + std::to_string(k);
        b.buffType = 1;
        b.endTime = 1e6;
        panel->addBuff("boss", b, true);
    }
    // The partners b0 to b2 get full hp once here; the loop below changes only a0 to a2 and the
    // boss.
    for (int i = 0; i < 3; ++i) panel->refeshHp("b" + std::to_string(i), 1, false);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // A hit on an ally and one on the boss, a rage change, then the frame's scheduled work.
        panel->refeshHp("a" + std::to_string(frame % 3), 0.2 + 0.7 * double(frame % 10) / 10, false);
        // The boss steps from 0.9 down to 0.18 and starts over, and the allies stay between 0.2
        // and 0.83, so nobody reaches zero and no death is played. Each value differs from the one
        // before it on the same bar: a1 gets 0.27 on frame 1 and 0.48 on frame 4, so every call is
        // a real change.
        panel->refeshHp("boss", 0.9 - 0.8 * double(frame % 10) / 10, true);
        panel->skillNum(frame % 4);
        // Runs through 0, 1/7 and so on up to 6/7 and then drops to 0, so the bar never reaches
        // full.
        panel->powerPct(double(frame % 7) / 7);
        f.step();
    }
    state.SetLabel("3 cards with partners (6 card widgets with the previews), a boss bar with 9 buffs; target <= 0.5 ms, on 1 core");
    panel->clearPanel();
    panel->dispose();
}

// A short win clip and hero card clip, so one build plays its whole opening in a few frames.
void putResultClips(Frame& f) {
    // Writes one motion file per symbol and a config naming the layers, then parses them and
    // registers the result under the clip's name. A symbol's position in the list is its layer
    // number: index 12 becomes layer "l12". Each motion lasts four frames, with keyframes at 0 and
    // 3.
    auto clip = [&](const std::string& name, const std::vector<std::string>& symbols) {
        std::string config = "<Document>\n";
        // Lists the layers from the highest index to the lowest, so "l23" comes first and "l0"
        // last. The test compares before it decrements, which lets the unsigned index handle 0
        // without wrapping and skips an empty list.
        for (size_t i = symbols.size(); i-- > 0;) {
            const std::string layer = "l" + std::to_string(i);
            config += "<Layer name=\"" + layer + "\"/>\n";
            f.roots.putInstall(name + "/" + layer + ".xml",
                               "<Motion duration=\"4\" xmlns=\"fl.motion.*\" xmlns:geom=\"flash.geom.*\"><source><Source "
                               "frameRate=\"30\" x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\" symbolName=\"anim/" +
                                   symbols[i] +
                                   "\"><dimensions><geom:Rectangle left=\"0\" top=\"0\" width=\"10\" height=\"10\"/>"
                                   "</dimensions><transformationPoint><geom:Point x=\"0\" y=\"0\"/></transformationPoint>"
                                   "</Source></source><Keyframe index=\"0\"/><Keyframe index=\"3\"/></Motion>");
        }
        f.roots.putInstall(name + "/config.xml", config + "</Document>");
        // Parsing reads the files back from the install root, so it has to come after the layer
        // files and the config have been written.
        UIXmlInfoManager::instance().mapCommonInfoMulti[name] = MultiLayerMc::loadXmlInfoFromPath(name);
    };
    // All 24 layers start with the filler symbol "x", and the special symbols are then put at
    // fixed indexes. Adding or removing an entry would shift every later layer's number.
    std::vector<std::string> win(24, "x");
    win[0] = "blackbg", win[3] = "Dummy", win[7] = "item", win[8] = "exp", win[9] = "money", win[10] = "btns";
    win[12] = "star_1";
    for (size_t i : {14, 15, 16, 17}) win[i] = "star_inst";
    for (size_t i : {18, 19, 20}) win[i] = "star_light";
    win[23] = "light2";
    clip("panel_result_panel", win);
    clip("panel_result_hero", {"charDummy06", "x", "lv+expbar", "exptext", "exptitle"});
}

void BM_ResultScreenBuild(benchmark::State& state) {
    Frame f;
    f.atlas(FightResultContent::TEXTURE_PATH, {"item_grid9_0"},
            {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0", "black_arrow_grid9_0",
             "blue_bevel_grid9_0", "white_line_bevel_grid9_0", "right_bg_grid9_0", "result_hero_bg_grid9_0"},
            {"black_grid9", "red_grid9", "empty_star", "star_inst", "star_light", "light2", "money_icon", "user_exp_bg",
             "lv_icon", "result_hero_bg_shadow"});
    putResultClips(f);
    // Silent: the figure is the screen's build, not the sound manager's.
    struct Silent : FightResultSounds {
        void play(const std::string&) override {}
    };
    test::ScopedInstall<FightResultSounds> silent(std::make_shared<Silent>());
    // The folder is loaded once, as the first result screen of a session leaves it.
    TextureMapPtr map;
    // The callback stores the map through a reference, so the loop below can tell when loading has
    // finished. It plays at most 10 frames.
    TextureManager::instance().loadTextures(FightResultContent::TEXTURE_PATH,
                                            TextureLoadedFn([&](const TextureMapPtr& m) { map = m; }), true);
    for (int i = 0; i < 10 && !map; ++i) f.step();
    auto data = std::make_shared<FightResultUiData>();
    data->isWin = true;
    data->star = 3;
    data->curExp = 10, data->maxExp = 100, data->addExp = 50, data->level = 1, data->targetLevel = 1;
    // The gain stays within one level: 10 + 50 gives the target of 60 out of 100, and level and
    // targetLevel are both 1. The counters therefore run without a level-up.
    data->targetCurExp = 60, data->targetMaxExp = 100, data->curMoney = 1000, data->addMoney = 500;
    std::vector<FightResultHeroUiDataPtr> heros;
    for (int i = 0; i < 6; ++i) {
        auto h = std::make_shared<FightResultHeroUiData>();
        h->hero = Frame::hero("h" + std::to_string(i));
        h->addExp = 30;
        heros.push_back(h);
    }
    data->setSlotHeros(heros);
    // The bonus list is optional and must be created before rewards can be pushed into it.
    data->getBonusList.emplace();
    for (int i = 0; i < 10; ++i) data->getBonusList->push_back(std::make_shared<RewardUiData>());
    for (auto _ : state) {
        // A new panel per pass, fed from the same data object. It gets its size, data and outcome
        // before it joins the stage.
        auto panel = std::make_shared<PanelFightResult>();
        panel->setSize(1280, 720);
        panel->setIsShowStar(true);
        panel->initData(data);
        panel->showWinOrLose(true);
        f.stage->addChild(panel);
        // The loaded folder answers one frame later (the views are built, the opening starts); five frames on
        // the clip has ended: the item grid is built and the counters run.
        f.step(6);
        benchmark::DoNotOptimize(panel->resultContent()->winView());
        // Removal and disposal are inside the timed loop, so the reported figure covers taking the
        // screen down as well as building it.
        panel->removeFromParent();
        panel->dispose();
    }
    state.SetLabel("6 heroes, 10 rewards, the folder already loaded, to the item grid; target <= 5 ms, on 1 core");
}

}  // namespace

BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResultScreenBuild)->Unit(benchmark::kMillisecond);
// The program's main is in BenchMain.cpp (one per benchmark program).
