// The battle scene: its layers, the depth sort, touches (lock, move, swipe) with their guards, the camera
// tween and its callback, the black mask and the markers.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "app/scene/SceneInfo.h"
#include "app/scene/SceneInfoManager.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleUnitView.h"
#include "battle/view/animation/AniDamageNum.h"
#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "display/texture/TextureManager.h"
#include "support/AtlasFiles.h"
#include "support/BattleSceneFakes.h"

using namespace vt;
using test::FakeSceneUnit;

namespace {
// Gives each test a 960 x 640 scene connected to a fake stage. The fake answers the scene's
// questions (bounds, leader, enemies, whether a fight is on) from plain fields and logs what the
// scene asks of it as strings in calls, which the tests compare.
class BattleSceneTest : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        scene = BattleScene::create(960, 640);
        // The scene gets a plain pointer to the fixture's stage and calls it on later touches, so
        // the stage must outlive the scene's use of it.
        scene->battleStg(&stage);
        scene->initAniRes(nullptr);
    }
    void TearDown() override {
        scene->dispose();
        ViewTest::TearDown();
    }
    // Registers the unit in three places: enemyList, where taps look for a target, all, which
    // unitLayerOrder searches, and the scene itself. The y value and the line are given
    // separately, so a test has to keep them consistent where both matter.
    std::shared_ptr<FakeSceneUnit> enemy(const std::string& id, double x, double y, int32_t line) {
        auto u = FakeSceneUnit::make(id, x, y, line);
        stage.enemyList.push_back(u);
        stage.all.push_back(u.get());
        scene->addUnit(u);
        return u;
    }
    // The hero goes into leader and not into enemyList, so a tap cannot lock it. stage.leader and
    // stage.all hold plain pointers; heroUnit is what keeps the hero alive.
    std::shared_ptr<FakeSceneUnit> hero(double x, double y, int32_t line) {
        heroUnit = FakeSceneUnit::make("hero", x, y, line, 1);
        stage.leader = heroUnit.get();
        stage.all.push_back(heroUnit.get());
        scene->addUnit(heroUnit);
        return heroUnit;
    }
    // The layer order of the unit layer, bottom to top, as unit ids and "L1".."L3".
    std::vector<std::string> unitLayerOrder() const {
        std::vector<std::string> out;
        // Children are drawn in list order, so the last name is the one in front. A child that is
        // neither a line layer nor a known unit adds nothing to the result.
        for (const auto& c : scene->unitLayer()->children()) {
            for (int32_t l = 1; l <= 3; ++l)
                if (c == scene->effectLayerOfLine(l)) out.push_back("L" + std::to_string(l));
            for (auto* u : stage.all)
                if (u->sceneDisplay() == c) out.push_back(u->uuid());
        }
        return out;
    }
    // Declared before scene and therefore destroyed after it.
    test::FakeSceneStage stage;
    BattleScenePtr scene;
    std::shared_ptr<FakeSceneUnit> heroUnit;
};
}  // namespace

TEST_F(BattleSceneTest, SortPutsLowerFeetInFrontAndEachLineLayerAboveItsFrontUnit) {
    auto a = enemy("A", 0, 300, 1);
    auto b = enemy("B", 0, 350, 2);
    auto c = enemy("C", 0, 380, 1);
    c->offsetY = 20;  // foot 400
    scene->sortMidLayer();
    EXPECT_EQ(unitLayerOrder(), (std::vector<std::string>{"L3", "A", "B", "L2", "C", "L1"}));
}

TEST_F(BattleSceneTest, AddUnitSkipsUnitsOffStageOrDeadAndAnnouncesBosses) {
    auto off = FakeSceneUnit::make("off", 0, 300, 1);
    off->staged = false;
    auto dead = FakeSceneUnit::make("dead", 0, 300, 1);
    dead->dead = true;
    auto boss = FakeSceneUnit::make("boss", 0, 300, 1);
    boss->monster = boss->boss = true;
    boss->hp = gpu::Sprite::create();
    // The list also holds a null entry, which has to be skipped without stopping the boss behind
    // it from being added.
    scene->addUnits({off, dead, nullptr, boss});
    EXPECT_EQ(off->display->parent(), nullptr);
    EXPECT_EQ(dead->display->parent(), nullptr);
    EXPECT_EQ(boss->display->parent(), scene->unitLayer().get());
    EXPECT_EQ(boss->hp->parent(), scene->hpLayer().get());
    // The log holds one entry, so the skipped units and the plain addition itself announce
    // nothing.
    EXPECT_EQ(stage.calls, (std::vector<std::string>{"boss:boss"}));
    // The false turns off the check that kept the same dead unit out above.
    scene->addUnit(dead, false);  // a flashscreen brings its dead caster back
    EXPECT_EQ(dead->display->parent(), scene->unitLayer().get());
}

