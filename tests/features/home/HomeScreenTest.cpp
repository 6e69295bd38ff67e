// The home screen on the generated sample content: the panel's taps, scene switching and tables, the module's
// roads into features, and headless pixel checks of the three scenes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "features/home/AnimatedFigure.h"
#include "features/home/HomeModule.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeReturnPanelMultiLayer.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/HomeShowTowPanelMultiLayer.h"
#include "features/home/ui/HomeTop.h"
#include "features/home/ui/PanelHome.h"
#include "frame/ConfirmModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/view/UserInfoUiData.h"
#include "platform/image/ImageDecoder.h"
#include "screens/background/Background.h"
#include "screens/base/SharedScreens.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "support/HeadlessGl.h"
#include "support/LogCapture.h"
#include "support/Pixels.h"
#include "support/SampleScreens.h"
#include "support/ScopedInstall.h"
#include "support/TempRoots.h"

namespace vt::test {
namespace {

// The base for the home tests. A test gets its panel from stageHome, or creates one itself when
// values must be set before the home is built.
class HomeScreenTest : public SampleScreens {
protected:
    void SetUp() override {
        SampleScreens::SetUp();
        engine = headlessEngine(1280, 720);
        // The stage is cleared to black, so a coloured pixel in a readback has to come from
        // something that was drawn.
        engine->stage().setColor(0x000000);
    }
    // Undoes SetUp in reverse: the panel is disposed and the links and singletons are reset while
    // the engine still exists, then the engine goes, and the base class last. The null check
    // covers tests that never filled the panel member.
    void TearDown() override {
        if (panel) panel->dispose();
        panel.reset();
        HomeFeatureLink::install(nullptr);
        UIMain::resetForTests();
        BaseModule::resetForTests();
        UserManager::instance().resetForTests();
        engine.reset();
        SampleScreens::TearDown();
    }
    // Puts a sized panel on the stage and steps until its home scene exists. With fresh false an
    // already created panel is kept, so whatever a test set on it beforehand is still there when
    // the home is built; without a panel one is created either way.
    void stageHome(bool fresh = true) {
        if (fresh || !panel) panel = PanelHome::create();
        panel->setSize(1280, 720);
        // The panel's listed events go to the log, so log.ids() gives the raised events in order.
        for (const auto& e : panel->eventList()) panel->addCallback(e, &log);
        engine->stage().addChild(panel);
        // The scene is not there at once but appears after some frames. The loop stops at the
        // first frame that has it and gives up after 30.
        for (int i = 0; i < 30 && !panel->homeContent()->homeScene(); ++i) step();
        ASSERT_TRUE(panel->homeContent()->homeScene()) << "the home never built";
    }
    // Draws the stage as it stands and reads the pixels back. It steps no frame, so a test must
    // step an animation to the wanted point first.
    image::Bitmap frame() {
        engine->renderer().renderStage(engine->stage());
        return engine->renderer().readBackBuffer();
    }
    std::unique_ptr<gpu::Engine> engine;
    std::shared_ptr<PanelHome> panel;
};

TEST_F(HomeScreenTest, ATapRaisesItsEventTwelveFramesLaterAndASecondTapNothing) {
    stageHome();
    auto c = panel->homeContent();
    // Key 200 wins. The tap on 204 comes while the first one is still waiting, so it must be
    // dropped, not queued.
    c->onClickHomeBtn(200, 600, 300);
    c->onClickHomeBtn(204, 500, 200);
    EXPECT_FALSE(c->touchable());
    ASSERT_TRUE(c->clickEffect());
    EXPECT_TRUE(c->clickEffect()->parent()) << "the click effect plays at the tap";
    // Eleven frames pass in silence and the single step after them makes the twelfth, which pins
    // the delay exactly.
    step(11);
    EXPECT_TRUE(log.ids().empty());
    step();
    EXPECT_EQ(log.ids(), std::vector<std::string>{"event_panel_home_battle_btn_click"});
    EXPECT_TRUE(c->touchable());
    // Twenty more frames are longer than a second twelve-frame wait, so a tap on 204 that had
    // merely been held back would show up here.
    step(20);
    EXPECT_EQ(log.ids().size(), 1u);
}

// The guide calls go past the tap path that onClickHomeBtn takes: the event is in the log before a
// frame is stepped, and the home stays touchable.
TEST_F(HomeScreenTest, TheTutorialRaisesAKeyAtOnceAndReadsOnlyTopBarPoints) {
    stageHome();
    auto c = panel->homeContent();
    panel->guideClickBtn(2);
    EXPECT_EQ(log.ids(), std::vector<std::string>{"event_panel_home_hero_btn_click"});
    EXPECT_FALSE(c->clickEffect()) << "no click effect, no wait";
    panel->guideClickBtn(999);
    EXPECT_EQ(log.ids().size(), 1u) << "a key outside the table raises nothing";
    EXPECT_TRUE(c->touchable());
    // Key 200 is a working home button, yet it has no point here, as the question is answered from
    // the top bar alone. Key 102 belongs to that bar.
    EXPECT_FALSE(panel->getHomePoint(7));
    EXPECT_FALSE(panel->getHomePoint(200));
    EXPECT_TRUE(panel->getHomePoint(102)) << "drawn by the top bar's default set";
}

// Walks through home scene, sub-menu, return scene and home scene again. Child 0 of the scene
// holder tells which scene is up, and the counter tells how often the panel asked for a home
// refresh.
TEST_F(HomeScreenTest, ScenesSwitchHomeToSubMenuToReturnAndBackIsNeverLeftUntouchable) {
    struct Refreshes : UIHomeLink {
        int count = 0;
        void refreshHome() override { ++count; }
    };
    auto home = std::make_shared<Refreshes>();
    // The link is installed for this test's scope alone, so the counter does not reach later
    // tests.
    ScopedInstall<UIHomeLink> installed(home);
    int& refreshes = home->count;
    stageHome();
    auto c = panel->homeContent();
    EXPECT_EQ(c->sceneHolder()->getChildAt(0).get(), c->homeScene().get());
    panel->guideClickHeroCard();
    EXPECT_TRUE(panel->guideIsTowPanel());
    EXPECT_FALSE(c->touchable()) << "until the sub-menu's movie has ended";
    EXPECT_TRUE(c->systemButton()->visible());
    // Two frames leave the sub-menu's movie unfinished. The way back must therefore restore touch
    // itself, since touch was to return at the end of that movie.
    step(2);
    panel->guideClickBack();  // during the movie: its end will not come
    EXPECT_TRUE(c->touchable());
    EXPECT_EQ(c->sceneHolder()->getChildAt(0).get(), c->returnScene().get());
    EXPECT_FALSE(c->systemButton()->visible());
    // Going back asks for one refresh, not one per scene change.
    EXPECT_EQ(refreshes, 1);
    // A feature opened from the sub-menu returns to it.
    panel->setTowPanel(true);
    panel->show();
    EXPECT_TRUE(panel->guideIsTowPanel());
    // The flag decides what show() brings up: true gives the sub-menu, false the plain home scene
    // rather than the return scene seen above.
    panel->setTowPanel(false);
    panel->show();
    EXPECT_EQ(c->sceneHolder()->getChildAt(0).get(), c->homeScene().get());
    EXPECT_TRUE(c->topBar()->parent()) << "the one bar moves with the scene";
}

// Tip and open states may be set before anything is built. Afterwards the two receivers differ:
// the top bar changes on the call itself, while a scene keeps its old picture until it is told to
// refresh.
TEST_F(HomeScreenTest, TipsReachTheTopBarAtOnceButTheScenesOnlyAtARefresh) {
    panel = PanelHome::create();
    panel->setTipsVisible(102, true);  // before the bar exists
    panel->setBtnVisible(102, true);
    panel->setBtnVisible(201, true);
    panel->setTipsVisible(201, true);
    // False keeps the panel prepared above; a fresh one would lose the four settings this test is
    // about.
    stageHome(false);
    auto c = panel->homeContent();
    ASSERT_TRUE(c->topBar()->button(102));
    EXPECT_TRUE(c->topBar()->button(102)->tipsVisible()) << "applied when the bar was built";
    // Key 201 is a scene button. Its dot object stays in existence when hidden, so the checks
    // below look at its parent and not at the pointer.
    ASSERT_TRUE(c->homeScene()->dotOf(201));
    panel->setTipsVisible(201, false);
    EXPECT_TRUE(c->homeScene()->dotOf(201)->parent()) << "the scene waits for refreshBtnTips";
    panel->setTipsVisible(102, false);
    EXPECT_FALSE(c->topBar()->button(102)->tipsVisible()) << "the bar takes it at once";
    panel->refreshBtnTips();
    EXPECT_FALSE(c->homeScene()->dotOf(201)->parent());
    // A closed scene button is dimmed, not removed: its picture goes from alpha 1 to 0.5, and not
    // before refreshBtn.
    panel->setBtnVisible(201, false);
    EXPECT_DOUBLE_EQ(c->homeScene()->holderOf(201)->getChildAt(0)->alpha(), 1) << "the look waits for refreshBtn";
    panel->refreshBtn();
    EXPECT_DOUBLE_EQ(c->homeScene()->holderOf(201)->getChildAt(0)->alpha(), 0.5);
}

// The panel is never staged here; the flag is plain state of the panel and needs no built home.
TEST_F(HomeScreenTest, ABustAvatarKeepsTheReloadFlagAndAFigureIdDoesNot) {
    panel = PanelHome::create();
    auto info = std::make_shared<UserInfoUiData>();
    info->commonResID = "hero_h001";
    panel->userInfo(info);
    EXPECT_TRUE(panel->isChangeHeroRes());
    // Handing over a loaded figure and then the same summary again must leave the flag raised, or
    // the next showPanel would keep the old picture.
    panel->heroRes(gpu::Sprite::create());
    panel->userInfo(info);
    EXPECT_TRUE(panel->isChangeHeroRes()) << "a picture is loaded again at every showPanel";
    EXPECT_EQ(panel->heroCommonRes(), "hero_h001");
}

// The three scenes drawn headless: the town's buildings, the sub-menu's buttons round the hero, and the town
// again after the way back, each over the night background's colours rather than black.
TEST_F(HomeScreenTest, TheThreeScenesDrawTheirPictures) {
    stageHome();
    step(30);
    auto town = frame();
    // The sums are a picture's position plus an offset into it: 560 + 108 and 250 + 150 sample the
    // pixel at 668, 400. Colour channels are compared with each other, not with exact values,
    // which leaves room for blending.
    const Rgb story = at(town, 560 + 108, 250 + 150);
    EXPECT_GT(story.r, 150) << "the story building (gold)";
    EXPECT_GT(story.r, story.b + 60);
    const Rgb forest = at(town, 440 + 75, 120 + 100);
    EXPECT_GT(forest.g, forest.r + 40) << "the world map (green)";
    panel->guideClickHeroCard();
    step(30);
    auto tow = frame();
    const Rgb equip = at(tow, 400 + 50, 300 + 25);  // above its caption
    EXPECT_GT(equip.r, equip.g + 40) << "the equipment button (red)";
    const Rgb rozivi = at(tow, 610 + 50, 90 + 25);
    EXPECT_GT(rozivi.g, rozivi.r + 40) << "the dragon button (green)";
    // The same pixel is read as in the town. If the home scene were still drawn under the
    // sub-menu, its gold would be found again.
    EXPECT_FALSE(near(at(tow, 560 + 108, 250 + 150), story, 10)) << "the town is gone";
    panel->guideClickBack();
    step(30);
    auto back = frame();
    EXPECT_TRUE(near(at(back, 560 + 108, 250 + 150), story, 12)) << "the town stands again";
    EXPECT_FALSE(near(at(back, 400 + 50, 300 + 25), equip, 10)) << "the icons have flown home";
}

// Adds the module on top of the panel tests: a logged-in player, the UI layers and an empty
// feature table. Tests put in the entries they need, so a feature without an entry counts as not
// built.
class HomeModuleTest : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        auto user = std::make_shared<User>();
        user->name = "路人甲";
        user->level = 3;
        // The player is in place before the module is initialized, so the module finds one from
        // the start.
        UserManager::instance().user = user;
        SharedScreens::install();
        UIMain::instance()->setSize(1280, 720);
        engine->stage().addChild(UIMain::instance());
        HomeModule::instance()->initialize();
        // Cleared after initialize, so that a test starts without entries whatever the table held
        // before.
        HomeModule::features().clear();
    }
    void TearDown() override {
        HomeModule::features().clear();
        HomeScreenTest::TearDown();
    }
    // Sends the event straight to the panel's callbacks. No tap is played, so the twelve-frame
    // wait does not apply and the module reacts within this call.
    void raise(const std::string& event) {
        auto p = HomeModule::panel();
        p->invokeCallback(std::make_shared<DisplayEvent>(event));
    }
    // The "coming soon" dialog is up, says its text and is drawn over the middle of the screen.
    void expectComingSoonDrawn(const image::Bitmap& before) {
        auto ui = UIMain::instance();
        ASSERT_EQ(ui->topLayer()->name(), "PanelCommonConfirm");
        auto dialog = std::dynamic_pointer_cast<PanelCommonConfirm>(ui->cachedPanel("PanelCommonConfirm"));
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->text(), StringTableManager::instance().getValue(HomeModule::COMING_SOON_TEXT));
        EXPECT_EQ(dialog->parent(), ui->topLayer().get());
        // The grid has 20 rows (280 to 432) and 45 columns (460 to 812), 900 samples in all. More
        // than 100 must differ from the earlier frame, which a small moving detail would hardly
        // reach.
        const auto after = frame();
        int changed = 0;
        for (int y = 280; y < 440; y += 8)
            for (int x = 460; x < 820; x += 8) changed += !near(at(after, x, y), at(before, x, y), 8);
        EXPECT_GT(changed, 100) << "the dialog is not drawn";
    }
};

