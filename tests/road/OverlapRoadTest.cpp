// No control drawn over another, in the window sizes a player opens: each screen is opened from home by a new
// player, headless on the manual clock against the local zone server in this process, and its display tree is
// read for the controls it shows (the rules: support/ScreenLayout.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZoneServer.h"
#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/text/UITextField.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/battlelist/ChapterListContent.h"
#include "features/campaign/battlelist/InstanceInfoContent.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/EquipHeroSelect.h"
#include "features/equip/ui/PanelEquip.h"
#include "features/equip/ui/TrinketBagContent.h"
#include "features/equip/ui/TrinketContent.h"
#include "features/hero/HeroModule.h"
#include "features/hero/ui/HeroBagContent.h"
#include "features/hero/ui/PanelHero.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/PanelHome.h"
#include "features/school/ui/PanelSchool.h"
#include "features/school/ui/School.h"
#include "features/school/ui/SchoolEventPanel.h"
#include "features/task/IPanelBonus.h"
#include "features/task/ui/BonusFriendContent.h"
#include "features/task/ui/PanelBonus.h"
#include "features/topup/ui/InpourContent.h"
#include "features/topup/ui/PanelInpour.h"
#include "features/trial/ui/ArtifactChapterListContent.h"
#include "features/trial/ui/ArtifactInstNewContent.h"
#include "features/trial/ui/ArtifactInstanceInfoContent.h"
#include "features/trial/ui/ArtifactInstanceListContent.h"
#include "features/trial/ui/PanelArtifactInstNew.h"
#include "frame/ConfirmModule.h"
#include "model/user/UserManager.h"
#include "model/user/UserStorylineData.h"
#include "model/view/BonusUiData.h"
#include "support/LayerBox.h"
#include "support/RoadFixture.h"
#include "support/ScreenLayout.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/counters/UIPctLine.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

