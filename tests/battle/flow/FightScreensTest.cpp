// The battle's screens on the UI root: a story fight shows one of the language's loading pictures (a stored one
// replacing the installed one of its name), the stage's loading progress moves its bar, and the HUD gets its
// hero cards in the first battle of a run too.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/AppFixture.h"
#include "app/loading/PanelProgressLoading.h"
#include "battle/flow/FightModule.h"
#include "battle/flow/stage/InstanceData.h"
#include "battle/view/panel/BattleBottom.h"
#include "battle/view/panel/BattleContent.h"
#include "battle/view/panel/BattleScreens.h"
#include "battle/view/panel/PanelBattle.h"
#include "core/base/Utility.h"
#include "model/hero/Hero.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/gpu/Stage.h"
#include "support/AtlasFiles.h"
#include "support/LogCapture.h"

namespace vt {
namespace {

// A stage that reports loading progress when the test says so.
class ProgressStage : public BattleStage {
public:
    // Runs the stage's own progress callback at once, so a test sees the effect as soon as this
    // returns. With no callback set it does nothing.
    void report(double fraction) {
        if (cbStageProgress_) cbStageProgress_(fraction);
    }
};

// The set-up builds a stage whose progress the test reports.
struct ProgressFightLink : FightFeatureLink {
    // Keeps a reference to the fixture's pointer, not a copy, so that a stage built deep inside
    // the module shows up in the test. The link must therefore not be used after the fixture is
    // gone.
    explicit ProgressFightLink(std::shared_ptr<ProgressStage>& s) : stage(s) {}
    std::shared_ptr<ProgressStage>& stage;
    // Every build overwrites the fixture's pointer. The tests watch it turn from null to set to
    // learn that the module has reached its build step.
    BattleStagePtr buildStage(FightModule&) override {
        stage = std::make_shared<ProgressStage>();
        return stage;
    }
};

class FightScreensTest : public test::AppTest {
protected:
    // The link goes in before the module is made, so whatever stage the module builds comes from
    // it. The UI root is put on a stage of the same 1280 x 720 size.
    void SetUp() override {
        AppTest::SetUp();
        UIMain::instance()->setSize(1280, 720);
        screen->addChild(UIMain::instance());
        FightFeatureLink::install(std::make_shared<ProgressFightLink>(stage));
        auto story = std::make_shared<InstanceData>();
        story->id = "inst_1";
        story->arenaBlocks.push_back(std::make_shared<ArenaBlock>());
        inst = story;
        fm = std::make_shared<FightModule>();
    }
    // Undoes SetUp from the inside out: the module lets go of its fight first, then the stage, the
    // user and the UI root go. The link is uninstalled while the member it refers to still exists.
    void TearDown() override {
        fm->resetForTests();
        fm.reset();
        stage.reset();
        UserManager::instance().resetForTests();
        UIMain::instance()->removeFromParent();
        FightFeatureLink::install(nullptr);
        AppTest::TearDown();
    }
    // Puts a picture where the loading screen looks for the current language, in the storage root
    // or the install root. The file holds only the text "png", so tests can check which name was
    // chosen but not what is drawn.
    void picture(bool stored, const std::string& name) {
        const std::string rel = std::string(FightModule::LOADING_BG_FOLDER) + Constant::CLIENT_CURRENT_LANGUAGE + "/" + name;
        if (stored) roots->putStorage(rel, "png");
        else roots->putInstall(rel, "png");
    }
    // Looks the panel up in the UI root's cache on each call and gives null when none is cached or
    // it has another type, hence the ASSERT_TRUE before its use. The pointer owns nothing, so ask
    // again after a reset instead of keeping it.
    PanelProgressLoading* panel() {
        return dynamic_cast<PanelProgressLoading*>(UIMain::instance()->cachedPanel(UiConstant::PANEL_PROGRESS_LOADING).get());
    }
    // Starts the story fight for the tactical data key "tc", the key under which the HUD test
    // stores its user's team. The result callback is empty because no test here plays a fight to
    // its end.
    void enter() {
        fm->enterInstFight("g1", "tc", inst, std::nullopt, [](const std::string&, bool) {});
    }