TEST_F(BattleSceneTest, TapsLockNearEnemiesAndMoveOtherwise) {
    // A tap locks an enemy only when it is less than 150 px away on both axes: (649, 449) is 149
    // px off E1 at (500, 300) on each and locks, while 150 px on one axis already makes it a move.
    // Among several candidates the smallest sum of both distances wins, and on a tie the one first
    // in enemyList.
    struct Row {
        const char* what;
        double x, y;
        bool lineChange, ghost, fighting;
        std::vector<std::string> calls;
    } rows[] = {
        {"149 px right and below locks", 649, 449, true, false, true, {"lock:E1"}},
        {"150 px right moves", 650, 400, true, false, true, {"move:650,400,clear"}},
        {"150 px below moves", 500, 450, true, false, true, {"move:500,450,clear"}},
        {"equal sums: the earlier enemy", 1550, 330, true, false, true, {"lock:E2"}},
        {"a ghost hero always moves", 500, 300, true, true, true, {"move:500,300,clear"}},
        {"no line change, enemy on another line", 500, 300, false, false, true, {}},
        {"no line change, ground on another line", 1000, 310, false, false, true, {}},
        {"no line change, ground on the hero's line", 1000, 1000, false, false, true, {"move:1000,1000,clear"}},
        {"above the boundary", 500, 299, true, false, true, {}},
        {"below the boundary", 500, 1201, true, false, true, {}},
        {"not fighting", 500, 300, true, false, false, {}},
    };
    stage.bounds = SceneBoundry{300, 1200, 0, 2000};  // lines of 300 px
    enemy("E1", 500, 300, 1);
    enemy("E2", 1600, 330, 1);  // ties with E3 from (1550, 330)
    enemy("E3", 1500, 330, 1);
    enemy("E4", 500, 700, 2);
    auto h = hero(100, 1000, 3);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The log grows with each tap, so it is emptied for the row to be compared alone.
        stage.calls.clear();
        stage.lineChange = r.lineChange;
        stage.fighting = r.fighting;
        h->ghost = r.ghost;
        scene->onTouchClick(r.x, r.y);
        EXPECT_EQ(stage.calls, r.calls);
    }
}

// A swipe counts from 100 px of vertical travel since the touch went down: 400 to 499 is 99 px and
// does nothing, 500 triggers. The logged number is a direction, 1 for down and -1 for up, and not
// the line to go to.
TEST_F(BattleSceneTest, SwipeChangesTheLineOncePerTouch) {
    hero(100, 550, 3);
    scene->onTouchDown(10, 400);
    scene->onTouchMove(10, 499);
    EXPECT_TRUE(stage.calls.empty());
    scene->onTouchMove(10, 500);
    // The finger travels another 200 px, but the touch has already been used up; only a new
    // onTouchDown allows the next change.
    scene->onTouchMove(10, 700);
    EXPECT_EQ(stage.calls, (std::vector<std::string>{"line:1"}));
    scene->onTouchDown(10, 400);
    scene->onTouchMove(10, 300);
    EXPECT_EQ(stage.calls.back(), "line:-1");
    // No line change on this stage: nothing, unless the hero is a ghost.
    stage.calls.clear();
    stage.lineChange = false;
    scene->onTouchDown(10, 400);
    scene->onTouchMove(10, 600);
    EXPECT_TRUE(stage.calls.empty());
    heroUnit->ghost = true;
    scene->onTouchDown(10, 400);
    scene->onTouchMove(10, 600);
    EXPECT_EQ(stage.calls, (std::vector<std::string>{"line:1"}));
    // The end of the fight outranks the ghost exception: the log keeps its one entry from before.
    stage.fighting = false;
    scene->onTouchDown(10, 400);
    scene->onTouchMove(10, 600);
    EXPECT_EQ(stage.calls.size(), 1u);
}