class OverlapRoadTest : public test::RoadFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    int winW = W, winH = H;
    ProgramOptions sized() const {
        auto o = options();
        o.width = winW;
        o.height = winH;
        return o;
    }
    std::string sizeName() const { return std::to_string(winW) + "x" + std::to_string(winH); }
    static bool loadingShown() {
        const auto& l = UIMain::instance()->loadingLayer();
        return l->numChildren() > 0 && l->visible();
    }
    HomeContent& content() { return *home()->homeContent(); }
    // A home key's screen, opened as its control does, up and still.
    void openKey(Program& p, int32_t key) {
        content().guideClickBtn(key);
        ASSERT_TRUE(until(p, [&] { return !onPanel(PanelHome::ID) && !loadingShown(); })) << "key " << key << " opens nothing";
        frames(p, 60);
    }
    void backHome(Program& p) {
        ConfirmModule::instance()->hidePanel();
        UIMain::instance()->returnPanel(PanelHome::ID);
        ASSERT_TRUE(until(p, [&] { return onPanel(PanelHome::ID) && content().homeScene() && content().touchable(); }));
        frames(p, 30);
    }
    // The screen as it stands: its shot saved, each fault reported under its name.
    void check(Program& p, const std::string& screen) {
        const std::string where = screen + " at " + sizeName();
        shot(p, "overlap-" + sizeName() + "-" + screen);
        test::layout::expectLaidOut(p.engine().renderer(), p.engine().stage(), winW, winH, screen, where, false);
    }

    // --- the screens, each from home to where the check reads it
    void subMenu(Program& p) {
        content().guideClickHeroCard();
        ASSERT_TRUE(until(p, [&] { return content().guideIsTowPanel() && content().touchable(); }));
        frames(p, 30);
        check(p, "home-sub-menu");
        content().guideClickBack();
        ASSERT_TRUE(until(p, [&] { return !content().guideIsTowPanel() && content().touchable(); }));
        frames(p, 60);
    }
    void heroScreen(Program& p) {
        ASSERT_NO_FATAL_FAILURE(openKey(p, HomeKeys::HERO));
        auto hero = panel<PanelHero>(HeroModule::PANEL_ID);
        ASSERT_TRUE(hero);
        auto& c = *hero->heroContent();
        ASSERT_TRUE(until(p, [&] { return c.bagShowing() && c.bag()->grid() && !c.bag()->grid()->builtRows().empty(); }));
        check(p, "hero-bag");
        // The rows stand on the page below the tab row, which the general rule lets a tab's skin cover: the
        // first row must start under the tabs, or their skins hide its top.
        const auto& first = *c.bag()->grid()->builtRows().front();
        const auto row = test::road::boxOf(first);
        const auto tabs = test::road::boxOf(*c.bag()->tabs());
        EXPECT_GE(row.y, tabs.y + tabs.height - 1) << "the first row starts at " << row.y << ", under the tabs ending at "
                                                   << tabs.y + tabs.height;
        tapWidget(p, first);
        ASSERT_TRUE(until(p, [&] { return c.infoShowing() && !c.leftSliding(); })) << "no hero information";
        frames(p, 30);
        check(p, "hero-information");
    }
    void trinketScreen(Program& p) {
        ASSERT_NO_FATAL_FAILURE(openKey(p, HomeKeys::TRINKET));
        auto equip = panel<PanelEquip>(EquipModule::PANEL_ID);
        ASSERT_TRUE(equip);
        auto& c = *equip->equipContent();
        ASSERT_TRUE(until(p, [&] { return c.heroListShowing() && c.heroSelect()->list() && !c.heroSelect()->list()->itemList().empty(); }));
        tapWidget(p, *c.heroSelect()->list()->itemList().front());
        ASSERT_TRUE(until(p, [&] { return c.trinketShowing() && c.trinket()->bagShowing() && !c.trinket()->moving(); }))
            << "no trinket frame";
        frames(p, 30);
        check(p, "trinket");
        // A bag trinket's page view, in the bag's place.
        auto& frame = *c.trinket();
        ASSERT_TRUE(frame.bag()->list() && !frame.bag()->list()->itemList().empty());
        const auto& cell = dynamic_cast<const TrinketItem&>(*frame.bag()->list()->itemList().front());
        ASSERT_TRUE(cell.trinket()) << "the bag's first cell holds no trinket";
        tapWidget(p, cell);
        ASSERT_TRUE(until(p, [&] { return frame.bagDetailShowing() && !frame.bagShowing() && !frame.moving(); }))
            << "no bag trinket detail";
        frames(p, 30);
        check(p, "trinket-bag-page");
    }
    void stageScreen(Program& p) {
        ASSERT_NO_FATAL_FAILURE(openKey(p, HomeKeys::BATTLE));
        auto list = panel<PanelBattleList>(PanelBattleList::ID);
        ASSERT_TRUE(list);
        auto& c = *list->listContent();
        ASSERT_TRUE(until(p, [&] {
            return c.built() && c.chapterViewShown() && !c.chapterList()->flyingIn() && c.chapterList()->listAttached();
        }));
        frames(p, 20);
        check(p, "chapters");
        // The next page of chapters, turned by its right arrow as a player does: there the left arrow shows, and
        // it must stand whole in the window to be seen and tapped back.
        const auto& view = *c.chapterList()->view();
        ASSERT_GT(view.pageAmount(), 1) << "the chapters fill one page";
        const auto arrow = [&](bool right) -> const gpu::DisplayObject* {
            const auto& arrows = *view.arrowsSprite();
            for (int i = 0; i < arrows.numChildren(); ++i) {
                const auto* a = arrows.getChildAt(i).get();
                if ((a->x() > view.body()->width() / 2) == right) return a;
            }
            return nullptr;
        };
        ASSERT_TRUE(arrow(true) && !arrow(false)) << "the first page shows the right arrow alone";
        tap(p, *arrow(true));
        ASSERT_TRUE(until(p, [&] { return view.pageIndex() == 1 && arrow(false); })) << "the right arrow turns no page";
        frames(p, 20);
        check(p, "chapters-page-2");
        const auto left = arrow(false)->getBounds(nullptr);
        EXPECT_TRUE(left.x >= 0 && left.x + left.width <= winW && left.y >= 0 && left.y + left.height <= winH)
            << "the left arrow stands at " << test::layout::str(left) << " in a window of " << sizeName();
        tap(p, *arrow(false));
        ASSERT_TRUE(until(p, [&] { return view.pageIndex() == 0; })) << "the left arrow turns no page back";
        frames(p, 20);
        const auto& tiles = c.chapterList()->list()->itemList();
        ASSERT_FALSE(tiles.empty());
        tapWidget(p, *tiles.front());
        ASSERT_TRUE(until(p, [&] { return c.stageViewShown() && c.instanceInfo()->shown(); })) << "no stage view";
        frames(p, 40);
        check(p, "stage");
        // The chapter's star rewards, in the stage view's place.
        c.onClickStarLine();
        ASSERT_TRUE(until(p, [&] { return c.bonusViewShown(); })) << "no star rewards";
        frames(p, 30);
        check(p, "stage-star-rewards");
    }
    // The main line and the daily tasks.
    void taskScreen(Program& p) {
        ASSERT_NO_FATAL_FAILURE(openKey(p, HomeKeys::BONUS));
        auto tasks = panel<PanelBonus>(UiConstant::PANEL_BONUS);
        ASSERT_TRUE(tasks);
        auto& c = *tasks->bonusContent();
        ASSERT_TRUE(until(p, [&] { return c.built() && !c.cards().empty(); })) << "no task cards";
        frames(p, 20);
        check(p, "tasks");
        c.guideClickTab(BonusUiData::KIND_DAILY);
        ASSERT_TRUE(until(p, [&] { return c.currentKind() == BonusUiData::KIND_DAILY && !c.cards().empty(); }))
            << "no daily tasks";
        frames(p, 20);
        check(p, "tasks-daily");
        // The friends' energy gifts: their frame and count line below the tab row.
        c.guideClickTab(IPanelBonus::BONUS_TYPE_FRIENDS);
        ASSERT_TRUE(until(p, [&] { return c.currentKind() == IPanelBonus::BONUS_TYPE_FRIENDS; }))
            << "no friend gifts";
        frames(p, 20);
        check(p, "tasks-friends");
        // A text below a tab passes the general rule however little below it stands: the count line must clear
        // the row, and the frame that reaches up under the row must be drawn beneath it.
        const auto row = test::road::boxOf(*c.tabs());
        const auto line = c.friendView()->countField()->getBounds(nullptr);
        EXPECT_GE(line.y, row.y + row.height - 1) << "the count line stands on the tab row";
        for (int i = 0; i < GpuLayerDisplayBase::LayerCount; ++i) {
            const auto l = static_cast<GpuLayerDisplayBase::Layer>(i);
            const auto& tabLayer = c.tabs()->layer(l);
            const auto& friendLayer = c.friendView()->layer(l);
            const auto* under = friendLayer->parent();
            if (!under || under != tabLayer->parent() || friendLayer->numChildren() == 0) continue;
            EXPECT_GT(under->getChildIndex(tabLayer.get()), under->getChildIndex(friendLayer.get()))
                << "the friend view is drawn over the tabs on layer " << i;
        }
    }
    // The mall's header: the VIP level's big digits stand above the progress bar, not over it and its figure.
    void mallScreen(Program& p) {
        ASSERT_NO_FATAL_FAILURE(openKey(p, HomeKeys::MALL));
        auto mall = panel<PanelInpour>(UiConstant::PANEL_INPOUR);
        ASSERT_TRUE(mall);
        const auto& top = mall->inpourContent()->top();
        ASSERT_TRUE(top && top->levelFigure() && top->bar());
        ASSERT_TRUE(until(p, [&] { return top->levelFigure()->getBounds(nullptr).height > 0; })) << "no VIP level drawn";
        frames(p, 30);
        check(p, "mall");
        const auto figure = top->levelFigure()->getBounds(nullptr);
        const auto bar = top->bar()->getBounds(nullptr);
        EXPECT_LE(figure.y + figure.height, bar.y + 1)
            << "the VIP level's digits reach " << figure.y + figure.height << ", the bar starts at " << bar.y;
    }
    // The artifact trial's chapters, then a chapter's difficulties beside the information of one.
    void trialScreen(Program& p) {
        ASSERT_NO_FATAL_FAILURE(openKey(p, HomeKeys::ARTIFACT_INST));
        auto trial = panel<PanelArtifactInstNew>(PanelArtifactInstNew::ID);
        ASSERT_TRUE(trial);
        auto& c = *trial->trialContent();
        ASSERT_TRUE(until(p, [&] {
            return c.built() && c.chapterViewShown() && c.chapterList()->list() && !c.chapterList()->list()->itemList().empty();
        })) << "no chapter cards";
        frames(p, 30);
        check(p, "trial-chapters");
        tapWidget(p, *c.chapterList()->list()->itemList().front());
        ASSERT_TRUE(until(p, [&] { return c.difficultyViewShown() && c.instanceList()->list() && c.info()->shown(); }))
            << "no difficulties";
        frames(p, 30);
        check(p, "trial-difficulties");
    }
    // The school map as it opens: the markers in view stand below the strip of counts at the top.
    void schoolScreen(Program& p) {
        ASSERT_NO_FATAL_FAILURE(openKey(p, HomeKeys::SCHOOL));
        auto school = panel<PanelSchool>(IPanelSchool::ID);
        ASSERT_TRUE(school);
        auto& c = *school->schoolContent();
        ASSERT_TRUE(until(p, [&] { return c.built() && c.school() && !c.school()->markers().empty(); })) << "no school markers";
        frames(p, 30);
        check(p, "school");
        const double stripBottom = c.localToGlobal({0, double(SchoolContent::STRIP_H)}).y;
        for (const auto& m : c.school()->markers()) {
            const auto box = test::road::boxOf(*m);
            if (box.y + box.height <= 0 || box.y >= winH) continue;
            EXPECT_GE(box.y, stripBottom - 1) << "a marker at " << test::layout::str(box) << " hides under the strip";
        }
    }
    void plainScreen(Program& p, int32_t key, const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(openKey(p, key));
        check(p, name);
    }
};

