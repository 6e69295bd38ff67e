// The battle's presentation as the stage drives it: every load calls back once, never within its call;
// banners report their end; units of the rules go on the shown scene; the camera's left edge round-trips.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "app/loading/ProgressLoadingContent.h"
#include "app/scene/SceneInfo.h"
#include "app/scene/SceneInfoManager.h"
#include "app/ui/GpuMain.h"
#include "battle/rules/BattleUnit.h"
#include "battle/view/BattleStageView.h"
#include "battle/view/BattleUnitView.h"
#include "battle/view/panel/BattleContent.h"
#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/MotionXml.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/texture/TextureManager.h"
#include "platform/image/ImageDecoder.h"
#include "support/AtlasFiles.h"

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

// Read in the loading rather than in the battle's first frames: the HUD's folder and its icon folders are loaded
// as the HUD asks for them, and the allies' busts are decoded on other threads for their figures to take.
TEST_F(BattleStageViewTest, TheHudsFoldersLoadAndTheAlliesBustsDecodeAheadInTheLoading) {
    const char* folders[] = {BattleContent::TEXTURE_PATH, BattleContent::HERO_ICONS, BattleContent::SKILL_ICONS};
    for (const char* folder : folders) test::writeAtlasFolder(roots->install, folder, "sheet.png", {{"a", 8, 8}});
    const std::string bust = std::string(BattleUnitView::BUST_FOLDER) + "with_bust.png";
    const auto bytes = image::ImageDecoder::encodePng(image::Bitmap(6, 4, 0x336699FF));
    roots->putInstall(bust, std::string(bytes.begin(), bytes.end()));
    auto& loader = image::ImageLoader::shared();
    loader.clear();
    view.loadHudTextures({"with_bust", "without_bust", "", "with_bust"}, count());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(loader.decodedAhead(), 1u) << "one decode for the one bust there is";
    stepUntil(1);
    step(5);
    EXPECT_EQ(calls, 1);
    for (const char* folder : folders) EXPECT_TRUE(TextureManager::instance().isLoaded(folder)) << folder;
    // The figure's load of the bust takes the picture decoded ahead.
    bool served = false;
    ResManager::instance().getDisplayRes(bust, [&](const ImageViewPtr& v, const amf::Value&) { served = v && v->hasPixels(); });
    EXPECT_EQ(loader.decodedAhead(), 0u);
    step();
    EXPECT_TRUE(served);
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

TEST_F(BattleStageViewTest, BlackTransitionCoversThenEndsOnceAndGivesTheTouchesBack) {
    test::writeAtlasFolder(roots->install, ProgressLoadingContent::TEXTURE_PATH, "progress.png",
                           {{"mask_b", 4, 32}, {"mask_a_grid9", 4, 4}, {"progress_bar_bg", 402, 6}, {"progress_bar_grid9", 4, 4}});
    // The curtain sweeps for 20 frames.
    UIXmlInfoManager::instance().mapCommonInfo["loading.xml"] = std::make_shared<XMLInfo>(test::parseXml(
        test::motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"true\""}, {"index=\"19\""}})));
    auto& ui = UIMain::instance();
    ui->setSize(1280, 720);
    screen->addChild(ui);
    std::vector<std::string> seen;
    view.blackTransition([&] { seen.push_back("covered " + std::to_string(ui->panelLayer()->touchable())); },
                         [&] { seen.push_back("ended " + std::to_string(ui->panelLayer()->touchable())); });
    EXPECT_TRUE(seen.empty());
    for (int i = 0; i < 60 && seen.size() < 2; ++i) step();
    step(30);
    // Touch is off while the view is covered and back on once the transition is over.
    EXPECT_EQ(seen, (std::vector<std::string>{"covered 0", "ended 1"}));
    EXPECT_TRUE(ui->topLayer()->touchable());

    // Taking the loading screen down calls back once it has gone, also when no screen was up.
    int gone = 0;
    view.hideLoadingScreen([&] { ++gone; });
    step(30);
    EXPECT_EQ(gone, 1);
    ui->removeFromParent();
}

// A block's scene goes when the battle leaves the block: disposed at once, its atlases kept for the battle's end
// when asked, which releases them with the scenes still held.
TEST_F(BattleStageViewTest, ALeftBlocksSceneIsDisposedAndItsKeptAtlasesGoWithTheBattle) {
    // The manager registers the description's class, which the snapshot written below is typed by.
    SceneInfoManager::instance();
    auto writeScene = [&](const std::string& name) {
        const std::string url = "art_assets/scenes/" + name;
        test::writeAtlasFolder(roots->install, url + "/textures", "scene.png", {{"sky", 8, 8}});
        roots->putInstall(url + "/" + name + ".xml",
                          "<Stage><Layer isAnchor=\"true\" refWidth=\"1280\" refHeight=\"720\"/>"
                          "<Layer name=\"bg\" isBg=\"true\"><Element type=\"bitmap\" itemName=\"sky\" name=\"sky\" "
                          "depth=\"0\" x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\" rotation=\"0\"/></Layer></Stage>");
        auto info = std::make_shared<SceneInfo>();
        info->name = name;
        info->sceneUrl = url;
        info->xmlUrl = url + "/" + name + ".xml";
        info->init();
        auto bytes = Utility::compressObjToByteArray(amf::Value(info));
        roots->putInstall(url + "/stage.amf3", std::string(bytes.begin(), bytes.end()));
        return url + "/textures";
    };
    const std::string field = writeScene("field"), cave = writeScene("cave");
    auto loaded = [](const std::string& folder) { return TextureManager::instance().isLoaded(folder); };
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "atlases kept" : "atlases released");
        calls = 0;
        view.loadScene(0, "field", nullptr, count());
        view.loadScene(1, "cave", nullptr, count());
        stepUntil(2);
        ASSERT_EQ(calls, 2);
        view.showScene(0);
        const BattleScenePtr first = view.scene();
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(loaded(field));
        view.disposeScene(0, keep);
        EXPECT_EQ(first->parent(), nullptr);
        EXPECT_EQ(first->info(), nullptr) << "disposed";
        EXPECT_EQ(loaded(field), keep);
        view.showScene(1);
        ASSERT_NE(view.scene(), nullptr);
        EXPECT_NE(view.scene(), first);
        EXPECT_EQ(view.scene()->parent(), GpuMain::layer0().get());
        view.showScene(0);
        EXPECT_NE(view.scene(), first) << "a disposed scene is not shown again";
        view.dispose();
        EXPECT_FALSE(loaded(field));
        EXPECT_FALSE(loaded(cave));
        EXPECT_EQ(SceneInfoManager::instance().mapInfos().count("field"), 0u);
    }
}