    test::LogCapture log;
    gpu::StagePtr screen = gpu::Stage::create(1280, 720);
    std::shared_ptr<FightModule> fm;
    std::shared_ptr<ProgressStage> stage;
    BaseInstanceDataPtr inst;
};

}  // namespace

TEST_F(FightScreensTest, StoryFightShowsOneOfTheLanguagesLoadingPictures) {
    picture(false, "loading_001.png");
    picture(false, "loading_002.png");
    picture(true, "loading_002.png");  // the stored copy stands for the installed one
    picture(true, "loading_003.png");
    // A picture in a subfolder must not be offered: the expected set below has no x.png.
    roots->putInstall(std::string(FightModule::LOADING_BG_FOLDER) + Constant::CLIENT_CURRENT_LANGUAGE + "/sub/x.png", "png");
    std::set<std::string> chosen;
    // The choice varies from one entry to the next, so the fight is entered often enough to see
    // every picture. If the three are equally likely, the chance that 40 entries leave one out is
    // about 3 x (2/3)^40, less than one in a million.
    for (int i = 0; i < 40; ++i) {
        enter();
        ASSERT_TRUE(panel());
        ASSERT_EQ(panel()->parent(), UIMain::instance()->progressLayer().get()) << "the loading screen is not on its layer";
        chosen.insert(panel()->progressContent()->picName());
        // Ends this entry, so that the next round enters a fresh fight and chooses again.
        fm->resetForTests();
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"loading_001.png", "loading_002.png", "loading_003.png"}));
}

TEST_F(FightScreensTest, WithoutPicturesTheScreenKeepsItsBackground) {
    // The panel is made ahead of the fight so that it already has a background. As no picture was
    // put in the language's folder, entering the fight must leave that name alone.
    UIMain::instance()->createPanel(UiConstant::PANEL_PROGRESS_LOADING, false);
    ASSERT_TRUE(panel());
    panel()->bg("kept.png");
    enter();
    EXPECT_EQ(panel()->progressContent()->picName(), "kept.png");
}

TEST_F(FightScreensTest, StageLoadingMovesTheBar) {
    // The frames have to be on disk before the fight is entered, because the test waits below for
    // the loading content to be built.
    test::writeAtlasFolder(roots->install, ProgressLoadingContent::TEXTURE_PATH, "progress.png",
                           {{"mask_b", 4, 32}, {"mask_a_grid9", 4, 4}, {"progress_bar_bg", 402, 6}, {"progress_bar_grid9", 4, 4}});
    enter();
    // The test itself gives the signal that the loading screen is showing. The stage is built some
    // frames after that, so the loop steps up to the delay plus five frames and stops as soon as
    // the link has handed out a stage.
    fm->onUILoadingShowed();
    for (int i = 0; i < FightModule::STAGE_BUILD_DELAY_FRAMES + 5 && !stage; ++i) step();
    ASSERT_TRUE(stage);
    ASSERT_TRUE(panel());
    // Bounded, so that content which is never built fails the next assertion instead of hanging
    // the test.
    for (int i = 0; i < 30 && !panel()->progressContent()->built(); ++i) step();
    ASSERT_TRUE(panel()->progressContent()->bar()) << "the loading screen never built";
    stage->report(0.5);
    // No frame is stepped after the report, so the bar has to take its new width at once and not
    // glide to it.
    EXPECT_DOUBLE_EQ(panel()->progressContent()->bar()->width(), ProgressLoadingContent::BAR_WIDTH * 0.5);
}

TEST_F(FightScreensTest, FirstBattleOfTheRunGivesItsHudTheTeamLeadsCards) {
    BattleScreens::install();
    test::writeAtlasFolder(roots->install, BattleContent::TEXTURE_PATH, "battle.png", {{"dot", 4, 4}});
    auto user = std::make_shared<User>();
    user->id = "p1";
    auto tc = std::make_shared<UserTacticalData>();
    tc->heroSlots.resize(6);
    // Slots 2 and 4 are the lead's places of two different teams, and the other four slots stay
    // empty. So two cards are expected, not six.
    for (int slot : {2, 4}) {
        auto h = std::make_shared<Hero>();
        h->id = "hero" + std::to_string(slot);
        h->battleIdx = slot;
        tc->heroSlots[static_cast<size_t>(slot)] = h;
    }
    user->setTacticalData("tc", tc);
    UserManager::instance().user = user;
    // Guards the premise: with a HUD already cached, showPanel would not have to create one and
    // the test would prove nothing about the first battle.
    ASSERT_FALSE(UIMain::instance()->cachedPanel(FightModule::PANEL_BATTLE)) << "the run has shown no HUD yet";

    enter();
    fm->onUILoadingShowed();
    for (int i = 0; i < FightModule::STAGE_BUILD_DELAY_FRAMES + 5 && !stage; ++i) step();
    ASSERT_TRUE(stage);
    fm->showPanel(true);
    auto hud = std::dynamic_pointer_cast<PanelBattle>(UIMain::instance()->cachedPanel(FightModule::PANEL_BATTLE));
    ASSERT_TRUE(hud);
    // The HUD's content loads over several frames, and its bottom part and cards are looked at
    // only once it has loaded.
    for (int i = 0; i < 30 && !hud->battleContent()->loaded(); ++i) step();
    ASSERT_TRUE(hud->battleContent()->loaded());
    ASSERT_TRUE(hud->battleContent()->bottom());
    EXPECT_EQ(hud->battleContent()->bottom()->cards().size(), 2u);
}

}  // namespace vt