TEST_F(BattleSceneTest, ClipsGoToTheirLayers) {
    auto clip = gpu::Sprite::create();
    // Lines run from 1 to 3. The values on either side must leave the clip without a parent and
    // not reach past the line layers.
    for (int32_t line : {0, 4}) {
        scene->addActionEffect(clip, line);
        EXPECT_EQ(clip->parent(), nullptr) << line;
    }
    scene->addActionEffect(clip, 3);
    EXPECT_EQ(clip->parent(), scene->effectLayerOfLine(3).get());
    auto n1 = gpu::Sprite::create(), n2 = gpu::Sprite::create(), n3 = gpu::Sprite::create();
    scene->addDamageNum(n1, false, false);
    // Either of the two flags alone is enough to send a number to the critical layer.
    scene->addDamageNum(n2, true, false);
    scene->addDamageNum(n3, false, true);
    EXPECT_EQ(n1->parent(), scene->dmgNumLayer().get());
    EXPECT_EQ(n2->parent(), scene->dmgNumCriticalLayer().get());
    EXPECT_EQ(n3->parent(), scene->dmgNumCriticalLayer().get());
    // After removeAllUnits the line layers are off the display until a sort finds a unit on their line.
    scene->removeAllUnits();
    EXPECT_EQ(scene->effectLayerOfLine(3)->parent(), nullptr);
    scene->addActionEffect(clip, 3);
    EXPECT_EQ(scene->effectLayerOfLine(3)->parent(), nullptr);
    enemy("E", 0, 550, 3);
    scene->sortMidLayer();
    EXPECT_EQ(scene->effectLayerOfLine(3)->parent(), scene->unitLayer().get());
}

// Moving the camera right shifts the middle layer left, so its x is the negative camera position.
// The 600 px take 60 steps of 10 px: -10 after the first and -600 after 59 more.
TEST_F(BattleSceneTest, CameraTweenStepsAndCallsBackOneFrameLater) {
    std::vector<std::string> got;
    TimerFn cb([&](const amf::Value& v) { got.push_back(v.isNull() ? "null" : std::string(v.asString())); });
    scene->moveCameraX(600, true, cb, amf::Value(std::string("p")));
    EXPECT_TRUE(scene->bCameraMoving());
    step();
    EXPECT_DOUBLE_EQ(scene->midLayerX(), -10);
    step(59);
    EXPECT_DOUBLE_EQ(scene->midLayerX(), -600);
    // The camera already counts as standing still here although the callback is yet to come, so
    // code that waits for the callback must not take bCameraMoving for it.
    EXPECT_FALSE(scene->bCameraMoving());
    EXPECT_TRUE(got.empty());
    step();
    EXPECT_EQ(got, (std::vector<std::string>{"p"}));
    // A second tween drops the first one's callback; at once ignores its callback.
    scene->moveCameraX(0, true, cb, amf::Value(std::string("first")));
    step(3);
    // The tween above needed 60 steps for 600 px. With the last argument set, 30 steps are enough
    // for what is left of the way and for the callback. "first" must not turn up in the log, as
    // its tween was replaced after 3 steps.
    scene->moveCameraX(0, true, cb, amf::Value(std::string("second")), true);
    step(30);
    EXPECT_DOUBLE_EQ(scene->midLayerX(), 0);
    EXPECT_EQ(got, (std::vector<std::string>{"p", "second"}));
    // Without a tween the layer jumps to its place. The callback passed along is not called, so
    // the log stays at two entries.
    scene->moveCameraX(300, false, cb);
    step(3);
    EXPECT_DOUBLE_EQ(scene->midLayerX(), -300);
    EXPECT_EQ(got.size(), 2u);
}

