// The chapter and stage list screen: opening chapter 2 of 16 stages (the module's stage records and the
// screen's stage list and detail, after the screen's textures have loaded), and one frame of the chapter
// tiles' fly-in.
#include <benchmark/benchmark.h>

#include "../screens/ScreenBench.h"
#include "app/base/UiConstant.h"
#include "core/data/DesignInstance.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/battlelist/CampaignScreens.h"
#include "features/campaign/battlelist/ChapterListContent.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/campaign/storyline/StorylineModule.h"
#include "features/campaign/tower/PanelTower.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "support/ModelLinksReset.h"
#include "support/StoryTables.h"

using namespace vt;

namespace {

// Brings up the chapter and stage screen with made-up textures and keeps it built for a
// benchmark's whole run. The constructor's order matters: the atlas files are written before
// anything loads them, the common textures are loaded before the panel is requested, and the panel
// is on the stage before its own folder is loaded.
struct CampaignStage {
    bench::ScreenBench screen;
    std::shared_ptr<PanelBattleList> panel;
    CampaignStage() {
        CampaignScreens::install();
        // Each entry is a region name and its size. The loops append slice numbers to a prefix, so
        // "tab_bg_grid9_0" becomes "tab_bg_grid9_01" to "tab_bg_grid9_03".
        std::vector<std::pair<std::string, int>> common = {{"Dummy", 4}, {"energy_icon", 8}, {"btn_tips", 8}};
        for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0",
                              "button_common_yellow_grid9_0", "button_highlight_yellow_grid9_0", "tab_bg_grid9_0",
                              "tab_select_bg_grid9_0", "tab_bg_disabled_grid9_0"})
            for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4});
        screen.putAtlas(UiConstant::UI_URL_BASE + "/commonRes", "common.png", common);
        std::vector<std::pair<std::string, int>> own = {{"instance_star", 8}, {"instance_shadow_star", 8}, {"lock_icon", 8}};
        for (const char* g : {"chapter_bg_grid9_0", "lock_bg_grid9", "white_grid9_0", "blue_selected_grid9_0", "black_grid9_0",
                              "yellow_border_grid9_0"})
            for (int i = 1; i <= 9; ++i) own.push_back({g + std::to_string(i), 4});
        for (const char* g : {"blue_bottom_grid9_0", "white_bevel_pure_grid9_0", "circle_bevel_black_grid9_0",
                              "hero_instance_open_grid9_0", "hero_instance_grid9_0"})
            for (int i = 1; i <= 3; ++i) own.push_back({g + std::to_string(i), 4});
        screen.putAtlas(BattleListContent::FOLDER, "battlelist.png", own);
        // The callback is empty because nothing here waits for it; the five frames played next
        // give the load time to finish.
        UICommonTextureManager::instance().loadTextures(Fn<void()>([] {}));
        for (int i = 0; i < 5; ++i) screen.step();
        UIMain::instance()->setSize(1280, 720);
        panel = std::dynamic_pointer_cast<PanelBattleList>(UIMain::instance()->getPanel(PanelBattleList::ID));
        screen.engine->stage().addChild(panel);
        // Loading is started by hand and the content is built on a later frame, so up to 10 frames
        // are played until built() reports true. The benchmarks then measure a finished screen.
        panel->listContent()->loadTextuer();
        for (int i = 0; i < 10 && !panel->listContent()->built(); ++i) screen.step();
    }
    // Lets go of the panel first and only then clears the global user, story tables, model links
    // and modules it may refer to. It also clears what storyPlayer installs, since that function
    // has no clean-up of its own. The screen is a member and is destroyed after this body.
    ~CampaignStage() {
        panel->removeFromParent();
        panel.reset();
        UserManager::instance().resetForTests();
        DesignInstance<StorylineContainer>::resetForTests();
        StorylineTables::install(nullptr);
        test::resetModelLinks();
        BaseModule::resetForTests();
    }
};

// Chapter "cha02" of 16 stages, the first 10 won with three stars.
std::shared_ptr<User> storyPlayer() {
    auto table = test::storyTable();
    auto c2 = table->readChapterData("cha02");
    // The chapter's own stages are dropped, so that exactly the 16 made here are listed. The
    // chapter is changed in place, before its table is installed.
    c2->instanceList.clear();
    for (int i = 0; i < 16; ++i)
        c2->instanceList.push_back(test::storyStage("c2s" + std::to_string(i + 1), 1, i ? "c2s" + std::to_string(i) : ""));
    StorylineContainer::install(table);
    auto user = std::make_shared<User>();
    user->level = 20;
    user->setEnergy(100);
    // Progress covers "c2s1" to "c2s10", 30 stars in total. Each stage names the one before it,
    // with an empty name for the first, so "c2s11" is the first stage without a record and its
    // predecessor "c2s10" has been won.
    for (int i = 0; i < 10; ++i) {
        auto p = std::make_shared<UserStorylineData>();
        p->chapterId = "cha02";
        p->instId = "c2s" + std::to_string(i + 1);
        p->bPass = true;
        p->star = 3;
        user->addStorylineData(p);
    }
    UserManager::instance().user = user;
    return user;
}