TEST_F(HomeModuleTest, AFeatureNotInThisBuildSaysComingSoon) {
    LogCapture logs;
    step(5);
    // Taken before the event, as the dialog is later found by comparing pixels with this frame.
    const auto before = frame();
    raise("event_background_home_tower_btn_click");
    EXPECT_TRUE(logs.has("feature not built: TowerModule.initPanel(true)"));
    // The loading layer may be empty or hidden; what must not happen is a spinner left standing
    // over the dialog.
    EXPECT_FALSE(UIMain::instance()->loadingLayer()->numChildren() > 0 && UIMain::instance()->loadingLayer()->visible());
    step(10);
    expectComingSoonDrawn(before);
}

TEST_F(HomeModuleTest, ASubMenuButtonWhoseScreenIsNotInThisBuildSaysComingSoonAndGivesTouchBack) {
    LogCapture logs;
    // Here the feature does exist and fails one stage later, when it asks for a panel the UI
    // cannot build. The table key is the whole call text, argument included.
    HomeModule::features()["EquipModule.showPanel(501)"] = [](const HomeFeatureArt&) {
        UIMain::instance()->showPanel("PanelNotInThisBuild", true, false);
    };
    auto content = HomeModule::panel()->homeContent();
    content->onClickHero();
    auto tow = content->towScene();
    ASSERT_TRUE(tow);
    step(5);
    const auto before = frame();
    tow->setTouchable(false);  // as a tap on an open button leaves it until it is played again
    raise(HomeKeys::eventOf(3).value());
    EXPECT_TRUE(logs.has("screen not built: PanelNotInThisBuild"));
    step(10);
    expectComingSoonDrawn(before);
    // Touch was switched off above, so finding it on proves that the failed opening gave it back.
    EXPECT_TRUE(tow->touchable()) << "the sub-menu would wait for a screen that never opens";
    EXPECT_TRUE(content->touchable());
}