// Requests for the mask are counted: after two additions the first removal leaves it up and the
// second takes it away. A further removal finds no mask and must do no harm.
TEST_F(BattleSceneTest, BlackMaskAndMarkers) {
    scene->addBlackMask();
    scene->addBlackMask();
    scene->removeBlackMask();
    EXPECT_NE(scene->layerFixedTop()->getChildByName(BattleScene::BLACK_MASK_NAME), nullptr);
    scene->removeBlackMask();
    EXPECT_EQ(scene->layerFixedTop()->getChildByName(BattleScene::BLACK_MASK_NAME), nullptr);
    scene->removeBlackMask();

    auto h = hero(100, 550, 3);
    auto e = enemy("E", 500, 300, 1);
    scene->markManualAlly("hero");
    EXPECT_EQ(scene->aniSelfCircle()->parent(), h->display.get());
    // An unknown id leaves the circle where it was instead of taking it off the hero.
    scene->markManualAlly("nobody");
    EXPECT_EQ(scene->aniSelfCircle()->parent(), h->display.get());
    // Marking runs in two stages: the selection clip plays on the target first, and the lasting
    // circle takes over when that clip finishes. The test calls the finish callback itself and so
    // need not play the clip.
    scene->markTarget(e.get());
    EXPECT_EQ(scene->aniSelectTarget()->parent(), e->display.get());
    EXPECT_EQ(scene->aniEnemyCircle()->parent(), nullptr);
    scene->aniSelectTarget()->invokeFinishCb();
    EXPECT_EQ(scene->aniEnemyCircle()->parent(), e->display.get());
    // Clearing compares the unit with the marked target, so the death of some other unit, here the
    // hero, leaves the circle alone.
    scene->checkClearTarget(h.get());
    EXPECT_EQ(scene->aniEnemyCircle()->parent(), e->display.get());
    scene->checkClearTarget(e.get());  // the target dies
    EXPECT_EQ(scene->aniEnemyCircle()->parent(), nullptr);
    // A unit that is already dead is refused as a target, so no selection clip is put on it.
    e->dead = true;
    scene->markTarget(e.get());
    EXPECT_EQ(scene->aniSelectTarget()->parent(), nullptr);
}

// Normal and critical numbers lie on different layers, so one of each is added to see that
// freezing and defreezing reach both.
TEST_F(BattleSceneTest, FreezeHoldsTheNumbersAndDodgeTexts) {
    auto num = AniDamageNum::create(-5, false, 2, 0, nullptr);
    auto crit = AniDamageNum::create(-9, true, 2, 0, nullptr);
    auto dodge = MultiLayerMc::create();
    scene->addDamageNum(num, false, false);
    scene->addDamageNum(crit, true, false);
    scene->addAniDodge(dodge);
    scene->freezeAllEffects();
    EXPECT_TRUE(scene->bPaused());
    EXPECT_TRUE(num->isPaused());
    EXPECT_TRUE(crit->isPaused());
    scene->defreezeAllEffects();
    EXPECT_FALSE(scene->bPaused());
    EXPECT_FALSE(num->isPaused());
    EXPECT_FALSE(crit->isPaused());
}

TEST_F(BattleSceneTest, DebugBoxOnlyWithBothDevelopmentSwitches) {
    // Checks against the count found at the start, so the test does not depend on how many
    // children the middle layer has from the beginning.
    const size_t before = size_t(scene->layerMiddle()->numChildren());
    scene->showDebugInfo();
    EXPECT_EQ(size_t(scene->layerMiddle()->numChildren()), before);
    CoreConstant::DEVELOPMENT_MODE = CoreConstant::DEVELOPMENT_BATTLE_SCENE_DETAIL_MODE = true;
    scene->showDebugInfo();
    // The switches are static and would carry over into other tests. They are turned off before
    // the ASSERT, which leaves the test at once when it fails.
    CoreConstant::DEVELOPMENT_MODE = CoreConstant::DEVELOPMENT_BATTLE_SCENE_DETAIL_MODE = false;
    ASSERT_EQ(size_t(scene->layerMiddle()->numChildren()), before + 1);
    // The box is the lowest child, so the rest of the layer is drawn above it. Its corner is the
    // upper left corner of the walkable bounds.
    auto box = scene->layerMiddle()->getChildAt(0);
    EXPECT_DOUBLE_EQ(box->x(), stage.bounds.left);
    EXPECT_DOUBLE_EQ(box->y(), stage.bounds.top);
}