TEST_P(OverlapRoadTest, NoControlLiesOverAnotherOnTheScreensOpenedFromHome) {
    std::tie(winW, winH) = GetParam();
    freshClient();
    Program program(sized());
    ASSERT_NO_FATAL_FAILURE(newPlayerAtHome(program));
    // Far enough into the game that every screen opens for the level alone.
    account->user->level = UserManager::instance().user->level = 30;
    // Chapter 2's first stage won: its task, with a hero card and money for reward, leads the main line.
    auto pass = std::make_shared<UserStorylineData>();
    pass->chapterId = "cha02";
    pass->instId = "ins02_01";
    pass->bPass = true;
    UserManager::instance().user->addStorylineData(pass);
    const std::vector<std::pair<std::string, std::function<void(Program&)>>> screens = {
        {"the hero sub-menu", [&](Program& p) { subMenu(p); }},
        {"the stage screen", [&](Program& p) { stageScreen(p); }},
        {"the task screen", [&](Program& p) { taskScreen(p); }},
        {"the seven-day carnival", [&](Program& p) { plainScreen(p, HomeKeys::LOGIN_BONUS, "carnival"); }},
        {"the hero screen", [&](Program& p) { heroScreen(p); }},
        {"the arena", [&](Program& p) { plainScreen(p, HomeKeys::ARENA, "arena"); }},
        {"the shop", [&](Program& p) { plainScreen(p, HomeKeys::COMMON_SHOP, "shop"); }},
        {"the guild", [&](Program& p) { plainScreen(p, HomeKeys::SOCIETY, "guild"); }},
        {"the mall", [&](Program& p) { mallScreen(p); }},
        {"the trinket screen", [&](Program& p) { trinketScreen(p); }},
        {"the artifact trial", [&](Program& p) { trialScreen(p); }},
        {"the school map", [&](Program& p) { schoolScreen(p); }},
    };
    for (const auto& [name, open] : screens) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(open(program));
        if (!onPanel(PanelHome::ID)) {
            ASSERT_NO_FATAL_FAILURE(backHome(program));
        }
    }
}

// The window `make run` opens, the design's own shape, and a larger window of that shape.
INSTANTIATE_TEST_SUITE_P(WindowSizes, OverlapRoadTest,
                         ::testing::Values(std::pair{960, 640}, std::pair{1280, 720}, std::pair{1600, 900}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace
}  // namespace vt