TEST_F(HomeModuleTest, AMissingTextureFolderHidesTheLoadingScreenAndGivesTouchBack) {
    LogCapture logs;
    // Every home control's art is in the sample install folder: an empty one stands for a broken install.
    test::TempRoots roots;
    int called = 0;
    HomeModule::features()["ResourceWarModule.showPanel"] = [&](const HomeFeatureArt&) { ++called; };
    auto home = HomeModule::panel();
    // Switched off first; otherwise the touchable check at the end would pass without the failed
    // load doing anything.
    home->homeContent()->setTouchable(false);
    raise("event_background_home_res_rob_btn_click");
    for (int i = 0; i < 40 && !logs.has("texture folder missing"); ++i) step();
    EXPECT_TRUE(logs.has("texture folder missing: ui_assets/panel/resrob"));
    step(20);
    // A feature is not called without its art, even though its entry is in the table.
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(home->homeContent()->touchable());
    EXPECT_TRUE(UIMain::instance()->uiTouchable());
}

// The control's sheets and its picture are decoded on other threads while the spinner fades in (decoded one after
// the other in the loading frames, they were most of a screen's opening); the loads behind it take those pixels.
TEST_F(HomeModuleTest, AControlsSheetsAndPictureAreDecodedWhileTheSpinnerFadesInAndTheLoadsTakeThem) {
    auto& loader = image::ImageLoader::shared();
    // Pictures decoded for earlier tests would spoil the counts below, so the loader starts empty.
    loader.clear();
    std::optional<HomeFeatureArt> art;
    HomeModule::features()["ArtifactModule.showPanel"] = [&](const HomeFeatureArt& a) { art = a; };
    raise(HomeKeys::eventOf(6).value());
    // Read before a single frame is stepped: both decodes must be counted as soon as the event has
    // been handled, not when the loading frames begin.
    EXPECT_EQ(loader.decodedAhead(), 2u) << "the screen's sheet and its background picture";
    for (int i = 0; i < 60 && !art; ++i) step();
    ASSERT_TRUE(art) << "the screen never opened";
    EXPECT_TRUE(art->map && !art->map->empty());
    EXPECT_TRUE(art->picture);
    // Zero means that the loads used up both entries. A remainder would be a picture decoded
    // twice.
    EXPECT_EQ(loader.decodedAhead(), 0u) << "the loads took the decoded pixels";
}

