// The won result shakes the UI root's panel layer with the battle's common motion, through the answer the
// battle installs for the UI root, also after the battle has released its descriptors.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ResultFixture.h"
#include "app/ui/UIMain.h"
#include "battle/view/FightXmlInfoManager.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

class ResultShakeTest : public test::ResultTest {
protected:
    void TearDown() override {
        UIBattleMotionLink::install(nullptr);
        ResultTest::TearDown();
    }
    // The released battle: the common folders read, then everything let go but the result's shake.
    void battleReleased() {
        const std::string common = FightXmlInfoManager::COMMON_FOLDER;
        roots->putInstall(common + "screen_shake_win.xml", test::layerMotion("shake", 4));
        roots->putInstall(common + "shake_target.xml", test::layerMotion("shake", 2));
        FightXmlInfoManager::init(false);
        FightXmlInfoManager::instance()->releaseAll();
        ASSERT_EQ(FightXmlInfoManager::instance()->readCommonXmlInfo("shake_target.xml"), nullptr);
    }
    void openWon() {
        auto data = std::make_shared<FightResultUiData>();
        data->isWin = true;
        panel->initData(data);
        panel->showWinOrLose(true);
        open();
    }
};

TEST_F(ResultShakeTest, TheWonResultShakesThePanelLayerWithTheReleasedBattlesMotion) {
    FightXmlInfoManager::installUiMotions();
    battleReleased();
    winClip();
    auto ui = UIMain::instance();
    const auto& layer = ui->panelLayer();
    test::LogCapture log;
    openWon();
    // The motion moves the layer 10 px a frame, then puts it back where it stood.
    std::vector<double> xs;
    for (int i = 0; i < 8; ++i) {
        step();
        xs.push_back(layer->x());
    }
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 0.0) << "the panel layer never moved";
    EXPECT_EQ(layer->x(), 0.0) << "the shake left the layer off its place";
    EXPECT_FALSE(log.has("缺少 screen_shake_win.xml"));
    // A second win shakes again with the same player.
    ui->shakeOnce(PanelFightResult::ID);
    step(2);
    EXPECT_GT(layer->x(), 0.0);
}

TEST_F(ResultShakeTest, WithoutTheBattlesAnswerTheResultDoesNotShakeAndSaysWhy) {
    battleReleased();
    winClip();
    auto ui = UIMain::instance();
    test::LogCapture log;
    openWon();
    step(8);
    EXPECT_EQ(ui->panelLayer()->x(), 0.0);
    EXPECT_TRUE(log.has("缺少 screen_shake_win.xml"));
}

}  // namespace
