// The drawn view installed on a running stage: units get their figures, the figures play the units' actions and
// report their ends, the stage moves the skeletal clock on, and the clips' panel signal reaches the controller.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "app/ui/GpuMain.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/IFightController.h"
#include "battle/flow/stage/InstanceData.h"
#include "battle/view/BattlePanelAlpha.h"
#include "battle/view/BattleStageView.h"
#include "battle/view/BattleUnitView.h"
#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/animation/ActionEffectScreenShake.h"
#include "battle/view/animation/AniDamageNum.h"
#include "battle/view/animation/AniLeaderSkill.h"
#include "battle/view/unit/ArmatureAgent.h"
#include "core/base/CoreConstant.h"
#include "core/data/XmlDocument.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "platform/runtime/Clock.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/WorldClock.h"
#include "support/AtlasFiles.h"
#include "support/BattleArtFiles.h"

using namespace vt;

namespace {

// Stands in for the battle's controller and keeps the opacities in the order they arrive, so a
// test can check the whole sequence and not just the last value.
class AlphaController : public IFightController {
public:
    std::vector<double> alphas;
    void uiPanelAlpha(double a) override { alphas.push_back(a); }
};

class StageViewWiringTest : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        auto s = test::armSkeleton();
        s["name"] = "arm";
        // The durations are in seconds. Only 01, 02 and 04 exist, so a test can ask for any other
        // name to get an action the figure lacks.
        s["animations"] = nlohmann::json::parse(R"({"01": {"duration": 1}, "02": {"duration": 0.5},
                                                    "04": {"duration": 0.3}})");
        BattleUnitResHolder::factory().parseSkeletonData("arm", s.dump());
        auto heroes = HeroContainer::instance();
        if (!heroes->mapDesignData) heroes->mapDesignData = DesignDataMap{};
        auto design = std::make_shared<HeroData>();
        design->id = "armHero";
        auto q = std::make_shared<HeroQualityData>();
        q->resId = "arm";
        // This is the link from hero to figure: a unit's dataId armHero finds the design, the
        // design's quality 0 names the resource arm, and that is the name the skeleton was parsed
        // under.
        design->qualityDatas[0] = q;
        (*heroes->mapDesignData)["armHero"] = design;

        auto inst = std::make_shared<InstanceData>();
        auto block = std::make_shared<ArenaBlock>();
        block->areaRect = std::make_shared<MRect>(0, 0, 2000, 330);
        inst->arenaBlocks.push_back(block);
        stage = std::make_shared<BattleStage>();
        stage->instData(inst);
        stage->controller(&controller);
        view = std::make_shared<BattleStageView>();
        view->loadScene(0, "no_such_scene", nullptr, [this] { loaded = true; });
        // The load reports through a callback, perhaps some frames later. Ten steps bound the
        // wait, and showScene follows only once it has reported.
        for (int i = 0; i < 10 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        view->showScene(0);
        ASSERT_TRUE(view->scene());
        // Figures run on the clock while on a stage: the test's screen stands in for the battle layer.
        screen->addChild(view->scene());
        // Attached last, when the scene is already shown and on the screen, so units added by the
        // tests find their layers.
        view->attachStage(stage);
    }
    void TearDown() override {
        // The unit goes first, while the stage it points to and the view that drew it still exist.
        // A test that makes further units must dispose of them itself.
        if (unit) unit->dispose();
        stage->dispose();
        view->dispose();
        // The hero table is shared by the whole process; without the reset the design armHero
        // would still be there for later tests.
        DesignInstance<HeroContainer>::resetForTests();
        ViewTest::TearDown();
    }
    std::shared_ptr<BattleUnit> onStageUnit(const std::string& dataId) {
        auto h = std::make_shared<Hero>();
        h->id = "u1";
        h->dataId = dataId;
        h->attributes = {{UnitHero::PROP_HP_MAX, 100}, {UnitHero::PROP_HP_INIT, 100}};
        auto u = BattleUnit::create("u1");
        // The stage is handed over as a raw pointer, so the unit must be disposed of before the
        // stage goes.
        u->battleStg = stage.get();
        u->recordUnitProps(h, false);
        // Marked as on stage by hand, because no arena brings the unit in here.
        u->unitHero->onStage = true;
        return u;
    }

    // The stage is given this object's address. Being declared before the stage, it is destroyed
    // after it.
    AlphaController controller;
    std::shared_ptr<BattleStage> stage;
    std::shared_ptr<BattleStageView> view;
    std::shared_ptr<BattleUnit> unit;
    bool loaded = false;
};