TEST_F(HomeModuleTest, ALoadStillUnderWayWhenALogoutReleasesTheModuleLeavesIt) {
    LogCapture logs;
    int called = 0;
    HomeModule::features()["ResourceWarModule.showPanel"] = [&](const HomeFeatureArt&) { ++called; };
    raise("event_background_home_res_rob_btn_click");
    // A weak pointer, since a shared one would keep the module alive and the expiry check could
    // not hold.
    std::weak_ptr<HomeModule> old = HomeModule::instance();
    // Release takes two calls: the first retires the modules, the second lets the retired ones go.
    // The load is still pending at that point, and stepping on must not reach the freed module.
    BaseModule::clearAllModule();
    BaseModule::releaseRetired();
    ASSERT_TRUE(old.expired());
    step(40);
    EXPECT_FALSE(logs.has("texture folder missing")) << "the load went on into the released module";
    EXPECT_EQ(called, 0);
}

TEST_F(HomeModuleTest, ABuiltFeatureIsCalledWithItsArtOnceLoaded) {
    std::vector<std::string> calls;
    HomeModule::features()["BackPackModule.showPanel"] = [&](const HomeFeatureArt&) { calls.push_back("bag"); };
    HomeModule::features()["RankModule.showPanel"] = [&](const HomeFeatureArt&) { calls.push_back("rank"); };
    raise("event_panel_home_bag_btn_click");
    raise("event_panel_home_rank_btn_click");
    // No frame is stepped between the events and this check, so both features were called inside
    // raise, in the order of the events.
    EXPECT_EQ(calls, (std::vector<std::string>{"bag", "rank"}));
}