// Measures the module's call alone. No frame is played inside the loop, so work that the screen
// leaves for later frames is not in the figure.
void BM_OpenChapterTwoOfSixteenStages(benchmark::State& state) {
    CampaignStage stage;
    auto user = storyPlayer();
    auto module = StorylineModule::instance();
    // The module is told the current chapter before the loop; every pass then opens that same
    // chapter on the same panel.
    module->currChapterId(std::string("cha02"));
    for (auto _ : state) {
        module->showInstanceList("cha02");
        benchmark::DoNotOptimize(stage.panel.get());
    }
    state.SetLabel("target <= 30 ms of the client's work after the textures, on 1 core");
}

// Times the first frame of the fly-in only. Each pass hands the list over again, which restarts
// the animation, so the same frame is measured every time.
void BM_ChapterFlyInFrame(benchmark::State& state) {
    CampaignStage stage;
    std::vector<ChapterUiDataPtr> chapters;
    for (int i = 1; i <= 8; ++i) {
        auto c = std::make_shared<ChapterUiData>();
        c->id = "cha" + std::to_string(i);
        c->index = i;
        // Chapters 1 to 6 are open and 7 and 8 are closed, so both kinds of tile are shown.
        c->isOpen = i <= 6;
        c->curStar = 7;
        c->maxStar = 21;
        chapters.push_back(c);
    }
    auto& tiles = *stage.panel->listContent()->chapterList();
    for (auto _ : state) {
        // Filling the list is left out of the time; only the step that follows it counts.
        state.PauseTiming();
        tiles.showChapterList(chapters);
        state.ResumeTiming();
        stage.screen.step();  // the frame that flies the first tile in
        benchmark::DoNotOptimize(tiles.stillTiles());
    }
    state.SetLabel("target <= 1 ms per fly-in frame, on 1 core");
}

// The tower screen's column of nine floors: one frame of its climb.
void BM_TowerClimbFrame(benchmark::State& state) {
    bench::ScreenBench screen;
    // Comes before the panel is requested by its id further down, as the install call in
    // CampaignStage does for the other screen.
    installTowerScreen();
    std::vector<std::pair<std::string, int>> common = {{"Dummy", 4}};
    for (const char* g : {"button_common_grid9_0", "button_highlight_grid9_0", "button_disabled_grid9_0"})
        for (int i = 1; i <= 3; ++i) common.push_back({g + std::to_string(i), 4});
    screen.putAtlas(UiConstant::UI_URL_BASE + "/commonRes", "common.png", common);
    std::vector<std::pair<std::string, int>> own = {{"tower_challenge", 8}, {"tower_not_challenge", 8}, {"cur_tower_bg", 8}};
    // Adds the ten digit pictures, "number_48_0" to "number_48_9".
    for (int d = 0; d <= 9; ++d) own.push_back({"number_48_" + std::to_string(d), 8});
    screen.putAtlas(TowerContent::FOLDER, "tower.png", own);
    UICommonTextureManager::instance().loadTextures(Fn<void()>([] {}));
    for (int i = 0; i < 5; ++i) screen.step();
    UIMain::instance()->setSize(1280, 720);
    auto panel = std::dynamic_pointer_cast<PanelTower>(UIMain::instance()->getPanel(IPanelTower::ID));
    screen.engine->stage().addChild(panel);
    // As with the stage list, the content is built some frames after loading begins, so frames are
    // played until it is ready, 10 at most.
    panel->towerContent()->loadTextuer();
    for (int i = 0; i < 10 && !panel->towerContent()->built(); ++i) screen.step();
    std::vector<TowerUiDataPtr> rows;
    // Nine floors, 2 to 10, with floor 6 as the current challenge: the fifth row, in the middle of
    // the column. Each has three reward cards, 27 in all.
    for (int n = 2; n <= 10; ++n) {
        auto r = std::make_shared<TowerUiData>();
        r->id = "f" + std::to_string(n);
        r->towerIndex = n;
        r->isCurChallenge = n == 6;
        for (int k = 0; k < 3; ++k) {
            auto card = std::make_shared<RewardUiData>();
            card->type = 100;
            r->bonusList.push_back(card);
        }
        rows.push_back(r);
    }
    auto& content = *panel->towerContent();
    for (auto _ : state) {
        state.PauseTiming();
        // Showing the list again restarts the climb, so each timed step is the first frame after a
        // start. The call itself is not timed.
        content.showTowerList(rows, true);
        state.ResumeTiming();
        screen.step();
        benchmark::DoNotOptimize(content.columnY());
    }
    // The panel leaves the stage before the screen, which was declared first, is destroyed at the
    // end of the function.
    panel->removeFromParent();
    state.SetLabel("target <= 1 ms per climb frame, on 1 core");
}

}  // namespace

BENCHMARK(BM_TowerClimbFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenChapterTwoOfSixteenStages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChapterFlyInFrame)->Unit(benchmark::kMillisecond);
// This program defines its own main, so the battle folder's BenchMain.cpp cannot be linked into it
// as well: two definitions of main would clash.
BENCHMARK_MAIN();