TEST_F(StageViewWiringTest, UnitGetsItsFigureWhichPlaysItsActionsAndReportsTheirEnd) {
    unit = onStageUnit("armHero");
    view->addUnit(*unit);
    // The unit owns its view through a base pointer; the cast reaches the drawn view's own
    // accessors and also proves that this kind of view was installed.
    auto* v = dynamic_cast<BattleUnitView*>(unit->view.get());
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->figureAgent(), nullptr);
    EXPECT_EQ(v->figureAgent()->display()->parent(), unit.get()) << "the figure stands on the unit's node";
    EXPECT_EQ(v->figureAgent()->armature()->currentAnimation(), "01") << "a new figure stands";

    bool hitOver = false;
    // The clip 04 lasts 0.3 s, about nine frames at 30 per second, so the twelve steps below leave
    // some room.
    unit->playAction("04", [&] { hitOver = true; });
    EXPECT_EQ(v->figureAgent()->armature()->currentAnimation(), "04");
    EXPECT_FALSE(hitOver) << "a drawn action lasts its clip";
    // The stage moves the skeletal clock by the time passed.
    for (int i = 0; i < 12 && !hitOver; ++i) step();
    EXPECT_TRUE(hitOver);
    // Nobody asked for 01: the unit falls back to standing by itself, and the figure is checked as
    // well so that the two cannot drift apart.
    EXPECT_EQ(unit->currAction(), "01") << "after the hit the unit stands again";
    EXPECT_EQ(v->figureAgent()->armature()->currentAnimation(), "01");

    // An action the figure lacks ends at once, so the chains waiting for it go on.
    bool deathOver = false;
    // The skeleton has no 09. The callback must come inside the call, so there is no step before
    // the check.
    unit->playAction("09", [&] { deathOver = true; });
    EXPECT_TRUE(deathOver);
}

TEST_F(StageViewWiringTest, UnitWithoutArtStaysHeadlessAndAddingTwiceKeepsOneFigure) {
    // No design is registered under noArtHero, so there is no resource name to build a figure
    // from.
    unit = onStageUnit("noArtHero");
    view->addUnit(*unit);
    auto* v = dynamic_cast<BattleUnitView*>(unit->view.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->figureAgent(), nullptr);
    bool over = false;
    // The action 04 exists on the other skeleton but not here: with no clip to wait for, its end
    // is reported within the call.
    unit->playAction("04", [&] { over = true; });
    EXPECT_TRUE(over);

    auto armed = onStageUnit("armHero");
    view->addUnit(*armed);
    // The view is kept from the first adding to show that the second neither replaces it nor puts
    // another figure on the unit, which would make six children.
    auto first = armed->view;
    view->addUnit(*armed);
    EXPECT_EQ(armed->view, first);
    EXPECT_EQ(armed->numChildren(), 5) << "one figure between the shadow and background layers and the foreground and sparks layers";
    // This second unit is not the fixture's member, so TearDown would not dispose of it.
    armed->dispose();
}

TEST_F(StageViewWiringTest, UnitReachingTheSceneGetsItsBarAndNameLabelOverItsHead) {
    auto design = std::static_pointer_cast<HeroData>((*HeroContainer::instance()->mapDesignData)["armHero"]);
    // The name is set before the unit is made, so the label built when the unit is added already
    // finds it.
    design->qualityDatas[0]->name = "Ada";
    unit = onStageUnit("armHero");
    // Placed before it is added: the bar must take up a position set earlier, not just follow
    // later moves.
    unit->setX(300);
    view->addUnit(*unit);
    auto* v = dynamic_cast<BattleUnitView*>(unit->view.get());
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->barsBuilt());
    EXPECT_EQ(v->hpBar()->parent(), view->scene()->hpLayer().get());
    ASSERT_TRUE(v->nameHolder());
    EXPECT_EQ(v->nameHolder()->parent(), view->scene()->nameLayer().get());
    EXPECT_EQ(v->nameText()->text(), std::optional<std::string>("Ada"));
    EXPECT_TRUE(v->hpBar()->visible()) << "a group-1 hero's bar shows from the start";
    // The bar is centred on the unit, so its left edge lies half a bar width left of x = 300.
    // After the move to 500 it has shifted by the same 200 px, with no step in between.
    EXPECT_DOUBLE_EQ(v->hpBar()->x(), 300 - v->hpBarWidth() / 2);
    unit->setX(500);
    EXPECT_DOUBLE_EQ(v->hpBar()->x(), 500 - v->hpBarWidth() / 2) << "the bar follows the unit";
}

TEST_F(StageViewWiringTest, ClipsDimThePanelThroughTheStagesController) {
    BattlePanelAlpha::dim();
    BattlePanelAlpha::hideForCutIn();
    BattlePanelAlpha::showAfterCutIn();
    BattlePanelAlpha::undim();
    // The calls do not nest: the end of the cut-in sets 1, not the 0.3 that was in force before
    // it, and undim then sets 1 again.
    EXPECT_EQ(controller.alphas, (std::vector<double>{0.3, 0, 1, 1})) << "each clip sets the opacity it asks for";
    // Once the view is released the signal goes nowhere.
    view->dispose();
    BattlePanelAlpha::dim();
    EXPECT_EQ(controller.alphas.size(), 4u);
}

}  // namespace