TEST_F(HomeModuleTest, BustIdsThatCouldLeaveTheirFolderFallBack) {
    const std::string fallback = std::string(HomeModule::BUST_FALLBACK) + ".png";
    // The explicit length 3 keeps the zero byte inside the id; from the bare literal the string
    // would end after the first letter. The last id is well formed and falls back because no such
    // picture exists.
    const std::vector<std::string> ids = {"../../etc/passwd", "a/b", "a\\b", std::string("a\0b", 3), "..", "no_such_bust"};
    for (const auto& id : ids)
        EXPECT_EQ(HomeModule::bustPath(id), fallback) << id;
    EXPECT_EQ(HomeModule::bustPath("hero001"), "art_assets//bust/home_hero001.png");
}

TEST_F(HomeModuleTest, EveryRefreshRunsTheTutorialRefreshAndMovesOneFameTip) {
    struct Guides : HomeFeatureLink {
        int opened = 0;
        void openHomeBtn() override { ++opened; }
    };
    auto link = std::make_shared<Guides>();
    ScopedInstall<HomeFeatureLink> installed(link);
    const int& guides = link->opened;
    UserManager::instance().user->fameTips = {"a", "b", "c"};
    auto m = HomeModule::instance();
    // Each refresh drops the tip at the front: a, b, c becomes b, c and then c.
    m->refreshHome();
    m->refreshHome();
    EXPECT_EQ(guides, 2) << "a bust avatar keeps the reload flag, yet a refresh outside showPanel still runs it";
    EXPECT_EQ(UserManager::instance().user->fameTips, std::vector<std::string>{"c"}) << "one tip per refresh";
    m->showPanel();
    EXPECT_EQ(guides, 2) << "showPanel leaves it to the avatar load";
    // The loop ends at the first change of the counter, so the 3 expected below means one tutorial
    // refresh for the avatar load, not several.
    for (int i = 0; i < 60 && guides == 2; ++i) step();
    EXPECT_EQ(guides, 3);
    EXPECT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(PanelHome::ID));
}

