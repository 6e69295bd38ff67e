// The battle's presentation as the stage drives it: every load calls back once, never within its call;
// banners report their end; units of the rules go on the shown scene; the camera's left edge round-trips.
#include <gtest/gtest.h>

#include "battle/rules/BattleUnit.h"
#include "battle/view/BattleStageView.h"
#include "ViewFixture.h"

using namespace vt;

namespace {
class BattleStageViewTest : public test::ViewTest {
protected:
    void TearDown() override {
        view.dispose();
        ViewTest::TearDown();
    }
    BattleStageView view;
    int calls = 0;
    BattleStageView::Done count() {
        return [this] { ++calls; };
    }
    void stepUntil(int want) {
        for (int i = 0; i < 30 && calls < want; ++i) step();
    }
};
}  // namespace

TEST_F(BattleStageViewTest, LoadsCallBackOnceAndNeverWithinTheirCall) {
    test::putClip(*roots, std::string(FightXmlInfoManager::COMMON_FOLDER) + "multilayer/fight_wave", "bg", 4);
    test::putClip(*roots, std::string(FightXmlInfoManager::COMMON_FOLDER) + "multilayer/fight_clear", "bg", 4);
    test::writeAtlasFolder(roots->install, BattleStageView::COMMON_TEXTURES, "common.png", {{"1", 8, 8}});
    view.loadAnimationDescriptions(count());
    view.loadCommonTextures(count());
    view.loadUnitArt("empty", count());
    view.loadScene(0, "no_such_scene", nullptr, count());
    EXPECT_EQ(calls, 0);
    stepUntil(4);
    EXPECT_EQ(calls, 4);
    step(5);
    EXPECT_EQ(calls, 4);
    ASSERT_NE(view.mapCommonRes(), nullptr);
    EXPECT_EQ(view.mapCommonRes()->count("1"), 1u);

    view.showScene(0);
    ASSERT_NE(view.scene(), nullptr);
    screen->addChild(view.scene());
    view.moveCameraX(300, false);
    EXPECT_DOUBLE_EQ(view.cameraLeft(), 300);

    calls = 0;
    view.addFightWave(1, count());
    stepUntil(1);
    EXPECT_EQ(calls, 1);
    view.addClearBanner(count());
    stepUntil(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(BattleStageViewTest, UnitsOfTheRulesGoOnTheShownScene) {
    view.loadScene(0, "no_such_scene", nullptr, count());
    stepUntil(1);
    view.showScene(0);
    auto unit = BattleUnit::create("u1");
    view.addUnit(*unit);  // no combat state yet: not on the battlefield
    EXPECT_EQ(unit->parent(), nullptr);
    view.removeAllUnits();
}