namespace {

TEST_F(StageViewWiringTest, EachUnitsEmojiGoesTwoSecondsAfterItsOwnShowingAndBubblesFadeAway) {
    test::writeAtlasFolder(roots->install, "ui_assets/emoji", "emoji.png", {{"smile", 8, 8}});
    TextureMapPtr atlas;
    // The atlas arrives through a callback, so the loop below steps until it is there. The emoji
    // is then shown by the name the atlas gives for smile.
    TextureManager::instance().loadTextures("ui_assets/emoji", TextureLoadedFn([&](const TextureMapPtr& m) { atlas = m; }),
                                            true);
    for (int i = 0; i < 10 && !atlas; ++i) step();
    ASSERT_TRUE(atlas && atlas->count("smile"));
    const std::string atlasName = atlas->at("smile");

    unit = onStageUnit("armHero");
    view->addUnit(*unit);
    auto other = onStageUnit("armHero");
    view->addUnit(*other);
    view->showChatEmoji(*unit, "smile", atlasName);
    ASSERT_TRUE(unit->uiEmoji());
    EXPECT_EQ(unit->uiEmoji()->parent(), view->scene()->topMostLayer().get());
    // The first emoji is shown at 0 ms and the second at 1000 ms. At 2000 ms only the first is
    // due, at 3000 ms the second; one timer shared by both would drop them together.
    clock->advance(1000);
    view->showChatEmoji(*other, "smile", atlasName);
    clock->advance(1000);
    // The clock has been moved on by hand; this step provides the frame after which the expired
    // emoji must be gone.
    step();
    EXPECT_FALSE(unit->uiEmoji()) << "2000 ms after its showing";
    EXPECT_TRUE(other->uiEmoji()) << "the other keeps its own time";
    clock->advance(1000);
    step();
    EXPECT_FALSE(other->uiEmoji());

    view->showChatBubble(*unit, "你好");
    ASSERT_TRUE(unit->uiTextBubble());
    // Ten frames, about a third of a second, cover the fade-in. The bubble's 2000 ms count from
    // the end of that fade, not from the call.
    for (int i = 0; i < 10; ++i) step();
    EXPECT_TRUE(unit->uiTextBubble()) << "faded in, it stays";
    clock->advance(2000);
    // After the hold, the bubble still needs frames to fade out before the unit lets go of it.
    for (int i = 0; i < 10; ++i) step();
    EXPECT_FALSE(unit->uiTextBubble()) << "hidden 2000 ms after its fade-in and dropped when faded out";
    other->dispose();
}

}  // namespace

// A player's leader skill pauses the battle for its cut-in: the battle goes on only when the clip has ended and
// left the scene, and at once when there is no cut-in to show.
TEST_F(StageViewWiringTest, ALeaderSkillCutInHoldsTheBattleUntilItsClipEnds) {
    unit = onStageUnit("armHero");
    view->addUnit(*unit);
    int finished = 0;
    // The shared cut-in has no layers yet, so the callback must run inside this call.
    view->showLeaderSkillCutIn(*unit, [&] { ++finished; });
    EXPECT_EQ(finished, 1) << "no cut-in was prepared: the battle must not wait";

    test::putClip(*roots, std::string(FightXmlInfoManager::COMMON_FOLDER) + "multilayer/leader_skill", "speed_lines", 6);
    // The clip is written first, then the manager reads the folder, then the cut-in builds its
    // layers. In another order the layers would stay empty and the battle would go on at once, as
    // above.
    FightXmlInfoManager::init(false);
    view->prepareLeaderSkillCutIn();
    const auto cut = AniLeaderSkill::instance();
    ASSERT_FALSE(cut->layers().empty());
    view->showLeaderSkillCutIn(*unit, [&] { ++finished; });
    EXPECT_EQ(finished, 1) << "the battle went on before the cut-in played";
    EXPECT_NE(cut->parent(), nullptr) << "the cut-in is not on the scene";
    // The loop ends as soon as the count leaves 1, so the checks below look at the very frame in
    // which the clip reported its end.
    for (int i = 0; i < 30 && finished == 1; ++i) step();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(cut->parent(), nullptr) << "the ended cut-in stays over the scene";
    // Further frames must not report the end a second time.
    step(10);
    EXPECT_EQ(finished, 2);
    // The cut-in is a process-wide instance; disposing of it keeps this clip from reaching later
    // tests.
    cut->dispose();
}