// Key 106 ends every home the same way: the tutorial closes it, the activity's end then decides it, on the
// first home (whose tutorial refresh waits for the avatar) as on a return; no top-bar button is ever made for it.
TEST_F(HomeModuleTest, TheFightingRankKeyEndsEveryHomeAlikeAndHasNoButton) {
    struct Tutorial : HomeFeatureLink {
        bool overdue = false;
        // The tutorial writes false for the key, yet the test expects true while the activity
        // runs. That holds only if the activity's state is applied after this call.
        void openHomeBtn() override {
            HomeModule::panel()->setBtnVisible(HomeKeys::FIGHTING_RANK, false);
            HomeModule::panel()->refreshBtn();
        }
        bool fightingPowerIsoverdue() override { return overdue; }
    };
    auto link = std::make_shared<Tutorial>();
    ScopedInstall<HomeFeatureLink> installed(link);
    auto m = HomeModule::instance();
    // Both rounds use the same module, so the second must also overwrite what the first left in
    // the table: true when not overdue, then false when overdue.
    for (const bool overdue : {false, true}) {
        SCOPED_TRACE(overdue);
        link->overdue = overdue;
        m->showPanel();
        step(60);  // the avatar's load, then its tutorial refresh
        ASSERT_EQ(UIMain::instance()->newPanelID(), std::optional<std::string>(PanelHome::ID));
        auto home = HomeModule::panel();
        // The entry is optional, which keeps a key missing from the table apart from one that is
        // closed.
        const auto first = HomeKeys::entry(home->homeContent()->visibility(), HomeKeys::FIGHTING_RANK);
        m->refreshHome();
        const auto again = HomeKeys::entry(home->homeContent()->visibility(), HomeKeys::FIGHTING_RANK);
        EXPECT_EQ(first, again) << "the first home and a return agree";
        EXPECT_EQ(again, std::optional<bool>(!overdue));
        ASSERT_TRUE(home->homeContent()->topBar());
        EXPECT_FALSE(home->homeContent()->topBar()->button(HomeKeys::FIGHTING_RANK));
    }
}

TEST_F(HomeModuleTest, AClosedCarnivalStaysHiddenAndTheSummaryComesFromThePlayer) {
    struct ClosedCarnival : HomeFeatureLink {
        bool carnivalViewClosed() override { return true; }
    };
    ScopedInstall<HomeFeatureLink> installed(std::make_shared<ClosedCarnival>());
    HomeModule::instance()->refreshHome();
    auto home = HomeModule::panel();
    // Comparing the optional with false fails for a missing entry too, so key 105 must be present
    // and closed.
    EXPECT_EQ(HomeKeys::entry(home->homeContent()->visibility(), 105), false);
    // Opening the key by hand does not last: the next refresh asks the link again and closes it.
    HomeModule::instance()->refreshHomeBtn(105, true);
    HomeModule::instance()->refreshHome();
    EXPECT_EQ(HomeKeys::entry(home->homeContent()->visibility(), 105), false);
    ASSERT_TRUE(home->userInfo());
    EXPECT_EQ(home->userInfo()->nickName, "路人甲");
    EXPECT_EQ(home->userInfo()->userLevel, 3);
}

}  // namespace
}  // namespace vt::test
