// The drawn view's side of the scripted scenes: the scene's black mask, the camera glide that reports its
// arrival, movies and motions that are missing end instead of holding the script, and the dialogue panel.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/stage/InstanceData.h"
#include "battle/rules/BattleUnit.h"
#include "battle/view/BattleStageView.h"
#include "battle/view/dialog/PanelBattleDialog.h"
#include "battle/view/panel/BattleScreens.h"

using namespace vt;

namespace {

class ScriptSceneViewTest : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        view = std::make_shared<BattleStageView>();
        bool loaded = false;
        // No scene of this name is prepared, yet the load must still call back. The tests then
        // work on a scene without art.
        view->loadScene(0, "no_such_scene", nullptr, [&] { loaded = true; });
        for (int i = 0; i < 10 && !loaded; ++i) step();
        ASSERT_TRUE(loaded);
        view->showScene(0);
        ASSERT_TRUE(view->scene());
        // The scene goes on the test's screen so that stepped frames reach it; the camera glide
        // needs them to move on.
        screen->addChild(view->scene());
    }
    void TearDown() override {
        view->dispose();
        ViewTest::TearDown();
    }
    std::shared_ptr<BattleStageView> view;
};

TEST_F(ScriptSceneViewTest, TheBlackMaskComesAndGoesAndTheCameraReportsItsArrival) {
    view->setSceneBlack(true);
    // The mask is looked up by name on the fixed top layer, so the test needs no pointer to it and
    // sees that it is really removed, not just hidden.
    EXPECT_NE(view->scene()->layerFixedTop()->getChildByName(BattleScene::BLACK_MASK_NAME), nullptr);
    view->setSceneBlack(false);
    EXPECT_EQ(view->scene()->layerFixedTop()->getChildByName(BattleScene::BLACK_MASK_NAME), nullptr);

    int arrived = 0;
    view->moveCameraXThen(0, [&] { ++arrived; });
    EXPECT_EQ(arrived, 0) << "never within the call";
    // The glide's length is not fixed here: the loop ends at the first report, and after 30 steps
    // the check below fails.
    for (int i = 0; i < 30 && !arrived; ++i) step();
    EXPECT_EQ(arrived, 1);
}

TEST_F(ScriptSceneViewTest, AMissingMovieShakeOrMotionEndsOnTheNextFrame) {
    auto actor = BattleUnit::create("actor", true);
    int ended = 0;
    view->playStoryMovie("no_such_movie", false, [&] { ++ended; });
    view->shakeScreen("no_such_shake.xml", [&] { ++ended; });
    view->playActorMotion(*actor, "no_such_motion.xml", [&] { ++ended; });
    // None of the three may call back from inside its own call. One step later all have, so a
    // script waiting on any of them goes on after a single frame.
    EXPECT_EQ(ended, 0);
    step();
    EXPECT_EQ(ended, 3);
    actor->dispose();
}

TEST_F(ScriptSceneViewTest, DialogueLinesGoToTheBattleDialoguePanelOnTheTopLayer) {
    // The screens are installed before the first line is shown, since the panel is then looked up
    // in UIMain by its name.
    BattleScreens::install();
    UIMain::instance()->setSize(1280, 720);
    int next = 0, skip = 0;
    BattleDialogUiData line;
    line.str = "你好";
    line.name = "甲";
    view->showDialogLine(line, [&] { ++next; }, [&] { ++skip; });
    EXPECT_EQ(UIMain::instance()->topLayer()->name(), UiConstant::PANEL_BATTLE_DIALOG);
    auto panel = std::dynamic_pointer_cast<PanelBattleDialog>(UIMain::instance()->cachedPanel(UiConstant::PANEL_BATTLE_DIALOG));
    ASSERT_TRUE(panel);
    for (int i = 0; i < 5; ++i) step();
    // The counters are summed, so a call to either callback during the five steps would show.
    EXPECT_EQ(next + skip, 0) << "the player passes the line, not the view";
    // Hiding is the view's own act: it takes the panel off the top layer with no tap from the
    // player.
    view->hideDialog();
    EXPECT_EQ(UIMain::instance()->topLayer()->name(), "");
}

}  // namespace