TEST_F(StageViewWiringTest, APauseHoldsTheScenesNumbersAndTheScreenShakeUntilTheBattleGoesOn) {
    // The view is also installed as the global stage view for this test, and taken out again at
    // the end so that no later test reaches a disposed one.
    IStageView::install(view);
    auto doc = XmlDocument::parse(test::layerMotion("shake", 30));
    auto motion = std::make_shared<XMLInfo>(doc->root());
    motion->xml = XmlNode{};
    // One motion serves twice: stored under this name before the damage number is created, and
    // passed directly to the shake.
    FightXmlInfoManager::instance()->mapCommonInfo["num_normal.xml"] = motion;
    auto number = AniDamageNum::create(-35, false, 2, 0, nullptr);
    view->scene()->addDamageNum(number, false, false);
    ASSERT_TRUE(ActionEffectScreenShake::startShaking(motion, view->scene(), 0));
    stage->setFinished(false);
    stage->startTime = runtime::Clock::processMs();
    // The heartbeat makes the stage take part in each step, and the pause reaches the view through
    // it.
    stage->startHeartBeat(false);
    step();
    // Freezing the stage does not touch the scene within the call. The next step passes the pause
    // on to the scene, its number and the shake, while defreeze further down releases all three at
    // once.
    stage->freeze();
    EXPECT_FALSE(view->scene()->bPaused()) << "held from the first paused frame";
    step();
    EXPECT_TRUE(view->scene()->bPaused());
    EXPECT_TRUE(number->isPaused()) << "the floating number stops where it is";
    EXPECT_TRUE(ActionEffectScreenShake::current()->paused()) << "the shake stops";
    step(3);
    stage->defreeze();
    EXPECT_FALSE(view->scene()->bPaused());
    EXPECT_FALSE(number->isPaused());
    EXPECT_FALSE(ActionEffectScreenShake::current()->paused());
    // The shake is global and holds the scene as its target, so it is stopped before TearDown
    // disposes of the view.
    ActionEffectScreenShake::stopAll();
    IStageView::install(nullptr);
}

TEST_F(StageViewWiringTest, TheLeadersCameraGlidesOrHasItsTweenReaimed) {
    const double start = view->cameraLeft();
    view->aimCamera(start + 300, true, false);
    ASSERT_TRUE(view->scene()->bCameraMoving()) << "a tween";
    step();
    const double moved = view->cameraLeft() - start;
    // One step of the tween covers a single frame's share of the normal speed: MOVE_SCENE_SPEED is
    // per second, so it is divided by the frame rate.
    EXPECT_NEAR(moved, BattleScene::MOVE_SCENE_SPEED / CoreConstant::fps, 0.01) << "at the normal speed";
    // The new edge is given while the first tween still runs. Had the old aim survived, the camera
    // would end at start + 300 instead of start + 100.
    view->aimCamera(start + 100, true, true);
    for (int i = 0; i < 60 && view->scene()->bCameraMoving(); ++i) step();
    EXPECT_NEAR(view->cameraLeft(), start + 100, 0.01) << "the running tween went to the new edge";
    // No step follows: without a tween the camera must already be there when the call returns.
    view->aimCamera(start + 200, false, false);
    EXPECT_NEAR(view->cameraLeft(), start + 200, 0.01) << "without tween at once";
}

namespace vt {
namespace {

TEST_F(StageViewWiringTest, TheCameraMarkersAreFiveByFiveSquaresOnTheScenesTopLayer) {
    view->showCameraMarkers(400, 640);
    const auto& top = view->scene()->topMostLayer();
    const double y = GpuMain::resolutionDefault().sceneHeight() * 0.8;
    struct Row {
        const gpu::QuadPtr& marker;
        double x;
        uint32_t color;
    };
    // Both markers go through the same checks; only position and colour differ, green for the
    // leader and blue for the enemies.
    for (const Row& r : {Row{view->leaderMarker(), 400, 0x00FF00}, Row{view->enemiesMarker(), 640, 0x0000FF}}) {
        ASSERT_NE(r.marker, nullptr);
        EXPECT_EQ(r.marker->parent(), top.get());
        EXPECT_EQ(r.marker->x(), r.x);
        EXPECT_EQ(r.marker->y(), y);
        EXPECT_EQ(r.marker->width(), 5);
        EXPECT_EQ(r.marker->height(), 5);
        EXPECT_EQ(r.marker->color(), r.color);
    }
    // An empty second value means no enemies. Their marker leaves the layer, while the leader's is
    // moved and not created anew, which the child count of 1 proves.
    view->showCameraMarkers(420, std::nullopt);
    EXPECT_EQ(view->leaderMarker()->x(), 420);
    EXPECT_EQ(view->enemiesMarker()->parent(), nullptr) << "no enemies to chase: the blue marker goes";
    EXPECT_EQ(top->numChildren(), 1) << "one leader marker, moved";
}

}  // namespace
}  // namespace vt
