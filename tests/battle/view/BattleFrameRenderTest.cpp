// One battle frame drawn headless: two skeletal figures on the scene's unit layer and a floating damage number
// above them, read back as pixels.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "battle/view/BattleScene.h"
#include "battle/view/animation/AniDamageNum.h"
#include "battle/view/unit/BattleUnitResHolder.h"
#include "display/texture/TextureManager.h"
#include "platform/skeleton/WorldClock.h"
#include "support/BattleSceneFakes.h"
#include "support/HeadlessGl.h"
#include "support/Pixels.h"

using namespace vt;
using test::near;
using test::Rgb;

namespace {
class BattleFrameRenderTest : public test::ViewTest {};
}  // namespace

TEST_F(BattleFrameRenderTest, FiguresAndDamageNumbersAreDrawn) {
    auto engine = test::headlessEngine(400, 200);
    test::putSkeletalUnit(*roots, "hero001");
    int loaded = 0;
    // The unit art and the digit atlas arrive through callbacks, so the loop further down steps
    // until both are there, for at most 30 frames.
    BattleUnitResHolder::preloadUnit("hero001", [&] { ++loaded; });
    std::vector<test::AtlasRegion> digits;
    // The digit regions are plain yellow, so a yellow pixel in the frame can only come from the
    // damage number: the figures are sampled as red and green.
    for (char c = '0'; c <= '9'; ++c) digits.push_back({std::string("enemy_damage_n_") + c, 12, 16, 0xFFFF00FF});
    test::writeAtlasFolder(roots->install, "art_assets/fight/common/textures", "common.png", digits);
    TextureMapPtr common;
    TextureManager::instance().loadTextures("art_assets/fight/common/textures",
                                            TextureLoadedFn([&](const TextureMapPtr& m) { common = m; }), true);
    for (int i = 0; i < 30 && (!loaded || !common); ++i) step();
    ASSERT_EQ(loaded, 1);
    ASSERT_NE(common, nullptr);

    auto scene = BattleScene::create(400, 200);
    engine->stage().addChild(scene);
    std::vector<std::shared_ptr<ArmatureAgent>> figures;
    std::vector<std::shared_ptr<test::FakeSceneUnit>> units;
    for (double x : {0.0, 200.0}) {
        auto agent = BattleUnitResHolder::createArmature("hero001");
        ASSERT_NE(agent, nullptr);
        // The arm figure's body stands 100 px right and 50 px below its unit's origin.
        auto u = test::FakeSceneUnit::make("u" + std::to_string(int(x)), x, 80, 1);
        u->display->addChild(agent->display());
        agent->play("01", true);
        scene->addUnit(u);
        figures.push_back(agent);
        units.push_back(u);
    }
    scene->sortMidLayer();
    // The order matters: the motion description has to be in place before init reads the
    // descriptions, and the number is created after that.
    roots->putInstall(std::string(FightXmlInfoManager::COMMON_FOLDER) + "num_normal.xml", test::layerMotion("n", 20));
    FightXmlInfoManager::init(false);
    auto num = AniDamageNum::create(-42, false, 2, 0, common);
    num->setX(150);
    num->setY(20);
    scene->addDamageNum(num, false, false);
    // The figures take their pose from the shared skeleton clock, so it is advanced before the
    // frame is drawn and read back.
    skeleton::WorldClock::shared().advanceTime(0.1);
    engine->nextFrame(0);
    auto frame = engine->renderer().readBackBuffer();
    // With the unit at (0, 80) and the body offset of (100, 50), the body stands at (100, 130);
    // the second unit is 200 px further right, hence 297 in the next check.
    EXPECT_TRUE(near(test::at(frame, 97, 130), Rgb{255, 0, 0}));  // first figure's body
    EXPECT_TRUE(near(test::at(frame, 297, 130), Rgb{255, 0, 0}));  // second figure's body
    // At x 113 this is the hand of the first figure, 16 px right of its body sample.
    EXPECT_TRUE(near(test::at(frame, 113, 130), Rgb{0, 255, 0}));  // its hand
    EXPECT_TRUE(near(test::at(frame, 155, 28), Rgb{255, 255, 0}));  // the "4" of the number
    EXPECT_TRUE(near(test::at(frame, 160, 28), Rgb{255, 255, 0}));  // the "2" overlapping it
    // A spot away from figures and number stays black, so the colours above do not come from a
    // filled background.
    EXPECT_TRUE(near(test::at(frame, 50, 180), Rgb{0, 0, 0}));
    // The figures are disposed before the scene that displays them.
    for (auto& f : figures) f->dispose();
    scene->dispose();
}
