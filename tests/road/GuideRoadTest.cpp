// A new player with the tutorial on, headless at 1280 x 720 against the local zone server in this process: the
// scripted first battle instead of home, home with the first step's highlight over the battle button, its tap
// into the chapter screen; and a restart that resumes at that step, since the server kept the first battle.
#include <gtest/gtest.h>

#include "ZoneServer.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/battlelist/ChapterListContent.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeSceneMc.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/PanelHome.h"
#include "features/tutorial/GuideModule.h"
#include "features/tutorial/ui/GuideContent.h"
#include "features/tutorial/ui/PanelGuide.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "support/RoadFixture.h"
#include "vantor/Program.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {
namespace {

class GuideRoadTest : public test::RoadFixture {
protected:
    void tutorialOn() { GuideModule::resetSwitchForTests("on"); }
    std::shared_ptr<PanelGuide> overlay() { return panel<PanelGuide>(PanelGuide::ID); }
    // The overlay is on the guide layer with a drawn touch area.
    bool highlightShown() {
        auto g = overlay();
        return g && g->parent() && g->guideContent()->touchArea().has_value();
    }
    void tapHighlight(Program& p) {
        const auto r = *overlay()->guideContent()->touchArea();
        tapAt(p, r.x + r.w / 2, r.y + r.h / 2);
    }
    static bool stepDone(const std::string& id) { return GuideModule::done(id); }
    // The circle's hole is centred on the battle button as the town draws it (within the town's own sway).
    bool holeOnBattleButton() {
        auto building = home()->homeContent()->homeScene()->holderOf(HomeKeys::BATTLE);
        const auto hole = overlay()->guideContent()->hole();
        if (!building || !hole) return false;
        const auto r = building->getBounds(nullptr);
        const double cx = hole->x + hole->w / 2, cy = hole->y + hole->h / 2;
        return std::abs(cx - (r.x + r.width / 2)) < 24 && std::abs(cy - (r.y + r.height / 2)) < 24;
    }
};

}  // namespace

TEST_F(GuideRoadTest, ANewPlayerFightsTheFirstBattleAndIsLedToTheBattleButton) {
    freshClient();
    tutorialOn();
    {
        Program program(options());
        ASSERT_NO_FATAL_FAILURE(reachCover(program));
        ASSERT_NO_FATAL_FAILURE(loginAsGuest(program));
        ASSERT_NO_FATAL_FAILURE(reachCreatePlayer(program));
        auto confirm = std::dynamic_pointer_cast<UISimpleButton>(create->createContent()->openingMovie()->confirmButton);
        ASSERT_TRUE(confirm);
        tap(program, *confirm->skinLayer());
        // The first home show is the scripted battle; it talks to no server and always ends as a win.
        ASSERT_TRUE(until(program, [] { return FightModule::instance()->isFighting(); }, 2500)) << "no first battle";
        EXPECT_FALSE(onPanel(PanelHome::ID));
        ASSERT_TRUE(until(program, [] { return stepDone("step_n00") && onPanel(PanelHome::ID); }, 20000))
            << "the first battle never came home";
        account = server->store().find("guest_" + TalvLocalPlatformManager::deviceId());
        ASSERT_TRUE(account && account->user);
        ASSERT_TRUE(until(program, [&] { return account->user->guideStep.count("step_n00") > 0; }));
        // Home shows the first step's highlight over the battle button, the screen dimmed around it.
        ASSERT_TRUE(until(program, [&] { return highlightShown(); }, 600)) << "no highlight on home";
        EXPECT_TRUE(UIMain::instance()->guideMode());
        ASSERT_TRUE(until(program, [&] { return holeOnBattleButton(); }, 60)) << "the hole is not over the battle button";
        const auto hole = *overlay()->guideContent()->hole();
        const auto lit = shot(program, "road-guide-1-home");
        expectDrawn(lit, "road-guide-1-home");
        const auto inside = lit.pixel(static_cast<int32_t>(hole.x + hole.w / 2), static_cast<int32_t>(hole.y + hole.h / 2));
        overlay()->setVisible(false);
        program.engine().renderer().renderStage(program.engine().stage());
        const auto bare = program.engine().renderer().readBackBuffer();
        overlay()->setVisible(true);
        EXPECT_EQ(bare.pixel(static_cast<int32_t>(hole.x + hole.w / 2), static_cast<int32_t>(hole.y + hole.h / 2)), inside)
            << "the hole is dimmed";
        EXPECT_GT(test::shots::changedIn(lit, bare, {0, 0, 400, 400}).share(), 0.3) << "the screen is not dimmed";
        // Its tap opens the chapter screen, where the chapter card is highlighted next.
        tapHighlight(program);
        ASSERT_TRUE(until(program, [] { return onPanel(IPanelBattleList::ID); }, 900)) << "no chapter screen";
        ASSERT_TRUE(until(program, [&] { return highlightShown() && overlay()->guideContent()->boxShown(); }, 600));
        // Its frame holds chapter 1's card where the list draws it, whatever the design point says.
        auto list = panel<PanelBattleList>(IPanelBattleList::ID)->listContent()->chapterList()->list();
        ASSERT_TRUE(list);
        const ChapterItem* tile = nullptr;
        for (const auto& t : list->itemList())
            if (auto* c = dynamic_cast<ChapterItem*>(t.get()); c && c->chapter() && c->chapter()->id == "cha01") tile = c;
        ASSERT_TRUE(tile);
        const auto box = boxOf(*tile);
        const auto card = *overlay()->guideContent()->touchArea();
        EXPECT_TRUE(card.x <= box.x && card.y <= box.y && card.x + card.w >= box.x + box.width &&
                    card.y + card.h >= box.y + box.height)
            << "the frame " << card.x << "," << card.y << " " << card.w << "x" << card.h << " leaves out the card "
            << box.x << "," << box.y << " " << box.width << "x" << box.height;
        shot(program, "road-guide-2-chapters");
    }
    // A restart logs in again: no first battle, and home offers the first step once more.
    freshClient();
    tutorialOn();
    Program again(options());
    ASSERT_NO_FATAL_FAILURE(reachCover(again));
    ASSERT_NO_FATAL_FAILURE(loginAsGuest(again));
    ASSERT_TRUE(until(again, [] { return onPanel(PanelHome::ID); }, 2500));
    EXPECT_FALSE(FightModule::instance()->isFighting());
    ASSERT_TRUE(until(again, [&] { return highlightShown(); }, 600));
}

}  // namespace vt