// A scene left with its atlases kept (the next block shows the same scene) is disposed again at the battle's
// end: only a disposal that asks for its atlases releases them, and only once.
TEST_F(BattleSceneTest, ASecondDisposalReleasesTheKeptAtlasesWhenItAsksForThem) {
    auto& scenes = SceneInfoManager::instance();  // its description class is known before one is written
    const std::string url = "art_assets/scenes/field";
    test::writeAtlasFolder(roots->install, url + "/textures", "scene.png", {{"sky", 8, 8}});
    roots->putInstall(url + "/field.xml",
                      "<Stage><Layer isAnchor=\"true\" refWidth=\"1280\" refHeight=\"720\"/>"
                      "<Layer name=\"bg\" isBg=\"true\"><Element type=\"bitmap\" itemName=\"sky\" name=\"sky\" "
                      "depth=\"0\" x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\" rotation=\"0\"/></Layer></Stage>");
    auto info = std::make_shared<SceneInfo>();
    info->name = "field";
    info->sceneUrl = url;
    info->xmlUrl = url + "/field.xml";
    info->init();
    // The description is serialized and stored as the scene's snapshot beside its XML, from where
    // initScene can load the scene by its name.
    auto snapshot = Utility::compressObjToByteArray(amf::Value(info));
    roots->putInstall(url + "/stage.amf3", std::string(snapshot.begin(), snapshot.end()));
    // A scene of its own, apart from the fixture's, as this test disposes it more than once.
    auto field = BattleScene::create(960, 640);
    bool built = false;
    scenes.initScene(*field, "field", [&](SceneStage&) { built = true; });
    // The scene is built over several frames; the limit of 30 turns a load that never ends into a
    // failed check.
    for (int i = 0; i < 30 && !built; ++i) step();
    ASSERT_TRUE(built);
    auto loaded = [&] { return TextureManager::instance().isLoaded(url + "/textures"); };
    ASSERT_TRUE(loaded());

    field->disposeWithoutTextures();
    EXPECT_TRUE(loaded());
    field->dispose();  // still without its atlases
    EXPECT_TRUE(loaded());
    // The flag is read at disposal, so a scene that is already disposed can still be told to
    // release its atlases by setting it and disposing again.
    field->disposeTextures = true;
    field->dispose();
    EXPECT_FALSE(loaded());
    // Along with the atlases the manager's entry for the scene has to go.
    EXPECT_EQ(scenes.mapInfos().count("field"), 0u);
}

TEST_F(BattleSceneTest, UnitViewShowsItsBarFromTheFirstLossAndItsNumbersOnTheScene) {
    BattleUnitView view(scene, nullptr, 2);
    // The ratio runs from 0 to 1. At full health the bar stays hidden until the first loss; after
    // that it remains visible, even when the unit is healed back to 1.
    view.refreshHpBar(1);
    EXPECT_FALSE(view.hpBar()->visible());
    view.refreshHpBar(0.25);
    EXPECT_TRUE(view.hpBar()->visible());
    EXPECT_DOUBLE_EQ(view.hpFill(), 0.25);
    view.refreshHpBar(1);
    EXPECT_TRUE(view.hpBar()->visible());
    // A ratio such as 0 divided by 0 is not a number; it has to show as an empty bar and not reach
    // the bar's width.
    view.refreshHpBar(std::nan(""));
    EXPECT_DOUBLE_EQ(view.hpFill(), 0);
    // A plain 40 x 90 quad stands in for the figure, so the width and height the view reports can
    // be traced to it.
    auto figure = gpu::Quad::create(40, 90);
    view.setFigure(figure);
    EXPECT_DOUBLE_EQ(view.unitWidth(), 40);
    EXPECT_DOUBLE_EQ(view.currentActionHeight(), 90);
    // The numbers are put on the scene's layers and not on the unit's own display. The x of 100
    // must therefore arrive unchanged, and the critical hit goes to the critical layer.
    view.addDamageNum(35, false, 2, 0, 100, 200, false);
    view.addDamageNum(120, true, 2, 0, 100, 200, true);
    ASSERT_EQ(scene->dmgNumLayer()->numChildren(), 1);
    ASSERT_EQ(scene->dmgNumCriticalLayer()->numChildren(), 1);
    EXPECT_DOUBLE_EQ(scene->dmgNumLayer()->getChildAt(0)->x(), 100);
}
